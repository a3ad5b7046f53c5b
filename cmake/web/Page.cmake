# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The names the page and the web back end agree on (docs/web-page.md), as the game gives them:
# the page's element for the window (ROOM), the one that tells of the window's keys (KEYS), the
# face the page brings for the word (WORD_FACE), and the module's file, which the target's name
# makes. The toolkit knows none of them: they reach its page code as Module.lexivorPage, set
# before any of the module's own code runs. The word's face is kept on the target too, for the
# site to name the face it makes (Site.cmake).
function(lexivor_web_page target)
    cmake_parse_arguments(PARSE_ARGV 1 page "" "ROOM;KEYS;WORD_FACE" "")
    set(names ${CMAKE_CURRENT_BINARY_DIR}/${target}-page.js)
    file(GENERATE OUTPUT ${names} CONTENT "Module.lexivorPage = { room: \"${page_ROOM}\", keys: \"${page_KEYS}\", \
module: \"$<TARGET_FILE_BASE_NAME:${target}>.wasm\", wordFace: \"${page_WORD_FACE}\" };\n")
    target_link_options(${target} PRIVATE "SHELL:--pre-js ${names}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${names})
    # The game's page (cmake/web/Site.cmake) takes the same names.
    set_property(TARGET ${target} PROPERTY LEXIVOR_ROOM "${page_ROOM}")
    set_property(TARGET ${target} PROPERTY LEXIVOR_KEYS "${page_KEYS}")
    set_property(TARGET ${target} PROPERTY LEXIVOR_WORD_FACE "${page_WORD_FACE}")
endfunction()
