#include "workspace/embedded/CMIRWorkingArea.h"

#include "workspace/embedded/COrthogonalMPRWorkingArea.h"

bool CMIRWorkingArea::Factory::IsKindOf(const CEmbeddedWorkingAreaWnd& area) const
{
    return dynamic_cast<const CMIRWorkingArea*>(&area) != nullptr;
}

CEmbeddedWorkingAreaWnd* CMIRWorkingArea::Factory::Create() const
{
    return nullptr;
}

std::wstring CMIRWorkingArea::GetTitle()
{
    return {};
}

const std::vector<const Layouts::LAYOUTINFO*>& CMIRWorkingArea::GetLayouts()
{
    static const std::vector<const Layouts::LAYOUTINFO*> none;
    return none;
}

ImageSelection CMIRWorkingArea::GetImageSelection()
{
    return GetFirstSectionViewSelection(*this);
}
