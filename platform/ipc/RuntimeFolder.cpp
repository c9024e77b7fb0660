#include "platform/ipc/RuntimeFolder.h"

#include "platform/base/LastError.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;
// glibc's shm_open makes its objects here.
constexpr const char* kSharedMemoryFolder = "/dev/shm";
constexpr const char* kGuardFileName = "guard";

}

RuntimeLocation ChooseRuntimeLocation(const char* xdgRuntimeDir, uid_t user)
{
    if (xdgRuntimeDir != nullptr && xdgRuntimeDir[0] == '/') {
        struct stat status {};
        if (::stat(xdgRuntimeDir, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == user
            && (status.st_mode & 077) == 0)
            return {xdgRuntimeDir, "quenryvada"};
    }
    return {kSharedMemoryFolder, "quenryvada-" + std::to_string(user)};
}

bool IsPrivateFolder(const struct stat& status, uid_t user)
{
    return S_ISDIR(status.st_mode) && status.st_uid == user && (status.st_mode & kPermissionBits) == kFolderMode;
}

bool IsPrivateFile(const struct stat& status, uid_t user)
{
    return S_ISREG(status.st_mode) && status.st_uid == user && status.st_nlink == 1
        && (status.st_mode & kPermissionBits & ~kFileMode) == 0;
}

RuntimeFolder& RuntimeFolder::OfThisProcess()
{
    static RuntimeFolder& folder = *new RuntimeFolder(ChooseRuntimeLocation(std::getenv("XDG_RUNTIME_DIR"), ::getuid()), ::getuid());
    return folder;
}

RuntimeFolder::RuntimeFolder(const RuntimeLocation& location, uid_t user)
    : m_user(user), m_path(location.parent + "/" + location.name)
{
    m_error = ERROR_ACCESS_DENIED;
    const UniqueFd parent(::open(location.parent.c_str(), O_DIRECTORY | O_CLOEXEC | O_PATH));
    if (!parent.IsValid())
        return;
    // The umask may have taken bits from a folder made just now (it could not even be opened
    // without them); one found in place must already be private, or someone else may have made
    // or entered it. Nobody else can replace the folder just made: the parent is private, or
    // sticky as the shared-memory file system is.
    if (::mkdirat(parent.Get(), location.name.c_str(), kFolderMode) == 0
        && ::fchmodat(parent.Get(), location.name.c_str(), kFolderMode, 0) != 0)
        return;
    UniqueFd folder(::openat(parent.Get(), location.name.c_str(), O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_RDONLY));
    if (!folder.IsValid())
        return;
    struct stat status {};
    if (::fstat(folder.Get(), &status) != 0 || !IsPrivateFolder(status, user))
        return;
    m_folder = std::move(folder);
    bool created = false;
    DWORD error = 0;
    m_guard = OpenFile(kGuardFileName, true, created, error);
    if (!m_guard.IsValid()) {
        m_folder.Reset();
        return;
    }
    m_error = 0;
}

UniqueFd RuntimeFolder::OpenFile(const std::string& name, bool create, bool& created, DWORD& error) const
{
    created = false;
    if (!m_folder.IsValid()) {
        error = ERROR_ACCESS_DENIED;
        return UniqueFd();
    }
    constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    UniqueFd file;
    if (create) {
        file.Reset(::openat(m_folder.Get(), name.c_str(), kFlags | O_CREAT | O_EXCL, kFileMode));
        created = file.IsValid();
        if (!file.IsValid() && errno != EEXIST) {
            error = errno == ENOSPC ? ERROR_NOT_ENOUGH_MEMORY : ERROR_ACCESS_DENIED;
            return UniqueFd();
        }
    }
    if (!file.IsValid()) {
        file.Reset(::openat(m_folder.Get(), name.c_str(), kFlags));
        if (!file.IsValid()) {
            error = errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
            return UniqueFd();
        }
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0 || (created && ::fchmod(file.Get(), kFileMode) != 0)) {
        error = ERROR_ACCESS_DENIED;
        return UniqueFd();
    }
    if (created)
        status.st_mode = (status.st_mode & ~kPermissionBits) | kFileMode;
    if (!IsPrivateFile(status, m_user)) {
        error = ERROR_ACCESS_DENIED;
        return UniqueFd();
    }
    return file;
}

RuntimeFolder::GuardFileLock::GuardFileLock(int fd) : m_fd(fd)
{
    // Other processes hold it for a few system calls only.
    while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

RuntimeFolder::GuardFileLock::~GuardFileLock()
{
    ::flock(m_fd, LOCK_UN);
}

}
