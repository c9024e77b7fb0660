/*
 * Decides whether the view's content is derived from another series, and if so sizes and paints a
 * button and turns a mouse release over it into a command for the thread's frame window. GetSize
 * refreshes the shown flag that DrawAt tests, so measuring has to come before painting. The hover
 * test in OnMouseMove also serves press and release, which read its result bits, and the highlight
 * it keeps alters the colours and the pen at the next painting.
 */
#include "views/drawers/CSwitchBaseSeriesDrawer.h"

#include "app/core/CQuenryApp.h"
#include "app/core/CViewContext.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/Image.h"
#include "platform/gdiplus/Gdiplus.h"
#include "platform/gdiplus/GdiplusBrush.h"
#include "platform/gdiplus/GdiplusPen.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "views/base/CBaseView.h"
#include "workspace/segments/CSegment.h"

#include <cstdlib>

namespace views {

namespace {

// The view shows a picture made from another series, or images picked from one.
bool ShowsDerivedContent(CBaseView& view)
{
    if (CSegment* segment = view.GetSegment(); segment != nullptr && segment->GetObjectSelectionImageSet() != nullptr)
        return true;
    const std::uint32_t type = view.GetViewType();
    using frames::ViewType;
    // A view type is a set of bits, so each kind is tested by its bits and not by equality.
    for (const ViewType derived : {ViewType::Section, ViewType::FusionSection, ViewType::FusionImage,
                                   ViewType::Reprojection, ViewType::ThreeD}) {
        if (frames::HasViewTypeBits(type, derived))
            return true;
    }
    // An image can be derived although the view's type does not tell; its source references show
    // it.
    if (auto* context = dynamic_cast<CViewContext*>(&view)) {
        const utility::intrusive_ptr<odm::Image> image = context->GetCurrentImage();
        if (image && image->HasSourceReferences())
            return true;
    }
    return false;
}

}

void CSwitchBaseSeriesDrawer::SetVisible(bool)
{
    CTextDrawer::SetVisible(true);
}

bool CSwitchBaseSeriesDrawer::IsVisible() const
{
    if (m_view != nullptr && m_view->IsRenderingToDib())
        return false;
    return CTextDrawer::IsVisible();
}

void CSwitchBaseSeriesDrawer::UpdateShown()
{
    // Cleared first, so that a drawer without a view counts as not shown.
    m_shown = false;
    if (m_view == nullptr)
        return;
    const CSegment* segment = m_view->GetSegment();
    // A view without a segment cannot belong to a linked pair and keeps the button.
    m_shown = ShowsDerivedContent(*m_view) && (segment == nullptr || !segment->IsLinkedPair());
}

void CSwitchBaseSeriesDrawer::GetSize(RECT& size, CDC*)
{
    UpdateShown();
    size = RECT{0, 0, 0, 0};
    if (!m_shown)
        return;
    // Font heights may be negative, which in GDI means character height. A height of -12 gives a
    // side of 12 + 2 + 1 = 15, and -13 gives 13 + 2 = 15.
    const int height = std::abs(GetTextFontHeight());
    // Odd, so that the cross has a middle pixel.
    const int side = height + 2 + (height % 2 == 0 ? 1 : 0);
    size = RECT{0, 0, side, side};
}

void CSwitchBaseSeriesDrawer::DrawAt(CDC* dc, const RECT& rect)
{
    if (dc == nullptr || rect.right <= rect.left || rect.bottom <= rect.top || !m_shown)
        return;
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    if (graphics.GetLastStatus() != Gdiplus::Ok)
        return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // The square stays sharp-edged; only the cross is smoothed.
    const Gdiplus::SolidBrush fill{Gdiplus::Color(m_highlighted ? 0xFFFF0000 : 0xFFCC0000)};
    (void)graphics.FillRectangle(&fill, Gdiplus::Rect(rect.left + 1, rect.top + 1, width - 2, height - 2));
    // A fifth of the height, truncated, plus one pixel under the mouse: a 15 pixel button has a 3
    // pixel cross, 4 when highlighted.
    const float penWidth = static_cast<float>(static_cast<int>(height / 5.0) + (m_highlighted ? 1 : 0));
    const Gdiplus::Pen pen(Gdiplus::Color(0xFFFFFFFF), penWidth);
    // The ends lie symmetrically about the middle pixel: in a button from 0 to 15 the strokes run
    // between 3 and 11, centred on 7. If smoothing cannot be set, the square stays without its
    // cross.
    if (graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias) == Gdiplus::Ok) {
        (void)graphics.DrawLine(&pen, rect.left + 3, rect.top + 3, rect.right - 4, rect.bottom - 4);
        (void)graphics.DrawLine(&pen, rect.left + 3, rect.bottom - 4, rect.right - 4, rect.top + 3);
    }
    // Kept for the double-click test, which asks where the button was last painted.
    m_paintedRect = rect;
}

UINT CSwitchBaseSeriesDrawer::OnMouseMove(UINT, POINT point)
{
    if (!IsVisible())
        return 0;
    const bool highlighted = CRect(GetRect()).PtInRect(point);
    const bool changed = highlighted != m_highlighted;
    m_highlighted = highlighted;
    // The hot bit is reported for as long as the mouse is over the button, the redraw bit only
    // when the highlight changes.
    return (highlighted ? MOUSE_HOT : 0) | (changed ? MOUSE_REDRAW : 0);
}

UINT CSwitchBaseSeriesDrawer::OnLButtonDown(UINT flags, POINT point)
{
    if ((flags & kOtherThanLeftButtons) != 0)
        return 0;
    const UINT result = OnMouseMove(flags, point);
    // The press is merely claimed; the switch waits for the release.
    return (result & MOUSE_HOT) != 0 ? result | MOUSE_HANDLED : result;
}

UINT CSwitchBaseSeriesDrawer::OnLButtonUp(UINT flags, POINT point)
{
    const UINT result = OnMouseMove(flags, point);
    if ((result & MOUSE_HOT) == 0)
        return result;
    // The switch may replace the view's content and start tools of its own: the press that
    // led here must not keep the mouse.
    if (m_view != nullptr && ::GetCapture() == m_view->GetSafeHwnd())
        ::ReleaseCapture();
    // The send returns only after the frame has processed the command, which may change the view;
    // from then on just the local result is read, no member.
    if (CWnd* frame = GetThreadFrameWindow(); frame != nullptr && ::IsWindow(frame->GetSafeHwnd()) != FALSE)
        ::SendMessage(frame->GetSafeHwnd(), WM_COMMAND, static_cast<WPARAM>(ID_SWITCH_TO_BASE), 0);
    return result | MOUSE_HANDLED;
}

UINT CSwitchBaseSeriesDrawer::OnLButtonDblClk(UINT, POINT point)
{
    // Claims the double click without switching, which is left to OnLButtonUp.
    return CRect(m_paintedRect).PtInRect(point) ? MOUSE_HANDLED : 0;
}

UINT CSwitchBaseSeriesDrawer::OnMouseLeave()
{
    if (!m_highlighted)
        return 0;
    m_highlighted = false;
    return MOUSE_REDRAW;
}

}
