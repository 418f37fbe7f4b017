// The page in a lesson: a demonstration named in the address (?demo=, a file of the web app's
// folder) or dropped on the page plays at its own pace and then hands the program to the pupil;
// a press during it stops it at once; a file with a bad line or an unsafe name is said under the
// screen and the program starts as usual. And the pupil's choices that stay from one visit to
// the next: the colour scheme (switched by its button without starting again), the language and
// full screen, where an address word beats the kept value for its visit.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import { launch, openPage, pagePath, screenToPage } from './session.mjs';

const a_up = [550, 56];
const graph = [300, 300];
const equation = (a) => `ｙ＝  ${a}ｘ²+`;

let browser;
let server;
let site;
// The demonstration files the test server holds beside the page, by name.
const files = {};
const requested = [];
before(async () => {
  browser = await launch();
  const html = fs.readFileSync(pagePath());
  server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname.slice(1));
    requested.push(request.url);
    if (name === 'index.html') {
      response.writeHead(200, { 'content-type': 'text/html' });
      response.end(html);
    } else if (Object.prototype.hasOwnProperty.call(files, name)) {
      response.writeHead(200, { 'content-type': 'text/plain' });
      response.end(files[name]);
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  site = `http://127.0.0.1:${server.address().port}/index.html`;
});
after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

async function open(query = '') {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(site + query);
  return { page, context, problems };
}
const mirrorShows = (page, text) => page.waitForFunction(
  (t) => document.getElementById('text-mirror').textContent.includes(t), text);
const mirror = (page) => page.evaluate(() => document.getElementById('text-mirror').textContent);
const statusShows = (page, text) => page.waitForFunction(
  (t) => document.getElementById('status').textContent.includes(t), text);
// A click as a hand makes it: down, 80 ms, up.
async function click(page, [x, y]) {
  const [px, py] = (await screenToPage(page))(x, y);
  await page.mouse.move(px, py);
  await page.mouse.down();
  await page.waitForTimeout(80);
  await page.mouse.up();
}

describe('a demonstration', () => {
  // A teacher names the file in the class's own words as well (the README's example).
  for (const name of ['lesson1.script', '実演.script']) {
    test(`played to its end, it hands the program to the pupil, whose click then acts (${name})`,
      async () => {
        files[name] = 'wait 300\nclick 550 56\nwait 300\nclick 550 56\nwait 10\n';
        const { page, context, problems } = await open(`?demo=${name}`);
        try {
          await mirrorShows(page, equation('2.0'));
          // Past the demonstration's end: the pupil's click steps a on from where it left it.
          await page.waitForTimeout(500);
          await click(page, a_up);
          await mirrorShows(page, equation('2.5'));
          assert.ok(requested.includes('/' + encodeURI(name)), requested.join(' '));
          assert.deepEqual(problems, []);
        } finally {
          await context.close();
        }
      });
  }

  test('a press during it stops it at once: its later steps never come', async () => {
    files['long.script'] = 'wait 1500\nclick 550 56\nwait 300\nclick 550 56\nwait 300\n';
    const { page, context, problems } = await open('?demo=long.script');
    try {
      await page.waitForFunction(() => document.documentElement.dataset.programFrame);
      await click(page, graph);
      await page.waitForTimeout(2500);
      assert.ok((await mirror(page)).includes(equation('1.0')), await mirror(page));
      // The pupil has the program: the next click acts.
      await click(page, a_up);
      await mirrorShows(page, equation('1.5'));
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a recording dropped on the page starts the program afresh and plays', async () => {
    const { page, context, problems } = await open();
    try {
      await mirrorShows(page, equation('1.0'));
      await click(page, a_up);
      await mirrorShows(page, equation('1.5'));
      await page.evaluate(() => {
        const data = new DataTransfer();
        data.items.add(new File(['wait 200\nclick 520 56\nwait 200\nclick 520 56\nwait 10\n'],
                                'dropped.script', { type: 'text/plain' }));
        const canvas = document.getElementById('screen');
        canvas.dispatchEvent(new DragEvent('dragover', { dataTransfer: data, bubbles: true,
                                                         cancelable: true }));
        canvas.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true,
                                                     cancelable: true }));
      });
      // From the start's a = 1.0, two steps down.
      await mirrorShows(page, equation('0.0'));
      await page.waitForTimeout(500);
      await click(page, a_up);
      await mirrorShows(page, equation('0.5'));
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  // What cannot be played is said with its reason, and the program starts as usual.
  const refused = [
    { query: '?demo=bad.script', file: ['bad.script', 'wait 100\nflurb 3\n'],
      says: ['bad.script', 'script line 2'] },
    { query: '?demo=missing.script', says: ['missing.script', 'ファイルが読めません'] },
    { query: '?demo=../secret.script', says: ['../secret.script', 'フォルダの中'],
      never: '/secret.script' },
    { query: '?demo=https://example.com/x.script', says: ['https://example.com/x.script'],
      never: 'x.script' },
    { query: '?demo=%2F%2F127.0.0.1/x.script', says: ['//127.0.0.1/x.script'], never: 'x.script' },
    { query: '?lang=en&demo=bad.script', file: ['bad.script', 'wait 100\nflurb 3\n'],
      says: ['the demonstration bad.script is not played: script line 2'] }
  ];
  for (const c of refused) {
    test(`${c.query}: said, and the program starts`, async () => {
      if (c.file) files[c.file[0]] = c.file[1];
      requested.length = 0;
      const { page, context, problems } = await open(c.query);
      try {
        for (const text of c.says) await statusShows(page, text);
        // Nothing but the page itself was asked for.
        const paths = requested.map((u) => new URL(u, 'http://x').pathname);
        if (c.never) assert.ok(!paths.some((p) => p.endsWith(c.never)), paths.join(' '));
        await mirrorShows(page, 'ｙ＝');
        await click(page, a_up);
        await mirrorShows(page, equation('1.5'));
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }
});

describe('kept choices', () => {
  // The colour of a screen pixel as the canvas shows it.
  const pixel = (page, x, y) => page.evaluate(([px, py]) => {
    const d = document.getElementById('screen').getContext('2d').getImageData(px, py, 1, 1).data;
    return (d[0] << 16) | (d[1] << 8) | d[2];
  }, [x, y]);
  // The graph's background: palette entry 0 (0x005 as 0x000055 in the usual scheme).
  const usualBackground = 0x000055;
  const clearBackground = 0x000020;

  test('the colour button switches at once, the function stays, and a reload keeps it',
       async () => {
    const { page, context, problems } = await open();
    try {
      await mirrorShows(page, equation('1.0'));
      await click(page, a_up);
      await mirrorShows(page, equation('1.5'));
      assert.equal(await pixel(page, 60, 380), usualBackground);
      await page.locator('#colours-button').click();
      await page.waitForFunction((rgb) => {
        const d = document.getElementById('screen').getContext('2d')
          .getImageData(60, 380, 1, 1).data;
        return ((d[0] << 16) | (d[1] << 8) | d[2]) === rgb;
      }, clearBackground);
      assert.equal(await page.locator('#colours-button').getAttribute('aria-pressed'), 'true');
      // Not started again: the function stepped before the switch is still there.
      assert.ok((await mirror(page)).includes(equation('1.5')));
      await click(page, a_up);
      await mirrorShows(page, equation('2.0'));
      await page.reload();
      await mirrorShows(page, equation('1.0'));
      assert.equal(await pixel(page, 60, 380), clearBackground);
      assert.equal(await page.locator('#colours-button').getAttribute('aria-pressed'), 'true');
      // And back: the usual colours, kept as well.
      await page.locator('#colours-button').click();
      await page.waitForFunction(() => localStorage.getItem('wakuwaku-parabola.colours') ===
                                       'standard');
      await page.reload();
      await mirrorShows(page, equation('1.0'));
      assert.equal(await pixel(page, 60, 380), usualBackground);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('the address beats the kept scheme for its visit; its language is kept', async () => {
    const { page, context, problems } = await open();
    try {
      await mirrorShows(page, 'ｙ＝');
      await page.evaluate(() => localStorage.setItem('wakuwaku-parabola.colours', 'clear'));
      await page.goto(site + '?colours=standard&lang=en');
      await mirrorShows(page, 'ｙ＝');
      assert.equal(await pixel(page, 60, 380), usualBackground);
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
      // The switch takes the address's word away: a reload shows the scheme chosen now.
      await page.locator('#colours-button').click();
      await page.waitForFunction(() => !location.search.includes('colours'));
      await page.goto(site);
      await mirrorShows(page, 'ｙ＝');
      assert.equal(await pixel(page, 60, 380), clearBackground);
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('full screen is kept and comes back with the first press', async () => {
    const { page, context, problems } = await open();
    try {
      await mirrorShows(page, 'ｙ＝');
      await page.locator('#full-button').click();
      await page.waitForFunction(() => localStorage.getItem('wakuwaku-parabola.fullscreen') === '1');
      await page.reload();
      await mirrorShows(page, 'ｙ＝');
      assert.equal(await page.evaluate(() => !!document.fullscreenElement), false);
      await click(page, graph);
      await page.waitForFunction(() => !!document.fullscreenElement);
      await page.locator('#full-button').click();
      await page.waitForFunction(() => localStorage.getItem('wakuwaku-parabola.fullscreen') === '0');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a browser whose storage throws switches the scheme all the same', async () => {
    const context = await browser.newContext();
    await context.addInitScript(() => {
      Object.defineProperty(window, 'localStorage', {
        get() { throw new DOMException('storage is off', 'SecurityError'); }
      });
    });
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    try {
      await page.goto(site);
      await mirrorShows(page, 'ｙ＝');
      await page.locator('#colours-button').click();
      await page.waitForFunction((rgb) => {
        const d = document.getElementById('screen').getContext('2d')
          .getImageData(60, 380, 1, 1).data;
        return ((d[0] << 16) | (d[1] << 8) | d[2]) === rgb;
      }, clearBackground);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
