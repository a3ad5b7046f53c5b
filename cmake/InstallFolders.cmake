# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by `cmake --install` before it installs anything: notes which of the folders it is about to
# put files in are not there yet, so that the uninstall target removes those it made, once they are
# empty, and no other. FOLDERS are relative to the prefix; RECORD is where the note goes.
set(made)
foreach(folder IN LISTS FOLDERS)
    set(path "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${folder}")
    while(NOT EXISTS "${path}" AND NOT path STREQUAL "/")
        list(APPEND made "${path}")
        get_filename_component(path "${path}" DIRECTORY)
    endwhile()
endforeach()
if(EXISTS "${RECORD}")
    file(STRINGS "${RECORD}" earlier)
    list(APPEND made ${earlier})
endif()
list(REMOVE_DUPLICATES made)
string(REPLACE ";" "\n" made "${made}")
file(WRITE "${RECORD}" "${made}\n")
