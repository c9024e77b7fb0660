// The object ratio's identity and its making: its type, its copy, the four points that place its
// two regions one after the other, and the texts of its two value boxes.
#include "measurements/objects/CMeasurementObjectRatio.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "studies/Study_C.h"

#include <utility>

namespace {

// The box of region B that carries its name.
constexpr int kRegionNameAnchor = 1;

bool HoldsCorners(const CMeasurementPointGroup* group)
{
    return group != nullptr && group->GetPointCount() == 2;
}

}

CMeasurementObjectRatio::CMeasurementObjectRatio(utility::intrusive_ptr<Study_C> owner, std::int32_t type)
    : CMeasurement2DRectangle(std::move(owner), type)
{
}

bool CMeasurementObjectRatio::IsEllipseRatio() const
{
    return GetType() == frames::ELLIPSE_RATIO;
}

bool CMeasurementObjectRatio::HasBothRegions() const
{
    return GetGroupCount() == 2 && HoldsCorners(GetGroup(0)) && HoldsCorners(GetGroup(1));
}

void CMeasurementObjectRatio::Clone(utility::intrusive_ptr<CMeasurement>& copy) const
{
    copy = utility::intrusive_ptr<CMeasurement>(new CMeasurementObjectRatio(*this));
}

std::int32_t CMeasurementObjectRatio::AddPointAtScreen(POINT point, CBaseView* view, std::int32_t& flags)
{
    if (GetGroupCount() < 2) {
        // A's second corner, or B's first once A has both.
        if (HoldsCorners(GetGroup(0)))
            AddGroupAtScreen(point, view, flags);
        else
            // The box's own step would end the creation on A's second corner.
            // NOLINTNEXTLINE(bugprone-parent-virtual-call): the plain point step, not the one-box one
            CMeasurement::AddPointAtScreen(point, view, flags);
    } else {
        // B's second corner ends the creation; a fifth point would leave B no box at all.
        const CMeasurementPointGroup* regionB = GetGroup(1);
        const bool complete = regionB != nullptr && regionB->GetPointCount() >= 2;
        flags = measurements::kHitNothing;
        if (complete)
            return -1;
        // The box's own step refuses any point once group 0 has both corners.
        // NOLINTNEXTLINE(bugprone-parent-virtual-call): the plain point step, not the one-box one
        CMeasurement::AddPointAtScreen(point, view, flags);
    }
    RecomputeValues(view, flags);
    return 1;
}

std::int32_t CMeasurementObjectRatio::AddPointOnClick(POINT point, CBaseView* view, std::int32_t& flags)
{
    return AddPointAtScreen(point, view, flags);
}

bool CMeasurementObjectRatio::UpdateValueLabel(CBaseView* view, std::int32_t flags)
{
    // Group 0's box reads the ratios (BuildValueLabel), as every box's does.
    if (!CMeasurement2DRectangle::UpdateValueLabel(view, flags))
        return false;
    if (CMeasurementPointGroup* regionB = GetGroup(1))
        regionB->SetExtraLabelText((flags & measurements::kHitCreating) != 0 ? std::wstring() : std::wstring(L"B"),
                                   kRegionNameAnchor);
    return true;
}
