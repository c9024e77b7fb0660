// The marker as it is drawn: a solid line from its start to its tip, which carries the arrow, in
// the measurement's colour; with a shadow where the image around it may be of any brightness.
#include "measurements/objects/CMeasurementMarker.h"

#include "app/core/CViewContext.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/LineDrawing.h"
#include "platform/mfc/core/CDC.h"
#include "views/base/CBaseView.h"
#include "views/base/CViewTransformation.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/drawers/ShadowDrawing.h"

namespace {

constexpr std::int32_t kBothPointsBits = 0x3;

}

HRESULT CMeasurementMarker::Draw(CDC& dc, CBaseView* view, std::int32_t flags)
{
    if (dynamic_cast<CViewTransformation*>(view) == nullptr || dynamic_cast<CViewContext*>(view) == nullptr)
        return E_FAIL;
    // A marker read back with its tip missing is no arrow: it cannot be drawn anywhere.
    if (GetPointCount() < 2)
        return E_FAIL;
    if ((GetVisiblePoints(view, flags) & kBothPointsBits) != kBothPointsBits)
        return S_OK;
    const COLORREF colour = GetSettings().GetColorForView(view);
    dc.SetTextColor(colour);
    POINT start{};
    POINT tip{};
    if (!GetScreenPoint(0, 0, view, start, flags) || !GetScreenPoint(1, 0, view, tip, flags))
        return E_FAIL;
    const int width = views::GetLineWidthForView(view) * (LineDrawing::IsHighlighted(flags) ? 3 : 1);
    ShadowDrawing::CLine(start, tip, colour, width, ShadowDrawing::LineStyle::Solid, ShadowDrawing::EndType::None,
                         static_cast<ShadowDrawing::EndType>(GetLineEndType()))
        .Draw(&dc, LineDrawing::GetDrawModeStandingOut(view));
    (void)CMeasurement2DLine::Draw(dc, view, flags);
    return S_OK;
}
