// The placement of the user's label box beside the label point of the line and point kinds.
#include "measurements/objects/CMeasurement.h"

#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/LabelViewQueries.h"
#include "views/base/CBaseView.h"

#include <cmath>

namespace {

// The text a label box is measured with before the user has typed one.
constexpr const wchar_t* kPlaceholderLabel = L"_8_";

// Not CRect::IntersectRect, which finds no overlap with a box of no width or height: such a box
// (the size of a label without text) that lies across the value box still moves off it here.
bool BoxesOverlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The label box `box` at `offset` from the label point, moved along the image's vertical axis by
// the height of the label point's value box when both would overlap.
void MoveOffValueBox(CMeasurement& measurement, const CMeasurementPointGroup& group, std::int32_t groupIndex,
                     std::int32_t pointIndex, const RECT& box, CBaseView* view, zolib::Point2& offset)
{
    CMeasurementText* valueBox = group.FindExtraLabel(pointIndex);
    RECT taken{};
    zolib::Point3 anchor;
    if (valueBox == nullptr ||
        !valueBox->GetRect(view, measurement, groupIndex, 0, CMeasurementText::RectPlacement::Placed, taken) ||
        !measurement.GetPointDefault(pointIndex, groupIndex, view, anchor, 0))
        return;
    const zolib::Point2 corner = LabelView::ImageToClient(view, zolib::Point2{anchor.x, anchor.y} + offset);
    const LONG left = std::lround(corner.x);
    const LONG top = std::lround(corner.y);
    const RECT moved{left, top, left + box.right - box.left, top + box.bottom - box.top};
    if (!BoxesOverlap(moved, taken))
        return;
    const zolib::Point2 height =
        LabelView::ClientVectorToImage(view, zolib::Point2{0.0, double(taken.bottom - taken.top)});
    const double step = height.Norm();
    offset.y += moved.top < taken.top ? step : -step;
}

}

bool CMeasurement::PlaceLabelBesideLabelPoint(const RECT& size, CBaseView* view, zolib::Point2& offset)
{
    if (m_groups.empty())
        return false;
    std::int32_t pointIndex = -1;
    std::int32_t groupIndex = -1;
    if (!GetLabelPoint(pointIndex, groupIndex))
        return false;
    CMeasurementPointGroup* group = GetGroup(groupIndex);
    if (group == nullptr)
        return false;
    // Without a label yet (the anchor asked for before the user typed one), the box is placed as
    // a short label would be.
    RECT box = size;
    const bool placeholder = m_groups.front()->GetMainLabel() == nullptr && group->GetMainLabel() == nullptr;
    if (placeholder) {
        group->SetMainLabelText(pointIndex, kPlaceholderLabel);
        RECT laidOut{};
        if (group->GetMainLabel()->GetRect(view, *this, groupIndex, 0, CMeasurementText::RectPlacement::SizeOnly,
                                           laidOut))
            box = laidOut;
    }
    const bool placed =
        group->GetMainLabel() != nullptr && ComputeLabelPosition(box, groupIndex, pointIndex, view, offset, 0);
    if (placed)
        MoveOffValueBox(*this, *group, groupIndex, pointIndex, box, view, offset);
    if (placeholder)
        group->DeleteMainLabel();
    return placed;
}
