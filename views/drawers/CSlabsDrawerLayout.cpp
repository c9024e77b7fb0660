// The slab control's measures, the layout of its buttons and the painting of its texts and
// buttons: into the cached bitmap, plainly, and as the overlay that shows the hot button.
#include "views/drawers/CSlabsDrawer.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/InputFunctions.h"
#include "views/base/CBaseView.h"
#include "views/drawers/SelectedFont.h"
#include "workspace/segments/CSegment.h"

#include <algorithm>
#include <optional>

namespace views {

namespace {

// Measuring and painting share the prefix and tab flags, so a text takes the width it was measured
// with and an ampersand stays a plain character.
constexpr UINT kMeasureFormat = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS;
constexpr UINT kTextFormat = DT_NOPREFIX | DT_EXPANDTABS;
// Marlett's down-pointing triangle.
constexpr wchar_t kDropDownArrow[] = L"6";
// The margin of the texts is an eighth of the font height.
constexpr int kMarginDivisor = 8;

// The square of the buttons for the box from (x, y) of w x h.
RECT SlabButtonSquare(int x, int y, int width, int height)
{
    // The square is one pixel smaller than the box's shorter side. A 20 x 24 box at (0, 0) gives
    // side 19 and centre (11, 13), hence {2, 4, 21, 23}. Taking the right half as side - side / 2
    // keeps the full side when it is odd.
    const int side = std::min(width, height) - 1;
    const int centreX = x + width / 2 + 1;
    const int centreY = y + height / 2 + 1;
    return RECT{centreX - side / 2, centreY - side / 2, centreX + (side - side / 2), centreY + (side - side / 2)};
}

// The size of one text in the DC's font.
SIZE MeasureSlabLine(CDC& dc, const std::wstring& text, UINT format = kMeasureFormat)
{
    RECT size{0, 0, 0, 0};
    dc.DrawText(text, &size, format);
    return SIZE{size.right - size.left, size.bottom - size.top};
}

// Each channel of `colour` moved a quarter of the way towards `shadow`.
COLORREF SlabOverlayTint(COLORREF colour, COLORREF shadow)
{
    // The channels are signed so that the move works both ways: 200 towards 0 gives 150, and 0
    // towards 200 gives 50. A difference below 4 divides to zero and leaves the channel as it is.
    const auto channel = [&](int shift) {
        const int c = static_cast<int>((colour >> shift) & 0xFF);
        const int d = static_cast<int>((shadow >> shift) & 0xFF);
        return static_cast<COLORREF>(c - (c - d) / 4) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

// The rows of the two lines within [top, bottom): the thickness line above the mode line, or
// below it in the bottom row.
struct SlabRows {
    int thicknessTop;
    int thicknessBottom;
    int modeTop;
    int modeBottom;
};

SlabRows SplitSlabRows(int top, int bottom, bool hasMode, bool bottomRow)
{
    // The thickness line gets the odd pixel in either order: a height of 31 splits into 16 for it
    // and 15 for the mode. Without a mode both rows span the whole height.
    const int height = bottom - top;
    if (!hasMode)
        return {top, bottom, top, bottom};
    if (bottomRow)
        return {top + height / 2, bottom, top, top + height / 2};
    return {top, top + height - height / 2, top + height - height / 2, bottom};
}

}

int CSlabsDrawer::Margin()
{
    return FontFraction(GetTextFontHeight(), kMarginDivisor);
}

void CSlabsDrawer::GetButtonMetrics(CDC* dc, int& size, int& stroke)
{
    // The measured size is kept until SetFont clears it, so later calls need no DC and select no
    // font.
    if (m_buttonSize < 1) {
        std::optional<CClientDC> screen;
        if (dc == nullptr)
            dc = &screen.emplace(nullptr);
        SIZE measured{0, 0};
        {
            const SelectedFont font(dc, GetFont(0));
            measured = MeasureSlabLine(*dc, L"WM", DT_CALCRECT | DT_NOPREFIX);
        }
        ButtonMetricsFor(measured.cx, measured.cy, m_buttonSize, m_stroke);
    }
    size = m_buttonSize;
    stroke = m_stroke;
}

void CSlabsDrawer::ButtonMetricsFor(int width, int height, int& size, int& stroke)
{
    // A "WM" of 64 x 32 gives size 24 and stroke 2; both are even, so the size becomes 25.
    // SlabButtonSquare then makes the side 24, and the 2-pixel bar has exactly 11 pixels on either
    // side. A tiny font stops at size 10 with stroke 1.
    size = std::max(std::max(height, width / 2) * 3 / 4, 10);
    stroke = size / 18 + 1;
    // An odd stroke centres in an even square and an even one in an odd square.
    if ((stroke % 2 == 1) == (size % 2 == 1))
        ++size;
}

void CSlabsDrawer::LayoutButtons(CDC* dc, const RECT& rect, const Texts& texts)
{
    // Everything is cleared first, so each early return leaves empty rectangles, which DrawContent
    // and WriteJson take as no button.
    m_minusRect = RECT{0, 0, 0, 0};
    m_plusRect = RECT{0, 0, 0, 0};
    m_dropDownRect = RECT{0, 0, 0, 0};
    m_dropDownShown = false;
    if (texts.thickness.empty() || ButtonsHidden()) {
        m_minusEnabled = false;
        m_plusEnabled = false;
        return;
    }
    int size = 0;
    int stroke = 0;
    GetButtonMetrics(dc, size, stroke);
    const int width = rect.right - rect.left;
    const SlabRows rows = SplitSlabRows(0, rect.bottom - rect.top, !texts.mode.empty(), LayoutRow() == 2);
    const int rowHeight = rows.thicknessBottom - rows.thicknessTop;
    const bool right = LayoutColumn() == 2;
    if (right) {
        m_minusRect = SlabButtonSquare(stroke, rows.thicknessTop, size, rowHeight);
        m_plusRect = SlabButtonSquare(2 * stroke + size, rows.thicknessTop, size, rowHeight);
    } else {
        // The left column places its buttons from the right edge inwards. With width 200, size 16,
        // stroke 1 and a row 20 high, plus spans 184 to 199 and minus 167 to 182.
        m_plusRect = SlabButtonSquare(width - 2 * stroke - size, rows.thicknessTop, size, rowHeight);
        m_minusRect = SlabButtonSquare(width - 3 * stroke - 2 * size, rows.thicknessTop, size, rowHeight);
    }
    // SlabButtonSquare puts its centre a pixel low; this lifts the buttons back. In a row 20 high
    // with size 16 they move from 4..19 to 3..18.
    m_minusRect = CRect(m_minusRect.left, m_minusRect.top - 1, m_minusRect.right, m_minusRect.bottom - 1);
    m_plusRect = CRect(m_plusRect.left, m_plusRect.top - 1, m_plusRect.right, m_plusRect.bottom - 1);

    if (texts.mode.empty())
        return;
    const int margin = Margin();
    // MeasureText reserves the same four thirds of the button size beside the mode text; the two
    // must change together.
    const int arrowWidth = 4 * size / 3;
    if (right) {
        m_dropDownRect = RECT{width - margin - arrowWidth + 1, rows.modeTop, width - margin, rows.modeBottom};
    } else {
        std::optional<CClientDC> screen;
        if (dc == nullptr)
            dc = &screen.emplace(nullptr);
        // In the left column the arrow follows the mode text, so the text has to be measured from
        // the margin where DrawContent starts it. On the right the arrow is tied to the edge and
        // needs no measuring.
        RECT text{margin, rows.modeTop, margin, rows.modeBottom};
        {
            const SelectedFont font(dc, GetFont(0));
            dc->DrawText(texts.mode, &text, kMeasureFormat);
        }
        m_dropDownRect = RECT{text.right, rows.modeTop, text.right - 1 + arrowWidth, rows.modeBottom};
    }
    m_dropDownShown = true;
}

void CSlabsDrawer::MeasureText(RECT& size, CDC* dc)
{
    size = RECT{0, 0, 0, 0};
    const Texts texts = BuildTexts(m_view);
    if (texts.thickness.empty())
        return;
    std::optional<CClientDC> screen;
    if (dc == nullptr)
        dc = &screen.emplace(nullptr);
    int side = 0;
    int stroke = 0;
    GetButtonMetrics(dc, side, stroke);
    const SelectedFont font(dc, GetFont(0));
    const SIZE thickness = MeasureSlabLine(*dc, texts.thickness);
    // The buttons' room is counted without asking ButtonsHidden, so the control keeps its size
    // when they disappear. Of the five strokes LayoutButtons uses three and DrawContent one as the
    // gap to the text. A text 120 wide with side 16 and stroke 1 needs 120 + 5 + 32 = 157, before
    // the margins.
    int width = thickness.cx + 5 * stroke + 2 * side;
    int height = std::max(static_cast<int>(thickness.cy), 10);
    if (!texts.mode.empty()) {
        const SIZE mode = MeasureSlabLine(*dc, texts.mode);
        height += mode.cy;
        width = std::max(width, static_cast<int>(mode.cx) + 4 * side / 3);
    }
    if (width != 0)
        width += 2 * Margin();
    size = RECT{0, 0, width, height};
}

void CSlabsDrawer::DrawButton(char sign, CDC* dc, const RECT& square, int stroke, COLORREF colour)
{
    if (dc == nullptr)
        return;
    const platform::GdiHandle<HBRUSH> brush(::CreateSolidBrush(colour));
    const HDC target = dc->GetSafeHdc();
    const auto fill = [&](int left, int top, int right, int bottom) {
        const RECT bar{left, top, right, bottom};
        ::FillRect(target, &bar, brush.Get());
    };
    const int side = std::min(square.right - square.left, square.bottom - square.top);
    // For side 24 and stroke 2 the inset is 2 + 18 / 4 = 6 and the middle 11, so the sign's bars
    // run from 6 to 18 inside the frame.
    const int inset = stroke + (side - 3 * stroke) / 4;
    const int middle = (side - stroke) / 2;
    if (sign == '+')
        fill(square.left + middle, square.top + inset, square.left + middle + stroke, square.bottom - inset);
    // The horizontal bar belongs to both signs; only '+' adds the upright one. The four frame bars
    // after it are cut so that each corner is filled once.
    fill(square.left + inset, square.top + middle, square.right - inset, square.top + middle + stroke);
    fill(square.left, square.top, square.right, square.top + stroke);
    fill(square.right - stroke, square.top + stroke, square.right, square.bottom);
    fill(square.left, square.bottom - stroke, square.right - stroke, square.bottom);
    fill(square.left, square.top + stroke, square.left + stroke, square.bottom - stroke);
}

void CSlabsDrawer::DrawContent(CDC* dc, const RECT& rect, bool forCache, bool overlay)
{
    // The bitmap is drawn at its own origin; the control stays where the view shows it.
    if (!forCache)
        m_drawerRect = rect;
    const Texts texts = BuildTexts(m_view);
    // The layout runs before the test for a DC, so a call without one still refreshes the
    // rectangles.
    LayoutButtons(dc, rect, texts);
    if (dc == nullptr || texts.thickness.empty())
        return;

    COLORREF colour = GetTextColor();
    if (overlay)
        colour = SlabOverlayTint(GetTextColor(), GetShadowColor());
    else if (forCache)
        colour = 0xFFFFFF;
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF previousColour = dc->SetTextColor(colour);
    const SelectedFont textFont(dc, GetFont(0));

    const int margin = Margin();
    const bool right = LayoutColumn() == 2;
    const SlabRows rows = SplitSlabRows(rect.top, rect.bottom, !texts.mode.empty(), LayoutRow() == 2);
    CRect thickness(rect.left, rows.thicknessTop, rect.right, rows.thicknessBottom);
    CRect mode(rect.left, rows.modeTop, rect.right, rows.modeBottom);
    // The text areas are shifted, not narrowed. With buttons, the thickness line's far edge is
    // then set one stroke away from the nearer button.
    const int shift = right ? -margin : margin;
    thickness.OffsetRect(shift, 0);
    mode.OffsetRect(shift, 0);

    const bool buttons = !CRect(m_minusRect).IsRectEmpty() || !CRect(m_plusRect).IsRectEmpty();
    int size = 0;
    int stroke = 0;
    if (buttons) {
        GetButtonMetrics(dc, size, stroke);
        const RECT minus = ToView(m_minusRect, rect);
        const RECT plus = ToView(m_plusRect, rect);
        if (right)
            thickness.left = plus.right + stroke;
        else
            thickness.right = minus.left - stroke;
        // The overlay leaves out the enabled hot button, which keeps the full text colour from the
        // plain pass while the others are painted over with the tint.
        if (!(overlay && m_minusEnabled && m_hotElement == '-'))
            DrawButton('-', dc, minus, stroke, colour);
        if (!(overlay && m_plusEnabled && m_hotElement == '+'))
            DrawButton('+', dc, plus, stroke, colour);
    }
    const UINT format = kTextFormat | (right ? DT_RIGHT : 0);
    if (!overlay)
        dc->DrawText(texts.thickness, thickness, format);
    // The arrow follows the same rule as the buttons. When it is skipped as hot, the mode area
    // keeps its old edge, which does not matter because the overlay paints no texts.
    if (!texts.mode.empty() && buttons && !(overlay && m_dropDownShown && m_hotElement == 'v')) {
        const RECT arrow = ToView(m_dropDownRect, rect);
        if (right)
            mode.right = arrow.left;
        else
            mode.right = arrow.right;
        // Without a symbol font the arrow is not painted, but its room and its rectangle remain.
        if (const HFONT symbols = GetFont(1)) {
            const SelectedFont symbolFont(dc, symbols);
            RECT box = arrow;
            dc->DrawText(kDropDownArrow, &box, DT_CENTER | DT_VCENTER | DT_NOPREFIX);
        }
    }
    if (!overlay && !texts.mode.empty())
        dc->DrawText(texts.mode, mode, format);

    dc->SetTextColor(previousColour);
    dc->SetBkMode(previousMode);
}

void CSlabsDrawer::RenderText(CDC* memoryDc, const RECT& rect)
{
    // The size is kept but moved to the origin, since the bitmap has its own coordinates.
    DrawContent(memoryDc, RECT{0, 0, rect.right - rect.left, rect.bottom - rect.top}, true, false);
}

void CSlabsDrawer::DrawAt(CDC* dc, const RECT& rect)
{
    CTextDrawer::DrawAt(dc, rect);
    if (dc == nullptr || !IsVisible() || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    // This pass paints all shown buttons in the full text colour, over any tint the base paint
    // left. The overlay must therefore follow it, or the hot button would look like the rest.
    DrawContent(dc, rect, false, false);
    DrawOverlay(dc, rect);
}

void CSlabsDrawer::DrawOverlay(CDC* dc, const RECT& rect)
{
    m_drawerRect = rect;
    if (ButtonsHidden()) {
        m_hotElement = 0;
        m_minusEnabled = false;
        m_plusEnabled = false;
        return;
    }
    // The point (-1, -1) stands for no cursor: it lies outside the client area and is used
    // whenever the position can't be had.
    POINT cursor{-1, -1};
    if (m_view != nullptr && m_view->GetSafeHwnd() != nullptr && ::GetCursorPos(&cursor) != FALSE &&
        ::ScreenToClient(m_view->GetSafeHwnd(), &cursor) != FALSE) {
        // Where the view keeps the mouse for itself, no button lights up.
        if (m_view->ContainerTakingMouseAt(0, cursor) == nullptr)
            cursor = POINT{-1, -1};
    } else {
        cursor = POINT{-1, -1};
    }

    if (const CSegment* segment = GetSegment()) {
        const double current = CurrentThickness(*segment);
        // At the minimum only plus is enabled, at the maximum only minus. With limits 1 and 50,
        // the -1 of an unusable thickness also leaves just plus.
        m_minusEnabled = current > segment->GetMinSlabThickness();
        m_plusEnabled = current < segment->GetMaxSlabThickness();
    } else {
        m_minusEnabled = false;
        m_plusEnabled = false;
    }
    // The enabled flags must be set before this, as ElementAt considers only elements that take a
    // click. The tinted pass comes last because it reads the hot element.
    m_hotElement = ElementAt(cursor);
    DrawContent(dc, rect, false, true);
}
}
