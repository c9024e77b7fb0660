/*
 * Resolves a window handle to its frame object, first through the calling thread's own handle map,
 * then through the slots of two other interface threads.
 */
#include "frames/main/TopLevelFrameLookup.h"

#include "app/core/GuiThreadSlot.h"
#include "frames/generic/CGenericFrameWnd.h"

namespace frames {

CGenericFrameWnd* FrameOfTopLevelWindow(HWND window)
{
    if (window == nullptr || ::IsWindow(window) == FALSE)
        return nullptr;
    // A window of this thread that is no frame answers null here, without asking the slots.
    if (CWnd* own = CWnd::FromHandlePermanent(window); own != nullptr)
        return dynamic_cast<CGenericFrameWnd*>(own);
    for (const GuiThreadSlot* slot : {&GetDicomPrintThreadSlot(), &GetTouchModeThreadSlot()}) {
        if (slot->GetMainWindow() == window)
            return dynamic_cast<CGenericFrameWnd*>(slot->GetMainWindowObject());
    }
    return nullptr;
}

}
