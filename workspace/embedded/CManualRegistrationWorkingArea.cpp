#include "workspace/embedded/CManualRegistrationWorkingArea.h"

#include "workspace/embedded/COrthogonalMPRWorkingArea.h"

bool CManualRegistrationWorkingArea::Factory::IsKindOf(const CEmbeddedWorkingAreaWnd& area) const
{
    return dynamic_cast<const CManualRegistrationWorkingArea*>(&area) != nullptr;
}

CEmbeddedWorkingAreaWnd* CManualRegistrationWorkingArea::Factory::Create() const
{
    return nullptr;
}

std::wstring CManualRegistrationWorkingArea::GetTitle()
{
    return {};
}

bool CManualRegistrationWorkingArea::CanClose()
{
    return true;
}

void CManualRegistrationWorkingArea::OnClose(bool destroying)
{
    CEmbeddedWorkingAreaWnd::OnClose(destroying);
}

const std::vector<const Layouts::LAYOUTINFO*>& CManualRegistrationWorkingArea::GetLayouts()
{
    return COrthogonalMPRWorkingArea::GetOrthogonalLayouts();
}

int CManualRegistrationWorkingArea::GetInitialLayoutIndex()
{
    return 0;
}

void CManualRegistrationWorkingArea::OnLayoutApplied(int) {}

ImageSelection CManualRegistrationWorkingArea::GetImageSelection()
{
    return GetFirstSectionViewSelection(*this);
}
