// Where a line measurement's boxes go by default: beside their point, away from the line, kept
// inside the view.
#include "measurements/objects/CMeasurement2DLine.h"

#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/PointLabelPlacement.h"

namespace {

std::int32_t PointCountOf(const CMeasurement& measurement, std::int32_t group)
{
    const CMeasurementPointGroup* found = measurement.GetGroup(group);
    return found != nullptr ? found->GetPointCount() : 0;
}

// The global index of a box's point: the groups past the second come in pairs of lines.
std::int32_t GlobalLabelPointIndex(const CMeasurement& measurement, std::int32_t group, std::int32_t point)
{
    std::int32_t before = 0;
    std::int32_t pairs = 0;
    if (group < 2) {
        before = group >= 1 ? PointCountOf(measurement, group) : 0;
    } else {
        before = PointCountOf(measurement, group);
        pairs = ((group - 2) / 2 + 1) * before;
        if (group % 2 == 0)
            before = 0;
    }
    return point + before + 2 * pairs;
}
}

bool CMeasurement2DLine::ComputeLabelPosition(const RECT& size, std::int32_t group, std::int32_t anchor,
                                              CBaseView* view, zolib::Point2& offset, std::int32_t flags)
{
    if (LabelView::AsBitmapView(view) == nullptr)
        return false;
    const std::int32_t lastGroup = GetGroupCount() - 1;
    if ((group < 2 && group > lastGroup) || (group == 2 && GetGroupCount() <= 2))
        return false;
    const std::int32_t index = GlobalLabelPointIndex(*this, group, anchor);
    return measurements::PlaceBoxBesidePoint(*this, view, size, index, flags, offset);
}

bool CMeasurement2DLine::PlaceLabel(const RECT& size, CBaseView* view, zolib::Point2& offset)
{
    return PlaceLabelBesideLabelPoint(size, view, offset);
}
