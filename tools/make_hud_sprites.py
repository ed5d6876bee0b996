#!/usr/bin/env python3
"""Draws the HUD's icons as PNG files in content/sprites: white shapes on
transparency, tinted by each Image's colour. Run it again after editing.
Usage: tools/make_hud_sprites.py [output folder]"""
import math
import os
import sys

from png import write_png
from sprite_kit import content_folder

SIZE = 96


# Shapes are signed distances in pixels (< 0 inside), combined with min (union),
# max (intersection) and max(a, -b) (a without b).
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def segment(ax, ay, bx, by, r):
    def sdf(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - r
    return sdf


def polygon(*points):
    # Convex, in either winding.
    edges = list(zip(points, points[1:] + points[:1]))
    winding = 1 if sum(px * qy - qx * py for (px, py), (qx, qy) in edges) > 0 else -1

    def sdf(x, y):
        return max(winding * ((x - px) * (qy - py) - (y - py) * (qx - px)) / math.hypot(qx - px, qy - py)
                   for (px, py), (qx, qy) in edges)
    return sdf


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def cut(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


def draw(path, *layers, rgb=(255, 255, 255)):
    """Each layer is (shape, alpha) or (shape, alpha, its own rgb); later layers cover
    earlier ones."""
    px = [0] * (SIZE * SIZE * 4)
    for y in range(SIZE):
        for x in range(SIZE):
            alpha, colour = 0.0, [0.0, 0.0, 0.0]  # colour premultiplied by alpha
            for shape, opacity, *own in layers:
                layer_rgb = own[0] if own else rgb
                coverage = opacity * min(1.0, max(0.0, 0.5 - shape(x + 0.5, y + 0.5)))
                colour = [c * coverage + k * (1 - coverage) for c, k in zip(layer_rgb, colour)]
                alpha = coverage + alpha * (1 - coverage)
            i = (y * SIZE + x) * 4
            shade = [round(c / alpha) for c in colour] if alpha > 0 else [0, 0, 0]
            if all(len(layer) == 2 for layer in layers):
                shade = list(rgb)  # one colour: only the alpha varies
            px[i:i + 4] = shade + [round(255 * alpha)]
    write_png(path, SIZE, SIZE, px)


def icons(folder):
    c = SIZE / 2
    draw(f'{folder}/icon_coin.png', (cut(circle(c, c, 42), union(ring(c, c, 30, 5), segment(c, 32, c, 64, 4))), 1))
    draw(f'{folder}/icon_energy.png', (union(polygon((56, 4), (22, 54), (46, 54)), polygon((50, 42), (74, 42), (40, 92))), 1))
    draw(f'{folder}/icon_health.png',
         (union(circle(30, 36, 22), circle(66, 36, 22), polygon((10, 44), (86, 44), (48, 88))), 1))
    # Two chevrons: running.
    draw(f'{folder}/icon_stamina.png', (union(segment(18, 20, 44, 48, 8), segment(44, 48, 18, 76, 8),
                                              segment(50, 20, 76, 48, 8), segment(76, 48, 50, 76, 8)), 1))
    draw(f'{folder}/icon_hunger.png', (union(circle(48, 58, 32), segment(48, 26, 56, 8, 4),
                                             lambda x, y: (math.hypot((x - 66) / 14, (y - 16) / 7) - 1) * 7), 1))
    draw(f'{folder}/icon_thirst.png', (union(circle(48, 62, 28), polygon((48, 4), (72, 48), (24, 48))), 1))
    # A steaming bowl: the mini house's soup products.
    bowl = lambda x, y: max(circle(48, 46, 38)(x, y), 46 - y)
    draw(f'{folder}/icon_soup.png', (union(bowl, segment(8, 46, 88, 46, 4), segment(34, 88, 62, 88, 5),
                                           segment(36, 36, 32, 14, 3.5), segment(50, 36, 54, 12, 3.5),
                                           segment(64, 36, 60, 18, 3.5)), 1))
    # An arrow up over the ground line.
    draw(f'{folder}/icon_jump.png', (union(polygon((48, 8), (82, 44), (14, 44)), segment(48, 40, 48, 70, 9),
                                           segment(16, 86, 80, 86, 5)), 1))
    # Inventory items, in their own colours (the panel's icons are not tinted).
    battery = union(polygon((30, 20), (66, 20), (66, 88), (30, 88)), polygon((40, 8), (56, 8), (56, 20), (40, 20)))
    bolt = union(polygon((52, 30), (38, 56), (48, 56)), polygon((48, 52), (58, 52), (44, 78)))
    draw(f'{folder}/icon_battery.png', (cut(battery, bolt), 1), rgb=(240, 200, 60))
    draw(f'{folder}/icon_battery_blue.png', (cut(battery, bolt), 1), rgb=(90, 160, 240))
    # The crosshair: a light dot in a dark ring, drawn at 20-32 px, tinted by its Image.
    draw(f'{folder}/crosshair.png', (circle(c, c, 46), 0.85, (20, 20, 24)), (circle(c, c, 26), 1))
    draw(f'{folder}/joystick_base.png', (circle(c, c, 44), 0.35), (ring(c, c, 42, 5), 1))
    draw(f'{folder}/joystick_stick.png', (circle(c, c, 44), 1))
    # The mobile build and rotate buttons' face: a pad to press, its rim showing the edge.
    draw(f'{folder}/button_touch.png', (circle(c, c, 44), 0.55), (ring(c, c, 42, 4), 1))


if __name__ == '__main__':
    out = sys.argv[1] if len(sys.argv) > 1 else content_folder('sprites')
    os.makedirs(out, exist_ok=True)
    icons(out)
