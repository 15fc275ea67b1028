// The app's guitar in the page: FluidSynth compiled to WebAssembly (js-synthesizer) on an
// AudioWorklet, with the same General MIDI SoundFont as the desktop. The app's mixer calls
// start() once its first frame is shown; the synthesiser and the SoundFont load then, and
// the audio starts on the learner's first tap or key, as browsers allow sound only after one.
// When the sound cannot be had (a file missing or broken, no AudioWorklet, a browser that
// keeps the audio from starting), the app is told and runs silent.
'use strict';

// The synthesiser's worklet tells the page its status (playing or not) after every 128
// samples it renders, some 340 messages a second that each cost the page's main thread a task;
// the page never asks for that status. Told only when it changes, the page's thread is left
// to draw. (The worklet as js-synthesizer 1.11 builds it; another build is used as it is.)
const kStatusEveryQuantum =
  'return s.render(t[0]),M(this._messaging,-1,"updateStatus",{playing:s.isPlaying(),playerPlaying:s.isPlayerPlaying()}),!0';
const kStatusWhenChanged =
  's.render(t[0]);const p=s.isPlaying(),q=s.isPlayerPlaying();' +
  'if(p!==this.gnPlaying||q!==this.gnPlayerPlaying){this.gnPlaying=p,this.gnPlayerPlaying=q,' +
  'M(this._messaging,-1,"updateStatus",{playing:p,playerPlaying:q})}return!0';

function quietWorklet(bytes) {
  const text = new TextDecoder().decode(bytes);
  if (!text.includes(kStatusEveryQuantum)) return bytes;
  return new TextEncoder().encode(text.replace(kStatusEveryQuantum, kStatusWhenChanged));
}

/** A SoundFont 2 file is a RIFF file of the form 'sfbk'. */
function isSoundFont(bytes) {
  const text = (from, to) => String.fromCharCode(...bytes.subarray(from, to));
  return bytes.length > 12 && text(0, 4) === 'RIFF' && text(8, 12) === 'sfbk';
}

const kResumeWaitMilliseconds = 3000;

class PageSound {
  /**
   * `files`: the synthesiser's scripts and the SoundFont, as the site lists them;
   * `fetchBytes(file)`: fetches one of them; `app`: the app, told when sound cannot be had;
   * `onFailed(kind)`: for the page, which then says so ('sound': a file could not be had or
   * used; 'blocked': the browser keeps the audio from starting).
   */
  constructor(files, fetchBytes, app, onFailed) {
    this.files = files;
    this.onFailed = onFailed;
    this.fetchBytes = fetchBytes;
    this.app = app;
    this.context = null;
    this.synth = null;
    this.ready = false;
    this.failed = false;
    this.strikes = 0;
    this.lastStrike = new Map(); // key -> its latest strike, so an old release spares a new one
  }

  start(program, gain) {
    if (this.context) return;
    // The page is told once the sound has loaded or cannot be had (offline.js waits for it).
    const settled = () => window.dispatchEvent(new Event('gn-sound-settled'));
    try {
      this.context = new AudioContext({ latencyHint: 'interactive' });
    } catch (error) {
      this.fail(`no audio (${error.message})`, 'blocked');
      settled();
      return;
    }
    const resume = () => {
      if (!this.context || this.context.state !== 'suspended' || this.failed) return;
      const context = this.context;
      const blocked = (why) => {
        if (this.context === context && !this.failed) this.fail(`the browser blocks the audio (${why})`, 'blocked');
      };
      context.resume().catch((error) => blocked(error.message));
      // Resumed on a tap, the audio runs within moments; still held after this long, it is kept from starting.
      setTimeout(() => {
        if (context.state === 'suspended') blocked('it stays suspended after a tap');
      }, kResumeWaitMilliseconds);
    };
    for (const type of ['pointerdown', 'pointerup', 'touchend', 'keydown']) {
      window.addEventListener(type, resume, { capture: true, passive: true });
    }
    this.load(program, gain).catch((error) => this.fail(error.message, 'sound')).finally(settled);
  }

  async load(program, gain) {
    if (!this.context.audioWorklet) throw new Error('no AudioWorklet in this browser');
    const file = (role) => this.files.find((f) => f.role === role).file;
    const [fluidsynth, worklet, api, soundFont] = await Promise.all(
      ['fluidsynth', 'worklet', 'api', 'soundfont'].map((role) => this.fetchBytes(file(role))));
    if (!isSoundFont(soundFont)) throw new Error(`${file('soundfont')} is not a SoundFont`);
    const asScript = (bytes) => URL.createObjectURL(new Blob([bytes], { type: 'text/javascript' }));
    await new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = asScript(api);
      script.onload = resolve;
      script.onerror = () => reject(new Error('the synthesiser script does not load'));
      document.head.appendChild(script);
    });
    await this.context.audioWorklet.addModule(asScript(fluidsynth));
    await this.context.audioWorklet.addModule(asScript(quietWorklet(worklet)));
    // FluidSynth's log (stubs of its file functions, channels without a preset in the cut
    // SoundFont) would land in the page's console as errors: the app reports its own failures.
    await this.context.audioWorklet.addModule(asScript(new TextEncoder().encode('AudioWorkletGlobalScope.JSSynth.disableLogging();')));
    const synth = new JSSynth.AudioWorkletNodeSynthesizer();
    synth.init(this.context.sampleRate);
    const node = synth.createAudioNode(this.context);
    node.connect(this.context.destination);
    this.analyser = this.context.createAnalyser();
    node.connect(this.analyser);
    await synth.loadSFont(soundFont.buffer);
    synth.setGain(gain);
    synth.midiProgramChange(0, program);
    this.synth = synth;
    this.ready = true;
  }

  fail(why, kind) {
    if (this.failed) return;
    this.failed = true;
    this.ready = false;
    const text = new TextEncoder().encode(`${why}\0`);
    const at = this.app._malloc(text.length);
    this.app.HEAPU8.set(text, at);
    this.app._gn_sound_failed(at);
    this.app._free(at);
    if (this.onFailed) this.onFailed(kind);
  }

  audible() { return this.ready && this.context.state === 'running'; }

  /** How loud the guitar is at this moment (root mean square of the last samples, 0 to 1). */
  level() {
    if (!this.analyser) return 0;
    const samples = new Float32Array(this.analyser.fftSize);
    this.analyser.getFloatTimeDomainData(samples);
    return Math.sqrt(samples.reduce((sum, x) => sum + x * x, 0) / samples.length);
  }

  noteOn(key, velocity, ringMilliseconds) {
    if (!this.ready) return;
    this.synth.midiNoteOn(0, key, velocity);
    const strike = ++this.strikes;
    this.lastStrike.set(key, strike);
    setTimeout(() => {
      if (this.ready && this.lastStrike.get(key) === strike) this.synth.midiNoteOff(0, key);
    }, ringMilliseconds);
  }

  allSoundsOff() {
    if (!this.ready) return;
    this.synth.midiAllSoundsOff();
    this.lastStrike.clear();
  }

  stop() {
    this.ready = false;
    if (this.context) this.context.close();
    this.context = null;
  }
}
