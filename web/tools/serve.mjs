// A static file server for the built site, on the loopback address only. Text, scripts and
// WebAssembly go out gzip-compressed when the browser accepts it, as any production server
// would send them, so that what the benchmarks count is what a learner downloads.
//
//   node web/tools/serve.mjs [--site DIR] [--port N]     (default build/web, port 8080)

import { createReadStream, promises as fs } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createGzip } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
  '.sf2': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8',
};
const compressed = new Set(['.html', '.js', '.mjs', '.json', '.wasm', '.svg', '.ttf', '.sf2', '.txt']);

/** Serves `site` on 127.0.0.1:`port` (0: any free port). Resolves to the server, listening. */
export function serveSite(site, port) {
  const root = resolve(site);
  const server = createServer(async (request, response) => {
    try {
      const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
      let file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) throw Object.assign(new Error(), { code: 'ENOENT' });
      if ((await fs.stat(file)).isDirectory()) file = join(file, 'index.html');
      const stat = await fs.stat(file);
      const type = types[extname(file)] || 'application/octet-stream';
      const gzip = compressed.has(extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
      response.setHeader('Content-Type', type);
      response.setHeader('Cache-Control', 'no-cache');
      if (gzip) {
        response.setHeader('Content-Encoding', 'gzip');
        response.writeHead(200);
        if (request.method === 'HEAD') return response.end();
        createReadStream(file).pipe(createGzip({ level: 6 })).pipe(response);
      } else {
        response.setHeader('Content-Length', stat.size);
        response.writeHead(200);
        if (request.method === 'HEAD') return response.end();
        createReadStream(file).pipe(response);
      }
    } catch (error) {
      response.writeHead(error.code === 'ENOENT' || error.code === 'ENOTDIR' ? 404 : 500);
      response.end();
    }
  });
  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolvePromise(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
  const site = option('--site', 'build/web');
  const port = Number(option('--port', '8080'));
  const server = await serveSite(site, port);
  console.log(`Guitar Notes is served on http://127.0.0.1:${server.address().port}/ (from ${site}); Ctrl+C stops it`);
}
