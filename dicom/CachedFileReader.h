#pragma once
// One open file read at absolute offsets through a few fixed-size blocks kept in memory, least
// recently used first out. Shared by counted reference between the producers, streams and
// factories that the toolkit makes while it parses one object file, so that values loaded later
// reuse the open file and its cached blocks.
#include "core/events/counted_base.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class OFCondition;

namespace DicomServices {

// A file that its owner may close between reads and open again for the next one, so that the
// readers of many files need not keep all of them open.
class ReopenableFile {
public:
    virtual ~ReopenableFile() = default;
    // A descriptor of the file for one read, which the caller closes; the file is opened again
    // when it was closed meanwhile. -1 (with errno set) when it cannot be opened.
    [[nodiscard]] virtual int OpenForRead() = 0;
};

class CachedFileReader : public counted_base<CachedFileReader> {
public:
    // Opens an existing file for reading. A block size below 512 becomes 512, a slot count of 0
    // becomes 1. When the file cannot be opened or sized, the reader is failed from the start.
    CachedFileReader(const std::wstring& fileName, std::uint32_t blockSize, std::uint32_t slotCount);
    // Reads a file already open for reading; the reader takes the descriptor and closes it.
    CachedFileReader(int descriptor, std::uint32_t blockSize, std::uint32_t slotCount);
    // Reads a file that its owner may close between reads: every read of a block asks it for a
    // descriptor. A file that cannot be opened again fails that read as a missing file does.
    CachedFileReader(std::shared_ptr<ReopenableFile> file, std::uint32_t blockSize, std::uint32_t slotCount);
    // As above, sized from `descriptor`, one the caller has just taken from `file` (or -1 with
    // errno set when it could not): the reader closes it, so the file is not opened twice.
    CachedFileReader(std::shared_ptr<ReopenableFile> file, int descriptor, std::uint32_t blockSize,
                     std::uint32_t slotCount);
    ~CachedFileReader() override;

    // Copies up to `count` bytes at `offset` into `destination` and reports how many it
    // delivered; reading beyond the end of the file delivers fewer (possibly none) and is no
    // failure. Fails for negative arguments, on any system error (which fails the reader for
    // good, recording the error as its status) and at once once the reader has failed.
    // Thread-safe.
    [[nodiscard]] bool ReadAt(void* destination, std::int64_t offset, std::int64_t count, std::int64_t* delivered);

    // Good until the first failure; then the failure. Shared by everything reading through
    // this reader.
    OFCondition Status() const;
    bool IsGood() const;
    // Records that a put back went before the start of the file, unless a failure is recorded.
    void SetPutbackFailed();

    std::int64_t FileSize() const { return m_fileSize; }
    std::uint32_t BlockSize() const { return m_blockSize; }

private:
    struct Slot {
        std::unique_ptr<std::uint8_t[]> buffer; // allocated on first use, kept until the end
        std::int64_t blockStart = -1;           // -1 while never used
        std::uint32_t validBytes = 0;
    };
    enum class State { Good, PutbackFailed, SystemError };

    void Start();
    bool SeekTo(std::int64_t position);
    bool ReadFully(std::uint8_t* destination, std::int64_t count);
    void Fail(int systemError);
    void MoveToFront(Slot* slot);

    int m_file = -1;
    // Instead of m_file: the file asked for a descriptor at each read.
    const std::shared_ptr<ReopenableFile> m_reopenable;
    std::int64_t m_fileSize = 0;
    const std::uint32_t m_blockSize;
    const std::uint32_t m_slotCount;

    mutable std::mutex m_statusLock; // Guards m_state and m_errorText.
    State m_state = State::Good;
    std::string m_errorText;

    std::recursive_mutex m_lock; // Guards the members below; held for a whole ReadAt.
    std::int64_t m_filePosition = 0; // where the file pointer stands; -1 once failed
    std::vector<Slot> m_slots;
    std::vector<Slot*> m_usage;            // slots in use, most recently used first
    std::map<std::int64_t, Slot*> m_index; // block start to the slot holding it
    Slot* m_current = nullptr;             // the slot that served the last block
};

}
