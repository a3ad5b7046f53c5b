# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The web edition's tests, the same sources as on the desktop, run in headless Chromium by
# web/run_tests.py, each program in a page of its own whose viewport is the screen it names. The
# widget tests wait for the browser's real input and screenshots (ASYNCIFY lets them).
foreach(program lexivor_base_tests lexivor_widget_tests)
    set_target_properties(${program} PROPERTIES SUFFIX .js)
    target_link_options(${program} PRIVATE -sMODULARIZE=1 -sEXPORT_NAME=createTests -sENVIRONMENT=web
        -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
endforeach()
target_link_options(lexivor_widget_tests PRIVATE -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=262144)

function(lexivor_web_test name width ratio)
    add_test(NAME ${name} COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/run_tests.py
        --width ${width} --ratio ${ratio} ${ARGN})
    set_tests_properties(${name} PROPERTIES TIMEOUT 900 ENVIRONMENT "${LEXIVOR_PYTHON_TEST_ENV}")
endfunction()

# A file of 4 GiB does not fit the 32-bit memory of WebAssembly.
lexivor_web_test(web.base 640 1 $<TARGET_FILE:lexivor_base_tests> --gtest_filter=-System.ReadsAtOffsetsPast4GiB)
lexivor_web_test(web.widgets 640 1 $<TARGET_FILE:lexivor_widget_tests>)
# The window takes the same share of wider viewports, and at the ratios of device pixels to CSS
# pixels that screens and zoom give, the size the viewport gives, with its bevels whole.
set(scaling --gtest_filter=Scaling.*:ControlsTest.Bevel*)
foreach(width 800 1024)
    lexivor_web_test(web.Scaling.OnScreen.${width} ${width} 1 $<TARGET_FILE:lexivor_widget_tests> ${scaling})
endforeach()
foreach(ratio 1.25 1.5 1.75 2)
    lexivor_web_test(web.Bevel.AtRatio${ratio} 1280 ${ratio} $<TARGET_FILE:lexivor_widget_tests>
        --gtest_filter=ControlsTest.BevelLines*:Scaling.*)
endforeach()

# End to end: the edition's folder as built (site/), served by a plain web server and played in
# headless Chromium with real keys and clicks; screenshots at each viewport width stay in
# screenshots/.
add_test(NAME web.e2e COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/e2e.py ${PROJECT_BINARY_DIR}/site
    --screenshots ${PROJECT_BINARY_DIR}/screenshots)
set_tests_properties(web.e2e PROPERTIES TIMEOUT 600 ENVIRONMENT "${LEXIVOR_PYTHON_TEST_ENV}")

# As an app that a phone keeps: installable, small on the wire, steady as it appears, and playable
# offline, served as scripts/web.sh --serve serves it.
add_test(NAME web.app COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/app.py ${PROJECT_BINARY_DIR}/site)
set_tests_properties(web.app PROPERTIES TIMEOUT 600 ENVIRONMENT "${LEXIVOR_PYTHON_TEST_ENV}")

# As players meet it in a headed Chromium on a real X server: with the Orca screen reader at its
# default settings, and zoomed with Ctrl and +.
add_test(NAME web.headed COMMAND dbus-run-session -- /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/headed.py
    ${PROJECT_BINARY_DIR}/site)
set_tests_properties(web.headed PROPERTIES TIMEOUT 600 ENVIRONMENT "${LEXIVOR_PYTHON_TEST_ENV}")

# In Debian's Firefox ESR too, over WebDriver BiDi.
add_test(NAME web.firefox COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/firefox.py ${PROJECT_BINARY_DIR}/site)
set_tests_properties(web.firefox PROPERTIES TIMEOUT 300 ENVIRONMENT "${LEXIVOR_PYTHON_TEST_ENV}")
