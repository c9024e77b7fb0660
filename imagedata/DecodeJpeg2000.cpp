#include "imagedata/PixelDecoding.h"

#include "core/threads/ProcessorTopology.h"
#include "imagedata/ItemStream.h"
#include "imagedata/PixelDecodeFormat.h"
#include "platform/imaging/ProcessorFeatures.h"

#include <openjpeg.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace ImageData {

namespace {

struct CodecRelease {
    void operator()(opj_codec_t* codec) const noexcept { opj_destroy_codec(codec); }
};
struct StreamRelease {
    void operator()(opj_stream_t* stream) const noexcept { opj_stream_destroy(stream); }
};
struct ImageRelease {
    void operator()(opj_image_t* image) const noexcept { opj_image_destroy(image); }
};

// Frames of at least this many pixels are decoded with several threads.
constexpr std::uint64_t kThreadedPixels = 2048 * 2048;

// Library messages are dropped: a frame that cannot be decoded shows black.
void Quiet(const char*, void*) {}

OPJ_SIZE_T ReadBytes(void* buffer, OPJ_SIZE_T count, void* user)
{
    auto* stream = static_cast<ItemStream*>(user);
    const std::size_t copied = stream->Read(static_cast<std::uint8_t*>(buffer), count);
    return copied == 0 && count > 0 ? static_cast<OPJ_SIZE_T>(-1) : copied;
}

OPJ_OFF_T SkipBytes(OPJ_OFF_T count, void* user)
{
    auto* stream = static_cast<ItemStream*>(user);
    const auto target = static_cast<OPJ_OFF_T>(stream->Position()) + count;
    if (target < 0 || !stream->Seek(static_cast<std::size_t>(target)))
        return -1;
    return count;
}

OPJ_BOOL SeekBytes(OPJ_OFF_T position, void* user)
{
    auto* stream = static_cast<ItemStream*>(user);
    return position >= 0 && stream->Seek(static_cast<std::size_t>(position)) ? OPJ_TRUE : OPJ_FALSE;
}

// The decoder's values truncated to the output's samples; the loops are compiled for processors
// with AVX2 too, where they vectorise, and picked at run time.
template <class Sample>
[[gnu::always_inline]] inline void CopySamplesKernel(const OPJ_INT32* __restrict in, Sample* __restrict out,
                                                      std::uint32_t count)
{
    for (std::uint32_t x = 0; x < count; ++x)
        out[x] = static_cast<Sample>(in[x] & ((1 << (8 * sizeof(Sample))) - 1));
}

template <class Sample>
QV_TARGET_AVX2 void CopySamplesAvx2(const OPJ_INT32* in, Sample* out, std::uint32_t count)
{
    CopySamplesKernel(in, out, count);
}

template <class Sample>
void CopySamples(const OPJ_INT32* in, Sample* out, std::uint32_t count)
{
    if (HasAvx2())
        CopySamplesAvx2(in, out, count);
    else
        CopySamplesKernel(in, out, count);
}

}

bool DecodeJpeg2000(const std::uint8_t* data, std::size_t length, const PixelDecodeFormat& format, std::uint8_t* output,
                    std::size_t outputSize)
{
    if (data == nullptr || output == nullptr || format.columns <= 0 || format.rows <= 0)
        return false;
    const bool grey = format.photometric == 0 || format.photometric == 1;
    const bool colour = format.photometric == 2 || format.photometric == 3 || format.photometric == 5;
    if (!grey && !colour)
        return false;  // palette and unknown forms stay black
    ItemStream bytes(data, length, format.multiItem);
    std::array<std::uint8_t, 8> start{};
    if (bytes.Read(start.data(), start.size()) != start.size() || !bytes.Seek(0))
        return false;
    const bool jp2 = start[4] == 'j' && start[5] == 'P' && start[6] == ' ' && start[7] == ' ';

    std::unique_ptr<opj_codec_t, CodecRelease> codec(opj_create_decompress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
    if (!codec)
        return false;
    opj_set_info_handler(codec.get(), Quiet, nullptr);
    opj_set_warning_handler(codec.get(), Quiet, nullptr);
    opj_set_error_handler(codec.get(), Quiet, nullptr);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    if (!opj_setup_decoder(codec.get(), &parameters))
        return false;
    // The decoder's workers are started for each frame and wait on one another per code block: for
    // a frame of ordinary size that costs more than it gains (measured: a 1024 x 256 frame took
    // 1.4 times as long with two threads on a busy machine), so only large frames use them.
    if (std::uint64_t{static_cast<std::uint32_t>(format.columns)} * static_cast<std::uint32_t>(format.rows) >=
        kThreadedPixels)
        (void)opj_codec_set_threads(codec.get(), static_cast<int>(std::min<std::uint64_t>(GetPhysicalCoreCount(), 4)));
    std::unique_ptr<opj_stream_t, StreamRelease> stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE));
    if (!stream)
        return false;
    opj_stream_set_user_data(stream.get(), &bytes, nullptr);
    opj_stream_set_user_data_length(stream.get(), bytes.Length());
    opj_stream_set_read_function(stream.get(), ReadBytes);
    opj_stream_set_skip_function(stream.get(), SkipBytes);
    opj_stream_set_seek_function(stream.get(), SeekBytes);

    opj_image_t* header = nullptr;
    if (!opj_read_header(stream.get(), codec.get(), &header))
        return false;
    std::unique_ptr<opj_image_t, ImageRelease> image(header);
    if (!opj_decode(codec.get(), stream.get(), image.get()) || !opj_end_decompress(codec.get(), stream.get()))
        return false;

    const std::uint32_t wanted = grey ? 1 : 3;
    if (image->numcomps < wanted)
        return false;
    const auto columns = static_cast<std::uint32_t>(format.columns);
    const auto rows = static_cast<std::uint32_t>(format.rows);
    for (std::uint32_t c = 0; c < wanted; ++c) {
        const opj_image_comp_t& component = image->comps[c];
        if (component.data == nullptr || component.w != columns || component.h != rows ||
            component.prec != image->comps[0].prec)
            return false;
    }
    const std::size_t sampleBytes = format.bitsAllocated == 8 ? 1 : 2;
    // Colour goes out as 8-bit samples only; deeper colour images stay black.
    if (colour && (sampleBytes != 1 || image->comps[0].prec > 8))
        return false;
    const std::size_t rowStride = format.rowStride;
    if (rowStride < std::size_t(columns) * wanted * sampleBytes || rowStride * rows > outputSize)
        return false;

    if (grey) {
        const OPJ_INT32* values = image->comps[0].data;
        // Rows of 16-bit samples on 2-byte boundaries are written as such, in a loop that vectorises.
        const bool aligned = reinterpret_cast<std::uintptr_t>(output) % 2 == 0 && rowStride % 2 == 0;
        for (std::uint32_t y = 0; y < rows; ++y) {
            std::uint8_t* out = output + std::size_t(y) * rowStride;
            const OPJ_INT32* in = values + std::size_t(y) * columns;
            if (sampleBytes == 1)
                CopySamples(in, out, columns);
            else if (aligned)
                CopySamples(in, reinterpret_cast<std::uint16_t*>(out), columns);
            else
                for (std::uint32_t x = 0; x < columns; ++x) {
                    const auto sample = static_cast<std::uint16_t>(in[x]);
                    std::memcpy(out + 2 * std::size_t(x), &sample, 2);
                }
        }
        return true;
    }
    // Components red, green, blue go to samples 2, 1, 0: the pipeline's blue, green, red.
    const OPJ_INT32* red = image->comps[0].data;
    const OPJ_INT32* green = image->comps[1].data;
    const OPJ_INT32* blue = image->comps[2].data;
    for (std::uint32_t y = 0; y < rows; ++y) {
        std::uint8_t* out = output + std::size_t(y) * rowStride;
        const std::size_t base = std::size_t(y) * columns;
        for (std::uint32_t x = 0; x < columns; ++x) {
            out[3 * std::size_t(x)] = static_cast<std::uint8_t>(blue[base + x]);
            out[3 * std::size_t(x) + 1] = static_cast<std::uint8_t>(green[base + x]);
            out[3 * std::size_t(x) + 2] = static_cast<std::uint8_t>(red[base + x]);
        }
    }
    return true;
}

}
