#!/usr/bin/env python3
# Regenerate every sound in assets/sounds/ with:  python3 tools/make_sounds.py
# (Python's standard library, and oggenc from Debian's vorbis-tools; same bytes each run with the same libvorbis)
"""Synthesises the game's sound effects and music loops.

Everything is built from a few tiny instruments (band-limited wavetables, noise, one-pole filters and envelopes) so the
sounds stay soft and cartoonish rather than harsh. Randomness comes from seeded generators, and each sound is rendered
to 16-bit mono PCM (effects at 44.1 kHz, music at 22.05 kHz) and encoded as Ogg Vorbis with a fixed stream serial
number, so a rerun reproduces the committed files byte for byte. Ogg keeps the phone download small (the game fetches
every sound with the page); SDL_mixer plays it on the desktop and in the browser build alike.

Music loops render into a circular buffer, so note tails that run past the end wrap around to the start and the loop
joins seamlessly.
"""

import math
import os
import random
import struct
import subprocess
import tempfile
import wave

EFFECT_RATE = 44100
# The loops are soft pads and bass: less than a thousandth of their energy lies above 11 kHz, so half the effects' rate
# loses nothing one hears and halves what a phone downloads and decodes for them.
MUSIC_RATE = 22050
TABLE_SIZE = 2048

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")


# ---------------------------------------------------------------------------------------------------------------------
# Wavetables. Square and saw are summed from a handful of harmonics: the missing top end is what keeps them mellow.

def _table(harmonics):
    out = []
    for i in range(TABLE_SIZE):
        ph = 2.0 * math.pi * i / TABLE_SIZE
        out.append(sum(a * math.sin(n * ph) for n, a in harmonics))
    peak = max(abs(v) for v in out)
    return [v / peak for v in out]


SINE = _table([(1, 1.0)])
TRIANGLE = _table([(n, ((-1) ** ((n - 1) // 2)) / (n * n)) for n in range(1, 12, 2)])
SQUARE = _table([(n, 1.0 / n) for n in range(1, 10, 2)])
SAW = _table([(n, 1.0 / n) for n in range(1, 9)])
# A hollow pulse-ish tone for chiptune leads: odd harmonics plus a little even colour.
PULSE = _table([(1, 1.0), (2, 0.35), (3, 0.33), (4, 0.12), (5, 0.2), (7, 0.1)])
BELL = _table([(1, 1.0), (2, 0.45), (3, 0.2), (5, 0.12)])


def note_hz(name):
    """'A4' -> 440.0; sharps as 'C#5', flats as 'Eb3'."""
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    semis = names[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        semis += 1
        rest = rest[1:]
    elif rest[0] == "b":
        semis -= 1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + semis
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


# ---------------------------------------------------------------------------------------------------------------------
# Envelopes and voices

def adsr(t, dur, a, d, s, r):
    """Amplitude at time t for a note held for dur seconds, then released over r."""
    if t < 0.0:
        return 0.0
    if t < a:
        level = t / a
    elif t < a + d:
        level = 1.0 - (1.0 - s) * (t - a) / d
    else:
        level = s
    if t > dur:
        if t > dur + r:
            return 0.0
        # Release from whatever level was reached at the end of the hold.
        held = adsr(dur, dur, a, d, s, r)
        return held * (1.0 - (t - dur) / r)
    return level


def render_tone(buf, rate, start, freq, dur, table, amp, env=(0.005, 0.05, 0.7, 0.08), vibrato=0.0,
                vib_rate=5.5, glide_to=None, wrap=False, cutoff=None):
    """Adds one note to buf (a list of floats) starting at sample index start."""
    a, d, s, r = env
    total = int((dur + r) * rate)
    n = len(buf)
    phase = 0.0
    lp = 0.0
    lp_a = None
    if cutoff is not None:
        lp_a = 1.0 - math.exp(-2.0 * math.pi * cutoff / rate)
    for i in range(total):
        t = i / rate
        f = freq
        if glide_to is not None:
            f = freq * (glide_to / freq) ** min(1.0, t / max(dur, 1e-6))
        if vibrato:
            # Vibrato fades in so short notes stay steady.
            f *= 1.0 + vibrato * min(1.0, t / 0.15) * math.sin(2.0 * math.pi * vib_rate * t)
        phase += f / rate
        v = table[int(phase * TABLE_SIZE) % TABLE_SIZE]
        if lp_a is not None:
            lp += lp_a * (v - lp)
            v = lp
        v *= amp * adsr(t, dur, a, d, s, r)
        idx = start + i
        if wrap:
            buf[idx % n] += v
        elif idx < n:
            buf[idx] += v


def render_noise(buf, rate, start, dur, amp, rng, cutoff_from, cutoff_to=None, decay=None, attack=0.002,
                 highpass=False, wrap=False):
    """Filtered noise burst. Cutoff sweeps exponentially from cutoff_from to cutoff_to; decay is a time constant."""
    total = int(dur * rate)
    n = len(buf)
    lp = 0.0
    for i in range(total):
        t = i / rate
        frac = t / dur
        c = cutoff_from if cutoff_to is None else cutoff_from * (cutoff_to / cutoff_from) ** frac
        k = 1.0 - math.exp(-2.0 * math.pi * c / rate)
        x = rng.uniform(-1.0, 1.0)
        lp += k * (x - lp)
        v = (x - lp) if highpass else lp
        e = min(1.0, t / attack)
        if decay is not None:
            e *= math.exp(-t / decay)
        # Always land on silence at the end of the burst.
        e *= min(1.0, (dur - t) / 0.01)
        idx = start + i
        if wrap:
            buf[idx % n] += v * amp * e
        elif idx < n:
            buf[idx] += v * amp * e


def render_kick(buf, rate, start, amp, wrap=False, f0=140.0, f1=45.0, dur=0.22):
    total = int(dur * rate)
    n = len(buf)
    phase = 0.0
    for i in range(total):
        t = i / rate
        f = f1 + (f0 - f1) * math.exp(-t / 0.03)
        phase += f / rate
        e = math.exp(-t / 0.07) * min(1.0, t / 0.002) * min(1.0, (dur - t) / 0.01)
        v = math.sin(2.0 * math.pi * phase) * amp * e
        idx = start + i
        if wrap:
            buf[idx % n] += v
        elif idx < n:
            buf[idx] += v


# ---------------------------------------------------------------------------------------------------------------------
# Output

def finish(buf, rate, peak=0.85, fade=0.004):
    """Normalises, soft-limits and fades the edges so nothing clicks."""
    m = max(1e-9, max(abs(v) for v in buf))
    g = peak / m
    out = [math.tanh(v * g * 1.1) / math.tanh(1.1) for v in buf]
    if fade:
        nf = max(1, int(fade * rate))
        for i in range(min(nf, len(out))):
            w = i / nf
            out[i] *= w
            out[-1 - i] *= w
    return out


# Vorbis quality (-1..10): effects keep their attacks crisp; the loops are soft pads and bass, fine at a lower rate.
EFFECT_QUALITY = 3
MUSIC_QUALITY = 2


def write_sound(name, samples, rate, quality):
    """Writes `name` (.ogg) under OUT_DIR: the samples as 16-bit PCM, encoded by oggenc."""
    path = os.path.join(OUT_DIR, name)
    frames = bytearray()
    for v in samples:
        s = int(round(max(-1.0, min(1.0, v)) * 32767.0))
        frames += struct.pack("<h", s)
    with tempfile.TemporaryDirectory() as scratch:
        pcm = os.path.join(scratch, "pcm.wav")
        with wave.open(pcm, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(bytes(frames))
        # A fixed serial number: oggenc picks a random one otherwise, and the file would change on every run.
        subprocess.run(["oggenc", "--quiet", "--quality", str(quality), "--serial", "1", "--output", path, pcm],
                       check=True)
    return path


def blank(seconds, rate=EFFECT_RATE):
    return [0.0] * int(seconds * rate)


# ---------------------------------------------------------------------------------------------------------------------
# Effects

def fx_confirm():
    r = EFFECT_RATE
    b = blank(0.2)
    render_tone(b, r, 0, note_hz("E6"), 0.04, TRIANGLE, 0.6, env=(0.003, 0.03, 0.5, 0.04))
    render_tone(b, r, int(0.055 * r), note_hz("A6"), 0.05, TRIANGLE, 0.7, env=(0.003, 0.04, 0.5, 0.08))
    return finish(b, r, 0.7)


def fx_close():
    r = EFFECT_RATE
    b = blank(0.16)
    render_tone(b, r, 0, note_hz("A5"), 0.04, TRIANGLE, 0.6, env=(0.003, 0.03, 0.5, 0.03))
    render_tone(b, r, int(0.05 * r), note_hz("D5"), 0.05, TRIANGLE, 0.6, env=(0.003, 0.04, 0.4, 0.06))
    return finish(b, r, 0.6)


def fx_popup():
    r = EFFECT_RATE
    b = blank(0.18)
    render_tone(b, r, 0, note_hz("C5"), 0.1, SINE, 0.8, env=(0.004, 0.06, 0.6, 0.07), glide_to=note_hz("C6"))
    render_tone(b, r, 0, note_hz("C6"), 0.1, SINE, 0.2, env=(0.004, 0.06, 0.4, 0.07), glide_to=note_hz("C7"))
    return finish(b, r, 0.65)


def fx_error():
    r = EFFECT_RATE
    b = blank(0.34)
    env = (0.005, 0.05, 0.6, 0.06)
    render_tone(b, r, 0, note_hz("E3"), 0.1, SQUARE, 0.5, env=env, cutoff=1400)
    render_tone(b, r, int(0.14 * r), note_hz("C3"), 0.12, SQUARE, 0.5, env=env, cutoff=1200)
    return finish(b, r, 0.6)


def fx_buy():
    # Coin-like ding: a quick grace note into a ringing bell partial.
    r = EFFECT_RATE
    b = blank(0.45)
    render_tone(b, r, 0, note_hz("B5"), 0.05, BELL, 0.5, env=(0.002, 0.04, 0.4, 0.04))
    render_tone(b, r, int(0.06 * r), note_hz("E6"), 0.05, BELL, 0.7, env=(0.002, 0.1, 0.35, 0.3))
    render_tone(b, r, int(0.06 * r), note_hz("E7"), 0.05, SINE, 0.15, env=(0.002, 0.06, 0.2, 0.2))
    return finish(b, r, 0.7)


def fx_coin():
    r = EFFECT_RATE
    b = blank(0.26)
    render_tone(b, r, 0, note_hz("A6"), 0.03, BELL, 0.5, env=(0.002, 0.02, 0.5, 0.02))
    render_tone(b, r, int(0.035 * r), note_hz("E7"), 0.04, BELL, 0.6, env=(0.002, 0.06, 0.3, 0.16))
    return finish(b, r, 0.6)


def fx_diamond():
    r = EFFECT_RATE
    rng = random.Random(7)
    b = blank(0.65)
    notes = ["E6", "G#6", "B6", "E7", "G#7"]
    for i, nm in enumerate(notes):
        render_tone(b, r, int(i * 0.055 * r), note_hz(nm), 0.04, SINE, 0.5, env=(0.002, 0.04, 0.35, 0.25))
    # Shimmer: tiny random high pings scattered over the tail.
    for _ in range(10):
        t = rng.uniform(0.05, 0.45)
        f = rng.uniform(3000.0, 6000.0)
        render_tone(b, r, int(t * r), f, 0.01, SINE, 0.12, env=(0.001, 0.01, 0.3, 0.06))
    return finish(b, r, 0.6)


def fx_wave_start():
    # A two-note horn call: saw through a low-pass, a gentle vibrato, a fifth on top for body.
    r = EFFECT_RATE
    b = blank(0.8)
    env = (0.04, 0.1, 0.8, 0.12)
    render_tone(b, r, 0, note_hz("G3"), 0.18, SAW, 0.5, env=env, cutoff=1200)
    render_tone(b, r, 0, note_hz("D4"), 0.18, SAW, 0.25, env=env, cutoff=1200)
    render_tone(b, r, int(0.24 * r), note_hz("C4"), 0.42, SAW, 0.6, env=env, vibrato=0.006, cutoff=1500)
    render_tone(b, r, int(0.24 * r), note_hz("G4"), 0.42, SAW, 0.3, env=env, vibrato=0.006, cutoff=1500)
    return finish(b, r, 0.75)


def fx_victory():
    r = EFFECT_RATE
    b = blank(0.8)
    for i, nm in enumerate(["C5", "E5", "G5", "C6"]):
        last = i == 3
        render_tone(b, r, int(i * 0.1 * r), note_hz(nm), 0.3 if last else 0.08, PULSE, 0.5,
                    env=(0.004, 0.05, 0.6, 0.2 if last else 0.06), cutoff=4000)
    render_tone(b, r, int(0.3 * r), note_hz("E6"), 0.3, SINE, 0.2, env=(0.01, 0.1, 0.5, 0.15))
    return finish(b, r, 0.7)


def fx_defeat():
    r = EFFECT_RATE
    b = blank(0.8)
    for i, nm in enumerate(["G4", "Eb4", "C4"]):
        last = i == 2
        render_tone(b, r, int(i * 0.18 * r), note_hz(nm), 0.3 if last else 0.14, TRIANGLE, 0.6,
                    env=(0.01, 0.08, 0.6, 0.12), vibrato=0.008 if last else 0.0,
                    glide_to=note_hz(nm) * 0.97 if last else None)
    render_tone(b, r, int(0.36 * r), note_hz("C3"), 0.3, SINE, 0.35, env=(0.02, 0.1, 0.6, 0.1))
    return finish(b, r, 0.65)


def fx_reward():
    r = EFFECT_RATE
    rng = random.Random(11)
    b = blank(0.75)
    for i, nm in enumerate(["G5", "C6", "E6"]):
        render_tone(b, r, int(i * 0.07 * r), note_hz(nm), 0.06, BELL, 0.5, env=(0.002, 0.05, 0.4, 0.1))
    for nm in ["C6", "E6", "G6"]:
        render_tone(b, r, int(0.22 * r), note_hz(nm), 0.2, PULSE, 0.25, env=(0.01, 0.1, 0.5, 0.25), cutoff=3500)
    for _ in range(8):
        t = rng.uniform(0.22, 0.55)
        render_tone(b, r, int(t * r), rng.uniform(3500.0, 6500.0), 0.01, SINE, 0.1, env=(0.001, 0.01, 0.3, 0.05))
    return finish(b, r, 0.7)


def fx_hit():
    r = EFFECT_RATE
    rng = random.Random(21)
    b = blank(0.14)
    render_kick(b, r, 0, 0.9, f0=220.0, f1=70.0, dur=0.13)
    render_noise(b, r, 0, 0.06, 0.35, rng, 1800.0, 400.0, decay=0.02)
    return finish(b, r, 0.7)


def fx_hit_crit():
    r = EFFECT_RATE
    rng = random.Random(22)
    b = blank(0.24)
    render_kick(b, r, 0, 0.9, f0=260.0, f1=60.0, dur=0.16)
    render_noise(b, r, 0, 0.08, 0.45, rng, 5000.0, 800.0, decay=0.025)
    render_tone(b, r, int(0.01 * r), note_hz("E6"), 0.02, BELL, 0.35, env=(0.001, 0.03, 0.3, 0.15))
    render_tone(b, r, int(0.01 * r), note_hz("B6"), 0.02, SINE, 0.2, env=(0.001, 0.03, 0.3, 0.12))
    return finish(b, r, 0.75)


def fx_shoot():
    # A soft "fwip": a short band of noise sweeping down under a falling sine.
    r = EFFECT_RATE
    rng = random.Random(31)
    b = blank(0.16)
    render_noise(b, r, 0, 0.12, 0.6, rng, 4500.0, 700.0, decay=0.04, attack=0.006)
    render_tone(b, r, 0, 900.0, 0.06, SINE, 0.35, env=(0.003, 0.04, 0.3, 0.04), glide_to=300.0)
    return finish(b, r, 0.6)


def fx_tower_upgrade():
    # The tower's new look: a wooden knock, then a rising bright arpeggio that rings out.
    r = EFFECT_RATE
    rng = random.Random(53)
    b = blank(1.1)
    render_kick(b, r, 0, 0.6, f0=220.0, f1=90.0, dur=0.12)
    render_noise(b, r, 0, 0.08, 0.35, rng, 2500.0, 400.0, decay=0.04, attack=0.001)
    for i, nm in enumerate(["C5", "E5", "G5", "C6"]):
        render_tone(b, r, int((0.12 + i * 0.07) * r), note_hz(nm), 0.08, BELL, 0.45, env=(0.003, 0.06, 0.45, 0.35))
    render_tone(b, r, int(0.4 * r), note_hz("C7"), 0.1, SINE, 0.12, env=(0.002, 0.1, 0.3, 0.4))
    return finish(b, r, 0.75)


def fx_explosion():
    r = EFFECT_RATE
    rng = random.Random(41)
    b = blank(0.75)
    render_noise(b, r, 0, 0.74, 1.0, rng, 3500.0, 120.0, decay=0.18, attack=0.003)
    render_kick(b, r, 0, 0.8, f0=120.0, f1=35.0, dur=0.45)
    # A second, darker rumble a beat later gives it weight without more volume.
    render_noise(b, r, int(0.05 * r), 0.6, 0.5, rng, 600.0, 90.0, decay=0.25, attack=0.02)
    return finish(b, r, 0.8)


def fx_fire():
    # The flame ent's ring catching: a soft roar swelling up, with a few crackles on top.
    r = EFFECT_RATE
    rng = random.Random(61)
    b = blank(0.7)
    render_noise(b, r, 0, 0.66, 0.8, rng, 600.0, 2600.0, decay=0.3, attack=0.12)
    for i in range(7):
        at = 0.08 + 0.08 * i + rng.uniform(0.0, 0.03)
        render_noise(b, r, int(at * r), 0.02, 0.35, rng, 6000.0, 2500.0, decay=0.006, attack=0.001)
    render_kick(b, r, 0, 0.35, f0=160.0, f1=70.0, dur=0.2)
    return finish(b, r, 0.7)


def fx_slash():
    # The knight ent's sweep: a quick swish of air and a short ring of the blade.
    r = EFFECT_RATE
    rng = random.Random(71)
    b = blank(0.45)
    render_noise(b, r, 0, 0.18, 0.7, rng, 1200.0, 6500.0, decay=0.06, attack=0.03)
    render_tone(b, r, int(0.12 * r), note_hz("A5"), 0.03, BELL, 0.3, env=(0.001, 0.04, 0.35, 0.25))
    render_tone(b, r, int(0.12 * r), note_hz("E6"), 0.03, SINE, 0.15, env=(0.001, 0.04, 0.3, 0.2))
    return finish(b, r, 0.65)


EFFECTS = {
    "confirm.ogg": fx_confirm,
    "close.ogg": fx_close,
    "popup.ogg": fx_popup,
    "error.ogg": fx_error,
    "buy.ogg": fx_buy,
    "diamond.ogg": fx_diamond,
    "wave_start.ogg": fx_wave_start,
    "victory.ogg": fx_victory,
    "defeat.ogg": fx_defeat,
    "reward.ogg": fx_reward,
    "hit.ogg": fx_hit,
    "hit_crit.ogg": fx_hit_crit,
    "shoot.ogg": fx_shoot,
    "explosion.ogg": fx_explosion,
    "coin.ogg": fx_coin,
    "tower_upgrade.ogg": fx_tower_upgrade,
    "fire.ogg": fx_fire,
    "slash.ogg": fx_slash,
}


# ---------------------------------------------------------------------------------------------------------------------
# Music. A song is a tempo, a length in beats, and parts written as (beat, note, beats) triples. Notes may be None for
# a rest. Drums are lists of beats.

class Song:
    def __init__(self, bpm, beats, seed):
        self.rate = MUSIC_RATE
        self.spb = 60.0 / bpm
        self.beats = beats
        self.length = int(round(beats * self.spb * self.rate))
        self.buf = [0.0] * self.length
        self.rng = random.Random(seed)

    def at(self, beat):
        return int(round(beat * self.spb * self.rate)) % self.length

    def part(self, notes, table, amp, env, gate=0.85, vibrato=0.0, cutoff=None):
        for beat, nm, length in notes:
            if nm is None:
                continue
            render_tone(self.buf, self.rate, self.at(beat), note_hz(nm), length * self.spb * gate, table, amp,
                        env=env, vibrato=vibrato, wrap=True, cutoff=cutoff)

    def chord(self, beat, names, length, table, amp, env, cutoff=None):
        for nm in names:
            render_tone(self.buf, self.rate, self.at(beat), note_hz(nm), length * self.spb, table, amp / len(names),
                        env=env, wrap=True, cutoff=cutoff)

    def kicks(self, beats, amp):
        for bt in beats:
            render_kick(self.buf, self.rate, self.at(bt), amp, wrap=True)

    def snares(self, beats, amp):
        for bt in beats:
            render_noise(self.buf, self.rate, self.at(bt), 0.16, amp, self.rng, 4500.0, 1500.0, decay=0.05, wrap=True)
            render_tone(self.buf, self.rate, self.at(bt), 190.0, 0.03, SINE, amp * 0.4, env=(0.001, 0.03, 0.2, 0.05),
                        wrap=True)

    def hats(self, beats, amp):
        for bt in beats:
            render_noise(self.buf, self.rate, self.at(bt), 0.05, amp, self.rng, 7000.0, None, decay=0.012,
                         highpass=True, wrap=True)

    def done(self, peak=0.8):
        # No edge fade: the wrapped tails already make the end flow into the start. The loop is turned by a few
        # samples so it begins at its quietest point near the downbeat; the first play then starts without a click.
        out = finish(self.buf, self.rate, peak, fade=0)
        window = int(0.008 * self.rate)
        cut = min(range(window), key=lambda i: abs(out[i]))
        return out[cut:] + out[:cut]


def seq(start, pattern, step):
    """Turns 'C5 E5 - G5' style strings into (beat, note, beats) triples; '-' holds the previous note, '.' rests."""
    out = []
    beat = start
    for tok in pattern.split():
        if tok == "-":
            if out:
                b, nm, ln = out[-1]
                out[-1] = (b, nm, ln + step)
        elif tok == ".":
            out.append((beat, None, step))
        else:
            out.append((beat, tok, step))
        beat += step
    return out


def music_menu():
    # Calm: 88 BPM, four bars. Warm sine pad, a triangle bass on the roots, a gentle pulse melody.
    s = Song(88, 16, seed=101)
    pad_env = (0.25, 0.3, 0.7, 0.5)
    chords = [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")]
    for i, ch in enumerate(chords):
        s.chord(i * 4, ch, 3.6, SINE, 0.5, pad_env)
    bass = seq(0, "C3 - G2 - A2 - E2 - F2 - C3 - G2 - D3 -", 1)
    s.part(bass, TRIANGLE, 0.45, (0.01, 0.2, 0.6, 0.15), gate=0.9)
    mel = seq(0, "E5 - G5 E5 D5 - C5 - "
                 "C5 - E5 C5 A4 - . . "
                 "A4 C5 F5 - E5 - C5 - "
                 "D5 - B4 - G4 - . .", 0.5)
    s.part(mel, PULSE, 0.28, (0.01, 0.1, 0.6, 0.18), vibrato=0.004, cutoff=3000)
    s.hats([b * 1.0 + 0.5 for b in range(16)], 0.05)
    return s.done(0.7)


def music_battle():
    # Driving: 140 BPM, six bars. Octave-jumping eighth bass, kick on every beat, snare on 2 and 4, busy lead.
    s = Song(140, 24, seed=202)
    roots = ["A2", "A2", "F2", "F2", "G2", "E2"]
    bass = []
    for bar, root in enumerate(roots):
        hz_name = root
        up = root[:-1] + str(int(root[-1]) + 1)
        for k in range(8):
            bass.append((bar * 4 + k * 0.5, up if k % 2 else hz_name, 0.5))
    s.part(bass, SQUARE, 0.32, (0.003, 0.05, 0.6, 0.04), gate=0.7, cutoff=900)
    lead = seq(0, "A4 . C5 E5 A5 - G5 E5 "
                  "D5 - E5 - C5 - . . "
                  "A4 . C5 F5 A5 - C6 A5 "
                  "G5 - F5 - E5 - . . "
                  "G4 . B4 D5 G5 - F5 D5 "
                  "E5 - G#5 - B5 - E5 -", 0.5)
    s.part(lead, PULSE, 0.26, (0.004, 0.06, 0.6, 0.06), gate=0.8, cutoff=3800)
    s.kicks([float(b) for b in range(24)], 0.55)
    s.snares([b + 1.0 for b in range(0, 24, 2)], 0.3)
    s.hats([b * 0.5 + 0.25 for b in range(48)], 0.06)
    return s.done(0.8)


def music_boss():
    # Tense, minor: 104 BPM, four bars of a chromatic bass ostinato in D minor with a slow, high lead above it.
    s = Song(104, 16, seed=303)
    riff = "D2 D3 D2 C3 D2 Bb2 D2 A2"
    bass = seq(0, " ".join([riff, riff, "Bb1 Bb2 Bb1 A2 Bb1 G2 Bb1 F2", "A1 A2 A1 G2 A1 C#3 A1 E2"]), 0.5)
    s.part(bass, SAW, 0.35, (0.003, 0.05, 0.6, 0.05), gate=0.75, cutoff=700)
    lead = seq(0, "D5 - - - F5 - E5 - "
                  "D5 - A4 - - - . . "
                  "Bb4 - - - D5 - C5 - "
                  "A4 - C#5 - E5 - - -", 0.5)
    s.part(lead, PULSE, 0.24, (0.02, 0.1, 0.7, 0.15), vibrato=0.006, cutoff=2600)
    s.chord(0, ("D4", "F4", "A4"), 7.8, SINE, 0.3, (0.4, 0.3, 0.7, 0.3))
    s.chord(8, ("Bb3", "D4", "F4"), 3.8, SINE, 0.3, (0.4, 0.3, 0.7, 0.3))
    s.chord(12, ("A3", "C#4", "E4"), 3.8, SINE, 0.3, (0.4, 0.3, 0.7, 0.3))
    s.kicks([0.0, 1.5, 2.0, 4.0, 5.5, 6.0, 8.0, 9.5, 10.0, 12.0, 13.5, 14.0, 15.0], 0.6)
    s.snares([3.0, 7.0, 11.0, 15.5], 0.25)
    s.hats([b * 0.5 for b in range(32)], 0.045)
    return s.done(0.8)


MUSIC = {
    "music_menu.ogg": music_menu,
    "music_battle.ogg": music_battle,
    "music_boss.ogg": music_boss,
}


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    total = 0
    for name, fn in EFFECTS.items():
        path = write_sound(name, fn(), EFFECT_RATE, EFFECT_QUALITY)
        total += os.path.getsize(path)
    for name, fn in MUSIC.items():
        path = write_sound(name, fn(), MUSIC_RATE, MUSIC_QUALITY)
        total += os.path.getsize(path)
    print("wrote %d files, %.1f KB, to %s" % (len(EFFECTS) + len(MUSIC), total / 1024.0, os.path.normpath(OUT_DIR)))


if __name__ == "__main__":
    main()
