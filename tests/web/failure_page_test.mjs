// The page says what failed and what to do, in the browser's language among the app's five
// (English otherwise), and throws nothing: files of the site missing or broken (the app's code,
// its fonts, its list of files), a page opened from disk, a browser without WebAssembly. Where
// only the sound fails (the SoundFont missing or broken, a browser that blocks the audio) the
// app runs on, silent, and its stage shows the badge of a silent app.
//
//   node --test tests/web/failure_page_test.mjs     (GN_SITE_DIR: the built site, default build/web)

import assert from 'node:assert/strict';
import { dirname, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { servedSite } from './site_fixture.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = resolve(process.env.GN_SITE_DIR || join(root, 'build/web'));
const viewport = { width: 1280, height: 720, deviceScaleFactor: 1 };

const served = servedSite(site);

const garbage = { status: 200, contentType: 'application/octet-stream', body: 'these bytes are no such file' };
const missing = { status: 404, body: '' };

/**
 * Opens the site with `replies` standing in for the files whose address ends so, in a
 * browser whose languages are `languages`; `prepare(page)` runs before the page loads.
 */
async function openPage({ replies = {}, languages = ['en-GB'], prepare = null, address = null }) {
  // A context of its own: a service worker an earlier case installed would answer with the real files.
  const context = await served.browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument((list) => {
    Object.defineProperty(navigator, 'languages', { get: () => list });
    Object.defineProperty(navigator, 'language', { get: () => list[0] });
  }, languages);
  if (prepare) await prepare(page);
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const path = new URL(request.url()).pathname;
    const reply = Object.entries(replies).find(([end]) => path.endsWith(end));
    if (reply) request.respond(reply[1]);
    else request.continue();
  });
  await page.goto(address || served.address);
  return { page, errors };
}

/** The message the page shows in `selector` once it is on show: its kind and its words. */
async function messageIn(page, selector) {
  await page.waitForFunction((s) => {
    const element = document.querySelector(s);
    const box = element.getBoundingClientRect();
    const style = getComputedStyle(element);
    return element.dataset.failure !== undefined && style.visibility === 'visible' && style.opacity === '1' &&
      box.width > 0 && box.height > 0;
  }, { timeout: 15000 }, selector);
  return page.evaluate((s) => {
    const element = document.querySelector(s);
    return { kind: element.dataset.failure, text: element.innerText.replace(/\s+/g, ' ') };
  }, selector);
}

const stopping = [
  { name: "the app's code is missing", replies: { '/guitar-notes.wasm': missing }, languages: ['es-ES'],
    kind: 'code', words: ['guitar-notes.wasm', 'vuelve a cargar la página'] },
  { name: "the app's code is broken", replies: { '/guitar-notes.wasm': { ...garbage, contentType: 'application/wasm' } },
    languages: ['it-IT'], kind: 'codeBroken', words: ['guitar-notes.wasm', 'danneggiato'] },
  { name: "the rest of the app's code (after the first frame) is missing", replies: { '/guitar-notes.deferred.wasm': missing },
    languages: ['pt-BR'], kind: 'code', words: ['código do app', 'recarregue a página'] },
  { name: "the rest of the app's code is broken", replies: { '/guitar-notes.deferred.wasm': { ...garbage, contentType: 'application/wasm' } },
    kind: 'codeBroken', words: ['damaged', 'Reload the page'] },
  { name: 'a font is missing', replies: { '/fonts/FreeSerif.ttf': missing }, languages: ['de-DE', 'fr-FR'],
    kind: 'fonts', words: ['polices', 'recharge la page'] },
  { name: 'a font is broken', replies: { '/fonts/DejaVuSans.ttf': garbage }, languages: ['de-DE'],
    kind: 'fonts', words: ["The app's letters", 'reload the page'] },
  { name: 'the list of files is missing', replies: { '/site.json': missing }, languages: ['pt-BR'],
    kind: 'list', words: ['site.json', 'recarregue a página'] },
  { name: 'the list of files is broken', replies: { '/site.json': { status: 200, contentType: 'application/json', body: '{"fonts": [' } },
    kind: 'list', words: ['site.json', 'reload the page'] },
  { name: 'the page is opened from disk', address: pathToFileURL(join(site, 'index.html')).href,
    kind: 'file', words: ['from a file', 'bash scripts/web.sh'] },
  { name: 'the browser has no WebAssembly', prepare: (page) => page.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; }),
    kind: 'wasm', words: ['no WebAssembly', 'current browser'] },
];

for (const c of stopping) {
  test(`${c.name}: the page says so and what to do`, async () => {
    const { page, errors } = await openPage(c);
    const message = await messageIn(page, '#failed');
    assert.equal(message.kind, c.kind);
    for (const word of c.words) assert.ok(message.text.includes(word), `"${word}" in: ${message.text}`);
    assert.equal(await page.$('#splash'), null, 'the loading screen has gone');
    assert.deepEqual(errors, []);
    await page.browserContext().close();
  });
}

/**
 * How red the stage is where the app's silent badge stands, on the settings control's lower
 * right corner, clear of its sign (red less green, 0 to 255; the control itself is grey).
 * The page letterboxes nothing at 1280×720.
 */
const badgeRedness = (page) => page.evaluate(() => {
  const canvas = document.getElementById('stage');
  const [r, g] = canvas.getContext('2d').getImageData(136, 63, 1, 1).data;
  return r - g;
});

async function firstFrame(page) {
  await page.waitForFunction(() => performance.getEntriesByName('gn-first-frame').length > 0, { timeout: 20000 });
}

const silencing = [
  { name: 'the SoundFont is missing', replies: { '.sf2': missing }, kind: 'sound', words: ["guitar's sound", 'Reload'] },
  { name: 'the SoundFont is broken', replies: { '.sf2': garbage }, languages: ['fr-CA'], kind: 'sound',
    words: ['son de la guitare', 'sans son'] },
  { name: 'the browser blocks the audio', kind: 'blocked', words: ['play sound', 'Allow sound for this site'],
    prepare: (page) => page.evaluateOnNewDocument(() => {
      // As a browser that allows no sound here: the audio stays suspended, and asking fails.
      Object.defineProperty(BaseAudioContext.prototype, 'state', { get: () => 'suspended' });
      AudioContext.prototype.resume = () => Promise.reject(new DOMException('not allowed', 'NotAllowedError'));
    }) },
];

for (const c of silencing) {
  test(`${c.name}: the app runs silent, with a badge on its stage and a note on the page`, async () => {
    const { page, errors } = await openPage(c);
    await firstFrame(page);
    await page.mouse.click(640, 478);  // the shell's button: the lessons open, and the audio is asked to start
    const message = await messageIn(page, '#sound-note');
    assert.equal(message.kind, c.kind);
    for (const word of c.words) assert.ok(message.text.includes(word), `"${word}" in: ${message.text}`);
    await page.waitForFunction(() => window.gnConsoleReady === true);
    await page.evaluate(() => window.gnConsole.open());
    const ask = (line) => page.evaluate((l) => window.gnConsole.runText(l).trim(), line);
    assert.equal(await ask('exists contentLoader/ContentRoot'), '= yes', 'the app runs on');
    let redness = await badgeRedness(page);
    for (const end = Date.now() + 5000; redness < 100 && Date.now() < end; redness = await badgeRedness(page)) {
      await new Promise((done) => setTimeout(done, 100));
    }
    assert.ok(redness >= 100, `the silent badge is on the stage (redness ${redness})`);
    assert.equal(await page.evaluate(() => window.gnSound.audible()), false);
    assert.deepEqual(errors, []);
    await page.browserContext().close();
  });
}

test('with the sound fine, no note and no badge', async () => {
  const { page, errors } = await openPage({});
  await firstFrame(page);
  await page.mouse.click(640, 478);
  await page.waitForFunction(() => window.gnSound && window.gnSound.audible(), { timeout: 15000 });
  await new Promise((done) => setTimeout(done, 300));
  assert.ok((await badgeRedness(page)) < 30, 'no badge on the settings control');
  assert.equal(await page.$eval('#sound-note', (e) => e.classList.contains('shown')), false);
  assert.deepEqual(errors, []);
  await page.browserContext().close();
});
