#pragma once
// The bars services the docking layer answers itself: the frame's two side auto-hide bars and
// its auto-hide strips and thumbnails bars. Everything else keeps the stand-in's answer until its
// own classes exist.
#include "frames/neighbours/BarsPanes.h"

class DockingBarsPaneServices : public BarsPaneStandIn {
public:
    // A side bar at the frame's left or right edge, its window made hidden; it goes with its
    // window. Null when the window cannot be made.
    CAutoHideToolsPaneButton* CreateAutoHideBar(CGenericFrameWnd& frame, DWORD alignment) override;
    CBasePane* GetPaneOf(CAutoHideToolsPaneButton& bar) override;

    // The auto-hide strips (CAutoHidePaneFrameWnd) of the frame's edges. A window that is no
    // strip is left alone: nothing happens, 0 toolbars.
    CWnd* GetAutoHidePaneFrame(DWORD alignment, CGenericFrameWnd& frame) override;
    CWnd* FindAutoHidePaneFrame(DWORD alignment, CGenericFrameWnd& frame) override;
    // The strip hides.
    void HidePane(CWnd& paneFrame) override;
    // The strip sees the frame's mouse message; the message always goes on (false).
    bool FilterMouseMessage(CWnd& paneFrame, MSG* message) override;
    // The strip lies along its edge of the frame again.
    void Reposition(CWnd& paneFrame) override;
    int CountToolbars(CWnd& paneFrame) override;
    void GiveBackToolbars(CWnd& paneFrame) override;
    void TakeToolbar(CWnd& paneFrame, CPane& toolbar) override;
    CWnd* GetAutoHideFrameOf(CBasePane& toolbar) override;

    // The thumbnails bars: the program's own bar with its palette.
    CImageThumbnailsBar* NewThumbnailsBar(CGenericFrameWnd& frame, bool asMain, int number) override;
    CDockablePane* GetThumbnailsPane(CImageThumbnailsBar& bar) override;
    CThumbnailPaletteWnd* GetPaletteOf(CImageThumbnailsBar& bar) override;
    CImageThumbnailsBar* GetBarOfPalette(CThumbnailPaletteWnd& palette) override;
    CImageThumbnailsBar* AsThumbnailsBar(CBasePane& pane) override;
    void DeleteThumbnailsBar(CImageThumbnailsBar* bar) override;
    CWnd* GetAccessibleBarOf(CThumbnailPaletteWnd& palette) override;

    // --- The menu bar in full screen -------------------------------------------------------------
    // The frame's own menu bar (CQuenryMenuBar) takes its full-screen placement; `third` shows
    // the top auto-hide strip once the bar lies in it. A bar of another class stays as it is.
    void SetMenuBarFullScreen(CMFCMenuBar& menuBar, bool floatIntoAutoHide, bool withButtons, bool third) override;
    bool IsMenuBarInAutoHideArea(CMFCMenuBar& menuBar) override;

    // --- The main toolbar ---------------------------------------------------------------------------

    // --- The zoom manager -------------------------------------------------------------------------
    // The frame's zoom manager (frames/viewing), deleted with the frame; it works on the frame of
    // the calling thread.
    CZoomManager* CreateZoomManager(CGenericFrameWnd& frame) override;
    void DeleteZoomManager(CZoomManager* manager) override;
    int GetZoomMode(CZoomManager& manager) override;
    int GetRememberedZoomMode(CZoomManager& manager) override;
    // The frame always answers for the mode first; `validate` is the manager's reset flag: the
    // zoom shortcuts set it (the views drop their own zoom and pan), leaving roaming before an
    // orientation change clears it (the views keep what they show).
    int ApplyZoomAction(CZoomManager& manager, int mode, bool validate) override;

    // --- The layout, hanging-protocol and grid pickers -----------------------------------------
};
