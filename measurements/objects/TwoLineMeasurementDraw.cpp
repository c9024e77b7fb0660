// The two lines of a Cobb angle or a ratio as they are drawn: each with the line family's end
// marks, solid while both its ends lie on what the view shows, and for the Cobb angle a circle at
// each of the two ends where the lines converge.
#include "measurements/objects/TwoLineMeasurement.h"

#include "app/core/CViewContext.h"
#include "measurements/objects/CMeasurement3DLine.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/LineDrawing.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "views/base/CBaseView.h"
#include "views/base/CViewTransformation.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/drawers/ShadowDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace TwoLineMeasurement {

namespace {

using ShadowDrawing::EndType;

constexpr std::size_t kLinePoints = 4;

// One line of the two as it is to be drawn.
struct DrawnLine {
    LineDrawing::LineEnds ends;
    ShadowDrawing::LineStyle style = ShadowDrawing::LineStyle::Solid;
    // Too short for marks at both ends: one diamond and nothing else.
    bool isShort = false;
};

// The two ends, one on each line, where the lines come together: of the pairs (P0, P2) and
// (P1, P3) while the lines point the same way (their angle below a right angle), else of (P0, P3)
// and (P1, P2), the pair whose first-line point lies nearer its partner; a tie takes the second.
std::optional<std::array<std::int32_t, 2>> FindConvergingEnds(CMeasurement3DLine& measurement, CBaseView* view,
                                                              std::int32_t flags)
{
    const std::optional<std::array<zolib::Point2, kLinePoints>> known = GetImagePointsOnView(measurement, view, flags);
    if (!known)
        return std::nullopt;
    const std::array<zolib::Point2, kLinePoints>& points = *known;
    const zolib::Point2 first = points[1] - points[0];
    const zolib::Point2 second = points[3] - points[2];
    const double lengths = std::sqrt(first.LengthSquared() * second.LengthSquared());
    // A line of no length has no direction: the crossed pairs.
    const bool sameWay = lengths > 0 && std::acos(std::clamp(zolib::Point2::Dot(first, second) / lengths, -1.0, 1.0)) <
                                            std::numbers::pi / 2;
    const std::array<std::int32_t, 2> partners =
        sameWay ? std::array<std::int32_t, 2>{2, 3} : std::array<std::int32_t, 2>{3, 2};
    const double fromStart = zolib::Point2::Distance(points[0], points[static_cast<std::size_t>(partners[0])]);
    const double fromEnd = zolib::Point2::Distance(points[1], points[static_cast<std::size_t>(partners[1])]);
    if (fromStart < fromEnd)
        return std::array<std::int32_t, 2>{0, partners[0]};
    return std::array<std::int32_t, 2>{1, partners[1]};
}

}

HRESULT DrawLines(CMeasurement3DLine& measurement, CDC& dc, CBaseView* view, std::int32_t flags,
                  std::int32_t configured, ConvergenceMarks marks)
{
    if (dynamic_cast<CViewTransformation*>(view) == nullptr || dynamic_cast<CViewContext*>(view) == nullptr)
        return E_FAIL;
    const std::int32_t visible = measurement.GetVisiblePoints(view, flags);
    if (visible < 1)
        return E_FAIL;

    const bool highlighted = LineDrawing::IsHighlighted(flags);
    const int width = views::GetLineWidthForView(view) * (highlighted ? 3 : 1);
    const COLORREF colour = measurement.GetSettings().GetColorForView(view);
    const bool creating = (flags & measurements::kHitCreating) != 0;
    const std::int32_t grabbed = measurement.GetHotPoint();
    const auto isVisible = [visible](std::int32_t point) { return (visible & (1 << point)) != 0; };

    std::array<std::optional<DrawnLine>, 2> lines;
    // The pen's end size follows from the width alone, so one line built first gives it for both.
    const int endSize = ShadowDrawing::CLine(POINT{}, POINT{}, colour, width, ShadowDrawing::LineStyle::Solid,
                                             EndType::None, EndType::None)
                            .m_endSize;
    for (std::int32_t index = 0; index < 2; ++index) {
        const std::int32_t start = 2 * index;
        LineDrawing::LineEndsInput input;
        if (!GetGroupScreenPoint(measurement, start, view, flags, input.first) ||
            !GetGroupScreenPoint(measurement, start + 1, view, flags, input.second))
            continue;
        input.firstVisible = isVisible(start);
        input.secondVisible = isVisible(start + 1);
        // The end the user places now is the grabbed second end of its line.
        input.secondMoving = creating && grabbed == start + 1;
        input.configured = static_cast<EndType>(configured);
        input.highlighted = highlighted;
        input.endSize = endSize;
        DrawnLine drawn;
        drawn.ends = LineDrawing::ChooseLineEnds(input);
        // A line to an end on another slice is dotted, so that it does not pass for one on this slice.
        drawn.style =
            input.firstVisible && input.secondVisible ? ShadowDrawing::LineStyle::Solid : ShadowDrawing::LineStyle::Dot;
        drawn.isShort = LineDrawing::IsShortLine(drawn.ends.from, drawn.ends.to, endSize);
        lines[static_cast<std::size_t>(index)] = drawn;
    }

    const bool allVisible = isVisible(0) && isVisible(1) && isVisible(2) && isVisible(3);
    if (marks == ConvergenceMarks::Ellipses && allVisible && lines[0] && lines[1]) {
        if (const auto converging = FindConvergingEnds(measurement, view, flags)) {
            for (const std::int32_t point : *converging) {
                DrawnLine& drawn = *lines[static_cast<std::size_t>(point / 2)];
                if (drawn.isShort || (creating && grabbed == point))
                    continue;
                // Both ends of the line are on this view, so it is drawn from its first point.
                (point % 2 == 0 ? drawn.ends.fromEnd : drawn.ends.toEnd) = EndType::Ellipse;
            }
        }
    }

    const int mode = LineDrawing::GetDrawMode(view);
    for (const std::optional<DrawnLine>& drawn : lines) {
        if (!drawn)
            continue;
        ShadowDrawing::CLine(drawn->ends.from, drawn->ends.to, colour, width, drawn->style, drawn->ends.fromEnd,
                             drawn->ends.toEnd)
            .Draw(&dc, mode);
    }
    return S_OK;
}

}
