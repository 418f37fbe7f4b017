// WebKit (WebKitGTK's WebKitWebDriver, classic WebDriver over HTTP) and Firefox (firefox-esr's own
// WebDriver BiDi) driven without Playwright, each in a virtual display of its own. Each browser
// gives a page object with the few calls the scripted sessions use (evaluate, mouse, keyboard,
// the screen's box), so that session.mjs plays the same scripts through it as through Chromium.
// The client is our own and small: the npm clients that speak both protocols need Node.js 22
// (selenium-webdriver 4.54, webdriver 10) or bring driver downloaders with them (webdriver 9's
// @wdio/utils: geckodriver, edgedriver, safaridriver, @puppeteer/browsers), where Debian's own
// drivers are at hand; the WebSocket under BiDi is the ws package.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import WebSocket from 'ws';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export function onPath(name) {
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, name);
    if (dir && fs.existsSync(candidate)) return candidate;
  }
  return null;
}

// WebKitGTK's own small browser, which WebKitWebDriver starts for a session.
export function miniBrowser() {
  for (const dir of ['/usr/lib/x86_64-linux-gnu', '/usr/lib/aarch64-linux-gnu', '/usr/lib']) {
    for (const api of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0']) {
      const candidate = path.join(dir, api, 'MiniBrowser');
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  return null;
}

// A virtual display; Xvfb picks a free display number itself and names it.
export async function startDisplay() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                     { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    let seen = '';
    xvfb.stdio[3].on('data', (data) => {
      seen += data;
      if (seen.includes('\n')) resolve(':' + seen.trim());
    });
    xvfb.on('error', reject);
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended (${code})`)));
    setTimeout(() => reject(new Error('Xvfb named no display')), 20000).unref();
  });
  return { display, stop: () => xvfb.kill() };
}

async function freePort() {
  const server = net.createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// The keys the scripts use, as WebDriver's key values.
const keyValues = {
  F1: '\uE031', F12: '\uE03C', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014',
  ArrowDown: '\uE015', Tab: '\uE004', Space: ' ', Enter: '\uE007', Escape: '\uE00C',
  Shift: '\uE008', Equal: '=', Minus: '-'
};
const keyValue = (key) => keyValues[key] || key;
const buttonNumber = { left: 0, middle: 1, right: 2 };

// The page object over one primitive, actions(list of WebDriver action sources), and
// call(function source, argument).
function makePage(call, actions, close) {
  const pointer = (list) => actions([{ type: 'pointer', id: 'mouse',
                                       parameters: { pointerType: 'mouse' }, actions: list }]);
  const at = { x: 0, y: 0 };
  const keys = (list) => actions([{ type: 'key', id: 'keyboard', actions: list }]);
  const page = {
    evaluate: (fn, arg) => call(String(fn), arg),
    mouse: {
      // Whole CSS pixels: what WebDriver takes everywhere.
      move: (x, y) => {
        at.x = Math.round(x);
        at.y = Math.round(y);
        return pointer([{ type: 'pointerMove', x: at.x, y: at.y, origin: 'viewport', duration: 0 }]);
      },
      down: ({ button = 'left' } = {}) => (page.realButton && button === 'right'
        ? page.realButton(at, true)
        : pointer([{ type: 'pointerDown', button: buttonNumber[button] }])),
      up: ({ button = 'left' } = {}) => (page.realButton && button === 'right'
        ? page.realButton(at, false)
        : pointer([{ type: 'pointerUp', button: buttonNumber[button] }])),
      // One action sequence: a press and release in one go is what makes a click.
      click: (x, y) => pointer([
        { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 },
        { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }])
    },
    keyboard: {
      down: (key) => keys([{ type: 'keyDown', value: keyValue(key) }]),
      up: (key) => keys([{ type: 'keyUp', value: keyValue(key) }])
    },
    locator: (selector) => ({
      boundingBox: () => call(String((s) => {
        const r = document.querySelector(s).getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height };
      }), selector)
    }),
    // Waits until fn(arg) is true in the page.
    waitFor: async (fn, arg, ms = 20000) => {
      for (const end = Date.now() + ms; ;) {
        let value = null;
        try {
          value = await call(String(fn), arg);
        } catch {
          value = null;  // between two documents
        }
        if (value) return value;
        if (Date.now() > end) throw new Error(`timed out waiting for ${fn}`);
        await sleep(50);
      }
    },
    context: () => ({ newCDPSession: () => { throw new Error('no touch in this browser'); } }),
    close
  };
  return page;
}

// WebKit: WebKitWebDriver on a free port, MiniBrowser under `display`.
export async function openWebKit(display) {
  const port = await freePort();
  const env = { ...process.env, DISPLAY: display, WEBKIT_DISABLE_COMPOSITING_MODE: '1' };
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  let log = '';
  driver.stdout.on('data', (d) => { log += d; });
  driver.stderr.on('data', (d) => { log += d; });
  const base = `http://127.0.0.1:${port}`;
  const request = async (method, where, body) => {
    const response = await fetch(base + where, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body)
    });
    const answer = await response.json();
    if (!response.ok) {
      throw new Error(`${method} ${where}: ${answer.value?.error} ${answer.value?.message}`);
    }
    return answer.value;
  };
  try {
    for (let tries = 0; ; ++tries) {
      try {
        await request('GET', '/status');
        break;
      } catch (e) {
        if (tries > 100) throw new Error(`WebKitWebDriver did not start: ${log}`);
        await sleep(100);
      }
    }
    const session = await request('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': {
        binary: miniBrowser(), args: ['--automation', '--geometry=1280x800']
      } } }
    });
    const id = session.sessionId;
    const at = `/session/${id}`;
    await request('POST', `${at}/window/rect`, { width: 1280, height: 800 }).catch(() => {});
    const call = (source, arg) => request('POST', `${at}/execute/sync`, {
      script: `return (${source}).apply(null, arguments);`,
      args: arg === undefined ? [] : [arg]
    });
    const actions = (list) => request('POST', `${at}/actions`, { actions: list });
    const page = makePage(call, actions, async () => {
      await request('DELETE', at).catch(() => {});
      driver.kill();
    });
    // Every button and key let go, as at a fresh start (WebKitWebDriver keeps the right button
    // down after its release in some sequences).
    // WebKitWebDriver lets go of the right button as if it were the left one (the page keeps
    // seeing it held), so the right button is pressed as a hand would, on the virtual display
    // with xdotool, at the same place.
    page.realButton = async (where, down) => {
      const watch = () => {
        if (window.wakuwakuButtons !== undefined) return;
        window.wakuwakuButtons = 0;
        window.wakuwakuMoved = null;
        for (const type of ['pointerdown', 'pointerup', 'pointermove']) {
          document.addEventListener(type, (e) => {
            window.wakuwakuButtons = e.buttons;
            window.wakuwakuMoved = [e.clientX, e.clientY];
          }, true);
        }
      };
      await call(String(watch));
      const xdotool = (...args) => {
        const run = spawnSync('xdotool', args, { env, encoding: 'utf8' });
        if (run.status !== 0) throw new Error(`xdotool ${args.join(' ')}: ${run.stderr}`);
      };
      if (!offset) {
        // Where the page's view lies on the display: a real pointer movement read back.
        await call(String(() => { window.wakuwakuMoved = null; }));
        xdotool('mousemove', '--sync', '600', '500');
        const [cx, cy] = await page.waitFor(() => window.wakuwakuMoved);
        offset = { x: 600 - cx, y: 500 - cy };
      }
      // (--sync waits for a movement: none when the pointer is there already.)
      const x = String(where.x + offset.x);
      const y = String(where.y + offset.y);
      if (real !== `${x} ${y}`) xdotool('mousemove', '--sync', x, y);
      real = `${x} ${y}`;
      xdotool(down ? 'mousedown' : 'mouseup', '3');
      await page.waitFor((d) => ((window.wakuwakuButtons & 2) !== 0) === d, down);
    };
    let offset = null;
    let real = '';
    page.goto = async (address) => {
      await request('DELETE', `${at}/actions`);
      await request('POST', `${at}/url`, { url: address });
    };
    page.userAgent = await call(String(() => navigator.userAgent));
    return page;
  } catch (e) {
    driver.kill();
    throw e;
  }
}

// Firefox: firefox-esr with its WebDriver BiDi on a port it picks, under `display`.
export async function openFirefox(display) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wakuwaku-firefox-'));
  // No first-run pages, no updates, no telemetry: a plain window.
  fs.writeFileSync(path.join(profile, 'user.js'), [
    'user_pref("browser.shell.checkDefaultBrowser", false);',
    'user_pref("browser.startup.homepage_override.mstone", "ignore");',
    'user_pref("datareporting.policy.dataSubmissionEnabled", false);',
    'user_pref("app.update.auto", false);',
    'user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);',
    'user_pref("browser.aboutwelcome.enabled", false);',
    // A browser that prefers Japanese, as at school in Japan (the page follows its language).
    'user_pref("intl.accept_languages", "ja");'
  ].join('\n') + '\n');
  const env = { ...process.env, DISPLAY: display };
  delete env.MOZ_HEADLESS;
  const firefox = spawn(onPath('firefox-esr') || 'firefox', [
    '--remote-debugging-port=0', '--profile', profile, '--no-remote', '--new-instance',
    '--width=1280', '--height=800'
  ], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  const stop = () => {
    firefox.kill();
    setTimeout(() => fs.rmSync(profile, { recursive: true, force: true }), 1000).unref();
  };
  try {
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
      setTimeout(() => reject(new Error('firefox-esr did not start its WebDriver BiDi')), 60000)
        .unref();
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
    await send('browsingContext.setViewport', { context, viewport: { width: 1280, height: 800 } });
    // BiDi values come back typed: the argument and the result go over as JSON text instead.
    const call = async (source, arg) => {
      const result = await send('script.callFunction', {
        functionDeclaration: 'async function (text) { return JSON.stringify(await ' +
                             `(${source})(JSON.parse(text))); }`,
        arguments: [{ type: 'string', value: JSON.stringify(arg ?? null) }],
        target: { context },
        awaitPromise: true
      });
      if (result.type === 'exception') throw new Error(result.exceptionDetails.text);
      const text = result.result.value;
      return text === undefined ? undefined : JSON.parse(text);
    };
    const actions = (list) => send('input.performActions', { context, actions: list });
    const page = makePage(call, actions, async () => {
      socket.close();
      stop();
    });
    page.goto = async (address) => {
      await send('input.releaseActions', { context });
      await send('browsingContext.navigate', { context, url: address, wait: 'complete' });
    };
    page.userAgent = await call(String(() => navigator.userAgent));
    return page;
  } catch (e) {
    stop();
    throw e;
  }
}
