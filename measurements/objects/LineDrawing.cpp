// The draw mode, highlight and end marks the line measurements share.
#include "measurements/objects/LineDrawing.h"

#include "measurements/objects/CMeasurement2DLine.h"
#include "measurements/objects/LabelViewQueries.h"
#include "views/base/CBaseView.h"

namespace LineDrawing {

using ShadowDrawing::EndType;

int GetDrawMode(CBaseView* view)
{
    return LabelView::IsPrintCell(view) ? ShadowDrawing::MODE_OBJECT | ShadowDrawing::MODE_SHADOW
                                        : ShadowDrawing::MODE_OBJECT;
}

int GetDrawModeStandingOut(CBaseView* view)
{
    const bool mammography = view != nullptr && view->IsInMammoFrame();
    // The flag is combined by OR, so a print cell that already has the shadow keeps the same mode.
    return GetDrawMode(view) | (mammography ? ShadowDrawing::MODE_SHADOW : 0);
}

bool IsHighlighted(std::int32_t flags)
{
    // Both groups must be present: 0x2001 (hot, segment) is highlighted, while 0x2002 (hot, point
    // only) and 0x0005 (segment and label, neither hot nor active) are not.
    return (flags & (kDrawHot | kDrawActive)) != 0 &&
           (flags & (measurements::kHitSegment | measurements::kHitLabel)) != 0;
}

EndType EndTypeForLineStyle(std::int32_t lineStyle)
{
    return static_cast<EndType>(CMeasurement2DLine::MapLineStyleToEndType(lineStyle));
}

bool IsShortLine(POINT from, POINT to, int endSize)
{
    // Converted to double before subtracting, so that distant coordinates cannot overflow the
    // integer type.
    const double dx = double(to.x) - double(from.x);
    const double dy = double(to.y) - double(from.y);
    const double size = endSize;
    // With an end size of 5 the limit is 150: a level line of 12 pixels (144) is short, one of 13
    // (169) is not.
    return dx * dx + dy * dy < 6.0 * size * size;
}

LineEnds ChooseLineEnds(const LineEndsInput& input)
{
    LineEnds ends{input.first, input.second, EndType::None, EndType::None};
    EndType firstEnd = input.firstVisible ? input.configured : EndType::None;
    EndType secondEnd = input.secondVisible ? input.configured : EndType::None;
    if (input.configured == EndType::None && input.highlighted && input.firstVisible != input.secondVisible) {
        // The one end on this view is still to be found when the line carries no marks.
        (input.firstVisible ? firstEnd : secondEnd) = EndType::Diamond;
    }
    // Comes after the highlight diamond, so an end being placed loses that mark too.
    if (input.firstMoving)
        firstEnd = EndType::None;
    if (input.secondMoving)
        secondEnd = EndType::None;
    ends.fromEnd = firstEnd;
    ends.toEnd = secondEnd;
    // Points and end types are exchanged together, so each mark stays with its own point.
    if (!input.firstVisible && input.secondVisible) {
        ends.from = input.second;
        ends.to = input.first;
        ends.fromEnd = secondEnd;
        ends.toEnd = firstEnd;
    }
    // Runs last and overrides the choices above, including None, and measures the line as it will
    // be drawn.
    if (IsShortLine(ends.from, ends.to, input.endSize)) {
        // Marks at both ends of so short a line would cover it.
        ends.fromEnd = EndType::Diamond;
        ends.toEnd = EndType::None;
    }
    return ends;
}

void DrawLine(CDC& dc, CBaseView* view, LineEndsInput input, const LineLook& look)
{
    // Built without end marks at first, because the end size that ChooseLineEnds needs is read
    // from this object. The points and end types are filled in before Draw.
    ShadowDrawing::CLine line(input.first, input.second, look.colour, look.width, look.style, EndType::None,
                              EndType::None);
    input.endSize = line.m_endSize;
    const LineEnds ends = ChooseLineEnds(input);
    line.m_point1 = ends.from;
    line.m_point2 = ends.to;
    line.SetEndTypes(ends.fromEnd, ends.toEnd);
    line.Draw(&dc, GetDrawMode(view));
}
}
