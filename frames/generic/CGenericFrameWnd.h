#pragma once
// The base of every top-level frame of the viewer: an MDI frame whose MDI client holds one
// window, the frame's working area, and which owns what a frame needs to show and drive image
// views (menu bar, status bar, auto-hide bars, the segment, scope and zoom managers, the
// magnifier, the tools handler, report panes, the animation shared by its views) and its
// subscriptions to study and image events. Its virtual operations are how the rest of the
// program asks the frame of the calling thread for its panes, views and services.
//
// A frame belongs to the interface thread that constructed it; other threads reach it only
// through RunInFrameThread, notifications and events delivered on that thread.
//
// The objects of later subsystems come from their services (frames/neighbours). Until a
// subsystem registers them none exists, and the frame goes on without it:
// - no working area: the MDI client shows its background; the frame has no panes, no active
//   pane and no active view, so every operation on them does nothing or answers null;
// - no segment, scope or zoom manager: their getters answer null and the operations that go
//   through them (scrolling, scope, zoom) do nothing;
// - no tools handler: a view-mode change reaches no tool;
// - no full-screen state of the bars: the frame's own (frames/bars) takes caption and border
//   off and fills the monitor; the menu bar stays docked and no toolbar hides at the top;
// - no auto-hide bars and no top auto-hide pane frame: the side edges dock nothing that hides;
// - no magnifier: UpdateMagnifier does nothing.
#include "app/automation/InvokeJSONHandler.h"
#include "app/notify/CNotificationTarget.h"
#include "app/state/Global_C.h"
#include "core/events/handler_pack.h"
#include "core/events/intrusive_ptr.h"
#include "frames/bars/CQuenryMenuBar.h"
#include "frames/bars/CQuenryStatusBar.h"
#include "frames/generic/CFrameImplOwner.h"
#include "frames/generic/ResumeCineOnExit.h"
#include "frames/neighbours/ReportModel.h"
#include "imagedata/ImageProcessingType.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/bars/CMFCMenuBar.h"
#include "platform/mfc/bars/CMFCRibbonStatusBar.h"
#include "platform/mfc/frames/CMDIFrameWndEx.h"
#include "settings/GenericFrame.h"
#include "settings/ReportDockingPaneState.h"
#include "studies/ApplicationFrames.h"
#include "studies/OnDemandImageEvents.h"
#include "studies/Study_C.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

class C3DView;
class IFrameView;
class CDockSite;
class CDockablePane;
class CFullScreenState;
class CImageThumbnailsBar;
class IFrameImageView;
class CMagnifierCursor;
class CMeasurement;
class CMFCToolBar;
class CPrintDlgEx;
class IFrameScopeManager;
class IFrameSegmentManager;
class CSubclassMDIClientAreaWnd;
class CThumbnailPaletteWnd;
class CToolsHandler;
class CWorkerThread;
class CZoomManager;
class IFramePane;
class IFrameWorkingArea;
class Study_C;
struct StudiesContentChanges;
struct RegistrationRequest;

namespace Animate {
class Animation;
class Timer;
}

namespace odm {
class SeriesBase_C;
class VirtualImage_C;
}

namespace state {
class HangingProtocols;
}

namespace frames {

// The answer of FindFreeCell.
struct FreeCell {
    bool notFound = true;              // no free cell was found
    IFrameView* view = nullptr;        // the view of the first free cell
    IFramePane* pane = nullptr;        // the working area's active pane
};

// Private messages of the frames. They carry pointers, so they never leave the process.
inline constexpr UINT WM_CLOSE_THUMBNAILS_PALETTE = WM_USER + 31; // lParam: the palette
inline constexpr UINT WM_APPLICATION_LOOK_CHANGED = WM_USER + 32;
inline constexpr UINT WM_QUERY_COMMAND_STATE = WM_USER + 36; // wParam: id, lParam: CCmdUI*
inline constexpr UINT WM_RUN_IN_FRAME_THREAD = WM_USER + 38; // lParam 1: posted

// The dark look of the interface threads; its frames, like flat windows, draw no system frame.
inline constexpr int kDarkLook = 5;
// Whether frames in `look` draw their frame themselves (flat windows or the dark look), with the
// system's non-client rendering switched off.
bool DrawsOwnWindowFrame(int look);

// Frame kinds.
inline constexpr int kMainFrameKind = 3;
inline constexpr int kDicomPrintFrameKind = 5;
inline constexpr int kMammographyFrameKind = 17;
inline constexpr int kTouchModeFrameKind = 33;

// Report edit panes: what becomes of a hidden pane, and whether a new one makes its editor.
enum class HiddenReportPane { Kept, Destroyed };
enum class ReportEditor { Without, With };
struct ToolWindowOpened;
// The registered message by which a closed report edit pane is destroyed (lParam: the pane).
extern const UINT WM_DELETEREPORTPANE;
}

class CGenericFrameWnd : public CMDIFrameWndEx,
                         public CFrameImplOwner,
                         public CNotificationTarget,
                         public InvokeJSON::Handler,
                         public events::handler_pack,
                         public virtual IFrameWindow, // shared with the main frame's IMainFrame
                         public Settings::IGenericFrame {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
    using StudyPtr = utility::intrusive_ptr<Study_C>;
    using SeriesSet = std::set<SeriesPtr>;

    // Both integers go unchanged to the frame's working area.
    CGenericFrameWnd(int workingAreaKind, int workingAreaVariant);
    ~CGenericFrameWnd() override;
    CGenericFrameWnd(const CGenericFrameWnd&) = delete;
    CGenericFrameWnd& operator=(const CGenericFrameWnd&) = delete;

    using CWnd::GetSafeHwnd;

    // --- The frame's virtual operations -----------------------------------------------------------
    // The application-wide hanging-protocol manager of Global_C (null without one).
    virtual state::HangingProtocols* GetHangingProtocolManager();
    // The main toolbar pane; the generic frame has none.
    virtual CBasePane* GetMainToolBar();
    // Refreshes the main toolbar's buttons; the generic frame has none.
    virtual void UpdateMainToolBar();
    // Closes the measurements list, the frame's floating tool dialogs and its report panes;
    // the dialogs are destroyed last, outside the dialog list's lock.
    virtual void CloseToolWindows();
    // Toggles the grey-scale inversion of the active view.
    virtual void InvertActiveView();
    // The open studies or their objects changed: every segment refreshes, then the main
    // toolbar.
    virtual void OnOpenStudiesChanged(const StudiesContentChanges& change, bool deferred);
    // Whether the frame is quiet enough for background work: not in a modal state, no popup
    // menu open, no active (odd) view mode, no mouse capture, no working area tracking.
    virtual bool IsIdleForBackgroundWork();
    // The frame's dock sites: the outer sites of the top, bottom, left and right edges that
    // exist, then the main toolbar's.
    virtual std::vector<CDockSite*> GetDockSites();
    // The frame's kind: 3 main, 5 DICOM print, 33 touch mode.
    virtual int GetFrameKind() const = 0;
    // A series (or all, null) changed with a change kind: the segments showing it refresh.
    virtual void OnSeriesChanged(const SeriesPtr& series, int changeKind);
    // Rebuilds the window title, naming the active view's study only `withStudy`; the
    // generic frame keeps its title.
    virtual void UpdateTitle(bool withStudy);
    // The current full-screen mode, 0 none; a mode recorded while the full-screen state was
    // left by other means is forgotten first.
    int GetFullScreenMode() const override;
    // Switches the full-screen mode: 0 normal, 1 without title bar, 2 without menu bar as
    // well (it floats in the top auto-hide area), 3 without toolbars as well (they move into
    // that area), 4 as 2 keeping the toolbars already there. False, changing nothing, for any
    // other mode.
    bool SetFullScreenMode(int mode) override;
    // Broadcasts that the frame's settings changed.
    virtual void NotifyFrameSettingsChanged();
    // Stores and restores the docking and pane state under the frame's dock-state key,
    // one frame of the process at a time. Damaged stored values leave the default layout.
    virtual void SaveFrameState();
    virtual void LoadFrameState();
    // Empties the list, then lists the frame's working areas (the one, when it exists).
    virtual void GetWorkingAreas(std::vector<IFrameWorkingArea*>& areas, bool includeEmbedded);
    // The number of the frame's working areas.
    virtual int GetWorkingAreaCount(bool includeEmbedded);
    // The selected view of the active pane, or null.
    virtual IFrameView* GetActiveView();
    // The view the frame's commands act on: while an embedded area's caption menu is open, the
    // view of that area the working areas name; otherwise the active view.
    IFrameView* GetCommandTargetView();
    // The first pane with a selected view, or null.
    virtual IFramePane* GetActivePane();
    // Empties the list, then lists the panes of every working area in order.
    virtual void GetPanes(std::vector<IFramePane*>& panes);
    // The active view, or a view of its segment when a series view is required.
    virtual IFrameView* GetActiveSeriesView(bool seriesRequired);
    // The study of the active view, or the only open study, or null.
    virtual StudyPtr GetCurrentStudy();
    // The zoom mode allowed on this frame's monitors: unchanged.
    virtual int ValidateZoomMode(int mode);
    // The frame's scope manager, made on first use (null without the subsystem).
    virtual IFrameScopeManager* GetScopeManager();
    // Creates the main or a further thumbnails bar, floating or docked; null when no bar can
    // be made or every bar identifier is in use.
    virtual CImageThumbnailsBar* CreateThumbnailsBar(bool floating, bool asMain);
    // A view became active.
    virtual void OnViewActivated(IFrameView* view);
    // The image shown by a view changed.
    virtual void OnViewImageChanged(IFrameView* view);
    // Moves the linked (biplane) image views to the same frame number.
    virtual void SyncLinkedViewsImage(IFrameImageView* view);
    // Copies the cine state to the linked (biplane) image views.
    virtual void SyncLinkedViewsDisplay(IFrameImageView* view);
    // Sets the frame's view mode; answers the result of refreshing the cursor.
    virtual BOOL SetFrameViewMode(int mode);
    // Asked before a series is displayed for a purpose: always true.
    virtual bool CanDisplaySeries(const SeriesPtr& series, int purpose);
    // Shows a series in the active view.
    virtual void ShowSeriesInActiveView(SeriesPtr series, UINT flags);
    // Shows a series in a view; false when it is not shown.
    virtual bool ShowSeriesInView(IFrameView* view, SeriesPtr series, UINT flags, bool reportErrors);
    // Brings a measurement on screen.
    virtual void ShowMeasurement(CMeasurement* measurement);
    // An object dragged from the thumbnails or a pane was dropped on a view: nothing.
    virtual bool DropObjectOnView(IFrameView* view, const DragThumbItem* item);
    // Idle processing with the idle count: announces the series with new images, at most
    // once a second; at count 0 publishes the idle update and rebuilds the title. Above 0 it
    // answers the ticks since the last announcement (0 right after one), else FALSE.
    virtual BOOL OnIdle(LONG count);
    // On the print worker: waits until the views of the active working area have their
    // images, then prints the area as one page on the dialog's printer; a result of
    // frames::PrintJobResult. The views are read on the frame's thread only.
    virtual int PrintWorkingArea(CWorkerThread& worker, CPrintDlgEx& dialog);
    // The body of WM_CREATE: 0, or -1 to fail the creation.
    virtual int CreateFrameContent(CREATESTRUCTW* create);
    // Begins or ends a modal state over all top-level frames.
    virtual void SetModalAcrossFrames(CWnd* window, bool begin);
    // Steps the images of the active segment.
    virtual void ScrollImages(int delta, int second, int third);
    // A study (its UID; empty: all) is about to close: the frame lets go of everything that
    // shows it (embedded areas of linked pairs, segments, cells, dialogs, report panes,
    // thumbnails).
    virtual void OnBeforeCloseStudy(const std::string& studyInstanceUid);
    // A study (or all) was closed: view mode 0, the main toolbar, and the views' texts switch
    // broadcast.
    virtual void OnAfterCloseStudy(const std::string& studyInstanceUid);
    // The accessible child windows: menu bar, status bar, working areas, the palettes'
    // accessible bars, the open popup menu of the program's class, the tooltip control.
    virtual int GetAccessibleChildCount();
    virtual CWnd* GetAccessibleChild(int index);
    // Writes the names of the view mode, the last and the effective view mode into a JSON
    // object; a code without a name writes no key.
    virtual void WriteViewModeState(Json::Value& state);

    // --- Thumbnails bars, layout, toolbar resources, view modes --------------------------------------

    // Removes the bar that holds the palette. With `post` the removal is posted to the frame, so
    // it happens after the class library's close handling has returned.
    void RemoveThumbnailsBar(CThumbnailPaletteWnd* palette, bool post);
    // Forgets a palette; the palette calls it while its window is destroyed.
    void RemoveThumbnailsPalette(CThumbnailPaletteWnd* palette);
    CImageThumbnailsBar* GetMainThumbnailsBar() const { return m_mainThumbnailsBar; }
    // The main thumbnails bar's window goes: the frame no longer holds it (also while its palette
    // lies in the tools panel, so that no palette tells it).
    void ForgetMainThumbnailsBar(const CImageThumbnailsBar* bar)
    {
        if (bar != nullptr && m_mainThumbnailsBar == bar)
            m_mainThumbnailsBar = nullptr;
    }
    const std::vector<CThumbnailPaletteWnd*>& GetThumbnailPalettes() const { return m_thumbnailsPalettes; }
    // The number of the bar of each palette, in palette order (the main bar is 1).
    const std::vector<int>& GetThumbnailsBarNumbers() const { return m_thumbnailsBarNumbers; }
    // The class library's frame layout, then the working area's own.
    void RecalcLayoutWithWorkingArea(BOOL notify);
    // Loads a toolbar resource of the program module into `toolbar` (images scaled by the
    // interface scale when asked; buttons 6 larger); false for id 0 or a missing or damaged
    // resource.
    [[nodiscard]] static bool LoadToolBarResource(CMFCToolBar& toolbar, UINT resourceId, bool scaled);
    // A view takes the mode (and clears the last mode); without a view the frame's mode is set.
    void SetViewMode(IFrameView* view, int mode);
    // Switches the tool off when it (or its active code) is the view mode, else on; the frame's
    // view mode afterwards.
    int ToggleViewMode(IFrameView* view, int mode);

    // --- Registration working areas ---------------------------------------------------------------
    // Over the embedded-area owner of the active view's pane, opens the multimodal registration
    // area for a correlation of kind 8 or the manual one for kind 6 (the active view then takes
    // the manual-registration mode), showing the request's series: the inner working area of the
    // opened area, or null (no active view or request, no owner, another kind).
    IFrameWorkingArea* OpenRegistrationWorkingArea(const RegistrationRequest* request);

    // --- Class-library operations -----------------------------------------------------------------

    BOOL LoadFrame(UINT resourceId, DWORD defaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* parentWnd = nullptr, CCreateContext* context = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCTW& create) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void BeginModalState() override;
    void EndModalState() override;
    BOOL PreTranslateMessage(MSG* message) override;
    void RecalcLayout(BOOL notify = TRUE) override;
    BOOL OnShowPopupMenu(CMFCPopupMenu* popup) override;
    void OnClosePopupMenu(CMFCPopupMenu* popup) override;
    void AdjustClientArea() override;
    BOOL OnCloseMiniFrame(CPaneFrameWnd* miniFrame) override;
    BOOL OnCloseDockingPane(CDockablePane* pane) override;

    // --- Lower folders' interfaces ----------------------------------------------------------------

    // Runs `work` on the frame's thread and returns when it has run.
    void RunInFrameThread(const std::function<void()>& work) override;
    HWND GetSafeHwnd() override { return m_hWnd; }
    FrameClass GetFrameClass() const override;
    const Settings::IFullScreenState& GetFullScreenState() const override;
    // --- Automation commands ----------------------------------------------------------------------
    // The commands every frame runs for automation clients; nonzero when the command is known.
    int Execute(const std::wstring& command, const Json::Value& args, Json::Value& result) override;
    // The six read-only and test-switch commands run also while the frame is disabled by a
    // modal state; every other command asks whether the frame is enabled.
    bool IsEnabled(const std::wstring& command) override;
    // Repaints every view whose type bits all lie inside `typeMask` (-1: every view), in pane
    // and cell order; 3D views render anew.
    void RepaintViews(std::uint32_t typeMask);
    // DisplayImage with the placeholder of an image not read yet in place of the image.
    bool DisplayImageOrPlaceholder(IFrameView* view, const utility::intrusive_ptr<odm::Image>& image,
                                   utility::intrusive_ptr<odm::VirtualImage_C> placeholder, const SeriesPtr& series,
                                   int item);

    // --- Managers and objects ---------------------------------------------------------------------

    // Each made on first use and the same object for the frame's lifetime; null without the
    // subsystem that makes it.
    IFrameSegmentManager* GetSegmentManager();
    // The segment manager when one was made, without making one (the shut-down asks this).
    IFrameSegmentManager* GetExistingSegmentManager() const { return m_segmentManager.get(); }
    CZoomManager* GetZoomManager();
    CMagnifierCursor* GetMagnifierCursor();
    // The magnifier when one was made, without making one (views letting go of it ask this).
    CMagnifierCursor* GetExistingMagnifierCursor() const { return m_magnifier; }
    IFrameWorkingArea* GetWorkingArea() const { return m_workingArea.get(); }
    CToolsHandler* GetToolsHandler() const { return m_toolsHandler.get(); }
    CQuenryMenuBar& GetMenuBar() { return m_menuBar; }
    CQuenryStatusBar& GetStatusBar() { return m_statusBar; }
    const utility::intrusive_ptr<Animate::Animation>& GetSharedAnimation() const { return m_animation; }
    double GetUIScaleFactor() const { return m_uiScaleFactor; }
    DWORD GetCreatingThreadId() const { return m_creatingThreadId; }
    int GetViewMode() const { return m_viewMode; }
    int GetLastViewMode() const { return m_lastViewMode; }
    // The views record the mode in effect before a temporary switch here (0: none); the frame
    // only reads it, for the effective mode of the button modes.
    void SetLastViewMode(int mode) { m_lastViewMode = mode; }
    std::uint32_t GetOpenPopupMenuCount() const { return m_openPopupMenus; }

    std::string GetProtocolName() const;
    void SetProtocolName(std::string name);

    // --- Look, menus, cells, cine, magnifier, section lines -----------------------------------------

    // Switches the look of the calling thread's windows; nothing when it has that look.
    static void ApplyThreadLook(int look);
    // Replaces the texts of the window commands of a system menu by the language pack's.
    static void LocalizeSystemMenu(HMENU menu);
    // The main window of the calling interface thread, or null.
    static CWnd* GetThreadMainWnd();
    // The frame that owns the window's thread: the touch-mode thread's main window, else the
    // main frame, else null.
    static CGenericFrameWnd* GetFrameOfWindowThread(HWND window);
    // The first free cell of the working area's active pane (regular grids only).
    frames::FreeCell FindFreeCell(IFrameWorkingArea* area);
    // Suspends a running cine of the view; the holder resumes it.
    frames::ResumeCineOnExit SuspendCineOfView(IFrameView* view);
    // Lets the magnifier follow the view, when the frame has one.
    void UpdateMagnifier(IFrameView* view, bool flag);
    // The section-line hit test marks what to repaint; this repaints it and empties the sets.
    void MarkSectionLineRepaint(HWND window, IFrameView* view);
    void FlushSectionLineRepaints();
    bool AreSectionLinesDirty() const { return m_sectionLinesDirty; }
    // Report panes and the magnifier call these from their destructors.
    void ForgetActiveReportPane(CDockablePane* pane);
    void ForgetMagnifier(CMagnifierCursor* magnifier);
    CDockablePane* FirstVisibleReportPane() const;
    CDockablePane* GetActiveReportPane() const { return m_activeReportPane; }

    // --- Cross-thread calls and modal state -------------------------------------------------------

    // Runs `work` on the frame's thread: directly there; otherwise sent (and waited for while
    // the calling thread keeps serving what is sent to it) or, asynchronous, posted. False when
    // it did not run (synchronous) or could not be posted.
    bool RunInFrameThread(const std::function<void()>& work, bool asynchronous);
    // The print thread's main window, the touch-mode thread's and the main frame, each when it
    // exists and is a window.
    static std::vector<HWND> ListTopLevelFrames();
    using FrameTest = std::function<bool(CGenericFrameWnd& frame)>;
    using FrameAction = std::function<void(CGenericFrameWnd& frame)>;
    // Visits the frames in turn, each on its own thread: the test on each; when all pass, the
    // action on every frame of `actOn`. Whether the test passed on every frame.
    bool RunOnFramesInTurn(const std::vector<CGenericFrameWnd*>& frames, const FrameTest& test,
                           const std::vector<CGenericFrameWnd*>& actOn, const FrameAction& action);

    // --- Hooks, owners, the MDI client ------------------------------------------------------------

    // Once per interface thread while it starts, and when it ends.
    static void InstallThreadHooks();
    static void RemoveThreadHooks();
    // The subclassing object of an MDI client window, made on the first call; null for a null
    // or dead window.
    static CSubclassMDIClientAreaWnd* SubclassMDIClient(HWND client);
    // Re-owns the top-level windows owned by `oldOwner`.
    static void ReownWindows(HWND oldOwner, HWND newOwner);
    // Moves the windows owned by the frame of the last working area to a new owner.
    void HandOwnedWindowsTo(CWnd* newOwner);
    // Demotes the shell taskbars from topmost (restore false) or restores them.
    void SetTaskbarsTopmost(bool restore);
    bool GetTaskbarsWereTopmost() const { return m_taskbarsWereTopmost; }

    // --- Linked biplane views ---------------------------------------------------------------------

    // Whether the view has a partner series to follow (biplane sync on, not pinned, not empty,
    // its image's series linked).
    static bool HasLinkedSeries(IFrameView* view);
    // The view's series (same-slice sync on, else empty) and that series' linked series.
    static std::pair<SeriesPtr, SeriesPtr> GetLinkedSeriesPair(IFrameView* view);
    // The image views of the view's frame that follow it.
    static std::vector<IFrameImageView*> GetLinkedViews(IFrameView* view);

    // --- View services ----------------------------------------------------------------------------

    // Shows one image (or, without one, the series' first virtual image) in the view's cell.
    virtual bool DisplayImage(IFrameView* view, const utility::intrusive_ptr<odm::Image>& image,
                              const SeriesPtr& series, int item);

    // --- Notifications and the measurements list ----------------------------------------------------

    // The generic frame's notification codes; a subclass chains its own map to
    // GenericNotificationMap.
    const NotificationMap& GetNotificationMap() const override;
    static const NotificationMap& GenericNotificationMap();
    // false destroys the frame's measurements list; true first asks every other frame to close
    // theirs, then creates this frame's list when it has none and shows it.
    void ShowMeasurementsList(bool show);
    CWnd* GetMeasurementsList() const { return m_measurementsList; }

    // --- Report edit panes and reports --------------------------------------------------------------

    // The frame's report edit panes, in opening order.
    const std::list<CDockablePane*>& GetReportEditPanes() const { return m_reportEditPanes; }
    const Settings::ReportDockingPaneState& GetReportPanePlacement() const { return m_reportPanePlacement; }
    // Makes the pane (or none) the active report pane and records where it is.
    void RememberReportPanePlacement(CDockablePane* pane);
    // The double click on a report pane: a docked pane floats at the remembered rectangle, a
    // floating one joins a docked report pane as a tab or docks at the remembered edge.
    void ToggleReportPaneDocking(CDockablePane* pane);
    // Hides the pane, takes it out of the docking manager and gives its identifier back; with
    // Destroyed its window and object go too. The frame's pane list is the caller's to update.
    void HideReportPane(CDockablePane* pane, frames::HiddenReportPane after);
    // Another frame opens a report edit pane: closes this frame's panes of the same report (by
    // identifying text); always true.
    bool CloseReportPanesFor(const frames::ReportReference& report, frames::ToolWindowOpened* record);
    // Closes the report edit panes whose report belongs to the study (every pane when the UID is
    // empty) and takes them out of the list; the last remaining pane becomes the active one when
    // none is.
    void CloseReportPanesOfStudy(const std::string& studyInstanceUid);
    // Opens a report by its class: a structured report in a pane (or its open pane to the front),
    // a PDF report outside the program, a voice report in a new dialog.
    void OpenReport(frames::ReportReference report);
    // Creates and places a report edit pane; null when no identifier is free or no window is made.
    CDockablePane* CreateReportPane(const frames::ReportReference& report, frames::ReportEditor editor);

    // --- Study closing and idle work --------------------------------------------------------------

    // The idle handler of the program's message loops, called for the calling thread's frame
    // while it is visible.
    static void RunIdleHandler(::IFrameWindow& frame, LONG count);

    // --- Image processing: filters, orientation and zoom shortcuts -------------------------------
    // The filter of the active view, its scope or its segment: flag 8 soften, 16 sharpen, 0 none,
    // with its strength; the other processing flags stay. A playing cine waits meanwhile.
    void ApplyImageFilter(std::uint32_t flag, std::int32_t strength);
    // Whether the active view shows an object the filters can work on.
    bool CanFilterActiveView();
    // The active view's flags and strength when it has processing; false without an active view.
    [[nodiscard]] bool GetActiveViewProcessing(std::uint32_t& flags, std::int32_t& strength);
    // The orientation operation on the active view, its scope or its segment; a zoom mode 4 or 5
    // first gives way to the mode it replaced. Notification 44 follows.
    void ApplyOrientation(ImageData::ImageProcessingType::OrientationOperation operation);
    // Whether the active view is an image view showing an image or a section view whose section
    // has a first slice.
    bool CanOrientActiveView();
    // Zoom modes 0 fit to view, 1 true size, 2 right size, 3 one to one through the zoom manager;
    // when the frame put another mode in force, a warning says why. The zoom shortcuts and the
    // tools panel's zoom page choose modes through it.
    void SetZoomMode(int mode);

    // --- Frame accessibility (public) ----------------------------------------------------
    // The frame's accessible object. Identifier 0 is the frame, answered by the class library's
    // window (its description: the view-mode state as one line of JSON); 1 to
    // GetAccessibleChildCount() are the accessible children in order, each question passed to
    // the child; any other identifier, one that is not VT_I4, or a missing result gives
    // E_INVALIDARG (get_accChild: S_FALSE past the last child; get_accChildCount: E_POINTER
    // without a result). Parent, focus, selection, hit test and navigation are the library's.
    HRESULT get_accChildCount(LONG* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic) override;
    HRESULT get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accSelect(LONG flags, VARIANT child) override;
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
    HRESULT accDoDefaultAction(VARIANT child) override;

    // --- What the views ask of their frame for zoom
    // The physical scale at which every image of the active panes fits its view (the zoom
    // manager's right size); 0 when none has one.
    virtual double GetRightSizeZoom();
    // --- What the views ask of their frame for input
    // While set, the bitmap views of the frame's thread swallow wheel messages, so that a wheel
    // turn cannot zoom a view under an operation of the frame that must not see it change.
    void SetWheelBlocked(bool blocked) { m_wheelBlocked = blocked; }
    bool IsWheelBlocked() const { return m_wheelBlocked; }

protected:
    // Message handlers.
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnActivateApp(BOOL active, DWORD threadId);
    void OnEndSession(BOOL ending);
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnWindowPosChanged(WINDOWPOS* position);
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL systemMenu);
    LRESULT OnCloseThumbnailsPalette(WPARAM wParam, LPARAM lParam);
    LRESULT OnApplicationLookChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnQueryCommandState(WPARAM wParam, LPARAM lParam);
    LRESULT OnRunInFrameThread(WPARAM wParam, LPARAM lParam);
    // The automation message: a new command window on the frame's thread, or 0.
    LRESULT OnAutomationMessage(WPARAM wParam, LPARAM lParam);
    // Report edit panes closed by their close button are destroyed here, after the class
    // library's close handling has returned (lParam: the pane).
    LRESULT OnDeleteReportPane(WPARAM wParam, LPARAM lParam);
    // The close button of a docking pane: report panes and their tabbed groups close here.
    LRESULT OnPressCloseButton(WPARAM wParam, LPARAM lParam) override;

    // Handlers of the generic notification map; each takes the notification's two arguments.
    void OnRepaintForSeries(UINT_PTR series, UINT_PTR);
    void OnToolWindowOpenedElsewhere(UINT_PTR dialogId, UINT_PTR record);
    void OnRegistrationsChanged(UINT_PTR flag, UINT_PTR);
    void OnSeriesChangedNotification(UINT_PTR series, UINT_PTR changeKind);
    void OnMeasurementsChanged(UINT_PTR, UINT_PTR);
    void OnSeriesSplit(UINT_PTR series, UINT_PTR);
    void OnThumbnailOrderChanged(UINT_PTR, UINT_PTR);
    void OnThumbnailDisplayChanged(UINT_PTR, UINT_PTR);

    // Handlers of the generic commands.
    void OnActionStop();
    void OnUpdateActionStop(CCmdUI* cmdUI);
    void OnInvalidateWorkingAreas();
    void OnAppAbout();
    void OnHelpIndex();
    void OnUpdateAlwaysEnabled(CCmdUI* cmdUI);
    void OnUpdatePresetCommand(CCmdUI* cmdUI);
    // Expanding and collapsing the study blocks: every thumbnails palette of the frame in
    // palette order, walked over a copy of the list so that a palette that comes or goes
    // meanwhile does not disturb the walk.
    void OnCollapseAllStudies();
    void OnExpandAllStudies();
    void OnExpandCollapseAllStudies();

    // The new-image subscription adds the series to the pending set, on the frame's thread.
    virtual void OnNewImageAdded(const SeriesPtr& series);
    // Copies of the series that got new images since the last announcement; `clear` empties it.
    SeriesSet TakePendingSeries(bool clear);

    // --- Image processing: filters, orientation, zoom shortcuts and the slab ---------------------
    void OnZoomShortcut(UINT id);
    void OnSlab();
    void OnUpdateSlab(CCmdUI* cmdUI);
    void OnSlabEachSliceMode();
    void OnUpdateSlabEachSliceMode(CCmdUI* cmdUI);

    // --- Measurement label backgrounds and scalable texts ----------------------------------------
    // ID_ANNOTATIONS_SCALABLE_TEXTS: labels follow the view's zoom instead of one fixed height, or
    // back (checked while they do); the four ID_ANNOTATIONS_TEXT_BACKGROUND_ commands store the
    // label background 0 simple, 1 extended, 2 solid, 3 transparent as one radio group. Each
    // change tells every measurement (notification 69).
    void OnScalableTexts();
    void OnUpdateScalableTexts(CCmdUI* cmdUI);
    void OnLabelBackground(UINT id);
    void OnUpdateLabelBackground(CCmdUI* cmdUI);

private:
    struct FullScreenStateDeleter {
        void operator()(CFullScreenState* state) const;
    };
    struct ScopeManagerDeleter {
        void operator()(IFrameScopeManager* manager) const;
    };
    struct SegmentManagerDeleter {
        void operator()(IFrameSegmentManager* manager) const;
    };
    struct ZoomManagerDeleter {
        void operator()(CZoomManager* manager) const;
    };
    struct WorkingAreaDeleter {
        void operator()(IFrameWorkingArea* area) const;
    };
    struct ToolsHandlerDeleter {
        void operator()(CToolsHandler* handler) const;
    };
    // The asynchronous calls posted to the frame and not yet run; freed with the window.
    struct PendingFrameCalls;
    static std::shared_ptr<PendingFrameCalls> MakePendingFrameCalls();
    void FreePendingCalls();

    // Joins a new report pane to `target` (a pane or a group, docked or floating) as a shown tab;
    // false when no group could be made.
    bool AttachReportPaneAsTab(CDockablePane* pane, CDockablePane* target);
    // Closes the report edit panes for which `closes` holds and takes them out of the list; the
    // last remaining pane becomes the active one when none is.
    void CloseReportPanesWhere(const std::function<bool(CDockablePane&)>& closes);
    // Destroys a hidden report pane's window and object, out of its tabbed group first.
    void DestroyReportPane(CDockablePane* pane);
    // The window goes: the closed report panes whose deletion message will never arrive and the
    // modeless dialogs the frame owns go with it.
    void DestroyReportWindowsLeftAtDestruction();
    // The close button of a floating frame: when its pane is a report pane or a group of them,
    // closes it as the pane's own close button does and answers true.
    bool CloseFloatingReportPanes(CPaneFrameWnd* miniFrame);
    // Connects the three subscriptions (the end of CreateFrameContent).
    void ConnectSubscriptions();

    // --- Full-screen modes ---
    // Full-screen mode 3: every toolbar of the frame's dock sites moves into the top auto-hide
    // area and the rows it leaves go; nothing without that area or a docking manager.
    void HideToolbarsInTopArea();
    // Creation steps of the working area and the auto-hide bars; each does nothing without the
    // object its subsystem makes.
    void CreateWorkingAreaWindow();
    void CreateAutoHideBars();
    [[nodiscard]] bool CreateMenuBar();
    [[nodiscard]] bool CreateStatusBar();
    void UpdateUIScaleFactor();

    // Study closing: takes the frame's dialogs of the study (every dialog for an empty UID) out of
    // the process-wide list, closes its report panes of the study, then destroys the dialogs.
    void CloseStudyWindows(const std::string& studyInstanceUid);

    using BeforeCloseStudyHandler = decltype(Global_C::BeforeCloseStudy)::handler_type;
    using AfterCloseStudyHandler = decltype(Global_C::AfterCloseStudy)::handler_type;
    using NewImageHandler = decltype(OnDemandLoad::Image::NewImageAdded)::handler_type;

    DWORD m_creatingThreadId = 0;
    std::unique_ptr<CFullScreenState, FullScreenStateDeleter> m_fullScreenState;
    // Forgotten by GetFullScreenMode when the full-screen state was left by other means.
    mutable int m_fullScreenMode = 0;
    bool m_taskbarsWereTopmost = false;
    CImageThumbnailsBar* m_mainThumbnailsBar = nullptr;
    int m_viewMode = 0;
    int m_lastViewMode = 0;
    std::vector<int> m_thumbnailsBarNumbers;
    std::vector<CThumbnailPaletteWnd*> m_thumbnailsPalettes;
    CQuenryMenuBar m_menuBar;
    CQuenryStatusBar m_statusBar;
    std::unique_ptr<IFrameScopeManager, ScopeManagerDeleter> m_scopeManager;
    std::unique_ptr<IFrameSegmentManager, SegmentManagerDeleter> m_segmentManager;
    std::unique_ptr<CZoomManager, ZoomManagerDeleter> m_zoomManager;
    std::unique_ptr<IFrameWorkingArea, WorkingAreaDeleter> m_workingArea;
    std::string m_protocolName;
    std::unique_ptr<CToolsHandler, ToolsHandlerDeleter> m_toolsHandler;
    Settings::ReportDockingPaneState m_reportPanePlacement;
    CWnd* m_measurementsList = nullptr;
    bool m_sectionLinesDirty = false;
    std::set<HWND> m_sectionLineWindows;     // repainted at once
    std::set<IFrameView*> m_sectionLineViews; // asked to redraw
    double m_uiScaleFactor = 3.0;
    std::uint32_t m_openPopupMenus = 0;
    // The animations of one thread share its clock, so the frame's clock is its thread's.
    Animate::Timer* m_animationClock = nullptr;
    utility::intrusive_ptr<Animate::Animation> m_animation;
    std::list<CDockablePane*> m_reportEditPanes;
    CDockablePane* m_activeReportPane = nullptr;
    // Report panes closed by their close button, waiting for their deletion message; whatever
    // is still here when the window goes is deleted with it.
    std::vector<CDockablePane*> m_closedReportPanes;
    CMagnifierCursor* m_magnifier = nullptr; // goes with its window
    BeforeCloseStudyHandler m_beforeCloseStudy;
    AfterCloseStudyHandler m_afterCloseStudy;
    NewImageHandler m_newImage;
    SeriesSet m_pendingSeries; // guarded by m_frameLock
    // Guards m_pendingSeries and m_lastAnnouncement.
    std::mutex m_frameLock;
    std::int64_t m_lastAnnouncement = 0; // 100-nanosecond ticks
    // The posted calls not run yet, with a lock of their own; made with the frame and never
    // replaced, so any thread reads the pointer without a lock. Shared, so that its type is
    // known only where the calls are run.
    const std::shared_ptr<PendingFrameCalls> m_pendingCalls = MakePendingFrameCalls();

    // --- Members for the views (the views members blocks)
    bool m_wheelBlocked = false;
};

namespace frames {

// Installs every answer the frames give to the folders below them: the application's frames,
// the thread hooks, the look change, the active 3D view and the window-class questions of the
// interface library. Idempotent. The settings find a frame through the application's own lookup
// of the thread's main window, which a frame answers as a Settings::IFrameWindow.
// The application makes its main window with the main frame's maker registered here.
void RegisterFrameServices();

}
