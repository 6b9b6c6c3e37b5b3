"""Spoken announcements: the combo words, "ready", "go" and the bonus call.

espeak-ng speaks each word; sox lifts its pitch and brightens it (treble,
presence, a short room), and a small sparkle is mixed under the combo words.
sox runs with -R (repeatable) and without dither, so output is stable.
"""

import os
import subprocess
import tempfile

from . import sounds, synth

WORDS = {
    "sounds/effect_combo_good.ogg": "Good!",
    "sounds/effect_combo_great.ogg": "Great!",
    "sounds/effect_combo_sweet.ogg": "Sweet!",
    "sounds/effect_combo_delicious.ogg": "Delicious!",
    "sounds/effect_combo_perfect.ogg": "Perfect!",
    "sounds/effect_combo_excellent.ogg": "Excellent!",
    "sounds/effect_combo_amazing.ogg": "Amazing!",
    "sounds/effect_combo_unbelievable.ogg": "Unbelievable!",
    "sounds/bonus_time3.ogg": "Bonus time!",
    "sounds/ready.ogg": "Ready?",
    "sounds/go.ogg": "Go!",
}
VOICE = ["-v", "en-us+f3", "-s", "150", "-p", "62", "-a", "170"]
BRIGHTEN = ["gain", "-9", "pitch", "300", "treble", "+5", "equalizer", "3200", "1q", "+4", "reverb", "18", "40", "35",
            "norm", "-1"]


def speak(text):
    with tempfile.TemporaryDirectory() as d:
        raw, bright = os.path.join(d, "raw.wav"), os.path.join(d, "bright.wav")
        subprocess.run(["espeak-ng", *VOICE, "-w", raw, text], check=True)
        subprocess.run(["sox", "-V1", "-R", "-D", raw, "-r", str(synth.RATE), "-c", "1", "-b", "16", bright, *BRIGHTEN],
                       check=True)
        data, _ = synth.read_wav(bright)
    return data


def make(out):
    for i, name in enumerate(sorted(WORDS)):
        v = speak(WORDS[name])
        dur = len(v) / synth.RATE + 0.15
        parts = [(0.0, v, 1.0)]
        if "combo" in name or "bonus" in name:
            parts.append((0.02, sounds.sparkle(min(dur, 0.8), 200 + i, 7), 0.12))
        out.raw(name, synth.encode_ogg(name, synth.finish(synth.mix(dur, *parts), peak_db=-2.0)))
