/*
 * Decodes a JPEG-LS frame with CharLS into the caller's buffer. Fragments are first joined into
 * one stream, since the codec is given a single source buffer, and the header is then checked
 * against the format before any pixel is written. From there the frame takes one of three ways:
 * palette indices decoded to the buffer's tail and expanded, samples decoded straight into the
 * output rows, or separate component planes decoded to a temporary buffer and interleaved.
 * Three-sample pixels end up with their first and third samples exchanged on either of the last
 * two ways.
 */
#include "imagedata/PixelDecoding.h"

#include "imagedata/ItemReader.h"
#include "imagedata/PaletteTable.h"
#include "imagedata/PixelDecodeFormat.h"
#include "imagedata/PixelDecodeSupport.h"

#include <charls/charls.h>

#include <cstring>
#include <memory>
#include <vector>

namespace ImageData {

namespace {

// Lets the unique_ptr free the codec's C handle on every early return.
struct DecoderRelease {
    void operator()(charls_jpegls_decoder* decoder) const noexcept { charls_jpegls_decoder_destroy(decoder); }
};

// Accepts FF D9 at the very end or one byte earlier, so both FF D9 and FF D9 00 pass. The test for
// a length above 0 keeps length - 1 from wrapping to a huge index, and empty data is refused
// without being read.
bool EndsWithEndOfImage(const std::uint8_t* data, std::size_t length)
{
    const auto endsAt = [&](std::size_t end) { return end >= 2 && data[end - 2] == 0xFF && data[end - 1] == 0xD9; };
    return endsAt(length) || (length > 0 && endsAt(length - 1));
}

}

bool DecodeJpegLs(const std::uint8_t* data, std::size_t length, const PixelDecodeFormat& format, std::uint8_t* output,
                  std::size_t outputSize)
{
    if (data == nullptr || output == nullptr || format.columns <= 0 || format.rows <= 0)
        return false;
    // Declared ahead of the decoder so that it is destroyed after it: the codec reads from this
    // memory until decoding is done, and does not take its own copy.
    std::vector<std::uint8_t> joined;
    if (format.multiItem) {
        ItemReader reader;
        if (!reader.Start(data, length, 0, true))
            return false;
        joined.reserve(length);
        for (auto item = reader.Next(); !item.empty(); item = reader.Next())
            joined.insert(joined.end(), item.begin(), item.end());
        data = joined.data();
        length = joined.size();
    }
    // Every complete stream ends with its end-of-image marker, perhaps followed by the one byte
    // that pads an item to even length. The codec takes seconds to reject some streams that
    // were cut short, whatever their size; such a stream is refused here at once.
    if (!EndsWithEndOfImage(data, length))
        return false;
    std::unique_ptr<charls_jpegls_decoder, DecoderRelease> decoder(charls_jpegls_decoder_create());
    if (!decoder)
        return false;
    // The codec needs this order: source, header, then the queries and the decoding, which depend
    // on the header.
    if (charls_jpegls_decoder_set_source_buffer(decoder.get(), data, length) != charls::jpegls_errc::success ||
        charls_jpegls_decoder_read_header(decoder.get()) != charls::jpegls_errc::success)
        return false;
    charls_frame_info info{};
    charls_interleave_mode interleave = charls::interleave_mode::none;
    if (charls_jpegls_decoder_get_frame_info(decoder.get(), &info) != charls::jpegls_errc::success ||
        charls_jpegls_decoder_get_interleave_mode(decoder.get(), &interleave) != charls::jpegls_errc::success)
        return false;
    // From here the stream's size equals the format's, so the sizes computed below hold for both.
    if (info.width != std::uint32_t(format.columns) || info.height != std::uint32_t(format.rows))
        return false;
    const std::size_t columns = info.width;
    const std::size_t rows = info.height;
    const std::size_t sampleBytes = info.bits_per_sample <= 8 ? 1 : 2;

    if (format.photometric == 4) {
        // Three output bytes per pixel are required. As an index takes at most two, the tail
        // computed below cannot start before the output: 100 x 10 indices of 16 bits fill 2000
        // bytes, and in a buffer of 3000 they start at byte 1000.
        if (format.palette == nullptr || format.palette->entries.empty() || info.component_count != 1 ||
            outputSize < 3 * columns * rows ||
            !detail::PaletteFits(format.columns, format.rows, format.rowStride, sampleBytes, outputSize))
            return false;
        const std::size_t bytes = columns * rows * sampleBytes;
        std::uint8_t* tail = output + outputSize - bytes;
        if (charls_jpegls_decoder_decode_to_buffer(decoder.get(), tail, bytes, std::uint32_t(columns * sampleBytes)) !=
            charls::jpegls_errc::success)
            return false;
        if (sampleBytes == 1)
            detail::ExpandPaletteTail<std::uint8_t>(output, outputSize, format.columns, format.rows, format.rowStride,
                                                    *format.palette);
        else
            detail::ExpandPaletteTail<std::uint16_t>(output, outputSize, format.columns, format.rows,
                                                     format.rowStride, *format.palette);
        return true;
    }

    // The stream's depth must need the same sample width as the output, as nothing here widens or
    // narrows samples. A 12-bit stream needs 16-bit output, and an 8-bit stream is refused for it.
    const std::size_t outputSampleBytes = format.bitsAllocated == 8 ? 1 : 2;
    const auto samples = static_cast<std::size_t>(format.samplesPerPixel);
    if (info.component_count != format.samplesPerPixel || sampleBytes != outputSampleBytes ||
        format.rowStride < columns * samples * sampleBytes || std::size_t(format.rowStride) * rows > outputSize)
        return false;
    // Line and sample interleaved streams both come out of the codec pixel by pixel, so they can
    // go directly into rows of the output's stride, as a single component can.
    if (samples == 1 || interleave != charls::interleave_mode::none) {
        if (charls_jpegls_decoder_decode_to_buffer(decoder.get(), output, std::size_t(format.rowStride) * rows,
                                                   format.rowStride) != charls::jpegls_errc::success)
            return false;
        if (samples == 3) {
            if (sampleBytes == 1)
                detail::SwapRedBlue<std::uint8_t>(output, format.columns, format.rows, format.rowStride);
            else
                detail::SwapRedBlue<std::uint16_t>(output, format.columns, format.rows, format.rowStride);
        }
        return true;
    }
    // Components coded one after another come out as planes; interleave them, last plane first.
    std::vector<std::uint8_t> planes(columns * rows * samples * sampleBytes);
    // Rows are packed without padding here, which is what makes each plane start at a multiple of
    // the plane size used below.
    if (charls_jpegls_decoder_decode_to_buffer(decoder.get(), planes.data(), planes.size(),
                                               std::uint32_t(columns * sampleBytes)) != charls::jpegls_errc::success)
        return false;
    const std::size_t plane = columns * rows * sampleBytes;
    for (std::size_t y = 0; y < rows; ++y) {
        std::uint8_t* out = output + y * format.rowStride;
        for (std::size_t x = 0; x < columns; ++x)
            for (std::size_t s = 0; s < samples; ++s) {
                // Only three-sample pixels are reversed; other counts keep their order. In a 4 x 2
                // image of 8-bit samples a plane is 8 bytes, so for x = 1, y = 1, s = 0 the source
                // is 2 * 8 + 5 = 21, written to byte 3 of the second row.
                const std::size_t from = (samples == 3 ? 2 - s : s) * plane + (y * columns + x) * sampleBytes;
                std::memcpy(out + (x * samples + s) * sampleBytes, planes.data() + from, sampleBytes);
            }
    }
    return true;
}

}
