// The object ratio as it is drawn: each region's outline (an ellipse or a rectangle), never
// narrower than 5 pixels on a side so that it stays visible and grabbable, with its centre mark
// (and an ellipse's bounding box) twice as wide while the region is edited; the region being
// drawn from its first corner to the cursor while it is made.
#include "measurements/objects/CMeasurementObjectRatio.h"

#include "measurements/objects/BoxDrawing.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/LineDrawing.h"
#include "views/base/CBaseView.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/drawers/ShadowDrawing.h"

namespace {

// The flags of the manager's hot and active measurement, which are drawn as being edited.
constexpr std::int32_t kEditedBits = LineDrawing::kDrawHot | LineDrawing::kDrawActive;

struct RegionLook {
    COLORREF colour;
    int lineWidth; // the view's, which the centre mark keeps
    int width;     // the outline's
    int mode;
    bool edited;
};

RegionLook LookOf(CMeasurement& measurement, CBaseView* view, std::int32_t flags)
{
    const int lineWidth = views::GetLineWidthForView(view);
    const bool edited = (flags & kEditedBits) != 0;
    return RegionLook{measurement.GetSettings().GetColorForView(view), lineWidth, edited ? 2 * lineWidth : lineWidth,
                      LineDrawing::GetDrawModeStandingOut(view), edited};
}

void DrawOutline(CDC& dc, const RECT& box, const RegionLook& look, bool ellipse)
{
    if (ellipse)
        ShadowDrawing::CEllipse(box, look.colour, look.width, ShadowDrawing::LineStyle::Solid).Draw(&dc, look.mode);
    else
        ShadowDrawing::CRectangle(box, look.colour, look.width, ShadowDrawing::LineStyle::Solid).Draw(&dc, look.mode);
}

}

HRESULT CMeasurementObjectRatio::Draw(CDC& dc, CBaseView* view, std::int32_t flags)
{
    // While it is made, the first region shows before the second one exists; a stored one without
    // both regions is none to draw.
    if ((flags & measurements::kHitCreating) == 0 && !HasBothRegions())
        return E_FAIL;
    const RegionLook look = LookOf(*this, view, flags);
    RECT boxes[2]{};
    // The box base's drawn box is region A's, after the values pending for the view were computed.
    if (!GetDrawnBox(view, flags, boxes[0]))
        return E_FAIL;
    const bool bothDrawn = GetScreenRectangle(view, 1, boxes[1], flags);
    if (bothDrawn)
        boxdrawing::EnlargeSmallSides(boxes[1]);
    for (int region = 0; region < (bothDrawn ? 2 : 1); ++region) {
        const RECT& box = boxes[region];
        DrawOutline(dc, box, look, IsEllipseRatio());
        if (!look.edited)
            continue;
        const POINT centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        DrawCrossMark(dc, centre, boxdrawing::CrossHalfSize(view, box), look.colour, look.lineWidth,
                      (look.mode & ShadowDrawing::MODE_SHADOW) != 0);
        if (IsEllipseRatio())
            ShadowDrawing::CRectangle(box, look.colour, look.width, ShadowDrawing::LineStyle::Dot).Draw(&dc, look.mode);
    }
    if (!bothDrawn)
        return E_FAIL;
    (void)CMeasurement2DRectangle::Draw(dc, view, flags);
    return S_OK;
}

void CMeasurementObjectRatio::DrawExtra(CDC& dc, CBaseView* view, std::int32_t flags)
{
    // The region being drawn holds its first corner only.
    const std::int32_t last = GetGroupCount() - 1;
    const CMeasurementPointGroup* group = GetGroup(last);
    if (view == nullptr || group == nullptr || group->GetPointCount() != 1)
        return;
    RECT band{};
    if (!boxdrawing::GetRubberBand(*this, view, flags, band, last))
        return;
    DrawOutline(dc, band, LookOf(*this, view, flags), IsEllipseRatio());
}
