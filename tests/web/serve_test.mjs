// The site's server serves the regular files inside the site and nothing else, answers every
// request it cannot serve with an error status, and goes on serving: a file it may not read,
// a link out of the site, a FIFO, a malformed escape or a NUL, a path that starts with "//".
// It runs as an unprivileged user (nobody, when the tests run as root), so that a file's
// permissions count.
//
//   node --test tests/web/serve_test.mjs

import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { gunzipSync } from 'node:zlib';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const folder = mkdtempSync(join(tmpdir(), 'gn-serve-'));
const site = join(folder, 'site');
let server;
let port;

before(async () => {
  chmodSync(folder, 0o755);
  mkdirSync(join(site, 'sub'), { recursive: true });
  writeFileSync(join(site, 'index.html'), '<p>index</p>');
  writeFileSync(join(site, 'a.txt'), 'A');
  writeFileSync(join(site, 'sub', 'index.html'), '<p>sub</p>');
  writeFileSync(join(site, 'secret.txt'), 'nobody may read this');
  chmodSync(join(site, 'secret.txt'), 0o000);
  writeFileSync(join(folder, 'outside.txt'), 'outside the site');
  symlinkSync('../outside.txt', join(site, 'out.txt'));
  symlinkSync('a.txt', join(site, 'inner.txt'));
  execFileSync('mkfifo', [join(site, 'fifo.txt')]);

  const serve = `import(${JSON.stringify(join(root, 'web/tools/serve.mjs'))})` +
    `.then((m) => m.serveSite(${JSON.stringify(site)}, 0)).then((s) => console.log(s.address().port));`;
  const asNobody = process.getuid?.() === 0 ? ['setpriv', '--reuid=65534', '--regid=65534', '--clear-groups'] : [];
  const command = [...asNobody, process.execPath, '--input-type=module', '-e', serve];
  server = spawn(command[0], command.slice(1), { stdio: ['ignore', 'pipe', 'inherit'] });
  port = await new Promise((done, fail) => {
    server.stdout.once('data', (data) => done(Number(String(data).trim())));
    server.once('exit', (code) => fail(new Error(`the server ended (${code})`)));
  });
});
after(() => {
  server?.kill();
  rmSync(folder, { recursive: true, force: true });
});

/** One request with the path exactly as written; resolves to its status and body. */
function get(path, { method = 'GET', headers = {} } = {}) {
  return new Promise((done, fail) => {
    const r = request({ host: '127.0.0.1', port, path, method, headers, timeout: 5000 }, (response) => {
      const pieces = [];
      response.on('data', (piece) => pieces.push(piece));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(pieces) }));
    });
    r.on('timeout', () => r.destroy(new Error(`${path}: no answer within 5 s`)));
    r.on('error', fail);
    r.end();
  });
}

test('the files of the site are served; what is not one of them is answered with an error, and the server goes on', async () => {
  const cases = [
    ['/a.txt', 200, 'A'],
    ['/', 200, '<p>index</p>'],
    ['/sub/', 200, '<p>sub</p>'],
    ['/sub', 200, '<p>sub</p>'],
    ['/inner.txt', 200, 'A'], // a link that stays inside the site
    ['//a.txt', 200, 'A'], // a path, not a host
    ['//sub//index.html', 200, '<p>sub</p>'],
    ['/a.txt?x=%zz', 200, 'A'],
    ['/secret.txt', 403, ''],
    ['/out.txt', 404, ''], // a link out of the site
    ['/fifo.txt', 404, ''],
    ['/../outside.txt', 404, ''],
    ['/%2e%2e/outside.txt', 404, ''],
    ['/missing.txt', 404, ''],
    ['/%E0%A4%A', 400, ''],
    ['/%zz', 400, ''],
    ['/a.txt%00', 400, ''],
    ['/%00', 400, ''],
  ];
  const wrong = [];
  for (const [path, status, body] of [...cases, ['/a.txt', 200, 'A']]) { // still serving after all of those
    const got = await get(path).then((r) => `${r.status} ${r.body}`, (error) => error.message);
    if (got !== `${status} ${body}`) wrong.push(`${path}: ${got}, not ${status} ${body}`);
  }
  assert.deepEqual(wrong, []);
});

test('HEAD answers without a body; gzip is sent to a browser that takes it', async () => {
  const head = await get('/a.txt', { method: 'HEAD' });
  assert.deepEqual([head.status, head.body.length, head.headers['content-length']], [200, 0, '1']);
  const packed = await get('/sub/index.html', { headers: { 'accept-encoding': 'gzip' } });
  assert.equal(packed.headers['content-encoding'], 'gzip');
  assert.equal(gunzipSync(packed.body).toString(), '<p>sub</p>');
});
