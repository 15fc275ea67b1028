// Starts Guitar Notes in the page: the app on the canvas, or (with ?console in the address)
// the automation console for scripts/web.sh console. The first frame is drawn as soon as
// the app's code and its letters are in (the fonts are cut down to the characters of the
// app's languages, so they are small); the guitar's sound follows, with a progress bar.
'use strict';

(() => {
  const consoleMode = new URLSearchParams(location.search).has('console');

  /** The bar at the foot of the page: bytes in over bytes expected, of all that loads late. */
  class LoadProgress {
    constructor(element) {
      this.element = element;
      this.expected = 0;
      this.received = 0;
    }
    expect(bytes) { this.expected += bytes; this.show(); }
    add(bytes) { this.received += bytes; this.show(); }
    /** Nothing more will come (the sound cannot be had): the bar goes. */
    stop() { this.element.classList.add('done'); }
    show() {
      const share = this.expected > 0 ? Math.min(1, this.received / this.expected) : 0;
      this.element.firstElementChild.style.width = `${(share * 100).toFixed(1)}%`;
      this.element.setAttribute('aria-valuenow', String(Math.round(share * 100)));
      if (this.expected > 0 && this.received >= this.expected) this.element.classList.add('done');
    }
  }

  /** Fetches a file of the site whole, telling `progress` of each piece as it arrives. */
  async function fetchBytes(file, progress) {
    const response = await fetch(file);
    if (!response.ok) throw new Error(`${file}: ${response.status} ${response.statusText}`);
    if (!progress || !response.body) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const pieces = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      pieces.push(value);
      length += value.length;
      progress.add(value.length);
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const piece of pieces) {
      bytes.set(piece, at);
      at += piece.length;
    }
    return bytes;
  }

  /** Puts the app's fonts where its text drawing looks for them. */
  function installFonts(app, site, fonts) {
    site.fonts.forEach((font, i) => {
      app.FS.mkdirTree(font.path.slice(0, font.path.lastIndexOf('/')));
      app.FS.writeFile(font.path, fonts[i]);
    });
  }

  // A store link is opened by a tap. A touch tap is seen on touchstart, which browsers do not
  // count as a user gesture, so such an address waits for the end of the same touch.
  let waitingAddress = null;
  globalThis.gnOpenWindow = (address) => {
    if (!navigator.userActivation || navigator.userActivation.isActive) {
      window.open(address, '_blank', 'noopener');
    } else {
      waitingAddress = address;
    }
  };
  for (const type of ['touchend', 'pointerup', 'click']) {
    window.addEventListener(type, () => {
      if (waitingAddress === null) return;
      const address = waitingAddress;
      waitingAddress = null;
      window.open(address, '_blank', 'noopener');
    }, { capture: true });
  }

  function startApp(app, site) {
    const progress = new LoadProgress(document.getElementById('loading'));
    for (const file of site.sound) progress.expect(file.size);
    globalThis.gnSound = new PageSound(site.sound, (file) => fetchBytes(file, progress), app, () => progress.stop());
    app._gn_app_start();
  }

  // ---- The automation console, driven by scripts/web.sh console through page.evaluate. ----
  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function fromBase64(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  /** The console's page side; in an app page, over the running app (for the page tests). */
  function installConsole(app) {
    // Every file the console writes (a screenshot) goes back to the caller's folder.
    const written = new Set();
    const write = app.FS.write;
    app.FS.write = (stream, ...rest) => {
      if (stream.path) written.add(stream.path);
      return write(stream, ...rest);
    };
    const absolute = (path) => {
      const parts = [];
      for (const part of (path.startsWith('/') ? path : `${app.FS.cwd()}/${path}`).split('/')) {
        if (part === '..') parts.pop();
        else if (part !== '' && part !== '.') parts.push(part);
      }
      return `/${parts.join('/')}`;
    };
    const rename = app.FS.rename; // a file written beside its place, then moved there
    app.FS.rename = (from, to) => {
      rename(from, to);
      if (written.delete(absolute(from))) written.add(absolute(to));
    };
    // The file's permissions are the app's business (they follow its umask); its bytes go back.
    const readWritten = (path) => {
      const checking = app.FS.ignorePermissions;
      app.FS.ignorePermissions = true;
      try {
        return app.FS.readFile(path);
      } finally {
        app.FS.ignorePermissions = checking;
      }
    };
    const takeOutput = () => {
      const at = app._gn_console_take_output();
      return app.HEAPU8.slice(at, at + app._gn_console_taken_length());
    };
    const exists = (path) => app.FS.analyzePath(path).exists;
    window.gnConsole = {
      /** The console's first output (before any command), with the page's working folder set. */
      open(cwd = '/') {
        app.FS.mkdirTree(cwd);
        app.FS.chdir(cwd);
        app._gn_console_open();
        return toBase64(takeOutput());
      },
      /** Runs lines given as text; returns what they printed, as text. */
      runText(text) {
        const lines = text.split('\n').map((line) => toBase64(new TextEncoder().encode(line)));
        return new TextDecoder().decode(fromBase64(this.run({ folders: [], files: [], lines }).output));
      },
      /**
       * Runs lines until the batch ends or `quit` is read. `folders` are made first and
       * `files` ({path, data}) put in place, so the commands find what they name.
       */
      run({ folders, files, lines }) {
        for (const folder of folders) if (!exists(folder)) app.FS.mkdirTree(folder);
        for (const file of files) app.FS.writeFile(file.path, fromBase64(file.data));
        written.clear();
        const chunks = [];
        let quit = false;
        let ran = 0;
        for (const line of lines) {
          const bytes = fromBase64(line);
          const at = app._malloc(bytes.length + 1);
          app.HEAPU8.set(bytes, at);
          const goOn = app._gn_console_execute(at, bytes.length);
          app._free(at);
          chunks.push(takeOutput());
          ++ran;
          if (!goOn) {
            quit = true;
            break;
          }
        }
        const output = new Uint8Array(chunks.reduce((n, c) => n + c.length, 0));
        chunks.reduce((at, c) => (output.set(c, at), at + c.length), 0);
        return {
          output: toBase64(output),
          ran,
          quit,
          status: app._gn_console_status(),
          files: [...written].filter(exists).map((path) => ({ path, data: toBase64(readWritten(path)) })),
        };
      },
    };
    window.gnConsoleReady = true;
  }

  (async () => {
    if (typeof WebAssembly !== 'object') {
      document.getElementById('failed').style.display = 'flex';
      return;
    }
    const site = fetch('site.json').then((response) => response.json());
    const [app, fonts] = await Promise.all([
      GuitarNotes({ print: (line) => console.log(line), printErr: (line) => console.warn(line) }),
      site.then((list) => Promise.all(list.fonts.map((font) => fetchBytes(font.file, null)))),
    ]);
    installFonts(app, await site, fonts);
    if (!consoleMode) startApp(app, await site);
    installConsole(app);
  })().catch((error) => {
    console.error(`Guitar Notes could not start: ${error && error.message ? error.message : error}`);
    window.gnStartFailed = String(error && error.message ? error.message : error);
  });
})();
