#pragma once
// The thumbnail palette: the window that shows one study block per open study, stacked from top
// to bottom or side by side. Its blocks are child objects that read the palette's frame, its
// tooltip control and its arrangement directly. Only what the blocks read is here so far; the
// palette's own work (its blocks, planned loading, input, painting) comes with the palette.
#include "core/events/intrusive_ptr.h"
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CWnd.h"
#include "thumbnails/model/CThumbGridInfo.h"

class CGenericFrameWnd;
class CToolTipCtrl;

class CThumbnailPaletteWnd : public CWnd {
public:
    CThumbnailPaletteWnd() = default;
    CThumbnailPaletteWnd(const CThumbnailPaletteWnd&) = delete;
    CThumbnailPaletteWnd& operator=(const CThumbnailPaletteWnd&) = delete;

    // The frame window of the creating interface thread; null outside a frame. The frame
    // outlives its palettes.
    CGenericFrameWnd* m_frame = nullptr;
    // The palette's tooltip control, given to every new block; null before the window is made.
    CToolTipCtrl* m_tooltipCtrl = nullptr;
    // Blocks stacked from top to bottom (true) or side by side.
    bool m_vertical = true;
    // Block positions must be recomputed before the next paint or hit test.
    bool m_layoutStale = true;
    // The grid record of what the active view shows; null when none.
    utility::intrusive_ptr<CThumbGridInfo> m_displayedSeries;

    // Marks the block positions stale from block `index` on (all blocks are laid out again).
    void InvalidateFrom(int) { m_layoutStale = true; }
    // The palette's context menu at `point` (client coordinates).
    void ShowContextMenu(CPoint) {}
};
