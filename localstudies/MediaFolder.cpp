/*
 * Opens files relative to a directory descriptor that Open takes once and the object owns until
 * its destructor closes it. OpenFile first checks the relative path as text, then reaches the file
 * with one openat2 call or by walking, and finally accepts it only if fstat shows a regular file.
 * Failures are reported as -1 with errno, so errno is saved around every close on a failing path.
 */
#include "localstudies/MediaFolder.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace LocalStudies {

namespace {

// O_NONBLOCK keeps the open from waiting on a FIFO without a writer, which matters because
// OpenFile can check the file's type only after opening it.
constexpr int kFileFlags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

// The components of a relative path; false for an absolute path or a "." or ".." component.
bool SplitRelative(const std::filesystem::path& relative, std::vector<std::string>& components)
{
    if (relative.empty() || relative.is_absolute())
        return false;
    for (const std::filesystem::path& part : relative) {
        const std::string name = part.string();
        // A trailing slash shows up as an empty last part, so "a/b/" is refused as well.
        if (name.empty() || name == "." || name == "..")
            return false;
        components.push_back(name);
    }
    return !components.empty();
}

// -1 with errno ENOSYS when the kernel has no openat2.
int OpenWithKernelResolution(int folder, const std::filesystem::path& relative)
{
#ifdef SYS_openat2
    open_how how{};
    how.flags = kFileFlags;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    return static_cast<int>(::syscall(SYS_openat2, folder, relative.c_str(), &how, sizeof how));
#else
    (void)folder;
    (void)relative;
    errno = ENOSYS;
    return -1;
#endif
}

int OpenByWalking(int folder, const std::vector<std::string>& components)
{
    // The loop closes its current descriptor at each step, so it starts from a duplicate;
    // otherwise the first step would close the descriptor the MediaFolder owns.
    int current = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    for (std::size_t i = 0; current >= 0 && i < components.size(); ++i) {
        // A link in the place of a folder opens as the link itself, which is no folder; in the
        // place of the file it is refused.
        const bool last = i + 1 == components.size();
        const int next = ::openat(current, components[i].c_str(),
                                  last ? kFileFlags : O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        ::close(current);
        errno = error;
        current = next;
    }
    return current;
}

}  // namespace

std::shared_ptr<const MediaFolder> MediaFolder::Open(const std::filesystem::path& folder, std::string& error)
{
    const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the media folder " + folder.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::shared_ptr<const MediaFolder>(new MediaFolder(fd, folder));
}

MediaFolder::~MediaFolder() { ::close(m_descriptor); }

int MediaFolder::OpenFile(const std::filesystem::path& relative, Resolution resolution) const
{
    std::vector<std::string> components;
    if (!SplitRelative(relative, components)) {
        errno = EINVAL;
        return -1;
    }
    int fd = -1;
    if (resolution == Resolution::Best)
        fd = OpenWithKernelResolution(m_descriptor, relative);
    // ENOSYS means there is no openat2, and a system call filter may answer EPERM instead. Other
    // errors, such as a missing file or a link, are final and are not retried by walking.
    if (resolution == Resolution::Walk || (fd < 0 && (errno == ENOSYS || errno == EPERM)))
        fd = OpenByWalking(m_descriptor, components);
    if (fd < 0)
        return -1;
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    // The descriptor passes to the caller, who has to close it.
    if (known && S_ISREG(info.st_mode))
        return fd;
    const int error = known ? EINVAL : errno;
    ::close(fd);
    errno = error;
    return -1;
}

}  // namespace LocalStudies
