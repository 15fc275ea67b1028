// The built site served on a free port and one headless Chromium, shared by a test file's tests.
import { after, before } from 'node:test';
import { launchChromium } from '../../web/tools/chromium.mjs';
import { serveSite } from '../../web/tools/serve.mjs';

/**
 * Serves `site` and starts Chromium before the file's tests and ends both after them.
 * The answer's `browser` and `address` (the site's root) are set once the tests run.
 */
export function servedSite(site) {
  const served = { browser: undefined, address: undefined };
  let server;
  before(async () => {
    server = await serveSite(site, 0);
    served.address = `http://127.0.0.1:${server.address().port}/`;
    served.browser = await launchChromium();
  });
  after(async () => {
    await served.browser?.close();
    server?.close();
  });
  return served;
}
