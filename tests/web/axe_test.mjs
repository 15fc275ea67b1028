// axe-core (npm, pinned) over the page on the home, section, drill and settings screens: no
// violation of its WCAG 2.x A/AA rules or its best practices.
//
//   node --test tests/web/axe_test.mjs     (GN_SITE_DIR: the built site, default build/web)

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { test } from 'node:test';
import { openSitePage } from '../../web/tools/site_page.mjs';
import { root, site, screensFolder, content, menu, servedSite } from './site_fixture.mjs';

const axeSource = readFileSync(createRequire(join(root, 'web/package.json')).resolve('axe-core/axe.min.js'), 'utf8');

const screens = screensFolder();
const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const drill = `${menu}/launcher_1_sin/@mc_ej_esp_sin1`;

const served = servedSite(site);

/** axe's violations on the page as it is now, one line each: rule, impact, the elements. */
async function violations(page) {
  // Through DevTools, not a script element: the page's policy allows only its own scripts.
  await page.evaluate(axeSource);
  const found = await page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] },
    });
    return result.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
  return found;
}

test('no axe violation on the home, section, drill and settings screens', async () => {
  const { page, errors, until, tap } = await openSitePage(served.browser, served.address, phone);
  await tap('button_1');
  await until(`frame ${content}`, '= 1');
  assert.deepEqual(await violations(page), [], 'home');
  await tap(`${content}/btn_zoom_esp`);
  await until(`frame ${content}`, '= 2');
  await tap(`${content}/btn_esp`);
  await until(`frame ${content}`, '= 5');
  assert.deepEqual(await violations(page), [], 'section');
  await tap(`${menu}/launcher_1_sin/btn_notas_jalar`);
  await until(`exists ${drill}/btn_play_ej_esp_1`, '= yes');
  await tap(`${drill}/btn_play_ej_esp_1`);
  await until(`exists ${drill}/btn_E4`, '= yes');
  assert.deepEqual(await violations(page), [], 'drill');
  await page.keyboard.press('Escape');
  await until(`exists ${drill}`, '= no');
  // The settings cog (the shell's, beside Exit: stage 96–160 × 8–72) opens the panel.
  const scale = Math.min(phone.width / 1280, phone.height / 720);
  await page.touchscreen.tap((phone.width - 1280 * scale) / 2 + 128 * scale, 40 * scale);
  await new Promise((r) => setTimeout(r, 300)); // the panel drawn
  await page.screenshot({ path: join(screens, 'phone-settings.png') });
  assert.deepEqual(await violations(page), [], 'settings');
  assert.deepEqual(errors, []);
  await page.close();
});
