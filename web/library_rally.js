// The browser calls the game links in place of emscripten's own (with --js-library).
mergeInto(LibraryManager.library, {
  // The pixels the game draws per CSS pixel. SDL sizes the canvas's drawing buffer with it, and
  // the page's CSS stretches the canvas over the page, so the browser scales the picture up: at
  // most 2 (sharper is not seen on a phone, and costs the frame rate), and no more than about
  // two million pixels in all, whatever the screen.
  emscripten_get_device_pixel_ratio__proxy: 'sync',
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    var kMostPerPoint = 2;
    var kBudget = 2000000;
    var screen = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1;
    var canvas = Module['canvas'];
    var box = canvas ? canvas.getBoundingClientRect() : {width: innerWidth, height: innerHeight};
    var area = Math.max(1, box.width * box.height);
    return Math.min(screen, kMostPerPoint, Math.sqrt(kBudget / area));
  }
});
