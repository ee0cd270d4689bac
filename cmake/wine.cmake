# Running the Windows executables of a cross build under Wine. Included by the top-level
# CMakeLists.txt before any target, so that every executable gets Wine as its
# CROSSCOMPILING_EMULATOR: ctest runs the tests under Wine, gtest_discover_tests lists them there,
# and add_test(COMMAND target) needs nothing more.
#
# The Wine prefix is KORVA_WINEPREFIX in the build folder; scripts/windows makes it afresh for
# each run. Its drive C: is ${KORVA_WINEPREFIX}/drive_c.

find_program(KORVA_WINE NAMES wine wine64 REQUIRED)
set(KORVA_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
# The programs run as on an Italian Windows (code page 1252, the decimal comma), with no debug
# channels on stderr and no offer to install Wine's .NET and HTML engines. A test that wants
# another locale runs ${CMAKE_COMMAND} -E env ${KORVA_WINE_ENV} WINEPREFIX=... LC_ALL=...
# ${KORVA_WINE}, in a prefix of its own: Wine rewrites the user's locale in the prefix's registry
# when a program starts under another one, under the feet of the programs running there.
# Paths of the build machine work as they stand: Wine's drive Z: is its root, and tests start in
# the build folder, on Z:.
set(KORVA_WINE_ENV WINEPREFIX=${KORVA_WINEPREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
                   LC_ALL=it_IT.UTF-8)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${KORVA_WINE_ENV} ${KORVA_WINE})

# Fails when executable imports a DLL outside the ones every Windows has (a MinGW runtime DLL,
# libstdc++-6.dll, libgcc_s_seh-1.dll, libwinpthread-1.dll, means a static link was lost), or the
# ANSI form of a file function.
function(korva_check_imports target)
    add_test(NAME ${target}.ImportsOnlySystemDllsAndWideFileFunctions
             COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DEXE=$<TARGET_FILE:${target}>
                     -P ${PROJECT_SOURCE_DIR}/cmake/check_imports.cmake)
endfunction()

# Tests of windows need an X display for Wine: korva_needs_display(TEST...) gives them an Xvfb
# display, which a fixture starts before them and stops after them. Its number is the first free
# one from 90 at configure time, or KORVA_XVFB_DISPLAY when given. Tests that gtest_discover_tests
# lists take the same from korva_needs_display() and
#     PROPERTIES FIXTURES_REQUIRED xvfb ENVIRONMENT DISPLAY=:${KORVA_XVFB_DISPLAY}
if(NOT KORVA_XVFB_DISPLAY)
    foreach(numero RANGE 90 190)
        if(NOT EXISTS /tmp/.X11-unix/X${numero} AND NOT EXISTS /tmp/.X${numero}-lock)
            set(KORVA_XVFB_DISPLAY ${numero})
            break()
        endif()
    endforeach()
endif()
function(korva_needs_display)
    set(xvfb ${PROJECT_SOURCE_DIR}/cmake/xvfb.sh)
    set(pid ${CMAKE_BINARY_DIR}/xvfb.pid)
    if(NOT TEST Xvfb.Start)
        add_test(NAME Xvfb.Start COMMAND ${xvfb} start ${KORVA_XVFB_DISPLAY} ${pid})
        add_test(NAME Xvfb.Stop COMMAND ${xvfb} stop ${KORVA_XVFB_DISPLAY} ${pid})
        set_tests_properties(Xvfb.Start PROPERTIES FIXTURES_SETUP xvfb)
        set_tests_properties(Xvfb.Stop PROPERTIES FIXTURES_CLEANUP xvfb)
    endif()
    if(ARGN)
        set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED xvfb
                             ENVIRONMENT DISPLAY=:${KORVA_XVFB_DISPLAY})
    endif()
endfunction()
