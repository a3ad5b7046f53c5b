#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Windows executable as shipped keeps what protects a player who runs it: its header asks to be
loaded anywhere in 64-bit address space (with the relocations that needs kept) and never to run
its data, takes the DLLs that Windows' own DLLs load for it from System32 alone (its load
configuration's DependentLoadFlags, which Windows 10 1607 and later read, and wine does not), and
it imports only Windows' own DLLs. The unstripped build shows the stack protector and
the fortified calls compiled in.

    hardening.py ZIP UNSTRIPPED.exe
"""
import os
import subprocess
import sys
import tempfile
import zipfile

import pefile

ZIP, UNSTRIPPED = sys.argv[1:3]
OBJDUMP = "x86_64-w64-mingw32-objdump"
NM = "x86_64-w64-mingw32-nm"
# What Windows itself brings to every machine: the loader finds these in System32.
SYSTEM_DLLS = {"ADVAPI32.dll", "COMCTL32.dll", "GDI32.dll", "KERNEL32.dll", "msvcrt.dll", "OLEAUT32.dll",
               "USER32.dll"}
HIGH_ENTROPY_VA, DYNAMIC_BASE, NX_COMPAT = 0x20, 0x40, 0x100
LOAD_LIBRARY_SEARCH_SYSTEM32 = 0x800
DEPENDENT_LOAD_FLAGS = 78  # the field's place in the 64-bit load configuration
RELOCS_STRIPPED = 0x1
# Checks of the stack protector in the build: 76 with -fstack-protector-strong, 1 (libssp's own)
# without it.
LEAST_STACK_CHECKS = 20


def header(path):
    out = subprocess.run([OBJDUMP, "-p", path], check=True, capture_output=True, text=True).stdout
    fields = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 2 and parts[0] in ("Characteristics", "DllCharacteristics"):
            fields.setdefault(parts[0], int(parts[1], 16))
    imports = {line.split(":", 1)[1].strip() for line in out.splitlines() if "DLL Name:" in line}
    sections = subprocess.run([OBJDUMP, "-h", path], check=True, capture_output=True, text=True).stdout
    return fields, imports, ".reloc" in sections


def dependent_load_flags(path):
    """The DLL search rule Windows 10 1607 and later take for what the program's own DLLs load, from
    the load configuration the header names; None if it names none."""
    pe = pefile.PE(path, fast_load=True)
    entry = pe.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_LOAD_CONFIG"]]
    if entry.VirtualAddress == 0 or entry.Size <= DEPENDENT_LOAD_FLAGS + 1:
        return None
    if pe.get_dword_at_rva(entry.VirtualAddress) <= DEPENDENT_LOAD_FLAGS + 1:
        return None
    return pe.get_word_at_rva(entry.VirtualAddress + DEPENDENT_LOAD_FLAGS)


def main():
    with tempfile.TemporaryDirectory() as work:
        with zipfile.ZipFile(ZIP) as archive:
            shipped = next(name for name in archive.namelist() if name.endswith("/Lexivor.exe"))
            archive.extract(shipped, work)
        fields, imports, relocations = header(os.path.join(work, shipped))
        dependents = dependent_load_flags(os.path.join(work, shipped))
    problems = []
    if dependents != LOAD_LIBRARY_SEARCH_SYSTEM32:
        problems.append(f"the DLLs Windows' own DLLs load may come from the game's folder: DependentLoadFlags "
                        f"{dependents if dependents is None else hex(dependents)}")
    for flag, name in ((HIGH_ENTROPY_VA, "high-entropy ASLR"), (DYNAMIC_BASE, "ASLR (dynamic base)"),
                       (NX_COMPAT, "DEP (NX compatible)")):
        if not fields.get("DllCharacteristics", 0) & flag:
            problems.append(f"no {name}: DllCharacteristics {fields.get('DllCharacteristics', 0):#x}")
    if fields.get("Characteristics", 0) & RELOCS_STRIPPED or not relocations:
        problems.append("relocations stripped: ASLR cannot move the image")
    if not imports <= SYSTEM_DLLS:
        problems.append(f"imports DLLs that are not Windows' own: {sorted(imports - SYSTEM_DLLS)}")

    symbols = subprocess.run([NM, UNSTRIPPED], check=True, capture_output=True, text=True).stdout.split()
    for symbol, what in (("__stack_chk_fail", "stack protector"), ("__stack_chk_guard", "stack protector's guard"),
                         ("__memcpy_chk", "fortified memcpy (_FORTIFY_SOURCE)")):
        if symbol not in symbols:
            problems.append(f"no {what} in the build: {symbol} missing")
    # The statically linked libssp brings the symbols, and a check or two of its own, whether our code
    # was compiled with the stack protector or not: count the checks themselves.
    code = subprocess.run([OBJDUMP, "-d", "--no-show-raw-insn", UNSTRIPPED], check=True, capture_output=True,
                          text=True).stdout
    checks = sum(1 for line in code.splitlines() if "call" in line and "<__stack_chk_fail>" in line)
    if checks < LEAST_STACK_CHECKS:
        problems.append(f"{checks} stack protector checks in the build, where the game's code alone has dozens")
    if problems:
        sys.exit("\n".join(problems))
    print(f"shipped Lexivor.exe: high-entropy ASLR, relocations kept, DEP, dependent DLLs from System32 only; "
          f"imports {sorted(imports)}; "
          f"the build has fortified calls and {checks} stack protector checks")


if __name__ == "__main__":
    main()
