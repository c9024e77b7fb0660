#include "workspace/embedded/EmbeddedWorkingAreaOwner.h"

#include "frames/main/CEmbeddedWorkingAreaGenericOwner.h"
#include "workspace/embedded/COrthogonalMPRWorkingArea.h"
#include "workspace/embedded/CWaveformWorkingArea.h"

CEmbeddedWorkingAreaWnd* OpenWithFactory(CEmbeddedWorkingAreaGenericOwner&, const LayoutContent&,
                                         const CEmbeddedWorkingAreaWnd::Factory&)
{
    return nullptr;
}

COrthogonalMPRWorkingArea* OpenOrthogonalMPR(CEmbeddedWorkingAreaGenericOwner&, const LayoutContent&)
{
    return nullptr;
}

CEmbeddedWorkingAreaWnd* OpenMIR(CEmbeddedWorkingAreaGenericOwner&, const ImageSelection&)
{
    return nullptr;
}

CEmbeddedWorkingAreaWnd* OpenManualRegistration(CEmbeddedWorkingAreaGenericOwner&, const ImageSelection&)
{
    return nullptr;
}

CWaveformWorkingArea* OpenWaveform(CEmbeddedWorkingAreaGenericOwner&, const utility::intrusive_ptr<IWaveform>&)
{
    return nullptr;
}

COrthogonalMPRWorkingArea* OpenOrthogonalMPRForView(CBaseView&)
{
    return nullptr;
}

void ShowEmbeddedWorkingArea(CEmbeddedWorkingAreaGenericOwner&) {}

CBaseView* CloseEmbeddedWorkingArea(CEmbeddedWorkingAreaGenericOwner&, bool)
{
    return nullptr;
}

void DestroyEmbeddedWorkingArea(CEmbeddedWorkingAreaGenericOwner&) {}

void MoveEmbeddedWorkingAreaTo(CEmbeddedWorkingAreaGenericOwner&, CEmbeddedWorkingAreaGenericOwner&) {}

CWorkingAreaWnd* GetEmbeddedInnerWorkingArea(const CEmbeddedWorkingAreaGenericOwner&)
{
    return nullptr;
}

void CEmbeddedWorkingAreaWnd::AttachToOwner(CEmbeddedWorkingAreaGenericOwner&) {}

bool CEmbeddedWorkingAreaWnd::ApplyLayout(int, const LayoutContent&)
{
    return false;
}
