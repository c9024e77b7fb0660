#include "mpr/projection/ProjectionMessages.h"

#include "platform/mfc/core/CWinApp.h"
#include "platform/window/MessageBox.h"
#include "studies/ApplicationFrames.h"

void ShowProjectionError(UINT textId)
{
    const auto show = [textId] { AfxMessageBox(textId, MB_ICONERROR); };
    if (IMainFrame* frame = ApplicationFrames::MainFrame())
        frame->RunInFrameThread(show);
    else
        show();
}
