// The page in Firefox, by hand (tests/web/firefox.sh): Playwright's Firefox needs its own build,
// so this drives Debian's firefox-esr over WebDriver BiDi directly. It loads the page from
// file://, waits for the program's own first frame, clicks a's up button with real pointer input
// and reads the text mirror, and saves a screenshot. Exits non-zero when something is wrong.
//   node --experimental-websocket firefox_smoke.mjs PAGE SCREENSHOT
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [pagePath, screenshotPath] = process.argv.slice(2);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wakuwaku-firefox-'));
const firefox = spawn('firefox-esr', ['--headless', '--remote-debugging-port=0', '--profile',
                                      profile, '--no-remote', '--window-size=1280,800'],
                      { stdio: ['ignore', 'pipe', 'pipe'] });
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
let failed = false;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failed = true;
}
try {
  // Firefox names the port it chose.
  const address = await new Promise((resolve, reject) => {
    let seen = '';
    const look = (data) => {
      seen += data;
      const found = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(seen);
      if (found) resolve(found[1]);
    };
    firefox.stdout.on('data', look);
    firefox.stderr.on('data', look);
    firefox.on('exit', () => reject(new Error(`firefox-esr ended: ${seen}`)));
    setTimeout(() => reject(new Error('firefox-esr did not start its WebDriver BiDi')), 30000);
  });
  const socket = new WebSocket(`${address}/session`);
  await new Promise((resolve, reject) => {
    socket.onopen = resolve;
    socket.onerror = reject;
  });
  let lastId = 0;
  const waiting = new Map();
  socket.onmessage = (message) => {
    const data = JSON.parse(message.data);
    if (waiting.has(data.id)) {
      waiting.get(data.id)(data);
      waiting.delete(data.id);
    }
  };
  const send = async (method, params) => {
    const id = ++lastId;
    const answer = await new Promise((resolve) => {
      waiting.set(id, resolve);
      socket.send(JSON.stringify({ id, method, params }));
    });
    if (answer.type === 'error') throw new Error(`${method}: ${answer.error} ${answer.message}`);
    return answer.result;
  };
  await send('session.new', { capabilities: {} });
  const context = (await send('browsingContext.getTree', {})).contexts[0].context;
  const evaluate = async (expression) =>
    (await send('script.evaluate', { expression, target: { context }, awaitPromise: true }))
      .result.value;
  const waitFor = async (expression, ms) => {
    for (const end = Date.now() + ms; Date.now() < end; await sleep(50)) {
      if (await evaluate(expression)) return true;
    }
    return false;
  };
  await send('browsingContext.navigate',
             { context, url: pathToFileURL(pagePath).href + '?lang=ja', wait: 'complete' });
  console.log(await evaluate('navigator.userAgent'));
  check(await waitFor('!!document.documentElement.dataset.programFrame', 20000),
        'the program draws its first frame');
  console.log(`start screen at ${await evaluate('document.documentElement.dataset.firstFrame')} ms,` +
              ` the program's own frame at ${await evaluate('document.documentElement.dataset.programFrame')} ms`);
  check(await evaluate("document.getElementById('notice').textContent") === '',
        'the page shows no notice');
  const box = JSON.parse(await evaluate(
    "JSON.stringify(document.getElementById('screen').getBoundingClientRect())"));
  const x = Math.round(box.left + (550.5 * box.width) / 640);
  const y = Math.round(box.top + (56.5 * box.height) / 400);
  await send('input.performActions', {
    context,
    actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
                actions: [{ type: 'pointerMove', x, y }, { type: 'pointerDown', button: 0 },
                          { type: 'pointerUp', button: 0 }] }]
  });
  check(await waitFor("document.getElementById('text-mirror').textContent.includes('ｙ＝  1.5ｘ²+')",
                      5000), 'a click on a\'s up button steps a to 1.5');
  const shot = await send('browsingContext.captureScreenshot', { context });
  fs.writeFileSync(screenshotPath, Buffer.from(shot.data, 'base64'));
  console.log(`screenshot: ${screenshotPath}`);
} catch (e) {
  check(false, e.message);
} finally {
  firefox.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
