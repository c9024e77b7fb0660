#pragma once
// What a shell command prints on its standard output, for tests that check a tool's view of a
// file (dcmdump, openssl). Empty when the command cannot be started.
#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace qvtest {

inline std::string CommandOutput(const std::string& command)
{
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return output;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr)
        output += buffer.data();
    return output;
}

}
