# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The web edition: one folder of static files that `install` fills, which any static host serves
# as it is: the page (index.html, its script and style, its icon), the module (Lexivor.js and
# Lexivor.wasm), the bundled words.lst, the window's face, the word's face for systems without
# Courier New, and the licences. scripts/web.sh zips it.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# The word's face as Debian has it under the SIL Open Font License (fonts-liberation2 on Debian 12,
# fonts-liberation from 13 on), wrapped as WOFF with its tables unchanged.
find_file(LEXIVOR_MONO_FONT LiberationMono-Bold.ttf
    PATHS /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/liberation NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(mono ${PROJECT_BINARY_DIR}/fonts/LiberationMono-Bold.woff)
add_custom_command(OUTPUT ${mono}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/resources/fonts/ttf-to-woff.py ${LEXIVOR_MONO_FONT} ${mono}
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/fonts/ttf-to-woff.py ${LEXIVOR_MONO_FONT}
    VERBATIM)
add_custom_target(lexivor_web_fonts ALL DEPENDS ${mono})

# The folder is made in the build too, as build/…/site, for the end-to-end test to serve.
set(web ${PROJECT_SOURCE_DIR}/resources/web)
set(site ${PROJECT_BINARY_DIR}/site)
set(files
    $<TARGET_FILE:lexivor>:Lexivor.js
    ${PROJECT_BINARY_DIR}/Lexivor.wasm:Lexivor.wasm
    ${web}/index.html:index.html
    ${web}/page.js:page.js
    ${web}/page.css:page.css
    ${PROJECT_SOURCE_DIR}/src/toolkit/widgets/web/Dom.css:Lexivor.css
    ${PROJECT_SOURCE_DIR}/resources/icons/scalable/org.lexivor.lexivor.svg:lexivor.svg
    ${PROJECT_SOURCE_DIR}/data/words.lst:words.lst
    ${PROJECT_SOURCE_DIR}/resources/fonts/comic-relief-latin-400-normal.woff:comic-relief-latin-400-normal.woff
    ${mono}:LiberationMono-Bold.woff
    ${PROJECT_SOURCE_DIR}/LICENSE:LICENSE.txt
    ${PROJECT_SOURCE_DIR}/LICENSES/OFL-1.1.txt:OFL-1.1.txt
    ${PROJECT_SOURCE_DIR}/LICENSES/LicenseRef-SCOWL.txt:SCOWL.txt)
set(commands)
set(sources)
foreach(file ${files})
    string(REGEX MATCH "^(.*):([^:]+)$" matched ${file})
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_MATCH_1} ${site}/${CMAKE_MATCH_2})
    list(APPEND sources ${CMAKE_MATCH_1})
endforeach()
list(FILTER sources EXCLUDE REGEX "TARGET_FILE|Lexivor.wasm")
add_custom_target(lexivor_site ALL
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${site}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
    ${commands}
    DEPENDS ${sources}
    VERBATIM)
add_dependencies(lexivor_site lexivor lexivor_web_fonts)
install(DIRECTORY ${site}/ DESTINATION .)
