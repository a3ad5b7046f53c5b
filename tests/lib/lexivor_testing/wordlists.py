# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Word lists that the end-to-end tests and the benchmarks make."""
import contextlib
import os
import tempfile

GIB = 1 << 30


def write_huge_list(path):
    """1 GiB of nine-letter words, about 107 million lines, written 1 MiB at a time."""
    line = b"abcdefghi\n"
    chunk = line * ((1 << 20) // len(line))
    with open(path, "wb") as f:
        written = 0
        while written < GIB:
            f.write(chunk)
            written += len(chunk)


@contextlib.contextmanager
def huge_list():
    """The path of a 1 GiB list (write_huge_list) in a temporary folder of its own, which goes after."""
    with tempfile.TemporaryDirectory(prefix="lexivor-1gib-") as work:
        path = os.path.join(work, "words.lst")
        write_huge_list(path)
        yield path
