#!/usr/bin/env python3
"""Draws the surfaces' tileable textures (content/textures/surfaces/*.png): wood
floors, timber grain, plaster, wallpaper, tiles, carpet, fabric, brick, asphalt, paving and grass. Each is
grey around a light mean, so that the material's own colour still decides the hue,
and wraps at its edges, so that a box-mapped face repeats it without a seam. The
noise is seeded: running it again writes the same files."""
import math
import os
import random

from png import write_png

SIZE = 128  # texels a side; the low texture detail draws half of them
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "textures", "surfaces")


class Noise:
    """Value noise on a grid of `cells` a side that wraps, smoothly interpolated."""

    def __init__(self, cells, seed):
        rng = random.Random(seed)
        self.cells = cells
        self.values = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(self, u, v):
        x, y = u * self.cells, v * self.cells
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        c = self.cells
        a = self.values[y0 % c][x0 % c]
        b = self.values[y0 % c][(x0 + 1) % c]
        d = self.values[(y0 + 1) % c][x0 % c]
        e = self.values[(y0 + 1) % c][(x0 + 1) % c]
        return (a + (b - a) * sx) + ((d + (e - d) * sx) - (a + (b - a) * sx)) * sy


def fractal(seed, octaves=(4, 8, 16, 32)):
    layers = [Noise(cells, seed + i) for i, cells in enumerate(octaves)]
    weights = [0.5 ** i for i in range(len(layers))]
    total = sum(weights)
    return lambda u, v: sum(w * n.at(u, v) for w, n in zip(weights, layers)) / total


def draw(name, shade):
    """`shade(u, v)` gives the brightness 0..1 at the texel's centre."""
    pixels = []
    for y in range(SIZE):
        for x in range(SIZE):
            value = max(0.0, min(1.0, shade((x + 0.5) / SIZE, (y + 0.5) / SIZE)))
            grey = round(value * 255)
            pixels += [grey, grey, grey, 255]
    write_png(os.path.join(OUT, name + ".png"), SIZE, SIZE, pixels)


def cell_random(seed, *key):
    return random.Random(hash((seed,) + key) & 0xffffffff).random()


def wood(u, v, grain=fractal(11, (2, 4, 8)), fine=fractal(12, (16, 32, 64))):
    planks = 4
    row = int(v * planks)
    offset = cell_random(1, row)
    tone = 0.78 + 0.14 * offset
    along = (u + offset) % 1.0
    stripes = 0.5 + 0.5 * math.sin((v * planks * 9 + grain(along, v) * 6) * math.pi)
    seam = min(v * planks - row, 1 - (v * planks - row)) * SIZE / planks
    butt = min(along * 2 % 1.0, 1 - along * 2 % 1.0) * SIZE / 2  # two boards a plank length
    joint = 0.6 if min(seam, butt) < 0.8 else 1.0
    return (tone + 0.1 * stripes + 0.06 * (fine(u, v) - 0.5)) * joint


def grain(u, v, rings=fractal(13, (2, 4, 8)), fine=fractal(14, (16, 32, 64))):
    # Furniture's timber: the grain alone, no boards.
    stripes = 0.5 + 0.5 * math.sin((v * 6 + rings(u, v) * 5) * math.pi)
    return 0.84 + 0.1 * stripes + 0.06 * (fine(u, v) - 0.5)


def plaster(u, v, soft=fractal(21, (4, 8, 16)), grit=fractal(22, (32, 64))):
    return 0.9 + 0.08 * (soft(u, v) - 0.5) + 0.06 * (grit(u, v) - 0.5)


def wallpaper(u, v, grit=fractal(31, (32, 64))):
    stripe = 0.5 + 0.5 * math.cos(u * 8 * 2 * math.pi)
    dots = 0
    for cx in (0.125, 0.375, 0.625, 0.875):
        for cy in (0.25, 0.75):
            if math.hypot((u - cx + 0.5) % 1 - 0.5, (v - cy + 0.5) % 1 - 0.5) < 0.025:
                dots = 1
    return 0.9 + 0.05 * stripe - 0.08 * dots + 0.03 * (grit(u, v) - 0.5)


def tiles(u, v, grit=fractal(41, (16, 32))):
    count = 4
    gx, gy = u * count, v * count
    edge = min(gx % 1, 1 - gx % 1, gy % 1, 1 - gy % 1) * SIZE / count
    if edge < 1.2:
        return 0.72
    tone = 0.9 + 0.06 * cell_random(4, int(gx), int(gy))
    shine = 0.03 * (1 - min(edge / 6, 1))  # glazed edges catch a little light
    return tone + shine + 0.03 * (grit(u, v) - 0.5)


def carpet(u, v, pile=fractal(51, (16, 32, 64)), patches=fractal(52, (4, 8))):
    return 0.8 + 0.22 * (pile(u, v) - 0.5) + 0.1 * (patches(u, v) - 0.5)


def fabric(u, v, grit=fractal(61, (32, 64))):
    threads = 32
    warp = 0.5 + 0.5 * math.sin(u * threads * 2 * math.pi)
    weft = 0.5 + 0.5 * math.sin(v * threads * 2 * math.pi)
    over = (int(u * threads) + int(v * threads)) % 2
    return 0.82 + 0.1 * (warp if over else weft) + 0.05 * (grit(u, v) - 0.5)


def brick(u, v, grit=fractal(71, (16, 32, 64))):
    rows, across = 8, 2
    row = int(v * rows)
    shifted = u * across + (0.5 if row % 2 else 0)
    column = int(shifted)
    mortar_v = min(v * rows - row, 1 - (v * rows - row)) * SIZE / rows
    mortar_u = min(shifted % 1, 1 - shifted % 1) * SIZE / across
    if min(mortar_v, mortar_u) < 1.3:
        return 1.0 - 0.08 * grit(u, v)
    tone = 0.68 + 0.2 * cell_random(7, row, column % across)
    return tone + 0.12 * (grit(u, v) - 0.5)


def asphalt(u, v, grain=fractal(81, (32, 64)), wear=fractal(82, (2, 4, 8))):
    speck = 0.12 if cell_random(8, int(u * SIZE), int(v * SIZE)) > 0.93 else 0
    return 0.78 + 0.16 * (grain(u, v) - 0.5) + 0.1 * (wear(u, v) - 0.5) + speck


def paving(u, v, grit=fractal(91, (16, 32, 64))):
    count = 2
    gx, gy = u * count, v * count
    joint = min(gx % 1, 1 - gx % 1, gy % 1, 1 - gy % 1) * SIZE / count
    if joint < 1.5:
        return 0.6
    tone = 0.84 + 0.1 * cell_random(9, int(gx), int(gy))
    return tone + 0.12 * (grit(u, v) - 0.5)


def grass(u, v, blades=fractal(101, (32, 64)), clumps=fractal(102, (4, 8, 16))):
    streak = fractal_streak(u, v)
    return 0.74 + 0.26 * (blades(u, v) - 0.5) + 0.14 * (clumps(u, v) - 0.5) + 0.08 * streak


_streaks = Noise(64, 103)


def fractal_streak(u, v):
    # Blades stand up: noise stretched along v.
    return _streaks.at(u, v * 0.125) - 0.5


SURFACES = {"wood": wood, "grain": grain, "plaster": plaster, "wallpaper": wallpaper, "tiles": tiles, "carpet": carpet,
            "fabric": fabric, "brick": brick, "asphalt": asphalt, "paving": paving, "grass": grass}

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, shade in SURFACES.items():
        draw(name, shade)
