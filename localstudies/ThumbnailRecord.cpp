/*
 * Turns a thumbnail into a flat byte string and back. Encode appends each number through Writer,
 * and Decode reads them through Reader, which moves its position forward and refuses to run past
 * the end. The order of the calls is the format, so both functions must change together. The pixel
 * rows come last without a length of their own, and Decode accepts them only when the remaining
 * bytes match the size computed from the picture's numbers.
 */
#include "localstudies/ThumbnailRecord.h"

#include <cstdint>
#include <cstring>

namespace LocalStudies::ThumbnailRecord {

namespace {
// Decode refuses any other value, so a changed layout needs a new number here; otherwise stored
// records would be read at wrong offsets.
constexpr std::uint8_t kVersion = 1;
// Mask lists beyond this are not a thumbnail's.
constexpr std::uint32_t kMaxListLength = 4096;

class Writer {
public:
    void Int(std::int32_t value)
    {
        // Shifting makes the bytes independent of the machine's byte order: 258 is written as 02
        // 01 00 00, and -1 as four FF bytes.
        for (int i = 0; i < 4; ++i)
            m_out.push_back(static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i)));
    }
    void Real(double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 8; ++i)
            m_out.push_back(static_cast<char>(bits >> (8 * i)));
    }
    void List(const std::vector<std::int32_t>& values)
    {
        // The count goes first so the reader knows where the list ends: two values take 12 bytes,
        // an empty list 4.
        Int(static_cast<std::int32_t>(values.size()));
        for (const std::int32_t v : values)
            Int(v);
    }
    std::string m_out;
};

// Keeps a reference to the bytes, so the string must outlive the reader. It must also hold at
// least the version byte: the position starts at 1, and on an empty string the unsigned size minus
// position would wrap to a huge number.
class Reader {
public:
    explicit Reader(const std::string& bytes) : m_bytes(bytes) {}
    bool Int(std::int32_t& value)
    {
        if (m_bytes.size() - m_position < 4)
            return false;
        std::uint32_t bits = 0;
        // The cast to an unsigned byte comes first, because a signed char of 0x80 or more would
        // otherwise spread its sign over the higher bytes.
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(m_bytes[m_position + i])) << (8 * i);
        value = static_cast<std::int32_t>(bits);
        m_position += 4;
        return true;
    }
    bool Real(double& value)
    {
        if (m_bytes.size() - m_position < 8)
            return false;
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(m_bytes[m_position + i])) << (8 * i);
        std::memcpy(&value, &bits, sizeof value);
        m_position += 8;
        return true;
    }
    bool List(std::vector<std::int32_t>& values)
    {
        std::int32_t count = 0;
        // Checked before the resize, so a damaged count cannot ask for a huge allocation.
        if (!Int(count) || count < 0 || static_cast<std::uint32_t>(count) > kMaxListLength)
            return false;
        values.resize(static_cast<std::size_t>(count));
        for (std::int32_t& v : values)
            if (!Int(v))
                return false;
        return true;
    }
    std::size_t Remaining() const { return m_bytes.size() - m_position; }
    const char* Here() const { return m_bytes.data() + m_position; }
    std::size_t m_position = 1;  // after the version byte

private:
    const std::string& m_bytes;
};
}  // namespace

std::string Encode(const DicomThumbnail& thumbnail)
{
    Writer writer;
    writer.m_out.push_back(static_cast<char>(kVersion));
    writer.Int(thumbnail.frame);
    writer.Int(thumbnail.kind);
    writer.Int(thumbnail.width);
    writer.Int(thumbnail.height);
    writer.Int(thumbnail.bitsPerPixel);
    writer.Real(thumbnail.slope);
    writer.Real(thumbnail.smallest);
    writer.Real(thumbnail.largest);
    writer.Real(thumbnail.valueRangeStart);
    writer.Real(thumbnail.valueRangeEnd);
    writer.Int(thumbnail.maskOperation);
    writer.Int(thumbnail.liveFrame);
    writer.Int(thumbnail.columnShift);
    writer.Int(thumbnail.rowShift);
    writer.Int(thumbnail.tidOffset);
    writer.List(thumbnail.maskFrames);
    writer.List(thumbnail.maskAveraging);
    // With both lists empty the pixels begin at offset 89: 1 version byte, ten integers, five
    // reals and two zero counts.
    writer.m_out.append(reinterpret_cast<const char*>(thumbnail.Pixels().data()), thumbnail.Pixels().size());
    return writer.m_out;
}

utility::intrusive_ptr<DicomThumbnail> Decode(const std::string& bytes)
{
    if (bytes.empty() || static_cast<std::uint8_t>(bytes[0]) != kVersion)
        return nullptr;
    Reader reader(bytes);
    std::int32_t frame = 0, kind = 0, width = 0, height = 0, bits = 0;
    double slope = 1, smallest = 0, largest = 0, rangeStart = 0, rangeEnd = 0;
    if (!reader.Int(frame) || !reader.Int(kind) || !reader.Int(width) || !reader.Int(height) || !reader.Int(bits) ||
        !reader.Real(slope) || !reader.Real(smallest) || !reader.Real(largest) || !reader.Real(rangeStart) ||
        !reader.Real(rangeEnd))
        return nullptr;
    utility::intrusive_ptr<DicomThumbnail> thumbnail(new DicomThumbnail(frame, rangeStart, rangeEnd));
    if (!reader.Int(thumbnail->maskOperation) || !reader.Int(thumbnail->liveFrame) ||
        !reader.Int(thumbnail->columnShift) || !reader.Int(thumbnail->rowShift) || !reader.Int(thumbnail->tidOffset) ||
        !reader.List(thumbnail->maskFrames) || !reader.List(thumbnail->maskAveraging))
        return nullptr;
    // Must precede the size calculation, where a negative number cast to unsigned would become
    // enormous.
    if (width <= 0 || height <= 0 || bits <= 0)
        return nullptr;
    // A picture 64 wide and 64 high at 16 bits has rows of 128 bytes, so exactly 8192 bytes must
    // remain; both missing and surplus bytes are refused.
    const std::uint64_t rowBytes = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bits) / 8;
    if (rowBytes * static_cast<std::uint64_t>(height) != reader.Remaining())
        return nullptr;
    // Comes after both lists are read, since only then does Here() point at the first pixel.
    if (!thumbnail->Fill(kind, width, height, bits, 0, 0, slope, smallest, largest, reader.Here(),
                         static_cast<std::size_t>(rowBytes)))
        return nullptr;
    return thumbnail;
}

}
