# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# cpack -G DEB: a Debian package whose library dependencies dpkg-shlibdeps reads off the binary.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lexivor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Lexivor developers")
# Debian wants a maintainer; we have no address to give, so the field names us only.
set(CPACK_PACKAGE_CONTACT "The Lexivor developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-guessing game: find the hidden word letter by letter")
set(CPACK_PACKAGE_DESCRIPTION "A hidden word shows as dashes; guess its letters with the 26 letter\n\
buttons or the keyboard. Hits score, misses cost turns, and the score runs\n\
for the whole session. Comes with a list of about 16,000 English words.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins at run time, so no library dependency names them: X11 is needed,
# Wayland lets the game run natively there. The word's face is Liberation Mono from the system;
# the window's face is built in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
# The package keeps the word list as a conffile (see PackageLayout.cmake); a plain install does not.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/resources/debian/conffiles)
# Its mode as Debian wants it (0644), not as the checkout left it: a tree from `git archive` has 0664.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageLayout.cmake)
set(CPACK_LEXIVOR_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/resources/debian)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageSize.cmake)
include(CPack)
