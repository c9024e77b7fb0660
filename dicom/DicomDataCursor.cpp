/*
 * Packs a cursor into a little-endian byte string and reads it back. The order is a header byte,
 * the tag, the path entries and the ranges. Small counts fit in the header byte; larger ones get a
 * 32-bit word in front of their list. Serialize is usually called twice, first without a buffer to
 * learn the size, and Deserialize must mirror its layout field by field.
 */
#include "dicom/DicomDataCursor.h"

namespace DicomServices {

namespace {

// One byte of packed codes and four bytes of tag.
constexpr std::size_t kHeaderSize = 5;
// The header plus one range with a 4-byte offset and a 4-byte length.
constexpr std::size_t kSmallestForm = 13;
// Top bit of the range count word: set when offsets take 8 bytes, leaving 31 bits for the count.
constexpr std::uint32_t kWideFlag = 0x80000000u;

// The Put helpers write the low byte first whatever the machine's order, and move the pointer past
// what they wrote.
void Put16(std::uint8_t*& out, std::uint16_t value)
{
    out[0] = static_cast<std::uint8_t>(value);
    out[1] = static_cast<std::uint8_t>(value >> 8);
    out += 2;
}

void Put32(std::uint8_t*& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
    out += 4;
}

void Put64(std::uint8_t*& out, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
    out += 8;
}

// Does no bounds check; the caller must know that this many bytes remain.
std::uint64_t Get(const std::uint8_t*& in, int bytes)
{
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    in += bytes;
    return value;
}

}

bool DicomDataCursor::Serialize(std::uint8_t* buffer, std::size_t* size) const
{
    if (size == nullptr)
        return false;
    const std::size_t pathCount = m_path.size();
    const std::size_t fragmentCount = m_fragments.size();
    // A single offset beyond 32 bits switches the whole list to 12-byte ranges and forces the
    // count word, since the flag is kept there.
    const bool wide = std::any_of(m_fragments.begin(), m_fragments.end(),
                                  [](const DicomFragment& f) { return f.offset > 0xFFFFFFFFu; });
    // One path step and two narrow ranges need 5 + 8 + 16 = 29 bytes.
    std::size_t needed = kHeaderSize + (pathCount >= 3 ? 4 : 0) + 8 * pathCount;
    if (wide)
        needed += 4 + 12 * fragmentCount;
    else
        needed += 8 * fragmentCount + (fragmentCount >= 16 ? 4 : 0);
    if (buffer == nullptr) {
        *size = needed;
        return true;
    }
    if (*size < needed)
        return false;

    const unsigned pathCode = static_cast<unsigned>(std::min<std::size_t>(pathCount, 3));
    // The code is the base-2 logarithm of the unit, which Deserialize undoes with a shift. A unit
    // other than 2, 4 or 8 is stored as 1.
    const unsigned unitCode = m_unit == 8 ? 3 : m_unit == 4 ? 2 : m_unit == 2 ? 1 : 0;
    // Fifteen ranges still fit as code 14; code 15 is reserved to announce the count word.
    const bool countWord = wide || fragmentCount >= 16;
    // A cursor without ranges is not valid; its code is written as that of one range, like the
    // arithmetic of F - 1 in four bits would.
    const unsigned fragmentCode = countWord ? 15u : static_cast<unsigned>((fragmentCount - 1) & 0x0F);
    // One path step, unit 2 and two narrow ranges give 1 | (1 << 2) | (1 << 4) = 0x15.
    std::uint8_t* out = buffer;
    *out++ = static_cast<std::uint8_t>(pathCode | (unitCode << 2) | (fragmentCode << 4));
    Put16(out, m_tag.group);
    Put16(out, m_tag.element);
    if (pathCount >= 3)
        Put32(out, static_cast<std::uint32_t>(pathCount));
    for (const DicomPathEntry& entry : m_path) {
        Put16(out, entry.sequence.group);
        Put16(out, entry.sequence.element);
        Put32(out, entry.item);
    }
    if (countWord)
        Put32(out, static_cast<std::uint32_t>(fragmentCount) | (wide ? kWideFlag : 0));
    for (const DicomFragment& fragment : m_fragments) {
        if (wide)
            Put64(out, fragment.offset);
        else
            Put32(out, static_cast<std::uint32_t>(fragment.offset));
        Put32(out, fragment.length);
    }
    *size = needed;
    return true;
}

bool DicomDataCursor::Deserialize(const std::uint8_t* bytes, std::size_t count)
{
    if (bytes == nullptr || count < kSmallestForm)
        return false;
    const std::uint8_t header = bytes[0];
    const unsigned pathCode = header & 0x03;
    m_unit = 1u << ((header >> 2) & 0x03);
    const std::uint8_t* in = bytes + 1;
    m_tag.group = static_cast<std::uint16_t>(Get(in, 2));
    m_tag.element = static_cast<std::uint16_t>(Get(in, 2));
    std::size_t remaining = count - kHeaderSize;

    if (pathCode != 0) {
        // Codes 1 and 2 are the count itself; 3 means that the count follows in its own word.
        std::uint64_t pathCount = pathCode;
        if (pathCode == 3) {
            if (remaining < 4)
                return false;
            pathCount = Get(in, 4);
            remaining -= 4;
        }
        // Dividing what is left avoids an overflowing product and stops a false count before the
        // resize: 20 bytes left allow at most 2 entries.
        if (pathCount > remaining / 8)
            return false;
        m_path.resize(static_cast<std::size_t>(pathCount));
        for (DicomPathEntry& entry : m_path) {
            entry.sequence.group = static_cast<std::uint16_t>(Get(in, 2));
            entry.sequence.element = static_cast<std::uint16_t>(Get(in, 2));
            entry.item = static_cast<std::uint32_t>(Get(in, 4));
            remaining -= 8;
        }
    }

    std::uint64_t fragmentCount = (header >> 4) + 1u;
    bool wide = false;
    // Code 15 gives 16 here, which is the marker and not a count; the real number comes from the
    // word.
    if (fragmentCount == 16) {
        if (remaining < 4)
            return false;
        const auto word = static_cast<std::uint32_t>(Get(in, 4));
        remaining -= 4;
        wide = (word & kWideFlag) != 0;
        fragmentCount = word & ~kWideFlag;
    }
    const std::size_t rangeSize = wide ? 12 : 8;
    if (fragmentCount > remaining / rangeSize)
        return false;
    m_fragments.resize(static_cast<std::size_t>(fragmentCount));
    for (DicomFragment& fragment : m_fragments) {
        fragment.offset = Get(in, wide ? 8 : 4);
        fragment.length = static_cast<std::uint32_t>(Get(in, 4));
    }
    return true;
}

bool DicomDataCursor::Matches(const DicomTagKey& tag, const DicomPath& path) const
{
    // The item numbers count too, so the same tag in another item of the sequence does not match.
    return m_tag == tag && SamePath(path);
}

bool DicomDataCursor::SamePath(const DicomPath& path) const
{
    return m_path == path;
}

}
