/*
 * Draws centimetre scales along up to four edges of a view. Each paint asks the corner-text
 * templates which edges want a scale, has ComputeTicks turn each such edge into a row of points,
 * and passes that row to DrawTicks twice, for the shadow and for the coloured line. The spacing
 * comes from the edge's length in patient space, so it follows the scale of the image and not the
 * size of the window. Both tick functions are static and work from their arguments alone.
 */
#include "views/drawers/CRulerDrawer.h"

#include "app/core/CViewContext.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CPen.h"
#include "settings/DynamicTextFonts.h"
#include "settings/DynamicTexts.h"
#include "settings/ViewKindSettings.h"
#include "views/base/CBaseView.h"
#include "views/bitmap/CBitmapView.h"
#include "views/drawers/CInformationContainerDrawer.h"
#include "views/drawers/DrawerViewTypes.h"
#include "views/drawers/RulerGeometry.h"
#include "views/drawers/OrientationTexts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace views {

namespace {

// The edge cells of the template grid: (column, row).
constexpr int kCentre = 1;
constexpr int kLast = 2;

// The edge cell's template asks for the ruler: the information type 9 anywhere in its text.
BOOL TemplateAsksForRuler(const std::wstring& kind, int column, int row)
{
    return Settings::GetDynamicTextLine(kind, column, row).find(L'9') != std::wstring::npos ? TRUE : FALSE;
}

// The millimetres between two view points on the image, measured on the plane the millimetre
// scale uses; 0 when it has none.
double LengthOnImage(CBitmapView& view, POINT start, POINT end)
{
    const std::optional<ImagePlaneGeometry> geometry = RulerGeometry(view, SmallestSpacing::Refused);
    if (!geometry)
        return 0;
    // Each point goes from view to image to patient space, where distances are in millimetres
    // whatever the zoom.
    return zolib::Point3::Distance(geometry->ImageToPatient(view.ToImagePoint(start)),
                                   geometry->ImageToPatient(view.ToImagePoint(end)));
}

}

CRulerDrawer::CRulerDrawer()
{
    Settings::Colour colour = 0xFFFFFF;
    Settings::GetDynamicTextFontColor(colour);
    m_colour = static_cast<COLORREF>(colour);
}

bool CRulerDrawer::Attach(CBaseView* view)
{
    if (!IsWindowOfViewTypes(view, kImageAndSectionViewTypes))
        return false;
    // The switch is read when the drawer is attached; Draw tests only the flag and does not read
    // the setting again.
    m_visible = Settings::GetRulersVisibile(view->GetFrame(), Settings::TouchMode::OwnKeys) ? TRUE : FALSE;
    return CDrawer::Attach(view);
}

void CRulerDrawer::Draw(CDC* dc)
{
    if (dc == nullptr || !HasViewWindow(m_view) || !IsVisible())
        return;
    const std::wstring kind = CInformationContainerDrawer::TemplateKindOf(*m_view);
    // The middle cell of each outer column or row stands for its edge: (0, 1) is left, (2, 1)
    // right, (1, 0) top and (1, 2) bottom.
    m_left = TemplateAsksForRuler(kind, 0, kCentre);
    m_right = TemplateAsksForRuler(kind, kLast, kCentre);
    m_top = TemplateAsksForRuler(kind, kCentre, 0);
    m_bottom = TemplateAsksForRuler(kind, kCentre, kLast);
    // A mammogram hung with its chest wall at the right has its texts mirrored; the scale follows.
    if (kind == Settings::kMammographyViewKind && IsLeftEdgePosterior(m_view))
        std::swap(m_left, m_right);
    if (!m_left && !m_right && !m_top && !m_bottom)
        return;

    RECT client{};
    m_view->GetClientRect(&client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const int smaller = std::min(width, height);
    int penWidth = 1;
    int shadow = 1;
    if (frames::HasViewTypeBits(m_view->GetViewType(), frames::ViewType::Print)) {
        // Print views get thicker lines as the output grows: a smaller side of 3000 pixels gives a
        // pen of 6 and a shadow offset of 4, while below 1000 pixels both stay at 1.
        penWidth = std::max(1, smaller / 500);
        shadow = std::max(1, 2 * penWidth / 3);
    }
    CPen colourPen(PS_SOLID, penWidth, m_colour);
    CPen blackPen(PS_SOLID, penWidth, RGB(0, 0, 0));
    // Four percent of the smaller side, cut to whole pixels: 910 gives long ticks of 36 pixels and
    // short ones of 18.
    const int tick = static_cast<int>(smaller * 0.04);
    const double w = width;
    const double h = height;

    // Start and end are fractions of the client size: a scale lies 5 percent inside its edge and
    // covers the middle 60 percent of it, from 0.2 to 0.8.
    struct Edge {
        BOOL on;
        double startX, startY, endX, endY;
        POINT longTick, shortTick;
    };
    // Ticks point into the image.
    const std::array<Edge, 4> edges{{
        {m_left, 0.05, 0.2, 0.05, 0.8, {tick, 0}, {tick / 2, 0}},
        {m_right, 0.95, 0.2, 0.95, 0.8, {-tick, 0}, {tick / -2, 0}},
        {m_top, 0.2, 0.05, 0.8, 0.05, {0, tick}, {0, tick / 2}},
        {m_bottom, 0.2, 0.95, 0.8, 0.95, {0, -tick}, {0, tick / -2}},
    }};
    // Selecting a pen here yields the DC's earlier one. That one must be selected again before the
    // two local pens are destroyed, since GDI does not delete a pen properly while a DC holds it.
    const HPEN previous = dc->SelectObject(&blackPen);
    for (const Edge& edge : edges) {
        if (!edge.on)
            continue;
        const POINT start{static_cast<LONG>(edge.startX * w), static_cast<LONG>(edge.startY * h)};
        const POINT end{static_cast<LONG>(edge.endX * w), static_cast<LONG>(edge.endY * h)};
        const std::vector<POINT> points = ComputeTicks(m_view, start, end);
        if (points.size() < 2)
            continue;
        // The shadow goes first so that the coloured line lies on top of it.
        dc->SelectObject(&blackPen);
        DrawTicks(*dc, points, edge.longTick, edge.shortTick, 5, POINT{shadow, shadow});
        dc->SelectObject(&colourPen);
        DrawTicks(*dc, points, edge.longTick, edge.shortTick, 5, POINT{0, 0});
    }
    dc->SelectObject(static_cast<HGDIOBJ>(previous));
}

std::vector<POINT> CRulerDrawer::ComputeTicks(CBaseView* view, POINT start, POINT end)
{
    auto* bitmap = dynamic_cast<CBitmapView*>(view);
    CViewContext* context = bitmap != nullptr ? bitmap->GetViewContext() : nullptr;
    if (context == nullptr)
        return {};
    // The longer side decides the axis and the other coordinate is taken from `start`, so a
    // slanted line would give ticks parallel to an axis. Ticks advance towards larger x or y, the
    // way the edges in Draw run.
    const bool horizontal = std::abs(end.x - start.x) > std::abs(end.y - start.y);
    const double length = LengthOnImage(*bitmap, start, end);
    // The negated comparison also refuses a length that is not a number.
    if (!(length > kSmallestRulerLength) || !std::isfinite(length))
        return {};
    const double extent = horizontal ? std::abs(end.x - start.x) : std::abs(end.y - start.y);
    const double perCentimetre = extent * 10 / length;
    // An edge of 600 pixels spanning 153 mm has about 39.2 pixels per centimetre and 15 whole
    // centimetres, hence 16 points. Rounding to millimetres first keeps a centimetre that is short
    // by a tiny fraction: 149.96 mm counts as 15, not 14.
    const int centimetres = static_cast<int>(std::round(length) / 10);
    if (centimetres < 1 || perCentimetre < 2)
        return {};
    std::vector<POINT> points;
    points.reserve(static_cast<std::size_t>(centimetres) + 1);
    for (int i = 0; i <= centimetres; ++i) {
        // Each point is worked out from `start` and not from the point before it, so rounding
        // errors do not add up along the scale.
        if (horizontal)
            points.push_back(POINT{static_cast<LONG>(std::round(start.x + i * perCentimetre)), start.y});
        else
            points.push_back(POINT{start.x, static_cast<LONG>(std::round(start.y + i * perCentimetre))});
    }
    return points;
}

void CRulerDrawer::DrawTicks(CDC& dc, const std::vector<POINT>& points, POINT longTick, POINT shortTick, int every,
                             POINT offset)
{
    if (points.size() < 2)
        return;
    dc.MoveTo(points.front().x + offset.x, points.front().y + offset.y);
    dc.LineTo(points.back().x + offset.x, points.back().y + offset.y);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Index 0 counts as a multiple, so with `every` at 5 the long ticks are 0, 5, 10 and so
        // on. With 0 or less all ticks are short, and the test in front keeps the remainder from
        // dividing by zero.
        const POINT tick = every > 0 && i % static_cast<std::size_t>(every) == 0 ? longTick : shortTick;
        const POINT at{points[i].x + offset.x, points[i].y + offset.y};
        dc.MoveTo(at.x, at.y);
        dc.LineTo(at.x + tick.x, at.y + tick.y);
    }
}
}
