/*
 * Draws a centimetre scale bar with its label, choosing between 10 mm and 50 mm afresh at each
 * call. ComputeScaleTicks makes that choice from the view's client width, and GetText,
 * GetScaleSize and DrawAt all ask it, so label, size and bar agree as long as the view is
 * unchanged. The base text drawer measures and paints the label; this code adds the bar's height
 * below it. Line widths, shadow and tick height come from Metrics, which follows the label's font,
 * so measuring and painting use the same numbers.
 */
#include "views/drawers/CMammoRulerDrawer.h"

#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CPen.h"
#include "settings/DynamicTextFonts.h"
#include "views/base/CBaseView.h"
#include "views/drawers/CRulerDrawer.h"
#include "views/drawers/DrawerViewTypes.h"
#include "views/drawers/SelectedFont.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace views {

namespace {

// The 50 mm bar ends at its sixth tick.
constexpr std::size_t kFiftyMillimetreTicks = 6;
// The share of the font height that the ticks rise above the base line.
constexpr double kTickShare = 0.6;

}

// The sizes of the bar, all from the height of the font the label is drawn in.
struct CMammoRulerDrawer::BarMetrics {
    // Members are initialised in the order they are declared, so height must stay before tick and
    // pen before shadow. A font height of -24 gives height 24 and tick 14 (14.4 cut off); a pen of
    // 3 gives shadow 2, and a pen of 1 still gives shadow 1.
    explicit BarMetrics(int fontHeight)
        : height(std::abs(fontHeight)),
          inset(TextInset(fontHeight)),
          pen(FontFraction(fontHeight, 12)),
          shadow(std::max(2 * pen / 3, 1)),
          tick(static_cast<int>(kTickShare * height))
    {
    }
    int height;
    // The text drawers' padding.
    int inset;
    int pen;
    // How far the black shadow lies down and right of the line.
    int shadow;
    int tick;
};

CMammoRulerDrawer::BarMetrics CMammoRulerDrawer::Metrics() const
{
    return BarMetrics(GetTextFontHeight());
}

bool CMammoRulerDrawer::Attach(CBaseView* view)
{
    // A refused view never reaches the base class, so the drawer is not attached to it.
    if (!IsWindowOfViewTypes(view, kImageAndSectionViewTypes))
        return false;
    return CTextDrawer::Attach(view);
}

std::wstring CMammoRulerDrawer::GetText()
{
    switch (ComputeScaleTicks().kind) {
    case ScaleKind::FiftyMillimetres:
        return L"50mm";
    case ScaleKind::TenMillimetres:
        return L"10mm";
    case ScaleKind::None:
        break;
    }
    return {};
}

CMammoRulerDrawer::ScaleTicks CMammoRulerDrawer::ComputeScaleTicks()
{
    ScaleTicks ticks;
    if (!HasViewWindow(m_view))
        return ticks;
    RECT client{0, 0, 0, 0};
    m_view->GetClientRect(&client);
    // Measured from x 0 along the client width, so the points are offsets that DrawAt later shifts
    // into its rectangle.
    std::vector<POINT> points = CRulerDrawer::ComputeTicks(m_view, POINT{0, 0}, POINT{client.right - client.left, 0});
    if (points.size() < 2)
        return ticks;
    const LONG centre = (client.left + client.right) / 2;
    // Six ticks enclose five centimetres, so the sixth decides. In a client 1000 wide, 90 pixels
    // per centimetre put it at 450, left of 500, and give 50 mm; 100 pixels put it at exactly 500
    // and give 10 mm.
    if (points.size() > kFiftyMillimetreTicks && points[kFiftyMillimetreTicks - 1].x < centre) {
        points.resize(kFiftyMillimetreTicks);
        ticks.kind = ScaleKind::FiftyMillimetres;
    } else {
        points.resize(2);
        ticks.kind = ScaleKind::TenMillimetres;
    }
    ticks.points = std::move(points);
    return ticks;
}

RECT CMammoRulerDrawer::GetScaleSize()
{
    const ScaleTicks ticks = ComputeScaleTicks();
    if (ticks.kind == ScaleKind::None)
        return RECT{0, 0, 0, 0};
    const BarMetrics metrics = Metrics();
    // Room for the strokes beyond the bare tick distance. With pen 3, shadow 2, tick 14 and 200
    // pixels between the end ticks, the bar takes 208 x 22.
    const int lines = 2 * metrics.pen + metrics.shadow;
    const int length = ticks.points.back().x - ticks.points.front().x;
    return RECT{0, 0, length + lines, lines + metrics.tick};
}

void CMammoRulerDrawer::GetSize(RECT& size, CDC* dc)
{
    RECT label{0, 0, 0, 0};
    CTextDrawer::GetSize(label, dc);
    const RECT bar = GetScaleSize();
    size = RECT{0, 0, std::max(label.right - label.left, bar.right - bar.left),
                (label.bottom - label.top) + (bar.bottom - bar.top)};
}

void CMammoRulerDrawer::DrawAt(CDC* dc, const RECT& rect)
{
    if (dc == nullptr || !IsVisible() || !HasViewWindow(m_view))
        return;
    ScaleTicks ticks = ComputeScaleTicks();
    if (ticks.kind == ScaleKind::None)
        return;
    const BarMetrics metrics = Metrics();
    const int pen = metrics.pen;
    const int shadow = metrics.shadow;

    // The colour is read at every paint, so that a changed setting shows at once.
    Settings::Colour colour = 0xFFFFFF;
    Settings::GetDynamicTextFontColor(colour);
    CPen colourPen(PS_SOLID, pen, static_cast<COLORREF>(colour));
    CPen blackPen(PS_SOLID, pen, RGB(0, 0, 0));

    RECT label{0, 0, 0, 0};
    CTextDrawer::GetSize(label, dc);
    const int labelWidth = label.right - label.left;
    const int labelHeight = label.bottom - label.top;
    const int length = ticks.points.back().x - ticks.points.front().x;

    // In the right column the rectangle ends at the view's margin: the bar takes its left edge.
    int x = rect.left;
    // Half the pen is added because a wide stroke spreads to both sides of its point.
    if (!m_inRightColumn)
        x += metrics.inset + pen + pen / 2;
    // A bar narrower than its label is centred under it: label 60, length 40, pen 3 and shadow 2
    // shift it by (60 - 2 - 6 - 40) / 2 = 6.
    if (2 * pen + shadow + length < labelWidth)
        x += (labelWidth - shadow - 2 * pen - length) / 2;
    // Keeps the base line's lower half and its shadow inside the rectangle: pen 3 and shadow 2 put
    // it 9 above the bottom.
    const int y = rect.bottom - pen / 2 - shadow - 2 * pen;
    for (POINT& point : ticks.points) {
        point.x += x;
        point.y += y;
    }

    const POINT tick{0, -metrics.tick};
    // The first pen is remembered and selected back at the end, before both local pens are
    // destroyed; GDI does not delete a pen that is still selected.
    const HPEN previous = dc->SelectObject(&blackPen);
    CRulerDrawer::DrawTicks(*dc, ticks.points, tick, tick, 1, POINT{shadow, shadow});
    dc->SelectObject(&colourPen);
    CRulerDrawer::DrawTicks(*dc, ticks.points, tick, tick, 1, POINT{0, 0});

    RECT labelRect{rect.left, rect.top, rect.left + labelWidth, rect.top + labelHeight};
    // The opposite case: a label of 60 over a length of 200 moves right by 70.
    if (labelWidth < length) {
        const int centring = (length - labelWidth) / 2;
        labelRect.left += centring;
        labelRect.right += centring;
    }
    CTextDrawer::DrawAt(dc, labelRect);
    dc->SelectObject(static_cast<HGDIOBJ>(previous));
}

}
