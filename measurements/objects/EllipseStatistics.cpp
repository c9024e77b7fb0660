// The ellipse's statistics: the analytic area and perimeter from the semi-axes, then two passes over
// the pixels inside the ellipse, with the reader chosen once per call and the pixel loops templated
// on it.
#include "measurements/objects/EllipseStatistics.h"

#include "measurements/MeasurementValues.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>
#include <utility>

namespace measurements {
namespace {

// Stored pixel values by format; the frame's rows need not be aligned, so wider values are copied out.
struct Unsigned8Reader {
    static constexpr std::int32_t kBytes = 1;
    static std::int64_t Read(const unsigned char* row, std::int32_t column) { return row[column]; }
};

struct Unsigned16Reader {
    static constexpr std::int32_t kBytes = 2;
    static std::int64_t Read(const unsigned char* row, std::int32_t column)
    {
        std::uint16_t value;
        std::memcpy(&value, row + 2 * static_cast<std::ptrdiff_t>(column), sizeof value);
        return value;
    }
};

// Colour pixels count as the truncated mean of their three bytes.
struct ThreeByteMeanReader {
    static constexpr std::int32_t kBytes = 3;
    static std::int64_t Read(const unsigned char* row, std::int32_t column)
    {
        const unsigned char* pixel = row + 3 * static_cast<std::ptrdiff_t>(column);
        return (std::int64_t{pixel[0]} + pixel[1] + pixel[2]) / 3;
    }
};

struct Signed32Reader {
    static constexpr std::int32_t kBytes = 4;
    static std::int64_t Read(const unsigned char* row, std::int32_t column)
    {
        std::int32_t value;
        std::memcpy(&value, row + 4 * static_cast<std::ptrdiff_t>(column), sizeof value);
        return value;
    }
};

// The box in pixels and the rows and columns walked over it. A pixel (i, j) is sampled at its
// corner (i, j), except that the first column and the first row are sampled 0.1 pixel inside the
// box's edge when that still lies inside the box, so that an edge just past a pixel's corner does
// not lose the whole column or row.
struct EllipseBox {
    double left;   // v
    double right;  // u
    double top;    // C
    double bottom; // B
    double semiX;  // w
    double semiY;  // D
    std::int32_t firstColumn;
    std::int32_t endColumn; // one past the last column walked
    std::int32_t firstRow;
    std::int32_t endRow;

    double SampleX(std::int32_t column) const
    {
        return column == firstColumn && left + 0.1 < right ? left + 0.1 : static_cast<double>(column);
    }
    double SampleY(std::int32_t row) const
    {
        return row == firstRow && top + 0.1 < bottom ? top + 0.1 : static_cast<double>(row);
    }
    // The row's share of the ellipse equation, in pixel semi-axes whatever the calibration.
    double RowTerm(std::int32_t row) const
    {
        const double t = (SampleY(row) - top - semiY) / semiY;
        return t * t;
    }
    bool IsInside(double x, double rowTerm) const
    {
        const double t = (x - left - semiX) / semiX;
        return t * t + rowTerm <= 1.0;
    }
};

struct PixelCounts {
    std::int64_t count = 0;
    std::int64_t sum = 0;
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
};

template <class Reader>
PixelCounts CountInside(const EllipseBox& box, const unsigned char* pixels, std::int32_t rowLength)
{
    PixelCounts counts;
    for (std::int32_t j = box.firstRow; j < box.endRow; ++j) {
        const unsigned char* row = pixels + static_cast<std::ptrdiff_t>(j) * rowLength;
        const double rowTerm = box.RowTerm(j);
        for (std::int32_t i = box.firstColumn; i < box.endColumn; ++i) {
            if (!box.IsInside(box.SampleX(i), rowTerm))
                continue;
            const std::int64_t value = Reader::Read(row, i);
            // The extremes start from the first inside value: any fixed start would be wrong for
            // 32-bit values that all lie beyond it.
            if (counts.count == 0) {
                counts.minimum = value;
                counts.maximum = value;
            } else if (value < counts.minimum) {
                counts.minimum = value;
            } else if (value > counts.maximum) {
                counts.maximum = value;
            }
            ++counts.count;
            counts.sum += value;
        }
    }
    return counts;
}

template <class Reader>
double SumSquaredDifferences(const EllipseBox& box, const unsigned char* pixels, std::int32_t rowLength, double mean)
{
    double accumulated = 0.0;
    for (std::int32_t j = box.firstRow; j < box.endRow; ++j) {
        const unsigned char* row = pixels + static_cast<std::ptrdiff_t>(j) * rowLength;
        const double rowTerm = box.RowTerm(j);
        for (std::int32_t i = box.firstColumn; i < box.endColumn; ++i) {
            if (!box.IsInside(box.SampleX(i), rowTerm))
                continue;
            const double difference = static_cast<double>(Reader::Read(row, i)) - mean;
            accumulated += difference * difference;
        }
    }
    return accumulated;
}

template <class Reader>
void ComputePixelStatistics(const EllipseBox& box, const EllipseStatisticsFrame& frame, EllipseStatistics& out)
{
    // A frame whose rows are shorter than its width is not read at all.
    if (frame.rowLength / Reader::kBytes < frame.frameWidth)
        return;
    const auto* pixels = static_cast<const unsigned char*>(frame.pixels);
    const PixelCounts counts = CountInside<Reader>(box, pixels, frame.rowLength);
    if (counts.count == 0)
        return;
    const double count = static_cast<double>(counts.count);
    const double mean = static_cast<double>(counts.sum) / count;
    out.mean = mean;
    out.deviation = std::sqrt(SumSquaredDifferences<Reader>(box, pixels, frame.rowLength, mean) / count);
    out.minimum = static_cast<double>(counts.minimum);
    out.maximum = static_cast<double>(counts.maximum);
}

}

void ComputeEllipseStatistics(const EllipseStatisticsFrame& frame, zolib::Point2& corner1, zolib::Point2& corner2,
                              std::int32_t width, std::int32_t height, double spacingX, double spacingY,
                              EllipseStatistics& out)
{
    out = EllipseStatistics{kMissingMeasurementValue, kMissingMeasurementValue, kMissingMeasurementValue,
                            kMissingMeasurementValue, kMissingMeasurementValue, kMissingMeasurementValue};

    if (corner1.x > corner2.x)
        std::swap(corner1.x, corner2.x);
    if (corner1.y < corner2.y)
        std::swap(corner1.y, corner2.y);
    EllipseBox box{};
    box.left = static_cast<double>(width) * corner1.x;
    box.right = static_cast<double>(width) * corner2.x;
    box.top = static_cast<double>(height) * corner2.y;
    box.bottom = static_cast<double>(height) * corner1.y;
    box.semiX = (box.right - box.left) / 2;
    box.semiY = (box.bottom - box.top) / 2;

    const bool calibrated = spacingX > 0 && spacingY > 0;
    const double semiAxisX = calibrated ? spacingX / 10 * box.semiX : box.semiX;
    const double semiAxisY = calibrated ? spacingY / 10 * box.semiY : box.semiY;
    // Ramanujan's second approximation; a box of one point has no perimeter rather than 0/0.
    const double axisSum = semiAxisX + semiAxisY;
    if (axisSum == 0) {
        out.perimeter = 0;
    } else {
        const double h3 = 3 * (semiAxisX - semiAxisY) * (semiAxisX - semiAxisY) / (axisSum * axisSum);
        out.perimeter = std::numbers::pi * axisSum * (1 + h3 / (10 + std::sqrt(4 - h3)));
    }
    out.area = std::numbers::pi * semiAxisX * semiAxisY;

    // The bounds test comes before any loop, in floating point, so that corners far outside the
    // image (or not numbers) examine nothing; a box reaching beyond the image or beyond the frame
    // actually lent counts as outside. A left or top edge between -1 and 0 passes, its first
    // column or row being 0.
    if (!frame.pixels || !(std::trunc(box.left) >= 0) || !(std::trunc(box.top) >= 0) || !(box.right <= width) ||
        !(box.right <= frame.frameWidth) || !(box.bottom <= height) || !(box.bottom <= frame.frameHeight) ||
        !(box.bottom > std::trunc(box.top)))
        return;
    // An ellipse without width or height has no pixel inside (and the inside test would divide by 0).
    if (!(box.semiX > 0) || !(box.semiY > 0))
        return;
    box.firstColumn = static_cast<std::int32_t>(box.left);
    box.endColumn = static_cast<std::int32_t>(std::ceil(box.right));
    box.firstRow = static_cast<std::int32_t>(box.top);
    box.endRow = static_cast<std::int32_t>(std::ceil(box.bottom));

    switch (frame.pixelFormat) {
    case 1:
    case kPixelFormat8:
        ComputePixelStatistics<Unsigned8Reader>(box, frame, out);
        break;
    case 2:
    case kPixelFormat16:
        ComputePixelStatistics<Unsigned16Reader>(box, frame, out);
        break;
    case kPixelFormatRGB:
        ComputePixelStatistics<ThreeByteMeanReader>(box, frame, out);
        break;
    case kPixelFormatSigned32:
        ComputePixelStatistics<Signed32Reader>(box, frame, out);
        break;
    default:
        break;
    }
}

}
