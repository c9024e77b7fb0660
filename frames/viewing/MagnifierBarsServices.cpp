// The docking layer's bars services answer the frames' magnifier calls with the program's
// magnifier.
#include "frames/docking/DockingBarsPaneServices.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/roles/IFrameView.h"
#include "frames/viewing/CMagnifierCursor.h"

#include <memory>

CMagnifierCursor* DockingBarsPaneServices::CreateMagnifierCursor(CGenericFrameWnd& frame)
{
    // A mammography frame magnifies nothing.
    if (frame.GetFrameKind() == frames::kMammographyFrameKind)
        return nullptr;
    auto magnifier = std::make_unique<CMagnifierCursor>();
    if (!magnifier->Create())
        return nullptr;
    return magnifier.release(); // From here its window owns it.
}

void DockingBarsPaneServices::DestroyMagnifierWindow(CMagnifierCursor& magnifier)
{
    if (magnifier.GetSafeHwnd() != nullptr)
        magnifier.DestroyWindow();
}

void DockingBarsPaneServices::AttachToView(CMagnifierCursor& magnifier, IFrameView* view, bool flag)
{
    magnifier.AttachToView(view, flag);
}
