/*
 * Works out per-user folder paths from the environment and creates them closed to other users.
 * EnsureUserDataFolder checks the relative path, appends it to UserDataRoot and has
 * CreatePrivateFolders make each level. PrivateTempFolder makes a single level itself and then
 * checks what it finds there. Failures come back through the error code, not as exceptions from
 * the system calls.
 */
#include "platform/base/KnownFolders.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::filesystem::path HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return home;
    return "/";
}

}

std::filesystem::path UserDataRoot()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/')
        return xdg;
    return HomeFolder() / ".local" / "share";
}

bool CreatePrivateFolders(const std::filesystem::path& folder, std::error_code& error)
{
    error.clear();
    std::filesystem::path current;
    for (const auto& part : folder) {
        current /= part;
        // The root always exists, and a trailing slash yields an empty last part; neither is a
        // level to make.
        if (part == "/" || part.empty())
            continue;
        if (::mkdir(current.c_str(), 0700) == 0)
            continue;
        // Keep errno before another call can overwrite it.
        const int code = errno;
        if (code != EEXIST) {
            error.assign(code, std::generic_category());
            return false;
        }
        // EEXIST is also reported for a plain file. stat follows links, so a link to a directory
        // counts as a level.
        struct stat info {};
        if (::stat(current.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            error = std::make_error_code(std::errc::not_a_directory);
            return false;
        }
    }
    return true;
}

std::filesystem::path EnsureUserDataFolder(std::string_view relative, std::error_code& error)
{
    std::string normalised(relative);
    for (char& c : normalised) {
        if (c == '\\')
            c = '/';
    }
    const std::filesystem::path tail(normalised);
    if (tail.is_absolute()) {
        error = std::make_error_code(std::errc::invalid_argument);
        return {};
    }
    // Compared part by part, so "a/../b" is refused while a name such as "a..b" passes. This must
    // come before lexically_normal, which would fold the ".." away.
    for (const auto& part : tail) {
        if (part == "..") {
            error = std::make_error_code(std::errc::invalid_argument);
            return {};
        }
    }
    const std::filesystem::path folder = (UserDataRoot() / tail).lexically_normal();
    if (!CreatePrivateFolders(folder, error))
        return {};
    return folder;
}

std::filesystem::path PrivateTempFolder(std::error_code& error)
{
    error.clear();
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path base = (tmp != nullptr && tmp[0] == '/') ? tmp : "/tmp";
    const std::filesystem::path folder = base / ("quenry-" + std::to_string(::getuid()));
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error.assign(errno, std::generic_category());
        return {};
    }
    // In a shared temporary folder another user may have made the name first: accept only a
    // real directory (not a link) that belongs to us and that nobody else can enter.
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) {
        error.assign(errno, std::generic_category());
        return {};
    }
    // Any group or other bit refuses the folder: mode 0750 leaves 0050 under the mask, 0700 leaves
    // 0.
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 0077) != 0) {
        error = std::make_error_code(std::errc::permission_denied);
        return {};
    }
    return folder;
}

}
