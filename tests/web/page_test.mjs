// The site in headless Chromium as a learner uses it: real mouse presses on a laptop-sized
// page, real touches on a phone-sized one (844×390 landscape, then portrait). The page's own
// console (over the running app) says where the controls are and what the taps did; the
// taps themselves are the browser's input events, through the page's front end.
//
//   node --test tests/web/page_test.mjs     (GN_SITE_DIR: the built site, default build/web;
//                                            GN_SCREENS_DIR: where the screenshots go)

import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { openSitePage } from '../../web/tools/site_page.mjs';
import { site, screensFolder, content, menu, phoneSideways, servedSite } from './site_fixture.mjs';

const screens = screensFolder();

const drill = `${menu}/launcher_1_sin/@mc_ej_esp_sin1`;

const served = servedSite(site);

const openSite = (viewport) => openSitePage(served.browser, served.address, viewport);

test('laptop page, mouse and keys: lessons, track, language, a chart note that sounds, a drill answered and closed', async () => {
  const { page, errors, ask, until, tap: click } = await openSite({ width: 1280, height: 720, deviceScaleFactor: 1 });
  await page.screenshot({ path: join(screens, 'laptop-shell.png') });
  await click('button_1');
  await until(`exists ${content}`, '= yes');
  await until(`frame ${content}`, '= 1');
  await page.screenshot({ path: join(screens, 'laptop-home.png') });
  await click(`${content}/btn_zoom_esp`);
  await until(`frame ${content}`, '= 2');
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
  await click(`${content}/btn_esp`);
  await until(`frame ${content}`, '= 5');
  await page.screenshot({ path: join(screens, 'laptop-section.png') });
  // The page's language is the section's, for a screen reader's voice.
  await page.waitForFunction(() => document.documentElement.lang === 'es', { timeout: 3000 });

  // The chart: the sound has loaded (the first click started the audio); the low E string's
  // open place plays E3.
  await page.waitForFunction(() => window.gnSound.audible(), { timeout: 15000 });
  await ask('sounds');
  await click(`${menu}/note_chart/button_3`);
  await until('sounds', '= E3');
  await page.waitForFunction(() => window.gnSound.level() > 0.001, { timeout: 3000 });
  await page.screenshot({ path: join(screens, 'laptop-chart.png') });

  // A drill: open exercise 1 without time, start it, answer its first question (E4).
  await click(`${menu}/launcher_1_sin/btn_notas_jalar`);
  await until(`exists ${drill}/btn_play_ej_esp_1`, '= yes');
  await click(`${drill}/btn_play_ej_esp_1`);
  await until(`exists ${drill}/btn_E4`, '= yes');
  await click(`${drill}/btn_E4`);
  await until(`text ${drill}/score_txt`, '= 1');
  await page.screenshot({ path: join(screens, 'laptop-drill-answered.png') });
  // Keys as in the window: Tab moves the focus onto a control, Escape closes the drill.
  await page.keyboard.press('Tab');
  assert.notEqual(await ask('focus'), '= -', 'Tab focuses a control');
  await page.keyboard.press('Escape');
  await until(`exists ${drill}`, '= no');
  // Tab walks the app's controls once, then leaves the app for the browser's controls;
  // Shift+Tab comes back to the last of them.
  // The app holds the page's focus on its canvas or on the button that mirrors its focused
  // control (for a screen reader).
  const inApp = () => page.evaluate(() => {
    const active = document.activeElement;
    return active === document.getElementById('stage') || document.getElementById('controls').contains(active);
  });
  await page.focus('#stage');
  let steps = 0;
  for (; steps < 300 && (await ask('focus')) !== '= -'; ++steps) await page.keyboard.press('Tab');
  assert.ok(steps > 1 && steps < 300, `the walk ends (after ${steps} steps)`);
  assert.equal(await inApp(), false, 'the page focus has left the app');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  assert.notEqual(await ask('focus'), '= -', 'Shift+Tab comes back to a control');
  assert.equal(await inApp(), true);
  assert.deepEqual(errors, []);
  await page.close();
});

const phone = phoneSideways;

test('phone in landscape, touch: lessons, track, language, a drill answer, a skipped note shown, a chart note', async () => {
  const { page, errors, ask, until, tap: touch } = await openSite(phone);
  // The canvas is painted at the screen's real pixels, not scaled up from 1280×720.
  const canvas = await page.evaluate(() => {
    const element = document.getElementById('stage');
    return { width: element.width, height: element.height };
  });
  assert.deepEqual(canvas, { width: 844 * 3, height: 390 * 3 });
  await page.screenshot({ path: join(screens, 'phone-shell.png') });
  await touch('button_1');
  await until(`frame ${content}`, '= 1');
  await page.screenshot({ path: join(screens, 'phone-home.png') });
  await touch(`${content}/btn_zoom_tab_esp`);
  await until(`frame ${content}`, '= 3');
  await touch(`${content}/btn_ital_bis`);
  await until(`frame ${content}`, '= 30');  // Italian, with tablature: 5 + 10 × 2 + 5
  await page.waitForFunction(() => document.documentElement.lang === 'it', { timeout: 3000 });
  await page.screenshot({ path: join(screens, 'phone-section.png') });

  await page.waitForFunction(() => window.gnSound.audible(), { timeout: 15000 });
  await ask('sounds');
  await touch(`${menu}/note_chart/button_3`);
  await until('sounds', '= E3');
  await page.screenshot({ path: join(screens, 'phone-chart.png') });

  await touch(`${menu}/launcher_1_sin/btn_notas_jalar`);
  // The exercise screen is the launcher's topmost child, of the section's own class.
  const screen = (await ask(`children ${menu}/launcher_1_sin`)).split(' ').pop().split(':')[1];
  const italian = `${menu}/launcher_1_sin/@${screen}`;
  await until(`exists ${italian}/btn_play_ej_esp_1`, '= yes');
  await touch(`${italian}/btn_play_ej_esp_1`);
  await until(`exists ${italian}/btn_E4`, '= yes');
  // The draw after the answer takes 0.69 (question 28, B5): a draw of E4 again would stand on
  // the same frame and look like no next question at all.
  await ask('random 0.69');
  await touch(`${italian}/btn_E4`);
  await until(`text ${italian}/score_txt`, '= 1');
  await page.screenshot({ path: join(screens, 'phone-drill-answered.png') });
  // Once the next question is drawn (question 1 stands on frame 2), skipping it shows and
  // sounds where its note was.
  const answered = '= 2';
  for (const end = Date.now() + 5000; (await ask(`frame ${italian}`)) === answered && Date.now() < end; );
  assert.notEqual(await ask(`frame ${italian}`), answered, 'the next question comes');
  await ask('sounds');
  await touch(`${italian}/clip_error/btn_play`);
  await page.screenshot({ path: join(screens, 'phone-drill-skipped.png') });
  let heard = '';
  for (const end = Date.now() + 3000; !/^= [A-G][sb]?\d$/.test(heard) && Date.now() < end; ) heard = await ask('sounds');
  assert.match(heard, /^= [A-G][sb]?\d$/, 'the skipped note sounds where it was');
  assert.deepEqual(errors, []);
  await page.close();
});

test('phone held upright: the page lays the app out on the upright stage, which fills its width', async () => {
  const { page, errors, until, tap: touch, stageOnPage } = await openSite({ ...phone, width: 390, height: 844, isLandscape: false });
  await until('frame', '= 1');
  const { scale, width, height } = await stageOnPage();
  assert.deepEqual([width, height], [540, 1170]);
  assert.ok(Math.abs(width * scale - 390) < 1, `the stage is ${width * scale} CSS px wide`);
  // A touch where the upright stage puts the open button opens the lessons.
  await touch('button_1');
  await until(`frame ${content}`, '= 1');
  await page.screenshot({ path: join(screens, 'phone-portrait.png') });
  assert.deepEqual(errors, []);
  await page.close();
});

// An SVG image is a document of its own, parsed, laid out and painted on the page's main
// thread: none is loaded while the first frame waits for that thread (the splash draws the
// app's icon in the page itself, and the tab's icon is a PNG).
test('no SVG image is loaded before the first frame, and the splash shows the icon drawn in the page', async () => {
  const { page, errors } = await openSite({ width: 1280, height: 720, deviceScaleFactor: 1 });
  const early = await page.evaluate(() => {
    const shown = performance.getEntriesByName('gn-first-frame')[0].startTime;
    return performance.getEntriesByType('resource').filter((r) => r.startTime < shown).map((r) => r.name);
  });
  assert.ok(early.some((name) => name.endsWith('/guitar-notes.wasm')), `the code came before the first frame: ${early}`);
  assert.deepEqual(early.filter((name) => /\.svg($|\?)/.test(name)), []);
  const icon = await page.evaluate(() => document.querySelector('link[rel="icon"]').href);
  assert.match(icon, /\.png$/);
  assert.equal((await fetch(icon)).status, 200);
  // The splash leaves the page after the first frame; a copy of the page shows what it drew:
  // the site's icon, whole, at 96 px.
  const [drawn, asset] = await page.evaluate(async () => {
    const parse = async (file, type) => new DOMParser().parseFromString(await (await fetch(file)).text(), type);
    const look = (svg) => svg && { viewBox: svg.getAttribute('viewBox'), width: svg.getAttribute('width'),
      shapes: [...svg.querySelectorAll('*')].map((e) =>
        [e.localName, ...[...e.attributes].map((a) => `${a.name}=${a.value}`), e.children.length ? '' : e.textContent]) };
    return [look((await parse('index.html', 'text/html')).querySelector('#splash > svg')),
      look((await parse('guitar-notes.svg', 'image/svg+xml')).documentElement)];
  });
  assert.ok(asset.shapes.length > 0);
  assert.deepEqual(drawn, { ...asset, width: '96' });
  assert.deepEqual(errors, []);
  await page.close();
});

test('the mouse wheel scrolls a note sheet in the page, as in the window, and back again', async () => {
  const { page, errors, until, tap: click, pointOf } = await openSite({ width: 1280, height: 720, deviceScaleFactor: 1 });
  await click('button_1');
  await until(`frame ${content}`, '= 1');
  await click(`${content}/btn_zoom_esp`);
  await until(`frame ${content}`, '= 2');
  await click(`${content}/btn_esp`);
  await until(`frame ${content}`, '= 5');
  await click(`${menu}/notes_panel/btn_notas_jalar`);
  await until(`exists ${menu}/notes_panel/note_sheets`, '= yes');
  const settled = async () => {
    await new Promise((r) => setTimeout(r, 300)); // a few of the app's frames
    return page.screenshot({ clip: { x: 0, y: 100, width: 1280, height: 620 } });
  };
  const top = await settled();
  const { x } = await pointOf(`${menu}/notes_panel/note_sheets`);
  await page.mouse.move(x, 400);
  await page.mouse.wheel({ deltaY: 240 });
  const down = await settled();
  await page.screenshot({ path: join(screens, 'laptop-sheet-scrolled.png') });
  assert.notDeepEqual(down, top, 'the sheet moved');
  await page.mouse.wheel({ deltaY: -240 });
  assert.deepEqual(await settled(), top, 'and came back to its top');
  assert.deepEqual(errors, []);
  await page.close();
});
