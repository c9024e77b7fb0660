// Where a box measurement's labels go and what its value label says. The value label sits beside
// the box, right of it when it fits in the view, else left of it, else centred above, below or on
// it; the user's label is placed the same way, kept off the value label.
#include "measurements/objects/CMeasurement2DRectangle.h"

#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/RegionLabelPlacement.h"
#include "measurements/objects/RegionValueTexts.h"

#include <cmath>
#include <string>

bool CMeasurement2DRectangle::ComputeLabelPosition(const RECT& size, std::int32_t group, std::int32_t /*anchor*/,
                                                   CBaseView* view, zolib::Point2& offset, std::int32_t flags)
{
    if (LabelView::AsBitmapView(view) == nullptr)
        return false;
    RECT box{};
    POINT cornerB{};
    if (!GetNormalizedScreenRectangle(view, group, box, flags) || !GetScreenPoint(1, group, view, cornerB, flags))
        return false;
    // The margin is 2 % of the image's width as the view shows it, whatever it is turned by.
    const zolib::Point2 across = LabelView::ImageToClient(view, zolib::Point2{1.0, 0.0}) -
                                 LabelView::ImageToClient(view, zolib::Point2{0.0, 0.0});
    const double margin = std::trunc(2 * 0.01 * (std::fabs(across.x) + std::fabs(across.y)));
    const double width = double(size.right - size.left) + 2 * margin;
    const double height = double(size.bottom - size.top);
    const RECT client = LabelView::GetClientRect(view);

    double left = double(box.right);
    if (left + width > double(client.right))
        left = double(box.left) - width;
    double top = 0;
    if (left >= 0) {
        // Beside the box, level with its bottom, unless that would take the label above the view.
        top = double(box.bottom) < margin + height ? margin : double(box.bottom) - height;
    } else {
        left = (double(box.left) + double(box.right) - width) / 2;
        if (double(box.top) > height + 2 * margin)
            top = double(box.top) - margin - height;
        else if (double(box.bottom) + height + 2 * margin < double(client.bottom))
            top = double(box.bottom) + margin;
        else
            top = (double(box.top) + double(box.bottom) - height) / 2;
    }
    const zolib::Point2 fromCorner{left + margin - double(cornerB.x), top - double(cornerB.y)};
    offset = LabelView::ClientVectorToImage(view, fromCorner);
    return true;
}

bool CMeasurement2DRectangle::PlaceLabel(const RECT& size, CBaseView* view, zolib::Point2& offset)
{
    return measurements::PlaceLabelClearOfValueLabel(*this, size, view, offset);
}

bool CMeasurement2DRectangle::UpdateValueLabel(CBaseView* view, std::int32_t flags)
{
    std::int32_t pointIndex = -1;
    std::int32_t groupIndex = -1;
    CMeasurementPointGroup* first = GetGroup(0);
    if (first == nullptr || !GetLabelPoint(pointIndex, groupIndex))
        return false;
    CMeasurementPointGroup* group = GetGroup(groupIndex);
    if (group == nullptr)
        return false;
    // A box still being drawn shows no values yet.
    const std::wstring text =
        (flags & measurements::kHitCreating) != 0 ? std::wstring() : BuildValueLabel(view, first->GetValues(), flags);
    group->SetExtraLabelText(text, pointIndex);
    return true;
}

std::wstring CMeasurement2DRectangle::BuildValueLabel(CBaseView* view, const MeasurementValueMap& values,
                                                      std::int32_t /*flags*/)
{
    return measurements::BuildRegionValueLabel(*this, view, values);
}
