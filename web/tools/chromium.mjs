// Starts headless Chromium for the site's console, tests and benchmarks, with puppeteer-core.
// Chromium is the one on the PATH (Debian's package), or the one GN_CHROMIUM names.

import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export function chromiumPath() {
  if (process.env.GN_CHROMIUM) return process.env.GN_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium found: install the Debian package chromium, or set GN_CHROMIUM to its path');
}

/**
 * A new headless Chromium with a fresh profile, removed again when the browser closes;
 * `extraArgs` are added to its command line (a test's fake microphone, say).
 */
export async function launchChromium(extraArgs = []) {
  const profile = mkdtempSync(join(tmpdir(), 'guitar-notes-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox cannot start as root; users of the app are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  args.push(...extraArgs);
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, pipe: true });
  // puppeteer-core listens for errors on the pipe it reads but not on the one it writes: a
  // command it sends as Chromium shuts down (a target detached while the browser closes, a
  // slow exit on a busy machine) fails with EPIPE, and unheard that ends the whole node
  // process, failing whichever test runs then. A browser gone mid-test still shows: the pipe
  // read closes, and every command waiting for an answer fails.
  browser.process()?.stdio[3]?.on('error', () => {});
  browser.on('disconnected', () => {
    try {
      rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 });
    } catch {
      // Chromium's last writes raced the removal; the folder is in the temporary folder
    }
  });
  return browser;
}
