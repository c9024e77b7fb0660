#pragma once
// A runtime folder ($XDG_RUNTIME_DIR) of a test's own, removed at the end: the folder every
// process of the user shares otherwise holds the objects of test programs running beside the
// test, whose starts sweep what the test leaves and whose files the test would see.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include <unistd.h>

namespace qvtest {

struct OwnRuntimeFolder {
    enum class User {
        ThisProcess,   // set for this process (and what it starts), before anything asked for it
        PeersOnly,     // handed to the processes the test starts, this process keeps its own
    };

    explicit OwnRuntimeFolder(User user = User::ThisProcess)
    {
        char pattern[] = "/tmp/qv-runtime-XXXXXX";
        if (::mkdtemp(pattern) == nullptr || (user == User::ThisProcess && ::setenv("XDG_RUNTIME_DIR", pattern, 1) != 0))
            throw std::runtime_error("no runtime folder of the test's own");
        path = pattern;
    }
    ~OwnRuntimeFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    OwnRuntimeFolder(const OwnRuntimeFolder&) = delete;
    OwnRuntimeFolder& operator=(const OwnRuntimeFolder&) = delete;

    // "XDG_RUNTIME_DIR=<path>", for a started process's environment.
    std::string Variable() const { return "XDG_RUNTIME_DIR=" + path; }

    std::string path;
};

}
