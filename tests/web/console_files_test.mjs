// The browser console carries files as the desktop console writes them: a screenshot comes
// back to the caller's folder as a PNG of the size asked for; one into a folder that does
// not exist here fails there too, with the desktop's answer and exit status.
//
//   node --test tests/web/console_files_test.mjs     (GN_SITE_DIR: the built site)

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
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
