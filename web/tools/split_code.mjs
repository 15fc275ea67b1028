// Splits the app's WebAssembly in two, so that the first frame waits only for the code its
// start runs: the linker's output is instrumented (emscripten's SPLIT_MODULE), run in headless
// Chromium from navigation to a few seconds after the first frame, with its sound loaded and
// the pointer moved over it, on a laptop's page and a phone's (landscape and upright), and the
// functions that ran stay in guitar-notes.wasm; the rest (the lessons, the console, the
// progress store's SQLite, ...) go to guitar-notes.deferred.wasm, which the page fetches once
// the first frame is shown (web/site/app.js), and so does SQLite's static data (below).
//
//   node web/tools/split_code.mjs stage --code DIR --site SITE --work WORK
//       WORK: a site to profile in, the built site's page, fonts and sound with the
//       instrumented code (its site.json is written next, by site_manifest.cmake)
//   node web/tools/split_code.mjs split --code DIR --site SITE --work WORK
//       profiles the app in WORK and writes guitar-notes.js (minified by terser),
//       guitar-notes.wasm and guitar-notes.deferred.wasm into SITE
// DIR holds what the linker wrote: guitar-notes.js, guitar-notes.wasm (instrumented),
// guitar-notes.wasm.orig (the whole code), guitar-notes.js.symbols (its functions' names) and
// guitar-notes.map (the linker's map).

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

// ---- SQLite's static data into the second part ----
// wasm-split moves functions only: all of the program's static data stays in the first part,
// though none of SQLite's is read before its functions run, and those all wait in the second.
// The linker's map says where SQLite's data stands in memory; those bytes go into data
// segments of the second part (written into the shared memory when it is instantiated) and
// become zeros in the first. Only when no function of SQLite's is kept in the first part.
const kLibraryObject = '(sqlite3.c.o)';

function leb(bytes, at) {
  let value = 0;
  let shift = 0;
  for (;;) {
    const byte = bytes[at++];
    value += (byte & 0x7f) * 2 ** shift;
    shift += 7;
    if (byte < 0x80) return [value, at];
  }
}
function sleb(bytes, at) {
  let value = 0;
  let shift = 0;
  let byte;
  do {
    byte = bytes[at++];
    value += (byte & 0x7f) * 2 ** shift;
    shift += 7;
  } while (byte >= 0x80);
  if (byte & 0x40) value -= 2 ** shift;
  return [value, at];
}
const uleb = (value) => {
  const out = [];
  do {
    let byte = value % 128;
    value = Math.floor(value / 128);
    if (value > 0) byte |= 0x80;
    out.push(byte);
  } while (value > 0);
  return out;
};
const sleb32 = (value) => {
  const out = [];
  for (;;) {
    const byte = value & 0x7f;
    value >>= 7;
    if ((value === 0 && !(byte & 0x40)) || (value === -1 && (byte & 0x40))) return [...out, byte];
    out.push(byte | 0x80);
  }
};

/** The module's sections: id and where each one's contents start and end. */
function sections(bytes) {
  const found = [];
  for (let at = 8; at < bytes.length;) {
    const id = bytes[at];
    const [size, start] = leb(bytes, at + 1);
    found.push({ id, head: at, start, end: start + size });
    at = start + size;
  }
  return found;
}

/** The active data segments of memory 0: their memory address and where their bytes are. */
function dataSegments(bytes) {
  const section = sections(bytes).find((s) => s.id === 11);
  if (!section) return [];
  let [count, at] = leb(bytes, section.start);
  const segments = [];
  while (count-- > 0) {
    let flags;
    [flags, at] = leb(bytes, at);
    if (flags === 1) throw new Error('a passive data segment: not expected without bulk memory');
    if (flags === 2) [, at] = leb(bytes, at);
    if (bytes[at] !== 0x41) throw new Error('a data segment whose offset is not a constant');
    let address;
    [address, at] = sleb(bytes, at + 1);
    if (bytes[at++] !== 0x0b) throw new Error('a data segment offset of more than one instruction');
    let size;
    [size, at] = leb(bytes, at);
    segments.push({ address, start: at, size });
    at += size;
  }
  return segments;
}

/** How many functions the module imports (they come first in its function index space). */
function importedFunctions(bytes) {
  const section = sections(bytes).find((s) => s.id === 2);
  if (!section) return 0;
  let [count, at] = leb(bytes, section.start);
  let functions = 0;
  while (count-- > 0) {
    for (let name = 0; name < 2; ++name) {
      let length;
      [length, at] = leb(bytes, at);
      at += length;
    }
    const kind = bytes[at++];
    if (kind === 0) {
      ++functions;
      [, at] = leb(bytes, at);
    } else if (kind === 1) {
      let flags;
      [flags, at] = leb(bytes, at + 1);
      [, at] = leb(bytes, at);
      if (flags & 1) [, at] = leb(bytes, at);
    } else if (kind === 2) {
      let flags;
      [flags, at] = leb(bytes, at);
      [, at] = leb(bytes, at);
      if (flags & 1) [, at] = leb(bytes, at);
    } else if (kind === 3) {
      at += 2;
    } else {
      throw new Error(`an import of kind ${kind}`);
    }
  }
  return functions;
}

/** From the linker's map: the memory ranges of the library's data, and the names of its functions. */
function libraryInMap(mapText) {
  const entries = [];
  const functions = new Set();
  for (const line of mapText.split('\n')) {
    const m = /^\s*([0-9a-f]+|-)\s+[0-9a-f]+\s+([0-9a-f]+)\s+(\S.*)$/.exec(line);
    if (!m || !m[3].includes('):(')) continue;
    const ours = m[3].includes(kLibraryObject);
    const name = m[3].slice(m[3].lastIndexOf('):(') + 3, -1);
    if (m[1] === '-') {
      if (ours) functions.add(name);
    } else if (name.startsWith('.rodata') || name.startsWith('.data')) {
      entries.push({ address: parseInt(m[1], 16), size: parseInt(m[2], 16), ours });
    }
  }
  entries.sort((a, b) => a.address - b.address);
  // Runs of the library's entries with nobody else's between them (the padding is no one's).
  const ranges = [];
  let run = null;
  for (const e of entries) {
    if (!e.ours || e.size === 0) {
      if (e.size > 0) run = null;
      continue;
    }
    if (run) run.end = Math.max(run.end, e.address + e.size);
    else ranges.push((run = { start: e.address, end: e.address + e.size }));
  }
  return { ranges, functions };
}

function moveLibraryData(primaryFile, deferredFile, told) {
  let mapText;
  let symbols;
  try {
    mapText = readFileSync(join(code, 'guitar-notes.map'), 'utf8');
    symbols = readFileSync(join(code, 'guitar-notes.js.symbols'), 'utf8');
  } catch (error) {
    console.warn(`split_code: no linker map or symbol map (${error.message}); all static data stays in the first part`);
    return;
  }
  const names = new Map(symbols.split('\n').filter(Boolean).map((l) => [l.slice(0, l.indexOf(':')), l.slice(l.indexOf(':') + 1)]));
  const keptLine = told.split('\n').find((l) => l.startsWith('Keeping functions:')) || '';
  // wasm-split counts the module's own functions; the symbol map, the imported ones first.
  const imported = importedFunctions(readFileSync(join(code, 'guitar-notes.wasm.orig')));
  const kept = keptLine.slice(keptLine.indexOf(':') + 1).split(',').map((i) => names.get(String(Number(i) + imported)))
    .filter(Boolean);
  const { ranges, functions } = libraryInMap(mapText);
  if (!kept.includes('gn_app_start')) throw new Error('split_code: the kept functions cannot be named (symbol map?)');
  const early = kept.filter((name) => functions.has(name));
  if (early.length > 0 || ranges.length === 0) {
    console.warn(`split_code: SQLite's data stays in the first part (its start runs ${early.slice(0, 5).join(', ') || 'nothing of it'})`);
    return;
  }
  const primary = readFileSync(primaryFile);
  const moved = [];
  for (const segment of dataSegments(primary)) {
    for (const r of ranges) {
      const from = Math.max(r.start, segment.address);
      const to = Math.min(r.end, segment.address + segment.size);
      if (from >= to) continue;
      const at = segment.start + (from - segment.address);
      moved.push({ address: from, bytes: Buffer.from(primary.subarray(at, at + (to - from))) });
      primary.fill(0, at, at + (to - from));
    }
  }
  const deferred = readFileSync(deferredFile);
  const parts = sections(deferred);
  if (parts.some((s) => s.id === 11 || s.id === 12)) throw new Error('split_code: the second part has data of its own');
  const body = [...uleb(moved.length)];
  for (const m of moved) body.push(0x00, 0x41, ...sleb32(m.address), 0x0b, ...uleb(m.bytes.length), ...m.bytes);
  // After the code section; custom sections (names) may follow anywhere.
  const codeSection = parts.find((s) => s.id === 10);
  const data = Buffer.from([11, ...uleb(body.length), ...body]);
  writeFileSync(deferredFile, Buffer.concat([deferred.subarray(0, codeSection.end), data, deferred.subarray(codeSection.end)]));
  writeFileSync(primaryFile, primary);
  const total = moved.reduce((sum, m) => sum + m.bytes.length, 0);
  console.log(`split_code: ${total} bytes of SQLite's static data in ${moved.length} segments go with its code`);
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
  const told = execFileSync('wasm-split', [join(code, 'guitar-notes.wasm.orig'), `--profile=${merged}`, '-o1', primary,
                                            '-o2', deferred, '--enable-mutable-globals', '--enable-sign-ext', '--verbose'],
                            { encoding: 'utf8', maxBuffer: 64 << 20 });
  moveLibraryData(primary, deferred, told);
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
