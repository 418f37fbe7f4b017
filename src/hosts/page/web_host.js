// The page's side of the browser backend: pointer, touch and keys, the canvas, the text mirror,
// the WebAudio beeper and the waits. The program (web_host.cpp) asks for all of it through
// Module.wakuHost; everything here runs on the page's one thread, between the program's sleeps.
//
// The page keeps one of it (window.wakuwakuHost) for all the runs of the program: each run is a
// fresh copy of the program (a new start after quitting makes a new one) and attaches itself
// here, with the views of its own memory and its functions; the input, the canvas, the sound
// and the test clock's page side stay.
Module.wakuHost = (function (run) {
  'use strict';
  var host = window.wakuwakuHost || (window.wakuwakuHost = makeWakuwakuHost());
  host.attach(run);
  return host;
})({
  heap32: function () { return HEAP32; },
  heapU8: function () { return HEAPU8; },
  heapF32: function () { return HEAPF32; },
  glyphColumns: function (code) {
    return typeof Module._wakuwaku_glyph_columns === 'function' ?
      Module._wakuwaku_glyph_columns(code) : 0;
  },
  glyphBits: function (code) { return Module._wakuwaku_glyph_bits(code); },
  startAgain: Module.startAgain
});
function makeWakuwakuHost() {
  'use strict';
  // The run of the program that is attached now.
  var run = null;
  var width = 640;
  var height = 400;
  var host = {};
  var canvas = null;
  var context = null;
  var testCanvas = null;
  var mirrorCells = [];

  // The pointer now, and a press kept until the program has read it once (a quick click whose
  // press and release both come between two reads is not lost).
  var pointer = { x: width / 2, y: height / 2, left: false, right: false };
  var latched = null;
  // When the last press began (performance.now()): the program drops a press it reads only when
  // it is old, and times a held button's repeat from it.
  var pressedAt = 0;
  // Key presses typed while the program is busy wait here (an old keyboard buffer held about
  // as many); the presses and releases of the keyboard pointer's keys, twice as many in pairs.
  var keys = [];
  var keyLimit = 16;
  var keyEventLimit = 64;

  var pendingWake = null;
  var wakeTimer = 0;
  var wakeTimerDue = 0;

  // -- waits --------------------------------------------------------------------------------
  // A sleep ends at its time or when input arrives. The timer of a sleep that input ended is
  // kept, and serves a later sleep that it does not wake too late (it may wake it early: the
  // program looks at the time and sleeps again): while the pointer moves, the program sleeps
  // after every move, and a new timer each time costs more than the program's own work.
  function timerFired() {
    wakeTimer = 0;
    host.wake();
  }
  host.sleep = function (milliseconds, wakeUp) {
    pendingWake = wakeUp;
    var due = performance.now() + milliseconds;
    if (wakeTimer && wakeTimerDue <= due) return;
    clearTimeout(wakeTimer);
    wakeTimer = setTimeout(timerFired, milliseconds);
    wakeTimerDue = due;
  };
  host.wake = function () {
    if (!pendingWake) return;
    var wakeUp = pendingWake;
    pendingWake = null;
    wakeUp();
  };

  // -- pointer --------------------------------------------------------------------------------
  // `at`: when the press began, if before now (a finger held still presses once it is known to
  // be still, as from the moment it went down).
  function press(button, at) {
    pressedAt = at === undefined ? performance.now() : at;
    pointer[button] = true;
    if (latched) {
      latched[button] = true;
    } else {
      latched = { x: pointer.x, y: pointer.y, left: pointer.left, right: pointer.right };
    }
    host.wake();
  }
  function release(button) {
    pointer[button] = false;
    host.wake();
  }
  // A move only puts the pointer somewhere new: the program reads the latest place at its next
  // poll. A program asleep is woken for a move at once, but at most once per display frame:
  // further moves within the frame wake it together at the frame's start (a mouse may send
  // several a frame). A press or release wakes it at once, and the pointer is then where the
  // press happened. Browsers hand moves over at the start of a frame, so two moves in frames one
  // after the other may come a little less than a frame apart: three quarters of a frame since
  // the last wake is taken as the next frame (waiting for the frame after it would only cost an
  // extra frame call and a frame of lag).
  var moveWakeAt = -Infinity;
  var moveFrame = 0;
  var moveGapMs = (1000 / 60) * 0.75;
  function wakeForMove() {
    moveFrame = 0;
    moveWakeAt = performance.now();
    host.wake();
  }
  function moveTo(x, y) {
    pointer.x = Math.min(width - 1, Math.max(0, x));
    pointer.y = Math.min(height - 1, Math.max(0, y));
    if (!pendingWake || moveFrame) return;
    if (performance.now() - moveWakeAt >= moveGapMs || typeof requestAnimationFrame !== 'function') {
      wakeForMove();
    } else {
      moveFrame = requestAnimationFrame(wakeForMove);
    }
  }
  // A page position in screen pixels (the canvas may be scaled by any factor).
  function screenPosition(event) {
    var box = canvas.getBoundingClientRect();
    return {
      x: Math.floor(((event.clientX - box.left) * width) / box.width),
      y: Math.floor(((event.clientY - box.top) * height) / box.height)
    };
  }
  var lastReadDown = false;
  // Whether the run now attached has read the pointer yet. The start screen shows before the
  // program runs (the page draws it while the program loads), and is the program's first
  // screen: a press made on it counts as made at the first read, however long the loading took.
  var readYet = false;
  host.readPointer = function (out) {
    if (!readYet) {
      readYet = true;
      if (latched || pointer.left || pointer.right) pressedAt = performance.now();
    }
    var p = latched || pointer;
    if (latched && lastReadDown) {
      // A new press right after a read that saw a button down (two quick clicks, or a click
      // just after a held button was let go): the buttons are read up once first, so that the
      // program sees two presses, not one held button.
      p = { x: pointer.x, y: pointer.y, left: false, right: false };
    } else {
      latched = null;
    }
    lastReadDown = p.left || p.right;
    var heap = run.heap32();
    heap[out >> 2] = p.x;
    heap[(out >> 2) + 1] = p.y;
    heap[(out >> 2) + 2] = p.left ? 1 : 0;
    heap[(out >> 2) + 3] = p.right ? 1 : 0;
  };
  host.pressedAtMs = function () {
    return pressedAt;
  };
  host.clickUnread = function () {
    return latched !== null;
  };
  host.warpPointer = function (x, y) {
    // The device pointer cannot be moved in a page; the program's own pointer is, and the next
    // movement of the real one takes over again.
    pointer.x = x;
    pointer.y = y;
  };

  // Mouse and pen: the buttons as the device reports them, also when a second one is pressed
  // while the first is held (that comes as a pointer move).
  function followButtons(event) {
    var left = (event.buttons & 1) !== 0;
    var right = (event.buttons & 2) !== 0;
    if (left !== pointer.left) left ? press('left') : release('left');
    if (right !== pointer.right) right ? press('right') : release('right');
  }

  // Touch, as a pupil means it on a tablet:
  //  - A tap is one left click where the finger landed.
  //  - A finger that stays within stillCssPx (CSS pixels, about 2.5 mm) of where it landed is
  //    still. Held still for holdMs it is a held left button that went down when the finger did,
  //    so it repeats exactly as a held mouse button does (holdMs is well under the repeat delay,
  //    and the program reads the press in time). On 型変更 a still finger waits longTouchMs
  //    instead and is the right button (the exact values); a tap there is a click.
  //  - A finger that slides further first moves the pointer, so the help text of whatever is
  //    under it shows, and presses nothing; lifting it presses nothing either. After a held touch
  //    has pressed, sliding away takes the pointer off the button, which ends its repeat.
  //  - One finger works the screen at a time: the one that came down last. A finger that comes
  //    down while another rests (a thumb holding the device) makes the resting one let go of its
  //    button and count no more, so a tap beside a resting thumb is a click, and two fingers
  //    never hold two buttons (which would quit).
  var holdMs = 300;
  var longTouchMs = 600;
  var stillCssPx = 10;
  // The menu button 型変更, in screen pixels.
  var formButton = { x0: 430, y0: 358, x1: 490, y1: 387 };
  var touch = null;
  function onFormButton(p) {
    return p.x >= formButton.x0 && p.x <= formButton.x1 &&
           p.y >= formButton.y0 && p.y <= formButton.y1;
  }
  function touchHeld() {
    if (!touch || touch.slid || touch.button) return;
    touch.button = onFormButton(touch) ? 'right' : 'left';
    moveTo(touch.x, touch.y);
    press(touch.button, touch.button === 'left' ? touch.downAt : undefined);
  }
  // The finger that worked the screen lets go: a resting one that pressed releases its button.
  function retireTouch() {
    if (!touch) return;
    clearTimeout(touch.timer);
    if (touch.button) release(touch.button);
    touch = null;
  }
  function touchStart(event, p) {
    retireTouch();
    touch = { id: event.pointerId, pageX: event.clientX, pageY: event.clientY, x: p.x, y: p.y,
              button: null, slid: false, timer: 0, downAt: performance.now() };
    moveTo(p.x, p.y);
    touch.timer = setTimeout(touchHeld, onFormButton(p) ? longTouchMs : holdMs);
  }
  function touchMove(event, p) {
    if (!touch || touch.id !== event.pointerId) return;
    if (!touch.slid) {
      if (Math.hypot(event.clientX - touch.pageX, event.clientY - touch.pageY) < stillCssPx) {
        return;
      }
      touch.slid = true;
      clearTimeout(touch.timer);
    }
    moveTo(p.x, p.y);
  }
  function touchEnd(event) {
    if (!touch || touch.id !== event.pointerId) return;
    clearTimeout(touch.timer);
    if (touch.button) {
      release(touch.button);
    } else if (!touch.slid) {
      // A tap: down for one read, where the finger landed.
      moveTo(touch.x, touch.y);
      press('left');
      release('left');
    }
    touch = null;
  }
  function touchCancel(event) {
    if (!touch || touch.id !== event.pointerId) return;
    retireTouch();
  }

  function pointerDown(event) {
    event.preventDefault();
    host.startAudio();
    if (canvas.setPointerCapture) {
      try { canvas.setPointerCapture(event.pointerId); } catch (e) { /* not capturable */ }
    }
    var p = screenPosition(event);
    if (event.pointerType === 'touch') {
      touchStart(event, p);
      return;
    }
    moveTo(p.x, p.y);
    followButtons(event);
  }
  function pointerMove(event) {
    var p = screenPosition(event);
    if (event.pointerType === 'touch') {
      touchMove(event, p);
      return;
    }
    moveTo(p.x, p.y);
    followButtons(event);
  }
  function pointerUp(event) {
    if (event.pointerType === 'touch') {
      touchEnd(event);
      return;
    }
    var p = screenPosition(event);
    moveTo(p.x, p.y);
    followButtons(event);
  }
  function pointerCancel(event) {
    if (event.pointerType === 'touch') {
      touchCancel(event);
      return;
    }
    release('left');
    release('right');
  }

  // -- keys ---------------------------------------------------------------------------------
  // Key presses as the program's events: 1 the HELP key, 2 any other key, 3 the trace key, 4 the
  // describe key.
  var helpKey = 1;
  var otherKey = 2;
  var traceKey = 3;
  var describeKey = 4;
  var modifiers = ['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock', 'NumLock',
                   'ScrollLock', 'Fn', 'OS'];
  // Keys with a meaning of their own (the keyboard pointer and the volume), numbered as the
  // platform's Key: left, right, up, down, tab, space, enter, menu, escape, mute, volume up,
  // volume down.
  var meaningByCode = {
    ArrowLeft: 0, Numpad4: 0, ArrowRight: 1, Numpad6: 1, ArrowUp: 2, Numpad8: 2,
    ArrowDown: 3, Numpad2: 3, Tab: 4, Space: 5, Enter: 6, NumpadEnter: 6, ContextMenu: 7,
    Escape: 8, KeyM: 9, Equal: 10, NumpadAdd: 10, Minus: 11, NumpadSubtract: 11
  };
  var meaningByKey = { '+': 10, '-': 11, m: 9, M: 9 };
  var keyEvents = [];
  function pushKey(kind) {
    if (keys.length < keyLimit) keys.push(kind);
    host.wake();
  }
  function meaning(event) {
    if (event.altKey || event.ctrlKey || event.metaKey) return -1;
    if (Object.prototype.hasOwnProperty.call(meaningByKey, event.key)) {
      return meaningByKey[event.key];
    }
    if (Object.prototype.hasOwnProperty.call(meaningByCode, event.code)) {
      return meaningByCode[event.code];
    }
    return -1;
  }
  function onPageButton(event) {
    return event.target && event.target.tagName === 'BUTTON' &&
           (event.key === 'Enter' || event.key === ' ' || event.key === 'Tab');
  }
  function keyChange(event, down) {
    if (onPageButton(event)) return;  // pressing or leaving one of the page's buttons
    if (programEnded()) return;       // the keys are the restart button's
    var key = meaning(event);
    if (key < 0) return;
    // The page must not scroll, move its focus or open its menu on the program's keys.
    event.preventDefault();
    if (keyEvents.length < keyEventLimit) {
      keyEvents.push({ key: key, down: down, shift: event.shiftKey, repeat: down && event.repeat });
    }
    host.wake();
  }
  function keyDown(event) {
    if (programEnded()) {
      keepFocusOnRestart();
      return;
    }
    if (readAloud() && readAloud().isToggleKey(event)) {
      // The page's own key: read-aloud on or off; the program does not see it.
      if (!event.repeat) readAloud().toggle();
      return;
    }
    keyChange(event, true);
    if (event.repeat) return;  // a held key is one press
    if (event.key === 'F1' || event.key === 'Help') {
      event.preventDefault();  // the HELP key, not the browser's help
      pushKey(helpKey);
      return;
    }
    if (modifiers.indexOf(event.key) >= 0 || onPageButton(event)) return;
    if ((event.key === 't' || event.key === 'T') &&
        !event.altKey && !event.ctrlKey && !event.metaKey) {
      pushKey(traceKey);
      return;
    }
    if ((event.key === 'd' || event.key === 'D') &&
        !event.altKey && !event.ctrlKey && !event.metaKey) {
      pushKey(describeKey);
      return;
    }
    pushKey(otherKey);
  }
  host.nextKey = function () {
    return keys.length ? keys.shift() : 0;
  };
  host.nextKeyEvent = function (out) {
    if (!keyEvents.length) return 0;
    var e = keyEvents.shift();
    var heap = run.heap32();
    heap[out >> 2] = e.key;
    heap[(out >> 2) + 1] = e.down ? 1 : 0;
    heap[(out >> 2) + 2] = e.shift ? 1 : 0;
    heap[(out >> 2) + 3] = e.repeat ? 1 : 0;
    return 1;
  };

  // -- messages beside the screen ---------------------------------------------------------------
  // Every message a live region gets is also read aloud when the pupil has asked for that.
  function readAloud() {
    return window.wakuwakuReadAloud || null;
  }
  function liveMessage(text) {
    if (readAloud()) readAloud().say(text);
  }
  var statusTimer = 0;
  // `quiet`: shown only; the same text went into a live region already.
  function showStatus(text, seconds, quiet) {
    var status = document.getElementById('status');
    if (!status) return;
    if (quiet) {
      status.setAttribute('aria-hidden', 'true');
    } else {
      status.removeAttribute('aria-hidden');
    }
    status.textContent = text;
    clearTimeout(statusTimer);
    statusTimer = setTimeout(function () { status.textContent = ''; }, seconds * 1000);
  }
  host.status = function (text, seconds) {
    showStatus(text, seconds, false);
    liveMessage(text);
  };
  // The language the page chose (see page.html) as its place in `codes`, the program's
  // languages (Japanese first, which is also the answer for a language the program lacks).
  host.language = function (codes) {
    return Math.max(0, codes.split(',').indexOf(wakuwakuPage.language));
  };
  // The colour scheme the page chose (see page.html): 1 the clear one, 0 the usual one.
  host.colourScheme = function () {
    return wakuwakuPage.colours === 'clear' ? 1 : 0;
  };
  // A glyph of the program's font for the page's own texts (web/labels.js), once the program
  // runs: { columns, bits, offset } or null.
  host.glyph = function (code) {
    if (!host.programFrameAt || !run) return null;
    var columns = run.glyphColumns(code);
    if (!columns) return null;
    var at = run.glyphBits(code);
    return { columns: columns, bits: run.heapU8().slice(at, at + 16 * columns), offset: 0 };
  };
  host.announce = function (text) {
    var region = document.getElementById('announce');
    if (region) region.textContent = text;
    liveMessage(text);
  };
  // The graph described in words: said once, through the live region, and shown beside the
  // screen for those who see it.
  var describeSeconds = 8;
  host.describe = function (text) {
    host.announce(text);
    showStatus(text, describeSeconds, true);
  };

  // -- screen ---------------------------------------------------------------------------------
  // The program's picture of the canvas (RGBA, in the program's memory) is read in place: only
  // the part that changed is put on the canvas, without a copy. The view is made again when the
  // program's memory has grown (its old buffer is then gone).
  var heapImage = null;
  var heapImageAt = 0;
  host.drawPart = function (rgba, x, y, w, h) {
    var memory = run.heapU8().buffer;
    if (!heapImage || heapImageAt !== rgba || heapImage.data.buffer !== memory) {
      heapImage = new ImageData(new Uint8ClampedArray(memory, rgba, width * height * 4),
                                width, height);
      heapImageAt = rgba;
    }
    context.putImageData(heapImage, 0, 0, x, y, w, h);
    if (!host.programFrameAt) {
      // The program's own first frame (the page may have shown the start screen before it).
      host.programFrameAt = performance.now();
      var root = document.documentElement;
      root.setAttribute('data-program-frame', String(host.programFrameAt));
      if (!root.hasAttribute('data-first-frame')) {
        root.setAttribute('data-first-frame', String(host.programFrameAt));
      }
    }
  };
  // The screen as a scripted shot shows it, onto the test's own canvas.
  host.drawShot = function (rgba) {
    if (!testCanvas) {
      testCanvas = document.createElement('canvas');
      testCanvas.width = width;
      testCanvas.height = height;
    }
    var shot = testCanvas.getContext('2d');
    var shotImage = shot.createImageData(width, height);
    shotImage.data.set(run.heapU8().subarray(rgba, rgba + width * height * 4));
    shot.putImageData(shotImage, 0, 0);
  };
  // The text mirror holds the whole screen as text, to be read at the reader's own pace. One
  // polite live region gets whole messages: the result of a press, as the program says it in
  // one sentence (host.result), and the help text (rows 9-13 of the control side) whole, as one
  // sentence, whatever rows of it changed. The rows that changed elsewhere are not said: the
  // result says what they show, once. Only the first screen of a run is said row by row, whole.
  // Live rows of their own would be read in whatever order the changes reach the screen reader.
  // Beside each cell its text for the ear, which is what the live region says.
  // A row whose words for the ear stay the same (a button lit under the pointer) says nothing
  // new.
  var changedCells = [];
  var spokenCells = [];
  // The mirror's text of each cell, and the cells whose text is not yet in the page: a change of
  // the help text alone (the pointer passing over buttons, which also lights each button's row
  // without changing its words) is written into the page once the pointer has rested, so that a sweep across the panel neither lays out every help text it
  // passes nor queues them all for the screen reader, which says the help of the button the
  // pointer stops on. Everything else (a press's result, the first screen, any other row) is
  // written at once, with whatever was still waiting.
  var cellTexts = [];
  var unwrittenCells = [];
  var unwrittenElsewhere = false;
  var unsaidHelp = null;  // the help rows { first, last } whose change is not yet said
  var restTimer = 0;
  var restMs = 100;
  // A mirror cell's text changed in place: the node's own text where it has one (the browser
  // then lays out a changed text, not a node gone and another come). The live region is written
  // whole, so that each of its messages is a new one, also the same words again.
  function setText(element, text) {
    var node = element.firstChild;
    if (node && node.nodeType === 3 && !node.nextSibling && text) {
      node.data = text;
    } else {
      element.textContent = text;
    }
  }
  host.mirror = function (index, text, spoken) {
    var cell = mirrorCells[index];
    if (!cell || (cellTexts[index] || '') === text) return;
    cellTexts[index] = text;
    if (unwrittenCells.indexOf(index) < 0) unwrittenCells.push(index);
    var said = spoken === undefined ? text : spoken;
    if (said === spokenCells[index]) return;
    spokenCells[index] = said;
    changedCells.push(index);
    if (helpAreaCells.indexOf(index) < 0) unwrittenElsewhere = true;
  };
  function writeCells() {
    unwrittenCells.forEach(function (index) { setText(mirrorCells[index], cellTexts[index]); });
    unwrittenCells = [];
    unwrittenElsewhere = false;
  }
  function clearRestTimer() {
    clearTimeout(restTimer);
    restTimer = 0;
  }
  // The cells not yet written go into the page, and the live region gets the first screen's
  // rows or a press's result with the help text not yet said, as one message. A result alone
  // is in the region already (host.result): it is not written again, which would say it twice.
  // One text, one line a message: a screen reader says each node put into a live region as a
  // message of its own, so messages of their own would again come in any order.
  function writeMirror(screen, result) {
    clearRestTimer();
    writeCells();
    var help = helpMessage(unsaidHelp);
    unsaidHelp = null;
    var region = document.getElementById('text-changes');
    if (region && (screen || help)) {
      region.textContent = [screen || result, help].filter(Boolean).join('\n');
    }
  }
  // The help text that waited for the pointer to rest.
  function writeRestingHelp() {
    writeMirror('', '');
  }
  function helpMessage(rows) {
    return rows ? helpCellsOf(rows.first, rows.last).map(spokenCell).filter(Boolean).join(' ')
                : '';
  }
  // The control side's cells of the help text's rows (two cells a row).
  // Rows 0 to 0: no help text (the challenge's talk stands there, a result of its own).
  function helpCellsOf(firstRow, lastRow) {
    var cells = [];
    for (var row = firstRow; row >= 1 && row <= lastRow; ++row) cells.push(2 * (row - 1) + 1);
    return cells;
  }
  // The cells of the whole help area, rows 9 to 13.
  var helpAreaCells = helpCellsOf(9, 13);
  function spokenCell(index) {
    return (spokenCells[index] || '').trim();
  }
  // The result of a press, said since the last mirror: it stays in the live region with the help
  // text that follows in the same frame, as one message of two lines.
  var resultLine = '';
  host.result = function (text) {
    if (!text) return;
    resultLine = text;
    var region = document.getElementById('text-changes');
    if (region) region.textContent = text;
    if (readAloud()) readAloud().result(text);
  };
  // The program hands the rows over in the screen's order, row by row; the help text's rows
  // come with them. `whole`: the first screen of a run, said whole.
  host.mirrorDone = function (helpFirstRow, helpLastRow, whole) {
    var results = [];
    var helpChanged = false;
    var helpRows = { first: helpFirstRow === undefined ? 9 : helpFirstRow,
                     last: helpLastRow === undefined ? 13 : helpLastRow };
    var helpCells = helpCellsOf(helpRows.first, helpRows.last);
    changedCells.forEach(function (index) {
      if (helpCells.length && helpAreaCells.indexOf(index) >= 0) {
        // A change in the help area belongs to the help text (or is what its rows left over).
        if (helpCells.indexOf(index) >= 0) helpChanged = true;
      } else if (whole && spokenCell(index)) {
        results.push(spokenCell(index));
      }
    });
    changedCells = [];
    var screen = results.join('\n');
    var result = resultLine;
    resultLine = '';
    if (helpChanged) unsaidHelp = helpRows;
    if (readAloud()) {
      if (screen) readAloud().result(screen);
      var heard = helpChanged ? helpMessage(helpRows) : '';
      if (heard) readAloud().help(heard);
    }
    // The help text alone changed: it waits for the pointer to rest (the page's tests, on a
    // clock of their own, read every frame as it comes).
    if (!screen && !result && !whole && !unwrittenElsewhere && !host.test) {
      if (unwrittenCells.length || unsaidHelp) {
        clearRestTimer();
        restTimer = setTimeout(writeRestingHelp, restMs);
      }
      return;
    }
    writeMirror(screen, result);
  };

  // -- sound ----------------------------------------------------------------------------------
  var audio = null;
  var master = null;  // the volume, between the tones and the speakers
  var volume = 1;
  var audioFailed = '';  // the notice that says why there is no sound
  var lastSource = null;
  var schedule = [];
  function audioProblem(message) {
    if (audioFailed) return;
    audioFailed = message;
    wakuwakuPage.notice(message);
  }
  // Browsers let a page make sound only after a touch, a click or a key: the first of them
  // starts the audio. Where it could not start, a later one says so again (at most once a
  // minute: the notice's own rule).
  host.startAudio = function () {
    if (audioFailed) wakuwakuPage.notice(audioFailed);
    if (audio || audioFailed || host.test) return;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      audioProblem(wakuwakuPage.words.no_webaudio);
      return;
    }
    try {
      audio = new Context({ sampleRate: 48000 });
    } catch (e) {
      try {
        audio = new Context();
      } catch (e2) {
        audioProblem(wakuwakuPage.words.audio_failed);
        return;
      }
    }
    master = audio.createGain();
    master.gain.value = volume;
    master.connect(audio.destination);
    var failed = function () {
      audioProblem(wakuwakuPage.words.audio_failed);
    };
    var started = audio.resume();
    if (started && started.catch) started.catch(failed);
    // A context that never starts running plays nothing either.
    setTimeout(function () {
      if (audio.state !== 'running') failed();
    }, 3000);
  };
  host.audioFrame = function () {
    if (!audio || audio.state !== 'running') return -1;
    return audio.currentTime * audio.sampleRate;
  };
  host.audioRate = function () {
    return audio ? audio.sampleRate : 48000;
  };
  host.schedule = function (startFrame, samples, count, frames, frequency) {
    var rate = audio.sampleRate;
    var when = startFrame / rate;
    // The tone before ends exactly where this one starts: its fade is not wanted.
    if (lastSource && lastSource.endFrame === startFrame) {
      try { lastSource.node.stop(when); } catch (e) { /* it has ended already */ }
    }
    lastSource = null;
    if (count > 0) {
      var buffer = audio.createBuffer(1, count, rate);
      buffer.copyToChannel(run.heapF32().subarray(samples >> 2, (samples >> 2) + count), 0);
      var node = audio.createBufferSource();
      node.buffer = buffer;
      node.connect(master);
      node.start(when);
      lastSource = { node: node, endFrame: startFrame + frames };
    }
    schedule.push({ startFrame: startFrame, frames: frames, frequency: frequency,
                    samples: count, rate: rate });
    if (schedule.length > 4096) schedule.shift();
  };
  host.setVolume = function (gain) {
    volume = gain;
    if (master) master.gain.setValueAtTime(gain, audio.currentTime);
  };
  host.audioSchedule = function () {
    return schedule.slice();
  };

  // -- the end of the program -----------------------------------------------------------------
  function programEnded() {
    var restart = document.getElementById('restart');
    return !!restart && !restart.hidden;
  }
  // After any way of quitting the keyboard is the restart button's: a press or release of the
  // mouse buttons that quit (or the touch) may come after the button took the focus, and must not
  // leave it on the canvas, where Tab, Enter and Space would be the program's.
  function keepFocusOnRestart() {
    var button = document.getElementById('restart-button');
    var focused = document.activeElement;
    // The page's other buttons keep the focus that Tab gave them.
    if (!programEnded() || !button || focused === button ||
        (focused && focused.tagName === 'BUTTON')) {
      return;
    }
    button.focus();
  }
  function focusRestartSoon() {
    keepFocusOnRestart();
    setTimeout(keepFocusOnRestart, 0);
  }
  // The run has ended for good (its stack is put aside and never taken up again): nothing may
  // wake it any more, and a new start makes a fresh run.
  // Nothing may wake the run now attached any more (its stack stays put aside).
  function letGoOfRun() {
    pendingWake = null;
    clearTimeout(wakeTimer);
    wakeTimer = 0;
    if (moveFrame) cancelAnimationFrame(moveFrame);
    moveFrame = 0;
    if (host.test) host.test.wakeUp = null;
  }
  // A fresh run, with no input left over from the one before.
  function startFresh(startAgain) {
    document.getElementById('restart').hidden = true;
    latched = null;
    pointer.left = false;
    pointer.right = false;
    keys.length = 0;
    keyEvents.length = 0;
    canvas.focus();
    startAgain();
  }
  host.ended = function (status) {
    var restart = document.getElementById('restart');
    var button = document.getElementById('restart-button');
    var startAgain = run.startAgain;
    letGoOfRun();
    host.endedCount = (host.endedCount || 0) + 1;
    document.documentElement.setAttribute('data-ended', String(host.endedCount));
    restart.hidden = false;
    focusRestartSoon();
    button.onclick = function () {
      button.onclick = null;
      startFresh(startAgain);
    };
    if (host.test) host.test.notify();
  };

  // -- demonstrations -------------------------------------------------------------------------
  // A recording dropped on the page starts the program afresh with it as the demonstration (a
  // recording begins at the start screen); the address's ?demo= file plays on the visit's first
  // run only. The program checks the name and parses the file; this side fetches and hands over.
  var droppedDemo = null;  // { name, text } waiting for the next run
  var runDemo = null;      // the demonstration file of the run now attached
  var runDropped = false;
  host.replacedCount = 0;
  host.firstRun = function () {
    return !host.endedCount && !host.replacedCount;
  };
  host.takeDroppedDemo = function () {
    run.demoAsked = true;
    if (droppedDemo) {
      runDemo = droppedDemo;
      droppedDemo = null;
      runDropped = true;
    }
    return runDropped ? runDemo.name : '';
  };
  host.demoText = function () {
    return runDemo ? runDemo.text : '';
  };
  // A file of the page's own folder: only the same origin, and only a file that is there.
  host.fetchDemo = function (name) {
    runDemo = null;
    var address;
    try {
      address = new URL(name, location.href);
    } catch (e) {
      return Promise.resolve(0);
    }
    if (address.origin !== location.origin || address.origin === 'null') return Promise.resolve(0);
    return fetch(address.href, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) return 0;
      return response.text().then(function (text) {
        runDemo = { name: name, text: text };
        return 1;
      });
    }).catch(function () { return 0; });
  };
  // UTF-8 bytes of `text` into the program's memory: their count, or minus it when they do not
  // fit.
  host.copyText = function (text, out, capacity) {
    var bytes = new TextEncoder().encode(String(text || ''));
    if (bytes.length > capacity) return -bytes.length;
    run.heapU8().set(bytes, out);
    return bytes.length;
  };
  host.playDropped = function (name, text) {
    droppedDemo = { name: name, text: text };
    // A program still loading takes it when it starts.
    if (!run || !run.demoAsked) return;
    var startAgain = run.startAgain;
    letGoOfRun();
    host.replacedCount += 1;
    startFresh(startAgain);
  };
  function listenForDrops() {
    window.addEventListener('dragover', function (event) {
      if (!event.dataTransfer) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
    });
    window.addEventListener('drop', function (event) {
      var files = event.dataTransfer && event.dataTransfer.files;
      if (!files || !files.length) return;
      event.preventDefault();
      var file = files[0];
      file.text().then(function (text) { host.playDropped(file.name, text); });
    });
  }
  // A run of the program begins: what the run before left behind is let go. The mirror starts
  // empty (the new run fills every row it has text in), and the test clock starts at zero as the
  // new run's own clock does.
  host.attach = function (newRun) {
    run = newRun;
    runDropped = false;
    readYet = false;
    heapImage = null;
    lastSource = null;
    mirrorCells.forEach(function (cell) { cell.textContent = ''; });
    clearRestTimer();
    cellTexts = [];
    unwrittenCells = [];
    unwrittenElsewhere = false;
    unsaidHelp = null;
    spokenCells = [];
    changedCells = [];
    resultLine = '';
    if (host.test) host.test.reset();
  };

  // -- the virtual clock of the page's tests ----------------------------------------------------
  host.test = null;
  function makeTest() {
    var test = { waiters: [] };
    test.reset = function () {
      test.gateNs = 0;
      test.heldNs = -1;
      test.wakeUp = null;
      test.request = 0;
      test.clockBase = 12 * 3600;
      test.clockSetAt = 0;
      test.tones = [];
    };
    test.reset();
    test.notify = function () {
      var waiters = test.waiters;
      test.waiters = [];
      waiters.forEach(function (w) { w(); });
    };
    test.hold = function (nowNs, wakeUp) {
      test.heldNs = nowNs;
      test.wakeUp = wakeUp;
      test.notify();
    };
    test.takeRequest = function () {
      var r = test.request;
      test.request = 0;
      return r;
    };
    function resume() {
      var wakeUp = test.wakeUp;
      test.wakeUp = null;
      if (wakeUp) setTimeout(wakeUp, 0);
    }
    // The API the test drives (window.wakuwakuTest).
    var api = {
      // Resolves once the program is held (with its virtual time in ns) or has ended.
      held: function () {
        return new Promise(function (resolve) {
          function check() {
            if (test.wakeUp) {
              resolve({ nowNs: test.heldNs, ended: false });
            } else if (!document.getElementById('restart').hidden) {
              resolve({ nowNs: test.heldNs, ended: true });
            } else {
              test.waiters.push(check);
            }
          }
          check();
        });
      },
      // Lets the program run until virtual time gateNs (the next line of the script).
      release: function (gateNs) {
        test.gateNs = gateNs;
        resume();
      },
      setClock: function (seconds) {
        test.clockBase = seconds;
        test.clockSetAt = test.heldNs;
      },
      // The screen as a scripted shot shows it, as base64 RGB.
      shot: function () {
        return new Promise(function (resolve) {
          test.request = 1;
          test.waiters.push(function () { resolve(api.canvasRgb(testCanvas)); });
          resume();
        });
      },
      canvasRgb: function (source) {
        var data = (source || canvas).getContext('2d').getImageData(0, 0, width, height).data;
        var rgb = new Uint8Array(width * height * 3);
        for (var i = 0, j = 0; i < data.length; i += 4) {
          rgb[j++] = data[i];
          rgb[j++] = data[i + 1];
          rgb[j++] = data[i + 2];
        }
        var text = '';
        for (var k = 0; k < rgb.length; k += 0x8000) {
          text += String.fromCharCode.apply(null, rgb.subarray(k, k + 0x8000));
        }
        return btoa(text);
      },
      // Every tone started up to the held time, as a scripted session's sound dump.
      sound: function () {
        return test.tones.filter(function (t) {
          return t.start <= test.heldNs * 1e-9 + 1e-9;
        }).map(function (t) {
          return Math.round(t.start * 1000) + ' ' + Math.round(t.frequency) + ' ' +
                 Math.round(t.seconds * 1000) + '\n';
        }).join('');
      },
      mirror: function () {
        writeCells();
        return mirrorCells.map(function (c) { return c.textContent; });
      }
    };
    window.wakuwakuTest = api;
    return test;
  }
  host.logTone = function (start, frequency, seconds) {
    if (host.test) host.test.tones.push({ start: start, frequency: frequency, seconds: seconds });
  };
  host.timeOfDay = function (nowNs) {
    if (host.test) {
      var t = host.test.clockBase + (nowNs - host.test.clockSetAt) * 1e-9;
      return ((t % 86400) + 86400) % 86400;
    }
    var d = new Date();
    return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() +
           d.getMilliseconds() / 1000;
  };

  // -- start-up -------------------------------------------------------------------------------
  // The pointer, touch and keys are taken from the moment the page has read this script, so that
  // a touch on the start screen while the program is still loading is kept for it.
  var listening = false;
  function listen() {
    if (listening) return;
    listening = true;
    canvas = document.getElementById('screen');
    context = canvas.getContext('2d', { alpha: false });
    canvas.addEventListener('pointerdown', pointerDown);
    canvas.addEventListener('pointermove', pointerMove);
    canvas.addEventListener('pointerup', pointerUp);
    canvas.addEventListener('pointercancel', pointerCancel);
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    ['pointerup', 'mouseup', 'click', 'contextmenu'].forEach(function (kind) {
      window.addEventListener(kind, function () { if (programEnded()) focusRestartSoon(); });
    });
    window.addEventListener('keydown', function (e) {
      host.startAudio();
      keyDown(e);
    });
    window.addEventListener('keyup', function (e) { keyChange(e, false); });
    window.addEventListener('help', function (e) { e.preventDefault(); });
    window.addEventListener('blur', function () {
      if (!touch) {
        release('left');
        release('right');
      }
    });
    var helpButton = document.getElementById('help-button');
    if (helpButton) {
      helpButton.addEventListener('click', function () {
        host.startAudio();
        pushKey(1);
      });
    }
    listenReadAloud();
    listenForDrops();
    // A page button clicked or tapped gives the keyboard back to the program at once (Space and
    // Enter are then the program's, not that button's); Tab still reaches the buttons, and their
    // keys (F1, D, V) work from anywhere.
    document.querySelectorAll('#bar button').forEach(function (button) {
      button.addEventListener('click', function (event) {
        if (event.detail > 0 && !programEnded()) canvas.focus({ preventScroll: true });
      });
    });
  }
  // The 説明 button presses the describe key; the 読み上げ button is read-aloud's own.
  function listenReadAloud() {
    var describeButton = document.getElementById('describe-button');
    if (describeButton) {
      describeButton.addEventListener('click', function () {
        host.startAudio();
        pushKey(describeKey);
      });
    }
    if (readAloud()) readAloud().init();
  }
  // Called by every run; the page's part is made by the first.
  host.init = function () {
    if (host.initialized) return host.test ? 1 : 0;
    host.initialized = true;
    listen();
    var mirror = document.getElementById('text-mirror');
    for (var i = 0; i < 50; ++i) {
      var cell = document.createElement('div');
      mirror.appendChild(cell);
      mirrorCells.push(cell);
    }
    if (window.wakuwakuTestMode) host.test = makeTest();
    return host.test ? 1 : 0;
  };
  if (typeof document !== 'undefined' && document.getElementById('screen')) listen();
  return host;
}
