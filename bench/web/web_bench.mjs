// The site's budgets, each against a reference measured in the same run (headless Chromium,
// the site served on 127.0.0.1 by web/tools/serve.mjs, gzip as a production server sends):
//   - first stage frame on screen after navigation (budget 1.0 s); reference: the least a
//     WebAssembly page does to show a canvas frame (reference_page.cpp)
//   - bytes transferred before that frame, compressed (budget 1.5 MB); same reference
//   - main-thread time per display frame of a running timed drill (budget 6 ms), on a laptop
//     page and a phone's; reference: the reference page presenting a canvas of the same size
//     at the same 24 frames a second
// Each load is cold (a fresh browser context, no cache); the median of the runs is reported.
//
//   node bench/web/web_bench.mjs [--runs N]    (GN_SITE_DIR, GN_WEB_BENCH_DIR: the two sites)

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

const laptop = { width: 1280, height: 720, deviceScaleFactor: 1 };
const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/** A cold load of `address`: when the first frame was shown, and the bytes that came before it. */
async function coldLoad(browser, address) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setCacheEnabled(false);
  await page.setViewport(laptop);
  await page.goto(address);
  await page.waitForFunction(() => performance.getEntriesByName('gn-first-frame').length > 0, { timeout: 20000 });
  const result = await page.evaluate(() => {
    const shown = performance.getEntriesByName('gn-first-frame')[0].startTime;
    const navigation = performance.getEntriesByType('navigation')[0];
    const before = performance.getEntriesByType('resource').filter((r) => r.responseEnd <= shown);
    return {
      shown,
      bytes: navigation.transferSize + before.reduce((sum, r) => sum + r.transferSize, 0),
      files: before.length + 1,
    };
  });
  // For the app: when its sound (synthesiser and SoundFont) is ready, counted from navigation.
  result.soundReady = await page
    .waitForFunction(() => window.gnSound && window.gnSound.ready && performance.now(), { timeout: 20000, polling: 50 })
    .then((handle) => handle.jsonValue())
    .catch(() => null);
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
try {
  const app = [];
  const ref = [];
  for (let i = 0; i < runs; ++i) {
    app.push(await coldLoad(browser, appAddress));
    ref.push(await coldLoad(browser, referenceAddress));
  }
  const line = (what, value, unit, budget, refValue) =>
    console.log(`${what.padEnd(58)} ${value.toFixed(unit === 'KB' ? 0 : 1).padStart(8)} ${unit}` +
      `   budget ${budget} ${unit}   reference ${refValue.toFixed(unit === 'KB' ? 0 : 1)} ${unit}   ratio ${(value / refValue).toFixed(1)}`);
  console.log(`machine: ${(await browser.version())}, ${runs} cold loads each, medians`);
  line('first stage frame after navigation', median(app.map((r) => r.shown)), 'ms', 1000, median(ref.map((r) => r.shown)));
  line(`transfer before the first frame (${app[0].files} files, gzip)`, median(app.map((r) => r.bytes)) / 1024, 'KB', 1536,
    median(ref.map((r) => r.bytes)) / 1024);
  const sound = app.map((r) => r.soundReady).filter((v) => v !== null);
  if (sound.length > 0) console.log(`sound ready (synthesiser + 5.7 MB SoundFont) after navigation   ${median(sound).toFixed(0)} ms   (taps work from the first frame)`);
  for (const [name, viewport] of [['laptop 1280×720 ×1', laptop], ['phone 844×390 ×3', phone]]) {
    const drill = [];
    const floor = [];
    for (let i = 0; i < 3; ++i) {
      drill.push(await timedDrillFrame(browser, appAddress, viewport));
      floor.push(await referenceFrame(browser, referenceAddress, viewport));
    }
    if (!drill.every((d) => d.running)) throw new Error('the drill ended while it was measured');
    line(`timed drill, main thread per display frame, ${name}`, median(drill.map((d) => d.task)), 'ms', 6,
      median(floor.map((f) => f.task)));
    line(`  of which the page's script (the app's wasm)`, median(drill.map((d) => d.script)), 'ms', 6,
      median(floor.map((f) => f.script)));
  }
} finally {
  await browser.close();
  site.close();
  reference.close();
}
