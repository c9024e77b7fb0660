// The ellipse's statistics: the analytic area and perimeter from the semi-axes, then two passes over
// the pixels inside the ellipse, with the reader chosen once per call and the pixel loops templated
// on it. Each row's inside pixels are found as one run, so the loops over them test nothing; the
// runs hold exactly the pixels that testing every pixel of the box would accept.
#include "measurements/objects/EllipseStatistics.h"

#include "measurements/MeasurementValues.h"
#include "measurements/objects/StoredPixelReaders.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <utility>

namespace measurements {
namespace {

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
    // The column's signed share before squaring; it never decreases as x grows.
    double ColumnShare(double x) const { return (x - left - semiX) / semiX; }
    bool IsInside(double x, double rowTerm) const
    {
        const double t = ColumnShare(x);
        return t * t + rowTerm <= 1.0;
    }
};

// Columns [begin, end) of a row.
struct ColumnRun {
    std::int32_t begin;
    std::int32_t end;
};

std::int32_t ClampedColumn(double column, std::int32_t lowest, std::int32_t highest)
{
    if (!(column >= lowest))
        return lowest;
    if (!(column <= highest))
        return highest;
    return static_cast<std::int32_t>(column);
}

// The inside columns of a row after its first column, found without testing each one but exactly
// the columns the per-pixel test accepts. As the column grows, its share never decreases, so its
// square (rounded as computed) never increases while the share is negative and never decreases
// after: the accepted columns form one run around the first column m whose share is not negative.
// An estimate from the ellipse equation places each end of the run, and the per-pixel test moves it
// to the exact end.
ColumnRun InsideColumnsAfterTheFirst(const EllipseBox& box, double rowTerm)
{
    const std::int32_t first = box.firstColumn + 1;
    const std::int32_t end = box.endColumn;
    if (first >= end)
        return {end, end};
    const auto inside = [&](std::int32_t column) { return box.IsInside(static_cast<double>(column), rowTerm); };
    const double centre = box.left + box.semiX;
    std::int32_t middle = ClampedColumn(std::ceil(centre), first, end);
    while (middle > first && box.ColumnShare(middle - 1) >= 0)
        --middle;
    while (middle < end && box.ColumnShare(middle) < 0)
        ++middle;
    const bool leftHalf = middle > first && inside(middle - 1);
    const bool rightHalf = middle < end && inside(middle);
    if (!leftHalf && !rightHalf)
        return {end, end};
    const double halfWidth = box.semiX * std::sqrt(std::fmax(0.0, 1.0 - rowTerm));
    ColumnRun run{middle, middle};
    if (leftHalf) {
        run.begin = ClampedColumn(std::ceil(centre - halfWidth), first, middle - 1);
        while (run.begin > first && inside(run.begin - 1))
            --run.begin;
        while (!inside(run.begin))
            ++run.begin;
    }
    if (rightHalf) {
        std::int32_t last = ClampedColumn(std::floor(centre + halfWidth), middle, end - 1);
        while (last < end - 1 && inside(last + 1))
            ++last;
        while (!inside(last))
            --last;
        run.end = last + 1;
    }
    return run;
}

// Calls `visit(row, begin, end)` for the runs of inside pixels, row by row from the top and left to
// right in each row: the order in which both passes add up their pixels.
template <class Visit>
void ForEachInsideRun(const EllipseBox& box, const unsigned char* pixels, std::int32_t rowLength, Visit visit)
{
    for (std::int32_t j = box.firstRow; j < box.endRow; ++j) {
        const unsigned char* row = pixels + static_cast<std::ptrdiff_t>(j) * rowLength;
        const double rowTerm = box.RowTerm(j);
        if (box.IsInside(box.SampleX(box.firstColumn), rowTerm))
            visit(row, box.firstColumn, box.firstColumn + 1);
        const ColumnRun run = InsideColumnsAfterTheFirst(box, rowTerm);
        if (run.begin < run.end)
            visit(row, run.begin, run.end);
    }
}

struct PixelCounts {
    std::int64_t count = 0;
    std::int64_t sum = 0;
    // Over no pixel these stay beyond every value; over some they are the extremes of those values,
    // whatever range they lie in.
    std::int64_t minimum = std::numeric_limits<std::int64_t>::max();
    std::int64_t maximum = std::numeric_limits<std::int64_t>::min();
};

template <class Reader>
PixelCounts CountInside(const EllipseBox& box, const unsigned char* pixels, std::int32_t rowLength)
{
    PixelCounts counts;
    ForEachInsideRun(box, pixels, rowLength, [&](const unsigned char* row, std::int32_t begin, std::int32_t end) {
        std::int64_t sum = 0;
        std::int64_t minimum = counts.minimum;
        std::int64_t maximum = counts.maximum;
        for (std::int32_t i = begin; i < end; ++i) {
            const std::int64_t value = Reader::Read(row, i);
            minimum = value < minimum ? value : minimum;
            maximum = value > maximum ? value : maximum;
            sum += value;
        }
        counts.count += end - begin;
        counts.sum += sum;
        counts.minimum = minimum;
        counts.maximum = maximum;
    });
    return counts;
}

template <class Reader>
double SumSquaredDifferences(const EllipseBox& box, const unsigned char* pixels, std::int32_t rowLength, double mean)
{
    double accumulated = 0.0;
    ForEachInsideRun(box, pixels, rowLength, [&](const unsigned char* row, std::int32_t begin, std::int32_t end) {
        for (std::int32_t i = begin; i < end; ++i) {
            const double difference = static_cast<double>(Reader::Read(row, i)) - mean;
            accumulated += difference * difference;
        }
    });
    return accumulated;
}

template <class Reader>
void ComputePixelStatistics(const EllipseBox& box, const PixelStatisticsFrame& frame, EllipseStatistics& out)
{
    // A frame whose rows are shorter than its width is not read at all, nor one whose bytes end
    // before the last pixel of the box.
    if (frame.rowLength / Reader::kBytes < frame.frameWidth ||
        !frame.HoldsSamples(box.endColumn, box.endRow, Reader::kBytes))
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

void ComputeEllipseStatistics(const PixelStatisticsFrame& frame, zolib::Point2& corner1, zolib::Point2& corner2,
                              std::int32_t width, std::int32_t height, double spacingX, double spacingY,
                              EllipseStatistics& out)
{
    out = EllipseStatistics{kMissingMeasurementValue, kMissingMeasurementValue, kMissingMeasurementValue,
                            kMissingMeasurementValue, kMissingMeasurementValue, kMissingMeasurementValue};
    // Corners read from a stored item may be no numbers or infinite: such a box has no shape at all,
    // so not even its area and perimeter are given.
    if (!std::isfinite(corner1.x) || !std::isfinite(corner1.y) || !std::isfinite(corner2.x) ||
        !std::isfinite(corner2.y))
        return;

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

    // Other sample codes read nothing: no pixel statistics.
    WithBoxPixelReader(frame.pixelFormat, [&]<class Reader>(std::type_identity<Reader>) {
        ComputePixelStatistics<Reader>(box, frame, out);
    });
}

}
