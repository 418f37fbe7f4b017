// The page with a real screen reader, by hand (web/tests/screen_reader.sh sets up its session bus,
// home and speech output): Orca listens to a headed Chromium on a virtual display while the page
// is loaded from file://, the pointer rests on a's △, the button is clicked, the step-width dial is
// opened and cancelled, the trace key and the describe key are pressed, and the pointer sweeps
// down the △ column to rest on b's. Prints what Orca handed to
// speech-dispatcher at each step and exits non-zero when the screen's changes (as the live region
// words them for the ear) were not spoken.
//   node screen_reader.mjs PAGE ORCA_DEBUG_LOG
// WAKUWAKU_DISPLAY names a display to use instead of a virtual one of its own.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { chromiumPath } from './session.mjs';

const [pagePath, orcaLog] = process.argv.slice(2);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// Chromium offers its accessibility tree over AT-SPI.
const env = { ...process.env, GTK_MODULES: 'gail:atk-bridge', ACCESSIBILITY_ENABLED: '1' };

const started = [];
function start(command, args, options = {}) {
  const child = spawn(command, args, { env, stdio: 'ignore', ...options });
  started.push(child);
  return child;
}
const running = (child) => child.exitCode === null && child.signalCode === null;
const ended = (child) => new Promise((resolve) => {
  if (!running(child)) resolve();
  else child.once('exit', resolve);
});

// Orca's log stamps each line with the time of day; the steps are told apart by the same clock.
const timeOfDay = () => {
  const d = new Date();
  return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 + d.getMilliseconds();
};
// Each step: its name, when it began, and the texts Orca should have spoken during it.
const steps = [];
const step = (name) => {
  const s = { name, at: timeOfDay(), expected: [] };
  steps.push(s);
  return s;
};

let failed = false;
const check = (ok, what) => {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failed = true;
};

try {
  if (process.env.WAKUWAKU_DISPLAY) {
    env.DISPLAY = process.env.WAKUWAKU_DISPLAY;
  } else {
    const xvfb = start('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x800x24', '-nolisten', 'tcp'],
                       { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
    env.DISPLAY = ':' + await new Promise((resolve, reject) => {
      let seen = '';
      xvfb.stdio[3].on('data', (data) => {
        seen += data;
        if (seen.includes('\n')) resolve(seen.trim());
      });
      xvfb.on('exit', (code) => reject(new Error(`Xvfb ended (${code})`)));
      setTimeout(() => reject(new Error('Xvfb named no display')), 20000).unref();
    });
  }
  // Accessibility is switched on for the session before anything starts.
  await ended(start('gsettings', ['set', 'org.gnome.desktop.interface', 'toolkit-accessibility',
                                  'true']));
  const orca = start('orca', ['--debug-file', orcaLog]);
  let stopping = false;  // set before Orca is told to end
  orca.on('exit', (code, signal) => {
    if (!stopping) console.log(`FAILED: Orca ended early (${code ?? signal})`);
  });
  await sleep(5000);

  // Headed: Orca follows the browser's window.
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: false,
    env,
    args: ['--force-renderer-accessibility', '--mute-audio', '--window-position=0,0',
           '--window-size=1200,760'],
  });
  try {
    const page = await browser.newPage({ viewport: null, locale: 'ja-JP' });
    const rows = () => page.evaluate(() =>
      [...document.getElementById('text-mirror').children].map((row) => row.textContent.trim()));
    let box = null;
    const at = (x, y) => [box.x + ((x + 0.5) * box.width) / 640,
                          box.y + ((y + 0.5) * box.height) / 400];
    const click = async (x, y) => {
      await page.mouse.move(...at(x, y));
      await page.mouse.down();
      await page.mouse.up();
    };
    // What the live region said last, one line a changed row, written for the ear.
    const said = () => page.evaluate(() => document.getElementById('text-changes').textContent);
    // A step whose message in the live region (every newly written row) Orca should speak.
    const act = async (name, what, settle) => {
      const before = await said();
      const s = step(name);
      await what();
      await sleep(settle);
      const message = await said();
      s.expected = message !== before ? message.split('\n').filter((line) => line !== '') : [];
      return rows();
    };

    const loaded = step('the page loads');
    await page.goto(pathToFileURL(pagePath).href);
    await page.waitForFunction(() => document.documentElement.dataset.programFrame);
    await page.waitForFunction(() =>
      document.getElementById('text-mirror').textContent.includes('ｙ＝  1.0ｘ²+'));
    box = await page.locator('#screen').boundingBox();
    const equation = (all) => all.find((row) => row.startsWith('ｙ＝'));
    const firstEquation = equation(await rows());
    loaded.expected = [(await said()).split('\n')[0]];
    await sleep(8000);  // Orca reads the whole screen as it arrives

    await act("the pointer rests on a's △", () => page.mouse.move(...at(550, 56)), 4000);
    // Its help text has two rows.
    steps[steps.length - 1].together = ['ここを押すと', 'から 0.5刻みで'];
    const clicked = await act("a's △ is clicked", () => click(550, 56), 5000);
    check(equation(clicked) !== firstEquation,
          `the click changed the equation to «${equation(clicked)}»`);
    await act('変化幅 opens the step-width dial', () => click(520, 312), 5000);
    await act('取消 closes the dial', () => click(610, 280), 4000);
    const trace = step('the trace key T');
    await page.keyboard.press('t');
    await sleep(6000);
    trace.expected = [await page.evaluate(() => document.getElementById('announce').textContent)];
    // y = 1.5x² in words.
    const described = step('the describe key D');
    await page.keyboard.press('d');
    await sleep(6000);
    described.expected = [await page.evaluate(() =>
      document.getElementById('announce').textContent)];

    // A sweep down the △ column, a move every 16 ms, that rests on b's △: the help of b is
    // said, and not that of c, which the pointer only passed.
    await act("a sweep from a's △ over c's △ rests on b's △", async () => {
      for (const y of [56, 58, 71, 73, 86, 88, 73, 71]) {
        await page.mouse.move(...at(550, y));
        await sleep(16);
      }
    }, 4000);
    steps[steps.length - 1].unsaid = ['c の値'];

    step('Orca is told to end');
    // Orca writes its log out when it ends. It answers SIGTERM only between two events of its
    // main loop: the pointer goes over the buttons to give it some.
    stopping = true;
    orca.kill('SIGTERM');
    for (let i = 0; i < 60 && running(orca); ++i) {
      await page.mouse.move(...at(i % 2 === 0 ? 520 : 580, i % 2 === 0 ? 312 : 342));
      await sleep(500);
    }
    if (running(orca)) {
      console.log('Orca did not end on SIGTERM; its log may lack its last lines');
      orca.kill('SIGKILL');
    }
    await ended(orca);
  } finally {
    await browser.close();
  }
  step('end');

  // What Orca handed to speech-dispatcher, messages and the reading of the page alike, as SSML
  // with a mark before each word.
  const spoken = [];
  const entities = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };
  // A message of several lines goes on in lines indented under the first.
  const logLines = [];
  for (const line of fs.readFileSync(orcaLog, 'utf8').split('\n')) {
    if (/^\s{4,}/.test(line) && logLines.length && !logLines[logLines.length - 1].includes('</speak>')) {
      logLines[logLines.length - 1] += '\n' + line.trim();
    } else {
      logLines.push(line);
    }
  }
  for (const line of logLines) {
    const found = /^(\d\d):(\d\d):(\d\d)\.(\d{6}) - SPEECH DISPATCHER: Speaking '<speak>([^]*)<\/speak>'/
      .exec(line);
    if (!found) continue;
    const [h, m, s, us] = found.slice(1, 5).map(Number);
    const text = found[5].replace(/<mark [^>]*\/>/g, '')
                         .replace(/&(amp|lt|gt|quot|apos);/g, (_, name) => entities[name]);
    spoken.push({ at: ((h * 60 + m) * 60 + s) * 1000 + us / 1000, text });
  }
  check(spoken.length > 0, 'Orca spoke through speech-dispatcher');
  for (let i = 0; i + 1 < steps.length; ++i) {
    console.log(`--- ${steps[i].name}`);
    const during = spoken.filter((line) => line.at >= steps[i].at && line.at < steps[i + 1].at);
    for (const line of during) console.log(`  «${line.text}»`);
    // Several rows that change together come as one message, in the order of the screen.
    for (const text of steps[i].expected) {
      check(during.some((line) => line.text.includes(text.trim())), `spoken: «${text}»`);
    }
    for (const text of steps[i].unsaid || []) {
      check(!during.some((line) => line.text.includes(text)), `not spoken: «${text}»`);
    }
    const together = steps[i].together;
    if (together) {
      check(during.some((line) => line.text.indexOf(together[0]) >= 0 &&
                                  line.text.indexOf(together[1]) > line.text.indexOf(together[0])),
            `«${together[0]}» and «${together[1]}» in one message, in this order`);
    }
  }
} catch (error) {
  check(false, error.message);
} finally {
  for (const child of started.reverse()) {
    if (running(child)) child.kill('SIGTERM');
  }
}
process.exit(failed ? 1 : 0);
