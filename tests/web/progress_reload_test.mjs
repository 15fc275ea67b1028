// The progress store in the page: "Keep my progress on this device" turned on in the settings,
// a drill's question answered with a real click, the page reloaded at once (the changes wait
// a second to go out together, and go at once when the page is left): the answer and the choice
// to keep are still there (SQLite in the page, its file kept in the browser's IndexedDB); and
// "Export" on My progress, clicked, downloads the answers as CSV.
//
//   node --test tests/web/progress_reload_test.mjs     (GN_SITE_DIR: the built site)

import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { openSitePage } from '../../web/tools/site_page.mjs';
import { screensFolder, servedSite } from './site_fixture.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.GN_SITE_DIR || join(root, 'build/web');
const content = 'contentLoader/ContentRoot';
const drill = `${content}/section_menu/launcher_1_sin/@mc_ej_esp_sin1`;

const served = servedSite(site);

// The answer of the console over the running page, trace lines left out.
const askIn = async (page, line) =>
  (await page.evaluate((l) => window.gnConsole.runText(l), line))
    .split('\n')
    .filter((l) => l !== '' && !l.startsWith('trace: '))
    .join('\n');

// What the app's copies to the browser's storage are doing (gn_progress_copy_state): 0 every
// change stored, 1 changes waiting to go out, 2 a copy under way.
const waiting = 1;

/** Waits until every change the app made is in the browser's storage, no copy under way. */
const untilStored = (page) =>
  page.waitForFunction(() => globalThis.gnSound.app._gn_progress_copy_state() === 0, { timeout: 20000 });

/**
 * What the page sees the moment the first answer is in the store: the copies' state and how
 * many copies ended since. The page looks with a timer of its own, due long before the copy's
 * (a second after the change), so a busy machine may make the look late but never after it.
 */
const answerSeen = (page) =>
  page.evaluate(
    () =>
      new Promise((resolve) => {
        const copies = () => globalThis.gnProgressCopies || 0;
        const before = copies();
        const end = performance.now() + 10000;
        const look = () => {
          if (performance.now() > end) return resolve('no answer in the store');
          if (!/^= answers 1;/m.test(window.gnConsole.runText('progress'))) return setTimeout(look, 0);
          resolve({ copyState: globalThis.gnSound.app._gn_progress_copy_state(), copies: copies() - before });
        };
        look();
      }),
  );

async function untilMatch(page, line, pattern, timeout = 8000) {
  const end = Date.now() + timeout;
  let answer;
  while (!pattern.test((answer = await askIn(page, line))) && Date.now() < end) {
    await new Promise((r) => setTimeout(r, 50));
  }
  assert.match(answer, pattern, line);
}

test('the stored progress survives a reload of the page', async () => {
  const viewport = { width: 1280, height: 720, deviceScaleFactor: 1 };
  const { page, errors, ask, until, tap } = await openSitePage(served.browser, served.address, viewport);
  assert.equal(await ask('progress'), '= off');
  await page.waitForFunction(() => globalThis.gnProgressStorage === 'ready', { timeout: 10000 });
  // The settings: the cog, then "Keep my progress on this device"; then Close.
  await page.mouse.click(128, 40);
  await page.mouse.click(640, 380);
  await untilMatch(page, 'progress', /^= answers 0; /);
  await page.mouse.click(640, 628);

  await tap('button_1');
  await until(`exists ${content}`, '= yes');
  await tap(`${content}/btn_zoom_esp`);
  await tap(`${content}/btn_esp`);
  await until(`frame ${content}`, '= 5');
  await tap(`${content}/section_menu/launcher_1_sin/btn_notas_jalar`);
  await until(`exists ${drill}/btn_play_ej_esp_1`, '= yes');
  await tap(`${drill}/btn_play_ej_esp_1`);
  await until(`exists ${drill}/btn_E4`, '= yes');
  await untilStored(page);
  // The store is not copied to the browser's storage for each change: the changes of a second
  // go together ...
  const answered = answerSeen(page);
  await tap(`${drill}/btn_E4`);
  assert.deepEqual(await answered, { copyState: waiting, copies: 0 }, 'the answer waits to go out');
  await untilMatch(page, 'progress', /^= answers 1; right 1; first try 1; /);
  // ... and a page left copies what is pending as it goes: reloaded at once, nothing is lost.
  await page.reload();
  await page.waitForFunction(() => performance.getEntriesByName('gn-first-frame').length > 0, { timeout: 20000 });
  await page.waitForFunction('window.gnConsoleReady === true');
  await page.evaluate(() => window.gnConsole.open());
  await page.waitForFunction(() => globalThis.gnProgressStorage === 'ready', { timeout: 10000 });
  await untilMatch(page, 'progress', /^= answers 1; right 1; first try 1; wrong places 0; time-outs 0; skips 0; /);
  assert.deepEqual(errors, []);
  await page.close();
});

test('"Export" on My progress downloads every answer as CSV', async () => {
  const viewport = { width: 1280, height: 720, deviceScaleFactor: 1 };
  // A context of its own: none of the other test's storage.
  const context = await served.browser.createBrowserContext();
  const { page, errors, ask, until, tap } = await openSitePage(context, served.address, viewport);
  const downloads = mkdtempSync(join(tmpdir(), 'gn-downloads-'));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', {
    behavior: 'allow',
    downloadPath: downloads,
    browserContextId: context.id,
  });
  await page.waitForFunction(() => globalThis.gnProgressStorage === 'ready', { timeout: 10000 });
  await page.mouse.click(128, 40);
  await page.mouse.click(640, 380);
  await untilMatch(page, 'progress', /^= answers 0; /);
  await page.mouse.click(640, 628);
  await tap('button_1');
  await until(`exists ${content}`, '= yes');
  await tap(`${content}/btn_zoom_esp`);
  await tap(`${content}/btn_esp`);
  await tap(`${content}/section_menu/launcher_1_sin/btn_notas_jalar`);
  await until(`exists ${drill}/btn_play_ej_esp_1`, '= yes');
  await tap(`${drill}/btn_play_ej_esp_1`);
  await until(`exists ${drill}/btn_E4`, '= yes');
  await tap(`${drill}/btn_E4`);
  await untilMatch(page, 'progress', /^= answers 1; /);
  await ask('key Escape');
  await until(`frame ${content}`, '= 5');

  // My progress, then its Export, with real clicks.
  await page.mouse.click(936, 666);
  await page.mouse.click(1072, 48);
  const end = Date.now() + 10000;
  const csvIn = () => readdirSync(downloads).filter((f) => f.endsWith('.csv'));
  while (csvIn().length === 0 && Date.now() < end) await new Promise((r) => setTimeout(r, 100));
  const files = readdirSync(downloads);
  assert.equal(files.length, 1);
  assert.match(files[0], /^guitar-notes-progress-\d{8}-\d{6}\.csv$/);
  const lines = readFileSync(join(downloads, files[0]), 'utf8').trim().split('\n');
  assert.equal(lines.length, 2, 'a header and the one answer');
  assert.match(lines[0], /^time,track,language,exercise,/);
  assert.match(lines[1], /,zoom,es,1,1,0,0,E4,6,12,.*,first_try,/);
  if (process.env.GN_SCREENS_DIR) await page.screenshot({ path: join(screensFolder(), 'export.png') });
  assert.deepEqual(errors, []);
  rmSync(downloads, { recursive: true, force: true });
  await context.close();
});

// A copy to the browser's storage writes only the chunks written since the last one: a file of
// a MiB changed in ten bytes costs one chunk, and reads back whole after a reload.
test('a copy writes what changed, not whole files', async () => {
  const viewport = { width: 1280, height: 720, deviceScaleFactor: 1 };
  const context = await served.browser.createBrowserContext();
  const { page, errors, until, tap } = await openSitePage(context, served.address, viewport);
  await page.waitForFunction(() => globalThis.gnProgressStorage === 'ready', { timeout: 10000 });
  const scratch = '/persistent/guitar-notes/scratch.bin';
  await page.evaluate((path) => {
    const { FS } = globalThis.gnSound.app;
    FS.mkdirTree('/persistent/guitar-notes');
    FS.writeFile(path, new Uint8Array(1 << 20).map((_, i) => i % 251));
  }, scratch);
  const copied = async (before) => {
    await page.waitForFunction((n) => (globalThis.gnProgressCopies || 0) > n, { timeout: 20000 }, before);
    return page.evaluate(() => globalThis.gnProgressCopiedBytes);
  };
  let copies = await page.evaluate(() => globalThis.gnProgressCopies || 0);
  await page.mouse.click(128, 40);
  await page.mouse.click(640, 380); // keep my progress: the first copy takes every file whole
  assert.ok((await copied(copies)) > 1 << 20);
  await page.mouse.click(640, 628);

  await tap('button_1');
  await until(`exists ${content}`, '= yes');
  await tap(`${content}/btn_zoom_esp`);
  await tap(`${content}/btn_esp`);
  await tap(`${content}/section_menu/launcher_1_sin/btn_notas_jalar`);
  await until(`exists ${drill}/btn_play_ej_esp_1`, '= yes');
  await tap(`${drill}/btn_play_ej_esp_1`);
  await until(`exists ${drill}/btn_E4`, '= yes');
  await untilStored(page); // the copy counted next is the answer's
  copies = await page.evaluate(() => globalThis.gnProgressCopies || 0);
  await page.evaluate((path) => {
    const { FS } = globalThis.gnSound.app;
    const stream = FS.open(path, 'r+');
    FS.write(stream, new Uint8Array(10).fill(7), 0, 10, 600000);
    FS.close(stream);
  }, scratch);
  await tap(`${drill}/btn_E4`);
  const bytes = await copied(copies);
  assert.ok(bytes < 128 * 1024, `one answer and ten bytes copied as ${bytes} bytes`);

  await page.reload();
  await page.waitForFunction(() => performance.getEntriesByName('gn-first-frame').length > 0, { timeout: 20000 });
  await page.waitForFunction('window.gnConsoleReady === true');
  await page.evaluate(() => window.gnConsole.open());
  await page.waitForFunction(() => globalThis.gnProgressStorage === 'ready', { timeout: 10000 });
  await untilMatch(page, 'progress', /^= answers 1; right 1; first try 1; /);
  const same = await page.evaluate((path) => {
    const read = globalThis.gnSound.app.FS.readFile(path);
    return read.length === 1 << 20 && read.every((b, i) => b === (i >= 600000 && i < 600010 ? 7 : i % 251));
  }, scratch);
  assert.ok(same, 'the file reads back whole, with its change');

  // The storage as an earlier version of the page kept it (IDBFS: each file whole, no chunks)
  // is read as it is. (Once the copy the reload's start made is done: it would write over it.)
  await untilStored(page);
  const keptWhole = await page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const { FS } = globalThis.gnSound.app;
        const open = indexedDB.open('/persistent', 21);
        open.onerror = reject;
        open.onsuccess = () => {
          const transaction = open.result.transaction(['FILE_DATA'], 'readwrite');
          const files = transaction.objectStore('FILE_DATA');
          let whole = 0;
          files.getAllKeys().onsuccess = (event) => {
            for (const key of event.target.result) {
              if (/#\d+$/.test(key)) files.delete(key);
              else if (FS.isFile(FS.stat(key).mode)) {
                const stat = FS.stat(key);
                files.put({ timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(key) }, key);
                whole += key.endsWith('/progress.sqlite') ? 1 : 0;
              }
            }
          };
          transaction.oncomplete = () => resolve(whole);
          transaction.onabort = reject;
        };
      }),
  );
  assert.equal(keptWhole, 1, 'the store itself kept whole');
  await page.reload();
  await page.waitForFunction(() => performance.getEntriesByName('gn-first-frame').length > 0, { timeout: 20000 });
  await page.waitForFunction('window.gnConsoleReady === true');
  await page.evaluate(() => window.gnConsole.open());
  await page.waitForFunction(() => globalThis.gnProgressStorage === 'ready', { timeout: 10000 });
  await untilMatch(page, 'progress', /^= answers 1; right 1; first try 1; /);
  assert.deepEqual(errors, []);
  await context.close();
});
