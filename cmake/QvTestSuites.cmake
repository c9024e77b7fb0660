# Script run after a test executable is linked:
#   cmake -D EXE=<test executable> -D OUT=<ctest file> -D LABEL=<label> -D WORKDIR=<folder>
#         -D HOME_FOLDER=<folder> -D "ALONE=<Suite or Suite.Test>,..." [-D FILTER=<gtest filter>]
#         [-D SUBSET=ON]
#         -P QvTestSuites.cmake
#
# Lists the executable's tests and writes the CTest entries for them: one entry, and so one
# process, per test suite (the first half of "Suite.Test"). Each test named in ALONE (or every
# test of a suite named there) gets an entry and a process of its own instead, because it forks,
# changes process-wide state or must be the first thing its process does; the suite's entry
# leaves it out. With FILTER only the tests it selects are registered. One test is run by hand
# with `<executable> --gtest_filter=Suite.Test`.
cmake_minimum_required(VERSION 3.25)

foreach(required EXE OUT LABEL WORKDIR HOME_FOLDER)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "QvTestSuites.cmake: ${required} is not set")
    endif()
endforeach()

string(REPLACE "," ";" ALONE "${ALONE}")

set(filter_argument "")
if(FILTER)
    set(filter_argument "--gtest_filter=${FILTER}")
endif()
execute_process(
    COMMAND "${EXE}" --gtest_list_tests ${filter_argument}
    WORKING_DIRECTORY "${WORKDIR}"
    TIMEOUT 120
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${EXE} failed (${result}):\n${listing}\n${errors}")
endif()

# Test names are plain identifiers with '/' and digits (parameterised and typed tests); the
# listing's comments ("# GetParam() = ...") are dropped before it is split into lines.
string(REGEX REPLACE "[ ]*#[^\n]*" "" listing "${listing}")
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(suites "")
set(suite "")
foreach(line IN LISTS lines)
    if(line STREQUAL "")
        continue()
    endif()
    if(line MATCHES "^  +(.+)$")
        if(suite STREQUAL "")
            message(FATAL_ERROR "Unexpected test listing line in ${EXE}: '${line}'")
        endif()
        list(APPEND "tests_${suite}" "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^([^ ]+)\\.$")
        set(suite "${CMAKE_MATCH_1}")
        list(APPEND suites "${suite}")
        set("tests_${suite}" "")
    endif()
endforeach()

# A name in ALONE that names no test is a renamed or removed test: say so, lest its successor
# quietly share a process. (A FILTER, or the thread-sanitizer build's subset of the sources
# (SUBSET), may leave it out.)
foreach(name IN LISTS ALONE)
    if(FILTER OR SUBSET)
        break()
    endif()
    string(FIND "${name}" "." dot)
    set(name_suite "${name}")
    set(name_test "")
    if(dot GREATER -1)
        string(SUBSTRING "${name}" 0 ${dot} name_suite)
        math(EXPR after "${dot} + 1")
        string(SUBSTRING "${name}" ${after} -1 name_test)
    endif()
    if(NOT name_suite IN_LIST suites OR (name_test AND NOT name_test IN_LIST "tests_${name_suite}"))
        message(FATAL_ERROR "${EXE} has no test or suite named ${name} (named to run alone)")
    endif()
endforeach()

get_filename_component(exe_name "${EXE}" NAME)
set(script "# Written by QvTestSuites.cmake from the listing of ${exe_name}.\n")
# Tests run side by side: OpenMP workers that spin while waiting would take the cores the other
# tests need. Every entry of the program shares its home, never the user's, but has settings of
# its own: entries that run at the same time would otherwise read each other's stored values
# (a window placement stored by one dialog test, read back by another).
include("${CMAKE_CURRENT_LIST_DIR}/QvTestEnvironment.cmake")
qv_test_environment(environment "${HOME_FOLDER}")
list(FILTER environment EXCLUDE REGEX "^XDG_CONFIG_HOME=")
list(PREPEND environment "OMP_WAIT_POLICY=PASSIVE")
set(common_properties "LABELS [==[${LABEL}]==] WORKING_DIRECTORY [==[${WORKDIR}]==]")

function(add_entry name filter count)
    # A suite's time limit grows with its tests; the suites with the most tests start first.
    math(EXPR timeout "300 + 30 * (${count} - 1)")
    if(timeout GREATER 1500)
        set(timeout 1500)
    endif()
    set(settings "${HOME_FOLDER}/.config/${name}")
    file(MAKE_DIRECTORY "${settings}")
    set(entry_environment ${environment} "XDG_CONFIG_HOME=${settings}")
    string(APPEND script
        "add_test([==[${name}]==] [==[${EXE}]==] [==[--gtest_filter=${filter}]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES ${common_properties} "
        "ENVIRONMENT [==[${entry_environment}]==] TIMEOUT ${timeout} COST ${count})\n")
    set(script "${script}" PARENT_SCOPE)
endfunction()

foreach(suite IN LISTS suites)
    set(together "")
    set(excluded "")
    foreach(test IN LISTS "tests_${suite}")
        if(suite IN_LIST ALONE OR "${suite}.${test}" IN_LIST ALONE)
            add_entry("${suite}.${test}" "${suite}.${test}" 1)
            list(APPEND excluded "${suite}.${test}")
        elseif(NOT test MATCHES "^DISABLED_")
            list(APPEND together "${test}")
        endif()
    endforeach()
    list(LENGTH together count)
    if(count EQUAL 0)
        continue()
    endif()
    set(filter "${suite}.*")
    if(FILTER)
        list(TRANSFORM together PREPEND "${suite}.")
        list(JOIN together ":" filter)
    elseif(excluded)
        list(JOIN excluded ":" excluded_text)
        string(APPEND filter "-${excluded_text}")
    endif()
    add_entry("${suite}" "${filter}" ${count})
endforeach()

file(WRITE "${OUT}.new" "${script}")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
