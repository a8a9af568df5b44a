#!/usr/bin/python3
"""Composes and renders the four music loops: resources/Audios/Musics/<name>.ogg.

Each track is written here as data: tempo, chord progressions per section, melodies in a
small note notation ("E5:1" = E in octave 5 for one beat, "r:2" = two beats rest), the
accompaniment styles and General MIDI instruments. The notes are rendered with the
FluidR3 soundfont, and the sound that rings on past the loop end (release and reverb) is
added back onto the start, so the track loops without a seam. Encoding uses a fixed Ogg
serial number per track, so regeneration gives the same files.
"""
import random
import sys

import numpy as np

from assetlib import audio as A
from assetlib import out as outmod

BEATS_PER_BAR = 4
TAIL_BEATS = 6          # rendered past the loop end and wrapped onto its start
LOUDNESS = dict(peak_db=-1.0, rms_db=-18.0)

# Drum sounds on the General MIDI percussion channel.
DRUMS = {"kick": 36, "snare": 38, "rim": 37, "hat": 42, "open": 46, "shaker": 70, "crash": 49,
         "tom_hi": 50, "tom_mid": 47, "tom_lo": 45, "clap": 39, "timpani": None}

TRACKS = {
    "bg_menu": dict(
        serial=7101, tempo=112, seed=1,
        sections=["intro", "A", "B", "A2", "B2"],
        chords={"intro": "C G F C", "A": "C G Am F C G F C", "B": "F G Em Am F G C C",
                "A2": "C G Am F C G F C", "B2": "F G Em Am F G C C"},
        melody={
            "A": "E5:1 G5:1 C6:1 G5:1 | D5:1.5 G5:.5 B5:1 A5:1 | C6:1 B5:.5 A5:.5 E5:2 | F5:1 A5:1 G5:1 F5:1 |"
                 "E5:1 G5:1 C6:1 E6:1 | D6:1.5 C6:.5 B5:1 G5:1 | A5:1 F5:1 G5:1 A5:.5 B5:.5 | C6:3 r:1",
            "B": "A5:.5 C6:.5 A5:1 F5:1 A5:1 | B5:.5 D6:.5 B5:1 G5:2 | G5:1 E5:1 B5:1 G5:1 | A5:2 C6:1 E6:1 |"
                 "F6:1 E6:.5 D6:.5 C6:1 A5:1 | B5:1 C6:.5 D6:.5 G5:2 | E6:1 D6:1 C6:1 G5:1 | C6:2 r:2",
        },
        melody_of={"A": "A", "B": "B", "A2": "A", "B2": "B"},
        lead={"A": (12, 0), "B": (73, 0), "A2": (73, 12), "B2": (12, 0)},   # (program, transpose)
        parts=[
            dict(name="bass", program=32, style="walk", octave=2, volume=100, pan=64),
            dict(name="comp", program=45, style="pluck", octave=4, volume=80, pan=40),
            dict(name="pad", program=48, style="pad", octave=4, volume=48, pan=88, skip=["intro"]),
        ],
        drums=dict(kick="x.......x.......", rim="....x.......x...", hat="o.o.o.o.o.o.o.o.",
                   shaker="-.-.-.-.-.-.-.-.", fill=dict(tom_hi="........x.x.....", tom_mid="............x.x.")),
    ),
    "bg_gameplay_1": dict(
        serial=7102, tempo=132, seed=2,
        sections=["intro", "A", "B", "A2", "B2"],
        chords={"intro": "Dm Dm Bb A", "A": "Dm Dm Bb C Dm Dm Bb A", "B": "Gm Gm Dm Dm Bb C A A7",
                "A2": "Dm Dm Bb C Dm Dm Bb A", "B2": "Gm Gm Dm Dm Bb C A A7"},
        melody={
            "A": "D5:1.5 A4:.5 D5:1 E5:1 | F5:1.5 E5:.5 D5:1 C5:1 | D5:1 Bb4:1 F5:2 | E5:1 D5:.5 C5:.5 G4:2 |"
                 "D5:1.5 A4:.5 D5:1 F5:1 | A5:1.5 G5:.5 F5:1 E5:1 | D5:1 F5:1 Bb5:1 A5:1 | A5:2 C#5:1 E5:1",
            "B": "G5:1 F5:.5 G5:.5 Bb5:1 A5:1 | G5:2 D5:2 | F5:1 E5:.5 F5:.5 A5:1 D5:1 | D5:3 r:1 |"
                 "Bb4:1 D5:1 F5:1 Bb5:1 | C6:1 Bb5:.5 A5:.5 G5:1 E5:1 | E5:1 A5:1 C#6:1 A5:1 | G5:1 E5:1 C#5:1 A4:1",
        },
        melody_of={"A": "A", "B": "B", "A2": "A", "B2": "B"},
        lead={"A": (61, 0), "B": (56, 0), "A2": (56, 0), "B2": (61, 0)},
        parts=[
            dict(name="bass", program=33, style="root8", octave=2, volume=100, pan=64),
            dict(name="strings", program=48, style="ostinato", octave=4, volume=84, pan=36),
            dict(name="horns", program=60, style="pad", octave=3, volume=70, pan=92, skip=["intro"]),
            dict(name="timpani", program=47, style="downbeat", octave=2, volume=95, pan=64),
        ],
        drums=dict(kick="x.......x.......", snare="x..x..x.x.x.x..o", hat="o.o.o.o.o.o.o.o.",
                   fill=dict(snare="x.x.x.x.xxxxxxxx", crash="")),
    ),
    "bg_gameplay_2": dict(
        serial=7103, tempo=116, seed=3,
        sections=["intro", "A", "B", "A2", "B2"],
        chords={"intro": "Em Em C B", "A": "Em Em C D Em Em C B", "B": "Am Am Em Em C D B B7",
                "A2": "Em Em C D Em Em C B", "B2": "Am Am Em Em C D B B7"},
        melody={
            "A": "E5:.5 G5:.5 B5:1 A5:.5 G5:.5 E5:1 | D5:.5 E5:.5 G5:1 E5:2 | C5:.5 E5:.5 G5:1 C6:1 B5:1 |"
                 "A5:1 F#5:1 D5:2 | E5:.5 G5:.5 B5:1 D6:1 B5:1 | C6:.5 B5:.5 A5:1 G5:2 | E5:1 G5:1 C6:1 E6:1 |"
                 "D#6:2 B5:2",
            "B": "A5:1 C6:1 E6:1 C6:1 | B5:.5 A5:.5 G5:1 A5:2 | G5:1 B5:1 E6:1 B5:1 | A5:.5 G5:.5 F#5:1 E5:2 |"
                 "E5:1 G5:1 C6:1 E6:1 | D6:1 C6:.5 B5:.5 A5:1 F#5:1 | B5:1 D#6:1 F#6:1 D#6:1 | A5:1 F#5:1 D#5:1 B4:1",
        },
        melody_of={"A": "A", "B": "B", "A2": "A", "B2": "B"},
        lead={"A": (81, -12), "B": (81, -12), "A2": (29, -12), "B2": (81, -12)},
        parts=[
            dict(name="bass", program=38, style="pulse", octave=2, volume=105, pan=64),
            dict(name="guitar", program=28, style="offbeat", octave=4, volume=78, pan=30),
            dict(name="pad", program=89, style="pad", octave=4, volume=60, pan=96),
        ],
        drums=dict(kick="x.....x.x.......", snare="....x.......x...", hat="o-o-o-o-o-o-o-o-",
                   fill=dict(tom_hi="........x.x.....", tom_mid="............x...", tom_lo="..............x.")),
    ),
    "bg_ending": dict(
        serial=7104, tempo=80, seed=4,
        sections=["A", "B", "A2"],
        chords={"A": "F C Dm Bb F C Bb C", "B": "Dm Am Bb F Gm C F F", "A2": "F C Dm Bb F C Bb C"},
        melody={
            "A": "A4:1 C5:1 F5:1.5 E5:.5 | E5:1 D5:1 C5:2 | D5:1 F5:1 A5:1.5 G5:.5 | F5:1 D5:1 Bb4:2 |"
                 "A4:1 C5:1 F5:1 A5:1 | G5:1.5 F5:.5 E5:1 C5:1 | D5:1 F5:1 G5:1 E5:1 | G5:3 r:1",
            "B": "F5:1 E5:1 D5:1 A4:1 | C5:1 E5:1 A5:2 | Bb5:1 A5:1 G5:1 F5:1 | A5:2 F5:2 |"
                 "G5:1 Bb5:1 D6:1 Bb5:1 | A5:1 G5:1 E5:1 C5:1 | F5:1 A5:1 C6:1 A5:1 | F5:3 r:1",
        },
        melody_of={"A": "A", "B": "B", "A2": "A"},
        lead={"A": (60, 0), "B": (68, 0), "A2": (73, 12)},
        parts=[
            dict(name="bass", program=43, style="whole", octave=2, volume=85, pan=64),
            dict(name="piano", program=0, style="arp", octave=4, volume=82, pan=44),
            dict(name="strings", program=49, style="pad", octave=4, volume=66, pan=84),
        ],
        drums=None,
    ),
}


# ----------------------------------------------------------------------------- music theory

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITY = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11),
           "dim": (0, 3, 6), "sus4": (0, 5, 7)}


def pitch(name):
    """'C#5' -> MIDI number (C4 = 60)."""
    letter, rest = name[0], name[1:]
    acc = 0
    while rest and rest[0] in "#b":
        acc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NOTE[letter] + acc


def chord(symbol):
    """'Bb' -> (root pitch class, intervals)."""
    root = symbol[0]
    rest = symbol[1:]
    acc = 0
    if rest[:1] in ("#", "b"):
        acc = 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return (NOTE[root] + acc) % 12, QUALITY[rest]


def parse_melody(text):
    notes = []
    beat = 0.0
    for token in text.replace("|", " ").split():
        name, length = token.split(":")
        length = float(length)
        if name != "r":
            notes.append((beat, length, pitch(name)))
        beat += length
    return notes, beat


# ----------------------------------------------------------------------------- accompaniment

def chord_tones(symbol, octave):
    root, iv = chord(symbol)
    base = 12 * (octave + 1) + root
    return [base + i for i in iv]


def accompany(style, symbol, octave, bar_start, rng):
    """Notes (start, length, pitch, velocity) of one bar in the given style."""
    tones = chord_tones(symbol, octave)
    root = tones[0]
    v = lambda base: base + rng.randint(-6, 6)
    out = []
    if style == "walk":
        seq = [root, tones[1] if len(tones) > 1 else root + 4, tones[2], root + 12 - 1]
        for k, p in enumerate(seq):
            out.append((bar_start + k, 0.9, p, v(95 if k == 0 else 82)))
    elif style == "root8":
        for k in range(8):
            p = root + (12 if k in (3, 7) else 0)
            out.append((bar_start + k * 0.5, 0.45, p, v(100 if k % 2 == 0 else 80)))
    elif style == "pulse":
        for step in (0, 1.5, 2, 3, 3.5):
            out.append((bar_start + step, 0.4, root + (12 if step == 3.5 else 0), v(100)))
    elif style == "whole":
        out.append((bar_start, 3.9, root, v(80)))
    elif style == "pad":
        for p in tones[:3]:
            out.append((bar_start, 4.0, p + 12 if p < 12 * (octave + 1) + 2 else p, v(62)))
    elif style == "pluck":
        for step, idx in ((0, 0), (1, 1), (1.5, 2), (2, 0), (3, 1), (3.5, 2)):
            out.append((bar_start + step, 0.35, tones[idx] + 12, v(78)))
    elif style == "ostinato":
        pattern = [0, 2, 1, 2, 0, 2, 1, 2]
        for k, idx in enumerate(pattern):
            out.append((bar_start + k * 0.5, 0.45, tones[idx % len(tones)] + (12 if k == 6 else 0), v(86 if k % 2 == 0 else 70)))
    elif style == "offbeat":
        for k in range(8):
            if k % 2 == 1:
                for p in tones[:3]:
                    out.append((bar_start + k * 0.5, 0.2, p + 12, v(75)))
    elif style == "arp":
        seq = [0, 1, 2, 3, 4, 3, 2, 1]
        ext = tones[:3] + [tones[0] + 12, tones[1] + 12]
        for k, idx in enumerate(seq):
            out.append((bar_start + k * 0.5, 1.2, ext[idx], v(70 if k else 82)))
    elif style == "downbeat":
        out.append((bar_start, 1.0, root, v(100)))
    else:
        raise ValueError(style)
    return out


def drum_bar(patterns, bar_start, rng):
    out = []
    for name, steps in patterns.items():
        note = DRUMS[name]
        for k, c in enumerate(steps):
            if c == ".":
                continue
            vel = {"x": 112, "o": 88, "-": 52}[c] + rng.randint(-5, 5)
            out.append((bar_start + k * 0.25, 0.2, note, vel))
    return out


# ----------------------------------------------------------------------------- arrangement

def arrange(track):
    rng = random.Random(track["seed"])
    tracks = {p["name"]: [] for p in track["parts"]}
    leads = {}
    drums = []
    beat = 0.0
    for section in track["sections"]:
        bars = track["chords"][section].split()
        for b, symbol in enumerate(bars):
            bar_start = beat + b * BEATS_PER_BAR
            for p in track["parts"]:
                if section in p.get("skip", []):
                    continue
                tracks[p["name"]] += accompany(p["style"], symbol, p["octave"], bar_start, rng)
            if track["drums"]:
                pats = {k: v for k, v in track["drums"].items() if k != "fill"}
                if b == len(bars) - 1:
                    pats.update({k: v for k, v in track["drums"]["fill"].items() if v})
                if section == "intro" and b < 2:
                    pats = {k: v for k, v in pats.items() if k in ("hat", "shaker", "kick")}
                drums += drum_bar(pats, bar_start, rng)
                if b == 0 and section != "intro":
                    drums.append((bar_start, 1.0, DRUMS["crash"], 96))
        mel = track["melody_of"].get(section)
        if mel:
            program, transpose = track["lead"][section]
            notes, length = parse_melody(track["melody"][mel])
            assert abs(length - len(bars) * BEATS_PER_BAR) < 1e-6, (section, length)
            leads.setdefault(program, [])
            for start, ln, p in notes:
                leads[program].append((beat + start, ln * 0.95, p + transpose, 100 + rng.randint(-6, 6)))
        beat += len(bars) * BEATS_PER_BAR
    midi_tracks = []
    ch = 0
    for p in track["parts"]:
        midi_tracks.append(dict(channel=ch, program=p["program"], volume=p["volume"], pan=p["pan"], reverb=50,
                                notes=tracks[p["name"]]))
        ch += 1
    for program, notes in sorted(leads.items()):
        midi_tracks.append(dict(channel=ch, program=program, volume=110, pan=64, reverb=60, chorus=20, notes=notes))
        ch += 1
        if ch == 9:
            ch += 1
    if drums:
        midi_tracks.append(dict(channel=9, program=0, volume=96, pan=64, reverb=30, notes=drums))
    return midi_tracks, beat


def render(track):
    tracks, beats = arrange(track)
    midi = A.midi_bytes(track["tempo"], tracks, beats + TAIL_BEATS)
    stereo = A.render_midi(midi, gain=0.5)
    loop = A.samples(beats * 60.0 / track["tempo"])
    tail = A.samples(TAIL_BEATS * 60.0 / track["tempo"])
    if len(stereo) < loop + tail:
        stereo = np.vstack([stereo, np.zeros((loop + tail - len(stereo), 2))])
    out = stereo[:loop].copy()
    out[:tail] += stereo[loop:loop + tail]   # what rings past the end belongs to the next pass
    return A.normalise(out, **LOUDNESS)


def main():
    root = outmod.parse_root(__doc__.splitlines()[0])
    for name, track in TRACKS.items():
        signal = render(track)
        A.encode_ogg(signal, root + "/Audios/Musics/%s.ogg" % name, track["serial"], quality=3)
        print("music: %s %.1f s" % (name, len(signal) / float(A.RATE)))


if __name__ == "__main__":
    sys.exit(main())
