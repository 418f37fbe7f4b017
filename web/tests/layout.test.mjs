// The page upright and zoomed: upright (a phone, an iPad) one line with a picture asks, in both
// languages, to turn the device, and the screen takes the page's width meanwhile; across, the
// line is gone. At the browser's zoom of 200 % a click still lands where it is made.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { compare } from './glyph_shots.mjs';
import { launch, pageUrl, screenToPage } from './session.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  if (browser) await browser.close();
});

async function open(options) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(pageUrl());
  await page.waitForFunction(() =>
    document.getElementById('text-mirror').textContent.includes('ｙ＝  1.0ｘ²+'));
  return { page, context, problems };
}

describe('upright and across', () => {
  // A phone and an iPad (10.9-inch) upright; the iPad and a laptop across.
  for (const viewport of [{ width: 390, height: 844 }, { width: 820, height: 1180 },
                          { width: 1180, height: 820 }, { width: 1366, height: 768 }]) {
    test(`${viewport.width} × ${viewport.height}`, async () => {
      const { page, context, problems } = await open({ viewport, hasTouch: true });
      try {
        const upright = viewport.height > viewport.width;
        const turn = page.locator('#turn');
        assert.equal(await turn.isVisible(), upright);
        const screen = await page.locator('#screen').boundingBox();
        if (upright) {
          // Whole pixels wide: up to one pixel less than the page where its height is the limit.
          assert.ok(Math.abs(screen.width - viewport.width) <= 1, `screen ${screen.width} wide`);
          const line = await turn.boundingBox();
          assert.ok(line.y + line.height <= screen.y + 0.5, 'the line is above the screen');
          // One line: the drawn text is one row of glyphs, and all of it is on the page.
          const text = await page.locator('#turn canvas').boundingBox();
          assert.equal(text.height, 16);
          assert.ok(text.x >= 0 && text.x + text.width <= viewport.width, JSON.stringify(text));
          assert.ok(await page.locator('#turn svg').isVisible(), 'with its picture');
          assert.equal(await turn.innerText(), '横向きにしてください / Turn to landscape');
          await compare(page, '#turn canvas', 'turn');
        } else {
          const fills = Math.min(viewport.width - 80, (viewport.height - 24) * 1.6);
          assert.ok(Math.abs(screen.width - fills) < 1, `screen ${screen.width} wide`);
        }
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }
});

test('an iPad turned upright after the start shows the line too', async () => {
  const { page, context, problems } = await open({ viewport: { width: 1180, height: 820 } });
  try {
    assert.equal(await page.locator('#turn').isVisible(), false);
    await page.setViewportSize({ width: 820, height: 1180 });
    await page.locator('#turn canvas').waitFor({ state: 'visible' });
    await compare(page, '#turn canvas', 'turn');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

describe('zoomed to 200 %', () => {
  // The browser's zoom makes the page's view half as wide and high (in CSS pixels) with two
  // device pixels a CSS pixel: a click on a's △ steps a, across and upright.
  const cases = {
    'a laptop across': { width: 640, height: 400 },
    'an iPad upright': { width: 410, height: 590 }
  };
  for (const [name, viewport] of Object.entries(cases)) {
    test(name, async () => {
      const { page, context, problems } = await open({ viewport, deviceScaleFactor: 2 });
      try {
        // a's △ is at (550, 56) on the screen.
        await page.mouse.click(...(await screenToPage(page))(550, 56));
        await page.waitForFunction(() =>
          document.getElementById('text-mirror').textContent.includes('ｙ＝  1.5ｘ²+'));
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }
});
