#!/usr/bin/env python3
"""Writes the game's two music loops, assets/music/menu.ogg and assets/music/run.ogg.

A small additive synthesiser in plain Python (no packages): every note is a few sine partials
under an envelope, the drums are pitch-swept sines and seeded noise. The pieces are written here
as chords and phrases, so a change of tune is an edit of the tables below. Each piece is long
enough (about a minute) and varied enough (sections, a second melody, breaks) that it does not
grate over a few minutes of play, and its tail wraps round onto its start, so it loops without a
seam. Output: mono Ogg Vorbis at 22050 Hz (oggenc, from vorbis-tools, encodes the 16-bit PCM),
committed like the other generated assets.

    tools/make_music.py            # writes into assets/music/
    tools/make_music.py DIR        # writes into DIR
"""
import array
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import wave

RATE = 22050
# Vorbis quality: about 27 kbit/s for this mono 22 kHz music, some 300 KiB a loop.
VORBIS_QUALITY = 2
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

NOTE = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7,
        "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}
# Chord name -> intervals above the root.
QUALITY = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11),
           "sus2": (0, 2, 7), "sus4": (0, 5, 7), "add9": (0, 4, 7, 14)}


def freq(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def split(name):
    """"Bbmaj7" -> ("Bb", "maj7")."""
    root = name[:2] if len(name) > 1 and name[1] in "#b" else name[:1]
    return root, name[len(root):]


def chord(name, octave):
    """Midi notes of a chord such as "Am7" with its root in `octave` (4: the octave of middle C)."""
    root, quality = split(name)
    base = 12 * (octave + 1) + NOTE[root]
    return [base + i for i in QUALITY[quality]]


class Instrument:
    """Sine partials (multiple, level) under an attack and an exponential decay."""

    def __init__(self, partials, attack, decay, release=0.05, vibrato=0.0, sustain=0.0):
        self.partials, self.attack, self.decay = partials, attack, decay
        self.release, self.vibrato, self.sustain = release, vibrato, sustain
        self.cache = {}

    def render(self, midi, seconds):
        key = (midi, round(seconds, 4))
        if key in self.cache:
            return self.cache[key]
        f = freq(midi)
        n = int((seconds + self.release) * RATE)
        held = int(seconds * RATE)
        out = array.array("f", bytes(4 * n))
        two_pi = 2.0 * math.pi
        # Partials above the mixing rate's reach would fold back as harsh tones.
        partials = [(m * f, a) for m, a in self.partials if m * f < RATE * 0.45]
        attack = max(1, int(self.attack * RATE))
        fall = math.exp(-1.0 / (self.decay * RATE)) if self.decay > 0 else 1.0
        rel = max(1, int(self.release * RATE))
        env = 1.0
        for i in range(n):
            t = i / RATE
            if i < attack:
                e = i / attack
            else:
                env *= fall
                e = self.sustain + (1.0 - self.sustain) * env
            if i >= held:
                e *= max(0.0, 1.0 - (i - held) / rel)
            wobble = 1.0 + self.vibrato * math.sin(two_pi * 5.0 * t) if self.vibrato else 1.0
            s = 0.0
            for pf, a in partials:
                s += a * math.sin(two_pi * pf * t * wobble)
            out[i] = s * e
        self.cache[key] = out
        return out


class Drums:
    def __init__(self, seed):
        self.noise = random.Random(seed)
        self.cache = {}

    def kick(self):
        if "kick" not in self.cache:
            n = int(0.28 * RATE)
            out = array.array("f", bytes(4 * n))
            phase = 0.0
            for i in range(n):
                t = i / RATE
                f = 48.0 + 110.0 * math.exp(-t * 28.0)
                phase += 2.0 * math.pi * f / RATE
                out[i] = math.sin(phase) * math.exp(-t * 11.0)
            self.cache["kick"] = out
        return self.cache["kick"]

    def _noise(self, name, seconds, decay, tone=0.0, tone_f=0.0, smooth=0.0):
        if name not in self.cache:
            n = int(seconds * RATE)
            out = array.array("f", bytes(4 * n))
            last = 0.0
            for i in range(n):
                t = i / RATE
                x = self.noise.uniform(-1.0, 1.0)
                hp = x - last * smooth  # a rough high-pass: keeps the hiss, drops the rumble
                last = x
                body = tone * math.sin(2.0 * math.pi * tone_f * t) if tone else 0.0
                out[i] = (hp + body) * math.exp(-t * decay)
            self.cache[name] = out
        return self.cache[name]

    def hat(self):
        return self._noise("hat", 0.06, 70.0, smooth=0.95)

    def snare(self):
        return self._noise("snare", 0.2, 22.0, tone=0.8, tone_f=190.0, smooth=0.5)


class Track:
    def __init__(self, seconds):
        self.length = int(seconds * RATE)
        self.buf = array.array("f", bytes(4 * (self.length + 4 * RATE)))

    def add(self, samples, at_seconds, gain):
        start = int(at_seconds * RATE)
        buf = self.buf
        for i, s in enumerate(samples):
            buf[start + i] += s * gain

    def loop(self):
        """The loop's length, with whatever rang past its end laid back onto its start."""
        out = self.buf[: self.length]
        for i in range(self.length, len(self.buf)):
            out[i - self.length] += self.buf[i]
        return out


def write(path, samples, peak=0.72, report=True):
    """Normalises `samples` to `peak` and writes them as Ogg Vorbis at `path`."""
    top = max(abs(s) for s in samples) or 1.0
    scale = peak / top
    pcm = array.array("h", (int(max(-32767, min(32767, round(s * scale * 32767)))) for s in samples))
    if sys.byteorder != "little":
        pcm.byteswap()
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "music.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
        # A fixed stream serial keeps the output the same from run to run.
        subprocess.run(["oggenc", "-Q", "--serial", "1", "-q", str(VORBIS_QUALITY), "-o", path, wav], check=True)
    rms = math.sqrt(sum((s * scale) ** 2 for s in samples) / len(samples))
    if report:
        print(f"{os.path.relpath(path, ROOT):24} {len(samples) / RATE:6.1f} s  rms {rms:.3f}  "
              f"{os.path.getsize(path) // 1024} KiB")


def melody_line(rng, chords, scale, beats_per_chord, octave_base, density, motif=None):
    """A phrase that leans on chord tones on strong beats and steps through the scale between.
    With `motif` (a list of offsets), each chord starts the same rhythm so phrases rhyme."""
    notes = []  # (beat, midi, beats)
    prev = octave_base + scale[2]
    beat = 0.0
    for name in chords:
        root, quality = split(name)
        classes = {(NOTE[root] + q) % 12 for q in QUALITY[quality]}
        tones = [m for m in range(octave_base - 2, octave_base + 15) if m % 12 in classes]
        scale_notes = [m for m in range(octave_base - 2, octave_base + 15) if (m % 12) in scale]
        rhythm = motif
        if rhythm is None:
            rhythm, t = [], 0.0
            while t < beats_per_chord - 0.01:
                step = rng.choice([0.5, 0.5, 1.0, 1.0, 1.5, 2.0] if density > 0.5 else [1.0, 1.0, 2.0, 1.5, 3.0])
                step = min(step, beats_per_chord - t)
                rhythm.append((t, step))
                t += step
        for t, length in rhythm:
            strong = abs(t - round(t)) < 0.01 and int(round(t)) % 2 == 0
            pool = tones if strong else scale_notes
            near = sorted(pool, key=lambda m: (abs(m - prev) + rng.random() * 2.5))
            m = near[0] if abs(near[0] - prev) > 0 or len(near) < 2 else near[1]
            if rng.random() < 0.12 and not strong:
                continue  # a breath
            notes.append((beat + t, m, length))
            prev = m
        beat += beats_per_chord
    return notes


def sections(form, beat):
    """(part, its start, its chords) for each section of the form, four beats to a chord."""
    at = 0.0
    for part, chords in form:
        yield part, at, chords
        at += len(chords) * 4 * beat


def menu_piece():
    """Calm and open, F major, 84 beats a minute: electric piano arpeggios, a pad, a bell tune."""
    bpm = 84.0
    beat = 60.0 / bpm
    keys = Instrument([(1, 1.0), (2, 0.35), (3, 0.12), (4, 0.05)], 0.006, 0.55, release=0.12)
    pad = Instrument([(1, 1.0), (2, 0.25), (3, 0.1), (1.003, 0.6)], 0.6, 3.0, release=0.6, vibrato=0.0015,
                     sustain=0.5)
    bass = Instrument([(1, 1.0), (2, 0.3), (3, 0.08)], 0.01, 0.9, release=0.1, sustain=0.25)
    bell = Instrument([(1, 1.0), (2.76, 0.25), (5.4, 0.08), (2, 0.2)], 0.004, 0.7, release=0.3)
    verse = ["F", "Am", "Bbmaj7", "C", "F", "Dm7", "Gm7", "Csus4"]
    bridge = ["Dm", "Bb", "F", "C", "Dm", "Bbmaj7", "Gm7", "C"]
    form = [("intro", verse), ("tune", verse), ("bridge", bridge), ("tune2", verse)]
    bars = sum(len(c) for _, c in form)
    track = Track(bars * 4 * beat)
    scale = [0, 2, 4, 5, 7, 9, 11]
    scale = [(NOTE["F"] + s) % 12 for s in scale]
    tune = melody_line(random.Random(11), verse, scale, 4, 72, 0.3)
    tune2 = melody_line(random.Random(12), verse, scale, 4, 72, 0.4)
    bridge_tune = melody_line(random.Random(13), bridge, scale, 4, 69, 0.6)
    for part, t0, chords in sections(form, beat):
        for i, name in enumerate(chords):
            at = t0 + i * 4 * beat
            notes = chord(name, 4)
            for m in notes[:3]:
                track.add(pad.render(m - 12, 4 * beat), at, 0.05)
            pattern = [0, 1, 2, 1, 2, 3 if len(notes) > 3 else 0, 2, 1]
            shift = 12 if part in ("bridge",) else 0
            for k, idx in enumerate(pattern):
                if part == "intro" and i < 2 and k % 2:
                    continue  # the piece wakes up gently
                m = notes[idx % len(notes)] + shift
                track.add(keys.render(m, beat * 0.5), at + k * beat * 0.5, 0.085 - 0.01 * (k % 2))
            root = chord(name, 2)[0]
            track.add(bass.render(root, 2 * beat), at, 0.16)
            track.add(bass.render(root + (7 if i % 2 else 12), 2 * beat), at + 2 * beat, 0.12)
        line = {"tune": tune, "tune2": tune2, "bridge": bridge_tune}.get(part, [])
        for b, m, length in line:
            track.add(bell.render(m, length * beat), t0 + b * beat, 0.11)
    return track.loop()


def run_piece():
    """Bright and driving, A minor, 126 beats a minute: drums, a pulsing bass, arpeggios, a lead."""
    bpm = 126.0
    beat = 60.0 / bpm
    pluck = Instrument([(1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15), (5, 0.08)], 0.003, 0.18, release=0.05)
    bass = Instrument([(1, 1.0), (2, 0.55), (3, 0.25), (4, 0.1)], 0.004, 0.25, release=0.04, sustain=0.3)
    lead = Instrument([(1, 1.0), (2, 0.4), (3, 0.25), (5, 0.06)], 0.012, 0.6, release=0.08, vibrato=0.003,
                      sustain=0.45)
    pad = Instrument([(1, 1.0), (2, 0.2), (1.004, 0.5)], 0.3, 2.0, release=0.4, sustain=0.5)
    drums = Drums(5)
    a = ["Am", "F", "C", "G", "Am", "F", "C", "Esus4"]
    b = ["F", "G", "Em", "Am", "F", "G", "Esus4", "E"]
    c = ["Dm7", "Am", "Fmaj7", "G", "Dm7", "Am", "F", "G"]
    form = [("intro", a), ("a", a), ("b", b), ("break", c), ("a2", a), ("b2", b)]
    bars = sum(len(ch) for _, ch in form)
    track = Track(bars * 4 * beat)
    scale = [(NOTE["A"] + s) % 12 for s in (0, 2, 3, 5, 7, 8, 10)]
    motif = [(0.0, 1.0), (1.0, 0.5), (1.5, 0.5), (2.0, 1.5), (3.5, 0.5)]
    lines = {"a": melody_line(random.Random(21), a, scale, 4, 69, 0.7, motif),
             "a2": melody_line(random.Random(22), a, scale, 4, 69, 0.7, motif),
             "b": melody_line(random.Random(23), b, scale, 4, 71, 0.8),
             "b2": melody_line(random.Random(24), b, scale, 4, 71, 0.8)}
    for part, t0, chords in sections(form, beat):
        for i, name in enumerate(chords):
            at = t0 + i * 4 * beat
            notes = chord(name, 4)
            root = chord(name, 2)[0]
            # Drums: a soft four-on-the-floor, hats between, the snare on two and four.
            if part != "break" or i >= 6:
                for k in range(4):
                    if part == "intro" and i < 4 and k % 2:
                        continue
                    track.add(drums.kick(), at + k * beat, 0.45)
                    track.add(drums.hat(), at + (k + 0.5) * beat, 0.05)
                    if k % 2 == 1 and part != "intro":
                        track.add(drums.snare(), at + k * beat, 0.16)
            else:
                track.add(drums.kick(), at, 0.35)
            # Bass: eighths on the root, an octave jump at the end of each bar.
            for k in range(8):
                m = root + (12 if k == 7 else 0)
                if part == "break" and k % 2:
                    continue
                track.add(bass.render(m, beat * 0.45), at + k * beat * 0.5, 0.2)
            # Arpeggio in sixteenths, up and down the chord.
            up = notes + [notes[0] + 12]
            order = up + up[-2:0:-1]
            for k in range(16):
                if part == "intro" and i < 2:
                    break
                m = order[k % len(order)] + (12 if part in ("b", "b2") and k % 4 == 0 else 0)
                track.add(pluck.render(m, beat * 0.25), at + k * beat * 0.25, 0.05)
            if part in ("break", "b", "b2"):
                for m in notes[:3]:
                    track.add(pad.render(m, 4 * beat), at, 0.035)
        for bt, m, length in lines.get(part, []):
            track.add(lead.render(m, length * beat * 0.95), t0 + bt * beat, 0.12)
    return track.loop()


def generate(out, folder=None, report=True):
    """Writes the pieces under the folder `out` (the repository root, or a scratch copy), or straight
    into `folder`."""
    folder = folder or os.path.join(out, "assets", "music")
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "menu.ogg"), menu_piece(), report=report)
    write(os.path.join(folder, "run.ogg"), run_piece(), report=report)


def main():
    if not shutil.which("oggenc"):
        print("make_music: oggenc is missing (apt-get install -y vorbis-tools)", file=sys.stderr)
        return 1
    generate(ROOT, sys.argv[1] if len(sys.argv) > 1 else None)
    return 0


if __name__ == "__main__":
    sys.exit(main())
