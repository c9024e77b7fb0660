#include "localstudies/OpenObjectFiles.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace LocalStudies {

OpenObjectFile::~OpenObjectFile()
{
    CloseLocked();
}

void OpenObjectFile::CloseLocked() noexcept
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

OpenObjectFiles& OpenObjectFiles::Instance()
{
    // Objects may be released by other threads while the process ends.
    static auto* const files = new OpenObjectFiles;
    return *files;
}

void OpenObjectFiles::Use(const std::shared_ptr<OpenObjectFile>& file)
{
    if (!file)
        return;
    std::vector<std::shared_ptr<OpenObjectFile>> closing;
    {
        std::lock_guard guard(m_lock);
        if (file->m_listed) {
            m_files.splice(m_files.begin(), m_files, file->m_place);
            return;
        }
        while (m_files.size() >= m_limit) {
            std::weak_ptr<OpenObjectFile> last = std::move(m_files.back());
            m_files.pop_back();
            if (std::shared_ptr<OpenObjectFile> victim = last.lock()) {
                victim->m_listed = false;
                closing.push_back(std::move(victim));
            }
        }
        m_files.push_front(file);
        file->m_place = m_files.begin();
        file->m_listed = true;
    }
    // Outside the container's lock: each under its own lock. A victim used again meanwhile is
    // counted again and only opens its file once more on its next read.
    for (const std::shared_ptr<OpenObjectFile>& victim : closing) {
        std::lock_guard guard(victim->lock);
        victim->CloseLocked();
    }
}

void OpenObjectFiles::Remove(OpenObjectFile& file)
{
    std::lock_guard guard(m_lock);
    if (!file.m_listed)
        return;
    m_files.erase(file.m_place);
    file.m_listed = false;
}

std::size_t OpenObjectFiles::Count() const
{
    std::lock_guard guard(m_lock);
    return m_files.size();
}

ObjectFileSource::~ObjectFileSource()
{
    m_files.Remove(*m_file);
}

int ObjectFileSource::OpenForRead()
{
    return OpenForRead(nullptr);
}

int ObjectFileSource::OpenForRead(std::uint64_t* size)
{
    // Counted before it is opened, so that the others are closed first.
    m_files.Use(m_file);
    int duplicate = -1;
    int failure = 0;
    bool open = false;
    bool openedNow = false;
    {
        std::lock_guard guard(m_file->lock);
        if (m_file->fd < 0) {
            openedNow = true;
            int fd = m_opener ? m_opener() : -1;
            failure = fd < 0 ? (errno != 0 ? errno : ENOENT) : 0;
            struct stat status {};
            if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
                failure = EINVAL;
                ::close(fd);
                fd = -1;
            }
            m_file->fd = fd;
            if (fd >= 0 && size != nullptr)
                *size = static_cast<std::uint64_t>(status.st_size);
        }
        open = m_file->fd >= 0;
        if (open) {
            duplicate = ::dup(m_file->fd);
            if (duplicate < 0)
                failure = errno;
        }
    }
    if (!open)
        m_files.Remove(*m_file);
    else if (openedNow)
        // Another reader may have closed this file for one of its own between the count above and
        // the open: the file is then open but no longer counted, and nothing would close it. Being
        // counted again closes the least recently used other instead.
        m_files.Use(m_file);
    if (duplicate < 0)
        errno = failure != 0 ? failure : ENOENT;
    return duplicate;
}

void ObjectFileSource::Close()
{
    {
        std::lock_guard guard(m_file->lock);
        m_file->CloseLocked();
    }
    m_files.Remove(*m_file);
}

}
