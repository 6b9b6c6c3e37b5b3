"""The two music loops: "sounds/game_menu.ogg" (relaxed, 105 beats a minute,
16 bars, about 36.6 s) and "sounds/game_play.ogg" (lighter and busier, 120 beats
a minute, 16 bars, 32 s).

Each loop is rendered longer than its length and the overhang is folded back
onto its start, so notes ringing over the loop point continue after the jump:
the loop has no click and no gap. Both sit about 10 dB under the effects.
Stereo: the pad is spread, melody and bass stay near the middle.
"""

import numpy as np

from . import synth as s
from .sounds import hz

CHORDS = {  # chord name -> notes (name, octave) of a pad voicing
    "C": [("C", 4), ("E", 4), ("G", 4)], "Am": [("A", 3), ("C", 4), ("E", 4)],
    "F": [("F", 3), ("A", 3), ("C", 4)], "G": [("G", 3), ("B", 3), ("D", 4)],
    "Em": [("E", 3), ("G", 3), ("B", 3)], "Dm": [("D", 3), ("F", 3), ("A", 3)],
}
ROOT = {"C": ("C", 2), "Am": ("A", 1), "F": ("F", 1), "G": ("G", 1), "Em": ("E", 2), "Dm": ("D", 2)}
SCALE = [("C", 5), ("D", 5), ("E", 5), ("G", 5), ("A", 5), ("C", 6), ("D", 6), ("E", 6)]


def pad_note(f, dur, detune):
    n = s.seconds(dur)
    tone = sum(s.osc(f * (1 + d), dur, "tri") for d in (-detune, detune)) * 0.5
    tone += 0.25 * s.osc(f * 2, dur)
    return tone * s.env_ar(n, min(0.6, dur / 3), min(0.8, dur / 3))


def kick(seed=0):
    d = 0.25
    return s.osc(s.glide(140, 45, d)) * s.env_exp(s.seconds(d), 0.07, 0.001)


def hat(seed):
    d = 0.06
    return s.filt(s.noise(d, seed), low=7000) * s.env_exp(s.seconds(d), 0.015, 0.0005)


def shaker(seed):
    d = 0.09
    return s.filt(s.noise(d, seed), low=5000, high=12000) * s.env_ar(s.seconds(d), 0.03, 0.05)


def melody(bars, rng):
    """A motif per 4 bars with variations: (beat offset, scale index, length in beats)."""
    phrase = []
    motif = [(0, 2, 1), (1, 3, 0.5), (1.5, 4, 0.5), (2, 3, 1), (3, 1, 1)]
    for b in range(bars):
        var = b % 4
        for beat, idx, length in motif:
            if var == 3 and beat >= 2:
                continue  # breathe at the end of each phrase
            shift = [0, 1, -1, 2][var] + (rng.integers(-1, 2) if beat == 1.5 else 0)
            phrase.append((b * 4 + beat, int(np.clip(idx + shift, 0, len(SCALE) - 1)), length))
        if var == 3:
            phrase.append((b * 4 + 2, 5, 2))
    return phrase


def render(bpm, progression, seed, drums, melody_gain):
    beat = 60.0 / bpm
    bars = len(progression)
    length = bars * 4 * beat
    tail = 3.0
    n = s.seconds(length + tail)
    left, right = np.zeros(n), np.zeros(n)

    def add(sig, at, gain, pan=0.0):
        nonlocal left, right
        i = s.seconds(at)
        sig = sig[: n - i]
        left[i:i + len(sig)] += sig * gain * (1 - pan) * 0.5 * 2 ** 0.5
        right[i:i + len(sig)] += sig * gain * (1 + pan) * 0.5 * 2 ** 0.5
    rng = np.random.default_rng(seed)
    for b, chord in enumerate(progression):
        at = b * 4 * beat
        for k, (nn, o) in enumerate(CHORDS[chord]):
            f = hz(nn, o)
            add(pad_note(f, 4 * beat + 0.4, 0.004), at, 0.09, -0.5 + 0.5 * k)
        rn, ro = ROOT[chord]
        for bt in ((0, 2) if not drums else (0, 1.5, 2, 3)):
            add(s.pluck(hz(rn, ro), beat * 1.5, 0.35, 0.35), at + bt * beat, 0.32)
        if drums:
            for bt in range(4):
                if bt in (0, 2):
                    add(kick(), at + bt * beat, 0.45)
                add(hat(seed + b * 8 + bt), at + (bt + 0.5) * beat, 0.07, 0.3)
                add(shaker(seed + 500 + b * 8 + bt), at + bt * beat, 0.04, -0.3)
        else:
            for bt in range(4):
                add(shaker(seed + b * 8 + bt), at + (bt + 0.5) * beat, 0.035, 0.2)
    for start, idx, ln in melody(bars, rng):
        nn, o = SCALE[idx]
        add(s.bell(hz(nn, o), ln * beat + 0.8, 0.45, ((1, 1), (2, 0.35), (3, 0.12))), start * beat, melody_gain, 0.15)
    loop = s.seconds(length)
    for ch in (left, right):  # fold the overhang onto the start
        ch[: n - loop] += ch[loop:]
    stereo = np.stack([left[:loop], right[:loop]], axis=1)
    stereo -= stereo.mean(axis=0)
    peak = np.max(np.abs(stereo))
    return stereo * (10 ** (-8 / 20) / peak)


TRACKS = {
    "sounds/game_menu.ogg": dict(bpm=105, seed=41, drums=False, melody_gain=0.16,
                                 progression=["C", "Am", "F", "G"] * 2 + ["Am", "Em", "F", "G"] + ["C", "Am", "Dm", "G"]),
    "sounds/game_play.ogg": dict(bpm=120, seed=42, drums=True, melody_gain=0.14,
                                 progression=["F", "G", "Em", "Am"] * 2 + ["Dm", "G", "C", "Am"] + ["F", "G", "C", "C"]),
}


def make(out):
    for name in sorted(TRACKS):
        out.raw(name, s.encode_ogg(name, render(**TRACKS[name]), quality=2))
