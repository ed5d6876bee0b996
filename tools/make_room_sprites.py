#!/usr/bin/env python3
# Draws the player's room's task icons (a note, a phone) as PNG files: white shapes,
# tinted by the Image colour, like the other task icons.
import math
import os
import sys

from sprite_kit import box, content_folder, white_icon

SIZE = 64


def draw(path, inside):
    white_icon(path, SIZE, inside)


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        dx = max(x0 + r - x, x - (x1 - r), 0)
        dy = max(y0 + r - y, y - (y1 - r), 0)
        return math.hypot(dx, dy) - r
    return inside


def note(x, y):
    # a sheet with three lines cut out of it
    lines = min(box(18, 18 + 12 * i, 46, 22 + 12 * i)(x, y) for i in range(3))
    return max(box(12, 8, 52, 56)(x, y), -lines)


def phone(x, y):
    # a rounded body, its screen cut out, a button below
    screen = box(22, 12, 42, 46)(x, y)
    button = math.hypot(x - 32, y - 52) - 3
    return max(rounded(18, 4, 46, 60, 6)(x, y), -screen, -button)


# Usage: tools/make_room_sprites.py [output folder]; content/sprites by default.
folder = sys.argv[1] if len(sys.argv) > 1 else content_folder('sprites')
os.makedirs(folder, exist_ok=True)
draw(folder + '/task_note.png', note)
draw(folder + '/task_phone.png', phone)
