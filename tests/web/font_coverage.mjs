// Every character the app's sources write (as UTF-8 or as a \u or \U escape) is among the
// characters the site's fonts keep (web/font_ranges.txt); a character outside them would be
// missing on the web while the desktop shows it.
//
//   node tests/web/font_coverage.mjs

import { readFileSync, readdirSync, statSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const ranges = readFileSync(join(root, 'web/font_ranges.txt'), 'utf8')
  .split('\n')
  .map((line) => /^U\+([0-9A-Fa-f]+)(?:-([0-9A-Fa-f]+))?/.exec(line))
  .filter(Boolean)
  .map((m) => [parseInt(m[1], 16), parseInt(m[2] || m[1], 16)]);
const kept = (code) => ranges.some(([first, last]) => code >= first && code <= last);

function* sources(folder) {
  for (const name of readdirSync(folder)) {
    const path = join(folder, name);
    if (statSync(path).isDirectory()) yield* sources(path);
    else if (/\.(cpp|h)$/.test(name)) yield path;
  }
}

const missing = new Map();
let seen = 0;
for (const folder of ['content', 'shell', 'platform']) {
  for (const file of sources(join(root, folder))) {
    const text = readFileSync(file, 'utf8');
    const codes = [...text].filter((c) => c.codePointAt(0) > 0x7e).map((c) => c.codePointAt(0));
    for (const m of text.matchAll(/\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})/g)) codes.push(parseInt(m[1] || m[2], 16));
    for (const code of codes) {
      ++seen;
      if (!kept(code)) missing.set(code, file.slice(root.length + 1));
    }
  }
}
if (seen === 0) {
  console.log('no characters beyond ASCII found in the sources: the scan is broken');
  process.exit(1);
}
for (const [code, file] of missing) {
  console.log(`U+${code.toString(16).toUpperCase().padStart(4, '0')} (${String.fromCodePoint(code)}) in ${file} is not kept by web/font_ranges.txt`);
}
console.log(`${seen} characters beyond ASCII, ${missing.size} kinds outside the site's fonts`);
process.exit(missing.size === 0 ? 0 : 1);
