#pragma once
// The bars services the docking layer answers itself: the frame's two side auto-hide bars and
// its thumbnails bars.
// Everything else keeps the stand-in's answer until its own classes exist.
#include "frames/neighbours/BarsPanes.h"

class DockingBarsPaneServices : public BarsPaneStandIn {
public:
    // A side bar at the frame's left or right edge, its window made hidden; it goes with its
    // window. Null when the window cannot be made.
    CAutoHideToolsPaneButton* CreateAutoHideBar(CGenericFrameWnd& frame, DWORD alignment) override;
    CBasePane* GetPaneOf(CAutoHideToolsPaneButton& bar) override;

    // The thumbnails bars: the program's own bar with its palette.
    CImageThumbnailsBar* NewThumbnailsBar(CGenericFrameWnd& frame, bool asMain, int number) override;
    CDockablePane* GetThumbnailsPane(CImageThumbnailsBar& bar) override;
    CThumbnailPaletteWnd* GetPaletteOf(CImageThumbnailsBar& bar) override;
    CImageThumbnailsBar* GetBarOfPalette(CThumbnailPaletteWnd& palette) override;
    CImageThumbnailsBar* AsThumbnailsBar(CBasePane& pane) override;
    void DeleteThumbnailsBar(CImageThumbnailsBar* bar) override;
    CWnd* GetAccessibleBarOf(CThumbnailPaletteWnd& palette) override;
};
