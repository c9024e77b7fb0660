# Compiler, linker and cache settings shared by every target.

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "" FORCE)
endif()

# The compiler cache serves every clone of the tree, wherever it lies: paths below the source
# root are hashed relative to it, and neither objects nor their debug information hold the
# clone's own folder (-ffile-prefix-map), so a fresh clone in another folder (as CI makes for
# every run) builds from what an earlier one left. Precompiled headers and the cache get along
# only with the relaxed checks below.
find_program(QV_CCACHE ccache)
if(QV_CCACHE)
    set(QV_CCACHE_LAUNCHER /usr/bin/env
        "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}"
        CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${QV_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${QV_CCACHE_LAUNCHER})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${QV_CCACHE_LAUNCHER})
endif()
add_compile_options("-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=")
cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${CMAKE_BINARY_DIR}" QV_BINARY_DIR_INSIDE)
if(NOT QV_BINARY_DIR_INSIDE)
    add_compile_options("-ffile-prefix-map=${CMAKE_BINARY_DIR}/=build/")
endif()

# Unity builds: each target compiles its sources in batches, so that the headers they share are
# read once a batch. A source that cannot share a batch is named in its folder's CMakeLists.txt
# with SKIP_UNITY_BUILD_INCLUSION.
option(QV_UNITY_BUILD "Compile each target's sources in batches" ON)
set(QV_UNITY_BATCH_SIZE 8 CACHE STRING "Sources a batch of a unity build holds")
# A test program's batches are larger. About half of what the compiler emits for a test batch is
# the standard library's and the test framework's templates that its sources share, compiled
# unoptimised and emitted once a batch, so fewer batches emit them fewer times.
set(QV_TEST_UNITY_BATCH_SIZE 16 CACHE STRING "Sources a batch of a test program's unity build holds")
if(QV_UNITY_BUILD)
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE ${QV_UNITY_BATCH_SIZE})
    # In a batch every source is an included file, so a class of a source that builds on a type
    # of that source's anonymous namespace (a test fixture) looks to the compiler like one
    # declared in a header. Each source is still compiled exactly once.
    add_compile_options(-Wno-subobject-linkage)
endif()

find_program(QV_MOLD mold)
if(QV_MOLD)
    # Without --no-fork mold answers once the output is written while a child of it still holds
    # the file; a tool the build runs right after its link (the artwork and style generators)
    # can then fail to start with "Text file busy".
    add_link_options(-fuse-ld=mold -Wl,--no-fork)
endif()

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
                    -Wno-missing-field-initializers)

if(QV_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer -O1 -g1)
    add_link_options(-fsanitize=address,undefined)
    # The sanitizers' records of every checked operation and global are full of addresses: a
    # position-independent test program has the loader patch some 1.5 million of them (and
    # copy every page they lie on) each time it starts. Placed at a fixed address, the linker
    # writes them once.
    add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
    # The test programs' own code (assertions, fixtures, expected values) is compiled without
    # optimisation: that takes a fifth less time to build, and the code under test, optimised as
    # above, does the work, so the tests run as fast.
    # Nor does it check each pointer it follows for null, alignment and the size of the object it
    # points into: at -O0 those checks guard every access of the standard containers and the test
    # framework the tests expand to, and cost a quarter of their compile time. The address
    # sanitizer still checks every access, a null one among them. The libraries' code keeps every
    # check; a header's inline function that a test calls is compiled in the test, without these.
    set(QV_TEST_COMPILE_OPTIONS -O0 -fno-sanitize=alignment,null,object-size)
endif()

# The thread sanitizer cannot share a build with the address sanitizer: a build of its own
# runs the concurrency tests, where it reports data races and lock-order inversions (an
# inversion is reported even when the run happens not to deadlock).
option(QV_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)
if(QV_SANITIZE_THREAD)
    if(QV_SANITIZE)
        message(FATAL_ERROR "QV_SANITIZE and QV_SANITIZE_THREAD exclude each other")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -O1 -g1)
    add_link_options(-fsanitize=thread)
    # As in the address-sanitizer build: the tests' own code unoptimised, the code under test at -O1.
    set(QV_TEST_COMPILE_OPTIONS -O0)
endif()

# Symbol names in crash reports come from the dynamic symbol table.
add_link_options(-rdynamic)
# A program loads only the shared libraries it calls: the toolkit's package names several dozen,
# and each one costs every process its loading and relocation.
add_link_options(-Wl,--as-needed)
