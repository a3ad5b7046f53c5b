#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Makes a face for the web edition: the characters a word of the game can show (every printable
one of Windows-1252) cut out of a font with Debian's fonttools, as WOFF2. Every name the font
carries stays, its copyright and licence among them; with --family the font is renamed, as the
SIL Open Font License asks of a changed font whose makers reserved its name.

    python3 web-face.py [--family NAME] FONT (.ttf or .woff) FACE.woff2
"""
import argparse
import logging

from fontTools import subset
from fontTools.ttLib import TTFont

WINDOWS_1252 = bytes(range(0x20, 0x7F)) + bytes(range(0x80, 0x100))


def characters():
    return sorted({ord(c) for c in WINDOWS_1252.decode("cp1252", errors="ignore")})


def rename(font, family):
    """The family's names, for every platform the font names itself for."""
    style = font["name"].getDebugName(2) or "Regular"
    full = family if style == "Regular" else f"{family} {style}"
    names = {1: family, 3: f"{full}; subset for Lexivor", 4: full, 6: family.replace(" ", "") + "-" + style.replace(" ", "")}
    for record in font["name"].names:
        if record.nameID in names:
            record.string = names[record.nameID]
    font["name"].names = [r for r in font["name"].names if r.nameID not in (16, 17, 18, 21, 22)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--family")
    parser.add_argument("font")
    parser.add_argument("face")
    arguments = parser.parse_args()
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops, such as FontForge's own
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.flavor = "woff2"
    font = TTFont(arguments.font, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=characters())
    subsetter.subset(font)
    if arguments.family:
        rename(font, arguments.family)
    font.flavor = "woff2"
    font.save(arguments.face, reorderTables=True)


if __name__ == "__main__":
    main()
