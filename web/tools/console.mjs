// The app's automation console inside headless Chromium, against the built site: reads
// commands from standard input or --script FILE and prints what `guitar-notes --headless`
// prints, with the same exit status. Lines go to the page's console unchanged (any command,
// including ones this script has never heard of). Files travel both ways: a file a command
// names is put into the page's file system first, and every file the page writes (a
// screenshot) is written back here at the same path.
//
//   node web/tools/console.mjs [--site DIR] [--script FILE]

import { randomBytes } from 'node:crypto';
import {
  closeSync, constants, existsSync, fchmodSync, lstatSync, openSync, readFileSync, renameSync, statSync, unlinkSync, writeSync,
} from 'node:fs';
import { basename, dirname, join, resolve } from 'node:path';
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

/** Files above this size are not carried into the page (the page holds them in memory). */
export const kMaxCarriedBytes = 64 * 1024 * 1024;

/**
 * What the page needs before `line` runs: the folders and the files its words name here.
 * `refused` says why the line cannot run: a file it names is too large to carry in.
 */
function staging(line, cwd, sent) {
  const folders = [];
  const files = [];
  for (const word of words(line)) {
    const path = resolve(cwd, word);
    const folder = dirname(path);
    if (existsSync(folder) && statSync(folder).isDirectory()) folders.push(folder);
    const facts = existsSync(path) ? statSync(path) : null;
    if (!facts?.isFile()) continue;
    if (facts.size > kMaxCarriedBytes) {
      return { refused: `cannot carry ${word} into the page: ${facts.size} bytes, more than ${kMaxCarriedBytes}` };
    }
    const stamp = `${facts.mtimeMs}:${facts.size}`;
    if (sent.get(path) !== stamp) {
      sent.set(path, stamp);
      files.push({ path, data: readFileSync(path).toString('base64') });
    }
  }
  return { folders, files };
}

/** A "!" answer as the desktop console writes it: control characters as \\xHH, a backslash doubled. */
function refusal(reason) {
  const shown = reason.replace(/[\\\x00-\x1f\x7f]/g, (c) =>
    c === '\\' ? '\\\\' : `\\x${c.charCodeAt(0).toString(16).padStart(2, '0')}`);
  return Buffer.from(`! ${shown}\n`, 'latin1');
}

/** The words after a line's verb, as the page's console splits them. */
function words(line) {
  return line.toString('latin1').split(/[ \t\r]+/).slice(1).filter((word) => word !== '');
}

/**
 * Writes a file the page wrote back to `path` here as the desktop console writes its
 * files: beside the path, then renamed over the path itself (a symbolic link there is
 * replaced, never followed); a folder, device or FIFO there is refused, never opened.
 * False when it cannot be written.
 */
function writeBack(path, data) {
  let facts = null;
  try {
    facts = lstatSync(path);
  } catch {
    // nothing there yet
  }
  if (facts && !facts.isFile() && !facts.isSymbolicLink()) return false;
  const temporary = join(dirname(path), `.${basename(path)}.${randomBytes(6).toString('hex')}`);
  let fd = -1;
  try {
    fd = openSync(temporary, constants.O_WRONLY | constants.O_CREAT | constants.O_EXCL | constants.O_NOFOLLOW,
      facts?.isFile() ? facts.mode & 0o7777 : 0o666);
    if (facts?.isFile()) fchmodSync(fd, facts.mode & 0o7777);
    writeSync(fd, data);
    closeSync(fd);
    fd = -1;
    renameSync(temporary, path);
    return true;
  } catch {
    try {
      if (fd >= 0) closeSync(fd);
      if (fd >= 0 || existsSync(temporary)) unlinkSync(temporary);
    } catch {
      // nothing was made, or it cannot be removed either
    }
    return false;
  }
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
  const write = (bytes) => new Promise((done) => process.stdout.write(bytes, done));
  await write(Buffer.from(await page.evaluate((folder) => window.gnConsole.open(folder), cwd), 'base64'));
  const sent = new Map();
  let carryFailed = false;
  /** Runs `lines` in the page; answers each file that cannot come back where its command stands. */
  const runInPage = async (lines, staged) => {
    const request = {
      folders: [...new Set(staged.flatMap((s) => s.folders))],
      files: staged.flatMap((s) => s.files),
      lines: lines.map((line) => line.toString('base64')),
    };
    const result = await page.evaluate((r) => window.gnConsole.run(r), request);
    const output = [];
    result.lines.forEach((ran, i) => {
      output.push(Buffer.from(ran.output, 'base64'));
      for (const file of ran.files) {
        if (writeBack(file.path, Buffer.from(file.data, 'base64'))) continue;
        const word = words(lines[i]).find((w) => resolve(cwd, w) === file.path) ?? file.path;
        output.push(refusal(`cannot write ${word}`));
        carryFailed = true;
      }
    });
    await write(Buffer.concat(output));
    status = result.status;
    return result.quit;
  };
  let quit = false;
  for await (const batch of batchesOf(scriptInput || process.stdin)) {
    // Up to a line that cannot run, the lines go in together; that line answers here.
    let pending = [];
    let staged = [];
    for (const line of batch) {
      const stage = staging(line, cwd, sent);
      if (stage.refused === undefined) {
        pending.push(line);
        staged.push(stage);
        continue;
      }
      if (pending.length > 0 && (quit = await runInPage(pending, staged))) break;
      pending = [];
      staged = [];
      await write(refusal(stage.refused));
      carryFailed = true;
    }
    if (!quit && pending.length > 0) quit = await runInPage(pending, staged);
    if (quit) break;
  }
  if (carryFailed) status = 1;
  if (problems.length > 0) throw new Error(problems.join('; '));
} catch (error) {
  process.stderr.write(`web.sh console: ${error.message}\n`);
  status = kUsageStatus;
} finally {
  await browser.close();
  server.close();
}
process.exit(status);
