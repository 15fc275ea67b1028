// Listening to the player's guitar in the page: the app's listener (its C++ code, with aubio,
// in the app's WebAssembly) hears the microphone through getUserMedia and an AudioWorklet
// (listen_worklet.js, loaded only when listening is first switched on). The browser's echo
// cancellation, noise suppression and automatic gain are off: they damage a guitar's tone,
// and the listener tells the app's own notes apart itself.
'use strict';

// What open() answers, and what onFailed is told later (platform/listen/microphone_web.cpp).
const kAsked = 0;
const kNoMicrophoneApi = 1;
const kInsecurePage = 2;
const kRefused = 3;
const kNoDevice = 4;
const kCouldNotOpen = 5;
const kStopped = 6;

function answerFor(error) {
  switch (error && error.name) {
    case 'NotAllowedError':
    case 'SecurityError':
      return kRefused;
    case 'NotFoundError':
    case 'OverconstrainedError':
      return kNoDevice;
    default:
      return kCouldNotOpen;
  }
}

class PageListening {
  constructor() {
    this.session = 0; // a newer open() or a close() makes an older opening's answers moot
    this.stream = null;
    this.context = null;
    this.captured = 0; // samples handed to the app so far
  }

  /** Asks for the microphone; `onSamples(Float32Array)` gets its sound at `rate` Hz. */
  open(rate, onSamples, onFailed) {
    if (!window.isSecureContext) return kInsecurePage;
    if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia || typeof AudioWorkletNode === 'undefined') {
      return kNoMicrophoneApi;
    }
    this.close();
    const session = ++this.session;
    const current = () => session === this.session;
    const fail = (answer) => {
      if (!current()) return;
      this.close();
      onFailed(answer);
    };
    const constraints = {
      audio: { echoCancellation: false, noiseSuppression: false, autoGainControl: false, channelCount: 1 },
      video: false,
    };
    navigator.mediaDevices.getUserMedia(constraints).then(async (stream) => {
      if (!current()) {
        for (const track of stream.getTracks()) track.stop();
        return;
      }
      this.stream = stream;
      try {
        await this.connect(stream, rate, (samples) => {
          if (!current()) return;
          this.captured += samples.length;
          onSamples(samples);
        });
      } catch (error) {
        if (!current()) return; // switched off meanwhile: the closed context refused the rest
        console.error('Listening: the microphone could not be connected', error);
        fail(kCouldNotOpen);
        return;
      }
      for (const track of stream.getAudioTracks()) track.addEventListener('ended', () => fail(kStopped));
    }, (error) => fail(answerFor(error)));
    return kAsked;
  }

  async connect(stream, rate, onSamples) {
    // At the listener's rate where the browser can take the microphone at it; else at the
    // browser's own, resampled in the worklet.
    let context = new AudioContext({ sampleRate: rate, latencyHint: 'interactive' });
    let source;
    try {
      source = context.createMediaStreamSource(stream);
    } catch {
      context.close();
      context = new AudioContext({ latencyHint: 'interactive' });
      source = context.createMediaStreamSource(stream);
    }
    this.context = context;
    await context.audioWorklet.addModule('listen_worklet.js');
    const tap = new AudioWorkletNode(context, 'gn-microphone', {
      numberOfInputs: 1, numberOfOutputs: 0, channelCount: 1, channelCountMode: 'explicit',
      channelInterpretation: 'speakers', processorOptions: { rate },
    });
    tap.port.onmessage = (event) => onSamples(event.data);
    source.connect(tap);
    if (context.state !== 'running') await context.resume();
  }

  close() {
    ++this.session;
    if (this.stream) for (const track of this.stream.getTracks()) track.stop();
    if (this.context) this.context.close().catch(() => {});
    this.stream = null;
    this.context = null;
  }
}

globalThis.gnListen = new PageListening();
