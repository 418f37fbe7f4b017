// The page for every pupil: the clear colour scheme (?colours=clear and its button) shows what
// the program shows with --colours clear; the page lets itself be zoomed (no user-scalable=no),
// and at 400 % browser zoom and at a pinch zoom a click on a's △ steps a and the page's buttons
// can be reached.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, pageUrl, playScript, runHeadless, screenToPage } from './session.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  if (browser) await browser.close();
});

// Three slots registered (a = 1, 1.5, 2), the current function stepped on to a = 2.5, and the
// help text of the green registration button.
const slots_script = 'click 440 232\nwait 500\nclick 550 56\nwait 200\nclick 440 248\nwait 500\n' +
  'click 550 56\nwait 200\nclick 440 263\nwait 500\nclick 550 56\nwait 200\n' +
  'move 440 232\nwait 300\nshot slots\ntext slots\n';

const mirrorShows = (page, text) => page.waitForFunction(
  (t) => document.getElementById('text-mirror').textContent.includes(t), text);

// Magnifies the page's visual viewport `scale` times, as two fingers spreading on a tablet do.
// Headless Chromium carries out no pinch gesture (a synthesized one leaves the scale at 1), so
// the test sets the page's scale itself, with the DevTools protocol's call for it (`devtools`: a
// CDP session; the protocol files that call under the name used here).
function pinchZoom(devtools, scale) {
  return devtools.send('Emulation.setPageScaleFactor', { pageScaleFactor: scale });
}

describe('the clear colour scheme', () => {
  test('?colours=clear shows the screens of --colours clear', async () => {
    const reference = runHeadless('clear', slots_script, ['--colours', 'clear', '--lang', 'en']);
    const { page, context, problems } =
      await openPage(browser, { query: '?colours=clear&lang=en', locale: 'en-GB' });
    try {
      assert.deepEqual(await playScript(page, slots_script, reference), []);
      assert.equal(await page.locator('#colours-button').getAttribute('aria-pressed'), 'true');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('its button switches to the clear scheme and back without starting again', async () => {
    const { page, context, problems } = await openPage(browser, { testClock: false });
    try {
      const button = page.locator('#colours-button');
      await mirrorShows(page, 'ｙ＝  1.0ｘ²+');
      assert.equal(await button.getAttribute('aria-pressed'), 'false');
      const started = await page.evaluate(() => performance.timeOrigin);
      await button.click();
      assert.equal(await button.getAttribute('aria-pressed'), 'true');
      await button.click();
      assert.equal(await button.getAttribute('aria-pressed'), 'false');
      // The same page all along.
      assert.equal(await page.evaluate(() => performance.timeOrigin), started);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});

describe('zoom', () => {
  test('the page lets itself be zoomed', async () => {
    const { page, context } = await openPage(browser, { testClock: false });
    try {
      const viewport = await page.locator('meta[name="viewport"]').getAttribute('content');
      assert.doesNotMatch(viewport, /user-scalable\s*=\s*(no|0)/);
      assert.doesNotMatch(viewport, /maximum-scale/);
    } finally {
      await context.close();
    }
  });

  // The browser's zoom of 400 % on a laptop: a quarter of the CSS pixels, four device pixels
  // each. The screen stays whole device pixels wide, a's △ steps a, and every button of the
  // page can be scrolled to and pressed.
  test('400 %', async () => {
    const context = await browser.newContext({ viewport: { width: 320, height: 200 },
                                               deviceScaleFactor: 4 });
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    try {
      await page.goto(pageUrl());
      await mirrorShows(page, 'ｙ＝  1.0ｘ²+');
      const box = await page.locator('#screen').boundingBox();
      const devicePixels = box.width * 4;
      assert.ok(Math.abs(devicePixels - Math.round(devicePixels)) < 0.01, `${devicePixels}`);
      await page.mouse.click(...(await screenToPage(page))(550, 56));
      await mirrorShows(page, 'ｙ＝  1.5ｘ²+');
      for (const id of ['help-button', 'describe-button', 'read-aloud-button', 'colours-button',
                        'full-button']) {
        const button = page.locator(`#${id}`);
        await button.scrollIntoViewIfNeeded();
        const where = await button.boundingBox();
        assert.ok(where && where.y >= 0 && where.y + where.height <= 200.5, `${id} ${JSON.stringify(where)}`);
      }
      await page.locator('#colours-button').click();
      assert.equal(await page.locator('#colours-button').getAttribute('aria-pressed'), 'true');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  // A pinch zoom on an iPad: two fingers on the screen zoom and pan the page (one finger stays
  // the pointer), and with the visual viewport magnified twice over a tap still lands on the
  // screen pixel under it.
  test('pinch zoom on an iPad', async () => {
    const context = await browser.newContext({ viewport: { width: 1180, height: 820 },
                                               deviceScaleFactor: 2, isMobile: true,
                                               hasTouch: true });
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    try {
      await page.goto(pageUrl());
      await mirrorShows(page, 'ｙ＝  1.0ｘ²+');
      assert.equal(await page.locator('#screen').evaluate((e) => getComputedStyle(e).touchAction),
                   'pinch-zoom');
      const devtools = await context.newCDPSession(page);
      await pinchZoom(devtools, 2);
      await page.waitForFunction(() => window.visualViewport.scale > 1.5);
      // Where a tap at screen pixel (100, 100) lands, seen by the page's own mapping.
      const [x, y] = (await screenToPage(page))(100, 100);
      const view = await page.evaluate(() => ({ left: window.visualViewport.pageLeft,
                                                top: window.visualViewport.pageTop,
                                                scale: window.visualViewport.scale }));
      await page.evaluate(() => {
        window.pinchTaps = [];
        const canvas = document.getElementById('screen');
        canvas.addEventListener('pointerdown', (e) => {
          const box = canvas.getBoundingClientRect();
          window.pinchTaps.push([Math.floor(((e.clientX - box.left) * 640) / box.width),
                                 Math.floor(((e.clientY - box.top) * 400) / box.height)]);
        });
      });
      // Chromium takes the touch point in the layout viewport's CSS pixels.
      const point = [{ x: x - view.left, y: y - view.top, id: 1 }];
      await devtools.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
      await new Promise((r) => setTimeout(r, 80));
      await devtools.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      assert.deepEqual(await page.evaluate(() => window.pinchTaps), [[100, 100]]);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
