// room: data
