#pragma once
// The thumbnail palette: the window that shows one study block per open study, stacked from top
// to bottom or side by side, with one scroll bar along the arrangement. Its blocks are child
// objects that read the palette's frame, its tooltip control and its arrangement directly.
//
// Interface thread of the palette: everything runs there but what the two locks below guard;
// notifications and the seven events are delivered there too.
//
// What the palette does: its window with the tooltip control and the two scroll bars, the
// arrangement and header font, the scroll range, what the active view shows, the notifications
// that redraw or re-count its blocks, its painting, the load progress taken on its timer, the
// blocks of the open studies, the state and accessibility answers, the planned loading of
// thumbnails and the stored-thumbnail writer, its input with drag and drop, its context menu and
// display modes, the operations the frames ask of it, and the block updates that signature and
// key-object events leave for the frame's idle pass.
#include "app/automation/CAccessibleChildWnd.h"
#include "app/automation/CAccessibleWnd.h"
#include "app/notify/CNotificationTarget.h"
#include "core/events/SplicedList.h"
#include "core/events/handler_pack.h"
#include "core/events/intrusive_ptr.h"
#include "frames/docking/CImageThumbnailsBar.h"
#include "frames/generic/MouseWheelHandler.h"
#include "objectmodel/ObjectSelection.h"
#include "platform/mfc/controls/CImageList.h"
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CFont.h"
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"
#include "studies/OnDemandImageLoad.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/neighbours/Signatures.h"
#include "thumbnails/windows/CThumbGrid.h"
#include "ui/controls/CScrollBarEx.h"

#include <json/value.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

class CDC;
class CGenericFrameWnd;
class CJob;
class CMenu;
class CQueueManager;
class CThmbStudyInfo;
class CThumbGrid;
class CToolTipCtrl;
class Study_C;
class StudyLoadProgress;

namespace Animate {
class Animation;
class CWaiting;
}

namespace LocalStudies {
class IDicomObject;
}

namespace odm {
class Image;
class VirtualImage_C;
class SeriesBase_C;
class VirtualSlice;
}

namespace StudiesList {
class _Container;
}

class CThumbnailPaletteWnd : public CAccessibleWnd<CWnd>,
                             public CNotificationTarget,
                             public MouseWheelHandler,
                             public events::handler_pack {
public:
    QV_DECLARE_MESSAGE_MAP()

    using BlockList = std::vector<CThmbStudyInfo*>;
    using ImagePtr = utility::intrusive_ptr<odm::Image>;
    using RecordPtr = utility::intrusive_ptr<CThumbGridInfo>;
    using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
    using SignaturePtr = utility::intrusive_ptr<sig::Signature>;
    using StudyPtr = utility::intrusive_ptr<Study_C>;

    // The scroll bars' control identifier among the palette's children.
    static constexpr UINT kScrollBarId = 99;
    // Bitmaps of the palette's toolbar images, at the interface scale 1.0 and 2.0.
    static constexpr UINT kToolbarBitmap = 402;
    static constexpr UINT kToolbarBitmapDoubleScale = 403;

    // A scroll bar of the palette with an accessible element of its own.
    class CThumbnailsScrollBar : public CScrollBarEx {
    public:
        CThumbnailsScrollBar() : m_accessible(this) {}
        // "ThumbnailsScrollBar" for the bar itself.
        HRESULT get_accName(VARIANT child, BSTR* name) override;
        CAccessibleChildWnd m_accessible;
    };

    // Where a planned key sorts, as plain values: the rank its grid was given when the grid's
    // first key was planned (or when the ranks were spread afresh), then the addresses and the
    // item index, so that an order taken from settings that may change never changes under a
    // container, and a completion on another thread can name its key without holding the grid
    // (by the addresses and the index: the rank may have changed meanwhile).
    struct PlannedTaskPlace {
        bool inBlock = false; // Keys without a block come first.
        std::uint64_t rank = 0;
        std::uintptr_t block = 0;
        std::uintptr_t grid = 0;
        std::int32_t index = 0;
        // NOLINTNEXTLINE(modernize-use-nullptr): the 0 is the one the defaulted comparison compares with
        friend auto operator<=>(const PlannedTaskPlace&, const PlannedTaskPlace&) = default;
    };
    // The key of one planned load: an item of a grid of a block. Ordered by the blocks' studies,
    // then their grids and the item index, as they sorted when the grid's first key was planned.
    class PlannedTask {
    public:
        virtual ~PlannedTask() = default;
        PlannedTaskPlace Place() const;
        friend bool operator<(const PlannedTask& a, const PlannedTask& b) { return a.Place() < b.Place(); }
        friend bool operator<(const PlannedTask& a, const PlannedTaskPlace& b) { return a.Place() < b; }
        friend bool operator<(const PlannedTaskPlace& a, const PlannedTask& b) { return a < b.Place(); }

        CThmbStudyInfo* m_block = nullptr; // The palette destroys a block's tasks with it.
        utility::intrusive_ptr<CThumbGrid> m_grid;
        std::int32_t m_index = 0; // Of the item in the grid's items.
        bool m_objectsExamined = false;
        std::uint64_t m_rank = 0; // Of the grid, in study and grid order.
    };
    // The item whose objects are being loaded, with what is left to load of it.
    class CurrentObjectTask : public PlannedTask {
    public:
        OnDemandLoad::RequestHandle m_request;                                     // Empty while no object load runs.
        std::vector<utility::intrusive_ptr<LocalStudies::IDicomObject>> m_objects; // Taken from the back.
        ImagePtr m_image; // Loaded after m_objects; null when none.

        CurrentObjectTask() = default;
        // Copies the key and the request handle, takes the objects and the image over.
        CurrentObjectTask& operator=(CurrentObjectTask&& other) noexcept;
    };
    // A block update waiting for the frame's idle pass: kind 1 sets the block's signature filter
    // (null clears it), kind 2 refreshes its series grids. Ordered by UID, kind, signature.
    struct PendingBlockUpdate {
        friend bool operator<(const PendingBlockUpdate& a, const PendingBlockUpdate& b);

        std::int32_t kind = 0;
        std::string studyInstanceUid;
        SignaturePtr signature;
    };
    // The last load-progress report of a study, as the palette keeps it.
    struct LoadProgressRecord {
        std::int32_t state = 0;
        StudyPtr study;
        utility::intrusive_ptr<CJob> job;
        std::uint32_t rangeStart = 0;
        std::uint32_t rangeEnd = 0;
        std::uint32_t position = 0;
        std::wstring text;
    };

    // The events of the signatures and key objects the palette follows; made with the palette,
    // subscribed once its window exists.
    using SignatureFilterHandler = sig::SignatureFilterEvent::handler_type;
    using SignatureAddedHandler = sig::SignatureAddedEvent::handler_type;
    using SignatureDeletedHandler = sig::SignatureDeletedEvent::handler_type;
    using SignatureMergedHandler = sig::SignatureMergedEvent::handler_type;
    using SignatureModifiedHandler = sig::SignatureModifiedEvent::handler_type;
    using SignatureStateChangedHandler = sig::SignatureStateChangedEvent::handler_type;
    using KOSObjectLinkChangedHandler = decltype(kos::ObjectSelection::event_KOSObjectLinkChanged)::handler_type;

    // `mainPalette`: the palette of the main frame's thumbnails bar.
    explicit CThumbnailPaletteWnd(bool mainPalette = false);
    CThumbnailPaletteWnd(const CThumbnailPaletteWnd&) = delete;
    CThumbnailPaletteWnd& operator=(const CThumbnailPaletteWnd&) = delete;
    // Cancels all planned loading, destroys the window when it still exists, then every block.
    ~CThumbnailPaletteWnd() override;

    // A visible child covering `parent`'s client area; false when the window cannot be made.
    [[nodiscard]] bool Create(CWnd* parent);

    // --- Arrangement and geometry ---------------------------------------------------------------
    // Blocks one under the other (true) or side by side; a change makes the header font again.
    void SetVertical(bool vertical);
    // Marks the block positions stale; all blocks are laid out again, whatever `index`.
    void InvalidateFrom(int index);
    // The active scroll bar's range, page and position from the blocks' extent.
    void UpdateScrollRange();
    // Added to block coordinates to give client coordinates.
    CPoint GetScrollOffset() const;
    // The client area less the active scroll bar, while there is a block.
    CRect GetContentRect() const;
    // The height of "M" in the interface font, measured on `dc` or on a window DC of the
    // palette; 12 when no DC can be had.
    int GetTextHeight(CDC* dc = nullptr) const;
    // The size of the first block's tab strip; without blocks the interface text height plus 5
    // both ways. The thumbnails bar takes its minimum size from it.
    SIZE GetTabStripSize() const;
    // The palette's toolbar images, made on first use at the interface scale: the strip of that
    // scale at 1.0 and 2.0, the small strip scaled to the cell size at any other.
    CImageList& GetImageList();
    // Paints the part of `rect` (client coordinates) that no block covers: the band continuing
    // the tab strips, the face colour beyond it. `block` may be null.
    void PaintBackground(CDC& dc, const CRect& rect, CThmbStudyInfo* block);

    // --- Layout and hit tests ----------------------------------------------------------------------
    // Places the active scroll bar, lays every block out one after the other along the axis and
    // sets the scroll range; the layout is current afterwards.
    void RecalcLayout();
    // The first block whose header (or, on expanded blocks, whole rectangle with `wholeBlock` or
    // visible grids area with `body`) holds the content point; null when none. The two flags are
    // those of the last block tried.
    CThmbStudyInfo* HitTestBlock(CPoint content, bool wholeBlock, bool body, bool& overReports, bool& overSignatures);
    // The bar of the axis shows while there is a block, the other hides.
    void UpdateScrollBarVisibility();

    // --- Painting and load progress --------------------------------------------------------------
    // The timer that takes the load progress, running from the create to the destroy handler.
    static constexpr UINT_PTR kProgressTimerId = 1;
    static constexpr UINT kProgressTimerPeriod = 100;
    // Milliseconds of the system's tick counter, or of a test's clock.
    using TickCounter = std::function<std::uint32_t()>;
    // Paints the blocks in view and hides the child windows of the others, records the anchor,
    // keeps the waiting animation running while a header shows its picture or loading is
    // pending, and says that no images are loaded while there is no block.
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    // The palette's timer: pending series grids move into place, then the load progress.
    void OnTimer(UINT_PTR id);
    // On the loading thread: keeps the report of an open study for the next timer tick.
    void OnStudyLoadProgress(const StudyLoadProgress& report);
    // Turns the reports kept since the last tick into progress rows, waiting states and
    // refreshes of the blocks.
    void ProcessLoadProgress();
    void OnSignatureVerificationDone();
    // Re-reads every block's series and makes and updates the blocks of all open studies.
    void UpdateStudies(bool reveal);
    // The same for one study; nothing when it is no longer open.
    void UpdateStudy(const StudyPtr& study);
    // Removes the block of the study with the UID, or every block for an empty UID.
    bool RemoveStudy(const std::string& studyInstanceUid = {});
    // Drops the pending block updates of the study of kind `kind` (0: every kind).
    void RemovePendingUpdates(const std::string& studyInstanceUid, std::int32_t kind);
    // Adds the update unless an equal one waits.
    void AddPendingUpdate(const PendingBlockUpdate& update);
    // Every block redraws its grids and tab strip.
    virtual void RedrawAllBlocks();
    // The measurements or measured values of the blocks' studies changed: an annotations filter
    // left without annotations goes off, every block's grids are rebuilt and redrawn.
    virtual void OnMeasurementsChanged(UINT_PTR first, UINT_PTR second);
    // The first block of the series' study that can show it redraws.
    virtual void RedrawSeries(const SeriesPtr& series);
    // The blocks filtered by the signature get a pending filter update.
    virtual void OnSignatureChanged(const SignaturePtr& signature);
    // The answer to accessibility clients: the state written by WriteState.
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT accSelect(LONG flags, VARIANT child) override;
    // Empty: the system's tick counter.
    TickCounter m_ticks;

    // --- Study blocks ---------------------------------------------------------------------------
    // The block of `study`; null when none.
    CThmbStudyInfo* FindBlock(const StudyPtr& study) const;
    // The block of `study`, made and put in study order when missing; null when it cannot be made.
    CThmbStudyInfo* GetOrCreateBlock(const StudyPtr& study);
    // Before the first block whose study the new block's study comes before; else at the end.
    void InsertBlockSorted(CThmbStudyInfo* block);
    // Makes and updates the blocks of `studies` (null: none) and lays the palette out; with
    // `reveal` a block's first new grid is shown. Never removes a block.
    void SyncBlocks(const utility::intrusive_ptr<StudiesList::_Container>& studies, bool reveal);
    // With two blocks or more: collapses every expanded block and `block`, remembering them.
    void CollapseBlocks(CThmbStudyInfo* block);
    void ClearCollapsedList();
    // With two blocks or more: expands the remembered blocks again.
    void ExpandAll();
    void ToggleExpandAll();
    void SelectAll();
    void InvertSelection();
    void DeselectAll();
    // Over the expanded blocks.
    std::uint32_t CountShownImages() const;
    std::uint32_t CountSelectedItems() const;
    // The expanded blocks' selected slices one after another; none when nothing is selected.
    std::optional<SplicedList<odm::VirtualSlice>> GetSelectedItems() const;
    // Closes the open study of `studyInstanceUid` from the palette.
    void CloseStudy(const std::string& studyInstanceUid);
    // The header hot flags and mouse-inside flag of the blocks for the client point.
    void UpdateHover(CPoint point);

    // --- Its place ------------------------------------------------------------------------------
    // The parent as a thumbnails bar; null when the palette lies elsewhere.
    CImageThumbnailsBar* GetThumbnailsBar() const;
    // Moves the palette out of its thumbnails bar into `page` (the tools panel's Thumbnails page):
    // its layout is laid out again from the first block, the bar gives it up and is marked as
    // emptied into the tools panel, and the palette takes the page's client size where it
    // stands. The caller holds the palette the bar held; null (nothing moved) without a page or
    // when the palette lies in no thumbnails bar that holds it.
    [[nodiscard]] CImageThumbnailsBar::OwnedPalette MoveToToolsPage(CWnd* page);
    // Back into the frame's main thumbnails bar, from the tools panel: the caller hands over the
    // palette it holds (the one MoveToToolsPage gave it), which the bar takes as its own, its
    // tools-panel mark cleared; the palette, laid out again, takes the size the bar gives it.
    // Handed back (nothing changed) when it is not this palette, the frame has no bar with a
    // window, or the bar holds another palette (which it would let go of).
    [[nodiscard]] CImageThumbnailsBar::OwnedPalette ReturnToBar(CImageThumbnailsBar::OwnedPalette palette);
    // The position in `menu` of the first submenu that holds `command`, or -1.
    static int FindSubmenuPosition(CMenu& menu, UINT command);
    // No more notifications, then the default close.
    void OnCloseWindow();

    // --- Accessibility --------------------------------------------------------------------------
    // "vertical" and "studySortMode" with the three study-order settings; always true.
    bool WriteState(Json::Value& state);
    // The active scroll bar, then the blocks; none without blocks.
    int GetAccessibleChildCount() override;
    CAccessibleChild* GetAccessibleChild(int index) override;

    // --- Notifications --------------------------------------------------------------------------
    const NotificationMap& GetNotificationMap() const override;
    // What the frame's active pane shows becomes m_displayedSeries; the blocks that show the old
    // or new record redraw.
    void OnUpdateDisplayedSeries(UINT_PTR first = 0, UINT_PTR second = 0);
    // Every block's count of mammography CAD reports, then a new layout.
    void OnReportsChanged(UINT_PTR first, UINT_PTR second);
    void OnIdleUpdate(UINT_PTR first, UINT_PTR second);
    void OnOptionsChanged(UINT_PTR first, UINT_PTR second);
    void OnViewTextsChanged(UINT_PTR first, UINT_PTR second);
    void OnPresentationStatesChanged(UINT_PTR first, UINT_PTR second);
    // `first` is the applied display settings of an image or a series; null: nothing.
    void OnSeriesDisplayApplied(UINT_PTR first, UINT_PTR second);

    // --- Planned loading --------------------------------------------------------------------------
    // Interface thread, but for the loader's completions, which run on the loader's threads too.
    // m_planLock (below) guards the planned tasks, the current object task, the running image
    // tasks and the members of this section marked so; it is recursive because a loader that
    // completes inside the call that started a load takes it again on the same thread. The loader
    // is started under it but never cancelled, and the writer queue is never touched while it is
    // held. A completion only records its result: on the interface thread the dispatch then goes
    // on at once (after the running one, when it came inside it); on another thread it posts
    // kPlanDispatchMessage, so that the grids' items, which only the interface thread changes,
    // are read there alone. A palette without a window has nothing to post to: its next dispatch
    // waits for the next PlanTask or DispatchPlannedTasks.
    static constexpr UINT kPlanDispatchMessage = WM_APP + 1;
    using PlannedTaskTest = std::function<bool(const PlannedTask&)>;
    // Starts the image load of a placeholder; empty: the on-demand loader's LoadImageOfOwner.
    using ImageRequester = std::function<OnDemandLoad::Image::detail::Task(
        const utility::intrusive_ptr<odm::VirtualImage_C>&, OnDemandLoad::CompletionCallback, std::int32_t)>;
    // Adds the key (block, grid, index) unless an equivalent one is planned, starts the waiting
    // animation and dispatches.
    void PlanTask(CThmbStudyInfo* block, const utility::intrusive_ptr<CThumbGrid>& grid, int index);
    // Starts the next object load when none runs and the image loads of one series when none
    // runs, all at the loader's low priority. Interface thread.
    void DispatchPlannedTasks();
    // One pass of the dispatch, under m_planLock on the interface thread.
    void DispatchOnce();
    // Drops the planned tasks the test selects and cancels their loads and stored-thumbnail writes.
    void UnplanTasks(const PlannedTaskTest& selects);
    // The grid's tasks, when it is hidden.
    void UnplanGrid(const utility::intrusive_ptr<CThumbGrid>& grid);
    // The grid's tasks whose index is not in `keep`.
    void UnplanGridExcept(const utility::intrusive_ptr<CThumbGrid>& grid, const std::set<std::uint32_t>& keep);
    // The grid's tasks whose index, compared as unsigned (-1 is the largest), is at most `low` or
    // at least `high`.
    void UnplanGridOutside(const utility::intrusive_ptr<CThumbGrid>& grid, int low, int high);
    // Stops the load animations of the block's grids, then drops the block's tasks.
    void UnplanBlock(CThmbStudyInfo* block);
    // Drops every planned load and cancels the running object and image loads.
    void CancelAllPlannedLoading();
    // Cancels all planned loading, empties the writer queue and stops the grids' load animations.
    void StopPlannedLoading();
    // The loader's completions, on any thread: an image task of the key at `place` (matched
    // whatever its rank), an object load, the load of the current image's own object. `done`
    // tells the dispatch that started the load that its handle stands for nothing any more.
    void OnImageTaskDone(const PlannedTaskPlace& place, const std::shared_ptr<std::atomic<bool>>& done);
    void OnObjectLoaded(const std::shared_ptr<std::atomic<bool>>& done);
    void OnImageObjectLoaded(const std::shared_ptr<std::atomic<bool>>& done);
    // Queues the image once for the writer, which starts on the first image; nothing once the
    // writer was stopped.
    void QueueThumbnailWrite(const ImagePtr& image);
    void CancelThumbnailWrite(const ImagePtr& image);
    // The writer thread's body: makes the stored thumbnails of the queued images, looking at the
    // stop flag at least once a second; wakes every waiter of m_writtenWake after each image.
    void ThumbnailWriterLoop();
    // Stops the writer and joins its thread when it was started and is not the calling thread.
    void StopThumbnailWriter();

    // How deep the thread that holds m_planLock is in it, and the images left for the writer:
    // they are queued once the interface thread leaves the lock; a completion on another thread
    // leaves them for the dispatch it posts, and cancel-all drops those still left. Guarded by
    // m_planLock.
    int m_planDepth = 0;
    std::vector<ImagePtr> m_writesAfterPlanLock;
    // The interface thread of the palette: the waiting animation is touched on it only.
    std::thread::id m_interfaceThread = std::this_thread::get_id();
    // The window the completions on other threads post to, taken by each dispatch and let go by
    // cancel-all (the destroy handler's among them); whether a post waits to be handled (cleared
    // by cancel-all too: a window's posts go with it); whether a dispatch runs on the interface
    // thread, and whether a completion inside it asked for another pass. Guarded by m_planLock.
    HWND m_planWindow = nullptr;
    bool m_dispatchPosted = false;
    bool m_dispatching = false;
    bool m_dispatchAgain = false;
    // The rank of each (block, grid) that has planned keys, with the number of its keys in
    // m_plannedTasks; the rank goes with the grid's last key. A new grid takes the middle rank
    // between its planned neighbours; when none is left there, every grid is ranked afresh,
    // evenly over the range and in the order they have. Guarded by m_planLock.
    struct GridPlace {
        std::uint64_t rank = 0;
        StudyPtr study;
        RecordPtr record;
        std::size_t keys = 0;
    };
    std::map<std::pair<const CThmbStudyInfo*, const CThumbGrid*>, GridPlace> m_gridPlaces;
    // The grids of image-task keys that completions on other threads took out: a grid goes
    // with its window, so its last reference is let go on the interface thread, by the next
    // dispatch or cancel-all. Guarded by m_planLock.
    std::vector<utility::intrusive_ptr<CThumbGrid>> m_gridsToRelease;
    ImageRequester m_imageRequester; // Empty: the on-demand loader.

    // --- Signature and key-object updates (CThumbnailPaletteWndSignatures.cpp) ---------------------
    // The block updates waiting for the idle pass.
    virtual void ApplyPendingUpdates();
    // The event handlers' work.
    virtual void OnSignatureFilter(const SignaturePtr& signature, bool applyNow);
    virtual void OnSignaturesDeleted(const sig::SignatureList& signatures);
    virtual void OnSignatureMerged(const SignaturePtr& signature, const sig::SignatureList& merged);
    virtual void OnKeyObjectLinksChanged(const std::vector<utility::intrusive_ptr<kos::ObjectSelection>>& selections);

    // --- Input: clicks, drags, hover relay (CThumbnailPaletteWndInput.cpp, …Drag.cpp) -----------
    // What the grids send the palette, with the grid's window as wParam and 0 as lParam: a double
    // click in the print composer frame, and the end of a gesture that clears the other grids'
    // selections (the thumbnails bar forwards the same value).
    static constexpr UINT kGridDoubleClickMessage = WM_USER + 16;
    static constexpr UINT kClearOtherSelectionsMessage = WM_USER + 29;
    // The cursors over a view while a series or key object selection is dragged from a caption
    // or tab: the drop is taken, or it is not.
    static constexpr UINT kDropCursor = 777;
    static constexpr UINT kNoDropCursor = 776;
    // Mouse moves over the palette: the drag feedback, the hover state, the tooltip relay.
    BOOL PreTranslateMessage(MSG* message) override;
    // A block's tab strip changed its tab: the block is laid out again and the tab's series armed.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMouseLeave();
    BOOL OnEraseBkgnd(HDC dc);
    LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
    void OnToolTipNeedText(UINT id, NMHDR* header, LRESULT* result);
    LRESULT OnGridDoubleClick(WPARAM grid, LPARAM);
    LRESULT OnClearOtherSelections(WPARAM grid, LPARAM);
    // The header popups of block `block` (CThumbnailPaletteWndPopups.cpp).
    void OpenReportsPopup(CThmbStudyInfo* block);
    void OpenSignaturesPopup(CThmbStudyInfo* block);
    // Starts `waiter` on a thread of its own, detached; throws std::system_error when the
    // thread cannot be started. Empty: a std::thread.
    using SignatureWaiterStarter = std::function<void(std::function<void()> waiter)>;
    SignatureWaiterStarter m_startSignatureWaiter;
    // How the signatures menu shown with the waiting picture ended: no menu was built, it was
    // closed before the work ended, the work ended (and closed it), or no waiter could start.
    enum class SignatureWaitEnd { NoMenu, Closed, Finished, NotStarted };
    SignatureWaitEnd ShowSignaturesMenuWhileWaiting(const sig::SignatureList& signatures, POINT at);
    // The waiting picture leaves the animation, and the waiter is let go.
    void DropSignatureWait();
    // The study's signatures menu, the main frame's filter signature checked; null when none.
    HMENU BuildSignaturesMenu(const sig::SignatureList& signatures, Animate::CWaiting* waiting);
    // Shown in track mode with its top right at `at` (screen), the palette its owner.
    void TrackSignaturesMenu(HMENU menu, POINT at);

    // --- Scrolling (CThumbnailPaletteWndScroll.cpp) ---------------------------------------------
    BOOL OnMouseWheel(UINT keys, short delta, CPoint point);
    void OnHScroll(UINT code, UINT position, HWND bar);
    void OnVScroll(UINT code, UINT position, HWND bar);
    // The scroll-code table of both bars; `bar` must be the palette's bar of that direction. False
    // when the bar tells no scroll information, which leaves the message unhandled.
    bool OnScroll(bool vertical, UINT code, HWND bar);
    // The content moved to `position` along the axis of `bar`, which shows it as far as its thumb
    // goes; the palette is painted again when it moved, and the hover is to be updated.
    void MoveContentTo(HWND bar, int position);

    // --- Operations for the frames, and the typed events (CThumbnailPaletteWndOperations.cpp) -----
    // Shows the record's grid (the other blocks collapsed with `collapseOthers`), scrolled into
    // view with `scroll` at the item `index` (-1: the grid itself).
    virtual void ShowObject(const RecordPtr& record, bool collapseOthers, bool scroll, int index);
    // The same for the study's block.
    void ShowStudy(const StudyPtr& study, bool collapseOthers, bool scroll);
    // Every block filters by the signature when its study holds it, else shows all.
    void ApplySignatureFilter(const SignaturePtr& signature);
    // A segment shows another series.
    virtual void OnSegmentSeriesChanged(const SeriesPtr& series);
    // Lays `block` out again after its size changed, keeping its visible end in place.
    void RelayoutBlock(CThmbStudyInfo* block);
    // Expands the blocks the last collapse-all collapsed.
    void RestoreCollapsedBlocks();
    // The key-object event always; the six signature events in the main frame only.
    void SubscribeEvents();
    // Scrolls so that the record's grid (`index` 0), or its item `index`, starts the view when
    // it lies outside the client area along the axis.
    void ScrollRecordIntoView(const RecordPtr& record, int index);
    // Sets the position into the bar of the axis (redrawing the bar with `redrawBar`) and lets the
    // scroll handler clamp and apply it: the one way the palette scrolls to a position.
    void ScrollTo(int position, bool redrawBar = false);

    // --- Context menu and display modes (CThumbnailPaletteWndContextMenu.cpp, …DisplayModes.cpp) --
    static constexpr UINT kItemMenu = 689;
    static constexpr UINT kSelectionMenu = 832;
    // The palette's context menu at `point` (client coordinates).
    void ShowContextMenu(CPoint point);
    // The blocks' image mode and display mode.
    virtual void SetImagesMode(int mode);
    virtual void SetDisplayMode(int mode);
    // The images sort mode of the block of the study with the UID.
    virtual void SetImagesSortMode(const std::string& studyInstanceUid, int mode);
    // The blocks in study order again; every block's grids in series order again.
    virtual void SortStudies();
    virtual void ResortSeries();

    // --- Members --------------------------------------------------------------------------------
    // The blocks and the palette's other concerns read and write these directly.
    utility::intrusive_ptr<Animate::Animation> m_frameAnimation; // Of the thread's main frame; may be null.
    utility::intrusive_ptr<Animate::CWaiting> m_waiting;
    utility::intrusive_ptr<Animate::CWaiting> m_signatureWaitClient;
    utility::intrusive_ptr<Animate::Animation> m_signatureWaitAnimation;
    std::uint32_t m_timerId = 0;
    // The frame window of the creating interface thread; null outside a frame. The frame
    // outlives its palettes.
    CGenericFrameWnd* m_frame = nullptr;
    CQueueManager* m_queueManager = nullptr; // The main frame's; it outlives every palette.
    BlockList m_blocks;                      // In display order; ended by DestroyBlock.
    // The control the blocks are given: the palette's own (m_tooltipWindow) from the first create
    // handler on, null before; its window goes with the palette's, the object with the palette.
    CToolTipCtrl* m_tooltipCtrl = nullptr;
    bool m_mainPalette = false;
    std::int32_t m_scrollPos = 0; // Along the arrangement, in pixels.
    bool m_vertical = false;      // The constructor makes it true.
    // Block positions must be recomputed before the next paint or hit test.
    bool m_layoutStale = true;
    bool m_hoverStale = false;
    std::unique_ptr<CFont> m_headerFont; // Null when it could not be made.
    // The grid record of what the active view shows; null when none.
    RecordPtr m_displayedSeries;
    CBitmap m_bitmap;
    bool m_dragging = false;
    HWND m_popupMenuWnd = nullptr;
    CImageList m_imageList; // Made by GetImageList.
    CThumbnailsScrollBar m_vScrollBar;
    CThumbnailsScrollBar m_hScrollBar;
    bool m_buttonDown = false;
    CPoint m_buttonDownPoint;
    CThmbStudyInfo* m_lastClickedBlock = nullptr; // One of m_blocks, cleared when it goes.
    std::list<CThmbStudyInfo*> m_collapsedBlocks; // Of m_blocks.
    std::uint64_t m_progressWindowId = 0;
    std::recursive_mutex m_progressLock; // Guards m_loadProgress and m_loadedStudies.
    std::map<StudyPtr, LoadProgressRecord> m_loadProgress;
    std::set<StudyPtr> m_loadedStudies;
    bool m_showLoadProgress = false;
    std::uint32_t m_lastProgressTick = 0; // Milliseconds.
    std::int32_t m_anchorOffset = 0;
    StudyPtr m_anchorStudy; // The block at the start of the visible area; null when none.
    // Planned loading: the lock guards the three members above it.
    std::set<PlannedTask, std::less<>> m_plannedTasks;
    CurrentObjectTask m_currentObjectTask;
    std::map<PlannedTask, OnDemandLoad::Image::detail::Task, std::less<>> m_imageTasks;
    std::recursive_mutex m_planLock;
    // The stored-thumbnail writer: the mutex guards the thread, the queue and its index.
    std::mutex m_writerMutex;
    std::thread m_writerThread; // Not started until a first write; joined by the destroy handler.
    std::condition_variable m_writerWake; // The writer's own: the queue or the stop changed.
    // Whoever waits for the writer's work: notified after each image it made.
    std::condition_variable m_writtenWake;
    std::list<ImagePtr> m_writerQueue;
    std::map<ImagePtr, std::list<ImagePtr>::iterator> m_writerIndex;
    std::atomic<bool> m_writerStop{false};
    std::uint64_t m_imagesWritten = 0; // By the writer thread, under the mutex.
    std::set<PendingBlockUpdate> m_pendingUpdates;
    // Shared with the on-demand signature waiter, which sets it on its own thread.
    std::shared_ptr<std::atomic<bool>> m_signatureWaitDone;

protected:
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    // kPlanDispatchMessage: the dispatch that a completion on another thread asked for.
    LRESULT OnPlanDispatch(WPARAM, LPARAM);

private:
    // How far the band beside `block` reaches across the arrangement: the thickness of its tab
    // strip while it shows one, else the interface text height and 5.
    int TabBandExtent(CThmbStudyInfo* block) const;
    // A selection command on every expanded block.
    void ApplySelectionToExpanded(bool invert, bool select);
    CThumbnailsScrollBar& ActiveScrollBar() { return m_vertical ? m_vScrollBar : m_hScrollBar; }
    // The vertical bar's width in pixels, scaled with the interface: the layout pass gives the bar
    // this width and the content stops where it begins.
    static int VerticalBarWidth();

    // Bound to the palette's thread, in this order; their calls go to the members above.
    SignatureFilterHandler m_signatureFilterHandler;
    SignatureAddedHandler m_signatureAddedHandler;
    SignatureDeletedHandler m_signatureDeletedHandler;
    SignatureMergedHandler m_signatureMergedHandler;
    SignatureModifiedHandler m_signatureModifiedHandler;
    SignatureStateChangedHandler m_signatureStateChangedHandler;
    KOSObjectLinkChangedHandler m_keyObjectLinkChangedHandler;
    // The tooltip control's object, kept for the palette's life; its window lives from the create
    // to the destroy handler.
    std::unique_ptr<CToolTipCtrl> m_tooltipWindow;

    // --- Input's own steps (CThumbnailPaletteWndInput.cpp, …Drag.cpp) ---------------------------
    // A press at the client point on the caption of a series or key object selection arms its
    // drag; false when no caption there can be dragged.
    bool ArmCaptionDrag(CPoint point);
    // The payload is the series (with the series-only item a view's drop reads), or the
    // selection with its study (with the selection's item); the mouse is captured at `screen`.
    void ArmSeriesDrag(const SeriesPtr& series, CPoint screen);
    void ArmKeyObjectDrag(const utility::intrusive_ptr<kos::ObjectSelection>& selection, const StudyPtr& study,
                          CPoint screen);
    // The dragged series or key object selection onto the films of the print composer frame.
    void DropOnPrintComposer();
    // The series' virtual images fetched, behind a progress dialog, before its images are
    // printed (CThumbnailPaletteWndPrintFetch.cpp).
    void FetchSeriesForPrint(const SeriesPtr& series);
    // Whether a view under the screen point takes what is dragged.
    bool AcceptsDropAt(CPoint screen) const;

    // --- Pending updates' own steps (CThumbnailPaletteWndSignatures.cpp) -------------------------
protected:
    // The two block calls by which signature and key-object updates reach a block; a test's
    // palette watches them.
    virtual void ApplyBlockSignatureFilter(CThmbStudyInfo& block, const SignaturePtr& signature);
    virtual void SyncBlockWithSeries(CThmbStudyInfo& block, const SplicedList<SeriesPtr>& series);
};
