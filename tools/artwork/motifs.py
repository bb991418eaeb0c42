"""The recurring motifs: the 3.5-inch diskette, the magnifying glass, the tick and the cross."""

import math

from pixels import (BLACK, BLUE, DARK_GREY, GREY, MID_BLUE, NAVY, SILVER, WHITE, Image, text,
                    text_width)


def diskette(img, x0, y0, s, body=NAVY, light=MID_BLUE, letter=None, ruled=False, back=False):
    """A 3.5-inch diskette, s x s, front (shutter, label, write-protect notch) or back (hub)."""
    c = max(2, s // 9)  # the chamfered corner, top right

    def inside(u, v):
        return 0 <= u < s and 0 <= v < s and (s - 1 - u) + v >= c

    for v in range(s):
        for u in range(s):
            if not inside(u, v):
                continue
            edge = not (inside(u - 1, v) and inside(u + 1, v) and inside(u, v - 1) and inside(u, v + 1))
            if edge:
                colour = BLACK
            elif not inside(u - 2, v) or not inside(u, v - 2) or not inside(u + 1, v - 1):
                colour = light
            else:
                colour = body
            img.set(x0 + u, y0 + v, colour)

    # Metal shutter over the top edge, with the reading slot.
    su0, su1 = round(s * 0.27), round(s * 0.75)
    sv1 = round(s * 0.42)
    if back:
        su0, su1 = s - 1 - su1, s - 1 - su0
    img.rect(x0 + su0, y0, x0 + su1, y0 + sv1, SILVER)
    img.frame(x0 + su0, y0, x0 + su1, y0 + sv1, BLACK)
    if s >= 20:
        img.vline(x0 + su0 + 1, y0 + 1, y0 + sv1 - 1, WHITE)
        img.vline(x0 + su1 - 1, y0 + 1, y0 + sv1 - 1, GREY)
        img.hline(x0 + su0 + 1, x0 + su1 - 1, y0 + sv1 - 1, GREY)
    wu0, wu1 = round(s * 0.54), round(s * 0.66)
    if back:
        wu0, wu1 = s - 1 - wu1, s - 1 - wu0
    wv0, wv1 = round(s * 0.08), round(s * 0.33)
    img.rect(x0 + wu0, y0 + wv0, x0 + wu1, y0 + wv1, DARK_GREY)
    img.vline(x0 + wu0, y0 + wv0, y0 + wv1, BLACK)
    img.hline(x0 + wu0, x0 + wu1, y0 + wv0, BLACK)

    # Write-protect notch, bottom left on the front (bottom right seen from the back).
    n = max(2, round(s * 0.08))
    nu = max(2, round(s * 0.04))
    if back:
        nu = s - 1 - nu - n + 1
    nv = s - 2 - round(s * 0.05) - n
    img.rect(x0 + nu, y0 + nv, x0 + nu + n - 1, y0 + nv + n - 1, BLACK)

    lu0, lu1 = round(s * 0.15), round(s * 0.85) - 1
    lv0, lv1 = round(s * 0.52), s - 2
    if back:
        # The steel hub and its two drive holes.
        cx, cy, r = x0 + s / 2 - 0.5, y0 + s * 0.66, s * 0.17
        img.disc(cx, cy, r + 1, BLACK)
        img.disc(cx, cy, r, SILVER)
        img.disc(cx - 0.6, cy - 0.6, r * 0.6, WHITE)
        img.disc(cx, cy, r * 0.55, SILVER)
        h = max(1, round(s * 0.05))
        img.rect(round(cx) - h, round(cy) - h, round(cx) + h - 1, round(cy) + h - 1, BLACK)
        img.rect(round(cx + r * 0.45), round(cy - r * 0.1), round(cx + r * 0.45) + h, round(cy + r * 0.5), DARK_GREY)
        return
    img.rect(x0 + lu0, y0 + lv0, x0 + lu1, y0 + lv1, WHITE)
    if s >= 24:
        img.hline(x0 + lu0, x0 + lu1, y0 + lv0, SILVER)
    if ruled:
        for v in range(lv0 + 6, lv1 - 2, max(4, s // 14)):
            img.hline(x0 + lu0 + 3, x0 + lu1 - 3, y0 + v, (0x80, 0xA0, 0xFF))
    if letter:
        w = text_width(letter, bold=True)
        text(img, x0 + (lu0 + lu1 + 1 - w) // 2, y0 + (lv0 + lv1 + 1 - 7) // 2 + 1, letter, NAVY, bold=True)


def magnifier(img, cx, cy, r, handle, rim=3, lens=(0xD0, 0xF0, 0xFF), magnify=0.0):
    """A magnifying glass with its handle pointing down-right. magnify > 1 shows what lies
    under the lens enlarged; otherwise the lens is tinted glass with a highlight."""
    k = math.sqrt(0.5)
    hx0, hy0 = cx + r * k, cy + r * k
    hx1, hy1 = hx0 + handle * k, hy0 + handle * k
    w = max(2, round(rim * 1.2))
    img.line(round(hx0), round(hy0), round(hx1), round(hy1), BLACK, w + 2)
    img.line(round(hx0), round(hy0), round(hx1) - 1, round(hy1) - 1, (0x80, 0x30, 0x10), w)
    img.line(round(hx0) - 1, round(hy0), round(hx1) - 2, round(hy1) - 1, (0xC0, 0x60, 0x30), max(1, w // 3))
    under = img.copy()
    rin = r - rim
    for y in range(int(cy - rin) - 1, int(cy + rin) + 2):
        for x in range(int(cx - rin) - 1, int(cx + rin) + 2):
            if (x - cx) ** 2 + (y - cy) ** 2 <= rin * rin and img.inside(x, y):
                if magnify > 1:
                    sx = int(round(cx + (x - cx) / magnify))
                    sy = int(round(cy + (y - cy) / magnify))
                    c = under.get(min(max(sx, 0), img.width - 1), min(max(sy, 0), img.height - 1))
                    img.set(x, y, tuple(min(255, int(v * 0.85 + 40)) for v in c))
                else:
                    img.set(x, y, lens)
    # Highlight on the glass, top left.
    for y in range(int(cy - rin), int(cy + rin) + 1):
        for x in range(int(cx - rin), int(cx + rin) + 1):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if (rin * 0.55) ** 2 < d2 <= (rin * 0.75) ** 2 and x - cx < -rin * 0.2 and y - cy < -rin * 0.2:
                img.set(x, y, WHITE)
    img.ring(cx, cy, r, r - 1, BLACK)
    img.ring(cx, cy, r - 1, rin, SILVER)
    for y in range(int(cy - r), int(cy + r) + 1):
        for x in range(int(cx - r), int(cx + r) + 1):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if rin * rin < d2 <= (r - 1) ** 2 and (x - cx) + (y - cy) > rim:
                img.set(x, y, GREY)
    img.ring(cx, cy, rin + 0.01, rin - 0.99, BLACK) if rim >= 3 else None


def tick_cell(size, face, dark, light, background):
    """A bold tick filling a size x size cell: thick strokes, a dark outline below and right
    so that it stands on a silver button, a light edge along the top of the long stroke."""
    cell = Image(size, size, background)
    t = size / 18.0
    # Centre line of the tick: down from the left, then up to the top right.
    p0, p1, p2 = (2.5 * t, 9.5 * t), (6.8 * t, 13.8 * t), (15.5 * t, 3.2 * t)
    thick = 1.75 * t

    def dist(px, py, a, b):
        (ax, ay), (bx, by) = a, b
        dx, dy = bx - ax, by - ay
        u = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - (ax + u * dx), py - (ay + u * dy))

    core = [[min(dist(x + 0.5, y + 0.5, p0, p1), dist(x + 0.5, y + 0.5, p1, p2)) <= thick
             for x in range(size)] for y in range(size)]
    for y in range(size):
        for x in range(size):
            if core[y][x]:
                cell.set(x, y, face)
    for y in range(size):
        for x in range(size):
            if core[y][x]:
                continue
            near = [(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)
                    if 0 <= x + dx < size and 0 <= y + dy < size and core[y + dy][x + dx]]
            if near:
                cell.set(x, y, dark)
    for y in range(1, size):
        for x in range(size):
            if core[y][x] and not core[y - 1][x] and cell.get(x, y - 1) == dark and x > p1[0]:
                cell.set(x, y, light)
    return cell


def cross_cell(size, face, dark, background):
    """A bold diagonal cross in the same build as the tick."""
    cell = Image(size, size, background)
    lo, hi = 3, size - 4
    core = [[False] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            if lo - 1 <= x <= hi + 1 and lo - 1 <= y <= hi + 1:
                if abs(x - y) <= 1 or abs(x + y - (size - 1)) <= 1:
                    core[y][x] = True
    for y in range(size):
        for x in range(size):
            if core[y][x]:
                cell.set(x, y, face)
    for y in range(size):
        for x in range(size):
            if not core[y][x] and any(0 <= x + dx < size and 0 <= y + dy < size and core[y + dy][x + dx]
                                      for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                cell.set(x, y, dark)
    return cell
