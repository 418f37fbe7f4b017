// The teacher's page in headless Chromium: a lesson chosen in its form makes the pupils' link,
// whose QR code an independent decoder (zbarimg, Debian's zbar-tools) reads back as the same
// link; the link opens the screen a headless run with the same options shows; the preview is the
// program itself; the handout prints on one page.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { launch, openPage, pagePath, playScript, runHeadless } from './session.mjs';

const teacherPath = () => path.join(path.dirname(pagePath()), 'teacher.html');

let browser;
before(async () => {
  assert.ok(fs.existsSync(teacherPath()), `the teacher's page ${teacherPath()} is built`);
  browser = await launch();
});
after(async () => {
  if (browser) await browser.close();
});

// The teacher's page with the lesson typed in as a teacher would.
async function lesson(context) {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(pathToFileURL(teacherPath()).href);
  await page.fill('#y', '');
  await page.type('#y', '2(x-1)^2-1');
  await page.type('input[name=green]', 'x^2+2');
  await page.check('input[name=grid]');
  await page.type('#class', '3A');
  await page.type('#task', 'Move the yellow parabola onto the green one.');
  return { page, problems };
}

describe('the teacher\'s page', () => {
  test('makes a link whose QR code is the link, and the link opens the lesson\'s screen',
       async () => {
    const decoder = spawnSync('zbarimg', ['--version'], { encoding: 'utf8' });
    assert.ok(!decoder.error, 'zbarimg (Debian\'s zbar-tools) is needed for this test');
    const context = await browser.newContext({ viewport: { width: 1400, height: 1000 } });
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'wakuwaku-teacher-'));
    try {
      const { page, problems } = await lesson(context);
      await page.selectOption('#lang', 'en');
      const link = await page.inputValue('#link');
      assert.match(link, /wakuwaku-parabola\.html\?y=2\(x-1\)%5E2-1&green=x%5E2%2B2&grid=1&lang=en&class=3A$/);
      // The QR code, as the page shows it, read by an independent decoder.
      const picture = path.join(dir, 'qr.png');
      await page.locator('#qr svg').screenshot({ path: picture });
      const read = spawnSync('zbarimg', ['--raw', '-q', picture], { encoding: 'utf8' });
      assert.equal(read.status, 0, read.stderr);
      assert.equal(read.stdout.trim(), link);
      // The preview is the program itself, opened with the link.
      await page.waitForFunction((l) => document.getElementById('preview').getAttribute('src') === l,
                                 link);
      // The handout: the function, the task and the QR code on one printed page.
      const pdf = await page.pdf({ format: 'A4' });
      const pages = (pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g) || []).length;
      assert.equal(pages, 1);
      assert.deepEqual(problems, []);

      // The link opens the screen that the same options give a headless run.
      const script = 'move 300 300\nwait 100\nshot start\ntext start\n';
      const reference = runHeadless('teacher_link', script,
                                    ['--y', '2(x-1)^2-1', '--green', 'x^2+2', '--grid',
                                     '--class', '3A', '--lang', 'en']);
      const opened = await openPage(browser, { query: link.slice(link.indexOf('?')) });
      try {
        assert.deepEqual(await playScript(opened.page, script, reference), []);
        assert.deepEqual(opened.problems, []);
      } finally {
        await opened.context.close();
        fs.rmSync(reference, { recursive: true, force: true });
      }
    } finally {
      await context.close();
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });
});
