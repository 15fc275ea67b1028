// A static file server for the built site, on the loopback address only. Text, scripts and
// WebAssembly go out compressed (brotli, else gzip, as the browser accepts) as a production
// server would send them, so that what the benchmarks count is what a learner downloads: the
// brotli copy the build wrote beside a file (FILE.br, web/tools/precompress.mjs) when it is
// newer than the file, else one compressed here; each is compressed once and kept while the
// file is unchanged. Every answer carries validators (ETag and Last-Modified) and asks the
// browser to check them (Cache-Control: no-cache): a second visit sends the same requests and
// gets back 304s with no bodies, a few hundred bytes a file.
//
//   node web/tools/serve.mjs [--site DIR] [--port N]
//   (default build/web; the port: --port, else GN_WEB_PORT, else 8080)

import { constants, promises as fs, realpathSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { brotliCompress, constants as zlibConstants, gzip } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
  '.sf2': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8',
};
const compressed = new Set(['.html', '.js', '.mjs', '.json', '.webmanifest', '.wasm', '.svg', '.ttf', '.sf2', '.txt']);
export const compressedTypes = compressed;
/** Compressed here, files above this size get a quicker brotli (the build's copies are best). */
const kQuickBrotliAbove = 256 * 1024;

/** The encodings the server compresses with, best first, as Accept-Encoding names them. */
const kEncodings = [
  { name: 'br', tag: 'br', pack: promisify(brotliCompress),
    options: (size) => ({ params: {
      [zlibConstants.BROTLI_PARAM_QUALITY]: size > kQuickBrotliAbove ? 5 : 11,
      [zlibConstants.BROTLI_PARAM_SIZE_HINT]: size,
    } }) },
  { name: 'gzip', tag: 'gz', pack: promisify(gzip), options: () => ({ level: 6 }) },
];

/** The encoding to send `file` in for this request, or null (as it is). */
function encodingFor(request, file) {
  if (!compressed.has(extname(file))) return null;
  const accepted = (request.headers['accept-encoding'] || '').split(',').map((e) => e.trim().split(';')[0]);
  return kEncodings.find((e) => accepted.includes(e.name)) || null;
}

/** A file's validators: its ETag names its size, its time and the encoding it goes in. */
function validators(stat, encoding) {
  const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${encoding ? `-${encoding.tag}` : ''}"`;
  return { tag, modified: new Date(Math.floor(stat.mtimeMs / 1000) * 1000) };
}

/** Whether the browser's copy is the file as it is (If-None-Match first, as HTTP has it). */
function stillFresh(request, { tag, modified }) {
  const match = request.headers['if-none-match'];
  if (match !== undefined) return match.split(',').some((t) => t.trim() === '*' || t.trim().replace(/^W\//, '') === tag);
  const since = Date.parse(request.headers['if-modified-since'] || '');
  return Number.isFinite(since) && modified.getTime() <= since;
}

/** The build's brotli copy of `file` (a real path in the site), when it is newer than the file. */
async function builtCopy(root, file, stat, encoding) {
  if (encoding.name !== 'br') return null;
  try {
    const copy = await openSiteFile(root, `${file.slice(root.length)}.br`);
    try {
      return copy.stat.mtimeMs >= stat.mtimeMs ? await copy.handle.readFile() : null;
    } finally {
      await copy.handle.close();
    }
  } catch {
    return null;
  }
}

/** Compressed files by path and encoding, kept while the file is unchanged. */
const packedFiles = new Map();
async function packed(root, file, handle, stat, encoding) {
  const key = `${encoding.tag}:${file}`;
  const kept = packedFiles.get(key);
  if (kept && kept.mtimeMs === stat.mtimeMs && kept.size === stat.size) return kept.bytes;
  const bytes = (await builtCopy(root, file, stat, encoding)) ||
    (await encoding.pack(await handle.readFile(), encoding.options(stat.size)));
  packedFiles.set(key, { mtimeMs: stat.mtimeMs, size: stat.size, bytes });
  return bytes;
}

/** A request the server answers with `status` and no file. */
const answer = (status) => Object.assign(new Error(), { status });

/**
 * The file of the site a request's path names: decoded (a malformed escape or a NUL is a bad
 * request), always a path, never a host ("//index.html" is /index.html).
 */
function sitePath(url) {
  let decoded;
  try {
    const target = url.startsWith('/') ? url : new URL(url).pathname; // absolute-form: http://host/path
    decoded = decodeURIComponent(target.split(/[?#]/)[0]);
  } catch {
    throw answer(400);
  }
  if (decoded.includes('\0')) throw answer(400);
  return decoded;
}

/**
 * Opens the regular file inside `root` (a real path) that `path` names: a folder serves its
 * index.html; a link leading out of the site, a FIFO, a device or a missing file is not
 * found. Opened without waiting, so a FIFO cannot hold the server up.
 */
async function openSiteFile(root, path) {
  let file = normalize(join(root, path));
  for (let tries = 0; tries < 2; ++tries) {
    const real = await fs.realpath(file).catch(() => null);
    if (real === null || (real !== root && !real.startsWith(root + sep))) throw answer(404);
    const handle = await fs.open(real, constants.O_RDONLY | constants.O_NONBLOCK | constants.O_NOFOLLOW).catch((error) => {
      throw answer(error.code === 'EACCES' || error.code === 'EPERM' ? 403 : 404);
    });
    const stat = await handle.stat();
    if (stat.isFile()) return { file: real, handle, stat };
    await handle.close();
    if (!stat.isDirectory()) throw answer(404);
    file = join(real, 'index.html');
  }
  throw answer(404);
}

/** Serves `site` on 127.0.0.1:`port` (0: any free port). Resolves to the server, listening. */
export function serveSite(site, port) {
  const root = realpathSync(resolve(site));
  const server = createServer(async (request, response) => {
    let opened = null;
    try {
      opened = await openSiteFile(root, sitePath(request.url));
      const { file, handle, stat } = opened;
      const type = types[extname(file)] || 'application/octet-stream';
      const encoding = encodingFor(request, file);
      const valid = validators(stat, encoding);
      response.setHeader('Content-Type', type);
      response.setHeader('Cache-Control', 'no-cache');
      response.setHeader('ETag', valid.tag);
      response.setHeader('Last-Modified', valid.modified.toUTCString());
      if (compressed.has(extname(file))) response.setHeader('Vary', 'Accept-Encoding');
      if (stillFresh(request, valid) || request.method === 'HEAD') {
        opened = null;
        await handle.close();
        if (stillFresh(request, valid)) {
          response.writeHead(304);
        } else {
          if (encoding) response.setHeader('Content-Encoding', encoding.name);
          else response.setHeader('Content-Length', stat.size);
          response.writeHead(200);
        }
        return response.end();
      }
      if (encoding) {
        opened = null;
        const bytes = await packed(root, file, handle, stat, encoding).finally(() => handle.close());
        response.setHeader('Content-Encoding', encoding.name);
        response.setHeader('Content-Length', bytes.length);
        response.writeHead(200);
        return response.end(bytes);
      }
      response.setHeader('Content-Length', stat.size);
      // A file that fails to read answers 500, or cuts the answer short once it has begun;
      // the server goes on either way.
      const body = handle.createReadStream();
      opened = null; // the stream closes the file
      body.once('error', () => {
        if (response.headersSent) return response.destroy();
        response.removeHeader('Content-Encoding');
        response.removeHeader('Content-Length');
        response.writeHead(500);
        response.end();
      });
      response.once('close', () => body.destroy());
      body.pipe(response);
    } catch (error) {
      if (opened) await opened.handle.close().catch(() => {});
      if (!response.headersSent) {
        response.writeHead(error.status || (error.code === 'EACCES' ? 403 : 500));
        response.end();
      } else {
        response.destroy();
      }
    }
  });
  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolvePromise(server));
  });
}

/** The port asked for: --port N, else GN_WEB_PORT, else 8080; null when it is no port number. */
function portAskedFor(args) {
  const given = args.includes('--port') ? args[args.indexOf('--port') + 1] : process.env.GN_WEB_PORT || '8080';
  return /^\d{1,5}$/.test(given || '') && Number(given) <= 65535 ? Number(given) : null;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const site = args.includes('--site') ? args[args.indexOf('--site') + 1] : 'build/web';
  const port = portAskedFor(args);
  if (port === null) {
    console.error('serve.mjs: the port must be a number from 0 to 65535 (--port N or GN_WEB_PORT=N)');
    process.exit(2);
  }
  try {
    const server = await serveSite(site, port);
    console.log(`Guitar Notes is served on http://127.0.0.1:${server.address().port}/ (from ${site}); Ctrl+C stops it`);
  } catch (error) {
    const why = {
      EADDRINUSE: `port ${port} is in use (another server is running there): stop it, or serve on another port with GN_WEB_PORT=N`,
      EACCES: `port ${port} may not be used by this user: serve on a port from 1024 up with GN_WEB_PORT=N`,
    }[error.code] || `cannot serve on port ${port}: ${error.message}`;
    console.error(`serve.mjs: ${why}`);
    process.exit(1);
  }
}
