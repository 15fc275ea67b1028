// Starts Guitar Notes in the page: the app on the canvas, or (with ?console in the address)
// the automation console for scripts/web.sh console. Until the first frame the page shows
// the app's name and how much of its code and letters has come; the first frame is drawn as
// soon as they are in (the fonts are cut down to the app's characters, so they are small);
// the guitar's sound follows, with a bar at the foot of the page.
'use strict';

(() => {
  const consoleMode = new URLSearchParams(location.search).has('console');

  /**
   * The bar at the foot of the page: bytes in over bytes expected, of all that loads late.
   * Shown once a display frame, however many pieces came in it (on a slow network the code
   * comes in a few hundred, each of which would otherwise restyle the page).
   */
  class LoadProgress {
    constructor(element) {
      this.element = element;
      this.expected = 0;
      this.received = 0;
      this.due = false;
    }
    expect(bytes) { this.expected += bytes; this.showSoon(); }
    add(bytes) { this.received += bytes; this.showSoon(); }
    /** Nothing more will come (the sound cannot be had): the bar goes. */
    stop() { this.element.classList.add('done'); }
    showSoon() {
      if (this.due) return;
      this.due = true;
      requestAnimationFrame(() => {
        this.due = false;
        this.show();
      });
    }
    show() {
      const share = this.expected > 0 ? Math.min(1, this.received / this.expected) : 0;
      this.element.firstElementChild.style.transform = `scaleX(${share.toFixed(3)})`;
      this.element.setAttribute('aria-valuenow', String(Math.round(share * 100)));
      if (this.expected > 0 && this.received >= this.expected) this.element.classList.add('done');
    }
  }

  /** The response for a file of the site; a failure of `kind` when it cannot be had. */
  async function fetchOr(kind, file, options) {
    let response;
    try {
      response = await fetch(file, options);
    } catch (error) {
      throw new GnPage.Failure(kind, `${file}: ${error.message}`);
    }
    if (!response.ok) throw new GnPage.Failure(kind, `${file}: ${response.status} ${response.statusText}`);
    return response;
  }

  /** Fetches a file of the site whole, telling `progress` of each piece as it arrives. */
  async function fetchBytes(file, progress, kind = 'sound') {
    const response = await fetchOr(kind, file);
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

  /**
   * Compiles the app's code as it arrives (WebAssembly.instantiateStreaming), telling
   * `progress` of each piece; for the factory's instantiateWasm hook.
   */
  async function instantiateCounted(file, imports, progress) {
    const response = await fetchOr('code', file, { credentials: 'same-origin' });
    const counted = response.body.pipeThrough(new TransformStream({
      transform(piece, out) {
        progress.add(piece.length);
        out.enqueue(piece);
      },
    }));
    const body = new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
    try {
      if (WebAssembly.instantiateStreaming) return await WebAssembly.instantiateStreaming(body, imports);
      return await WebAssembly.instantiate(await body.arrayBuffer(), imports);
    } catch (error) {
      // Cut off on the way, the bytes fail as a network error; otherwise they are no WebAssembly.
      if (error instanceof TypeError) throw new GnPage.Failure('code', error.message);
      throw new GnPage.Failure('codeBroken', error.message);
    }
  }

  /**
   * The part of the app's code that its start does not run (guitar-notes.deferred.wasm, split
   * off by the build: the lessons, the console, the progress store, ...). It is fetched and
   * compiled once the first frame is shown, then instantiated over the running code, which
   * from then on calls into it directly. A function of it called before that (a tap quicker
   * than the network) is the factory's loadSplitModule hook: the file is then fetched at once,
   * synchronously, inside that call.
   */
  class DeferredCode {
    constructor() {
      this.module = null;
      this.instance = null;
      this.whenIn = new Promise((resolve, reject) => {
        this.resolve = resolve;
        this.reject = reject;
      });
      this.whenIn.catch(() => {}); // a failure is said by whoever waits for it
    }
    instantiate(imports) {
      if (!this.instance) {
        this.instance = new WebAssembly.Instance(this.module, imports);
        performance.mark('gn-code-complete');
        this.resolve();
      }
      return [this.instance, this.module];
    }
    /** For loadSplitModule: inside a call of the app's, so nothing can wait. */
    loadNow(file, imports) {
      if (!this.module) {
        const request = new XMLHttpRequest();
        request.open('GET', file, false);
        request.overrideMimeType('text/plain; charset=x-user-defined'); // the bytes, one a character
        request.send();
        if (request.status !== 200) throw new GnPage.Failure('code', `${file}: ${request.status} ${request.statusText}`);
        const text = request.responseText;
        const bytes = new Uint8Array(text.length);
        for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
        this.module = new WebAssembly.Module(bytes);
      }
      return this.instantiate(imports);
    }
    /** Fetches and compiles `entry` (site.json's) once `after` settles; a site without one is whole already. */
    async load(entry, app, after) {
      try {
        if (!entry) return this.resolve();
        await after;
        const response = await fetchOr('code', entry.file, { credentials: 'same-origin' });
        let module;
        try {
          module = await WebAssembly.compileStreaming(response);
        } catch (error) {
          if (error instanceof TypeError) throw new GnPage.Failure('code', error.message);
          throw new GnPage.Failure('codeBroken', error.message);
        }
        if (!this.module) this.module = module;
        this.instantiate({ primary: app.asm });
      } catch (error) {
        this.reject(error);
        throw error;
      }
    }
  }
  const deferredCode = new DeferredCode();

  /** A TrueType or OpenType font begins with one of these four bytes. */
  const kFontTags = ['\x00\x01\x00\x00', 'true', 'OTTO', 'ttcf'];
  function checkFont(file, bytes) {
    const tag = String.fromCharCode(...bytes.subarray(0, 4));
    if (!kFontTags.includes(tag)) throw new GnPage.Failure('fonts', `${file} is not a font`);
    return bytes;
  }

  /** The site's list of files, checked for what the page reads of it. */
  async function siteList() {
    const response = await fetchOr('list', 'site.json', { credentials: 'same-origin' });
    let list;
    try {
      list = await response.json();
    } catch (error) {
      throw new GnPage.Failure('list', `site.json: ${error.message}`);
    }
    const entries = (key) => (Array.isArray(list[key]) ? list[key] : []);
    const good = (entry) => entry && typeof entry.file === 'string' && Number.isFinite(entry.size);
    if (!good(list.code) || entries('fonts').length === 0 || !entries('fonts').every((f) => good(f) && f.path) ||
        !entries('sound').every(good) || (list.deferred !== undefined && !good(list.deferred))) {
      throw new GnPage.Failure('list', 'site.json does not list the code, fonts and sound');
    }
    return list;
  }

  /**
   * Hands the app its fonts: into the room it makes for each in its memory (by the font's
   * path), else (a font it does not name) into its file system at that path.
   */
  function installFonts(app, site, fonts) {
    site.fonts.forEach((font, i) => {
      const path = new TextEncoder().encode(`${font.path}\0`);
      const pathAt = app._malloc(path.length);
      app.HEAPU8.set(path, pathAt);
      const at = app._gn_site_font(pathAt, fonts[i].length);
      app._free(pathAt);
      if (at) {
        app.HEAPU8.set(fonts[i], at); // the heap as it is now: making room may have grown it
        return;
      }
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

  // "Export" on My progress: the answers as a file the browser downloads. A link to a Blob of
  // the bytes, clicked; like a window, a download waits for the end of a touch that asked.
  let waitingDownload = null;
  const download = ({ name, bytes, type }) => {
    const address = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement('a');
    link.href = address;
    link.download = name;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(address), 60000);
  };
  globalThis.gnDownload = (name, bytes, type) => {
    const file = { name, bytes: bytes.slice(), type };
    if (!navigator.userActivation || navigator.userActivation.isActive) {
      download(file);
    } else {
      waitingDownload = file;
    }
  };
  for (const type of ['touchend', 'pointerup', 'click']) {
    window.addEventListener(type, () => {
      if (waitingDownload === null) return;
      const file = waitingDownload;
      waitingDownload = null;
      download(file);
    }, { capture: true });
  }

  function startApp(app, site) {
    const progress = new LoadProgress(document.getElementById('loading'));
    for (const file of site.sound) progress.expect(file.size);
    globalThis.gnSound = new PageSound(site.sound, (file) => fetchBytes(file, progress), app, (kind) => {
      progress.stop();
      GnPage.showSoundFailure(kind);
    });
    GnMirror.attach(app);
    // The app draws with the fonts from its first frame on: fonts it cannot open stop it.
    if (!app._gn_app_start()) throw new GnPage.Failure('fonts', 'the app cannot open its fonts');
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
       * `files` ({path, data}) put in place, so the commands find what they name. Each line
       * that ran gives its output and the files it wrote (`lines`), so that a file that
       * cannot be written back is answered where its command stands.
       */
      run({ folders, files, lines }) {
        for (const folder of folders) if (!exists(folder)) app.FS.mkdirTree(folder);
        for (const file of files) app.FS.writeFile(file.path, fromBase64(file.data));
        const ranLines = [];
        let quit = false;
        for (const line of lines) {
          written.clear();
          const bytes = fromBase64(line);
          const at = app._malloc(bytes.length + 1);
          app.HEAPU8.set(bytes, at);
          const goOn = app._gn_console_execute(at, bytes.length);
          app._free(at);
          ranLines.push({
            output: takeOutput(),
            files: [...written].filter(exists).map((path) => ({ path, data: toBase64(readWritten(path)) })),
          });
          if (!goOn) {
            quit = true;
            break;
          }
        }
        const output = new Uint8Array(ranLines.reduce((n, l) => n + l.output.length, 0));
        ranLines.reduce((at, l) => (output.set(l.output, at), at + l.output.length), 0);
        return {
          output: toBase64(output),
          lines: ranLines.map((l) => ({ output: toBase64(l.output), files: l.files })),
          quit,
          status: app._gn_console_status(),
        };
      },
    };
    window.gnConsoleReady = true;
  }

  /** Settles once the app's first frame is shown. */
  const firstFrame = new Promise((resolve) => {
    if (performance.getEntriesByName('gn-first-frame').length > 0) return resolve();
    const observer = new PerformanceObserver((list) => {
      if (list.getEntriesByName('gn-first-frame').length === 0) return;
      observer.disconnect();
      resolve();
    });
    observer.observe({ type: 'mark' });
  });

  /**
   * When the rest of the code is fetched: after the guitar's sound has loaded (or cannot be
   * had), which a phone's network would otherwise share with it, and at the latest a few
   * seconds after the first frame.
   */
  const kRestOfCodeAtLatestMilliseconds = 4000;
  const soundSettled = new Promise((resolve) => window.addEventListener('gn-sound-settled', resolve, { once: true }));
  const restOfCodeDue = firstFrame.then(() => Promise.race([
    soundSettled, new Promise((resolve) => setTimeout(resolve, kRestOfCodeAtLatestMilliseconds))]));

  /** The name and progress line shown until the first frame, which takes them away. */
  function watchSplash() {
    const splash = document.getElementById('splash');
    // Each change lays the page out again: only what differs is changed.
    if (document.documentElement.lang !== GnPage.language) document.documentElement.lang = GnPage.language;
    const status = document.getElementById('splash-status');
    if (status.textContent !== GnPage.words.loading) status.textContent = GnPage.words.loading;
    status.classList.remove('pending');
    const progress = new LoadProgress(splash.querySelector('.bar'));
    firstFrame.then(() => {
      splash.classList.add('done');
      setTimeout(() => splash.remove(), 400);
    });
    return progress;
  }

  (async () => {
    // A page opened from disk cannot fetch the site's files; a browser without WebAssembly
    // cannot run the app; a page without the app's script has no code to start.
    if (location.protocol === 'file:') throw new GnPage.Failure('file', location.href);
    if (typeof WebAssembly !== 'object') throw new GnPage.Failure('wasm', 'no WebAssembly');
    if (typeof GuitarNotes !== 'function') throw new GnPage.Failure('code', 'guitar-notes.js did not load');
    const splash = watchSplash();
    const site = siteList();
    site.then((list) => splash.expect(list.code.size + list.fonts.reduce((sum, font) => sum + font.size, 0)), () => {});
    let instantiating = null;
    const starting = GuitarNotes({
      print: (line) => console.log(line),
      printErr: (line) => console.warn(line),
      loadSplitModule: (file, imports) => deferredCode.loadNow(file, imports),
      /** Runs `work` once all of the app's code is in (what the start may leave for later). */
      gnWhenCodeIn: (work) => deferredCode.whenIn.then(work, () => {}),
      instantiateWasm(imports, receive) {
        instantiating = instantiateCounted('guitar-notes.wasm', imports, splash)
          .then((result) => receive(result.instance, result.module));
        return {};
      },
    });
    const [fonts] = await Promise.all([
      site.then((list) => Promise.all(list.fonts.map((font) => fetchBytes(font.file, splash, 'fonts')
        .then((bytes) => checkFont(font.file, bytes))))),
      instantiating,
    ]);
    const app = await starting;
    const list = await site;
    installFonts(app, list, fonts);
    // The rest of the code follows the first frame and the sound; the console, which may call
    // anything, waits for it. Then the page has all it needs (offline.js keeps a copy of the site).
    const codeIn = deferredCode.load(list.deferred, app, consoleMode ? null : restOfCodeDue);
    Promise.all([codeIn, soundSettled]).then(() => window.dispatchEvent(new Event('gn-loaded')), () => {});
    if (!consoleMode) startApp(app, list);
    await codeIn;
    installConsole(app);
  })().catch((error) => {
    const why = error && error.message ? error.message : String(error);
    console.error(`Guitar Notes could not start: ${why}`);
    window.gnStartFailed = why;
    GnPage.showFatal(error instanceof GnPage.Failure ? error.kind : 'code');
  });
})();
