#!/usr/bin/env python3
"""Draws the programs' graphic assets and writes them as PNG files into the res/ folders.

Run by hand after a change to the drawings (the build only embeds the PNG files):
    python3 tools/artwork/make_artwork.py [repository root]
Standard library only.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from motifs import cross_cell, diskette, magnifier, tick_cell  # noqa: E402
from pixels import (AQUA, BLACK, BLUE, BROWN, DARK_GREY, DARK_NAVY, FUCHSIA, GREEN, GREY,  # noqa: E402
                    LIGHT_BROWN, LIME, MAROON, MID_BLUE, NAVY, OLIVE, RED, SILVER, TEAL, WHITE,
                    YELLOW, Image, disabled_cell, lerp, strip, text, text_width, write_png)

ROOT = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else \
    os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

written = []


def save(rel, img, size, transparent=None, max_colours=None, alpha_key=None):
    """Checks the size the forms are laid out for, and the transparent corner pixel."""
    if (img.width, img.height) != size:
        raise SystemExit(f"{rel}: {img.width} x {img.height}, expected {size[0]} x {size[1]}")
    if transparent is not None and img.get(0, img.height - 1) != transparent:
        raise SystemExit(f"{rel}: bottom-left pixel is not the transparent colour")
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_png(path, img, alpha_key=alpha_key, max_colours=max_colours)
    written.append(rel)


def two_cells(cell, threshold=170):
    """Normal and disabled cell of a bitmap button glyph, transparent background fuchsia."""
    return strip([cell, disabled_cell(cell, FUCHSIA, threshold)])


# ---------------------------------------------------------------- glyphs

def glyph_disk(letter):
    img = Image(32, 32, FUCHSIA)
    # Shadow first, so the diskette stands off the speed bar's wallpaper.
    shadow = Image(28, 28, FUCHSIA)
    diskette(shadow, 0, 0, 28)
    for y in range(28):
        for x in range(28):
            if shadow.get(x, y) != FUCHSIA:
                img.set(x + 4, y + 3, GREY)
    diskette(img, 2, 1, 28, letter=letter)
    return img


def glyph_info():
    img = Image(32, 32, FUCHSIA)
    img.disc(17.5, 16.5, 13, GREY)
    img.disc(15.5, 14.5, 13.2, BLACK)
    img.disc(15.5, 14.5, 12.2, WHITE)
    # The "i": a round dot and a serifed stem, in blue with a navy edge.
    img.disc(15.5, 7.5, 2.3, NAVY)
    img.disc(15.5, 7.5, 1.6, BLUE)
    img.rect(12, 11, 17, 22, NAVY)
    img.rect(11, 21, 20, 23, NAVY)
    img.rect(13, 12, 16, 22, BLUE)
    img.rect(12, 22, 19, 22, BLUE)
    img.hline(12, 13, 11, NAVY)
    return img


def glyph_exit_cell():
    img = Image(32, 32, FUCHSIA)
    # Door frame and the dark doorway.
    img.rect(6, 3, 21, 28, BLACK)
    img.rect(7, 4, 20, 28, DARK_GREY)
    img.rect(8, 5, 19, 28, (0x20, 0x20, 0x20))
    # The open door leaf, swung towards the viewer (a parallelogram).
    leaf = [(7, 4), (15, 8), (15, 31), (7, 28)]
    img.polygon([(6.5, 3.5), (15.5, 7.5), (15.5, 31.5), (6.5, 28.5)], BLACK)
    img.polygon([(7.5, 5.0), (14.5, 8.5), (14.5, 30.0), (7.5, 27.5)], LIGHT_BROWN)
    img.polygon([(7.5, 5.0), (8.5, 5.5), (8.5, 28.0), (7.5, 27.5)], (0xC0, 0x90, 0x58))
    img.set(13, 19, YELLOW)
    img.set(13, 20, OLIVE)
    del leaf
    # Floor line.
    img.hline(3, 28, 29, GREY)
    # Green arrow leaving through the door, pointing right.
    arrow = [(15, 14), (22, 14), (22, 9), (30, 17), (22, 25), (22, 20), (15, 20)]
    img.polygon([(x - 0.0, y - 0.0) for x, y in arrow], BLACK)
    inner = [(16, 15), (23, 15), (23, 11.5), (28.6, 17), (23, 22.5), (23, 19), (16, 19)]
    img.polygon(inner, GREEN)
    img.polygon([(16, 15), (23, 15), (23, 11.5), (26, 14.5), (24, 16), (16, 16)], LIME)
    return img


def glyph_browse_cell():
    img = Image(16, 16, FUCHSIA)
    folder = [
        ".KKK....",
        "KYYYKKKK",
        "KYYYYYYK",
        "KYYYYYOK",
        "KKKKKKKK",
    ]
    pal = {"K": BLACK, "Y": YELLOW, "W": WHITE, "O": OLIVE}
    img.art(0, 0, folder, pal)
    # Dotted tree lines, as the folder lists draw them.
    for y in range(5, 14, 2):
        img.set(3, y, GREY)
    for y in (7, 13):
        img.set(5, y, GREY)
    img.art(7, 5, folder, pal)
    img.art(7, 11, folder, pal)
    return img


def glyph_prohibition_cell():
    """A prohibition sign, white inside, over a black exclamation mark."""
    img = Image(16, 16, FUCHSIA)
    img.disc(7.5, 7.5, 8, RED)
    img.disc(7.5, 7.5, 6, WHITE)
    img.rect(7, 3, 8, 9, BLACK)
    img.rect(7, 11, 8, 12, BLACK)
    for y in range(16):
        for x in range(16):
            if abs(x - y) <= 1 and (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 36:
                img.set(x, y, RED)
    return img


# ---------------------------------------------------------------- check images

def mycheck_images():
    img = Image(52, 39, SILVER)
    tick = [(1, 3), (1, 4), (1, 5), (2, 4), (2, 5), (2, 6), (3, 5), (3, 6), (3, 7),
            (4, 4), (4, 5), (4, 6), (5, 3), (5, 4), (5, 5), (6, 2), (6, 3), (6, 4),
            (7, 1), (7, 2), (7, 3)]

    def cell(n, face, tick_colour):
        x0, y0 = 13 * (n % 4), 13 * (n // 4)
        img.hline(x0, x0 + 11, y0, GREY)
        img.vline(x0, y0, y0 + 11, GREY)
        img.hline(x0, x0 + 12, y0 + 12, WHITE)
        img.vline(x0 + 12, y0, y0 + 12, WHITE)
        img.hline(x0 + 1, x0 + 10, y0 + 1, BLACK)
        img.vline(x0 + 1, y0 + 1, y0 + 10, BLACK)
        img.hline(x0 + 1, x0 + 11, y0 + 11, SILVER)
        img.vline(x0 + 11, y0 + 1, y0 + 11, SILVER)
        for v in range(9):
            for u in range(9):
                img.set(x0 + 2 + u, y0 + 2 + v, face(u, v))
        if tick_colour:
            for u, v in tick:
                img.set(x0 + 2 + u, y0 + 2 + v, tick_colour)

    def white(u, v):
        return WHITE

    def silver(u, v):
        return SILVER

    def checkered(u, v):
        return WHITE if (u + v) % 2 == 0 else SILVER

    cell(0, white, None)
    cell(1, white, BLACK)
    cell(2, silver, None)
    cell(3, silver, BLACK)
    for n in range(4, 10):
        cell(n, silver, None)
    cell(10, checkered, GREY)
    cell(11, silver, GREY)
    return img


# ---------------------------------------------------------------- animations

def turning_frames(background, count=7):
    """The diskette turning about its upright axis, front and back in turn."""
    s = 26
    front = Image(s, s, FUCHSIA)
    diskette(front, 0, 0, s)
    back = Image(s, s, FUCHSIA)
    diskette(back, 0, 0, s, back=True)
    frames = []
    for k in range(count):
        a = 2 * math.pi * k / count
        c = math.cos(a)
        src = front if c >= 0 else back
        w = max(2, round(abs(c) * s))
        f = Image(32, 32, background)
        # A soft shadow on the floor, as wide as the diskette appears.
        sw = max(3, w // 2 + 3)
        f.rect(16 - sw, 30, 15 + sw, 30, GREY)
        x0 = 16 - w // 2
        for y in range(s):
            for x in range(w):
                col = src.get(min(s - 1, int((x + 0.5) * s / w)), y)
                if col != FUCHSIA:
                    f.set(x0 + x, 2 + y, col)
        if w <= 4:
            f.rect(x0, 2, x0 + w - 1, 2 + s - 1, BLACK)
            f.vline(x0 + w // 2, 3, s, GREY if c >= 0 else NAVY)
        frames.append(f)
    return frames


def spinning_frames(background, count=14):
    """The disk inside a drive seen from above: the magnetic disk turns with its hub and the
    read head walks in and out across the tracks."""
    frames = []
    cx = cy = 14.5
    for k in range(count):
        a = 2 * math.pi * k / count
        f = Image(32, 32, background)
        # Drive chassis corner, so the disk sits in something.
        f.disc(cx, cy, 14.5, BLACK)
        for y in range(32):
            for x in range(32):
                d = math.hypot(x - cx, y - cy)
                if d <= 13.5:
                    ang = math.atan2(y - cy, x - cx) - a
                    # A light sheen that turns with the disk makes the rotation visible.
                    sheen = math.cos(2 * ang)
                    col = LIGHT_BROWN if sheen > 0.75 and d > 6.5 else BROWN
                    if abs(d - 10.5) < 0.5:
                        col = (0x50, 0x34, 0x18)
                    f.set(x, y, col)
        # Steel hub with its centre hole and the off-centre drive slot that turns.
        f.disc(cx, cy, 5.6, BLACK)
        f.disc(cx, cy, 4.8, SILVER)
        f.disc(cx - 1, cy - 1, 2.5, WHITE)
        f.disc(cx, cy, 2.4, SILVER)
        f.rect(14, 14, 15, 15, BLACK)
        px, py = cx + 3.2 * math.cos(a), cy + 3.2 * math.sin(a)
        f.rect(round(px - 1), round(py - 1), round(px), round(py), DARK_GREY)
        # Read head: an arm from the lower right corner, sliding along a track radius.
        r = 8.0 + 4.5 * (0.5 - 0.5 * math.cos(a))
        hx, hy = cx + r * 0.70, cy + r * 0.70
        f.line(round(hx), round(hy), 31, 31, BLACK, 3)
        f.line(round(hx), round(hy), 31, 31, GREY, 1)
        f.rect(round(hx) - 2, round(hy) - 2, round(hx) + 1, round(hy) + 1, BLACK)
        f.rect(round(hx) - 1, round(hy) - 1, round(hx), round(hy), SILVER)
        # Drive LED: lit on alternate frames while reading.
        f.rect(27, 1, 30, 3, BLACK)
        f.rect(28, 2, 29, 2, LIME if k % 2 == 0 else GREEN)
        frames.append(f)
    return frames


# ---------------------------------------------------------------- pictures

def vertical_gradient(img, top, bottom, steps=32):
    for y in range(img.height):
        t = int(y * steps / img.height) / (steps - 1)
        img.hline(0, img.width - 1, y, lerp(top, bottom, t))


def sector_map(img, x0, y0, cols, rows, cell, bad, scanned):
    """A sunken panel of sector cells: green read, red bad, grey not yet reached."""
    w, h = cols * cell + 3, rows * cell + 3
    img.rect(x0, y0, x0 + w, y0 + h, BLACK)
    img.bevel(x0 - 1, y0 - 1, x0 + w + 1, y0 + h + 1, GREY, WHITE)
    n = 0
    for r in range(rows):
        for c in range(cols):
            x, y = x0 + 2 + c * cell, y0 + 2 + r * cell
            if n < scanned:
                face, hi, lo = (GREEN, LIME, (0x00, 0x50, 0x00)) if n not in bad else (RED, (0xFF, 0x80, 0x80), MAROON)
            else:
                face, hi, lo = ((0x30, 0x30, 0x30), (0x48, 0x48, 0x48), (0x20, 0x20, 0x20))
            img.rect(x, y, x + cell - 2, y + cell - 2, face)
            img.bevel(x, y, x + cell - 2, y + cell - 2, hi, lo)
            n += 1
    return n


def big_tick_badge(img, cx, cy, r):
    img.disc(cx + 3, cy + 3, r, (0x00, 0x00, 0x30))
    img.disc(cx, cy, r, BLACK)
    img.disc(cx, cy, r - 1.5, GREEN)
    img.disc(cx - r * 0.15, cy - r * 0.15, r * 0.7, (0x10, 0xA0, 0x10))
    size = int(r * 1.3)
    t = tick_cell(size, WHITE, (0x00, 0x40, 0x00), WHITE, FUCHSIA)
    img.paste(t, int(cx - size / 2), int(cy - size / 2) + 1, FUCHSIA)


def main_picture():
    img = Image(480, 300)
    vertical_gradient(img, (0x00, 0x00, 0x90), (0x00, 0x10, 0x30), steps=40)
    # Faint track circles behind everything, like the recording surface seen from above.
    for y in range(300):
        for x in range(480):
            d = math.hypot(x - 116, y - 150)
            if d > 60 and int(d) % 14 == 0:
                img.set(x, y, lerp(img.get(x, y), (0x40, 0x40, 0xC0), 0.35))
    # Title.
    title = "VARNELSCOPE 98"
    tw = text_width(title, scale=3)
    tx = 479 - 16 - tw
    text(img, tx + 2, 18 + 2, title, BLACK, scale=3)
    text(img, tx, 18, title, WHITE, scale=3)
    img.hline(tx, tx + tw - 1, 18 + 24, YELLOW)
    img.hline(tx, tx + tw - 1, 18 + 25, OLIVE)
    # The big diskette with its shadow, and the glass looking at its surface.
    s = 160
    shade = Image(s, s, FUCHSIA)
    diskette(shade, 0, 0, s)
    for y in range(s):
        for x in range(s):
            if shade.get(x, y) != FUCHSIA:
                img.set(36 + x + 10, 70 + y + 10, (0x00, 0x00, 0x28))
    diskette(img, 36, 70, s, body=(0x10, 0x10, 0x60), light=(0x40, 0x40, 0xB0), ruled=True)
    text(img, 36 + 38, 70 + 98, "VARNEL", NAVY, scale=2, bold=True)
    # Sector map of the surface scan: most sectors read, two bad, the rest still to come.
    cols, rows, cell = 18, 11, 11
    mx, my = 262, 72
    bad = {23, 24, 131}
    sector_map(img, mx, my, cols, rows, cell, bad, scanned=cols * 7 + 11)
    # Scan line where the read has got to.
    sy = my + 2 + 7 * cell + cell // 2 - 1
    img.hline(mx + 2, mx + 2 + cols * cell - 2, sy, YELLOW)
    img.set(mx + 2 + 11 * cell, sy, WHITE)
    magnifier(img, mx + 2 + 5 * cell + 5, my + 2 + 7 * cell + 5, 30, 34, rim=5, magnify=2.0)
    big_tick_badge(img, 440, 226, 22)
    return img


def status_picture():
    img = Image(100, 220)
    vertical_gradient(img, (0x00, 0x00, 0x90), (0x00, 0x60, 0x70), steps=30)
    # Drive front at the top with the diskette half inserted.
    diskette(img, 18, 10, 64, body=(0x10, 0x10, 0x60), light=(0x40, 0x40, 0xB0))
    img.rect(6, 60, 93, 92, SILVER)
    img.bevel(6, 60, 93, 92, WHITE, BLACK)
    img.bevel(7, 61, 92, 91, (0xE0, 0xE0, 0xE0), GREY)
    img.rect(14, 66, 85, 70, BLACK)
    img.hline(14, 85, 71, WHITE)
    # The part of the diskette still outside sits in front of the slot.
    diskette_part = Image(64, 64, FUCHSIA)
    diskette(diskette_part, 0, 0, 64, body=(0x10, 0x10, 0x60), light=(0x40, 0x40, 0xB0))
    img.rect(16, 57, 83, 59, (0x00, 0x00, 0x40))
    # LED and eject button.
    img.rect(14, 80, 21, 84, BLACK)
    img.rect(15, 81, 20, 83, LIME)
    img.rect(62, 79, 85, 86, GREY)
    img.bevel(62, 79, 85, 86, WHITE, BLACK)
    # The surface map below, then the glass and the tick.
    sector_map(img, 10, 104, 8, 6, 10, {13, 30}, scanned=37)
    magnifier(img, 56, 150, 17, 18, rim=3, magnify=2.0)
    big_tick_badge(img, 50, 196, 15)
    return img


def speedbar_wallpaper():
    """A quiet tile: the button face with a faint diagonal weave, light enough that black
    captions and the glyphs stay clear on it."""
    img = Image(64, 64, SILVER)
    for y in range(64):
        for x in range(64):
            d = (x + y) % 16
            e = (x - y) % 16
            if d == 0:
                img.set(x, y, (0xCC, 0xCC, 0xCC))
            elif d == 1:
                img.set(x, y, (0xB8, 0xB8, 0xB8))
            if e == 0 and d not in (0, 1):
                img.set(x, y, (0xC8, 0xC8, 0xC8))
    return img


# ---------------------------------------------------------------- icons

def icon(size):
    img = Image(size, size, FUCHSIA)
    if size == 32:
        diskette(img, 0, 0, 26)
        magnifier(img, 21.5, 20.5, 8.5, 8, rim=2)
    else:
        rows = [
            "KKKKKKKKKKK.....",
            "KNNKSSKKSKNK....",
            "KNNKSSKKSKNNK...",
            "KNNKSSKKSKNNK...",
            "KNNKKKKKKKNNK...",
            "KNNNNNNNNNNNK...",
            "KNWWWWWWWWWNK...",
            "KNWWWWWWWWWNK...",
            "KNWWWWWWWKKKKK..",
            "KNWWWWWWKAAAAAK.",
            "KKWWWWWWKAWAAAK.",
            "KKWWWWWWKAAAAAK.",
            "KKKKKKKKKAAAAAK.",
            "........KAAAAAK.",
            ".........KKKKKMK",
            "..............KM",
        ]
        img.art(0, 0, rows, {"K": BLACK, "N": NAVY, "S": SILVER, "W": WHITE, "A": (0xC0, 0xE8, 0xFF),
                             "M": (0x80, 0x30, 0x10)})
    return img


def main():
    save("scanner/res/glyph_disk_a.png", glyph_disk("A"), (32, 32), FUCHSIA)
    save("scanner/res/glyph_disk_b.png", glyph_disk("B"), (32, 32), FUCHSIA)
    save("scanner/res/glyph_info.png", glyph_info(), (32, 32), FUCHSIA)
    save("scanner/res/glyph_exit.png", two_cells(glyph_exit_cell(), threshold=30), (64, 32), FUCHSIA)
    save("scanner/res/glyph_cancel.png", two_cells(cross_cell(18, RED, MAROON, FUCHSIA)),
         (36, 18), FUCHSIA)
    save("scanner/res/speedbar_wallpaper.png", speedbar_wallpaper(), (64, 64))
    save("scanner/res/main_picture.png", main_picture(), (480, 300), max_colours=256)
    save("scanner/res/status_picture.png", status_picture(), (100, 220), max_colours=256)
    save("scanner/res/about_animation.png", strip(turning_frames(SILVER)), (224, 32))
    save("scanner/res/about_animation_fuchsia.png", strip(turning_frames(FUCHSIA)), (224, 32), FUCHSIA)
    save("scanner/res/status_animation.png", strip(spinning_frames(SILVER)), (448, 32))
    save("scanner/res/status_animation_fuchsia.png", strip(spinning_frames(FUCHSIA)), (448, 32), FUCHSIA)
    save("scanner/res/icon32.png", icon(32), (32, 32), alpha_key=FUCHSIA)
    save("scanner/res/icon16.png", icon(16), (16, 16), alpha_key=FUCHSIA)

    tick = tick_cell(18, GREEN, (0x00, 0x40, 0x00), LIME, FUCHSIA)
    save("installer/res/glyph_ok.png", two_cells(tick), (36, 18), FUCHSIA)
    save("installer/res/glyph_cancel.png", two_cells(cross_cell(18, RED, MAROON, FUCHSIA)),
         (36, 18), FUCHSIA)
    save("installer/res/glyph_browse.png", two_cells(glyph_browse_cell()), (32, 16), FUCHSIA)

    save("uninstaller/res/glyph_cancel.png", two_cells(glyph_prohibition_cell()), (32, 16), FUCHSIA)
    save("uninstaller/res/glyph_go_on.png", two_cells(tick_cell(16, RED, MAROON, (0xFF, 0x90, 0x90), FUCHSIA)),
         (32, 16), FUCHSIA)

    save("checklist/res/mycheck_images.png", mycheck_images(), (52, 39))
    for rel in written:
        print(rel)


if __name__ == "__main__":
    main()
