// The page's own buttons and notices are drawn with the program's glyphs: on this machine, which
// has no Japanese font, their pixels are compared with their expected pictures
// (tests/web/labels/*.png); a picture that differs is written beside as NAME.new.png for a look.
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
      // M mutes: the program's notice, with characters the page does not carry itself.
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
