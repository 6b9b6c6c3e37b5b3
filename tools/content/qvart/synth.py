"""Small sound-synthesis kit (numpy only): tones, noise, filters, envelopes,
and the encoder that turns a float signal into a deterministic Ogg Vorbis file.

Signals are float32 arrays at RATE samples per second in -1..1. Filters work
in the frequency domain frame by frame, so a cutoff may move over time.
Noise always comes from a seeded generator. Depends on numpy and on
vorbis-tools (oggenc), which is given a fixed stream serial.
"""

import os
import subprocess
import tempfile
import wave
import zlib

import numpy as np

RATE = 44100


def seconds(n):
    return int(round(n * RATE))


def time(dur):
    return np.arange(seconds(dur), dtype=np.float64) / RATE


def glide(f0, f1, dur, curve="exp"):
    """A frequency track from f0 to f1 over dur seconds."""
    t = np.linspace(0, 1, seconds(dur), endpoint=False)
    if curve == "exp":
        return f0 * (f1 / f0) ** t
    return f0 + (f1 - f0) * t


def osc(freq, dur=None, shape="sine", phase=0.0):
    """Oscillator; freq is a number (needs dur) or a per-sample track."""
    if np.isscalar(freq):
        freq = np.full(seconds(dur), float(freq))
    ph = 2 * np.pi * np.cumsum(freq) / RATE + phase
    if shape == "sine":
        return np.sin(ph)
    if shape == "tri":
        return 2 / np.pi * np.arcsin(np.sin(ph))
    if shape == "soft_square":
        return np.tanh(3 * np.sin(ph))
    raise ValueError(shape)


def bell(freq, dur, decay=0.4, partials=((1, 1.0), (2.0, 0.5), (3.01, 0.25), (4.2, 0.12))):
    """A struck tone: partials with decays that shorten as they rise."""
    t = time(dur)
    out = np.zeros_like(t)
    for mult, amp in partials:
        out += amp * np.sin(2 * np.pi * freq * mult * t) * np.exp(-t * mult / decay)
    return out * attack(len(t), 0.002)


def pluck(freq, dur, decay=0.25, bright=0.5):
    t = time(dur)
    out = np.zeros_like(t)
    for k in range(1, 7):
        out += (bright ** (k - 1)) / k * np.sin(2 * np.pi * freq * k * t) * np.exp(-t * (1 + 0.6 * k) / decay)
    return out * attack(len(t), 0.003)


def attack(n, a):
    env = np.ones(n)
    k = min(n, seconds(a))
    if k > 0:
        env[:k] = np.linspace(0, 1, k)
    return env


def env_exp(n, decay, a=0.002):
    t = np.arange(n) / RATE
    return np.exp(-t / decay) * attack(n, a)


def env_ar(n, a, r):
    """Rise over a seconds, hold, fall over the last r seconds."""
    env = np.ones(n)
    ka, kr = min(n, seconds(a)), min(n, seconds(r))
    if ka:
        env[:ka] = np.linspace(0, 1, ka)
    if kr:
        env[n - kr:] *= np.linspace(1, 0, kr)
    return env


def noise(dur, seed):
    return np.random.default_rng(seed).uniform(-1, 1, seconds(dur))


def filt(x, low=None, high=None, frame=1024):
    """Band-limit x; low/high are cutoffs in Hz (numbers or per-sample tracks).

    low removes what is below it (high-pass), high what is above it (low-pass).
    """
    n = len(x)
    hop = frame // 2
    win = np.hanning(frame)
    pad = np.concatenate([np.zeros(frame), x, np.zeros(frame)])
    out = np.zeros_like(pad)
    norm = np.zeros_like(pad)
    freqs = np.fft.rfftfreq(frame, 1 / RATE)

    def at(track, i):
        if track is None or np.isscalar(track):
            return track
        j = min(max(i - frame, 0), n - 1)
        return track[j]
    for start in range(0, len(pad) - frame, hop):
        seg = pad[start:start + frame] * win
        spectrum = np.fft.rfft(seg)
        gain = np.ones_like(freqs)
        lo, hi = at(low, start + hop), at(high, start + hop)
        if lo is not None:
            gain *= 1 / (1 + (lo / np.maximum(freqs, 1.0)) ** 4)
        if hi is not None:
            gain *= 1 / (1 + (freqs / hi) ** 4)
        out[start:start + frame] += np.fft.irfft(spectrum * gain, frame) * win
        norm[start:start + frame] += win ** 2
    out = out / np.maximum(norm, 1e-6)
    return out[frame:frame + n]


def place(buf, sig, at):
    """Adds sig into buf starting at time `at` seconds (buf grows if needed)."""
    i = seconds(at)
    end = i + len(sig)
    if end > len(buf):
        buf = np.concatenate([buf, np.zeros(end - len(buf))])
    buf[i:end] += sig
    return buf


def mix(dur, *parts):
    """parts: (start seconds, signal, gain)."""
    buf = np.zeros(seconds(dur))
    for at, sig, gain in parts:
        buf = place(buf, sig * gain, at)
    return buf


def finish(x, peak_db=-3.0, fade=0.01):
    x = np.asarray(x, dtype=np.float64)
    x = x - np.mean(x)
    k = min(len(x) // 2, seconds(fade))
    if k:
        x[:k] *= np.linspace(0, 1, k)
        x[-k:] *= np.linspace(1, 0, k)
    peak = np.max(np.abs(x)) or 1.0
    return x * (10 ** (peak_db / 20) / peak)


def write_wav(path, x):
    """x: mono array or (n, 2) stereo array in -1..1."""
    x = np.asarray(x)
    channels = 1 if x.ndim == 1 else x.shape[1]
    pcm = np.clip(np.round(x * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getsampwidth() == 2
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768
        if w.getnchannels() == 2:
            data = data.reshape(-1, 2)
        return data, w.getframerate()


def encode_ogg(name, x, quality=3):
    """Encodes to Ogg Vorbis bytes; the stream serial comes from the name."""
    serial = zlib.crc32(name.encode()) & 0x7FFFFFFF
    with tempfile.TemporaryDirectory() as d:
        src, dst = os.path.join(d, "in.wav"), os.path.join(d, "out.ogg")
        write_wav(src, x)
        subprocess.run(["oggenc", "-Q", "-s", str(serial), "-q", str(quality), "-o", dst, src], check=True)
        with open(dst, "rb") as f:
            return f.read()
