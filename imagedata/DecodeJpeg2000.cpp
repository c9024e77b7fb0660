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
#include <string>
#include <vector>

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

// The number of tiles a codestream can index: a tile-part names its tile in 16 bits, and the
// value 65,535 is reserved.
constexpr std::uint64_t kMaxTiles = 65535;
// The side of the smallest tile taken on average. The decoder keeps several kilobytes of
// bookkeeping per tile from the header on, so a header of tiny tiles costs far more memory than
// the image it describes; real codestreams use tiles of hundreds of pixels or one tile.
constexpr std::uint64_t kSmallestAverageTileSide = 32;

std::uint32_t ReadBig32(const std::uint8_t* bytes)
{
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

std::uint64_t CeilDivide(std::uint64_t value, std::uint64_t divisor)
{
    return (value + divisor - 1) / divisor;
}

// Moves the stream to the start of the codestream: position 0 of a bare codestream, or the
// contents of the codestream box of a JP2 file. False when there is none.
bool FindCodestream(ItemStream& bytes, bool jp2)
{
    if (!jp2)
        return bytes.Seek(0);
    std::size_t position = 0;
    for (;;) {
        std::array<std::uint8_t, 16> box{};
        if (!bytes.Seek(position) || bytes.Read(box.data(), 8) != 8)
            return false;
        std::uint64_t length = ReadBig32(box.data());
        std::size_t headerBytes = 8;
        if (length == 1) {
            if (bytes.Read(box.data() + 8, 8) != 8)
                return false;
            length = std::uint64_t{ReadBig32(box.data() + 8)} << 32 | ReadBig32(box.data() + 12);
            headerBytes = 16;
        }
        if (std::memcmp(box.data() + 4, "jp2c", 4) == 0)
            return bytes.Seek(position + headerBytes);
        if (length < headerBytes || length > bytes.Length() - position)
            return false;
        position += static_cast<std::size_t>(length);
    }
}

// Whether the image the codestream's size marker announces is the one the data set describes.
// The decoder allocates for the header's image, tiles and components as it reads the header,
// and for the whole image before it reads a single code block, so a header that lies (a changed
// size or component count in a small file) must be refused before the decoder sees it: decoding
// it may ask for gigabytes. Leaves the stream at its start.
bool SizeMarkerMatches(ItemStream& bytes, bool jp2, const PixelDecodeFormat& format, std::uint32_t components,
                       std::string& reason)
{
    std::array<std::uint8_t, 42> marker{};  // SOC, SIZ, its length and fixed fields
    const bool found = FindCodestream(bytes, jp2) && bytes.Read(marker.data(), marker.size()) == marker.size() &&
                       marker[0] == 0xFF && marker[1] == 0x4F && marker[2] == 0xFF && marker[3] == 0x51;
    const std::uint32_t count = found ? std::uint32_t(marker[40]) << 8 | marker[41] : 0;
    const std::uint32_t markerLength = std::uint32_t(marker[4]) << 8 | marker[5];
    std::vector<std::uint8_t> described(3 * std::size_t(count));
    const bool whole = found && count > 0 && markerLength == 38 + 3 * count &&
                       bytes.Read(described.data(), described.size()) == described.size();
    bytes.Seek(0);
    if (found && count != components) {
        reason = "the codestream has " + std::to_string(count) + " components, the data set " +
                 std::to_string(components);
        return false;
    }
    if (!whole) {
        reason = "the codestream has no readable size marker";
        return false;
    }
    const std::uint64_t x1 = ReadBig32(&marker[8]);
    const std::uint64_t y1 = ReadBig32(&marker[12]);
    const std::uint64_t x0 = ReadBig32(&marker[16]);
    const std::uint64_t y0 = ReadBig32(&marker[20]);
    const std::uint64_t width = x1 > x0 ? x1 - x0 : 0;
    const std::uint64_t height = y1 > y0 ? y1 - y0 : 0;
    const auto columns = static_cast<std::uint64_t>(format.columns);
    const auto rows = static_cast<std::uint64_t>(format.rows);
    if (width != columns || height != rows) {
        reason = "the codestream's image is " + std::to_string(width) + " x " + std::to_string(height) +
                 ", the data set's " + std::to_string(columns) + " x " + std::to_string(rows);
        return false;
    }
    const std::uint64_t tileWidth = ReadBig32(&marker[24]);
    const std::uint64_t tileHeight = ReadBig32(&marker[28]);
    const std::uint64_t tileX0 = ReadBig32(&marker[32]);
    const std::uint64_t tileY0 = ReadBig32(&marker[36]);
    const bool gridValid = tileWidth > 0 && tileHeight > 0 && tileX0 <= x0 && tileY0 <= y0 &&
                           tileX0 + tileWidth > x0 && tileY0 + tileHeight > y0;
    const std::uint64_t tiles =
        gridValid ? CeilDivide(x1 - tileX0, tileWidth) * CeilDivide(y1 - tileY0, tileHeight) : 0;
    const std::uint64_t tileLimit = std::min(kMaxTiles, CeilDivide(columns, kSmallestAverageTileSide) *
                                                            CeilDivide(rows, kSmallestAverageTileSide));
    if (!gridValid || tiles > tileLimit) {
        reason = "the codestream's tiles of " + std::to_string(tileWidth) + " x " + std::to_string(tileHeight) +
                 " do not fit its image of " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    const std::uint32_t sampleBits = format.bitsAllocated == 8 ? 8 : 16;
    const std::uint32_t firstBits = (described[0] & 0x7F) + 1u;
    for (std::uint32_t c = 0; c < count; ++c) {
        const std::uint32_t bits = (described[3 * c] & 0x7F) + 1u;
        if (described[3 * c + 1] != 1 || described[3 * c + 2] != 1) {
            reason = "component " + std::to_string(c) + " of the codestream is subsampled " +
                     std::to_string(described[3 * c + 1]) + " x " + std::to_string(described[3 * c + 2]);
            return false;
        }
        if (bits > sampleBits || bits != firstBits) {
            reason = "component " + std::to_string(c) + " of the codestream has " + std::to_string(bits) +
                     " bits, the data set " + std::to_string(sampleBits) + "-bit samples";
            return false;
        }
    }
    return true;
}

// Whether the decoder read the header the size marker described, at full resolution: the image
// decoded is then the one checked.
bool HeaderIsTheChecked(const opj_image_t& image, const PixelDecodeFormat& format, std::uint32_t components)
{
    if (image.numcomps != components)
        return false;
    for (std::uint32_t c = 0; c < image.numcomps; ++c) {
        const opj_image_comp_t& component = image.comps[c];
        if (component.w != static_cast<std::uint32_t>(format.columns) ||
            component.h != static_cast<std::uint32_t>(format.rows) || component.factor != 0)
            return false;
    }
    return true;
}

}

bool DecodeJpeg2000(const std::uint8_t* data, std::size_t length, const PixelDecodeFormat& format, std::uint8_t* output,
                    std::size_t outputSize, std::string* reason)
{
    std::string ignored;
    std::string& why = reason != nullptr ? *reason : ignored;
    why.clear();
    if (data == nullptr || output == nullptr || format.columns <= 0 || format.rows <= 0) {
        why = "no frame bytes or no image size";
        return false;
    }
    const bool grey = format.photometric == 0 || format.photometric == 1;
    const bool colour = format.photometric == 2 || format.photometric == 3 || format.photometric == 5;
    if (!grey && !colour) {
        why = "no output form for this photometric interpretation";  // palette and unknown forms stay black
        return false;
    }
    ItemStream bytes(data, length, format.multiItem);
    std::array<std::uint8_t, 8> start{};
    if (bytes.Read(start.data(), start.size()) != start.size() || !bytes.Seek(0)) {
        why = "the frame is too short for a codestream";
        return false;
    }
    const bool jp2 = start[4] == 'j' && start[5] == 'P' && start[6] == ' ' && start[7] == ' ';
    const std::uint32_t wanted = grey ? 1 : 3;
    if (!SizeMarkerMatches(bytes, jp2, format, wanted, why))
        return false;

    std::unique_ptr<opj_codec_t, CodecRelease> codec(opj_create_decompress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
    if (!codec) {
        why = "the decoder cannot be made";
        return false;
    }
    opj_set_info_handler(codec.get(), Quiet, nullptr);
    opj_set_warning_handler(codec.get(), Quiet, nullptr);
    opj_set_error_handler(codec.get(), Quiet, nullptr);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    // Every resolution and every layer, and no decoding area is set: the image decoded is the
    // one the header announces.
    parameters.cp_reduce = 0;
    parameters.cp_layer = 0;
    if (!opj_setup_decoder(codec.get(), &parameters)) {
        why = "the decoder cannot be set up";
        return false;
    }
    // The decoder's workers are started for each frame and wait on one another per code block: for
    // a frame of ordinary size that costs more than it gains (measured: a 1024 x 256 frame took
    // 1.4 times as long with two threads on a busy machine), so only large frames use them.
    if (std::uint64_t{static_cast<std::uint32_t>(format.columns)} * static_cast<std::uint32_t>(format.rows) >=
        kThreadedPixels)
        opj_codec_set_threads(codec.get(), static_cast<int>(std::min<std::uint64_t>(GetPhysicalCoreCount(), 4)));
    std::unique_ptr<opj_stream_t, StreamRelease> stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE));
    if (!stream) {
        why = "the decoder's input cannot be made";
        return false;
    }
    opj_stream_set_user_data(stream.get(), &bytes, nullptr);
    opj_stream_set_user_data_length(stream.get(), bytes.Length());
    opj_stream_set_read_function(stream.get(), ReadBytes);
    opj_stream_set_skip_function(stream.get(), SkipBytes);
    opj_stream_set_seek_function(stream.get(), SeekBytes);

    opj_image_t* header = nullptr;
    if (!opj_read_header(stream.get(), codec.get(), &header)) {
        why = "the codestream's header cannot be read";
        return false;
    }
    std::unique_ptr<opj_image_t, ImageRelease> image(header);
    if (!HeaderIsTheChecked(*image, format, wanted)) {
        why = "the codestream's header differs from its size marker";
        return false;
    }
    if (!opj_decode(codec.get(), stream.get(), image.get()) || !opj_end_decompress(codec.get(), stream.get())) {
        why = "the codestream cannot be decoded";
        return false;
    }

    const auto columns = static_cast<std::uint32_t>(format.columns);
    const auto rows = static_cast<std::uint32_t>(format.rows);
    for (std::uint32_t c = 0; c < wanted; ++c) {
        const opj_image_comp_t& component = image->comps[c];
        if (component.data == nullptr || component.w != columns || component.h != rows ||
            component.prec != image->comps[0].prec) {
            why = "the decoded image differs from its header";
            return false;
        }
    }
    const std::size_t sampleBytes = format.bitsAllocated == 8 ? 1 : 2;
    // Colour goes out as 8-bit samples only; deeper colour images stay black.
    if (colour && (sampleBytes != 1 || image->comps[0].prec > 8)) {
        why = "no output form for colour deeper than 8 bits";
        return false;
    }
    const std::size_t rowStride = format.rowStride;
    if (rowStride < std::size_t(columns) * wanted * sampleBytes || rowStride * rows > outputSize) {
        why = "the frame buffer is smaller than the image";
        return false;
    }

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
