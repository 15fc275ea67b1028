// Every screen a learner walks through (home, section, note sheets, chart, drill, practice,
// More, settings) measured on the page as it shows at a phone's, a tablet's and a laptop's size:
// every control a tap can reach at least 44 CSS px on its short side and 4 px from its
// neighbours, no text under 12 CSS px. Sizes come from the console (`controls` and
// `smallesttext` in stage px, times `scale`); taps are the browser's own input events. A
// screenshot of each step lands in GN_SCREENS_DIR.
//
//   node --test tests/web/layout_walk_test.mjs

import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { openSitePage } from '../../web/tools/site_page.mjs';
import { site, screensFolder, content, menu, servedSite, parseControls } from './site_fixture.mjs';

const screens = screensFolder();

const served = servedSite(site);

const kSmallestControl = 44;
const kSmallestGap = 4;
const kSmallestText = 12;

/** The places of one fretboard (drill slots, chart buttons) tile it edge to edge by design. */
const isBoardCell = (c) => /\/(btn_[A-G][sb]?\d|button_\d+|place_\d+_\d+(_sharp|_flat)?)$/.test(c.path);
const parentOf = (path) => path.slice(0, path.lastIndexOf('/'));

/** How far apart two rectangles are (negative when they overlap). */
function gapBetween(a, b) {
  const dx = Math.max(a.x - (b.x + b.w), b.x - (a.x + a.w));
  const dy = Math.max(a.y - (b.y + b.h), b.y - (a.y + a.h));
  return Math.max(dx, dy);
}

/** The smallest control side, gap and text of a screen, in CSS px. */
export function measure(controls, scale, smallestText) {
  let side = { css: Infinity, path: '' };
  let gap = { css: Infinity, between: '' };
  for (const c of controls) {
    const css = Math.min(c.w, c.h) * scale;
    if (css < side.css) side = { css, path: c.path };
  }
  for (let i = 0; i < controls.length; ++i) {
    for (let j = i + 1; j < controls.length; ++j) {
      const a = controls[i], b = controls[j];
      if (a.path === b.path) continue;  // one part answering in two places
      if (isBoardCell(a) && isBoardCell(b) && parentOf(a.path) === parentOf(b.path)) continue;
      const css = gapBetween(a, b) * scale;
      if (css < gap.css) gap = { css, between: `${a.path} | ${b.path}` };
    }
  }
  const [size, ...text] = smallestText.slice(2).split(' ');
  return { side, gap, text: { css: Number(size) * scale, text: text.join(' ') } };
}

const viewports = [
  { name: 'phone-landscape', width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
  { name: 'phone-upright', width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  { name: 'tablet', width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true },
  { name: 'laptop', width: 1366, height: 768, deviceScaleFactor: 1 },
];

for (const viewport of viewports) {
  test(`${viewport.name} ${viewport.width}×${viewport.height}×${viewport.deviceScaleFactor}: every control and text of the walk is big enough`, async () => {
    const { page, errors, ask, until, tap, stageOnPage } = await openSitePage(served.browser, served.address, viewport);
    const failures = [];
    const look = async (step) => {
      await new Promise((r) => setTimeout(r, 150)); // the frame after the tap is painted
      await page.screenshot({ path: join(screens, `walk-${viewport.name}-${step}.png`) });
      const scale = Number((await ask('scale')).slice(2));
      const figures = measure(parseControls(await ask('controls')), scale, await ask('smallesttext'));
      console.log(
        `${viewport.name} ${step}: smallest control ${figures.side.css.toFixed(1)} px (${figures.side.path}), ` +
          `gap ${figures.gap.css.toFixed(1)} px (${figures.gap.between}), ` +
          `text ${figures.text.css.toFixed(1)} px ("${figures.text.text}")`,
      );
      if (figures.side.css < kSmallestControl) failures.push(`${step}: ${figures.side.path} ${figures.side.css.toFixed(1)} px`);
      if (figures.gap.css < kSmallestGap) failures.push(`${step}: gap ${figures.gap.between} ${figures.gap.css.toFixed(1)} px`);
      if (figures.text.css < kSmallestText) failures.push(`${step}: text "${figures.text.text}" ${figures.text.css.toFixed(1)} px`);
    };
    const tapControl = async (path) => {
      const c = parseControls(await ask('controls')).find((control) => control.path === path);
      assert.ok(c, `${path} is reachable`);
      const { scale, width, height } = await stageOnPage();
      const x = (viewport.width - width * scale) / 2 + (c.x + c.w / 2) * scale;
      const y = (viewport.height - height * scale) / 2 + (c.y + c.h / 2) * scale;
      if (viewport.hasTouch) await page.touchscreen.tap(x, y);
      else await page.mouse.click(x, y);
    };
    const back = async (gone) => {
      await page.keyboard.press('Escape');
      await until(`exists ${gone}`, '= no');
      // Coming back from a lesson may show a full-screen advert: the SDK's page, closed as
      // its close button would.
      for (const end = Date.now() + 1000; (await ask('interstitial')) === '= loaded' && Date.now() < end; )
        await new Promise((r) => setTimeout(r, 50));
      if ((await ask('interstitial')) === '= showing') await ask('dismiss');
    };

    await look('shell');
    await tap('button_1');
    await until(`frame ${content}`, '= 1');
    await look('home');
    await tap(`${content}/btn_zoom_esp`);
    await until(`frame ${content}`, '= 2');
    await look('picker');
    await tap(`${content}/btn_esp`);
    await until(`frame ${content}`, '= 5');
    await look('section');

    await tap(`${menu}/notes_panel/btn_notas_jalar`);
    await until(`exists ${menu}/notes_panel/note_sheets`, '= yes');
    await look('sheets');
    await back(`${menu}/notes_panel/note_sheets`);

    await tap(`${menu}/note_chart/button_3`);
    await look('chart');

    const drill = `${menu}/launcher_2_sin/@mc_ej_esp_sin2`;
    await tap(`${menu}/launcher_2_sin/btn_notas_jalar`);
    await until(`exists ${drill}/btn_play_ej_esp_1`, '= yes');
    await look('drill-intro');
    await tap(`${drill}/btn_play_ej_esp_1`);
    await until(`exists ${drill}/score_txt`, '= yes');
    await look('drill-question');
    // A skipped note: its places ringed and its card on the neck, the next question under them.
    await tap(`${drill}/clip_error/btn_play`);
    await look('drill-skipped');
    await back(drill);

    // The practice drill: its choices, a question on the neck and its miss, one string, then the
    // pad of names.
    const practice = `${content}/practice/screen`;
    await tap(`${content}/practice/btn_practice`);
    await until(`exists ${practice}/btn_start`, '= yes');
    await look('practice-choices');
    await tap(`${practice}/btn_all_notes`);
    await tap(`${practice}/btn_start`);
    await until(`exists ${practice}/board`, '= yes');
    await look('practice-question');
    await tap(`${practice}/btn_skip`);
    await until(`exists ${practice}/btn_next`, '= yes');
    await look('practice-missed');
    await tap(`${practice}/btn_close`);
    await until(`exists ${practice}`, '= no');
    // One string along the whole neck: four boards, a place answering over its fret's column.
    await tap(`${content}/practice/btn_practice`);
    await until(`exists ${practice}/btn_start`, '= yes');
    await tap(`${practice}/btn_one_string`);
    await tap(`${practice}/btn_all_notes`);
    await tap(`${practice}/btn_start`);
    await until(`exists ${practice}/board`, '= yes');
    await look('practice-string');
    await tap(`${practice}/btn_close`);
    await until(`exists ${practice}`, '= no');
    await tap(`${content}/practice/btn_practice`);
    await until(`exists ${practice}/btn_start`, '= yes');
    await tap(`${practice}/btn_place_to_name`);
    await tap(`${practice}/btn_start`);
    await until(`exists ${practice}/board/name_C`, '= yes');
    await look('practice-names');
    await back(practice);

    await tap(`${menu}/more_screen/btn_mas`);
    await until(`frame ${menu}/more_screen`, '= 2');
    await look('more');
    await back(`${menu}/more_screen/btn_guit`);

    // The settings control is the shell's own, over the stage: reached by where it stands.
    const before = parseControls(await ask('controls')).length;
    await tapControl('settings');
    for (const end = Date.now() + 3000; parseControls(await ask('controls')).length === before && Date.now() < end; )
      await new Promise((r) => setTimeout(r, 50));
    await look('settings');

    assert.deepEqual(errors, []);
    await page.close();
    assert.deepEqual(failures, [], `${viewport.name}: too small`);
  });
}
