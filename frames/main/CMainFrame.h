#pragma once
// The main viewer window: the one top-level frame that lives as long as the program. Beside what
// every frame does it holds the study loading queue, the main, quick-access and external-tools
// toolbars, the docked tools panel, the owner role for embedded working areas, the frames of the
// extra monitors, the bookkeeping of study events and the idle follow-up of loading. When a load
// ends it tells every top-level frame what changed and arranges the new studies (a hanging
// protocol, the analysis layout or the open series in empty cells). Its commands reach across its
// panes: the study commands, the pane-pick mode with the segment, synchronisation, scope and
// view-size commands, the tools pages, hanging protocols with their image sets and the layouts
// (the built-in ones among them), the views it puts in place of another and the windows it opens
// beside itself, the projection parameters, where a waveform opens, and the bar, pane and window
// commands with the external tools. Thumbnails dropped on its views are shown there. Its private
// messages, sent only from inside the process, pass display settings on, pick a grid, render a
// working area into a bitmap and apply a hanging protocol by name.
//
// Study loading sees it as its IMainFrame; PrepareToCloseStudy closes the analysis working area
// (CloseAnalysisWorkingArea) on the frame's thread. Its loading calls are the frame's own
// loading completion under the loader's names: RememberOpenSeries and
// RememberOpenSeriesInBackground are RememberOpenStudies, SetBackgroundLoading is
// SetArrangementDeferred, RefreshStudyPanels is RefreshThumbnails, FinishStudyOpening is
// BringToFront, and the application's ShowFirstTime is EnsureShown.
//
// Its toolbars and the tools pane come from the bars and tools-panel services, whose stand-ins
// make plain toolbars of the class library and an empty docking pane until those subsystems
// exist. The other panels and dialogs it points to (the correlation list, the volume-rendering
// and ROI dialogs, the signature pane) belong to later subsystems and are made through their
// services; until those register, the pointers stay null and the operations on them do nothing.
#include "app/core/MainFrameServices.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/main/CEmbeddedWorkingAreaGenericOwner.h"
#include "frames/main/CMIPCreateInfo.h"
#include "frames/main/VirtualImageWaitSteps.h"
#include "frames/neighbours/Layouts.h"
#include "studies/CQueueManager.h"
#include "studies/StudiesContentSnapshot.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class CCorrelationListDlg;
class CDialog;
class CHangingProtocol;
class CExternalTool;
class CLoadStudyDlg;
struct STUDY;
class CMeasurement;
class CExternalToolBar;
class CImageSelection;
class CImageSet;
class IFramePane;
class IStructure;
class CMemoryStatisticsDlg;
class CQuantitativeAnalysis;
class CQuickAccessToolbar;
class CRoiAdministrationDlg;
class CSignatureInformationPaneDlg;
class CToolsAnalysesTab;
class CToolsGenericDlg;
class CToolsGenericTab;
class CVlmRndCtrlDlg;
class CVlmRndSettingsDlg;
class CWorkingAreaFrameWnd;
class VlmRndResourceCache;
// Opening waveforms.
class IWaveform;

namespace ImageData {
class ViewSettings;
}
// Study commands.
namespace LocalStudies {
class IDicomObject;
}

struct ProtocolViewport;
// Rendering a working area.
struct BITMAPINFOHEADER;
enum class ToolbarDropDown;

namespace frames {
// Applies a hanging protocol by its name; sent only inside the program (its wParam may carry a
// pointer).
inline constexpr UINT WM_APPLY_HANGING_PROTOCOL = WM_USER + 47;
// The dock site the tools panel makes at its top for the quick-access toolbar.
inline constexpr UINT kQuickAccessDockSite = 0xE819;
}

class CMainFrame : public CGenericFrameWnd,
                   public CEmbeddedWorkingAreaGenericOwner,
                   public IMainFrame,
                   public IMainFrameStart {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // A top-level window hidden while the touch-mode frame is shown, with its enabled state.
    struct HiddenWindow {
        HWND window = nullptr;
        bool wasEnabled = false;
    };

    // The name under which the frame's placement is stored.
    static constexpr wchar_t kPlacementName[] = L"MainFrame";

    // Set while the frame's quick-tool path holds the mouse for one of the even modes 64 to 76;
    // the working areas read it when the mouse mode changes.
    bool quickToolActive = false;

    CMainFrame();
    ~CMainFrame() override;

    // --- Identity -------------------------------------------------------------------------------
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    const NotificationMap& GetNotificationMap() const override;

    // --- Study loading's view of the main frame ------------------------------------------------
    void RunInFrameThread(const std::function<void()>& work) override { CGenericFrameWnd::RunInFrameThread(work); }
    using CGenericFrameWnd::RunInFrameThread;
    using CWnd::GetSafeHwnd;
    HWND GetSafeHwnd() override { return m_hWnd; }
    void RememberOpenSeries() override;
    void RememberOpenSeriesInBackground() override;
    void SetBackgroundLoading(bool loading) override;
    void PrepareToCloseStudy(const std::string& studyInstanceUid) override;
    CQueueManager& GetQueueManager() override { return m_queueManager; }
    bool IsCorrelationDialogVisible() override;

    void RefreshStudyPanels(bool reload) override;
    // Marshalled: BringToFront with the requester's window.
    void FinishStudyOpening(::IFrameWindow* requester) override;
    // Whether a load holds back the arrangement of the screen now; frame thread.
    bool IsArrangementDeferred() const { return m_bArrangementDeferred; }

    // --- The embedded working areas' owner --------------------------------------------------------
    CWnd* GetHostWindow() override;
    CFrameWnd* GetFrame() override { return this; }
    void OnEmbeddedWorkingAreaClosed() override;
    IFrameWorkingArea* GetMainWorkingArea() override { return GetWorkingArea(); }

    // --- Automation -------------------------------------------------------------------------------
    // The main frame's own commands first, then the generic frame's.
    int Execute(const std::wstring& command, const Json::Value& args, Json::Value& result) override;

    // --- Accessors --------------------------------------------------------------------------------
    CBasePane* GetMainToolBar() override;
    // The volume-rendering resources; made on the first call that asks to create them.
    VlmRndResourceCache* GetVlmRndResources(bool create);
    // The view the 3D region commands act on: the active 3D view, or for an active image,
    // section or fusion view the first 3D view of its working area that shows the same series;
    // else null.
    IFrameView* GetRoiTargetView();
    // The object the signature pane offers (what it shows while its object check box is
    // checked), or null without the pane.
    SeriesPtr GetSignaturePaneObject();
    // A frame of an extra monitor announces itself; it removes itself on its own close.
    void AddExtraScreenFrame(CWorkingAreaFrameWnd* frame);
    const std::list<CWorkingAreaFrameWnd*>& GetExtraScreenFrames() const { return m_extraScreenFrames; }
    // Forgets an extra-screen frame; when no pane keeps a selected view, cell 0 of the first pane
    // is selected.
    void RemoveExtraScreenFrame(CWorkingAreaFrameWnd* frame);
    CMIPCreateInfo& GetMIPCreateInfo() { return m_mipCreateInfo; }
    // --- Built-in layouts
    // The layouts of the 3D tools, read from the program's data on the first call through the
    // layout services and marked built-in; a record that does not read is left out, and the list
    // is never read again. Frame thread only.
    const std::vector<LayoutInfoPtr>& GetBuiltInLayouts();
    CToolsGenericDlg* GetToolsDialog() const { return m_pToolsDlg; }
    CCorrelationListDlg* GetCorrelationListDialog() const { return m_pCorrelationListDlg; }
    // The correlation definition dialog collecting points now; the correlation list sets and
    // clears it, image views hand it the points picked.
    CDialog* GetPointCorrelationDialog() const { return m_pPointCorrelationDlg; }
    void SetPointCorrelationDialog(CDialog* dialog) { m_pPointCorrelationDlg = dialog; }
    bool IsClosing() const { return m_bClosing; }
    const std::string& GetTitleBase() const { return m_strTitleBase; }

    // --- Overrides of the generic frame -----------------------------------------------------------
    // Zoom modes 1 and 2 (true size, right size) only when as many monitors are calibrated as
    // are in use.
    int ValidateZoomMode(int mode) override;
    void OnViewActivated(IFrameView* view) override;
    void OnViewImageChanged(IFrameView* view) override;

    // --- Notification handlers and their helpers ----------------------------------------------
    // KeyPressed: a key pressed in the active view (first argument: its virtual-key code); the
    // Delete key deletes the selected measurement. 0 when the key is consumed, else non-zero so
    // that the other receivers see it.
    INT_PTR OnViewKeyPressed(UINT_PTR first, UINT_PTR second);
    // ThumbnailImageModeChanged: every thumbnail palette applies the display value of the second
    // argument.
    void OnThumbnailDisplayValue(UINT_PTR first, UINT_PTR second);
    // ThumbnailSeriesModeChanged: non-zero first argument: the palettes lay out again; else the
    // second argument is their second display value.
    void OnThumbnailLayoutChanged(UINT_PTR first, UINT_PTR second);
    // SegmentDisplayModeChanged: a pane's tag changed, so the applied hanging protocol's name no
    // longer holds.
    void OnPaneTagChanged(UINT_PTR first, UINT_PTR second);

    // --- Title, full-screen modes and hidden windows --------------------------------------------
    // The title: the base (the window text when first asked), " - [" the study of the active
    // view "]" with " *" while it has unsaved changes (only with `withStudy`), then " - " and
    // the hanging protocol in use; the window text is written only when it changes.
    void UpdateTitle(bool withStudy) override;
    // The generic modes, and one extra-screen frame per further monitor in full screen with the
    // main frame; the others leave it and come to the top.
    bool SetFullScreenMode(int mode) override;
    // Restore: shows every window of the list (bottom first) with its recorded enabled state
    // and makes the last one the foreground window; the list stays as it is. Hide: hides the
    // frame's auto-hide pane frames, then every visible top-level window of the chosen frames
    // (extra-screen frames, the main frame, the DICOM print frame, the touch-mode frame) and of
    // the windows they own, and lists them bottom first.
    void HideOrRestoreWindows(std::list<HiddenWindow>& windows, bool restore, bool extraFrames, bool mainFrame,
                              bool dicomPrintFrame, bool touchModeFrame);
    std::list<HiddenWindow>& GetHiddenWindows() { return m_hiddenWindows; }
    // --- Creation: the window class, the content, the bars ----------------------------------------
    // A new main frame, its window not created yet: the application's main-frame maker.
    [[nodiscard]] static CFrameWnd* MakeForApplication();
    // The application's first showing of the frame: EnsureShown.
    void ShowFirstTime() override;

    // Loading completion and the reaction to changed open studies: the study loader, the
    // loading dialog, the idle work and the private messages reach the frame through these.
    void OnOpenStudiesChanged(const StudiesContentChanges& change, bool deferred) override;
    std::map<SeriesPtr, std::uint32_t> SnapshotSeriesImageCounts() const;
    void SetArrangementDeferred(bool deferred);
    void RememberOpenStudies();
    void RefreshThumbnails(bool selectThumbnailsPage);
    void OnStudiesLoaded(bool deferred);
    // The first call restores the placement "MainFrame", shows the windows hidden for the
    // touch-mode frame again and shows the frame; a later call restores a minimised frame and
    // shows a hidden one. The first call also lets the layout store read its lists (which the
    // close stores only then) and brings the frame to the foreground.
    void EnsureShown();
    // Nothing while the touch-mode frame runs. Else the target (shown first when it is the main
    // frame or the main frame was never shown) is restored when minimised, and its last active
    // pop-up is brought to the foreground; a desktop that refuses gets a flashing request.
    // Null brings the main frame itself forward.
    void BringToFront(HWND target);
    void OnSeriesImagesAdded(const std::set<SeriesPtr>& series);
    void ShowPagesForOpenObjects(bool newStructures);

    // The main toolbar shows the optional buttons that fit the open series.
    void UpdateMainToolBar() override;
    void GetMainToolbarCommands(std::vector<UINT>& commands);
    // --- Bar, pane and window commands --------------------------------------------------------
    // The generic dock sites, then the quick-access toolbar's site unless it is the tools
    // panel's own, then the external-tools toolbar's; a site already listed is not repeated.
    std::vector<CDockSite*> GetDockSites() override;
    // The generic mode, except that mode 2 with the main toolbar in the auto-hide area is 3.
    int GetFullScreenMode() const override;
    // The generic bar; a new palette marks the object the signature pane offers.
    CImageThumbnailsBar* CreateThumbnailsBar(bool floating, bool asMain) override;
    // The tools panel's sub-dialogs, the main, external-tools and quick-access toolbars and the
    // tools pane (each when it exists), then the generic children.
    int GetAccessibleChildCount() override;
    CWnd* GetAccessibleChild(int index) override;
    // The floating quick-access toolbar and the main toolbar dock back instead of closing.
    BOOL OnCloseMiniFrame(CPaneFrameWnd* miniFrame) override;
    // Notification 1: the main toolbar's images of the new look, the layout, the optional
    // buttons and the quick-access toolbar's buttons.
    void OnApplicationLookChanged(UINT_PTR first, UINT_PTR second);
    // Runs an external tool for the view; with `shift` the tool asks for its logins again.
    virtual void RunExternalTool(CExternalTool& tool, IFrameView* view, bool shift);
    // --- The apply-protocol message ----------------------------------------------------------
    // WM_APPLY_HANGING_PROTOCOL: wParam names the protocol (0 the empty name, up to 0xFFFF a
    // string resource, else a zero-terminated name owned by the sender); 1 when no user
    // protocol has the name, else 0.
    LRESULT OnApplyHangingProtocolMessage(WPARAM wParam, LPARAM lParam);

    // The pane under a client point of this frame, or null.
    IFramePane* FindPaneAtPoint(POINT clientPoint);
    // --- Private messages, pane picking, modal state and rendering -------------------------------
    // Renders the working area's client rectangle (without its scroll bars; only the enlarged
    // pane when one is) into a new 24-bit bitmap: the page colour behind everything, the pane
    // colour behind each printable pane, the empty-cell colour in empty cells and unprintable
    // panes, each view drawn by itself in the view print mode. `printAll` prints every cell and
    // pane. The bitmap with its header and bits, or null when a device context, a bitmap or a
    // view's rendering failed.
    HBITMAP RenderWorkingArea(IFrameWorkingArea& area, BITMAPINFOHEADER& header, void** bits, int viewPrintMode,
                              COLORREF pageColour, COLORREF paneColour, COLORREF emptyCellColour, bool printAll);
    // The right click on a bar, a dock site or the menu area posts the bars' context menu; the
    // wheel is swallowed while a pane is being picked.
    BOOL PreTranslateMessage(MSG* message) override;
    // A modal state ends a pane pick first.
    void BeginModalState() override;
    // The outermost modal state also disables the frames of the extra monitors, and its end
    // enables them again.
    void SetModalAcrossFrames(CWnd* window, bool begin) override;

    // --- Working areas, study events, drops and the idle follow-up of loading -------------------
    // The generic layout, then the embedded area moved over the MDI client when they differ.
    void AdjustClientArea() override;
    // The frame's own areas (its embedded area's inner one with `includeEmbedded`), then each
    // extra monitor's frame in turn: its working area and, with `includeEmbedded`, its embedded
    // area's inner one.
    void GetWorkingAreas(std::vector<IFrameWorkingArea*>& areas, bool includeEmbedded) override;
    int GetWorkingAreaCount(bool includeEmbedded) override;
    // The first pane's selected view of the current embedded area (or the pane's first cell
    // when it is a section or waveform view), else the active view.
    IFrameView* GetEmbeddedAreaActiveView();
    // Whether contours of the structure may be edited in the view: an image, section or CPR
    // transversal view with a transformation, showing the structure's images; for a structure with
    // contours also its geometry's reference plane (when set) equal to the view's plane, either way
    // round, within 1e-4 in each component.
    bool CanEditContoursInView(IFrameView* view, const utility::intrusive_ptr<IStructure>& structure);
    // Whether the view shows the structure, as the ROI subsystem answers it (false until it
    // registers); false without a view or a structure. It needs no frame state, so views ask it
    // without finding the main frame.
    static bool IsStructureShownInView(IFrameView* view, const utility::intrusive_ptr<IStructure>& structure);
    // Subscribes to the open studies' arrivals and departures and to the loading queue's job
    // events; run once the generic subscriptions exist.
    void SubscribeStudyEvents();
    // The study events, each on the frame's thread.
    void OnStudyInserted(const StudyPtr& study);
    void OnStudyDeleted(const StudyPtr& study);
    void OnVirtualImageReplaced(const StudyPtr& study);
    // A load job reported progress: runs on the frame's thread, waiting there; takes a fresh
    // baseline of the series' image counts unless a check is pending or the arrangement deferred,
    // and asks the next idle pass to compare.
    void OnLoadProgress();
    void OnSeriesChanged(const SeriesPtr& series, int changeKind) override;
    BOOL OnIdle(LONG count) override;
    void OnBeforeCloseStudy(const std::string& studyInstanceUid) override;
    void OnAfterCloseStudy(const std::string& studyInstanceUid) override;
    // A thumbnail item dropped on a view; false when the drop was ignored.
    bool DropObjectOnView(IFrameView* view, const DragThumbItem* item) override;
    // Whether a series check waits for the next idle pass, and the timer-3 bookkeeping.
    bool IsSeriesCheckPending() const { return m_bSeriesCheckPending; }
    std::uint64_t GetTimer3Id() const { return m_timer3; }
    bool IsTimer3Rearmed() const { return m_bTimer3Rearmed; }
    const std::map<SeriesPtr, std::uint32_t>& GetSeriesImageCounts() const { return m_seriesImageCounts; }
    // The overlapped style with the title-from-document flag, 1020 x 730 at (0, 0), in the
    // window class "QuenryWindowClass" (registered once per process).
    BOOL PreCreateWindow(CREATESTRUCTW& create) override;
    // The generic content, then the queue, the bars, the docking state, the timers and the user
    // hanging protocols; -1 without the main thumbnails bar or a mandatory toolbar.
    int CreateFrameContent(CREATESTRUCTW* create) override;
    // The generic docking state, then the main toolbar shown (a floating one only with the frame).
    void LoadFrameState() override;
    // Makes the tools pane with its panel and the toolbars anew; false when the main or the
    // quick-access toolbar, or with external tools configured the external-tools toolbar,
    // cannot be made.
    [[nodiscard]] bool CreateBars();
    // Hides, undocks, destroys and deletes every bar and pane CreateBars made.
    void DestroyBars();
    // Docks the quick-access toolbar at its place: the tools panel's top site, else the frame's
    // top site for the quick bars.
    void DockQuickAccessPane(CBasePane& pane);
    CQuickAccessToolbar* GetQuickAccessToolBar() const { return m_pQuickAccessToolBar; }
    CExternalToolBar* GetExternalToolsBar() const { return m_pExternalToolsBar; }
    CToolsGenericTab* GetToolsPane() const { return m_pToolsPane; }
    // The identifiers of timers 2 and 4 while they run, else 0.
    std::uint64_t GetTimer2Id() const { return m_timer2; }
    std::uint32_t GetTimer4Id() const { return m_timer4; }

    // True, after the information message, when the correlation definition dialog is open and
    // visible: the caller then stops.
    bool WarnIfCorrelationDialogOpen();
    // The string `textId` in a box over the frame with Yes and No and `icon`; true on Yes.
    bool AskYesNoQuestion(UINT textId, UINT icon);
    // Whether the active view is an image view of a series with more than one cine frame.
    bool ActiveViewCanPlayCine();
    // Whether the active view is an image view that shows a current image and counts more than
    // one frame (read under the view's lock), as the cine pages ask before they show its frames.
    bool ActiveViewHasFrames();

    // --- Key object selections ------------------------------------------------------------------
    // The fill function of a key object selection's image set: the images of the virtual slices
    // of `owner` that `key` chooses which are available, in image order, each replaced image
    // then shown as its replacement. Without an owner false, `images` untouched; else true with `images`
    // replaced (empty when no slice has its image). `refill` always becomes false; the last
    // argument is ignored.
    static bool FillKeyObjectImageSet(const utility::intrusive_ptr<kos::ObjectSelection>& owner,
                                      const utility::intrusive_ptr<odm::Image>& key,
                                      std::vector<utility::intrusive_ptr<odm::Image>>& images, bool& refill,
                                      bool ignored);
    // The image set of a dropped key object selection, kept by the set and filled by
    // FillKeyObjectImageSet with `owner` and `key`; null when the screen segments make none.
    static std::shared_ptr<CImageSet> CreateKeyObjectImageSet(const utility::intrusive_ptr<kos::ObjectSelection>& owner,
                                                              const utility::intrusive_ptr<odm::Image>& key);

    // --- Panes and the tools pane, shared by several command families ----------------------------
    // Draws on every pane of the frame the marker the current pick mode gives it (the pane under
    // the mouse may be null) and repaints the others plainly.
    void MarkPickablePanes(IFramePane* pane);
    // Repaints every pane of the frame.
    void RefreshAllPanes();
    // Shows or hides the tools pane; nothing when it already is as wished.
    void ShowToolsPane(bool show);
    // --- Tool buttons, fusion window/level and replaced studies -----------------------------------
    // The update rule of a tool button: enabled when the active view offers the mode, checked
    // when the view's mode is it (or, with `withVariant`, its odd variant); without an active
    // view disabled and unchecked.
    void UpdateToolMode(CCmdUI* cmdUI, int mode, bool withVariant);
    // The window/level of the fusion view's base series (`base`) or fused series goes to the
    // same layer of every other fusion view of the frame that shows a fusion now.
    void CopyFusionWindowLevel(IFrameView* view, bool base);
    // Drops the study with the UID from the replaced studies (every study for an empty UID).
    void ForgetReplacedStudy(const std::string& studyInstanceUid);
    // The replaced studies now, copied under their lock.
    std::set<StudyPtr> GetReplacedStudies();
    // Adds a study whose virtual images were replaced.
    void AddReplacedStudy(const StudyPtr& study);

    // --- Projection parameters ------------------------------------------------------------------
    // Fills the record from the view, or from the series when one is given; true when it holds a
    // volume afterwards.
    bool UpdateMIPCreateInfo(CMIPCreateInfo& info, IFrameView* view, utility::intrusive_ptr<odm::SeriesBase_C> series);
    // A series changed (null: every series): the frame's record is filled again from the active
    // view when it still follows that view and the view shows the series, so that a view made
    // active before its images arrived can be projected once they are there.
    void RefreshMIPCreateInfo(const SeriesPtr& series);

    // --- Switching a derived view back to its base series ---------------------------------------
    // ID_SWITCH_TO_BASE: the active view shows the plain series behind what it shows now (the
    // series of a key-object subset, a fusion without its fused series, the source of a section,
    // a derived image, a reprojection or a 3D rendering); a linked pair keeps its views.
    void SwitchToBase();

    // --- Special views and extra windows --------------------------------------------------------
    // Replaces the view by a 3D view of the selection: the new view, the old one when none was
    // made (the images are then shown in it), or null without view, pane or segment manager.
    IFrameView* ShowIn3DView(IFrameView* view, const std::shared_ptr<CImageSelection>& selection,
                             const ImageData::ViewSettings* settings, int viewMode);
    // Computes a projection of the series (or of what the view shows) into the view's cell: the
    // view that shows it afterwards, or null without a view.
    IFrameView* ShowProjection(IFrameView* view, utility::intrusive_ptr<odm::SeriesBase_C> series,
                               const ImageData::ViewSettings* settings);
    // Opens an extra working-area window, the analyses window when asked: its working area, or
    // null when none opened.
    IFrameWorkingArea* OpenExtraWorkingArea(bool analyses);
    // Closes the analyses window unless the current analysis belongs to the study (empty: any).
    void CloseAnalysisWorkingArea(const std::string& studyInstanceUid);
    // The further special views and windows of the frame.
    // Replaces the view by a view of the analysis and makes the pane a single cell: the new view,
    // the old one when none could be made, or null without view or pane.
    IFrameView* ShowQuantitativeAnalysisView(IFrameView* view, CQuantitativeAnalysis& analysis);
    // Shows the object's signatures in the frame's signature pane, made on first use.
    void ShowSignatureInformation(const SeriesPtr& object);
    // The first 3D view of the view's working area (panes and cells in order) that shows the
    // view's series, or null.
    IFrameView* Find3DViewOfSeries(IFrameView* view);
    // A study closes (empty: all of them): the stored projection parameters go back to their
    // defaults unless they belong to another study than the one closing.
    void ResetProjectionSettings(const std::string& studyInstanceUid);
    // Shows the modeless ROI administration window, made on first use; true.
    bool ShowRoiAdministration();
    // Runs the options sheet at its quick-access toolbar page.
    void OpenOptionsAtQuickAccessPage();

    // --- Image sets of hanging protocols ----------------------------------------------------------
    // Sorts the set as the slot's ordering type asks: the index of the entry that was first, or -1.
    std::int32_t OrderProtocolImageSet(CImageSet& set, std::int32_t orderingType);
    // Shows the set from the start index in the slot's view as its display mode asks; the record's
    // view and segment become those that show it.
    void ShowProtocolImageSet(CImageSet& set, std::int32_t startIndex, ProtocolViewport& viewport);

    // --- Segment, synchronisation, scope and view-size commands ----------------------------------
    // Enters the pane-pick mode of a segment operation: for the view modes 64 to 76 (even) the
    // pick flag is set, the mode goes to the active view (to the frame without one), the panes
    // the operation can use are marked and the mouse is captured unless the frame holds it;
    // any other mode only clears the pick flag.
    void BeginPanePick(int viewMode);
    // Leaves the pane-pick mode: the capture is released, the pick flags cleared, every pane
    // repainted and the active view back in view mode 0.
    void EndPanePick();
    bool IsPanePickMode() const { return m_bPanePickMode; }
    // --- Waveforms ------------------------------------------------------------------------------
    // Shows the waveform (null: the first of the open studies) in the waveform working area of
    // the active view's frame, or starts the external viewer the user configured for its kind.
    // Nothing without an active view or a waveform.
    void OpenWaveform(utility::intrusive_ptr<IWaveform> waveform);
    // --- Hanging protocols and the layout commands ----------------------------------------------
    // A test a study must pass to be chosen for a hanging protocol.
    using ProtocolStudyFilter = std::function<bool(const StudyPtr&)>;
    // Applies the first enabled protocol that fits the protocol studies, walking the user
    // protocols once around from the one after the primary study's recent protocol (backwards
    // with `previous`); whether one was applied.
    bool StepHangingProtocol(bool previous);
    // Applies the protocol (null: nothing) to the studies, the primary study first: its layout on
    // the monitors, the panes laid out by it, the protocol recorded as the first study's recent
    // one and its name kept for the title. False when its layout was not applied (also when the
    // user cancelled the monitor question).
    bool ApplyHangingProtocol(CHangingProtocol* protocol, const std::vector<StudyPtr>& studies);
    // Empties `studies`, then lists the newest open study that has a series without derived
    // images and passes every filter (none: no filter of the caller's), followed by the other open
    // studies of its patient, newest first; whether any study was chosen.
    bool SelectProtocolStudies(std::vector<StudyPtr>& studies, const std::vector<ProtocolStudyFilter>* filters);

    // --- Shut-down and display changes ----------------------------------------------------------
    // The generic tool windows, then the correlation list, the volume-rendering control and
    // settings dialogs and the ROI administration dialog; the signature pane loses its window.
    void CloseToolWindows() override;
    // Each takes its thread out of the application's slot and stops it, waiting for its end;
    // nothing when the thread does not run.
    void StopDicomPrintThread();
    void StopTouchModeThread();

    // --- Measurements: the active measurement and its lock, shared by the measurement commands
    // The manager's active measurement when it belongs to the active view (a view nested in
    // another, the magnifier, counts as its host), held by a counted reference; null without an
    // active view or when the measurement belongs to another view.
    std::shared_ptr<CMeasurement> GetActiveMeasurement();
    // Whether there is an active measurement and it is locked.
    bool IsActiveMeasurementLocked();

    // --- Reactions to structures, fusion drops, pinning and sort changes -------------------------
    // Brings the structure onto the active view before a structure tool starts: the image of the
    // series in its last contour plane, or a section view at its first contour plane that no
    // image of the series lies in, or the whole series for a structure without contours. True
    // when the structure is on screen; false leaves the tool unstarted.
    bool ShowStructureInActiveView(const utility::intrusive_ptr<IStructure>& structure);
    // Asks whether to delete the structure, naming it with its series and, when several studies
    // hold structures, its study; only Yes deletes it. Nothing when its study is not found.
    void DeleteStructureWithConfirmation(const utility::intrusive_ptr<IStructure>& structure);
    // A series dropped on a fusion view: the registration in progress takes it as the series of
    // the same UID when it differs from the one it has, and every fusion section view whose base
    // or fused series has that UID shows it. True when a fusion view took it.
    bool TakeDroppedSeriesIntoFusion(const utility::intrusive_ptr<odm::SeriesBase_C>& series);
    // ViewPinChanged: a view's pin state went from `first` to the requested `second`; leaving pin state 2 for
    // 0 closes, per working area, the embedded area over the first pane of a linked pair.
    void OnViewPinChanged(UINT_PTR first, UINT_PTR second);
    // ImageSortOrderChanged: the study (the first argument points to its UID text) has the image
    // sort mode of the second: the palettes, the segments that show it and the active view's working area follow.
    INT_PTR OnStudyImageOrderChanged(UINT_PTR first, UINT_PTR second);

    // --- Volume-rendering parameters and their dialogs (public) --------------------------
    // The volume-rendering control and settings dialogs: made as modeless children of the frame
    // on first use and kept until the frame goes; null when they cannot be made.
    CVlmRndCtrlDlg* GetVlmRndCtrlDlg();
    CVlmRndSettingsDlg* GetVlmRndSettingsDlg();

    // --- MPR, projection and CPR (public) ------------------------------------------------
    // The embedded working areas of a volume that SwitchEmbeddedVolumeArea opens and closes, by
    // their embedded-area kinds.
    static constexpr int kOrthogonalMPRArea = 1;
    static constexpr int kCurvedMPRArea = 4;
    // The active view shows the section orientation (1 axial, 2 sagittal, 3 coronal): a section
    // view of the same volume turns in place, a fusion image view becomes a fusion section view,
    // any other view is replaced by a section view of its volume (its settings, its colour maps
    // unless they are the modality's default, its segment's mark bits go along).
    void ShowSectionOrientation(int orientation);
    // Enabled for an active view that is no reformation view and whose volume selection has a
    // series; checked on a section view of that orientation.
    void UpdateSectionOrientation(CCmdUI* cmdUI, int orientation);
    // Opens the area of the kind over the active pane's frame, or closes it when it is shown
    // there (a toggle); a manual registration or MIR area shown there is closed and destroyed
    // first. Nothing when a shown area refuses to close.
    void SwitchEmbeddedVolumeArea(int kind);
    // The keep-orthogonal flag of the section view's orthogonal link flips; inside an embedded
    // area other than the curved-MPR one the new value becomes the stored default.
    void ToggleKeepOrthogonal(IFrameView* view);
    void UpdateKeepOrthogonal(CCmdUI* cmdUI, IFrameView* view);
    // The same-thickness link of the section view's segment group flips.
    void ToggleSameThickness(IFrameView* view);
    void UpdateSameThickness(CCmdUI* cmdUI, IFrameView* view);
    // The active view's curved-MPR area with a reformation view: the mode (0 stretched,
    // 1 straightened) is stored and given to the view.
    void SetCPRProjectionMode(int mode);
    // The radio rule of the two projection-mode commands.
    void UpdateCPRProjectionMode(CCmdUI* cmdUI, int mode);
    // Whether the stored projection parameters and the active view allow a rotating projection.
    bool IsProjectionPossible();
    // Runs the projection job for the parameters behind the modal progress window until it ends
    // or is cancelled; `quiet` keeps the job's errors from being shown. False when no job could
    // be made.
    bool RunProjectionJob(const CMIPCreateInfo& info, bool quiet);

    // --- ROI, contours and undo (public) -------------------------------------------------
    // A drawing tool on the active view: switched off when it is the view's mode, else the
    // current structure brought onto the active view first and the tool given to it.
    void ToggleRoiTool(int tool);
    // The clipboard's outline added to (or removed from) the current structure on the active
    // bitmap view's plane, or on the plane of every image of the structure's series.
    void PasteContour(bool allPlanes);

    // --- Quantitative analysis (public) --------------------------------------------------
    // The visible panel of the active analysis view takes the evaluation mode (0 absolute,
    // 1 differential, 2 normalized); with an analysis shown the analysis takes it too, its curves
    // go out of date, the mode is stored as the setting and the change is announced. Nothing
    // without a visible panel or when it already shows the mode.
    void SetAnalysisEvaluationMode(int mode);

protected:
    // --- Creation and exit: the end of the window, the exit command --------------------------------
    // Ends the program's loop with exit code 0 and lets the object go with its window.
    void PostNcDestroy() override;
    // ID_APP_EXIT (always enabled): the close sequence, as a WM_CLOSE.
    void OnAppExit();
    // --- Shut-down and display changes ----------------------------------------------------------
    // WM_CLOSE: the close sequence, which pending loads, study closing or the exit question may
    // refuse; once it went through, the window is destroyed and later requests do nothing.
    void OnClose();
    // WM_DESTROY: the timers, the tools pane and the embedded area go before the generic part.
    void OnDestroy();
    // WM_DISPLAYCHANGE: the monitors are read again and the 3D views re-created; 1.
    LRESULT OnDisplayChange(WPARAM wParam, LPARAM lParam);
    // --- Tools-page commands ----------------------------------------------------------------------
    // One of the ten tool commands: the tools pane comes up when the tool's sub-dialog lies in
    // it, then the panel activates the sub-dialog; nothing without a tools panel.
    void OnToolsPageCommand(UINT id);
    // ID_VIEW_PROPERTY: the tools page of the selected view's kind (section, 3D, fusion).
    void OnViewProperty();
    void OnUpdateViewProperty(CCmdUI* cmdUI);
    // --- Hanging-protocol and layout commands ---------------------------------------------------
    void OnHangingProtocolManager();
    void OnHangingProtocolDropDown();
    void OnUpdateHangingProtocolDropDown(CCmdUI* cmdUI);
    void OnNextHangingProtocol();
    void OnPreviousHangingProtocol();
    void OnUpdateStepHangingProtocol(CCmdUI* cmdUI);
    void OnAutoHangingProtocol();
    void OnUpdateAutoHangingProtocol(CCmdUI* cmdUI);
    void OnLastHangingProtocol();
    void OnUpdateLastHangingProtocol(CCmdUI* cmdUI);
    // The seven layout-editing modes, by command.
    void OnLayoutEditMode(UINT id);
    void OnUpdateLayoutEditMode(CCmdUI* cmdUI);
    void OnLayoutAdd();
    void OnLayoutsList();
    void OnLayoutClear();
    void OnUpdateLayoutClear(CCmdUI* cmdUI);
    void OnSelectViewsLayout();
    void OnUpdateSelectViewsLayout(CCmdUI* cmdUI);
    void OnUpdateViewsGrid(CCmdUI* cmdUI);
    // --- Segment, synchronisation, scope and view-size commands ----------------------------------
    // The seven pane-pick commands (the id names the view mode) and their states.
    void OnPanePickCommand(UINT id);
    void OnUpdatePanePickCommand(CCmdUI* cmdUI);
    void OnSyncCancel();
    // ID_SEGMENT_SYNC_MAGIC_AUTO and ID_SEGMENT_SYNC_MAGIC_MANUAL.
    void OnMagicSync(UINT id);
    void OnUpdateMagicSync(CCmdUI* cmdUI);
    void OnSyncAllViews();
    void OnUpdateSyncAllViews(CCmdUI* cmdUI);
    void OnSyncFirstViewOnly();
    void OnUpdateSyncFirstViewOnly(CCmdUI* cmdUI);
    void OnSyncNearest();
    void OnUpdateSyncNearest(CCmdUI* cmdUI);
    // The four scope commands and the scope combo box of the status bar.
    void OnScope(UINT id);
    void OnUpdateScope(CCmdUI* cmdUI);
    void OnStatusBarScope();
    // The three display modes and storing the default one.
    void OnDisplayMode(UINT id);
    void OnUpdateDisplayMode(CCmdUI* cmdUI);
    void OnDisplayModeSetDefault();
    void OnPinView();
    void OnUpdatePinView(CCmdUI* cmdUI);
    void OnEnlargeView();
    void OnUpdateEnlargeView(CCmdUI* cmdUI);
    void OnReduceView();
    void OnUpdateReduceView(CCmdUI* cmdUI);
    void OnReduceEnlargeView();
    void OnUpdateReduceEnlargeView(CCmdUI* cmdUI);
    void OnShowWorkingAreaScrollBars();
    void OnUpdateShowWorkingAreaScrollBars(CCmdUI* cmdUI);
    void OnAutoLocatePointSelection();
    void OnUpdateAutoLocatePointSelection(CCmdUI* cmdUI);
    void OnNewWorkingArea();
    void OnEmbeddedWorkingAreaClose();
    void OnUpdateEmbeddedWorkingAreaClose(CCmdUI* cmdUI);
    // --- Bar, pane and window commands --------------------------------------------------------
    void OnViewToolsPanel();
    void OnUpdateViewToolsPanel(CCmdUI* cmdUI);
    void OnViewMainThumbnailPalette();
    void OnUpdateViewMainThumbnailPalette(CCmdUI* cmdUI);
    void OnMainToolbarLarge();
    void OnUpdateMainToolbarLarge(CCmdUI* cmdUI);
    void OnMainToolbarText();
    void OnUpdateMainToolbarText(CCmdUI* cmdUI);
    void OnQuickAccessToolbar();
    void OnUpdateQuickAccessToolbar(CCmdUI* cmdUI);
    void OnShowStatusBar();
    void OnUpdateShowStatusBar(CCmdUI* cmdUI);
    // The three full-screen commands, each toggling its mode with mode 0.
    void OnFullScreenCommand(UINT id);
    void OnUpdateFullScreenCommand(CCmdUI* cmdUI);
    void OnCreateThumbnailPalette();
    void OnCustomizeMainToolbar();
    void OnCustomizeQuickAccessToolbar();
    void OnOptions();
    void OnViewExternalTools();
    void OnUpdateViewExternalTools(CCmdUI* cmdUI);
    // Commands 18100 to 18199: the external tool of the command.
    void OnExternalTool(UINT id);
    void OnUpdateExternalTool(CCmdUI* cmdUI);
    // ID_TOUCH_MODE: the program's other windows hide and the touch-screen window comes up.
    void OnTouchMode();
    void OnUpdateTouchMode(CCmdUI* cmdUI);
    // Commands of the map the main frame takes without an action of its own.
    void OnNoAction();
    void OnUpdateNoAction(CCmdUI* cmdUI);
    // WM_INITMENUPOPUP: the active view's own items, its cut-line items and the contour items
    // it can use, then the generic handling.
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL systemMenu);
    // --- Private messages and the pane-pick mouse ----------------------------------------------
    // The mouse while a pane is being picked; the other buttons and a lost capture end the pick.
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnOtherButtonDown(UINT flags, CPoint point);
    LRESULT OnXButtonDown(WPARAM wParam, LPARAM lParam);
    void OnCaptureChanged(HWND window);
    // The wheel reaching the frame goes to the active view unless the pointer is over the tools
    // panel; nested calls answer FALSE.
    BOOL OnMouseWheel(UINT keys, short delta, CPoint point);
    // ControlKeyUp: Ctrl let go ends a pick that picked a pane already.
    void OnControlKeyUp(UINT_PTR first, UINT_PTR second);
    // The private messages (frames/main/MainFrameMessages.h).
    // wParam: a monitor or 0; lParam: the 3D view that moved, or 0.
    LRESULT OnRecreate3DViews(WPARAM monitor, LPARAM view);
    // ID_APPLY and ID_APPLY_TO_ALL (run by the generic frame): enabled while the active view has
    // changes of its own to pass on.
    void OnUpdateApplyToImage(CCmdUI* cmdUI);
    void OnUpdateApplyToSeries(CCmdUI* cmdUI);
    LRESULT OnApplyToImage(WPARAM groups, LPARAM view);
    LRESULT OnApplyToSeries(WPARAM groups, LPARAM view);
    LRESULT OnResetSeriesImages(WPARAM groups, LPARAM view);
    LRESULT OnTouchModeEnded(WPARAM wParam, LPARAM lParam);
    LRESULT OnBarsContextMenu(WPARAM keys, LPARAM point);
    LRESULT OnThreadLookChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnRotatingProjection(WPARAM job, LPARAM step);
    LRESULT OnSetPaneGrid(WPARAM wParam, LPARAM request);
    LRESULT OnPrintWorkingArea(WPARAM wParam, LPARAM request);
    LRESULT OnEndMeasuringMode(WPARAM wParam, LPARAM lParam);
    // --- Study commands --------------------------------------------------------------------------
    // ID_INITIAL_OPEN_STUDY, posted once at start-up: nothing for an automation start; else the
    // study the command line named (consumed, found or not) opens through the loading dialog:
    // from the local store, or, when the store lacks it, as the record of the first device (in
    // the user's order, of those with "QueryRetrieveSCU") whose study-level query finds it, asked
    // behind the wait dialog; found nowhere, a log line and nothing opens. Without a named study
    // the studies explorer comes up on the target frame's thread when "AutoOpenStudiesSearch" is
    // on. The target is the touch-mode frame while it runs, else the thread's frame.
    void OnInitialOpenStudy();
    // ID_OPEN_STUDY: the studies explorer, owned by the touch-mode frame when the command runs
    // on the main frame's thread in touch mode, else by the thread's frame.
    void OnOpenStudy();
    // ID_CLOSE_PAT and ID_CLOSE_PAT_BEFORE_OPENNING: every open study closes (the second keeps
    // the import's state for the explorer's next open); false, leaving the command to the next
    // target, when the close was refused.
    BOOL OnCloseAllStudies(UINT id);
    // ID_CLOSE_PAT_STUDY: the open study the close-study button left in the pointer-choice slot
    // closes behind the wait dialog; nothing when the slot names no open study.
    void OnCloseChosenStudy();
    // ID_RELOAD_STUDIES: no effect.
    void OnReloadStudies();
    // Enabled while a study is open.
    void OnUpdateStudyOpen(CCmdUI* cmdUI);
    // ID_PATIENT_STUDY_INFO: the modal study information dialog; enabled while a study is open
    // and the active view shows a series or lies in a waveform working area showing a waveform.
    void OnPatientStudyInfo();
    void OnUpdatePatientStudyInfo(CCmdUI* cmdUI);
    // ID_DICOM_DUMP: without open studies a dump window that asks for a file; else a dump window
    // of the stored object of the active view's image, or of its waveform area's waveform.
    // Enabled without open studies or while the active view has such an image or waveform.
    void OnDicomDump();
    void OnUpdateDicomDump(CCmdUI* cmdUI);
    // The loading dialog that opens the study the command line named; not shown yet.
    virtual std::unique_ptr<CLoadStudyDlg> MakeLoadStudyDialog();
    // The devices' record of a study the local store lacks, asked on a worker thread behind the
    // wait dialog, whose Cancel cuts the query; false when no device holds it.
    bool FindStudyOnDevices(const std::string& studyInstanceUid, STUDY& record);

    // --- View-tool commands ----------------------------------------------------------------------
    // The tool buttons (move, rotate, zoom, zoom rectangle, window/level and its rectangle, point
    // selection, section-plane move, magnifier, stack and the two shutters): each switches its
    // tool on the active view on or off when its guard holds; the shutter buttons remove the
    // view's shutter first.
    void OnViewToolCommand(UINT id);
    void OnUpdateViewToolCommand(CCmdUI* cmdUI);
    // ID_DELETE_SHUTTER: the active view's shutter goes; enabled while a study is open and the
    // active view has a shutter.
    void OnDeleteShutter();
    void OnUpdateDeleteShutter(CCmdUI* cmdUI);
    // ID_RESET_VIEW: the active view's display returns to its defaults over its scope, then the
    // reset is announced; enabled for a view that shows what it has finished loading.
    void OnResetView();
    void OnUpdateResetView(CCmdUI* cmdUI);
    // ID_CLEAR_VIEW: the selected cell of the active pane is emptied; enabled for a view showing a
    // series (or an analysis) outside a linked pair.
    void OnClearView();
    void OnUpdateClearView(CCmdUI* cmdUI);
    // ID_CLEAR_ALL_VIEWS: every pane is emptied, then the command states and the title follow at
    // once; enabled while a study is open.
    void OnClearAllViews();
    // ID_INVERT_VIEW: enabled for a loaded series view that offers window/level, checked while
    // its grey scale is inverted.
    void OnInvertView();
    void OnUpdateInvertView(CCmdUI* cmdUI);

    // --- Image processing commands ---------------------------------------------------------------
    // The seven filter presets, the five orientation actions, and F2 to F9.
    void OnImageFilter(UINT id);
    void OnUpdateImageFilter(CCmdUI* cmdUI);
    void OnImageOrientation(UINT id);
    void OnUpdateImageOrientation(CCmdUI* cmdUI);
    // The first stored preset of the target series' modality bound to the key goes to the
    // active view: to a fusion view's fused series when its switch is on or Ctrl is held down.
    void OnWindowLevelKey(UINT id);

    // --- Image, series, study and dimension navigation -------------------------------------------
    // The series of the study of the active view's current series, in series display order,
    // without the series that hold derived images; empty without an active view or current series.
    std::vector<SeriesPtr> GetNavigableSeries();
    // While a study is open: the open studies in their display order that hold a series without
    // derived images; otherwise empty.
    std::vector<StudyPtr> GetNavigableStudies();
    // ID_IMAGE_FIRST and ID_IMAGE_LAST: the active segment goes to its first or last image;
    // enabled while it can.
    void OnImageFirst();
    void OnImageLast();
    void OnUpdateImageFirst(CCmdUI* cmdUI);
    void OnUpdateImageLast(CCmdUI* cmdUI);
    // ID_IMAGES_PREVIOUS and ID_IMAGES_NEXT: one image back or forward through ScrollImages;
    // enabled while a study is open and the active view's segment can step that way.
    void OnImagesPrevious();
    void OnImagesNext();
    void OnUpdateImagesPrevious(CCmdUI* cmdUI);
    void OnUpdateImagesNext(CCmdUI* cmdUI);
    // ID_IMAGES_PREVIOUS_SERIES and ID_IMAGES_NEXT_SERIES: the active view shows the navigable
    // series before or after its current one, wrapping; enabled while the current series' study
    // holds more than one series without derived images.
    void OnImagesPreviousSeries();
    void OnImagesNextSeries();
    void OnUpdateSeriesStep(CCmdUI* cmdUI);
    // ID_IMAGES_PREVIOUS_STUDY and ID_IMAGES_NEXT_STUDY: the active view shows the first series
    // without derived images of the navigable study before or after its own, wrapping; enabled
    // while there is an active view and there are two navigable studies.
    void OnImagesPreviousStudy();
    void OnImagesNextStudy();
    void OnUpdateStudyStep(CCmdUI* cmdUI);
    // ID_DIMENSION_PREVIOUS_ROW and ID_DIMENSION_NEXT_ROW: the active pane's working area steps
    // its dimension rows; enabled while it has rows to scroll. ID_DIMENSION_CYCLIC_SWITCH_BUTTON:
    // the area lays out the next splitting dimension; enabled while it can.
    void OnDimensionPreviousRow();
    void OnDimensionNextRow();
    void OnUpdateDimensionRows(CCmdUI* cmdUI);
    void OnDimensionCyclicSwitch();
    void OnUpdateDimensionCyclicSwitch(CCmdUI* cmdUI);
    // The series and study steps of the commands above, forwards or backwards.
    void StepSeries(bool forwards);
    void StepStudy(bool forwards);

    // --- Measurement tool commands ---------------------------------------------------------------
    // The tool commands (distance to the experimental ratios): with an active view the
    // command's tool goes off when it is on, else it is chosen; hidden measurements then become
    // visible. The experimental ratios do nothing unless the experimental switch is on.
    void OnMeasurementTool(UINT id);
    // The tool update rule of the command's type (the value-ratio command enabled only while a
    // value ratio can start).
    void OnUpdateMeasurementTool(CCmdUI* cmdUI);
    // ID_ANNOTATIONS_CTR: a cardiothoracic ratio on the active view's image; enabled only on a
    // loadable "CR" or "DX" image, never checked.
    void OnAnnotationsCtr();
    void OnUpdateAnnotationsCtr(CCmdUI* cmdUI);
    // ID_MEASURE_PROBE: the pixel probe on or off while the open studies hold a series;
    // switched off, the tool change is announced.
    void OnMeasureProbe();
    void OnUpdateMeasureProbe(CCmdUI* cmdUI);
    // ID_CLEAR_VALUE_RATIO: the thread's value ratio is cleared when it is complete and uses the
    // active measurement of the active view.
    void OnClearValueRatio();
    // Hidden measurements become visible: shown on the active view, the switch stored and the
    // change announced; nothing when they are visible.
    void EnsureMeasurementsVisible();

    // --- Measurement clearing and editing commands -----------------------------------------------
    // The four clearing commands: each asks by the clearing question rule, then clears its scope
    // (what the active view shows, the shown series, the shown study, everything).
    void OnClearMeasurementsImage();
    void OnUpdateClearMeasurementsImage(CCmdUI* cmdUI);
    void OnClearMeasurementsSeries();
    void OnUpdateClearMeasurementsSeries(CCmdUI* cmdUI);
    void OnClearMeasurementsStudy();
    void OnUpdateClearMeasurementsStudy(CCmdUI* cmdUI);
    void OnClearAllMeasurements();
    void OnUpdateClearAllMeasurements(CCmdUI* cmdUI);
    // The commands on the active measurement.
    void OnMeasurementDelete();
    void OnUpdateMeasurementDelete(CCmdUI* cmdUI);
    void OnMeasurementLock();
    void OnUpdateMeasurementLock(CCmdUI* cmdUI);
    void OnMeasurementEditAnnotation();
    // Enabled unless the active measurement is locked.
    void OnUpdateMeasurementEditAnnotation(CCmdUI* cmdUI);
    void OnMsrApplyToSeries();
    void OnUpdateMsrApplyToSeries(CCmdUI* cmdUI);
    // Unlocking all, the measurements list and defining a calibration.
    void OnAnnotationsUnlockAll();
    void OnMeasurementsList();
    void OnMsrDefineCalibration();
    // The series the active view shows: an image view's series, a section view's source series;
    // null for other views and without an active view.
    utility::intrusive_ptr<odm::SeriesBase_C> GetShownSeriesOfActiveView();
    // The clearing question rule: with "AskDeleteAnnotations" on asks `question`; with it off
    // asks IDS_DELETE_ANY_LOCKED_MSR only when a locked measurement lies within the scope. True
    // when the clearing goes on.
    bool ConfirmClearingMeasurements(UINT question, const std::function<bool(CMeasurement&)>& withinScope);

    // --- Measurement display commands ------------------------------------------------------------
    // ID_MEASUREMENT_COLOR and ID_MEASUREMENT_FONT: the colour dialog, or the label font dialog,
    // started from the active measurement's look; OK gives the measurement the choice (with one
    // fixed label height the font dialog's stored settings are all that changes). Nothing
    // without an active measurement; enabled unless it is locked.
    void OnMeasurementColor();
    void OnMeasurementFont();
    void OnUpdateMeasurementLook(CCmdUI* cmdUI);
    // The six ID_MSR_DA_SHOW_ commands flip one statistic value of the active measurement;
    // enabled for an unlocked one, checked while the value is shown.
    void OnValueSwitch(UINT id);
    void OnUpdateValueSwitch(CCmdUI* cmdUI);
    // ID_MEASUREMENT_KEEP_SETTINGS_ALL and _SAME_TYPE: the active measurement's look becomes the
    // default of every type, or of its own; the active view is repainted.
    void OnKeepMeasurementSettings(UINT id);
    // ID_MSR_SHOW_HIDE_DP_WND: the active density profile's graph for the active view comes or
    // goes (checked while shown).
    void OnProfileWindow();
    void OnUpdateProfileWindow(CCmdUI* cmdUI);
    // ID_CTR_GUIDELINE_COLOR: the colour and line style of the CTR guide lines, for an unlocked
    // active CTR measurement.
    void OnCtrGuidelineColor();
    void OnUpdateCtrGuidelineColor(CCmdUI* cmdUI);
    // ID_NONE_VALUE_UNITS and ID_MSR_VALUE_UNITS_FIRST to _LAST: measured values without units,
    // in plain units (the first) or in SUV (the others). Only for an active view that converts
    // values; every open image chooses its conversion again (notification 83).
    void OnValueUnits(UINT id);
    void OnUpdateNoValueUnits(CCmdUI* cmdUI);
    // ID_SHOW_MSR_ANNOT and ID_HIDE_MSR_ANNOT both show hidden measurements and hide shown ones
    // (notification 46 with ID_MEASUREMENTS_CHANGED and the new state).
    void OnToggleMeasurementsVisible();
    void OnUpdateMeasurementsVisible(CCmdUI* cmdUI);

    // --- Overlay and view display commands -------------------------------------------------------
    // The nine display switches (ID_SHOW_TEXT, ID_SHOW_RULER, ..., the reference lines): the
    // setting the command stands for in the active view flips and notification 46 announces it
    // with the command's change identifier and the new value; always enabled, checked while on.
    void OnOverlaySwitch(UINT id);
    void OnUpdateOverlaySwitch(CCmdUI* cmdUI);
    // ID_SHOW_POINT_SELECTION: the selected point shows or hides; with "AutoVisiblePointSelection"
    // the point-selection tool is toggled as well (switched off with the point).
    void OnShowPointSelection();
    void OnUpdateShowPointSelection(CCmdUI* cmdUI);
    // ID_SHOW_COLOR_PALETTE: the palette switch flips and every working area lays out again.
    void OnShowColorPalette();
    void OnUpdateShowColorPalette(CCmdUI* cmdUI);
    // ID_NONE_CUT_LINES: the active view draws no cut lines, nor automatic ones, and its segment
    // follows. Enabled on an image view showing an image that refers to no others, or on a
    // section view.
    void OnNoneCutLines();
    void OnUpdateNoneCutLines(CCmdUI* cmdUI);
    // ID_AUTO_CUT_LINES and ID_TOGGLE_AUTO_CUTLINES: the active view's automatic cut lines flip
    // and its segment follows. Enabled with a series open on an image or section view.
    void OnAutoCutLines();
    void OnUpdateAutoCutLines(CCmdUI* cmdUI);
    // The six alignment commands: one axis of the active view's image alignment, for every view
    // of its segment; a radio mark on the command whose bit the view has, disabled in 3D and
    // CPR transversal views.
    void OnImageAlignment(UINT id);
    void OnUpdateImageAlignment(CCmdUI* cmdUI);

    // --- 3D and volume-rendering commands ------------------------------------------------
    // ID_TB_3D, ID_TB_MIP, ID_TB_VLMRND: the active view becomes a 3D view of its volume when it
    // is none; the other two then switch the intensity projection or the volume rendering on or
    // off. Enabled when the active view's series can form a volume.
    void OnShow3DView();
    void OnToggleIntensityProjection();
    void OnUpdateToggleIntensityProjection(CCmdUI* cmdUI);
    void OnToggleVolumeRendering();
    void OnUpdateToggleVolumeRendering(CCmdUI* cmdUI);
    void OnUpdateVolumePossible(CCmdUI* cmdUI);
    // The cropping box of the 3D view the region commands act on: its switch, its reset, its
    // drawer, and the reset of zoom and pan; each announces the change with notification 23.
    void OnToggleCropping();
    void OnUpdateToggleCropping(CCmdUI* cmdUI);
    void OnResetCropping();
    void OnToggleCroppingDrawer();
    void OnUpdateToggleCroppingDrawer(CCmdUI* cmdUI);
    void OnResetVolumeZoomAndPan();
    void OnUpdate3DForTools(CCmdUI* cmdUI);
    // ID_TB_VOLUME, ID_TB_ORBIT, ID_TB_ROI: the cropping box, the orbit and the regions of
    // correlated series shown in the active 3D view or not.
    void OnToggleCroppingBoxVisible();
    void OnUpdateToggleCroppingBoxVisible(CCmdUI* cmdUI);
    void OnToggleOrbit();
    void OnUpdateToggleOrbit(CCmdUI* cmdUI);
    void OnToggleCorrelatedRegions();
    void OnUpdateToggleCorrelatedRegions(CCmdUI* cmdUI);
    // ID_TB_SETTINGS: the volume-rendering settings dialog shown or hidden.
    void OnToggleVolumeRenderingSettings();
    void OnUpdateToggleVolumeRenderingSettings(CCmdUI* cmdUI);
    // The four mouse tools of the 3D view and the transfer-function window/level tool.
    void On3DToolCommand(UINT id);
    void OnUpdate3DToolCommand(CCmdUI* cmdUI);
    void OnUpdateLutWindowLevelMode(CCmdUI* cmdUI);
    // Handled by the transfer-function preview's own menu; the frame keeps it enabled.
    void OnUpdateLutPreviewEdit(CCmdUI* cmdUI);
    // The seven camera directions and the three rotation centres of the active 3D view once
    // it has loaded; showing its rotation centre.
    void OnViewDirection(UINT id);
    void OnRotationCenter(UINT id);
    void OnUpdateRotationCenterCurrentPoint(CCmdUI* cmdUI);
    void OnShowRotationCenter();
    void OnUpdateShowRotationCenter(CCmdUI* cmdUI);
    // The mask of the active 3D view: masking on or off, the three drawing tools, the add and
    // subtract modes, reset, invert and the volume of a chosen structure.
    void OnToggleMasking();
    void OnUpdateToggleMasking(CCmdUI* cmdUI);
    void OnMaskTool(UINT id);
    void OnUpdateMaskTool(CCmdUI* cmdUI);
    void OnMaskAddMode();
    void OnMaskSubtractMode();
    void OnUpdateMaskMode(CCmdUI* cmdUI);
    void OnResetMask();
    void OnInvertMask();
    void OnUpdateMaskOperation(CCmdUI* cmdUI);
    void OnStructureMasking();
    // Switches the tool on the active view on or off while the open studies hold a series.
    void ToggleToolMode(int mode);

    // --- Volume-rendering parameters and their dialogs -----------------------------------
    // VolumeRenderingSettingChanged: a volume-rendering parameter changed (first argument: the
    // parameter code 0 to 26, second: its integer value). Applied to the active 3D view's renderer
    // objects, then the control dialog shows it and VolumeMaskChanged follows; false when nothing
    // was applied.
    INT_PTR OnVolumeRenderingParameterChanged(UINT_PTR first, UINT_PTR second);

    // --- MPR, projection and CPR commands ------------------------------------------------
    // ID_MPR_AXIAL, ID_MPR_SAGITTAL and ID_MPR_CORONAL.
    void OnMprOrientation(UINT id);
    void OnUpdateMprOrientation(CCmdUI* cmdUI);
    // ID_MPR_ONLINE: the active section view's online flag flips (for its orthogonal link).
    void OnMprOnline();
    void OnUpdateMprOnline(CCmdUI* cmdUI);
    // ID_MAINTAIN_ORTHO and ID_SAME_THICKNESS_CHECK on the active view; their _MENU forms on the
    // active view of the embedded area whose caption menu is in use.
    void OnMaintainOrtho();
    void OnUpdateMaintainOrtho(CCmdUI* cmdUI);
    void OnMaintainOrthoMenu();
    void OnUpdateMaintainOrthoMenu(CCmdUI* cmdUI);
    void OnSameThickness();
    void OnUpdateSameThickness(CCmdUI* cmdUI);
    void OnSameThicknessMenu();
    void OnUpdateSameThicknessMenu(CCmdUI* cmdUI);
    // ID_CENTER_ORTHOGONALER_MPR: the "CPRCenterOrthogonalMPRs" switch flips.
    void OnCenterOrthogonalMpr();
    void OnUpdateCenterOrthogonalMpr(CCmdUI* cmdUI);
    // ID_MPR_ORTHOGONAL_SHOW_HIDE; ID_CPR (only opens), ID_CPR_SHOW_HIDE and ID_CPR_CLOSE.
    void OnMprOrthogonalShowHide();
    void OnUpdateMprOrthogonalShowHide(CCmdUI* cmdUI);
    void OnCpr();
    void OnUpdateCpr(CCmdUI* cmdUI);
    void OnCprShowHide();
    void OnUpdateCprShowHide(CCmdUI* cmdUI);
    void OnUpdateCprClose(CCmdUI* cmdUI);
    // ID_CPR_ADD_PATH_POINTS and ID_CPR_EDIT_PATH_POINTS: the path tools of the active view.
    void OnCprAddPathPoints();
    void OnUpdateCprAddPathPoints(CCmdUI* cmdUI);
    void OnCprEditPathPoints();
    void OnUpdateCprEditPathPoints(CCmdUI* cmdUI);
    // ID_CPR_SHOW_PATH, the projection modes and ID_CPR_TRANSVERSAL_VIEWS of the CPR area.
    void OnCprShowPath();
    void OnUpdateCprShowPath(CCmdUI* cmdUI);
    void OnCprProjectionMode(UINT id);
    void OnUpdateCprProjectionModeCommand(CCmdUI* cmdUI);
    void OnCprTransversalViews();
    void OnUpdateCprTransversalViews(CCmdUI* cmdUI);
    // ID_MIP_DISPLAY: the rotating projection of the active view's volume; ID_MAX_IP, ID_MIN_IP
    // and ID_MIP_INVERT set its mode and region flag.
    void OnMipDisplay();
    void OnUpdateMipDisplay(CCmdUI* cmdUI);
    void OnMipMode(UINT id);
    void OnUpdateMipMode(CCmdUI* cmdUI);
    void OnMipInvert();
    void OnUpdateMipInvert(CCmdUI* cmdUI);

    // --- ROI, contour and undo commands --------------------------------------------------
    void OnRoiTool(UINT id);
    void OnUpdateRoiTool(CCmdUI* cmdUI);
    void OnNewRoi();
    void OnUpdateNewRoi(CCmdUI* cmdUI);
    void OnDeleteRoi();
    void OnUpdateDeleteRoi(CCmdUI* cmdUI);
    void OnRoiAdministration();
    void OnUpdateRoiAdministration(CCmdUI* cmdUI);
    void OnSelectContour();
    void OnUpdateSelectContour(CCmdUI* cmdUI);
    void OnStopDefineBolusPoints();
    void OnUpdateStopDefineBolusPoints(CCmdUI* cmdUI);
    // ID_ROI_CONTOUR_ADD and ID_ROI_CONTOUR_REMOVE: the add/remove contour mode.
    void OnRoiContourMode(UINT id);
    void OnUpdateRoiContourMode(CCmdUI* cmdUI);
    void OnContourDelete();
    void OnUpdateContourDelete(CCmdUI* cmdUI);
    void OnContourAcceptInterpolated();
    void OnUpdateContourAcceptInterpolated(CCmdUI* cmdUI);
    void OnContourAcceptAll();
    void OnUpdateContourAcceptAll(CCmdUI* cmdUI);
    void OnContourAcceptNearest();
    void OnUpdateContourAcceptNearest(CCmdUI* cmdUI);
    // The contour clipboard: cut, the three pastes and, with a selected contour, ID_EDIT_COPY.
    void OnContourCut();
    void OnUpdateContourCut(CCmdUI* cmdUI);
    void OnContourPaste(UINT id);
    void OnUpdateContourPaste(CCmdUI* cmdUI);
    void OnEditCopy();
    void OnUpdateEditCopy(CCmdUI* cmdUI);
    void OnToolsUndo();
    void OnUpdateToolsUndo(CCmdUI* cmdUI);
    void OnToolsRedo();
    void OnUpdateToolsRedo(CCmdUI* cmdUI);
    // The undo or redo step, then the structure whose geometry owned it rebuilt.
    void RunUndoStep(bool redo);
    // The paste rule: the current structure editable in the active view and an outline on the
    // clipboard.
    bool CanPasteContour();
    // Copies the selected contour, in the active bitmap view's coordinates, to the clipboard;
    // false when there is none or the clipboard refuses it.
    bool CopySelectedContourToClipboard(IFrameView& view);

    // --- Quantitative analysis commands --------------------------------------------------
    // ID_QA_NEW: a new analysis over the series of the active image view, once no series of its
    // study waits for virtual images any more; enabled for an image view showing a series.
    void OnQaNew();
    void OnUpdateQaNew(CCmdUI* cmdUI);
    // What the wait for virtual images takes of the loader; the process loader's.
    virtual frames::VirtualImageWaitSteps GetVirtualImageWaitSteps();
    // ID_TOOLS_QUANTITATIVEANALYSES: the analyses page selects the analysis of the open studies
    // and comes up.
    void OnToolsQuantitativeAnalyses();
    // The analyses page's own commands, handed to it when the tools panel has it; the tool
    // buttons are checked while their tool (or its drag) is in effect.
    void OnAnalysesPageCommand(UINT id);
    void OnUpdateAnalysisTool(CCmdUI* cmdUI);
    // ID_STOP_QUANTITATIV_MANIPULATE: the active view leaves its tool, then the region editor
    // ends its edit.
    void OnStopQuantitativeManipulate();
    // The in-view buttons of the analysis tools end the tool; always enabled and checked.
    void OnEndAnalysisTool(UINT id);
    void OnUpdateEndAnalysisTool(CCmdUI* cmdUI);
    // The display settings of the active analysis view: evaluation mode, reference value,
    // smoothing, graph or table and the settings dialog.
    void OnAnalysisEvaluationMode(UINT id);
    void OnUpdateAnalysisEvaluationMode(CCmdUI* cmdUI);
    void OnAnalysisShowReference();
    void OnUpdateAnalysisShowReference(CCmdUI* cmdUI);
    void OnAnalysisSmoothCurve();
    void OnUpdateAnalysisSmoothCurve(CCmdUI* cmdUI);
    void OnAnalysisSwitchGraphTable();
    void OnAnalysisSettings();

    // --- Cine, subtraction and registration commands -------------------------------------
    // The six cine commands on the active image view; enabled while it can play.
    void OnCineCommand(UINT id);
    void OnUpdateCineCommand(CCmdUI* cmdUI);
    // ID_IMAGE_DSA switches the active image view's subtraction; ID_IMAGE_DSA_ABG its anatomic
    // background. Cine is suspended while they work.
    void OnImageDsa();
    void OnUpdateImageDsa(CCmdUI* cmdUI);
    void OnImageDsaAnatomicBackground();
    void OnUpdateImageDsaAnatomicBackground(CCmdUI* cmdUI);
    // ID_CORRELATIONS: the modeless correlation list, made on first use and shown.
    void OnCorrelations();
    void OnUpdateCorrelations(CCmdUI* cmdUI);
    // ID_EDIT_MANUAL_REGISTRATION: the manual-registration tool on the active view, while a
    // manual registration is edited.
    void OnEditManualRegistration();
    void OnUpdateEditManualRegistration(CCmdUI* cmdUI);

    // --- Export, print and clipboard commands --------------------------------------------
    // Exports images through the export dialog while a study is open and there is something to
    // export: the active view's series or image, else a selected thumbnail.
    void OnExportImages();
    void OnUpdateExportImages(CCmdUI* cmdUI);
    // Exports the active image view's cine as a video.
    void OnGenerateAviFile();
    void OnUpdateGenerateAviFile(CCmdUI* cmdUI);
    // Prints the working area on the printer the print dialog chose, as one page, and says why
    // when it could not.
    void OnFilePrint();
    void OnUpdateFilePrint(CCmdUI* cmdUI);
    // Brings the DICOM print composer to the front, or starts its thread and waits for its frame.
    void OnPatientPrint();

private:
    CQueueManager m_queueManager;
    bool m_bClosing = false;
    std::list<HiddenWindow> m_hiddenWindows;
    std::string m_strTitleBase;
    std::string m_strLastTitle;
    std::list<CWorkingAreaFrameWnd*> m_extraScreenFrames; // not owned
    bool m_bPanePickMode = false;
    bool m_bPanePicked = false;
    // Guards m_replacedStudies: study events reach it from the loaders as well.
    std::mutex m_replacedStudiesLock;
    std::uint32_t m_timer4 = 0;
    std::set<StudyPtr> m_replacedStudies;      // guarded by m_replacedStudiesLock
    CDialog* m_pPointCorrelationDlg = nullptr; // not owned
    CCorrelationListDlg* m_pCorrelationListDlg = nullptr;
    CRoiAdministrationDlg* m_pRoiAdministrationDlg = nullptr;
    CMemoryStatisticsDlg* m_pMemoryStatisticsDlg = nullptr;
    // The main toolbar, a CMainToolbar; the frame only hands it on as a pane.
    CBasePane* m_pMainToolBar = nullptr;
    CExternalToolBar* m_pExternalToolsBar = nullptr;
    CQuickAccessToolbar* m_pQuickAccessToolBar = nullptr;
    CToolsGenericDlg* m_pToolsDlg = nullptr;
    CToolsGenericTab* m_pToolsPane = nullptr;
    bool m_bLayoutsInitialised = false;
    bool m_bFirstShowDone = false;
    CSignatureInformationPaneDlg* m_pSignaturePane = nullptr;
    std::uint64_t m_timer2 = 0;
    bool m_bSeriesCheckPending = false;
    std::map<SeriesPtr, std::uint32_t> m_seriesImageCounts;
    bool m_bArrangementDeferred = false;
    // The open studies before the present load, compared with them when it ends.
    StudiesContentSnapshot m_openStudiesSnapshot;
    std::uint64_t m_timer3 = 0;
    bool m_bTimer3Rearmed = false;
    VlmRndResourceCache* m_pVlmRndResources = nullptr;
    CVlmRndSettingsDlg* m_pVlmRndSettingsDlg = nullptr;
    CVlmRndCtrlDlg* m_pVlmRndCtrlDlg = nullptr;
    // Read on first use (frame thread only); the layout services free what they made.
    std::vector<LayoutInfoPtr> m_builtInLayouts;
    bool m_bBuiltInLayoutsRead = false;
    CMIPCreateInfo m_mipCreateInfo;

    // Set while the close sequence runs, so that a close request from inside it does nothing.
    bool m_bCloseRunning = false;

    // Steps 1 to 21 of the close sequence; false when one of them keeps the window open.
    [[nodiscard]] bool RunCloseSteps();
    // The window of an extra monitor's frame while it is a window, else null.
    static CFrameWnd* ExtraScreenFrameWindow(CWorkingAreaFrameWnd* frame);
    // Hanging-protocol and layout commands: opens the main toolbar's drop-down of the command
    // when the toolbar has that button, showing a hidden auto-hide frame that holds it first.
    void OpenMainToolbarDropDown(UINT commandId, ToolbarDropDown kind);
    // Whether at least one user protocol is enabled and fits the protocol studies.
    bool CanStepHangingProtocol();
    // The protocol manager when stepping can begin (a user protocol is enabled and `studies` got
    // the protocol studies), else null.
    state::HangingProtocols* ProtocolManagerForStepping(std::vector<StudyPtr>& studies);
    // The index of the primary study's recent protocol (the local store keeps it) among the
    // candidates, or their count when the store knows none or none of them has its UID. The caller
    // holds the protocol manager's lock.
    static std::size_t FindRecentProtocol(const std::vector<CHangingProtocol*>& candidates, const Study_C& primary);

    // The reaction to changed open studies: how its protocol step ended, and that step (the
    // first enabled protocol that fits the protocol studies, the primary study's recent one
    // first with "last" on; asked first unless the studies just appeared).
    enum class ProtocolReaction {
        NotTried, // nothing fitted, or there was nothing to choose from
        Tried,    // the first fitting protocol was applied, whether or not its layout took
        Declined, // the user kept the present arrangement: the reaction ends
    };
    ProtocolReaction ApplyAutomaticProtocol(bool studiesAppeared);
    // The analyses page of the tools panel, or null without it.
    CToolsAnalysesTab* FindAnalysesTab();
    // New analyses: the analyses page comes up (its tab not selected) with the first analysis of
    // the open studies selected; a catch-up call leaves a current analysis alone.
    void ShowNewAnalysesInTab(bool deferred);
    // The built-in analysis layout "predefQA" with the analysis whose curves come out first (else
    // the first analysis with the images it refers to), its curves tied to the active view's
    // segment; nothing when the layout does not read or apply, or no analysis has images.
    void ApplyAnalysisLayout();

    // Bar commands: loads the main toolbar's images for the look and the size setting.
    void LoadMainToolbarImages();
    // Whether the tools pane exists and is visible.
    bool IsToolsPaneVisible();
    // A click while a pane is being picked: true when it is consumed (a linked pair was clicked).
    bool HandlePanePickClick(UINT flags, POINT clientPoint);
    // Study commands: whether the active view shows a series (with `image`, an image), or lies
    // in a waveform working area that shows a waveform; and the stored object to dump.
    bool ActiveViewShowsObject(bool image);
    utility::intrusive_ptr<LocalStudies::IDicomObject> PickObjectToDump();

    // The idle series comparison of the last section: the series whose image counts moved
    // since the baseline, handed to OnSeriesImagesAdded when every frame is idle.
    void CompareSeriesImageCounts();
    // The loading queue's job events reach the frame here, on the queue's thread.
    static void OnQueueJobEvent(void* frame, std::int32_t event, CQueueManager::JobPtr job);
    bool m_bQueueListening = false;
};
