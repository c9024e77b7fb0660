// The density profile's curve: the view's pixels along the line, one sample per pixel of the major
// axis, as modality values (SUV while the view shows SUV), with their statistics, handed to the
// windows of the views that show the same slab.
#include "measurements/objects/CMeasurementDensityProfile.h"

#include "measurements/objects/CMeasurementDensityProfileWnd.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/LentFrame.h"
#include "measurements/objects/PixelStatisticsFrame.h"
#include "measurements/objects/ShownValueConverter.h"
#include "measurements/objects/StoredPixelReaders.h"
#include "measurements/objects/ValueFrameSource.h"
#include "objectmodel/Image.h"
#include "objectmodel/SuvConverter.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"
#include "workspace/segments/CSegment.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

// The samples are read straight into the last window that is to show them, so that handing the
// curve over copies it only to the others; with no such window into the curve's own vector.
struct CMeasurementDensityProfile::Curve {
    std::vector<double> own;
    std::vector<double>* samples = &own;
    double minimum = kNoMinimum;
    double maximum = kNoMaximum;
    double mean = kNoMean;
    double deviation = kNoDeviation;
};

namespace {

// The line in pixel positions, truncated toward zero, and the axis it is sampled along.
struct PixelLine {
    std::int64_t x0 = 0;
    std::int64_t y0 = 0;
    std::int64_t x1 = 0;
    std::int64_t y1 = 0;
    bool alongX = true;
};

// Stored value to shown value: the view's rescale, then SUV while the view shows it.
class ValueConversion {
public:
    explicit ValueConversion(CBaseView* view) : m_view(view)
    {
        if (view == nullptr)
            return;
        // Asked once what the converter makes of 1, the factor every sample is multiplied by
        // (its conversion is a product, and 1 while it shows no SUV).
        m_converted = measurements::AskShownConverter(
            *view, [this](odm::SuvConverter& converter) { m_factor = converter.ToSuv(1.0); });
        if (!m_converted)
            return;
        // An image view's rescale is linear: its slope and intercept once, not per sample.
        m_imageView = dynamic_cast<CImageView*>(view);
        if (m_imageView != nullptr) {
            m_slope = m_imageView->RescaleValue(1.0, true, false);
            m_intercept = m_imageView->RescaleValue(0.0, false, true);
        }
    }

    // Every stored value of the samples to its shown value; with `skipOutside` the samples outside
    // the image stay as they are.
    void Apply(std::vector<double>& samples, bool skipOutside) const
    {
        if (!m_converted)
            return;
        for (double& sample : samples) {
            if (skipOutside && sample == CMeasurementDensityProfile::kOutsideSample)
                continue;
            const double modality =
                m_imageView != nullptr ? m_slope * sample + m_intercept : m_view->RescaleValue(sample);
            sample = m_factor * modality;
        }
    }

private:
    CBaseView* m_view = nullptr;
    bool m_converted = false;
    CImageView* m_imageView = nullptr;
    double m_slope = 1.0;
    double m_intercept = 0.0;
    double m_factor = 1.0;
};

// The extremes, sum and count of the samples inside the image.
struct SampleSums {
    double minimum = std::numeric_limits<double>::infinity();
    double maximum = -std::numeric_limits<double>::infinity();
    double sum = 0;
    std::size_t count = 0;

    void Add(double value)
    {
        minimum = std::min(minimum, value);
        maximum = std::max(maximum, value);
        sum += value;
        ++count;
    }
};

// The quotient rounded down, for a positive divisor.
std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

// One sample per position of the major axis from the start to the end, both included. The other
// coordinate is the point of the line through both ends at that position, truncated toward zero:
// after k of E steps it is trunc((c0 E + k d) / E), kept exactly as a quotient rounded down and its
// remainder, which each step moves on by d / E without a division.
template <class Reader, bool kCheckBounds>
void ReadSamplesAlong(const PixelLine& line, const unsigned char* pixels, std::int32_t rowLength, std::int64_t width,
                      std::int64_t height, const ValueConversion& convert, std::vector<double>& samples,
                      SampleSums& sums)
{
    const std::int64_t start = line.alongX ? line.x0 : line.y0;
    const std::int64_t end = line.alongX ? line.x1 : line.y1;
    const std::int64_t crossStart = line.alongX ? line.y0 : line.x0;
    const std::int64_t crossEnd = line.alongX ? line.y1 : line.x1;
    const std::int64_t steps = end >= start ? end - start : start - end;
    const std::int64_t step = end >= start ? 1 : -1;
    const std::int64_t crossExtent = crossEnd - crossStart;
    const std::int64_t crossStep = steps > 0 ? FloorDivide(crossExtent, steps) : 0;
    const std::int64_t remainderStep = steps > 0 ? crossExtent - crossStep * steps : 0;
    samples.resize(static_cast<std::size_t>(steps) + 1);
    double* out = samples.data();
    std::int64_t along = start;
    std::int64_t quotient = crossStart;
    std::int64_t remainder = 0;
    for (std::int64_t k = 0; k <= steps; ++k) {
        // Rounded down, then toward zero.
        const std::int64_t cross = quotient + (quotient < 0 && remainder != 0 ? 1 : 0);
        const std::int64_t x = line.alongX ? along : cross;
        const std::int64_t y = line.alongX ? cross : along;
        if (kCheckBounds && (x < 0 || x >= width || y < 0 || y >= height)) {
            out[k] = CMeasurementDensityProfile::kOutsideSample;
        } else {
            const unsigned char* row = pixels + static_cast<std::ptrdiff_t>(y) * rowLength;
            out[k] = static_cast<double>(Reader::Read(row, static_cast<std::int32_t>(x)));
        }
        along += step;
        quotient += crossStep;
        remainder += remainderStep;
        if (remainder >= steps && steps > 0) {
            remainder -= steps;
            ++quotient;
        }
    }
    // Converted and gathered in passes of their own: a loop that only reads keeps its counters in
    // registers and more of its reads, each of another row, under way at once.
    convert.Apply(samples, kCheckBounds);
    SampleSums gathered;
    for (const double value : samples) {
        if (!kCheckBounds || value != CMeasurementDensityProfile::kOutsideSample)
            gathered.Add(value);
    }
    sums = gathered;
}

// A line whose two ends lie in the image lies in it all along: its samples need no bounds test.
template <class Reader>
void ReadSamples(const PixelLine& line, const unsigned char* pixels, std::int32_t rowLength, std::int64_t width,
                 std::int64_t height, const ValueConversion& convert, std::vector<double>& samples, SampleSums& sums)
{
    const auto inside = [&](std::int64_t x, std::int64_t y) { return x >= 0 && x < width && y >= 0 && y < height; };
    if (inside(line.x0, line.y0) && inside(line.x1, line.y1))
        ReadSamplesAlong<Reader, false>(line, pixels, rowLength, width, height, convert, samples, sums);
    else
        ReadSamplesAlong<Reader, true>(line, pixels, rowLength, width, height, convert, samples, sums);
}

// False for a format the profile does not read.
bool ReadSamplesOfFormat(const PixelLine& line, const void* pixels, std::int32_t format, std::int32_t rowLength,
                         bool isSigned, std::int64_t width, std::int64_t height, const ValueConversion& convert,
                         std::vector<double>& samples, SampleSums& sums)
{
    using namespace measurements;
    const auto* bytes = static_cast<const unsigned char*>(pixels);
    switch (format) {
    case 1:
    case kPixelFormat8:
        if (isSigned)
            ReadSamples<StoredValueReader<std::int8_t>>(line, bytes, rowLength, width, height, convert, samples, sums);
        else
            ReadSamples<StoredValueReader<std::uint8_t>>(line, bytes, rowLength, width, height, convert, samples, sums);
        return true;
    case 2:
    case kPixelFormat16:
        if (isSigned)
            ReadSamples<StoredValueReader<std::int16_t>>(line, bytes, rowLength, width, height, convert, samples, sums);
        else
            ReadSamples<StoredValueReader<std::uint16_t>>(line, bytes, rowLength, width, height, convert, samples,
                                                          sums);
        return true;
    case kPixelFormatRGB:
        if (isSigned)
            ReadSamples<SignedThreeByteMeanReader>(line, bytes, rowLength, width, height, convert, samples, sums);
        else
            ReadSamples<ThreeByteMeanReader>(line, bytes, rowLength, width, height, convert, samples, sums);
        return true;
    default:
        return false;
    }
}

// Minimum, maximum, mean and population deviation of the samples inside the image.
void ComputeCurveStatistics(const std::vector<double>& samples, const SampleSums& sums, double& minimum,
                            double& maximum, double& mean, double& deviation)
{
    if (sums.count == 0)
        return;
    const double average = sums.sum / static_cast<double>(sums.count);
    double squares = 0;
    if (sums.count == samples.size()) {
        for (const double sample : samples)
            squares += (sample - average) * (sample - average);
    } else {
        for (const double sample : samples) {
            if (sample != CMeasurementDensityProfile::kOutsideSample)
                squares += (sample - average) * (sample - average);
        }
    }
    minimum = sums.minimum;
    maximum = sums.maximum;
    mean = average;
    deviation = std::sqrt(squares / static_cast<double>(sums.count));
}

// The slab a view shows: mode 0 without a segment, the thickness only with a slab.
struct ShownSlab {
    std::int32_t mode = 0;
    double thickness = -1;

    bool operator==(const ShownSlab&) const = default;
};

ShownSlab SlabOf(const CSegment& segment)
{
    ShownSlab slab;
    slab.mode = segment.GetSlabMode();
    if (slab.mode != 0)
        slab.thickness = segment.GetSlabThickness();
    return slab;
}

ShownSlab SlabOfView(const CBaseView* view)
{
    const CSegment* segment = view != nullptr ? view->GetSegment() : nullptr;
    return segment != nullptr ? SlabOf(*segment) : ShownSlab{};
}

// A dirty entry receives the curve of a view showing its own view's slab; an entry of a view
// without a segment receives every curve.
bool Receives(const CMeasurementDensityProfile::GraphWindowEntry& entry, const ShownSlab& slab)
{
    if (entry.dirty == 0 || !CMeasurementDensityProfile::IsEntryLive(entry))
        return false;
    const CSegment* segment = entry.view != nullptr ? entry.view->GetSegment() : nullptr;
    return segment == nullptr || SlabOf(*segment) == slab;
}
}

bool CMeasurementDensityProfile::ComputeProfile(const void* pixels, std::int32_t format, std::int32_t rowLength,
                                                bool isSigned, CBaseView* view, std::int32_t flags)
{
    if (GetPointCount() != 2)
        return false;
    zolib::Point3 start;
    zolib::Point3 end;
    std::int32_t width = 0;
    std::int32_t height = 0;
    double spacingX = 0;
    double spacingY = 0;
    if (!GetPointByIndex(0, view, start, flags) || !GetPointByIndex(1, view, end, flags) ||
        !GetImageSize(view, 0, width, height, spacingX, spacingY) || width <= 0 || height <= 0)
        return false;

    Curve curve;
    const ShownSlab slab = SlabOfView(view);
    const auto last = std::find_if(m_graphWindows.rbegin(), m_graphWindows.rend(), [&](const GraphWindowEntry& entry) {
        return entry.window && Receives(entry, slab);
    });
    if (last != m_graphWindows.rend())
        curve.samples = &last->window->GetSamples();
    SampleSums sums;
    // Pixel positions before truncation: stored points far outside the image (or no numbers at
    // all) would make millions of samples, or positions no integer holds; such a line gives no
    // curve, as missing pixels do.
    const double x0 = width * start.x;
    const double y0 = height * start.y;
    const double x1 = width * end.x;
    const double y1 = height * end.y;
    const bool alongX = std::fabs(end.x - start.x) > std::fabs(end.y - start.y);
    const double extent = alongX ? std::fabs(x1 - x0) : std::fabs(y1 - y0);
    const double limit = static_cast<double>(kMaximumExtentInImageSides) * std::max(width, height);
    constexpr double kLargestPosition = std::numeric_limits<std::int32_t>::max();
    const bool readable = extent <= limit && std::fabs(x0) < kLargestPosition && std::fabs(y0) < kLargestPosition &&
                          std::fabs(x1) < kLargestPosition && std::fabs(y1) < kLargestPosition;
    if (pixels != nullptr && readable) {
        const PixelLine line{static_cast<std::int64_t>(x0), static_cast<std::int64_t>(y0),
                             static_cast<std::int64_t>(x1), static_cast<std::int64_t>(y1), alongX};
        // A lent frame bounds the reads by its own size.
        const std::int64_t readWidth = m_lentWidth >= 0 ? std::min(width, m_lentWidth) : width;
        const std::int64_t readHeight = m_lentHeight >= 0 ? std::min(height, m_lentHeight) : height;
        const ValueConversion convert(view);
        if (!ReadSamplesOfFormat(line, pixels, format, rowLength, isSigned, readWidth, readHeight, convert,
                                 *curve.samples, sums))
            curve.samples->clear();
    } else {
        curve.samples->clear();
    }
    ComputeCurveStatistics(*curve.samples, sums, curve.minimum, curve.maximum, curve.mean, curve.deviation);
    DistributeCurve(curve, view);
    return true;
}

void CMeasurementDensityProfile::MarkGraphWindowsDirty()
{
    for (GraphWindowEntry& entry : m_graphWindows)
        entry.dirty = 1;
}

void CMeasurementDensityProfile::DistributeCurve(Curve& curve, CBaseView* view)
{
    const ShownSlab slab = SlabOfView(view);
    for (GraphWindowEntry& entry : m_graphWindows) {
        if (!Receives(entry, slab))
            continue;
        if (entry.window) {
            // A copy into what the window holds reuses its storage when the sizes match.
            if (&entry.window->GetSamples() != curve.samples)
                entry.window->GetSamples() = *curve.samples;
            entry.window->SetValues(curve.minimum, curve.maximum, curve.mean, curve.deviation);
        }
        entry.dirty = 0;
    }
}

bool CMeasurementDensityProfile::ComputeProfileForView(CBaseView* view, std::int32_t /*argument*/, std::int32_t flags)
{
    measurements::LentFrame lent;
    if (view != nullptr && IsBoundToView(view)) {
        // A cross-section's graph lends its only frame.
        lent = measurements::LendFrame(*this, view, false, 0);
    } else if (view != nullptr && !measurements::IsViewDataLoaded(*view)) {
        // Still loading: no pixels yet, and no failed source either.
        ClearNoPixelSource();
    } else if (auto* imageView = dynamic_cast<CImageView*>(view);
               imageView != nullptr && imageView->GetCurrentImage()) {
        // Lending marks the source missing when the view has no graph.
        ClearNoPixelSource();
        lent = measurements::LendFrame(*this, view, false, imageView->GetCurrentFrame());
    } else if (LabelView::IsSectionView(view)) {
        lent = measurements::LendSectionFrame(*this, *view);
    }
    const void* pixels = lent.GetPixels();
    m_lentWidth = pixels != nullptr ? lent.width : -1;
    m_lentHeight = pixels != nullptr ? lent.height : -1;
    const bool computed = ComputeProfile(pixels, lent.pixelFormat, lent.rowLength, false, view, flags);
    m_lentWidth = -1;
    m_lentHeight = -1;
    return computed;
}
