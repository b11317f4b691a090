// room: weighing
