# Compiler, linker and cache settings shared by every target.

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "" FORCE)
endif()

find_program(QV_CCACHE ccache)
if(QV_CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER ${QV_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${QV_CCACHE})
endif()

find_program(QV_MOLD mold)
if(QV_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
                    -Wno-missing-field-initializers)

if(QV_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer -O1 -g)
    add_link_options(-fsanitize=address,undefined)
endif()

# The thread sanitizer cannot share a build with the address sanitizer: a build of its own
# runs the concurrency tests, where it reports data races and lock-order inversions (an
# inversion is reported even when the run happens not to deadlock).
option(QV_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)
if(QV_SANITIZE_THREAD)
    if(QV_SANITIZE)
        message(FATAL_ERROR "QV_SANITIZE and QV_SANITIZE_THREAD exclude each other")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -O1 -g)
    add_link_options(-fsanitize=thread)
endif()

# Symbol names in crash reports come from the dynamic symbol table.
add_link_options(-rdynamic)
