// The browser console carries files as the desktop console writes them: a screenshot comes
// back to the caller's folder as a PNG of the size asked for; one into a folder that does
// not exist here fails there too, with the desktop's answer and exit status. A file that
// cannot be written back (a full device, a folder nobody may write to, a name too long, a
// FIFO) or that is too large to carry into the page is answered with "!" where its command
// stands, and the commands after it still run; a link at the path is replaced, not followed.
//
//   node --test tests/web/console_files_test.mjs     (GN_SITE_DIR: the built site)

import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import {
  lstatSync, mkdtempSync, readdirSync, readFileSync, rmSync, symlinkSync, truncateSync, writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = resolve(process.env.GN_SITE_DIR || join(root, 'build/web'));

function runConsole(folder, script) {
  const run = spawnSync('node', [join(root, 'web/tools/console.mjs'), '--site', site], {
    cwd: folder,
    input: script,
    encoding: 'utf8',
    timeout: 60000,
  });
  return { status: run.status, lines: run.stdout.split('\n').filter((l) => l && !l.startsWith('trace: ')) };
}

test('a screenshot comes back as a PNG of the scale asked for; a missing folder is refused', () => {
  const folder = mkdtempSync(join(tmpdir(), 'gn-web-console-'));
  try {
    const { status, lines } = runConsole(folder, 'start\nscreenshot shot.png 0.5\nscreenshot nowhere/shot.png\nquit\n');
    assert.equal(status, 1);
    assert.deepEqual(lines, ['! cannot write nowhere/shot.png']);
    const png = readFileSync(join(folder, 'shot.png'));
    assert.equal(png.subarray(1, 4).toString('latin1'), 'PNG');
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [640, 360]);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

test('a file that cannot come back, or is too large to carry in, is answered with "!" and the run goes on', () => {
  const folder = mkdtempSync(join(tmpdir(), 'gn-web-console-'));
  try {
    execFileSync('mkfifo', [join(folder, 'fifo.png')]);
    writeFileSync(join(folder, 'precious.txt'), 'not a picture');
    symlinkSync('precious.txt', join(folder, 'link.png'));
    const big = join(folder, 'big.wav');
    writeFileSync(big, '');
    truncateSync(big, 64 * 1024 * 1024 + 1); // sparse: costs nothing to make
    const long = `${'n'.repeat(252)}.png`;
    const shots = ['/dev/full', '/sys/gn-shot.png', long, 'fifo.png', 'link.png'];
    const script = `start\n${shots.map((s) => `screenshot ${s} 0.1`).join('\n')}\nhear big.wav\nscreenshot ok.png 0.1\nquit\n`;
    const { status, lines } = runConsole(folder, script);
    assert.equal(status, 1);
    assert.deepEqual(lines, [
      '! cannot write /dev/full',
      '! cannot write /sys/gn-shot.png',
      `! cannot write ${long}`,
      '! cannot write fifo.png',
      `! cannot carry big.wav into the page: ${64 * 1024 * 1024 + 1} bytes, more than ${64 * 1024 * 1024}`,
    ]);
    assert.equal(readFileSync(join(folder, 'precious.txt'), 'utf8'), 'not a picture', 'the link was followed');
    assert.equal(lstatSync(join(folder, 'link.png')).isFile(), true, 'the link was not replaced by the picture');
    assert.equal(readFileSync(join(folder, 'ok.png')).subarray(1, 4).toString('latin1'), 'PNG');
    assert.equal(lstatSync(join(folder, 'fifo.png')).isFIFO(), true);
    assert.deepEqual(readdirSync(folder).filter((name) => name.startsWith('.')), [], 'a temporary file was left');
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
