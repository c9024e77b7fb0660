// The section lines drawn in a view: the tracker's order and dispatch, and one line in a 2D view
// with its gaps, dashes, slab, centre dot, direction arrows and handles.
#include "mpr/lines/SectionLine.h"
#include "mpr/lines/SectionLineTracker.h"
#include "mpr/lines/SectionLineViewGeometry.h"

#include "core/geometry/Line2.h"
#include "core/geometry/Point2.h"
#include "frames/neighbours/ViewTypes.h"
#include "mpr/sections/CSection.h"
#include "mpr/sections/SectionPlaneFunctions.h"
#include "mpr/sections/ThreadFramePanes.h"
#include "mpr/views/CSectionView.h"
#include "platform/base/Types.h"
#include "platform/gdiplus/GdiplusEnums.h"
#include "platform/gdiplus/GdiplusBrush.h"
#include "platform/gdiplus/GdiplusFlat.h"
#include "platform/gdiplus/GdiplusGraphics.h"
#include "platform/gdiplus/GdiplusPen.h"
#include "platform/gdiplus/GdiplusTypes.h"
#include "platform/mfc/core/CDC.h"
#include "platform/window/InputFunctions.h"
#include "settings/SectionLineSettings.h"
#include "views/base/CBaseView.h"
#include "workspace/segments/CSegment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace mpr {

namespace {

// A slab is drawn from this thickness in millimetres; the draw order puts the active view's own
// line last only above the thinner limit.
constexpr double kDrawnSlab = 2.0;
constexpr double kOrderedSlab = 2.0;
// The dash pattern in pixels; the pen's width divides it, as the pattern counts in widths.
constexpr Gdiplus::REAL kDashPixels = 16.0F;
constexpr Gdiplus::REAL kDashGapPixels = 4.0F;
// The direction arrow: its shaft and its two barbs in pixels, the barbs' angle, the alpha.
constexpr double kArrowShaft = 20.0;
constexpr double kArrowBarb = 9.0;
constexpr double kArrowBarbDegrees = 30.0;
constexpr BYTE kArrowAlpha = 160;
// A slab edge's alpha floor: hovered edge, other edges.
constexpr int kHoveredEdgeAlpha = 255;
constexpr int kEdgeAlpha = 96;

Gdiplus::ARGB ToLineArgb(COLORREF colour, int alpha)
{
    // The clamp comes before the narrowing to a byte, as an alpha of 300 would otherwise wrap to
    // 44.
    return Gdiplus::Color::MakeARGB(static_cast<BYTE>(std::clamp(alpha, 0, 255)), GetRValue(colour), GetGValue(colour),
                                    GetBValue(colour));
}

// The section's frame colour for the A, C and B sections, the section colour for the others.
COLORREF LineColourOf(const CSection* section)
{
    if (section != nullptr && IsStandardSectionKind(section->GetSectionKind())) {
        COLORREF colour = 0;
        std::int32_t width = 0;
        section->GetFrameStyle(colour, width);
        return colour;
    }
    return Settings::GetSectionColor();
}

COLORREF SlabColourOf(const CSection* section)
{
    if (section != nullptr && IsStandardSectionKind(section->GetSectionKind()))
        return LineColourOf(section);
    return Settings::GetSectionSlabColor();
}

// Null for a null view as well as for a view of another type, since dynamic_cast passes null
// through. Callers compare the result by address, so they must rule out null on both sides.
const CSection* SectionOfSectionView(CBaseView* view)
{
    const auto* sectionView = dynamic_cast<const CSectionView*>(view);
    return sectionView != nullptr ? &sectionView->GetSectionObject() : nullptr;
}

GpPointF ToDrawPoint(const zolib::Point2& point)
{
    return GpPointF{static_cast<Gdiplus::REAL>(point.x), static_cast<Gdiplus::REAL>(point.y)};
}

// Turns from the x axis towards the y axis: (1, 0) by 30 degrees gives about (0.87, 0.5). With y
// growing downwards in the window, a positive angle looks clockwise.
zolib::Point2 Turned(const zolib::Point2& vector, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {vector.x * c - vector.y * s, vector.x * s + vector.y * c};
}

// The graphics of one line's drawing on the DC, anti-aliased. Every call's status is kept as the
// first failure; a failed call leaves the rest of the drawing as it is, and what the paint reports
// does not depend on it.
class LineGraphics {
public:
    explicit LineGraphics(CDC& dc) : m_graphics(dc.GetSafeHdc())
    {
        Check(m_graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias));
    }

    void Line(Gdiplus::ARGB colour, double width, const zolib::Point2& from, const zolib::Point2& to,
              bool dashed = false)
    {
        Gdiplus::Pen pen(Gdiplus::Color(colour), static_cast<Gdiplus::REAL>(width), Gdiplus::UnitPixel);
        if (dashed) {
            const auto w = static_cast<Gdiplus::REAL>(width);
            // Dividing by the width keeps the pattern the same on screen: a pen of width 2 gets 8
            // and 2 widths, which is again 16 and 4 pixels.
            const std::array<Gdiplus::REAL, 2> dashes{kDashPixels / w, kDashGapPixels / w};
            pen.SetDashPattern(dashes.data(), static_cast<INT>(dashes.size()));
        }
        Check(pen.GetLastStatus());
        Check(m_graphics.DrawLine(&pen, ToDrawPoint(from), ToDrawPoint(to)));
    }
    void FillPolygon(Gdiplus::ARGB colour, const std::array<zolib::Point2, 4>& corners)
    {
        Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
        Check(brush.GetLastStatus());
        std::array<GpPointF, 4> points{};
        std::transform(corners.begin(), corners.end(), points.begin(), ToDrawPoint);
        Check(
            m_graphics.FillPolygon(&brush, points.data(), static_cast<INT>(points.size()), Gdiplus::FillModeAlternate));
    }
    // A circle of the diameter in the square from its top left corner: filled, or outlined with a
    // pen of the width.
    void FillCircle(Gdiplus::ARGB colour, const zolib::Point2& topLeft, double diameter)
    {
        Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
        Check(brush.GetLastStatus());
        const auto d = static_cast<Gdiplus::REAL>(diameter);
        Check(m_graphics.FillEllipse(&brush, static_cast<Gdiplus::REAL>(topLeft.x),
                                     static_cast<Gdiplus::REAL>(topLeft.y), d, d));
    }
    void OutlineCircle(Gdiplus::ARGB colour, double width, const zolib::Point2& topLeft, double diameter)
    {
        Gdiplus::Pen pen(Gdiplus::Color(colour), static_cast<Gdiplus::REAL>(width), Gdiplus::UnitPixel);
        Check(pen.GetLastStatus());
        const auto d = static_cast<Gdiplus::REAL>(diameter);
        Check(m_graphics.DrawEllipse(&pen, static_cast<Gdiplus::REAL>(topLeft.x), static_cast<Gdiplus::REAL>(topLeft.y),
                                     d, d));
    }

private:
    void Check(Gdiplus::Status status)
    {
        if (m_status == Gdiplus::Ok)
            m_status = status;
    }

    Gdiplus::Graphics m_graphics;
    Gdiplus::Status m_status = Gdiplus::Ok;
};

// A stretch of the line by its distances from the first end.
struct Stretch {
    double from = 0.0;
    double to = 0.0;
    bool dashed = false;
};

// Both ends count as on the stretch, so a handle that lies exactly where SplitAtHandles cut the
// line is still found.
bool OnAnyStretch(const std::vector<Stretch>& stretches, double t)
{
    return std::any_of(stretches.begin(), stretches.end(),
                       [t](const Stretch& stretch) { return t >= stretch.from && t <= stretch.to; });
}

// The gaps of half-length `gap` around the crossings, as distances along a line of `length`
// from its first end (crossings already projected): each cut back to the line, those that miss it
// or have no length dropped, kept by their far ends (a second gap with the same far end is
// dropped), and overlapping neighbours merged. Returns the line's visible stretches.
std::vector<Stretch> VisibleStretches(const std::vector<double>& crossings, double gap, double length)
{
    std::map<double, double> gaps; // far end -> near end
    for (const double t : crossings) {
        const double nearEnd = std::max(t - gap, 0.0);
        const double farEnd = std::min(t + gap, length);
        // A crossing 20 before the first end with a gap of 10 gives near end 0 and far end -10 and
        // is dropped here. The negated comparison also drops a distance that is not a number.
        if (!(farEnd > nearEnd))
            continue;
        gaps.emplace(farEnd, nearEnd);
    }
    std::vector<Stretch> merged;
    for (const auto& [farEnd, nearEnd] : gaps) {
        // The map yields the gaps by rising far end, so only the last merged gap has to be
        // compared. Gaps that merely touch are joined too, which leaves no stretch of zero length
        // between them.
        if (!merged.empty() && nearEnd <= merged.back().to) {
            merged.back().from = std::min(merged.back().from, nearEnd);
            merged.back().to = std::max(merged.back().to, farEnd);
        } else {
            merged.push_back({nearEnd, farEnd, false});
        }
    }
    std::vector<Stretch> visible;
    // The visible stretches are what remains between the merged gaps. With length 100, gap 10 and
    // crossings at 30, 45 and 95, the gaps 20 to 40 and 35 to 55 merge, the last is cut to 85 to
    // 100, and 0 to 20 and 55 to 85 stay visible.
    double start = 0.0;
    for (const Stretch& hidden : merged) {
        if (hidden.from > start)
            visible.push_back({start, hidden.from, false});
        start = std::max(start, hidden.to);
    }
    if (length > start)
        visible.push_back({start, length, false});
    return visible;
}

// The stretches split at the handles' distances; outside the stretch between the handles dashed
// when `dashOutside`.
std::vector<Stretch> SplitAtHandles(const std::vector<Stretch>& stretches, double first, double second,
                                    bool dashOutside)
{
    std::vector<Stretch> result;
    for (const Stretch& stretch : stretches) {
        // A handle strictly inside the stretch adds a cut; one on its end or in a gap adds none.
        // Handles at 30 and 70 split a stretch from 0 to 100 into three pieces, of which the first
        // and last are the outside ones.
        std::vector<double> cuts{stretch.from};
        for (const double handle : {first, second})
            if (handle > stretch.from && handle < stretch.to)
                cuts.push_back(handle);
        cuts.push_back(stretch.to);
        std::sort(cuts.begin(), cuts.end());
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
            const double from = cuts[i];
            const double to = cuts[i + 1];
            if (!(to > from))
                continue;
            // After the cuts no piece reaches across a handle, so testing its ends settles the
            // whole piece. This relies on first not being greater than second, which Draw ensures
            // by swapping the handles.
            const bool outside = from < first || to > second;
            result.push_back({from, to, dashOutside && outside});
        }
    }
    return result;
}

}

// --- The order ---------------------------------------------------------------------------------

bool SectionLineDrawOrder::IsActiveSlabLine(const SectionLine& line) const
{
    return m_activeSection != nullptr && line.GetSection() == m_activeSection && line.GetThickness() > kOrderedSlab;
}

bool SectionLineDrawOrder::operator()(const SectionLine* x, const SectionLine* y) const
{
    // The state decides first, and lower states come first: a line with a higher state is drawn
    // later and so lies on top of the others.
    if (x->GetState() != y->GetState())
        return x->GetState() < y->GetState();
    // The test for x and y being the same line keeps the active slab line from being ordered
    // before itself, which a set's comparison must not do.
    if (x->GetState() < kPartSlab && m_activeSection != nullptr && x != y) {
        if (IsActiveSlabLine(*y))
            return true;
        if (IsActiveSlabLine(*x))
            return false;
    }
    const std::int32_t xKind = x->GetSection() != nullptr ? x->GetSection()->GetSectionKind() : 0;
    const std::int32_t yKind = y->GetSection() != nullptr ? y->GetSection()->GetSectionKind() : 0;
    if (xKind != yKind)
        return xKind < yKind;
    // The last tie-break is the address. Without it the set would take two lines of equal state
    // and kind for duplicates and draw only one of them.
    return std::less<const SectionLine*>()(x, y);
}

// --- The tracker ---------------------------------------------------------------------------------

void SectionLineTracker::Draw(CDC& dc, CBaseView& view)
{
    // Taken once for the whole pass, so that every line is judged against the same active view and
    // the same cursor position.
    const SectionLine::DrawContext context = SectionLine::DrawContext::Of(view);
    // The set lives only for this call. The order reads each line's state, section and thickness,
    // so these must not change while the lines are in it.
    std::set<SectionLine*, SectionLineDrawOrder> ordered(SectionLineDrawOrder(SectionOfSectionView(context.active)));
    for (const auto& entry : m_lines)
        if (entry.second->AppliesTo(view))
            ordered.insert(entry.second.get());
    // The curved reformation has its own drawing, which takes no crossings, so this branch leaves
    // before they are computed.
    if (frames::HasViewTypeBits(view.GetViewType(), frames::ViewType::CurvedReformation)) {
        for (SectionLine* line : ordered)
            line->DrawInCPRView(dc, view);
        return;
    }
    for (SectionLine* line : ordered) {
        const std::optional<SectionLineSegment> own = line->GetSegment(view, true, 0.0, false);
        if (!own)
            continue;
        const zolib::Line2 ownLine(own->first, own->second);
        std::vector<zolib::Point2> crossings;
        for (const auto& entry : m_lines) {
            const SectionLine& other = *entry.second;
            // The ordered set is filtered by AppliesTo alone, as Draw itself checks ShowsIn. Here
            // both are needed, or a line that is not drawn would still open gaps in the others.
            if (&other == line || !other.ShowsIn(view) || !other.AppliesTo(view))
                continue;
            const std::optional<SectionLineSegment> segment = other.GetSegment(view, true, 0.0, false);
            zolib::Point2 crossing;
            if (segment && ownLine.Intersect(zolib::Line2(segment->first, segment->second), crossing))
                crossings.push_back(crossing);
        }
        line->Draw(dc, view, crossings, context);
    }
}

// --- One line in a 2D view -------------------------------------------------------------------------

SectionLine::DrawContext SectionLine::DrawContext::Of(CBaseView& view)
{
    DrawContext context;
    context.active = GetThreadFrameActiveView();
    POINT cursor{0, 0};
    ::GetCursorPos(&cursor);
    // The window check matters for a view without a window: its handle is null, and
    // WindowFromPoint also returns null where there is no window, so the comparison alone would
    // report a match.
    context.cursorOverView = ::IsWindow(view.GetSafeHwnd()) != FALSE && ::WindowFromPoint(cursor) == view.GetSafeHwnd();
    return context;
}

// For callers that draw a single line: it determines the active view and the cursor position
// itself, where the tracker passes in one context for all lines.
void SectionLine::Draw(CDC& dc, CBaseView& view, const std::vector<zolib::Point2>& crossings)
{
    Draw(dc, view, crossings, DrawContext::Of(view));
}

void SectionLine::Draw(CDC& dc, CBaseView& view, const std::vector<zolib::Point2>& crossings,
                       const DrawContext& context)
{
    if (!ShowsIn(view))
        return;
    // Cleared before the segment is looked up, so a call that leaves early below does not keep the
    // flag of an earlier paint. It becomes true only in the branch for a view that is not active.
    m_slabEdgesShown = false;
    const std::optional<SectionLineSegment> segment = GetSegment(view, true, 0.0, true);
    const std::optional<SectionLineHandles> handles = GetHandles(view, true);
    if (!segment || !handles)
        return;
    zolib::Point2 a = segment->first;
    zolib::Point2 b = segment->second;
    // Snapping comes before the length and the unit vector are taken, so handles, gaps and arrows
    // are all measured along the line as it is really drawn.
    SnapLineToPixelGrid(a, b);
    const double length = zolib::Point2::Distance(a, b);
    // Ends that snap to the same point would make the division below one by zero.
    if (!(length > 0.0))
        return;
    const zolib::Point2 unit = (b - a) / length;
    // From here on positions are distances from a along the line, and `at` turns them back into
    // points. With a at (10, 20) and b at (110, 20), the point (40, 25) has distance 30 and comes
    // back as (40, 20): its offset from the line is lost.
    const auto along = [&a, &unit](const zolib::Point2& point) { return zolib::Point2::Dot(point - a, unit); };
    const auto at = [&a, &unit](double t) { return Along(a, unit, t); };
    double firstHandle = along(handles->handles[0]);
    double secondHandle = along(handles->handles[1]);
    // SplitAtHandles expects the handles in order along the line, which their order in the array
    // need not match. The indicators are tested one by one and need no order.
    if (secondHandle < firstHandle)
        std::swap(firstHandle, secondHandle);
    const std::array<double, 2> indicators{along(handles->indicators[0]), along(handles->indicators[1])};

    CBaseView* active = context.active;
    const bool isActive = active == &view;
    const bool hovered = isActive && m_state > 0;
    const CSection* viewSection = SectionOfSectionView(&view);
    const bool sectionViewABC = viewSection != nullptr && IsStandardSectionKind(viewSection->GetSectionKind());
    const bool orthogonal = IsOrthogonal();

    // The getter holds the size to 0..64.
    const auto gap = static_cast<double>(Settings::GetSectionLineGapSize());
    std::vector<Stretch> visible{{0.0, length, false}};
    // Hovering closes the gaps and shows the line in one piece, except in a view of a standard
    // section, where they stay open. Without crossings the single full stretch from above is kept.
    if (gap > 0 && (!hovered || sectionViewABC) && !crossings.empty()) {
        std::vector<double> distances;
        distances.reserve(crossings.size());
        for (const zolib::Point2& crossing : crossings)
            distances.push_back(along(crossing));
        visible = VisibleStretches(distances, gap, length);
    }

    const COLORREF lineColour = LineColourOf(m_section);
    const COLORREF slabColour = SlabColourOf(m_section);
    // The getter holds the stored opacity to a byte's range.
    const int opacity = Settings::GetSectionSlabOpacity();
    LineGraphics graphics(dc);
    // The thicker pen answers a hover on the line or a handle. When a slab edge is hovered, the
    // line stays at 1 and the edge gets the 2.
    double width = (m_state == kPartLine || m_state == kPartHandle) ? 2.0 : 1.0;

    std::vector<Stretch> drawn;
    if (isActive) {
        if (hovered && m_thickness >= kDrawnSlab) {
            // The two edges lie half the thickness to either side of the line, so a slab of 10 has
            // them at 5 and -5. Each may be missing on its own: the fill needs both, while an edge
            // is drawn without the other.
            const std::optional<SectionLineSegment> plus = GetSegment(view, true, m_thickness / 2, false);
            const std::optional<SectionLineSegment> minus = GetSegment(view, true, -m_thickness / 2, false);
            const bool edgeHovered = m_state == kPartSlabEdgePlus || m_state == kPartSlabEdgeMinus;
            if (edgeHovered && plus && minus)
                graphics.FillPolygon(
                    ToLineArgb(slabColour, opacity / 2),
                    {Rounded(plus->first), Rounded(plus->second), Rounded(minus->second), Rounded(minus->first)});
            // The floor keeps the edges visible at a low opacity: a setting of 60 draws them with
            // 96, or with 255 while one is hovered, and a setting of 200 draws unhovered edges
            // with 200.
            const Gdiplus::ARGB edgeColour =
                ToLineArgb(slabColour, std::max(edgeHovered ? kHoveredEdgeAlpha : kEdgeAlpha, opacity));
            if (plus)
                graphics.Line(edgeColour, m_state == kPartSlabEdgePlus ? 2.0 : 1.0, plus->first, plus->second);
            if (minus)
                graphics.Line(edgeColour, m_state == kPartSlabEdgeMinus ? 2.0 : 1.0, minus->first, minus->second);
        }
        // The visible stretches cut at the handles, and in free mode dashed outside them.
        drawn = SplitAtHandles(visible, firstHandle, secondHandle, !orthogonal);
    } else {
        // In a view that is not active, the slab is shown only for the line whose section the
        // active view displays. The null check is needed because an active view that is no section
        // view also yields null, which would match a line without a section.
        if (m_thickness >= kDrawnSlab && SectionOfSectionView(active) == m_section && m_section != nullptr) {
            // No alpha floor applies here: an opacity of 0 makes these edges invisible, though the
            // flag below is still set.
            const Gdiplus::ARGB edgeColour = ToLineArgb(slabColour, opacity);
            for (const double offset : {m_thickness / 2, -m_thickness / 2})
                if (const auto edge = GetSegment(view, true, offset, false))
                    graphics.Line(edgeColour, 1.0, edge->first, edge->second);
            m_slabEdgesShown = true;
        }
        // The gaps are for the active view only. Elsewhere the line is drawn whole and thin, and
        // the stretches computed above are not used.
        drawn = {{0.0, length, false}};
        width = 1.0;
    }

    const Gdiplus::ARGB lineArgb = ToLineArgb(lineColour, 255);
    for (const Stretch& stretch : drawn)
        graphics.Line(lineArgb, width, at(stretch.from), at(stretch.to), stretch.dashed);

    if (gap > 0 && sectionViewABC && orthogonal && hovered) {
        const SectionLineViewGeometry target(view);
        // The geometry has to be usable before the centre is converted to the image and on to
        // pixels; otherwise the dot is left out and the rest is still drawn.
        if (target.IsUsable()) {
            const zolib::Point2 centre = target.ToPixels(target.ToImage(GetOrthogonalCentre()));
            graphics.FillCircle(lineArgb, {centre.x - 1, centre.y - 1}, 2.0);
        }
    }

    const zolib::Point2 direction = segment->direction;
    // A zero direction would shrink the shaft and both barbs to a point, so it counts as having no
    // arrow.
    if (m_indicatorFraction > 0.0 && (direction.x != 0.0 || direction.y != 0.0)) {
        const Gdiplus::ARGB arrowArgb = ToLineArgb(lineColour, kArrowAlpha);
        for (const double t : indicators) {
            // Tested against the stretches actually drawn, so an arrow whose foot falls in a gap
            // or beyond the line's ends is left out.
            if (!OnAnyStretch(drawn, t))
                continue;
            // The tip sits on the line and the shaft runs away from it along the direction, with
            // the barbs opening to the same side. For direction (0, 1) the first barb ends at
            // about (-4.5, 7.8) from the tip before rounding.
            const zolib::Point2 tip = at(t);
            graphics.Line(arrowArgb, 1.0, tip, Rounded(tip + direction * kArrowShaft));
            graphics.Line(arrowArgb, 1.0, tip, Rounded(tip + Turned(direction, kArrowBarbDegrees) * kArrowBarb));
            graphics.Line(arrowArgb, 1.0, tip, Rounded(tip + Turned(direction, -kArrowBarbDegrees) * kArrowBarb));
        }
    }

    const CSegment* viewSegment = view.GetSegment();
    // In orthogonal mode handles appear only for a linked pair, and a view without a segment
    // counts as not linked. In free mode the active view shows them regardless of the segment.
    const bool handlesShown =
        !Is3DSection() && isActive && (!orthogonal || (viewSegment != nullptr && viewSegment->IsLinkedPair()));
    if (handlesShown) {
        // The hover state alone is not enough for the larger handles: the cursor must also be over
        // this view's window.
        const double size = (m_state == kPartLine && context.cursorOverView) ? 2.0 : 1.0;
        for (const double t : {firstHandle, secondHandle}) {
            if (!OnAnyStretch(drawn, t))
                continue;
            const zolib::Point2 centre = at(t);
            // Orthogonal handles are filled dots of diameter 4, or 5 when enlarged. Free ones are
            // rings of diameter 9 or 10, whose pen grows from 1 to 2 as well. Subtracting half the
            // diameter centres both on the line.
            if (orthogonal) {
                const double diameter = size + 3.0;
                graphics.FillCircle(lineArgb, {centre.x - diameter / 2, centre.y - diameter / 2}, diameter);
            } else {
                const double diameter = size + 8.0;
                graphics.OutlineCircle(lineArgb, size, {centre.x - diameter / 2, centre.y - diameter / 2}, diameter);
            }
        }
    }
}
}
