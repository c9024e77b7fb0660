#include "platform/ipc/RuntimeFolder.h"

#include "platform/base/LastError.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string_view>

namespace platform {
namespace {

constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;
// glibc's shm_open makes its objects here.
constexpr const char* kSharedMemoryFolder = "/dev/shm";
constexpr const char* kGuardFileName = "guard";
// The published name, and the lock that keeps the user's processes starting together from
// publishing two folders.
constexpr const char* kPublishedNameFile = "runtime-folder";
constexpr const char* kPublishLockFile = "runtime-folder.lock";
// Written first, then renamed over the published name.
constexpr const char* kPublishingNameFile = "runtime-folder.new";
constexpr std::size_t kLongestPublishedName = 255;

// A folder (or file) that only `user` may change: owned by them, not writable by group or others.
bool IsOnlyTheUsers(const struct stat& status, uid_t user)
{
    return status.st_uid == user && (status.st_mode & 022) == 0;
}

// Makes `path` and the folders above it that are missing, each private to the user.
bool MakeFolders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), kFolderMode) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

// The name a fresh folder of the user gets: "quenryvada-<uid>-" and six letters of mkdtemp.
std::string FreshFolderName(uid_t user, const std::string& sharedFolder)
{
    std::string pattern = sharedFolder + "/quenryvada-" + std::to_string(user) + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern.substr(sharedFolder.size() + 1);
}

// A published name is taken only in the form FreshFolderName makes.
bool IsPublishedNameForm(std::string_view name, uid_t user)
{
    const std::string prefix = "quenryvada-" + std::to_string(user) + "-";
    if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix)
        return false;
    for (const char c : name.substr(prefix.size())) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letter)
            return false;
    }
    return true;
}

// The name in the publishing folder, when it names a private folder of the user in `shared`.
std::string ReadPublishedName(int publishFolder, uid_t user, int shared)
{
    const UniqueFd file(::openat(publishFolder, kPublishedNameFile, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!file.IsValid() || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        !IsOnlyTheUsers(status, user) || status.st_size <= 0 ||
        static_cast<std::size_t>(status.st_size) > kLongestPublishedName)
        return {};
    std::string name(static_cast<std::size_t>(status.st_size), '\0');
    if (::read(file.Get(), name.data(), name.size()) != static_cast<ssize_t>(name.size()))
        return {};
    if (!name.empty() && name.back() == '\n')
        name.pop_back();
    if (!IsPublishedNameForm(name, user))
        return {};
    struct stat folder {};
    if (::fstatat(shared, name.c_str(), &folder, AT_SYMLINK_NOFOLLOW) != 0 || !IsPrivateFolder(folder, user))
        return {};
    return name;
}

// Replaces the published name at once: readers see the old name or the new one, never a part.
bool Publish(int publishFolder, const std::string& name)
{
    ::unlinkat(publishFolder, kPublishingNameFile, 0);
    const UniqueFd file(
        ::openat(publishFolder, kPublishingNameFile, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode));
    if (!file.IsValid())
        return false;
    const std::string text = name + "\n";
    if (::write(file.Get(), text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return false;
    return ::renameat(publishFolder, kPublishingNameFile, publishFolder, kPublishedNameFile) == 0;
}

}

std::string RuntimePublishFolder()
{
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && cache[0] == '/')
        return std::string(cache) + "/quenryvada";
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        return std::string(home) + "/.cache/quenryvada";
    return {};
}

RuntimeLocation ChooseSharedRuntimeLocation(uid_t user, const std::string& publishFolder,
                                            const std::string& sharedFolder)
{
    const UniqueFd shared(::open(sharedFolder.c_str(), O_DIRECTORY | O_CLOEXEC | O_PATH));
    if (!shared.IsValid())
        return {sharedFolder, {}};
    UniqueFd publish;
    if (!publishFolder.empty() && publishFolder[0] == '/' && MakeFolders(publishFolder)) {
        publish.Reset(::open(publishFolder.c_str(), O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_RDONLY));
        struct stat status {};
        if (publish.IsValid() && (::fstat(publish.Get(), &status) != 0 || !IsOnlyTheUsers(status, user)))
            publish.Reset();
    }
    if (!publish.IsValid())
        return {sharedFolder, FreshFolderName(user, sharedFolder)};
    const UniqueFd lock(::openat(publish.Get(), kPublishLockFile, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kFileMode));
    struct stat lockStatus {};
    if (!lock.IsValid() || ::fstat(lock.Get(), &lockStatus) != 0 || !S_ISREG(lockStatus.st_mode) ||
        !IsOnlyTheUsers(lockStatus, user))
        return {sharedFolder, FreshFolderName(user, sharedFolder)};
    while (::flock(lock.Get(), LOCK_EX) != 0 && errno == EINTR) {
    }
    std::string name = ReadPublishedName(publish.Get(), user, shared.Get());
    if (name.empty()) {
        name = FreshFolderName(user, sharedFolder);
        if (!name.empty())
            Publish(publish.Get(), name);
    }
    ::flock(lock.Get(), LOCK_UN);
    return {sharedFolder, name};
}

RuntimeLocation ChooseRuntimeLocation(const char* xdgRuntimeDir, uid_t user)
{
    if (xdgRuntimeDir != nullptr && xdgRuntimeDir[0] == '/') {
        struct stat status {};
        if (::stat(xdgRuntimeDir, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == user
            && (status.st_mode & 077) == 0)
            return {xdgRuntimeDir, "quenryvada"};
    }
    return ChooseSharedRuntimeLocation(user, RuntimePublishFolder(), kSharedMemoryFolder);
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
    if (location.name.empty())
        return;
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
