// Splits the app's WebAssembly in two, so that the first frame waits only for the code its
// start runs: the linker's output is instrumented (emscripten's SPLIT_MODULE), run in headless
// Chromium from navigation to a few seconds after the first frame, with its sound loaded and
// the pointer moved over it, on a laptop's page and a phone's (landscape and upright), and the
// functions that ran stay in guitar-notes.wasm; the rest (the lessons, the console, the
// progress store's SQLite, ...) go to guitar-notes.deferred.wasm, which the page fetches once
// the first frame is shown (web/site/app.js).
//
//   node web/tools/split_code.mjs stage --code DIR --site SITE --work WORK
//       WORK: a site to profile in, the built site's page, fonts and sound with the
//       instrumented code (its site.json is written next, by site_manifest.cmake)
//   node web/tools/split_code.mjs split --code DIR --site SITE --work WORK
//       profiles the app in WORK and writes guitar-notes.js (minified by terser),
//       guitar-notes.wasm and guitar-notes.deferred.wasm into SITE
// DIR holds what the linker wrote: guitar-notes.js, guitar-notes.wasm (instrumented) and
// guitar-notes.wasm.orig (the whole code).

import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { minify } from 'terser';
import { launchChromium } from './chromium.mjs';
import { serveSite } from './serve.mjs';

const [mode, ...rest] = process.argv.slice(2);
const option = (name) => {
  const at = rest.indexOf(`--${name}`);
  if (at < 0 || !rest[at + 1]) {
    console.error('usage: node web/tools/split_code.mjs stage|split --code DIR --site SITE --work WORK');
    process.exit(2);
  }
  return rest[at + 1];
};
const code = option('code');
const site = option('site');
const work = option('work');
const kCodeFiles = ['guitar-notes.js', 'guitar-notes.wasm', 'guitar-notes.deferred.wasm'];

/** The pages the start is profiled on: what runs before and after a first frame differs with the page's size. */
const kViewports = [
  { width: 1280, height: 720, deviceScaleFactor: 1 },
  { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
  { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  { width: 1024, height: 768, deviceScaleFactor: 2 },
];
/** How long the app runs after its sound is ready, still, before its profile is taken. */
const kSettleMilliseconds = 1500;

function* siteFiles(folder) {
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) yield* siteFiles(path);
    else if (entry.isFile()) yield path;
  }
}

/** WORK: the site's files as built so far, without its code, brotli copies or worker; the instrumented code. */
function stage() {
  rmSync(work, { recursive: true, force: true });
  for (const file of siteFiles(site)) {
    const name = relative(site, file);
    if (name.endsWith('.br') || name === 'sw.js' || name === '.precompressed' || kCodeFiles.includes(name)) continue;
    mkdirSync(join(work, name, '..'), { recursive: true });
    copyFileSync(file, join(work, name));
  }
  copyFileSync(join(code, 'guitar-notes.js'), join(work, 'guitar-notes.js'));
  copyFileSync(join(code, 'guitar-notes.wasm'), join(work, 'guitar-notes.wasm'));
}

/** One run of the instrumented app on `viewport`: the profile it writes (which functions ran, and when first). */
async function profileOn(browser, address, viewport) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.setViewport(viewport);
    // The instance, for its profile export: the page keeps it to itself.
    await page.evaluateOnNewDocument(() => {
      const instantiate = WebAssembly.instantiateStreaming;
      WebAssembly.instantiateStreaming = async (...args) => {
        const result = await instantiate(...args);
        globalThis.gnProfiledInstance = result.instance;
        return result;
      };
    });
    await page.goto(address);
    await page.waitForFunction(() => performance.getEntriesByName('gn-first-frame').length > 0, { timeout: 60000 });
    await page.waitForFunction(() => globalThis.gnSound && (globalThis.gnSound.ready || globalThis.gnSound.failed),
                               { timeout: 60000 });
    await page.mouse.move(viewport.width / 2, viewport.height / 2, { steps: 8 });
    await new Promise((done) => setTimeout(done, kSettleMilliseconds));
    if (errors.length > 0) throw new Error(`the instrumented app failed: ${errors.join('; ')}`);
    const bytes = await page.evaluate(() => {
      const { exports } = globalThis.gnProfiledInstance;
      const memory = Object.values(exports).find((value) => value instanceof WebAssembly.Memory);
      // Written past the app's heap, in pages of its own.
      const room = 1 << 20;
      const at = memory.buffer.byteLength;
      memory.grow(room / 65536);
      const length = exports.__write_profile(at, room);
      return Array.from(new Uint8Array(memory.buffer, at, length));
    });
    return Buffer.from(bytes);
  } finally {
    await context.close();
  }
}

async function split() {
  const server = await serveSite(work, 0);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchChromium();
  const profiles = [];
  try {
    for (const [i, viewport] of kViewports.entries()) {
      const file = join(work, `start-${i}.profile`);
      writeFileSync(file, await profileOn(browser, address, viewport));
      profiles.push(file);
    }
  } finally {
    await browser.close();
    server.close();
  }
  const merged = join(work, 'start.profile');
  execFileSync('wasm-split', ['--merge-profiles', ...profiles, '-o', merged], { stdio: 'inherit' });
  const primary = join(work, 'primary.wasm');
  const deferred = join(work, 'deferred.wasm');
  execFileSync('wasm-split', [join(code, 'guitar-notes.wasm.orig'), `--profile=${merged}`, '-o1', primary, '-o2', deferred,
                              '--enable-mutable-globals', '--enable-sign-ext', '--quiet'], { stdio: 'inherit' });
  // Into the site whole: each file written beside its place and renamed there.
  const place = (from, name) => {
    copyFileSync(from, join(site, `${name}.part`));
    renameSync(join(site, `${name}.part`), join(site, name));
  };
  place(primary, 'guitar-notes.wasm');
  place(deferred, 'guitar-notes.deferred.wasm');
  // emscripten's script, minified further (local names, dead branches): it comes before the first frame.
  const script = join(work, 'guitar-notes.min.js');
  const minified = await minify(readFileSync(join(code, 'guitar-notes.js'), 'utf8'), { compress: true, mangle: true });
  writeFileSync(script, minified.code);
  place(script, 'guitar-notes.js');
}

if (mode === 'stage') stage();
else if (mode === 'split') await split();
else {
  console.error('usage: node web/tools/split_code.mjs stage|split --code DIR --site SITE --work WORK');
  process.exit(2);
}
