// The page's own texts (its buttons and notices) drawn with the program's glyphs, as the screen
// is, so that they read right on a device without a Japanese font. The glyphs of every text of
// the page come with the page (wakuwakuGlyphs, made by web/tools/pageglyphs); a character the page
// does not carry (a message from the program) is asked of the program once it runs.
//
// An element with a data-glyphs attribute (its value the scale, 1 or 2) shows its text drawn;
// the text itself stays in the element, visually hidden, for screen readers and for copying.
// One that shows only under a media query names it in data-glyphs-when; a colour other than
// white is given in data-glyphs-colour.
// The notices (#notice, #status, any element with data-glyphs-twin) keep their text and are
// visually hidden; a twin beside each shows the text drawn, and follows it as it changes.
var wakuwakuLabels = (function () {
  'use strict';
  var rows = 16;
  var index = null;
  function bytes(text) {
    var binary = atob(text);
    var out = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) out[i] = binary.charCodeAt(i);
    return out;
  }
  // The glyph of a code point: { columns, bits, offset }, or null. The page's glyphs are looked
  // up in their sorted codes; where each glyph's rows start is counted once, on first use.
  var offsets = null;
  var pageBits = null;
  function glyph(code) {
    var data = window.wakuwakuGlyphs || { codes: [], columns: '', bits: '' };
    if (!offsets) {
      offsets = new Int32Array(data.codes.length);
      for (var i = 1; i < data.codes.length; ++i) {
        offsets[i] = offsets[i - 1] + rows * (data.columns.charCodeAt(i - 1) - 48);
      }
      pageBits = bytes(data.bits);
    }
    var low = 0;
    var high = data.codes.length - 1;
    while (low <= high) {
      var middle = (low + high) >> 1;
      if (data.codes[middle] < code) low = middle + 1;
      else if (data.codes[middle] > code) high = middle - 1;
      else {
        return { columns: data.columns.charCodeAt(middle) - 48, bits: pageBits,
                 offset: offsets[middle] };
      }
    }
    if (!index) index = new Map();
    var found = index.get(code);
    if (found) return found;
    var host = window.Module && window.Module.wakuHost;
    found = host && host.glyph ? host.glyph(code) : null;
    if (found) index.set(code, found);
    return found;
  }
  function glyphsOf(line) {
    var out = [];
    for (var i = 0; i < line.length; ++i) {
      var code = line.codePointAt(i);
      if (code > 0xffff) ++i;
      out.push(glyph(code) || { columns: 1, bits: null, offset: 0 });
    }
    return out;
  }
  // The lines of a text, each at most `maxColumns` wide: broken after the last space past the
  // line's first third (a word is not split), else after the last Japanese mark between phrases
  // (・、。) that keeps most of the line, else between any two characters (as Japanese is).
  function wrap(text, maxColumns) {
    var lines = [];
    text.split('\n').forEach(function (paragraph) {
      var line = glyphsOf(paragraph);
      var chars = Array.from(paragraph);
      while (line.length) {
        var width = 0;
        var end = 0;
        while (end < line.length && width + line[end].columns <= maxColumns) {
          width += line[end].columns;
          ++end;
        }
        if (end === 0) end = 1;
        if (end < line.length) {
          var space = chars.lastIndexOf(' ', end);
          var mark = Math.max(chars.lastIndexOf('\u30fb', end - 1),
                              chars.lastIndexOf('\u3001', end - 1),
                              chars.lastIndexOf('\u3002', end - 1));
          if (space > end * 0.3) end = space + 1;
          else if (mark > end * 0.7) end = mark + 1;
        }
        lines.push(line.slice(0, end));
        line = line.slice(end);
        chars = chars.slice(end);
      }
      if (!paragraph.length) lines.push([]);
    });
    return lines;
  }
  // The text as a canvas at `scale` device-independent pixels a glyph pixel, in `colour`
  // ([r, g, b]) on transparent, lines centred.
  function draw(text, scale, colour, maxColumns) {
    var lines = wrap(text, maxColumns || 1e9);
    var columns = 1;
    lines.forEach(function (line) {
      var w = line.reduce(function (sum, g) { return sum + g.columns; }, 0);
      columns = Math.max(columns, w);
    });
    var width = columns * 8;
    var height = lines.length * rows;
    var canvas = document.createElement('canvas');
    canvas.width = width * scale;
    canvas.height = height * scale;
    canvas.style.width = width * scale + 'px';
    canvas.style.height = height * scale + 'px';
    canvas.setAttribute('aria-hidden', 'true');
    canvas.className = 'glyphs';
    var context = canvas.getContext('2d');
    var image = context.createImageData(canvas.width, canvas.height);
    var pixels = image.data;
    lines.forEach(function (line, row) {
      var lineColumns = line.reduce(function (sum, g) { return sum + g.columns; }, 0);
      var x0 = ((columns - lineColumns) >> 1) * 8;
      line.forEach(function (g) {
        for (var y = 0; g.bits && y < rows; ++y) {
          for (var x = 0; x < 8 * g.columns; ++x) {
            var byte = g.bits[g.offset + y * g.columns + (x >> 3)];
            if (!((byte >> (7 - (x & 7))) & 1)) continue;
            for (var sy = 0; sy < scale; ++sy) {
              var p = (((row * rows + y) * scale + sy) * canvas.width + (x0 + x) * scale) * 4;
              for (var sx = 0; sx < scale; ++sx, p += 4) {
                pixels[p] = colour[0];
                pixels[p + 1] = colour[1];
                pixels[p + 2] = colour[2];
                pixels[p + 3] = 255;
              }
            }
          }
        }
        x0 += 8 * g.columns;
      });
    });
    context.putImageData(image, 0, 0);
    return canvas;
  }
  // An element's text, a <br> as a line break.
  function textOf(element) {
    var text = '';
    element.childNodes.forEach(function (node) {
      if (node.nodeType === 3) text += node.nodeValue;
      else if (node.nodeName === 'BR') text += '\n';
      else text += textOf(node);
    });
    return text.replace(/[ \t\r]*\n[ \t\r]*/g, '\n').trim();
  }
  // The columns an element's drawn text may take (data-glyphs-wrap: "self" its own width, a
  // button's say, "parent" its parent's), or 0 for any.
  function roomOf(element, scale) {
    var wrap = element.getAttribute('data-glyphs-wrap');
    var box = wrap === 'self' ? element : wrap === 'parent' ? element.parentNode : null;
    return box && box.clientWidth ? Math.max(1, Math.floor(box.clientWidth / (8 * scale))) : 0;
  }
  // Draws an element's text in place of it; a text put into it later (a note the page adds to a
  // button, say) is drawn with it, as the next line. A text wrapped to its parent's width is
  // drawn again when that changes, and gives its height to the page's layout as
  // --ID-height (the line under the screen takes as many rows as it needs).
  function label(element) {
    if (element.wakuwakuWatch) element.wakuwakuWatch.disconnect();
    var text = textOf(element);
    var hidden = document.createElement('span');
    hidden.className = 'visually-hidden';
    hidden.textContent = text;
    element.textContent = '';
    element.appendChild(hidden);
    // White, or the colour given as "r,g,b" in data-glyphs-colour.
    var colour = (element.getAttribute('data-glyphs-colour') || '255,255,255').split(',')
      .map(Number);
    var scale = Number(element.getAttribute('data-glyphs')) || 1;
    var room = roomOf(element, scale);
    var drawn = draw(text, scale, colour, room);
    element.appendChild(drawn);
    element.wakuwakuRoom = room;
    element.setAttribute('data-drawn', '');
    if (element.getAttribute('data-glyphs-wrap') === 'parent' && element.id) {
      // The drawn rows and a margin of 4 px above and below them.
      document.documentElement.style.setProperty('--' + element.id + '-height',
                                                 parseFloat(drawn.style.height) + 8 + 'px');
      if (!element.wakuwakuResize) {
        element.wakuwakuResize = function () {
          // A new height may change the screen's size and so the room again: a few rounds.
          for (var i = 0; i < 3 && roomOf(element, scale) !== element.wakuwakuRoom; ++i) {
            label(element);
          }
        };
        window.addEventListener('resize', element.wakuwakuResize);
        element.wakuwakuResize();
      }
    }
    if (!element.wakuwakuWatch) {
      element.wakuwakuWatch = new MutationObserver(function () { label(element); });
    }
    element.wakuwakuWatch.observe(element, { childList: true });
  }
  // A notice and its drawn twin (placed right after it).
  function twin(element) {
    var shown = document.createElement('div');
    shown.className = 'drawn ' + (element.getAttribute('data-glyphs-twin') || '');
    shown.id = element.id + '-drawn';
    shown.setAttribute('aria-hidden', 'true');
    element.classList.add('visually-hidden');
    element.parentNode.insertBefore(shown, element.nextSibling);
    function follow() {
      shown.textContent = '';
      var text = element.textContent.trim();
      if (!text) return;
      // As wide as the place of the notices (under the screen, as wide as it).
      var maxColumns = Math.max(8, Math.floor((shown.parentNode.clientWidth || window.innerWidth) / 8));
      shown.appendChild(draw(text, 1, [238, 238, 238], maxColumns));
    }
    new MutationObserver(follow).observe(element,
                                         { childList: true, characterData: true, subtree: true });
    window.addEventListener('resize', follow);
    follow();
  }
  // The notices follow their text from the start. The labels are drawn once the program shows
  // its own first frame (or after a while without it), out of the way of its start; till then
  // their text is not shown (a device without a Japanese font would show boxes). What is hidden
  // then (the line asking to turn the device while the page lies across, the offer to start
  // again) is drawn after that, when the page is idle.
  function start() {
    document.querySelectorAll('[data-glyphs-twin]').forEach(twin);
    var done = false;
    var root = document.documentElement;
    var drawLabels = function () {
      if (done) return;
      done = true;
      watch.disconnect();
      clearTimeout(timer);
      var later = [];
      document.querySelectorAll('[data-glyphs]').forEach(function (element) {
        var when = element.getAttribute('data-glyphs-when');
        var hidden = element.closest('[hidden]') || (when && !window.matchMedia(when).matches);
        if (hidden) later.push(element);
        else label(element);
      });
      var rest = function () {
        later.forEach(function (element) {
          if (!element.hasAttribute('data-drawn')) label(element);
        });
      };
      if (window.requestIdleCallback) window.requestIdleCallback(rest, { timeout: 1500 });
      else setTimeout(rest, 800);
    };
    var watch = new MutationObserver(function () {
      if (root.hasAttribute('data-program-frame')) drawLabels();
    });
    watch.observe(root, { attributes: true, attributeFilter: ['data-program-frame'] });
    var timer = setTimeout(drawLabels, 3000);
  }
  return { start: start, draw: draw, label: label, twin: twin };
})();
