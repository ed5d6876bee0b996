#!/usr/bin/env python3
"""Composes the game's music loops into content/audio as Ogg Vorbis files, with the
synthesis of make_sounds.py: a calm loop for the menu, the homes by day and the town,
and a tense one for the nights. Each loop is a whole number of bars whose notes all
end inside it, so it repeats without a seam. Deterministic: the same script writes the
same bytes. Usage: tools/make_music.py [output folder]"""

import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import make_sounds as snd  # noqa: E402

RATE = snd.RATE
QUALITY = 1  # oggenc's -1..10: soft pads and plucks keep well at a low rate
A4 = 440.0
NOTE_NAMES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def freq(note):
    """'C4', 'F#3', 'Bb2' -> Hz."""
    name, rest = note[0], note[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return A4 * 2 ** ((NOTE_NAMES[name] + shift + 12 * (int(rest) - 4)) / 12)


def place(out, at, samples, gain):
    """Adds `samples` into `out` from `at` seconds on; whatever runs past the end wraps
    round to the start, so a note at the loop's end rings on into its beginning."""
    start = int(at * RATE)
    for i, v in enumerate(samples):
        out[(start + i) % len(out)] += v * gain


def pluck(note, seconds, decay):
    return snd.tone(freq(note), seconds, attack=0.004, decay=decay, shape="triangle")


def pad(notes, seconds):
    """A soft chord that swells and fades within `seconds`."""
    voices = [snd.tone(freq(n), seconds, attack=0.01, vibrato=(4.5, 0.002)) for n in notes]
    chord = [sum(v[i] for v in voices) / len(voices) for i in range(len(voices[0]))]
    return snd.envelope(chord, lambda t: math.sin(math.pi * t / seconds) ** 2)


def calm(chords, bpm, melody_seed, bright=False):
    """Four beats a bar: a pad and a bass note under each chord, an arpeggio of
    eighths over it, and now and then a note of melody from the chord's top."""
    beat = 60.0 / bpm
    bar = 4 * beat
    out = [0.0] * int(len(chords) * bar * RATE)
    rng = random.Random(melody_seed)
    for index, chord in enumerate(chords):
        start = index * bar
        place(out, start, pad(chord[1:], bar), 0.22)
        place(out, start, snd.tone(freq(chord[0]), bar * 0.9, attack=0.02, decay=bar * 0.5), 0.35)
        arpeggio = chord[1:] + chord[-2:0:-1]
        for step in range(8):
            note = arpeggio[step % len(arpeggio)]
            place(out, start + step * beat / 2, pluck(note, beat * 1.5, beat * 0.5), 0.16 if bright else 0.12)
        if rng.random() < 0.7:
            top = chord[-1][:-1] + str(int(chord[-1][-1]) + 1)
            place(out, start + rng.choice([0, 1, 2]) * beat, pluck(top, beat * 2, beat * 0.8), 0.14)
    return out


def tense(bars, bpm, seed):
    """A low drone that breathes with each bar, a heartbeat on the first and third
    beats, and a high note now and then a semitone from another: something is near."""
    beat = 60.0 / bpm
    bar = 4 * beat
    out = [0.0] * int(len(bars) * bar * RATE)
    rng = random.Random(seed)
    for index, (root, fifth) in enumerate(bars):
        start = index * bar
        drone = snd.mix((0, snd.tone(freq(root), bar, attack=0.3, shape="saw", vibrato=(0.3, 0.004))),
                        (0, snd.scale(snd.tone(freq(fifth), bar, attack=0.3, vibrato=(0.25, 0.006)), 0.7)))
        place(out, start, snd.envelope(drone, lambda t: 0.5 + 0.5 * math.sin(math.pi * t / bar)), 0.12)
        for hit in (0, 2):
            thump = snd.tone(55, 0.22, attack=0.003, decay=0.06)
            place(out, start + hit * beat, thump, 0.55)
            place(out, start + hit * beat + 0.24, thump, 0.35)
        if rng.random() < 0.8:
            high = rng.choice(["E5", "F5", "B4", "C5"])
            at = start + rng.choice([1, 1.5, 3]) * beat
            place(out, at, snd.tone(freq(high), beat * 2, attack=0.2, decay=beat, vibrato=(6, 0.01)), 0.07)
            place(out, at + beat / 4, snd.tone(freq(high) * 2 ** (1 / 12), beat * 2, attack=0.2, decay=beat), 0.05)
    return out


def loops():
    home = [("C3", "E4", "G4", "C5"), ("A2", "E4", "A4", "C5"), ("F2", "F4", "A4", "C5"), ("G2", "D4", "G4", "B4")] * 2
    menu = [("F2", "A4", "C5", "F5"), ("D3", "A4", "D5", "F5"), ("Bb2", "F4", "Bb4", "D5"), ("C3", "G4", "C5", "E5")]
    town = [("G2", "B4", "D5", "G5"), ("E3", "B4", "E5", "G5"), ("C3", "C5", "E5", "G5"), ("D3", "A4", "D5", "F#5")] * 2
    night = [("A1", "E2"), ("A1", "E2"), ("F1", "C2"), ("E1", "B1")] * 2
    return {
        "music_home": calm(home, 84, 11),
        "music_menu": calm(menu * 2, 72, 12),
        "music_town": calm(town, 104, 13, bright=True),
        "music_night": tense(night, 66, 14),
    }


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content" / "audio"
    folder.mkdir(parents=True, exist_ok=True)
    snd.QUALITY = QUALITY
    made = loops()
    for name, samples in made.items():
        snd.write(folder / f"{name}.ogg", samples, 0.7)
    print(f"make_music: wrote {len(made)} loops to {folder}")


if __name__ == "__main__":
    main()
