#!/usr/bin/env python3
# Draws the task panel's icons as PNG files (white shapes, tinted by the Image colour).
import os
import sys

from sprite_kit import box, circle, content_folder, white_icon

SIZE = 64

def draw(path, inside):
    white_icon(path, SIZE, inside)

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
folder = sys.argv[1] if len(sys.argv) > 1 else content_folder('sprites')
os.makedirs(folder, exist_ok=True)
draw(folder + '/task_home.png', house)
draw(folder + '/task_key.png', key)
