// The probe's statistics: the pixels of the circle's ellipse on the image the view shows (the
// output of a numbered bitmap view's graph, an image view's shown frame, a section's image), read
// as stored and given as the values the view shows.
#include "measurements/objects/CProbeToolTip.h"

#include "imagedata/Graph.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/LentFrame.h"
#include "measurements/objects/PixelStatisticsFrame.h"
#include "measurements/objects/StoredPixelReaders.h"
#include "measurements/objects/ValueFrameSource.h"
#include "views/base/CBaseView.h"
#include "views/bitmap/CBitmapView.h"
#include "views/image/CImageView.h"
#include "views/neighbours/Fusion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace {

using measurements::PixelStatisticsFrame;

// The pixels a view lends the probe, with the section mask that goes with them.
struct ProbePixels {
    measurements::LentFrame lent; // keeps a graph's frame alive while it is read
    PixelStatisticsFrame frame;
    const unsigned char* mask = nullptr; // one byte a pixel, `maskStride` bytes a row
    std::int32_t maskStride = 0;
    bool signedSamples = false; // a section of a signed pixel representation
};

// The depths the probe reads; the region statistics' byte codes 1 and 2 are no depth of a pixel.
bool IsProbedDepth(std::int32_t bitsPerPixel)
{
    using namespace measurements;
    return bitsPerPixel == kPixelFormat8 || bitsPerPixel == kPixelFormat16 || bitsPerPixel == kPixelFormatRGB ||
           bitsPerPixel == kPixelFormatSigned32;
}

bool DescribeSectionPixels(const measurements::SectionPixels& section, PixelStatisticsFrame& frame)
{
    const std::int64_t bitsPerPixel = std::int64_t{section.samplesPerPixel} * section.bitsAllocated;
    if (section.data == nullptr || section.width <= 0 || section.height <= 0 || bitsPerPixel <= 0 ||
        bitsPerPixel > std::numeric_limits<std::int32_t>::max())
        return false;
    // The section gives no byte count of its own: its rows, each at least as long as its pixels.
    if (std::int64_t{section.stride} < std::int64_t{section.width} * (bitsPerPixel / 8))
        return false;
    frame = PixelStatisticsFrame{
        section.data,   static_cast<std::int32_t>(bitsPerPixel),
        section.stride, section.width,
        section.height, static_cast<std::uint64_t>(section.stride) * static_cast<std::uint64_t>(section.height)};
    return true;
}

// The section's mask when it has one of the image's size.
void LendProbeSectionMask(const ISection& section, ProbePixels& pixels)
{
    measurements::SectionPixels mask;
    if (!measurements::GetSectionServices().GetSectionMask(section, mask) || mask.data == nullptr ||
        mask.width != pixels.frame.frameWidth || mask.height != pixels.frame.frameHeight || mask.samplesPerPixel != 1 ||
        mask.bitsAllocated != 8 || mask.stride < mask.width)
        return;
    pixels.mask = static_cast<const unsigned char*>(mask.data);
    pixels.maskStride = mask.stride;
}

// The pixels of the view as the probe reads them; false without.
bool LendProbePixels(CBaseView& view, bool withMask, ProbePixels& pixels)
{
    CBitmapView* bitmap = LabelView::AsBitmapView(&view);
    if (bitmap == nullptr)
        return false;
    const LabelView::Context context = LabelView::GetContext(&view);
    if (context == LabelView::Context::Section) {
        if (!measurements::IsViewDataLoaded(view))
            return false;
        measurements::SectionServices& sections = measurements::GetSectionServices();
        const ISection* section = sections.GetSectionOfView(view);
        measurements::SectionPixels data;
        if (section == nullptr || !sections.GetSectionPixels(*section, data) ||
            !DescribeSectionPixels(data, pixels.frame))
            return false;
        pixels.signedSamples = data.isSigned;
        if (withMask)
            LendProbeSectionMask(*section, pixels);
        return true;
    }
    if (context == LabelView::Context::None)
        return false;
    // An image view's graph still describes the last image until the shown one has loaded.
    if (context == LabelView::Context::Image &&
        (!LabelView::GetShownImage(&view) || !measurements::IsViewDataLoaded(view)))
        return false;
    ImageData::Graph* graph = bitmap->GetGraph(false);
    if (graph == nullptr)
        return false;
    // A numbered bitmap view shows its graph's output; an image view the frame it shows.
    pixels.lent = measurements::DescribeLentFrame(
        context == LabelView::Context::NumberedBitmap ? graph->GetOutputFrame() : graph->GetSourceSideFrame());
    pixels.frame = pixels.lent.GetStatisticsFrame();
    return pixels.frame.pixels != nullptr;
}

struct ProbeEllipse {
    double x0, y0, x1, y1;
    double centreX, centreY;
    double a, b;
};

struct ProbeExtremes {
    std::int64_t minimum = std::numeric_limits<std::int64_t>::max();
    std::int64_t maximum = std::numeric_limits<std::int64_t>::min();
    std::int64_t sum = 0;
    std::int64_t count = 0;
    bool masked = false; // a counted pixel lay outside the mask
};

// The tested coordinate of the first column or row lies a tenth inside the ellipse's edge, so a
// circle that starts just past a pixel's corner still takes that pixel.
double FirstTestedCoordinate(double from, double to, std::int32_t first)
{
    return from + 0.1 < to ? from + 0.1 : static_cast<double>(first);
}

template <class Reader, bool Masked>
ProbeExtremes CountProbeEllipse(const PixelStatisticsFrame& frame, const ProbePixels& pixels,
                                const ProbeEllipse& ellipse, std::int32_t firstColumn, std::int32_t endColumn,
                                std::int32_t firstRow, std::int32_t endRow)
{
    // Each column's share of the ellipse test is the same on every row.
    std::vector<double> columnTerms(static_cast<std::size_t>(endColumn - firstColumn));
    const double aa = ellipse.a * ellipse.a;
    const double bb = ellipse.b * ellipse.b;
    for (std::int32_t c = firstColumn; c < endColumn; ++c) {
        const double x = c == firstColumn ? FirstTestedCoordinate(ellipse.x0, ellipse.x1, c) : static_cast<double>(c);
        const double dx = x - ellipse.centreX;
        columnTerms[static_cast<std::size_t>(c - firstColumn)] = dx * dx / aa;
    }
    ProbeExtremes extremes;
    const auto* base = static_cast<const unsigned char*>(frame.pixels);
    const std::size_t columns = columnTerms.size();
    const double* __restrict terms = columnTerms.data();
    for (std::int32_t l = firstRow; l < endRow; ++l) {
        const double y = l == firstRow ? FirstTestedCoordinate(ellipse.y0, ellipse.y1, l) : static_cast<double>(l);
        const double dy = y - ellipse.centreY;
        const double rowTerm = dy * dy / bb;
        const unsigned char* row = base + static_cast<std::ptrdiff_t>(l) * frame.rowLength;
        const unsigned char* maskRow = nullptr;
        if constexpr (Masked)
            maskRow = pixels.mask + static_cast<std::ptrdiff_t>(l) * pixels.maskStride;
        std::int64_t minimum = extremes.minimum;
        std::int64_t maximum = extremes.maximum;
        std::int64_t sum = 0;
        std::int64_t count = 0;
        for (std::size_t i = 0; i < columns; ++i) {
            if (!(terms[i] + rowTerm <= 1.0))
                continue;
            const auto column = static_cast<std::int32_t>(firstColumn + static_cast<std::int32_t>(i));
            if constexpr (Masked) {
                if (maskRow[column] == 0) {
                    extremes.masked = true;
                    return extremes;
                }
            }
            const std::int64_t value = Reader::Read(row, column);
            minimum = std::min(minimum, value);
            maximum = std::max(maximum, value);
            sum += value;
            ++count;
        }
        extremes.minimum = minimum;
        extremes.maximum = maximum;
        extremes.sum += sum;
        extremes.count += count;
    }
    return extremes;
}

}

bool CProbeToolTip::ComputeStatistics(POINT point, CBaseView& view, bool fused)
{
    m_values.clear();
    CBaseView* source = &view;
    if (fused) {
        views::FusionServices& fusion = views::GetFusionServices();
        CBaseView* fusedView = fusion.IsFusionView(view) ? fusion.GetFusedView(view) : nullptr;
        if (fusedView == nullptr)
            return false;
        source = fusedView;
    }
    const std::int32_t diameter = GetDiameter(view);
    if (diameter <= 0)
        return false;
    ProbePixels pixels;
    if (!LendProbePixels(*source, fused, pixels))
        return false;
    const PixelStatisticsFrame& frame = pixels.frame;
    if (!IsProbedDepth(frame.pixelFormat))
        return false;
    const std::int32_t width = frame.frameWidth;
    const std::int32_t height = frame.frameHeight;

    const std::int32_t r = diameter / 2;
    const zolib::Point2 first = LabelView::ClientToImage(
        &view, zolib::Point2{static_cast<double>(point.x - r), static_cast<double>(point.y - r)});
    const zolib::Point2 second = LabelView::ClientToImage(
        &view, zolib::Point2{static_cast<double>(point.x + r), static_cast<double>(point.y + r)});
    ProbeEllipse ellipse{};
    ellipse.x0 = std::min(first.x, second.x) * width;
    ellipse.x1 = std::max(first.x, second.x) * width;
    ellipse.y0 = std::min(first.y, second.y) * height;
    ellipse.y1 = std::max(first.y, second.y) * height;
    ellipse.centreX = (ellipse.x0 + ellipse.x1) / 2;
    ellipse.centreY = (ellipse.y0 + ellipse.y1) / 2;
    ellipse.a = (ellipse.x1 - ellipse.x0) / 2;
    ellipse.b = (ellipse.y1 - ellipse.y0) / 2;
    const double corners[] = {ellipse.x0, ellipse.x1, ellipse.y0, ellipse.y1};
    if (!std::all_of(std::begin(corners), std::end(corners), [](double v) { return std::isfinite(v); }))
        return false;
    // Corners beyond any image lie off it; the pixel indices below could not hold them.
    if (!std::all_of(std::begin(corners), std::end(corners), [](double v) { return std::fabs(v) < 1e9; }))
        return true;

    const auto firstColumn = static_cast<std::int32_t>(std::trunc(ellipse.x0));
    const auto firstRow = static_cast<std::int32_t>(std::trunc(ellipse.y0));
    const auto lastColumn = static_cast<std::int32_t>(std::trunc(ellipse.x1));
    const auto lastRow = static_cast<std::int32_t>(std::trunc(ellipse.y1));
    // Part of the circle off the image: the values of the part inside would mislead.
    if (firstColumn < 0 || firstRow < 0 || lastColumn >= width || lastRow >= height)
        return true;
    // Columns c < x1 and rows l < y1.
    const std::int32_t endColumn = static_cast<double>(lastColumn) < ellipse.x1 ? lastColumn + 1 : lastColumn;
    const std::int32_t endRow = static_cast<double>(lastRow) < ellipse.y1 ? lastRow + 1 : lastRow;

    const auto centreColumn = static_cast<std::int32_t>(std::trunc(ellipse.centreX));
    const auto centreRow = static_cast<std::int32_t>(std::trunc(ellipse.centreY));
    // A circle smaller than a pixel reads the pixel under its centre.
    const bool subPixel = endColumn <= firstColumn || endRow <= firstRow;
    ProbeExtremes extremes;
    bool held = false;
    const auto readCircle = [&]<class Reader>(std::type_identity<Reader>) {
        // Bytes that stop short of the pixels read, or rows shorter than their pixels, are no
        // image to show values of.
        if (!frame.HoldsSamples(subPixel ? centreColumn + 1 : endColumn, subPixel ? centreRow + 1 : endRow,
                                Reader::kBytes) ||
            static_cast<std::int64_t>(frame.rowLength) < std::int64_t{width} * Reader::kBytes)
            return;
        held = true;
        if (!subPixel)
            extremes = pixels.mask != nullptr ? CountProbeEllipse<Reader, true>(frame, pixels, ellipse, firstColumn,
                                                                                endColumn, firstRow, endRow)
                                              : CountProbeEllipse<Reader, false>(frame, pixels, ellipse, firstColumn,
                                                                                 endColumn, firstRow, endRow);
        if (extremes.masked || extremes.count > 0)
            return;
        // No pixel counted: the one under the centre stands for the circle.
        const auto* row =
            static_cast<const unsigned char*>(frame.pixels) + static_cast<std::ptrdiff_t>(centreRow) * frame.rowLength;
        extremes.minimum = extremes.maximum = extremes.sum = Reader::Read(row, centreColumn);
        extremes.count = 1;
    };
    if (pixels.signedSamples && frame.pixelFormat == measurements::kPixelFormat16)
        readCircle(std::type_identity<measurements::StoredValueReader<std::int16_t>>{});
    else
        measurements::WithBoxPixelReader(frame.pixelFormat, readCircle);
    if (!held)
        return false;
    // Outside the fused volume there is nothing to read.
    if (extremes.masked)
        return true;

    const double minimum = source->RescaleValue(static_cast<double>(extremes.minimum));
    const double maximum = source->RescaleValue(static_cast<double>(extremes.maximum));
    const double mean = source->RescaleValue(static_cast<double>(extremes.sum) / static_cast<double>(extremes.count));
    const std::pair<std::int32_t, double> shown[] = {{kMinimumKey, minimum}, {kMaximumKey, maximum}, {kMeanKey, mean}};
    for (const auto& [key, value] : shown) {
        const std::wstring text = source->FormatPixelValue(value, false, 2, key == kMeanKey, false);
        SetMeasurementValue(m_values, key, value, text.c_str(), nullptr);
    }
    return true;
}
