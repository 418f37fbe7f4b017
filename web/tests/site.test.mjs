// The installable web app (build/web/site/) in headless Chromium, served by a plain static server
// on 127.0.0.1: the first visit online stores it; with the server stopped and the browser
// offline, a reload still runs the program; a changed build is picked up once online again.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { launch, pagePath, root, screenToPage } from './session.mjs';

const site = process.env.WAKUWAKU_SITE || path.join(path.dirname(pagePath()), 'site');
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json'
};

// A static server of one folder, as a school's web server would be.
function serve(folder, port) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).slice(1) ||
                 'index.html';
    const file = path.join(folder, name);
    if (name.includes('..') || !fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}
const stop = (server) => new Promise((resolve) => {
  server.closeAllConnections();
  server.close(resolve);
});

// The site made again from a page changed as a new version of the program would be.
function changedSite(folder) {
  const page = path.join(folder, 'page.html');
  const original = fs.readFileSync(path.join(path.dirname(site), 'wakuwaku-parabola.html'), 'utf8');
  fs.writeFileSync(page, original.replace('<head>', '<head>\n<meta name="build" content="next">'));
  const out = path.join(folder, 'site');
  const made = spawnSync('python3', [path.join(root, 'web/make_site.py'), page,
                                     ...['icon-256.png', 'icon-512.png', 'icon-192.png',
                                         'icon-maskable-512.png'].map((f) => path.join(site, f)),
                                     out], { encoding: 'utf8' });
  assert.equal(made.status, 0, made.stderr);
  return out;
}

let browser;
let work;
before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'index.html')), `the site ${site} is built`);
  browser = await launch();
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'wakuwaku-site-'));
});
after(async () => {
  if (browser) await browser.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

test('the manifest names the app, its icons, landscape and full screen', () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.name, 'わくわく放物線');
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'landscape');
  for (const icon of manifest.icons) {
    const png = fs.readFileSync(path.join(site, icon.src));
    const [w, h] = icon.sizes.split('x').map(Number);
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [w, h], icon.src);
  }
  assert.ok(manifest.icons.some((i) => i.sizes === '512x512'));
  // Installers want a stable id, a 192 px icon and one that may be cut to a circle.
  assert.equal(manifest.id, './');
  assert.ok(manifest.icons.some((i) => i.sizes === '192x192' && i.purpose === 'any'));
  assert.ok(manifest.icons.some((i) => i.sizes === '512x512' && i.purpose === 'maskable'));
});

test("the README's size of the page is the page's", () => {
  const readme = fs.readFileSync(path.join(root, 'README.md'), 'utf8');
  const stated = /`build\/web\/wakuwaku-parabola\.html` \(about ([0-9.]+) MB/.exec(readme);
  assert.ok(stated, 'the README states the size of the page');
  const megabytes = fs.statSync(pagePath()).size / 1e6;
  assert.ok(Math.abs(Number(stated[1]) - megabytes) < 0.01,
            `the README says ${stated[1]} MB, the page has ${megabytes.toFixed(3)} MB`);
});

test('a service worker that cannot be registered is said once under the screen', async () => {
  const folder = fs.mkdtempSync(path.join(work, 'no-worker-'));
  fs.cpSync(site, folder, { recursive: true });
  fs.rmSync(path.join(folder, 'sw.js'));
  const server = await serve(folder, 0);
  const context = await browser.newContext();
  const page = await context.newPage();
  try {
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForFunction(() =>
      document.getElementById('text-mirror').textContent.includes('ｙ＝  1.0ｘ²+'));
    const words = await page.evaluate(() => wakuwakuPage.words.offline_failed);
    assert.match(words, /Not kept for use offline/);
    await page.waitForFunction((text) => document.getElementById('status').textContent === text,
                               words, { timeout: 10000 });
    assert.equal(await page.locator('#notice').textContent(), '');
  } finally {
    await context.close();
    await stop(server);
  }
});

test('stored on the first visit, it starts offline; a new build comes at the next visit online',
     async () => {
  let server = await serve(site, 0);
  const port = server.address().port;
  const url = `http://127.0.0.1:${port}/`;
  const context = await browser.newContext();
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  const programRuns = async () => {
    await page.waitForFunction(() =>
      document.getElementById('text-mirror').textContent.includes('ｙ＝  1.0ｘ²+'));
    assert.equal(await page.locator('#notice').textContent(), '');
  };
  // The worker of the site in `folder` has stored its files (its store is the only one) and
  // answers for the page.
  const storeOf = (folder) =>
    /var store = '([^']+)'/.exec(fs.readFileSync(path.join(folder, 'sw.js'), 'utf8'))[1];
  const storedBy = async (folder) => {
    const store = storeOf(folder);
    for (const end = Date.now() + 20000; ;) {
      const state = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return {
          active: registration?.active?.state,
          controlled: !!navigator.serviceWorker.controller,
          names: await caches.keys()
        };
      });
      if (state.active === 'activated' && state.controlled && state.names.length === 1 &&
          state.names[0] === store) {
        return;
      }
      assert.ok(Date.now() < end, `the worker of ${store}: ${JSON.stringify(state)}`);
      await page.waitForTimeout(100);
    }
  };
  try {
    await page.goto(url);
    await programRuns();
    // The manifest is the one the page links, as the browser reads it for installing.
    const cdp = await context.newCDPSession(page);
    const { url: manifestUrl, errors } = await cdp.send('Page.getAppManifest');
    assert.equal(manifestUrl, `${url}manifest.webmanifest`);
    assert.deepEqual(errors, []);
    await storedBy(site);
    const stored = await page.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names[0]);
      return { names, urls: (await cache.keys()).map((r) => new URL(r.url).pathname).sort() };
    });
    assert.equal(stored.names.length, 1);
    assert.deepEqual(stored.urls, ['/', '/icon-192.png', '/icon-256.png', '/icon-512.png',
                                   '/icon-maskable-512.png', '/index.html',
                                   '/manifest.webmanifest', '/teacher.html']);

    // No server and no network: the app still starts, from its address and from the page's.
    await stop(server);
    await context.setOffline(true);
    for (const address of [url, `${url}index.html`]) {
      await page.goto(address);
      await programRuns();
      // It answers a click: a's up button steps a.
      await page.mouse.click(...(await screenToPage(page))(550, 56));
      await page.waitForFunction(() =>
        document.getElementById('text-mirror').textContent.includes('ｙ＝  1.5ｘ²+'));
    }
    // The teacher's page too, by its own name (not the app's page), with its QR code.
    await page.goto(`${url}teacher.html`);
    await page.locator('#qr svg').waitFor();
    assert.match(await page.inputValue('#link'), /\?y=2x%5E2-4x%2B1$/);

    // A new build on the server: the next visit online stores it; the one after shows it.
    const next = changedSite(work);
    server = await serve(next, port);
    await context.setOffline(false);
    await page.goto(url);
    await programRuns();
    await storedBy(next);
    await page.goto(url);
    await programRuns();
    assert.equal(await page.evaluate(() => document.querySelector('meta[name=build]')?.content),
                 'next');
    assert.equal((await page.evaluate(() => caches.keys())).length, 1, 'the old store is gone');
    // And the new version offline too.
    await stop(server);
    server = null;
    await context.setOffline(true);
    await page.reload();
    await programRuns();
    assert.equal(await page.evaluate(() => document.querySelector('meta[name=build]')?.content),
                 'next');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    if (server) await stop(server);
  }
});
