/*
 * Looks up what the strips borrow from the bars and the settings anew at every call and caches
 * nothing, so a changed look or setting shows at the next call.
 */
#include "thumbnails/windows/StripLook.h"

#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/CMFCToolBarImages.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2003.h"
#include "settings/PaneFrameSettings.h"

namespace thumbnails {

const CMFCVisualManagerOffice2003* ToolbarLook()
{
    return dynamic_cast<const CMFCVisualManagerOffice2003*>(CMFCVisualManager::GetInstance());
}

COLORREF SelectedWindowFrameColour()
{
    Settings::Colour colour = 0;
    Settings::GetSelectedWindowFrameColor(colour);
    return static_cast<COLORREF>(colour);
}

HICON CommandIcon(UINT command)
{
    CMFCToolBarImages* images = CMFCToolBar::GetImages();
    const int index = CMFCToolBar::GetCmdImage(command);
    // GetCmdImage gives -1 for a command without an image, and the upper bound keeps the index
    // inside the shared list.
    if (images == nullptr || index < 0 || index >= images->GetCount())
        return nullptr;
    return images->ExtractIcon(index);
}

}
