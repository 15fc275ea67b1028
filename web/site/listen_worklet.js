// The AudioWorklet between the microphone and the app's listener: it hands the page the
// microphone's samples, mono, in blocks of about 23 ms, at the listener's rate (resampled
// when the browser runs the microphone's audio at another).
'use strict';

const kBlock = 1024;

class MicrophoneTap extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.step = sampleRate / options.processorOptions.rate; // input samples per output sample
    this.at = 0; // where the next output sample lies, in input samples after `previous`
    this.previous = 0;
    this.block = new Float32Array(kBlock);
    this.filled = 0;
  }

  push(x) {
    this.block[this.filled++] = x;
    if (this.filled === kBlock) {
      this.port.postMessage(this.block, [this.block.buffer]);
      this.block = new Float32Array(kBlock);
      this.filled = 0;
    }
  }

  process(inputs) {
    const input = inputs[0] && inputs[0][0];
    if (!input) return true;
    if (this.step === 1) {
      for (let i = 0; i < input.length; ++i) this.push(input[i]);
      return true;
    }
    // Linear interpolation between the input samples either side of each output sample.
    for (let i = 0; i < input.length; ++i) {
      const x = input[i];
      while (this.at <= 1) {
        this.push(this.previous + (x - this.previous) * this.at);
        this.at += this.step;
      }
      this.at -= 1;
      this.previous = x;
    }
    return true;
  }
}

registerProcessor('gn-microphone', MicrophoneTap);
