// The density area's identity, its copy and its answers to the view's steps.
#include "measurements/objects/CMeasurementDensityArea.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "studies/Study_C.h"

#include <utility>

CMeasurementDensityArea::CMeasurementDensityArea(utility::intrusive_ptr<Study_C> owner)
    : CMeasurement(std::move(owner), frames::AREA)
{
}

void CMeasurementDensityArea::Clone(utility::intrusive_ptr<CMeasurement>& copy) const
{
    copy = utility::intrusive_ptr<CMeasurement>(new CMeasurementDensityArea(*this));
}

void CMeasurementDensityArea::LoadFromItem(std::int32_t& status, DcmItem& item,
                                           dcmcs::ConvertIRToUTF16x<wchar_t>& converter)
{
    m_moved = true;
    CMeasurement::LoadFromItem(status, item, converter);
}

std::int32_t CMeasurementDensityArea::GetVisiblePointsOnTransversal(std::int32_t)
{
    return -1;
}

std::int32_t CMeasurementDensityArea::GetVisiblePointsOnImage(const odm::Image*, std::int32_t, std::int32_t)
{
    return -1;
}

void CMeasurementDensityArea::OnCreationStep(CBaseView* view, std::int32_t flags, std::int32_t& code)
{
    CMeasurement::OnCreationStep(view, flags, code);
}

void CMeasurementDensityArea::OnImageChanged(CBaseView* view, const utility::intrusive_ptr<odm::Image>& image,
                                             std::int32_t flags, std::int32_t& code)
{
    CMeasurement::OnImageChanged(view, image, flags, code);
}

void CMeasurementDensityArea::OnFrameChanged(CBaseView* view, std::int32_t frame, std::int32_t flags)
{
    CMeasurement::OnFrameChanged(view, frame, flags);
}

void CMeasurementDensityArea::OnSectionStep(CBaseView* view, std::int32_t flags, std::int32_t& code)
{
    CMeasurement::OnSectionStep(view, flags, code);
}

void CMeasurementDensityArea::OnPlaneChanged(CBaseView* view, const zolib::Plane& plane, std::int32_t flags,
                                             std::int32_t& code)
{
    CMeasurement::OnPlaneChanged(view, plane, flags, code);
}

void CMeasurementDensityArea::SetHotPoint(std::int32_t index, std::int32_t& hitFlags, std::int32_t value)
{
    CMeasurement::SetHotPoint(index, hitFlags, value);
}

bool CMeasurementDensityArea::GetLabelPoint(std::int32_t& pointIndex, std::int32_t& groupIndex)
{
    pointIndex = 0;
    groupIndex = 0;
    return true;
}

void CMeasurementDensityArea::SnapshotPoints(std::int32_t) {}
