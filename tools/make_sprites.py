#!/usr/bin/env python3
# Draws the menu's small sprites as PNG files (white shapes, tinted by the Image colour).
import math, os, sys

from png import write_png
from sprite_kit import content_folder

def canvas(w, h):
    return [0] * (w * h * 4)

def blend(px, w, x, y, rgb, a):
    if a <= 0: return
    i = (y * w + x) * 4
    da = px[i + 3] / 255.0
    oa = a + da * (1 - a)
    for k in range(3):
        src = rgb[k] / 255.0
        dst = px[i + k] / 255.0
        px[i + k] = round(255 * ((src * a + dst * da * (1 - a)) / oa)) if oa > 0 else 0
    px[i + 3] = round(255 * oa)

def shape(px, w, h, sdf, rgb, alpha=1.0):
    # sdf(x, y) < 0 inside, in pixels; one pixel of antialiasing
    for y in range(h):
        for x in range(w):
            d = sdf(x + 0.5, y + 0.5)
            blend(px, w, x, y, rgb, alpha * min(1.0, max(0.0, 0.5 - d)))

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r

def ellipse(cx, cy, rx, ry):
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * min(rx, ry)

def triangle(a, b, c):
    def sdf(x, y):
        def edge(p, q):
            ex, ey = q[0] - p[0], q[1] - p[1]
            return ((x - p[0]) * ey - (y - p[1]) * ex) / math.hypot(ex, ey)
        return max(edge(a, b), edge(b, c), edge(c, a))
    return sdf

def outlined(px, w, h, sdf, fill, line=3):
    shape(px, w, h, lambda x, y: sdf(x, y) - line, (60, 40, 55))
    shape(px, w, h, sdf, fill)

def rilo_chibi(path):
    w, h = 96, 128
    px = canvas(w, h)
    white, shade = (255, 255, 255), (225, 225, 232)
    outlined(px, w, h, triangle((18, 40), (30, 6), (44, 30)), white)     # ears
    outlined(px, w, h, triangle((52, 30), (66, 6), (78, 40)), white)
    outlined(px, w, h, ellipse(48, 104, 26, 22), shade)                  # body
    outlined(px, w, h, ellipse(30, 120, 9, 6), white)                    # feet
    outlined(px, w, h, ellipse(66, 120, 9, 6), white)
    outlined(px, w, h, circle(48, 52, 34), white)                        # head
    shape(px, w, h, ellipse(36, 54, 5, 7), (40, 30, 50))                 # eyes
    shape(px, w, h, ellipse(60, 54, 5, 7), (40, 30, 50))
    shape(px, w, h, circle(38, 51, 2), white)
    shape(px, w, h, circle(62, 51, 2), white)
    shape(px, w, h, ellipse(27, 66, 6, 3), (255, 120, 150), 0.6)         # blush
    shape(px, w, h, ellipse(69, 66, 6, 3), (255, 120, 150), 0.6)
    shape(px, w, h, lambda x, y: max(abs(math.hypot(x - 48, y - 62) - 6) - 1.2, 62 - y), (60, 40, 55))  # smile
    write_png(path, w, h, px)

def slider_fill(path):
    w, h = 64, 16
    px = canvas(w, h)
    for y in range(h):
        for x in range(w):
            v = 255 - round(40 * y / (h - 1))  # lighter on top
            i = (y * w + x) * 4
            px[i:i + 4] = [v, v, v, 255]
    write_png(path, w, h, px)

def checkmark(path):
    w = h = 64
    px = canvas(w, h)
    def segment(ax, ay, bx, by, r):
        def sdf(x, y):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            return math.hypot(x - ax - t * dx, y - ay - t * dy) - r
        return sdf
    tick = lambda x, y: min(segment(12, 34, 26, 48, 5)(x, y), segment(26, 48, 52, 16, 5)(x, y))
    shape(px, w, h, tick, (255, 255, 255))
    write_png(path, w, h, px)

# Usage: tools/make_sprites.py [output folder]; content/sprites by default.
folder = sys.argv[1] if len(sys.argv) > 1 else content_folder('sprites')
os.makedirs(folder, exist_ok=True)
rilo_chibi(folder + '/rilo_chibi.png')
slider_fill(folder + '/slider_fill.png')
checkmark(folder + '/checkmark.png')
