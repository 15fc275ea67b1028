// The app's guitar in the page: FluidSynth compiled to WebAssembly (js-synthesizer) on an
// AudioWorklet, with the same General MIDI SoundFont as the desktop. The app's mixer calls
// start() once its first frame is shown; the synthesiser and the SoundFont load then, and
// the audio starts on the learner's first tap or key, as browsers allow sound only after one.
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

class PageSound {
  /**
   * `files`: the synthesiser's scripts and the SoundFont, as the site lists them;
   * `fetchBytes(file)`: fetches one of them; `app`: the app, told when sound cannot be had;
   * `onFailed()`: for the page, which then stops showing the sound as loading.
   */
  constructor(files, fetchBytes, app, onFailed) {
    this.files = files;
    this.onFailed = onFailed;
    this.fetchBytes = fetchBytes;
    this.app = app;
    this.context = null;
    this.synth = null;
    this.ready = false;
    this.strikes = 0;
    this.lastStrike = new Map(); // key -> its latest strike, so an old release spares a new one
  }

  start(program, gain) {
    if (this.context) return;
    try {
      this.context = new AudioContext({ latencyHint: 'interactive' });
    } catch (error) {
      this.fail(`no audio (${error.message})`);
      return;
    }
    const resume = () => {
      if (this.context && this.context.state === 'suspended') this.context.resume();
    };
    for (const type of ['pointerdown', 'pointerup', 'touchend', 'keydown']) {
      window.addEventListener(type, resume, { capture: true, passive: true });
    }
    this.load(program, gain).catch((error) => this.fail(error.message));
  }

  async load(program, gain) {
    if (!this.context.audioWorklet) throw new Error('no AudioWorklet in this browser');
    const file = (role) => this.files.find((f) => f.role === role).file;
    const [fluidsynth, worklet, api, soundFont] = await Promise.all(
      ['fluidsynth', 'worklet', 'api', 'soundfont'].map((role) => this.fetchBytes(file(role))));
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

  fail(why) {
    this.ready = false;
    const text = new TextEncoder().encode(`${why}\0`);
    const at = this.app._malloc(text.length);
    this.app.HEAPU8.set(text, at);
    this.app._gn_sound_failed(at);
    this.app._free(at);
    if (this.onFailed) this.onFailed();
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
