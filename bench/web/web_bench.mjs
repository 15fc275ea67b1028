// The site's budgets, each against a reference measured in the same run (headless Chromium,
// the site served on 127.0.0.1 by web/tools/serve.mjs, gzip as a production server sends):
//   - on a mid-range phone's network and CPU (Chromium's throttling: CPU 4× slower, 1.6 Mbit/s
//     down, 150 ms latency): first stage frame after navigation (budget 2.0 s), the sound
//     ready (budget 4.0 s) and all of the app's code in (the part its start does not run comes
//     after the sound); reference: the least a WebAssembly page does to show a canvas frame
//     (reference_page.cpp), throttled the same way
//   - unthrottled: the first stage frame (budget 2 × the reference's)
//   - bytes transferred before the first frame (budget 450 KB) and in the whole cold load, the
//     sound included (budget 1.2 MB); a second visit (the same browser, its cache kept)
//   - unthrottled: the page's main thread's own time (CPU, from a Chromium trace) from
//     navigation to the first stage frame, which the machine's load moves less than the wall
//     clock's; reference: the reference page's
//   - main-thread time per display frame of a running timed drill (budget 6 ms), on a laptop
//     page and a phone's; reference: the reference page presenting a canvas of the same size
//     at the same 24 frames a second
// Each load is cold (a fresh browser context, no cache); the median of the runs is reported.
// With --before DIR, an earlier build of the site is loaded too, in turn with this one and the
// reference, and its loads are reported beside them ("before"), so that a change is measured
// against what it changed under the same load of the machine.
//
//   node bench/web/web_bench.mjs [--runs N] [--before DIR]   (GN_SITE_DIR, GN_WEB_BENCH_DIR: the two sites)

import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium } from '../../web/tools/chromium.mjs';
import { serveSite } from '../../web/tools/serve.mjs';
import { openSitePage } from '../../web/tools/site_page.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
const runs = args.includes('--runs') ? Number(args[args.indexOf('--runs') + 1]) : 5;
const siteDir = process.env.GN_SITE_DIR || join(root, 'build/web');
const referenceDir = process.env.GN_WEB_BENCH_DIR || join(root, 'build/web-bench');
const beforeDir = args.includes('--before') ? args[args.indexOf('--before') + 1] : null;

const laptop = { width: 1280, height: 720, deviceScaleFactor: 1 };
const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/** A mid-range phone on a mobile network, as Chromium's DevTools throttle one. */
const kPhoneNetwork = { offline: false, latency: 150, downloadThroughput: (1.6e6 / 8), uploadThroughput: (750e3 / 8) };
const kPhoneCpuSlowdown = 4;

/** Bytes that came over the network for the page so far, and how many files. */
const transferSoFar = (page, before = Infinity) => page.evaluate((until) => {
  const navigation = performance.getEntriesByType('navigation')[0];
  const files = performance.getEntriesByType('resource').filter((r) => r.responseEnd <= until);
  return { bytes: navigation.transferSize + files.reduce((sum, r) => sum + r.transferSize, 0), files: files.length + 1 };
}, before);

/**
 * A cold load of `address` (throttled like a phone when `throttled`): when the first frame
 * was shown and the bytes that came before it; for the app, when its sound was ready, the
 * bytes of the whole load, and those of a second visit in the same browser.
 */
async function coldLoad(browser, address, { throttled = false, app = false } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(laptop);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  if (throttled) {
    await cdp.send('Network.emulateNetworkConditions', kPhoneNetwork);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: kPhoneCpuSlowdown });
  }
  await page.goto(address);
  await page.waitForFunction(() => performance.getEntriesByName('gn-first-frame').length > 0, { timeout: 60000 });
  const shown = await page.evaluate(() => performance.getEntriesByName('gn-first-frame')[0].startTime);
  const result = { shown, ...(await transferSoFar(page, shown)) };
  if (app) {
    // The sound (synthesiser and SoundFont) loads once the first frame is shown, then the rest
    // of the app's code (what a tap on the lessons needs); both counted from navigation.
    [result.soundReady, result.codeIn] = await Promise.all([
      page.waitForFunction(() => window.gnSound && window.gnSound.ready && performance.now(), { timeout: 60000, polling: 50 }),
      page.waitForFunction(() => performance.getEntriesByName('gn-code-complete')[0]?.startTime, { timeout: 60000, polling: 50 }),
    ].map((waiting) => waiting.then((handle) => handle.jsonValue())));
    result.wholeBytes = (await transferSoFar(page)).bytes;
    await page.reload();
    await page.waitForFunction(() => window.gnSound && window.gnSound.ready, { timeout: 60000, polling: 50 });
    result.secondVisitBytes = (await transferSoFar(page)).bytes;
  }
  await context.close();
  return result;
}

/**
 * Main-thread time per display frame (24 a second) over `seconds` of the page as it is: all
 * of it (`task`: the page's script and the browser's own work for the page, its canvas
 * included) and the script's part (`script`: the app's WebAssembly and its page scripts).
 */
async function mainThreadPerFrame(page, seconds = 3) {
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const m0 = await metrics();
  const w0 = Date.now();
  await sleep(seconds * 1000);
  const m1 = await metrics();
  const frames = ((Date.now() - w0) / 1000) * 24;
  await cdp.detach();
  return {
    task: ((m1.TaskDuration - m0.TaskDuration) * 1000) / frames,
    script: ((m1.ScriptDuration - m0.ScriptDuration) * 1000) / frames,
  };
}

async function timedDrillFrame(browser, address, viewport) {
  const { page, ask, until, tap } = await openSitePage(browser, address, viewport);
  const content = 'contentLoader/ContentRoot';
  const launcher = `${content}/section_menu/launcher_1_con`;
  await tap('button_1');
  await until(`frame ${content}`, '= 1');
  await tap(`${content}/btn_zoom_esp`);
  await until(`frame ${content}`, '= 2');
  await tap(`${content}/btn_esp`);
  await until(`frame ${content}`, '= 5');
  await tap(`${launcher}/btn_notas_jalar`);
  const screen = `${launcher}/@mc_ej_esp_con1`;
  await until(`exists ${screen}/btn_play_ej_esp_1`, '= yes');
  await tap(`${screen}/btn_play_ej_esp_1`);
  await until(`exists ${screen}/btn_E4`, '= yes');
  await page.mouse.move(0, 0);
  const time = await mainThreadPerFrame(page);
  const running = (await ask(`exists ${screen}`)) === '= yes';
  await page.close();
  return { ...time, running };
}

/**
 * A cold load traced by Chromium (unthrottled, not among the timed loads: tracing slows the
 * page): the CPU time of the page's main thread from navigation to its first frame, that of
 * each task it ran (and of each microtask checkpoint run outside one) summed.
 */
async function mainThreadUntilFirstFrame(browser, address) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(laptop);
  await page.tracing.start({ categories: ['toplevel', 'blink.user_timing'] });
  await page.goto(address);
  await page.waitForFunction(() => performance.getEntriesByName('gn-first-frame').length > 0, { timeout: 60000 });
  const events = JSON.parse(new TextDecoder().decode(await page.tracing.stop())).traceEvents;
  await context.close();
  const mark = events.find((e) => e.name === 'gn-first-frame');
  const navigation = mark.ts - mark.args.data.startTime * 1000; // the trace's clock, in µs
  const work = events
    .filter((e) => e.pid === mark.pid && e.tid === mark.tid && e.ph === 'X' && e.ts >= navigation && e.ts <= mark.ts &&
      (e.name === 'ThreadControllerImpl::RunTask' || e.name === 'BlinkScheduler_PerformMicrotaskCheckpoint'))
    .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  let busy = 0;
  let end = -Infinity;
  for (const e of work) {
    if (e.ts < end) continue; // inside a task already counted
    busy += e.tdur ?? e.dur;
    end = e.ts + e.dur;
  }
  return busy / 1000;
}

async function referenceFrame(browser, address, viewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto(address);
  await page.waitForFunction(() => performance.getEntriesByName('gn-first-frame').length > 0);
  const ms = await mainThreadPerFrame(page);
  await page.close();
  return ms;
}

const site = await serveSite(siteDir, 0);
const reference = await serveSite(referenceDir, 0);
const browser = await launchChromium();
const appAddress = `http://127.0.0.1:${site.address().port}/`;
const referenceAddress = `http://127.0.0.1:${reference.address().port}/`;
const before = beforeDir ? await serveSite(beforeDir, 0) : null;
const beforeAddress = before ? `http://127.0.0.1:${before.address().port}/` : null;
try {
  const line = (what, value, unit, budget, refValue) => {
    // Milliseconds in the seconds: an unthrottled first frame takes a tenth of one.
    const digits = unit === 'KB' ? 0 : unit === 's' ? 3 : 1;
    const ref = refValue === null ? '—' : `${refValue.toFixed(digits)} ${unit}`;
    const ratio = refValue === null ? '—' : (value / refValue).toFixed(1);
    console.log(`${what.padEnd(64)} ${value.toFixed(digits).padStart(8)} ${unit}   budget ${budget}   reference ${ref}   ratio ${ratio}`);
  };
  console.log(`machine: ${(await browser.version())}, ${runs} cold loads each, medians`);
  // One load of each first, not counted: the server has compressed what it compresses itself.
  await coldLoad(browser, appAddress, { app: true });
  await coldLoad(browser, referenceAddress);
  if (before) await coldLoad(browser, beforeAddress, { app: true });
  for (const throttled of [true, false]) {
    const app = [];
    const ref = [];
    const earlier = [];
    for (let i = 0; i < runs; ++i) {
      app.push(await coldLoad(browser, appAddress, { throttled, app: true }));
      ref.push(await coldLoad(browser, referenceAddress, { throttled }));
      if (before) earlier.push(await coldLoad(browser, beforeAddress, { throttled, app: true }));
    }
    const s = (ms) => ms / 1000;
    const kb = (bytes) => bytes / 1024;
    const how = throttled ? `phone (CPU ${kPhoneCpuSlowdown}×, 1.6 Mbit/s, 150 ms)` : 'unthrottled';
    line(`first stage frame after navigation, ${how}`, s(median(app.map((r) => r.shown))), 's',
      throttled ? '2.0 s' : '2 × reference', s(median(ref.map((r) => r.shown))));
    line(`sound ready after navigation, ${how}`, s(median(app.map((r) => r.soundReady))), 's',
      throttled ? '4.0 s' : '—', null);
    line(`all of the app's code in after navigation, ${how}`, s(median(app.map((r) => r.codeIn))), 's', '—', null);
    if (before) {
      line(`  before: first stage frame, ${how}`, s(median(earlier.map((r) => r.shown))), 's', '—',
        s(median(ref.map((r) => r.shown))));
      line(`  before: sound ready, ${how}`, s(median(earlier.map((r) => r.soundReady))), 's', '—', null);
      line(`  before: all of the code in, ${how}`, s(median(earlier.map((r) => r.codeIn))), 's', '—', null);
      if (!throttled) {
        line(`  before: transfer before the first frame (${earlier[0].files} files)`, kb(median(earlier.map((r) => r.bytes))),
          'KB', '—', kb(median(ref.map((r) => r.bytes))));
        line('  before: transfer of the whole cold load', kb(median(earlier.map((r) => r.wholeBytes))), 'KB', '—', null);
      }
    }
    if (throttled) continue;
    line(`transfer before the first frame (${app[0].files} files, compressed)`, kb(median(app.map((r) => r.bytes))), 'KB', '450 KB',
      kb(median(ref.map((r) => r.bytes))));
    line('transfer of the whole cold load, sound included', kb(median(app.map((r) => r.wholeBytes))), 'KB', '1.2 MB', null);
    line('transfer of a second visit (cache kept: 304s)', kb(median(app.map((r) => r.secondVisitBytes))), 'KB', '—', null);
  }

  {
    const app = [];
    const ref = [];
    const earlier = [];
    for (let i = 0; i < runs; ++i) {
      app.push(await mainThreadUntilFirstFrame(browser, appAddress));
      ref.push(await mainThreadUntilFirstFrame(browser, referenceAddress));
      if (before) earlier.push(await mainThreadUntilFirstFrame(browser, beforeAddress));
    }
    line('main thread\'s own time until the first stage frame, unthrottled', median(app), 'ms', '—', median(ref));
    if (before) line('  before: the same', median(earlier), 'ms', '—', median(ref));
  }

  for (const [name, viewport] of [['laptop 1280×720 ×1', laptop], ['phone 844×390 ×3', phone]]) {
    const drill = [];
    const floor = [];
    for (let i = 0; i < 3; ++i) {
      drill.push(await timedDrillFrame(browser, appAddress, viewport));
      floor.push(await referenceFrame(browser, referenceAddress, viewport));
    }
    if (!drill.every((d) => d.running)) throw new Error('the drill ended while it was measured');
    line(`timed drill, main thread per display frame, ${name}`, median(drill.map((d) => d.task)), 'ms', '6 ms',
      median(floor.map((f) => f.task)));
    line(`  of which the page's script (the app's wasm)`, median(drill.map((d) => d.script)), 'ms', '—',
      median(floor.map((f) => f.script)));
  }
} finally {
  await browser.close();
  site.close();
  reference.close();
  before?.close();
}
