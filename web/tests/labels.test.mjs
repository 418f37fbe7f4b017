// The page's own buttons and notices are drawn with the program's glyphs: on this machine, which
// has no Japanese font, their pixels are compared with their expected pictures
// (web/tests/labels/*.png); a picture that differs is written beside as NAME.new.png for a look.
// The text stays in the page for screen readers.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { compare } from './glyph_shots.mjs';
import { launch, pageUrl } from './session.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  if (browser) await browser.close();
});

async function open(viewport = { width: 1280, height: 800 }, init) {
  const context = await browser.newContext({ viewport });
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(pageUrl());
  await page.waitForFunction(() => document.documentElement.dataset.programFrame);
  return { page, context, problems };
}

describe('the page\'s own texts fit their places', () => {
  // Every iPad's page across and upright (mini, 10.2-inch, Air, 11-inch and 12.9-inch Pro), and a
  // phone upright.
  const pages = [[1133, 744], [1080, 810], [1180, 820], [1194, 834], [1366, 1024], [390, 844]]
    .flatMap(([w, h]) => [{ width: w, height: h }, { width: h, height: w }]);
  for (const lang of ['ja', 'en']) {
    test(`in ${lang}: the line under the screen in the page's language alone, wrapped to the ` +
         'screen\'s width, and every button\'s label inside the button', async () => {
      const context = await browser.newContext({ viewport: pages[0], hasTouch: true });
      // Without speech, so that the read-aloud button adds its note under its name.
      await context.addInitScript(() => {
        delete window.speechSynthesis;
        delete window.SpeechSynthesisUtterance;
      });
      const page = await context.newPage();
      const problems = [];
      page.on('pageerror', (e) => problems.push(e.message));
      try {
        await page.goto(`${pageUrl()}?lang=${lang}`);
        await page.waitForFunction(() => document.documentElement.dataset.programFrame);
        await page.waitForFunction(() => document.querySelector('#how-to canvas'));
        const text = await page.locator('#how-to').innerText();
        if (lang === 'ja') assert.doesNotMatch(text, /[A-Za-z]/, text);
        else assert.doesNotMatch(text, /[\u3000-\u9fff]/, text);
        const fits = async (where) => {
          for (const id of ['help-button', 'describe-button', 'read-aloud-button', 'full-button']) {
            const [button, label] = await page.evaluate((i) => {
              const b = document.getElementById(i);
              const c = b.querySelector('canvas');
              return [{ width: b.clientWidth, height: b.clientHeight },
                      { width: c.getBoundingClientRect().width, height: c.getBoundingClientRect().height }];
            }, id);
            assert.ok(label.width <= button.width && label.height <= button.height,
                      `${where}: ${id}'s label ${JSON.stringify(label)} in ${JSON.stringify(button)}`);
          }
        };
        await fits('at first');
        const rows = () => page.evaluate(() =>
          document.querySelector('#read-aloud-button canvas').height / 16);
        const before = await rows();
        await page.locator('#read-aloud-button').click();
        await page.waitForFunction((n) =>
          document.querySelector('#read-aloud-button canvas').height / 16 > n, before);
        await fits('with the note of no speech');
        for (const viewport of pages) {
          await page.setViewportSize(viewport);
          await page.waitForTimeout(100);
          const screen = await page.locator('#screen').boundingBox();
          const line = await page.locator('#how-to canvas').boundingBox();
          const where = `${viewport.width} × ${viewport.height}`;
          assert.ok(line.x >= screen.x - 0.5 && line.x + line.width <= screen.x + screen.width + 0.5,
                    `${where}: the line ${JSON.stringify(line)} within the screen's width ${JSON.stringify(screen)}`);
          assert.ok(line.y >= screen.y + screen.height - 0.5 &&
                    line.y + line.height <= viewport.height + 0.5,
                    `${where}: the line ${JSON.stringify(line)} under the screen, on the page`);
          assert.ok(Math.abs(screen.width / screen.height - 1.6) < 0.01, `${where}: ${JSON.stringify(screen)}`);
          await fits(where);
        }
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }
});

describe('the page\'s own texts in the program\'s glyphs', () => {
  test('the buttons, and starting again', async () => {
    const { page, context, problems } = await open();
    try {
      await compare(page, '#help-button canvas', 'help');
      await compare(page, '#full-button canvas', 'full');
      // The line under the screen that says how to use it, as far as it shows.
      await compare(page, '#how-to', 'how_to');
      // Their names stay for screen readers.
      assert.equal(await page.getByRole('button', { name: 'HELP' }).count(), 1);
      assert.equal(await page.getByRole('button', { name: /全画面/ }).count(), 1);
      // Both buttons quit: the page offers to start again.
      await page.mouse.move(300, 300);
      await page.mouse.down({ button: 'left' });
      await page.mouse.down({ button: 'right' });
      await page.mouse.up({ button: 'left' });
      await page.mouse.up({ button: 'right' });
      await page.locator('#restart-button').waitFor({ state: 'visible' });
      await compare(page, '#restart-button canvas', 'restart');
      assert.match(await page.locator('#restart-button').innerText(), /もう一度 \/ start again/);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a note the page adds to a button later is drawn with it', async () => {
    const { page, context, problems } = await open(undefined, () => {
      delete window.speechSynthesis;
      delete window.SpeechSynthesisUtterance;
    });
    try {
      await compare(page, '#describe-button canvas', 'describe');
      await compare(page, '#read-aloud-button canvas', 'read_aloud');
      // Without speech the read-aloud button says so under its name.
      await page.locator('#read-aloud-button').click();
      await page.waitForFunction(() =>
        document.querySelector('#read-aloud-button canvas').height === 32);
      await compare(page, '#read-aloud-button canvas', 'read_aloud_no_speech');
      assert.equal(await page.locator('#read-aloud-button canvas').count(), 1);
      assert.match(await page.locator('#read-aloud-button').innerText(), /^読み上げ\n不可$/);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('the notices: the page\'s own, and the program\'s (its glyphs asked of the program)',
       async () => {
    const { page, context, problems } = await open(undefined, () => {
      delete window.AudioContext;
      delete window.webkitAudioContext;
    });
    try {
      await page.mouse.click(300, 300);
      await page.locator('#notice-drawn canvas').waitFor();
      await compare(page, '#notice-drawn canvas', 'notice_no_sound');
      assert.match(await page.locator('#notice').textContent(), /No sound/);
      // M mutes: the program's notice, with characters the page does not carry itself (once
      // the page's own has gone after its 3 s, so that it stands still for its picture).
      await page.waitForFunction(() => !document.getElementById('notice').textContent);
      await page.keyboard.press('m');
      await page.locator('#status-drawn canvas').waitFor();
      assert.equal(await page.locator('#status').textContent(), '消音 (M)');
      await compare(page, '#status-drawn canvas', 'status_muted');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
