#!/usr/bin/env python3
"""Synthesised layers for the sound effects that make_sounds.py renders (a whoosh, a thump, a pop).

A recipe is a list of layers mixed together and scaled so that the loudest sample reaches the recipe's
"peak" (0..1 of full scale). Peaks stay well under 1 so that several sounds at once in a fight sum
without clipping. Each layer is one oscillator:

  wave      sine | square | saw | triangle | noise
  freq      Hz, or [start, end] for a pitch sweep (exponential, so it sounds even)
  start     seconds into the clip; length: seconds
  env       attack a, decay d, sustain level s, release r (seconds; the release ends the layer)
  gain      relative level before the peak scaling
  lowpass   optional cut-off in Hz (one-pole), mostly to soften noise
  vibrato   optional [rate Hz, depth in semitones]

"notes": [[start, length, freq], ...] with a "voice" (a layer without start/length/freq) expands to
one layer per note. RATE is the sample rate; make_sounds.py sets it to its own.

Deterministic: the noise generator is seeded per recipe, so re-running gives identical files.
"""
import math
import random

RATE = 22050


def envelope(t, length, env):
    a, d, s, r = env.get("a", 0.005), env.get("d", 0.05), env.get("s", 0.7), env.get("r", 0.05)
    hold_end = max(length - r, 0.0)
    if t < a:
        level = t / a if a > 0 else 1.0
    elif t < a + d:
        level = 1.0 - (1.0 - s) * ((t - a) / d if d > 0 else 1.0)
    else:
        level = s
    if t >= hold_end:
        # Release from wherever the attack/decay got to.
        rel = (t - hold_end) / r if r > 0 else 1.0
        level *= max(0.0, 1.0 - rel)
    return level


def render_layer(layer, out, rng):
    wave_kind = layer.get("wave", "sine")
    start = float(layer.get("start", 0.0))
    length = float(layer["length"])
    freq = layer.get("freq", 440.0)
    f0, f1 = (freq, freq) if not isinstance(freq, list) else (float(freq[0]), float(freq[1]))
    gain = float(layer.get("gain", 1.0))
    env = layer.get("env", {})
    cutoff = layer.get("lowpass")
    alpha = 1.0
    if cutoff:
        rc = 1.0 / (2 * math.pi * float(cutoff))
        alpha = (1.0 / RATE) / (rc + 1.0 / RATE)
    vib_rate, vib_depth = layer.get("vibrato", [0.0, 0.0])
    phase = 0.0
    lp = 0.0
    first = int(start * RATE)
    count = int(length * RATE)
    for i in range(count):
        idx = first + i
        if idx >= len(out):
            break
        t = i / RATE
        k = t / length if length > 0 else 0.0
        f = f0 * (f1 / f0) ** k if f0 > 0 and f1 > 0 else f0 + (f1 - f0) * k
        if vib_depth:
            f *= 2 ** (vib_depth * math.sin(2 * math.pi * vib_rate * t) / 12.0)
        phase = (phase + f / RATE) % 1.0
        if wave_kind == "sine":
            v = math.sin(2 * math.pi * phase)
        elif wave_kind == "square":
            v = 1.0 if phase < 0.5 else -1.0
        elif wave_kind == "saw":
            v = 2.0 * phase - 1.0
        elif wave_kind == "triangle":
            v = 4.0 * abs(phase - 0.5) - 1.0
        elif wave_kind == "noise":
            v = rng.uniform(-1.0, 1.0)
        else:
            raise ValueError("unknown wave '%s'" % wave_kind)
        if cutoff:
            lp += alpha * (v - lp)
            v = lp
        out[idx] += v * gain * envelope(t, length, env)


def expand(recipe):
    layers = list(recipe.get("layers", []))
    for group in recipe.get("sequences", []):
        voice = group["voice"]
        for start, length, freq in group["notes"]:
            layer = dict(voice)
            layer.update({"start": start, "length": length, "freq": freq})
            layers.append(layer)
    return layers


def render(recipe):
    duration = float(recipe["duration"])
    out = [0.0] * int(duration * RATE)
    rng = random.Random(recipe["name"])
    for layer in expand(recipe):
        render_layer(layer, out, rng)
    loud = max((abs(v) for v in out), default=0.0)
    scale = float(recipe.get("peak", 0.4)) / loud if loud > 0 else 0.0
    return [v * scale for v in out]
