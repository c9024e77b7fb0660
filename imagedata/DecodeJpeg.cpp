/*
 * Decodes a JPEG frame into the caller's buffer, first reading the sample precision from the
 * stream's own markers because that number picks the decoder class. The frame is either one run of
 * bytes or a chain of items, which go to the same decoder until it stops answering -1. Only then
 * is the stream's size compared with the format, and palette indices are expanded or red and blue
 * swapped in place. A false result can therefore come after output has been written to.
 */
#include "imagedata/PixelDecoding.h"

#include "imagedata/IJGDecoder.h"
#include "imagedata/ItemReader.h"
#include "imagedata/PaletteTable.h"
#include "imagedata/PixelDecodeFormat.h"
#include "imagedata/PixelDecodeSupport.h"

#include <memory>

namespace ImageData {

// Walks the markers to the first frame header, whose fifth byte is the precision; 0 means none was
// reached. For example, FF D8 moves the offset to 2, FF E0 00 10 moves it by 2 + 16 to 20, and FF
// C0 there returns byte 24.
int FindJpegPrecision(const std::uint8_t* data, std::size_t length, bool multiItem)
{
    if (data == nullptr)
        return 0;
    if (multiItem) {
        // The item's own length bounds the scan, and never reaches beyond the bytes present.
        if (length < 8)
            return 0;
        const std::size_t itemLength = ReadLittle32(data + 4);
        data += 8;
        length = std::min(itemLength, length - 8);
    }
    std::size_t offset = 0;
    while (offset + 4 < length) {
        const int marker = (data[offset] << 8) | data[offset + 1];
        const bool frameStart = (marker >= 0xFFC0 && marker <= 0xFFC3) || (marker >= 0xFFC5 && marker <= 0xFFC7) ||
                                (marker >= 0xFFC9 && marker <= 0xFFCB) || (marker >= 0xFFCD && marker <= 0xFFCF);
        if (frameStart)
            return data[offset + 4];
        // These segments carry a big-endian length that counts its own two bytes but not the
        // marker, hence the added 2. C4, C8 and CC lie among the frame header codes without being
        // one.
        if (marker == 0xFFC4 || marker == 0xFFC8 || marker == 0xFFCC || (marker >= 0xFFDA && marker <= 0xFFFE))
            offset += 2 + ((std::size_t(data[offset + 2]) << 8) | data[offset + 3]);
        else if ((marker >= 0xFFD0 && marker <= 0xFFD9) || marker == 0xFF01 || (marker >= 0xFF03 && marker <= 0xFFBF))
            offset += 2;
        else
            return 0;
    }
    return 0;
}

namespace {

// Palette frames (4) share the hint of 0 and 1, as their indices are a single component too.
int ColorHint(int photometric)
{
    switch (photometric) {
    case 0:
    case 1:
    case 4:
        return 1;
    case 2:
        return 2;
    case 3:
    case 5:
        return 3;
    default:
        return 0;
    }
}

// Precision 10, say, gets the 12-bit decoder. The caller has already refused 0, which would
// otherwise pick the 8-bit one.
std::unique_ptr<IJGDecoder> MakeDecoder(int precision, int hint)
{
    if (precision <= 8)
        return std::make_unique<IJGDecoder8Bit>(1, hint);
    if (precision <= 12)
        return std::make_unique<IJGDecoder12Bit>(1, hint);
    return std::make_unique<IJGDecoder16Bit>(1, hint);
}

// The value bytes of the item at the front of bytes, or empty when no full item (its header and
// its value padded to even length) is present.
std::pair<const std::uint8_t*, std::size_t> NextItem(const std::uint8_t*& bytes, std::size_t& remaining)
{
    // At least nine bytes remain past this test, so the subtractions of 8 below cannot wrap. A
    // value of 5 bytes is returned with length 5 but advances the position by 14, over the pad
    // byte.
    if (remaining < 9 || !IsItemTag(bytes))
        return {nullptr, 0};
    const std::size_t value = ReadLittle32(bytes + 4);
    const std::size_t padded = value + (value & 1);
    if (padded > remaining - 8)
        return {nullptr, 0};
    const std::uint8_t* start = bytes + 8;
    bytes += 8 + padded;
    remaining -= 8 + padded;
    return {start, value};
}

}

bool DecodeJpeg(const std::uint8_t* data, std::size_t length, const PixelDecodeFormat& format, std::uint8_t* output,
                std::size_t outputSize, int* precisionOut)
{
    const int precision = FindJpegPrecision(data, length, format.multiItem);
    // Stored before the checks, so the caller learns the precision even when decoding is refused.
    if (precisionOut != nullptr)
        *precisionOut = precision;
    if (precision == 0 || output == nullptr || format.columns <= 0 || format.rows <= 0)
        return false;
    const bool palette = format.photometric == 4;
    if (palette && (format.palette == nullptr || format.palette->entries.empty()))
        return false;
    std::unique_ptr<IJGDecoder> decoder = MakeDecoder(precision, ColorHint(format.photometric));
    if (decoder->Init() != 0)
        return false;

    const std::size_t sampleBytes = precision <= 8 ? 1 : 2;
    const std::size_t columns = std::size_t(format.columns);
    const std::size_t rows = std::size_t(format.rows);
    std::uint8_t* target = output;
    std::size_t targetSize = outputSize;
    unsigned alignment = format.rowStride;
    if (palette) {
        if (!detail::PaletteFits(format.columns, format.rows, format.rowStride, sampleBytes, outputSize))
            return false;
        // Packed indices go to the end of the buffer, to be expanded from there: a 4 x 2 image of
        // 8-bit indices with 24 bytes of output lands in bytes 16 to 23.
        targetSize = columns * rows * sampleBytes;
        target = output + outputSize - targetSize;
        alignment = 1;
    } else if (std::size_t(format.rowStride) * rows > outputSize) {
        return false;
    }

    int result = -1;
    if (format.multiItem) {
        const std::uint8_t* bytes = data;
        std::size_t remaining = length;
        while (result == -1) {
            const auto [item, itemLength] = NextItem(bytes, remaining);
            if (item == nullptr)
                return false;
            // An empty item still has a non-null start and is passed over; a null start means the
            // chain ran out before the decoder finished.
            if (itemLength == 0)
                continue;
            result = decoder->Decode(item, itemLength, target, targetSize, alignment);
        }
    } else {
        result = decoder->Decode(data, length, target, targetSize, alignment);
    }
    if (result != 0)
        return false;

    // A stream of another size or shape than the description would leave the frame half
    // written or scattered.
    JpegInfo info;
    decoder->GetInfo(info);
    const int expectedComponents = palette ? 1 : format.samplesPerPixel;
    if (info.width != format.columns || info.height != format.rows || info.componentCount != expectedComponents)
        return false;

    if (palette) {
        if (sampleBytes == 1)
            detail::ExpandPaletteTail<std::uint8_t>(output, outputSize, format.columns, format.rows, format.rowStride,
                                                    *format.palette);
        else
            detail::ExpandPaletteTail<std::uint16_t>(output, outputSize, format.columns, format.rows,
                                                     format.rowStride, *format.palette);
    } else if (format.samplesPerPixel >= 3) {
        if (sampleBytes == 1)
            detail::SwapRedBlue<std::uint8_t>(output, format.columns, format.rows, format.rowStride);
        else
            detail::SwapRedBlue<std::uint16_t>(output, format.columns, format.rows, format.rowStride);
    }
    return true;
}

}
