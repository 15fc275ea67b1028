// Writes the site's service worker, sw.js, with workbox-build: every file of the built site is
// precached (keyed by the hash of its bytes) once the first visit has loaded the app and its
// sound, so later visits start without the network. A new deployment's worker installs in the
// background and waits until no page of the site is open (no skipWaiting, no clientsClaim), so
// no page ever runs a mix of two deployments' files.
//
//   node web/tools/make_service_worker.mjs SITE_DIR

import { resolve } from 'node:path';
import { generateSW } from 'workbox-build';

const site = resolve(process.argv[2] || 'build/web');
const { count, size, warnings } = await generateSW({
  globDirectory: site,
  globPatterns: ['**/*'],
  // The brotli copies are the same files for servers that send them; the browser asks for
  // the plain names.
  globIgnores: ['**/*.br'],
  swDest: `${site}/sw.js`,
  // The SoundFont is a few megabytes: the app has no sound without it.
  maximumFileSizeToCacheInBytes: 64 * 1024 * 1024,
  skipWaiting: false,
  clientsClaim: false,
  cleanupOutdatedCaches: true,
  inlineWorkboxRuntime: true,
  mode: 'production',
  sourcemap: false,
});
for (const warning of warnings) console.warn(`sw.js: ${warning}`);
console.log(`sw.js precaches ${count} files, ${(size / 1e6).toFixed(1)} MB`);
