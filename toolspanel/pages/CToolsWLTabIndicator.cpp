// The window/level page's grey-scale strip: the window it previews on its 256 greys, the colour
// maps it offers for the view the page's strip acts on, the one standing for the view's default
// and the one it shows as chosen; and what a pick on it does.
#include "toolspanel/pages/CToolsWLTab.h"

#include "app/core/CViewContext.h"
#include "frames/main/ViewSeriesObject.h"
#include "frames/neighbours/ThreeDViews.h"
#include "frames/roles/IFrameView.h"
#include "imagedata/ColorMaps.h"
#include "imagedata/SettingsColorMaps.h"
#include "imagedata/ViewDataProvider.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/ModalitySettings.h"
#include "toolspanel/base/ActiveFrameView.h"
#include "toolspanel/pages/WindowLevelTarget.h"
#include "views/image/CImageView.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/IFusionView.h"

#include <cmath>
#include <mutex>
#include <string>
#include <vector>

namespace {

using ColorMaps::ColorMap;
using ImageData::WindowLevelPreset;

// The strip's middle grey, where a range without width puts its value.
constexpr double kMiddleGrey = 127;

// Where `value` of a slider range falls on the strip's 256 greys, truncated toward zero. A range
// without width, or one whose ends are the wrong way round, has no place to give.
double StripPosition(double value, const CToolsWLTab::IntRange& range)
{
    if (range.maximum <= range.minimum)
        return kMiddleGrey;
    const double span = static_cast<double>(range.maximum) - range.minimum + 1;
    return std::trunc(256 / span * (value - range.minimum));
}

// The default colour map of the series' modality, the modality read under the series' lock;
// empty without a series.
ColorMap ModalityDefaultOf(const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    if (!series)
        return {};
    std::string modality;
    {
        const std::lock_guard lock(series->GetLock());
        modality = series->GetModality();
    }
    return ColorMaps::FromSettingsColorMap(Settings::GetModalityDefaultColorMap(modality));
}

// The current image of an image view; null for other views.
utility::intrusive_ptr<odm::Image> ImageViewImage(IFrameView& view)
{
    auto* imageView = dynamic_cast<CImageView*>(&view);
    return imageView != nullptr ? imageView->GetCurrentImage() : nullptr;
}

// The image's own colour map (its palette), read under the image's lock; empty without one.
ColorMap OwnColorMapOf(const utility::intrusive_ptr<odm::Image>& image)
{
    return image ? image->GetPaletteColorMap() : ColorMap{};
}

}

void CToolsWLTab::UpdateIndicator(const WindowLevelPreset& preset)
{
    m_indicatorPreset = preset;
    // The image's own table passes its relative values; the strip spreads them itself.
    double level = preset.centre;
    double window = preset.width;
    if (preset.shape != WindowLevelPreset::kShapeData) {
        level = StripPosition(preset.centre, m_levelRange);
        window = StripPosition(preset.width, m_windowRange);
    }

    m_indicator.pairMode = false;
    IFrameView* target = toolspanel::GetWindowLevelTargetView();
    if (target == nullptr) {
        m_indicator.SelectColorMap({}, false);
        if (m_indicator.HasDefaultEntry())
            m_indicator.SetDefaultColorMap({});
        ShowStripColorMap({});
        return;
    }
    OfferColorMaps(*target);

    // Only the shaped curves have a shape to show.
    const bool shaped = m_functionName == "Exponential" || m_functionName == "Sigmoid";
    IFrameView* active = toolspanel::ActiveFrameView();
    const ImageDataLut::Lut* before = m_indicator.GetLut();
    const bool invertedBefore = m_indicator.IsInverted();
    const int shapeValue = shaped ? preset.shapeValue : 0;
    m_indicator.SetWindowLevel(level, window, shapeValue, active != nullptr ? active->GetDataProvider() : nullptr);
    // The strip asks for no repaint of its own; an equal window keeps its table.
    if (m_indicator.GetLut() != before || m_indicator.IsInverted() != invertedBefore)
        m_indicator.Invalidate(FALSE);

    const ColorMap current = toolspanel::CurrentColorMapOf(*target);
    const ColorMap own = OwnColorMapOf(ImageViewImage(*target));
    m_indicator.SelectColorMap(current, current && current == own);
}

void CToolsWLTab::OfferColorMaps(IFrameView& target)
{
    ColorMap defaultMap;
    if (const IFusionView* fusion = toolspanel::FusionViewOf(target);
        fusion != nullptr && fusion->GetFusionSettings().GetDisplayType() != 0) {
        if (toolspanel::OffersFusedColorMaps(target)) {
            // The fused series' maps, each shown with its partner; none stands for a default.
            m_indicator.pairMode = true;
            m_indicator.SetColorMaps(ColorMaps::GetFusedColorMapList(), false);
            ShowStripColorMap({});
            return;
        }
        defaultMap = ModalityDefaultOf(fusion->GetFusionSettings().GetBaseSeries().series);
    } else if (C3DView* view3D = target.As3DView()) {
        defaultMap = ModalityDefaultOf(GetThreeDViewServices().GetViewSeries(*view3D));
    } else if (toolspanel::ShowsColourImage(target)) {
        // A colour image shows its own colours: there is no map to choose. The selector would
        // make a default given to an empty list its one entry, so the strip only holds it.
        const ColorMap own = OwnColorMapOf(target.GetViewContext()->GetCurrentImage());
        m_indicator.SetColorMaps({}, false);
        ShowStripColorMap(own ? own : ModalityDefaultOf(frames::GetViewSeriesObject(&target, false)));
        return;
    } else {
        const ColorMap own = OwnColorMapOf(ImageViewImage(target));
        defaultMap = own ? own : ModalityDefaultOf(frames::GetViewSeriesObject(&target, false));
    }
    // The default goes into the list as its leading entry at once, so that an unchanged view
    // leaves the list as it is and the strip unpainted.
    m_indicator.SetColorMaps(ColorMaps::WithDefaultEntry(defaultMap), true);
    m_indicator.SetDefaultColorMap(defaultMap);
    ShowStripColorMap(defaultMap);
}

void CToolsWLTab::ShowStripColorMap(const ColorMap& map)
{
    // The strip paints this map where it has no selection of its own (a colour image, no
    // target): a change of it alone asks for a repaint.
    if (m_indicator.currentColorMap == map)
        return;
    m_indicator.currentColorMap = map;
    m_indicator.Invalidate(FALSE);
}

void CToolsWLTab::OnColorMapChosen()
{
    IFrameView* target = toolspanel::GetWindowLevelTargetView();
    if (target == nullptr || !toolspanel::CurrentColorMapOf(*target))
        return;
    const ColorMap selected = m_indicator.GetSelectedColorMap();
    if (toolspanel::AdjustsFusedSeries(*target)) {
        // Every fusion view that follows the shared map takes it, and refreshes.
        CSegment::SetSharedColorMap(selected);
    } else {
        // The default entry, or the same map and form picked further down the list, asks for
        // the modality's default: the view's own choice is dropped.
        const bool asDefault = (m_indicator.HasDefaultEntry() && m_indicator.GetSelectedIndex() == 0) ||
                               selected == m_indicator.GetDefaultColorMap();
        if (auto* segment = dynamic_cast<CSegment*>(target->GetFrameSegment()))
            segment->SetColorMap(workspace::SegmentViewOf(*target), asDefault ? ColorMap{} : selected);
    }
    // The keys go back to the images.
    if (CWnd* window = target->GetWnd(); window != nullptr && ::GetFocus() != window->GetSafeHwnd())
        window->SetFocus();
}
