#include "platform/access/AutomationEndpoint.h"

#include "platform/ipc/UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::string_view kPrefix = "automation-";
constexpr std::string_view kLockSuffix = ".lock";

// The process of a lock file's name; 0 for any other name.
pid_t ProcessOfLockName(std::string_view name)
{
    if (name.size() <= kPrefix.size() + kLockSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kLockSuffix))
        return 0;
    const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kLockSuffix.size());
    pid_t process = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), process);
    if (error != std::errc() || end != digits.data() + digits.size() || process <= 0)
        return 0;
    return process;
}

// The process of a socket left under its temporary name ("automation-<pid>.sock.new-<n>") by
// a server that died while starting; 0 for any other name.
pid_t ProcessOfTemporaryName(std::string_view name)
{
    constexpr std::string_view kTemporary = ".sock.new-";
    const std::size_t marker = name.find(kTemporary);
    if (!name.starts_with(kPrefix) || marker == std::string_view::npos)
        return 0;
    const std::string_view digits = name.substr(kPrefix.size(), marker - kPrefix.size());
    pid_t process = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), process);
    if (error != std::errc() || end != digits.data() + digits.size() || process <= 0)
        return 0;
    return process;
}

// The entries of the folder, by name.
std::vector<std::string> EntryNames(int folder)
{
    std::vector<std::string> names;
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return names;
    DIR* listing = ::fdopendir(copy);
    if (listing == nullptr) {
        ::close(copy);
        return names;
    }
    ::rewinddir(listing);
    while (const dirent* entry = ::readdir(listing))
        names.emplace_back(entry->d_name);
    ::closedir(listing);
    return names;
}

std::vector<pid_t> ProcessesWithLocks(int folder)
{
    std::vector<pid_t> processes;
    for (const std::string& name : EntryNames(folder)) {
        if (const pid_t process = ProcessOfLockName(name))
            processes.push_back(process);
    }
    std::sort(processes.begin(), processes.end());
    return processes;
}

// Whether some open file holds the lock; a lock that cannot be opened counts as not held.
bool IsLockHeld(int folder, pid_t process)
{
    const UniqueFd lock(::openat(folder, AutomationLockName(process).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!lock.IsValid())
        return false;
    if (::flock(lock.Get(), LOCK_SH | LOCK_NB) == 0)
        return false;   // released with the descriptor
    return errno == EWOULDBLOCK;
}

}

std::string AutomationSocketName(pid_t process)
{
    return std::string(kPrefix) + std::to_string(process) + ".sock";
}

std::string AutomationLockName(pid_t process)
{
    return std::string(kPrefix) + std::to_string(process) + std::string(kLockSuffix);
}

std::vector<pid_t> ListLiveAutomationServers(int folder)
{
    std::vector<pid_t> live;
    for (const pid_t process : ProcessesWithLocks(folder)) {
        if (IsLockHeld(folder, process))
            live.push_back(process);
    }
    return live;
}

void RemoveDeadAutomationEndpoints(int folder)
{
    for (const pid_t process : ProcessesWithLocks(folder)) {
        if (IsLockHeld(folder, process))
            continue;
        ::unlinkat(folder, AutomationSocketName(process).c_str(), 0);
        ::unlinkat(folder, AutomationLockName(process).c_str(), 0);
    }
    // A server that died while starting may have left its socket under the temporary name.
    for (const std::string& name : EntryNames(folder)) {
        const pid_t process = ProcessOfTemporaryName(name);
        if (process != 0 && !IsLockHeld(folder, process))
            ::unlinkat(folder, name.c_str(), 0);
    }
}

std::size_t MaxSocketPathLength()
{
    return sizeof(sockaddr_un::sun_path);
}

}
