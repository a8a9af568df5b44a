#!/usr/bin/python3
"""Synthesises the sound effects: resources/Audios/Sounds/<name>.wav (16-bit, 44.1 kHz, mono).

Most effects are built from oscillators, seeded noise and spectral filters; the short
musical cues (victory, defeat, unlock, "go") are rendered from note lists with the General
MIDI soundfont. Every clip is brought to a common loudness (LOUDNESS) and gets short fades
so it never clicks.

Shot sounds follow the game's names: UnitShoots/snd_unitShoot_<id> and, for the
in-battle upgrade, UnitShoots/snd_unitShoot_<id>_upgraded.
"""
import sys

import numpy as np

from assetlib import audio as A
from assetlib import out as outmod

# Common loudness: peak ceiling and target RMS of the loud part, dBFS.
LOUDNESS = dict(peak_db=-1.0, rms_db=-15.0)
QUIET = dict(peak_db=-3.0, rms_db=-22.0)   # ambient loops and soft interface cues

# Shot sounds: noise band (Hz), body decay (1/s), thump pitch (Hz) and length (s) per unit kind.
SHOTS = {
    "01": dict(kind="crack", band=(900, 5000), decay=28, thump=140, length=0.22),
    "02": dict(kind="flame", band=(200, 2500), decay=5, thump=0, length=0.55),
    "03": dict(kind="crack", band=(700, 6000), decay=14, thump=110, length=0.55, echo=0.12),
    "04": dict(kind="crack", band=(300, 4000), decay=11, thump=80, length=0.4),
    "05": dict(kind="rocket", band=(300, 3000), decay=4, thump=70, length=0.7),
    "06": dict(kind="zap", band=(1500, 8000), decay=9, thump=0, length=0.32),
    "07": dict(kind="boom", band=(80, 1800), decay=7, thump=55, length=0.6),
    "08": dict(kind="crack", band=(1200, 6000), decay=40, thump=180, length=0.13),
}

# Zombie groans: (start pitch, end pitch in Hz, vowel formants, length s).
GROANS = {
    "1": (130, 85, [(600, 90, 1.0), (1000, 120, 0.6), (2400, 200, 0.25)], 0.85),
    "2": (160, 95, [(400, 80, 1.0), (800, 110, 0.7), (2600, 220, 0.2)], 0.75),
    "3": (115, 70, [(750, 100, 1.0), (1200, 140, 0.5), (2500, 200, 0.2)], 0.95),
}

# Musical cues: tempo, notes (start beat, beats, MIDI pitch, velocity) per GM program.
CUES = {
    "snd_victory_2": (140, [
        (56, [(0, .5, 67, 110), (.5, .5, 72, 115), (1, .5, 76, 118), (1.5, 1.5, 79, 122), (3, .5, 76, 110),
              (3.5, 2.5, 79, 125)]),
        (60, [(1.5, 1.5, 67, 90), (3.5, 2.5, 72, 95)]),
        (47, [(0, .5, 48, 100), (1.5, .5, 48, 110), (3.5, 1, 43, 120)]),
    ], 6.5),
    "snd_defeat": (90, [
        (57, [(0, 1, 67, 100), (1, 1, 66, 95), (2, 1, 65, 95), (3, 3, 64, 100)]),
        (58, [(0, 1, 55, 80), (1, 1, 54, 80), (2, 1, 53, 80), (3, 3, 52, 85)]),
    ], 6.5),
    "snd_unlockUnit": (130, [
        (56, [(0, .33, 72, 105), (.33, .33, 76, 108), (.66, .33, 79, 110), (1, 2, 84, 120)]),
        (9, [(1, 2, 96, 90), (1.5, 1.5, 91, 80)]),
    ], 3.5),
    "snd_specialDialog": (100, [
        (8, [(0, .25, 84, 100), (.25, .25, 88, 100), (.5, .25, 91, 100), (.75, 1.5, 96, 110)]),
        (48, [(0, 2.5, 60, 70), (0, 2.5, 64, 70), (0, 2.5, 67, 70)]),
    ], 3.0),
    "snd_go": (120, [
        (61, [(0, 1.2, 60, 120), (0, 1.2, 64, 120), (0, 1.2, 67, 120), (0, 1.2, 72, 125)]),
    ], 1.6),
    "snd_getReward": (150, [
        (9, [(0, .25, 84, 100), (.25, .25, 88, 105), (.5, .25, 91, 110), (.75, 1.25, 96, 120)]),
    ], 2.2),
}


# ----------------------------------------------------------------------------- recipes

def thump(freq, length, decay=18.0):
    return A.osc(A.sweep(freq, freq * 0.45, length), length) * A.env_ad(length, 0.002, decay)


def shot(recipe, upgraded, seed):
    L = recipe["length"] * (1.25 if upgraded else 1.0)
    lo, hi = recipe["band"]
    n = A.noise(L, seed)
    kind = recipe["kind"]
    if kind == "crack":
        body = A.bandpass(n, lo, hi) * A.env_ad(L, 0.001, recipe["decay"])
        x = body + 0.8 * thump(recipe["thump"], L)
        if recipe.get("echo"):
            x = A.place(x, 0.35 * body, recipe["echo"])[:A.samples(L)]
    elif kind == "flame":
        roar = A.lowpass(n, 1800) * A.env_adsr(L, 0.04, 0.1, 0.7, 0.25)
        flutter = 1.0 + 0.35 * A.osc(23.0, L)
        x = roar * flutter + 0.3 * A.bandpass(A.noise(L, seed + 1), 2500, 6000) * A.env_ad(L, 0.01, 12)
    elif kind == "rocket":
        hiss = A.bandpass(n, lo, hi) * A.env_adsr(L, 0.02, 0.2, 0.5, 0.3)
        whoosh = A.spectral(A.noise(L, seed + 2), lambda fr: np.exp(-((fr - 900.0) / 600.0) ** 2)) * A.env_ad(L, 0.05, 3)
        x = hiss + whoosh + 1.2 * thump(recipe["thump"], L, 9)
    elif kind == "zap":
        f = 220.0 + 180.0 * A.noise(L, seed + 3)
        buzz = A.osc(A.lowpass(f, 60), L, "saw") * A.env_ad(L, 0.003, recipe["decay"])
        crackle = A.bandpass(n * (np.random.default_rng(seed).random(A.samples(L)) < 0.04), lo, 7000) * 2.0
        x = 0.7 * buzz + crackle * A.env_ad(L, 0.001, 6)
    else:  # boom
        x = A.lowpass(n, hi) * A.env_ad(L, 0.002, recipe["decay"]) + 1.5 * thump(recipe["thump"], L, 6)
    if upgraded:
        x = x + 0.5 * thump(max(45.0, recipe.get("thump") or 90) * 0.8, L, 8) + \
            0.25 * A.osc(A.sweep(1800, 900, L), L) * A.env_ad(L, 0.002, 20)
    return A.normalise(A.fade(x), **LOUDNESS)


def groan(p0, p1, vowel, L, seed):
    f = A.sweep(p0, p1, L) * (1.0 + 0.03 * A.osc(5.5, L))
    src = A.osc(f, L, "saw") + 0.3 * A.noise(L, seed)
    voice = A.formants(src, vowel) * A.env_adsr(L, 0.06, 0.2, 0.8, 0.35)
    squelch = A.lowpass(A.noise(L, seed + 7), 500) * A.env_ad(L, 0.01, 10)
    return A.normalise(A.fade(voice + 0.6 * squelch), **LOUDNESS)


def click():
    L = 0.06
    x = A.osc(A.sweep(1400, 700, L), L, "sine") * A.env_ad(L, 0.001, 70)
    x += 0.3 * A.highpass(A.noise(L, 1), 3000) * A.env_ad(L, 0.0005, 200)
    return A.normalise(A.fade(x, 0.001, 0.005), **LOUDNESS)


def bell(freq, L, decay=6.0):
    x = np.zeros(A.samples(L))
    for mult, amp in ((1.0, 1.0), (2.76, 0.4), (5.4, 0.2), (8.9, 0.1)):
        x += amp * A.osc(freq * mult, L) * A.env_ad(L, 0.002, decay * (1 + mult * 0.3))
    return x


def coin():
    L = 0.4
    x = A.place(bell(1568, L, 8) * 0.8, bell(2093, L - 0.07, 7), 0.07)[:A.samples(L)]
    return A.normalise(A.fade(x), **LOUDNESS)


def buy():
    L = 0.6
    x = A.place(bell(1318, L, 6), bell(1760, L - 0.1, 5), 0.1)[:A.samples(L)]
    jingle = A.highpass(A.noise(L, 4), 5000) * A.env_ad(L, 0.005, 14)
    return A.normalise(A.fade(x + 0.4 * jingle), **LOUDNESS)


def explosion(seed=5, L=1.4):
    n = A.noise(L, seed)
    body = A.lowpass(n, 900) * A.env_ad(L, 0.005, 3.2)
    crack = A.bandpass(A.noise(L, seed + 1), 1500, 6000) * A.env_ad(L, 0.001, 22)
    sub = A.osc(A.sweep(70, 30, L), L) * A.env_ad(L, 0.003, 4)
    return A.normalise(A.fade(body + 0.5 * crack + 1.4 * sub), **LOUDNESS)


def freeze():
    L = 0.9
    rng = np.random.default_rng(9)
    x = np.zeros(A.samples(L))
    for k in range(9):
        start = k * 0.05
        tone = A.osc(rng.uniform(2500, 6500), L - start) * A.env_ad(L - start, 0.003, 7)
        x = A.place(x, 0.4 * tone, start)[:A.samples(L)]
    crackle = A.highpass(A.noise(L, 10), 4000) * A.env_ad(L, 0.01, 5)
    return A.normalise(A.fade(x + 0.5 * crackle), **LOUDNESS)


def countdown_bomb():
    L = 0.85
    x = np.zeros(A.samples(L))
    for t in (0.0, 0.22, 0.4, 0.54, 0.65, 0.74):
        beep = A.osc(1250, 0.05, "square") * A.env_ad(0.05, 0.001, 40)
        x = A.place(x, A.lowpass(beep, 4000), t)[:A.samples(L)]
    return A.normalise(A.fade(x), **LOUDNESS)


def whoosh(L, f0, f1, seed, quiet=False):
    n = A.noise(L, seed)
    t = np.linspace(0, 1, A.samples(L))
    # a moving band: filter in short blocks by mixing two fixed bands by the sweep position
    lo_band = A.bandpass(n, f0 * 0.7, f0 * 1.6)
    hi_band = A.bandpass(n, f1 * 0.7, f1 * 1.6)
    x = (lo_band * (1 - t) + hi_band * t) * np.sin(np.pi * t) ** 1.5
    return A.normalise(A.fade(x), **(QUIET if quiet else LOUDNESS))


def level_title():
    L = 0.9
    w = whoosh(0.5, 400, 2400, 12)
    chime = bell(1046, 0.6, 5) + 0.7 * bell(1568, 0.6, 5)
    x = A.place(A.pad_to(w, L) * 0.7, chime * 0.6, 0.3)[:A.samples(L)]
    return A.normalise(A.fade(x), **LOUDNESS)


def show_star():
    L = 0.6
    x = bell(1760, L, 5) + 0.5 * bell(2637, L, 6)
    sparkle = A.highpass(A.noise(L, 14), 6000) * A.env_ad(L, 0.002, 9)
    return A.normalise(A.fade(x + 0.3 * sparkle), **LOUDNESS)


def airplane():
    L = 2.6
    t = A.timeline(L)
    doppler = 1.0 + 0.12 * np.tanh((L / 2 - t) * 2.0)
    engine = A.osc(92.0 * doppler, L, "saw") + 0.5 * A.osc(184.0 * doppler, L, "square", 0.3)
    engine *= 0.65 + 0.35 * A.osc(24.0, L)
    body = A.lowpass(engine, 1500) + 0.3 * A.lowpass(A.noise(L, 15), 2500)
    shape = np.sin(np.pi * t / L) ** 1.2
    return A.normalise(A.fade(body * shape, 0.05, 0.1), **LOUDNESS)


def transition():
    L = 0.65
    rumble = A.lowpass(A.noise(L, 16), 300) * A.env_adsr(L, 0.05, 0.2, 0.6, 0.15)
    clunk = A.lowpass(A.noise(0.12, 17), 1200) * A.env_ad(0.12, 0.001, 40) + thump(90, 0.12, 30)
    x = A.place(A.pad_to(rumble, L), clunk, L - 0.14)[:A.samples(L)]
    return A.normalise(A.fade(x), **LOUDNESS)


def unit_dead():
    L = 0.6
    voice = A.formants(A.osc(A.sweep(240, 120, L), L, "saw"), [(700, 100, 1.0), (1200, 150, 0.5)])
    voice *= A.env_adsr(L, 0.01, 0.1, 0.6, 0.3)
    thud = A.place(np.zeros(A.samples(L)), thump(70, 0.3, 14) + 0.4 * A.lowpass(A.noise(0.3, 18), 600) *
                   A.env_ad(0.3, 0.001, 20), 0.3)[:A.samples(L)]
    return A.normalise(A.fade(0.7 * voice + thud), **LOUDNESS)


def dry_click(seed):
    return A.bandpass(A.noise(0.03, seed), 2000, 7000) * A.env_ad(0.03, 0.0005, 160)


def need_reload():
    L = 0.45
    x = np.zeros(A.samples(L))
    x = A.place(x, dry_click(19), 0.0)
    x = A.place(x, dry_click(20), 0.12)
    beep = A.osc(520, 0.16, "tri") * A.env_adsr(0.16, 0.005, 0.03, 0.7, 0.05)
    x = A.place(x, 0.6 * beep, 0.26)[:A.samples(L)]
    return A.normalise(A.fade(x), **LOUDNESS)


def reload():
    L = 0.7
    x = np.zeros(A.samples(L))
    x = A.place(x, A.bandpass(A.noise(0.05, 21), 800, 5000) * A.env_ad(0.05, 0.001, 90), 0.02)
    slide = A.bandpass(A.noise(0.18, 22), 1500, 4500) * A.env_adsr(0.18, 0.02, 0.05, 0.5, 0.05)
    x = A.place(x, 0.5 * slide, 0.18)
    x = A.place(x, A.bandpass(A.noise(0.06, 23), 600, 4000) * A.env_ad(0.06, 0.001, 70) + 0.5 * thump(300, 0.06, 60), 0.5)
    return A.normalise(A.fade(x[:A.samples(L)]), **LOUDNESS)


def unit_set(pitch, seed):
    L = 0.35
    x = thump(pitch, L, 16) + 0.5 * A.lowpass(A.noise(L, seed), 1200) * A.env_ad(L, 0.001, 30)
    x = A.place(x, 0.35 * bell(pitch * 8, 0.2, 18), 0.04)[:A.samples(L)]
    return A.normalise(A.fade(x), **LOUDNESS)


def ready():
    L = 1.1
    t = A.timeline(L)
    roll = A.bandpass(A.noise(L, 24), 1500, 7000) * (0.6 + 0.4 * (A.osc(18.0, L) > 0)) * (0.2 + 0.8 * t / L)
    rise = A.osc(A.sweep(300, 600, L), L, "tri") * 0.35 * (t / L)
    x = roll * np.clip((L - t) / 0.05, 0, 1) + rise
    return A.normalise(A.fade(x), **LOUDNESS)


def enemy05_attack():
    L = 0.45
    w = whoosh(0.35, 500, 1800, 25)
    grunt = A.formants(A.osc(A.sweep(140, 100, 0.2), 0.2, "saw"), [(500, 90, 1.0), (900, 120, 0.5)]) * \
        A.env_adsr(0.2, 0.01, 0.05, 0.6, 0.08)
    x = A.place(A.pad_to(w, L) * 0.8, grunt, 0.0)[:A.samples(L)]
    return A.normalise(A.fade(x), **LOUDNESS)


def jam_loop():
    """The jamming zombie's device: static with a pulsing tone; 2.0 s, loops without a seam
    (every part repeats a whole number of times in the clip)."""
    L = 2.0
    n = A.noise(L, 26)
    spectrum = np.fft.rfft(n)
    freqs = np.fft.rfftfreq(len(n), 1.0 / A.RATE)
    spectrum *= 1.0 / np.sqrt(1.0 + ((freqs - 2500.0) / 1500.0) ** 2)
    static = np.fft.irfft(spectrum, len(n))   # circular filtering keeps the loop seamless
    pulse = (A.osc(4.0, L) > 0.0) * A.osc(880.0, L) * 0.35
    wobble = A.osc(440.0, L, "square") * (A.osc(2.0, L) > 0.6) * 0.15
    return A.normalise(static * 0.6 + pulse + wobble, **QUIET)


def upgrade_charge():
    L = 1.1
    x = A.osc(A.sweep(300, 1200, L), L, "tri") * A.env_adsr(L, 0.05, 0.1, 0.8, 0.1)
    x += 0.3 * A.osc(A.sweep(600, 2400, L), L, "sine") * A.env_adsr(L, 0.05, 0.1, 0.7, 0.1)
    return A.normalise(A.fade(x), **QUIET)


def bullet_hit():
    L = 0.16
    x = thump(180, L, 30) + 0.5 * A.bandpass(A.noise(L, 27), 600, 3000) * A.env_ad(L, 0.001, 45)
    return A.normalise(A.fade(x), **LOUDNESS)


def show_hide_dialog():
    return whoosh(0.28, 600, 2600, 28, quiet=True)


def cue(name):
    tempo, parts, length = CUES[name]
    tracks = []
    for ch, (program, notes) in enumerate(parts):
        tracks.append(dict(channel=ch if ch < 9 else ch + 1, program=program, volume=110, reverb=50, notes=notes))
    x = A.render_midi(A.midi_bytes(tempo, tracks, length * tempo / 60.0 + 0.5), gain=0.6).mean(axis=1)
    x = A.trim_tail(x[:A.samples(length)], -45.0, 0.1)
    return A.normalise(A.fade(x, 0.002, 0.25), **LOUDNESS)


# ----------------------------------------------------------------------------- main

def main():
    root = outmod.parse_root(__doc__.splitlines()[0])
    base = root + "/Audios/Sounds/"
    clips = {
        "snd_click": click(), "snd_buy": buy(), "snd_countdownBomb": countdown_bomb(),
        "snd_enemy05_attack": enemy05_attack(), "snd_explosion": explosion(), "snd_freeze": freeze(),
        "snd_getGold": coin(), "snd_ready": ready(), "snd_showHideDialog": show_hide_dialog(),
        "snd_showLevelTitle": level_title(), "snd_showStar": show_star(), "snd_skill03_airplane": airplane(),
        "snd_transition": transition(), "snd_unitDead": unit_dead(), "snd_unitNeedReload": need_reload(),
        "snd_unitReload": reload(), "snd_unitSet1": unit_set(110, 30), "snd_unitSet2": unit_set(135, 31),
        "snd_enemy09_jam": jam_loop(), "snd_upgradeCharge": upgrade_charge(), "snd_bulletHit": bullet_hit(),
    }
    for name in CUES:
        clips[name] = cue(name)
    for k, (p0, p1, vowel, L) in GROANS.items():
        clips["snd_zombieDead" + k] = groan(p0, p1, vowel, L, 40 + int(k))
    for uid, recipe in SHOTS.items():
        clips["UnitShoots/snd_unitShoot_" + uid] = shot(recipe, False, 50 + int(uid))
        clips["UnitShoots/snd_unitShoot_%s_upgraded" % uid] = shot(recipe, True, 60 + int(uid))
    for name, signal in sorted(clips.items()):
        A.write_wav(base + name + ".wav", signal)
    print("sounds: %d clips" % len(clips))


if __name__ == "__main__":
    sys.exit(main())
