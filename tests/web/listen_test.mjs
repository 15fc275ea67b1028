// Listening in the page, through Chromium's fake microphone: each test starts a browser whose
// microphone plays a WAV file in a loop (the guitar sounds of tests/golden/sounds, padded with
// silence), turns "Listen to my guitar" on with real clicks in the settings panel, and asks the
// page's console what the app did: the question's note answers a drill question, another note
// does not, the app's own note coming back is not taken for the player's. A refused
// microphone, none at all and a page that is not secure leave the switch off, saying which.
//
//   node --test tests/web/listen_test.mjs     (GN_SITE_DIR: the built site, default build/web;
//                                              GN_SCREENS_DIR: where the screenshots go)

import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { launchChromium } from '../../web/tools/chromium.mjs';
import { serveSite } from '../../web/tools/serve.mjs';
import { openSitePage } from '../../web/tools/site_page.mjs';
import { content, menu, root, screensFolder, site, parseControls } from './site_fixture.mjs';

const screens = screensFolder();
const sounds = join(root, 'tests/golden/sounds');
const scratch = mkdtempSync(join(tmpdir(), 'guitar-notes-listen-'));
after(() => rmSync(scratch, { recursive: true, force: true }));

const kRate = 44100;
const drill = `${menu}/launcher_1_sin/@mc_ej_esp_sin1`;
const chartE4 = `${menu}/note_chart/button_17`; // the open first string: written E4, sounding E3
const viewport = { width: 1280, height: 720, deviceScaleFactor: 1 };

/**
 * A 16-bit mono WAV file of `name`'s sound followed by silence, `seconds` long in all: the
 * fake microphone plays it over and over, one pluck a period.
 */
function loopOf(name, seconds) {
  const wav = readFileSync(join(sounds, name));
  let at = 12;
  while (wav.toString('latin1', at, at + 4) !== 'data') at += 8 + wav.readUInt32LE(at + 4);
  const sound = wav.subarray(at + 8, at + 8 + wav.readUInt32LE(at + 4));
  const data = Buffer.alloc(Math.round(seconds * kRate) * 2);
  sound.copy(data, 0, 0, Math.min(sound.length, data.length));
  const header = Buffer.alloc(44);
  header.write('RIFF', 0, 'latin1');
  header.writeUInt32LE(36 + data.length, 4);
  header.write('WAVEfmt ', 8, 'latin1');
  header.writeUInt32LE(16, 16);
  header.writeUInt16LE(1, 20); // PCM
  header.writeUInt16LE(1, 22); // mono
  header.writeUInt32LE(kRate, 24);
  header.writeUInt32LE(kRate * 2, 28);
  header.writeUInt16LE(2, 32);
  header.writeUInt16LE(16, 34);
  header.write('data', 36, 'latin1');
  header.writeUInt32LE(data.length, 40);
  const path = join(scratch, `${name.replace(/\.wav$/, '')}-${seconds}s.wav`);
  writeFileSync(path, Buffer.concat([header, data]));
  return path;
}

/** The site served, and a browser started with `args`, for one test; both end with it. */
async function withBrowser(args, address, body) {
  const server = await serveSite(site, 0);
  const browser = await launchChromium(args);
  try {
    await body(browser, address(server.address().port));
  } finally {
    await browser.close();
    server.close();
  }
}
const local = (port) => `http://127.0.0.1:${port}/`;
const fakeMicrophone = (wav) => [
  '--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream', `--use-file-for-fake-audio-capture=${wav}`,
];

/** The page's console, with its trace lines kept: what the app said as it went. */
function pageOf(opened, viewport) {
  const { page, ask, until, tap } = opened;
  const said = [];
  const askKeepingTraces = async (line) => {
    const lines = (await page.evaluate((l) => window.gnConsole.runText(l), line)).split('\n').filter((l) => l);
    said.push(...lines.filter((l) => l.startsWith('trace: ')));
    return lines.filter((l) => !l.startsWith('trace: ')).join('\n');
  };
  /** The notes heard since the last ask, as [midi, onset sample] pairs. */
  const heard = async () => {
    const answer = await askKeepingTraces('heard');
    return answer === '=' ? [] : answer.slice(2).split(' ').map((w) => w.split(/[@:]/).slice(0, 2).map(Number));
  };
  return { ...opened, ask: askKeepingTraces, heard, said, until, tap, viewport };
}

/** A tap on one of the controls the console lists (`controls`), found by its path. */
async function tapControl({ page, ask, stageOnPage, viewport }, path) {
  const end = Date.now() + 3000;
  let control;
  while (!control && Date.now() < end) {
    control = parseControls(await ask('controls')).find((c) => c.path === path);
    if (!control) await new Promise((r) => setTimeout(r, 50));
  }
  assert.ok(control, `no control ${path}`);
  const { scale, width, height } = await stageOnPage();
  const x = (viewport.width - width * scale) / 2 + (control.x + control.w / 2) * scale;
  const y = (viewport.height - height * scale) / 2 + (control.y + control.h / 2) * scale;
  if (viewport.hasTouch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
}

/** Taps the settings cog and "Listen to my guitar", as a learner does. */
async function switchListeningOn(app) {
  await tapControl(app, 'settings');
  await tapControl(app, 'settings_panel/listen');
}
const closePanel = (app) => tapControl(app, 'settings_panel/done');

async function openDrillOne({ tap, until }) {
  await tap('button_1');
  await until(`exists ${content}`, '= yes');
  await tap(`${content}/btn_zoom_esp`);
  await tap(`${content}/btn_esp`);
  await until(`frame ${content}`, '= 5');
  await tap(`${menu}/launcher_1_sin/btn_notas_jalar`);
  await until(`exists ${drill}/btn_play_ej_esp_1`, '= yes');
  await tap(`${drill}/btn_play_ej_esp_1`);
  await until(`exists ${drill}/btn_E4`, '= yes'); // question 1: E4
}

/** Waits until the notes heard hold `count` of `midi`; returns all those heard meanwhile. */
async function hearUntil(app, midi, count, timeout = 10000) {
  const notes = [];
  const end = Date.now() + timeout;
  while (notes.filter(([m]) => m === midi).length < count && Date.now() < end) {
    notes.push(...(await app.heard()));
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.ok(notes.filter(([m]) => m === midi).length >= count, `heard ${midi} ${count} times: ${JSON.stringify(notes)}`);
  return notes;
}

test('the question\'s note played on the guitar answers a drill question', async () => {
  await withBrowser(fakeMicrophone(loopOf('e3.wav', 1.5)), local, async (browser, address) => {
    const app = pageOf(await openSitePage(browser, address, viewport), viewport);
    await openDrillOne(app);
    await switchListeningOn(app);
    await closePanel(app);
    await app.until(`text ${drill}/score_txt`, '= 1', 10000);
    await app.page.screenshot({ path: join(screens, 'listen-drill-answered.png') });
    assert.ok((await app.heard()).some(([m]) => m === 52), 'E3 was heard');
    assert.deepEqual(app.errors, []);
  });
});

test('another note played scores nothing: it is heard, and the question stays', async () => {
  await withBrowser(fakeMicrophone(loopOf('f3.wav', 1.5)), local, async (browser, address) => {
    const app = pageOf(await openSitePage(browser, address, viewport), viewport);
    await openDrillOne(app);
    await switchListeningOn(app);
    await closePanel(app);
    const frame = await app.ask(`frame ${drill}`);
    const notes = await hearUntil(app, 53, 3);
    assert.deepEqual([...new Set(notes.map(([m]) => m))], [53], 'only F3 is heard');
    assert.equal(await app.ask(`text ${drill}/score_txt`), '= 0');
    assert.equal(await app.ask(`frame ${drill}`), frame, 'the question is still on show');
    assert.deepEqual(app.errors, []);
  });
});

test('the app\'s own note coming back through the microphone is not taken for the player\'s', async () => {
  // One pluck of E3 every 3 s; the chart's E4 place sounds the same E3 just before one of them
  // arrives, as a loudspeaker's sound reaches the microphone.
  const period = 3;
  await withBrowser(fakeMicrophone(loopOf('e3.wav', period)), local, async (browser, address) => {
    const app = pageOf(await openSitePage(browser, address, viewport), viewport);
    await app.tap('button_1');
    await app.until(`exists ${content}`, '= yes');
    await app.tap(`${content}/btn_zoom_esp`);
    await app.tap(`${content}/btn_esp`);
    await app.until(`frame ${content}`, '= 5');
    await switchListeningOn(app);
    await closePanel(app);
    // Where the plucks fall in the samples the app has been given, from two heard in a row.
    const first = await hearUntil(app, 52, 2, 12000);
    const onsets = first.filter(([m]) => m === 52).map(([, at]) => at);
    const spacing = onsets[1] - onsets[0];
    assert.ok(Math.abs(spacing - period * kRate) < 0.05 * kRate, `plucks ${spacing} samples apart`);
    const captured = () => app.page.evaluate(() => globalThis.gnListen.captured);
    let next = onsets[1] + spacing;
    while (next - (await captured()) < 0.6 * kRate) next += spacing;
    // The app sounds its note about a quarter of a second before the pluck arrives.
    await app.page.waitForFunction((at) => globalThis.gnListen.captured >= at, { timeout: 10000, polling: 5 },
      next - Math.round(0.3 * kRate));
    await app.tap(chartE4);
    await app.page.waitForFunction((at) => globalThis.gnListen.captured >= at, { timeout: 10000 }, next + 2 * kRate);
    const later = (await hearUntil(app, 52, 1, 8000)).map(([m, at]) => [m, at - next]);
    assert.match(await app.ask('sounds'), /\bE4\b/, 'the app sounded its E4');
    const near = later.filter(([, offset]) => Math.abs(offset) < 0.5 * kRate);
    assert.deepEqual(near, [], 'no note heard where the app\'s own arrived');
    assert.ok(later.some(([m, offset]) => m === 52 && Math.abs(offset - spacing) < 0.1 * kRate),
      `the next pluck, the player's, is heard: ${JSON.stringify(later)}`);
    assert.deepEqual(app.errors, []);
  });
});

// What the switch says when listening cannot start: the reason is on the trace (its first
// words pick the settings panel's text) and drawn beside the switch, which stays off.
const refusals = [
  {
    name: 'a refused microphone',
    args: ['--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream=deny'],
    address: local,
    says: 'Listening off: the microphone was not allowed',
    screen: 'listen-refused.png',
  },
  {
    name: 'no microphone',
    args: ['--use-fake-ui-for-media-stream'],
    address: local,
    says: 'Listening off: no microphone found',
    screen: 'listen-no-microphone.png',
    needsNoDevice: true, // Chromium's real devices: none on a machine without sound hardware
  },
  {
    name: 'a page that is not secure',
    args: ['--host-resolver-rules=MAP guitar-notes.test 127.0.0.1', ...fakeMicrophone(loopOf('e3.wav', 1.5))],
    address: (port) => `http://guitar-notes.test:${port}/`,
    says: 'Listening off: this page is not secure',
    screen: 'listen-insecure.png',
  },
];
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
for (const [i, refusal] of refusals.entries()) {
  // The first on a phone held upright, the others on a laptop's page.
  const shownOn = i === 0 ? phone : viewport;
  test(`${refusal.name}: the switch stays off and says so`, async (t) => {
    await withBrowser(refusal.args, refusal.address, async (browser, address) => {
      const app = pageOf(await openSitePage(browser, address, shownOn), shownOn);
      if (refusal.needsNoDevice) {
        const inputs = await app.page.evaluate(async () =>
          (await navigator.mediaDevices.enumerateDevices()).filter((d) => d.kind === 'audioinput').length);
        if (inputs > 0) return t.skip(`this machine has ${inputs} sound input(s): "no microphone" cannot be seen here`);
      }
      await switchListeningOn(app);
      const end = Date.now() + 5000;
      while (!app.said.some((l) => l.startsWith(`trace: ${refusal.says}`)) && Date.now() < end) {
        await app.ask('heard');
        await new Promise((r) => setTimeout(r, 100));
      }
      assert.ok(app.said.some((l) => l.startsWith(`trace: ${refusal.says}`)), app.said.join('\n'));
      await new Promise((r) => setTimeout(r, 300)); // a frame or two to draw the panel
      await app.page.screenshot({ path: join(screens, refusal.screen) });
      assert.deepEqual(app.errors, []);
    });
  });
}
