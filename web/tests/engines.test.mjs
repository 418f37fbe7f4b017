// The page in WebKit (WebKitGTK, the engine of Safari on the iPad) and in Firefox, each in a
// virtual display of its own: the first screen, a step, the change of form with the right button,
// HELP, quitting and starting again, compared pixel for pixel (and tone for tone, and the text
// mirror) with the headless backend, as the Chromium tests do. WebKit plays it once more with
// the page's own inflater instead of the browser's DecompressionStream. A browser that is not
// installed is skipped, and the run says so.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import { pagePath, playScript, runHeadless } from './session.mjs';
import { miniBrowser, onPath, openFirefox, openWebKit, startDisplay } from './webdriver.mjs';

const a_up = '550 56';
const b_up = '550 71';
const c_up = '550 86';
const form_button = '460 372';
const quit_button = '580 372';
const challenge_button = '580 342';

const clicks = (position, times = 1) => `click ${position}\n`.repeat(times);
const command = (position) => `${clicks(position)}wait 300\n`;
const look = (name) => `shot ${name}\ntext ${name}\nsound ${name}\n`;
const firstScreen = 'move 300 300\nwait 500\n' + look('first');

const sessions = {
  first_screen_and_a_step: firstScreen + clicks(a_up) + 'wait 300\n' + look('stepped'),
  form_change_right_button: clicks(a_up, 2) + clicks(b_up, 6) + clicks(c_up, 2) +
                            `click ${form_button} right\nwait 300\n` + look('exact_values') +
                            command(form_button) + command(form_button) + look('vertex_form'),
  help_key: 'clock 10:46:07.000\n' + command(challenge_button) + 'wait 700\n' + look('problem') +
            'key help\nwait 300\n' + look('help_key')
};

// The page as a school's server would hand it out, with the tests' clock switched on before the
// program starts (WebDriver has no script that runs before a page's own); `?inflate` also takes
// the browser's DecompressionStream away, so the page unpacks the program itself.
let server;
let base;
before(async () => {
  assert.ok(fs.existsSync(pagePath()), `the page ${pagePath()} is built`);
  const html = fs.readFileSync(pagePath(), 'utf8');
  const marker = '<!--WAKUWAKU_APP_HEAD-->';
  assert.ok(html.includes(marker));
  server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://x');
    if (url.pathname !== '/') {
      response.writeHead(404);
      response.end();
      return;
    }
    let setup = url.searchParams.has('real') ? '' : 'window.wakuwakuTestMode = true;';
    if (url.searchParams.has('noaudio')) {
      setup += 'window.AudioContext = undefined; window.webkitAudioContext = undefined;';
    }
    if (url.searchParams.has('inflate')) {
      setup += 'delete window.DecompressionStream; window.DecompressionStream = undefined;';
    }
    response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
    response.end(html.replace(marker, `<script>${setup}</script>`));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  base = `http://127.0.0.1:${server.address().port}/`;
});
after(() => server?.close());

async function play(page, name, script, query = '') {
  const reference = runHeadless(name, script);
  try {
    await page.goto(base + query);
    await page.waitFor(() => !!window.wakuwakuTest);
    const failures = await playScript(page, script, reference);
    assert.deepEqual(failures, []);
    assert.equal(await page.evaluate(() => document.getElementById('notice').textContent), '');
  } finally {
    fs.rmSync(reference, { recursive: true, force: true });
  }
}

const browsers = [
  { name: 'WebKit', open: openWebKit,
    missing: () => (!onPath('WebKitWebDriver') || !miniBrowser()) &&
                   'WebKitWebDriver or MiniBrowser not installed (Debian package webkit2gtk-driver)' },
  { name: 'Firefox', open: openFirefox,
    missing: () => !onPath('firefox-esr') && 'firefox-esr not installed (Debian package firefox-esr)' }
];
for (const browser of browsers) {
  const missing = (!onPath('Xvfb') && 'Xvfb not installed') || browser.missing();
  if (missing) console.log(`${browser.name} skipped: ${missing}`);
  describe(`in ${browser.name}`, { skip: missing || false }, () => {
    let display;
    let page;
    before(async () => {
      display = await startDisplay();
      page = await browser.open(display.display);
      console.log(`${browser.name}: ${page.userAgent}`);
    });
    after(async () => {
      await page?.close();
      display?.stop();
    });
    for (const [name, script] of Object.entries(sessions)) {
      test(name, () => play(page, name, script));
    }
    if (browser.name === 'WebKit') {
      test('with the page\'s own inflater', async () => {
        await play(page, 'inflater', sessions.first_screen_and_a_step, '?inflate');
        assert.equal(await page.evaluate(() => typeof window.DecompressionStream), 'undefined');
      });
    }
    test('without sound the notice says so under the screen, and goes after 3 s', async () => {
      await page.goto(base + '?real&noaudio');
      await page.waitFor(() => !!document.documentElement.dataset.programFrame);
      const screen = await page.locator('#screen').boundingBox();
      await page.mouse.click(screen.x + screen.width * 0.4, screen.y + screen.height * 0.7);
      await page.waitFor(() => !!document.getElementById('notice').textContent);
      const shownAt = Date.now();
      const notice = await page.locator('#notice-drawn').boundingBox();
      assert.ok(notice.y >= screen.y + screen.height - 0.5, `under the screen: ${JSON.stringify(notice)}`);
      await page.waitFor(() => !document.getElementById('notice').textContent);
      const shownMs = Date.now() - shownAt;
      console.log(`${browser.name}: the no-sound notice showed for about ${shownMs} ms`);
      assert.ok(shownMs >= 2000 && shownMs <= 4500, `${shownMs} ms`);
    });
    test('quitting with 終了 and starting again', async () => {
      const first = 'move 300 300\nwait 500\nshot first\ntext first\n';
      const reference = runHeadless('restart', first);
      try {
        await page.goto(base);
        await page.waitFor(() => !!window.wakuwakuTest);
        assert.deepEqual(await playScript(page, clicks(a_up, 2) + command(quit_button), reference), []);
        await page.waitFor(() => !document.getElementById('restart').hidden);
        // Shown on the screen (two frames later), where a hand can press it.
        await page.evaluate(() => new Promise((resolve) =>
          requestAnimationFrame(() => requestAnimationFrame(() => resolve(true)))));
        const box = await page.locator('#restart-button').boundingBox();
        await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
        await page.waitFor(() => document.getElementById('restart').hidden);
        assert.deepEqual(await playScript(page, first, reference), []);
      } finally {
        fs.rmSync(reference, { recursive: true, force: true });
      }
    });
  });
}
