#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Unwraps a WOFF font into the TrueType file it holds, for the Windows edition, whose text
drawing takes TrueType but no WOFF. Every table comes out byte for byte as the font's makers
wrote it; only the file's own header and checksum are made again.

    python3 woff-to-ttf.py FONT.woff FONT.ttf
"""
import struct
import sys
import zlib


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(f">{len(data) // 4}I", data)) & 0xFFFFFFFF


def unwrap(woff):
    signature, flavor, _, count = struct.unpack(">4sIIH", woff[:14])
    if signature != b"wOFF":
        raise ValueError("not a WOFF font")
    tables = {}
    for i in range(count):
        tag, offset, packed, size, _ = struct.unpack(">4sIIII", woff[44 + 20 * i:64 + 20 * i])
        data = woff[offset:offset + packed]
        tables[tag] = zlib.decompress(data) if packed < size else data
        if len(tables[tag]) != size:
            raise ValueError(f"table {tag} is {len(tables[tag])} bytes, not {size}")
    if b"head" in tables:  # its whole-file checksum is made again below
        tables[b"head"] = tables[b"head"][:8] + b"\0\0\0\0" + tables[b"head"][12:]
    power = 1 << (count.bit_length() - 1)
    header = struct.pack(">IHHHH", flavor, count, 16 * power, power.bit_length() - 1, 16 * (count - power))
    offset = len(header) + 16 * count
    records, body = b"", b""
    for tag in sorted(tables):
        data = tables[tag]
        records += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    font = bytearray(header + records + body)
    if b"head" in tables:
        start = struct.unpack(">I", records[16 * sorted(tables).index(b"head") + 8:][:4])[0]
        font[start + 8:start + 12] = struct.pack(">I", (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF)
    return bytes(font)


if __name__ == "__main__":
    source, target = sys.argv[1:3]
    with open(source, "rb") as f:
        font = unwrap(f.read())
    with open(target, "wb") as f:
        f.write(font)
