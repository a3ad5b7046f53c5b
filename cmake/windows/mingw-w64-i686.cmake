# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The 32-bit Windows edition, which also runs on 64-bit and ARM Windows: as mingw-w64.cmake, with
# Debian's i686 MinGW-w64 (the presets windows32 and windows32-game pass this file).
set(LEXIVOR_WINDOWS_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
