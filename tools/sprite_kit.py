"""What the sprite generators share: where their pictures go, and white icons drawn
from signed distances (tinted by the Image colour in the game)."""
import math
import os

from png import write_png


def content_folder(*parts):
    """A folder of the content the generators write: content/, or RILO_CONTENT_OUT when set
    (scripts/check-generated writes a scratch copy)."""
    root = os.environ.get("RILO_CONTENT_OUT") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                               "content")
    return os.path.join(root, *parts)


def white_icon(path, size, inside):
    """inside(x, y) -> signed distance in pixels, < 0 inside; one pixel of antialiasing."""
    px = [0] * (size * size * 4)
    for y in range(size):
        for x in range(size):
            a = min(1.0, max(0.0, 0.5 - inside(x + 0.5, y + 0.5)))
            i = (y * size + x) * 4
            px[i:i + 4] = [255, 255, 255, round(255 * a)]
    write_png(path, size, size, px)


def box(x0, y0, x1, y1):
    return lambda x, y: max(x0 - x, x - x1, y0 - y, y - y1)


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r
