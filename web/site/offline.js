// The site without the network: its service worker (sw.js, made at build time by workbox)
// keeps every file of the site once the first visit has loaded the app and its sound, and
// answers for them from then on. A new deployment's worker is fetched and installed in the
// background and waits until no page of the site is open; the next visit is then served by
// it alone, so no page ever runs a mix of two deployments' files.
'use strict';

(() => {
  if (!('serviceWorker' in navigator) || new URLSearchParams(location.search).has('console')) return;
  // The first visit's downloads (the app's code and its sound) come first; the copy for later
  // visits follows them.
  window.addEventListener('gn-loaded', () => {
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn(`Guitar Notes will not work offline: ${error.message}`);
    });
  }, { once: true });
})();
