// The segmentation tool's threshold mask: built over the view's current image or section and
// painted in the segmentation colour over the pixels it covers.
#include "measurements/tools/CRoiSegmentationTool.h"

#include "app/core/CViewContext.h"
#include "core/geometry/Bitmap.h"
#include "core/geometry/SampleRangeMarks.h"
#include "imagedata/DICOM.h"
#include "imagedata/Graph.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/LabelViewQueries.h"
#include "objectmodel/Image.h"
#include "platform/base/BitmapInfo.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageBox.h"
#include "settings/GeneralColourSettings.h"
#include "views/bitmap/CBitmapView.h"
#include "views/image/ImageViewMessages.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

// Named apart: the library compiles its sources in batches, where another file's helpers of the
// same names would meet these.
namespace segmentationmask {
namespace {

using Vector = ImageData::Graph::Vector;

// The byte the mask holds over a pixel in the threshold range.
constexpr std::uint8_t kMasked = 255;

// One side of the mask for `pixels` pixels of `samples` samples each: rounded up to a multiple
// of four, so that the mask's rows are a DIB's rows as they stand. 0 when the side does not fit
// the mask's 16-bit sides.
int MaskSide(std::int64_t pixels, std::int64_t samples)
{
    constexpr std::int64_t kLargest = std::numeric_limits<std::int16_t>::max() / 4 * 4;
    if (pixels < 1 || samples < 1 || pixels > kLargest || samples > kLargest)
        return 0;
    const std::int64_t side = (pixels * samples + 3) / 4 * 4;
    return side <= kLargest ? static_cast<int>(side) : 0;
}

// The converted thresholds as the stored values they admit: a stored value v lies in the range
// when low <= v <= high, so the lower bound rounds up and the upper one down. A bound beyond the
// int range is held at its end; a bound that is not a number (a conversion by a slope of 0)
// admits nothing.
struct StoredRange {
    std::int32_t low = 1;
    std::int32_t high = 0;
};

std::int32_t ClampedBound(double value)
{
    return static_cast<std::int32_t>(std::clamp(value, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                                static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

StoredRange ToStoredRange(double low, double high)
{
    if (std::isnan(low) || std::isnan(high))
        return {};
    return StoredRange{ClampedBound(std::ceil(low)), ClampedBound(std::floor(high))};
}

// The section's samples over the mask, signed or not as the section says; 8- and 16-bit samples
// only, rows that the stride cannot hold are left out.
void MarkSectionSamples(const measurements::SectionPixels& pixels, StoredRange range, zolib::Bitmap& mask)
{
    if (pixels.data == nullptr || range.low > range.high || (pixels.bitsAllocated != 8 && pixels.bitsAllocated != 16))
        return;
    const std::int64_t sampleBytes = pixels.bitsAllocated / 8;
    const int width =
        static_cast<int>(std::min<std::int64_t>(std::int64_t{pixels.width} * pixels.samplesPerPixel, mask.GetWidth()));
    const int height = std::min(pixels.height, mask.GetHeight());
    if (width < 1 || height < 1 || pixels.stride < width * sampleBytes)
        return;
    const auto* rows = static_cast<const std::uint8_t*>(pixels.data);
    const auto stride = static_cast<std::size_t>(pixels.stride);
    const auto maskStride = static_cast<std::size_t>(mask.GetWidth());
    std::uint8_t* out = mask.GetPixels();
    if (sampleBytes == 1 && pixels.isSigned)
        zolib::MarkSampleRange<std::int8_t>(rows, stride, width, height, range.low, range.high, out, maskStride,
                                            kMasked);
    else if (sampleBytes == 1)
        zolib::MarkSampleRange<std::uint8_t>(rows, stride, width, height, range.low, range.high, out, maskStride,
                                             kMasked);
    else if (pixels.isSigned)
        zolib::MarkSampleRange<std::int16_t>(rows, stride, width, height, range.low, range.high, out, maskStride,
                                             kMasked);
    else
        zolib::MarkSampleRange<std::uint16_t>(rows, stride, width, height, range.low, range.high, out, maskStride,
                                              kMasked);
}

// A colour as a DIB's colour table holds it: blue first.
RGBQUAD ToTableEntry(COLORREF colour)
{
    return RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
}

// Draws the 8-bit rows of `width` pixels (each padded to a multiple of four bytes, as a DIB's
// rows are) onto the destination rectangle in two
// stretches that change only entry 255 of the colour table: first the covered pixels turn black
// (destination AND NOT white), then they take the colour (OR), so they end exactly the colour
// and every other pixel keeps its value.
void PaintCovered(CDC& dc, const RECT& target, const std::uint8_t* bits, int width, int height, COLORREF colour)
{
    if (target.right <= target.left || target.bottom <= target.top)
        return;
    BITMAPINFO256 info{};
    info.bmiHeader = TopDownBitmapHeader(width, height, 8);
    const auto* header = reinterpret_cast<const BITMAPINFO*>(&info);
    const int oldMode = dc.SetStretchBltMode(COLORONCOLOR);
    const int targetWidth = target.right - target.left;
    const int targetHeight = target.bottom - target.top;
    info.bmiColors[kMasked] = RGBQUAD{255, 255, 255, 0};
    ::StretchDIBits(dc.GetSafeHdc(), target.left, target.top, targetWidth, targetHeight, 0, 0, width, height, bits,
                    header, DIB_RGB_COLORS, DSna);
    info.bmiColors[kMasked] = ToTableEntry(colour);
    ::StretchDIBits(dc.GetSafeHdc(), target.left, target.top, targetWidth, targetHeight, 0, 0, width, height, bits,
                    header, DIB_RGB_COLORS, SRCPAINT);
    if (oldMode != 0)
        dc.SetStretchBltMode(oldMode);
}

// The columns and rows of what the view shows that the mask covers: the section's image in a
// section view, the current image in a view of series objects. False for any other view or
// while it shows nothing.
bool GetShownExtent(CBitmapView& view, std::int32_t& width, std::int32_t& height)
{
    if (LabelView::IsSectionView(&view)) {
        measurements::SectionServices& sections = measurements::GetSectionServices();
        const ISection* section = sections.GetSectionOfView(view);
        return section != nullptr && sections.GetSectionSize(*section, width, height);
    }
    auto* context = view.GetViewContext();
    const utility::intrusive_ptr<odm::Image> image = context != nullptr ? context->GetCurrentImage() : nullptr;
    if (!image)
        return false;
    width = image->GetColumns();
    height = image->GetRows();
    return true;
}

// A clear mask of the size, made anew unless `mask` already has it; null (nothing kept) when
// the memory is not there.
bool EnsureMask(std::unique_ptr<zolib::Bitmap>& mask, int width, int height)
{
    if (mask && mask->GetWidth() == width && mask->GetHeight() == height)
        return true;
    mask.reset();
    try {
        mask = std::make_unique<zolib::Bitmap>(width, height, false);
    } catch (const std::bad_alloc&) {
        // A mask that cannot be held is not painted: the view shows the image alone.
        return false;
    }
    return true;
}

}
}

void CRoiSegmentationTool::PaintMask(CDC& dc)
{
    if (IsShownIn(false) && BuildMask())
        DrawMask(dc);
}

bool CRoiSegmentationTool::BuildMask()
{
    CBitmapView* view = GetBitmapView();
    if (view == nullptr)
        return false;
    // A section view may also answer as a view of series objects, with no current image: the
    // section decides first.
    if (LabelView::IsSectionView(view))
        return BuildSectionMask(*view);
    if (view->GetViewContext() != nullptr)
        return BuildImageMask(*view);
    return false;
}

bool CRoiSegmentationTool::BuildImageMask(CBitmapView& view)
{
    using namespace segmentationmask;
    auto* context = view.GetViewContext();
    const utility::intrusive_ptr<odm::Image> image = context != nullptr ? context->GetCurrentImage() : nullptr;
    if (!image) {
        if (m_toldNoImage != &view) {
            m_toldNoImage = &view;
            view.SendMessage(views::kShowStringMessageBox, IDS_STDLD_NO_LOAD_IMAGES, MB_ICONERROR);
        }
        return false;
    }
    m_toldNoImage = nullptr;
    const std::int32_t columns = image->GetColumns();
    const std::int32_t rows = image->GetRows();
    if (columns < 1 || rows < 1)
        return false;
    const utility::intrusive_ptr<ImageData::DICOM> source = image->GetFrameSource();
    const std::int32_t samples = source ? std::max(source->geometry.samplesPerPixel, 1) : 1;
    const int width = MaskSide(columns, samples);
    const int height = MaskSide(rows, samples);
    if (width == 0 || height == 0) {
        DropMask();
        return false;
    }
    if (m_mask && (m_mask->GetWidth() != width || m_mask->GetHeight() != height))
        m_maskImage = nullptr;
    if (!EnsureMask(m_mask, width, height)) {
        m_maskImage = nullptr;
        return false;
    }
    // A multi-frame image shows one frame at a time: the mask is the shown frame's.
    const std::int32_t frame = std::max(LabelView::GetShownFrame(&view), 0);
    if (m_maskImage == image && m_maskFrame == frame)
        return true;
    const double high = m_useUpperThreshold ? image->FromModalityValue(m_highThreshold) : double(INT_MAX);
    const StoredRange range = ToStoredRange(image->FromModalityValue(m_lowThreshold), high);
    m_mask->Fill(0);
    if (range.low <= range.high)
        image->MarkValueRange(range.low, range.high, *m_mask, frame);
    m_maskImage = image;
    m_maskFrame = frame;
    return true;
}

bool CRoiSegmentationTool::BuildSectionMask(CBitmapView& view)
{
    using namespace segmentationmask;
    measurements::SectionServices& sections = measurements::GetSectionServices();
    const ISection* section = sections.GetSectionOfView(view);
    measurements::SectionPixels pixels;
    if (section == nullptr || !sections.GetSectionPixels(*section, pixels) || pixels.width < 1 || pixels.height < 1)
        return false;
    // The section's image changes without the tool hearing of it: the mask is built anew on
    // every paint and belongs to no image.
    m_maskImage = nullptr;
    const int width = MaskSide(pixels.width, pixels.samplesPerPixel);
    const int height = MaskSide(pixels.height, pixels.samplesPerPixel);
    if (width == 0 || height == 0) {
        DropMask();
        return false;
    }
    if (!EnsureMask(m_mask, width, height))
        return false;
    double low = 0;
    double high = double(INT_MAX);
    m_mask->Fill(0);
    if (!sections.ConvertSectionThreshold(view, m_lowThreshold, low) ||
        (m_useUpperThreshold && !sections.ConvertSectionThreshold(view, m_highThreshold, high)))
        return true;
    MarkSectionSamples(pixels, ToStoredRange(low, high), *m_mask);
    return true;
}

void CRoiSegmentationTool::DrawMask(CDC& dc)
{
    CBitmapView* view = GetBitmapView();
    if (view == nullptr || !m_mask)
        return;
    const COLORREF colour = Settings::GetMagicWandROIColor();
    if (LabelView::GetOrientationCode(view) != 0)
        DrawMaskByPixel(dc, *view, colour);
    else
        DrawMaskStretched(dc, *view, colour);
}

void CRoiSegmentationTool::DrawMaskByPixel(CDC& dc, CBitmapView& view, COLORREF colour)
{
    using namespace segmentationmask;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    if (!GetShownExtent(view, columns, rows) || columns < 1 || rows < 1)
        return;
    const int maskWidth = m_mask->GetWidth();
    const int maskHeight = m_mask->GetHeight();
    columns = std::min(columns, maskWidth);
    rows = std::min(rows, maskHeight);
    const RECT client = LabelView::GetClientRect(&view);
    const LONG clientWidth = client.right - client.left;
    const LONG clientHeight = client.bottom - client.top;
    if (clientWidth <= 0 || clientHeight <= 0)
        return;
    // The mapping is linear: the first pixel's position and the steps per client column and row
    // give every other. They are taken at pixel centres, because a pixel's corner lies on the far
    // edge of an image pixel along a reversed axis and flooring it would shift the mask by one.
    // The positions are image pixels, not mask bytes: the mask's rows are padded past the image.
    const auto imagePoint = [&](double x, double y) {
        const zolib::Point2 normalised = view.ViewToImage(zolib::Point2{x, y});
        return zolib::Point2{normalised.x * columns, normalised.y * rows};
    };
    const zolib::Point2 origin = imagePoint(client.left + 0.5, client.top + 0.5);
    const zolib::Point2 right = imagePoint(client.left + 1.5, client.top + 0.5);
    const zolib::Point2 down = imagePoint(client.left + 0.5, client.top + 1.5);
    const zolib::Point2 perColumn = right - origin;
    const zolib::Point2 perRow = down - origin;
    // Unless a quarter turn lets the client columns walk the image rows, the client column
    // follows the image column.
    const bool straight = std::abs(perColumn.x) >= std::abs(perColumn.y);
    const auto index = [](double start, double step, LONG i, int limit) {
        const double value = std::floor(start + step * static_cast<double>(i));
        return value >= 0 && value < limit ? static_cast<int>(value) : -1;
    };
    std::vector<int> byColumn(static_cast<std::size_t>(clientWidth));
    std::vector<int> byRow(static_cast<std::size_t>(clientHeight));
    for (LONG x = 0; x < clientWidth; ++x)
        byColumn[std::size_t(x)] =
            straight ? index(origin.x, perColumn.x, x, columns) : index(origin.y, perColumn.y, x, rows);
    for (LONG y = 0; y < clientHeight; ++y)
        byRow[std::size_t(y)] = straight ? index(origin.y, perRow.y, y, rows) : index(origin.x, perRow.x, y, columns);

    // The covered client pixels go into an 8-bit picture of the client area, drawn unscaled by the
    // same two passes as the stretched mask: one blit rather than a pixel call per pixel.
    const auto stride = static_cast<std::size_t>((clientWidth + 3) / 4 * 4);
    std::vector<std::uint8_t> covered;
    try {
        covered.assign(stride * static_cast<std::size_t>(clientHeight), 0);
    } catch (const std::bad_alloc&) {
        // Nothing is painted over a client area too large to picture.
        return;
    }
    const std::uint8_t* mask = m_mask->GetPixels();
    const auto maskStride = static_cast<std::size_t>(maskWidth);
    bool any = false;
    for (LONG y = 0; y < clientHeight; ++y) {
        const int rowIndex = byRow[std::size_t(y)];
        if (rowIndex < 0)
            continue;
        std::uint8_t* out = covered.data() + stride * static_cast<std::size_t>(y);
        for (LONG x = 0; x < clientWidth; ++x) {
            const int columnIndex = byColumn[std::size_t(x)];
            if (columnIndex < 0)
                continue;
            const int column = straight ? columnIndex : rowIndex;
            const int row = straight ? rowIndex : columnIndex;
            const std::uint8_t byte = mask[std::size_t(row) * maskStride + std::size_t(column)] != 0 ? kMasked : 0;
            out[x] = byte;
            any = any || byte != 0;
        }
    }
    if (any)
        PaintCovered(dc, client, covered.data(), static_cast<int>(clientWidth), static_cast<int>(clientHeight), colour);
}

void CRoiSegmentationTool::DrawMaskStretched(CDC& dc, CBitmapView& view, COLORREF colour)
{
    using namespace segmentationmask;
    const ImageData::Graph* graph = view.GetGraph(false);
    if (graph == nullptr)
        return;
    const int width = m_mask->GetWidth();
    const int height = m_mask->GetHeight();
    // Image points are in the graph's scaled pixels: a mask pixel spans the aspect factors on
    // each axis, so the mask's far corner lies a mask width and height of those away and the mask
    // pixels fall on the image pixels (the padding past the image is clear).
    const Vector first = graph->ImageToView(Vector{0, 0}, false, false);
    const Vector last =
        graph->ImageToView(Vector{width * graph->GetAspectScaleX(), height * graph->GetAspectScaleY()}, false, false);
    const RECT target{static_cast<LONG>(std::min(first.x, last.x)), static_cast<LONG>(std::min(first.y, last.y)),
                      static_cast<LONG>(std::max(first.x, last.x)), static_cast<LONG>(std::max(first.y, last.y))};
    PaintCovered(dc, target, m_mask->GetPixels(), width, height, colour);
}
