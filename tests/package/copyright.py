#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""debian/copyright is what the REUSE data says, in Debian's machine-readable form: the files'
own headers (SPDX-FileCopyrightText, SPDX-License-Identifier), grouped, then .reuse/dep5's
paragraphs as they stand, then the text of each licence Debian does not carry itself, as LICENSES/
has it. Fails, showing the difference, where debian/copyright says anything else; with --write,
writes it so.

    copyright.py SOURCE_DIR [--write]
"""
import difflib
import os
import re
import sys

# Licences whose full text every Debian system has in /usr/share/common-licenses.
COMMON = {"GPL-3.0-or-later": "GPL-3", "CC0-1.0": "CC0-1.0"}
HEADER = re.compile(rb"SPDX-(FileCopyrightText|License-Identifier): ([^\r\n*]*?)\s*(?:-->)?\s*$", re.M)


def tracked(top):
    """The source's files, as the tarball holds them: not what a build or a package left beside."""
    for folder, subfolders, files in os.walk(top):
        relative = os.path.relpath(folder, top)
        if relative == ".":
            subfolders[:] = [s for s in subfolders if not s.startswith(("build", "obj-", ".git", "dist"))]
        elif relative == "debian":
            subfolders[:] = [s for s in subfolders if s in ("source", "tests", "upstream")]
        for name in files:
            yield os.path.normpath(os.path.join(relative, name))


def headers(top):
    """(copyright, licence) -> the files whose own header says so, in name order."""
    groups = {}
    for path in sorted(tracked(top)):
        with open(os.path.join(top, path), "rb") as f:
            found = dict((kind.decode(), value.decode()) for kind, value in HEADER.findall(f.read(8192)))
        if "License-Identifier" in found:
            groups.setdefault((found.get("FileCopyrightText", ""), found["License-Identifier"]), []).append(path)
    return groups


def licence_text(top, name):
    if name in COMMON:
        return f" On Debian systems the complete text is in /usr/share/common-licenses/{COMMON[name]}."
    with open(os.path.join(top, "LICENSES", name + ".txt"), encoding="utf-8") as f:
        lines = f.read().rstrip("\n").split("\n")
    return "\n".join(" " + line.rstrip() if line.strip() else " ." for line in lines)


def expected(top):
    with open(os.path.join(top, ".reuse", "dep5"), encoding="utf-8") as f:
        dep5 = f.read().strip()
    header, _, paragraphs = dep5.partition("\n\n")
    groups = headers(top)
    # The most common header is said once for every file, and the rest as exceptions to it.
    main = max(groups, key=lambda key: len(groups[key]))
    parts = [header, f"Files: *\nCopyright: {main[0]}\nLicense: {main[1]}"]
    for (holder, licence), paths in sorted(groups.items()):
        if (holder, licence) != main:
            parts.append(f"Files: {' '.join(paths)}\nCopyright: {holder}\nLicense: {licence}")
    parts.append(paragraphs.strip())
    licences = sorted({licence for _, licence in groups} | set(re.findall(r"^License: (\S+)$", paragraphs, re.M)))
    parts += [f"License: {licence}\n{licence_text(top, licence)}" for licence in licences]
    return "\n\n".join(parts) + "\n"


def main():
    top = sys.argv[1]
    path = os.path.join(top, "debian", "copyright")
    want = expected(top)
    if "--write" in sys.argv[2:]:
        with open(path, "w", encoding="utf-8") as f:
            f.write(want)
        return
    with open(path, encoding="utf-8") as f:
        have = f.read()
    if have != want:
        sys.stdout.writelines(difflib.unified_diff(have.splitlines(True), want.splitlines(True), "debian/copyright",
                                                   "what the REUSE data says"))
        sys.exit("FAIL: debian/copyright does not say what the REUSE data says (copyright.py --write makes it so)")
    print("debian/copyright says what the REUSE data says")


if __name__ == "__main__":
    main()
