// The page's Content-Security-Policy: the app starts, draws and sounds under it without a
// single violation, while a script, a fetch or a frame from another origin, an inline script
// and eval that something might inject are all refused.
//
//   node --test tests/web/csp_test.mjs     (GN_SITE_DIR: the built site, default build/web)

import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launchChromium } from '../../web/tools/chromium.mjs';
import { serveSite } from '../../web/tools/serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.GN_SITE_DIR || join(root, 'build/web');

let server;
let other; // another origin, with a script of its own
let otherFolder;
let browser;
before(async () => {
  server = await serveSite(site, 0);
  otherFolder = mkdtempSync(join(tmpdir(), 'gn-csp-'));
  writeFileSync(join(otherFolder, 'index.html'), '<p>other</p>');
  writeFileSync(join(otherFolder, 'injected.js'), 'window.gnInjected = true;');
  other = await serveSite(otherFolder, 0);
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  server?.close();
  other?.close();
  if (otherFolder) rmSync(otherFolder, { recursive: true, force: true });
});

test('the app starts and sounds under the policy; what an injection would load or run is refused', async () => {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.evaluateOnNewDocument(() => {
    window.gnViolations = [];
    document.addEventListener('securitypolicyviolation', (event) =>
      window.gnViolations.push(`${event.effectiveDirective} ${event.blockedURI}`));
  });
  await page.setViewport({ width: 1280, height: 720 });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => performance.getEntriesByName('gn-first-frame').length > 0, { timeout: 20000 });
  await page.mouse.click(640, 360); // the first tap lets the page sound
  await page.waitForFunction(() => window.gnSound.audible(), { timeout: 15000 });
  assert.deepEqual(await page.evaluate(() => window.gnViolations), [], 'the app itself broke the policy');
  assert.deepEqual(errors, []);

  const otherOrigin = `http://127.0.0.1:${other.address().port}`;
  const attempts = await page.evaluate(async (origin) => {
    const settle = () => new Promise((done) => setTimeout(done, 300));
    const script = document.createElement('script');
    script.src = `${origin}/injected.js`;
    document.head.appendChild(script);
    const inline = document.createElement('script');
    inline.textContent = 'window.gnInline = true;';
    document.head.appendChild(inline);
    // Even a script the page may run (from a blob: address, as the synthesiser's) cannot eval.
    const blobScript = document.createElement('script');
    blobScript.src = URL.createObjectURL(new Blob(['try { eval("1"); window.gnEval = true; } catch { window.gnEval = false; }'],
      { type: 'text/javascript' }));
    await new Promise((done) => {
      blobScript.onload = done;
      blobScript.onerror = done;
      document.head.appendChild(blobScript);
    });
    const evaluated = window.gnEval;
    const fetched = await fetch(`${origin}/index.html`).then(() => true, () => false);
    const frame = document.createElement('iframe');
    frame.src = `${origin}/index.html`;
    document.body.appendChild(frame);
    await settle();
    return {
      injected: window.gnInjected === true,
      inline: window.gnInline === true,
      evaluated,
      fetched,
      directives: [...new Set(window.gnViolations.map((v) => v.split(' ')[0]))].sort(),
    };
  }, otherOrigin);
  assert.deepEqual(attempts, {
    injected: false,
    inline: false,
    evaluated: false,
    fetched: false,
    directives: ['connect-src', 'frame-src', 'script-src-elem', 'script-src'].sort(),
  });
  await page.close();
});
