// The site's server: a second request for an unchanged file is answered 304 with no body
// (by its ETag or its date), a changed file comes whole again, the brotli, gzip and plain
// forms have tags of their own, and the build's brotli copy is sent while it is fresh; a busy
// port or a port that is no number gives one clear line, and GN_WEB_PORT picks the port.
//
//   node --test tests/web/serve_caching_test.mjs

import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync } from 'node:zlib';
import { serveSite } from '../../web/tools/serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const serve = join(root, 'web/tools/serve.mjs');

let site;
let server;
let base;
before(async () => {
  site = mkdtempSync(join(tmpdir(), 'guitar-notes-serve-'));
  writeFileSync(join(site, 'app.js'), 'console.log("a page script");\n'.repeat(40));
  server = await serveSite(site, 0);
  base = `http://127.0.0.1:${server.address().port}`;
});
after(() => {
  server?.close();
  rmSync(site, { recursive: true, force: true });
});

const get = (path, headers = {}) => fetch(`${base}${path}`, { headers });

test('an unchanged file is answered 304 without a body; a changed one comes whole', async () => {
  for (const encoding of ['br', 'gzip', 'identity']) {
    const first = await get('/app.js', { 'Accept-Encoding': encoding });
    assert.equal(first.status, 200, encoding);
    const body = await first.arrayBuffer();
    assert.ok(body.byteLength > 0);
    const tag = first.headers.get('etag');
    const modified = first.headers.get('last-modified');
    assert.ok(tag && modified, `${encoding}: validators sent`);
    assert.equal(first.headers.get('cache-control'), 'no-cache');

    for (const validator of [{ 'If-None-Match': tag }, { 'If-None-Match': `W/${tag}` }, { 'If-Modified-Since': modified }]) {
      const again = await get('/app.js', { 'Accept-Encoding': encoding, ...validator });
      assert.equal(again.status, 304, `${encoding} ${JSON.stringify(validator)}`);
      assert.equal((await again.arrayBuffer()).byteLength, 0);
    }
    const other = await get('/app.js', { 'Accept-Encoding': encoding, 'If-None-Match': '"not-this-one"' });
    assert.equal(other.status, 200, 'another tag gets the file');
    await other.arrayBuffer();
  }
  // Brotli where the browser takes it, else gzip, else the file as it is; each with a tag of its own.
  const forms = [];
  for (const accepted of ['gzip, deflate, br, zstd', 'gzip, deflate', 'identity']) {
    const reply = await get('/app.js', { 'Accept-Encoding': accepted });
    assert.equal(await reply.text(), 'console.log("a page script");\n'.repeat(40), accepted);
    forms.push({ encoding: reply.headers.get('content-encoding'), tag: reply.headers.get('etag') });
  }
  assert.deepEqual(forms.map((f) => f.encoding), ['br', 'gzip', null]);
  assert.equal(new Set(forms.map((f) => f.tag)).size, 3, 'each form has a tag of its own');

  const before = await get('/app.js', { 'Accept-Encoding': 'gzip' });
  const tag = before.headers.get('etag');
  await before.arrayBuffer();
  writeFileSync(join(site, 'app.js'), 'console.log("changed");\n');
  const later = new Date(Date.now() + 5000);
  utimesSync(join(site, 'app.js'), later, later);
  const changed = await get('/app.js', { 'Accept-Encoding': 'gzip', 'If-None-Match': tag });
  assert.equal(changed.status, 200);
  assert.notEqual(changed.headers.get('etag'), tag);
  assert.equal(await changed.text(), 'console.log("changed");\n');
});

test("the build's brotli copy of a file is sent while it is newer than the file", async () => {
  const text = 'console.log("a file with a copy");\n';
  writeFileSync(join(site, 'copied.js'), text);
  const copy = join(site, 'copied.js.br');
  // A copy the server could not have made itself shows that it sent the copy.
  writeFileSync(copy, brotliCompressSync('console.log("the copy");\n'));
  const newer = new Date(Date.now() + 5000);
  utimesSync(copy, newer, newer);
  const sent = await get('/copied.js', { 'Accept-Encoding': 'br' });
  assert.equal(sent.headers.get('content-encoding'), 'br');
  assert.equal(await sent.text(), 'console.log("the copy");\n');

  writeFileSync(join(site, 'stale.js'), text);
  writeFileSync(join(site, 'stale.js.br'), brotliCompressSync('an old copy'));
  const older = new Date(Date.now() - 60000);
  utimesSync(join(site, 'stale.js.br'), older, older);
  assert.equal(await (await get('/stale.js', { 'Accept-Encoding': 'br' })).text(), text, 'an old copy is passed over');
});

/** Runs the server's command line until it prints its first line or ends. */
function runServe(args, env = {}) {
  return new Promise((done) => {
    const child = spawn('node', [serve, '--site', site, ...args], { env: { ...process.env, ...env } });
    let out = '';
    let err = '';
    child.stdout.on('data', (d) => {
      out += d;
      if (out.includes('\n')) child.kill();
    });
    child.stderr.on('data', (d) => { err += d; });
    child.on('exit', (status) => done({ status, out, err }));
  });
}

test('a busy port gives one clear line and status 1, not a stack trace', async () => {
  const holder = createServer();
  await new Promise((r) => holder.listen(0, '127.0.0.1', r));
  const { port } = holder.address();
  try {
    for (const how of [['--port', String(port)], []]) {
      const run = await runServe(how, how.length === 0 ? { GN_WEB_PORT: String(port) } : {});
      assert.equal(run.status, 1, run.err);
      const lines = run.err.trim().split('\n');
      assert.equal(lines.length, 1, run.err);
      assert.match(lines[0], new RegExp(`port ${port} is in use.*GN_WEB_PORT`));
    }
  } finally {
    holder.close();
  }
});

test('GN_WEB_PORT picks the port; one that is no port number is refused in one line', async () => {
  const probe = createServer();
  await new Promise((r) => probe.listen(0, '127.0.0.1', r));
  const { port } = probe.address();
  await new Promise((r) => probe.close(r));
  const run = await runServe([], { GN_WEB_PORT: String(port) });
  assert.match(run.out, new RegExp(`http://127\\.0\\.0\\.1:${port}/`));

  for (const bad of ['eighty', '70000', '-1', '80.5']) {
    const refused = spawnSync('node', [serve, '--site', site], {
      env: { ...process.env, GN_WEB_PORT: bad },
      encoding: 'utf8',
      timeout: 10000,
    });
    assert.equal(refused.status, 2, `${bad}: ${refused.stderr}`);
    assert.equal(refused.stderr.trim().split('\n').length, 1);
    assert.match(refused.stderr, /GN_WEB_PORT/);
  }
});
