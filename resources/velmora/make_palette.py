#!/usr/bin/env python3
"""Draws the object palette's pictures (palette_<id>.png, 24x24, and palette_<id>@2x.png at twice the
size) from simple shapes in the colours of the toolbar, one per object kind, on the palette's grey.
Run it from any folder; it writes beside itself."""
import os

import make_toolbar as tb

tb.W, tb.H = 24, 24
BACK = (224, 224, 224)
O, P, B, G, N, R, Y = tb.OUTLINE, tb.PAPER, tb.BLUE, tb.GREY, tb.GREEN, tb.RED, tb.GOLD


def sheet(c, x0=5, y0=2, x1=19, y1=22):
    c.frame(x0, y0, x1, y1, P)


def lines(c, x0, y0, x1, n, step=3):
    for i in range(n):
        c.rect(x0, y0 + i * step, x1, y0 + i * step + 1, G)


def button(c):
    c.frame(2, 7, 22, 17, B)
    c.rect(6, 11, 18, 13, P)


def text(c):
    c.rect(5, 4, 19, 7, O)
    c.rect(10.5, 4, 13.5, 20, O)


def textarea(c):
    sheet(c, 2, 3, 22, 21)
    lines(c, 4, 6, 16, 5)
    c.rect(18, 4, 21, 20, G)
    c.rect(18, 6, 21, 10, B)


def groupbox(c):
    c.frame(2, 6, 22, 21, BACK)
    c.rect(4, 4, 12, 8, BACK)
    c.rect(5, 5, 11, 7, B)


def submenu(c):
    c.frame(7, 2, 21, 16, P)
    c.frame(3, 7, 17, 21, P)
    c.poly([(7, 12), (12, 12), (12, 9.5), (15.5, 14), (12, 18.5), (12, 16), (7, 16)], B)


def picture(c, x0=2, y0=4, x1=22, y1=20):
    c.frame(x0, y0, x1, y1, (170, 210, 240))
    c.poly([(x0 + 1, y1 - 1), (x0 + 7, y0 + 7), (x0 + 11, y1 - 5), (x0 + 14, y1 - 8), (x1 - 1, y1 - 1)], N)
    c.disc(x1 - 5, y0 + 4, 2, Y)


def imageviewer(c):
    picture(c, 2, 2, 18, 16)
    c.disc(16, 16, 5, O)
    c.disc(16, 16, 3.8, P)
    c.poly([(19, 18.5), (20.5, 17), (23, 21.5), (21.5, 23)], O)


def slideshow(c):
    c.frame(1, 5, 23, 19, O)
    for x in (3, 10, 17):
        c.rect(x, 8, x + 5, 16, (170, 210, 240))
    for x in range(2, 23, 3):
        c.rect(x, 6, x + 1.5, 7, P)
        c.rect(x, 17, x + 1.5, 18, P)


def media(c):
    c.disc(12, 12, 10, O)
    c.disc(12, 12, 9, B)
    c.poly([(9, 7), (17, 12), (9, 17)], P)


def textviewer(c):
    sheet(c, 4, 2, 20, 22)
    lines(c, 7, 6, 17, 4)
    c.frame(6, 17, 18, 21, B)


def unpack(c):
    c.frame(3, 11, 21, 21, Y)
    c.rect(3, 14, 21, 15, O)
    c.poly([(9, 2), (15, 2), (15, 7), (18, 7), (12, 12), (6, 7), (9, 7)], N)


def filecopy(c):
    sheet(c, 3, 2, 15, 17)
    sheet(c, 9, 7, 21, 22)
    lines(c, 11, 11, 19, 3)


def popupmenu(c):
    c.frame(2, 2, 22, 8, B)
    c.frame(6, 9, 22, 22, P)
    lines(c, 8, 12, 20, 3, 3)


def listbox(c):
    c.frame(2, 2, 22, 22, P)
    lines(c, 4, 5, 20, 5, 3)
    c.rect(3, 10, 21, 13, B)


def weblink(c):
    c.disc(12, 12, 10, O)
    c.disc(12, 12, 9, B)
    c.rect(3, 11.5, 21, 12.5, P)
    c.rect(11.5, 3, 12.5, 21, P)
    c.rect(5, 7, 19, 8, P)
    c.rect(5, 16, 19, 17, P)


def email(c):
    c.frame(2, 5, 22, 19, P)
    c.poly([(3, 6), (21, 6), (12, 13)], O)
    c.poly([(4.5, 6), (19.5, 6), (12, 11.5)], P)


def messagebox(c):
    c.frame(2, 3, 22, 21, P)
    c.rect(3, 4, 21, 7, B)
    c.rect(11, 9, 13, 15, R)
    c.rect(11, 16.5, 13, 18.5, R)


PICTURES = {317: button, 318: text, 398: textarea, 325: groupbox, 319: submenu, 321: picture,
            395: imageviewer, 381: slideshow, 396: media, 322: textviewer, 434: unpack, 397: filecopy,
            323: popupmenu, 324: listbox, 393: weblink, 394: email, 469: messagebox}


def draw(kind, scale):
    c = tb.Canvas(scale)
    c.rect(0, 0, tb.W, tb.H, BACK)
    kind(c)
    return tb.png(tb.W * scale, tb.H * scale, c.pixels())


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for picture_id, kind in PICTURES.items():
        for scale, suffix in ((1, ""), (2, "@2x")):
            with open(os.path.join(here, "palette_%d%s.png" % (picture_id, suffix)), "wb") as out:
                out.write(draw(kind, scale))
