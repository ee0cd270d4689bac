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
# another locale runs ${CMAKE_COMMAND} -E env ${KORVA_WINE_ENV} LC_ALL=... ${KORVA_WINE}.
# Paths of the build machine work as they stand: Wine's drive Z: is its root, and tests start in
# the build folder, on Z:.
set(KORVA_WINE_ENV WINEPREFIX=${KORVA_WINEPREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
                   LC_ALL=it_IT.UTF-8)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${KORVA_WINE_ENV} ${KORVA_WINE})

# Fails when executable imports a DLL outside the ones every Windows has: a MinGW runtime DLL
# (libstdc++-6.dll, libgcc_s_seh-1.dll, libwinpthread-1.dll) means a static link was lost.
function(korva_check_imports target)
    add_test(NAME ${target}.ImportsOnlySystemDlls
             COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DEXE=$<TARGET_FILE:${target}>
                     -P ${PROJECT_SOURCE_DIR}/cmake/check_imports.cmake)
endfunction()

# Tests of windows need an X display for Wine: korva_needs_display(TEST...) gives them the Xvfb
# display :${KORVA_XVFB_DISPLAY}, which a fixture starts before them and stops after them;
# korva_discover_window_tests(TARGET [LOCK...]) does so for the GoogleTest cases of TARGET, which
# also hold the resource locks LOCK. They run one at a time, since windows of two programs on one
# display take the focus from each other.
set(KORVA_XVFB_DISPLAY 99 CACHE STRING "The Xvfb display number for tests under Wine that need one")
set(KORVA_XVFB ${PROJECT_SOURCE_DIR}/cmake/xvfb.sh)
function(korva_needs_display)
    if(NOT TEST Xvfb.Start)
        add_test(NAME Xvfb.Start COMMAND ${KORVA_XVFB} start ${KORVA_XVFB_DISPLAY}
                 ${CMAKE_BINARY_DIR}/xvfb.pid)
        add_test(NAME Xvfb.Stop COMMAND ${KORVA_XVFB} stop ${KORVA_XVFB_DISPLAY}
                 ${CMAKE_BINARY_DIR}/xvfb.pid)
        set_tests_properties(Xvfb.Start PROPERTIES FIXTURES_SETUP xvfb)
        set_tests_properties(Xvfb.Stop PROPERTIES FIXTURES_CLEANUP xvfb)
    endif()
    if(ARGN)
        set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED xvfb RESOURCE_LOCK display
                             ENVIRONMENT DISPLAY=:${KORVA_XVFB_DISPLAY})
    endif()
endfunction()
function(korva_discover_window_tests target)
    korva_needs_display()
    list(JOIN ARGN ";" altri)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES FIXTURES_REQUIRED xvfb RESOURCE_LOCK "display;${altri}"
                                    ENVIRONMENT DISPLAY=:${KORVA_XVFB_DISPLAY})
endfunction()
