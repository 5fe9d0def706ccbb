// The page's replacements for Emscripten's own browser functions.
mergeInto(LibraryManager.library, {
  // SDL sizes the canvas at the CSS size times this ratio. Phones report 3 or more, which fills a
  // canvas with more pixels than the eye tells apart on that screen and halves the frame rate of
  // a software renderer; 2 keeps the edges sharp.
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, 2.0);
  },
});
