// The browser version's figures (run by bench/web_page.sh): size, load to first frame against a
// bare page, and idle CPU.
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import zlib from 'node:zlib';
import { chromium } from '../tests/web/node_modules/playwright-core/index.mjs';
import { chromiumPath } from '../tests/web/session.mjs';

const [pagePath, baselinePath, loadsArg, idleArg] = process.argv.slice(2);
const loads = Number(loadsArg);
const idleSeconds = Number(idleArg);

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

const html = fs.readFileSync(pagePath);
const gzip = zlib.gzipSync(html, { level: 9 });
console.log(`page ${path.basename(pagePath)}: ${html.length} bytes raw, ${gzip.length} bytes gzip -9`);

const browser = await chromium.launch({ executablePath: chromiumPath(), args: ['--mute-audio'] });

// Load to first frame: performance.now() (from the start of the navigation) when the first
// frame is on the canvas; every load in a fresh context, the two pages taken in turn.
async function firstFrame(file) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(pathToFileURL(file).href);
  await page.waitForFunction(() => document.documentElement.dataset.firstFrame);
  const ms = Number(await page.evaluate(() => document.documentElement.dataset.firstFrame));
  await context.close();
  return ms;
}
await firstFrame(pagePath);
await firstFrame(baselinePath);  // warm-up: the browser's own start is not counted
const program = [];
const bare = [];
for (let i = 0; i < loads; ++i) {
  program.push(await firstFrame(pagePath));
  bare.push(await firstFrame(baselinePath));
}
const p = median(program);
const b = median(bare);
console.log(`load to first frame, median of ${loads}: page ${p.toFixed(1)} ms ` +
            `(min ${Math.min(...program).toFixed(1)}, max ${Math.max(...program).toFixed(1)}), ` +
            `bare Emscripten page ${b.toFixed(1)} ms (min ${Math.min(...bare).toFixed(1)}), ` +
            `ratio ${(p / b).toFixed(2)}`);

// Idle CPU: the page's main thread (Chromium's task time) and every process of the browser
// (from /proc: the processes below this one), over idleSeconds with the pointer resting on the
// screen.
const ticksPerSecond = 100;
function treeTicks(rootPid) {
  const parents = new Map();
  const ticks = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch { /* gone */ }
  }
  let total = 0;
  for (const [pid, t] of ticks) {
    if (pid === rootPid) continue;  // the benchmark itself
    let q = pid;
    while (q && q !== rootPid) q = parents.get(q);
    if (q === rootPid) total += t;
  }
  return total;
}
async function idle(file, label) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(pathToFileURL(file).href);
  await page.waitForFunction(() => document.documentElement.dataset.firstFrame);
  await page.mouse.move(300, 300);
  await page.waitForTimeout(3000);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const metric = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  const pid = process.pid;
  const t0 = await metric();
  const k0 = treeTicks(pid);
  const w0 = Date.now();
  await new Promise((r) => setTimeout(r, idleSeconds * 1000));
  const t1 = await metric();
  const k1 = treeTicks(pid);
  const wall = (Date.now() - w0) / 1000;
  console.log(`idle ${label} over ${wall.toFixed(1)} s: main thread ${((100 * (t1 - t0)) / wall).toFixed(2)} % ` +
              `of a core, all browser processes ${((100 * (k1 - k0)) / ticksPerSecond / wall).toFixed(2)} %`);
  await context.close();
}
await idle(pagePath, 'page');
await idle(baselinePath, 'bare page');
await browser.close();
