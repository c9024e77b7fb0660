#include "measurements/objects/CMeasurementUnknown.h"

#include "studies/Study_C.h"

#include <utility>

CMeasurementUnknown::CMeasurementUnknown(utility::intrusive_ptr<Study_C> owner, std::int32_t type)
    : CMeasurement(std::move(owner), type)
{
}

void CMeasurementUnknown::Clone(utility::intrusive_ptr<CMeasurement>& copy) const
{
    // A copy would be an edit, and what this program cannot interpret it cannot edit either.
    copy = nullptr;
}

std::int32_t CMeasurementUnknown::AddPointOnClick(POINT, CBaseView*, std::int32_t&)
{
    return -1;
}

void CMeasurementUnknown::OnViewUpdated(CBaseView*, std::int32_t) {}

void CMeasurementUnknown::OnCreationStep(CBaseView* view, std::int32_t flags, std::int32_t& code)
{
    // Never drawn by the user: a step ends nothing of its own.
    CMeasurement::OnCreationStep(view, flags, code);
}

void CMeasurementUnknown::OnFrameChanged(CBaseView*, std::int32_t, std::int32_t) {}

bool CMeasurementUnknown::ComputeLabelPosition(const RECT&, std::int32_t, std::int32_t, CBaseView*, zolib::Point2&,
                                               std::int32_t)
{
    return false;
}

bool CMeasurementUnknown::PlaceLabel(const RECT&, CBaseView*, zolib::Point2&)
{
    return false;
}

std::int32_t CMeasurementUnknown::HitTestPoint(POINT, CBaseView*, std::int32_t)
{
    return -1;
}

bool CMeasurementUnknown::GetLabelPoint(std::int32_t&, std::int32_t&)
{
    return false;
}
