# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Removes what `cmake --install` of this build tree installed, as its install_manifest.txt lists
# it, then the game's own folders if nothing else is left in them:
#   sudo cmake --build build/install --target uninstall
if(NOT EXISTS ${MANIFEST})
    message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (this tree was never installed)")
endif()
file(STRINGS ${MANIFEST} installed)
set(folders)
foreach(file IN LISTS installed)
    set(file "$ENV{DESTDIR}${file}")
    if(EXISTS ${file} OR IS_SYMLINK ${file})
        message(STATUS "Removing ${file}")
        file(REMOVE ${file})
        get_filename_component(folder ${file} DIRECTORY)
        list(APPEND folders ${folder})
    endif()
endforeach()
list(REMOVE_DUPLICATES folders)
foreach(folder IN LISTS folders)
    file(GLOB left ${folder}/*)
    if(NOT left AND folder MATCHES "/lexivor$")
        message(STATUS "Removing ${folder}")
        file(REMOVE_RECURSE ${folder})
    endif()
endforeach()
