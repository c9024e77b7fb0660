#pragma once
// A stand-in for the desktop's opener: a folder "bin" holding an "xdg-open" that writes its
// argument count and arguments ("n|a|b|") into a pipe the test reads, and an empty folder
// "nothing", below a private temporary root. PATH is restored when the object goes.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    bool Ready() const { return m_ready; }
    const std::filesystem::path& Root() const { return m_root; }
    // PATH becomes the folder "bin" (the opener found) or "nothing" (no opener).
    void UseFolder(const char* folder) const { ::setenv("PATH", (m_root / folder).c_str(), 1); }
    // What the next opener to run writes, once it has ended; kNoOpener when none ran within
    // `limit`, so that a caller that never starts one fails instead of waiting for ever.
    static constexpr const char* kNoOpener = "(no opener ran)";
    std::string ReadArguments(std::chrono::milliseconds limit = std::chrono::seconds(20)) const
    {
        // Opened without waiting for a writer; the poll then waits for its text and its close
        // (the pipe reports the hang-up only after a writer has come and gone).
        const int pipe = ::open(m_pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (pipe < 0)
            return kNoOpener;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        std::string text;
        bool ended = false;
        while (!ended) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd wait{pipe, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0)
                break;
            char chunk[512];
            const ssize_t got = ::read(pipe, chunk, sizeof chunk);
            if (got > 0)
                text.append(chunk, static_cast<std::size_t>(got));
            else if (got == 0)
                ended = true;
            else if (errno != EAGAIN && errno != EINTR)
                break;
        }
        ::close(pipe);
        return ended ? text : kNoOpener;
    }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_pipe;
    std::string m_savedPath;
    bool m_ready = false;
};

}
