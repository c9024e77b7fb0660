// The distance as it is drawn: a solid line while both ends lie on what the view shows, a dotted one
// while the other end lies on another slice, the configured marks at the ends on this view, then
// the labels.
#include "measurements/objects/CMeasurementDistance.h"

#include "app/core/CViewContext.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/LineDrawing.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "views/base/CBaseView.h"
#include "views/base/CViewTransformation.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/drawers/ShadowDrawing.h"

namespace {

// Bits of the visible-point mask for the two ends.
constexpr std::int32_t kDistanceFirstEndBit = 0x1;
constexpr std::int32_t kDistanceSecondEndBit = 0x2;

}

HRESULT CMeasurementDistance::Draw(CDC& dc, CBaseView* view, std::int32_t flags)
{
    if (dynamic_cast<CViewTransformation*>(view) == nullptr || dynamic_cast<CViewContext*>(view) == nullptr)
        return E_FAIL;
    const std::int32_t visible = GetVisiblePoints(view, flags);
    if (visible < 1)
        return E_FAIL;
    POINT first{};
    POINT second{};
    // An end that is no number (read from a stored item) has no window point and is not drawn.
    if (!GetScreenPoint(0, 0, view, first, flags) || !GetScreenPoint(0, 1, view, second, flags))
        return S_OK;

    const bool highlighted = LineDrawing::IsHighlighted(flags);
    const int width = views::GetLineWidthForView(view) * (highlighted ? 3 : 1);
    const bool firstVisible = (visible & kDistanceFirstEndBit) != 0;
    const bool secondVisible = (visible & kDistanceSecondEndBit) != 0;
    // A line to an end on another slice is dotted, so that it does not pass for one on this slice.
    const ShadowDrawing::LineStyle style =
        firstVisible && secondVisible ? ShadowDrawing::LineStyle::Solid : ShadowDrawing::LineStyle::Dot;
    LineDrawing::LineEndsInput input;
    input.first = first;
    input.second = second;
    input.firstVisible = firstVisible;
    input.secondVisible = secondVisible;
    input.secondMoving = (flags & measurements::kHitCreating) != 0 && GetHotPoint() == 1;
    input.configured = static_cast<ShadowDrawing::EndType>(GetLineEndType());
    input.highlighted = highlighted;
    LineDrawing::DrawLine(dc, view, input, {style, GetSettings().GetColorForView(view), width});
    return CMeasurement3DLine::Draw(dc, view, flags);
}
