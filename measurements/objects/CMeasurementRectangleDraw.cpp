// The rectangle as it is drawn: its box, never narrower than 5 pixels on a side so that it stays
// visible and grabbable, doubled in width with a centre cross while it is edited or a value-ratio
// region; the rubber band while the second corner is being placed.
#include "measurements/objects/CMeasurementRectangle.h"

#include "measurements/objects/BoxDrawing.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/LineDrawing.h"
#include "views/base/CBaseView.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/drawers/ShadowDrawing.h"

HRESULT CMeasurementRectangle::Draw(CDC& dc, CBaseView* view, std::int32_t flags)
{
    RECT box{};
    if (!GetDrawnBox(view, flags, box))
        return E_FAIL;

    const int mode = LineDrawing::GetDrawModeStandingOut(view);
    const COLORREF colour = GetSettings().GetColorForView(view);
    const int lineWidth = views::GetLineWidthForView(view);
    const bool highlighted = (flags & LineDrawing::kDrawHighlightBits) != 0;
    if (highlighted) {
        const POINT centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        DrawCrossMark(dc, centre, boxdrawing::CrossHalfSize(view, box), colour, lineWidth,
                      (mode & ShadowDrawing::MODE_SHADOW) != 0);
    }
    ShadowDrawing::CRectangle(box, colour, highlighted ? 2 * lineWidth : lineWidth, ShadowDrawing::LineStyle::Solid)
        .Draw(&dc, mode);
    (void)CMeasurement2DRectangle::Draw(dc, view, flags);
    return S_OK;
}

void CMeasurementRectangle::DrawExtra(CDC& dc, CBaseView* view, std::int32_t flags)
{
    if (view == nullptr || GetPointCount() < 1)
        return;
    RECT band{};
    if (!boxdrawing::GetRubberBand(*this, view, flags, band))
        return;
    ShadowDrawing::CRectangle(band, GetSettings().GetColorForView(view), views::GetLineWidthForView(view),
                              ShadowDrawing::LineStyle::Solid)
        .Draw(&dc, LineDrawing::GetDrawModeStandingOut(view));
}
