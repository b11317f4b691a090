// room: peripherals
