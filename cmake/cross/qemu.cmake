# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# How a cross-build's tests run on this machine: under qemu-user, for the processor of the GNU
# triplet LEXIVOR_TRIPLET. With LEXIVOR_QEMU_ROOT, the architecture's C and C++ libraries are
# there (a cross compiler's own folder, cmake/cross/linux.cmake); without it they are installed
# beside this machine's own (Debian's multiarch, cmake/cross/debian.cmake), where the
# architecture's loader finds them by itself.
string(REGEX REPLACE "-.*" "" lexivor_processor ${LEXIVOR_TRIPLET})
# qemu-user names some processors its own way.
set(qemu ${lexivor_processor})
if(qemu MATCHES "^i.86$")
    set(qemu i386)
elseif(qemu STREQUAL powerpc64le)
    set(qemu ppc64le)
endif()
if(LEXIVOR_QEMU_ROOT)
    set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${qemu} -L ${LEXIVOR_QEMU_ROOT})
else()
    set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${qemu})
endif()
# Debian 12's qemu-i386 (7.2) never returns from joining a thread; an x86-64 processor runs i386
# programs itself, through the architecture's own loader and libraries.
if(qemu STREQUAL i386 AND CMAKE_HOST_SYSTEM_PROCESSOR STREQUAL x86_64)
    if(LEXIVOR_QEMU_ROOT)
        set(CMAKE_CROSSCOMPILING_EMULATOR ${LEXIVOR_QEMU_ROOT}/lib/ld-linux.so.2 --library-path
            ${LEXIVOR_QEMU_ROOT}/lib)
    else()
        unset(CMAKE_CROSSCOMPILING_EMULATOR)
    endif()
endif()
