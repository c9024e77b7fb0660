#pragma once
// The stored objects' files that the process keeps open for reading. An object keeps its file
// open from its first read on, so that later reads of its values cost no open; a study of a few
// thousand objects would then hold a few thousand descriptors. The container lets at most a
// fixed number stay open: when one more is needed, the least recently used is closed, and its
// object opens the file again on its next read.
//
// Locks: each file has its own lock, which guards its descriptor. The container's lock is never
// held while a file's lock is taken, and whoever holds a file's lock takes no other lock.
#include "dicom/CachedFileReader.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <mutex>

namespace LocalStudies {

class OpenObjectFiles;

// One object's file: closed (-1) or open. Closed when the last owner lets it go.
class OpenObjectFile {
public:
    OpenObjectFile() = default;
    ~OpenObjectFile();
    OpenObjectFile(const OpenObjectFile&) = delete;
    OpenObjectFile& operator=(const OpenObjectFile&) = delete;

    std::mutex lock;  // guards fd
    int fd = -1;

    // Closes the descriptor if open; with `lock` held.
    void CloseLocked() noexcept;

private:
    friend class OpenObjectFiles;
    // Guarded by the container's lock.
    bool m_listed = false;
    std::list<std::weak_ptr<OpenObjectFile>>::iterator m_place;
};

class OpenObjectFiles {
public:
    static constexpr std::size_t kLimit = 32;

    explicit OpenObjectFiles(std::size_t limit = kLimit) : m_limit(limit < 1 ? 1 : limit) {}
    OpenObjectFiles(const OpenObjectFiles&) = delete;
    OpenObjectFiles& operator=(const OpenObjectFiles&) = delete;

    // The process's container, made on first use and never destroyed.
    static OpenObjectFiles& Instance();

    // Before `file` is read: makes it the most recently used file, and when it was not counted
    // yet, closes the least recently used others so that it fits within the limit. Never call it
    // with `file`'s own lock held.
    void Use(const std::shared_ptr<OpenObjectFile>& file);
    // The owner closed `file` or could not open it: it no longer counts.
    void Remove(OpenObjectFile& file);

    // The files counted now: at most the limit.
    std::size_t Count() const;
    std::size_t Limit() const { return m_limit; }

private:
    const std::size_t m_limit;
    mutable std::mutex m_lock;
    // Most recently used first.
    std::list<std::weak_ptr<OpenObjectFile>> m_files;
};

// One stored object's file at one place, counted among the process's open files: the object
// reads through it, and so does the reader of the data set parsed from it.
class ObjectFileSource final : public DicomServices::ReopenableFile {
public:
    // Opens the file for reading (a plain file only); -1 with errno set on failure.
    using Opener = std::function<int()>;

    explicit ObjectFileSource(Opener opener, OpenObjectFiles& files = OpenObjectFiles::Instance())
        : m_opener(std::move(opener)), m_files(files)
    {
    }
    ~ObjectFileSource() override;
    ObjectFileSource(const ObjectFileSource&) = delete;
    ObjectFileSource& operator=(const ObjectFileSource&) = delete;

    // Opens the file unless it is open, and answers a duplicate descriptor for one read; `size`
    // gets the file's size when it was opened now. Never call it with a lock held that a
    // closing of another file could wait for.
    [[nodiscard]] int OpenForRead() override;
    [[nodiscard]] int OpenForRead(std::uint64_t* size);
    // Closes the kept descriptor; the next read opens the file again.
    void Close();

private:
    const Opener m_opener;
    OpenObjectFiles& m_files;
    const std::shared_ptr<OpenObjectFile> m_file = std::make_shared<OpenObjectFile>();
};

}
