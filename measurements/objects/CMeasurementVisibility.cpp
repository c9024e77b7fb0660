// Where a measurement shows: the kinds of view, the visible-point masks and the preparation
// before a view draws it.
#include "measurements/objects/CMeasurement.h"

#include "measurements/objects/CMeasurementPointGroup.h"
#include "views/base/CBaseView.h"

bool CMeasurement::PrepareForView(CBaseView*, std::int32_t)
{
    return false;
}

std::int32_t CMeasurement::GetVisiblePointsOnTransversal(std::int32_t)
{
    return -1;
}

std::int32_t CMeasurement::GetVisiblePointsOnSection(const CSection*, double, std::int32_t)
{
    return -1;
}

std::int32_t CMeasurement::GetVisiblePointsOnImage(const odm::Image*, std::int32_t, std::int32_t)
{
    return -1;
}

std::int32_t CMeasurement::GetVisiblePoints(CBaseView*, std::int32_t)
{
    return -1;
}

void CMeasurement::OnImageChanged(CBaseView*, const utility::intrusive_ptr<odm::Image>&, std::int32_t,
                                  std::int32_t& code)
{
    code = 0;
}

void CMeasurement::OnPlaneChanged(CBaseView*, const zolib::Plane&, std::int32_t, std::int32_t& code)
{
    code = 512;
}

bool CMeasurement::IsShownOnView(CBaseView*)
{
    return false;
}

bool CMeasurement::IsShownOnImageView(CBaseView*, const odm::Image*)
{
    return false;
}

bool CMeasurement::IsShownOnSectionView(CBaseView*)
{
    return false;
}
