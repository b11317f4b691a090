// room: common
