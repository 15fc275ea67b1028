#!/usr/bin/python3
"""Builds the sound the listener is tuned and measured on: single guitar notes E2-E6 from
several Debian sample sets (rendered with FluidSynth's command line) and from two kinds of
string synthesis, under the conditions a player meets (a string a little sharp or flat, a
sharp attack, a pick tick before the pluck, vibrato, the previous note ringing, soft playing,
overdrive, palm muting, noise, mains hum, talk and music in the room, the app's own note
ringing in a timed drill), strummed chords, and sounds that are no note at all (speech in
five languages, music, knocks, claps, metronome clicks, silence).

Three sets, from different sources, so that nothing is measured on what it was tuned on:
  tuning   TimGM6mb's, csound's GM bank's and the OPL3 FM bank's guitars, the first two also
           through FluidSynth's chorus and reverb, Karplus-Strong strings alone and in beating pairs,
           and waveguide strings (steel and nylon) each note drawn stiff or not, bright or dark
  test     FluidR3's and MuseScore General's guitars and modal (additive) strings
  heldout  the freepats GUS patches' guitars played by TiMidity++ (another engine, other
           samples), the Synthesis ToolKit's waveguide strings (plucked, stiff, mandolin,
           guitar), sox's plucked synthesis, and voices, languages and music of its own; kept
           apart from all tuning, measured only to report

usage: listen_corpus.py OUT_DIR [tuning|test|heldout|all]

OUT_DIR/<set>/*.s16 are raw 16-bit little-endian mono at 44100 Hz; OUT_DIR/<set>/manifest.tsv
has one line per stretch the listener is fed from its start (a fresh listener each):
  file  start  length  source  condition  expected  onset  app_midi  app_at
`expected` is the sounding MIDI pitch to be answered from `onset` on (-1: nothing may be
answered; -2: a chord, which should give no answer); `app_midi`/`app_at` the app's own note
and the sample at which the app starts it (-1 when none); positions in samples from `start`.
Everything is made from fixed seeds, so each run writes the same files.
"""

import os
import subprocess
import sys
import tempfile

import numpy as np
import scipy.signal as ss

RATE = 44100
PITCHES = list(range(40, 89))  # E2..E6, the guitar's sounding range in the app
NOTE_SECONDS = 1.8
LEAD = 0.6  # sound before the pluck (room, a ringing note, a tick)

SOUNDFONTS = {
    "timgm6mb": "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "fluidr3": "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "musescore": "/usr/share/sounds/sf3/MuseScore_General.sf3",
    "csound": "/usr/share/sounds/sf2/sf_GMbank.sf2",
    "opl3": "/usr/share/sounds/sf2/OPL-3_FM_128M.sf2",
}
# General MIDI guitars, counted from 0.
GUITARS = {"nylon": 24, "steel": 25, "jazz": 26, "clean": 27, "muted": 28, "overdriven": 29}
SETS = {
    "tuning": {"fonts": ["timgm6mb", "csound", "opl3"], "synth": ["karplus-bright", "karplus-dark"], "seed": 1,
               # Added later, after the first voices (whose sound they leave as it was): the same
               # fonts through FluidSynth's chorus and reverb, and pairs of strings a few cents
               # apart that beat, as a real string's two ways of swinging do; then waveguide strings
               # of steel and of nylon, each note's stiffness, damping, pluck and body drawn anew.
               "fx_fonts": ["timgm6mb", "csound"], "late_synth": ["pair-strings", "waveguide-steel", "waveguide-nylon"]},
    "test": {"fonts": ["fluidr3", "musescore"], "synth": ["modal"], "seed": 2},
    "heldout": {"fonts": [], "timidity": ["freepats"],
                "synth": ["stk plucked", "stk stifkarp", "stk mandolin", "stk guitar", "sox pluck"], "seed": 3},
}
# TiMidity++'s configurations: GUS patches, played by its own engine rather than FluidSynth.
TIMIDITY = {"freepats": "/etc/timidity/freepats.cfg"}
CONDITIONS = [
    "clean", "sharp +10", "sharp +15", "sharp +20", "flat -25", "sharp attack", "pick tick",
    "vibrato", "previous ringing", "soft -40 dBFS", "overdrive", "palm mute", "white 10 dB",
    "pink 10 dB", "hum -30 dBFS", "talk -10 dB", "music -10 dB", "timed drill",
]
TEXTS = {
    "tuning": {
        "en": "Open the window and let the morning in. We walked along the river until the bridge.",
        "es": "Abre la ventana y deja entrar la mañana. Caminamos por el río hasta el puente.",
        "it": "Apri la finestra e lascia entrare il mattino. Abbiamo camminato lungo il fiume.",
        "fr": "Ouvre la fenêtre et laisse entrer le matin. Nous avons marché le long du fleuve.",
        "pt": "Abre a janela e deixa entrar a manhã. Caminhámos ao longo do rio até à ponte.",
    },
    "heldout": {
        "de": "Der Bus kommt gleich, aber ich habe meinen Schirm im Büro vergessen, leider.",
        "nl": "Morgen gaan we met de fiets naar het strand, als het tenminste niet regent.",
        "pl": "Jutro rano pojedziemy pociągiem do babci, a wieczorem wrócimy do domu.",
        "sv": "Vi ses på torget klockan tre, och sedan går vi och fikar på kaféet.",
        "cs": "Zítra ráno pojedeme vlakem na hory a vrátíme se až v neděli večer.",
    },
    "test": {
        "en": "The train leaves at seven, so pack your bag tonight and set two alarms, just in case.",
        "es": "El tren sale a las siete, así que prepara la maleta esta noche y pon dos alarmas.",
        "it": "Il treno parte alle sette, quindi prepara la valigia stasera e metti due sveglie.",
        "fr": "Le train part à sept heures, alors prépare ton sac ce soir et mets deux réveils.",
        "pt": "O comboio parte às sete, por isso faz a mala esta noite e põe dois despertadores.",
    },
}
# espeak-ng's voice variants and speaking rates (words a minute): each set has voices of its own.
SPEAKERS = {
    "tuning": [("", 160), ("+m3", 140), ("+f2", 170), ("+f4", 150), ("+m1", 130)],
    "test": [("", 160), ("+f3", 140)],
    "heldout": [("+m5", 150), ("+f1", 165), ("+m7", 135), ("+f5", 155)],
}
CHORDS = {  # sounding MIDI pitches, low string first
    "E minor": [40, 47, 52, 55, 59, 64], "A minor": [45, 52, 57, 60, 64], "C major": [48, 52, 55, 60, 64],
    "G major": [43, 47, 50, 55, 59, 67], "D major": [50, 57, 62, 66], "E major": [40, 47, 52, 56, 59, 64],
    "A major": [45, 52, 57, 61, 64], "D minor": [50, 57, 62, 65], "F major": [41, 48, 53, 57, 60, 65],
    "B7": [47, 51, 57, 59, 66], "E minor, three strings": [52, 55, 59], "A, three strings": [57, 61, 64],
}


def db(x):
    return 10 ** (x / 20)


def rms(x):
    return float(np.sqrt(np.mean(np.square(x, dtype=np.float64)))) if len(x) else 0.0


# ---- FluidSynth renderings -------------------------------------------------------------

def midi_file(path, events):
    """A type-0 MIDI file from (seconds, bytes) events; 960 ticks a second."""
    def vlq(n):
        out = [n & 0x7F]
        n >>= 7
        while n:
            out.insert(0, (n & 0x7F) | 0x80)
            n >>= 7
        return bytes(out)
    track = bytearray(b"\x00\xff\x51\x03\x07\xa1\x20")  # 500000 us a beat, 480 ticks a beat
    last = 0
    for seconds, data in sorted(events, key=lambda e: e[0]):
        tick = int(round(seconds * 960))
        track += vlq(tick - last) + bytes(data)
        last = tick
    track += b"\x00\xff\x2f\x00"
    with open(path, "wb") as f:
        f.write(b"MThd" + (6).to_bytes(4, "big") + (0).to_bytes(2, "big") + (1).to_bytes(2, "big") +
                (480).to_bytes(2, "big"))
        f.write(b"MTrk" + len(track).to_bytes(4, "big") + track)


def fluidsynth(font, events, seconds, effects=False):
    with tempfile.TemporaryDirectory() as tmp:
        mid, wav = os.path.join(tmp, "in.mid"), os.path.join(tmp, "out.raw")
        midi_file(mid, events + [(seconds, [0xB0, 123, 0])])
        fx = "1" if effects else "0"
        subprocess.run(["fluidsynth", "-ni", "-q", "-R", fx, "-C", fx, "-g", "0.6", "-r", str(RATE),
                        "-T", "raw", "-O", "float", "-F", wav, font, mid],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        data = np.fromfile(wav, dtype=np.float32).reshape(-1, 2).mean(axis=1)
    return data


def timidity(config, events, seconds):
    with tempfile.TemporaryDirectory() as tmp:
        mid, wav = os.path.join(tmp, "in.mid"), os.path.join(tmp, "out.raw")
        midi_file(mid, events + [(seconds, [0xB0, 123, 0])])
        subprocess.run(["timidity", "-c", config, "-s", str(RATE), "-Or1sl", "--output-mono", "-EFreverb=d",
                        "-EFchorus=d", "-EFdelay=d", "-o", wav, mid],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        data = np.fromfile(wav, dtype="<i2").astype(np.float64) / 32768
    # TiMidity++ skips the silence before the first note: put it back, so times stay as given.
    first = min(seconds for seconds, data in events if data[0] & 0xF0 == 0x90)
    return np.concatenate([np.zeros(int(round(first * RATE))), data])


def render(font, events, seconds):
    """A MIDI performance through a SoundFont (FluidSynth; "NAME-fx" with its chorus and
    reverb) or a TiMidity++ configuration."""
    if font in TIMIDITY:
        return timidity(TIMIDITY[font], events, seconds)
    if font.endswith("-fx"):
        return fluidsynth(SOUNDFONTS[font[:-3]], events, seconds, effects=True)
    return fluidsynth(SOUNDFONTS[font], events, seconds)


SPACING = 3.0


def font_notes(font, program, rng):
    """Each pitch plucked once, NOTE_SECONDS from its onset (key held 1.4 s)."""
    events = [(0, [0xC0, program])]
    for i, p in enumerate(PITCHES):
        t = 0.2 + i * SPACING
        events += [(t, [0x90, p, int(rng.integers(80, 121))]), (t + 1.4, [0x80, p, 0])]
    audio = render(font, events, 0.2 + len(PITCHES) * SPACING)
    n = int(NOTE_SECONDS * RATE)
    notes = {}
    for i, p in enumerate(PITCHES):
        a = int(round((0.2 + i * SPACING) * RATE))
        x = audio[a:a + int(SPACING * RATE) - RATE // 2].astype(np.float64)
        peak = np.max(np.abs(x))
        if peak < 1e-3:
            continue  # the preset has no sample this high
        # Some samples begin with a little silence: the note starts where it is heard.
        start = max(int(np.argmax(np.abs(x) > 0.01 * peak)) - int(0.002 * RATE), 0)
        notes[p] = x[start:start + n]
    return notes


# ---- Synthesised strings ----------------------------------------------------------------

def karplus(f0, bright, rng):
    """Karplus-Strong: a noise burst in a delay loop with a lossy averaging filter."""
    n = int(NOTE_SECONDS * RATE)
    period = RATE / f0
    w0 = 2 * np.pi * f0 / RATE
    frac_target = period - 0.5
    big, f = int(np.floor(frac_target)), frac_target - np.floor(frac_target)
    for _ in range(4):  # correct the linear interpolation's phase delay at the fundamental
        taps = np.array([0.5 * (1 - f), 0.5, 0.5 * f])
        h = np.sum(taps * np.exp(-1j * w0 * np.arange(3)))
        delay = big - np.angle(h) / w0
        f = min(max(f + (period - delay), 0.0), 0.999)
    decay = 0.996 if bright else 0.990
    decay = decay ** (440 / max(f0, 110)) ** 0.3
    taps = decay * np.array([0.5 * (1 - f), 0.5, 0.5 * f])
    den = np.zeros(big + 3)
    den[0] = 1
    den[big:big + 3] -= taps
    burst = rng.uniform(-1, 1, int(period) + 1)
    if not bright:
        burst = ss.lfilter([0.5, 0.5], [1], burst)
    x = np.zeros(n)
    x[:len(burst)] = burst
    y = ss.lfilter([1], den, x)
    pos = int(period * (0.13 if bright else 0.2))  # plucking point: a comb on the excitation
    y = y - np.concatenate([np.zeros(pos), y[:-pos]]) if pos > 0 else y
    return y


def string_pair(f0, rng):
    """Two Karplus-Strong strings a few cents apart, one brighter, plucked together: the sum
    beats, and a detector's pitch wobbles with it."""
    cents = rng.uniform(2, 7)
    a = karplus(f0 * 2 ** (cents / 2400), rng.random() < 0.5, rng)
    b = karplus(f0 * 2 ** (-cents / 2400), rng.random() < 0.5, rng)
    return a + rng.uniform(0.4, 1.0) * b


def modal(f0, rng):
    """Additive strings: inharmonic partials plucked at a point, each decaying at its rate,
    through a body with two resonances, with a little finger noise at the attack."""
    n = int(NOTE_SECONDS * RATE)
    t = np.arange(n) / RATE
    b = 1.2e-4 * (f0 / 82) ** 0.5
    pluck_at = rng.uniform(0.1, 0.25)
    y = np.zeros(n)
    k = 1
    while True:
        fk = k * f0 * np.sqrt(1 + b * k * k)
        if fk > 9000 or k > 40:
            break
        amp = abs(np.sin(np.pi * k * pluck_at)) / k ** 1.2
        tau = 1.6 * (110 / max(f0, 60)) ** 0.35 / (1 + 0.004 * k * k) / (1 + fk / 3000)
        y += amp * np.exp(-t / tau) * np.sin(2 * np.pi * fk * t + rng.uniform(0, 2 * np.pi))
        k += 1
    attack = np.minimum(t / 0.002, 1)
    y *= attack
    noise = rng.normal(0, 1, n) * np.exp(-t / 0.01) * 0.05
    y += ss.lfilter(*ss.butter(2, [1500 / (RATE / 2), 6000 / (RATE / 2)], "band"), noise)
    for fc, q in ((105, 8), (220, 6)):
        bb, aa = ss.iirpeak(fc, q, RATE)
        y = y + 0.6 * ss.lfilter(bb, aa, y)
    return y


def response(num, den, w):
    """A filter's complex response at `w` radians a sample (coefficients in powers of z^-1)."""
    z = np.exp(-1j * np.asarray(w))
    return np.polyval(num[::-1], z) / np.polyval(den[::-1], z)


def stiffness_allpass(f0, inharmonicity, stages):
    """The coefficient of `stages` first-order allpass sections that stretch a string's 6th
    partial as far as a stiff string's with this inharmonicity coefficient stretches it."""
    w0 = 2 * np.pi * f0 / RATE
    w6 = 6 * w0 * np.sqrt(1 + 36 * inharmonicity)
    wanted = RATE / f0 * (1 - 1 / np.sqrt(1 + 36 * inharmonicity)) / stages
    best, best_error = 0.0, np.inf
    for c in np.linspace(-0.999, 0, 4000):  # the smallest stretch that reaches it
        ap = lambda w: -np.angle(response(np.array([c, 1]), np.array([1, c]), w)) / w
        error = abs(ap(w0) - ap(w6) - wanted)
        if error < best_error:
            best, best_error = c, error
    return best


def string_loop(f0, t60, brightness, stages, c_disp, n, excitation):
    """One digital waveguide string: a delay line closed through a loss filter (linear in
    phase, so that it leaves the partials where they are; it takes 3 dB a period off the
    `brightness`-th harmonic), a DC blocker, allpass sections that stretch the partials as a
    stiff string's, and a first-order allpass that tunes the loop to f0 exactly; the
    fundamental takes t60 seconds to fall 60 dB (or less, where the loop would otherwise grow)."""
    w0 = 2 * np.pi * f0 / RATE
    b = min(0.25, (1 - 10 ** (-3 / 20)) / (4 * np.sin(min(brightness * w0, np.pi) / 2) ** 2))
    num, den = np.array([b, 1 - 2 * b, b]), np.array([1.0])
    num, den = np.convolve(num, [1, -1]), np.convolve(den, [1, -0.99995])
    for _ in range(stages):
        num, den = np.convolve(num, [c_disp, 1]), np.convolve(den, [1, c_disp])
    h0 = response(num, den, w0)
    delay = -np.angle(h0) / w0
    period = RATE / f0
    whole = int(np.floor(period - delay - 0.3))
    if whole < 2:
        raise ValueError("the string is too short for its stiffness")
    frac = period - delay - whole
    c = (1 - frac) / (1 + frac)
    for _ in range(30):  # the allpass's phase delay at f0 differs a little from its nominal
        got = -np.angle(response(np.array([c, 1]), np.array([1, c]), w0)) / w0
        frac = frac + (period - delay - whole - got)
        c = (1 - frac) / (1 + frac)
    g = 10 ** (-3 / (t60 * f0)) / abs(h0)
    g = min(g, 0.99995 / np.max(np.abs(response(num, den, np.linspace(1e-4, np.pi, 8000)))))
    num, den = np.convolve(g * num, [c, 1]), np.convolve(den, [1, c])
    loop = np.zeros(whole + len(num))
    loop[:len(den)] += den
    loop[whole:whole + len(num)] -= num
    x = np.zeros(n)
    x[:len(excitation)] = excitation
    return ss.lfilter(den, loop, x)


def waveguide(f0, kind, rng):
    """A waveguide string of its own drawn for each note: how long it rings, how bright its
    loss, how stiff, where it is plucked and with what, a second polarisation beside it, an
    electric's pickup or none, and a body of a few random resonances; steel strings ring
    longer, brighter and stiffer than nylon ones. A stiff string's partials lie sharp of its
    fundamental's harmonics: each string is tuned by ear, as the STK strings are, before it
    counts."""
    seed = int(rng.integers(1, 1 << 30))
    hz = f0
    for _ in range(3):
        hz *= f0 / measured_hz(waveguide_string(hz, kind, np.random.default_rng(seed)), f0)
    return waveguide_string(hz, kind, np.random.default_rng(seed))


def waveguide_string(f0, kind, rng):
    """One string of `waveguide`, its loop tuned to f0 and its make drawn from `rng`."""
    n = int(NOTE_SECONDS * RATE)
    steel = kind == "waveguide-steel"
    t60 = (rng.uniform(2.0, 6.0) if steel else rng.uniform(1.0, 3.5)) * (110 / max(f0, 82)) ** 0.3
    cutoff = rng.uniform(8, 40) if steel else rng.uniform(3, 12)
    # A real string's inharmonicity lies near 1e-5 to 1e-4; some stiffer here, as a thick
    # wound string's or a piano-like model's.
    inharmonicity = np.exp(rng.uniform(np.log(3e-6), np.log(1e-3) if steel else np.log(1e-4)))
    stages = int(rng.integers(1, 3))
    c_disp = stiffness_allpass(f0, inharmonicity, stages)
    period = RATE / f0
    m = int(period)
    beta = rng.uniform(0.06, 0.35)
    if rng.random() < 0.5:  # a finger's or a pick's shape, the string's velocity as it is let go
        k = max(int(beta * m), 1)
        shape = np.concatenate([np.linspace(0, 1, k, endpoint=False), np.linspace(1, 0, m - k)])
        shape = np.diff(np.concatenate([[0], shape])) * m / 4 + rng.normal(0, 0.02, m)
    else:  # a noise burst, combed where it is plucked
        shape = rng.uniform(-1, 1, m)
        pos = max(int(beta * m), 1)
        shape = shape - np.concatenate([np.zeros(pos), shape[:-pos]])
    shape = ss.lfilter(*ss.butter(1, rng.uniform(0.4, 0.98) if steel else rng.uniform(0.1, 0.7)), shape)
    y = string_loop(f0, t60, cutoff, stages, c_disp, n, shape)
    if rng.random() < 0.6:  # a second polarisation, a little detuned and dying at its own rate
        y2 = string_loop(f0 * 2 ** (rng.uniform(-3, 3) / 1200), t60 * rng.uniform(0.5, 1.5),
                         cutoff * rng.uniform(0.6, 1.5), stages, c_disp, n, shape)
        y = y + rng.uniform(0.2, 0.8) * y2
    if steel and rng.random() < 0.5:  # an electric's pickup: a comb at its place on the string
        p = max(int(rng.uniform(0.05, 0.25) * period), 1)
        y = y - np.concatenate([np.zeros(p), y[:-p]])
    nb = int(0.06 * RATE)  # the body: a few resonances, as a short decaying response
    tb = np.arange(nb) / RATE
    body = np.zeros(nb)
    body[0] = 1
    for _ in range(int(rng.integers(3, 8))):
        # Each resonance lifts its band 3-15 dB above the string's own sound.
        fb, tau = np.exp(rng.uniform(np.log(90), np.log(1200))), rng.uniform(0.004, 0.03)
        lift = db(rng.uniform(3, 15)) * 2 / (tau * RATE)
        body += lift * np.exp(-tb / tau) * np.sin(2 * np.pi * fb * tb)
    return ss.fftconvolve(y, body)[:n]


def measured_hz(x, f0):
    """The fundamental `x` sounds near `f0`, from its first harmonics' peaks."""
    x = x[int(0.05 * RATE):int(0.05 * RATE) + 32768]
    n = len(x)
    spectrum = np.abs(np.fft.rfft(x * np.hanning(n), 4 * n))
    bin_hz = RATE / (4 * n)
    estimates, weights = [], []
    for k in range(1, 7):
        lo, hi = int(k * f0 * 0.97 / bin_hz), int(k * f0 * 1.03 / bin_hz) + 1
        if hi >= len(spectrum) - 1:
            break
        i = lo + int(np.argmax(spectrum[lo:hi]))
        a, b, c = spectrum[i - 1], spectrum[i], spectrum[i + 1]
        offset = 0.5 * (a - c) / (a - 2 * b + c) if a - 2 * b + c < 0 else 0
        estimates.append((i + offset) * bin_hz / k)
        weights.append(b)
    return float(np.average(estimates, weights=weights))


class StkStrings:
    """The Synthesis ToolKit's waveguide strings, through scripts/listen_stk_strings.cpp (built
    once against libstk). Its strings sound flat by up to half a semitone high up (the loop's
    delay): each is tuned by ear, as a player tunes a string, before it counts."""

    def __init__(self):
        self.tmp = tempfile.mkdtemp()
        self.exe = os.path.join(self.tmp, "listen_stk_strings")
        src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "listen_stk_strings.cpp")
        subprocess.run(["g++", "-O2", "-std=c++17", "-o", self.exe, src, "-lstk"], check=True)

    def pluck(self, model, hz, amplitude, seed):
        out = subprocess.run([self.exe, model, repr(hz), str(NOTE_SECONDS), repr(amplitude), str(seed)],
                             check=True, capture_output=True).stdout
        return np.frombuffer(out, dtype=np.float32).astype(np.float64)

    def note(self, model, f0, rng):
        amplitude, seed = rng.uniform(0.5, 1.0), int(rng.integers(1, 1 << 30))
        hz = f0
        for _ in range(3):
            hz *= f0 / measured_hz(self.pluck(model, hz, amplitude, seed), f0)
        return self.pluck(model, hz, amplitude, seed)


def sox_pluck(f0, rng):
    """sox's own plucked-string synthesis, through a gentle low-pass of random brightness."""
    out = subprocess.run(["sox", "-n", "-r", str(RATE), "-c", "1", "-t", "raw", "-e", "float", "-b", "32", "-",
                          "synth", str(NOTE_SECONDS), "pluck", repr(f0), "lowpass", str(int(rng.uniform(3000, 8000)))],
                         check=True, capture_output=True).stdout
    return np.frombuffer(out, dtype=np.float32).astype(np.float64)


def synth_notes(kind, rng):
    stk = StkStrings() if kind.startswith("stk ") else None
    notes = {}
    for p in PITCHES:
        f0 = 440 * 2 ** ((p - 69) / 12)
        if kind.startswith("karplus"):
            notes[p] = karplus(f0, kind == "karplus-bright", rng)
        elif stk is not None:
            notes[p] = stk.note(kind.split()[1], f0, rng)
        elif kind == "sox pluck":
            notes[p] = sox_pluck(f0, rng)
        elif kind.startswith("waveguide"):
            notes[p] = waveguide(f0, kind, rng)
        elif kind == "pair-strings":
            notes[p] = string_pair(f0, rng)
        else:
            notes[p] = modal(f0, rng)
    return notes


# ---- Conditions -------------------------------------------------------------------------

def warp(x, cents):
    """Reads `x` at a speed of 2^(cents/1200): the pitch follows `cents` (one value per sample)."""
    speed = 2 ** (np.asarray(cents) / 1200)
    pos = np.concatenate([[0], np.cumsum(speed)[:-1]])
    pos = pos[pos < len(x) - 1]
    return np.interp(pos, np.arange(len(x)), x)


def fit(x, n):
    return np.concatenate([x, np.zeros(n - len(x))]) if len(x) < n else x[:n]


def normalise(x, peak_db):
    return x * db(peak_db) / max(np.max(np.abs(x)), 1e-9)


def coloured(kind, n, rng):
    w = rng.normal(0, 1, n)
    if kind == "pink":
        b = [0.049922035, -0.095993537, 0.050612699, -0.004408786]
        a = [1, -2.494956002, 2.017265875, -0.522189400]
        w = ss.lfilter(b, a, w)
    return w / rms(w)


def hum(n, rng):
    mains = 50 if rng.random() < 0.5 else 60
    t = np.arange(n) / RATE
    y = sum(a * np.sin(2 * np.pi * mains * k * t + rng.uniform(0, 6.3))
            for k, a in ((1, 1), (2, 0.5), (3, 0.35), (4, 0.15), (5, 0.12), (7, 0.05)))
    return normalise(y, -30)


def tick(rng):
    """A pick tick or a fret squeak: a few ms of bright noise, or a short squeal."""
    if rng.random() < 0.6:
        n = int(rng.uniform(0.001, 0.004) * RATE)
        y = rng.normal(0, 1, n) * np.exp(-np.arange(n) / (0.3 * n))
        y = ss.lfilter(*ss.butter(2, 2000 / (RATE / 2), "high"), y)
    else:
        n = int(rng.uniform(0.02, 0.05) * RATE)
        t = np.arange(n) / RATE
        f = rng.uniform(1500, 4000) + rng.uniform(-800, 800) * t / t[-1]
        y = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.sin(np.pi * t / t[-1]) + 0.3 * rng.normal(0, 1, n)
    return y / np.max(np.abs(y))


def place(bed, x, at):
    end = min(len(bed), at + len(x))
    if end > at:
        bed[at:end] += x[:end - at]


class Beds:
    """Long recordings of a room's other sounds, cut at random points."""

    def __init__(self, set_name, rng, out_dir):
        self.rng = rng
        self.speech = speech(set_name, out_dir)
        self.music = music(set_name, rng)

    def cut(self, what, n):
        src = self.speech if what == "talk" else self.music
        a = int(self.rng.integers(0, len(src) - n))
        return src[a:a + n]


def speech(set_name, out_dir):
    parts = []
    with tempfile.TemporaryDirectory() as tmp:
        for lang, text in TEXTS[set_name].items():
            for variant, speed in SPEAKERS[set_name]:
                wav = os.path.join(tmp, "s.wav")
                raw = os.path.join(tmp, "s.raw")
                subprocess.run(["espeak-ng", "-v", lang + variant, "-s", str(speed), "-w", wav, text], check=True,
                               stderr=subprocess.DEVNULL)
                subprocess.run(["sox", wav, "-t", "raw", "-e", "float", "-b", "32", "-r", str(RATE), "-c", "1", raw],
                               check=True)
                parts.append(np.fromfile(raw, dtype=np.float32).astype(np.float64))
                parts.append(np.zeros(int(0.3 * RATE)))
    y = np.concatenate(parts)
    return normalise(y, -6)


MUSIC = {"tuning": ("timgm6mb", 73), "test": ("musescore", 40), "heldout": ("freepats", 65)}  # font, melody


def music(set_name, rng):
    """Background music: piano chords, a bass line and a melody over 90 s, from the set's own font."""
    font, melody = MUSIC[set_name]
    events = [(0, [0xC0, 0]), (0, [0xC1, 33]), (0, [0xC2, melody])]
    progression = [[60, 64, 67], [57, 60, 64], [53, 57, 60], [55, 59, 62]]
    t = 0.0
    scale = [60, 62, 64, 65, 67, 69, 71, 72, 74, 76]
    while t < 90:
        chord = progression[int(t / 2) % 4]
        for p in chord:
            events += [(t, [0x90, p, 70]), (t + 1.9, [0x80, p, 0])]
        events += [(t, [0x91, chord[0] - 24, 90]), (t + 0.9, [0x81, chord[0] - 24, 0])]
        for k in range(4):
            m = int(rng.choice(scale)) + 12
            events += [(t + k * 0.5, [0x92, m, 85]), (t + k * 0.5 + 0.45, [0x82, m, 0])]
        t += 2
    return normalise(render(font, events, 92).astype(np.float64), -6)


def condition(name, notes, pitch, rng, beds, app_notes):
    """One stretch: (sound, expected, onset, app_midi, app_at)."""
    note = notes[pitch]
    n_note = len(note)
    onset = int(LEAD * RATE)
    app_midi, app_at = -1, -1
    peak = rng.uniform(-18, -4)
    x = normalise(note, peak)
    length = onset + n_note
    sound = None
    if name.startswith("sharp +") or name.startswith("flat"):
        cents = float(name.split()[1])
        x = warp(x, np.full(n_note, cents))
    elif name == "sharp attack":
        t = np.arange(n_note) / RATE
        x = warp(x, rng.uniform(20, 40) * np.exp(-t / rng.uniform(0.04, 0.1)))
    elif name == "vibrato":
        t = np.arange(n_note) / RATE
        x = warp(x, 15 * np.sin(2 * np.pi * rng.uniform(4.5, 6.5) * t + rng.uniform(0, 6.3)))
    elif name == "overdrive":
        drive = rng.uniform(8, 20)
        x = normalise(np.tanh(drive * x / np.max(np.abs(x))), peak)
    elif name == "palm mute":
        t = np.arange(n_note) / RATE
        x = ss.lfilter(*ss.butter(2, rng.uniform(1200, 2500) / (RATE / 2)), x) * np.exp(-t / rng.uniform(0.08, 0.2))
        x = normalise(x, peak)
    elif name == "soft -40 dBFS":
        x = normalise(note, -40)
    sound = np.zeros(length)
    place(sound, fit(x, n_note), onset)
    level = rms(sound[onset:onset + RATE])
    if name == "pick tick":
        place(sound, tick(rng) * db(peak) * rng.uniform(0.2, 0.6), onset - int(rng.uniform(0.04, 0.15) * RATE))
    elif name == "previous ringing":
        others = [p for p in notes if p != pitch and abs(p - pitch) <= 7]
        prev = normalise(notes[int(rng.choice(others))], peak + rng.uniform(-3, 3))
        place(sound, prev, 0)
    elif name == "soft -40 dBFS":
        sound += rng.normal(0, db(-80), length)  # the microphone's own hiss
    elif name in ("white 10 dB", "pink 10 dB"):
        sound += coloured(name.split()[0], length, rng) * level * db(-10)
    elif name == "hum -30 dBFS":
        sound += hum(length, rng)
    elif name in ("talk -10 dB", "music -10 dB"):
        bed = beds.cut(name.split()[0], length)
        sound += bed / max(rms(bed), 1e-9) * level * db(-10)
    elif name == "timed drill":
        # The app sounds the last answer's note (through the room, after the device's delay);
        # the next question shows 0.33 s after it; the player plays 0.3-1.2 s into it. Now and
        # then the question's note is the app's own, played again over its ring.
        same = rng.random() < 0.2
        app_midi = pitch if same else int(rng.choice([p for p in PITCHES if p != pitch and abs(p - pitch) <= 9]))
        app_at = int(0.1 * RATE)
        heard_at = app_at + int(rng.uniform(0.04, 0.15) * RATE)
        onset = app_at + int((0.33 + rng.uniform(0.3, 1.2)) * RATE)
        length = onset + n_note
        sound = np.zeros(length)
        place(sound, normalise(app_notes[app_midi], peak + rng.uniform(-8, 0)), heard_at)
        place(sound, x, onset)
        sound += rng.normal(0, db(-70), length)
    return sound, pitch, onset, app_midi, app_at


def chord_sound(notes, pitches, rng, down):
    order = pitches if down else pitches[::-1]
    spread = rng.uniform(0.008, 0.03)
    onset = int(LEAD * RATE)
    sound = np.zeros(onset + int(NOTE_SECONDS * RATE) + int(0.2 * RATE))
    for i, p in enumerate(order):
        place(sound, notes[p] * rng.uniform(0.7, 1.0), onset + int(i * spread * RATE))
    return normalise(sound, rng.uniform(-12, -4)), onset


def knocks(seconds, rng, clap):
    n = int(seconds * RATE)
    y = np.zeros(n)
    at = int(0.3 * RATE)
    while at < n:
        if clap:
            m = int(0.03 * RATE)
            burst = rng.normal(0, 1, m) * np.exp(-np.arange(m) / (0.006 * RATE))
            burst = ss.lfilter(*ss.butter(2, [800 / (RATE / 2), 4000 / (RATE / 2)], "band"), burst)
        else:
            m = int(0.12 * RATE)
            t = np.arange(m) / RATE
            burst = sum(np.sin(2 * np.pi * rng.uniform(80, 500) * t) * np.exp(-t / rng.uniform(0.01, 0.05))
                        for _ in range(3)) + rng.normal(0, 0.3, m) * np.exp(-t / 0.003)
        place(y, normalise(burst, rng.uniform(-15, -3)), at)
        at += int(rng.uniform(0.4, 2.0) * RATE)
    return y + rng.normal(0, db(-70), n)


def metronome(seconds, rng):
    n = int(seconds * RATE)
    y = np.zeros(n)
    bpm = rng.uniform(60, 180)
    for i, at in enumerate(range(int(0.2 * RATE), n, int(60 / bpm * RATE))):
        m = int(0.015 * RATE)
        t = np.arange(m) / RATE
        f = 2500 if i % 4 == 0 else 1600
        place(y, np.sin(2 * np.pi * f * t) * np.exp(-t / 0.003) * db(-6), at)
    return y


def write(path, x):
    np.clip(np.round(x * 32767), -32768, 32767).astype("<i2").tofile(path)


def build(out_dir, set_name):
    spec = SETS[set_name]
    rng = np.random.default_rng(spec["seed"])
    d = os.path.join(out_dir, set_name)
    os.makedirs(d, exist_ok=True)
    app_notes = font_notes("timgm6mb", GUITARS["nylon"], np.random.default_rng(99))  # the app's own voice
    beds = Beds(set_name, rng, d)
    voices = [(f"{font} {name}", lambda font=font, prog=prog: font_notes(font, prog, rng))
              for font in spec["fonts"] + spec.get("timidity", []) for name, prog in GUITARS.items()]
    voices += [(kind, lambda kind=kind: synth_notes(kind, rng)) for kind in spec["synth"]]
    voices += [(f"{font}-fx {name}", lambda font=font, prog=prog: font_notes(font + "-fx", prog, rng))
               for font in spec.get("fx_fonts", []) for name, prog in GUITARS.items()]
    voices += [(kind, lambda kind=kind: synth_notes(kind, rng)) for kind in spec.get("late_synth", [])]
    lines = []
    for vi, (source, make) in enumerate(voices):
        notes = make()
        for ci, cond in enumerate(CONDITIONS):
            name = f"v{vi:02d}_c{ci:02d}.s16"
            parts, at = [], 0
            for pitch in notes:
                sound, expected, onset, app_midi, app_at = condition(cond, notes, pitch, rng, beds, app_notes)
                parts.append(sound)
                lines.append([name, at, len(sound), source, cond, expected, onset, app_midi, app_at])
                at += len(sound)
            write(os.path.join(d, name), np.concatenate(parts))
        parts, at = [], 0
        for chord, pitches in CHORDS.items():
            if any(p not in notes for p in pitches):
                continue
            for down in (True, False):
                sound, onset = chord_sound(notes, pitches, rng, down)
                parts.append(sound)
                lines.append([f"v{vi:02d}_chords.s16", at, len(sound), source, "chord", -2, onset, -1, -1])
                at += len(sound)
        write(os.path.join(d, f"v{vi:02d}_chords.s16"), np.concatenate(parts))
        print(f"{set_name}: {source}", flush=True)
    minute = 60.0
    negatives = {
        "speech": np.tile(beds.speech, int(np.ceil(minute * RATE / len(beds.speech))))[:int(minute * RATE)],
        "music": beds.music[:int(minute * RATE)],
        "knocks": knocks(minute, rng, clap=False),
        "claps": knocks(minute, rng, clap=True),
        "metronome": metronome(minute, rng),
        "silence": rng.normal(0, db(-75), int(minute * RATE)),
    }
    for what, sound in negatives.items():
        write(os.path.join(d, f"neg_{what}.s16"), sound)
        lines.append([f"neg_{what}.s16", 0, len(sound), what, "negative", -1, 0, -1, -1])
    with open(os.path.join(d, "manifest.tsv"), "w") as f:
        f.write("file\tstart\tlength\tsource\tcondition\texpected\tonset\tapp_midi\tapp_at\n")
        for line in lines:
            f.write("\t".join(str(v) for v in line) + "\n")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    which = sys.argv[2] if len(sys.argv) > 2 else "all"
    for set_name in (list(SETS) if which == "all" else [which]):
        build(sys.argv[1], set_name)


if __name__ == "__main__":
    main()
