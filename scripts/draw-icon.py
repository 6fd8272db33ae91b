#!/usr/bin/env python3
"""Draws the program icon, res/dalvoren.ico, at every size Windows asks of it.

The design is laid out on a grid of 256: a dark blue rounded square, a lighter panel over its
upper half, a white "D" and a bar of yellow and green below it. Each size is drawn on its own
pixel grid, not scaled from a larger picture: every straight edge falls on a whole pixel and
every stroke is at least one pixel wide, so the small sizes (16, 20, 24 pixels: the notification
area at 100, 125 and 150 %) stay sharp. Curves alone are smoothed.

Run by hand after a change of design: python3 scripts/draw-icon.py [output]
"""
import struct
import sys
import zlib
from pathlib import Path

SIZES = [16, 20, 24, 32, 40, 48, 64, 256]
DARK = (31, 78, 156)
LIGHT = (58, 120, 216)
WHITE = (255, 255, 255)
YELLOW = (255, 204, 51)
GREEN = (102, 221, 102)
SAMPLES = 8  # per pixel and axis, for the curves' coverage


def snap(value, size):
    return round(value * size / 256)


def layout(n):
    """The design's boxes on the pixel grid of size n: (x0, y0, x1, y1), ends exclusive."""
    s = lambda v: snap(v, n)
    outer = (s(8), s(8), s(248), s(248))
    if n <= 24:
        outer = (0, 0, n, n)  # small sizes use the whole square
    border = max(1, s(12))
    panel = (outer[0] + border, outer[1] + border, outer[2] - border, s(140))
    d = [s(73), s(68), s(189), s(192)]
    stem = max(2 if n <= 24 else 1, s(32))
    bar = [s(40), s(210), s(216), max(s(227), s(210) + 1)]
    if n <= 24:
        # One dark row between the letter and the bar, and the bar clear of the border.
        bar[3] = outer[3] - border - 1
        bar[1] = bar[3] - max(1, s(17))
        d[3] = bar[1] - 1
        d[1] = max(panel[1] + 1, d[1] - 1)
    across = max(2 if n <= 24 else 1, s(25))
    return {
        "outer": outer,
        "outer_r": max(2, snap(36, n)),
        "panel": panel,
        "panel_r": max(1, snap(20, n)),
        "d": tuple(d),
        "stem": stem,
        "across": across,
        "bar": tuple(bar),
        "bar_mid": s(120),
        "small": n <= 24,
    }


def in_round_rect(x, y, box, r):
    x0, y0, x1, y1 = box
    if not (x0 <= x < x1 and y0 <= y < y1):
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_d(x, y, box, stem, across, small):
    """The letter: a stem and a bowl whose right side is half an ellipse; at the small sizes a
    bowl of straight strokes with rounded outer corners, which stays sharp."""
    x0, y0, x1, y1 = box
    if small:
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        r = stem + 1.5
        cy = min(max(y, y0 + r), y1 - r)
        if x > x1 - r and (x - (x1 - r)) ** 2 + (y - cy) ** 2 > r * r:
            return False
        return not (x0 + stem <= x < x1 - stem and y0 + across <= y < y1 - across)

    def inside(left, top, right, bottom):
        if not (left <= x < right and top <= y < bottom):
            return False
        flat = left + (right - left) * 0.42  # the top and bottom run straight to here
        if x < flat:
            return True
        ry = (bottom - top) / 2
        rx = right - flat
        return ((x - flat) / rx) ** 2 + ((y - (top + ry)) / ry) ** 2 <= 1

    return inside(x0, y0, x1, y1) and not inside(x0 + stem, y0 + across, x1 - stem, y1 - across)


def colour_at(x, y, g):
    """The colour of the design at the point (x, y) of the pixel grid, or None outside it."""
    if not in_round_rect(x, y, g["outer"], g["outer_r"]):
        return None
    colour = DARK
    if in_round_rect(x, y, g["panel"], g["panel_r"]):
        colour = LIGHT
    if in_d(x, y, g["d"], g["stem"], g["across"], g["small"]):
        colour = WHITE
    bx0, by0, bx1, by1 = g["bar"]
    if bx0 <= x < bx1 and by0 <= y < by1:
        colour = YELLOW if x < g["bar_mid"] else GREEN
    return colour


def draw(n):
    """Rows of (r, g, b, a), top row first."""
    g = layout(n)
    rows = []
    for py in range(n):
        row = []
        for px in range(n):
            total = [0, 0, 0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES, g)
                    if c:
                        covered += 1
                        for i in range(3):
                            total[i] += c[i]
            if covered:
                row.append(tuple(round(t / covered) for t in total) + (round(255 * covered / SAMPLES**2),))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def png(rows):
    n = len(rows)
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def dib(rows):
    """A 32-bit image with its mask, bottom row first, as icon files hold the small sizes."""
    n = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    stride = (n + 31) // 32 * 4
    mask = b""
    for row in reversed(rows):
        bits = bytearray(stride)
        for x, p in enumerate(row):
            if p[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return header + colour + mask


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "res" / "dalvoren.ico")
    images = [(n, png(draw(n)) if n >= 256 else dib(draw(n))) for n in reversed(SIZES)]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for n, image in images:
        data += struct.pack("<BBBBHHII", n % 256, n % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    out.write_bytes(data + b"".join(image for _, image in images))


if __name__ == "__main__":
    main()
