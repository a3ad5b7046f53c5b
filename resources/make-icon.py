#!/usr/bin/env python3
"""Draws the game's icon, a loop of yellow rope with a black outline whose end runs off to the
upper right, as a 32 x 32 XPM of a few colours on a transparent background.

    python3 resources/make-icon.py > resources/lexivor.xpm
"""
import math

SIZE = 32
ROPE, OUTLINE = 2.3, 3.4  # half widths, in pixels

# The rope's centre line: a full loop, then the loose end out to the upper right corner.
path = []
cx, cy, r = 13.0, 18.5, 8.5
start = math.radians(-40)
for i in range(121):
    a = start + 2 * math.pi * i / 120
    path.append((cx + r * math.cos(a), cy + r * math.sin(a)))
ex, ey = path[-1]
for i in range(1, 41):
    t = i / 40
    path.append((ex + (29.5 - ex) * t, ey + (2.5 - ey) * t - 2.0 * math.sin(math.pi * t)))

lengths = [0.0]
for (x0, y0), (x1, y1) in zip(path, path[1:]):
    lengths.append(lengths[-1] + math.hypot(x1 - x0, y1 - y0))


def nearest(px, py):
    """Distance to the centre line, how far along it, and on which side."""
    best = (1e9, 0.0, 0.0)
    for k, ((x0, y0), (x1, y1)) in enumerate(zip(path, path[1:])):
        dx, dy = x1 - x0, y1 - y0
        seg = dx * dx + dy * dy
        t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / seg))
        qx, qy = x0 + t * dx, y0 + t * dy
        d = math.hypot(px - qx, py - qy)
        if d < best[0]:
            side = ((px - qx) * -dy + (py - qy) * dx) / math.sqrt(seg)
            best = (d, lengths[k] + t * math.sqrt(seg), side)
    return best


colours = {" ": "None", ".": "#000000", "y": "#FFFF00", "o": "#C0A000", "w": "#FFFFC0"}
rows = []
for y in range(SIZE):
    row = ""
    for x in range(SIZE):
        d, along, side = nearest(x + 0.5, y + 0.5)
        if d <= ROPE:
            # Twisted strands: diagonal bands across the rope, lit on one edge.
            band = math.floor((along + side * 1.2) / 2.6) % 2
            row += "w" if side > 1.2 and band == 0 else ("o" if band else "y")
        elif d <= OUTLINE:
            row += "."
        else:
            row += " "
    rows.append(row)

print("/* XPM */")
print("static const char* const lexivor_xpm[] = {")
print(f'"{SIZE} {SIZE} {len(colours)} 1",')
for key, value in colours.items():
    print(f'"{key} c {value}",')
print(",\n".join(f'"{row}"' for row in rows))
print("};")
