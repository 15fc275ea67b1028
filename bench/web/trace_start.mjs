// A Chromium trace of one cold load of the site, from navigation to its first stage frame:
// when each of its files came, and the page's main-thread tasks longer than 2 ms with what ran
// in each, for finding what the first frame waits for (not a benchmark: one load, no reference).
//
//   node bench/web/trace_start.mjs [--phone] [--out trace.json]   (GN_SITE_DIR: the site)

import { writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium } from '../../web/tools/chromium.mjs';
import { serveSite } from '../../web/tools/serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
const phone = args.includes('--phone'); // the benchmark's phone: CPU 4× slower, 1.6 Mbit/s, 150 ms
const out = args.includes('--out') ? args[args.indexOf('--out') + 1] : null;
const siteDir = process.env.GN_SITE_DIR || join(root, 'build/web');

const site = await serveSite(siteDir, 0);
const browser = await launchChromium();
try {
  // One load first, not traced: the server has compressed what it compresses itself.
  const warm = await browser.createBrowserContext();
  const warmPage = await warm.newPage();
  await warmPage.goto(`http://127.0.0.1:${site.address().port}/`);
  await warmPage.waitForFunction(() => performance.getEntriesByName('gn-first-frame').length > 0, { timeout: 60000 });
  await warm.close();

  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
  if (phone) {
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
      { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  }
  await page.tracing.start({ categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8', 'v8.wasm', 'blink.user_timing', 'loading', 'toplevel', 'disabled-by-default-v8.compile'] });
  await page.goto(`http://127.0.0.1:${site.address().port}/`);
  await page.waitForFunction(() => performance.getEntriesByName('gn-first-frame').length > 0, { timeout: 60000 });
  const shown = await page.evaluate(() => performance.getEntriesByName('gn-first-frame')[0].startTime);
  await new Promise((r) => setTimeout(r, 300));
  const trace = JSON.parse(new TextDecoder().decode(await page.tracing.stop()));
  if (out) writeFileSync(out, JSON.stringify(trace));
  const events = trace.traceEvents;
  // The page's renderer: the one whose main thread marked the first frame.
  const mark = events.find((e) => e.name === 'gn-first-frame');
  const { pid, tid } = mark;
  const start = Math.min(...events.filter((e) => e.pid === pid && e.name === 'navigationStart').map((e) => e.ts));
  const end = mark.ts;
  console.log(`first frame at ${shown.toFixed(1)} ms (performance.now)`);
  // When each of the site's files was asked for and came (ms from navigation).
  const requests = new Map();
  for (const e of events) {
    const data = e.args?.data;
    if (e.name === 'ResourceSendRequest' && data?.url?.startsWith(`http://127.0.0.1:${site.address().port}/`)) {
      requests.set(data.requestId, { file: data.url.split('/').pop() || '/', sent: e.ts });
    } else if (e.name === 'ResourceFinish' && requests.has(data?.requestId)) {
      Object.assign(requests.get(data.requestId), { done: e.ts, bytes: data.encodedDataLength });
    }
  }
  for (const r of [...requests.values()].filter((r) => r.sent <= end)) {
    console.log(`  ${r.file.padEnd(32)} asked ${((r.sent - start) / 1000).toFixed(1).padStart(7)} ms, in ${((r.done - start) / 1000).toFixed(1).padStart(7)} ms, ${r.bytes} B`);
  }
  const tasks = events.filter((e) => e.pid === pid && e.tid === tid && e.ph === 'X' && e.name === 'RunTask' && e.ts + e.dur >= start && e.ts <= end + 50e3);
  let busy = 0;
  for (const task of tasks) {
    busy += task.dur;
    if (task.dur < 2000) continue;
    const inside = events.filter((e) => e.pid === pid && e.tid === tid && e.ph === 'X' && e.ts >= task.ts && e.ts + (e.dur || 0) <= task.ts + task.dur && e !== task && (e.dur || 0) >= 500);
    const what = new Map();
    for (const e of inside) {
      const name = e.name === 'FunctionCall' || e.name === 'EvaluateScript' || e.name === 'v8.compile' ?
        `${e.name} ${(e.args?.data?.url || e.args?.data?.functionName || '').split('/').pop()}` : e.name;
      what.set(name, (what.get(name) || 0) + e.dur);
    }
    const top = [...what].sort((a, b) => b[1] - a[1]).slice(0, 8).map(([n, d]) => `${n} ${(d / 1000).toFixed(1)}`).join('; ');
    console.log(`${((task.ts - start) / 1000).toFixed(1).padStart(7)} ms  task ${(task.dur / 1000).toFixed(1).padStart(6)} ms  ${top}`);
  }
  console.log(`main thread busy in tasks until the first frame: ${(busy / 1000).toFixed(1)} ms; first frame mark at ${((end - start) / 1000).toFixed(1)} ms after navigationStart`);
} finally {
  await browser.close();
  site.close();
}
