// The value range of the threshold bars, the threshold texts and the bars' scrolling.
#include "toolspanel/pages/CToolsRoiSegmentationTab.h"

#include "app/core/CViewContext.h"
#include "imagedata/DICOM.h"
#include "imagedata/WindowLevelPreset.h"
#include "measurements/tools/CRoiSegmentationTool.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SuvConverter.h"
#include "platform/window/ScrollBarFunctions.h"
#include "toolspanel/pages/GeometricImages.h"
#include "views/bitmap/CBitmapView.h"
#include "views/menus/ValueFormatting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>

namespace toolspanel {

int ThresholdBarPosition(double value, double low, double high)
{
    // An image whose stored values are all equal gives no span to divide by: every value then
    // stands at the bar's start.
    if (!(high > low) || !std::isfinite(value) || !std::isfinite(high - low))
        return 0;
    const double position = (value - low) / ((high - low) / kThresholdBarPositions);
    return static_cast<int>(std::clamp(position, 0.0, static_cast<double>(kThresholdBarPositions)));
}

}

namespace {

using ImagePtr = utility::intrusive_ptr<odm::Image>;

// The image is one whose values can give the bars their range: a slice of the structure's series
// with plane geometry.
bool IsRangeImage(const ImagePtr& image, const odm::Series* series)
{
    return image && !image->IsLocalizer() && image->HasPlaneGeometry() && image->IsInSeries(series);
}

// The smallest and largest stored value of the image's data set, scanned from a decoded frame when
// the data set does not give them; the unknown marks (-65536, 65536) without pixel data.
void StoredRangeOf(const odm::Image& image, std::int32_t& lowest, std::int32_t& highest)
{
    lowest = ImageData::DICOM::kUnknownMinimum;
    highest = ImageData::DICOM::kUnknownMaximum;
    const utility::intrusive_ptr<ImageData::DICOM> source = image.GetFrameSource();
    if (!source)
        return;
    if (source->GetStoredMinimum() == ImageData::DICOM::kUnknownMinimum ||
        source->GetStoredMaximum() == ImageData::DICOM::kUnknownMaximum)
        source->ScanStoredRange();
    lowest = source->GetStoredMinimum();
    highest = source->GetStoredMaximum();
}

}

bool CToolsRoiSegmentationTab::InitValueRange(CBaseView* view, bool start)
{
    CRoiSegmentationTool* tool = GetTool();
    if (tool == nullptr || !tool->IsAttached() || !tool->m_series)
        return false;
    auto* bitmap = dynamic_cast<CBitmapView*>(view);
    CViewContext* context = bitmap != nullptr ? bitmap->GetViewContext() : nullptr;
    if (context == nullptr)
        return false;

    ImagePtr image = context->GetCurrentImage();
    if (!IsRangeImage(image, tool->m_series.get())) {
        if (!start)
            return false;
        const utility::intrusive_ptr<odm::ImageList_C> images = toolspanel::GeometricImagesOf(tool->m_series);
        if (!images || images->empty())
            return false;
        image = images->GetAt(static_cast<std::int64_t>(images->size() / 2));
        if (!image)
            return false;
    }

    if (start) {
        std::int32_t lowest = 0;
        std::int32_t highest = 0;
        StoredRangeOf(*image, lowest, highest);
        m_rangeLow = image->ToModalityValue(lowest);
        m_rangeHigh = image->ToModalityValue(highest);
        tool->SetLowThreshold(bitmap->GetWindowLevelPreset().centre);
        tool->SetHighThreshold(m_rangeHigh);
        m_conversionImage = image;
        return true;
    }
    // Another view of the series became active: the range widens to cover its values too, so that
    // both images' thresholds have a place on the bars.
    const double viewLowest = bitmap->ToModalityValue(bitmap->GetMinStoredValue());
    const double viewHighest = bitmap->ToModalityValue(bitmap->GetMaxStoredValue());
    m_rangeLow = std::min(m_rangeLow, viewLowest);
    m_rangeHigh = std::max(m_rangeHigh, viewHighest);
    return true;
}

std::wstring CToolsRoiSegmentationTab::FormatThresholdValue(double value) const
{
    if (!m_conversionImage)
        return {};
    odm::Image& image = *m_conversionImage;
    const double step = image.GetRescaleSlope();
    const utility::intrusive_ptr<ImageData::DICOM> source = image.GetFrameSource();
    const double largest = source && source->GetDatasetBitsStored() < 9 ? 255.0 : 65535.0;
    // The converter chooses its unit and computes its factor on first use, under its image's lock;
    // the lock is held only while the values and the unit are taken, not while they are formatted.
    double shown = 0.0;
    double magnitude = 0.0;
    std::wstring unit;
    {
        const std::lock_guard lock(image.GetLock());
        odm::SuvConverter& converter = image.GetSuvConverter();
        converter.Evaluate();
        shown = converter.ToSuv(value);
        magnitude = std::max(std::abs(converter.ToSuv(image.ToModalityValue(0.0))),
                             std::abs(converter.ToSuv(image.ToModalityValue(largest))));
        unit = converter.GetChosenUnit().text;
    }
    std::wstring text = views::FormatNumberWithExponent(step, shown, magnitude, 2, false);
    text += L' ';
    text += unit;
    return text;
}

void CToolsRoiSegmentationTab::OnThresholdScroll(UINT code, bool lower)
{
    CRoiSegmentationTool* tool = GetTool();
    if (tool == nullptr || !tool->IsAttached() || !m_conversionImage)
        return;
    // An image whose stored values are all equal gives the bars no span to move a threshold over.
    if (!(m_rangeHigh > m_rangeLow))
        return;
    CScrollBarEx& bar = lower ? m_lowerBar : m_upperBar;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    bar.GetScrollInfo(&info, SIF_ALL);
    const int track = std::clamp(info.nTrackPos, info.nMin, info.nMax);
    const bool thumb = code == SB_THUMBPOSITION || code == SB_THUMBTRACK;
    if (thumb && track == info.nPos)
        return;

    const odm::Image& image = *m_conversionImage;
    double stored = image.FromModalityValue(lower ? tool->m_lowThreshold : tool->m_highThreshold);
    switch (code) {
    case SB_LINELEFT:
        stored -= 1;
        break;
    case SB_LINERIGHT:
        stored += 1;
        break;
    case SB_PAGELEFT:
        stored -= 5;
        break;
    case SB_PAGERIGHT:
        stored += 5;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        stored = image.FromModalityValue(m_rangeLow +
                                         (m_rangeHigh - m_rangeLow) * track / toolspanel::kThresholdBarPositions);
        break;
    default:
        return;
    }
    const double value = image.ToModalityValue(stored);
    const int position = toolspanel::ThresholdBarPosition(value, m_rangeLow, m_rangeHigh);
    if (bar.GetScrollPos() != position)
        bar.SetScrollPos(position, TRUE);
    if (lower)
        tool->SetLowThreshold(value);
    else
        tool->SetHighThreshold(value);
    UpdateFromView();
}
