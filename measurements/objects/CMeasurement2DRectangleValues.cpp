// The values of a box measurement: the pixels the view lends for the box's image are handed to the
// kind's statistics, and the value label follows when the kind computed from pixels; values that
// found no pixels are computed again when the box is drawn on a view showing its image.
#include "measurements/objects/CMeasurement2DRectangle.h"

#include "app/core/CViewContext.h"
#include "measurements/objects/BoxDrawing.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/PixelStatisticsFrame.h"
#include "measurements/objects/ValueFrameSource.h"
#include "objectmodel/Image.h"
#include "views/base/CBaseView.h"
#include "views/base/CViewTransformation.h"

HRESULT CMeasurement2DRectangle::Draw(CDC& dc, CBaseView* view, std::int32_t flags)
{
    // The kinds draw their outline first; the labels, a slab cell's own among them, are the base's.
    return CMeasurement::Draw(dc, view, flags);
}

void CMeasurement2DRectangle::OnViewUpdated(CBaseView* view, std::int32_t flags)
{
    RefreshForUpdatedView(view, flags);
}

bool CMeasurement2DRectangle::UpdateValues(CBaseView* view, bool force, std::int32_t flags)
{
    CMeasurement::UpdateValues(view, force, flags);
    measurements::LentFrame lent;
    const measurements::ValueFrameChoice choice = measurements::ChooseValueFrame(*this, view, force, lent);
    if (choice == measurements::ValueFrameChoice::None)
        return false;
    // Data still loading are no failed source: the box computes without pixels until they come.
    if (choice == measurements::ValueFrameChoice::Loading)
        ClearNoPixelSource();
    if (ComputeStatistics(lent.GetStatisticsFrame(), view, force, flags))
        UpdateValueLabel(view, flags);
    return true;
}

bool CMeasurement2DRectangle::ComputeStatistics(const measurements::PixelStatisticsFrame& /*frame*/,
                                                CBaseView* /*view*/, bool /*force*/, std::int32_t /*flags*/)
{
    return false;
}

bool CMeasurement2DRectangle::GetDrawnBox(CBaseView* view, std::int32_t flags, RECT& drawn)
{
    if (dynamic_cast<CViewTransformation*>(view) == nullptr || dynamic_cast<CViewContext*>(view) == nullptr ||
        GetVisiblePoints(view, flags) < 1)
        return false;
    if (const utility::intrusive_ptr<odm::Image> shown = LabelView::GetShownImage(view);
        shown && HasNoPixelSource() && !shown->HasLinkedImage() && RecomputeValues(view, flags))
        ClearNoPixelSource();
    if (!GetScreenRectangle(view, 0, drawn, flags))
        return false;
    boxdrawing::EnlargeSmallSides(drawn);
    return true;
}
