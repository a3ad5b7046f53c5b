#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Rebuilds words.lst from Debian's wamerican-small word list (SCOWL size 35).

    apt-get install wamerican-small
    python3 data/make-words.py /usr/share/dict/american-english-small > data/words.lst

Keeps plain lower-case words of 4 to 12 letters (which drops proper nouns, abbreviations and
possessives), drops inflected forms whose stem is also listed, so the list reads as common
headwords, and drops offensive words.
"""
import re
import sys

OFFENSIVE = set("""
anal anus bastard bitch booby bugger butt chink cock cocky crap damn damnation damndest damned
damnedest damning dyke dyked faggot fagot gyp gypped gypping gypsy horny nipple orgasm penis
pornographic pornography prick pussy queer rape rapist retard retarded semen slut sperm spaz
testicle tits vagina vaginae vaginal whore whorehouse wench harlot strumpet
""".split())


def inflection_stems(word):
    """The words that `word` would be an inflection of."""
    stems = []
    for suffix in ("s", "es", "ed", "d", "ing", "er", "est", "ly", "ies", "ied", "ier", "iest", "ily"):
        if word.endswith(suffix) and len(word) > len(suffix) + 2:
            stem = word[: -len(suffix)]
            stems += [stem, stem + "e"]
            if suffix.startswith("i"):
                stems.append(stem + "y")
            if len(stem) > 2 and stem[-1] == stem[-2]:
                stems.append(stem[:-1])  # stopped -> stop
    return stems


def main(source):
    with open(source, encoding="utf-8") as f:
        words = {w for w in f.read().split() if re.fullmatch(r"[a-z]{4,12}", w)}
    kept = []
    for word in sorted(words):
        stems = inflection_stems(word)
        if any(s in words for s in stems):
            continue
        if word in OFFENSIVE or any(s in OFFENSIVE for s in stems):
            continue
        kept.append(word)
    sys.stdout.write("".join(w + "\n" for w in kept))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/dict/american-english-small")
