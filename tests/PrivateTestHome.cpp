// Gives a test program the home CTest gives its entries (cmake/QvTestEnvironment.cmake names the
// same variables) when it is started by hand: <program>.home beside the program. Its tests, and
// the programs they start, then never read or write the user's own settings or files.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs before every static initialiser of the program (those run at the default priority), as
// some of them read the settings or start the program again in a role of its own.
__attribute__((constructor(101))) void UsePrivateTestHome()
{
    if (std::getenv("QV_TEST_HOME") != nullptr)
        return;
    char program[4096] = {};
    const ssize_t length = ::readlink("/proc/self/exe", program, sizeof program - 1);
    const std::string home = length > 0 ? std::string(program, static_cast<std::size_t>(length)) + ".home" : "";
    if (home.empty() || (::mkdir(home.c_str(), 0700) != 0 && errno != EEXIST)) {
        // Running on the user's own home could change their settings: better not to run at all.
        std::fputs("cannot make the test program's own home folder beside it\n", stderr);
        std::abort();
    }
    const struct {
        const char* name;
        const char* below;
    } folders[] = {
        {"HOME", ""},
        {"XDG_CONFIG_HOME", "/.config"},
        {"XDG_DATA_HOME", "/.local/share"},
        {"XDG_STATE_HOME", "/.local/state"},
        {"XDG_CACHE_HOME", "/.cache"},
        {"QV_TEST_HOME", ""},
    };
    for (const auto& folder : folders)
        ::setenv(folder.name, (home + folder.below).c_str(), 1);
}

}
