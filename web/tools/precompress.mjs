// Writes beside each text, script, WebAssembly, font and SoundFont file of the built site a
// brotli-compressed copy at the highest quality (FILE.br), as static web servers serve them
// (nginx's brotli_static, web/tools/serve.mjs): compressing so well takes seconds, too long
// to do while a browser waits. A copy newer than its file is kept.
//
//   node web/tools/precompress.mjs SITE_DIR

import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';
import { compressedTypes } from './serve.mjs';

function* files(folder) {
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) yield* files(path);
    else if (entry.isFile() && compressedTypes.has(extname(entry.name))) yield path;
  }
}

const site = process.argv[2];
if (!site) {
  console.error('usage: node web/tools/precompress.mjs SITE_DIR');
  process.exit(2);
}
for (const file of files(site)) {
  const packed = `${file}.br`;
  let stale = true;
  try {
    stale = statSync(packed).mtimeMs < statSync(file).mtimeMs;
  } catch {
    // not written yet
  }
  if (!stale) continue;
  const bytes = readFileSync(file);
  writeFileSync(packed, brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
}
