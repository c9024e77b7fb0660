#include "workspace/embedded/CWaveformWorkingArea.h"

#include "studies/StudyContainers.h"
#include "workspace/IWaveformView.h"

bool CWaveformWorkingArea::Factory::IsKindOf(const CEmbeddedWorkingAreaWnd& area) const
{
    return dynamic_cast<const CWaveformWorkingArea*>(&area) != nullptr;
}

CEmbeddedWorkingAreaWnd* CWaveformWorkingArea::Factory::Create() const
{
    return nullptr;
}

CWaveformWorkingArea::CWaveformWorkingArea() = default;

std::wstring CWaveformWorkingArea::GetTitle()
{
    return {};
}

const std::vector<const Layouts::LAYOUTINFO*>& CWaveformWorkingArea::GetLayouts()
{
    static const std::vector<const Layouts::LAYOUTINFO*> none;
    return none;
}

void CWaveformWorkingArea::SetWaveformView(IWaveformView* view)
{
    m_view = view;
}

utility::intrusive_ptr<IWaveform> CWaveformWorkingArea::GetWaveform() const
{
    return m_view != nullptr ? m_view->GetWaveForm() : nullptr;
}

void CWaveformWorkingArea::DrawInfoButton(CDC&) {}

void CWaveformWorkingArea::OnInfoButtonClicked() {}
