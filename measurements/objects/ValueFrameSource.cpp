#include "measurements/objects/ValueFrameSource.h"

#include "measurements/objects/CMeasurement.h"
#include "objectmodel/Image.h"
#include "studies/ViewLoadQueue.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"

#include <cstdint>

namespace measurements {

bool IsViewDataLoaded(CBaseView& view)
{
    return view.GetOnDemandLoader().GetStatus(true) == OnDemandLoad::Queue::detail::Status::Loaded;
}

namespace {

// A slab cell's forced update computes the measurement's own values: those of the slice it was
// drawn on, read from that image itself while it is loaded, not the slab.
LentFrame LendImageViewFrame(CMeasurement& measurement, CImageView& view, bool force)
{
    bool ownSlice = false;
    std::int32_t frame = view.GetCurrentFrame();
    std::int32_t labelPoint = 0;
    std::int32_t labelGroup = 0;
    if (force && view.GetSegment() != nullptr && measurement.HasValueLabel(&view) &&
        measurement.GetLabelPoint(labelPoint, labelGroup)) {
        const utility::intrusive_ptr<odm::Image> image = measurement.GetGroupImage(labelGroup);
        ownSlice = image && image->GetOnDemandLoadStatus() == 0;
        if (ownSlice)
            frame = measurement.GetGroupFrame(labelGroup);
    }
    return LendFrame(measurement, &view, ownSlice, frame);
}

}

ValueFrameChoice ChooseValueFrame(CMeasurement& measurement, CBaseView* view, bool force, LentFrame& lent)
{
    lent = LentFrame{};
    const MeasurementViewKind kind = measurement.ClassifyView(view);
    // Only bitmap views of the kinds below lend pixels; anything else leaves the values as they are.
    if (view == nullptr || kind == MeasurementViewKind::Other || kind == MeasurementViewKind::OtherBitmap)
        return ValueFrameChoice::None;
    if (kind == MeasurementViewKind::Transversal) {
        // A cross-section of a curved reformation is the measurement's only while it is its own.
        if (!measurement.IsBoundToView(view))
            return ValueFrameChoice::None;
        // The cross-section's graph lends its only frame, whatever frame is asked for.
        lent = LendFrame(measurement, view, false, 0);
        return ValueFrameChoice::Chosen;
    }
    if (kind == MeasurementViewKind::Image) {
        auto& imageView = static_cast<CImageView&>(*view);
        if (!imageView.GetCurrentImage())
            return ValueFrameChoice::None;
        if (!IsViewDataLoaded(*view))
            return ValueFrameChoice::Loading;
        lent = LendImageViewFrame(measurement, imageView, force);
        return ValueFrameChoice::Chosen;
    }
    if (!IsViewDataLoaded(*view))
        return ValueFrameChoice::Loading;
    lent = LendSectionFrame(measurement, *view);
    return ValueFrameChoice::Chosen;
}

}
