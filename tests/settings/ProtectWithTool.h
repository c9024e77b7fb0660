#pragma once
// The protected value that the writer tool of the settings (qv_protect) prints for a secret: the
// form a user stores, made by the real tool rather than by a copy of its steps.
#include "tests/TestProgramPaths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace qvtest {

// The protected value the writer tool prints for `secret`.
inline std::string ProtectWithTool(const char* kind, const std::string& secret, const std::string& options = {})
{
    // The settings tests have a private home of their own; other programs their test home.
    const char* home = std::getenv("QV_TEST_PRIVATE_HOME");
    if (home == nullptr)
        home = std::getenv("QV_TEST_HOME");
    if (home == nullptr)
        return {};
    const std::filesystem::path input = std::filesystem::path(home) / "secret.in";
    std::ofstream(input, std::ios::binary) << secret;
    const std::string command = "'" + qvtest::BesideThisProgram(QV_PROTECT_TOOL).string() + "' " + kind + " " +
                                options + " < '" + input.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {};
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    if (::pclose(pipe) != 0)
        return {};
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

}
