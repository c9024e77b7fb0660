/*
 * Turns planar YCbCr pictures into interleaved BGR pixels and smooths interlaced planes, row by
 * row, in integer arithmetic. ConvertYCbCrToBgr checks pointers, sizes and strides, then picks one
 * template instance for the format and pixel size and calls it once for the whole picture. The
 * inner loops test nothing themselves, so a new caller of them has to make the same checks first.
 * No state is kept between calls.
 */
#include "platform/imaging/VideoConversion.h"

#include "platform/imaging/ImagingKit.h"
#include "platform/imaging/ProcessorFeatures.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Factors scaled by 65536: 76284 is about 1.164 and 132186 about 2.017. kHalf is one half on that
// scale and makes the later shift round to nearest. For Y = 235 with neutral chroma the sum is
// 76284 * 219 + 32768 = 16738964, which shifts down to 255.
constexpr int kLuma = 76284;
constexpr int kCrToRed = 104595;
constexpr int kCrToGreen = 53281;
constexpr int kCbToGreen = 25690;
constexpr int kCbToBlue = 132186;
constexpr int kHalf = 32768;

// The sums stay between -19 and 36 million, well inside int. Clamping must come before the cast,
// or a result of 300 would wrap to 44.
[[gnu::always_inline]] inline std::uint8_t Clamp(int sum)
{
    return static_cast<std::uint8_t>(std::clamp(sum >> 16, 0, 255));
}

// One row: chroma sample x >> Shift serves luma sample x.
template <int Shift, int BytesPerPixel>
[[gnu::always_inline]] inline void ConvertRow(const std::uint8_t* __restrict y, const std::uint8_t* __restrict cb,
                                              const std::uint8_t* __restrict cr, int width,
                                              std::uint8_t* __restrict out)
{
    for (int x = 0; x < width; ++x) {
        const int luma = kLuma * (y[x] - 16) + kHalf;
        // Chroma is centred on 128, so a sample of 128 adds nothing. With Shift 1, x = 4 and x = 5
        // both read sample 2.
        const int blue = cb[x >> Shift] - 128;
        const int red = cr[x >> Shift] - 128;
        std::uint8_t* pixel = out + x * BytesPerPixel;
        pixel[0] = Clamp(luma + kCbToBlue * blue);
        pixel[1] = Clamp(luma - kCrToGreen * red - kCbToGreen * blue);
        pixel[2] = Clamp(luma + kCrToRed * red);
        if constexpr (BytesPerPixel == 4)
            pixel[3] = 0;
    }
}

// Forced inline, like ConvertRow, so that the loops are compiled inside ConvertAvx2 or
// ConvertPlain with that function's instruction set.
template <int Shift, int VerticalShift, int BytesPerPixel>
[[gnu::always_inline]] inline void ConvertPicture(const YCbCrPlanes& p, int width, int height, std::uint8_t* target,
                                                  std::ptrdiff_t targetStride)
{
    for (int row = 0; row < height; ++row) {
        // With VerticalShift 1, rows 2 and 3 both use chroma row 1; with 0 every row has its own.
        const int chromaRow = row >> VerticalShift;
        ConvertRow<Shift, BytesPerPixel>(p.y + row * p.yStride, p.cb + chromaRow * p.cbStride,
                                         p.cr + chromaRow * p.crStride, width, target + row * targetStride);
    }
}

using Converter = void (*)(const YCbCrPlanes&, int, int, std::uint8_t*, std::ptrdiff_t);

// Each case compiled for AVX2 and for every processor; integer arithmetic, so both give the
// same bytes.
template <int Shift, int VerticalShift, int BytesPerPixel>
QV_TARGET_AVX2 void ConvertAvx2(const YCbCrPlanes& p, int width, int height, std::uint8_t* target,
                                std::ptrdiff_t targetStride)
{
    ConvertPicture<Shift, VerticalShift, BytesPerPixel>(p, width, height, target, targetStride);
}

template <int Shift, int VerticalShift, int BytesPerPixel>
void ConvertPlain(const YCbCrPlanes& p, int width, int height, std::uint8_t* target, std::ptrdiff_t targetStride)
{
    ConvertPicture<Shift, VerticalShift, BytesPerPixel>(p, width, height, target, targetStride);
}

// The choice is made at run time, because the AVX2 instance may only run where the processor has
// those instructions.
template <int Shift, int VerticalShift, int BytesPerPixel>
Converter Pick()
{
    return ImagingKitUsesAvx2() ? ConvertAvx2<Shift, VerticalShift, BytesPerPixel>
                                : ConvertPlain<Shift, VerticalShift, BytesPerPixel>;
}

// Whether `rows` rows of `rowBytes` bytes, `stride` apart, can be addressed without overflow,
// and the stride holds a row.
bool PlaneFits(std::ptrdiff_t stride, long long rowBytes, int rows)
{
    const long long magnitude = stride < 0 ? -static_cast<long long>(stride) : static_cast<long long>(stride);
    if (stride == std::numeric_limits<std::ptrdiff_t>::min() || magnitude < rowBytes)
        return false;
    // Dividing the limit avoids forming magnitude * rows, which could itself overflow; max(rows,
    // 1) prevents a division by zero.
    return magnitude <= std::numeric_limits<std::ptrdiff_t>::max() / std::max(rows, 1);
}

}

bool ConvertYCbCrToBgr(ChromaFormat format, const YCbCrPlanes& planes, int width, int height, std::uint8_t* target,
                       std::ptrdiff_t targetStride, int bytesPerPixel)
{
    if (planes.y == nullptr || planes.cb == nullptr || planes.cr == nullptr || target == nullptr)
        return false;
    if (width <= 0 || height <= 0 || (bytesPerPixel != 3 && bytesPerPixel != 4))
        return false;
    const bool halfWidth = format != ChromaFormat::Yuv444;
    const bool halfHeight = format == ChromaFormat::Yuv420;
    // Width 5 would give a chroma width of 2, yet pixel 4 would read chroma sample 2, one past the
    // row that is checked below.
    if ((halfWidth && width % 2 != 0) || (halfHeight && height % 2 != 0))
        return false;
    // The switch below relies on this: its Yuv422 case has only a 3-byte instance.
    if (format == ChromaFormat::Yuv422 && bytesPerPixel == 4)
        return false;
    // The pixel loop addresses a row's bytes in int.
    if (width > std::numeric_limits<int>::max() / bytesPerPixel)
        return false;
    const int chromaWidth = halfWidth ? width / 2 : width;
    const int chromaHeight = halfHeight ? height / 2 : height;
    if (!PlaneFits(planes.yStride, width, height) || !PlaneFits(planes.cbStride, chromaWidth, chromaHeight) ||
        !PlaneFits(planes.crStride, chromaWidth, chromaHeight) ||
        !PlaneFits(targetStride, static_cast<long long>(width) * bytesPerPixel, height))
        return false;
    // Source strides must not be negative: the planes are read top-down from their first row.
    if (planes.yStride < 0 || planes.cbStride < 0 || planes.crStride < 0)
        return false;

    // Stays null for a format value that matches no enumerator, which then fails before anything
    // is written.
    Converter convert = nullptr;
    switch (format) {
    case ChromaFormat::Yuv420:
        convert = bytesPerPixel == 3 ? Pick<1, 1, 3>() : Pick<1, 1, 4>();
        break;
    case ChromaFormat::Yuv422:
        convert = Pick<1, 0, 3>();
        break;
    case ChromaFormat::Yuv444:
        convert = bytesPerPixel == 3 ? Pick<0, 0, 3>() : Pick<0, 0, 4>();
        break;
    }
    if (convert == nullptr)
        return false;
    convert(planes, width, height, target, targetStride);
    return true;
}

namespace {

// The sum is formed in int and is at most 4 * 255 = 1020, so the result fits a byte without
// clamping. The shift rounds down: 10, 11, 11 gives 43 >> 2 = 10.
void TriangleRow(const std::uint8_t* __restrict above, const std::uint8_t* __restrict row,
                 const std::uint8_t* __restrict below, int width, std::uint8_t* __restrict out)
{
    for (int x = 0; x < width; ++x)
        out[x] = static_cast<std::uint8_t>((above[x] + 2 * row[x] + below[x]) >> 2);
}

}

bool DeinterlaceTriangle8(const std::uint8_t* source, std::ptrdiff_t sourceStride, std::uint8_t* target,
                          std::ptrdiff_t targetStride, int width, int height)
{
    if (source == nullptr || target == nullptr || width <= 0 || height <= 0)
        return false;
    if (sourceStride < 0 || targetStride < 0 || !PlaneFits(sourceStride, width, height) ||
        !PlaneFits(targetStride, width, height))
        return false;
    std::memcpy(target, source, static_cast<std::size_t>(width));
    // Rows are filtered from the source, not from rows already written, so neighbours enter
    // unfiltered. For heights 1 and 2 the loop does not run, and the copies before and after it do
    // all the work.
    for (int y = 1; y < height - 1; ++y)
        TriangleRow(source + (y - 1) * sourceStride, source + y * sourceStride, source + (y + 1) * sourceStride, width,
                    target + y * targetStride);
    if (height > 1)
        std::memcpy(target + (height - 1) * targetStride, source + (height - 1) * sourceStride,
                    static_cast<std::size_t>(width));
    return true;
}
