/*
 * Holds an exclusive flock on the lock file for as long as m_fd stays open. Acquire lets go of an
 * earlier lock, then opens, locks and writes in that order, so that a file held by another keeps
 * its holder's text. Release empties the file while it still has the lock, and the destructor
 * calls it.
 */
#include "localstudies/StoreLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace LocalStudies {

namespace {
// Longer holder texts are cut to this many bytes when read.
constexpr std::size_t kMaxHolderText = 4096;
}  // namespace

StoreLock::~StoreLock() { Release(); }

StoreLock::Result StoreLock::Acquire(const std::filesystem::path& file, const std::string& holderText, std::string& error)
{
    Release();
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because close may change errno before it is judged.
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK)
            return Result::HeldByOther;
        error = "cannot lock " + file.string() + ": " + std::strerror(code);
        return Result::Failed;
    }
    // The old text is cut off first; a shorter new one would otherwise keep the tail of the old.
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, holderText.data(), holderText.size(), 0) != static_cast<ssize_t>(holderText.size())) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        ::close(fd);
        return Result::Failed;
    }
    m_fd = fd;
    return Result::Acquired;
}

void StoreLock::Release() noexcept
{
    if (m_fd < 0)
        return;
    // An empty file tells a reader that nobody holds the store even before the lock is gone.
    if (::ftruncate(m_fd, 0) != 0) {
        // The lock itself still ends with the descriptor; a stale text only misnames a holder.
    }
    ::close(m_fd);
    m_fd = -1;
}

std::string StoreLock::ReadHolderText(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return {};
    std::string text(kMaxHolderText, '\0');
    const ssize_t size = ::pread(fd, text.data(), text.size(), 0);
    ::close(fd);
    // A failed read gives -1 and counts as an empty text.
    text.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    return text;
}

}  // namespace LocalStudies
