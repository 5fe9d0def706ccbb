// JavaScript the game calls: how the browser writes numbers, and the page's replacement for one
// of Emscripten's own browser functions. Linked into the page and the node runner.
mergeInto(LibraryManager.library, {
  // How the browser's language writes numbers, for the cash counter (browser_number_format.cpp):
  // the group separator, the decimal point, then the group sizes from the lowest digits up.
  // Separators outside ASCII are written as their nearest ASCII look (a thin or no-break space
  // as a space).
  larkspin_read_number_format: function(out, size) {
    var ascii = function(text, fallback) {
      if (/^[\u00a0\u2009\u202f ]$/.test(text)) return ' ';
      if (text === '\u2019') return "'";
      return /^[\x21-\x7e]$/.test(text) ? text : fallback;
    };
    var format = new Intl.NumberFormat(undefined, {useGrouping: true, minimumFractionDigits: 1});
    var parts = format.formatToParts(123456789012.5);
    var find = function(type) {
      var part = parts.find(function(p) { return p.type === type; });
      return part ? part.value : '';
    };
    var sizes = parts.filter(function(p) { return p.type === 'integer'; })
                     .map(function(p) { return p.value.length; });
    var fromLowest = sizes.slice(1).reverse();
    var groups = '';
    if (fromLowest.length > 0) {
      groups += fromLowest[0];
      if (fromLowest.length > 1 && fromLowest[1] !== fromLowest[0]) groups += fromLowest[1];
    }
    stringToUTF8(ascii(find('group'), ',') + ascii(find('decimal'), '.') + groups, out, size);
  },

  // SDL sizes the canvas at the CSS size times this ratio. Phones report 3 or more, which fills a
  // canvas with more pixels than the eye tells apart on that screen and halves the frame rate of
  // a software renderer; 2 keeps the edges sharp.
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, 2.0);
  },
});
