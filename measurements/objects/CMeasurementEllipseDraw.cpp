// The ellipse as it is drawn: the ellipse inscribed in its box, never smaller than 5 x 5 pixels so
// that it stays visible and grabbable, with a centre cross and its dotted bounding box while the
// manager highlights it; the rubber band while the second corner is being placed.
#include "measurements/objects/CMeasurementEllipse.h"

#include "measurements/objects/BoxDrawing.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/LineDrawing.h"
#include "views/base/CBaseView.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/drawers/ShadowDrawing.h"

HRESULT CMeasurementEllipse::Draw(CDC& dc, CBaseView* view, std::int32_t flags)
{
    RECT box{};
    if (!GetDrawnBox(view, flags, box))
        return E_FAIL;

    const int mode = LineDrawing::GetDrawMode(view);
    const COLORREF colour = GetSettings().GetColorForView(view);
    const int lineWidth = views::GetLineWidthForView(view);
    const bool highlighted = (flags & LineDrawing::kDrawHighlightBits) != 0;
    const int width = highlighted ? 2 * lineWidth : lineWidth;
    ShadowDrawing::CEllipse(box, colour, width, ShadowDrawing::LineStyle::Solid).Draw(&dc, mode);
    if (highlighted) {
        const POINT centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        DrawCrossMark(dc, centre, boxdrawing::CrossHalfSize(view, box), colour, lineWidth,
                      (mode & ShadowDrawing::MODE_SHADOW) != 0);
        ShadowDrawing::CRectangle(box, colour, width, ShadowDrawing::LineStyle::Dot).Draw(&dc, mode);
    }
    (void)CMeasurement2DRectangle::Draw(dc, view, flags);
    return S_OK;
}

void CMeasurementEllipse::DrawExtra(CDC& dc, CBaseView* view, std::int32_t flags)
{
    if (view == nullptr || GetPointCount() != 1)
        return;
    RECT band{};
    if (!boxdrawing::GetRubberBand(*this, view, flags, band))
        return;
    ShadowDrawing::CEllipse(band, GetSettings().GetColorForView(view), views::GetLineWidthForView(view),
                            ShadowDrawing::LineStyle::Solid)
        .Draw(&dc, LineDrawing::GetDrawMode(view));
}
