// The browser version's figures (run by bench/web_page.sh): size, load to first frame against a
// bare page (also on a slow machine, the CPU throttled 6x), and idle CPU.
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
// frame is on the canvas; every load in a fresh context, the two pages taken in turn. The page
// draws its start screen before the program has loaded; the program's own first frame (the
// same pixels) is timed as well, as the time from which the program answers.
async function firstFrame(file, program) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(pathToFileURL(file).href);
  await page.waitForFunction((key) => document.documentElement.dataset[key],
                             program ? 'programFrame' : 'firstFrame');
  const times = await page.evaluate(() => {
    const data = document.documentElement.dataset;
    return { first: Number(data.firstFrame), program: Number(data.programFrame) };
  });
  await context.close();
  return times;
}
await firstFrame(pagePath, true);
await firstFrame(baselinePath, false);  // warm-up: the browser's own start is not counted
const first = [];
const program = [];
const bare = [];
for (let i = 0; i < loads; ++i) {
  const times = await firstFrame(pagePath, true);
  first.push(times.first);
  program.push(times.program);
  bare.push((await firstFrame(baselinePath, false)).first);
}
const b = median(bare);
const spread = (values) => `min ${Math.min(...values).toFixed(1)}, max ${Math.max(...values).toFixed(1)}`;
console.log(`load to first frame, median of ${loads}: bare Emscripten page ${b.toFixed(1)} ms (${spread(bare)})`);
console.log(`  page, start screen on the canvas: ${median(first).toFixed(1)} ms (${spread(first)}), ` +
            `ratio ${(median(first) / b).toFixed(2)}`);
console.log(`  page, the program's own first frame: ${median(program).toFixed(1)} ms ` +
            `(${spread(program)}), ratio ${(median(program) / b).toFixed(2)}`);

// A slow machine (a low-end Chromebook): the same loads with the page's CPU throttled 6x
// (Chromium's CPU throttling, DevTools' "6x slowdown"): the start screen on the canvas, the first
// paint, and the program's own first frame, against the bare page; the loads taken in turn.
const slowRate = 6;
async function slowLoad(file, program) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowRate });
  await page.goto(pathToFileURL(file).href);
  await page.waitForFunction((key) => document.documentElement.dataset[key],
                             program ? 'programFrame' : 'firstFrame', { timeout: 60000 });
  const times = await page.evaluate(() => {
    const data = document.documentElement.dataset;
    const paint = performance.getEntriesByName('first-contentful-paint')[0];
    return { first: Number(data.firstFrame), program: Number(data.programFrame),
             paint: paint ? paint.startTime : NaN };
  });
  await context.close();
  return times;
}
{
  await slowLoad(pagePath, true);
  const slow = { first: [], paint: [], program: [], bare: [] };
  for (let i = 0; i < loads; ++i) {
    const times = await slowLoad(pagePath, true);
    slow.first.push(times.first);
    slow.paint.push(times.paint);
    slow.program.push(times.program);
    slow.bare.push((await slowLoad(baselinePath, false)).first);
  }
  const m = (values) => `${median(values).toFixed(1)} ms (${spread(values)})`;
  console.log(`slow machine, CPU ${slowRate}x throttled, median of ${loads}: bare Emscripten page ${m(slow.bare)}`);
  console.log(`  page, start screen on the canvas: ${m(slow.first)}; first paint ${m(slow.paint)}`);
  console.log(`  page, the program's own first frame: ${m(slow.program)}`);
}

// Idle CPU: the page's main thread (Chromium's task time) and every process of the browser
// (from /proc: the processes below this one, by their kind), over idleSeconds with the pointer
// resting on the screen; the two pages twice each, in turn.
const ticksPerSecond = 100;
function kindOf(pid) {
  try {
    const type = /--type=(\S+)/.exec(fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8'));
    return type ? type[1] : 'browser';
  } catch {
    return 'gone';
  }
}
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
  const byKind = new Map();
  for (const [pid, t] of ticks) {
    if (pid === rootPid) continue;  // the benchmark itself
    let q = pid;
    while (q && q !== rootPid) q = parents.get(q);
    if (q !== rootPid) continue;
    const kind = kindOf(pid);
    byKind.set(kind, (byKind.get(kind) || 0) + t);
  }
  return byKind;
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
  const percent = (ticks) => ((100 * ticks) / ticksPerSecond / wall).toFixed(2);
  let total = 0;
  const kinds = [];
  for (const [kind, t] of k1) {
    const used = t - (k0.get(kind) || 0);
    total += used;
    kinds.push(`${kind} ${percent(used)}`);
  }
  console.log(`idle ${label} over ${wall.toFixed(1)} s: main thread ${((100 * (t1 - t0)) / wall).toFixed(2)} % ` +
              `of a core; all browser processes ${percent(total)} % (${kinds.join(', ')})`);
  await context.close();
}
for (let round = 0; round < 2; ++round) {
  await idle(pagePath, 'page');
  await idle(baselinePath, 'bare page');
}
await browser.close();
