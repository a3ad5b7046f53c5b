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

set(web ${PROJECT_SOURCE_DIR}/resources/web)
install(FILES $<TARGET_FILE:lexivor> ${PROJECT_BINARY_DIR}/Lexivor.wasm DESTINATION .)
install(FILES ${web}/index.html ${web}/page.js ${web}/page.css DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/scalable/org.lexivor.lexivor.svg DESTINATION . RENAME lexivor.svg)
install(FILES ${PROJECT_SOURCE_DIR}/data/words.lst DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/resources/fonts/comic-relief-latin-400-normal.woff ${mono} DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSES/OFL-1.1.txt DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSES/LicenseRef-SCOWL.txt DESTINATION . RENAME SCOWL.txt)
