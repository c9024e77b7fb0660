// The ellipse marker: the ellipse's drawing with the user's text for a label and no values. Its
// creation goes on after the second corner with the entry of that text.
#include "measurements/objects/CMeasurementEllipseMarker.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/PointLabelPlacement.h"
#include "studies/Study_C.h"

#include <utility>

namespace {

// What the box's AddPointAtScreen answers once the second corner is placed.
constexpr std::int32_t kSecondCornerPlaced = 2;
// The label hangs beyond corner B, away from corner A.
constexpr std::int32_t kLabelCorner = 1;

}

CMeasurementEllipseMarker::CMeasurementEllipseMarker(utility::intrusive_ptr<Study_C> owner)
    : CMeasurementEllipse(std::move(owner), frames::ELLIPSE_MARKER)
{
}

void CMeasurementEllipseMarker::Clone(utility::intrusive_ptr<CMeasurement>& copy) const
{
    copy = utility::intrusive_ptr<CMeasurement>(new CMeasurementEllipseMarker(*this));
}

std::int32_t CMeasurementEllipseMarker::AddPointAtScreen(POINT point, CBaseView* view, std::int32_t& flags)
{
    const std::int32_t result = CMeasurementEllipse::AddPointAtScreen(point, view, flags);
    if (result == kSecondCornerPlaced)
        flags = measurements::kHitCreatingLabel;
    return result;
}

bool CMeasurementEllipseMarker::ComputeLabelPosition(const RECT& size, std::int32_t, std::int32_t, CBaseView* view,
                                                     zolib::Point2& offset, std::int32_t flags)
{
    return measurements::PlaceBoxBesidePoint(*this, view, size, kLabelCorner, flags, offset);
}

bool CMeasurementEllipseMarker::UpdateValues(CBaseView*, bool, std::int32_t)
{
    return true;
}

bool CMeasurementEllipseMarker::GetValueText(std::wstring& text, std::int32_t, std::int32_t)
{
    text = GetLabelText();
    return true;
}

std::wstring CMeasurementEllipseMarker::BuildValueLabel(CBaseView*, const MeasurementValueMap&, std::int32_t)
{
    return {};
}
