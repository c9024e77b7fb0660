#pragma once
// What the frames use of the bars, panes and touch mode: the frame's full-screen state, its two
// auto-hide pane bars and top auto-hide pane frame, its zoom manager and its magnifier, its
// thumbnails bars and the main frame's toolbars. Until frames/ registers the bars' services of
// frames/docking at start-up, the stand-in makes the full-screen state (the frames' own,
// frames/bars), thumbnails bars that hold an empty window and toolbars of the class library, and
// nothing else: the frame has no auto-hide bars, zooms nothing and magnifies nothing, and its menu
// bar stays docked in full screen.
#include "app/core/ServiceSlot.h"
#include "platform/base/Types.h"

#include <memory>
#include <string>
#include <vector>

class CAutoHideToolsPaneButton;
class CBasePane;
class IFrameView;
class CDockablePane;
class CDockSite;
class CExternalToolBar;
class CImageThumbnailsBar;
class CMFCMenuBar;
class CMFCToolBar;
class CMFCToolBarButton;
class CPane;
class CQuickAccessToolbar;
struct CRuntimeClass;
class CThumbnailPaletteWnd;
class CFullScreenState;
class CGenericFrameWnd;
class CMagnifierCursor;
class CWnd;
class CZoomManager;
struct MINMAXINFO;
struct MSG;

namespace Settings {
class IFullScreenState;
}

// The drop-down buttons of the main toolbar: the hanging protocols' and the stored layouts'.
enum class ToolbarDropDown { HangingProtocols, Layouts };

class BarsPaneServices {
public:
    virtual ~BarsPaneServices() = default;

    // --- Full screen ----------------------------------------------------------------------------
    // The full-screen state bound to the frame, owned by it; null when none can be made.
    [[nodiscard]] virtual CFullScreenState* CreateFullScreenState(CGenericFrameWnd& frame) = 0;
    virtual void DeleteFullScreenState(CFullScreenState* state) = 0;
    // What the settings read of the state.
    virtual const Settings::IFullScreenState* GetSettingsStateOf(CFullScreenState& state) = 0;
    // On: saves the frame's placement and fills its monitor; off: restores them.
    virtual void SetFullScreen(CFullScreenState& state, bool on) = 0;

    // --- Auto-hide bars -------------------------------------------------------------------------
    // An auto-hide bar of the frame for one edge (CBRS_ALIGN_...), its window created; the bar
    // goes with its window. Null when none can be made.
    [[nodiscard]] virtual CAutoHideToolsPaneButton* CreateAutoHideBar(CGenericFrameWnd& frame, DWORD alignment) = 0;
    // The bar as the docking manager's pane.
    virtual CBasePane* GetPaneOf(CAutoHideToolsPaneButton& bar) = 0;
    // The frame's auto-hide pane frame for an edge, made when it does not exist yet; null when
    // none can be made.
    virtual CWnd* GetAutoHidePaneFrame(DWORD alignment, CGenericFrameWnd& frame) = 0;

    // --- Zoom and magnifier ---------------------------------------------------------------------
    [[nodiscard]] virtual CZoomManager* CreateZoomManager(CGenericFrameWnd& frame) = 0;
    virtual void DeleteZoomManager(CZoomManager* manager) = 0;
    // The frame's magnifier; it goes with its window and then tells the frame
    // (CGenericFrameWnd::ForgetMagnifier).
    [[nodiscard]] virtual CMagnifierCursor* CreateMagnifierCursor(CGenericFrameWnd& frame) = 0;
    virtual void DestroyMagnifierWindow(CMagnifierCursor& magnifier) = 0;
    // Lets the magnifier follow the view.
    virtual void AttachToView(CMagnifierCursor& magnifier, IFrameView* view, bool flag) = 0;

    // --- Modal state and frame messages ---------------------------------------------------------
    // The frame's auto-hide pane frame for an edge when it exists; never made here.
    virtual CWnd* FindAutoHidePaneFrame(DWORD alignment, CGenericFrameWnd& frame) = 0;
    // Slides the pane frame's shown pane back.
    virtual void HidePane(CWnd& paneFrame) = 0;
    // Offers a mouse message to the pane frame, which closes its sliding pane on a press
    // elsewhere; true when it consumed the message.
    virtual bool FilterMouseMessage(CWnd& paneFrame, MSG* message) = 0;
    // Places the pane frame again after its frame moved, was sized or shown.
    virtual void Reposition(CWnd& paneFrame) = 0;
    // Sets the maximum size and maximum tracking size to the full-screen rectangle.
    virtual void OnGetMinMaxInfo(CFullScreenState& state, MINMAXINFO* info) = 0;

    // --- Thumbnails bars ------------------------------------------------------------------------
    // A thumbnails bar of the frame with its palette, its window not made yet; the bar goes with
    // its window, and the palette tells the frame while its own window is destroyed
    // (CGenericFrameWnd::RemoveThumbnailsPalette). Null when none can be made.
    // A bar whose window could not be made is left to the frame, which deletes it
    // (DeleteThumbnailsBar): it goes with its window only once that window was made.
    [[nodiscard]] virtual CImageThumbnailsBar* NewThumbnailsBar(CGenericFrameWnd& frame, bool asMain, int number) = 0;
    // The bar as the class library's pane, through which the frame creates and docks it.
    virtual CDockablePane* GetThumbnailsPane(CImageThumbnailsBar& bar) = 0;
    virtual CThumbnailPaletteWnd* GetPaletteOf(CImageThumbnailsBar& bar) = 0;
    // The bar that is the palette's parent window; null when the parent is no thumbnails bar
    // (the palette lives as a page of the tools panel).
    virtual CImageThumbnailsBar* GetBarOfPalette(CThumbnailPaletteWnd& palette) = 0;
    // The pane as a thumbnails bar, or null when it is none.
    virtual CImageThumbnailsBar* AsThumbnailsBar(CBasePane& pane) = 0;
    // Deletes a bar whose window does not exist.
    virtual void DeleteThumbnailsBar(CImageThumbnailsBar* bar) = 0;
    // The palette's bar as an accessible window, or null when it has none.
    virtual CWnd* GetAccessibleBarOf(CThumbnailPaletteWnd& palette) = 0;

    // --- Full-screen modes ----------------------------------------------------------------------
    // The menu bar's full-screen form: floated into the frame's top auto-hide pane frame or
    // docked, with or without the minimise and close buttons (system commands 61472 and
    // 61536); `third` is handed on as it comes.
    virtual void SetMenuBarFullScreen(CMFCMenuBar& menuBar, bool floatIntoAutoHide, bool withButtons, bool third) = 0;
    // Whether the menu bar floats in the top auto-hide pane frame now.
    virtual bool IsMenuBarInAutoHideArea(CMFCMenuBar& menuBar) = 0;
    // The toolbars an auto-hide pane frame holds.
    virtual int CountToolbars(CWnd& paneFrame) = 0;
    // Every toolbar the pane frame holds leaves it for its recent dock site; none held: nothing.
    virtual void GiveBackToolbars(CWnd& paneFrame) = 0;
    // The pane frame takes the toolbar out of its dock site.
    virtual void TakeToolbar(CWnd& paneFrame, CPane& toolbar) = 0;
    // --- The main frame's toolbars ----------------------------------------------------------------
    // The main toolbar ("MainToolBar"), its window made as a bar of the frame; null when it
    // cannot be made. The frame destroys its window and then deletes it (DeleteMainToolbar).
    [[nodiscard]] virtual CBasePane* CreateMainToolbar(CGenericFrameWnd& frame) = 0;
    // Loads the main toolbar's button images from toolbar resource `resourceId`.
    virtual void LoadMainToolbarImages(CBasePane& toolbar, UINT resourceId) = 0;
    // A main toolbar that keeps its own dock position takes it again.
    virtual void RestoreMainToolbarPosition(CBasePane& toolbar) = 0;
    virtual void DeleteMainToolbar(CBasePane* toolbar) = 0;
    // The quick-access toolbar ("QuickAccessToolBar"), its window made; null when it cannot be
    // made. Deleted as the main toolbar is.
    [[nodiscard]] virtual CQuickAccessToolbar* CreateQuickAccessToolbar(CGenericFrameWnd& frame) = 0;
    virtual CBasePane* GetQuickAccessPane(CQuickAccessToolbar& toolbar) = 0;
    virtual void DeleteQuickAccessToolbar(CQuickAccessToolbar* toolbar) = 0;
    // The external-tools toolbar, its window not made yet (the application's toolbar creator
    // makes it); null when none can be made.
    [[nodiscard]] virtual CExternalToolBar* NewExternalToolBar() = 0;
    virtual CMFCToolBar* GetToolBarOf(CExternalToolBar& toolbar) = 0;
    // Empties its normal and disabled images and gives both the image size.
    virtual void ClearExternalToolImages(CExternalToolBar& toolbar, SIZE imageSize) = 0;
    // Adds the picture to both image lists and a button at the end with the command, the new
    // image and the text; false when the picture cannot be added.
    virtual bool AddExternalToolButton(CExternalToolBar& toolbar, UINT command, HBITMAP picture,
                                       const std::wstring& text) = 0;
    // The disabled images become a grey copy of the normal ones at `luminancePercent`.
    virtual void GreyExternalToolImages(CExternalToolBar& toolbar, int luminancePercent) = 0;
    virtual void DeleteExternalToolBar(CExternalToolBar* toolbar) = 0;
    // The class of the grid selector's drop-down menu button; null while none exists.
    virtual const CRuntimeClass* GetGridSelectorButtonClass() = 0;
    // --- The main frame's shut-down
    // A main toolbar that is the bars' own stores its state; any other pane stores nothing.
    virtual void SaveMainToolbarState(CBasePane& toolbar) = 0;
    // --- The main frame's hanging-protocol and layout drop-downs
    // The toolbar's button of the command when it is a drop-down button of the kind, else null.
    virtual CMFCToolBarButton* FindDropDownButton(CBasePane& toolbar, UINT commandId, ToolbarDropDown kind) = 0;
    // The auto-hide pane frame the toolbar sits in, or null.
    virtual CWnd* GetAutoHideFrameOf(CBasePane& toolbar) = 0;
    // Opens the button's drop-down below it.
    virtual void OpenDropDown(CBasePane& toolbar, CMFCToolBarButton& button) = 0;
    // --- The main frame's bar commands
    // A main toolbar that is the bars' own shows exactly these optional buttons (0: a
    // separator), in this order: true. False for any other pane, which is left as it is.
    virtual bool ShowMainToolbarCommands(CBasePane& toolbar, const std::vector<UINT>& commands) = 0;
    // The main toolbar's buttons show their text labels beside their images, or only the images.
    virtual void ShowMainToolbarText(CBasePane& toolbar, bool show) = 0;
    // A floating main toolbar that is the bars' own docks back at its recent position: true.
    // False for any other pane, which is left as it is.
    virtual bool DockMainToolbarBack(CBasePane& toolbar) = 0;
    // The quick-access toolbar builds its buttons anew (after a change of the look).
    virtual void RefreshQuickAccessButtons(CQuickAccessToolbar& toolbar) = 0;
    // Whether the site is the quick-access toolbar's own dock site at the top of the tools panel.
    virtual bool IsQuickAccessDockSite(CDockSite& site) = 0;
    // --- The touch-screen window
    // Makes and starts the touch-mode thread (default stack, not suspended, normal priority),
    // which makes the touch-mode frame and is put into the application's touch-mode slot with
    // it; when it ends it sends 0x40C to the main frame. False when no thread could be started.
    [[nodiscard]] virtual bool StartTouchModeThread() = 0;
    // --- Zoom shortcuts and orientation: the zoom manager's mode (0 fit to view, 1 true size,
    // 2 right size, 3 one to one, and 4 and 5), the mode in force before 4 and 5, and applying a
    // mode answering the mode in force afterwards. The frame always answers for the mode first
    // (it may replace it); with `reset` the views drop their own zoom and pan, without it the
    // views leaving roaming keep what they show.
    virtual int GetZoomMode(CZoomManager& manager) = 0;
    virtual int GetRememberedZoomMode(CZoomManager& manager) = 0;
    virtual int ApplyZoomAction(CZoomManager& manager, int mode, bool reset) = 0;
};

// The answers before the bars register: the frames' own full-screen state, plain thumbnails bars
// and toolbars (below), else no object, false, 0, no action.
class BarsPaneStandIn : public BarsPaneServices {
public:
    // The frame's full-screen state is the frames' own CFullScreenState.
    CFullScreenState* CreateFullScreenState(CGenericFrameWnd& frame) override;
    void DeleteFullScreenState(CFullScreenState* state) override;
    const Settings::IFullScreenState* GetSettingsStateOf(CFullScreenState& state) override;
    void SetFullScreen(CFullScreenState& state, bool on) override;
    CAutoHideToolsPaneButton* CreateAutoHideBar(CGenericFrameWnd&, DWORD) override { return nullptr; }
    CBasePane* GetPaneOf(CAutoHideToolsPaneButton&) override { return nullptr; }
    CWnd* GetAutoHidePaneFrame(DWORD, CGenericFrameWnd&) override { return nullptr; }
    CZoomManager* CreateZoomManager(CGenericFrameWnd&) override { return nullptr; }
    void DeleteZoomManager(CZoomManager*) override {}
    CMagnifierCursor* CreateMagnifierCursor(CGenericFrameWnd&) override { return nullptr; }
    void DestroyMagnifierWindow(CMagnifierCursor&) override {}
    void AttachToView(CMagnifierCursor&, IFrameView*, bool) override {}

    CWnd* FindAutoHidePaneFrame(DWORD, CGenericFrameWnd&) override { return nullptr; }
    void HidePane(CWnd&) override {}
    bool FilterMouseMessage(CWnd&, MSG*) override { return false; }
    void Reposition(CWnd&) override {}
    void OnGetMinMaxInfo(CFullScreenState& state, MINMAXINFO* info) override;

    // A plain dockable pane whose one child window stands in for the palette, so that a frame
    // shows its thumbnails bars before the bars exist; the palette itself does nothing.
    CImageThumbnailsBar* NewThumbnailsBar(CGenericFrameWnd& frame, bool asMain, int number) override;
    CDockablePane* GetThumbnailsPane(CImageThumbnailsBar& bar) override;
    CThumbnailPaletteWnd* GetPaletteOf(CImageThumbnailsBar& bar) override;
    CImageThumbnailsBar* GetBarOfPalette(CThumbnailPaletteWnd& palette) override;
    CImageThumbnailsBar* AsThumbnailsBar(CBasePane& pane) override;
    void DeleteThumbnailsBar(CImageThumbnailsBar* bar) override;
    CWnd* GetAccessibleBarOf(CThumbnailPaletteWnd& palette) override;

    // Without the bars' menu bar and pane frames the menu bar stays docked and no pane frame
    // holds a toolbar.
    void SetMenuBarFullScreen(CMFCMenuBar&, bool, bool, bool) override {}
    bool IsMenuBarInAutoHideArea(CMFCMenuBar&) override { return false; }
    int CountToolbars(CWnd&) override { return 0; }
    void GiveBackToolbars(CWnd&) override {}
    void TakeToolbar(CWnd&, CPane&) override {}
    // The main and quick-access toolbars are the class library's own toolbars, loaded from
    // toolbar resources 402 (or 403, 404, 405 as the frame asks; a missing large set loads the
    // small one) and 870; a resource that is missing leaves a bar without buttons. The
    // external-tools toolbar is such a toolbar too. No grid selector button exists.
    CBasePane* CreateMainToolbar(CGenericFrameWnd& frame) override;
    void LoadMainToolbarImages(CBasePane& toolbar, UINT resourceId) override;
    void RestoreMainToolbarPosition(CBasePane&) override {}
    void DeleteMainToolbar(CBasePane* toolbar) override;
    CQuickAccessToolbar* CreateQuickAccessToolbar(CGenericFrameWnd& frame) override;
    CBasePane* GetQuickAccessPane(CQuickAccessToolbar& toolbar) override;
    void DeleteQuickAccessToolbar(CQuickAccessToolbar* toolbar) override;
    CExternalToolBar* NewExternalToolBar() override;
    CMFCToolBar* GetToolBarOf(CExternalToolBar& toolbar) override;
    void ClearExternalToolImages(CExternalToolBar& toolbar, SIZE imageSize) override;
    bool AddExternalToolButton(CExternalToolBar& toolbar, UINT command, HBITMAP picture,
                               const std::wstring& text) override;
    void GreyExternalToolImages(CExternalToolBar& toolbar, int luminancePercent) override;
    void DeleteExternalToolBar(CExternalToolBar* toolbar) override;
    const CRuntimeClass* GetGridSelectorButtonClass() override { return nullptr; }
    // The main frame's shut-down.
    void SaveMainToolbarState(CBasePane&) override {}
    // The main frame's hanging-protocol and layout drop-downs.
    CMFCToolBarButton* FindDropDownButton(CBasePane&, UINT, ToolbarDropDown) override { return nullptr; }
    CWnd* GetAutoHideFrameOf(CBasePane&) override { return nullptr; }
    void OpenDropDown(CBasePane&, CMFCToolBarButton&) override {}
    // The main frame's bar commands: the class library's toolbars have no optional buttons and
    // no text switch of their own, and no own quick-access dock site exists.
    bool ShowMainToolbarCommands(CBasePane&, const std::vector<UINT>&) override { return false; }
    void ShowMainToolbarText(CBasePane&, bool) override {}
    bool DockMainToolbarBack(CBasePane&) override { return false; }
    void RefreshQuickAccessButtons(CQuickAccessToolbar&) override {}
    bool IsQuickAccessDockSite(CDockSite&) override { return false; }
    // No touch-screen window exists before the bars do.
    bool StartTouchModeThread() override { return false; }
    // Zoom shortcuts and orientation.
    int GetZoomMode(CZoomManager&) override { return 0; }
    int GetRememberedZoomMode(CZoomManager&) override { return 0; }
    int ApplyZoomAction(CZoomManager&, int, bool) override { return 0; }
};

// Null returns to the stand-in.
void SetBarsPaneServices(std::unique_ptr<BarsPaneServices> services);
BarsPaneServices& GetBarsPaneServices();
// A test's answers while the override lives.
app::ServiceOverride<BarsPaneServices> OverrideBarsPaneServices(BarsPaneServices& services);
