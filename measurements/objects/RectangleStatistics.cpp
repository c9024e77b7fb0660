// The rectangle's statistics: area and perimeter from its corners, then two passes over the pixels
// it covers, with the reader chosen once per call and the pixel loops templated on it. A pixel's
// weight is the part of it inside the rectangle, its column's share times its row's; only the first
// and last column and row can be covered in part, so each row is read as its two end pixels and
// the run of whole pixels between them, which needs no weight.
#include "measurements/objects/RectangleStatistics.h"

#include "measurements/MeasurementValues.h"
#include "measurements/objects/StoredPixelReaders.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace measurements {
namespace {

// The share of pixel `k` that the interval [start, end] covers along one axis. An interval that
// starts inside the pixel counts from its start to the pixel's far side.
double Coverage(std::int32_t k, double start, double end)
{
    if (start > k)
        return k + 1 - start;
    if (end <= k + 1)
        return end - k;
    return 1.0;
}

// Pixels [first, end) along one axis with the weights of the first and the last; those between
// are covered whole.
struct CoveredSpan {
    std::int32_t first = 0;
    std::int32_t end = 0;
    double firstWeight = 0;
    double lastWeight = 0;

    CoveredSpan(std::int32_t begin, std::int32_t stop, double start, double finish)
        : first(begin),
          end(stop),
          firstWeight(Coverage(begin, start, finish)),
          lastWeight(Coverage(stop - 1, start, finish))
    {
    }
    bool IsEmpty() const { return end <= first; }
    double Weight(std::int32_t k) const { return k == first ? firstWeight : k == end - 1 ? lastWeight : 1.0; }
    double TotalWeight() const
    {
        if (IsEmpty())
            return 0.0;
        if (end - first == 1)
            return firstWeight;
        return firstWeight + lastWeight + static_cast<double>(end - first - 2);
    }
};

// The columns and rows the rectangle covers.
struct CoveredPixels {
    CoveredSpan columns;
    CoveredSpan rows;
};

struct FirstPass {
    double weightedSum = 0;
    double weights = 0;
    // Over no pixel these stay beyond every value; over some they are the extremes of those values,
    // whatever range they lie in.
    std::int64_t minimum = std::numeric_limits<std::int64_t>::max();
    std::int64_t maximum = std::numeric_limits<std::int64_t>::min();
};

// Calls `visit(row, rowWeight)` for each covered row from the top, in the order both passes add
// up their pixels.
template <class Visit>
void ForEachCoveredRow(const CoveredPixels& covered, const unsigned char* pixels, std::int32_t rowLength, Visit visit)
{
    for (std::int32_t i = covered.rows.first; i < covered.rows.end; ++i)
        visit(pixels + static_cast<std::ptrdiff_t>(i) * rowLength, covered.rows.Weight(i));
}

template <class Reader>
FirstPass SumCovered(const CoveredPixels& covered, const unsigned char* pixels, std::int32_t rowLength)
{
    const CoveredSpan& columns = covered.columns;
    const std::int32_t last = columns.end - 1;
    const double rowColumnsWeight = columns.TotalWeight();
    FirstPass pass;
    ForEachCoveredRow(covered, pixels, rowLength, [&](const unsigned char* row, double rowWeight) {
        const std::int64_t firstValue = Reader::Read(row, columns.first);
        std::int64_t minimum = std::min(pass.minimum, firstValue);
        std::int64_t maximum = std::max(pass.maximum, firstValue);
        double rowSum = columns.firstWeight * static_cast<double>(firstValue);
        if (last > columns.first) {
            std::int64_t whole = 0;
            for (std::int32_t k = columns.first + 1; k < last; ++k) {
                const std::int64_t value = Reader::Read(row, k);
                minimum = value < minimum ? value : minimum;
                maximum = value > maximum ? value : maximum;
                whole += value;
            }
            const std::int64_t lastValue = Reader::Read(row, last);
            minimum = std::min(minimum, lastValue);
            maximum = std::max(maximum, lastValue);
            rowSum += static_cast<double>(whole) + columns.lastWeight * static_cast<double>(lastValue);
        }
        pass.weightedSum += rowWeight * rowSum;
        pass.weights += rowWeight * rowColumnsWeight;
        pass.minimum = minimum;
        pass.maximum = maximum;
    });
    return pass;
}

template <class Reader>
double SumWeightedSquaredDifferences(const CoveredPixels& covered, const unsigned char* pixels, std::int32_t rowLength,
                                     double mean)
{
    const CoveredSpan& columns = covered.columns;
    const std::int32_t last = columns.end - 1;
    const auto squared = [mean](std::int64_t value) {
        const double difference = static_cast<double>(value) - mean;
        return difference * difference;
    };
    double accumulated = 0;
    ForEachCoveredRow(covered, pixels, rowLength, [&](const unsigned char* row, double rowWeight) {
        double rowSum = columns.firstWeight * squared(Reader::Read(row, columns.first));
        if (last > columns.first) {
            double whole = 0;
            for (std::int32_t k = columns.first + 1; k < last; ++k)
                whole += squared(Reader::Read(row, k));
            rowSum += whole + columns.lastWeight * squared(Reader::Read(row, last));
        }
        accumulated += rowWeight * rowSum;
    });
    return accumulated;
}

template <class Reader>
void ComputePixelStatistics(const CoveredPixels& covered, const PixelStatisticsFrame& frame, RectangleStatistics& out)
{
    // A frame whose rows are shorter than its width is not read at all, nor one whose bytes end
    // before the last pixel of the box.
    if (frame.rowLength / Reader::kBytes < frame.frameWidth ||
        !frame.HoldsSamples(covered.columns.end, covered.rows.end, Reader::kBytes))
        return;
    const auto* pixels = static_cast<const unsigned char*>(frame.pixels);
    const FirstPass pass = SumCovered<Reader>(covered, pixels, frame.rowLength);
    if (!(pass.weights > 0))
        return;
    const double mean = pass.weightedSum / pass.weights;
    out.mean = mean;
    out.deviation =
        std::sqrt(SumWeightedSquaredDifferences<Reader>(covered, pixels, frame.rowLength, mean) / pass.weights);
    out.minimum = static_cast<double>(pass.minimum);
    out.maximum = static_cast<double>(pass.maximum);
}

}

void ComputeRectangleStatistics(const PixelStatisticsFrame& frame, zolib::Point2& corner1, zolib::Point2& corner2,
                                std::int32_t width, std::int32_t height, double spacingX, double spacingY,
                                RectangleStatistics& out)
{
    out = RectangleStatistics{kMissingMeasurementValue, kMissingMeasurementValue, kMissingMeasurementValue,
                              kMissingMeasurementValue, kMissingMeasurementValue, kMissingMeasurementValue};
    if (corner1.x > corner2.x)
        std::swap(corner1.x, corner2.x);
    if (corner1.y < corner2.y)
        std::swap(corner1.y, corner2.y);

    double extentY = std::fabs((corner2.y - corner1.y) * height);
    double extentX = std::fabs((corner1.x - corner2.x) * width);
    if (spacingX > 0 && spacingY > 0) {
        extentY = extentY * spacingY / 10;
        extentX = extentX * spacingX / 10;
    }
    out.perimeter = 2 * extentY + 2 * extentX;
    out.area = extentY * extentX;

    const double left = width * corner1.x;
    const double right = width * corner2.x;
    const double top = height * corner2.y;
    const double bottom = height * corner1.y;
    // The bounds test comes before any loop, in floating point, so that corners far outside the
    // image (or not numbers) read nothing; a rectangle reaching beyond the image, or beyond the
    // frame actually lent, counts as outside. A left or top edge between -1 and 0 passes, its first
    // column or row being 0.
    if (!frame.pixels || !(std::trunc(left) >= 0) || !(std::trunc(top) >= 0) || !(right <= width) ||
        !(right <= frame.frameWidth) || !(bottom <= height) || !(bottom <= frame.frameHeight) ||
        !(std::trunc(top) < height))
        return;
    const auto firstColumn = static_cast<std::int32_t>(left);
    const auto firstRow = static_cast<std::int32_t>(top);
    // Pixels from the first while before the far edge: up to its ceiling, never past the image.
    const auto endColumn = static_cast<std::int32_t>(std::ceil(right));
    const auto endRow = static_cast<std::int32_t>(std::ceil(bottom));
    const CoveredPixels covered{CoveredSpan(firstColumn, endColumn, left, right),
                                CoveredSpan(firstRow, endRow, top, bottom)};
    if (covered.columns.IsEmpty() || covered.rows.IsEmpty())
        return;

    // Other sample codes read nothing: no pixel statistics.
    WithBoxPixelReader(frame.pixelFormat, [&]<class Reader>(std::type_identity<Reader>) {
        ComputePixelStatistics<Reader>(covered, frame, out);
    });
}

}
