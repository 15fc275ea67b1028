// The site without the network, and a new deployment taken on whole: a copy of the built site
// is served, visited once, then the server is stopped and the page reloaded; later the copy is
// changed and served again.
//
//   node --test tests/web/offline_test.mjs     (GN_SITE_DIR: the built site, default build/web)

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launchChromium } from '../../web/tools/chromium.mjs';
import { serveSite } from '../../web/tools/serve.mjs';
import { openSitePage } from '../../web/tools/site_page.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const built = process.env.GN_SITE_DIR || join(root, 'build/web');
const site = mkdtempSync(join(tmpdir(), 'guitar-notes-site-'));
cpSync(built, site, { recursive: true });

const content = 'contentLoader/ContentRoot';
const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };

let server;
let port = 0;
let browser;
const serve = async () => {
  server = await serveSite(site, port);
  port = server.address().port; // the same origin every time: the service worker is the origin's
};
const stopServing = () => new Promise((done) => {
  server.closeAllConnections();
  server.close(done);
  server = null;
});
before(async () => {
  await serve();
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  if (server) await stopServing();
  rmSync(site, { recursive: true, force: true });
});

const address = () => `http://127.0.0.1:${port}/`;
/** What the page is given for a file of the site now (through its service worker, if any). */
const fetched = (page, file) => page.evaluate(async (f) => (await fetch(f)).text(), file);
/** Waits until the site's service worker is active (every file of the site kept). */
const waitForWorker = (page) => page.evaluate(async () => {
  const none = new Promise((r) => setTimeout(() => r({ active: { state: 'none after 20 s' } }), 20000));
  const { active } = await Promise.race([navigator.serviceWorker.ready, none]);
  if (active.state !== 'activated') await new Promise((r) => active.addEventListener('statechange', r, { once: true }));
  return active.state;
});

test('after one visit, a reload with the network off starts the app, and a chart tap sounds', async () => {
  const { page, errors, ask, until, tap, reload } = await openSitePage(browser, address(), phone);
  await page.waitForFunction(() => window.gnSound.ready, { timeout: 15000 });
  assert.equal(await waitForWorker(page), 'activated');
  await stopServing();
  await assert.rejects(fetch(address()), 'the server is really gone');

  await reload();
  await tap('button_1');
  await until(`frame ${content}`, '= 1');
  await tap(`${content}/btn_zoom_esp`);
  await until(`frame ${content}`, '= 2');
  await tap(`${content}/btn_esp`);
  await until(`frame ${content}`, '= 5');
  await page.waitForFunction(() => window.gnSound.audible(), { timeout: 15000 });
  await ask('sounds');
  await tap(`${content}/section_menu/note_chart/button_3`);
  await until('sounds', '= E3');
  await page.waitForFunction(() => window.gnSound.level() > 0.001, { timeout: 3000 });
  assert.deepEqual(errors, []);
  await page.close();
});

test('a new deployment waits while a page of the site is open, and the next visit has all of it', async () => {
  if (!server) await serve();
  const marks = ['page.js', 'guitar-notes.js', 'index.html'];
  const first = await openSitePage(browser, address(), phone);
  await waitForWorker(first.page);
  await first.reload();
  assert.ok(await first.page.evaluate(() => !!navigator.serviceWorker.controller), 'the page is the worker\'s');
  const old = Object.fromEntries(await Promise.all(marks.map(async (f) => [f, await fetched(first.page, f)])));

  // The next deployment: three of its files differ, and its service worker lists them.
  for (const file of marks) appendFileSync(join(site, file), file.endsWith('.html') ? '<!-- deployment 2 -->\n' : '// deployment 2\n');
  execFileSync(process.execPath, [join(root, 'web/tools/make_service_worker.mjs'), site], { stdio: 'ignore' });

  // The page on show finds the new worker and lets it install, but keeps its own files; so
  // does a page of the site opened meanwhile, and that page reloaded.
  await first.page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    for (let i = 0; i < 300 && !registration.waiting; ++i) await new Promise((r) => setTimeout(r, 50));
  });
  assert.ok(await first.page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration()).waiting),
            'the new deployment waits');
  const second = await openSitePage(browser, address(), phone);
  await second.reload();
  for (const { page } of [first, second]) {
    for (const file of marks) assert.equal(await fetched(page, file), old[file], `${file}: the files on show`);
  }
  assert.doesNotMatch(await second.page.content(), /deployment 2/);
  await first.page.close();
  await second.page.close();

  // The next visit: every file is the new deployment's, and the app runs.
  const next = await openSitePage(browser, address(), phone);
  assert.match(await next.page.content(), /deployment 2/, 'the page itself is the new one');
  for (const file of marks) assert.match(await fetched(next.page, file), /deployment 2/, `${file}: the new deployment`);
  await next.until('frame', '= 1');
  assert.deepEqual([...first.errors, ...second.errors, ...next.errors], []);
  await next.page.close();
});
