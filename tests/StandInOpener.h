#pragma once
// A stand-in for the desktop's opener: a folder "bin" holding an "xdg-open" that writes its
// argument count and arguments ("n|a|b|") into a pipe the test reads, and an empty folder
// "nothing", below a private temporary root. PATH is restored when the object goes.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace qvtest {

class StandInOpener {
public:
    explicit StandInOpener(const std::string& name)
        : m_root(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "bin");
        std::filesystem::create_directories(m_root / "nothing");
        m_pipe = m_root / "arguments";
        m_ready = mkfifo(m_pipe.c_str(), 0600) == 0;
        const std::filesystem::path opener = m_root / "bin" / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << m_pipe.string() << "'\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        m_savedPath = path != nullptr ? path : "";
    }
    ~StandInOpener()
    {
        ::setenv("PATH", m_savedPath.c_str(), 1);
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    StandInOpener(const StandInOpener&) = delete;
    StandInOpener& operator=(const StandInOpener&) = delete;

    // Whether the pipe could be made.
    [[nodiscard]] bool Ready() const { return m_ready; }
    [[nodiscard]] const std::filesystem::path& Root() const { return m_root; }
    // PATH becomes the folder "bin" (the opener found) or "nothing" (no opener).
    void UseFolder(const char* folder) const { ::setenv("PATH", (m_root / folder).c_str(), 1); }
    // Everything the openers started so far wrote (blocks until one has run and ended).
    [[nodiscard]] std::string ReadArguments() const
    {
        std::ifstream in(m_pipe);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_pipe;
    std::string m_savedPath;
    bool m_ready = false;
};

}
