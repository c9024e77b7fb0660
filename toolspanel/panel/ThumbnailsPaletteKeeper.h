#pragma once
// The main thumbnails bar's palettes while the tools panels' Thumbnails pages show them: taken
// from the bar when a page hosts one, given back to the bar (sized as the bar sizes it) when the
// page lets it go or its panel goes. A bar that goes first leaves its palette to go with the
// keeper. Interface thread only.
#include "frames/docking/CImageThumbnailsBar.h"

#include <map>

class CToolsGenericDlg;

namespace toolspanel {

class ThumbnailsPaletteKeeper {
public:
    ThumbnailsPaletteKeeper();
    ~ThumbnailsPaletteKeeper();
    ThumbnailsPaletteKeeper(const ThumbnailsPaletteKeeper&) = delete;
    ThumbnailsPaletteKeeper& operator=(const ThumbnailsPaletteKeeper&) = delete;

    // The panel's Thumbnails page hosts the palette of the main thumbnails bar of the panel's
    // frame; nothing while the panel holds one already or there is no page, bar or palette.
    void Attach(CToolsGenericDlg& panel);
    // The palette the panel holds goes back to its bar; nothing when it holds none. The panel's
    // window may be gone already (a panel about to be deleted).
    void Release(CToolsGenericDlg& panel);

private:
    // A palette a Thumbnails page shows, and the window of the bar it came from, which may go
    // before the panel.
    struct HeldPalette {
        CImageThumbnailsBar::OwnedPalette palette;
        HWND bar = nullptr;
    };
    // The palettes by the panel that shows them.
    std::map<const CToolsGenericDlg*, HeldPalette> m_heldPalettes;
};

}
