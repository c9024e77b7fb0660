// What a segment asks of the view it shows a cell in: the answers that are no question the view
// already answers under the same name.
#include "views/base/CBaseView.h"

#include "imagedata/ViewSettings.h"
#include "views/bitmap/CBitmapView.h"
#include "views/image/CImageSelection.h"

namespace {

// Zoom and pan back to the fitted picture: the zoom a bag without zoom gives, then a bitmap
// view's own reset of its pan.
void FitToWindow(CBaseView& view)
{
    view.SetZoom(view.GetZoomFactor());
    if (auto* bitmap = dynamic_cast<CBitmapView*>(&view))
        bitmap->ResetZoomPan();
    view.SetZoomAndPanMark(false);
}

}

std::int32_t CBaseView::GetViewKind() const
{
    return static_cast<std::int32_t>(const_cast<CBaseView&>(*this).GetViewType());
}

bool CBaseView::IsEmpty() const
{
    return const_cast<CBaseView&>(*this).IsEmpty();
}

bool CBaseView::CanShowSelection(const ImageSelection& selection) const
{
    return const_cast<CBaseView&>(*this).CanShowSelection(CImageSelection(selection));
}

bool CBaseView::IsVisible() const
{
    return GetSafeHwnd() != nullptr && IsWindowVisible();
}

void CBaseView::ApplySegmentSettings(const ImageData::ViewSettings& settings, bool fit)
{
    using ImageData::ViewSettings;
    // What is set applies; what is absent stays. The view's own reset of unset items would also
    // reset what the bag leaves absent, so the reset zoom, pan and invert return to their
    // defaults here (the view resets a reset preset itself).
    ApplyViewSettings(&settings, false);
    if (settings.resetAll)
        return;
    // A bitmap view takes zoom and pan together when the bag holds both; otherwise a fitted
    // apply (and a reset zoom or pan) fits the image to the window.
    const bool holdsZoomAndPan = settings.zoomState == ViewSettings::kSet && settings.panState == ViewSettings::kSet;
    const bool zoomReset = settings.zoomState == ViewSettings::kReset || settings.panState == ViewSettings::kReset;
    if (auto* bitmap = dynamic_cast<CBitmapView*>(this); bitmap != nullptr && holdsZoomAndPan)
        bitmap->SetZoomAndPan(settings.zoom, settings.panX, settings.panY);
    else if (zoomReset || (fit && !holdsZoomAndPan))
        FitToWindow(*this);
    if (settings.invertedState == ViewSettings::kReset) {
        SetInvert(GetDefaultInvert(), false);
        SetInvertMark(false);
    }
}

void CBaseView::SetOrientation(std::int32_t code, bool redraw)
{
    SetOrientationBits(static_cast<std::uint32_t>(code), false);
    if (redraw)
        Invalidate(FALSE);
}

void CBaseView::CopyViewValues(const ISegmentView& other)
{
    if (const auto* from = dynamic_cast<const CBaseView*>(&other); from != nullptr && from != this)
        CopyInputState(*from);
}

void CBaseView::SetLayoutSegment(std::int32_t id, std::int32_t group)
{
    m_layoutSegmentId = id;
    m_layoutSegmentGroup = group;
}

void CBaseView::OnSettingsChanged()
{
    Invalidate(FALSE);
    NotifyViewChanged();
}
