#include "imagedata/PixelDecoding.h"

#include "imagedata/ItemReader.h"
#include "imagedata/PaletteTable.h"
#include "imagedata/PixelDecodeFormat.h"
#include "imagedata/PixelDecodeSupport.h"

#include <array>
#include <span>

namespace ImageData {

namespace {

constexpr std::size_t kHeaderBytes = 64;
constexpr std::uint32_t kMaxSegments = 15;

// Bytes of one segment, read through the item reader a piece at a time.
class SegmentBytes {
public:
    explicit SegmentBytes(ItemReader& reader) : m_reader(reader) {}
    bool Get(std::uint8_t& byte)
    {
        if (m_piece.empty()) {
            m_piece = m_reader.Next();
            if (m_piece.empty())
                return false;
        }
        byte = m_piece.front();
        m_piece = m_piece.subspan(1);
        return true;
    }

private:
    ItemReader& m_reader;
    std::span<const std::uint8_t> m_piece;
};

// Decodes one segment into every step-th byte of [position, end).
void DecodeSegment(ItemReader& reader, std::uint8_t* position, const std::uint8_t* end, std::size_t step)
{
    SegmentBytes bytes(reader);
    std::uint8_t control = 0;
    while (position < end && bytes.Get(control)) {
        const auto n = static_cast<std::int8_t>(control);
        if (n == -128)
            continue;
        if (n >= 0) {
            for (int i = 0; i <= n && position < end; ++i) {
                std::uint8_t literal = 0;
                if (!bytes.Get(literal))
                    return;
                *position = literal;
                position = std::size_t(end - position) > step ? position + step : const_cast<std::uint8_t*>(end);
            }
        } else {
            std::uint8_t repeated = 0;
            if (!bytes.Get(repeated))
                return;
            for (int i = 0; i < 1 - n && position < end; ++i) {
                *position = repeated;
                position = std::size_t(end - position) > step ? position + step : const_cast<std::uint8_t*>(end);
            }
        }
    }
}

}

bool DecodeRle(const std::uint8_t* data, std::size_t length, const PixelDecodeFormat& format, std::uint8_t* output,
               std::size_t outputSize)
{
    if (data == nullptr || output == nullptr || format.columns <= 0 || format.rows <= 0)
        return false;
    ItemReader reader;
    if (!reader.Start(data, length, 0, format.multiItem))
        return false;
    std::array<std::uint8_t, kHeaderBytes> header{};
    std::size_t got = 0;
    while (got < kHeaderBytes) {
        const auto piece = reader.Next(kHeaderBytes - got);
        if (piece.empty())
            return false;
        std::copy(piece.begin(), piece.end(), header.begin() + std::ptrdiff_t(got));
        got += piece.size();
    }
    // The header has room for 15 offsets: a larger count would read offsets from pixel bytes.
    const std::uint32_t segments = ReadLittle32(header.data());
    if (segments == 0 || segments > kMaxSegments)
        return false;
    std::array<std::uint32_t, kMaxSegments> offsets{};
    for (std::uint32_t k = 0; k < segments; ++k)
        offsets[segments - 1 - k] = ReadLittle32(header.data() + 4 + 4 * k);

    const std::size_t pixels = std::size_t(format.columns) * std::size_t(format.rows);
    const bool palette = format.photometric == 4;
    // One segment per byte of every sample: another count is another image than the data set's,
    // whose bytes would land in the wrong samples.
    const int sampleBytes = (format.bitsAllocated + 7) / 8;
    if (segments != std::uint32_t((palette ? 1 : format.samplesPerPixel) * sampleBytes))
        return false;
    std::uint8_t* start = output;
    const std::uint8_t* end = output + outputSize;
    std::uint32_t decoded = segments;
    std::size_t indexBytes = 0;
    if (palette) {
        if (format.palette == nullptr || format.palette->entries.empty())
            return false;
        indexBytes = format.bitsAllocated > 8 ? 2 : 1;
        if (!detail::PaletteFits(format.columns, format.rows, format.rowStride, indexBytes, outputSize))
            return false;
        start = output + outputSize - pixels * indexBytes;
        if (indexBytes == 1)
            decoded = 1;  // 8-bit indices live in the first segment
        else if (segments < 2)
            return false;
    }
    const std::size_t step = palette ? indexBytes : segments;
    for (std::uint32_t k = 0; k < decoded; ++k) {
        // Segment k of the reversed list fills byte k of every group, so that the high byte of a
        // sample lands last (little-endian) and red, green, blue planes land as blue, green, red.
        const std::uint32_t segment = palette ? (indexBytes == 1 ? segments - 1 : segments - 2 + k) : k;
        ItemReader segmentReader;
        if (!segmentReader.Start(data, length, offsets[segment], format.multiItem))
            return false;
        if (start + k >= end)
            break;
        DecodeSegment(segmentReader, start + k, end, step);
    }

    if (palette) {
        if (indexBytes == 1) {
            if (format.pixelRepresentation == 1) {
                detail::ExpandPaletteTail<std::int8_t>(output, outputSize, format.columns, format.rows,
                                                      format.rowStride, *format.palette);
            } else {
                detail::ExpandPaletteTail<std::uint8_t>(output, outputSize, format.columns, format.rows,
                                                       format.rowStride, *format.palette);
            }
        } else if (format.pixelRepresentation == 1) {
            detail::ExpandPaletteTail<std::int16_t>(output, outputSize, format.columns, format.rows, format.rowStride,
                                                   *format.palette);
        } else {
            detail::ExpandPaletteTail<std::uint16_t>(output, outputSize, format.columns, format.rows,
                                                    format.rowStride, *format.palette);
        }
        return true;
    }

    if (format.photometric == 3 && segments == 3 && format.bitsAllocated == 8) {
        // Stored Y, Cb, Cr planes arrive as Cr, Cb, Y after the reversal.
        const std::size_t bytes = std::min(outputSize / 3, pixels) * 3;
        for (std::size_t i = 0; i < bytes; i += 3)
            detail::YbrToBgr(output[i + 2], output[i + 1], output[i], output + i);
    }
    return true;
}

}
