// Where the stack slider's track and knob lie, and their painting: anti-aliased GDI+ strokes, each
// drawn black and wider first and then in the text colour at the same place, and the two texts
// beside the knob in GDI with an outline.
#include "views/drawers/CMammoStackSliderDrawer.h"

#include "platform/gdiplus/Gdiplus.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"
#include "views/drawers/SelectedFont.h"
#include "views/drawers/ShadowedText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace views {

namespace {

constexpr Gdiplus::ARGB kOpaqueBlack = 0xFF000000u;

void SetRoundCaps(Gdiplus::Pen& pen)
{
    (void)pen.SetStartCap(Gdiplus::LineCapRound);
    (void)pen.SetEndCap(Gdiplus::LineCapRound);
}

}

void CMammoStackSliderDrawer::LayoutSlider(const RECT& rect)
{
    m_startX = m_startY = m_endX = m_endY = m_knobX = m_knobY = 0;
    const StackPosition position = GetStackPosition();
    if (!position.IsShown())
        return;
    m_startY = static_cast<float>(rect.top);
    m_endY = static_cast<float>(rect.bottom);
    m_knobY = static_cast<float>(static_cast<double>(position.index) / (position.count - 1) *
                                     static_cast<double>(rect.bottom - rect.top) +
                                 rect.top);
    const float x = static_cast<float>(m_column == 0 ? rect.left + m_knobDiameter : rect.right - m_knobDiameter);
    m_startX = m_endX = m_knobX = x;
}

void CMammoStackSliderDrawer::DrawAt(CDC* dc, const RECT& rect)
{
    if (dc == nullptr || !GetStackPosition().IsShown())
        return;
    LayoutSlider(rect);
    const HFONT font = GetFont(0);
    const int height = std::abs(static_cast<int>(GetFontCache()->GetLogFont().lfHeight));
    const auto diameter = static_cast<float>(m_knobDiameter);
    const COLORREF colour = GetTextColor();

    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    if (graphics.Handle() != nullptr) {
        (void)graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        const auto width = static_cast<float>(std::max(height / 12.0, 1.0));
        const auto outlineWidth = static_cast<float>(2 * std::max(height / 20.0, 1.0) + width);
        const Gdiplus::Color fill(GetRValue(colour), GetGValue(colour), GetBValue(colour));
        Gdiplus::Pen pen(fill, width);
        Gdiplus::Pen outline(Gdiplus::Color(kOpaqueBlack), outlineWidth);
        SetRoundCaps(pen);
        SetRoundCaps(outline);
        const Gdiplus::SolidBrush brush(fill);

        const float knobTop = m_knobY - diameter * 0.5f;
        const float knobBottom = m_knobY + diameter * 0.5f;
        const float knobLeft = m_knobX - diameter * 0.5f;
        // The track stops at the knob's rim on both sides, so it never shows through the knob.
        const bool upper = knobTop > m_startY;
        const bool lower = m_endY > knobBottom;
        if (upper)
            (void)graphics.DrawLine(&outline, m_startX, m_startY, m_knobX, knobTop);
        (void)graphics.DrawEllipse(&outline, knobLeft, knobTop, diameter, diameter);
        if (lower)
            (void)graphics.DrawLine(&outline, m_knobX, knobBottom, m_endX, m_endY);
        if (upper)
            (void)graphics.DrawLine(&pen, m_startX, m_startY, m_knobX, knobTop);
        if (m_highlighted || IsTracking())
            (void)graphics.FillEllipse(&brush, knobLeft, knobTop, diameter, diameter);
        (void)graphics.DrawEllipse(&pen, knobLeft, knobTop, diameter, diameter);
        if (lower)
            (void)graphics.DrawLine(&pen, m_knobX, knobBottom, m_endX, m_endY);
    }

    // The texts stand one diameter from the knob's centre, on the side away from the view's edge:
    // the position above the knob's centre line, the slice location below it.
    const SelectedFont selected(dc, font);
    const int offset = TextShadowOffset(height);
    const auto drawBeside = [&](const std::wstring& text, bool aboveCentreLine) {
        CRect bounds(0, 0, 0, 0);
        dc->DrawText(text, &bounds, DT_CALCRECT | DT_NOPREFIX);
        const float x = m_column == 0 ? m_knobX + diameter : m_knobX - diameter - static_cast<float>(bounds.right);
        const float y = aboveCentreLine ? m_knobY - static_cast<float>(bounds.bottom) : m_knobY;
        bounds.OffsetRect(static_cast<int>(x), static_cast<int>(y));
        DrawShadowedText(dc, bounds, text, offset, colour, RGB(0, 0, 0), true, DT_EXPANDTABS);
    };
    drawBeside(GetPositionText(), true);
    drawBeside(GetSliceLocationText(), false);
}

}
