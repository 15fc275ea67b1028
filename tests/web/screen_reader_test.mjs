// The page as a screen reader meets it: Chromium's accessibility tree (CDP Accessibility),
// not the app's console, says what is on show, and its buttons are pressed as assistive
// technology presses them (the element's own click, no pointer and no key). A drill is opened
// and answered that way; the live region says the question, the result and the score; the
// buttons follow the keyboard's walk and stand over the controls they name.
//
//   node --test tests/web/screen_reader_test.mjs     (GN_SITE_DIR: the built site, default build/web)

import assert from 'node:assert/strict';
import { dirname, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { openSitePage } from '../../web/tools/site_page.mjs';
import { servedSite } from './site_fixture.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.GN_SITE_DIR || join(root, 'build/web');
const served = servedSite(site);

const content = 'contentLoader/ContentRoot';
const drill = `${content}/section_menu/launcher_1_sin/@mc_ej_esp_sin1`;

/** The page's accessibility tree through DevTools, read as a screen reader reads it. */
async function readerOf(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('Accessibility.enable');
  const value = (v) => (v ? v.value : undefined); // an AXValue's value
  /** The buttons and switches on show, in the tree's order: {role, name, checked, focused, node}. */
  const controls = async () => {
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    return nodes
      .filter((n) => !n.ignored && ['button', 'switch'].includes(value(n.role)))
      .map((n) => {
        const property = (name) => value(((n.properties || []).find((p) => p.name === name) || {}).value);
        return {
          role: value(n.role),
          name: value(n.name),
          checked: property('checked'),
          focused: property('focused') === true,
          node: n.backendDOMNodeId,
        };
      });
  };
  /** Waits until a control of that name shows, and answers it. */
  const find = async (name, timeout = 5000) => {
    const end = Date.now() + timeout;
    for (;;) {
      const found = (await controls()).find((c) => c.name === name);
      if (found) return found;
      if (Date.now() > end) assert.fail(`no control named "${name}": ${(await controls()).map((c) => c.name).join(' | ')}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  };
  /** Presses the control of that name as assistive technology does: its default action. */
  const press = async (name) => {
    const { node } = await find(name);
    const { object } = await cdp.send('DOM.resolveNode', { backendNodeId: node });
    await cdp.send('Runtime.callFunctionOn', { objectId: object.objectId, functionDeclaration: 'function () { this.click(); }' });
  };
  /** The text of the live region (role status, polite) that speaks for the app. */
  const announced = () => page.evaluate(() => document.querySelector('#announce[aria-live="polite"]').textContent);
  const hears = async (pattern, timeout = 5000) => {
    const end = Date.now() + timeout;
    let said = await announced();
    while (!pattern.test(said) && Date.now() < end) {
      await new Promise((r) => setTimeout(r, 30));
      said = await announced();
    }
    assert.match(said, pattern);
    return said;
  };
  return { controls, find, press, announced, hears };
}

test('a drill opened and answered through the accessibility tree alone', async () => {
  const { page, errors, ask } = await openSitePage(served.browser, served.address, { width: 1280, height: 720, deviceScaleFactor: 1 });
  const reader = await readerOf(page);
  await reader.press('Open the lessons');
  await reader.press('Staff and fretboard');
  // Each language is named in its own, and its button says which language that is.
  await reader.find('English');
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#controls button[lang]')]
    .map((b) => `${b.textContent} ${b.lang}`)),
  ['Español es', 'English en', 'Italiano it', 'Français fr', 'Português pt']);
  await reader.press('English');
  assert.match(await page.title(), /^Guitar notes · on the staff/, 'the title names the section');
  await reader.find('Exercise 1 · without time · Frets 12–16');
  assert.equal(await page.evaluate(() => document.querySelectorAll('#controls button[lang]').length), 0,
    'the section names its controls in the page\'s language');
  await reader.press('Exercise 1 · without time · Frets 12–16');
  await reader.press('Start');
  // The first question is E4 as written, played on the low E string at fret 12.
  await reader.hears(/^Find E4$/);
  assert.equal(await page.title(), 'Exercise 1 · without time – Guitar Notes');
  const onDrill = await reader.controls();
  // The places say where they are, never which note they play; a black key's halves say which.
  const places = onDrill.filter((c) => c.name.startsWith('string '));
  assert.equal(places.length, 42, 'a button per place and half: 41 names, one of them played in two places');
  for (const c of places) assert.match(c.name, /^string [1-6], fret 1[2-6](, sharp|, flat)?$/);
  assert.deepEqual(onDrill.filter((c) => !c.name.startsWith('string ')).map((c) => c.name),
    ['⌂ Exit', 'Settings', 'Close', 'Skip note']);
  await reader.press('string 6, fret 12');
  assert.equal(await reader.hears(/^Right\./), 'Right. Score 1.');
  assert.equal(await ask(`text ${drill}/score_txt`), '= 1', 'the app took the answer');
  // A wrong place is said to be one; the next question then comes to be answered.
  const next = (await reader.hears(/^Find /)).slice('Find '.length);
  const wrong = next === 'E4' ? 'string 1, fret 13' : 'string 6, fret 12';
  await reader.press(wrong);
  await reader.hears(/^Not there\.$/);
  assert.equal(await ask(`text ${drill}/score_txt`), '= 1');
  // Skipping says where the note was.
  await reader.press('Skip note');
  await reader.hears(/^Missed: .+\. Played at string \d, fret \d+/);
  await reader.press('Close');
  await reader.find('Exercise 1 · without time · Frets 12–16');
  assert.equal(await ask(`exists ${drill}`), '= no');
  assert.deepEqual(errors, []);
  await page.close();
});

test('the buttons follow the keyboard walk, stand over their controls, and switches say their state', async () => {
  const viewport = { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  const { page, errors, ask, stageOnPage } = await openSitePage(served.browser, served.address, viewport);
  const reader = await readerOf(page);
  await reader.press('Open the lessons');
  await reader.press('Staff and fretboard');
  await reader.press('Español');
  await page.waitForFunction(() => document.documentElement.lang === 'es');
  await reader.press('Ejercicio 1 · sin tiempo · Trastes 12–16');
  await reader.press('Empezar');
  await reader.hears(/^Busca Mi3$/);  // E4, named as Spanish names it
  // Tab moves the app's focus ring; the page's focus, and so the reader, is on its button.
  const walk = (await reader.controls()).map((c) => c.name);
  const focusedName = async () => {
    const focused = (await reader.controls()).filter((c) => c.focused).map((c) => c.name);
    assert.equal(focused.length, 1, `one control has the page's focus: ${focused.join(' | ')}`);
    return focused[0];
  };
  let previous = -1;
  for (let i = 0; i < 6; ++i) {
    await page.keyboard.press('Tab');
    const name = await focusedName();
    const at = walk.indexOf(name);
    assert.ok(at >= 0, `${name} is in the walk`);
    if (i > 0) assert.equal(at, previous + 1, `Tab ${i + 1} goes to the next button: ${name} (${await ask('focus')})`);
    previous = at;
  }
  // Each button lies over its control, where the letterboxed stage draws it.
  const [x, y, w, h] = (await ask(`bounds ${drill}/btn_cerrar_ej`)).slice(2).split(' ').map(Number);
  const { scale, width, height } = await stageOnPage();
  const left = (viewport.width - width * scale) / 2;
  const top = (viewport.height - height * scale) / 2;
  const box = await page.evaluate(() => {
    const b = [...document.querySelectorAll('#controls button')].find((e) => e.textContent === 'Cerrar');
    const r = b.getBoundingClientRect();
    return [r.x, r.y, r.width, r.height];
  });
  const expected = [left + x * scale, top + y * scale, w * scale, h * scale];
  box.forEach((v, i) => assert.ok(Math.abs(v - expected[i]) < 1, `button edge ${i}: ${v} against ${expected[i]}`));
  await page.keyboard.press('Escape');
  await reader.find('Ejercicio 1 · sin tiempo · Trastes 12–16');
  // The settings: the panel's switches are switches, on or off as drawn, and a press turns one.
  await reader.press('Ajustes');
  assert.match(await page.title(), /^Ajustes – /);
  const hand = 'Mástil para zurdos';
  const checked = async (want) => {
    for (const end = Date.now() + 3000; (await reader.find(hand)).checked !== want && Date.now() < end; );
    return (await reader.find(hand)).checked;
  };
  assert.equal((await reader.find(hand)).role, 'switch');
  assert.equal(await checked('false'), 'false');
  await reader.press(hand);
  assert.equal(await checked('true'), 'true');
  assert.equal((await reader.find('Guardar mi progreso en este dispositivo')).role, 'switch');
  // Space and Return on the focused button turn it once each, as on the canvas.
  for (let i = 0; i < 12 && (await focusedName()) !== hand; ++i) await page.keyboard.press('Tab');
  assert.equal(await focusedName(), hand);
  await page.keyboard.press('Space');
  assert.equal(await checked('false'), 'false');
  await page.keyboard.press('Enter');
  assert.equal(await checked('true'), 'true');
  assert.deepEqual(errors, []);
  await page.close();
});

test('every screen names every control it shows, and the practice drill names places, not notes', async () => {
  const { page, errors } = await openSitePage(served.browser, served.address, { width: 1280, height: 720, deviceScaleFactor: 1 });
  const reader = await readerOf(page);
  /** The screen's controls, each with a name; answers their names. */
  const named = async (screen, least = 3) => {
    await new Promise((r) => setTimeout(r, 150)); // the screen's frame drawn
    const shown = await reader.controls();
    assert.ok(shown.length >= least, `${screen}: controls on show: ${shown.map((c) => c.name).join(' | ')}`);
    for (const c of shown) assert.notEqual(c.name.trim(), '', `${screen}: a control without a name`);
    return shown.map((c) => c.name);
  };
  await reader.press('Open the lessons');
  await reader.press('Staff, fretboard and tab');
  await reader.press('English');
  await named('section');
  await reader.press('The notes');
  assert.ok((await named('note sheets')).includes('Next'));
  await reader.press('Next');
  await reader.find('Back');
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  // Closing the sheets shows an advert over everything; its ✕ comes after a moment.
  await reader.find('Close');
  assert.equal(await page.title(), 'Sample advert – Guitar Notes');
  await reader.press('Close');
  await reader.press('More');
  assert.ok((await named('more')).includes('Pro edition'));
  await reader.press('Guitar apps');
  await named('guitar apps');
  await reader.press('Back');
  await reader.press('Close');
  await reader.press('Practice');
  const choices = await named('practice choices');
  assert.ok(choices.includes('Naturals only'));
  assert.equal((await reader.find('Naturals only')).role, 'switch', 'a choice says whether it is the one made');
  assert.equal((await reader.find('Naturals only')).checked, 'true');
  // The position's steps say the position chosen, and follow it.
  const stepOn = choices.find((n) => n.startsWith('Position ') && n.endsWith(' \u25B6'));
  assert.ok(stepOn, `a step on: ${choices.join(' | ')}`);
  await reader.press(stepOn);
  for (const end = Date.now() + 3000; (await reader.controls()).some((c) => c.name === stepOn) && Date.now() < end; );
  assert.ok(!(await reader.controls()).some((c) => c.name === stepOn), 'the step names the new position');
  await reader.press('Start');
  await reader.hears(/^Find [A-G]( sharp| flat)?\d$/);
  const board = (await named('practice question')).filter((n) => n.startsWith('string '));
  assert.ok(board.length >= 25, `the position's places: ${board.length}`);
  for (const n of board) assert.match(n, /^string [1-6], (fret \d+|open)$/);
  await reader.press('Skip note');
  await reader.hears(/^Missed: /);
  await reader.press('Next');
  await reader.hears(/^Find /);
  await reader.press('Close');
  await reader.press('My progress');
  assert.match(await page.title(), /^My progress – /);
  assert.deepEqual(await named('my progress', 1), ['Close'], 'nothing kept yet: nothing to export');
  await reader.press('Close');
  await reader.find('Practice');
  assert.deepEqual(errors, []);
  await page.close();
});
