/*
 * Maps an object name to a file in the runtime folder and hands the process one shared NamedFile
 * per file. Acquire checks and hashes the name, looks in m_open for a hold this process already
 * has, and otherwise opens, locks and prepares the file under the folder's guard. Destroying the
 * last reference leads to Release, which forgets the entry and unlinks the file if the exclusive
 * lock shows no other holder. Sweep applies the same lock test to the whole folder when the table
 * is built. m_lock is taken before the guard in both Acquire and Release.
 */
#include "platform/ipc/NamedObjects.h"

#include "platform/base/LastError.h"

#include <openssl/evp.h>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::size_t kMaximumNameLength = 32767;
constexpr std::size_t kDigestLength = 32;
constexpr std::string_view kPrefixes[] = {"Local\\", "Global\\"};

std::size_t CountCodePoints(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped. The bytes C3 A9 count
        // as one: C3 & C0 is C0, A9 & C0 is 80.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

// Whether no process holds the file: an exclusive lock that succeeds at once. The lock is kept
// (the caller removes or reuses the file, or its close drops the lock).
bool NobodyHolds(int fd)
{
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// Whether `name` in the folder is still the file open at `fd`.
bool NamesFile(int folder, const std::string& name, int fd)
{
    struct stat named {};
    struct stat open {};
    return ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &open) == 0
        && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

}

DWORD ParseObjectName(std::string_view name, std::string& rest)
{
    for (const std::string_view prefix : kPrefixes) {
        // At most one prefix is removed. "Local\Global\x" leaves "Global\x", which the backslash
        // test below refuses, and "Local\" alone leaves an empty name, refused as well.
        if (name.substr(0, prefix.size()) == prefix) {
            name.remove_prefix(prefix.size());
            break;
        }
    }
    if (name.empty() || name.find('\\') != std::string_view::npos || CountCodePoints(name) > kMaximumNameLength)
        return ERROR_INVALID_PARAMETER;
    rest.assign(name);
    return ERROR_SUCCESS;
}

std::string ObjectFileName(ObjectKind kind, std::string_view rest)
{
    unsigned char digest[kDigestLength] = {};
    unsigned int length = 0;
    EVP_Digest(rest.data(), rest.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name;
    name.reserve(2 + 2 * kDigestLength);
    name += static_cast<char>(kind);
    name += '-';
    for (const unsigned char byte : digest) {
        // High half first: the byte A7 gives 'a' and then '7'.
        name += kHex[byte >> 4];
        name += kHex[byte & 0x0F];
    }
    return name;
}

bool IsObjectFileName(std::string_view fileName)
{
    // 2 characters of kind and dash plus 64 hex digits make 66.
    if (fileName.size() != 2 + 2 * kDigestLength || fileName[1] != '-')
        return false;
    if (fileName[0] != static_cast<char>(ObjectKind::Mapping) && fileName[0] != static_cast<char>(ObjectKind::Event))
        return false;
    // Lower case only, as ObjectFileName writes it. Sweep deletes by this test, so a looser one
    // would put unrelated files at risk.
    return fileName.find_first_not_of("0123456789abcdef", 2) == std::string_view::npos;
}

NamedFile::NamedFile(NamedObjects& owner, std::string fileName, UniqueFd file)
    : m_owner(owner), m_fileName(std::move(fileName)), m_file(std::move(file))
{
}

NamedFile::~NamedFile()
{
    m_owner.Release(*this);
}

NamedObjects& NamedObjects::OfThisProcess()
{
    // Allocated and never deleted, so a NamedFile destroyed during exit can still call Release on
    // it.
    static NamedObjects& objects = *new NamedObjects(RuntimeFolder::OfThisProcess());
    return objects;
}

NamedObjects::NamedObjects(RuntimeFolder& folder) : m_folder(folder)
{
    Sweep();
}

void NamedObjects::Sweep()
{
    if (m_folder.Error() != 0)
        return;
    m_folder.WithGuard([this] {
        const int listing = ::openat(m_folder.Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (listing < 0)
            return;
        // On success the stream owns `listing` and closedir closes it; only a failure leaves it to
        // be closed by hand.
        DIR* entries = ::fdopendir(listing);
        if (entries == nullptr) {
            ::close(listing);
            return;
        }
        while (const dirent* entry = ::readdir(entries)) {
            if (!IsObjectFileName(entry->d_name))
                continue;
            // O_NONBLOCK keeps a FIFO with a matching name from stalling the open, and O_NOFOLLOW
            // makes a symbolic link fail. The lock taken by the test goes when `file` closes at
            // the end of each round.
            const UniqueFd file(::openat(m_folder.Descriptor(), entry->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
            if (file.IsValid() && NobodyHolds(file.Get()))
                ::unlinkat(m_folder.Descriptor(), entry->d_name, 0);
        }
        ::closedir(entries);
    });
}

std::shared_ptr<NamedFile> NamedObjects::Acquire(ObjectKind kind, std::string_view name, Disposition disposition,
                                                 const ObjectPreparation& prepare, bool& existed, DWORD& error)
{
    existed = false;
    std::string rest;
    error = ParseObjectName(name, rest);
    if (error != ERROR_SUCCESS)
        return nullptr;
    if (m_folder.Error() != 0) {
        error = m_folder.Error();
        return nullptr;
    }
    const std::string fileName = ObjectFileName(kind, rest);
    // Held until the new entry is stored, so two threads asking for one name cannot both open the
    // file; the second finds the first one's hold.
    std::lock_guard guard(m_lock);
    // The lookup inserts an empty entry for an unknown name, which is filled or erased below. When
    // a hold is found, `prepare` is not called.
    if (auto open = m_open[fileName].lock()) {
        existed = true;
        return open;
    }
    auto file = m_folder.WithGuard([&] { return AcquireUnderGuard(fileName, disposition, prepare, existed, error); });
    if (file)
        m_open[fileName] = file;
    else
        m_open.erase(fileName);
    return file;
}

std::shared_ptr<NamedFile> NamedObjects::AcquireUnderGuard(const std::string& fileName, Disposition disposition,
                                                           const ObjectPreparation& prepare, bool& existed, DWORD& error)
{
    const int folder = m_folder.Descriptor();
    bool created = false;
    UniqueFd file = m_folder.OpenFile(fileName, disposition == Disposition::CreateOrOpen, created, error);
    if (!file.IsValid())
        return nullptr;
    bool isNew = created;
    // A file made just now skips the lock test. For an older one, success leaves this descriptor
    // with the exclusive lock, which the shared request further down converts.
    if (!created && NobodyHolds(file.Get())) {
        // Left by processes that died: never reported as existing, never read.
        if (disposition == Disposition::OpenExisting) {
            ::unlinkat(folder, fileName.c_str(), 0);
            error = ERROR_FILE_NOT_FOUND;
            return nullptr;
        }
        // Drops the dead processes' contents, so `prepare` starts from a file of size 0, as with a
        // created one.
        if (::ftruncate(file.Get(), 0) != 0) {
            error = ERROR_ACCESS_DENIED;
            return nullptr;
        }
        isNew = true;
    }
    error = prepare(file.Get(), isNew);
    // Held, shared, from now on; no other process can hold it exclusively, since that happens
    // only under the guard we hold.
    if (error == ERROR_SUCCESS && ::flock(file.Get(), LOCK_SH | LOCK_NB) != 0)
        error = ERROR_ACCESS_DENIED;
    if (error != ERROR_SUCCESS) {
        // Only a file that is new to this call is removed; one that live processes hold stays in
        // place for them.
        if (isNew)
            ::unlinkat(folder, fileName.c_str(), 0);
        return nullptr;
    }
    existed = !isNew;
    return std::make_shared<NamedFile>(*this, fileName, std::move(file));
}

void NamedObjects::Release(NamedFile& file)
{
    // Runs in the body of ~NamedFile, before m_file closes, so the descriptor is still usable
    // below.
    std::lock_guard guard(m_lock);
    const auto found = m_open.find(file.FileName());
    // Between the last reference going and this lock being taken, another thread may have acquired
    // the name again. Its entry is then not expired and must stay.
    if (found != m_open.end() && found->second.expired())
        m_open.erase(found);
    m_folder.WithGuard([&] {
        const int folder = m_folder.Descriptor();
        // The exclusive request converts this descriptor's own shared lock, so only another holder
        // makes it fail. The identity check keeps a different file that now bears the name from
        // being unlinked.
        if (NobodyHolds(file.Descriptor()) && NamesFile(folder, file.FileName(), file.Descriptor()))
            ::unlinkat(folder, file.FileName().c_str(), 0);
    });
}

}
