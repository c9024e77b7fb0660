// The probe as it is drawn: a cross on its point, as wide on each side as one hundredth of the
// shown image's width, thicker while it is edited, then its value box.
#include "measurements/objects/CMeasurementProbe.h"

#include "app/core/CViewContext.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/LineDrawing.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "views/base/CBaseView.h"
#include "views/base/CViewTransformation.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/drawers/ShadowDrawing.h"

#include <cmath>

namespace {

// Edited: the manager's hot or active measurement with its point or label taken.
bool IsEdited(std::int32_t flags)
{
    return (flags & (LineDrawing::kDrawHot | LineDrawing::kDrawActive)) != 0 &&
           (flags & (measurements::kHitPoint | measurements::kHitLabel)) != 0;
}

}

HRESULT CMeasurementProbe::Draw(CDC& dc, CBaseView* view, std::int32_t flags)
{
    if (dynamic_cast<CViewTransformation*>(view) == nullptr || dynamic_cast<CViewContext*>(view) == nullptr)
        return E_FAIL;
    if ((GetVisiblePoints(view, flags) & 1) == 0)
        return S_OK;
    POINT centre{};
    double tolerance = 0;
    if (!GetScreenPointByIndex(0, view, centre, flags) || !GetPointTolerance(view, tolerance))
        return E_FAIL;
    // The point's hit tolerance is the same hundredth of the image's width.
    const auto halfSize = static_cast<std::int32_t>(std::trunc(tolerance));
    const int width = views::GetLineWidthForView(view) * (IsEdited(flags) ? 3 : 1);
    // The cross always draws its object pass; of the mode it takes only whether a shadow goes first.
    const bool shadow = (LineDrawing::GetDrawModeStandingOut(view) & ShadowDrawing::MODE_SHADOW) != 0;
    DrawCrossMark(dc, centre, halfSize, GetSettings().GetColorForView(view), width, shadow);
    (void)CMeasurement2DPoint::Draw(dc, view, flags);
    return S_OK;
}
