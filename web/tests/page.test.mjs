// The browser build in headless Chromium: scripted sessions played through the page with real
// pointer, touch and key events, compared pixel for pixel and tone for tone with the headless
// backend; quitting and starting again; no network request; the beeper's schedule on the audio
// clock.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {
  launch, openPage, pagePath, pageUrl, playScript, runHeadless, screenToPage
} from './session.mjs';

const a_down = '520 56';
const a_up = '550 56';
const b_down = '520 71';
const b_up = '550 71';
const c_down = '520 86';
const c_up = '550 86';
const form_button = '460 372';
const move_button = '460 342';
const grid_button = '600 312';
const quit_button = '580 372';
const challenge_button = '580 342';
const register_red = '440 263';
const recall_red = '543 104';
const x_translation = '450 168';
const dial_up = '540 280';
const dial_accept = '570 280';

const clicks = (position, times = 1) => `click ${position}\n`.repeat(times);
const command = (position) => `${clicks(position)}wait 300\n`;
// A look at everything: the screen, the text mirror and the tones so far.
const look = (name) => `shot ${name}\ntext ${name}\nsound ${name}\n`;

// The sessions, each compared in full with its headless run.
const sessions = {
  first_screen: { script: 'move 300 300\nwait 100\n' + look('first') },
  steps_and_help: {
    script: clicks(a_up, 3) + clicks(b_up) + clicks(c_down, 2) + 'wait 300\n' + look('stepped') +
            // Resting on a button shows its help text.
            `move ${b_down}\nwait 200\n` + look('help_text') +
            // Holding a button down repeats its command once it has been held half a second.
            `move ${a_down}\npress left\nwait 1500\nrelease\nwait 300\n` + look('held')
  },
  form_change_long_touch: {
    touch: true,
    script: clicks(a_up, 2) + clicks(b_up, 6) + clicks(c_up, 2) +
            `move ${form_button}\nwait 200\n` + look('preview') +
            // A long touch is the right button: the exact values.
            `click ${form_button} right\nwait 300\n` + look('exact_values') +
            command(form_button) + look('closed') +
            command(form_button) + look('vertex_form')
  },
  registration_and_recall: {
    script: clicks(a_up, 2) + clicks(c_up, 3) + command(register_red) + look('registered') +
            clicks(b_down, 4) + 'wait 300\n' + command(recall_red) + look('recalled')
  },
  move_with_dial: {
    script: clicks(a_up) + 'wait 300\n' + command(move_button) + look('dialog') +
            command(x_translation) + look('dial') + clicks(dial_up, 3) + 'wait 300\n' +
            look('dialled') + command(dial_accept) + 'wait 500\n' + look('moved')
  },
  challenge_catch: {
    // A fixed time of day gives a known problem: y = 1.5x² - 6x - 5.
    script: 'clock 10:46:07.000\n' + command(challenge_button) + 'wait 700\n' + look('problem') +
            'key help\nwait 300\n' + look('help_key') + 'wait 2000\n' +
            clicks(a_up) + clicks(b_down, 12) + clicks(c_down, 10) + 'wait 4000\n' + look('caught')
  },
  grid_sound: { script: command(grid_button) + 'wait 1000\n' + look('grid') },
  // The pointer swept over the graph and across the panel's buttons, a move every 20 ms as a
  // hand moves a mouse: the help texts follow it and it leaves nothing behind.
  pointer_sweep: {
    script: Array.from({ length: 40 }, (_, i) => `move ${20 + 9 * i} ${60 + 7 * i}\nwait 20\n`)
      .join('') + 'wait 100\n' + look('graph') +
            [a_down, a_up, b_up, c_down, '600 200', move_button, grid_button, form_button]
              .map((p) => `move ${p}\nwait 20\n`).join('') + 'wait 100\n' + look('panel') +
            'move 120 330\nwait 20\nmove 300 300\nwait 100\n' + look('back')
  },
  keyboard: {
    // The keyboard pointer: Tab to a button and Space to press it; the arrows (with Shift a
    // pixel at a time) onto a's up button and Space held there; the volume keys.
    script: 'key tab\nkey tab\nwait 100\n' + look('tabbed') + 'key space\nwait 300\n' +
            look('pressed') + 'key shift+left\n'.repeat(20) + 'key up\n'.repeat(3) +
            'wait 200\n' + look('moved') + 'keydown space\nwait 1500\nkeyup space\nwait 300\n' +
            look('held') + 'key m\nkey plus\nkey minus\nwait 100\n' + look('volume')
  },
  // The page in English, asked for in its address: the same screens as `--lang en`.
  english: {
    query: '?lang=en',
    options: ['--lang', 'en'],
    script: 'move 300 300\nwait 100\n' + look('first') + `move ${b_down}\nwait 200\n` +
            look('help_text') + 'wait 500\nkey trace\nwait 2400\n' + look('traced'),
    announced: 'vertex (0, 0); crosses the x-axis at x = 0'
  },
  // The trace of y = x², and its vertex and root in words for a screen reader.
  audio_trace: {
    script: 'wait 500\nkey trace\nwait 2400\n' + look('traced'),
    announced: '頂点 (0, 0)、x 軸との交点 x = 0'
  },
  // A teacher's link: the function (its plus sign as written), a registered slot in the other
  // form, the grid and the vertex display, the same as the same options give a headless run.
  lesson_link: {
    query: '?y=2x^2-4x+1&green=2(x-1)^2%2B1&grid=1&vertex=1',
    options: ['--y', '2x^2-4x+1', '--green', '2(x-1)^2+1', '--grid', '--vertex'],
    script: 'move 300 300\nwait 100\n' + look('start') + clicks(c_down) + 'wait 300\n' +
            look('stepped')
  },
  // The class word seeds the challenge: the page poses the problems a headless run poses.
  class_word: {
    query: '?class=3A',
    options: ['--class', '3A'],
    script: 'clock 14:20:00.000\n' + command(challenge_button) + look('first_problem') +
            command(challenge_button) + look('second_problem') + command(challenge_button) +
            look('third_problem')
  },
  // y = x² − 2x − 1 described in words by the D key.
  describe_key: {
    script: clicks(b_down, 4) + clicks(c_down, 2) + 'wait 300\nkey describe\nwait 300\n' +
            look('described'),
    announced: '上に開く放物線。頂点 (1, −2)、軸は x = 1。x 軸と x = −0.4 と x = 2.4 で交わる。' +
               'y 軸と y = −1 で交わる。'
  }
};

let browser;
before(async () => {
  assert.ok(fs.existsSync(pagePath()), `the page ${pagePath()} is built`);
  browser = await launch();
});
after(async () => {
  if (browser) await browser.close();
});

// The sessions are independent pages: a few at a time.
// The page position, in CSS pixels, of a screen pixel given as "x y".
async function pointOf(page, position) {
  const [x, y] = position.split(' ').map(Number);
  return (await screenToPage(page))(x, y);
}

describe('sessions played through the page match the headless backend', { concurrency: 3 }, () => {
  for (const [name, session] of Object.entries(sessions)) {
    test(name, async () => {
      const reference = runHeadless(name, session.script, session.options);
      const { page, context, problems } = await openPage(browser, { query: session.query });
      try {
        const failures = await playScript(page, session.script, reference,
                                          { touch: session.touch });
        assert.deepEqual(failures, []);
        assert.deepEqual(problems, []);
        if (session.announced) {
          assert.equal(await page.locator('#announce').textContent(), session.announced);
        }
      } finally {
        await context.close();
        fs.rmSync(reference, { recursive: true, force: true });
      }
    });
  }
});

describe('quitting and starting again', () => {
  const first = 'move 300 300\nwait 500\nshot first\ntext first\n';
  for (const [how, quit] of [['with 終了', command(quit_button)],
                             ['with both buttons', 'click 300 300 both\nwait 300\n']]) {
    test(how, async () => {
      const reference = runHeadless('restart', first);
      const { page, context, problems } = await openPage(browser);
      try {
        assert.deepEqual(await playScript(page, clicks(a_up, 2) + quit, reference), []);
        const button = page.locator('#restart-button');
        await button.waitFor({ state: 'visible' });
        assert.match(await button.innerText(), /もう一度/);
        await button.click();
        await page.locator('#restart').waitFor({ state: 'hidden' });
        // The program starts afresh: the same first screen as at the first start.
        assert.deepEqual(await playScript(page, first, reference), []);
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
        fs.rmSync(reference, { recursive: true, force: true });
      }
    });
  }
});

// A hand on the page in real time, without the test clock: how many steps a press gives.
describe('presses in real time', { concurrency: 2 }, () => {
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const point = async (page, position) => {
    const [x, y] = await pointOf(page, position);
    return { x, y };
  };
  const mirror = (page) => page.locator('#text-mirror').textContent();
  // a as the equation on row 2 shows it.
  const shownA = async (page) => {
    const m = /ｙ＝\s*(-?[0-9.]+)ｘ²/.exec(await mirror(page));
    return m ? Number(m[1]) : NaN;
  };
  // The value tones scheduled so far (1.5 ticks each, from 1000 Hz up).
  const valueTones = (page) => page.evaluate(() => Module.wakuHost.audioSchedule().filter(
    (t) => t.frequency >= 1000 && t.frequency < 2000 &&
           Math.abs(t.frames / t.rate - 1.5 / 18.2) < 0.002).length);
  // A fresh page, its audio started by a click on the graph (where a click does nothing).
  const fresh = async () => {
    const opened = await openPage(browser, { testClock: false });
    await opened.page.waitForFunction(() =>
      document.getElementById('text-mirror').textContent.includes('ｙ＝  1.0ｘ²+'));
    const graph = await point(opened.page, '300 300');
    await opened.page.mouse.click(graph.x, graph.y);
    await sleep(300);
    return { ...opened, cdp: await opened.context.newCDPSession(opened.page) };
  };
  const touch = (cdp, type, p) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1 }]
  });
  // Each press in turn, then the steps it gave: a and the value tones, counted after a pause.
  const stepsOf = async (page, presses) => {
    const steps = [];
    for (const press of presses) {
      const [a0, t0] = [await shownA(page), await valueTones(page)];
      await press();
      await sleep(700);
      const [a1, t1] = [await shownA(page), await valueTones(page)];
      steps.push({ a: Math.round((a1 - a0) / 0.5), tones: t1 - t0 });
    }
    return steps;
  };
  const one = { a: 1, tones: 1 };

  test('mouse clicks of 0 and 80 ms, taps of 30 to 150 ms and a tap that drifts 8 CSS pixels ' +
       'step once each', async () => {
    const { page, context, cdp, problems } = await fresh();
    try {
      const up = await point(page, a_up);
      await page.mouse.move(up.x, up.y);
      const click = (ms) => async () => {
        await page.mouse.down();
        if (ms) await sleep(ms);
        await page.mouse.up();
      };
      const tap = (ms, drift = 0) => async () => {
        await touch(cdp, 'touchStart', up);
        await sleep(ms / 2);
        if (drift) await touch(cdp, 'touchMove', { x: up.x + drift, y: up.y });
        await sleep(ms / 2);
        await touch(cdp, 'touchEnd');
      };
      const steps = await stepsOf(page, [click(0), click(80), tap(30), tap(60), tap(100),
                                         tap(150), tap(100, 8)]);
      console.log(`page: clicks 0, 80 ms; taps 30, 60, 100, 150 ms, drifting 8 px: ${JSON.stringify(steps)}`);
      assert.deepEqual(steps, Array(7).fill(one));
      assert.equal(await shownA(page), 4.5);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  // (The second press on 変化幅 comes 200 ms after the first: the page's event round trips
  // lengthen the gap on a loaded machine, and a gap past the double-click time is a new click.)
  test('a double click on the letter a (150 ms) or on 変化幅 (200 ms) acts on nothing in the ' +
       'dial it opens', async () => {
    const { page, context, problems } = await fresh();
    try {
      const doubleClick = async (position, gap) => {
        const p = await point(page, position);
        await page.mouse.move(p.x, p.y);
        await sleep(300);
        await page.mouse.down();
        await sleep(80);
        await page.mouse.up();
        await sleep(gap - 80);
        await page.mouse.down();
        await sleep(80);
        await page.mouse.up();
        await sleep(1500);
      };
      const clickAt = async (position) => {
        const p = await point(page, position);
        await page.mouse.move(p.x, p.y);
        await sleep(300);
        await page.mouse.down();
        await sleep(80);
        await page.mouse.up();
        await sleep(1000);
      };
      await doubleClick('490 55', 150);
      await clickAt(dial_accept);
      assert.equal(await shownA(page), 1, 'a after a double click on its letter and 決定');
      await doubleClick('520 312', 200);
      await clickAt(dial_accept);
      await clickAt(a_up);
      assert.equal(await shownA(page), 1.5, 'a after a double click on 変化幅, 決定 and a△');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('tapped Space and Enter step once each; held Space repeats and stops when let go',
       async () => {
    const { page, context, problems } = await fresh();
    try {
      const up = await point(page, a_up);
      await page.mouse.move(up.x, up.y);
      await sleep(200);
      const key = (name, ms) => async () => {
        await page.keyboard.down(name);
        await sleep(ms);
        await page.keyboard.up(name);
      };
      const steps = await stepsOf(page, [key('Space', 60), key('Enter', 60)]);
      assert.deepEqual(steps, [one, one]);
      // The system's own repeat of a held key (repeat events) is not a press of its own. A hold
      // that a busy machine stretched past the half second after which a held key repeats is
      // tried again (at most three times): its repeats would be right.
      let held;
      for (let attempt = 0; attempt < 3; ++attempt) {
        let heldFor = 0;
        [held] = await stepsOf(page, [async () => {
          const from = performance.now();
          await page.keyboard.down('Space');
          for (let i = 0; i < 10; ++i) {
            await sleep(40);
            await page.keyboard.down('Space');  // auto-repeat: keydown with repeat set
          }
          await page.keyboard.up('Space');
          heldFor = performance.now() - from;
        }]);
        if (heldFor < 450) break;
      }
      assert.deepEqual(held, one, 'a 400 ms press with the keyboard\'s repeat is one step');
      const [long] = await stepsOf(page, [key('Space', 1500)]);
      console.log(`page: Space and Enter tapped ${JSON.stringify(steps)}, Space held 1.5 s ${JSON.stringify(long)}`);
      assert.ok(long.a >= 4, `Space held 1.5 s: ${JSON.stringify(long)}`);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a still touch of 1.5 s on △ repeats; 0.6 s on 型変更 opens the exact values',
       async () => {
    const { page, context, cdp, problems } = await fresh();
    try {
      const up = await point(page, a_up);
      const [held] = await stepsOf(page, [async () => {
        await touch(cdp, 'touchStart', up);
        await sleep(1500);
        await touch(cdp, 'touchEnd');
      }]);
      console.log(`page: still touch of 1.5 s on △: ${JSON.stringify(held)}`);
      assert.ok(held.a >= 3 && held.tones === held.a, JSON.stringify(held));
      const form = await point(page, form_button);
      await touch(cdp, 'touchStart', form);
      await sleep(650);
      await page.waitForFunction(() =>
        document.getElementById('text-mirror').textContent.includes('了　解'));
      await touch(cdp, 'touchEnd');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a slide from the graph across 終了 and the ▽ △ column shows their help and presses ' +
       'nothing', async () => {
    const { page, context, cdp, problems } = await fresh();
    try {
      const tones = await valueTones(page);
      const path = ['300 300', '420 372', '580 372', '600 372', '560 200', '550 86', '550 71',
                    '550 56', '520 56', '520 71', '520 86'];
      const seen = {};
      await touch(cdp, 'touchStart', await point(page, path[0]));
      for (const position of path.slice(1)) {
        await touch(cdp, 'touchMove', await point(page, position));
        await sleep(250);
        seen[position] = await mirror(page);
      }
      await touch(cdp, 'touchEnd');
      await sleep(800);
      assert.ok(seen['580 372'].includes('ここを押すとプログラムを終了'), 'the help of 終了 showed');
      // The page's own end: the screen goes dark and もう一度 starts again.
      assert.ok(seen['580 372'].includes('して画面がまっ暗になっちゃい'), 'the page says where quitting leads');
      assert.ok(seen['580 372'].includes('「もう一度」で帰れますけど'), 'and how to come back');
      assert.ok(!/MS-DOS|AUTOEXEC|デスクトップ/.test(seen['580 372']), 'nothing of another system');
      assert.ok(seen['550 56'].includes('刻みで増加します'), 'the help of △ showed');
      assert.ok(seen['520 56'].includes('刻みで減少します'), 'the help of ▽ showed');
      assert.equal(await page.locator('#restart').isHidden(), true, 'the program did not quit');
      assert.equal(await valueTones(page), tones, 'no step sounded');
      assert.ok((await mirror(page)).includes('ｙ＝  1.0ｘ²+  0.0ｘ+   0.0'), 'nothing changed');
      assert.equal(await shownA(page), 1);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  // Fingers on the screen: each touch point as { x, y, id }, all that are down after the event
  // (a finger missing from the points is lifted; no points lifts them all).
  // (Chromium lifts the points given with touchEnd, and adds those new in a touchStart.)
  const down = new WeakMap();
  const fingers = async (cdp, points) => {
    const before = down.get(cdp) || [];
    down.set(cdp, points);
    const lifted = before.filter((p) => !points.some((q) => q.id === p.id));
    if (lifted.length) await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: lifted });
    if (points.some((p) => !before.some((q) => q.id === p.id))) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
    }
  };

  test('a still touch of 1.5 s on △ repeats as the mouse held as long, within a step', async () => {
    const { page, context, cdp, problems } = await fresh();
    try {
      const up = await point(page, a_up);
      await page.mouse.move(up.x, up.y);
      await sleep(200);
      const held = async () => {
        await page.mouse.down();
        await sleep(1500);
        await page.mouse.up();
      };
      const touched = async () => {
        await touch(cdp, 'touchStart', up);
        await sleep(1500);
        await touch(cdp, 'touchEnd');
      };
      const [mouse, finger, mouse2, finger2] = await stepsOf(page, [held, touched, held, touched]);
      console.log(`page: held 1.5 s on △, mouse ${JSON.stringify([mouse, mouse2])}, ` +
                  `touch ${JSON.stringify([finger, finger2])}`);
      for (const [m, f] of [[mouse, finger], [mouse2, finger2]]) {
        assert.ok(Math.abs(m.a - f.a) <= 1, `mouse ${JSON.stringify(m)}, touch ${JSON.stringify(f)}`);
      }
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a thumb resting on the graph does not keep a second finger\'s tap from clicking; ' +
       'two fingers held still never quit', async () => {
    const { page, context, cdp, problems } = await fresh();
    try {
      const graph = await point(page, '300 300');
      const up = await point(page, a_up);
      const form = await point(page, form_button);
      const thumb = { ...graph, id: 1 };
      const finger = { ...up, id: 2 };
      const steps = await stepsOf(page, [async () => {
        await fingers(cdp, [thumb]);
        await sleep(800);
        await fingers(cdp, [thumb, finger]);
        await sleep(80);
        await fingers(cdp, [thumb]);
        await sleep(300);
      }, async () => {
        // The thumb still resting, another tap.
        await fingers(cdp, [thumb, finger]);
        await sleep(60);
        await fingers(cdp, [thumb]);
      }]);
      await fingers(cdp, []);
      console.log(`page: taps beside a resting thumb ${JSON.stringify(steps)}`);
      assert.deepEqual(steps, [one, one]);
      // Two fingers held still, one of them on 型変更 (whose long touch is the right button) and
      // one on △: no quitting, whichever comes first.
      for (const order of [[{ ...form, id: 3 }, { ...up, id: 4 }],
                           [{ ...up, id: 5 }, { ...form, id: 6 }]]) {
        await fingers(cdp, [order[0]]);
        await sleep(900);
        await fingers(cdp, order);
        await sleep(900);
        await fingers(cdp, [order[1]]);
        await fingers(cdp, []);
        await sleep(500);
        assert.equal(await page.locator('#restart').isHidden(), true, 'the program did not quit');
        // Close the exact values if they opened.
        if ((await mirror(page)).includes('了　解')) {
          await touch(cdp, 'touchStart', form);
          await touch(cdp, 'touchEnd');
          await sleep(500);
        }
      }
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('after a click or a tap on a page button Space and Enter are the program\'s again; ' +
       'Tab still reaches the buttons', async () => {
    const { page, context, problems } = await fresh();
    try {
      const up = await point(page, a_up);
      const readAloud = page.locator('#read-aloud-button');
      const pressed = () => readAloud.getAttribute('aria-pressed');
      const box = await readAloud.boundingBox();
      const steps = await stepsOf(page, [async () => {
        await readAloud.click();
        await page.mouse.move(up.x, up.y);
        await sleep(200);
        await page.keyboard.press('Space');
      }, async () => {
        await page.keyboard.press('Enter');
      }, async () => {
        await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
        await page.mouse.move(up.x, up.y);
        await sleep(200);
        await page.keyboard.press('Space');
      }]);
      console.log(`page: Space, Enter after a click on 読み上げ, Space after a tap: ${JSON.stringify(steps)}`);
      assert.deepEqual(steps, [one, one, one]);
      assert.equal(await pressed(), 'false', 'read-aloud was turned on and off, once each');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
      // Tab goes from one page button to the next (a screen reader's focus on the first), and
      // Enter works the one it reached, which keeps the focus.
      await page.locator('#help-button').focus();
      await page.keyboard.press('Tab');
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'read-aloud-button');
      await page.keyboard.press('Enter');
      assert.equal(await pressed(), 'true');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'read-aloud-button');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});

describe('the page on its own', () => {
  test('the language follows ?lang=, else the browser: Japanese unless it prefers English',
       async () => {
    // The page's own words as well: its title and the label of its restart button.
    const ja = { language: 'ja', title: 'わくわく放物線', restart: 'もう一度 / start again' };
    const en = { language: 'en', title: 'Wakuwaku Parabola', restart: 'Start again' };
    const pt = { language: 'pt', title: 'Parábola Wakuwaku', restart: 'Começar de novo' };
    const vi = { language: 'vi', title: 'Parabol Wakuwaku', restart: 'Bắt đầu lại' };
    const fil = { language: 'fil', title: 'Wakuwaku Parabola', restart: 'Magsimula ulit' };
    const zh = { language: 'zh-Hans', title: '心跳抛物线', restart: '重新开始' };
    const es = { language: 'es', title: 'Parábola Wakuwaku', restart: 'Empezar de nuevo' };
    const cases = [
      { locale: 'ja-JP', query: '', ...ja },
      { locale: 'en-GB', query: '', ...en },
      { locale: 'fr-FR', query: '', ...ja },
      { locale: 'en-GB', query: '?lang=ja', ...ja },
      { locale: 'ja-JP', query: '?lang=en', ...en },
      { locale: 'pt-BR', query: '', ...pt },
      { locale: 'ja-JP', query: '?lang=vi', ...vi },
      { locale: 'es-419', query: '', ...es },
      { locale: 'fil-PH', query: '', ...fil },
      { locale: 'zh-CN', query: '', ...zh },
      { locale: 'ja-JP', query: '?lang=zh-Hans', ...zh }
    ];
    for (const c of cases) {
      const context = await browser.newContext({ locale: c.locale });
      const page = await context.newPage();
      try {
        await page.goto(pageUrl() + c.query);
        await page.waitForFunction(() => document.documentElement.dataset.programFrame);
        const seen = await page.evaluate(() => ({
          language: document.documentElement.lang,
          title: document.title,
          restart: document.getElementById('restart-button').textContent
        }));
        assert.deepEqual(seen, { language: c.language, title: c.title, restart: c.restart },
                         JSON.stringify(c));
      } finally {
        await context.close();
      }
    }
  });

  // Every picture put on the screen canvas, copied as it is put there.
  const recordFrames = () => {
    window.screenFrames = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
      if (this.canvas.id === 'screen') window.screenFrames.push(image.data.slice());
      return put.call(this, image, ...rest);
    };
  };

  test('the start screen is on the canvas before the program has loaded, as its first frame, ' +
       'in the page\'s language', async () => {
    // Every language after the first is kept as its difference from the first one's picture.
    for (const query of ['', '?lang=en', '?lang=vi', '?lang=zh-Hans']) {
      const context = await browser.newContext();
      await context.addInitScript(recordFrames);
      const page = await context.newPage();
      try {
        await page.goto(pageUrl() + query);
        await page.waitForFunction(() => document.documentElement.dataset.programFrame);
        const { first, program, frames, differing } = await page.evaluate(() => {
          const [start, own] = window.screenFrames;
          let count = 0;
          for (let i = 0; i < start.length; ++i) if (start[i] !== own[i]) ++count;
          return {
            first: Number(document.documentElement.dataset.firstFrame),
            program: Number(document.documentElement.dataset.programFrame),
            frames: window.screenFrames.length,
            differing: count
          };
        });
        assert.ok(first < program, `start screen at ${first} ms, the program's frame at ${program} ms`);
        assert.ok(frames >= 2, `${frames} frames drawn`);
        assert.equal(differing, 0,
                     `bytes of the start screen${query} that the program drew otherwise`);
      } finally {
        await context.close();
      }
    }
  });

  test('a touch on the start screen while the program loads is kept for it; a browser without ' +
       'DecompressionStream unpacks the program itself', async () => {
    const context = await browser.newContext();
    await context.addInitScript(() => {
      delete window.DecompressionStream;
      // The program is held back until the test lets it start.
      const instantiate = WebAssembly.instantiate;
      WebAssembly.instantiate = (...args) => new Promise((resolve) => {
        window.startProgram = () => resolve(instantiate.apply(WebAssembly, args));
      });
    });
    const page = await context.newPage();
    try {
      await page.goto(pageUrl());
      await page.waitForFunction(() => window.startProgram);
      await page.mouse.click(...(await pointOf(page, a_up)));
      assert.equal(await page.evaluate(() => document.documentElement.dataset.programFrame),
                   undefined);
      await page.evaluate(() => window.startProgram());
      // The program answers the click it found waiting: a goes up a step.
      await page.waitForFunction(() =>
        document.getElementById('text-mirror').textContent.includes('ｙ＝  1.5ｘ²+'));
    } finally {
      await context.close();
    }
  });


  test('a tap on the start screen a second before the program first reads is kept for that read',
       async () => {
    const context = await browser.newContext({ hasTouch: true });
    await context.addInitScript(() => {
      const instantiate = WebAssembly.instantiate;
      WebAssembly.instantiate = (...args) => new Promise((resolve) => {
        window.startProgram = () => resolve(instantiate.apply(WebAssembly, args));
      });
    });
    const page = await context.newPage();
    try {
      await page.goto(pageUrl());
      await page.waitForFunction(() => window.startProgram);
      await page.waitForFunction(() => document.documentElement.dataset.firstFrame);
      await page.touchscreen.tap(...(await pointOf(page, a_up)));
      // A slow device: the program reaches its first read a second after the tap.
      await page.waitForTimeout(1000);
      await page.evaluate(() => window.startProgram());
      await page.waitForFunction(() =>
        document.getElementById('text-mirror').textContent.includes('ｙ＝  1.5ｘ²+'));
    } finally {
      await context.close();
    }
  });

  test('is written in ASCII alone, its other characters as escapes that read as before',
       async () => {
    const html = fs.readFileSync(pagePath());
    const at = html.findIndex((byte) => byte >= 0x80);
    assert.equal(at, -1, `a byte beyond ASCII: ${html.subarray(Math.max(0, at - 40), at + 8)}`);
    const context = await browser.newContext();
    const page = await context.newPage();
    try {
      await page.goto(pageUrl());
      const texts = await page.evaluate(() => [
        document.title, document.getElementById('screen').getAttribute('aria-label'),
        document.getElementById('restart-button').textContent
      ]);
      assert.deepEqual(texts, ['わくわく放物線', 'わくわく放物線の画面', 'もう一度 / start again']);
    } finally {
      await context.close();
    }
  });

  test('makes no network request, from file:// and served statically', async () => {
    const html = fs.readFileSync(pagePath());
    const server = http.createServer((request, response) => {
      response.writeHead(request.url === '/' ? 200 : 404, { 'content-type': 'text/html' });
      response.end(request.url === '/' ? html : '');
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const served = `http://127.0.0.1:${server.address().port}/`;
    try {
      for (const url of [pageUrl(), served]) {
        const context = await browser.newContext();
        const requests = [];
        await context.route('**/*', (route) => {
          const u = route.request().url();
          if (u === url) return route.continue();
          requests.push(u);
          return route.abort();
        });
        const page = await context.newPage();
        page.on('request', (r) => { if (r.url() !== url) requests.push(r.url()); });
        await page.goto(url);
        await page.waitForFunction(() => document.documentElement.dataset.programFrame);
        // Touch it and let it run a little: still nothing fetched.
        await page.mouse.click(700, 100);
        await page.waitForTimeout(500);
        assert.deepEqual(requests, [], `requests from ${url}`);
        await context.close();
      }
    } finally {
      server.close();
    }
  });

  test('the HELP button and F1 press the HELP key; the browser keeps no F1 of its own',
       async () => {
    const { page, context, problems } = await openPage(browser);
    try {
      const script = 'clock 10:46:07.000\n' + command(challenge_button) + 'wait 700\n';
      const reference = runHeadless('help', script + 'key help\nwait 300\nshot help\n');
      assert.deepEqual(await playScript(page, script, reference), []);
      // The on-page button stands for the key.
      await page.locator('#help-button').click();
      assert.deepEqual(await playScript(page, 'wait 300\nshot help\n', reference), []);
      const prevented = await page.evaluate(() => {
        const e = new KeyboardEvent('keydown', { key: 'F1', cancelable: true, bubbles: true });
        window.dispatchEvent(e);
        return e.defaultPrevented;
      });
      assert.equal(prevented, true);
      assert.deepEqual(problems, []);
      fs.rmSync(reference, { recursive: true, force: true });
    } finally {
      await context.close();
    }
  });

  test('the screen fills the page keeping its shape, with sharp pixels and large buttons',
       async () => {
    // A 10-inch tablet in landscape (16:10 and 4:3) and upright, and a laptop.
    for (const viewport of [{ width: 1280, height: 800 }, { width: 1080, height: 810 },
                            { width: 800, height: 1280 }, { width: 1366, height: 768 }]) {
      const { page, context } = await openPage(browser, { testClock: false, viewport });
      try {
        const screen = await page.locator('#screen').boundingBox();
        assert.ok(Math.abs(screen.width / screen.height - 1.6) < 0.01, JSON.stringify(screen));
        const across = viewport.width >= viewport.height;
        // The screen takes the whole page but for the bar of buttons beside (or under) it and the
        // line under it that says how to use it.
        const fills = across ? Math.min(viewport.width - 80, (viewport.height - 24) * 1.6)
                             : Math.min(viewport.width, (viewport.height - 104) * 1.6);
        assert.ok(Math.abs(screen.width - fills) < 1, `${JSON.stringify(viewport)}: ${screen.width}`);
        for (const id of ['#help-button', '#describe-button', '#read-aloud-button',
                          '#full-button']) {
          const b = await page.locator(id).boundingBox();
          assert.ok(b.width >= 48 && b.height >= 48, `${id} ${JSON.stringify(b)}`);
          assert.ok(across ? b.x >= screen.x + screen.width - 1 : b.y >= screen.y + screen.height - 1,
                    `${id} beside the screen`);
        }
        const rendering = await page.locator('#screen').evaluate((c) => getComputedStyle(c).imageRendering);
        assert.equal(rendering, 'pixelated');
      } finally {
        await context.close();
      }
    }
  });

  test('the text layer is mirrored as text; what changes is said in one polite message, in ' +
       'the order of the screen', async () => {
    const { page, context } = await openPage(browser, { testClock: false });
    try {
      const mirror = page.locator('#text-mirror');
      const changes = page.locator('#text-changes');
      assert.equal(await mirror.getAttribute('aria-live'), null, 'the mirror is not read twice');
      assert.equal(await changes.getAttribute('aria-live'), 'polite');
      await page.waitForFunction(() =>
        document.getElementById('text-mirror').textContent.includes('ｙ＝  1.0ｘ²+'));
      for (const region of [mirror, changes]) {
        const box = await region.boundingBox();
        assert.ok(box === null || (box.width <= 1 && box.height <= 1), 'visually hidden');
      }
      // Resting on a's △: its help text of two rows, as one message (one sentence, one line)
      // in their order.
      await page.mouse.move(...(await pointOf(page, a_up)));
      await page.waitForFunction(() =>
        document.getElementById('text-changes').textContent.includes('ここを押すと'));
      const lines = (await changes.textContent()).split('\n');
      const first = lines.findIndex((l) => l.startsWith('ここを押すと'));
      assert.ok(first >= 0 && /^ここを押すと.* から 0.5刻みで/.test(lines[first]), JSON.stringify(lines));
      // What a screen reader is given: the browser's accessibility tree holds the equation as
      // text in the mirror, and the help text inside the polite live region.
      const cdp = await context.newCDPSession(page);
      const { nodes } = await cdp.send('Accessibility.getFullAXTree');
      const byId = new Map(nodes.map((n) => [n.nodeId, n]));
      const texts = (part) => nodes.filter((n) => n.role?.value === 'StaticText' && !n.ignored &&
                                                  n.name?.value.includes(part));
      const live = (n) => (n.properties || []).some((p) => p.name === 'live' &&
                                                         p.value.value === 'polite');
      const liveAncestor = (n) => {
        while (n && !live(n)) n = byId.get(n.parentId);
        return n;
      };
      assert.ok(texts('ｙ＝  1.0ｘ²+').length > 0, 'the equation is text in the accessibility tree');
      assert.ok(texts('ここを押すと').some(liveAncestor), 'the help text is in a polite live region');
    } finally {
      await context.close();
    }
  });

  test('a sweep across the buttons says the help of the button the pointer rests on, once; a ' +
       'click says its result at once', async () => {
    const { page, context } = await openPage(browser, { testClock: false });
    try {
      await page.waitForFunction(() =>
        document.getElementById('text-mirror').textContent.includes('ｙ＝  1.0ｘ²+'));
      await page.evaluate(() => {
        window.liveMessages = [];
        const region = document.getElementById('text-changes');
        new MutationObserver(() => window.liveMessages.push(region.textContent))
          .observe(region, { childList: true, characterData: true, subtree: true });
        window.moveTimes = [];
        document.getElementById('screen').addEventListener('pointermove',
          () => window.moveTimes.push(performance.now()));
      });
      // Down the △ column of a, b and c and back to b, a move every 16 ms, as a hand sweeps.
      const path = [a_up, b_up, c_up, b_up];
      for (const at of path) {
        const [x, y] = await pointOf(page, at);
        for (let k = 0; k < 3; ++k) {
          await page.mouse.move(x, y + k);
          await page.waitForTimeout(16);
        }
      }
      await page.waitForFunction(() => window.liveMessages.length > 0);
      await page.waitForTimeout(400);
      const messages = await page.evaluate(() => window.liveMessages);
      // A machine too busy to move the pointer on within a tenth of a second rests it on the way:
      // the help of where it rested is said as well.
      const longestGap = await page.evaluate(() =>
        Math.max(...window.moveTimes.slice(1).map((t, i) => t - window.moveTimes[i])));
      if (longestGap < 90) assert.equal(messages.length, 1, JSON.stringify(messages));
      assert.match(messages.at(-1), /^ここを押すと、 b の値/, messages.at(-1));
      const mirror = await page.evaluate(() => document.getElementById('text-mirror').textContent);
      assert.match(mirror, /ここを押すと、ｂの値/, 'the mirror shows the help of b');
      assert.match(mirror, /１次係数 ｂ {2}▽ {3}▲/, 'and b\'s △ lit');
      // A click on b's △: the result is in the live region before the page's next frame.
      await page.evaluate(() => { window.liveMessages = []; });
      await page.mouse.down();
      await page.mouse.up();
      await page.waitForFunction(() => window.liveMessages.length > 0);
      const afterClick = await page.evaluate(() => window.liveMessages[0]);
      assert.match(afterClick, /0\.5/, afterClick);
    } finally {
      await context.close();
    }
  });

  test('on the real clock the canvas follows the pointer and leaves nothing behind; a click ' +
       'right after a move acts where it happened', async () => {
    const { page, context, problems } = await openPage(browser, { testClock: false });
    try {
      await page.waitForFunction(() => document.documentElement.dataset.programFrame);
      const at = await screenToPage(page);
      const canvas = () => page.evaluate(() => {
        const c = document.getElementById('screen');
        return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
      });
      const rest = [200, 300];
      await page.mouse.move(...at(...rest));
      await page.waitForTimeout(300);
      const before = await canvas();
      // A sweep over the graph, a move every 20 ms, and back to where it started.
      for (let i = 0; i < 40; ++i) {
        await page.mouse.move(...at(20 + 9 * i, 60 + 8 * i));
        await page.waitForTimeout(20);
      }
      await page.mouse.move(...at(...rest));
      await page.waitForTimeout(300);
      const after = await canvas();
      let differing = 0;
      for (let i = 0; i < before.length; ++i) if (before[i] !== after[i]) ++differing;
      assert.equal(differing, 0, 'the screen is as it was, the pointer at the same place');
      // Each click is pressed the moment the pointer has arrived on a's △ from elsewhere (a
      // quick one, and one of 80 ms as a hand's): each steps a up once.
      const a = async () => Number(/ｙ＝\s*(-?[0-9.]+)ｘ²/.exec(await page.evaluate(() =>
        document.getElementById('text-mirror').children[3].textContent))[1]);
      const [ax, ay] = a_up.split(' ').map(Number);
      let last = await a();
      for (const [i, ms] of [0, 80, 0, 80].entries()) {
        await page.mouse.move(...at(300, 100 + 50 * i));
        await page.waitForTimeout(50);
        await page.mouse.move(...at(ax, ay));
        await page.mouse.down();
        if (ms) await page.waitForTimeout(ms);
        await page.mouse.up();
        await page.waitForTimeout(500);
        const now = await a();
        assert.equal(now - last, 0.5, `click ${i + 1} (${ms} ms) stepped a once`);
        last = now;
      }
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a damaged page says so in both languages and fetches nothing, served or from a file',
      async () => {
    const html = fs.readFileSync(pagePath(), 'utf8');
    const start = html.indexOf('>', html.indexOf('id="program-wasm"')) + 1;
    const end = html.indexOf('</script>', start);
    const packed = html.slice(start, end);
    const middle = Math.floor(packed.length / 2);
    const other = packed[middle] === 'A' ? 'B' : 'A';
    const damages = {
      'a character replaced by !': packed.slice(0, middle) + '!' + packed.slice(middle + 1),
      'a character lost': packed.slice(0, middle) + packed.slice(middle + 1),
      'a character changed': packed.slice(0, middle) + other + packed.slice(middle + 1),
      'cut in half': packed.slice(0, middle),
    };
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'wakuwaku-damaged-'));
    let pageText = '';
    const requested = [];
    const server = http.createServer((request, response) => {
      requested.push(request.url);
      response.writeHead(request.url === '/' ? 200 : 404, { 'content-type': 'text/html' });
      response.end(request.url === '/' ? pageText : '');
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const served = `http://127.0.0.1:${server.address().port}/`;
    try {
      for (const [damage, text] of Object.entries(damages)) {
        pageText = html.slice(0, start) + text + html.slice(end);
        const file = path.join(folder, 'damaged.html');
        fs.writeFileSync(file, pageText);
        for (const url of [served, `file://${file}`]) {
          requested.length = 0;
          const context = await browser.newContext();
          const page = await context.newPage();
          const requests = [];
          page.on('request', (r) => { if (r.url() !== url) requests.push(r.url()); });
          await page.goto(url);
          await page.waitForFunction(() => document.documentElement.dataset.damaged, null,
                                     { timeout: 10000 });
          await page.waitForTimeout(300);
          const notice = await page.evaluate(() => document.getElementById('notice').textContent);
          assert.match(notice, /こわれています.*コピー/, `${damage}, ${url}`);
          assert.match(notice, /damaged.*copy the page file again/, `${damage}, ${url}`);
          assert.deepEqual(requests, [], `${damage}: requests from ${url}`);
          if (url === served) assert.deepEqual(requested, ['/'], `${damage}: asked of the server`);
          await context.close();
        }
      }
    } finally {
      server.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  test('a page file cut short says it is damaged, served or from a file', async () => {
    const html = fs.readFileSync(pagePath());
    const cuts = {
      'the last 100 bytes lost': html.length - 100,
      ...Object.fromEntries([99, 95, 90, 50, 25].map((p) => [`cut to ${p} %`,
                                                              Math.floor((html.length * p) / 100)]))
    };
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'wakuwaku-cut-'));
    let pageBytes = html;
    const server = http.createServer((request, response) => {
      response.writeHead(request.url === '/' ? 200 : 404, { 'content-type': 'text/html' });
      response.end(request.url === '/' ? pageBytes : '');
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const served = `http://127.0.0.1:${server.address().port}/`;
    const noticeOf = async (url) => {
      const context = await browser.newContext();
      const page = await context.newPage();
      try {
        await page.goto(url);
        await page.waitForFunction(() => document.readyState !== 'loading');
        await page.waitForTimeout(500);
        return await page.evaluate(() => [document.getElementById('notice')?.textContent || '',
                                          document.documentElement.dataset.damaged || '']);
      } finally {
        await context.close();
      }
    };
    try {
      // The whole page says nothing of the kind.
      const [whole] = await noticeOf(pageUrl());
      assert.doesNotMatch(whole, /こわれています/);
      for (const [cut, length] of Object.entries(cuts)) {
        pageBytes = html.subarray(0, length);
        const file = path.join(folder, 'cut.html');
        fs.writeFileSync(file, pageBytes);
        for (const url of [served, `file://${file}`]) {
          const [notice, damaged] = await noticeOf(url);
          assert.match(notice, /このページのファイルはこわれています。.*copy the page file again/,
                       `${cut}, ${url}`);
          assert.notEqual(damaged, '', `${cut}, ${url}`);
        }
      }
    } finally {
      server.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  test('a browser without Uint8Array.fromBase64 decodes the program itself', async () => {
    const context = await browser.newContext();
    await context.addInitScript(() => { delete Uint8Array.fromBase64; });
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    try {
      await page.goto(pageUrl());
      await page.waitForFunction(() =>
        document.getElementById('text-mirror').textContent.includes('ｙ＝  1.0ｘ²+'));
      assert.equal(await page.evaluate(() => typeof Uint8Array.fromBase64), 'undefined');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('without audio the program runs silently and the page says so once', async () => {
    const context = await browser.newContext();
    await context.addInitScript(() => {
      delete window.AudioContext;
      delete window.webkitAudioContext;
    });
    const page = await context.newPage();
    try {
      await page.goto(pageUrl());
      await page.waitForFunction(() => document.documentElement.dataset.programFrame);
      const at = await pointOf(page, a_up);
      // The step sounds its value tone (silently, but on time) and shows the new value.
      await page.mouse.click(...at);
      await page.waitForFunction(() =>
        !document.getElementById('text-mirror').textContent.includes('ｙ＝  1.0ｘ²+'));
      await page.mouse.click(...at);
      await page.waitForTimeout(300);
      const notice = await page.locator('#notice').innerText();
      assert.match(notice, /No sound/);
      assert.equal(notice.split('No sound').length, 2, 'one message');
    } finally {
      await context.close();
    }
  });

  test('a notice shows under the screen for 3 s, and again at most once a minute', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    await context.addInitScript(() => {
      delete window.AudioContext;
      delete window.webkitAudioContext;
      // The page's clock for the notices, put forward by the test.
      const now = Date.now;
      window.clockAhead = 0;
      Date.now = () => now() + window.clockAhead;
    });
    const page = await context.newPage();
    const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
    const shown = () => page.evaluate(() => document.getElementById('notice').textContent);
    try {
      await page.goto(pageUrl());
      await page.waitForFunction(() => document.documentElement.dataset.programFrame);
      const graph = (await screenToPage(page))(300, 300);
      await page.mouse.click(...graph);
      await page.locator('#notice-drawn canvas').waitFor();
      assert.match(await shown(), /No sound/);
      const screen = await page.locator('#screen').boundingBox();
      const notice = await page.locator('#notice-drawn').boundingBox();
      assert.ok(notice.y >= screen.y + screen.height - 0.5, `under the screen: ${JSON.stringify(notice)}`);
      assert.ok(notice.x >= screen.x - 0.5 && notice.x + notice.width <= screen.x + screen.width + 0.5,
                `as wide as the screen at most: ${JSON.stringify(notice)}`);
      await sleep(2500);
      assert.match(await shown(), /No sound/, 'still shown after 2.5 s');
      await sleep(1000);
      assert.equal(await shown(), '', 'gone after 3.5 s');
      assert.equal(await page.locator('#notice-drawn').isVisible(), false);
      // Another click within the minute: no notice.
      await page.mouse.click(...graph);
      await sleep(300);
      assert.equal(await shown(), '');
      // A minute after it showed, the next click shows it again, for 3 s.
      await page.evaluate(() => { window.clockAhead = 61000; });
      await page.mouse.click(...graph);
      await sleep(300);
      assert.match(await shown(), /No sound/);
      await sleep(3300);
      assert.equal(await shown(), '');
      // What the program says beside the screen (the volume) is under it too.
      await page.keyboard.press('m');
      await page.locator('#status-drawn canvas').waitFor();
      const status = await page.locator('#status-drawn').boundingBox();
      assert.ok(status.y >= screen.y + screen.height - 0.5, `under the screen: ${JSON.stringify(status)}`);
    } finally {
      await context.close();
    }
  });

  test('tones are scheduled back to back on the audio clock', async () => {
    const { page, context, problems } = await openPage(browser, { testClock: false });
    try {
      await page.waitForFunction(() => document.documentElement.dataset.programFrame);
      const at = await screenToPage(page);
      // The first click starts the audio; the grid button then plays its arpeggio.
      await page.mouse.click(...at(300, 300));
      await page.waitForTimeout(300);
      const [gx, gy] = grid_button.split(' ').map(Number);
      await page.mouse.click(...at(gx, gy));
      await page.waitForTimeout(1500);
      const schedule = await page.evaluate(() => Module.wakuHost.audioSchedule());
      const reference = runHeadless('grid_tones', command(grid_button) + 'wait 1500\nsound grid\n');
      const expected = fs.readFileSync(`${reference}/grid.sound`, 'utf8').trim().split('\n')
        .map((l) => l.split(' ').map(Number));
      fs.rmSync(reference, { recursive: true, force: true });
      assert.equal(schedule.length, expected.length, JSON.stringify(schedule));
      let rate = 0;
      for (let i = 0; i < schedule.length; ++i) {
        const tone = schedule[i];
        rate = tone.rate;
        assert.equal(Math.round(tone.frequency), expected[i][1], `tone ${i} frequency`);
        assert.ok(Math.abs((tone.frames / rate) * 1000 - expected[i][2]) <= 1,
                  `tone ${i} length ${tone.frames} frames`);
        // Where the headless run plays a tone right after the one before, the page does too,
        // to the sample.
        if (i > 0 && expected[i][0] === expected[i - 1][0] + expected[i - 1][2]) {
          const prev = schedule[i - 1];
          assert.equal(tone.startFrame, prev.startFrame + prev.frames, `tone ${i} start`);
        }
      }
      assert.ok(rate > 0);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});

// The volume and the mute stay from one visit to the next, in the browser's storage; a browser
// whose storage throws still runs, keeping nothing.
describe('kept choices', () => {
  const status = (page) => page.locator('#status').textContent();
  const shows = async (page, text) => {
    await page.waitForFunction((t) => document.getElementById('status').textContent === t, text);
  };
  const started = async (page) => {
    await page.waitForFunction(() =>
      document.getElementById('text-mirror').textContent.includes('ｙ＝'));
  };

  test('the volume and the mute are kept for the next visit', async () => {
    const { page, context, problems } = await openPage(browser, { testClock: false });
    try {
      await started(page);
      await page.keyboard.press('+');
      await shows(page, '音量 5/8');
      await page.keyboard.press('+');
      await shows(page, '音量 6/8');
      await page.keyboard.press('m');
      await shows(page, '消音 (M)');
      assert.deepEqual(await page.evaluate(() => [localStorage.getItem('wakuwaku-parabola.volume'),
                                                  localStorage.getItem('wakuwaku-parabola.muted')]),
                       ['6', '1']);
      // The next visit starts muted at 6: M unmutes at 6, + goes on to 7.
      await page.reload();
      await started(page);
      await page.keyboard.press('m');
      await shows(page, '音量 6/8');
      await page.keyboard.press('+');
      await shows(page, '音量 7/8');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a browser whose storage throws runs at the usual volume', async () => {
    const { page, context, problems } = await openPage(browser, { testClock: false });
    try {
      await page.addInitScript(() => {
        Object.defineProperty(window, 'localStorage', {
          get() { throw new DOMException('storage is off', 'SecurityError'); }
        });
      });
      await page.reload();
      await started(page);
      await page.keyboard.press('+');
      await shows(page, '音量 5/8');
      assert.equal(await status(page), '音量 5/8');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
