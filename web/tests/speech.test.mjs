// The page for a pupil who does not see the screen, in headless Chromium: read-aloud through the
// browser's speech synthesis (replaced here by a recorder of what would be spoken), the graph
// described in words (the D key and the 説明 button), what the accessibility tree gives a screen
// reader for the canvas, and where the keyboard's focus goes after each way of quitting.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { launch, pagePath, pageUrl, screenToPage } from './session.mjs';

const a_up = [550, 56];
const quit_button = [580, 372];

// The speech synthesis as a recorder that speaks in real time: an utterance takes `msPerChar`
// for each of its characters, one after the other as a voice speaks them, and reports its end;
// every speak, start, end and cancel is logged in order with its time, and the most utterances
// ever waiting at once.
function speechRecorder({ voices, msPerChar }) {
  window.speechLog = [];
  window.mostQueued = 0;
  const queue = [];
  let timer = 0;
  const log = (kind, utterance) => window.speechLog.push({
    kind, text: utterance ? utterance.text : '', lang: utterance ? utterance.lang : '',
    at: performance.now()
  });
  window.SpeechSynthesisUtterance = class {
    constructor(text) {
      this.text = text;
      this.lang = '';
    }
  };
  let running = null;
  const startNext = () => {
    if (running || !queue.length) return;
    const utterance = queue[0];
    running = utterance;
    log('start', utterance);
    timer = setTimeout(() => {
      running = null;
      queue.shift();
      log('end', utterance);
      if (utterance.onend) utterance.onend({});
      startNext();
    }, [...utterance.text].length * msPerChar);
  };
  const synthesis = {
    speak(utterance) {
      queue.push(utterance);
      window.mostQueued = Math.max(window.mostQueued, queue.length);
      log('speak', utterance);
      startNext();
    },
    cancel() {
      clearTimeout(timer);
      running = null;
      const cut = queue.splice(0, queue.length);
      for (const utterance of cut) log('cancel', utterance);
      if (!cut.length) log('cancel', null);
      setTimeout(() => {
        for (const utterance of cut) if (utterance.onerror) utterance.onerror({ error: 'interrupted' });
      }, 0);
    },
    get speaking() { return queue.length > 0; },
    get pending() { return queue.length > 1; },
    getVoices() { return voices; },
    addEventListener() {}
  };
  Object.defineProperty(window, 'speechSynthesis', { value: synthesis, configurable: true });
  // Every text the live region of the screen's changes is given, in order.
  window.regionLog = [];
  document.addEventListener('DOMContentLoaded', () => {
    const region = document.getElementById('text-changes');
    if (!region) return;
    new MutationObserver(() => window.regionLog.push(region.textContent))
      .observe(region, { childList: true, characterData: true, subtree: true });
  });
}

const japaneseVoices = [{ lang: 'ja-JP', name: 'Kyoko' }, { lang: 'en-US', name: 'Samantha' }];

let browser;
before(async () => {
  assert.ok(fs.existsSync(pagePath()), `the page ${pagePath()} is built`);
  browser = await launch();
});
after(async () => {
  if (browser) await browser.close();
});

// A page on the real clock with the recorder in place; `readAloud` is the choice kept from an
// earlier visit (undefined: none).
async function open({ readAloud, voices = japaneseVoices, query = '', touch = false,
                      msPerChar = 4, fixedTime } = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 },
                                             hasTouch: touch });
  // A fixed time of day (the challenge's problems follow it); the timers keep running.
  if (fixedTime) await context.clock.setFixedTime(new Date(fixedTime));
  await context.addInitScript(speechRecorder, { voices, msPerChar });
  if (readAloud !== undefined) {
    // Only before the first load of the tab (its name lasts through a reload).
    await context.addInitScript((value) => {
      if (window.name !== 'seeded') {
        localStorage.setItem('wakuwaku-read-aloud', value);
        window.name = 'seeded';
      }
    }, readAloud);
  }
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(pageUrl() + query);
  await page.waitForFunction(() =>
    document.getElementById('text-mirror').textContent.includes('ｙ＝  1.0ｘ²+'));
  const toPage = await screenToPage(page);
  const at = ([x, y]) => toPage(x, y);
  return { page, context, problems, at };
}

const log = (page) => page.evaluate(() => window.speechLog.slice());
const spoken = async (page) => (await log(page)).filter((e) => e.kind === 'speak');
// Waits until something containing `part` has been spoken; returns that utterance.
async function heard(page, part) {
  await page.waitForFunction((p) => window.speechLog.some((e) => e.kind === 'speak' &&
                                                               e.text.includes(p)), part);
  return (await spoken(page)).filter((e) => e.text.includes(part)).pop();
}

describe('read-aloud', () => {
  test('speaks every message of the live regions in Japanese, one utterance at a time',
       async () => {
    const { page, context, problems, at } = await open({ readAloud: 'on' });
    try {
      // After load: the first screen, for the ear.
      const first = await heard(page, 'y イコール 1 x 二乗 たす 0 x たす 0');
      assert.equal(first.lang, 'ja-JP');
      // A coefficient's row is its name and value; the buttons are named in their help texts.
      assert.match(first.text, /2次係数 a 1/);
      assert.match(first.text, /減らす 増やす 値/);
      assert.match(first.text, /頂点 変化幅 方眼/);
      assert.doesNotMatch(first.text, /1O|◆|△|▽|■|★|@/);
      assert.equal(await page.locator('#read-aloud-button').getAttribute('aria-pressed'), 'true');

      // Resting on a's △: its help text, and the △ lit.
      await page.mouse.move(...at(a_up));
      // The help text is the button's own, whole: not the introduction's lines left above it.
      const help = await heard(page, 'ここを押すと');
      assert.match(help.text, /^ここを押すと、 a の値が今の値 から 0.5刻みで増加します。$/);

      // A step: the coefficient's new value and the new equation, one sentence.
      await page.mouse.down();
      await page.mouse.up();
      const step = await heard(page, 'y イコール 1.5 x 二乗 たす 0 x たす 0');
      assert.equal(step.lang, 'ja-JP');
      assert.equal(step.text, '2次係数 a 1.5。 y イコール 1.5 x 二乗 たす 0 x たす 0');

      // D: the description of y = 1.5x².
      const description = '上に開く放物線。頂点 (0, 0)、軸は x = 0。x 軸と x = 0 で接する。' +
                          'y 軸と y = 0 で交わる。';
      await page.keyboard.press('d');
      assert.equal((await heard(page, '上に開く放物線')).text, description);
      assert.equal(await page.locator('#announce').textContent(), description);
      // Shown beside the screen too, but not said a second time by a screen reader.
      assert.equal(await page.locator('#status').textContent(), description);
      assert.equal(await page.locator('#status').getAttribute('aria-hidden'), 'true');

      // No utterance waits behind another: each is spoken at once, or after the one before
      // has ended or been cut.
      const events = await log(page);
      const speaks = events.map((e, i) => [e, i]).filter(([e]) => e.kind === 'speak');
      for (const [, i] of speaks.slice(1)) {
        assert.ok(['cancel', 'end', 'speak', 'start'].includes(events[i - 1].kind), `utterance ${i}`);
      }

      // A long hold on △: the value runs up, and speech never piles up.
      const before = (await spoken(page)).length;
      await page.mouse.move(...at(a_up));
      await page.mouse.down();
      await page.waitForTimeout(2500);
      await page.mouse.up();
      await page.waitForTimeout(300);
      const during = (await spoken(page)).slice(before);
      assert.ok(during.length >= 2, `${during.length} utterances while held`);
      assert.equal(await page.evaluate(() => window.mostQueued), 1);
      const equation = await page.evaluate(() => [...document.getElementById('text-mirror')
        .children].map((c) => c.textContent).find((t) => t.includes('ｙ＝')));
      assert.match(during[during.length - 1].text, /y イコール/);
      assert.ok(!equation.includes('1.5ｘ²'), `the hold stepped a: ${equation}`);

      // V: off; speech stops at once, nothing more is said, and the choice is kept.
      await page.keyboard.press('v');
      await page.waitForFunction(() =>
        document.getElementById('read-aloud-button').getAttribute('aria-pressed') === 'false');
      const off = await log(page);
      assert.equal(off[off.length - 1].kind, 'cancel');
      await page.mouse.move(...at([520, 56]));
      await page.mouse.down();
      await page.mouse.up();
      await page.waitForTimeout(500);
      assert.equal((await log(page)).length, off.length, 'silent while off');
      assert.equal(await page.evaluate(() => localStorage.getItem('wakuwaku-read-aloud')), 'off');
      await page.reload();
      await page.waitForFunction(() =>
        document.getElementById('text-mirror').textContent.includes('ｙ＝  1.0ｘ²+'));
      await page.waitForTimeout(300);
      assert.deepEqual(await spoken(page), [], 'still off after a reload');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('is off at the first visit; the 読み上げ button turns it on and the 説明 button describes',
       async () => {
    const { page, context, problems, at } = await open();
    try {
      await page.mouse.move(...at(a_up));
      await page.waitForFunction(() =>
        document.getElementById('text-changes').textContent.includes('ここを押すと'));
      assert.deepEqual(await spoken(page), []);
      const button = page.locator('#read-aloud-button');
      assert.equal(await button.getAttribute('aria-pressed'), 'false');
      await button.click();
      assert.equal(await button.getAttribute('aria-pressed'), 'true');
      assert.equal((await heard(page, '読み上げ')).lang, 'ja-JP');
      assert.equal(await page.evaluate(() => localStorage.getItem('wakuwaku-read-aloud')), 'on');
      // With a Japanese voice the button says nothing of voices.
      assert.doesNotMatch(await button.innerText(), /声/);
      await page.locator('#describe-button').click();
      assert.equal((await heard(page, '上に開く放物線')).text,
                   '上に開く放物線。頂点 (0, 0)、軸は x = 0。x 軸と x = 0 で接する。' +
                   'y 軸と y = 0 で交わる。');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  for (const [what, voices] of [['only an English voice', [{ lang: 'en-US', name: 'Samantha' }]],
                                 ['no voice at all', []]]) {
    test(`without a Japanese voice (${what}) the button says so, once`, async () => {
      const { page, context } = await open({ voices });
      try {
        const button = page.locator('#read-aloud-button');
        await button.click();
        // A browser that lists no voices at all is given two seconds to list them.
        await page.waitForFunction(() =>
          document.getElementById('read-aloud-button').innerText.includes('声なし'), null,
                                   { timeout: 4000 });
        assert.match(await button.getAttribute('title'), /日本語の声がありません/);
        await button.click();
        await button.click();
        await page.waitForTimeout(2500);
        assert.equal((await button.innerText()).split('声なし').length, 2, 'said once');
      } finally {
        await context.close();
      }
    });
  }

  test('an English page speaks English', async () => {
    const { page, context, at } = await open({ readAloud: 'on', query: '?lang=en' });
    try {
      // The program's own English: the equation's signs and the panel's words.
      const first = await heard(page, 'y equals 1 x squared plus 0 x plus 0');
      assert.equal(first.lang, 'en');
      assert.match(first.text, /x squared coefficient a 1/);
      assert.match(first.text, /down up value/);
      // A step's result in English: one sentence, no " ." before a full stop.
      await page.mouse.move(...at(a_up));
      await page.mouse.down();
      await page.mouse.up();
      assert.equal((await heard(page, 'coefficient a 1.5')).text,
                   'x squared coefficient a 1.5. y equals 1.5 x squared plus 0 x plus 0');
    } finally {
      await context.close();
    }
  });

  // What each press did, in real time: the result's utterance is never cut before its end, and
  // comes before the help text that follows it; each message is said once.
  test('the result of a press is spoken whole before the next help text', async () => {
    const { page, context, problems, at } = await open({ readAloud: 'on', msPerChar: 15 });
    // Each press and the one sentence it says, from the program's catalogue.
    const vertexForm = 'y イコール 1 かっこ x ひく 0 かっこ閉じ 二乗 たす 0';
    const presses = [
      ['頂点', [460, 312], '頂点の座標は ( 0, 0)'],
      ['型変更', [460, 372], vertexForm],
      ['registration in 緑', [440, 232], `緑に登録しました。 ${vertexForm}`],
      ['the letter a (the dial opens)', [490, 56], 'a の値 1'],
      ['the dial up', [540, 280], 'a の値 1.5'],
      ['決定 in the dial', [570, 280],
       '2次係数 a 1.5。 y イコール 1.5 かっこ x ひく 0 かっこ閉じ 二乗 たす 0'],
    ];
    try {
      await heard(page, 'y イコール 1 x 二乗');
      for (const [name, where, part] of presses) {
        // The pointer comes to rest on the button first: its help text is said.
        await page.mouse.move(...at(where));
        await page.waitForTimeout(300);
        const before = (await log(page)).length;
        await page.mouse.down();
        await page.waitForTimeout(80);
        await page.mouse.up();
        await page.waitForFunction(([from, p]) => window.speechLog.slice(from).some(
          (e) => e.kind === 'end' && e.text === p), [before, part], { timeout: 10000 });
        await page.waitForTimeout(1500);
        const events = (await log(page)).slice(before);
        const result = events.find((e) => e.kind === 'speak' && e.text === part);
        assert.ok(result, `${name}: the result «${part}»`);
        // The result is the first thing said after the press (the help text waits for it).
        assert.equal(events.find((e) => e.kind === 'speak').text, part, `${name}: said first`);
        const cut = events.filter((e) => e.kind === 'cancel' && e.text === result.text);
        assert.deepEqual(cut, [], `${name}: the result was cut short`);
        const end = events.find((e) => e.kind === 'end' && e.text === result.text);
        const afterResult = events.filter((e) => e.kind === 'speak' && e.at > result.at);
        for (const e of afterResult) {
          assert.ok(e.at >= end.at, `${name}: "${e.text}" began before the result ended`);
        }
        const texts = events.filter((e) => e.kind === 'speak').map((e) => e.text);
        assert.equal(new Set(texts).size, texts.length, `${name}: said twice: ${texts.join(' | ')}`);
      }
      // The live region holds whole messages, never a piece of a row: every line it was given
      // after the first screen is a result spoken whole, or a whole help text (read-aloud lets
      // go of one that the pointer has left while a result was spoken). A jump from button to
      // button prints the panel's introduction first, as coming along the panel does; a busy
      // machine may show that frame on its own, and then the introduction is a help text too.
      assert.doesNotMatch(await page.locator('#text-changes').textContent(), /^ている/m);
      const said = new Set((await spoken(page)).map((e) => e.text));
      const regionLines = (await page.evaluate(() => window.regionLog.slice(1)))
        .flatMap((text) => text.split('\n')).filter(Boolean);
      assert.ok(regionLines.length > 0);
      for (const line of regionLines) {
        assert.ok(said.has(line) || /^(ここを押すと|今から ).*。$/.test(line),
                  `the live region said «${line}»`);
      }
      for (const [, , part] of presses) assert.ok(regionLines.includes(part), `${part} in the region`);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  // A catch in the challenge (a fixed time of day gives the problem y = 1.5x² - 6x - 5): the
  // catch and the new problem's talk are each spoken to their end, one after the other, and
  // each once.
  test('a catch is spoken whole', async () => {
    const { page, context, problems, at } = await open({ readAloud: 'on', msPerChar: 5,
                                                         fixedTime: '2027-01-04T10:46:07' });
    try {
      await heard(page, 'y イコール 1 x 二乗');
      const press = async (where) => {
        await page.mouse.move(...at(where));
        await page.mouse.down();
        await page.waitForTimeout(80);
        await page.mouse.up();
        await page.waitForTimeout(450);
      };
      await press([580, 342]);
      await heard(page, 'ぼく大地');
      await press(a_up);
      for (let i = 0; i < 12; ++i) await press([520, 71]);
      for (let i = 0; i < 9; ++i) await press([520, 86]);
      const before = (await log(page)).length;
      await press([520, 86]);
      // The catch: a jingle, the prize, then a new problem and its talk.
      await page.waitForTimeout(6000);
      const events = (await log(page)).slice(before);
      const said = events.filter((e) => e.kind === 'speak');
      // The step that caught says the catch, then the new problem says its talk; nothing else
      // (no rows that changed) is said.
      const talk = said.find((e) => e.text.startsWith('ぼく大地'));
      assert.deepEqual(said.map((e) => e.text), ['果物がとれたよ!', talk && talk.text]);
      for (const e of said) {
        assert.ok(events.some((f) => f.kind === 'end' && f.text === e.text),
                  `${e.text} is said to its end: ${JSON.stringify(said)}`);
      }
      const cut = events.filter((e) => e.kind === 'cancel');
      assert.deepEqual(cut, [], 'nothing is cut short');
      const texts = said.map((e) => e.text);
      assert.equal(new Set(texts).size, texts.length, `said twice: ${texts.join(' | ')}`);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  // Tab to the light-blue registration button: its help text is said whole, as one sentence.
  test('a help text is one whole sentence', async () => {
    const { page, context, at } = await open({ readAloud: 'on' });
    try {
      await heard(page, 'y イコール 1 x 二乗');
      await page.mouse.move(...at([440, 248]));
      const help = await heard(page, '水色');
      assert.match(help.text, /^ここを押すと/);
      assert.doesNotMatch(help.text, /\n/);
    } finally {
      await context.close();
    }
  });

  test('without a Japanese voice 声なし shows from the start when read-aloud is on', async () => {
    const { page, context } = await open({ readAloud: 'on', voices: [{ lang: 'en-US', name: 'Samantha' }] });
    try {
      // At once, not after the two seconds a browser gets to list its voices.
      await page.waitForFunction(() =>
        document.getElementById('read-aloud-button').innerText.includes('声なし'), null,
                                 { timeout: 1000 });
    } finally {
      await context.close();
    }
  });
});

describe('read-aloud in the pupils\' home languages', () => {
  test('a Vietnamese page speaks with the vi-VN tag; without a Vietnamese voice it says so, ' +
       'once, in Vietnamese', async () => {
    const { page, context, problems } = await open({ readAloud: 'on', query: '?lang=vi' });
    try {
      const first = await heard(page, 'y bằng 1 x bình phương cộng 0 x cộng 0');
      assert.equal(first.lang, 'vi-VN');
      const button = page.locator('#read-aloud-button');
      await page.waitForFunction(() =>
        document.getElementById('read-aloud-button').innerText.includes('không giọng'), null,
                                 { timeout: 4000 });
      assert.match(await button.getAttribute('title'), /không có giọng tiếng Việt/);
      await button.click();
      await button.click();
      await page.waitForTimeout(2500);
      assert.equal((await button.innerText()).split('không giọng').length, 2, 'said once');
      await page.locator('#describe-button').click();
      assert.equal((await heard(page, 'parabol')).lang, 'vi-VN');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  for (const [code, tag, voice] of [['pt', 'pt-BR', 'pt-BR'], ['es', 'es', 'es-MX'],
                                    ['fil', 'fil-PH', 'fil-PH'], ['zh-Hans', 'zh-CN', 'zh-CN']]) {
    test(`a page in ${code} speaks with the ${tag} tag and, with a voice for it, says nothing ` +
         'of voices', async () => {
      const { page, context } = await open({ readAloud: 'on', query: `?lang=${code}`,
                                             voices: [{ lang: voice, name: 'A voice' }] });
      try {
        await page.waitForFunction(() => window.speechLog.some((e) => e.kind === 'speak'));
        const first = (await spoken(page))[0];
        assert.equal(first.lang, tag);
        await page.waitForTimeout(2500);
        const mark = await page.evaluate(() => wakuwakuPage.words.read_aloud_no_voice_mark);
        assert.ok(!(await page.locator('#read-aloud-button').innerText()).includes(mark));
      } finally {
        await context.close();
      }
    });
  }
});

describe('a screen reader', () => {
  test("the canvas is described by the screen's text; the mirror has no noise", async () => {
    const { page, context } = await open();
    try {
      const cdp = await context.newCDPSession(page);
      const { nodes } = await cdp.send('Accessibility.getFullAXTree');
      const canvas = nodes.find((n) => n.name?.value === 'わくわく放物線の画面');
      assert.ok(canvas, 'the canvas is in the accessibility tree');
      // The tree gives the text with its runs of spaces as one.
      const description = canvas.description?.value || '';
      assert.ok(description.includes('ｙ＝ 1.0ｘ²+ 0.0ｘ+ 0.0'), description);
      assert.ok(description.includes('頂　点'), description);
      const mirror = await page.locator('#text-mirror').textContent();
      for (const noise of ['1O', 'Ｙ', '-10', '◆']) {
        assert.ok(!mirror.includes(noise), `the mirror holds «${noise}»`);
      }
      assert.ok(mirror.includes('から 0.5刻みで増加します。') || mirror.includes('今から'),
                'the help text stays');
    } finally {
      await context.close();
    }
  });

  // Each way of quitting; afterwards the keyboard reaches the restart button, and Enter on it
  // starts the program again.
  const ways = {
    '終了 clicked': async ({ page, at }) => {
      await page.mouse.move(...at(quit_button));
      await page.mouse.down();
      await page.mouse.up();
    },
    '終了 tapped': async ({ page, at }) => {
      await page.touchscreen.tap(...at(quit_button));
    },
    'both mouse buttons': async ({ page, at }) => {
      await page.mouse.move(...at([300, 300]));
      await page.mouse.down({ button: 'left' });
      await page.mouse.down({ button: 'right' });
      await page.waitForTimeout(100);
      await page.mouse.up({ button: 'right' });
      await page.mouse.up({ button: 'left' });
    },
    'Escape and Space (both buttons from the keyboard)': async ({ page }) => {
      await page.locator('#screen').focus();
      await page.keyboard.down('Escape');
      await page.keyboard.press('Space');
      await page.keyboard.up('Escape');
    }
  };
  for (const [how, quit] of Object.entries(ways)) {
    test(`after quitting with ${how} the focus is on the restart button`, async () => {
      const opened = await open({ touch: how.includes('tapped') });
      const { page, context, problems } = opened;
      try {
        await quit(opened);
        await page.locator('#restart-button').waitFor({ state: 'visible' });
        await page.waitForTimeout(300);
        assert.equal(await page.evaluate(() => document.activeElement?.id), 'restart-button');
        // Tab leaves it for the page's buttons and Shift+Tab comes back; Enter starts again.
        await page.keyboard.press('Tab');
        assert.equal(await page.evaluate(() => document.activeElement?.id), 'help-button');
        await page.keyboard.press('Shift+Tab');
        assert.equal(await page.evaluate(() => document.activeElement?.id), 'restart-button');
        await page.keyboard.press('Enter');
        await page.locator('#restart').waitFor({ state: 'hidden' });
        await page.waitForFunction(() => document.documentElement.dataset.ended === '1');
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }
});
