#!/usr/bin/env python3
"""Draws the markers' sprites as PNG files in content/sprites: the pointer's arrow
(pointing right, as the self-drawn pointer expects), the off-screen arrow (pointing
up, as the HUD indicator turns it) and the follow marker. White on transparency,
tinted by each Image's colour. Run it again after editing.
Usage: tools/make_marker_sprites.py [output folder]"""
import os
import sys

from sprite_kit import content_folder
from make_hud_sprites import SIZE, circle, cut, draw, polygon, ring, union


def markers(folder):
    c = SIZE / 2
    draw(f'{folder}/marker_arrow_right.png', (union(polygon((92, 48), (44, 10), (44, 86)),
                                                    polygon((6, 36), (48, 36), (48, 60), (6, 60))), 1))
    # Image rows run down, so the tip at y = 4 is the top of the sprite.
    draw(f'{folder}/marker_arrow_up.png', (polygon((48, 4), (88, 84), (48, 64), (8, 84)), 1))
    draw(f'{folder}/marker_target.png', (cut(circle(c, c, 40), circle(c, c, 30)), 1), (circle(c, c, 10), 1),
         (ring(c, c, 46, 2), 0.5))


if __name__ == '__main__':
    out = sys.argv[1] if len(sys.argv) > 1 else content_folder('sprites')
    os.makedirs(out, exist_ok=True)
    markers(out)
