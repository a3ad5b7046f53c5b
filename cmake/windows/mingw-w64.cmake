# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds the Windows edition with Debian's MinGW-w64 (the presets windows and windows-game of
# CMakePresets.json pass this file): `cmake --preset windows` for 64-bit Windows, and with
# mingw-w64-i686.cmake, which sets the processor, for 32-bit Windows.
# The posix flavour of the compilers, whose C++ library has std::thread; everything is linked
# statically, so the executables need no DLL but Windows' own. Tests run under wine.
set(CMAKE_SYSTEM_NAME Windows)
if(NOT LEXIVOR_WINDOWS_PROCESSOR)
    set(LEXIVOR_WINDOWS_PROCESSOR x86_64)
endif()
set(CMAKE_SYSTEM_PROCESSOR ${LEXIVOR_WINDOWS_PROCESSOR})
set(triple ${LEXIVOR_WINDOWS_PROCESSOR}-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# GCC cannot keep Windows' stack aligned to 32 bytes, so the AVX2 line scan's spills must not use
# aligned moves.
set(CMAKE_CXX_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../../tests/windows/wine-run.sh)
