/*
 * Restarts the process through execv with OMP_WAIT_POLICY in its environment; the new image
 * inherits it, so the first check ends the second pass.
 */
#include "app/core/PassiveOpenMpWait.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

void EnsurePassiveOpenMpWait()
{
    if (std::getenv("OMP_WAIT_POLICY") != nullptr)
        return;
    // Set before anything else, so that a failed or repeated start can never loop.
    if (setenv("OMP_WAIT_POLICY", "PASSIVE", 1) != 0)
        return;
    std::ifstream commandLine("/proc/self/cmdline", std::ios::binary);
    const std::string arguments{std::istreambuf_iterator<char>(commandLine), std::istreambuf_iterator<char>()};
    if (arguments.empty())
        return;
    std::vector<char*> argv;
    std::string::size_type start = 0;
    // The arguments lie end to end, each closed by a zero byte: "prog" and "-x" give pointers at
    // offsets 0 and 5, and the loop ends at 8. An empty argument keeps its place.
    while (start < arguments.size()) {
        argv.push_back(const_cast<char*>(arguments.c_str() + start));
        const std::string::size_type end = arguments.find('\0', start);
        start = end == std::string::npos ? arguments.size() : end + 1;
    }
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
}
