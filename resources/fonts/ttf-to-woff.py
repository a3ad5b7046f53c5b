#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Wraps a TrueType font as WOFF, for the web edition: every table goes in byte for byte as the
font's makers wrote it, compressed where that makes it smaller, in the order of their tags, so
that every build makes the same file.

    python3 ttf-to-woff.py FONT.ttf FONT.woff
"""
import struct
import sys
import zlib


def wrap(font):
    flavor, count = struct.unpack(">IH", font[:6])
    records = [struct.unpack(">4sIII", font[12 + 16 * i:28 + 16 * i]) for i in range(count)]
    directory, body = b"", b""
    offset = 44 + 20 * count
    sfnt_size = 12 + 16 * count
    for tag, check, start, size in sorted(records):
        data = font[start:start + size]
        packed = zlib.compress(data, 9)
        stored = packed if len(packed) < len(data) else data
        directory += struct.pack(">4sIIII", tag, offset + len(body), len(stored), size, check)
        body += stored + b"\0" * (-len(stored) % 4)
        sfnt_size += size + (-size % 4)
    header = struct.pack(">4sIIHHIHHIIIII", b"wOFF", flavor, 44 + len(directory) + len(body), count, 0,
                         sfnt_size, 1, 0, 0, 0, 0, 0, 0)
    return header + directory + body


if __name__ == "__main__":
    source, target = sys.argv[1:3]
    with open(source, "rb") as f:
        woff = wrap(f.read())
    with open(target, "wb") as f:
        f.write(woff)
