// The values of a one-point measurement: after the base's refresh, the pixels the view shows under
// the point are handed to the kind, which reads its values from them.
#include "measurements/objects/CMeasurement2DPoint.h"

#include "measurements/objects/LentFrame.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"

void CMeasurement2DPoint::OnViewUpdated(CBaseView* view, std::int32_t flags)
{
    RefreshForUpdatedView(view, flags);
}

bool CMeasurement2DPoint::UpdateValues(CBaseView* view, bool force, std::int32_t flags)
{
    const bool result = CMeasurement::UpdateValues(view, force, flags);
    measurements::LentFrame shown;
    switch (ClassifyView(view)) {
    case MeasurementViewKind::Transversal:
        // The bitmap of a transversal view is the measurement's only while the view is its own; its
        // graph lends its only frame, whatever frame is asked for.
        if (IsBoundToView(view))
            shown = measurements::LendFrame(*this, view, false, 0);
        break;
    case MeasurementViewKind::Image: {
        // While the value box is placed anew, the values are those of the label group's image,
        // whatever frame the view shows.
        const bool useLabelGroup = force && HasValueLabel(view);
        std::int32_t frame = static_cast<const CImageView&>(*view).GetCurrentFrame();
        if (std::int32_t point = 0, group = 0; useLabelGroup && GetLabelPoint(point, group))
            frame = GetGroupFrame(group);
        shown = measurements::LendFrame(*this, view, useLabelGroup, frame);
        break;
    }
    case MeasurementViewKind::Section:
        shown = measurements::LendSectionFrame(*this, *view);
        break;
    case MeasurementViewKind::OtherBitmap:
    case MeasurementViewKind::Other:
        break;
    }
    // The kind hears of a missing frame too: it shows no value then.
    if (ComputePointValues(shown.GetPixels(), shown.width, shown.height, view, force, flags))
        UpdateValueLabel(view, flags);
    return result;
}
