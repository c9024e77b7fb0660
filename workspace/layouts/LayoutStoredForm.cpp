#include "workspace/layouts/Layouts.h"

#include "core/records/CRLTBuffer.h"
#include "workspace/layouts/LayoutBodyReaders.h"
#include "workspace/layouts/LayoutByteReader.h"

#include <atomic>
#include <cstring>
#include <limits>
#include <new>

namespace Layouts {

namespace {

constexpr std::int32_t kOldestVersion = 5;
constexpr std::int32_t kWrittenVersion = 11;
constexpr std::int32_t kWrittenOldestReader = 10;
// From this version the header carries the blob's total length.
constexpr std::int32_t kTotalLengthVersion = 9;
// From this version the body is one record tree.
constexpr std::int32_t kRecordBodyVersion = 10;
// "LAY", version, oldest reader, total length. The record tree gets the total length less this
// much also in a "ver" blob, whose header is 4 bytes shorter: stored blobs were written so.
constexpr std::uint32_t kHeaderSize = 15;

std::atomic<std::int32_t> g_layoutNameCounter{1};

struct BlobHeader {
    std::int32_t version = 0;
    std::size_t headerSize = 0;
    std::size_t totalLength = 0; // the bytes the blob may take
};

// False when the header is not acceptable: another tag, a version below 5, a newer oldest
// reader, a header longer than the data, a total length shorter than the header or longer
// than the data.
bool ReadHeader(const std::uint8_t* data, std::size_t size, BlobHeader& header)
{
    if (data == nullptr)
        return false;
    LayoutByteReader reader(data, data + size);
    char tagText[3] = {};
    if (!reader.ReadBytes(tagText, sizeof tagText) || !reader.Read(header.version))
        return false;
    const bool current = std::memcmp(tagText, "LAY", 3) == 0;
    if (!current && std::memcmp(tagText, "ver", 3) != 0)
        return false;
    if (header.version < kOldestVersion)
        return false;
    if (current) {
        std::uint32_t oldestReader = 0;
        if (!reader.Read(oldestReader) || oldestReader > static_cast<std::uint32_t>(kWrittenVersion))
            return false;
    }
    if (header.version < kTotalLengthVersion) {
        header.headerSize = static_cast<std::size_t>(reader.Position() - data);
        header.totalLength = size;
        return true;
    }
    std::int32_t totalLength = 0;
    if (!reader.Read(totalLength))
        return false;
    header.headerSize = static_cast<std::size_t>(reader.Position() - data);
    const std::size_t smallest = header.version >= kRecordBodyVersion ? kHeaderSize : header.headerSize;
    if (totalLength < 0 || static_cast<std::size_t>(totalLength) < smallest ||
        static_cast<std::size_t>(totalLength) > size)
        return false;
    header.totalLength = static_cast<std::size_t>(totalLength);
    return true;
}

// The blob of an already built record; false when the record does not fit the room given.
bool WriteBlob(CRLTBuffer& record, std::uint8_t* out, std::uint32_t total)
{
    const auto putInt = [&out](std::int32_t value) {
        std::memcpy(out, &value, sizeof value);
        out += sizeof value;
    };
    std::memcpy(out, "LAY", 3);
    out += 3;
    putInt(kWrittenVersion);
    putInt(kWrittenOldestReader);
    putInt(static_cast<std::int32_t>(total));
    std::uint32_t remaining = total - kHeaderSize;
    return record.Write(out, remaining) && remaining == 0;
}

// The total length of the blob of `record`, 0 when it has none or cannot be stored in the
// header's signed length.
std::uint32_t TotalLengthOf(const CRLTBuffer* record)
{
    if (record == nullptr || record->HasError())
        return 0;
    const std::uint64_t total = record->GetTotalSize() + kHeaderSize;
    return total > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
               ? 0
               : static_cast<std::uint32_t>(total);
}

}

const std::uint8_t* LAYOUTINFO::Read(const std::uint8_t* data, std::size_t size, bool& error)
{
    error = false;
    BlobHeader header;
    if (!ReadHeader(data, size, header)) {
        error = true;
        return data;
    }
    uid.reset();
    const std::uint8_t* end = data + header.totalLength;
    if (header.version >= kRecordBodyVersion) {
        const std::uint8_t* cursor = data + header.headerSize;
        auto remaining = static_cast<std::uint32_t>(header.totalLength - kHeaderSize);
        try {
            const CRLTBuffer record(cursor, remaining);
            ReadRecordBody(*this, record);
        } catch (const std::bad_alloc&) {
            valid = false;
        }
        return end;
    }
    LayoutByteReader reader(data + header.headerSize, end);
    try {
        if (ReadFixedBody(*this, reader, header.version) && !reader.Failed())
            return reader.Position();
    } catch (const std::bad_alloc&) {
    }
    // Where a damaged fixed-field blob ends is unknown; the rest of the data goes with it, so an
    // importer of blobs back to back stops here.
    valid = false;
    return end;
}

std::uint32_t LAYOUTINFO::GetStoredSize() const
{
    const std::unique_ptr<CRLTBuffer> record = ToRLT();
    return TotalLengthOf(record.get());
}

std::uint8_t* LAYOUTINFO::Write(std::uint8_t* out) const
{
    const std::unique_ptr<CRLTBuffer> record = ToRLT();
    const std::uint32_t total = TotalLengthOf(record.get());
    if (total == 0 || !WriteBlob(*record, out, total))
        return out;
    return out + total;
}

bool LAYOUTINFO::AppendTo(std::vector<std::uint8_t>& buffer) const
{
    const std::unique_ptr<CRLTBuffer> record = ToRLT();
    const std::uint32_t total = TotalLengthOf(record.get());
    if (total == 0)
        return false;
    const std::size_t start = buffer.size();
    try {
        buffer.resize(start + total);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!WriteBlob(*record, buffer.data() + start, total)) {
        buffer.resize(start);
        return false;
    }
    return true;
}

std::int32_t LAYOUTINFO::GetLayoutNameCounter()
{
    return g_layoutNameCounter.load();
}

void LAYOUTINFO::SetLayoutNameCounter(std::int32_t counter)
{
    g_layoutNameCounter.store(counter);
}

void RaiseLayoutNameCounter(std::int32_t number)
{
    // Readers on several threads may meet numbered names at once; the largest one wins.
    std::int32_t current = g_layoutNameCounter.load();
    while (number >= current && number < std::numeric_limits<std::int32_t>::max() &&
           !g_layoutNameCounter.compare_exchange_weak(current, number + 1)) {
    }
}
}
