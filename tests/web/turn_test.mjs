// A phone turned in the hand in the middle of a drill: the page goes from 844×390 to 390×844
// and back (the browser's own resize), and at once the app is laid out on the stage of the
// new shape, every control on that stage and big enough to touch, the drill still on the
// question it showed with its score and the keyboard focus where they were; a real touch on
// the answer's new place answers it. A screenshot after each turn lands in GN_SCREENS_DIR.
//
//   node --test tests/web/turn_test.mjs

import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { openSitePage } from '../../web/tools/site_page.mjs';
import { site, screensFolder, content, menu, phoneSideways, phoneUpright, servedSite, parseControls } from './site_fixture.mjs';

const screens = screensFolder();

const drill = `${menu}/launcher_1_sin/@mc_ej_esp_sin1`;
const served = servedSite(site);

const sideways = phoneSideways;
const upright = phoneUpright;

test('a phone turned mid-drill, sideways → upright → sideways: laid out at once for each, the drill kept', async () => {
  // The page helpers place touches by this viewport: it is turned with the page.
  const viewport = { ...sideways };
  const { page, errors, ask, until, tap } = await openSitePage(served.browser, served.address, viewport);
  await tap('button_1');
  await until(`frame ${content}`, '= 1');
  await tap(`${content}/btn_zoom_esp`);
  await until(`frame ${content}`, '= 2');
  await tap(`${content}/btn_esp`);
  await until(`frame ${content}`, '= 5');
  await tap(`${menu}/launcher_1_sin/btn_notas_jalar`);
  await until(`exists ${drill}/btn_play_ej_esp_1`, '= yes');
  await tap(`${drill}/btn_play_ej_esp_1`);
  await until(`exists ${drill}/btn_E4`, '= yes');  // the first question, E4
  await page.keyboard.press('Tab');
  const focus = await ask('focus');
  assert.notEqual(focus, '= -', 'Tab focuses a control');
  const question = await ask(`frame ${drill}`);

  const turn = async (to, shape, step) => {
    Object.assign(viewport, to);
    await page.setViewport(to);
    await until('stage', `= ${shape}`, 3000);
    await new Promise((r) => setTimeout(r, 150)); // the frame after the turn is painted
    await page.screenshot({ path: join(screens, `turn-${step}.png`) });
    // The canvas is the page's new size at its device pixels.
    const canvas = await page.evaluate(() => {
      const element = document.getElementById('stage');
      return { width: element.width, height: element.height };
    });
    assert.deepEqual(canvas, { width: to.width * 3, height: to.height * 3 }, step);
    const [width, height] = shape.split(' ').map(Number);
    const scale = Number((await ask('scale')).slice(2));
    const controls = parseControls(await ask('controls'));
    assert.ok(controls.length > 10, `${step}: the drill's controls are reachable`);
    for (const c of controls) {
      assert.ok(c.x >= 0 && c.y >= 0 && c.x + c.w <= width && c.y + c.h <= height, `${step}: ${c.path} lies on the stage`);
      assert.ok(Math.min(c.w, c.h) * scale >= 44, `${step}: ${c.path} is ${Math.min(c.w, c.h) * scale} CSS px`);
    }
    assert.ok(controls.some((c) => c.path === 'button_1'), `${step}: the shell's Exit is reachable`);
    assert.ok(controls.some((c) => c.path === 'settings'), `${step}: the settings control is reachable`);
    // The screen reader's buttons stand over the controls where they are now, on the page.
    const mirrored = await page.evaluate(() =>
      [...document.querySelectorAll('#controls button')].map((b) => {
        const r = b.getBoundingClientRect();
        return { name: b.textContent, x: r.x, y: r.y, w: r.width, h: r.height };
      }),
    );
    assert.equal(mirrored.length, controls.length, `${step}: a button for each control`);
    for (const b of mirrored) {
      assert.ok(b.x >= -0.5 && b.y >= -0.5 && b.x + b.w <= to.width + 0.5 && b.y + b.h <= to.height + 0.5,
        `${step}: the screen reader's "${b.name}" at ${b.x} ${b.y} ${b.w} ${b.h} lies on the page`);
    }
    assert.equal(await ask(`frame ${drill}`), question, `${step}: the drill shows the same question`);
    assert.equal(await ask('focus'), focus, `${step}: the focus stays`);
  };

  await turn(upright, '540 1170', 'upright');
  assert.equal(await ask(`text ${drill}/score_txt`), '= 0');
  // A real touch where the answer stands now answers it. The next question comes by itself a
  // moment after the answer; its draw is queued (u = 0.69 picks frame 29, the B5 of question 28),
  // since a free draw may land on E4 again and show the same frame.
  await ask('random 0.69');
  await tap(`${drill}/btn_E4`);
  await until(`text ${drill}/score_txt`, '= 1');
  let answered = question;
  for (const end = Date.now() + 3000; answered === question && Date.now() < end; ) {
    await new Promise((r) => setTimeout(r, 50));
    answered = await ask(`frame ${drill}`);
  }
  assert.equal(answered, '= 29', 'the next question is drawn');
  await page.keyboard.press('Tab');
  const answeredFocus = await ask('focus');

  Object.assign(viewport, sideways);
  await page.setViewport(sideways);
  await until('stage', '= 1170 540', 3000);
  await new Promise((r) => setTimeout(r, 150));
  await page.screenshot({ path: join(screens, 'turn-sideways-again.png') });
  assert.equal(await ask(`text ${drill}/score_txt`), '= 1', 'the score stays');
  assert.equal(await ask(`frame ${drill}`), answered, 'the drill stays where it was');
  assert.equal(await ask('focus'), answeredFocus, 'the focus stays');
  const controls = parseControls(await ask('controls'));
  for (const c of controls) {
    assert.ok(c.x >= 0 && c.y >= 0 && c.x + c.w <= 1170 && c.y + c.h <= 540, `sideways again: ${c.path} lies on the stage`);
  }
  // The drill's close answers a touch at its new place.
  await tap(`${drill}/btn_cerrar_ej`);
  await until(`exists ${drill}`, '= no');
  assert.deepEqual(errors, []);
  await page.close();
});
