"""The game's sound effects, synthesised: short and clean, each under 1.5 s
except the win and lose jingles and the big explosion.

Every effect is a function returning a mono signal; EFFECTS maps the file
name the game plays to it. Spoken words are in voice.py, music in music.py.
"""

import numpy as np

from . import synth as s
from .synth import RATE

NOTE = {n: 440.0 * 2 ** ((i - 9) / 12) for i, n in enumerate("C C# D D# E F F# G G# A A# B".split())}


def hz(name, octave):
    return NOTE[name] * 2 ** (octave - 4)


def sparkle(dur, seed, count=8, lo=2600, hi=6200, decay=0.06):
    rng = np.random.default_rng(seed)
    buf = np.zeros(s.seconds(dur))
    for _ in range(count):
        f = rng.uniform(lo, hi)
        at = rng.uniform(0, dur * 0.7)
        buf = s.place(buf, s.bell(f, 0.25, decay, ((1, 1.0), (2.7, 0.3))) * rng.uniform(0.3, 0.8), at)
    return buf[: s.seconds(dur)]


def zap(dur, f0, f1, seed):
    f = s.glide(f0, f1, dur)
    wob = 1 + 0.08 * np.sin(2 * np.pi * 38 * np.arange(len(f)) / RATE)
    tone = s.osc(f * wob, shape="tri") * s.env_exp(len(f), dur * 0.45)
    hiss = s.filt(s.noise(dur, seed), low=s.glide(4000, 800, dur), high=s.glide(9000, 2500, dur))
    return tone * 0.7 + hiss * s.env_exp(len(f), dur * 0.3) * 0.5


def boom(dur, seed, depth=1.0):
    n = s.seconds(dur)
    thump = s.osc(s.glide(110 * depth, 38, dur), shape="sine") * s.env_exp(n, dur * 0.3, 0.003)
    rumble = s.filt(s.noise(dur, seed), high=s.glide(3500, 250, dur)) * s.env_exp(n, dur * 0.28, 0.002)
    crack = s.filt(s.noise(0.05, seed + 1), low=1500) * s.env_exp(s.seconds(0.05), 0.012)
    return s.mix(dur, (0, thump, 1.0), (0, rumble, 0.9), (0, crack, 0.4))


def btn_click():
    n = s.seconds(0.07)
    tone = s.osc(s.glide(1500, 950, 0.07), shape="sine") * s.env_exp(n, 0.018, 0.001)
    tick = s.filt(s.noise(0.01, 1), low=3000) * s.env_exp(s.seconds(0.01), 0.002, 0.0005)
    return s.mix(0.07, (0, tone, 1.0), (0, tick, 0.3))


def clear_normal():
    pop = s.osc(s.glide(620, 200, 0.05)) * s.env_exp(s.seconds(0.05), 0.018)
    chime = s.bell(hz("E", 6), 0.3, 0.09) + 0.6 * s.bell(hz("B", 6), 0.3, 0.07)
    return s.mix(0.3, (0, pop, 0.8), (0.01, chime, 0.5), (0.02, sparkle(0.25, 2, 4), 0.25))


def create_special():
    notes = [hz("C", 6), hz("E", 6), hz("G", 6), hz("C", 7)]
    parts = [(i * 0.06, s.bell(f, 0.4, 0.14), 0.6) for i, f in enumerate(notes)]
    swell = s.filt(s.noise(0.6, 3), low=3000, high=9000) * s.env_ar(s.seconds(0.6), 0.35, 0.25)
    return s.mix(0.65, *parts, (0, swell, 0.15), (0.1, sparkle(0.5, 4, 10), 0.3))


def destroy_line():
    return s.mix(0.55, (0, zap(0.5, 2400, 260, 5), 1.0), (0, sparkle(0.4, 6, 5), 0.2))


def destroy_across():
    return s.mix(0.7, (0, zap(0.55, 2600, 300, 7), 0.8), (0.08, zap(0.55, 300, 2200, 8), 0.6))


def destroy_range():
    return s.mix(0.75, (0, boom(0.7, 9), 1.0), (0.02, sparkle(0.4, 10, 5, 1800, 4000), 0.2))


def clear_glass():
    rng = np.random.default_rng(11)
    parts = []
    for _ in range(9):
        f = rng.uniform(2500, 6500)
        parts.append((rng.uniform(0, 0.14), s.bell(f, 0.3, rng.uniform(0.03, 0.08), ((1, 1), (2.4, 0.4))),
                      rng.uniform(0.3, 0.7)))
    burst = s.filt(s.noise(0.15, 12), low=4000) * s.env_exp(s.seconds(0.15), 0.03)
    return s.mix(0.45, *parts, (0, burst, 0.5))


def clear_lock():
    clank = s.bell(820, 0.35, 0.12, ((1, 1), (1.54, 0.7), (2.58, 0.5), (4.03, 0.3)))
    click = s.filt(s.noise(0.02, 13), low=2000) * s.env_exp(s.seconds(0.02), 0.004)
    rng = np.random.default_rng(14)
    rattle = [(0.08 + 0.035 * k + rng.uniform(0, 0.01),
               s.bell(rng.uniform(2500, 3500), 0.06, 0.015, ((1, 1), (1.5, 0.5))), 0.25) for k in range(4)]
    return s.mix(0.38, (0, click, 0.7), (0.01, clank, 0.6), *rattle)


def clear_stone():
    parts = []
    for k, at in enumerate((0, 0.045, 0.1)):
        g = s.filt(s.noise(0.12, 15 + k), low=150, high=2200) * s.env_exp(s.seconds(0.12), 0.03)
        parts.append((at, g, 1.0 - 0.25 * k))
    thud = s.osc(s.glide(150, 60, 0.15)) * s.env_exp(s.seconds(0.15), 0.05)
    return s.mix(0.4, *parts, (0, thud, 0.7))


def bubbles(dur, seed, count, lo=300, hi=900):
    rng = np.random.default_rng(seed)
    buf = np.zeros(s.seconds(dur))
    for _ in range(count):
        f = rng.uniform(lo, hi)
        d = rng.uniform(0.03, 0.06)
        pop = s.osc(s.glide(f, f * 2.2, d)) * s.env_exp(s.seconds(d), d * 0.4)
        buf = s.place(buf, pop * rng.uniform(0.4, 1.0), rng.uniform(0, dur * 0.8))
    return buf[: s.seconds(dur)]


def bingdu_destroy():
    f = s.glide(700, 110, 0.3) * (1 + 0.15 * np.sin(2 * np.pi * 22 * np.arange(s.seconds(0.3)) / RATE))
    squelch = s.osc(f, shape="tri") * s.env_exp(len(f), 0.1)
    goo = s.filt(s.noise(0.3, 16), low=200, high=s.glide(2500, 400, 0.3)) * s.env_exp(s.seconds(0.3), 0.08)
    return s.mix(0.45, (0, squelch, 0.8), (0, goo, 0.5), (0.05, bubbles(0.4, 17, 6), 0.5))


def bingdu_manyan():
    n = s.seconds(0.8)
    f = 170 * (1 + 0.25 * np.sin(2 * np.pi * 6 * np.arange(n) / RATE)) * s.glide(1.0, 1.6, 0.8)
    creep = s.osc(f, shape="tri") * s.env_ar(n, 0.15, 0.35)
    return s.mix(0.8, (0, creep, 0.6), (0, bubbles(0.8, 18, 12, 200, 600), 0.55))


def cell_bomb():
    return s.mix(1.4, (0, boom(1.3, 19, 0.9), 1.0), (0.05, boom(0.9, 20, 0.6), 0.5),
                 (0.02, sparkle(0.6, 21, 6, 1500, 3500), 0.15))


def shuffle():
    n = s.seconds(0.8)
    sweep = np.concatenate([s.glide(600, 3000, 0.4), s.glide(3000, 600, 0.4)])[:n]
    whoosh = s.filt(s.noise(0.8, 22), low=sweep * 0.5, high=sweep * 1.5) * s.env_ar(n, 0.3, 0.35)
    rng = np.random.default_rng(23)
    ticks = [(0.05 + 0.08 * k, s.filt(s.noise(0.02, 30 + k), low=2500) * s.env_exp(s.seconds(0.02), 0.004),
              rng.uniform(0.2, 0.4)) for k in range(8)]
    return s.mix(0.8, (0, whoosh, 1.0), *ticks)


def targets_arrived():
    return s.mix(0.4, (0, s.bell(hz("E", 6), 0.35, 0.12), 0.6), (0.06, s.bell(hz("B", 6), 0.34, 0.12), 0.55))


def game_win():
    seq = [("C", 5), ("E", 5), ("G", 5), ("C", 6)]
    parts = [(i * 0.13, s.bell(hz(n, o), 0.9, 0.3), 0.55) for i, (n, o) in enumerate(seq)]
    chord_at = 0.6
    for n, o in [("C", 5), ("E", 5), ("G", 5), ("C", 6), ("E", 6)]:
        f = hz(n, o)
        tone = s.pluck(f, 1.9, 0.9, 0.45) + 0.4 * s.osc(f * 1.003, 1.9, "tri") * s.env_ar(s.seconds(1.9), 0.05, 1.2)
        parts.append((chord_at, tone, 0.22))
    parts.append((0.5, sparkle(1.6, 24, 18), 0.3))
    return s.mix(2.6, *parts)


def game_lose():
    seq = [("G", 4), ("F#", 4), ("F", 4)]
    parts = []
    for i, (n, o) in enumerate(seq):
        f = hz(n, o)
        tone = s.osc(f, 0.4, "tri") * s.env_ar(s.seconds(0.4), 0.02, 0.15)
        parts.append((i * 0.38, tone, 0.5))
    n = s.seconds(1.0)
    f = hz("E", 4) * (1 + 0.012 * np.sin(2 * np.pi * 5.5 * np.arange(n) / RATE))
    parts.append((1.14, s.osc(f, shape="tri") * s.env_ar(n, 0.03, 0.6), 0.55))
    return s.mix(2.2, *parts)


def line_line():
    return s.mix(0.8, (0, zap(0.55, 2600, 280, 25), 0.8), (0.12, zap(0.55, 2200, 240, 26), 0.7),
                 (0.1, sparkle(0.6, 27, 8), 0.25))


def same_same():
    rng = np.random.default_rng(28)
    parts = [(k * 0.045, s.bell(hz("C", 5) * 2 ** (k / 6), 0.5, 0.12), 0.35) for k in range(18)]
    whoosh = s.filt(s.noise(1.2, 29), low=s.glide(400, 4000, 1.2), high=s.glide(1500, 10000, 1.2))
    parts.append((0, whoosh * s.env_ar(s.seconds(1.2), 0.6, 0.4), 0.35))
    parts.append((0.85, boom(0.7, 31, 0.8), 0.8))
    parts.append((0.3, sparkle(1.2, int(rng.integers(100)), 16), 0.3))
    return s.mix(1.6, *parts)


def star_shot():
    pew = s.osc(s.glide(1900, 850, 0.16), shape="tri") * s.env_exp(s.seconds(0.16), 0.06)
    return s.mix(0.26, (0, pew, 0.8), (0.02, sparkle(0.22, 32, 4), 0.35))


def star_line():
    return s.mix(0.32, (0, star_shot(), 0.7), (0.05, zap(0.25, 2000, 500, 33), 0.5))


def star_bomb():
    return s.mix(0.42, (0, star_shot(), 0.6), (0.06, boom(0.35, 34, 0.7), 0.6))


def bomb_line():
    return s.mix(0.9, (0, boom(0.7, 35), 0.9), (0.08, zap(0.6, 2400, 260, 36), 0.6))


def no_swap():
    parts = []
    for i, f in enumerate((hz("A", 3), hz("E", 3))):
        n = s.seconds(0.13)
        parts.append((i * 0.11, s.osc(f, 0.13, "tri") * s.env_exp(n, 0.06), 0.7))
    return s.mix(0.28, *parts)


EFFECTS = {
    "sounds/btn_click.ogg": btn_click,
    "sounds/effect_clear_normal.ogg": clear_normal,
    "sounds/effect_create_special.ogg": create_special,
    "sounds/effect_destroy_line.ogg": destroy_line,
    "sounds/effect_destroy_across.ogg": destroy_across,
    "sounds/effect_destroy_range.ogg": destroy_range,
    "sounds/effect_clear_glass.ogg": clear_glass,
    "sounds/effect_clear_lock.ogg": clear_lock,
    "sounds/effect_clear_stone.ogg": clear_stone,
    "sounds/effect_bingdu_destroy.ogg": bingdu_destroy,
    "sounds/effect_bingdu_manyan.ogg": bingdu_manyan,
    "sounds/effect_cell_bomb.ogg": cell_bomb,
    "sounds/game_shuffle.ogg": shuffle,
    "sounds/game_targets_arrived.ogg": targets_arrived,
    "sounds/game_win.ogg": game_win,
    "sounds/game_lose.ogg": game_lose,
    "sounds/sound_destroy_line_line.ogg": line_line,
    "sounds/sound_destroy_same_same.ogg": same_same,
    "sounds/14same_normal.ogg": star_shot,
    "sounds/15same_line.ogg": star_line,
    "sounds/16same_bomb.ogg": star_bomb,
    "sounds/20bomb_line.ogg": bomb_line,
    "sounds/6sound_no_swap.ogg": no_swap,
}


# Sustained jingles sound louder than clicks at the same peak; keep them down.
PEAK_DB = {"sounds/game_lose.ogg": -7.0, "sounds/game_win.ogg": -4.0}


def make(out):
    for name in sorted(EFFECTS):
        out.raw(name, s.encode_ogg(name, s.finish(EFFECTS[name](), PEAK_DB.get(name, -3.0))))
