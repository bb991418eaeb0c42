"""Drawing primitives and a PNG writer for the programs' pixel art.

Standard library only: the pictures are small and drawn by hand, so plain
lists of RGB tuples are fast enough and keep the generator dependency-free.
"""

import math
import struct
import zlib

# The 16 colours of the standard palette.
BLACK = (0x00, 0x00, 0x00)
MAROON = (0x80, 0x00, 0x00)
GREEN = (0x00, 0x80, 0x00)
OLIVE = (0x80, 0x80, 0x00)
NAVY = (0x00, 0x00, 0x80)
PURPLE = (0x80, 0x00, 0x80)
TEAL = (0x00, 0x80, 0x80)
SILVER = (0xC0, 0xC0, 0xC0)
GREY = (0x80, 0x80, 0x80)
RED = (0xFF, 0x00, 0x00)
LIME = (0x00, 0xFF, 0x00)
YELLOW = (0xFF, 0xFF, 0x00)
BLUE = (0x00, 0x00, 0xFF)
FUCHSIA = (0xFF, 0x00, 0xFF)
AQUA = (0x00, 0xFF, 0xFF)
WHITE = (0xFF, 0xFF, 0xFF)

# A few steps of the 256-colour range, used where a 16-colour step is too coarse.
DARK_GREY = (0x40, 0x40, 0x40)
DARK_NAVY = (0x00, 0x00, 0x50)
MID_BLUE = (0x20, 0x20, 0xB0)
BROWN = (0x60, 0x40, 0x20)
LIGHT_BROWN = (0x90, 0x68, 0x38)


def lerp(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


class Image:
    def __init__(self, width, height, background=SILVER):
        self.width = width
        self.height = height
        self.px = [[background] * width for _ in range(height)]

    def inside(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height

    def set(self, x, y, colour):
        if self.inside(x, y):
            self.px[y][x] = colour

    def get(self, x, y):
        return self.px[y][x]

    def copy(self):
        other = Image(self.width, self.height)
        other.px = [row[:] for row in self.px]
        return other

    def rect(self, x0, y0, x1, y1, colour):
        """Filled rectangle, corners inclusive."""
        for y in range(max(0, y0), min(self.height, y1 + 1)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.width, x1 + 1)):
                row[x] = colour

    def frame(self, x0, y0, x1, y1, colour):
        self.hline(x0, x1, y0, colour)
        self.hline(x0, x1, y1, colour)
        self.vline(x0, y0, y1, colour)
        self.vline(x1, y0, y1, colour)

    def hline(self, x0, x1, y, colour):
        self.rect(min(x0, x1), y, max(x0, x1), y, colour)

    def vline(self, x, y0, y1, colour):
        self.rect(x, min(y0, y1), x, max(y0, y1), colour)

    def bevel(self, x0, y0, x1, y1, light, dark):
        """Win95 edge: light top and left, dark bottom and right."""
        self.hline(x0, x1, y0, light)
        self.vline(x0, y0, y1, light)
        self.hline(x0, x1, y1, dark)
        self.vline(x1, y0, y1, dark)

    def line(self, x0, y0, x1, y1, colour, width=1):
        """Bresenham line; width > 1 stamps a square pen."""
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        lo = -(width // 2)
        hi = lo + width
        while True:
            for oy in range(lo, hi):
                for ox in range(lo, hi):
                    self.set(x0 + ox, y0 + oy, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, colour):
        """Filled circle around a (possibly half-pixel) centre."""
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.set(x, y, colour)

    def ring(self, cx, cy, r_out, r_in, colour):
        for y in range(int(cy - r_out) - 1, int(cy + r_out) + 2):
            for x in range(int(cx - r_out) - 1, int(cx + r_out) + 2):
                d2 = (x - cx) ** 2 + (y - cy) ** 2
                if r_in * r_in < d2 <= r_out * r_out:
                    self.set(x, y, colour)

    def polygon(self, points, colour):
        """Even-odd scanline fill, sampled at pixel centres."""
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.height, int(max(ys)) + 1)):
            yc = y + 0.5
            xs = []
            for i in range(len(points)):
                (ax, ay), (bx, by) = points[i], points[(i + 1) % len(points)]
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(int(math.ceil(xs[i] - 0.5)), int(math.floor(xs[i + 1] - 0.5)) + 1):
                    self.set(x, y, colour)

    def flood(self, x, y, colour):
        target = self.get(x, y)
        if target == colour:
            return
        stack = [(x, y)]
        while stack:
            x, y = stack.pop()
            if self.inside(x, y) and self.px[y][x] == target:
                self.px[y][x] = colour
                stack += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]

    def art(self, x0, y0, rows, palette):
        """Pixel map as text: one character a pixel, '.' (or any unmapped character) left alone."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch in palette:
                    self.set(x0 + dx, y0 + dy, palette[ch])

    def paste(self, other, x0, y0, transparent=None):
        for y in range(other.height):
            for x in range(other.width):
                c = other.px[y][x]
                if c != transparent:
                    self.set(x0 + x, y0 + y, c)

    def crop(self, x0, y0, w, h):
        out = Image(w, h)
        for y in range(h):
            out.px[y] = self.px[y0 + y][x0:x0 + w]
        return out

    def colours(self):
        return {c for row in self.px for c in row}


def luminance(c):
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]


def disabled_cell(cell, background, threshold=170):
    """The grey embossed look of a disabled glyph: pixels darker than threshold become grey
    with a white shadow one pixel down and right; lighter ones vanish into the button face."""
    out = Image(cell.width, cell.height, background)
    mask = [[c != background and luminance(c) < threshold for c in row] for row in cell.px]
    for y in range(cell.height):
        for x in range(cell.width):
            if mask[y][x]:
                out.set(x + 1, y + 1, WHITE)
    for y in range(cell.height):
        for x in range(cell.width):
            if mask[y][x]:
                out.set(x, y, GREY)
    return out


def strip(cells):
    """Cells side by side, left to right."""
    out = Image(sum(c.width for c in cells), cells[0].height)
    x = 0
    for c in cells:
        out.paste(c, x, 0)
        x += c.width
    return out


# 5 x 7 capitals and digits for labels and the title.
FONT = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    " ": ["....."] * 7,
}


def text(img, x, y, s, colour, scale=1, bold=False):
    """Draws s in the 5 x 7 font; returns the width drawn."""
    step = (6 + (1 if bold else 0)) * scale
    for i, ch in enumerate(s):
        for dy, row in enumerate(FONT[ch]):
            for dx, bit in enumerate(row):
                if bit == "#":
                    for b in range(2 if bold else 1):
                        img.rect(x + i * step + (dx + b) * scale, y + dy * scale,
                                 x + i * step + (dx + b + 1) * scale - 1, y + (dy + 1) * scale - 1, colour)
    return len(s) * step - scale


def text_width(s, scale=1, bold=False):
    return len(s) * (6 + (1 if bold else 0)) * scale - scale


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, img, alpha_key=None, max_colours=None):
    """Writes an indexed PNG when the picture has at most 256 colours, otherwise RGB.
    With alpha_key the picture is written as RGBA and that colour becomes fully
    transparent (for icons); no half-transparent pixels, so edges stay crisp."""
    colours = sorted(img.colours())
    if max_colours is not None and len(colours) > max_colours:
        raise SystemExit(f"{path}: {len(colours)} colours, at most {max_colours} allowed")
    header = b"\x89PNG\r\n\x1a\n"
    if alpha_key is not None:
        # Transparent pixels carry black, so that scaling or blending never bleeds the key colour.
        raw = b"".join(b"\x00" + bytes(v for c in row for v in ((0, 0, 0, 0) if c == alpha_key else c + (255,)))
                       for row in img.px)
        ihdr = struct.pack(">IIBBBBB", img.width, img.height, 8, 6, 0, 0, 0)
        chunks = [_chunk(b"IHDR", ihdr)]
    elif len(colours) <= 256:
        index = {c: i for i, c in enumerate(colours)}
        raw = b"".join(b"\x00" + bytes(index[c] for c in row) for row in img.px)
        ihdr = struct.pack(">IIBBBBB", img.width, img.height, 8, 3, 0, 0, 0)
        chunks = [_chunk(b"IHDR", ihdr), _chunk(b"PLTE", bytes(v for c in colours for v in c))]
    else:
        raw = b"".join(b"\x00" + bytes(v for c in row for v in c) for row in img.px)
        ihdr = struct.pack(">IIBBBBB", img.width, img.height, 8, 2, 0, 0, 0)
        chunks = [_chunk(b"IHDR", ihdr)]
    chunks.append(_chunk(b"IDAT", zlib.compress(raw, 9)))
    chunks.append(_chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(header + b"".join(chunks))
