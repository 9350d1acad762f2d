#!/usr/bin/env python3
"""Renders the game's music and sound effects into content/sounds/*.wav from sampled instruments.

Each clip is a short score written here as MIDI (python3-mido), played by FluidSynth through the
General MIDI bank of fluid-soundfont-gm, and for the effects that need an edge no instrument has (the
whoosh of a strike, the thump under a heave) layered with a synthesised part from synth.py's recipes.
Then every clip is brought to one loudness, so that no sound jumps out of the mix:

  loudness  ITU-R BS.1770 (K-weighted, 400 ms blocks, absolute and relative gates); a clip shorter
            than one block is measured over its whole length. Effects and stings go to EFFECT_LUFS,
            the music loops to MUSIC_LUFS (the scene plays them at their own source volumes).
  peak      a soft limiter keeps every sample under PEAK_CEILING of full scale.

The music loops are seamless: the score is rendered with a tail, and the tail (reverb and release
ringing past the loop's end) is folded back onto the loop's start.

Needs: fluidsynth, fluid-soundfont-gm, python3-mido (Debian). Output: 44100 Hz mono 16-bit PCM.

  python3 tools/sounds/make_sounds.py [--out content/sounds] [--only NAME] [--keep-midi DIR]

Deterministic for a given FluidSynth and sound bank: no randomness but synth.py's seeded noise.
"""
import argparse
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

import mido

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import synth  # noqa: E402  the synthesised layers share the recipe format

RATE = 44100
synth.RATE = RATE
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
EFFECT_LUFS = -22.0
MUSIC_LUFS = -22.0
PEAK_CEILING = 0.55  # a fight stacks several of these over the music: keep the sum below full scale
TPB = 480  # MIDI ticks per beat

# ---------------------------------------------------------------- loudness (BS.1770)


def _k_weighting(rate):
    """The two biquads of BS.1770's K-weighting (high shelf, then high pass) at any sample rate."""
    f0, g, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (g / 20.0)
    vb = vh**0.4996667741545416
    a0 = 1.0 + k / q + k * k
    shelf = ((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
             2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0)
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1.0 + k / q + k * k
    high = (1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0)
    return shelf, high


def _biquad(x, c):
    b0, b1, b2, a1, a2 = c
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, out
        y[i] = out
    return y


def loudness(samples, rate=RATE):
    """Integrated loudness in LUFS of a mono clip (the C++ content test measures the same way)."""
    shelf, high = _k_weighting(rate)
    z = _biquad(_biquad(samples, shelf), high)
    sq = [v * v for v in z]
    block, hop = int(0.4 * rate), int(0.1 * rate)
    if len(sq) < block:
        ms = sum(sq) / max(1, len(sq))
        return -0.691 + 10 * math.log10(ms) if ms > 0 else -120.0
    prefix = [0.0]
    for v in sq:
        prefix.append(prefix[-1] + v)
    blocks = [(prefix[s + block] - prefix[s]) / block for s in range(0, len(sq) - block + 1, hop)]
    lufs = lambda ms: -0.691 + 10 * math.log10(ms) if ms > 0 else -120.0  # noqa: E731
    gated = [b for b in blocks if lufs(b) > -70.0]
    if not gated:
        return -120.0
    rel = lufs(sum(gated) / len(gated)) - 10.0
    gated = [b for b in gated if lufs(b) > rel]
    return lufs(sum(gated) / len(gated))


def limit(samples, ceiling):
    """A soft knee above 60% of the ceiling: quiet parts untouched, peaks rounded under the ceiling."""
    knee = 0.6 * ceiling
    span = ceiling - knee
    out = []
    for v in samples:
        a = abs(v)
        if a > knee:
            a = knee + span * math.tanh((a - knee) / span)
        out.append(math.copysign(a, v))
    return out


def normalise(samples, target_lufs):
    # Gain to the target, limit, then measure again: limiting lowers loudness a little, so two passes.
    for _ in range(3):
        gain = 10 ** ((target_lufs - loudness(samples)) / 20.0)
        samples = limit([v * gain for v in samples], PEAK_CEILING)
    return samples


# ---------------------------------------------------------------- scores


class Score:
    """A few tracks of notes in beats; each track is one GM program on its own channel (9 = drums)."""

    def __init__(self, bpm):
        self.bpm = bpm
        self.tracks = []

    def track(self, program, channel, volume=100, reverb=40, pan=64):
        t = {"program": program, "channel": channel, "volume": volume, "reverb": reverb, "pan": pan, "notes": []}
        self.tracks.append(t)
        return t["notes"]

    def seconds(self, beats):
        return beats * 60.0 / self.bpm

    def write(self, path):
        mid = mido.MidiFile(ticks_per_beat=TPB)
        tempo = mido.MidiTrack()
        tempo.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(self.bpm), time=0))
        mid.tracks.append(tempo)
        for t in self.tracks:
            ch = t["channel"]
            events = []
            for start, length, note, vel in t["notes"]:
                on, off = int(round(start * TPB)), int(round((start + length) * TPB))
                events.append((on, 1, mido.Message("note_on", channel=ch, note=note, velocity=vel)))
                events.append((off, 0, mido.Message("note_off", channel=ch, note=note, velocity=0)))
            events.sort(key=lambda e: (e[0], e[1]))
            track = mido.MidiTrack()
            track.append(mido.Message("control_change", channel=ch, control=7, value=t["volume"], time=0))
            track.append(mido.Message("control_change", channel=ch, control=91, value=t["reverb"], time=0))
            track.append(mido.Message("control_change", channel=ch, control=10, value=t["pan"], time=0))
            if ch != 9:
                track.append(mido.Message("program_change", channel=ch, program=t["program"], time=0))
            now = 0
            for tick, _, msg in events:
                msg.time = tick - now
                now = tick
                track.append(msg)
            mid.tracks.append(track)
        mid.save(path)


def render_midi(score, length_sec, workdir, name):
    midi = os.path.join(workdir, name + ".mid")
    raw = os.path.join(workdir, name + ".raw.wav")
    score.write(midi)
    subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.8", "-r", str(RATE), "-F", raw, SOUNDFONT, midi],
                   check=True, stdout=subprocess.DEVNULL)
    with wave.open(raw, "rb") as w:
        ch, width, frames = w.getnchannels(), w.getsampwidth(), w.readframes(w.getnframes())
    if width != 2:
        sys.exit("%s: fluidsynth wrote %d-byte samples, expected 2" % (raw, width))
    vals = struct.unpack("<%dh" % (len(frames) // 2), frames)
    mono = [sum(vals[i:i + ch]) / (ch * 32768.0) for i in range(0, len(vals), ch)]
    n = int(length_sec * RATE)
    return (mono + [0.0] * n)[:n]


def mix(*parts):
    n = max(len(p) for p, _ in parts)
    out = [0.0] * n
    for p, gain in parts:
        for i, v in enumerate(p):
            out[i] += v * gain
    return out


def fade_out(samples, sec):
    n = min(len(samples), int(sec * RATE))
    for i in range(n):
        samples[len(samples) - n + i] *= 1.0 - i / n
    return samples


def fold_loop(samples, loop_sec):
    """Adds what rings past the loop's end onto its start, so the loop repeats without a seam."""
    n = int(loop_sec * RATE)
    out = samples[:n]
    for i, v in enumerate(samples[n:]):
        out[i % n] += v
    return out


def synth_layers(layers, duration):
    return synth.render({"name": "layers", "duration": duration, "layers": layers, "peak": 1.0})


# GM programs (0-based) and drum notes used below.
PIANO, EPIANO, CELESTA, GLOCK, MUSIC_BOX, VIBES, MARIMBA, XYLO, BELLS = 0, 4, 8, 9, 10, 11, 12, 13, 14
NYLON, PICK_BASS, SYNTH_BASS, STRINGS, PIZZ, HARP, TIMPANI, BRASS, TRUMPET = 24, 34, 38, 48, 45, 46, 47, 61, 56
TROMBONE, TUBA, SQUARE_LEAD, SAW_LEAD, WARM_PAD, TAIKO, MELODIC_TOM, SYNTH_DRUM = 57, 58, 80, 81, 89, 116, 117, 118
KICK, SNARE, CLAP, HAT, OPEN_HAT, CRASH, RIDE, TOM_LO, TOM_HI, WOOD_HI, SHAKER, TAMB, SPLASH = (
    36, 38, 39, 42, 46, 49, 51, 45, 50, 76, 82, 54, 55)
WOOD_LO, MARACAS = 77, 70


def chord_notes(notes, start, length, pitches, vel):
    for p in pitches:
        notes.append((start, length, p, vel))


def music_fight():
    """The fight: 124 bpm, eight bars in A minor over a driving pick bass, plucks and a bright lead."""
    s = Score(124)
    bars = 8
    drums = s.track(0, 9, volume=112, reverb=20)
    bass = s.track(PICK_BASS, 0, volume=105, reverb=10)
    pluck = s.track(PIZZ, 1, volume=80, reverb=50, pan=44)
    lead = s.track(SQUARE_LEAD, 2, volume=62, reverb=55, pan=84)
    pad = s.track(WARM_PAD, 3, volume=58, reverb=70)
    roots = [45, 41, 43, 40, 45, 41, 43, 44]  # A F G E, A F G G#
    chords = [[57, 60, 64], [53, 57, 60], [55, 59, 62], [52, 56, 59],
              [57, 60, 64], [53, 57, 60], [55, 59, 62], [56, 59, 64]]
    melody = [  # (beat in bar, length, note) per bar, a hook that answers itself every two bars
        [(0, 0.5, 76), (0.5, 0.5, 74), (1, 1, 72), (2.5, 0.5, 71), (3, 1, 72)],
        [(0, 0.75, 69), (1, 0.5, 72), (1.5, 0.5, 74), (2, 1.5, 76)],
        [(0, 0.5, 74), (0.5, 0.5, 72), (1, 1, 71), (2.5, 0.5, 67), (3, 1, 71)],
        [(0, 1.5, 68), (2, 0.5, 71), (2.5, 0.5, 74), (3, 1, 76)],
        [(0, 0.5, 76), (0.5, 0.5, 74), (1, 1, 72), (2.5, 0.5, 71), (3, 1, 72)],
        [(0, 0.75, 77), (1, 0.5, 76), (1.5, 0.5, 74), (2, 1.5, 72)],
        [(0, 0.5, 74), (0.5, 0.5, 76), (1, 1, 79), (2.5, 0.5, 76), (3, 1, 74)],
        [(0, 2, 76), (2, 0.5, 75), (2.5, 1.5, 76)],
    ]
    for b in range(bars):
        t0 = b * 4
        for beat in range(4):
            drums.append((t0 + beat, 0.25, KICK, 118 if beat in (0, 2) else 96))
            if beat in (1, 3):
                drums.append((t0 + beat, 0.25, SNARE, 104))
            for half in (0, 0.5):
                drums.append((t0 + beat + half, 0.2, HAT, 70 if half else 54))
        if b % 4 == 3:
            drums.append((t0 + 3.5, 0.25, TOM_HI, 96))
            drums.append((t0 + 3.75, 0.25, TOM_LO, 100))
        if b in (0, 4):
            drums.append((t0, 1, CRASH, 92 if b else 70))
        for e in range(8):  # eighth-note bass with an octave jump on the off-beats
            bass.append((t0 + e * 0.5, 0.45, roots[b] + (12 if e % 2 else 0), 104 if e % 2 == 0 else 88))
        for e in (0.5, 1.5, 2.5, 3.5):
            chord_notes(pluck, t0 + e, 0.4, chords[b], 70)
        chord_notes(pad, t0, 4, [p - 12 for p in chords[b]], 50)
        for beat, length, note in melody[b]:
            lead.append((t0 + beat, length * 0.95, note, 92))
    loop = s.seconds(bars * 4)
    return s, loop


def music_menu():
    """The main screen: 96 bpm, a relaxed marimba and electric piano over soft drums in C major."""
    s = Score(96)
    bars = 8
    drums = s.track(0, 9, volume=86, reverb=30)
    bass = s.track(PICK_BASS, 0, volume=92, reverb=20)
    keys = s.track(EPIANO, 1, volume=80, reverb=60, pan=48)
    mallet = s.track(MARIMBA, 2, volume=96, reverb=50, pan=80)
    roots = [48, 45, 41, 43, 48, 45, 41, 43]  # C Am F G
    chords = [[60, 64, 67], [57, 60, 64], [53, 57, 60], [55, 59, 62]] * 2
    melody = [
        [(0, 0.5, 79), (0.5, 0.5, 76), (1, 0.5, 72), (1.5, 0.5, 76), (2, 1, 79), (3, 0.5, 81), (3.5, 0.5, 79)],
        [(0, 1, 76), (1, 0.5, 72), (1.5, 0.5, 69), (2, 1.5, 72)],
        [(0, 0.5, 77), (0.5, 0.5, 76), (1, 0.5, 74), (1.5, 0.5, 72), (2, 1, 69), (3, 1, 72)],
        [(0, 1.5, 74), (2, 0.5, 71), (2.5, 0.5, 74), (3, 1, 79)],
        [(0, 0.5, 79), (0.5, 0.5, 76), (1, 0.5, 72), (1.5, 0.5, 76), (2, 1, 79), (3, 0.5, 84), (3.5, 0.5, 83)],
        [(0, 1, 81), (1, 0.5, 79), (1.5, 0.5, 76), (2, 1.5, 72)],
        [(0, 0.5, 77), (0.5, 0.5, 81), (1, 0.5, 79), (1.5, 0.5, 77), (2, 1, 76), (3, 1, 74)],
        [(0, 2.5, 72), (3, 0.5, 74), (3.5, 0.5, 76)],
    ]
    for b in range(bars):
        t0 = b * 4
        drums.append((t0, 0.25, KICK, 96))
        drums.append((t0 + 2.5, 0.25, KICK, 80))
        drums.append((t0 + 1, 0.25, CLAP, 70))
        drums.append((t0 + 3, 0.25, CLAP, 76))
        for e in range(8):
            drums.append((t0 + e * 0.5, 0.2, SHAKER, 60 if e % 2 else 44))
        bass.append((t0, 1.5, roots[b], 96))
        bass.append((t0 + 1.5, 0.5, roots[b] + 7, 80))
        bass.append((t0 + 2, 1.5, roots[b] + 12, 86))
        bass.append((t0 + 3.5, 0.5, roots[b] + 7, 80))
        for beat in (0, 1.5, 2.5):
            chord_notes(keys, t0 + beat, 0.9, chords[b], 64)
        for beat, length, note in melody[b]:
            mallet.append((t0 + beat, length, note, 100))
    return s, s.seconds(bars * 4)


def sting_win():
    s = Score(132)
    brass = s.track(BRASS, 0, volume=110, reverb=60)
    trumpet = s.track(TRUMPET, 1, volume=100, reverb=60)
    drums = s.track(0, 9, volume=100, reverb=50)
    timp = s.track(TIMPANI, 2, volume=110, reverb=50)
    glock = s.track(GLOCK, 3, volume=90, reverb=70)
    for i, n in enumerate([67, 72, 76]):
        trumpet.append((i * 0.33, 0.3, n, 100))
    trumpet.append((1.0, 1.6, 79, 112))
    chord_notes(brass, 1.0, 1.6, [60, 64, 67, 72], 104)
    timp.append((0.0, 0.3, 43, 90))
    timp.append((0.66, 0.3, 43, 96))
    timp.append((1.0, 1.0, 36, 120))
    drums.append((1.0, 1.0, CRASH, 110))
    for i, n in enumerate([84, 88, 91, 96]):
        glock.append((1.0 + i * 0.12, 0.8, n, 90))
    return s, 1.9


def sting_lose():
    s = Score(100)
    tbone = s.track(TROMBONE, 0, volume=110, reverb=50)
    tuba = s.track(TUBA, 1, volume=100, reverb=40)
    for i, n in enumerate([58, 57, 56]):
        tbone.append((i * 0.55, 0.5, n, 96))
        tuba.append((i * 0.55, 0.5, n - 12, 86))
    tbone.append((1.65, 1.4, 55, 100))
    tuba.append((1.65, 1.4, 43, 92))
    return s, 1.9


def effect_score(program, notes, bpm=120, channel=0, reverb=30, volume=110):
    s = Score(bpm)
    t = s.track(program, channel, volume=volume, reverb=reverb)
    for start, length, note, vel in notes:
        t.append((start, length, note, vel))
    return s


# Each effect: (score, seconds, synthesised layers or None, gain of the synth part against the samples).
def effects():
    beat = 60.0 / 120  # effect scores are written at 120 bpm: a beat is half a second
    b = lambda sec: sec / beat  # noqa: E731  seconds to beats
    out = {}
    out["coin"] = (effect_score(CELESTA, [(0, b(0.08), 83, 110), (b(0.07), b(0.3), 88, 120)]), 0.45, None, 0)
    out["key"] = (effect_score(MUSIC_BOX, [(b(i * 0.07), b(0.4), n, 110) for i, n in enumerate([76, 79, 84, 88])],
                               reverb=60), 0.75, None, 0)
    out["tap"] = (effect_score(0, [(0, b(0.05), WOOD_HI, 110)], channel=9), 0.12, None, 0)
    out["skin_select"] = (effect_score(XYLO, [(0, b(0.06), 84, 100)]), 0.12, None, 0)
    zone = [(b(i * 0.05), b(0.5), n, 96) for i, n in enumerate([60, 64, 67, 72, 76, 79, 84])]
    out["zone_cleaned"] = (effect_score(HARP, zone, reverb=70), 1.0,
                           [{"wave": "sine", "start": 0.35, "length": 0.6, "freq": 1568, "gain": 0.25,
                             "env": {"a": 0.005, "d": 0.3, "s": 0.3, "r": 0.3}}], 1.0)
    finish = [(0, b(0.6), n, 110) for n in (72, 76, 79, 84)]
    out["skin_select_finish"] = (effect_score(GLOCK, finish, reverb=70), 0.8, None, 0)
    # The strike: a whoosh (filtered noise sweeping up) with a low tom for the blow.
    out["strike"] = (effect_score(MELODIC_TOM, [(0, b(0.1), 48, 90)], reverb=10), 0.25,
                     [{"wave": "noise", "start": 0, "length": 0.22, "gain": 1.0, "lowpass": 2400,
                       "env": {"a": 0.06, "d": 0.1, "s": 0.4, "r": 0.08}},
                      {"wave": "sine", "start": 0, "length": 0.18, "freq": [220, 660], "gain": 0.25,
                       "env": {"a": 0.03, "d": 0.1, "s": 0.3, "r": 0.06}}], 0.8)
    # The heave: a taiko hit for the floor's weight and a falling sine for the lift.
    out["heave"] = (effect_score(TAIKO, [(0, b(0.3), 40, 120)], reverb=20), 0.45,
                    [{"wave": "sine", "start": 0, "length": 0.35, "freq": [110, 45], "gain": 1.0,
                      "env": {"a": 0.005, "d": 0.15, "s": 0.5, "r": 0.15}},
                     {"wave": "noise", "start": 0, "length": 0.2, "gain": 0.25, "lowpass": 500,
                      "env": {"a": 0.005, "d": 0.08, "s": 0.2, "r": 0.1}}], 0.9)
    # A knock-out: a punchy drum hit with a bright pop and a plucked note on top. A run of knock-outs
    # steps up the scale (bot_ko, then bot_ko_2 .. bot_ko_5), so a combo climbs as it grows.
    for step, semitones in enumerate((0, 2, 4, 5, 7)):
        ratio = 2 ** (semitones / 12.0)
        ko = Score(120)
        drums = ko.track(0, 9, volume=120, reverb=15)
        drums.append((0, b(0.1), KICK, 120))
        drums.append((0, b(0.1), SNARE, 100))
        pluck = ko.track(XYLO, 0, volume=96, reverb=25)
        pluck.append((0, b(0.15), 72 + semitones, 100))
        name = "bot_ko" if step == 0 else "bot_ko_%d" % (step + 1)
        out[name] = (ko, 0.28,
                     [{"wave": "triangle", "start": 0, "length": 0.12, "freq": [900 * ratio, 1800 * ratio],
                       "gain": 0.5, "env": {"a": 0.002, "d": 0.05, "s": 0.3, "r": 0.05}}], 0.6)
    # A prize box of the prize machine pops open: a knock on the lid, a puff of air as it flies off,
    # and a quick celesta run up to what was inside.
    box = Score(120)
    knock = box.track(0, 9, volume=110, reverb=20)
    knock.append((0, b(0.05), WOOD_HI, 112))
    knock.append((b(0.03), b(0.05), WOOD_LO, 96))
    run = box.track(CELESTA, 0, volume=104, reverb=60)
    for i, n in enumerate((79, 84, 88, 91)):
        run.append((b(0.07 + i * 0.045), b(0.35), n, 100 + i * 6))
    out["prize_box"] = (box, 0.7,
                        [{"wave": "noise", "start": 0.02, "length": 0.12, "gain": 0.6, "lowpass": 3200,
                          "env": {"a": 0.004, "d": 0.05, "s": 0.3, "r": 0.06}},
                         {"wave": "sine", "start": 0.03, "length": 0.16, "freq": [520, 1560], "gain": 0.35,
                          "env": {"a": 0.005, "d": 0.08, "s": 0.4, "r": 0.06}}], 0.7)
    # The lucky chest opens: it rattles in place for a moment (wood blocks and maracas quickening and
    # growing louder), then the lid bursts open on a cymbal, a brass stab, a timpani hit and a shower of
    # glockenspiel over a rising shimmer.
    burst_at = 0.32
    chest = Score(120)
    kit = chest.track(0, 9, volume=112, reverb=30)
    for i, at in enumerate((0.0, 0.07, 0.13, 0.18, 0.22, 0.255, 0.285)):
        kit.append((b(at), b(0.04), WOOD_LO if i % 2 else WOOD_HI, 70 + i * 7))
        kit.append((b(at), b(0.04), MARACAS, 60 + i * 6))
    kit.append((b(burst_at), b(0.8), CRASH, 112))
    kit.append((b(burst_at), b(0.1), KICK, 110))
    stab = chest.track(BRASS, 0, volume=100, reverb=60)
    chord_notes(stab, b(burst_at), b(0.3), [60, 64, 67, 72], 104)
    timp = chest.track(TIMPANI, 1, volume=104, reverb=50)
    timp.append((b(burst_at), b(0.5), 36, 116))
    shower = chest.track(GLOCK, 2, volume=96, reverb=75)
    for i, n in enumerate((84, 88, 91, 96, 100)):
        shower.append((b(burst_at + 0.04 + i * 0.06), b(0.5), n, 96))
    out["chest_open"] = (chest, 1.5,
                         [{"wave": "noise", "start": burst_at, "length": 0.45, "gain": 0.5, "lowpass": 6000,
                           "env": {"a": 0.01, "d": 0.15, "s": 0.3, "r": 0.2}},
                          {"wave": "sine", "start": burst_at - 0.04, "length": 0.5, "freq": [400, 1600],
                           "gain": 0.3, "vibrato": [9, 0.3], "env": {"a": 0.04, "d": 0.1, "s": 0.5, "r": 0.25}}],
                         0.6)
    return out


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in samples))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "content", "sounds"))
    parser.add_argument("--only")
    parser.add_argument("--keep-midi", help="also keep the MIDI scores in this folder")
    args = parser.parse_args()
    if not os.path.exists(SOUNDFONT):
        sys.exit("make_sounds: %s is missing (apt-get install fluid-soundfont-gm)" % SOUNDFONT)
    jobs = []
    for name, fn in (("music_loop", music_fight), ("music_menu", music_menu)):
        jobs.append((name, fn, "music"))
    jobs.append(("win", sting_win, "sting"))
    jobs.append(("lose", sting_lose, "sting"))
    for name, recipe in effects().items():
        jobs.append((name, recipe, "effect"))
    with tempfile.TemporaryDirectory() as work:
        workdir = args.keep_midi or work
        os.makedirs(workdir, exist_ok=True)
        for name, recipe, kind in jobs:
            if args.only and name != args.only:
                continue
            if kind == "music":
                score, loop = recipe()
                samples = fold_loop(render_midi(score, loop + 3.0, workdir, name), loop)
                samples = normalise(samples, MUSIC_LUFS)
            elif kind == "sting":
                score, length = recipe()
                samples = normalise(fade_out(render_midi(score, length, workdir, name), 0.3), EFFECT_LUFS)
            else:
                score, length, layers, gain = recipe
                sampled = render_midi(score, length, workdir, name)
                if layers:
                    sampled = mix((sampled, 1.0), (synth_layers(layers, length), gain * max(map(abs, sampled))))
                samples = normalise(fade_out(sampled, min(0.05, length / 4)), EFFECT_LUFS)
            path = os.path.join(args.out, name + ".wav")
            write(path, samples)
            print("%-28s %5.2f s  %6.1f LUFS  peak %.2f" % (os.path.relpath(path, root), len(samples) / RATE,
                                                            loudness(samples), max(map(abs, samples))))


if __name__ == "__main__":
    main()
