# The folder of generated sources is an include folder of every target. It is made before the
# first compilation: the compiler cache writes the path of a folder that does not exist yet in
# another form, and a compilation that saw it missing would not be found again by another clone.
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/generated")

# Precompiled headers are made once for each kind of compilation and shared by every target of
# that kind: libraries (position-independent code) and test programs (position-independent
# executables, compiled with QV_TEST_COMPILE_OPTIONS), each with or without OpenMP, whose
# predefined macro the compiler checks. A target of one kind reuses the headers its owner made.
function(qv_uses_openmp result)
    qv_links_to(uses OpenMP::OpenMP_CXX ${ARGN})
    set(${result} ${uses} PARENT_SCOPE)
endfunction()

# qv_links_to(<result> <wanted target> <targets>...): whether one of the targets is, or links
# (directly or through others), the wanted target.
function(qv_links_to result wanted)
    set(pending ${ARGN})
    set(seen "")
    while(pending)
        list(POP_FRONT pending item)
        string(REGEX REPLACE "^[$]<LINK_ONLY:(.*)>$" "\\1" item "${item}")
        if(item STREQUAL wanted)
            set(${result} TRUE PARENT_SCOPE)
            return()
        endif()
        if(TARGET "${item}" AND NOT item IN_LIST seen)
            list(APPEND seen "${item}")
            get_target_property(links "${item}" INTERFACE_LINK_LIBRARIES)
            if(links)
                list(APPEND pending ${links})
            endif()
        endif()
    endwhile()
    set(${result} FALSE PARENT_SCOPE)
endfunction()

function(qv_precompiled_headers target kind)
    qv_uses_openmp(openmp ${ARGN})
    set(owner qv_pch_${kind})
    if(openmp)
        string(APPEND owner _openmp)
    endif()
    if(NOT TARGET ${owner})
        set(source "${QV_CMAKE_DIR}/PrecompiledHeaders.cpp")
        if(kind STREQUAL "test")
            add_executable(${owner} EXCLUDE_FROM_ALL "${source}")
            target_link_libraries(${owner} PRIVATE GTest::gtest)
            target_precompile_headers(${owner} PRIVATE "${QV_CMAKE_DIR}/TestHeaders.h")
            if(QV_TEST_COMPILE_OPTIONS)
                target_compile_options(${owner} PRIVATE ${QV_TEST_COMPILE_OPTIONS})
            endif()
        else()
            add_library(${owner} OBJECT EXCLUDE_FROM_ALL "${source}")
            target_precompile_headers(${owner} PRIVATE "${QV_CMAKE_DIR}/StandardHeaders.h")
        endif()
        if(openmp)
            target_link_libraries(${owner} PRIVATE OpenMP::OpenMP_CXX)
        endif()
        set_target_properties(${owner} PROPERTIES UNITY_BUILD OFF)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# qv_library(<target> [DEPENDS <targets>...] [SOURCES <files>...])
#   One static library per folder. Without SOURCES it takes every .cpp of the folder.
#   The include root is the source root, so headers are named by path ("core/events/SplicedList.h").
function(qv_library target)
    cmake_parse_arguments(ARG "" "" "DEPENDS;SOURCES" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    endif()
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/generated")
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
    qv_precompiled_headers(${target} library ${ARG_DEPENDS})
    set_property(GLOBAL APPEND PROPERTY QV_LIBRARIES ${target})
endfunction()

# qv_test(<target> LABEL <label> DEPENDS <targets>... [SOURCES <files>...] [ALONE <names>...])
#   One GoogleTest executable per library. After it is linked its tests are listed and registered
#   with CTest one suite per entry (one process runs the whole suite), under the label of its top
#   folder, so `ctest -L core` runs one folder's tests and `ctest -R <Suite>` one suite. ALONE
#   names the suites ("Suite") and tests ("Suite.Test") that need a process of their own: those
#   that fork, change process-wide state or set a process-wide handler. FILTER (a GoogleTest
#   filter) registers only the tests it selects. The program's entries run with a home of its own,
#   <target>.home beside it (see QvTestEnvironment.cmake), each with settings of its own there.
# qv_thread_test_sources(<list variable> <filter variable>): in the thread-sanitizer build, keeps
# of a folder's test sources those that start threads (or exercise the folder's threads by name)
# and those that hold no test at all (fixtures and helpers the others call), and sets the filter
# variable to "FILTER <gtest filter>" selecting, of the kept sources, the tests whose bodies name a
# thread (every test of a source whose code before its first test does). The thread sanitizer
# has nothing to look at in a test that runs on one thread. Outside that build both stay as they
# are (the filter empty): the address-sanitizer build compiles and runs them all.
function(qv_thread_test_sources sources filter)
    set(${filter} "" PARENT_SCOPE)
    if(NOT QV_SANITIZE_THREAD)
        return()
    endif()
    set(threads "std::(j)?thread|std::async|Concurrent|CCineThread|CCineDrawThread|ThreadSegmentManager|CTouchModeThread|AfxBeginThread|CWinThread|CWorkerThread")
    set(kept "")
    set(selected "")
    foreach(source IN LISTS ${sources})
        file(READ "${source}" text)
        # The text is cut into one piece per test below, as a list: its own semicolons go first,
        # and so do the brackets and backslashes a list would take as quoting.
        string(REPLACE ";" "," text "${text}")
        string(REPLACE "[" "(" text "${text}")
        string(REPLACE "]" ")" text "${text}")
        string(REPLACE "\\" "/" text "${text}")
        string(REPLACE "\nTEST" ";TEST" pieces "${text}")
        list(POP_FRONT pieces preamble)
        if(NOT pieces)
            list(APPEND kept "${source}")
            continue()
        endif()
        set(whole FALSE)
        if(preamble MATCHES "${threads}")
            set(whole TRUE)
        endif()
        set(names "")
        foreach(piece IN LISTS pieces)
            if(NOT piece MATCHES "^TEST(_F|_P)?\\([ \t\n]*([A-Za-z0-9_]+),[ \t\n]*([A-Za-z0-9_]+)[ \t\n]*\\)")
                continue()
            endif()
            set(kind "${CMAKE_MATCH_1}")
            set(name "${CMAKE_MATCH_2}.${CMAKE_MATCH_3}")
            if(whole OR piece MATCHES "${threads}")
                if(kind STREQUAL "_P")
                    list(APPEND names "*/${name}/*")
                else()
                    list(APPEND names "${name}")
                endif()
            endif()
        endforeach()
        if(names)
            list(APPEND kept "${source}")
            list(APPEND selected ${names})
        endif()
    endforeach()
    list(JOIN selected ":" joined)
    set(${sources} "${kept}" PARENT_SCOPE)
    set(${filter} FILTER "${joined}" PARENT_SCOPE)
endfunction()

function(qv_test target)
    cmake_parse_arguments(ARG "" "LABEL;FILTER" "DEPENDS;SOURCES;ALONE" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    endif()
    add_executable(${target} ${ARG_SOURCES})
    set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${QV_TEST_UNITY_BATCH_SIZE})
    qv_leak_suppressions(${target})
    target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} GTest::gmock GTest::gtest_main)
    qv_precompiled_headers(${target} test ${ARG_DEPENDS})
    # Started by hand too, a test program keeps to a home of its own.
    target_sources(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests/PrivateTestHome.cpp")
    # A test program that can make controls registers their classes before its tests run, as the
    # program does at start-up.
    qv_links_to(makes_controls qv_platform_controls ${ARG_DEPENDS})
    if(makes_controls)
        target_sources(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests/ControlClassesEnvironment.cpp")
    endif()
    if(QV_TEST_COMPILE_OPTIONS)
        target_compile_options(${target} PRIVATE ${QV_TEST_COMPILE_OPTIONS})
    endif()
    # The list is written after every link; CTest reads it, or reports the executable as not
    # built when there is none yet.
    set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
    string(REPLACE ";" "," alone "${ARG_ALONE}")
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND "${CMAKE_COMMAND}" -D "EXE=$<TARGET_FILE:${target}>" -D "OUT=${ctest_file}"
                -D "LABEL=${ARG_LABEL}" -D "WORKDIR=${CMAKE_CURRENT_BINARY_DIR}"
                -D "HOME_FOLDER=${CMAKE_CURRENT_BINARY_DIR}/${target}.home"
                -D "ALONE=${alone}" -D "FILTER=${ARG_FILTER}" -D "SUBSET=${QV_SANITIZE_THREAD}"
                -P "${QV_TEST_SUITES_SCRIPT}"
        VERBATIM)
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
    file(WRITE "${include_file}"
        "if(EXISTS \"${ctest_file}\")\n"
        "    include(\"${ctest_file}\")\n"
        "else()\n"
        "    add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

set(QV_TEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/QvTestSuites.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/QvTestEnvironment.cmake")
set(QV_CMAKE_DIR "${CMAKE_CURRENT_LIST_DIR}")

# qv_leak_suppressions(<target>): the program's list of allocations the leak checker leaves alone
# (empty unless the address sanitizer is on), and its list of races inside libraries that the
# thread sanitizer leaves alone (empty unless that one is on).
function(qv_leak_suppressions target)
    target_sources(${target} PRIVATE "${QV_CMAKE_DIR}/LeakSuppressions.cpp" "${QV_CMAKE_DIR}/RaceSuppressions.cpp")
endfunction()

# qv_xvfb_test(<name> <target> <source> DEPENDS <library> [OPTIONS <script options>...]
#              [LINK <targets>...])
# A program of its own, run on an Xvfb screen of 1280 x 1024 at 96 dots per inch (without -dpi
# Xvfb reports 100) through tests/RunUnderXvfb.sh, given OPTIONS before the program. Label xvfb;
# the X11, xcb, SDL2 and D-Bus libraries keep blocks the leak checker would report, which the
# list beside the display smoke program names (those libraries only); a home of its own in the
# build tree, as every test program has. xvfb-run -a picks a free display number by looking,
# which two runs at once may both pick: the runs take a lock.
function(qv_xvfb_test name target source)
    cmake_parse_arguments(ARG "" "DEPENDS" "OPTIONS;LINK" ${ARGN})
    add_executable(${target} ${source})
    qv_leak_suppressions(${target})
    target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} GTest::gtest ${ARG_LINK})
    qv_precompiled_headers(${target} test ${ARG_DEPENDS})
    if(QV_TEST_COMPILE_OPTIONS)
        target_compile_options(${target} PRIVATE ${QV_TEST_COMPILE_OPTIONS})
    endif()
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/RunUnderXvfb.sh ${ARG_OPTIONS} $<TARGET_FILE:${target}>)
    qv_xvfb_leak_list(leaks)
    qv_test_environment(home "${CMAKE_CURRENT_BINARY_DIR}/${target}.home")
    # Alone on the machine: their checks wait on what an X server and its clients answer, and a
    # loaded machine has made such an answer miss its patience.
    set_tests_properties(${name} PROPERTIES LABELS "xvfb" TIMEOUT 300 RESOURCE_LOCK xvfb-display RUN_SERIAL TRUE
                         ENVIRONMENT "${leaks};${home}")
endfunction()

# qv_viewer_test(<name> <target> <source> [LINK <targets>...])
# An Xvfb test of the viewer the tree builds: the viewer and the automation tool are built first
# and named to the test program relative to it (QV_VIEWER_PROGRAM, QV_AUTOMATION_TOOL), which
# talks to the viewer through the automation channel and writes settings under the profile the
# viewer's version block names.
function(qv_viewer_test name target source)
    cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
    qv_xvfb_test(${name} ${target} ${source}
        DEPENDS qv_platform_display LINK qv_platform_access_client JsonCpp::JsonCpp ${ARG_LINK})
    add_dependencies(${target} QuenryVada qvauto)
    target_link_libraries(${target} PRIVATE qv_settings qv_core_diagnostics)
    target_compile_definitions(${target} PRIVATE
        QV_VIEWER_PROGRAM="$<PATH:RELATIVE_PATH,$<TARGET_FILE:QuenryVada>,$<TARGET_FILE_DIR:${target}>>"
        QV_AUTOMATION_TOOL="$<PATH:RELATIVE_PATH,$<TARGET_FILE:qvauto>,$<TARGET_FILE_DIR:${target}>>")
endfunction()

# qv_xvfb_leak_list(<variable>): the environment setting that gives the leak checker that list.
function(qv_xvfb_leak_list variable)
    set(${variable} "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/platform/display/sdl-smoke/leak-suppressions.txt"
        PARENT_SCOPE)
endfunction()

# qv_benchmark(<target> DEPENDS <targets>... [SOURCES <files>...])
function(qv_benchmark target)
    cmake_parse_arguments(ARG "" "" "DEPENDS;SOURCES" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    endif()
    add_executable(${target} ${ARG_SOURCES})
    qv_leak_suppressions(${target})
    target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
    # A sanitizer build only compiles the benchmarks, so that they keep building: their figures
    # come from the optimised build. Their own code is compiled as the tests' is.
    if(QV_TEST_COMPILE_OPTIONS)
        target_compile_options(${target} PRIVATE ${QV_TEST_COMPILE_OPTIONS})
    endif()
endfunction()
