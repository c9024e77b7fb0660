/*
 * Looks up the calling thread's frame anew on each call; when it is not a CGenericFrameWnd, the
 * callers get null, an empty list or an immediate redraw.
 */
#include "mpr/sections/ThreadFramePanes.h"

#include "app/core/CQuenryApp.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "views/base/CBaseView.h"

#include <vector>

namespace mpr {

CBaseView* GetThreadFrameActiveView()
{
    auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
    // Null as well when the frame's active view is not a CBaseView.
    return frame != nullptr ? dynamic_cast<CBaseView*>(frame->GetActiveView()) : nullptr;
}

std::vector<IFramePane*> GetThreadFramePanes()
{
    std::vector<IFramePane*> panes;
    if (auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd()); frame != nullptr)
        frame->GetPanes(panes);
    return panes;
}

void RedrawViewNowOrBatched(IFrameView& view)
{
    auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
    if (frame != nullptr && frame->AreSectionLinesDirty())
        frame->MarkSectionLineRepaint(nullptr, &view);
    else
        view.RedrawView();
}
}
