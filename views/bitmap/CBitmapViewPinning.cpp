// The frames' pin of a bitmap view, carried out by its pane's segment manager.
#include "views/bitmap/CBitmapView.h"

#include "frames/roles/PinRedraw.h"
#include "frames/roles/PinState.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegmentManager.h"

void CBitmapView::PinView(int state, bool redraw)
{
    if (state < static_cast<int>(PinState::NotPinned) || state > static_cast<int>(PinState::ByOtherView))
        return;
    CMultipleViewPane* pane = GetPane();
    CSegmentManager* manager = pane != nullptr ? pane->GetSegmentManager() : nullptr;
    if (manager == nullptr)
        return;
    manager->PinView(this, static_cast<PinState>(state), redraw ? PinRedraw::Yes : PinRedraw::No,
                     CSegmentManager::kPinnedSegment);
}
