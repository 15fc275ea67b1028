// Lighthouse (npm, pinned) over the built site in headless Chromium: its mobile profile (a
// phone's screen, a slow 4G network and a 4× slower CPU, simulated), the performance,
// accessibility and best-practices scores, each the median of the runs, against the goals
// 90, 95 and 95 (each line says whether it is met), and the audits that cost points.
//
//   node bench/web/lighthouse_bench.mjs [--runs N]    (GN_SITE_DIR: the site, default build/web)

import { dirname, join, resolve } from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { launchChromium } from '../../web/tools/chromium.mjs';
import { serveSite } from '../../web/tools/serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
// Lighthouse is among the site's npm packages (web/node_modules), not beside this file.
const fromWeb = createRequire(join(root, 'web/package.json'));
const { default: lighthouse } = await import(pathToFileURL(fromWeb.resolve('lighthouse')));
const lighthouseVersion = fromWeb('lighthouse/package.json').version;
const args = process.argv.slice(2);
const runs = args.includes('--runs') ? Number(args[args.indexOf('--runs') + 1]) : 3;
const site = process.env.GN_SITE_DIR || join(root, 'build/web');
const goals = { performance: 90, accessibility: 95, 'best-practices': 95 };
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serveSite(site, 0);
const address = `http://127.0.0.1:${server.address().port}/`;
const scores = Object.fromEntries(Object.keys(goals).map((category) => [category, []]));
const failing = new Set();
let metrics = [];
try {
  for (let run = 0; run < runs; ++run) {
    // A fresh browser each run: a cold load, nothing cached, no service worker yet.
    const browser = await launchChromium();
    try {
      const page = await browser.newPage();
      const result = await lighthouse(address, { output: 'json', logLevel: 'error', onlyCategories: Object.keys(goals) },
                                      undefined, page);
      const { categories, audits } = result.lhr;
      for (const category of Object.keys(goals)) {
        scores[category].push(Math.round(categories[category].score * 100));
        for (const ref of categories[category].auditRefs) {
          const audit = audits[ref.id];
          if (ref.weight > 0 && audit.score !== null && audit.score < 0.9) failing.add(`${category}: ${ref.id} (${audit.title})`);
        }
      }
      metrics.push(['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'speed-index',
                    'cumulative-layout-shift'].map((id) => `${id} ${audits[id].displayValue}`).join(', '));
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
}

console.log(`Lighthouse ${lighthouseVersion}, mobile profile, ${runs} runs (median, then each run):`);
for (const [category, goal] of Object.entries(goals)) {
  const m = median(scores[category]);
  console.log(`  ${category.padEnd(15)} ${String(m).padStart(3)}  goal ≥ ${goal}: ${m >= goal ? 'met' : 'NOT met'} (runs ${scores[category].join(' ')})`);
}
for (const line of metrics) console.log(`  run: ${line}`);
for (const audit of failing) console.log(`  below 0.9 in some run: ${audit}`);
