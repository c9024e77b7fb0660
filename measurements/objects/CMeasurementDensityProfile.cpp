#include "measurements/objects/CMeasurementDensityProfile.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurementDensityProfileWnd.h"
#include "studies/Study_C.h"

#include <utility>

CMeasurementDensityProfile::CMeasurementDensityProfile(utility::intrusive_ptr<Study_C> owner)
    : CMeasurement2DLine(std::move(owner), frames::PROFILE)
{
}

CMeasurementDensityProfile::CMeasurementDensityProfile(const CMeasurementDensityProfile& other)
    : CMeasurement2DLine(other)
{
}

CMeasurementDensityProfile::~CMeasurementDensityProfile() = default;

std::int32_t CMeasurementDensityProfile::BeginCreation(CBaseView* view)
{
    return CMeasurement2DLine::BeginCreation(view);
}

void CMeasurementDensityProfile::Clone(utility::intrusive_ptr<CMeasurement>& copy) const
{
    copy = utility::intrusive_ptr<CMeasurement>(new CMeasurementDensityProfile(*this));
}

std::int32_t CMeasurementDensityProfile::AddPointAtScreen(POINT point, CBaseView* view, std::int32_t& flags)
{
    return CMeasurement2DLine::AddPointAtScreen(point, view, flags);
}

HRESULT CMeasurementDensityProfile::Draw(CDC& dc, CBaseView* view, std::int32_t flags)
{
    return CMeasurement2DLine::Draw(dc, view, flags);
}

void CMeasurementDensityProfile::OnViewUpdated(CBaseView* view, std::int32_t flags)
{
    CMeasurement2DLine::OnViewUpdated(view, flags);
}

void CMeasurementDensityProfile::OnLinkedViewUpdate(CBaseView* /*view*/, std::intptr_t /*argument*/) {}

void CMeasurementDensityProfile::GetHitFlags(std::int32_t& out, CBaseView* view, std::int32_t hitFlags)
{
    CMeasurement2DLine::GetHitFlags(out, view, hitFlags);
}

bool CMeasurementDensityProfile::UpdateValueLabel(CBaseView* /*view*/, std::int32_t /*flags*/)
{
    return false;
}

bool CMeasurementDensityProfile::UpdateValues(CBaseView* view, bool force, std::int32_t flags)
{
    return CMeasurement2DLine::UpdateValues(view, force, flags);
}

bool CMeasurementDensityProfile::GetValueText(std::wstring& text, std::int32_t /*group*/, std::int32_t /*flags*/)
{
    text.clear();
    return true;
}

bool CMeasurementDensityProfile::GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t anchor,
                                                   std::vector<zolib::Point2>& points, std::int32_t flags)
{
    return CMeasurement2DLine::GetScreenPolyline(view, group, anchor, points, flags);
}

std::int32_t CMeasurementDensityProfile::GetLineEndType()
{
    return CMeasurement2DLine::GetLineEndType();
}

bool CMeasurementDensityProfile::ComputeProfile(const void* /*pixels*/, std::int32_t /*format*/,
                                                std::int32_t /*rowLength*/, bool /*isSigned*/, CBaseView* /*view*/,
                                                std::int32_t /*flags*/)
{
    return false;
}

HRESULT CMeasurementDensityProfile::OpenGraphWindow(CBaseView* /*view*/, std::int32_t /*flags*/)
{
    return E_FAIL;
}

bool CMeasurementDensityProfile::ComputeProfileForView(CBaseView* /*view*/, std::int32_t /*argument*/,
                                                       std::int32_t /*flags*/)
{
    return false;
}

bool CMeasurementDensityProfile::HasProfileForView(CBaseView* /*view*/) const
{
    return false;
}

CMeasurementDensityProfileWnd* CMeasurementDensityProfile::FindGraphWindow(CBaseView* /*view*/) const
{
    return nullptr;
}

void CMeasurementDensityProfile::CloseGraphWindows(CBaseView* /*view*/) {}

std::unique_ptr<CMeasurementDensityProfileWnd> CMeasurementDensityProfile::RemoveGraphWindow(
    CMeasurementDensityProfileWnd* /*window*/)
{
    return nullptr;
}

void CMeasurementDensityProfile::MoveGraphWindowsOfView(CMeasurementDensityProfile& /*other*/, CBaseView* /*view*/) {}

void CMeasurementDensityProfile::MoveAllGraphWindows(CMeasurementDensityProfile& /*other*/) {}

void CMeasurementDensityProfile::ReplaceView(CBaseView* /*oldView*/, CBaseView* /*newView*/) {}

void CMeasurementDensityProfile::RedrawViewOfWindow(CMeasurementDensityProfileWnd* /*window*/) {}

void CMeasurementDensityProfile::RefreshView(CBaseView* /*view*/, std::int32_t /*flags*/) {}
