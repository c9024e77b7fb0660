// The angle as it is drawn: two arms meeting at the vertex, each solid while both its ends lie on
// what the view shows and dotted otherwise, the configured marks at the free ends and a mark at the
// vertex that does not point along either arm, then the labels.
#include "measurements/objects/CMeasurementAngle.h"

#include "app/core/CViewContext.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/LineDrawing.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "views/base/CBaseView.h"
#include "views/base/CViewTransformation.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/drawers/ShadowDrawing.h"

#include <optional>

namespace {

using ShadowDrawing::EndType;

bool IsAnglePointVisible(std::int32_t mask, std::int32_t point)
{
    return (mask & (std::int32_t{1} << point)) != 0;
}

// An arrow or a bar at the vertex would point along one arm only; the vertex shows a diamond.
EndType VertexEndOf(EndType end)
{
    return end == EndType::Arrow || end == EndType::TShape ? EndType::Diamond : end;
}

}

HRESULT CMeasurementAngle::Draw(CDC& dc, CBaseView* view, std::int32_t flags)
{
    if (dynamic_cast<CViewTransformation*>(view) == nullptr || dynamic_cast<CViewContext*>(view) == nullptr)
        return E_FAIL;
    const std::int32_t visible = GetVisiblePoints(view, flags);
    if (visible < 1)
        return E_FAIL;

    const bool highlighted = LineDrawing::IsHighlighted(flags);
    const int width = views::GetLineWidthForView(view) * (highlighted ? 3 : 1);
    const COLORREF colour = GetSettings().GetColorForView(view);
    const EndType configured = static_cast<EndType>(GetLineEndType());
    const bool creating = (flags & measurements::kHitCreating) != 0;
    const std::int32_t moving = creating ? GetHotPoint() : -1;

    std::optional<POINT> screen[kSecondArmEnd + 1];
    for (std::int32_t i = kFirstArmEnd; i <= kSecondArmEnd; ++i) {
        if (POINT point{}; GetScreenPoint(0, i, view, point, flags))
            screen[i] = point;
    }

    // Each arm runs from its free end to the vertex, so that a short arm keeps its diamond at the
    // free end while that end is on this view.
    const auto makeArm = [&](std::int32_t freeEnd) -> std::optional<ShadowDrawing::CLine> {
        if (!screen[freeEnd] || !screen[kVertex])
            return std::nullopt;
        const bool freeVisible = IsAnglePointVisible(visible, freeEnd);
        const bool vertexVisible = IsAnglePointVisible(visible, kVertex);
        const ShadowDrawing::LineStyle style =
            freeVisible && vertexVisible ? ShadowDrawing::LineStyle::Solid : ShadowDrawing::LineStyle::Dot;
        ShadowDrawing::CLine arm(*screen[freeEnd], *screen[kVertex], colour, width, style, EndType::None,
                                 EndType::None);
        LineDrawing::LineEndsInput input;
        input.first = *screen[freeEnd];
        input.second = *screen[kVertex];
        input.firstVisible = freeVisible;
        input.secondVisible = vertexVisible;
        input.firstMoving = moving == freeEnd;
        input.secondMoving = moving == kVertex;
        input.configured = configured;
        input.highlighted = highlighted;
        input.endSize = arm.m_endSize;
        LineDrawing::LineEnds ends = LineDrawing::ChooseLineEnds(input);
        // The line is drawn from the vertex when only the vertex is on this view.
        const bool fromVertex = !freeVisible && vertexVisible;
        EndType& vertexEnd = fromVertex ? ends.fromEnd : ends.toEnd;
        vertexEnd = VertexEndOf(vertexEnd);
        // While the second arm's end is placed, the fixed vertex is marked where the arms carry no
        // marks, as the only end of a line on the view is; a short arm keeps its one diamond.
        if (creating && highlighted && configured == EndType::None && moving == freeEnd && vertexVisible &&
            !LineDrawing::IsShortLine(ends.from, ends.to, arm.m_endSize))
            vertexEnd = EndType::Diamond;
        arm.m_point1 = ends.from;
        arm.m_point2 = ends.to;
        arm.SetEndTypes(ends.fromEnd, ends.toEnd);
        return arm;
    };
    const std::optional<ShadowDrawing::CLine> arms[] = {makeArm(kFirstArmEnd), makeArm(kSecondArmEnd)};

    // In a print cell both shadows go first, so that neither covers the other arm.
    const int mode = LineDrawing::GetDrawMode(view);
    if ((mode & ShadowDrawing::MODE_SHADOW) != 0) {
        for (const auto& arm : arms)
            if (arm)
                arm->Draw(&dc, ShadowDrawing::MODE_SHADOW);
    }
    for (const auto& arm : arms)
        if (arm)
            arm->Draw(&dc, ShadowDrawing::MODE_OBJECT);
    return CMeasurement3DLine::Draw(dc, view, flags);
}
