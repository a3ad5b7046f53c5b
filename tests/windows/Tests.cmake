# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows edition's tests, run under wine (wine-run.sh, the build's emulator), each program on
# an X server of its own with the screen and scale it names. Programs sharing a screen and scale
# share a wine prefix and take turns in it.
lexivor_windows_resources(lexivor_base_tests)
lexivor_windows_resources(lexivor_widget_tests)
lexivor_windows_load_configuration(lexivor_base_tests)
lexivor_windows_load_configuration(lexivor_widget_tests)
# A DLL of the base tests' own, beside them, which the rule that DLLs come from System32 alone must
# keep them from finding by its bare name.
add_library(lexivor_beside_dll SHARED windows/PlantedDll.cpp)
set_target_properties(lexivor_beside_dll PROPERTIES OUTPUT_NAME lexivor-beside PREFIX ""
    RUNTIME_OUTPUT_DIRECTORY $<TARGET_FILE_DIR:lexivor_base_tests>)
target_link_options(lexivor_beside_dll PRIVATE -static)
add_dependencies(lexivor_base_tests lexivor_beside_dll)
target_link_libraries(lexivor_widget_tests PRIVATE comctl32)

function(lexivor_wine_test name screen dpi)
    add_test(NAME ${name} COMMAND ${ARGN})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600 RESOURCE_LOCK wine-${screen}-${dpi}
        ENVIRONMENT "LEXIVOR_SCREEN=${screen};LEXIVOR_DPI=${dpi}")
endfunction()

lexivor_wine_test(windows.base 640x480 96 lexivor_base_tests)
lexivor_wine_test(windows.widgets 640x480 96 lexivor_widget_tests)
# The window takes the same share of wider screens; at the scales Windows offers, it does so in the
# screen's own pixels, so that nothing is stretched.
set(scaling --gtest_filter=Scaling.*:ControlsTest.Bevel*)
lexivor_wine_test(windows.Scaling.OnScreen.800 800x600 96 lexivor_widget_tests ${scaling})
lexivor_wine_test(windows.Scaling.OnScreen.1024 1024x768 96 lexivor_widget_tests ${scaling})
# At 150 % the window's font rounds to 7 points, 42 pixels where the screen's share alone would
# make 40: the heading, as tall as its font, then reaches into the statistics box below it, whose
# line it leaves whole.
foreach(dpi 120 144 192)
    lexivor_wine_test(windows.Scaling.AtDpi${dpi} 1920x1080 ${dpi} lexivor_widget_tests ${scaling})
endforeach()

# The packages come from cpack (scripts/windows.sh makes them before the tests run). The shipped
# executable's header, and the build's hardening, read with MinGW's binutils.
set(package ${LEXIVOR_WINDOWS_PACKAGE})
add_test(NAME windows.hardening COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/windows/hardening.py ${package}.zip
    $<TARGET_FILE:lexivor>)
set_tests_properties(windows.hardening PROPERTIES ENVIRONMENT "${LEXIVOR_PYTHON_TEST_ENV}")

# End to end: the game out of the zip and the installer, as a player gets them, driven by real X
# key strokes and read as any Windows tool reads its windows.
add_executable(lexivor_inspect windows/Inspect.cpp)
target_link_libraries(lexivor_inspect PRIVATE lexivor_warnings)
# A DLL planted beside the game, and a program that shows it would be loaded by its bare name.
add_library(lexivor_planted_dll SHARED windows/PlantedDll.cpp)
set_target_properties(lexivor_planted_dll PROPERTIES OUTPUT_NAME uiautomationcore PREFIX ""
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/planted)
target_link_options(lexivor_planted_dll PRIVATE -static)
add_executable(lexivor_load_by_name windows/LoadByName.cpp)
set(e2e ${CMAKE_CURRENT_SOURCE_DIR}/windows/wine-run.sh --host /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/windows/e2e.py
    ${package}.zip ${package}-setup.exe $<TARGET_FILE:lexivor_inspect>
    --planted $<TARGET_FILE:lexivor_planted_dll> $<TARGET_FILE:lexivor_load_by_name>)
set(screenshots ${PROJECT_BINARY_DIR}/screenshots)
file(MAKE_DIRECTORY ${screenshots})
lexivor_wine_test(windows.e2e 640x480 96 ${e2e} --screenshot ${screenshots}/640.png)
lexivor_wine_test(windows.e2e.screenshot.1024 1024x768 96 ${e2e} --screenshot ${screenshots}/1024.png --screenshot-only)
set_property(TEST windows.e2e windows.e2e.screenshot.1024 APPEND PROPERTY ENVIRONMENT
    "LEXIVOR_WINE_ROOT=${CMAKE_CURRENT_BINARY_DIR}/wine;${LEXIVOR_PYTHON_TEST_ENV}")
