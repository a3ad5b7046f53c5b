# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows edition as players get it: one folder with the game, its words beside it, a text for
# players and the licences, each text with Windows' line ends. cpack makes the installer
# (lexivor-<version>-win64-setup.exe, with Debian's nsis) and then the zip
# (lexivor-<version>-win64.zip) from what `install` puts in that folder; win32 in their names for
# the 32-bit edition. Both list the files in name order, never in the order a file system happens
# to give: every build of a commit makes the same bytes.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(edition win64)
    # The installer itself as 64-bit as the game it installs.
    set(CPACK_LEXIVOR_NSIS_TARGET amd64-unicode)
else()
    set(edition win32)
    set(CPACK_LEXIVOR_NSIS_TARGET x86-unicode)
endif()
# What the tests find the packages by.
set(LEXIVOR_WINDOWS_PACKAGE ${PROJECT_BINARY_DIR}/lexivor-${PROJECT_VERSION}-${edition})
set(texts ${PROJECT_BINARY_DIR}/texts)
# The players' text opens with its title, underlined as long as the title is.
set(LEXIVOR_TITLE "Lexivor ${PROJECT_VERSION} - a word-guessing game")
string(LENGTH "${LEXIVOR_TITLE}" length)
string(REPEAT "=" ${length} LEXIVOR_TITLE_RULE)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/Lexivor.txt ${texts}/Lexivor.txt @ONLY NEWLINE_STYLE CRLF)
foreach(licence LICENSE:LICENSE.txt LICENSES/OFL-1.1.txt:OFL-1.1.txt LICENSES/LicenseRef-SCOWL.txt:SCOWL.txt)
    string(REPLACE ":" ";" licence ${licence})
    list(GET licence 0 from)
    list(GET licence 1 to)
    file(READ ${PROJECT_SOURCE_DIR}/${from} content)
    string(REPLACE "\n" "\r\n" content "${content}")
    file(WRITE ${texts}/${to} "${content}")
endforeach()
# What the installer's licence page shows: which licence covers what, then the GPL itself.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE gpl)
string(REPLACE "\n" "\r\n" gpl "${gpl}")
file(WRITE ${texts}/Licences.txt "Lexivor is free software. You may run it for any purpose without accepting anything; \
the licences say what you may do when you share it or change it.\r
\r
- Lexivor itself: the GNU General Public License, version 3 or later (LICENSE.txt, below).\r
- Its typeface, Comic Relief: the SIL Open Font License 1.1 (OFL-1.1.txt).\r
- Its word list, from SCOWL: SCOWL's own permissive licence (SCOWL.txt).\r
\r
${gpl}")
install(TARGETS lexivor RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/data/words.lst ${texts}/Lexivor.txt ${texts}/LICENSE.txt ${texts}/OFL-1.1.txt
    ${texts}/SCOWL.txt DESTINATION .)
set(files Lexivor.exe words.lst Lexivor.txt LICENSE.txt OFL-1.1.txt SCOWL.txt)
list(SORT files)

# The installer's own lists of what it installs and what its uninstaller removes; words.lst, which
# the player may change, is the installer script's own business.
set(install_files "")
set(delete_files "")
set(program_files ${files})
list(REMOVE_ITEM program_files words.lst)
foreach(file ${program_files})
    string(APPEND install_files "    File \"\${INST_DIR}\\${file}\"\n")
    string(APPEND delete_files "    Delete \"\$INSTDIR\\${file}\"\n")
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/nsis/install.nsh "${install_files}")
file(WRITE ${PROJECT_BINARY_DIR}/nsis/uninstall.nsh "${delete_files}")
set(CPACK_LEXIVOR_NSIS_DIR ${PROJECT_BINARY_DIR}/nsis)

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME Lexivor)
set(CPACK_PACKAGE_VENDOR "The Lexivor developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME lexivor-${PROJECT_VERSION}-${edition}-setup)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Lexivor)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Lexivor)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${texts}/Licences.txt)
set(CPACK_LEXIVOR_NSIS_BITMAP ${PROJECT_SOURCE_DIR}/resources/windows/installer.bmp)
set(CPACK_NSIS_PACKAGE_NAME Lexivor)
set(CPACK_NSIS_DISPLAY_NAME Lexivor)
set(CPACK_NSIS_INSTALLED_ICON_NAME Lexivor.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/icons/lexivor.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/icons/lexivor.ico)
# Our own installer script, for the current user: CPack finds NSIS.template.in here.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
# The zip holds the very files the installer does, stripped as they are.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(CPACK_LEXIVOR_ZIP_NAME lexivor-${PROJECT_VERSION}-${edition})
set(CPACK_LEXIVOR_MAKE_ZIP ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/make-zip.py)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/Zip.cmake)
# A release signs the game before it goes into the installer and the zip, the uninstaller before
# the installer takes it in, and the installer last (scripts/authenticode.sh): this is the command
# it gives, to which each signing adds a label and the file.
set(LEXIVOR_AUTHENTICODE "" CACHE STRING "The command that signs a Windows program, as scripts/release.sh gives it")
if(LEXIVOR_AUTHENTICODE)
    # One script that NSIS and cpack both run, its words quoted for the shell once, here.
    set(words "")
    foreach(word IN LISTS LEXIVOR_AUTHENTICODE)
        string(REPLACE "'" "'\\''" word "${word}")
        string(APPEND words " '${word}'")
    endforeach()
    file(WRITE ${PROJECT_BINARY_DIR}/nsis/sign.sh "#!/bin/sh\nexec${words} \"$@\"\n")
    file(CHMOD ${PROJECT_BINARY_DIR}/nsis/sign.sh PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
        GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(CPACK_LEXIVOR_SIGN ${PROJECT_BINARY_DIR}/nsis/sign.sh)
    set(CPACK_LEXIVOR_SIGNED_GAME ${CPACK_LEXIVOR_ZIP_NAME}-Lexivor.exe)
    set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/Sign.cmake)
endif()
include(CPack)
