// Read-aloud: the page speaks, through the browser's own speech synthesis, every message its live
// regions get (the help text under the pointer, the new equation after a step, the description
// of the graph), for a pupil who has no screen reader running. The 読み上げ button and the V key
// switch it on and off; it is off at the first visit and the choice is kept for the next one.
//
// Two kinds of message: the result of a press (the new equation, the vertex, a registration,
// the dial's value, a catch) and the help text of the button under the pointer. A result is
// spoken to its end: a help text that follows waits for it, and only the newest one waits (the
// pointer has moved on from the others). A result cuts a help text short; a result that comes
// while another is spoken waits, the newest only, so that a held button whose value changes many
// times a second never piles up speech. Each message is said once. The voice speaks the
// page's language, by the tag its language file gives (ja-JP, en, ...); where the browser has no
// voice for the language the button says so, once, from the start.
// The page keeps one for all the runs of the program.
window.wakuwakuReadAloud = window.wakuwakuReadAloud || (function () {
  'use strict';
  var storageKey = 'wakuwaku-read-aloud';
  // What read-aloud itself says and shows, in the page's language (from the program's text
  // catalogue, see page.html).
  function texts() {
    var words = wakuwakuPage.words;
    return { on: words.read_aloud_on, noVoice: words.read_aloud_no_voice,
             noVoiceMark: words.read_aloud_no_voice_mark, noSpeech: words.read_aloud_no_speech,
             noSpeechMark: words.read_aloud_no_speech_mark };
  }
  var api = {};
  var on = false;
  var told = false;      // the missing voice has been told
  var waiting = null;    // a message the browser would not speak before the pupil's first touch
  var button = null;

  function synthesis() {
    return typeof window !== 'undefined' && window.speechSynthesis &&
           typeof window.SpeechSynthesisUtterance === 'function' ? window.speechSynthesis : null;
  }

  // The language spoken: the speech tag the text catalogue gives the page's language (see
  // page.html), else the first language's.
  function language() {
    var page = window.wakuwakuPage;
    var speech = (page && page.speech) || {};
    return speech[page && page.language] || speech[page && page.codes && page.codes[0]] || '';
  }
  api.language = language;

  function stored() {
    try {
      return window.localStorage.getItem(storageKey) === 'on';
    } catch (e) {
      return false;  // storage refused (a private window, a file page in some browsers)
    }
  }
  function store(value) {
    try {
      window.localStorage.setItem(storageKey, value ? 'on' : 'off');
    } catch (e) { /* the choice lasts for this visit only */ }
  }

  function showState() {
    if (!button) return;
    button.setAttribute('aria-pressed', on ? 'true' : 'false');
  }

  // Whether a voice speaks the language; unknown (true) while the browser has not listed its
  // voices yet, unless it has had `voiceWaitMs` to do so (`late`).
  var voiceWaitMs = 2000;
  function hasVoice(late) {
    var speech = synthesis();
    if (!speech) return false;
    var voices = speech.getVoices ? speech.getVoices() : [];
    if (!voices || !voices.length) return !late;
    var prefix = language().split('-')[0].toLowerCase();
    return voices.some(function (v) { return (v.lang || '').toLowerCase().indexOf(prefix) === 0; });
  }
  function tellMissingVoice(late) {
    if (told || !on || hasVoice(late === true)) return;
    told = true;
    var words = texts();
    var note = synthesis() ? words.noVoice : words.noSpeech;
    if (button) {
      button.setAttribute('title', note);
      var mark = document.createElement('span');
      mark.className = 'voice-note';
      mark.textContent = synthesis() ? words.noVoiceMark : words.noSpeechMark;
      button.appendChild(document.createElement('br'));
      button.appendChild(mark);
    }
    if (window.wakuwakuPage && wakuwakuPage.notice) wakuwakuPage.notice(note);
  }

  var current = null;       // the utterance being spoken
  var currentKind = null;   // 'result' or 'help'
  var nextResult = null;    // the newest result waiting for the one being spoken
  var nextHelp = null;      // the newest help text waiting for a result
  var lastHelp = '';
  var lastResult = '';
  var lastResultAt = -Infinity;
  // The same result again this soon is the same message (a row drawn twice), said once.
  var sameResultMs = 1000;

  function speakNext() {
    if (nextResult !== null) {
      var result = nextResult;
      nextResult = null;
      speak(result, 'result');
    } else if (nextHelp !== null) {
      var help = nextHelp;
      nextHelp = null;
      speak(help, 'help');
    }
  }

  function speak(text, kind) {
    var speech = synthesis();
    if (!speech) return;
    var utterance = new window.SpeechSynthesisUtterance(text);
    utterance.lang = language();
    var ended = function () {
      if (current !== utterance) return;
      current = null;
      currentKind = null;
      speakNext();
    };
    utterance.onend = ended;
    utterance.onerror = function (event) {
      // Chromium speaks only after the page has been touched, clicked or typed on.
      if (event && event.error === 'not-allowed') waiting = text;
      ended();
    };
    // Only what is still speaking or waiting is cut off (some browsers drop an utterance given
    // right after a cancel that had nothing to cancel). The one cut off is let go first, so that
    // its end, however the browser reports it, starts nothing.
    current = null;
    currentKind = null;
    if (speech.speaking || speech.pending) speech.cancel();
    current = utterance;
    currentKind = kind;
    speech.speak(utterance);
  }

  // The result of a press.
  api.result = function (text) {
    if (!on || !text) return;
    var now = Date.now();
    if (text === lastResult && now - lastResultAt < sameResultMs) return;
    lastResult = text;
    lastResultAt = now;
    waiting = null;
    if (currentKind === 'result') {
      nextResult = text;
    } else {
      speak(text, 'result');
    }
  };
  // The help text of what the pointer is on.
  api.help = function (text) {
    if (!on || !text || text === lastHelp) return;
    lastHelp = text;
    waiting = null;
    if (currentKind === 'result' || nextResult !== null) {
      nextHelp = text;
    } else {
      speak(text, 'help');
    }
  };
  // Any other message of a live region (a description, a notice) is a result.
  api.say = api.result;

  api.isOn = function () { return on; };

  api.set = function (value) {
    on = !!value;
    store(on);
    showState();
    var speech = synthesis();
    if (!on) {
      waiting = null;
      nextResult = null;
      nextHelp = null;
      current = null;
      currentKind = null;
      if (speech) speech.cancel();
      return;
    }
    lastHelp = '';
    lastResult = '';
    tellMissingVoice();
    setTimeout(function () { tellMissingVoice(true); }, voiceWaitMs);
    speak(texts().on, 'result');
  };
  api.toggle = function () { api.set(!on); };

  // The V key: the page's own, never passed to the program.
  api.isToggleKey = function (event) {
    return (event.key === 'v' || event.key === 'V') && !event.altKey && !event.ctrlKey &&
           !event.metaKey;
  };

  api.init = function () {
    on = stored();
    button = document.getElementById('read-aloud-button');
    showState();
    if (button) button.addEventListener('click', api.toggle);
    var speech = synthesis();
    if (speech && speech.addEventListener) {
      speech.addEventListener('voiceschanged', function () { tellMissingVoice(false); });
    }
    // Said from the start when read-aloud is on from an earlier visit, not only once the
    // button is pressed.
    if (on) {
      tellMissingVoice();
      setTimeout(function () { tellMissingVoice(true); }, voiceWaitMs);
    }
    // A message held back until the pupil first touches the page is spoken then.
    var first = function () {
      if (waiting && on) speak(waiting, 'result');
      waiting = null;
    };
    window.addEventListener('pointerdown', first, true);
    window.addEventListener('keydown', first, true);
  };
  return api;
})();
