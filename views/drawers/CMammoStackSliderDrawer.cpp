// The stack slider's position in its stack, its texts, its size and its JSON.
#include "views/drawers/CMammoStackSliderDrawer.h"

#include "app/notify/DoubleText.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "platform/mfc/core/CDC.h"
#include "settings/MammographyDisplaySettings.h"
#include "views/base/CBaseView.h"
#include "views/base/CViewTransformation.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/drawers/SelectedFont.h"
#include "views/image/CImageView.h"
#include "workspace/segments/CSegment.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <mutex>

namespace views {

namespace {

// The slider's text is smaller than the corner texts beside it.
constexpr double kFontScale = 0.8;

// Width of a text in the DC's selected font.
int TextWidth(CDC& dc, const std::wstring& text)
{
    RECT bounds{0, 0, 0, 0};
    dc.DrawText(text, &bounds, DT_CALCRECT | DT_NOPREFIX);
    return bounds.right - bounds.left;
}

}

CImageView* CMammoStackSliderDrawer::GetImageView() const
{
    return dynamic_cast<CImageView*>(m_view);
}

// The drag flag lives in the view, not in this drawer, so it reads false once there is no view.
bool CMammoStackSliderDrawer::IsTracking() const
{
    return m_view != nullptr && m_view->IsSliderTracking();
}

void CMammoStackSliderDrawer::SetTracking(bool tracking)
{
    if (m_view != nullptr)
        m_view->SetSliderTracking(tracking);
}

// The knob is sized from the font after SetFont, so it follows the reduced height: a height of -21
// becomes -16 (-16.8 cut off) and the knob 16 pixels across. The absolute value is needed because
// font heights may be negative.
void CMammoStackSliderDrawer::UpdateFont()
{
    LOGFONTW font = GetTextFontForView(m_view);
    font.lfHeight = static_cast<LONG>(font.lfHeight * kFontScale);
    SetFont(font);
    m_knobDiameter = std::abs(static_cast<int>(GetFontCache()->GetLogFont().lfHeight));
}

CMammoStackSliderDrawer::StackPosition CMammoStackSliderDrawer::GetStackPosition()
{
    if (!IsVisible())
        return {};
    CImageView* view = GetImageView();
    CSegment* segment = view != nullptr ? view->GetSegment() : nullptr;
    if (segment == nullptr)
        return {};
    {
        // The cine threads change the frame and the count: both are read in one look.
        CImageView::CineState& cine = view->GetCineState();
        const std::lock_guard lock(cine.cineLock);
        // Any state but stopped counts, so a paused cine still shows its frames. The unsigned
        // count is capped at INT_MAX, since a larger one would turn negative as an int and hide
        // the slider.
        if (cine.state != CImageView::kCineStopped)
            return {cine.currentFrame, static_cast<int>(std::min<std::uint32_t>(cine.frameCount, INT_MAX)), true};
    }
    // Reached only after the cine lock is released, so the segment is never asked while it is
    // held. Row 2 in a column of 12 images becomes "3/12".
    const PackedPosition cell = segment->GetViewPosition(view);
    return {cell.row, segment->GetColumnLength(cell.column)};
}

std::wstring CMammoStackSliderDrawer::GetPositionText()
{
    const StackPosition position = GetStackPosition();
    if (!position.IsShown())
        return {};
    // Two ints of at most ten digits, the slash and the terminator need 22 characters. Adding 1 to
    // the index cannot overflow, because a shown index is below the count.
    wchar_t text[32];
    std::swprintf(text, std::size(text), L"%d/%d", position.index + 1, position.count);
    return text;
}

std::wstring CMammoStackSliderDrawer::GetSliceLocationText()
{
    auto* transformation = dynamic_cast<CViewTransformation*>(m_view);
    if (transformation == nullptr || !transformation->HasPlaneGeometry())
        return {};
    const ImagePlaneGeometry* geometry = transformation->GetPlaneGeometry();
    if (geometry == nullptr)
        return {};
    // The sign is turned because the plane's D is the negative of its distance along the normal: D
    // 23.5 reads as -23.5 mm.
    return FormatDouble(-geometry->GetPlane().D(), 1) + L" mm";
}

std::wstring CMammoStackSliderDrawer::GetText()
{
    // The separator stays even when one or both texts are empty, so a reader can split at it.
    return GetPositionText() + L"|" + GetSliceLocationText();
}

void CMammoStackSliderDrawer::GetSize(RECT& size, CDC* dc)
{
    size = RECT{0, 0, 0, 0};
    if (!GetStackPosition().IsShown())
        return;
    // Without a DC the texts count as 0 wide, and only the two knob diameters remain.
    int textWidth = 0;
    if (dc != nullptr) {
        const SelectedFont selected(dc, GetFont(0));
        textWidth = std::max(TextWidth(*dc, GetPositionText()), TextWidth(*dc, GetSliceLocationText()));
    }
    // The setting is a percentage: 40 in a view 900 pixels high gives 360.
    const int height =
        static_cast<int>(Settings::GetMammoStackSliderSize() / 100.0 * static_cast<double>(ViewClientHeight(m_view)));
    size = RECT{0, 0, 2 * m_knobDiameter + textWidth, height};
}

bool CMammoStackSliderDrawer::WriteJson(Json::Value& object)
{
    // The coordinates written below are those the last LayoutSlider left; nothing is laid out
    // here, so they can lag behind the stack position until the next paint.
    const bool shown = GetStackPosition().IsShown();
    if (shown) {
        object["sliderPosition"]["x"] = m_knobX;
        object["sliderPosition"]["y"] = m_knobY;
        object["sliderStart"]["x"] = m_startX;
        object["sliderStart"]["y"] = m_startY;
        object["sliderEnd"]["x"] = m_endX;
        object["sliderEnd"]["y"] = m_endY;
        object["sliderDiameter"] = m_knobDiameter;
        object["sliderHighlighted"] = m_highlighted;
        object["sliderTracking"] = IsTracking();
    }
    // False also for a switched-on slider whose stack has fewer than two images.
    object["isVisible"] = shown;
    return CTextDrawer::WriteJson(object);
}

}
