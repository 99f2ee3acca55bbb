#!/usr/bin/env python3
"""Draws Velmora's toolbar strip (toolbar.png, 16x15 per button, and toolbar@2x.png at twice the
size) from simple shapes, one picture per toolbar command in the order of the toolbar description:
new project, open project, save project, test menu, compile project, manual, about.
Run it from any folder; it writes beside itself."""
import os
import struct
import zlib

W, H = 16, 15
SUB = 4  # supersampling per axis, for smooth edges

OUTLINE = (40, 52, 74)
PAPER = (250, 250, 246)
BLUE = (52, 120, 206)
GOLD = (232, 176, 46)
GREEN = (60, 160, 84)
RED = (200, 64, 56)
GREY = (150, 156, 166)


class Canvas:
    def __init__(self, scale):
        self.scale = scale
        self.w = W * scale * SUB
        self.h = H * scale * SUB
        self.px = [[None] * self.w for _ in range(self.h)]

    def _u(self, v):
        return v * self.scale * SUB

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(int(self._u(y0)), int(self._u(y1))):
            for x in range(int(self._u(x0)), int(self._u(x1))):
                if 0 <= x < self.w and 0 <= y < self.h:
                    self.px[y][x] = colour

    def frame(self, x0, y0, x1, y1, fill, line=OUTLINE, t=1.0):
        self.rect(x0, y0, x1, y1, line)
        self.rect(x0 + t, y0 + t, x1 - t, y1 - t, fill)

    def poly(self, points, colour):
        pts = [(self._u(x), self._u(y)) for x, y in points]
        for y in range(self.h):
            cy = y + 0.5
            xs = []
            for i in range(len(pts)):
                (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % len(pts)]
                if (ya <= cy < yb) or (yb <= cy < ya):
                    xs.append(xa + (cy - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(max(0, int(a + 0.5)), min(self.w, int(b + 0.5))):
                    self.px[y][x] = colour

    def disc(self, cx, cy, r, colour):
        cx, cy, r = self._u(cx), self._u(cy), self._u(r)
        for y in range(self.h):
            for x in range(self.w):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.px[y][x] = colour

    def pixels(self):
        """Averages the supersampled grid into RGBA rows."""
        rows = []
        for y in range(0, self.h, SUB):
            row = bytearray()
            for x in range(0, self.w, SUB):
                r = g = b = n = 0
                for dy in range(SUB):
                    for dx in range(SUB):
                        c = self.px[y + dy][x + dx]
                        if c:
                            r, g, b, n = r + c[0], g + c[1], b + c[2], n + 1
                if n:
                    row += bytes((r // n, g // n, b // n, 255 * n // (SUB * SUB)))
                else:
                    row += bytes(4)
            rows.append(bytes(row))
        return rows


def page(c, fold=True):
    c.poly([(3, 1), (10, 1), (13, 4), (13, 14), (3, 14)], OUTLINE)
    c.poly([(4, 2), (9.5, 2), (12, 4.5), (12, 13), (4, 13)], PAPER)
    if fold:
        c.poly([(9.5, 1.5), (12.5, 4.5), (9.5, 4.5)], GREY)


def new_project(c):
    page(c)
    c.disc(11.5, 11, 3.2, OUTLINE)
    c.disc(11.5, 11, 2.4, GOLD)


def open_project(c):
    c.poly([(1, 3), (6, 3), (7.5, 4.5), (14, 4.5), (14, 13), (1, 13)], OUTLINE)
    c.poly([(2, 4), (5.6, 4), (7.1, 5.5), (13, 5.5), (13, 12), (2, 12)], GOLD)
    c.poly([(3, 7), (15.5, 7), (13.5, 13), (1, 13)], OUTLINE)
    c.poly([(3.7, 8), (14.2, 8), (12.8, 12), (2.3, 12)], (246, 206, 110))


def save_project(c):
    c.frame(1.5, 1.5, 14.5, 14, BLUE)
    c.frame(4, 1.5, 12, 6.5, PAPER)
    c.rect(9.5, 2.5, 11, 5.5, OUTLINE)
    c.frame(4, 9, 12, 14, GREY)


def test_menu(c):
    c.frame(1, 1.5, 15, 13.5, PAPER)
    c.rect(1, 1.5, 15, 4, BLUE)
    c.poly([(6, 5.5), (12, 9), (6, 12.5)], GREEN)


def compile_project(c):
    c.frame(2, 5, 14, 14, GREY)
    c.rect(2, 8.5, 14, 10, OUTLINE)
    c.poly([(6, 1), (10, 1), (10, 4), (12, 4), (8, 8), (4, 4), (6, 4)], RED)


def manual(c):
    c.frame(2, 1.5, 13, 14, BLUE)
    c.rect(4, 1.5, 5, 14, OUTLINE)
    c.frame(6.5, 4, 11, 7, PAPER)


def about(c):
    c.disc(8, 7.5, 6.6, OUTLINE)
    c.disc(8, 7.5, 5.6, BLUE)
    c.rect(7.1, 6.5, 8.9, 11.5, PAPER)
    c.disc(8, 4.4, 1.1, PAPER)


PICTURES = [new_project, open_project, save_project, test_menu, compile_project, manual, about]


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def strip(scale):
    pictures = []
    for draw in PICTURES:
        c = Canvas(scale)
        draw(c)
        pictures.append(c.pixels())
    rows = [b"".join(p[y] for p in pictures) for y in range(H * scale)]
    return png(W * scale * len(PICTURES), H * scale, rows)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for scale, name in ((1, "toolbar.png"), (2, "toolbar@2x.png")):
        with open(os.path.join(here, name), "wb") as out:
            out.write(strip(scale))
