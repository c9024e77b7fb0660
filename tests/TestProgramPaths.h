#pragma once
// Programs and modules that the build makes for a test program. The build names them relative to
// the test program's own folder (so that the test's compilation is the same in every clone of the
// tree, and the compiler cache serves it); this finds them wherever the test is started from.
#include <filesystem>

namespace qvtest {

inline std::filesystem::path BesideThisProgram(const char* relative)
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / relative).lexically_normal();
}

}
