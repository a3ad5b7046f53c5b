# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package cross-built for another architecture (debian/rules passes this file, with the
# architecture's GNU triplet as LEXIVOR_TRIPLET): debhelper names the system, the compilers and
# pkg-config, and the libraries are the architecture's own from Debian's multiarch packages, so
# this file only says how the build's tests run here (cmake/cross/qemu.cmake).
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LEXIVOR_TRIPLET)
include(${CMAKE_CURRENT_LIST_DIR}/qemu.cmake)
