# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The version is written once, where Debian's tools must read it anyway: the newest entry of
# debian/changelog, "lexivor (1.0.0.0-1) unstable; ...". Its upstream part is the project's
# version, which everything that shows one takes from CMake; the part after the last hyphen is the
# Debian package's revision. Scripts ask scripts/version.sh, which runs this file:
#   cmake -P cmake/Version.cmake                  prints 1.0.0.0
#   cmake -DLEXIVOR_DEBIAN=ON -P cmake/Version.cmake   prints 1.0.0.0-1
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog lexivor_newest LIMIT_COUNT 1)
if(NOT lexivor_newest MATCHES "^lexivor \\((([0-9]+(\\.[0-9]+)*)-[0-9A-Za-z.+~]+)\\) ")
    message(FATAL_ERROR "debian/changelog's newest entry names no version as lexivor (1.0.0.0-1) does: "
        "${lexivor_newest}")
endif()
set(LEXIVOR_DEBIAN_VERSION ${CMAKE_MATCH_1})
set(LEXIVOR_VERSION ${CMAKE_MATCH_2})
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(LEXIVOR_DEBIAN)
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${LEXIVOR_DEBIAN_VERSION})
    else()
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${LEXIVOR_VERSION})
    endif()
else()
    # A new entry configures the tree again.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
endif()
