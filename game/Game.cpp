namespace rally {}
