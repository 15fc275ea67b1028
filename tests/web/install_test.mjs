// The site as an installable app: Chromium finds its manifest and icons good enough to
// install it, and the icons are what the manifest says they are.
//
//   node --test tests/web/install_test.mjs     (GN_SITE_DIR: the built site, default build/web)

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { openSitePage } from '../../web/tools/site_page.mjs';
import { servedSite } from './site_fixture.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.GN_SITE_DIR || join(root, 'build/web');

const served = servedSite(site);

/** Width and height, from a PNG's header. */
function pngFacts(bytes) {
  assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG');
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

test('Chromium reports no installability error; the manifest parses whole and its icons load', async () => {
  const { page, errors } = await openSitePage(served.browser, served.address,
                                              { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const cdp = await page.createCDPSession();
  const manifest = await cdp.send('Page.getAppManifest');
  assert.match(manifest.url, /\/manifest\.webmanifest$/);
  assert.deepEqual(manifest.errors, [], 'the manifest has no parse errors');
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);

  const parsed = JSON.parse(manifest.data);
  assert.equal(parsed.display, 'standalone');
  assert.equal(parsed.orientation, 'landscape');
  assert.ok(parsed.icons.some((icon) => icon.purpose === 'maskable' && icon.sizes === '512x512'));
  for (const icon of parsed.icons) {
    const [width, height] = icon.sizes.split('x').map(Number);
    assert.deepEqual(pngFacts(readFileSync(join(site, icon.src))), { width, height }, icon.src);
  }
  assert.deepEqual(errors, []);
  await page.close();
});

test('a maskable icon fills its square to the edges, the artwork inside the middle that every shape keeps', async () => {
  const address = served.address;
  const page = await served.browser.newPage();
  await page.goto(`${address}licences/README.txt`);
  const look = async (src) => page.evaluate(async (url) => {
    const image = await createImageBitmap(await (await fetch(url)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const at = (x, y) => [...context.getImageData(x, y, 1, 1).data];
    const n = image.width;
    // The corners, and the edge of the circle of 40 % radius a round launcher cuts to.
    const ring = [];
    for (let k = 0; k < 32; ++k) {
      const a = (k / 32) * 2 * Math.PI;
      ring.push(at(Math.round(n / 2 + 0.4 * n * Math.cos(a)), Math.round(n / 2 + 0.4 * n * Math.sin(a))));
    }
    return { corners: [at(0, 0), at(n - 1, 0), at(0, n - 1), at(n - 1, n - 1)], ring, middle: at(n / 2, n / 2) };
  }, `${address}${src}`);
  for (const size of [192, 512]) {
    const maskable = await look(`icons/guitar-notes-maskable-${size}.png`);
    for (const corner of maskable.corners) assert.equal(corner[3], 255, 'opaque to the corners');
    // Everything on the safe circle's edge is background: the artwork lies inside it.
    const background = maskable.corners[0];
    for (const pixel of maskable.ring) assert.deepEqual(pixel, background, `${size}: nothing drawn on the safe circle's edge`);
    assert.notDeepEqual(maskable.middle, background, 'the artwork is in the middle');
    const plain = await look(`icons/guitar-notes-${size}.png`);
    assert.equal(plain.corners[0][3], 0, 'the plain icon keeps its rounded, transparent corners');
  }
  await page.close();
});
