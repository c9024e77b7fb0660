// A region's statistics: the first pass counts every set pixel of the mask and reads those that lie
// on the image and the frame, the second adds up the squared differences from the mean. The reader
// is chosen once per call and the pixel loops are templated on it; each mask row is split once into
// the columns that can be read and those that cannot, so the loops over the pixels test only the
// mask.
#include "measurements/objects/RegionStatistics.h"

#include "core/geometry/Bitmap.h"
#include "measurements/MeasurementValues.h"
#include "measurements/objects/StoredPixelReaders.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace measurements {
namespace {

// The mask rows and columns whose image pixels lie on the image and on the frame lent, as half-open
// ranges of mask coordinates.
struct ReadableWindow {
    std::int32_t firstColumn = 0;
    std::int32_t endColumn = 0;
    std::int32_t firstRow = 0;
    std::int32_t endRow = 0;
};

// Mask coordinates [begin, end) whose image coordinate origin + i lies in [0, limit).
void ClipToImage(std::int64_t origin, std::int32_t limit, std::int32_t maskSize, std::int32_t& begin, std::int32_t& end)
{
    const std::int64_t first = std::clamp<std::int64_t>(-origin, 0, maskSize);
    const std::int64_t last = std::clamp<std::int64_t>(std::int64_t{limit} - origin, 0, maskSize);
    begin = static_cast<std::int32_t>(first);
    end = static_cast<std::int32_t>(std::max(first, last));
}

std::int64_t CountSet(const std::uint8_t* maskRow, std::int32_t begin, std::int32_t end)
{
    std::int64_t count = 0;
    for (std::int32_t i = begin; i < end; ++i)
        count += maskRow[i] != 0 ? 1 : 0;
    return count;
}

std::int64_t CountAllSet(const zolib::Bitmap& mask)
{
    const std::int32_t width = mask.GetWidth();
    std::int64_t count = 0;
    for (std::int32_t j = 0; j < mask.GetHeight(); ++j)
        count += CountSet(mask.GetPixels() + static_cast<std::ptrdiff_t>(j) * width, 0, width);
    return count;
}

struct PixelCounts {
    std::int64_t all = 0;    // every set pixel of the mask
    std::int64_t inside = 0; // those read
    std::int64_t sum = 0;
    // Over no pixel these stay beyond every value; over some they are the extremes of those values,
    // whatever range they lie in.
    std::int64_t minimum = std::numeric_limits<std::int64_t>::max();
    std::int64_t maximum = std::numeric_limits<std::int64_t>::min();
};

// The image row of mask row j, or null when it cannot be read.
const unsigned char* ImageRow(const PixelStatisticsFrame& frame, const ReadableWindow& window, std::int64_t originY,
                              std::int32_t j)
{
    if (j < window.firstRow || j >= window.endRow || window.firstColumn >= window.endColumn)
        return nullptr;
    return static_cast<const unsigned char*>(frame.pixels) + (originY + j) * std::int64_t{frame.rowLength};
}

template <class Reader>
PixelCounts CountAndRead(const PixelStatisticsFrame& frame, const zolib::Bitmap& mask, const ReadableWindow& window,
                         std::int64_t originX, std::int64_t originY)
{
    PixelCounts counts;
    const std::int32_t width = mask.GetWidth();
    for (std::int32_t j = 0; j < mask.GetHeight(); ++j) {
        const std::uint8_t* maskRow = mask.GetPixels() + static_cast<std::ptrdiff_t>(j) * width;
        const unsigned char* row = ImageRow(frame, window, originY, j);
        if (row == nullptr) {
            counts.all += CountSet(maskRow, 0, width);
            continue;
        }
        counts.all += CountSet(maskRow, 0, window.firstColumn) + CountSet(maskRow, window.endColumn, width);
        std::int64_t inside = 0;
        std::int64_t sum = 0;
        std::int64_t minimum = counts.minimum;
        std::int64_t maximum = counts.maximum;
        for (std::int32_t i = window.firstColumn; i < window.endColumn; ++i) {
            if (maskRow[i] == 0)
                continue;
            const std::int64_t value = Reader::Read(row, static_cast<std::int32_t>(originX + i));
            minimum = value < minimum ? value : minimum;
            maximum = value > maximum ? value : maximum;
            sum += value;
            ++inside;
        }
        counts.all += inside;
        counts.inside += inside;
        counts.sum += sum;
        counts.minimum = minimum;
        counts.maximum = maximum;
    }
    return counts;
}

// Called only when every set pixel lies in the window.
template <class Reader>
double SumSquaredDifferences(const PixelStatisticsFrame& frame, const zolib::Bitmap& mask, const ReadableWindow& window,
                             std::int64_t originX, std::int64_t originY, double mean)
{
    double accumulated = 0.0;
    const std::int32_t width = mask.GetWidth();
    for (std::int32_t j = window.firstRow; j < window.endRow; ++j) {
        const std::uint8_t* maskRow = mask.GetPixels() + static_cast<std::ptrdiff_t>(j) * width;
        const unsigned char* row = ImageRow(frame, window, originY, j);
        for (std::int32_t i = window.firstColumn; i < window.endColumn; ++i) {
            if (maskRow[i] == 0)
                continue;
            const double difference =
                static_cast<double>(Reader::Read(row, static_cast<std::int32_t>(originX + i))) - mean;
            accumulated += difference * difference;
        }
    }
    return accumulated;
}

double AreaOf(std::int64_t count, double spacingX, double spacingY)
{
    const auto pixels = static_cast<double>(count);
    return spacingX > 0 && spacingY > 0 ? pixels * spacingX * spacingY / 100 : pixels;
}

template <class Reader>
void ComputeWithReader(const PixelStatisticsFrame& frame, const zolib::Bitmap& mask, const ReadableWindow& window,
                       std::int64_t originX, std::int64_t originY, double spacingX, double spacingY,
                       RegionStatistics& out)
{
    const PixelCounts counts = CountAndRead<Reader>(frame, mask, window, originX, originY);
    out.area = AreaOf(counts.all, spacingX, spacingY);
    // Values over part of the region would pass for the region's: a region reaching beyond the
    // image or the frame has none.
    if (counts.inside == 0 || counts.inside != counts.all)
        return;
    const auto count = static_cast<double>(counts.inside);
    const double mean = static_cast<double>(counts.sum) / count;
    out.mean = mean;
    out.deviation = std::sqrt(SumSquaredDifferences<Reader>(frame, mask, window, originX, originY, mean) / count);
    out.minimum = static_cast<double>(counts.minimum);
    out.maximum = static_cast<double>(counts.maximum);
}

std::int32_t BytesPerPixel(std::int32_t pixelFormat)
{
    switch (pixelFormat) {
    case 1:
    case kPixelFormat8:
        return 1;
    case 2:
    case kPixelFormat16:
        return 2;
    case kPixelFormatRGB:
        return 3;
    case kPixelFormatSigned32:
        return 4;
    default:
        return 0;
    }
}

}

void ComputeRegionStatistics(const PixelStatisticsFrame& frame, const zolib::Bitmap* mask, std::int32_t minX,
                             std::int32_t minY, std::int32_t width, std::int32_t height, double spacingX,
                             double spacingY, RegionStatistics& out)
{
    out = RegionStatistics{kMissingMeasurementValue, kMissingMeasurementValue, kMissingMeasurementValue,
                           kMissingMeasurementValue, kMissingMeasurementValue};
    if (mask == nullptr)
        return;
    // Neither the image nor the frame is read beyond its own size, and a frame whose rows are
    // shorter than its width is not read at all.
    const std::int32_t bytes = BytesPerPixel(frame.pixelFormat);
    if (frame.pixels == nullptr || bytes == 0 || frame.rowLength / bytes < frame.frameWidth) {
        out.area = AreaOf(CountAllSet(*mask), spacingX, spacingY);
        return;
    }
    const std::int64_t originX = std::int64_t{minX} - 1;
    const std::int64_t originY = std::int64_t{minY} - 1;
    ReadableWindow window;
    ClipToImage(originX, std::min(width, frame.frameWidth), mask->GetWidth(), window.firstColumn, window.endColumn);
    ClipToImage(originY, std::min(height, frame.frameHeight), mask->GetHeight(), window.firstRow, window.endRow);

    switch (frame.pixelFormat) {
    case 1:
    case kPixelFormat8:
        ComputeWithReader<StoredValueReader<std::uint8_t>>(frame, *mask, window, originX, originY, spacingX, spacingY,
                                                           out);
        break;
    case 2:
    case kPixelFormat16:
        ComputeWithReader<StoredValueReader<std::uint16_t>>(frame, *mask, window, originX, originY, spacingX, spacingY,
                                                            out);
        break;
    case kPixelFormatRGB:
        ComputeWithReader<ThreeByteMeanReader>(frame, *mask, window, originX, originY, spacingX, spacingY, out);
        break;
    default:
        ComputeWithReader<StoredValueReader<std::int32_t>>(frame, *mask, window, originX, originY, spacingX, spacingY,
                                                           out);
        break;
    }
}
}
