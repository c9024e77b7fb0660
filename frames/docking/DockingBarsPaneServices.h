#pragma once
// The bars services as the frames answer them: the frame's full-screen state, its two side
// auto-hide bars, its auto-hide strips and thumbnails bars, the menu bar in full screen, the main,
// quick-access and external-tools toolbars, the zoom manager, the pickers, the magnifier and the
// touch-screen window.
#include "frames/neighbours/BarsPanes.h"

class DockingBarsPaneServices : public BarsPaneServices {
public:
    // --- The full-screen state ---------------------------------------------------------------------
    // The frames' own CFullScreenState, bound to the frame and deleted by it.
    CFullScreenState* CreateFullScreenState(CGenericFrameWnd& frame) override;
    void DeleteFullScreenState(CFullScreenState* state) override;
    const Settings::IFullScreenState* GetSettingsStateOf(CFullScreenState& state) override;
    void SetFullScreen(CFullScreenState& state, bool on) override;
    void OnGetMinMaxInfo(CFullScreenState& state, MINMAXINFO* info) override;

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
    // The program's own main toolbar (frames/bars CMainToolbar); a pane that is no such bar is left
    // as it is.
    CBasePane* CreateMainToolbar(CGenericFrameWnd& frame) override;
    void LoadMainToolbarImages(CBasePane& toolbar, UINT resourceId) override;
    void RestoreMainToolbarPosition(CBasePane& toolbar) override;
    void DeleteMainToolbar(CBasePane* toolbar) override;
    void SaveMainToolbarState(CBasePane& toolbar) override;
    bool ShowMainToolbarCommands(CBasePane& toolbar, const std::vector<UINT>& commands) override;
    void ShowMainToolbarText(CBasePane& toolbar, bool show) override;
    bool DockMainToolbarBack(CBasePane& toolbar) override;

    // --- The zoom manager -------------------------------------------------------------------------
    // The frame's zoom manager (frames/viewing), deleted with the frame; it works on the frame of
    // the calling thread.
    CZoomManager* CreateZoomManager(CGenericFrameWnd& frame) override;
    void DeleteZoomManager(CZoomManager* manager) override;
    int GetZoomMode(CZoomManager& manager) override;
    int GetRememberedZoomMode(CZoomManager& manager) override;
    // The zoom shortcuts set `reset`; leaving roaming before an orientation change clears it.
    int ApplyZoomAction(CZoomManager& manager, int mode, bool reset) override;

    // --- The layout, hanging-protocol and grid pickers -----------------------------------------
    // The grid selector's button class; the toolbar's button of the command when it is the
    // picker of the kind; the picker opens as a click without delay opens it.
    const CRuntimeClass* GetGridSelectorButtonClass() override;
    CMFCToolBarButton* FindDropDownButton(CBasePane& toolbar, UINT commandId, ToolbarDropDown kind) override;
    void OpenDropDown(CBasePane& toolbar, CMFCToolBarButton& button) override;

    // --- The magnifier ---------------------------------------------------------------------------
    // The program's magnifier (frames/viewing CMagnifierCursor), its window made hidden; none for
    // a frame of kind 17 or when the window cannot be made. It goes with its window.
    CMagnifierCursor* CreateMagnifierCursor(CGenericFrameWnd& frame) override;
    void DestroyMagnifierWindow(CMagnifierCursor& magnifier) override;
    void AttachToView(CMagnifierCursor& magnifier, IFrameView* view, bool flag) override;

    // --- The quick-access and external-tools toolbars ---------------------------------------------
    // The program's own bars (frames/bars CQuickAccessToolbar and CExternalToolBar) with the main
    // frame's four quick-access dock sites; the tools panel's quick-access sites are its own.
    CQuickAccessToolbar* CreateQuickAccessToolbar(CGenericFrameWnd& frame) override;
    CBasePane* GetQuickAccessPane(CQuickAccessToolbar& toolbar) override;
    void DeleteQuickAccessToolbar(CQuickAccessToolbar* toolbar) override;
    void RefreshQuickAccessButtons(CQuickAccessToolbar& toolbar) override;
    bool IsQuickAccessDockSite(CDockSite& site) override;
    CExternalToolBar* NewExternalToolBar() override;
    CMFCToolBar* GetToolBarOf(CExternalToolBar& toolbar) override;
    void ClearExternalToolImages(CExternalToolBar& toolbar, SIZE imageSize) override;
    bool AddExternalToolButton(CExternalToolBar& toolbar, UINT command, HBITMAP picture,
                               const std::wstring& text) override;
    void GreyExternalToolImages(CExternalToolBar& toolbar, int luminancePercent) override;
    void DeleteExternalToolBar(CExternalToolBar* toolbar) override;

    // --- The touch-screen window -------------------------------------------------------------------
    // The touch-mode thread (frames/touch) in the application's touch-mode slot.
    bool StartTouchModeThread() override;
};
