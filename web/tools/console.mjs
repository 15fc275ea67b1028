// The app's automation console inside headless Chromium, against the built site: reads
// commands from standard input or --script FILE and prints what `guitar-notes --headless`
// prints, with the same exit status. Lines go to the page's console unchanged (any command,
// including ones this script has never heard of). Files travel both ways: a file a command
// names is put into the page's file system first, and every file the page writes (a
// screenshot) is written back here at the same path.
//
//   node web/tools/console.mjs [--site DIR] [--script FILE]

import { existsSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { launchChromium } from './chromium.mjs';
import { serveSite } from './serve.mjs';

const kUsageStatus = 2;
const kBatch = 256; // lines per trip into the page

function usage(message) {
  process.stderr.write(`${message}\nusage: web.sh console [--script FILE]\n`);
  process.exit(kUsageStatus);
}

const args = process.argv.slice(2);
let site = 'build/web';
let script = null;
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--site' && i + 1 < args.length) site = args[++i];
  else if (args[i] === '--script' && i + 1 < args.length && script === null) script = args[++i];
  else usage(`web.sh console: unknown argument '${args[i]}'`);
}
if (!existsSync(resolve(site, 'index.html'))) {
  process.stderr.write(`web.sh console: no site in ${site}; build it first (bash scripts/web.sh build)\n`);
  process.exit(kUsageStatus);
}

/**
 * Lines as the desktop console reads them (split at '\n' only, the bytes left as they
 * are), in batches of what has arrived: a script at once, typed lines one by one.
 */
async function* batchesOf(stream) {
  let pending = Buffer.alloc(0);
  for await (const chunk of stream) {
    pending = Buffer.concat([pending, chunk]);
    const lines = [];
    let at;
    while ((at = pending.indexOf(0x0a)) >= 0) {
      lines.push(pending.subarray(0, at));
      pending = pending.subarray(at + 1);
    }
    for (let i = 0; i < lines.length; i += kBatch) yield lines.slice(i, i + kBatch);
  }
  if (pending.length > 0) yield [pending];
}

/** What the page needs before `lines` run: the folders and the files their words name here. */
function staging(lines, cwd, sent) {
  const folders = new Set();
  const files = [];
  for (const line of lines) {
    for (const word of line.toString('latin1').split(/[ \t\r]+/).slice(1)) {
      if (!word) continue;
      const path = resolve(cwd, word);
      const folder = dirname(path);
      if (existsSync(folder) && statSync(folder).isDirectory()) folders.add(folder);
      if (existsSync(path) && statSync(path).isFile()) {
        const stamp = `${statSync(path).mtimeMs}:${statSync(path).size}`;
        if (sent.get(path) !== stamp) {
          sent.set(path, stamp);
          files.push({ path, data: readFileSync(path).toString('base64') });
        }
      }
    }
  }
  return { folders: [...folders], files };
}

// The script is refused as the desktop refuses it.
let scriptInput = null;
if (script !== null) {
  try {
    if (statSync(script).isDirectory()) {
      process.stderr.write(`guitar-notes: cannot read the script ${script}: it is a folder\n`);
      process.exit(kUsageStatus);
    }
    scriptInput = [readFileSync(script)];
  } catch {
    process.stderr.write(`guitar-notes: cannot read the script ${script}\n`);
    process.exit(kUsageStatus);
  }
}

const server = await serveSite(site, 0);
const browser = await launchChromium();
let status = 0;
try {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html?console`);
  await page.waitForFunction('window.gnConsoleReady === true || window.gnStartFailed !== undefined', {
    timeout: 30000,
  });
  const failed = await page.evaluate('window.gnStartFailed');
  if (failed !== undefined) throw new Error(`the page did not start: ${failed}`);

  const cwd = process.cwd();
  const write = (base64) => new Promise((done) => process.stdout.write(Buffer.from(base64, 'base64'), done));
  await write(await page.evaluate((folder) => window.gnConsole.open(folder), cwd));
  const sent = new Map();
  for await (const batch of batchesOf(scriptInput || process.stdin)) {
    const request = { ...staging(batch, cwd, sent), lines: batch.map((line) => line.toString('base64')) };
    const result = await page.evaluate((r) => window.gnConsole.run(r), request);
    for (const file of result.files) writeFileSync(file.path, Buffer.from(file.data, 'base64'));
    await write(result.output);
    status = result.status;
    if (result.quit) break;
  }
  if (problems.length > 0) throw new Error(problems.join('; '));
} catch (error) {
  process.stderr.write(`web.sh console: ${error.message}\n`);
  status = kUsageStatus;
} finally {
  await browser.close();
  server.close();
}
process.exit(status);
