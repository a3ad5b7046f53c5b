# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The web edition: one folder of static files that `install` fills, which any static host serves
# as it is: the page (index.html, its script and style, its icon), the module (Lexivor.js,
# Lexivor.wasm, and the back end's style, Lexivor.css), the bundled words.lst, the window's face,
# the word's face for systems without Courier New, what installing it as an app takes (its
# manifest and icons), the service worker that keeps it for offline play, and the licences.
# scripts/web.sh zips it.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# The faces, cut to the characters a word can show, as WOFF2 (resources/fonts/web-face.py): the
# window's, and the word's for systems that have neither Courier New nor Liberation Mono. The
# word's is Liberation Mono Bold as Debian has it (fonts-liberation2 on Debian 12, fonts-liberation
# from 13 on), renamed as the game names its word's face ("Lexivor Word", src/game/CMakeLists.txt)
# since its licence reserves its name for the font unchanged.
# Debian's own Python, which has Debian's fonttools, whatever other Python comes first on the PATH.
find_file(LEXIVOR_MONO_FONT LiberationMono-Bold.ttf
    PATHS /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/liberation NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(face_script ${PROJECT_SOURCE_DIR}/resources/fonts/web-face.py)
set(window_face ${PROJECT_SOURCE_DIR}/resources/fonts/comic-relief-latin-400-normal.woff)
set(mono ${PROJECT_BINARY_DIR}/fonts/lexivor-word.woff2)
set(comic ${PROJECT_BINARY_DIR}/fonts/comic-relief.woff2)
get_target_property(word_face lexivor LEXIVOR_WORD_FACE)
add_custom_command(OUTPUT ${mono} ${comic}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/fonts
    COMMAND ${Python3_EXECUTABLE} ${face_script} --family "${word_face}" ${LEXIVOR_MONO_FONT} ${mono}
    COMMAND ${Python3_EXECUTABLE} ${face_script} ${window_face} ${comic}
    DEPENDS ${face_script} ${LEXIVOR_MONO_FONT} ${window_face}
    VERBATIM)
add_custom_target(lexivor_web_fonts ALL DEPENDS ${mono} ${comic})

# The page takes Windows-1252's bytes 0x80..0x9F from the toolkit's one table of them, in
# src/toolkit/base/Text.cpp, as a string of JavaScript's escapes.
set(web ${PROJECT_SOURCE_DIR}/resources/web)
set(text_cpp ${PROJECT_SOURCE_DIR}/src/toolkit/base/Text.cpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${text_cpp} ${web}/page.js)
file(READ ${text_cpp} text_source)
string(REGEX MATCH "HighControls = {([^}]*)}" table "${text_source}")
string(REGEX MATCHALL "0x[0-9A-F][0-9A-F][0-9A-F][0-9A-F]" codes "${CMAKE_MATCH_1}")
list(LENGTH codes count)
if(NOT count EQUAL 32)
    message(FATAL_ERROR "${text_cpp}: HighControls holds ${count} characters, not 32")
endif()
set(LEXIVOR_HIGH_CONTROLS)
foreach(code ${codes})
    string(SUBSTRING ${code} 2 4 digits)
    string(TOLOWER ${digits} digits)
    string(APPEND LEXIVOR_HIGH_CONTROLS "\\u${digits}")
endforeach()
# The page names its elements, its module and the word's face as the game names them for the
# toolkit (lexivor_web_page in src/game/CMakeLists.txt).
get_target_property(LEXIVOR_ROOM lexivor LEXIVOR_ROOM)
get_target_property(LEXIVOR_KEYS lexivor LEXIVOR_KEYS)
set(LEXIVOR_WORD_FACE "${word_face}")
get_target_property(module lexivor OUTPUT_NAME)
set(LEXIVOR_MODULE ${module}.wasm)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${web}/index.html ${web}/page.css)
foreach(page index.html page.js page.css)
    configure_file(${web}/${page} ${PROJECT_BINARY_DIR}/${page} @ONLY)
endforeach()

# The folder is made in the build too, as build/…/site, for the end-to-end test to serve.
set(site ${PROJECT_BINARY_DIR}/site)
set(files
    $<TARGET_FILE:lexivor>:Lexivor.js
    ${PROJECT_BINARY_DIR}/${LEXIVOR_MODULE}:${LEXIVOR_MODULE}
    ${PROJECT_BINARY_DIR}/index.html:index.html
    ${PROJECT_BINARY_DIR}/page.js:page.js
    ${PROJECT_BINARY_DIR}/page.css:page.css
    ${PROJECT_SOURCE_DIR}/src/toolkit/widgets/web/Dom.css:Lexivor.css
    ${PROJECT_SOURCE_DIR}/resources/icons/scalable/org.lexivor.lexivor.svg:lexivor.svg
    ${web}/lexivor.webmanifest:lexivor.webmanifest
    ${web}/icon-192.png:icon-192.png
    ${web}/icon-512.png:icon-512.png
    ${web}/icon-maskable.png:icon-maskable.png
    ${PROJECT_SOURCE_DIR}/data/words.lst:words.lst
    ${comic}:comic-relief.woff2
    ${mono}:lexivor-word.woff2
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
list(FILTER sources EXCLUDE REGEX "TARGET_FILE|${LEXIVOR_MODULE}|woff2")
add_custom_target(lexivor_site ALL
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${site}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
    ${commands}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/make-worker.py ${web}/service-worker.js ${site} ${PROJECT_VERSION}
    DEPENDS ${sources} ${CMAKE_CURRENT_LIST_DIR}/make-worker.py ${web}/service-worker.js
    VERBATIM)
add_dependencies(lexivor_site lexivor lexivor_web_fonts)
install(DIRECTORY ${site}/ DESTINATION .)
