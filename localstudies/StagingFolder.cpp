#include "localstudies/StagingFolder.h"

#include "localstudies/StudyFolder.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LocalStudies::StagingFolder {

int CreateLockedFile(const std::filesystem::path& folder, std::string& name)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        name = StudyFolder::MakeObjectFileName();
        const std::filesystem::path path = folder / name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // Between the creation and the lock a store being opened may have taken the file for a
        // leftover and removed it; a file without a name is given up for another.
        struct stat info {};
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &info) != 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
        if (info.st_nlink > 0)
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

void RemoveLeftovers(const std::filesystem::path& folder)
{
    std::error_code error;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!StudyFolder::IsObjectFileName(entry.path().filename().string()))
            continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        // Removed only while this lock shows that no writer holds the file, and only when the
        // name still names the file that was locked.
        struct stat locked {};
        struct stat named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &locked) == 0 && S_ISREG(locked.st_mode) &&
            ::lstat(entry.path().c_str(), &named) == 0 && named.st_dev == locked.st_dev && named.st_ino == locked.st_ino)
            ::unlink(entry.path().c_str());
        ::close(fd);
    }
}

}  // namespace LocalStudies::StagingFolder
