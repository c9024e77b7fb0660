// The values of a box measurement: the pixels the view lends for the box's image are handed to the
// kind's statistics, and the value label follows when the kind computed from pixels.
#include "measurements/objects/CMeasurement2DRectangle.h"

#include "measurements/objects/LentFrame.h"
#include "objectmodel/Image.h"
#include "studies/ViewLoadQueue.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"

namespace {

bool IsViewDataLoaded(CBaseView& view)
{
    return view.GetOnDemandLoader().GetStatus(true) == OnDemandLoad::Queue::detail::Status::Loaded;
}

}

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
    const MeasurementViewKind kind = ClassifyView(view);
    // Only bitmap views of the kinds below lend pixels; anything else leaves the values as they are.
    if (view == nullptr || kind == MeasurementViewKind::Other || kind == MeasurementViewKind::OtherBitmap)
        return false;
    measurements::LentFrame lent;
    if (kind == MeasurementViewKind::Transversal) {
        // A cross-section of a curved reformation is the measurement's only while it is its own.
        if (!IsBoundToView(view))
            return false;
        // The cross-section's graph lends its only frame, whatever frame is asked for.
        lent = measurements::LendFrame(*this, view, false, 0);
    } else if (kind == MeasurementViewKind::Image) {
        auto& imageView = static_cast<CImageView&>(*view);
        if (!imageView.GetCurrentImage())
            return false;
        if (!IsViewDataLoaded(*view)) {
            ClearNoPixelSource();
        } else {
            // A slab cell's forced update computes the measurement's own values: those of the slice
            // the box was drawn on, read from that image itself while it is loaded, not the slab.
            bool ownSlice = false;
            std::int32_t frame = imageView.GetCurrentFrame();
            std::int32_t labelPoint = 0;
            std::int32_t labelGroup = 0;
            if (force && view->GetSegment() != nullptr && HasValueLabel(view) &&
                GetLabelPoint(labelPoint, labelGroup)) {
                const utility::intrusive_ptr<odm::Image> image = GetGroupImage(labelGroup);
                ownSlice = image && image->GetOnDemandLoadStatus() == 0;
                if (ownSlice)
                    frame = GetGroupFrame(labelGroup);
            }
            lent = measurements::LendFrame(*this, view, ownSlice, frame);
        }
    } else if (!IsViewDataLoaded(*view)) {
        ClearNoPixelSource();
    } else {
        lent = measurements::LendSectionFrame(*this, *view);
    }
    if (ComputeStatistics(lent.GetPixels(), lent.pixelFormat, lent.rowLength, lent.width, lent.height, view, force,
                          flags))
        UpdateValueLabel(view, flags);
    return true;
}

bool CMeasurement2DRectangle::ComputeStatistics(const void* /*pixels*/, std::int32_t /*pixelFormat*/,
                                                std::int32_t /*rowLength*/, std::int32_t /*frameWidth*/,
                                                std::int32_t /*frameHeight*/, CBaseView* /*view*/, bool /*force*/,
                                                std::int32_t /*flags*/)
{
    return false;
}
