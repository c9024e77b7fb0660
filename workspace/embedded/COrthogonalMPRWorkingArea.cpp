#include "workspace/embedded/COrthogonalMPRWorkingArea.h"

std::wstring COrthogonalMPRWorkingArea::GetTitle()
{
    return {};
}

const std::vector<const Layouts::LAYOUTINFO*>& COrthogonalMPRWorkingArea::GetLayouts()
{
    return GetOrthogonalLayouts();
}

int COrthogonalMPRWorkingArea::GetInitialLayoutIndex()
{
    return 1;
}

void COrthogonalMPRWorkingArea::OnLayoutApplied(int) {}

ImageSelection COrthogonalMPRWorkingArea::GetImageSelection()
{
    return GetFirstSectionViewSelection(*this);
}

const std::vector<const Layouts::LAYOUTINFO*>& COrthogonalMPRWorkingArea::GetOrthogonalLayouts()
{
    static const std::vector<const Layouts::LAYOUTINFO*> none;
    return none;
}

ImageSelection GetFirstSectionViewSelection(const CEmbeddedWorkingAreaWnd&)
{
    return {};
}
