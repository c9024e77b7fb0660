#pragma once
// Programs and modules that the build makes for a test program. The build names them relative to
// the test program's own folder (so that the test's compilation is the same in every clone of the
// tree, and the compiler cache serves it); this finds them wherever the test is started from.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qvtest {

inline std::filesystem::path BesideThisProgram(const char* relative)
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / relative).lexically_normal();
}

// This program's own argument vector, readable before main (from a static initialiser, where a
// program started again in a role of its own decides what to do).
inline std::vector<std::string> OwnArguments()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> arguments;
    std::string argument;
    while (std::getline(file, argument, '\0'))
        arguments.push_back(argument);
    return arguments;
}

}
