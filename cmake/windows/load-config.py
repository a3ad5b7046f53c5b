#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Points a linked Windows program's header at the load configuration it defines
(_load_config_used), which GNU ld links in but does not enter in the header's Load Configuration
entry. Windows reads the DLL search rule for the program's dependencies there (DependentLoadFlags).
The checksum is made again; everything else stays byte for byte.

    load-config.py PROGRAM.exe [NM]
"""
import subprocess
import sys

import pefile

LOAD_CONFIG = pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_LOAD_CONFIG"]
# The load configuration as the program defines it, up to SEHandlerCount, for a 64-bit program
# (PE32+) and a 32-bit one (PE32).
SIZES = {pefile.OPTIONAL_HEADER_MAGIC_PE_PLUS: 112, pefile.OPTIONAL_HEADER_MAGIC_PE: 72}


def main():
    program = sys.argv[1]
    nm = sys.argv[2] if len(sys.argv) > 2 else "x86_64-w64-mingw32-nm"
    symbols = subprocess.run([nm, program], check=True, capture_output=True, text=True).stdout.splitlines()
    # A 32-bit program's C names carry one more underscore.
    found = [line.split()[0] for line in symbols if line.split()[-1:] in (["_load_config_used"], ["__load_config_used"])]
    if len(found) != 1:
        sys.exit(f"{program}: no _load_config_used to point the header at")
    pe = pefile.PE(program)
    rva = int(found[0], 16) - pe.OPTIONAL_HEADER.ImageBase
    entry = pe.OPTIONAL_HEADER.DATA_DIRECTORY[LOAD_CONFIG]
    if entry.VirtualAddress not in (0, rva):
        sys.exit(f"{program}: the header already names another load configuration")
    entry.VirtualAddress, entry.Size = rva, SIZES[pe.OPTIONAL_HEADER.Magic]
    pe.OPTIONAL_HEADER.CheckSum = pe.generate_checksum()
    data = pe.write()
    pe.close()
    with open(program, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
