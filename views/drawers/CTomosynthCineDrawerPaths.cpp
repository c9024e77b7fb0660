// The tomosynthesis buttons' paths, their hover test and their painting: every stroke drawn
// twice at the same place, first with a wider black pen as its halo, then in the corner texts'
// colour, the icon of the button under the cursor bold.
#include "views/drawers/CTomosynthCineDrawer.h"

#include "platform/gdiplus/Gdiplus.h"
#include "platform/mfc/core/CDC.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "settings/DynamicTextFonts.h"
#include "views/base/CBaseView.h"

#include <algorithm>
#include <cstdlib>

namespace views {

namespace {

using Gdiplus::REAL;

// The two strokes of a chevron: from the arms' ends at `armX` to its tip at `tipX`.
void AddChevron(Gdiplus::GraphicsPath& path, REAL armX, REAL tipX, REAL top, REAL middle, REAL bottom)
{
    // The second line starts at the tip where the first ended, so both stay one open figure and
    // the tip gets a line join instead of two loose ends.
    path.AddLine(armX, top, tipX, middle);
    path.AddLine(tipX, middle, armX, bottom);
}
}

// The side comes from the height of `rect` alone; its right edge is not read. For a height of 40,
// s is 40, e is 10 and step is 48, so the buttons start 0, 48, 96, 144 and 192 from the left and
// the row is 232 wide. GetSize's 6a by a leaves 0.2a over, as the row takes 5.8a.
void CTomosynthCineDrawer::BuildButtonPaths(const RECT& rect)
{
    if (!m_shown)
        return;
    const REAL s = static_cast<REAL>(rect.bottom - rect.top);
    const REAL e = s * 0.25f;
    const REAL step = static_cast<REAL>(m_gapRatio) * s + s;
    for (int index = 0; index < kButtonCount; ++index) {
        ButtonRecord& button = GetButton(index);
        const REAL x0 = static_cast<REAL>(rect.left) + static_cast<REAL>(index) * step;
        const REAL y0 = static_cast<REAL>(rect.top);
        const Gdiplus::PointF square[] = {{x0, y0 + s}, {x0 + s, y0 + s}, {x0 + s, y0}, {x0, y0}};
        // Emptied first, since the Add calls append and would otherwise pile up figures from
        // earlier paints. A path not refilled below stays empty, which DrawAt and OnLButtonUp test
        // by its point count.
        button.outline.Reset();
        button.outline.AddPolygon(square, 4);
        button.iconA.Reset();
        button.iconB.Reset();
        button.alternateIconA.Reset();
        button.alternateIconB.Reset();

        const REAL top = y0 + 0.25f * s;
        const REAL bottom = y0 + 0.75f * s;
        const REAL middle = y0 + 0.5f * s;
        // Centres an icon of width e: with s at 40, u is 15 and the icon spans x0 + 15 to x0 + 25,
        // between top at 10 and bottom at 30.
        const REAL u = (s - e) * 0.5f;
        switch (index) {
        case 0: {
            // With s at 40, f is 11.25: the first chevron has its arms at 28.75 and its tip at
            // 16.25, the second lies 7.5 further left. They are separate paths because lines added
            // to one open figure would be connected.
            const REAL f = (s - 1.75f * e) * 0.5f;
            AddChevron(button.iconA, x0 + s - f, x0 + 0.5f * e + f, top, middle, bottom);
            AddChevron(button.iconB, x0 + s - f - 0.75f * e, x0 + 0.5f * e + f - 0.75f * e, top, middle, bottom);
            break;
        }
        case 1:
            AddChevron(button.iconA, x0 + s - u, x0 + u, top, middle, bottom);
            break;
        case 2: {
            // Returning to the first corner and closing the figure joins the stroke there as at
            // the other corners. The pause bars below stand at 0.6 and 0.4 of the side.
            const Gdiplus::PointF triangle[] = {{x0 + u, top}, {x0 + s - u, middle}, {x0 + u, bottom}, {x0 + u, top}};
            button.iconA.AddLines(triangle, 4);
            button.iconA.CloseFigure();
            button.alternateIconA.AddLine(x0 + 0.6f * s, top, x0 + 0.6f * s, bottom);
            button.alternateIconB.AddLine(x0 + 0.4f * s, top, x0 + 0.4f * s, bottom);
            break;
        }
        case 3:
            AddChevron(button.iconA, x0 + u, x0 + s - u, top, middle, bottom);
            break;
        default: {
            // The mirror image of button 0: with s at 40 the arms are at 11.25 and 18.75, the tips
            // at 23.75 and 31.25.
            const REAL g = (s - 1.75f * e) * 0.5f;
            AddChevron(button.iconA, x0 + g, x0 + s - 0.5f * e - g, top, middle, bottom);
            AddChevron(button.iconB, x0 + g + 0.75f * e, x0 + s - 0.5f * e - g + 0.75f * e, top, middle, bottom);
            break;
        }
        }
    }
}

// Tests the outlines of the last BuildButtonPaths call; before the first one they are empty and
// nothing is hit. The loop does not stop at a hit, so that the other buttons' flags are cleared
// too.
UINT CTomosynthCineDrawer::HitButtons(POINT point)
{
    int hot = -1;
    for (int index = 0; index < kButtonCount; ++index) {
        ButtonRecord& button = GetButton(index);
        button.hovered = button.outline.IsVisible(static_cast<REAL>(point.x), static_cast<REAL>(point.y)) != FALSE;
        if (button.hovered)
            hot = index;
    }
    UINT bits = hot >= 0 ? MOUSE_HOT : 0;
    // Moving off a button into a gap also counts as a change: the result is then MOUSE_REDRAW
    // without MOUSE_HOT.
    if (hot != m_hotButton) {
        m_hotButton = hot;
        bits |= MOUSE_REDRAW;
    }
    return bits;
}

// `point` is in screen pixels until ScreenToClient has succeeded, so callers may use it only after
// true.
bool CTomosynthCineDrawer::CursorPassedByView(POINT& point) const
{
    if (m_view == nullptr || m_view->GetSafeHwnd() == nullptr || ::GetCursorPos(&point) == FALSE ||
        ::ScreenToClient(m_view->GetSafeHwnd(), &point) == FALSE)
        return false;
    // Not while the frame's action runs, a measurement is edited in the view, or the view keeps
    // the point for its own content.
    return m_view->ContainerTakingMouseAt(0, point) != nullptr;
}

void CTomosynthCineDrawer::DrawAt(CDC* dc, const RECT& rect)
{
    if (dc == nullptr || !IsVisible() || !m_shown)
        return;
    const RECT inner{rect.left + kInset, rect.top + kInset, rect.right - kInset, rect.bottom - kInset};
    // The paths come before the hover test, which must see the outlines at this paint's place. The
    // bits of HitButtons are dropped, as this paint already shows the new state.
    BuildButtonPaths(inner);
    POINT cursor{0, 0};
    if (CursorPassedByView(cursor))
        HitButtons(cursor);

    Settings::Colour colour = 0xFFFFFF;
    Settings::GetDynamicTextFontColor(colour);
    // Whole-number division: a font height of 36 gives 3, and anything below 24 gives 1, so the
    // pen keeps a width.
    const int w = std::max(std::abs(GetTextFontHeight()) / 12, 1);
    const Gdiplus::Color opaque(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    const Gdiplus::Pen thin(opaque, static_cast<REAL>(w));
    const Gdiplus::Pen thick(opaque, static_cast<REAL>(2 * w));
    const Gdiplus::Pen black(Gdiplus::Color(0xFF000000u), static_cast<REAL>(2 * std::max(2 * w / 3, 1)));
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);

    // Black has to go first, or it would cover the coloured stroke on the same path.
    const auto stroke = [&](const Gdiplus::GraphicsPath& path, const Gdiplus::Pen& pen) {
        graphics.DrawPath(&black, &path);
        graphics.DrawPath(&pen, &path);
    };
    for (int index = 0; index < kButtonCount; ++index) {
        const ButtonRecord& button = GetButton(index);
        stroke(button.outline, thin);
        const Gdiplus::Pen& iconPen = button.hovered ? thick : thin;
        const Gdiplus::GraphicsPath& first = button.alternateIconShown ? button.alternateIconA : button.iconA;
        const Gdiplus::GraphicsPath& second = button.alternateIconShown ? button.alternateIconB : button.iconB;
        stroke(first, iconPen);
        // Filled for the first and last buttons and for the pause sign; the others have a single
        // stroke.
        if (second.GetPointCount() > 0)
            stroke(second, iconPen);
    }
}

}
