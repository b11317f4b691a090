// room: framework
