"""Draws the console games' pictures (wheel slice, reward icons, slot symbols, knife)
as small PNGs, once as user-interface sprites (content/sprites/mg_*.png) and once as
textures of the games' flat screens (content/textures/minigames/mg_*.png).
Shapes are tested per sample point, four samples a pixel for soft edges."""
import math
import os

from png import write_png
from sprite_kit import content_folder


def draw(size, layers):
    """layers: (inside(x, y) -> bool, (r, g, b)) painted in order; x, y in -1..1, y up."""
    pixels = [0] * (size * size * 4)
    offsets = [(0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)]
    for py in range(size):
        for px in range(size):
            r = g = b = a = 0.0
            for ox, oy in offsets:
                x = (px + ox) / size * 2 - 1
                y = 1 - (py + oy) / size * 2
                for inside, colour in reversed(layers):
                    if inside(x, y):
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        a += 255
                        break
            i = (py * size + px) * 4
            n = len(offsets)
            cover = a / 255 / n
            if cover > 0:
                pixels[i:i + 4] = [int(r / n / cover), int(g / n / cover), int(b / n / cover), int(a / n)]
    return pixels


def disc(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def polygon(points):
    def inside(x, y):
        hit = False
        for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                hit = not hit
        return hit
    return inside


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def star(cx, cy, outer, inner, points=5):
    corners = []
    for k in range(points * 2):
        angle = math.pi / 2 + k * math.pi / points
        radius = outer if k % 2 == 0 else inner
        corners.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return polygon(corners)


def wedge(x, y):
    """A slice of 45 degrees with its point at the centre, opening downwards."""
    if x * x + y * y > 0.97:
        return False
    angle = math.degrees(math.atan2(x, -y))
    return abs(angle) <= 22.5


def ring(cx, cy, outer, inner):
    return lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer


def gem(colour, light):
    return [(polygon([(0, -0.85), (0.8, 0.2), (0.45, 0.6), (-0.45, 0.6), (-0.8, 0.2)]), colour),
            (polygon([(0, -0.55), (0.4, 0.2), (-0.4, 0.2)]), light)]


GOLD, GOLD_DARK, GOLD_LIGHT = (246, 190, 40), (196, 130, 20), (255, 226, 120)
THE_GEM = ((40, 190, 90), (150, 240, 170))  # body and light

PICTURES = {
    "mg_wedge": (256, [(wedge, (255, 255, 255))]),
    "mg_disc": (64, [(disc(0, 0, 0.95), (255, 255, 255))]),
    "mg_coin": (96, [(disc(0, 0, 0.92), GOLD_DARK), (disc(0, 0, 0.8), GOLD), (ring(0, 0, 0.62, 0.52), GOLD_DARK),
                     (star(0, 0, 0.38, 0.17), GOLD_LIGHT)]),
    "mg_energy": (96, [(polygon([(0.15, 0.95), (-0.55, -0.1), (-0.05, -0.1), (-0.2, -0.95), (0.55, 0.15),
                                 (0.05, 0.15)]), (255, 214, 40))]),
    "mg_life": (96, [(disc(-0.38, 0.3, 0.42), (226, 52, 70)), (disc(0.38, 0.3, 0.42), (226, 52, 70)),
                     (polygon([(-0.78, 0.18), (0.78, 0.18), (0, -0.85)]), (226, 52, 70))]),
    "mg_money": (96, [(box(-0.92, -0.5, 0.92, 0.5), (60, 150, 70)), (box(-0.78, -0.36, 0.78, 0.36), (110, 200, 110)),
                      (disc(0, 0, 0.28), (60, 150, 70))]),
    # The games' one gem, green wherever it is won (the slot machine's diamond too).
    "mg_gem1": (96, gem(*THE_GEM)),
    "mg_gem2": (96, gem((50, 110, 230), (150, 190, 255))),
    "mg_gem3": (96, gem((160, 70, 210), (215, 160, 250))),
    "mg_gem4": (96, gem((220, 50, 60), (255, 160, 160))),
    "mg_diamond": (96, gem(*THE_GEM)),
    "mg_cherry": (96, [(polygon([(-0.35, -0.2), (0.1, 0.85), (0.2, 0.8), (-0.25, -0.25)]), (70, 140, 40)),
                       (polygon([(0.45, -0.2), (0.1, 0.85), (0.2, 0.85), (0.55, -0.2)]), (70, 140, 40)),
                       (disc(-0.4, -0.45, 0.38), (210, 30, 50)), (disc(0.48, -0.42, 0.38), (210, 30, 50))]),
    "mg_lemon": (96, [(ellipse(0, 0, 0.88, 0.6), (240, 220, 50)), (ellipse(-0.2, 0.2, 0.3, 0.15), (255, 245, 160))]),
    "mg_clover": (96, [(box(-0.06, -0.95, 0.06, 0), (50, 140, 50)), (disc(-0.33, 0.33, 0.36), (60, 170, 60)),
                       (disc(0.33, 0.33, 0.36), (60, 170, 60)), (disc(-0.33, -0.3, 0.36), (60, 170, 60)),
                       (disc(0.33, -0.3, 0.36), (60, 170, 60))]),
    "mg_star": (96, [(star(0, 0, 0.95, 0.42), (255, 200, 30)), (star(0, 0, 0.6, 0.26), (255, 235, 120))]),
    "mg_bell": (96, [(polygon([(-0.75, -0.55), (0.75, -0.55), (0.45, 0.45), (-0.45, 0.45)]), (240, 170, 40)),
                     (disc(0, 0.45, 0.45), (240, 170, 40)), (disc(0, -0.7, 0.2), (190, 120, 20))]),
    "mg_knife": (128, [(polygon([(0, 1), (0.16, 0.55), (0.16, -0.05), (-0.16, -0.05), (-0.16, 0.55)]), (215, 225, 235)),
                       (box(-0.3, -0.15, 0.3, -0.05), (90, 90, 100)),
                       (box(-0.13, -1, 0.13, -0.15), (140, 80, 40))]),
}


def main():
    sprites = content_folder("sprites")
    textures = content_folder("textures", "minigames")
    os.makedirs(textures, exist_ok=True)
    for name, (size, layers) in PICTURES.items():
        pixels = draw(size, layers)
        write_png(os.path.join(sprites, name + ".png"), size, size, pixels)
        write_png(os.path.join(textures, name + ".png"), size, size, pixels)


if __name__ == "__main__":
    main()
