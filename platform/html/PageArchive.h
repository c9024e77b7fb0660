#pragma once
// A page archive: the pages, style sheets and pictures a program carries as one block.
// Layout, all numbers little-endian:
//   "SAr" and a zero byte; the format version (32 bits, 1); the item count (32 bits);
//   per item, sorted by path (bytewise, each path once): the path's length (16 bits), the path
//   (UTF-8, relative, "/" between non-empty parts, no "." or ".." part), the offset of its bytes
//   from the block's start, their stored size, the item's size (32 bits each) and how they are
//   stored (one byte: 0 as they are, 1 deflated with zlib);
//   then the items' bytes, after the directory, none overlapping another.
// tools/pagepack writes it.
#include "platform/base/Types.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::html {

inline constexpr std::uint32_t kPageArchiveVersion = 1;
// The sizes an archive may declare. The program's pages and style sheets are kilobytes and its
// pictures well under a megabyte; an item of more than 16 MiB, or items of more than 64 MiB
// together, can only come from a damaged or hostile archive, which is refused before anything
// is reserved for it.
inline constexpr std::uint32_t kMaxPageArchiveItemBytes = 16u << 20;
inline constexpr std::uint64_t kMaxPageArchiveBytes = 64u << 20;

enum class PageArchiveStorage : std::uint8_t { Stored = 0, Deflated = 1 };

struct PageArchiveEntry {
    std::string path;
    std::uint32_t offset = 0;
    std::uint32_t storedSize = 0;
    std::uint32_t size = 0;
    PageArchiveStorage storage = PageArchiveStorage::Stored;
};

class PageArchive {
public:
    // Reads and checks the whole directory; none when any of it is damaged or declares more
    // than the limits above, with the reason in `why` when given. The bytes stay the caller's
    // and must outlive the archive: stored items are answered in place.
    static std::unique_ptr<PageArchive> Open(std::span<const std::uint8_t> bytes, std::string* why = nullptr);

    // The item's bytes, inflated on first use and kept for the archive's life; none when the
    // archive has no such item or it does not inflate to its size. An empty item answers an
    // empty span.
    std::optional<std::span<const std::uint8_t>> Item(std::string_view path) const;

    const std::vector<PageArchiveEntry>& Entries() const { return m_entries; }

private:
    PageArchive(std::span<const std::uint8_t> bytes, std::vector<PageArchiveEntry> entries);

    const std::span<const std::uint8_t> m_bytes;
    const std::vector<PageArchiveEntry> m_entries; // sorted by path

    // Windows on several threads read one archive.
    mutable std::mutex m_lock; // Guards m_inflated.
    // By entry index; an empty optional marks an item that failed to inflate. Map nodes do not
    // move, so the answered spans stay valid.
    mutable std::map<std::size_t, std::optional<std::vector<std::uint8_t>>> m_inflated;
};

// Whether `path` may name an item: relative, "/" between non-empty parts, no "." or "..".
bool IsPageArchivePath(std::string_view path);

}
