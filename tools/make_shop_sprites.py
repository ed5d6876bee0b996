#!/usr/bin/env python3
"""Draws the shop's pictures as PNG files: an icon per piece of equipment for the
shop window (content/sprites/equipment_<name>.png), the posters' faces for the
walls (content/textures/poster_<name>.png) and the tool panel's icons.
Usage: tools/make_shop_sprites.py [content folder]."""
import math
import os
import sys

from png import write_png
from sprite_kit import content_folder


def render(path, w, h, paint):
    """paint(u, v) -> (r, g, b, a) in 0..1, u to the right, v downwards, both 0..1."""
    px = [0] * (w * h * 4)
    for y in range(h):
        for x in range(w):
            # four samples a pixel, so that edges are smooth
            acc = [0.0] * 4
            for sx, sy in ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)):
                c = paint((x + sx) / w, (y + sy) / h)
                for i in range(4):
                    acc[i] += c[i] / 4
            i = (y * w + x) * 4
            px[i:i + 4] = [round(255 * max(0.0, min(1.0, a))) for a in acc]
    write_png(path, w, h, px)


def hexc(code, alpha=1.0):
    return tuple(int(code[i:i + 2], 16) / 255 for i in (1, 3, 5)) + (alpha,)


CLEAR = (0, 0, 0, 0)


def layers(*shapes):
    """The last shape that covers a point paints it."""
    def paint(u, v):
        colour = CLEAR
        for inside, c in shapes:
            if inside(u, v):
                colour = c(u, v) if callable(c) else c
        return colour
    return paint


def circle(cx, cy, r):
    return lambda u, v: (u - cx) ** 2 + (v - cy) ** 2 <= r * r


def box(x0, y0, x1, y1):
    return lambda u, v: x0 <= u <= x1 and y0 <= v <= y1


def triangle(ax, ay, bx, by, cx, cy):
    def side(px, py, qx, qy, u, v):
        return (qx - px) * (v - py) - (qy - py) * (u - px)
    def inside(u, v):
        s = [side(ax, ay, bx, by, u, v), side(bx, by, cx, cy, u, v), side(cx, cy, ax, ay, u, v)]
        return all(x >= 0 for x in s) or all(x <= 0 for x in s)
    return inside


def ring(cx, cy, r0, r1):
    return lambda u, v: r0 * r0 <= (u - cx) ** 2 + (v - cy) ** 2 <= r1 * r1


# --- the pieces -------------------------------------------------------------

def plant():
    leaf = hexc("#43A047")
    return layers((circle(0.5, 0.36, 0.24), leaf), (circle(0.33, 0.46, 0.14), hexc("#66BB6A")),
                  (circle(0.67, 0.44, 0.15), hexc("#2E7D32")),
                  (triangle(0.3, 0.6, 0.7, 0.6, 0.62, 0.92), hexc("#A1662F")),
                  (triangle(0.3, 0.6, 0.38, 0.92, 0.62, 0.92), hexc("#A1662F")),
                  (box(0.27, 0.58, 0.73, 0.66), hexc("#8D5524")))


def lamp():
    return layers((box(0.47, 0.4, 0.53, 0.9), hexc("#5D4037")), (box(0.33, 0.88, 0.67, 0.94), hexc("#4E342E")),
                  (triangle(0.28, 0.44, 0.72, 0.44, 0.6, 0.1), hexc("#FFD54F")),
                  (triangle(0.28, 0.44, 0.4, 0.1, 0.6, 0.1), hexc("#FFD54F")),
                  (circle(0.5, 0.47, 0.05), hexc("#FFF59D")))


def armchair():
    red, dark = hexc("#C62828"), hexc("#8E0000")
    return layers((box(0.22, 0.18, 0.78, 0.62), red), (box(0.12, 0.42, 0.3, 0.8), dark),
                  (box(0.7, 0.42, 0.88, 0.8), dark), (box(0.26, 0.56, 0.74, 0.76), hexc("#E53935")),
                  (box(0.16, 0.8, 0.22, 0.9), hexc("#3E2723")), (box(0.78, 0.8, 0.84, 0.9), hexc("#3E2723")))


def sun():
    sky = lambda u, v: (0.35 + 0.3 * v, 0.65 + 0.2 * v, 0.95, 1)
    rays = lambda u, v: abs(math.sin(8 * math.atan2(v - 0.45, u - 0.5))) > 0.7 and \
        (u - 0.5) ** 2 + (v - 0.45) ** 2 < 0.36 ** 2
    return layers((box(0, 0, 1, 1), sky), (rays, hexc("#FFE082")), (circle(0.5, 0.45, 0.2), hexc("#FFB300")),
                  (box(0, 0.8, 1, 1), hexc("#7CB342")))


def cat():
    fur, dark = hexc("#FB8C00"), hexc("#3E2723")
    return layers((box(0, 0, 1, 1), hexc("#F8BBD0")),
                  (triangle(0.2, 0.45, 0.3, 0.12, 0.45, 0.35), fur), (triangle(0.8, 0.45, 0.7, 0.12, 0.55, 0.35), fur),
                  (circle(0.5, 0.55, 0.3), fur), (circle(0.39, 0.5, 0.05), dark), (circle(0.61, 0.5, 0.05), dark),
                  (triangle(0.46, 0.6, 0.54, 0.6, 0.5, 0.65), hexc("#D81B60")),
                  (box(0.2, 0.66, 0.36, 0.675), dark), (box(0.64, 0.66, 0.8, 0.675), dark))


def mountains():
    sky = lambda u, v: (0.95 - 0.3 * v, 0.6 + 0.1 * v, 0.45 + 0.3 * v, 1)
    return layers((box(0, 0, 1, 1), sky), (circle(0.75, 0.25, 0.1), hexc("#FFF8E1")),
                  (triangle(-0.1, 0.9, 0.35, 0.3, 0.8, 0.9), hexc("#5C6BC0")),
                  (triangle(0.3, 0.9, 0.7, 0.45, 1.1, 0.9), hexc("#3949AB")),
                  (triangle(0.28, 0.38, 0.42, 0.38, 0.35, 0.3), hexc("#FFFFFF")),
                  (triangle(0.65, 0.5, 0.75, 0.5, 0.7, 0.45), hexc("#FFFFFF")),
                  (box(0, 0.88, 1, 1), hexc("#33691E")))


def framed(picture):
    """A poster's face: the picture inside a thin white border."""
    def paint(u, v):
        if u < 0.05 or u > 0.95 or v < 0.04 or v > 0.96:
            return hexc("#FAFAFA")
        return picture((u - 0.05) / 0.9, (v - 0.04) / 0.92)
    return paint


# --- the tool panel ---------------------------------------------------------

WHITE = (1, 1, 1, 1)


def tool_hand():
    return layers((box(0.3, 0.45, 0.72, 0.85), WHITE), (box(0.3, 0.15, 0.39, 0.5), WHITE),
                  (box(0.41, 0.1, 0.5, 0.5), WHITE), (box(0.52, 0.12, 0.61, 0.5), WHITE),
                  (box(0.63, 0.2, 0.72, 0.5), WHITE),
                  (lambda u, v: abs((u - 0.22) - (v - 0.62) * 0.6) < 0.06 and 0.42 < v < 0.7, WHITE))


def tool_hammer():
    return layers((box(0.46, 0.3, 0.56, 0.92), WHITE), (box(0.22, 0.12, 0.8, 0.32), WHITE))


def tool_wrench():
    def inside(u, v):
        # a bar from the lower left to the upper right, a jaw at its top
        t = max(0.0, min(1.0, ((u - 0.25) * 0.5 + (0.75 - v) * 0.5) / 0.5))
        bx, by = 0.25 + 0.5 * t, 0.75 - 0.5 * t
        return (u - bx) ** 2 + (v - by) ** 2 < 0.07 ** 2
    jaw = lambda u, v: ring(0.72, 0.28, 0.08, 0.2)(u, v) and not (u > 0.72 and v < 0.28)
    return layers((inside, WHITE), (jaw, WHITE))


def tool_broom():
    return layers((lambda u, v: abs(u - v * 0.2 - 0.38) < 0.04 and v < 0.62, WHITE),
                  (triangle(0.3, 0.6, 0.72, 0.6, 0.85, 0.95), WHITE), (triangle(0.3, 0.6, 0.2, 0.95, 0.85, 0.95), WHITE))


def owned_box():
    """The owned-count icon: a closed box."""
    return layers((box(0.15, 0.35, 0.85, 0.88), WHITE), (triangle(0.15, 0.35, 0.85, 0.35, 0.5, 0.12), WHITE),
                  (box(0.46, 0.35, 0.54, 0.88), (0.75, 0.75, 0.75, 1)))


def sign():
    """The stall's sign: a shopping bag between coins on a green board."""
    coin = hexc("#FFD54F")
    return layers((box(0, 0, 1, 1), hexc("#2E6B52")), (box(0.01, 0.05, 0.99, 0.95), hexc("#357A5E")),
                  (circle(0.12, 0.5, 0.045), coin), (circle(0.25, 0.5, 0.045), coin),
                  (circle(0.75, 0.5, 0.045), coin), (circle(0.88, 0.5, 0.045), coin),
                  (ring(0.5, 0.34, 0.03, 0.045), WHITE), (box(0.43, 0.36, 0.57, 0.88), WHITE),
                  (box(0.46, 0.5, 0.54, 0.56), hexc("#C62828")))


PIECES = {"Plant": plant, "Lamp": lamp, "Armchair": armchair}
POSTERS = {"PosterSun": sun, "PosterCat": cat, "PosterMountains": mountains}
TOOLS = {"free": tool_hand, "build": tool_hammer, "repair": tool_wrench, "clean": tool_broom}

if __name__ == "__main__":
    content = sys.argv[1] if len(sys.argv) > 1 else content_folder()
    sprites, textures = os.path.join(content, "sprites"), os.path.join(content, "textures")
    os.makedirs(sprites, exist_ok=True)
    os.makedirs(textures, exist_ok=True)
    for name, picture in PIECES.items():
        render(os.path.join(sprites, "equipment_" + name + ".png"), 128, 128, picture())
    for name, picture in POSTERS.items():
        render(os.path.join(sprites, "equipment_" + name + ".png"), 128, 128, framed(picture()))
        render(os.path.join(textures, "poster_" + name + ".png"), 128, 160, framed(picture()))
    render(os.path.join(sprites, "icon_box.png"), 64, 64, owned_box())
    render(os.path.join(textures, "shop_sign.png"), 420, 90, sign())
    for name, picture in TOOLS.items():
        render(os.path.join(sprites, "tool_" + name + ".png"), 96, 96, picture())
