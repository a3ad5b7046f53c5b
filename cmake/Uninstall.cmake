# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Removes what `cmake --install` of this build tree installed, as its install_manifest.txt lists
# it, then the folders that install made (install_folders.txt), those that are empty, deepest first:
#   scripts/as-root.sh cmake --build build/install --target uninstall
if(NOT EXISTS ${MANIFEST})
    message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (this tree was never installed)")
endif()
file(STRINGS ${MANIFEST} installed)
foreach(file IN LISTS installed)
    set(file "$ENV{DESTDIR}${file}")
    if(EXISTS ${file} OR IS_SYMLINK ${file})
        message(STATUS "Removing ${file}")
        file(REMOVE ${file})
    endif()
endforeach()
if(EXISTS ${FOLDERS})
    file(STRINGS ${FOLDERS} made)
    # In reverse order of names a folder comes before the one that holds it; rmdir removes only a
    # folder that is empty.
    list(SORT made ORDER DESCENDING)
    foreach(folder IN LISTS made)
        execute_process(COMMAND rmdir -- ${folder} RESULT_VARIABLE kept OUTPUT_QUIET ERROR_QUIET)
        if(kept EQUAL 0)
            message(STATUS "Removing ${folder}")
        endif()
    endforeach()
    file(REMOVE ${FOLDERS})
endif()
