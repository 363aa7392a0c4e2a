"""The game's sounds, synthesised: stones and wood as sums of damped
resonances struck by short noise bursts, and a wooden xylophone (balafon)
for the chime and the two end-of-game phrases.

Everything is mono, 22,050 samples a second, written as 16-bit PCM.
"""

import io
import wave

import numpy as np

RATE = 22050


def _t(n):
    return np.arange(n) / RATE


def bandpass(x, lo, hi):
    """Smooth band-pass in the frequency domain (deterministic, no state)."""
    spec = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / RATE)
    g = np.ones_like(f)
    if lo:
        g *= 1 / (1 + (lo / np.maximum(f, 1e-3)) ** 4)
    if hi:
        g *= 1 / (1 + (f / hi) ** 4)
    return np.fft.irfft(spec * g, len(x))


def modes(n, freqs, decays, amps, phase=None):
    t = _t(n)
    out = np.zeros(n)
    for i, (f, d, a) in enumerate(zip(freqs, decays, amps)):
        ph = 0.0 if phase is None else phase[i]
        out += a * np.exp(-t / d) * np.sin(2 * np.pi * f * t + ph)
    return out * _taper(n)


def _taper(n, part=0.3):
    """1 over the start, easing to 0 over the last `part` so nothing ends on a step."""
    k = max(1, int(n * part))
    w = np.ones(n)
    w[-k:] = np.cos(np.linspace(0, np.pi / 2, k)) ** 2
    return w


class Track:
    def __init__(self, seconds, seed):
        self.x = np.zeros(int(seconds * RATE))
        self.rng = np.random.default_rng(seed)

    def add(self, at, sig):
        i = int(at * RATE)
        j = min(len(self.x), i + len(sig))
        if i < j:
            self.x[i:j] += sig[:j - i]

    def jitter(self, values, amount):
        return [v * (1 + amount * (self.rng.random() * 2 - 1)) for v in values]

    def burst(self, ms, lo, hi, decay_ms):
        n = int(ms / 1000 * RATE)
        nz = self.rng.standard_normal(n) * np.exp(-_t(n) / (decay_ms / 1000))
        # pad so the filter's circular ringing falls outside, then taper
        padded = np.concatenate([nz, np.zeros(n)])
        return bandpass(padded, lo, hi) * _taper(2 * n, 0.5)

    def wood_hit(self, at, strength, base=300.0, spread=0.08, ring=1.0):
        """A stone landing on hollowed wood: a dull knock with a short ring."""
        n = int(0.3 * RATE)
        ratios = [1.0, 2.3, 3.95, 6.6]
        freqs = self.jitter([base * r for r in ratios], spread)
        decays = [0.045 * ring, 0.028 * ring, 0.018 * ring, 0.010 * ring]
        amps = [1.0, 0.55, 0.3, 0.15]
        ph = self.rng.random(4) * 0.5
        body = modes(n, freqs, decays, amps, ph)
        body[:n] *= 1 - np.exp(-_t(n) / 0.0008)  # soft attack
        tick = self.burst(8, 1500, 6000, 1.2)
        self.add(at, strength * body)
        self.add(at, strength * 0.5 * tick / (np.abs(tick).max() + 1e-9))

    def stone_click(self, at, strength, base=3000.0, spread=0.12):
        """Stone on stone: a bright, very short click."""
        n = int(0.1 * RATE)
        ratios = [1.0, 1.42, 1.93, 2.61]
        freqs = self.jitter([base * r for r in ratios], spread)
        decays = [0.012, 0.008, 0.006, 0.004]
        amps = [1.0, 0.7, 0.45, 0.3]
        ph = self.rng.random(4)
        sig = modes(n, freqs, decays, amps, ph)
        tick = self.burst(4, 3000, 9000, 0.6)
        self.add(at, strength * 0.8 * sig)
        self.add(at, strength * 0.4 * tick / (np.abs(tick).max() + 1e-9))

    def bar(self, at, freq, strength, length=0.6):
        """A struck wooden bar with a gourd resonator: the balafon note."""
        n = int(length * RATE)
        t = _t(n)
        sig = (1.0 * np.exp(-t / (0.16 + 60 / freq)) * np.sin(2 * np.pi * freq * t)
               + 0.32 * np.exp(-t / 0.05) * np.sin(2 * np.pi * freq * 3.98 * t)
               + 0.10 * np.exp(-t / 0.02) * np.sin(2 * np.pi * freq * 9.1 * t))
        # the gourd's buzz: a slight beating partner
        sig += 0.18 * np.exp(-t / 0.12) * np.sin(2 * np.pi * freq * 1.006 * t)
        sig *= (1 - np.exp(-t / 0.001)) * _taper(n, 0.2)
        mallet = self.burst(6, 400, 4000, 1.0)
        self.add(at, strength * sig)
        self.add(at, strength * 0.25 * mallet / (np.abs(mallet).max() + 1e-9))

    def finish(self, peak, fade_s=0.015):
        x = self.x
        nz = np.nonzero(np.abs(x) > 1e-4 * np.abs(x).max())[0]
        end = min(len(x), nz[-1] + int(0.01 * RATE)) if len(nz) else len(x)
        x = x[:end]
        fade = min(len(x), int(fade_s * RATE))
        x[-fade:] *= np.cos(np.linspace(0, np.pi / 2, fade)) ** 2
        return x / np.abs(x).max() * peak


def drop_empty(variant):
    tr = Track(0.24, 10 + variant)
    base = [290.0, 335.0, 262.0][variant]
    tr.wood_hit(0.0, 1.0, base)
    gap = [0.055, 0.048, 0.062][variant]
    tr.wood_hit(gap, 0.28, base * 1.02)
    tr.wood_hit(gap * 1.7, 0.08, base * 1.03)
    return tr.finish(0.7, 0.06)


def drop_on_stones(variant):
    tr = Track(0.2, 20 + variant)
    base = [3100.0, 3600.0, 2700.0][variant]
    tr.stone_click(0.0, 1.0, base)
    tr.wood_hit(0.002, 0.25, 330.0, ring=0.6)
    tr.stone_click([0.03, 0.045, 0.024][variant], 0.35, base * 1.15)
    tr.stone_click([0.07, 0.08, 0.06][variant], 0.12, base * 0.9)
    return tr.finish(0.7, 0.05)


def lift_one():
    tr = Track(0.25, 4)
    scrape = tr.burst(40, 1200, 4500, 12.0)
    tr.add(0.0, 0.25 * scrape / np.abs(scrape).max())
    tr.stone_click(0.012, 0.45, 2500.0)
    return tr.finish(0.45)


def lift_many():
    tr = Track(0.45, 2)
    times = np.sort(tr.rng.random(9)) * 0.22
    for k, at in enumerate(times):
        tr.stone_click(float(at), 1.0 - 0.06 * k, 2400.0 + 1400.0 * tr.rng.random())
    scrape = tr.burst(120, 1000, 5000, 40.0)
    tr.add(0.0, 0.2 * scrape / np.abs(scrape).max())
    return tr.finish(0.6)


def captured_arrive():
    tr = Track(0.45, 3)
    at = 0.0
    for k in range(8):
        if k % 3 == 0:
            tr.wood_hit(at, 0.7, 240.0 + 30 * tr.rng.random(), ring=0.8)
        tr.stone_click(at + 0.004, 0.9 - 0.07 * k, 2600.0 + 1500 * tr.rng.random())
        at += 0.03 + 0.035 * tr.rng.random()
    return tr.finish(0.7, 0.08)


def refused():
    tr = Track(0.32, 5)
    # two low, muffled knocks, the second lower: "no"
    tr.wood_hit(0.0, 1.0, 190.0, spread=0.0, ring=1.6)
    tr.wood_hit(0.12, 0.9, 150.0, spread=0.0, ring=1.8)
    x = bandpass(tr.x, 60, 1800)
    tr.x = x
    return tr.finish(0.6, 0.1)


def think_chime():
    tr = Track(0.55, 6)
    tr.bar(0.0, 987.8, 0.8, 0.5)    # B5
    tr.bar(0.09, 1318.5, 1.0, 0.45)  # E6
    return tr.finish(0.55, 0.2)


def _note(name):
    names = {"C": -9, "D": -7, "Eb": -6, "E": -5, "F": -4, "G": -2, "A": 0, "Bb": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave - 4)) / 12)


def happy_phrase():
    tr = Track(1.3, 7)
    notes = [("C5", 0.0), ("E5", 0.11), ("G5", 0.22), ("E5", 0.33), ("G5", 0.44), ("C6", 0.58)]
    for n, at in notes[:-1]:
        tr.bar(at, _note(n), 0.8, 0.5)
    tr.bar(0.58, _note("C6"), 1.0, 0.7)
    tr.bar(0.585, _note("E5"), 0.5, 0.7)
    tr.bar(0.59, _note("G5"), 0.5, 0.7)
    return tr.finish(0.7, 0.35)


def sad_phrase():
    tr = Track(1.5, 8)
    notes = [("G4", 0.0, 0.8), ("F4", 0.22, 0.75), ("Eb4", 0.44, 0.7), ("D4", 0.7, 0.65), ("C4", 0.98, 0.8)]
    for n, at, s in notes:
        tr.bar(at, _note(n), s, 0.55)
    x = bandpass(tr.x, 0, 2500)  # darker, as if muffled
    tr.x = x
    return tr.finish(0.6, 0.35)


def fill_pit(variant):
    tr = Track(0.26, 15 + variant)
    gaps = [[0.0, 0.034, 0.07, 0.11], [0.0, 0.028, 0.061, 0.088], [0.0, 0.042, 0.075, 0.121]][variant]
    tr.wood_hit(gaps[0], 1.0, [300.0, 270.0, 320.0][variant])
    for k, at in enumerate(gaps[1:]):
        tr.stone_click(at, 0.8 - 0.12 * k, 2800.0 + 900 * tr.rng.random())
        tr.wood_hit(at + 0.002, 0.25, 300.0, ring=0.5)
    return tr.finish(0.7, 0.06)


# number: (name, generator)
SOUNDS = {
    2: ("lift_many", lift_many),
    3: ("captured_arrive", captured_arrive),
    4: ("lift_one", lift_one),
    5: ("refused", refused),
    6: ("think_chime", think_chime),
    7: ("human_wins", happy_phrase),
    8: ("computer_wins", sad_phrase),
    10: ("drop_empty_1", lambda: drop_empty(0)),
    11: ("drop_empty_2", lambda: drop_empty(1)),
    12: ("drop_empty_3", lambda: drop_empty(2)),
    15: ("fill_pit_1", lambda: fill_pit(0)),
    16: ("fill_pit_2", lambda: fill_pit(1)),
    17: ("fill_pit_3", lambda: fill_pit(2)),
    20: ("drop_on_stones_1", lambda: drop_on_stones(0)),
    21: ("drop_on_stones_2", lambda: drop_on_stones(1)),
    22: ("drop_on_stones_3", lambda: drop_on_stones(2)),
}


def wav_bytes(x):
    pcm = np.clip(np.rint(x * 32767), -32768, 32767).astype("<i2")
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
    return buf.getvalue(), len(pcm)
