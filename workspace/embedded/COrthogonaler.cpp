#include "workspace/embedded/COrthogonaler.h"

#include "workspace/ISectionView.h"

COrthogonaler::COrthogonaler(ISectionView* axial, ISectionView* coronal, ISectionView* sagittal, bool keepOrthogonal)
    : m_axial(axial), m_coronal(coronal), m_sagittal(sagittal), m_keepOrthogonal(keepOrthogonal)
{
}

COrthogonaler::~COrthogonaler() = default;

std::pair<ISectionView*, ISectionView*> COrthogonaler::GetOtherViews(const ISectionView*) const
{
    return {nullptr, nullptr};
}

bool COrthogonaler::SetOrientation(ISectionView&, std::int32_t, const zolib::Point3&)
{
    return false;
}

bool COrthogonaler::OnPlaneChanged(ISectionView&, const zolib::Plane&, const std::optional<Axes>&)
{
    return false;
}

void COrthogonaler::MoveCentre(const zolib::Point3&) {}

bool COrthogonaler::UpdateCentre()
{
    return false;
}

void COrthogonaler::SetKeepOrthogonal(bool keep)
{
    m_keepOrthogonal = keep;
}

bool COrthogonaler::SetOnline(bool, bool)
{
    return false;
}

COrthogonaler::State COrthogonaler::GetState() const
{
    return {};
}

bool COrthogonaler::ApplyState(const State&, const utility::intrusive_ptr<odm::CorrelationBase_C>&)
{
    return false;
}

void COrthogonaler::RestoreStateForSelection(const ImageSelection&, const ImageSelection&, const State&) {}

bool COrthogonaler::SetSectionPlane(ISectionView&, const zolib::Plane&, const zolib::Point3*, const zolib::Point3*)
{
    return false;
}

void COrthogonaler::ReplaceView(ISectionView&, ISectionView&) {}

void COrthogonaler::DetachAll() {}

void CreateOrthogonaler(ISectionView*, ISectionView*, ISectionView*, bool) {}
