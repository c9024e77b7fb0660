/*
 * Chooses where an error box runs: on the given frame's thread, else the main frame's, else
 * directly on the calling thread.
 */
#include "mpr/projection/ProjectionMessages.h"

#include "platform/mfc/core/CWinApp.h"
#include "platform/window/MessageBox.h"
#include "studies/ApplicationFrames.h"

void ShowProjectionError(UINT textId, IFrameWindow* frame)
{
    const auto show = [textId] { AfxMessageBox(textId, MB_ICONERROR); };
    if (frame == nullptr)
        frame = ApplicationFrames::MainFrame();
    if (frame != nullptr)
        frame->RunInFrameThread(show);
    else
        show();
}
