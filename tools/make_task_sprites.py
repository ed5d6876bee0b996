#!/usr/bin/env python3
# Draws the task panel's icons as PNG files (white shapes, tinted by the Image colour).
import math, os, sys

from png import write_png

SIZE = 64

def draw(path, inside):
    # inside(x, y) -> signed distance in pixels, < 0 inside; one pixel of antialiasing
    px = [0] * (SIZE * SIZE * 4)
    for y in range(SIZE):
        for x in range(SIZE):
            a = min(1.0, max(0.0, 0.5 - inside(x + 0.5, y + 0.5)))
            i = (y * SIZE + x) * 4
            px[i:i + 4] = [255, 255, 255, round(255 * a)]
    write_png(path, SIZE, SIZE, px)

def box(x0, y0, x1, y1):
    return lambda x, y: max(x0 - x, x - x1, y0 - y, y - y1)

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r

def roof(x, y):
    # a triangle from (6, 32) over (32, 8) to (58, 32)
    return max(y - 32, (abs(x - 32) - (y - 8) * 26 / 24) * 0.68)

def house(x, y):
    walls = box(14, 30, 50, 56)(x, y)
    door = box(27, 40, 37, 57)(x, y)
    return max(min(roof(x, y), walls), -door)

def key(x, y):
    ring = max(circle(20, 32, 12)(x, y), -circle(20, 32, 5)(x, y))
    shaft = box(30, 29, 58, 35)(x, y)
    teeth = min(box(44, 35, 49, 44)(x, y), box(52, 35, 57, 42)(x, y))
    return min(ring, shaft, teeth)

# Usage: tools/make_task_sprites.py [output folder]; content/sprites by default.
folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'content', 'sprites')
os.makedirs(folder, exist_ok=True)
draw(folder + '/task_home.png', house)
draw(folder + '/task_key.png', key)
