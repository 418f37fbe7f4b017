// The browser version's figures (run by bench/web_page.sh): size, load to first frame against a
// bare page (also on a slow machine, the CPU throttled 6x), the main thread's time per pointer
// move against a bare page, and idle CPU.
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import zlib from 'node:zlib';
import { chromium } from '../web/tests/node_modules/playwright-core/index.mjs';
import { chromiumPath } from '../web/tests/session.mjs';

const [pagePath, baselinePath, pointerBaselinePath, loadsArg, idleArg, movesArg] =
  process.argv.slice(2);
const loads = Number(loadsArg);
const idleSeconds = Number(idleArg);
const moves = Number(movesArg);
// With WAKUWAKU_BENCH_PROFILE set, the pointer moves over the graph are also profiled (the
// JavaScript and WebAssembly functions by their own time, and the main thread's tasks by kind);
// WAKUWAKU_BENCH_PROFILE=panel profiles the moves across the panel instead.
const profiling = Boolean(process.env.WAKUWAKU_BENCH_PROFILE);
const profiledPath = process.env.WAKUWAKU_BENCH_PROFILE === 'panel' ? 'panel' : 'graph';

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}
const spread = (values) =>
  `min ${Math.min(...values).toFixed(1)}, max ${Math.max(...values).toFixed(1)}`;

const html = fs.readFileSync(pagePath);
const gzip = zlib.gzipSync(html, { level: 9 });
console.log(`page ${path.basename(pagePath)}: ${html.length} bytes raw, ${gzip.length} bytes gzip -9`);

const browser = await chromium.launch({ executablePath: chromiumPath(), args: ['--mute-audio'] });

// The load average of the machine, printed with the figures: other programs running change them.
const load = () => fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
const m = (values) => `${median(values).toFixed(1)} ms (${spread(values)})`;

// Watches, from the start of each load, for the first animation frame after the canvas has been
// drawn (data-first-frame set): the frame that paints it, as the pupil first sees it. Its time is
// performance.now() as that frame begins to render (the callback of requestAnimationFrame).
const watchShown = () => {
  const tick = () => {
    const root = document.documentElement;
    if (root && root.dataset.firstFrame) {
      root.setAttribute('data-shown', String(performance.now()));
    } else {
      requestAnimationFrame(tick);
    }
  };
  requestAnimationFrame(tick);
};
// The times of one load, in ms from the start of the navigation: the canvas drawn (the stamp),
// the first frame painted after it, the first contentful paint, and the program's own frame.
async function loadTimes(page, program, timeout) {
  await page.waitForFunction((key) => document.documentElement.dataset[key] &&
                                      document.documentElement.dataset.shown,
                             program ? 'programFrame' : 'firstFrame', { timeout });
  // The first contentful paint is reported a little after the frame that made it.
  await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length,
                             null, { timeout: 2000 }).catch(() => {});
  return page.evaluate(() => {
    const data = document.documentElement.dataset;
    const paint = performance.getEntriesByName('first-contentful-paint')[0];
    return { drawn: Number(data.firstFrame), shown: Number(data.shown),
             program: Number(data.programFrame), paint: paint ? paint.startTime : NaN };
  });
}

// Load to first frame: every load in a fresh context, the two pages taken in turn. The page
// draws its start screen before the program has loaded; the start screen counts from the first
// painted frame that shows it; the program's own first frame (the same pixels) is timed as well,
// as the time from which the program answers.
async function firstFrame(file, program) {
  const context = await browser.newContext();
  await context.addInitScript(watchShown);
  const page = await context.newPage();
  await page.goto(pathToFileURL(file).href);
  const times = await loadTimes(page, program, 30000);
  await context.close();
  return times;
}
// Prints the loads of the page against the bare page's, side by side.
function printLoads(title, ours, bare) {
  const pick = (list, key) => list.map((t) => t[key]);
  const b = median(pick(bare, 'shown'));
  console.log(`${title}, median of ${ours.length} (load average after: ${load()})`);
  console.log(`  bare Emscripten page: first frame shown ${m(pick(bare, 'shown'))}, ` +
              `first contentful paint ${m(pick(bare, 'paint'))}, canvas drawn ` +
              `${m(pick(bare, 'drawn'))}`);
  console.log(`  page, start screen shown: ${m(pick(ours, 'shown'))}, ratio ` +
              `${(median(pick(ours, 'shown')) / b).toFixed(2)} (target 1.25); first ` +
              `contentful paint ${m(pick(ours, 'paint'))}, ratio ` +
              `${(median(pick(ours, 'paint')) / median(pick(bare, 'paint'))).toFixed(2)}`);
  console.log(`  page, start screen drawn on the canvas (before it is painted): ` +
              `${m(pick(ours, 'drawn'))}`);
  console.log(`  page, the program's own first frame: ${m(pick(ours, 'program'))}, ratio ` +
              `${(median(pick(ours, 'program')) / b).toFixed(2)}`);
}
if (loads > 0) {
  await firstFrame(pagePath, true);
  await firstFrame(baselinePath, false);  // warm-up: the browser's own start is not counted
  const ours = [];
  const bare = [];
  for (let i = 0; i < loads; ++i) {
    ours.push(await firstFrame(pagePath, true));
    bare.push(await firstFrame(baselinePath, false));
  }
  printLoads('load to first frame', ours, bare);
}

// A slow machine (a low-end Chromebook): the same loads with the page's CPU throttled 6x
// (Chromium's CPU throttling, DevTools' "6x slowdown"): the start screen on the canvas, the first
// paint, and the program's own first frame, against the bare page; the loads taken in turn.
const slowRate = 6;
async function slowLoad(file, program) {
  const context = await browser.newContext();
  await context.addInitScript(watchShown);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowRate });
  await page.goto(pathToFileURL(file).href);
  const times = await loadTimes(page, program, 60000);
  await context.close();
  return times;
}
if (loads > 0) {
  await slowLoad(pagePath, true);
  const ours = [];
  const bare = [];
  for (let i = 0; i < loads; ++i) {
    ours.push(await slowLoad(pagePath, true));
    bare.push(await slowLoad(baselinePath, false));
  }
  // The aim on a slow machine: the start screen within 300 ms, the program within 600 ms.
  printLoads(`slow machine, CPU ${slowRate}x throttled (targets: start screen 300 ms, ` +
             'program 600 ms)', ours, bare);
}

// Pointer moves: the main thread's busy time (Chromium's task time) per pointer move, with the
// pointer moved `moves` times, 20 ms apart, as a mouse moves; over the graph (where nothing but
// the pointer changes on the screen) and across the panel (the highlight and the help texts
// change), as is and with the CPU throttled 6x as on a slow school laptop. The bare page is a
// canvas of the same size whose pointer listener draws an 11 x 16 cursor: what the browser
// itself spends on delivering a move. The pages are taken in turn, nine rounds; the median.
// Beside the task time, which on a busy machine also counts the time the thread waited for a
// core, the main thread's CPU time (not with the CPU throttled: the throttle keeps it busy).
const movePaths = {
  // Screen pixels: along the graph area's middle, back and forth.
  graph: (i) => ({ x: 40 + ((i * 7) % 320), y: 120 + ((i * 3) % 160) }),
  // Across the coefficient panel's buttons, then the menu buttons, and back.
  panel: (i) => {
    const corners = [[480, 55], [560, 55], [560, 86], [480, 86], [440, 312], [600, 312],
                     [600, 372], [440, 372]];
    const t = ((i % 50) / 50) * (corners.length - 1);
    const k = Math.floor(t);
    const f = t - k;
    const [x0, y0] = corners[k];
    const [x1, y1] = corners[Math.min(k + 1, corners.length - 1)];
    return { x: Math.round(x0 + (x1 - x0) * f), y: Math.round(y0 + (y1 - y0) * f) };
  }
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// The CPU time of the renderers' main threads (each process's first thread), in ns, from /proc,
// by process.
function rendererMainNs() {
  const times = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry) || kindOf(entry) !== 'renderer') continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/task/${entry}/schedstat`, 'utf8');
      times.set(entry, Number(stat.split(' ')[0]));
    } catch { /* gone */ }
  }
  return times;
}
// The CPU time between two readings of the processes there at both.
function cpuNsBetween(before, after) {
  let total = 0;
  for (const [pid, t] of after) if (before.has(pid)) total += t - before.get(pid);
  return total;
}
// With `withoutMirror` the page's text mirror and live regions are left out of the layout
// (display: none, as no pupil's page has it: they are then hidden from screen readers too), so
// that what laying them out costs shows as the difference.
async function pointerMoves(file, pathName, throttle, profile, withoutMirror = false) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  await page.goto(pathToFileURL(file).href);
  await page.waitForFunction((key) => document.documentElement.dataset[key],
                             file === pagePath ? 'programFrame' : 'firstFrame');
  if (withoutMirror) {
    await page.addStyleTag({
      content: '#text-mirror, #text-changes, #announce { display: none !important; }'
    });
  }
  const box = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const at = (p) => [box.left + ((p.x + 0.5) * box.width) / 640,
                     box.top + ((p.y + 0.5) * box.height) / 400];
  const where = movePaths[pathName];
  // Warm-up: the same moves once, not timed, so that what is timed is the page as it runs after
  // a few seconds of use: the browser compiles WebAssembly and script in a quick tier first and
  // moves the code that runs often to its optimizing tier later.
  for (let i = 0; i < moves; ++i) {
    await page.mouse.move(...at(where(i)));
    await sleep(20);
  }
  await page.mouse.move(...at(where(moves - 1)));
  await sleep(1500);  // the program settles: its first idle poll
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  if (throttle !== 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  const metric = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  if (profile) {
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
    await cdp.send('Tracing.start', {
      categories: 'toplevel,devtools.timeline,disabled-by-default-devtools.timeline',
      transferMode: 'ReturnAsStream'
    });
    await cdp.send('Profiler.start');
  }
  const t0 = await metric();
  const c0 = rendererMainNs();
  const start = Date.now();
  for (let i = 0; i < moves; ++i) {
    const due = start + 20 * i;
    const wait = due - Date.now();
    if (wait > 0) await sleep(wait);
    await page.mouse.move(...at(where(i)));
  }
  // What the last moves started is finished before the time is read.
  await sleep(300);
  const t1 = await metric();
  const c1 = rendererMainNs();
  let report = null;
  if (profile) report = await profileReport(cdp);
  if (throttle !== 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await context.close();
  return { perMove: (1000 * (t1 - t0)) / moves, cpuPerMove: cpuNsBetween(c0, c1) / 1e6 / moves, report };
}
async function profileReport(cdp) {
  const { profile } = await cdp.send('Profiler.stop');
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const self = new Map();
  // The own time by where it runs: the program's WebAssembly (its functions come from a script
  // of no name of its own), the page's script, and the browser's own work.
  const where = new Map();
  const deltas = profile.timeDeltas;
  for (let i = 0; i < profile.samples.length; ++i) {
    const node = byId.get(profile.samples[i]);
    const f = node.callFrame;
    const name = `${f.functionName || '(anonymous)'}${f.url ? ' ' + path.basename(f.url) : ''}`;
    const ms = (deltas[i + 1] || 0) / 1000;
    self.set(name, (self.get(name) || 0) + ms);
    const kind = f.url && !/\.html$/.test(f.url) ? 'WebAssembly'
      : f.url ? 'script' : `browser ${f.functionName || '(anonymous)'}`;
    where.set(kind, (where.get(kind) || 0) + ms);
  }
  const tracingDone = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.end');
  const { stream } = await tracingDone;
  let text = '';
  for (;;) {
    const chunk = await cdp.send('IO.read', { handle: stream });
    text += chunk.data;
    if (chunk.eof) break;
  }
  await cdp.send('IO.close', { handle: stream });
  const events = JSON.parse(text).traceEvents || JSON.parse(text);
  // The main thread's tasks by kind: the time of the events directly inside each task.
  const main = events.find((e) => e.name === 'thread_name' && e.args &&
                                  e.args.name === 'CrRendererMain');
  const kinds = new Map();
  const complete = events
    .filter((e) => e.ph === 'X' && main && e.pid === main.pid && e.tid === main.tid)
    .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  let task = null;
  let inner = [];
  const flush = () => {
    if (!task) return;
    let covered = 0;
    let end = -1;
    for (const e of inner) {
      if (e.ts < end) continue;  // nested in the one before
      kinds.set(e.name, (kinds.get(e.name) || 0) + e.dur / 1000);
      covered += e.dur;
      end = e.ts + e.dur;
    }
    kinds.set('(task, other)', (kinds.get('(task, other)') || 0) + (task.dur - covered) / 1000);
  };
  for (const e of complete) {
    if (e.name === 'RunTask' || e.name === 'ThreadControllerImpl::RunTask') {
      if (task && e.ts < task.ts + task.dur) continue;
      flush();
      task = e;
      inner = [];
    } else if (task && e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur) {
      inner.push(e);
    }
  }
  flush();
  const top = (m, n) => [...m].filter(([k]) => k !== '(idle)').sort((a, b) => b[1] - a[1])
    .slice(0, n);
  return { functions: top(self, 25), tasks: top(kinds, 12), where: top(where, 8) };
}
if (moves > 0) {
  // Rounds of each page in turn (WAKUWAKU_BENCH_ROUNDS, default 9): a page's figure varies by a
  // third from one round to the next on a shared machine, so the median of many is taken.
  const rounds = Number(process.env.WAKUWAKU_BENCH_ROUNDS || 9);
  const paths = process.env.WAKUWAKU_BENCH_PATHS ? JSON.parse(process.env.WAKUWAKU_BENCH_PATHS)
                                                 : [['graph', [1, 6]], ['panel', [1, 6]]];
  for (const [pathName, throttles] of paths) {
    for (const throttle of throttles) {
      // Over the panel the page is also measured without its text mirror laid out, in turn
      // with the other two.
      const mirrorApart = pathName === 'panel';
      const ours = [];
      const bares = [];
      const unmirrored = [];
      for (let round = 0; round < rounds; ++round) {
        ours.push(await pointerMoves(pagePath, pathName, throttle, false));
        bares.push(await pointerMoves(pointerBaselinePath, pathName, throttle, false));
        if (mirrorApart) unmirrored.push(await pointerMoves(pagePath, pathName, throttle, false, true));
      }
      const o = median(ours.map((r) => r.perMove));
      const b = median(bares.map((r) => r.perMove));
      const oc = median(ours.map((r) => r.cpuPerMove));
      const bc = median(bares.map((r) => r.cpuPerMove));
      const list = (values) => values.map((r) => r.perMove.toFixed(2)).join(' ');
      const cpu = throttle === 1 ? `; CPU time ${oc.toFixed(2)} against ${bc.toFixed(2)} ms, ` +
                                   `ratio ${(oc / bc).toFixed(2)}` : '';
      const target = pathName === 'panel' ? 1.5 : 1.25;
      console.log(`pointer move over the ${pathName}, ` +
                  `CPU ${throttle === 1 ? 'as is' : `throttled ${throttle}x`}, main thread per ` +
                  `move, median of ${rounds} x ${moves} moves (load average after: ${load()}): ` +
                  `page ${o.toFixed(2)} ms (${list(ours)}), bare page ${b.toFixed(2)} ms ` +
                  `(${list(bares)}), ratio ${(o / b).toFixed(2)} (target ${target})${cpu}`);
      if (mirrorApart) {
        const u = median(unmirrored.map((r) => r.perMove));
        console.log(`  the page without its text mirror laid out: ${u.toFixed(2)} ms ` +
                    `(${list(unmirrored)}), ratio ${(u / b).toFixed(2)}; the mirror's layout ` +
                    `about ${(o - u).toFixed(2)} ms a move`);
      }
    }
  }
  if (profiling) {
    for (const file of [pagePath, pointerBaselinePath]) {
      const { report } = await pointerMoves(file, profiledPath, 1, true);
      console.log(`profile of ${moves} moves over the ${profiledPath}, ${path.basename(file)}: ` +
                  'own time, ms');
      const print = ([name, ms]) => console.log(`  ${ms.toFixed(1).padStart(7)}  ${name}`);
      report.functions.forEach(print);
      console.log('  own time by where it runs, ms');
      report.where.forEach(print);
      console.log('  main thread by kind of work, ms');
      report.tasks.forEach(print);
    }
  }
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
for (let round = 0; round < (idleSeconds > 0 ? 2 : 0); ++round) {
  await idle(pagePath, 'page');
  await idle(baselinePath, 'bare page');
}
await browser.close();
