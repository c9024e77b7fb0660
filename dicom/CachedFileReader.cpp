/*
 * Serves reads at absolute offsets from a small set of block buffers, going to the file only for
 * blocks it does not hold. Each constructor calls Start, which records the file size or fails the
 * reader. ReadAt splits a request into blocks, finds each through the index, and on a miss fills a
 * free or the least recently used slot with SeekTo and then ReadFully. A system error passes
 * through Fail, which sets the position to -1 so that later reads are refused, and records the
 * status under a separate lock.
 */
#include "dcmtk/config/osconfig.h"

#include "dicom/CachedFileReader.h"

#include "dicom/Utf8Conversion.h"

#include "dcmtk/dcmdata/dcerror.h"
#include "dcmtk/ofstd/ofcond.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DicomServices {

namespace {
constexpr std::uint32_t kSmallestBlock = 512;
constexpr unsigned short kFileReadErrorCode = 18;
}

CachedFileReader::CachedFileReader(const std::wstring& fileName, std::uint32_t blockSize, std::uint32_t slotCount)
    : m_blockSize(std::max(blockSize, kSmallestBlock)), m_slotCount(std::max<std::uint32_t>(slotCount, 1))
{
    const std::string path = WideToUtf8String(fileName);
    m_file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    Start();
}

CachedFileReader::CachedFileReader(int descriptor, std::uint32_t blockSize, std::uint32_t slotCount)
    : m_blockSize(std::max(blockSize, kSmallestBlock)), m_slotCount(std::max<std::uint32_t>(slotCount, 1))
{
    m_file = descriptor;
    if (m_file < 0)
        errno = EBADF;
    Start();
}

// The delegation also reads `file` to open it, so moving it there could empty it first.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
CachedFileReader::CachedFileReader(std::shared_ptr<ReopenableFile> file, std::uint32_t blockSize,
                                   std::uint32_t slotCount)
    : CachedFileReader(file, file ? file->OpenForRead() : -1, blockSize, slotCount)
{
}

CachedFileReader::CachedFileReader(std::shared_ptr<ReopenableFile> file, int descriptor, std::uint32_t blockSize,
                                   std::uint32_t slotCount)
    : m_reopenable(std::move(file)),
      m_blockSize(std::max(blockSize, kSmallestBlock)),
      m_slotCount(std::max<std::uint32_t>(slotCount, 1))
{
    // The size comes from a descriptor of this moment; the reader keeps none.
    m_file = descriptor;
    // With a file object, errno is left as the caller or OpenForRead set it; only a null one needs
    // a value here.
    if (m_file < 0 && !m_reopenable)
        errno = EBADF;
    Start();
    if (m_file >= 0)
        ::close(m_file);
    // From here m_reopenable, not m_file, tells ReadAt that there is something to read.
    m_file = -1;
}

void CachedFileReader::Start()
{
    // Taken first, because the allocations below may change errno.
    const int openError = errno;
    // Sized once and not changed again: the usage list, the index and m_current hold pointers into
    // this vector, which a reallocation would leave dangling.
    m_slots.resize(m_slotCount);
    m_usage.reserve(m_slotCount);
    if (m_file < 0) {
        Fail(openError);
        return;
    }
    struct stat info {};
    if (::fstat(m_file, &info) != 0) {
        Fail(errno);
        return;
    }
    // This size bounds every later read, so bytes appended to the file afterwards are not
    // delivered.
    m_fileSize = info.st_size;
}

CachedFileReader::~CachedFileReader()
{
    if (m_file >= 0)
        ::close(m_file);
}

OFCondition CachedFileReader::Status() const
{
    const std::lock_guard guard(m_statusLock);
    switch (m_state) {
    case State::Good:
        return EC_Normal;
    case State::PutbackFailed:
        return EC_PutbackFailed;
    case State::SystemError:
        break;
    }
    return makeOFCondition(OFM_dcmdata, kFileReadErrorCode, OF_error, m_errorText.c_str());
}

bool CachedFileReader::IsGood() const
{
    const std::lock_guard guard(m_statusLock);
    return m_state == State::Good;
}

void CachedFileReader::SetPutbackFailed()
{
    const std::lock_guard guard(m_statusLock);
    // An earlier failure is kept; Fail, in contrast, replaces a recorded putback failure.
    if (m_state == State::Good)
        m_state = State::PutbackFailed;
}

void CachedFileReader::Fail(int systemError)
{
    {
        // ReadAt already holds this lock when SeekTo or ReadFully fails, so it has to be
        // recursive. The status lock is then taken while m_lock is held, and no method takes them
        // the other way round; keep that order, or two threads can deadlock.
        const std::lock_guard guard(m_lock);
        m_filePosition = -1;
    }
    const std::lock_guard guard(m_statusLock);
    m_state = State::SystemError;
    if (systemError != 0) {
        char text[256] = {};
        m_errorText = ::strerror_r(systemError, text, sizeof text);
    } else {
        m_errorText = "(unknown error code)";
    }
}

bool CachedFileReader::SeekTo(std::int64_t position)
{
    // Saves the system call when blocks are read in sequence, since ReadFully leaves the position
    // at the end of what it read.
    if (m_filePosition == position)
        return true;
    if (m_reopenable) {
        // Every read gives its own position.
        m_filePosition = position;
        return true;
    }
    if (::lseek(m_file, position, SEEK_SET) != position) {
        Fail(errno);
        return false;
    }
    m_filePosition = position;
    return true;
}

// Reads at m_filePosition, so SeekTo must come first. The position advances only after all `count`
// bytes have arrived.
bool CachedFileReader::ReadFully(std::uint8_t* destination, std::int64_t count)
{
    const int descriptor = m_reopenable ? m_reopenable->OpenForRead() : m_file;
    if (descriptor < 0) {
        Fail(errno != 0 ? errno : ENOENT);
        return false;
    }
    std::int64_t done = 0;
    bool good = true;
    while (done < count) {
        const ssize_t got =
            m_reopenable ? ::pread(descriptor, destination + done, static_cast<std::size_t>(count - done),
                                   static_cast<off_t>(m_filePosition + done))
                         : ::read(descriptor, destination + done, static_cast<std::size_t>(count - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // A short read means the file shrank under us: the block cannot be trusted.
            Fail(got < 0 ? errno : EIO);
            good = false;
            break;
        }
        done += got;
    }
    // Fail has used errno by now, so closing may change it.
    if (m_reopenable)
        ::close(descriptor);
    if (!good)
        return false;
    m_filePosition += count;
    return true;
}

// Only the pointer moves; the slot stays where it is in m_slots, so index entries remain right.
void CachedFileReader::MoveToFront(Slot* slot)
{
    auto found = std::find(m_usage.begin(), m_usage.end(), slot);
    if (found == m_usage.begin())
        return;
    if (found != m_usage.end())
        m_usage.erase(found);
    m_usage.insert(m_usage.begin(), slot);
}

bool CachedFileReader::ReadAt(void* destination, std::int64_t offset, std::int64_t count, std::int64_t* delivered)
{
    const std::lock_guard guard(m_lock);
    std::int64_t deliveredHere = 0;
    if (delivered != nullptr)
        *delivered = 0;
    if (offset < 0 || count < 0 || m_filePosition == -1 || (m_file < 0 && !m_reopenable))
        return false;
    auto* out = static_cast<std::uint8_t*>(destination);
    // With a file size of 1000, offset 900 and count 300 leave 100 bytes; offset 1200 becomes 1000
    // with none remaining, so the call succeeds with 0 delivered.
    std::int64_t start = std::min(offset, m_fileSize);
    std::int64_t remaining = std::min(m_fileSize - start, count);
    // Called on failure too: bytes copied before the error are still counted.
    auto report = [&] {
        if (delivered != nullptr)
            *delivered = deliveredHere;
    };

    // Most reads are a few bytes behind the last: the current slot answers them directly.
    if (m_current != nullptr && remaining > 0 && start >= m_current->blockStart &&
        start < m_current->blockStart + m_current->validBytes) {
        // No reordering is needed here, since a slot goes to the front of m_usage when it becomes
        // current. A request running past this block continues in the loop.
        const std::int64_t inBlock = start - m_current->blockStart;
        const std::int64_t take = std::min<std::int64_t>(m_current->validBytes - inBlock, remaining);
        std::memcpy(out, m_current->buffer.get() + inBlock, static_cast<std::size_t>(take));
        deliveredHere += take;
        remaining -= take;
        start += take;
        out += take;
    }
    while (remaining > 0) {
        // With blocks of 512, offset 700 and 400 bytes: the first round takes 324 from position
        // 188 of the block at 512, the second 76 from the block at 1024.
        const std::int64_t inBlock = start % m_blockSize;
        const std::int64_t wanted = std::min<std::int64_t>(m_blockSize - inBlock, remaining);
        const std::int64_t blockStart = start - inBlock;
        if (m_current == nullptr || m_current->blockStart != blockStart) {
            auto found = m_index.find(blockStart);
            m_current = found == m_index.end() ? nullptr : found->second;
        }
        if (m_current != nullptr) {
            Slot& slot = *m_current;
            if (slot.validBytes - inBlock < wanted) {
                const std::int64_t end = blockStart + slot.validBytes;
                const std::int64_t more = std::min<std::int64_t>(m_fileSize - end, m_blockSize - slot.validBytes);
                if (!SeekTo(end) || !ReadFully(slot.buffer.get() + slot.validBytes, more)) {
                    report();
                    return false;
                }
                slot.validBytes += static_cast<std::uint32_t>(more);
            }
            MoveToFront(&slot);
        } else {
            if (!SeekTo(blockStart)) {
                report();
                return false;
            }
            const std::int64_t size = std::min<std::int64_t>(m_fileSize - blockStart, m_blockSize);
            Slot* slot = nullptr;
            // Slots are handed out in order and an evicted one is put back at once, so the size of
            // m_usage is the index of the next unused slot.
            if (m_usage.size() < m_slotCount) {
                slot = &m_slots[m_usage.size()];
            } else {
                slot = m_usage.back();
                m_usage.pop_back();
                // Must happen before blockStart is overwritten, or the old block's key would still
                // lead to this slot and serve the wrong bytes.
                m_index.erase(slot->blockStart);
            }
            if (!slot->buffer)
                slot->buffer = std::make_unique_for_overwrite<std::uint8_t[]>(m_blockSize);
            slot->blockStart = blockStart;
            slot->validBytes = static_cast<std::uint32_t>(size);
            m_usage.insert(m_usage.begin(), slot);
            m_index[blockStart] = slot;
            m_current = slot;
            if (!ReadFully(slot->buffer.get(), size)) {
                // The slot's bytes are not what the file holds: forget the block.
                m_index.erase(blockStart);
                slot->validBytes = 0;
                m_current = nullptr;
                report();
                return false;
            }
        }
        const std::int64_t take = std::min<std::int64_t>(wanted, m_current->validBytes - inBlock);
        std::memcpy(out, m_current->buffer.get() + inBlock, static_cast<std::size_t>(take));
        deliveredHere += take;
        remaining -= take;
        start += take;
        out += take;
        if (take <= 0)
            break; // the file ends inside this block
    }
    report();
    return true;
}

}
