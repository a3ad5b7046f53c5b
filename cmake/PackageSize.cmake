# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by cpack once it has made the package. cpack counts every folder in Installed-Size at the
# size its file system gives it (4 KiB on ext4, far less on tmpfs), so the same commit would make
# different packages on different machines. Here the field is counted as dpkg itself counts it
# (deb-substvars(5)): each file rounded up to whole KiB, and 1 KiB for a folder or a link; then
# dpkg-deb makes the package again, its entries in name order, owned by root and dated no later
# than SOURCE_DATE_EPOCH.
foreach(deb ${CPACK_PACKAGE_FILES})
    set(tree ${deb}.tree)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB_RECURSE entries LIST_DIRECTORIES true ${tree}/*)
    set(kib 0)
    foreach(entry ${entries})
        file(RELATIVE_PATH name ${tree} ${entry})
        if(name STREQUAL "DEBIAN" OR name MATCHES "^DEBIAN/")
            continue()
        elseif(IS_SYMLINK ${entry} OR IS_DIRECTORY ${entry})
            math(EXPR kib "${kib} + 1")
        else()
            file(SIZE ${entry} bytes)
            math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
        endif()
    endforeach()
    file(READ ${tree}/DEBIAN/control control)
    string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n" control "${control}")
    file(WRITE ${tree}/DEBIAN/control "${control}")
    execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build ${tree} ${deb}
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()
