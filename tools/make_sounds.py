#!/usr/bin/env python3
"""Synthesises the game's sound effects into content/audio as small Ogg Vorbis files
(mono, 22050 Hz), compressed by oggenc (vorbis-tools). Deterministic: the same script
writes the same bytes. Python 3 standard library and oggenc only.
Usage: tools/make_sounds.py [output folder]"""

import io
import math
import random
import shutil
import struct
import subprocess
import sys
import wave
from pathlib import Path

RATE = 22050
# oggenc's quality, -1..10: 3 keeps the clicks and knocks crisp at a sixth of the WAV's size.
QUALITY = 3


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def tone(freq, seconds, attack=0.005, decay=None, shape="sine", bend=0.0, vibrato=(0.0, 0.0)):
    """A note whose pitch may slide by `bend` octaves; `decay` is the e-folding time of its fade."""
    out, phase = [], 0.0
    count = int(seconds * RATE)
    for i in range(count):
        t = i / RATE
        f = freq * 2 ** (bend * t / seconds) * (1 + vibrato[1] * math.sin(2 * math.pi * vibrato[0] * t))
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * p)
        elif shape == "saw":
            v = 2 * p - 1
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        else:
            v = 1 - 4 * abs(p - 0.5)
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            env *= math.exp(-t / decay)
        else:
            env *= min(1.0, (seconds - t) / 0.01)
        out.append(v * env)
    return out


def noise(rng, seconds, cutoff=4000.0, decay=None, attack=0.002):
    """White noise through a one-pole low-pass at `cutoff` Hz."""
    out, last = [], 0.0
    a = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    for i in range(int(seconds * RATE)):
        t = i / RATE
        last += a * (rng.uniform(-1, 1) - last)
        env = min(1.0, t / attack)
        env *= math.exp(-t / decay) if decay else min(1.0, (seconds - t) / 0.01)
        out.append(last * env)
    return out


def mix(*parts):
    """Sums (offset seconds, samples) pairs."""
    length = max(int(off * RATE) + len(s) for off, s in parts)
    out = [0.0] * length
    for off, s in parts:
        start = int(off * RATE)
        for i, v in enumerate(s):
            out[start + i] += v
    return out


def scale(samples, gain):
    return [v * gain for v in samples]


def envelope(samples, fn):
    return [v * fn(i / RATE) for i, v in enumerate(samples)]


def sounds():
    rng = random.Random(1986)
    s = {}
    s["coin"] = mix((0, tone(988, 0.08, decay=0.05, shape="square")), (0.07, tone(1319, 0.2, decay=0.08, shape="square")))
    s["mana"] = mix((0, tone(440, 0.4, bend=1.5, decay=0.25, shape="tri")), (0.05, scale(tone(880, 0.35, bend=1.5, decay=0.2), 0.4)))
    s["eat"] = mix(*[(0.14 * k, noise(rng, 0.1, cutoff=2500, decay=0.03)) for k in range(3)])
    s["drink"] = mix(*[(0.16 * k, tone(220 + 30 * k, 0.12, bend=1.0, decay=0.05)) for k in range(3)])
    s["whistle"] = envelope(tone(1400, 0.6, bend=0.4, vibrato=(6, 0.02), attack=0.05),
                            lambda t: math.sin(math.pi * min(t / 0.6, 1)))
    s["cloth_up"] = envelope(noise(rng, 0.3, cutoff=3000), lambda t: math.sin(math.pi * t / 0.3))
    s["knife_vege"] = mix((0, noise(rng, 0.06, cutoff=8000, decay=0.015)), (0, tone(2600, 0.1, decay=0.02)))
    s["door_wooden_open"] = envelope(tone(110, 0.8, shape="saw", vibrato=(9, 0.15), attack=0.05),
                                     lambda t: 0.6 + 0.4 * math.sin(7 * t))
    s["door_close"] = mix((0, tone(70, 0.35, decay=0.08)), (0, noise(rng, 0.05, cutoff=2000, decay=0.01)))
    s["door_try_open"] = mix(*[(0.09 * k, noise(rng, 0.04, cutoff=6000, decay=0.008)) for k in range(4)])
    s["door_unlock"] = mix((0, tone(3100, 0.06, decay=0.01)), (0.12, tone(2400, 0.12, decay=0.02)),
                           (0.12, noise(rng, 0.03, cutoff=7000, decay=0.006)))
    s["item_grab"] = mix((0, noise(rng, 0.12, cutoff=3500, decay=0.03)), (0, tone(500, 0.1, bend=0.6, decay=0.03)))
    s["item_close"] = mix((0, tone(160, 0.2, decay=0.04)), (0, noise(rng, 0.04, cutoff=1500, decay=0.01)))
    s["note_reading"] = mix(*[(0.07 * k, scale(noise(rng, 0.12, cutoff=5000, decay=0.03), 0.5 + rng.random() / 2))
                              for k in range(6)])
    breath = envelope(noise(rng, 0.55, cutoff=900), lambda t: math.sin(math.pi * t / 0.55) ** 2)
    s["breathing"] = mix((0, breath), (0.65, scale(breath, 0.7)))
    s["jump"] = tone(260, 0.2, bend=1.2, decay=0.08, shape="tri")
    s["cabinet_open"] = mix((0, tone(150, 0.4, shape="saw", vibrato=(11, 0.1), decay=0.2)),
                            (0.35, noise(rng, 0.05, cutoff=5000, decay=0.01)))
    s["drawer_open"] = envelope(noise(rng, 0.5, cutoff=600), lambda t: math.sin(math.pi * t / 0.5))
    s["maintain_done"] = mix((0, tone(784, 0.4, decay=0.15)), (0.1, tone(1175, 0.4, decay=0.15)))
    s["objective_assigned"] = mix(*[(0.1 * k, tone(f, 0.3, decay=0.12, shape="tri"))
                                    for k, f in enumerate((523, 659, 784))])
    s["objective_completed"] = mix(*[(0.1 * k, tone(f, 0.4, decay=0.15, shape="tri"))
                                     for k, f in enumerate((523, 659, 784, 1047))])
    s["cleaning"] = mix(*[(0.25 * k, envelope(noise(rng, 0.22, cutoff=4500), lambda t: math.sin(math.pi * t / 0.22)))
                          for k in range(4)])
    s["repairing"] = mix(*[(0.125 * k, noise(rng, 0.03, cutoff=7000, decay=0.006)) for k in range(8)])
    s["building"] = mix(*[(0.33 * k, mix((0, tone(180, 0.2, decay=0.04)), (0, noise(rng, 0.03, cutoff=3000, decay=0.008))))
                          for k in range(3)])
    for n in range(1, 4):
        s[f"paper_crease_{n}"] = mix(*[(rng.uniform(0, 0.22), scale(noise(rng, 0.06, cutoff=6000, decay=0.015),
                                                                     rng.uniform(0.4, 1.0))) for _ in range(7)])
    for n in range(1, 5):
        s[f"footstep_{n}"] = mix((0, tone(rng.uniform(80, 110), 0.12, decay=0.03)),
                                 (0, noise(rng, 0.08, cutoff=rng.uniform(1200, 2200), decay=0.02)))
    s["click"] = mix((0, tone(1800, 0.04, decay=0.008)), (0, noise(rng, 0.02, cutoff=8000, decay=0.004)))
    s["ambience"] = mix((0, noise(rng, 1.0, cutoff=250, attack=0.2)), (0, scale(tone(55, 1.0, attack=0.2), 0.2)))
    s.update(console_sounds(random.Random(3317)))
    s["rain"] = rain(random.Random(4409))
    return s


def rain(rng, seconds=2.0, overlap=0.5):
    """A loop of rain: a hiss with drops in it. Its last half second is laid over its
    first, fading across, so the loop has no seam."""
    hiss = mix((0, noise(rng, seconds + overlap, cutoff=3500, attack=0.01)),
               (0, scale(noise(rng, seconds + overlap, cutoff=700, attack=0.01), 0.8)),
               *[(rng.uniform(0, seconds + overlap - 0.05), scale(noise(rng, 0.03, cutoff=6000, decay=0.006),
                                                                  rng.uniform(0.3, 0.9))) for _ in range(60)])
    head, tail = int(seconds * RATE), int(overlap * RATE)
    looped = hiss[:head]
    for i in range(tail):
        fade = i / tail
        looped[i] = looped[i] * fade + hiss[head + i] * (1 - fade)
    return looped


def console_sounds(rng):
    """The console games: the knife game's turning wheel and the slot machine's reels
    (loops whose ticks all end inside them), a knife's hit, a coin's bounce, a win and a loss."""
    def tick(freq, cutoff):
        return mix((0, tone(freq, 0.03, decay=0.006)), (0, scale(noise(rng, 0.02, cutoff=cutoff, decay=0.004), 0.6)))
    wheel = mix(*[(k / 12, scale(tick(900, 5000), 1 if k % 2 == 0 else 0.6)) for k in range(6)],
                (0, scale(noise(rng, 0.5, cutoff=400, attack=0.05), 0.25)))
    reels = mix(*[(k / 16, scale(tick(rng.uniform(500, 700), 3500), rng.uniform(0.6, 1))) for k in range(6)])
    return {
        "console_wheel": wheel[:int(0.5 * RATE)],
        "console_reels": (reels + silence(0.375))[:int(0.375 * RATE)],
        "console_hit": mix((0, tone(190, 0.25, decay=0.06)), (0, noise(rng, 0.08, cutoff=2500, decay=0.015)),
                           (0, scale(tone(1400, 0.1, decay=0.02), 0.3))),
        "console_bounce": mix((0, tone(1500, 0.12, decay=0.03, shape="tri")),
                              (0, scale(tone(2250, 0.08, decay=0.02), 0.4))),
        "console_win": mix(*[(0.09 * k, tone(f, 0.35, decay=0.14, shape="tri"))
                             for k, f in enumerate((523, 659, 784, 1047, 1319))]),
        "console_loss": mix((0, tone(392, 0.3, decay=0.12, shape="tri")),
                            (0.22, tone(330, 0.3, decay=0.12, shape="tri")),
                            (0.44, tone(262, 0.5, bend=-0.15, decay=0.2, shape="tri"))),
    }


# Doors play at a twentieth of full volume, so they are written at full scale.
PEAKS = {"door_wooden_open": 0.98, "door_close": 0.98, "door_try_open": 0.98, "door_unlock": 0.98, "ambience": 0.3}


def write(path, samples, peak):
    """Normalises `samples` to `peak` and writes them to `path`: Ogg Vorbis for a .ogg
    path (a fixed stream serial keeps the bytes the same each run), else 16-bit WAV."""
    top = max(1e-9, max(abs(v) for v in samples))
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v * peak / top)) * 32767))) for v in samples)
    pcm = io.BytesIO()
    with wave.open(pcm, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
    path = Path(path)
    if path.suffix != ".ogg":
        path.write_bytes(pcm.getvalue())
        return
    encoder = shutil.which("oggenc")
    if not encoder:
        sys.exit("make_sounds: oggenc not found (scripts/setup installs vorbis-tools)")
    subprocess.run([encoder, "-Q", "-q", str(QUALITY), "--serial", "1", "-o", str(path), "-"],
                   input=pcm.getvalue(), check=True)


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content" / "audio"
    folder.mkdir(parents=True, exist_ok=True)
    clips = sounds()
    for name, samples in clips.items():
        write(folder / f"{name}.ogg", samples, PEAKS.get(name, 0.8))
    print(f"make_sounds: wrote {len(clips)} clips to {folder}")


if __name__ == "__main__":
    main()
