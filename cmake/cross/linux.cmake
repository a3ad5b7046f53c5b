# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds for another of Debian's architectures, with Debian's cross compiler for its GNU
# triplet, and runs what it builds under qemu-user, with that architecture's C and C++ libraries
# from the cross compiler's own folder (the preset cross passes this file; scripts/cross.sh names
# the triplet and the folder):
#   cmake --preset cross -B build/cross/arm64 -DLEXIVOR_TRIPLET=aarch64-linux-gnu
set(CMAKE_SYSTEM_NAME Linux)
# CMake's own checks compile with this file too, and need the triplet.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LEXIVOR_TRIPLET)
if(NOT LEXIVOR_TRIPLET)
    message(FATAL_ERROR "Name the architecture by its GNU triplet: -DLEXIVOR_TRIPLET=aarch64-linux-gnu")
endif()
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR ${LEXIVOR_TRIPLET})
set(CMAKE_C_COMPILER ${LEXIVOR_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${LEXIVOR_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${LEXIVOR_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(LEXIVOR_QEMU_ROOT /usr/${LEXIVOR_TRIPLET})
include(${CMAKE_CURRENT_LIST_DIR}/qemu.cmake)
