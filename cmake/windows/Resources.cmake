# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows edition's resources: its icon, the window's face as TrueType, the manifest and the
# version record, in one resource script that every Windows program of the tree links, so that the
# tests run as the game does. Resources in a static library would be dropped by the linker.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(resources ${PROJECT_SOURCE_DIR}/resources)
set(generated ${PROJECT_BINARY_DIR}/resources)
set(LEXIVOR_ICON ${resources}/icons/lexivor.ico)
set(LEXIVOR_FONT ${generated}/comic-relief-latin-400-normal.ttf)
set(LEXIVOR_MANIFEST ${generated}/lexivor.manifest)
string(REPLACE "." "," LEXIVOR_VERSION_COMMAS ${PROJECT_VERSION})
add_custom_command(OUTPUT ${LEXIVOR_FONT}
    COMMAND Python3::Interpreter ${resources}/fonts/woff-to-ttf.py
        ${resources}/fonts/comic-relief-latin-400-normal.woff ${LEXIVOR_FONT}
    DEPENDS ${resources}/fonts/woff-to-ttf.py ${resources}/fonts/comic-relief-latin-400-normal.woff
    VERBATIM)
add_custom_target(lexivor_windows_font DEPENDS ${LEXIVOR_FONT})
configure_file(${resources}/windows/lexivor.manifest ${LEXIVOR_MANIFEST} @ONLY)
configure_file(${resources}/windows/lexivor.rc.in ${generated}/lexivor.rc @ONLY)
set(LEXIVOR_RESOURCE_SCRIPT ${generated}/lexivor.rc)

function(lexivor_windows_resources target)
    target_sources(${target} PRIVATE ${LEXIVOR_RESOURCE_SCRIPT})
    set_source_files_properties(${LEXIVOR_RESOURCE_SCRIPT} TARGET_DIRECTORY ${target} PROPERTIES
        OBJECT_DEPENDS "${LEXIVOR_FONT};${LEXIVOR_ICON};${LEXIVOR_MANIFEST}")
    add_dependencies(${target} lexivor_windows_font)
endfunction()

# The header of a program built on the class library names the load configuration that the library
# defines, which GNU ld leaves out (see src/toolkit/base/windows/System.cpp).
function(lexivor_windows_load_configuration target)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/windows/load-config.py $<TARGET_FILE:${target}>
            ${CMAKE_NM}
        VERBATIM)
endfunction()
