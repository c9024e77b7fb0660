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
    target_precompile_headers(${target} PRIVATE "${CMAKE_SOURCE_DIR}/cmake/StandardHeaders.h")
    set_property(GLOBAL APPEND PROPERTY QV_LIBRARIES ${target})
endfunction()

# qv_test(<target> LABEL <label> DEPENDS <targets>... [SOURCES <files>...])
#   One GoogleTest executable per library; every test case is registered with CTest
#   under the label of its top folder, so `ctest -L core` runs one folder's tests.
function(qv_test target)
    cmake_parse_arguments(ARG "" "LABEL" "DEPENDS;SOURCES" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    endif()
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} GTest::gmock GTest::gtest_main)
    target_precompile_headers(${target} PRIVATE "${CMAKE_SOURCE_DIR}/cmake/StandardHeaders.h")
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS "${ARG_LABEL}" TIMEOUT 300
                   # Tests run side by side: OpenMP workers that spin while waiting would
                   # take the cores the other tests need.
                   ENVIRONMENT "OMP_WAIT_POLICY=PASSIVE"
        WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
endfunction()

# qv_benchmark(<target> DEPENDS <targets>... [SOURCES <files>...])
function(qv_benchmark target)
    cmake_parse_arguments(ARG "" "" "DEPENDS;SOURCES" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    endif()
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
