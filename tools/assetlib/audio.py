"""Sound building blocks: oscillators, noise, envelopes, spectral filters, loudness, WAV.

Signals are numpy float64 arrays at RATE samples per second, mono (n,) or stereo (n, 2),
nominally within -1..1. Random noise always comes from a seeded generator so every run
produces the same samples.
"""
import os
import struct
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100


def seconds(n):
    return n / float(RATE)


def samples(t):
    return int(round(t * RATE))


def timeline(duration):
    return np.arange(samples(duration)) / float(RATE)


# ----------------------------------------------------------------------------- oscillators

def phase_of(freq, duration):
    """Running phase (cycles) for a frequency that may be a number or an array per sample."""
    n = samples(duration)
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,)) if np.ndim(freq) == 0 else np.asarray(freq, float)[:n]
    return np.cumsum(f) / RATE


def sweep(f0, f1, duration, curve="exp"):
    """A frequency glide from f0 to f1 over the duration."""
    t = np.linspace(0.0, 1.0, samples(duration), endpoint=False)
    if curve == "exp":
        return f0 * (f1 / f0) ** t
    return f0 + (f1 - f0) * t


def osc(freq, duration, shape="sine", duty=0.5):
    ph = phase_of(freq, duration) % 1.0
    if shape == "sine":
        return np.sin(2 * np.pi * ph)
    if shape == "square":
        return np.where(ph < duty, 1.0, -1.0)
    if shape == "saw":
        return 2.0 * ph - 1.0
    if shape == "tri":
        return 4.0 * np.abs(ph - 0.5) - 1.0
    raise ValueError(shape)


def noise(duration, seed):
    return np.random.default_rng(seed).uniform(-1.0, 1.0, samples(duration))


# ----------------------------------------------------------------------------- envelopes

def env_ad(duration, attack, decay_rate):
    """Fast attack then exponential decay (decay_rate in 1/s)."""
    t = timeline(duration)
    a = np.clip(t / max(attack, 1e-4), 0.0, 1.0)
    return a * np.exp(-decay_rate * np.maximum(0.0, t - attack))


def env_adsr(duration, attack, decay, sustain, release):
    n = samples(duration)
    t = timeline(duration)
    e = np.full(n, sustain, dtype=float)
    e = np.where(t < attack, t / max(attack, 1e-4), e)
    dmask = (t >= attack) & (t < attack + decay)
    e[dmask] = 1.0 - (1.0 - sustain) * (t[dmask] - attack) / max(decay, 1e-4)
    rel_start = duration - release
    rmask = t >= rel_start
    e[rmask] *= np.clip(1.0 - (t[rmask] - rel_start) / max(release, 1e-4), 0.0, 1.0)
    return e


def fade(signal, fade_in=0.002, fade_out=0.01):
    """Short ramps at both ends so a clip never starts or stops with a click."""
    out = np.array(signal, dtype=float)
    n_in, n_out = max(1, samples(fade_in)), max(1, samples(fade_out))
    ramp_in = np.linspace(0.0, 1.0, n_in)
    ramp_out = np.linspace(1.0, 0.0, n_out)
    if out.ndim == 1:
        out[:n_in] *= ramp_in
        out[-n_out:] *= ramp_out
    else:
        out[:n_in] *= ramp_in[:, None]
        out[-n_out:] *= ramp_out[:, None]
    return out


# ----------------------------------------------------------------------------- filters

def spectral(signal, response):
    """Filters a mono signal by a gain curve over frequency (response(freqs) -> gains)."""
    n = len(signal)
    size = 1 << int(np.ceil(np.log2(max(2, n * 2))))
    spectrum = np.fft.rfft(signal, size)
    freqs = np.fft.rfftfreq(size, 1.0 / RATE)
    spectrum *= response(freqs)
    return np.fft.irfft(spectrum, size)[:n]


def lowpass(signal, cutoff, order=2):
    return spectral(signal, lambda fr: 1.0 / np.sqrt(1.0 + (fr / cutoff) ** (2 * order)))


def highpass(signal, cutoff, order=2):
    return spectral(signal, lambda fr: 1.0 / np.sqrt(1.0 + (cutoff / np.maximum(fr, 1e-3)) ** (2 * order)))


def bandpass(signal, low, high, order=2):
    return highpass(lowpass(signal, high, order), low, order)


def formants(signal, peaks):
    """Vowel colour: sum of resonant bumps, peaks = [(freq, width, gain)]."""
    def resp(fr):
        g = np.zeros_like(fr)
        for centre, width, gain in peaks:
            g += gain / (1.0 + ((fr - centre) / width) ** 2)
        return g
    return spectral(signal, resp)


# ----------------------------------------------------------------------------- mixing

def pad_to(signal, duration):
    n = samples(duration)
    out = np.zeros(n)
    m = min(n, len(signal))
    out[:m] = signal[:m]
    return out


def place(track, signal, at, gain=1.0):
    """Adds signal into track starting at time `at` (seconds); the track grows as needed."""
    start = samples(at)
    end = start + len(signal)
    if end > len(track):
        track = np.concatenate([track, np.zeros(end - len(track))])
    track[start:end] += gain * signal
    return track


def trim_tail(signal, threshold_db=-50.0, keep=0.05):
    """Cuts the silence after the last sample louder than threshold_db (relative to the
    peak), keeping `keep` seconds of it."""
    x = np.asarray(signal)
    mono = np.abs(x if x.ndim == 1 else x.max(axis=1))
    peak = float(mono.max()) or 1.0
    loud = np.nonzero(mono > peak * 10 ** (threshold_db / 20.0))[0]
    end = (loud[-1] if len(loud) else 0) + samples(keep)
    return x[:min(len(x), end)]


def rms(signal):
    return float(np.sqrt(np.mean(np.square(signal)))) if len(signal) else 0.0


def normalise(signal, peak_db=-1.0, rms_db=-16.0):
    """Brings a clip to a common loudness: the RMS over its loud part reaches rms_db unless
    that would push the peak above peak_db."""
    x = np.asarray(signal, dtype=float)
    peak = float(np.max(np.abs(x))) or 1.0
    mono = x if x.ndim == 1 else x.mean(axis=1)
    block = max(1, samples(0.02))
    frames = len(mono) // block
    if frames > 0:
        energies = np.sqrt(np.mean(np.square(mono[:frames * block].reshape(frames, block)), axis=1))
        loud = energies[energies > 0.1 * energies.max()] if energies.max() > 0 else energies
        level = float(np.sqrt(np.mean(np.square(loud)))) if len(loud) else rms(mono)
    else:
        level = rms(mono)
    gain_peak = 10 ** (peak_db / 20.0) / peak
    gain_rms = 10 ** (rms_db / 20.0) / max(level, 1e-9)
    return x * min(gain_peak, gain_rms)


def to_int16(signal):
    return np.clip(np.round(np.asarray(signal) * 32767.0), -32768, 32767).astype("<i2")


def write_wav(file_path, signal):
    """16-bit PCM WAV at RATE; mono for (n,), stereo for (n, 2)."""
    os.makedirs(os.path.dirname(file_path), exist_ok=True)
    data = to_int16(signal)
    channels = 1 if data.ndim == 1 else data.shape[1]
    with wave.open(file_path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def read_wav(file_path):
    with wave.open(file_path, "rb") as w:
        raw = w.readframes(w.getnframes())
        ch = w.getnchannels()
        data = np.frombuffer(raw, dtype="<i2").astype(float) / 32768.0
        return (data if ch == 1 else data.reshape(-1, ch)), w.getframerate(), ch, w.getsampwidth()


# ----------------------------------------------------------------------------- MIDI and soundfont

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
TICKS = 480  # per quarter note


def _vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    return bytes(reversed(out))


def midi_bytes(tempo_bpm, tracks, end_beats):
    """A type-1 MIDI file. tracks: list of dict(channel, program, volume, pan, reverb,
    notes=[(start_beat, length_beats, pitch, velocity)]). end_beats: length of the piece."""
    chunks = []
    tempo = int(round(60000000 / tempo_bpm))
    meta = b"\x00\xff\x51\x03" + struct.pack(">I", tempo)[1:] + b"\x00\xff\x58\x04\x04\x02\x18\x08"
    meta += _vlq(int(end_beats * TICKS)) + b"\xff\x2f\x00"
    chunks.append(meta)
    for tr in tracks:
        ch = tr["channel"]
        events = []
        for start, length, pitch, vel in tr["notes"]:
            on = int(round(start * TICKS))
            off = int(round((start + length) * TICKS)) - 1
            events.append((on, 1, bytes([0x90 | ch, pitch, max(1, min(127, vel))])))
            events.append((max(on + 1, off), 0, bytes([0x80 | ch, pitch, 0])))
        events.sort(key=lambda e: (e[0], e[1], e[2]))
        data = bytearray()
        head = [bytes([0xC0 | ch, tr.get("program", 0)]), bytes([0xB0 | ch, 7, tr.get("volume", 100)]),
                bytes([0xB0 | ch, 10, tr.get("pan", 64)]), bytes([0xB0 | ch, 91, tr.get("reverb", 40)]),
                bytes([0xB0 | ch, 93, tr.get("chorus", 0)])]
        for h in head:
            data += b"\x00" + h
        now = 0
        for tick, _, ev in events:
            data += _vlq(tick - now) + ev
            now = tick
        end = int(end_beats * TICKS)
        data += _vlq(max(0, end - now)) + b"\xff\x2f\x00"
        chunks.append(bytes(data))
    out = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TICKS)
    for c in chunks:
        out += b"MTrk" + struct.pack(">I", len(c)) + c
    return out


def render_midi(midi, gain=0.5):
    """Renders MIDI bytes with the General MIDI soundfont; returns stereo float samples."""
    with tempfile.TemporaryDirectory() as tmp:
        mid = os.path.join(tmp, "in.mid")
        raw = os.path.join(tmp, "out.raw")
        with open(mid, "wb") as fh:
            fh.write(midi)
        subprocess.run(["fluidsynth", "-ni", "-q", "-g", "%g" % gain, "-r", str(RATE), "-T", "raw", "-O", "float",
                        "-o", "synth.reverb.active=1", "-o", "synth.chorus.active=1", "-F", raw, SOUNDFONT, mid],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        data = np.fromfile(raw, dtype="<f4").astype(float)
    return data.reshape(-1, 2)


def encode_ogg(signal, file_path, serial, quality=4):
    """Ogg Vorbis through oggenc with a fixed stream serial number, so output is repeatable."""
    os.makedirs(os.path.dirname(file_path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        write_wav(wav, signal)
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "--serial", str(serial), "-o", file_path, wav], check=True)
