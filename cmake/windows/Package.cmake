# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# cpack in the Windows build makes the zip (lexivor-<version>-win64.zip) and the installer
# (lexivor-<version>-win64-setup.exe, with Debian's nsis), from what `install` puts in one folder.
set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_PACKAGE_NAME Lexivor)
set(CPACK_PACKAGE_VENDOR "The Lexivor developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME lexivor-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Lexivor)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Lexivor)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/texts/LICENSE.txt)
set(CPACK_NSIS_PACKAGE_NAME Lexivor)
set(CPACK_NSIS_DISPLAY_NAME Lexivor)
set(CPACK_NSIS_INSTALLED_ICON_NAME Lexivor.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/icons/lexivor.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/icons/lexivor.ico)
# Our own installer script, for the current user: CPack finds NSIS.template.in here.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
# Each generator names its file: the installer's ends in -setup.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageNames.cmake)
include(CPack)
