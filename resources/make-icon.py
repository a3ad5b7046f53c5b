#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Draws the game's icon, a loop of yellow rope with a black outline whose end runs off to the
upper right, on a transparent background, from one design:

  icons/32x32/...png            32 x 32, a few flat colours: the designed picture
  icons/<N>x<N>/...png          rendered anti-aliased at the other sizes, 16 to 256
  icons/window.rgba             the sizes up to 64 again as raw RGBA rows, smallest first, each
                                after its size as two bytes, low first: the window icon, built
                                into the Linux edition; Qt shows it without decoding a thing
  icons/lexivor.ico             the Windows edition's icon: the designed 32 x 32 picture in 16
                                colours, with 16, 48 and 256 beside it for the other places
                                Windows shows an icon
  icons/scalable/...svg         the same rope as scalable strokes
  web/icon-<N>.png              192 and 512, for the web edition's manifest, and
  web/icon-maskable.png         512 with the rope inside the middle circle of 80 % on the window's grey, as
                                launchers that crop icons to their own shapes take it
  windows/installer.bmp         the picture on the Windows installer's first and last pages:
                                164 x 314, the rope at 128 on the game's own grey

    python3 resources/make-icon.py     (run from anywhere; writes beside this script)
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
APP_ID = "org.lexivor.lexivor"
DESIGN = 32                 # the design is drawn in a 32 x 32 square
ROPE, OUTLINE = 2.3, 3.4    # half widths of the rope and of its black outline
SIZES = (16, 24, 32, 48, 64, 128, 256)  # every size installed
# The window itself gets those up to 64: enough for a 32 pixel task bar at scale 2, while the two
# largest would add a sixth to its start-up. Switchers that show more take the installed icons.
WINDOW_SIZES = (16, 24, 32, 48, 64)
COLOURS = {" ": None, ".": (0, 0, 0), "y": (255, 255, 0), "o": (192, 160, 0), "w": (255, 255, 192)}

# The rope's centre line: a full loop, then the loose end out past the upper right corner.
PATH = []
for i in range(121):
    a = math.radians(-40) + 2 * math.pi * i / 120
    PATH.append((13.0 + 8.5 * math.cos(a), 18.5 + 8.5 * math.sin(a)))
_ex, _ey = PATH[-1]
for i in range(1, 41):
    t = i / 40
    PATH.append((_ex + (29.5 - _ex) * t, _ey + (2.5 - _ey) * t - 2.0 * math.sin(math.pi * t)))
SEGMENTS = []
_along = 0.0
for (x0, y0), (x1, y1) in zip(PATH, PATH[1:]):
    length = math.hypot(x1 - x0, y1 - y0)
    SEGMENTS.append((x0, y0, x1 - x0, y1 - y0, length, _along))
    _along += length


def distance(px, py):
    """How far a point of the 32-unit square lies from the rope's centre line."""
    best = 1e9
    for x0, y0, dx, dy, length, _ in SEGMENTS:
        t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / (length * length)))
        best = min(best, math.hypot(px - x0 - t * dx, py - y0 - t * dy))
    return best


def colour_key(px, py):
    """Which of the design's colours lies at a point of the 32-unit square."""
    best, along, side = 1e9, 0.0, 0.0
    for x0, y0, dx, dy, length, start in SEGMENTS:
        t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / (length * length)))
        qx, qy = x0 + t * dx, y0 + t * dy
        d = math.hypot(px - qx, py - qy)
        if d < best:
            best, along, side = d, start + t * length, ((px - qx) * -dy + (py - qy) * dx) / length
    if best <= ROPE:
        # Twisted strands: diagonal bands across the rope, lit along one edge.
        band = math.floor((along + side * 1.2) / 2.6) % 2
        return "w" if side > 1.2 and band == 0 else ("o" if band else "y")
    return "." if best <= OUTLINE else " "


def design_grid():
    return ["".join(colour_key(x + 0.5, y + 0.5) for x in range(DESIGN)) for y in range(DESIGN)]


def render(size, grid=None):
    """RGBA rows: the 32 px grid as it stands, larger sizes sampled 4 x 4 per pixel."""
    if grid is not None:
        return [[(*COLOURS[k], 255) if COLOURS[k] else (0, 0, 0, 0) for k in row] for row in grid]
    n = 4
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            # A pixel whose centre lies further out than the outline by half its diagonal is clear.
            if distance((x + 0.5) * DESIGN / size, (y + 0.5) * DESIGN / size) > OUTLINE + 0.75 * DESIGN / size:
                row.append((0, 0, 0, 0))
                continue
            r = g = b = a = 0
            for sy in range(n):
                for sx in range(n):
                    rgb = COLOURS[colour_key((x + (sx + 0.5) / n) * DESIGN / size,
                                             (y + (sy + 0.5) / n) * DESIGN / size)]
                    if rgb:
                        r, g, b, a = r + rgb[0], g + rgb[1], b + rgb[2], a + 1
            row.append((r // a, g // a, b // a, 255 * a // (n * n)) if a else (0, 0, 0, 0))
        rows.append(row)
    return rows


def write_png(path, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    size = len(rows)
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def bmp_entry(rows, palette=None):
    """An icon image as Windows keeps it: a bitmap twice as high as the picture, the colours
    bottom row first, then a mask with a bit set for every transparent pixel. With a palette the
    colours are 4-bit indexes into it, else 32-bit BGRA."""
    size = len(rows)
    bits = 4 if palette else 32
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits, 0, 0, 0, 0,
                         len(palette) if palette else 0, 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette) if palette else b""
    pixels = b""
    for row in reversed(rows):
        if palette:
            indexes = [palette.index(p[:3]) if p[3] else 0 for p in row]
            line = bytes(indexes[i] << 4 | indexes[i + 1] for i in range(0, size, 2))
        else:
            line = bytes(c for r, g, b, a in row for c in (b, g, r, a))
        pixels += line + b"\0" * (-len(line) % 4)
    mask = b""
    for row in reversed(rows):
        line = bytes(sum(0x80 >> j for j in range(8) if row[i + j][3] == 0) for i in range(0, size, 8))
        mask += line + b"\0" * (-len(line) % 4)
    return header + table + pixels + mask


def png_bytes(rows):
    path = os.path.join(HERE, "icons", ".ico-part.png")
    write_png(path, rows)
    with open(path, "rb") as f:
        data = f.read()
    os.remove(path)
    return data


def write_ico(path):
    """The designed picture keeps its few flat colours in a 16-colour palette; the others are
    anti-aliased in 32 bits, 256 as PNG, as Windows takes that size."""
    grid = design_grid()
    palette = [COLOURS[k] for k in sorted(COLOURS, key=lambda k: k != ".") if COLOURS[k]]
    palette += [(0, 0, 0)] * (16 - len(palette))
    images = [(16, bmp_entry(render(16))), (32, bmp_entry(render(32, grid), palette)),
              (48, bmp_entry(render(48))), (256, png_bytes(render(256)))]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in images:
        colours, bits = (16, 4) if size == DESIGN else (0, 32)
        data += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits, len(image), offset)
        offset += len(image)
    with open(path, "wb") as f:
        f.write(data + b"".join(image for _, image in images))


def point_at(along, side):
    """The point `side` units to the left of the centre line, `along` units along it."""
    for x0, y0, dx, dy, length, start in SEGMENTS:
        if along <= start + length or (x0, y0, dx, dy, length, start) == SEGMENTS[-1]:
            t = (along - start) / length
            return x0 + t * dx - side * dy / length, y0 + t * dy + side * dx / length
    raise ValueError(along)


def strand_polygons():
    """The darker strands as diagonal bands across the rope, where the pixels have them."""
    total = SEGMENTS[-1][5] + SEGMENTS[-1][4]
    polygons = []
    k = 1
    while 2.6 * k - 1.2 * ROPE < total:
        c0, c1 = 2.6 * k, 2.6 * (k + 1)
        edge = []
        for i in range(5):
            side = -ROPE + 2 * ROPE * i / 4
            edge.append((min(max(c0 - 1.2 * side, 0), total), side))
        back = [(min(max(c1 - 1.2 * side, 0), total), side) for _, side in reversed(edge)]
        polygons.append(" ".join("%.2f,%.2f" % point_at(a, sd) for a, sd in edge + back))
        k += 2
    return polygons


def write_svg(path):
    d = "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in PATH)
    hexes = {k: "#%02X%02X%02X" % v for k, v in COLOURS.items() if v}
    stroke = 'fill="none" stroke-linejoin="round" d="' + d + '"'
    strands = "".join(f'    <polygon points="{p}"/>\n' for p in strand_polygons())
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{DESIGN}" height="{DESIGN}" '
                f'viewBox="0 0 {DESIGN} {DESIGN}">\n'
                f'  <path stroke="{hexes["."]}" stroke-width="{2 * OUTLINE}" {stroke}/>\n'
                f'  <path stroke="{hexes["y"]}" stroke-width="{2 * ROPE}" {stroke}/>\n'
                f'  <g fill="{hexes["o"]}">\n{strands}  </g>\n'
                f'</svg>\n')


def on_grey(width, size, height=None):
    """The rope at `size`, centred across `width` and a third of the way down `height` (centred in
    a square without it), on the window's button-face grey, opaque."""
    height = height or width
    background = (240, 240, 240)
    rope = render(size)
    left, top = (width - size) // 2, (height - size) // (3 if height != width else 2)
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            r, g, b, a = rope[y - top][x - left] if 0 <= y - top < size and 0 <= x - left < size else (0, 0, 0, 0)
            row.append(tuple((c * a + k * (255 - a)) // 255 for c, k in zip((r, g, b), background)) + (255,))
        rows.append(row)
    return rows


def write_installer_bmp(path, width=164, height=314, size=128):
    """The rope on the window's button-face grey, a third of the way down, as a 24-bit bitmap
    (the kind NSIS shows), bottom row first."""
    rows = on_grey(width, size, height)
    pixels = b""
    for row in reversed(rows):
        line = bytes(c for r, g, b, _ in row for c in (b, g, r))
        pixels += line + b"\0" * (-len(line) % 4)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(info) + len(pixels), 0, 0, 14 + len(info)) + info + pixels)


if __name__ == "__main__":
    import sys
    if sys.argv[1:] == ["--svg"]:  # the quick parts alone
        write_svg(os.path.join(HERE, "icons", "scalable", APP_ID + ".svg"))
        sys.exit()
    if sys.argv[1:] == ["--web"]:
        for size in (192, 512):
            write_png(os.path.join(HERE, "web", f"icon-{size}.png"), render(size))
        write_png(os.path.join(HERE, "web", "icon-maskable.png"), on_grey(512, 288))
        sys.exit()
    if sys.argv[1:] == ["--installer"]:
        write_installer_bmp(os.path.join(HERE, "windows", "installer.bmp"))
        sys.exit()
    raw = b""
    for size in SIZES:
        rows = render(size, design_grid() if size == DESIGN else None)
        write_png(os.path.join(HERE, "icons", f"{size}x{size}", APP_ID + ".png"), rows)
        if size in WINDOW_SIZES:
            raw += struct.pack("<H", size) + bytes(c for row in rows for pixel in row for c in pixel)
    with open(os.path.join(HERE, "icons", "window.rgba"), "wb") as f:
        f.write(raw)
    write_ico(os.path.join(HERE, "icons", "lexivor.ico"))
    write_svg(os.path.join(HERE, "icons", "scalable", APP_ID + ".svg"))
    write_installer_bmp(os.path.join(HERE, "windows", "installer.bmp"))
