# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by cpack once it has staged what the package holds, before it makes the package: what only
# the Debian package is. The word list that players edit is a conffile in /etc, which dpkg keeps
# across upgrades and removal and lets go only on purge; the game still finds it beside its real
# executable, through a link. Lintian is told which of its tags cannot be mended, and why.
# Without these, CPack would fail later with a riddle, or, worse, make a package that does not say
# which libraries it needs.
foreach(tool dpkg-shlibdeps:dpkg-dev file:file)
    string(REPLACE ":" ";" tool ${tool})
    list(GET tool 0 program)
    list(GET tool 1 package)
    find_program(found_${program} ${program})
    if(NOT found_${program})
        message(FATAL_ERROR "Making the Debian package needs ${program}, from the Debian package ${package}. "
                            "Install it (scripts/deps.sh package does), then run cpack again.")
    endif()
endforeach()

set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
set(private ${staged}${CPACK_PACKAGING_INSTALL_PREFIX}/lib/lexivor)
file(MAKE_DIRECTORY ${staged}/etc/lexivor)
file(RENAME ${private}/words.lst ${staged}/etc/lexivor/words.lst)
file(CREATE_LINK /etc/lexivor/words.lst ${private}/words.lst SYMBOLIC)
set(overrides ${staged}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides)
file(MAKE_DIRECTORY ${overrides})
file(READ ${CPACK_LEXIVOR_DEBIAN_DIR}/lintian-overrides said)
# Lintian from Debian 13 on validates the AppStream file with AppStream 1.0, which wants a homepage;
# Debian 12's has no such tag, and would call an override of it alien.
set(debian "")
if(EXISTS /etc/debian_version)
    file(STRINGS /etc/debian_version debian LIMIT_COUNT 1)
endif()
if(debian MATCHES "^(1[3-9]|[2-9][0-9])|/sid$")
    file(READ ${CPACK_LEXIVOR_DEBIAN_DIR}/lintian-overrides-appstream appstream)
    string(APPEND said "${appstream}")
endif()
file(WRITE ${overrides}/lexivor "${said}")
