/*
 * Applies lookup tables to pixel frames and picks the table class for a descriptor. CreateLutTable
 * hands out a zeroed table, whose entries have to be written before Apply gives useful pixels.
 * Each Apply first checks both frames against its own format and returns false before writing when
 * they do not fit, which is what lets the row loops below run without bounds checks. Plain 8-bit
 * input and word-to-word mapping go through these loops, and the other 16-bit cases and 8-bit to
 * 8-bit go through IPP. Large frames are split by rows over OpenMP threads that only read the
 * shared table, so no locking is needed.
 */
#include "imagedata/LutTransformation.h"

#include "core/threads/ProcessorTopology.h"
#include "imagedata/Data.h"
#include "imagedata/FrameData.h"
#include "imagedata/LutDescriptor.h"
#include "platform/imaging/PaletteLookup.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace ImageDataLut {
namespace {

// Frames of at least this many samples (pixels for the RGB classes) are split over threads. A
// look-up costs well under a nanosecond a sample, so a view-sized frame takes a fraction of a
// millisecond on one thread; waking workers for it gains little on an idle machine and, on a busy
// one, waiting for them to be scheduled costs several times the look-up itself.
constexpr std::uint64_t kParallelSamples = 2048 * 2048;
// Rows a thread takes at a time from the dynamic schedule in ForEachRow.
constexpr std::int64_t kRowChunk = 32;
// Rows in one IPP call when PaletteBlocks splits a frame; the last block may be shorter.
constexpr std::uint32_t kPaletteBlockRows = 64;

// At most four threads, however many cores there are.
int ThreadCount()
{
    return static_cast<int>(std::min<std::uint64_t>(GetPhysicalCoreCount(), 4));
}

// Bytes of samples in one row, without padding: 512 pixels of 3 samples at 16 bits give 512 * 3 *
// 2 = 3072. The first factor is widened so the product is formed in 64 bits. Negative fields would
// turn into huge values, so HasFormat rejects them before calling this.
std::uint64_t RowBytes(const LutFrame& frame)
{
    return std::uint64_t{frame.width} * static_cast<std::uint64_t>(frame.samplesPerPixel) *
           static_cast<std::uint64_t>(frame.bitsPerSample / 8);
}

// Word-sized samples are read and written in place, so their rows must be aligned to them.
bool AlignedFor(const LutFrame& frame, std::size_t bytes)
{
    // Both conditions are needed: row y starts at pixels + y * rowStride, so an aligned buffer
    // with an odd stride would still misalign every second row.
    return reinterpret_cast<std::uintptr_t>(frame.pixels) % bytes == 0 && frame.rowStride % bytes == 0;
}

// Also establishes that both frames have a format, so callers need not ask HasFormat themselves.
bool SameSize(const LutFrame& source, const LutFrame& target)
{
    return source.HasFormat() && target.HasFormat() && source.width == target.width &&
           source.height == target.height;
}

bool Is(const LutFrame& frame, int bits, int samples)
{
    return frame.bitsPerSample == bits && frame.samplesPerPixel == samples;
}

// The offset is computed in bytes, as strides are, and only then cast to the sample type. Callers
// check AlignedFor before asking for a wider T.
template <class T>
const T* SourceRow(const LutFrame& frame, std::uint32_t y)
{
    return reinterpret_cast<const T*>(static_cast<const std::byte*>(frame.pixels) + std::size_t{y} * frame.rowStride);
}

template <class T>
T* TargetRow(const LutFrame& frame, std::uint32_t y)
{
    return reinterpret_cast<T*>(static_cast<std::byte*>(frame.pixels) + std::size_t{y} * frame.rowStride);
}

// Rows in order below the threshold; above it, chunks of rows spread over the worker threads,
// each row done by one thread.
template <class Row>
void ForEachRow(std::uint32_t height, bool parallel, const Row& row)
{
    // On the parallel path `row` runs concurrently, so it may write nothing but its own row, and
    // it must not throw, because an exception may not leave an OpenMP region.
    if (!parallel) {
        for (std::uint32_t y = 0; y < height; ++y)
            row(y);
        return;
    }
    const std::int64_t rows = height;
#pragma omp parallel for schedule(dynamic, kRowChunk) num_threads(ThreadCount())
    for (std::int64_t y = 0; y < rows; ++y)
        row(static_cast<std::uint32_t>(y));
}

// No index is checked: a table has one entry for each value In can hold, so no sample can point
// past its end. __restrict promises the compiler that the output overlaps neither the input nor
// the table.
template <class In, class Out>
void MapSamples(const In* __restrict in, Out* __restrict out, std::size_t count, const Out* __restrict table)
{
    for (std::size_t i = 0; i < count; ++i)
        out[i] = table[in[i]];
}

// The samples of a pixel are mapped independently, so a row is treated as width * samplesPerPixel
// plain values. When a grey source feeds a multi-sample target, Out spans the whole target pixel
// and the counts still match.
template <class In, class Out>
void MapFrame(const LutFrame& source, const LutFrame& target, const Out* table)
{
    const std::size_t samples = std::size_t{source.width} * static_cast<std::size_t>(source.samplesPerPixel);
    // Counts samples, not pixels: 1024 x 1024 RGB has 3,145,728 and stays on one thread, while
    // 2048 x 2048 grey reaches 4,194,304 and is split.
    const bool parallel = std::uint64_t{samples} * source.height >= kParallelSamples;
    ForEachRow(source.height, parallel, [&](std::uint32_t y) {
        MapSamples(SourceRow<In>(source, y), TargetRow<Out>(target, y), samples, table);
    });
}

// The 16-bit palette look-ups: whole frame in one call, or blocks of 64 rows on the workers.
template <class Out, class Lookup>
void PaletteBlocks(const LutFrame& source, const LutFrame& target, int regionWidth, const Out* table, Lookup lookup)
{
    // Looks up `count` rows starting at row `first`. IPP takes both strides in bytes, and the
    // final 16 is the index width in bits, matching a table of 65536 entries.
    const auto block = [&](std::uint32_t first, std::uint32_t count) {
        lookup(SourceRow<Ipp16u>(source, first), static_cast<int>(source.rowStride), TargetRow<Out>(target, first),
               static_cast<int>(target.rowStride), IppiSize{regionWidth, static_cast<int>(count)}, table, 16);
    };
    if (std::uint64_t{static_cast<std::uint32_t>(regionWidth)} * source.height < kParallelSamples) {
        block(0, source.height);
        return;
    }
    // Rounded up so that a partial block is included: 2500 rows give 2563 / 64 = 40 blocks, the
    // last starting at row 2496 with 4 rows. The min below keeps that one inside the frame.
    const std::int64_t blocks = (source.height + kPaletteBlockRows - 1) / kPaletteBlockRows;
#pragma omp parallel for schedule(static, 1) num_threads(ThreadCount())
    for (std::int64_t b = 0; b < blocks; ++b) {
        const auto first = static_cast<std::uint32_t>(b) * kPaletteBlockRows;
        block(first, std::min(kPaletteBlockRows, source.height - first));
    }
}

// Per-sample classes take a target of the same samples; a grey source also any target whose
// pixel has the table's entry size (an 8-bit grey into 8 bits x 4 for colours).
bool PerSampleFormats(const LutFrame& source, const LutFrame& target, int inBits, int outBits)
{
    if (!SameSize(source, target) || source.bitsPerSample != inBits)
        return false;
    // The usual case: as many samples out as in, each of the table's entry size.
    if (Is(target, outBits, source.samplesPerPixel))
        return true;
    // One entry then fills a whole target pixel: with 32-bit entries, 8 bits x 4 samples is
    // accepted for a grey source. A source with several samples per pixel is refused here.
    return source.samplesPerPixel == 1 && target.bitsPerSample * target.samplesPerPixel == outBits;
}

// The RGB classes read exactly three 8-bit samples per pixel; only the target's format varies
// between them.
bool RgbFormats(const LutFrame& source, const LutFrame& target, int outBits, int outSamples)
{
    return SameSize(source, target) && Is(source, 8, 3) && Is(target, outBits, outSamples);
}

// The bytes are added as int, so the sum reaches 765 without wrapping and the index stays within
// 0..255. The division truncates: samples 10, 20 and 31 give 61 / 3 = 20. Since the three weigh
// the same, their order does not matter.
template <class Out>
void RgbToGrey(const LutFrame& source, const LutFrame& target, const Out* table)
{
    const bool parallel = std::uint64_t{source.width} * source.height >= kParallelSamples;
    ForEachRow(source.height, parallel, [&](std::uint32_t y) {
        const std::uint8_t* __restrict in = SourceRow<std::uint8_t>(source, y);
        Out* __restrict out = TargetRow<Out>(target, y);
        for (std::uint32_t x = 0; x < source.width; ++x, in += 3)
            out[x] = table[(in[0] + in[1] + in[2]) / 3];
    });
}

// Brings a reconstructed colour back into a byte: -0.2 becomes 0, 254.8 becomes 254 and 300
// becomes 255. The clamp comes before the narrowing cast, which would otherwise wrap 300 to 44.
std::uint8_t Limit(double value)
{
    const int truncated = static_cast<int>(value); // towards zero
    return static_cast<std::uint8_t>(std::clamp(truncated, 0, 255));
}

// Luminance through the table, chroma kept: full-range YCbCr of the JPEG interchange format.
template <bool Invert>
void RgbIntensity(const LutFrame& source, const LutFrame& target, const std::uint8_t* table)
{
    // Counts pixels here, as each pixel takes one look-up whatever its samples.
    const bool parallel = std::uint64_t{source.width} * source.height >= kParallelSamples;
    ForEachRow(source.height, parallel, [&](std::uint32_t y) {
        const std::uint8_t* __restrict in = SourceRow<std::uint8_t>(source, y);
        std::uint8_t* __restrict out = TargetRow<std::uint8_t>(target, y);
        for (std::uint32_t x = 0; x < source.width; ++x, in += 3, out += 3) {
            const double b = in[0];
            const double g = in[1];
            const double r = in[2];
            const double luminance = 0.299 * r + 0.587 * g + 0.114 * b;
            // Rounded to nearest, unlike the results, which Limit truncates. The weights add up to
            // 1, so white gives 255; the min keeps the index inside the 256 entries.
            const int index = std::min(static_cast<int>(luminance + 0.5), 255);
            // Chroma stays centred on zero in floating point, without the offset of 128 that
            // stored YCbCr uses. For a grey pixel both differences are practically zero, so all
            // three results follow the table entry.
            const double cb = -0.168736 * r - 0.331264 * g + 0.5 * b;
            const double cr = 0.5 * r - 0.418688 * g - 0.081312 * b;
            const double mapped = table[index];
            // Pure red (255) shows the path: luminance 76.245 picks entry 76, cb is -43.03 and cr
            // 127.5. If that entry holds 76, blue and green come to -0.24 and are limited to 0,
            // and red to 254.755, written as 254.
            const std::uint8_t blue = Limit(mapped + 1.772 * cb);
            const std::uint8_t green = Limit(mapped - 0.344136 * cb - 0.714136 * cr);
            const std::uint8_t red = Limit(mapped + 1.402 * cr);
            // Inversion is applied to the finished colour, after limiting, so 255 - value cannot
            // leave the byte range. Invert is a template argument, so the choice costs nothing per
            // pixel.
            out[0] = Invert ? static_cast<std::uint8_t>(255 - blue) : blue;
            out[1] = Invert ? static_cast<std::uint8_t>(255 - green) : green;
            out[2] = Invert ? static_cast<std::uint8_t>(255 - red) : red;
        }
    });
}

// Value-initialised, so the entries start at zero. The entries lie inside the object, up to 65536
// * 4 bytes, and a failed allocation yields null instead of an exception.
template <class Table>
Table* Allocate()
{
    return new (std::nothrow) Table();
}

}

// Copies the description only; the pixels still belong to the frame, which must outlive the
// result. A frame without a node gives null pixels, which HasFormat then refuses.
LutFrame LutFrame::FromFrameData(const ImageData::FrameData& frame)
{
    if (frame.node == nullptr)
        return {};
    const ImageData::FrameGeometry& geometry = frame.node->geometry;
    return LutFrame{frame.pixels,
                    frame.byteSize,
                    geometry.width,
                    geometry.height,
                    geometry.rowStride,
                    geometry.samplesPerPixel,
                    static_cast<std::int32_t>(geometry.bitsAllocated)};
}

bool LutFrame::HasFormat() const
{
    // Rejecting zero and negative values first protects the arithmetic below: height - 1 would
    // wrap for an empty frame.
    if (pixels == nullptr || width == 0 || height == 0 || samplesPerPixel <= 0 || bitsPerSample <= 0 ||
        bitsPerSample % 8 != 0)
        return false;
    const std::uint64_t rowBytes = RowBytes(*this);
    // The last row needs its samples but no padding: 100 bytes of samples at stride 128 over 10
    // rows need 128 * 9 + 100 = 1252 bytes, not 1280.
    return rowStride >= rowBytes && byteSize >= std::uint64_t{rowStride} * (height - 1) + rowBytes;
}

LutTransformation::~LutTransformation() = default;

bool LutTransformation::Apply(const ImageData::FrameData& source, const ImageData::FrameData& target) const
{
    return Apply(LutFrame::FromFrameData(source), LutFrame::FromFrameData(target));
}

template <>
bool LutXBitToYBit<unsigned char, unsigned char>::Apply(const LutFrame& source, const LutFrame& target) const
{
    if (!PerSampleFormats(source, target, 8, 8))
        return false;
    // One look-up over the whole frame: the 8-bit look-up is cheap enough not to split.
    return ippiLUTPalette_8u_C1R(static_cast<const Ipp8u*>(source.pixels), static_cast<int>(source.rowStride),
                                 static_cast<Ipp8u*>(target.pixels), static_cast<int>(target.rowStride),
                                 IppiSize{static_cast<int>(source.width) * source.samplesPerPixel,
                                          static_cast<int>(source.height)},
                                 m_entries.data(), 8) == ippStsNoErr;
}

template <>
bool LutXBitToYBit<unsigned char, unsigned short>::Apply(const LutFrame& source, const LutFrame& target) const
{
    // Only the target holds words here; bytes can be read at any address.
    if (!PerSampleFormats(source, target, 8, 16) || !AlignedFor(target, 2))
        return false;
    MapFrame<std::uint8_t, std::uint16_t>(source, target, m_entries.data());
    return true;
}

template <>
bool LutXBitToYBit<unsigned char, unsigned int>::Apply(const LutFrame& source, const LutFrame& target) const
{
    // Each entry is stored as one 32-bit write, even when the target describes its pixel as four
    // 8-bit samples, hence the alignment to 4.
    if (!PerSampleFormats(source, target, 8, 32) || !AlignedFor(target, 4))
        return false;
    MapFrame<std::uint8_t, std::uint32_t>(source, target, m_entries.data());
    return true;
}

template <>
bool LutXBitToYBit<unsigned short, unsigned char>::Apply(const LutFrame& source, const LutFrame& target) const
{
    if (!SameSize(source, target) || source.bitsPerSample != 16 || !Is(target, 8, source.samplesPerPixel) ||
        !AlignedFor(source, 2))
        return false;
    // The region is widened by the samples per pixel because the IPP function is single-channel:
    // three interleaved samples count as three pixels.
    PaletteBlocks(source, target, static_cast<int>(source.width) * source.samplesPerPixel, m_entries.data(),
                  ippiLUTPalette_16u8u_C1R);
    return true;
}

template <>
bool LutXBitToYBit<unsigned short, unsigned short>::Apply(const LutFrame& source, const LutFrame& target) const
{
    if (!PerSampleFormats(source, target, 16, 16) || !AlignedFor(source, 2) || !AlignedFor(target, 2))
        return false;
    MapFrame<std::uint16_t, std::uint16_t>(source, target, m_entries.data());
    return true;
}

template <>
bool LutXBitToYBit<unsigned short, unsigned int>::Apply(const LutFrame& source, const LutFrame& target) const
{
    // Stricter than PerSampleFormats: only single-sample 16-bit input into four 8-bit samples is
    // taken, so the region width is simply the pixel width.
    if (!SameSize(source, target) || !Is(source, 16, 1) || !Is(target, 8, 4) || !AlignedFor(source, 2) ||
        !AlignedFor(target, 4))
        return false;
    PaletteBlocks(source, target, static_cast<int>(source.width), m_entries.data(), ippiLUTPalette_16u32u_C1R);
    return true;
}

bool LutRGBTo8BitMonochrome::Apply(const LutFrame& source, const LutFrame& target) const
{
    if (!RgbFormats(source, target, 8, 1))
        return false;
    RgbToGrey(source, target, m_entries.data());
    return true;
}

bool LutRGBTo16BitMonochrome::Apply(const LutFrame& source, const LutFrame& target) const
{
    if (!RgbFormats(source, target, 16, 1) || !AlignedFor(target, 2))
        return false;
    RgbToGrey(source, target, m_entries.data());
    return true;
}

bool LutRGBIntensity::Apply(const LutFrame& source, const LutFrame& target) const
{
    if (!RgbFormats(source, target, 8, 3))
        return false;
    RgbIntensity<false>(source, target, m_entries.data());
    return true;
}

bool InverseLutRGBIntensity::Apply(const LutFrame& source, const LutFrame& target) const
{
    if (!RgbFormats(source, target, 8, 3))
        return false;
    RgbIntensity<true>(source, target, m_entries.data());
    return true;
}

// These follow the Apply specialisations above, which they leave as they are, and emit the
// remaining members for each combination.
template class LutXBitToYBit<unsigned char, unsigned char>;
template class LutXBitToYBit<unsigned char, unsigned short>;
template class LutXBitToYBit<unsigned char, unsigned int>;
template class LutXBitToYBit<unsigned short, unsigned char>;
template class LutXBitToYBit<unsigned short, unsigned short>;
template class LutXBitToYBit<unsigned short, unsigned int>;

std::unique_ptr<LutTransformation> CreateLutTable(const LutDescriptor& descriptor, RgbTables rgb)
{
    const int in = descriptor.inputBits;
    const int out = descriptor.outputBits;
    const int c = descriptor.outputSamples;
    const int d = descriptor.inputSamples;
    // Colour output is recognised by the top level 1530 as well as by one sample in and four out;
    // with another outputMax the same formats end up with no table.
    const bool extendedGrey = d == 1 && c == 4 && descriptor.outputMax == 1530;
    // Stays null when no branch matches, and the caller receives that as an empty pointer.
    LutTransformation* table = nullptr;
    // The rows are tried in this order: an 8-bit RGB input with RGB output takes the
    // per-sample table unless the luminance classes are asked for.
    if (in == 8 && out == 8) {
        // Has to come before the plain c == d test, which is also true for RGB to RGB and would
        // hide it. The cast gives both arms of the conditional a common pointer type.
        if (c == d && d == 3 && rgb == RgbTables::Intensity)
            table = descriptor.inverted ? static_cast<LutTransformation*>(Allocate<InverseLutRGBIntensity>())
                                        : Allocate<LutRGBIntensity>();
        else if (c == d)
            table = Allocate<LutXBitToYBit<unsigned char, unsigned char>>();
        else if (extendedGrey)
            table = Allocate<LutXBitToYBit<unsigned char, unsigned int>>();
        else if (d == 3 && c == 1)
            table = Allocate<LutRGBTo8BitMonochrome>();
    } else if (in == 8 && out == 16) {
        if (c == d)
            table = Allocate<LutXBitToYBit<unsigned char, unsigned short>>();
        else if (d == 3 && c == 1)
            table = Allocate<LutRGBTo16BitMonochrome>();
    } else if (in == 16 && out == 8) {
        // Equal sample counts are mapped sample by sample. There is no branch for 16-bit RGB to
        // grey, so that combination gets null.
        if (c == d)
            table = Allocate<LutXBitToYBit<unsigned short, unsigned char>>();
        else if (extendedGrey)
            table = Allocate<LutXBitToYBit<unsigned short, unsigned int>>();
    } else if (in == 16 && out == 16) {
        if (c == d)
            table = Allocate<LutXBitToYBit<unsigned short, unsigned short>>();
    }
    return std::unique_ptr<LutTransformation>(table);
}

}
