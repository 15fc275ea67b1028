// The built site served on a free port and one headless Chromium, shared by a test file's tests.
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launchChromium } from '../../web/tools/chromium.mjs';
import { serveSite } from '../../web/tools/serve.mjs';

/** The checkout, the built site the tests load, and the folder their screenshots go to. */
export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const site = process.env.GN_SITE_DIR || join(root, 'build/web');
export const screens = process.env.GN_SCREENS_DIR || join(root, 'build/web-screens');

/** Makes the screenshots' folder and answers its path. */
export function screensFolder() {
  mkdirSync(screens, { recursive: true });
  return screens;
}

/** Paths of the lessons' root and of a section's screen, as the console names them. */
export const content = 'contentLoader/ContentRoot';
export const menu = `${content}/section_menu`;

/** A phone held sideways and held upright, as Chromium emulates them. */
export const phoneSideways = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
export const phoneUpright = { ...phoneSideways, width: 390, height: 844, isLandscape: false };

/**
 * Serves `site` and starts Chromium before the file's tests and ends both after them.
 * The answer's `browser` and `address` (the site's root) are set once the tests run.
 */
export function servedSite(site) {
  const served = { browser: undefined, address: undefined };
  let server;
  before(async () => {
    server = await serveSite(site, 0);
    served.address = `http://127.0.0.1:${server.address().port}/`;
    served.browser = await launchChromium();
  });
  after(async () => {
    await served.browser?.close();
    server?.close();
  });
  return served;
}

/** The controls of a console `controls` answer (`= x y w h PATH; …`): stage rectangles and paths. */
export function parseControls(answer) {
  if (!answer.startsWith('= ') || answer === '= ') return [];
  return answer
    .slice(2)
    .split('; ')
    .map((entry) => {
      const [x, y, w, h, ...path] = entry.split(' ');
      return { x: +x, y: +y, w: +w, h: +h, path: path.join(' ') };
    });
}
