// The spacer between the status bar's groups.
#include "frames/bars/CMFCRibbonSpacer.h"

// The class is creatable by name at run time, with CMFCRibbonButton as its base.
const CRuntimeClass CMFCRibbonSpacer::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCRibbonSpacer, CMFCRibbonButton>("CMFCRibbonSpacer");

CSize CMFCRibbonSpacer::GetRegularSize(CDC*)
{
    return CSize{m_nWidth, 4};
}

void CMFCRibbonSpacer::OnDraw(CDC*) {}

// The empty body keeps the button's own click handling from running.
void CMFCRibbonSpacer::OnClick(CPoint) {}

void CMFCRibbonSpacer::CopyFrom(const CMFCRibbonBaseElement& source)
{
    CMFCRibbonButton::CopyFrom(source);
    // The base copy knows nothing of m_nWidth; a source of another class leaves it unchanged.
    if (const auto* spacer = dynamic_cast<const CMFCRibbonSpacer*>(&source); spacer != nullptr)
        m_nWidth = spacer->m_nWidth;
}
