#pragma once
// The thumbnail palette: the window that shows one study block per open study, stacked from top
// to bottom or side by side. Its blocks are child objects that read the palette's frame, its
// tooltip control and its arrangement directly. Only what the blocks read is here so far; the
// palette's own work (its blocks, planned loading, input, painting) comes with the palette.
#include "platform/mfc/core/CWnd.h"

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
};
