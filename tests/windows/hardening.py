#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Windows executable as shipped keeps what protects a player who runs it: its header asks to be
loaded anywhere (with the relocations that needs kept; a 64-bit one anywhere in 64-bit address
space, a 32-bit one within the 4 GiB that 64-bit Windows gives it) and never to run its data,
takes the DLLs that Windows' own DLLs load for it from System32 alone (its load configuration's
DependentLoadFlags, which Windows 10 1607 and later read, and wine does not), and it imports only
Windows' own DLLs. The unstripped build shows the stack protector and the fortified calls compiled
in. The 64-bit and the 32-bit edition alike, each read with its own MinGW-w64 binutils.

    hardening.py ZIP UNSTRIPPED.exe
"""
import os
import subprocess
import sys
import tempfile
import zipfile

import pefile

ZIP, UNSTRIPPED = sys.argv[1:3]
# What Windows itself brings to every machine: the loader finds these in System32.
# Windows' file names know no case, and the 32-bit import libraries spell some of them otherwise.
SYSTEM_DLLS = {"advapi32.dll", "comctl32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll", "oleaut32.dll",
               "user32.dll"}
HIGH_ENTROPY_VA, DYNAMIC_BASE, NX_COMPAT = 0x20, 0x40, 0x100
LOAD_LIBRARY_SEARCH_SYSTEM32 = 0x800
RELOCS_STRIPPED, LARGE_ADDRESS_AWARE = 0x1, 0x20


class Edition:
    """What differs between the 64-bit and the 32-bit program: its binutils, the flags its header must
    have, the place of DependentLoadFlags in its load configuration, and how its C names are spelt."""

    def __init__(self, path):
        pe = pefile.PE(path, fast_load=True)
        wide = pe.OPTIONAL_HEADER.Magic == pefile.OPTIONAL_HEADER_MAGIC_PE_PLUS
        pe.close()
        tools = "x86_64-w64-mingw32-" if wide else "i686-w64-mingw32-"
        self.objdump, self.nm = tools + "objdump", tools + "nm"
        self.dll_flags = [(DYNAMIC_BASE, "ASLR (dynamic base)"), (NX_COMPAT, "DEP (NX compatible)")]
        self.flags = []
        if wide:
            self.dll_flags.append((HIGH_ENTROPY_VA, "high-entropy ASLR"))
        else:
            self.flags.append((LARGE_ADDRESS_AWARE, "4 GiB of address space on 64-bit Windows"))
        self.dependent_load_flags = 78 if wide else 54
        self.c_name = "" if wide else "_"
# Checks of the stack protector in the build: 76 with -fstack-protector-strong, 1 (libssp's own)
# without it.
LEAST_STACK_CHECKS = 20


def header(path, edition):
    out = subprocess.run([edition.objdump, "-p", path], check=True, capture_output=True, text=True).stdout
    fields = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 2 and parts[0] in ("Characteristics", "DllCharacteristics"):
            fields.setdefault(parts[0], int(parts[1], 16))
    imports = {line.split(":", 1)[1].strip().lower() for line in out.splitlines() if "DLL Name:" in line}
    sections = subprocess.run([edition.objdump, "-h", path], check=True, capture_output=True, text=True).stdout
    return fields, imports, ".reloc" in sections


def dependent_load_flags(path, edition):
    """The DLL search rule Windows 10 1607 and later take for what the program's own DLLs load, from
    the load configuration the header names; None if it names none."""
    pe = pefile.PE(path, fast_load=True)
    entry = pe.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_LOAD_CONFIG"]]
    field = edition.dependent_load_flags
    if entry.VirtualAddress == 0 or entry.Size <= field + 1:
        return None
    if pe.get_dword_at_rva(entry.VirtualAddress) <= field + 1:
        return None
    return pe.get_word_at_rva(entry.VirtualAddress + field)


def main():
    with tempfile.TemporaryDirectory() as work:
        with zipfile.ZipFile(ZIP) as archive:
            shipped = next(name for name in archive.namelist() if name.endswith("/Lexivor.exe"))
            archive.extract(shipped, work)
        edition = Edition(os.path.join(work, shipped))
        fields, imports, relocations = header(os.path.join(work, shipped), edition)
        dependents = dependent_load_flags(os.path.join(work, shipped), edition)
    problems = []
    if dependents != LOAD_LIBRARY_SEARCH_SYSTEM32:
        problems.append(f"the DLLs Windows' own DLLs load may come from the game's folder: DependentLoadFlags "
                        f"{dependents if dependents is None else hex(dependents)}")
    for field, flags in (("DllCharacteristics", edition.dll_flags), ("Characteristics", edition.flags)):
        for flag, name in flags:
            if not fields.get(field, 0) & flag:
                problems.append(f"no {name}: {field} {fields.get(field, 0):#x}")
    if fields.get("Characteristics", 0) & RELOCS_STRIPPED or not relocations:
        problems.append("relocations stripped: ASLR cannot move the image")
    if not imports <= SYSTEM_DLLS:
        problems.append(f"imports DLLs that are not Windows' own: {sorted(imports - SYSTEM_DLLS)}")

    symbols = subprocess.run([edition.nm, UNSTRIPPED], check=True, capture_output=True, text=True).stdout.split()
    for symbol, what in (("__stack_chk_fail", "stack protector"), ("__stack_chk_guard", "stack protector's guard"),
                         ("__memcpy_chk", "fortified memcpy (_FORTIFY_SOURCE)")):
        if edition.c_name + symbol not in symbols:
            problems.append(f"no {what} in the build: {symbol} missing")
    # The statically linked libssp brings the symbols, and a check or two of its own, whether our code
    # was compiled with the stack protector or not: count the checks themselves.
    code = subprocess.run([edition.objdump, "-d", "--no-show-raw-insn", UNSTRIPPED], check=True,
                          capture_output=True, text=True).stdout
    call = f"<{edition.c_name}__stack_chk_fail>"
    checks = sum(1 for line in code.splitlines() if "call" in line and call in line)
    if checks < LEAST_STACK_CHECKS:
        problems.append(f"{checks} stack protector checks in the build, where the game's code alone has dozens")
    if problems:
        sys.exit("\n".join(problems))
    print(f"shipped Lexivor.exe: {', '.join(name for _, name in edition.dll_flags + edition.flags)}, "
          f"relocations kept, dependent DLLs from System32 only; "
          f"imports {sorted(imports)}; "
          f"the build has fortified calls and {checks} stack protector checks")


if __name__ == "__main__":
    main()
