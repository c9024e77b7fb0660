#pragma once
// Points the per-user registry of the test process at a folder of its own, created on first use
// and removed when the process ends, so that no test reads or writes the user's settings. The
// registry opens its database once per process: every test of the process shares the folder.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace qvtest {

inline void UseTemporaryConfigFolder()
{
    struct Folder {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("qv-sig-config-" + std::to_string(::getpid()));
        Folder()
        {
            std::error_code ignored;
            std::filesystem::create_directories(path, ignored);
            ::setenv("XDG_CONFIG_HOME", path.c_str(), 1);
        }
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    ::setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);
}

// For fixtures: a member declared before anything that may read settings.
struct TemporaryConfigFolder {
    TemporaryConfigFolder() { UseTemporaryConfigFolder(); }
};

}
