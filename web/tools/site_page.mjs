// A page of the built site in headless Chromium, for the page tests and the benchmarks: the
// page's own console over the running app says where the controls are (`bounds`) and what
// the app did, while taps go through the browser's real input events.

import assert from 'node:assert/strict';

/** Opens the site at `address` in `viewport` once its first frame is shown. */
export async function openSitePage(browser, address, viewport) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setViewport(viewport);
  /** Waits for the app's first frame and opens the page's console over it. */
  const started = async () => {
    await page.waitForFunction(() => performance.getEntriesByName('gn-first-frame').length > 0, { timeout: 20000 });
    await page.waitForFunction('window.gnConsoleReady === true');
    await page.evaluate(() => window.gnConsole.open());
  };
  await page.goto(address);
  await started();
  /** Loads the page again, as the browser's reload does, and waits until the app runs. */
  const reload = async () => {
    await page.reload();
    await started();
  };
  // The running app writes its trace lines (advert answers) as they come; only answers count.
  const ask = async (line) =>
    (await page.evaluate((l) => window.gnConsole.runText(l), line))
      .split('\n')
      .filter((l) => l !== '' && !l.startsWith('trace: '))
      .join('\n');
  /** The stage's size in stage px and the CSS px per stage px, as the app lays itself out. */
  const stageOnPage = async () => {
    const [width, height] = (await ask('stage')).slice(2).split(' ').map(Number);
    return { scale: Number((await ask('scale')).slice(2)), width, height };
  };
  /** The page point (CSS pixels) at the middle of a part's first hit area. */
  const pointOf = async (path) => {
    const answer = await ask(`bounds ${path}`);
    assert.match(answer, /^= [-\d.]+ [-\d.]+ [-\d.]+ [-\d.]+/, `bounds ${path}: ${answer}`);
    const [x, y, w, h] = answer.slice(2).split(';')[0].trim().split(' ').map(Number);
    const { scale, width, height } = await stageOnPage();
    const left = (viewport.width - width * scale) / 2;
    const top = (viewport.height - height * scale) / 2;
    return { x: left + (x + w / 2) * scale, y: top + (y + h / 2) * scale };
  };
  /** Asks until the answer comes (the app runs in real time, at its own frame rate). */
  const until = async (line, expected, timeout = 5000) => {
    const end = Date.now() + timeout;
    let answer;
    while ((answer = await ask(line)) !== expected && Date.now() < end) await new Promise((r) => setTimeout(r, 50));
    assert.equal(answer, expected, line);
  };
  /** A tap on a part: a mouse click, or a touch on a touch screen. */
  const tap = async (path) => {
    const { x, y } = await pointOf(path);
    if (viewport.hasTouch) await page.touchscreen.tap(x, y);
    else await page.mouse.click(x, y);
  };
  return { page, errors, ask, pointOf, until, tap, reload, stageOnPage };
}
