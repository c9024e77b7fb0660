/*
 * Packs a list of DICOM data cursors into one tagged, length-prefixed chunk and reads such chunks
 * back. Encoding leaves out a cursor that is null or fails to serialise, while decoding gives up
 * at the first malformed length or cursor. Both directions rely on the same tag and little-endian
 * helpers, so they must change together.
 */
#include "localstudies/AttachedData.h"

#include <cstring>

namespace LocalStudies::AttachedData {

namespace {
constexpr char kCursorChunk[4] = {'R', 'C', 'U', 'R'};

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    // Lowest byte first: 513 goes out as 01 02 00 00, and GetU32 reads back 1 + 2 * 256.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t GetU32(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}
}  // namespace

std::vector<std::uint8_t> EncodeCursors(const Cursors& cursors)
{
    std::vector<std::uint8_t> body;
    for (const auto& cursor : cursors) {
        std::size_t size = 0;
        if (!cursor || !cursor->Serialize(nullptr, &size))
            continue;
        std::vector<std::uint8_t> form(size);
        if (!cursor->Serialize(form.data(), &size))
            continue;
        PutU32(body, static_cast<std::uint32_t>(size));
        body.insert(body.end(), form.begin(), form.begin() + static_cast<std::ptrdiff_t>(size));
    }
    // An empty list still gives a chunk: the tag and a zero length, 8 bytes in all.
    std::vector<std::uint8_t> out(kCursorChunk, kCursorChunk + 4);
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

bool DecodeCursors(const std::vector<std::uint8_t>& data, Cursors& cursors)
{
    cursors.clear();
    std::size_t position = 0;
    while (position < data.size()) {
        if (data.size() - position < 8) {
            cursors.clear();
            return false;
        }
        const std::uint8_t* header = data.data() + position;
        const std::uint32_t length = GetU32(header + 4);
        position += 8;
        // Compares with the bytes left instead of adding length to position, so a huge length
        // cannot overflow the sum.
        if (length > data.size() - position) {
            cursors.clear();
            return false;
        }
        // Chunks with another tag are stepped over by their length; repeated chunks with this tag
        // add their cursors in order.
        if (std::memcmp(header, kCursorChunk, 4) == 0) {
            std::size_t at = position;
            const std::size_t end = position + length;
            while (at < end) {
                if (end - at < 4) {
                    cursors.clear();
                    return false;
                }
                const std::uint32_t size = GetU32(data.data() + at);
                at += 4;
                utility::intrusive_ptr<DicomServices::DicomDataCursor> cursor(new DicomServices::DicomDataCursor);
                // The size is tested first, so Deserialize is not handed a size that reaches past
                // this chunk.
                if (size > end - at || !cursor->Deserialize(data.data() + at, size)) {
                    cursors.clear();  // one bad cursor drops them all
                    return false;
                }
                cursors.push_back(cursor);
                at += size;
            }
        }
        position += length;
    }
    return true;
}

}
