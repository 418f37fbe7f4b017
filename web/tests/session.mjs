// Plays a scripted session through the page in headless Chromium and compares what the page
// shows and sounds with the headless backend's dumps for the same script.
//
// The page runs on the virtual clock of a scripted session (its test hook): the program holds
// whenever it reaches the time of the next script line, the test then acts that line out with
// real input events (mouse, touch, keys), and lets the program run on to the next line. So every
// line meets the program at the same step as in the headless run, and the screens are
// comparable pixel for pixel.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import pngjs from 'pngjs';
import { chromium } from 'playwright-core';

const { PNG } = pngjs;

export const width = 640;
export const height = 400;

const here = path.dirname(new URL(import.meta.url).pathname);
export const root = path.resolve(here, '../..');

export function pagePath() {
  return process.env.WAKUWAKU_PAGE || path.join(root, 'build/web/wakuwaku-parabola.html');
}
export function pageUrl() {
  return pathToFileURL(pagePath()).href;
}
function executable() {
  return process.env.WAKUWAKU_EXECUTABLE || path.join(root, 'build/debug/wakuwaku-parabola');
}
// The chromium found on PATH (Debian's package); Playwright's own browsers are not used.
export function chromiumPath() {
  if (process.env.WAKUWAKU_CHROMIUM) return process.env.WAKUWAKU_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('chromium not found on PATH (Debian package chromium)');
}

// A browser whose pages prefer Japanese, as at school in Japan (the page follows the browser's
// language): every context is Japanese unless a test asks for another locale.
export async function launch() {
  const browser = await chromium.launch({ executablePath: chromiumPath(), args: ['--mute-audio'] });
  const newContext = browser.newContext.bind(browser);
  browser.newContext = (options = {}) => newContext({ locale: 'ja-JP', ...options });
  return browser;
}

// ---------------------------------------------------------------------------------------------
// The headless reference.

export function runHeadless(name, script, options = []) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `wakuwaku-web-${name}-`));
  const file = path.join(dir, 'session.script');
  fs.writeFileSync(file, script);
  const run = spawnSync(executable(), ['--headless', '--script', file, '--out', dir, ...options],
                        { encoding: 'utf8' });
  if (run.status !== 0) {
    throw new Error(`headless run of ${name} failed (${run.status}): ${run.stderr}`);
  }
  return dir;
}

// A PNG (as the headless backend writes it) as RGB bytes, decoded by pngjs.
export function readPng(file) {
  const { width: w, height: h, data } = PNG.sync.read(fs.readFileSync(file));
  const rgb = Buffer.alloc(w * h * 3);
  for (let i = 0, j = 0; i < data.length; i += 4) {
    rgb[j++] = data[i];
    rgb[j++] = data[i + 1];
    rgb[j++] = data[i + 2];
  }
  return rgb;
}

// Where two RGB screens differ: the count and the bounding box of the differing pixels.
export function difference(a, b) {
  let count = 0;
  let box = null;
  for (let p = 0; p < width * height; ++p) {
    if (a[3 * p] === b[3 * p] && a[3 * p + 1] === b[3 * p + 1] && a[3 * p + 2] === b[3 * p + 2]) {
      continue;
    }
    ++count;
    const x = p % width;
    const y = Math.floor(p / width);
    if (!box) box = { x0: x, y0: y, x1: x, y1: y };
    box.x0 = Math.min(box.x0, x);
    box.y0 = Math.min(box.y0, y);
    box.x1 = Math.max(box.x1, x);
    box.y1 = Math.max(box.y1, y);
  }
  return { count, box };
}

// ---------------------------------------------------------------------------------------------
// The page.

export async function openPage(browser, { testClock = true, viewport, query = '', locale = 'ja-JP' } = {}) {
  const context = await browser.newContext({
    viewport: viewport || { width: 1280, height: 800 },
    hasTouch: true,
    locale
  });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  if (testClock) await page.addInitScript(() => { window.wakuwakuTestMode = true; });
  await page.goto(pageUrl() + query);
  if (testClock) await page.waitForFunction(() => window.wakuwakuTest);
  return { page, context, problems };
}

// The page position of the centre of a screen pixel.
// Screen pixels to page coordinates (the middle of the pixel), for the screen where it stands now.
export async function screenToPage(page) {
  const box = await page.locator('#screen').boundingBox();
  return (x, y) => [box.x + ((x + 0.5) * box.width) / width,
                    box.y + ((y + 0.5) * box.height) / height];
}
async function pagePoint(page, x, y) {
  const [px, py] = (await screenToPage(page))(x, y);
  return { x: px, y: py };
}

const buttonNames = { left: ['left'], right: ['right'], both: ['left', 'right'] };
// The script's key names as the keyboard's keys.
const keyNames = {
  help: 'F1', any: 'a', trace: 't', describe: 'd', left: 'ArrowLeft', right: 'ArrowRight', up: 'ArrowUp',
  down: 'ArrowDown', tab: 'Tab', space: 'Space', enter: 'Enter', menu: 'ContextMenu',
  escape: 'Escape', m: 'm', plus: 'Equal', minus: 'Minus', f12: 'F12', printscreen: 'PrintScreen'
};
function keyOf(name) {
  const shift = name.startsWith('shift+');
  const key = keyNames[shift ? name.slice(6) : name];
  if (!key) throw new Error(`no key for "${name}"`);
  return { key, shift };
}

// The text layer's scale labels and axis names (row, column, text), which the page's mirror
// leaves out while they stand on the screen, as it leaves out the registration buttons ◆.
const scaleLabels = [[14, 23, 'Ｏ'], [14, 49, '1O'], [14, 37, ' 5'], [14, 12, '-5'], [14, 1, '-10'],
                     [1, 22, ' 1O'], [7, 22, '  5'], [19, 22, ' -5'], [25, 22, '-10'],
                     [12, 48, 'Ｘ'], [1, 27, 'Ｙ']];
// Columns a character takes on the text screen, as the program lays it out.
const columnsOf = (c) => {
  const cp = c.codePointAt(0);
  return (cp >= 0x20 && cp <= 0x7e) || (cp >= 0xff61 && cp <= 0xff9f) ? 1 : 2;
};
// A row of a headless text dump as the mirror shows it.
export function mirroredRow(row, line) {
  const cells = [];  // the character starting at each column (1-based), '' for a continuation
  for (const c of line) {
    cells.push(c);
    if (columnsOf(c) === 2) cells.push('');
  }
  for (const [r, column, text] of scaleLabels) {
    if (r !== row) continue;
    let at = column - 1;
    const chars = [...text];
    const shown = chars.every((c) => {
      const ok = cells[at] === c;
      at += columnsOf(c);
      return ok;
    });
    if (shown) for (let k = column - 1; k < at; ++k) cells[k] = cells[k] === '' ? '' : ' ';
  }
  return cells.join('').replace(/◆/g, ' ');
}

// Plays `script` through the page and checks each dump line against the headless run's dumps in
// `reference`. `touch` plays clicks of the left button as taps and of the right button as long
// touches. Returns a list of failures (empty when all matched).
export async function playScript(page, script, reference, { touch = false } = {}) {
  const failures = [];
  const test = (fn, arg) => page.evaluate(fn, arg);
  let held = await test(() => window.wakuwakuTest.held());
  const down = new Set();
  let previous = '';
  const cdp = touch ? await page.context().newCDPSession(page) : null;
  const release = async (gateNs) => {
    await test((g) => window.wakuwakuTest.release(g), gateNs);
    held = await test(() => window.wakuwakuTest.held());
  };
  for (const raw of script.split('\n')) {
    const line = raw.trim();
    if (!line || line.startsWith('#')) continue;
    if (held.ended) break;
    const words = line.split(/\s+/);
    const verb = words[0];
    if (verb === 'clock') {
      const [h, m, s] = words[1].split(':');
      await test((sec) => window.wakuwakuTest.setClock(sec),
                 Number(h) * 3600 + Number(m) * 60 + Number(s));
    } else if (verb === 'move') {
      const p = await pagePoint(page, Number(words[1]), Number(words[2]));
      await page.mouse.move(p.x, p.y);
    } else if (verb === 'press') {
      for (const b of buttonNames[words[1]]) {
        await page.mouse.down({ button: b });
        down.add(b);
      }
    } else if (verb === 'release') {
      for (const b of down) await page.mouse.up({ button: b });
      down.clear();
    } else if (verb === 'click') {
      const p = await pagePoint(page, Number(words[1]), Number(words[2]));
      const buttons = buttonNames[words[3] || 'left'];
      if (touch && buttons.length === 1) {
        const point = [{ x: p.x, y: p.y, id: 1 }];
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
        if (buttons[0] === 'right') await new Promise((r) => setTimeout(r, 700));
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      } else {
        await page.mouse.move(p.x, p.y);
        for (const b of buttons) await page.mouse.down({ button: b });
        for (const b of buttons) await page.mouse.up({ button: b });
      }
      // The program reads the click, then holds again at its next look at the input.
      await release(held.nowNs);
    } else if (verb === 'key' || verb === 'keydown' || verb === 'keyup') {
      const { key, shift } = keyOf(words[1]);
      if (shift) await page.keyboard.down('Shift');
      if (verb !== 'keyup') await page.keyboard.down(key);
      if (verb !== 'keydown') await page.keyboard.up(key);
      if (shift) await page.keyboard.up('Shift');
    } else if (verb === 'wait') {
      await release(held.nowNs + Math.round((Number(words[1]) / 1000) * 1e9));
    } else if (verb === 'shot') {
      const expected = readPng(path.join(reference, `${words[1]}.png`));
      const shot = Buffer.from(await test(() => window.wakuwakuTest.shot()), 'base64');
      const d = difference(shot, expected);
      if (d.count) failures.push(`shot ${words[1]}: ${d.count} pixels differ in ${JSON.stringify(d.box)}`);
      // At a quiet point the canvas as shown differs from the shot by the pointer at most.
      if (previous.startsWith('wait')) {
        const shown = Buffer.from(await test(() => window.wakuwakuTest.canvasRgb()), 'base64');
        const s = difference(shown, expected);
        if (s.box && (s.box.x1 - s.box.x0 >= 11 || s.box.y1 - s.box.y0 >= 16)) {
          failures.push(`canvas ${words[1]}: ${s.count} pixels differ in ${JSON.stringify(s.box)}`);
        }
      }
    } else if (verb === 'sound') {
      const expected = fs.readFileSync(path.join(reference, `${words[1]}.sound`), 'utf8');
      const logged = await test(() => window.wakuwakuTest.sound());
      if (logged !== expected) {
        failures.push(`sound ${words[1]}: page logged\n${logged}\nheadless\n${expected}`);
      }
    } else if (verb === 'text') {
      const expected = fs.readFileSync(path.join(reference, `${words[1]}.txt`), 'utf8')
        .split('\n').slice(0, 25).map((line, i) => mirroredRow(i + 1, line));
      const cells = await test(() => window.wakuwakuTest.mirror());
      for (let row = 0; row < 25; ++row) {
        const squeeze = (s) => s.replace(/[ \u3000]/g, '');
        const mirrored = squeeze(cells[2 * row] + cells[2 * row + 1]);
        if (mirrored !== squeeze(expected[row])) {
          failures.push(`text ${words[1]} row ${row + 1}: page "${mirrored}", headless "${squeeze(expected[row])}"`);
        }
      }
    }
    previous = line;
  }
  return failures;
}
