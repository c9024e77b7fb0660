#include "platform/html/PageArchive.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace platform::html {

namespace {

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool Has(std::size_t count) const { return m_bytes.size() - m_position >= count; }
    std::size_t Position() const { return m_position; }

    std::uint16_t Take16()
    {
        const std::uint16_t value = static_cast<std::uint16_t>(m_bytes[m_position] | (m_bytes[m_position + 1] << 8));
        m_position += 2;
        return value;
    }
    std::uint32_t Take32()
    {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | m_bytes[m_position + static_cast<std::size_t>(i)];
        m_position += 4;
        return value;
    }
    std::uint8_t Take8() { return m_bytes[m_position++]; }
    std::string TakeText(std::size_t count)
    {
        std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_position), count);
        m_position += count;
        return text;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
};

constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kEntryFixedSize = 2 + 4 + 4 + 4 + 1;

// Inflates into what the data actually gives, a piece at a time: the declared size only ends
// the output, it is never reserved up front.
std::optional<std::vector<std::uint8_t>> Inflate(std::span<const std::uint8_t> stored, std::uint32_t size)
{
    constexpr std::size_t kPiece = 64 * 1024;
    std::vector<std::uint8_t> out;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    stream.next_in = const_cast<Bytef*>(stored.data());
    stream.avail_in = static_cast<uInt>(stored.size());
    int status = Z_OK;
    while (status == Z_OK) {
        const std::size_t used = out.size();
        // One byte past the declared size tells an item that inflates to more.
        const std::size_t room = std::min<std::size_t>(kPiece, std::size_t{size} + 1 - used);
        if (room == 0)
            break;
        out.resize(used + room);
        stream.next_out = out.data() + used;
        stream.avail_out = static_cast<uInt>(room);
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(out.size() - stream.avail_out);
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            break;   // the stream was cut short
    }
    const bool whole = status == Z_STREAM_END && out.size() == size && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole)
        return std::nullopt;
    return out;
}

}

bool IsPageArchivePath(std::string_view path)
{
    if (path.empty())
        return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string_view::npos ||
            part.find('\0') != std::string_view::npos)
            return false;
        if (end == path.size())
            return true;
        start = end + 1;
    }
}

std::unique_ptr<PageArchive> PageArchive::Open(std::span<const std::uint8_t> bytes, std::string* why)
{
    const auto refuse = [why](const char* reason) -> std::unique_ptr<PageArchive> {
        if (why != nullptr)
            *why = reason;
        return nullptr;
    };
    if (bytes.size() < kHeaderSize || bytes.size() > std::numeric_limits<std::uint32_t>::max())
        return refuse("the block is too short or too long for an archive");
    Reader reader(bytes);
    if (reader.TakeText(4) != std::string_view("SAr\0", 4) || reader.Take32() != kPageArchiveVersion)
        return refuse("not an archive of this version");
    const std::uint32_t count = reader.Take32();
    // Each entry takes at least its fixed part and a one-byte path: a count the block cannot
    // hold is refused before anything is reserved for it.
    if (count > (bytes.size() - kHeaderSize) / (kEntryFixedSize + 1))
        return refuse("the item count does not fit the block");
    std::vector<PageArchiveEntry> entries;
    entries.reserve(count);
    std::uint64_t declared = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!reader.Has(2))
            return refuse("the directory is cut short");
        const std::uint16_t pathLength = reader.Take16();
        if (!reader.Has(pathLength + kEntryFixedSize - 2))
            return refuse("the directory is cut short");
        PageArchiveEntry entry;
        entry.path = reader.TakeText(pathLength);
        entry.offset = reader.Take32();
        entry.storedSize = reader.Take32();
        entry.size = reader.Take32();
        const std::uint8_t storage = reader.Take8();
        if (!IsPageArchivePath(entry.path) || storage > 1)
            return refuse("an item has a bad path or an unknown storage");
        entry.storage = static_cast<PageArchiveStorage>(storage);
        if (entry.storage == PageArchiveStorage::Stored && entry.storedSize != entry.size)
            return refuse("a stored item declares another size than it holds");
        if (!entries.empty() && !(entries.back().path < entry.path))
            return refuse("the items are not sorted by path, or a path repeats");
        declared += entry.size;
        if (entry.size > kMaxPageArchiveItemBytes || declared > kMaxPageArchiveBytes)
            return refuse("an item, or the items together, declare more bytes than an archive may hold");
        entries.push_back(std::move(entry));
    }
    const std::size_t directoryEnd = reader.Position();
    std::vector<const PageArchiveEntry*> byOffset;
    byOffset.reserve(entries.size());
    for (const PageArchiveEntry& entry : entries) {
        if (entry.offset < directoryEnd || entry.offset > bytes.size() ||
            entry.storedSize > bytes.size() - entry.offset)
            return refuse("an item lies outside the block");
        byOffset.push_back(&entry);
    }
    std::sort(byOffset.begin(), byOffset.end(),
              [](const PageArchiveEntry* a, const PageArchiveEntry* b) { return a->offset < b->offset; });
    for (std::size_t i = 1; i < byOffset.size(); ++i) {
        const std::uint64_t previousEnd = std::uint64_t{byOffset[i - 1]->offset} + byOffset[i - 1]->storedSize;
        if (byOffset[i]->offset < previousEnd)
            return refuse("two items overlap");
    }
    return std::unique_ptr<PageArchive>(new PageArchive(bytes, std::move(entries)));
}

PageArchive::PageArchive(std::span<const std::uint8_t> bytes, std::vector<PageArchiveEntry> entries)
    : m_bytes(bytes), m_entries(std::move(entries))
{
}

std::optional<std::span<const std::uint8_t>> PageArchive::Item(std::string_view path) const
{
    const auto found = std::lower_bound(
        m_entries.begin(), m_entries.end(), path,
        [](const PageArchiveEntry& entry, std::string_view wanted) { return std::string_view(entry.path) < wanted; });
    if (found == m_entries.end() || found->path != path)
        return std::nullopt;
    const std::span<const std::uint8_t> stored = m_bytes.subspan(found->offset, found->storedSize);
    if (found->storage == PageArchiveStorage::Stored)
        return stored;
    const std::size_t index = static_cast<std::size_t>(found - m_entries.begin());
    std::lock_guard lock(m_lock);
    auto inflated = m_inflated.find(index);
    if (inflated == m_inflated.end())
        inflated = m_inflated.emplace(index, Inflate(stored, found->size)).first;
    if (!inflated->second)
        return std::nullopt;
    return std::span<const std::uint8_t>(*inflated->second);
}

}
