#pragma once
// One study in the thumbnail palette: a hidden child window of the palette that holds the study,
// the grid windows showing its series, waveforms, key object selections and signed objects, the
// texts and rectangles of its header, its display and sort modes, its loading progress and its
// one tooltip. The palette lays out and paints the blocks; the block's own window only carries
// accessibility and the palette's control colours.
//
// Interface thread of the palette: everything but the two members guarded below runs there, the
// study-event handlers included (they are delivered on the thread that made the block).
#include "app/automation/CAccessibleWnd.h"
#include "app/notify/CNotificationTarget.h"
#include "core/events/SplicedList.h"
#include "core/events/counted_base.h"
#include "core/events/handler_pack.h"
#include "core/events/intrusive_ptr.h"
#include "platform/gdi/LogFont.h"
#include "platform/mfc/core/CFont.h"
#include "platform/mfc/core/CWnd.h"
#include "studies/Study_C.h"
#include "thumbnails/model/CToolTipInfo.h"
#include "thumbnails/windows/CThumbnailsTabCtrl.h"
#include "ui/controls/CSkinnedControlColors.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CAccessibleChild;
class CDC;
class CJob;
class CThumbGrid;
class CThumbGridInfo;
class CThumbItemInfo;
class CThumbnailPaletteWnd;
class CToolTipCtrl;
class Slice_C;
struct GridMatch;

namespace Animate {
class CWaiting;
}

namespace Json {
class Value;
}

namespace kos {
class ObjectSelection;
}

namespace odm {
class SeriesBase_C;
class VirtualSlice;
}

namespace sig {
class Signature;
}

class CThmbStudyInfo : public CAccessibleWnd<CWnd>,
                       public CSkinnedControlColors,
                       public CNotificationTarget,
                       public counted_base<CThmbStudyInfo>,
                       public events::handler_pack {
public:
    using CToolTipInfo = thumbnails::CToolTipInfo;
    using GridPtr = utility::intrusive_ptr<CThumbGrid>;
    using GridList = std::vector<GridPtr>;
    using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
    using StudyPtr = utility::intrusive_ptr<Study_C>;

    // The block window's control identifier among the palette's children.
    static constexpr UINT kBlockControlId = 111;
    // WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN: made hidden, the palette shows what it paints.
    static constexpr DWORD kBlockStyle = 0x46000000;

    // Display modes of a block; kSignatureMode only as the effective mode.
    static constexpr std::int32_t kTabbedMode = 0;
    static constexpr std::int32_t kSeparatedMode = 1;
    static constexpr std::int32_t kAllMode = 2;
    static constexpr std::int32_t kSignatureMode = 3;

    // Makes a block of `palette` with its hidden window and registers it for notifications. The
    // block is returned also when its window cannot be made. The palette keeps it and ends it with
    // DestroyBlock. `study` may be null (a block without texts, subscriptions or study grids).
    static CThmbStudyInfo* CreateBlock(StudyPtr study, CThumbnailPaletteWnd* palette, CToolTipCtrl* tooltipCtrl);

    CThmbStudyInfo(const CThmbStudyInfo&) = delete;
    CThmbStudyInfo& operator=(const CThmbStudyInfo&) = delete;

    // Ends the block's activity: no more study events, no tooltip, no tab window, every grid
    // closed and let go. Running it again finds nothing to do.
    void DestroyGrids();
    // Destroys the header icon and the block window, then deletes the block.
    void DestroyBlock();

    // Drops the pack's subscriptions, then subscribes the three study-event handlers to the
    // block's study (none without a study).
    void Subscribe() override { SubscribeStudyEvents(); }
    void SubscribeStudyEvents();

    // The effective display mode: kSignatureMode while a signature filter is set; Separated in
    // place of Tabbed while the block holds a single image or a single grid and the
    // "ThumbnailsSingleMode" setting is on; else the preferred m_seriesDisplayMode.
    std::int32_t GetSeriesDisplayMode() const;
    // The grids shown: the signature grids in signature mode, else the base grids.
    std::int32_t CountShownGrids() const;
    // Whether the study has linked measurements (those on MPR planes only outside the print
    // composer's frame); false without a study and in signature mode.
    bool HasAnnotations() const;
    // The fonts of the grid labels: the global regular and bold fonts, in a vertical palette the
    // block's copies of them turned by 90 degrees, since there the labels run down the narrow
    // strip beside each grid. Both stay owned by their holders.
    void GetHeaderFonts(CFont*& normal, CFont*& bold);

    // The study events: a virtual series that changed waits in m_updatedVirtualSeries for the
    // block's timer step; a replaced virtual image or a new image marks the image counts stale.
    void OnVirtualSeriesUpdated(const SeriesPtr& series);
    void OnVirtualImageReplaced();
    void OnNewImageAdded(const utility::intrusive_ptr<Slice_C>& slice);
    // The application look changed: the header icon is made again at the next paint.
    void OnApplicationLookChanged(UINT_PTR first, UINT_PTR second);

    // The tab strip's window as a hidden child of the palette, then the study subscriptions;
    // false (nothing subscribed) without a palette window or when the strip cannot be made.
    bool CreateTabControl();

    // --- The colours the block's controls paint on: the global bar face.
    COLORREF GetBackgroundColor(CWnd* control) override;
    HBRUSH GetBackgroundBrush(CWnd* control) override;

    // --- Accessibility: the tab strip (in Tabbed and signature mode), then the shown grids.
    int GetAccessibleChildCount() override;
    CAccessibleChild* GetAccessibleChild(int index) override;

    const NotificationMap& GetNotificationMap() const override;

    // --- The grids of the block ----------------------------------------------------------------
    // The series grid of `series`: made when missing (the new grid), rebuilt when present (null).
    // A series whose first image is an intensity-projection capture gets no grid; its images
    // sort mode is taken all the same.
    GridPtr UpdateSeriesGrid(const SeriesPtr& series);
    // The waveforms grid, made or rebuilt in the same way; null without a study or waveforms.
    GridPtr UpdateWaveformsGrid();
    // A key-object grid per key object selection of the study, made or rebuilt; the last grid
    // made, or null.
    GridPtr UpdateKeyObjectGrids();
    // Drops the grids that have no record any more, keeping the order of the others.
    void RemoveClosedGrids();
    // Stops the load animation of every grid.
    void StopGridAnimations();

    // The tests by which the block chooses grids; a null grid or one without a record passes
    // none.
    using GridPredicate = std::function<bool(const GridPtr&)>;
    // Series, waveforms or key-object grid with no sub-kind.
    static const GridPredicate isBaseType;
    // A grid of signature mode (sub-kind 1, 2 or 3).
    static const GridPredicate isSigType;
    // The annotations grid (kind 2, no sub-kind).
    static const GridPredicate isAnnotations;
    // The grids of All mode: the all-images grid and the key-object grids (no sub-kind).
    static GridPredicate AllModePredicate();
    // A base grid, of `record` when one is given.
    static GridPredicate BasePredicateFor(utility::intrusive_ptr<CThumbGridInfo> record);
    // A signature grid, of `record` when one is given.
    static GridPredicate SignaturePredicateFor(utility::intrusive_ptr<CThumbGridInfo> record);
    // A grid of that kind without sub-kind; false for a null or closed grid.
    static bool IsGridOfKind(const GridPtr& grid, std::int32_t kind);
    // The grid's record; null for a null or closed grid.
    static const CThumbGridInfo* RecordOf(const CThumbGrid* grid);

    // Grid views: the grids of m_grids in list order that pass each test.
    GridList BaseGrids() const;
    GridList KeyObjectGrids() const;
    GridList SignatureGrids() const;
    GridList GridsExcept(const CThumbGrid* grid) const;
    GridList KeyObjectGridsExcept(HWND window) const;
    GridList BaseGridsExcept(HWND window) const;
    GridList GridsWhere(const std::function<bool(const GridPtr&)>& predicate) const;

    // Searches of m_grids: the first grid that passes, or m_grids.end().
    GridList::iterator FindAllImagesGrid();
    GridList::iterator FindAnnotationsGrid();
    GridList::iterator FindFirstSignatureGrid();
    // Where a grid of `record` enters: before the first grid whose record comes after it.
    GridList::iterator FindInsertionPlace(const CThumbGridInfo& record);
    // The first grid in list order that `match` matches; null when none does.
    GridPtr FindGrid(const GridMatch& match) const;
    // Puts a new grid into m_grids by the grid order of its record.
    void InsertGrid(const GridPtr& grid);

    std::int32_t CountBaseGrids() const;
    std::int32_t CountSignatureGrids() const;

    // One item per slice of the selection, in the slices' order: an empty item for an empty
    // slice, else a key-object item of the slice's image or virtual image; each virtual image
    // adds 1 to `virtualImageCount`.
    void KeyObjectItems(const utility::intrusive_ptr<kos::ObjectSelection>& selection,
                        const SplicedList<odm::VirtualSlice>& slices, std::vector<CThumbItemInfo>& items,
                        std::int32_t& virtualImageCount);

    // --- Item lists -----------------------------------------------------------------------------
    using RecordPtr = utility::intrusive_ptr<CThumbGridInfo>;
    using ItemList = std::vector<CThumbItemInfo>;
    using GroupEnds = std::list<int>;

    // The filter is on while set and no signature filter is.
    bool IsAnnotationsFilterOn() const;
    // Rebuilds the items of `grid`, or of every grid the display mode shows (null), hands them to
    // the grids and lays the palette out again when the shown grids changed.
    void RebuildGridItems(const GridPtr& grid);
    // Fills `items` and `groupEnds` for `grid` (null: the mode's whole list) by the filter and
    // the effective display mode; both keep their content when nothing is built.
    void BuildItems(const GridPtr& grid, ItemList& items, GroupEnds& groupEnds);
    // Redraws the grids the filter or mode shows, only those of `record` when one is given.
    void RedrawGrids(const RecordPtr& record);
    // Every shown grid and the tab strip.
    void RedrawAll();
    bool HasGridFor(const RecordPtr& record) const;
    bool HasWaveformGrid() const;
    bool HasKeyObjectGrid() const;
    bool HasKeyObjectGridFor(const utility::intrusive_ptr<kos::ObjectSelection>& selection) const;
    bool HasGridWindow(HWND window) const;
    // A tab for the grid's record (in signature mode only for signature records).
    void AddGridTab(const RecordPtr& record);
    // Selects a base grid's tab and rebuilds its items.
    void ShowGrid(const GridPtr& grid);
    // The caller rebuilds and lays out after each of these.
    void SetAnnotationsFilter(bool on);
    void SetImageMode(std::int32_t mode);
    void SetDisplayMode(std::int32_t mode);
    // Sorts the grids by their records again, keeping the selected tab.
    void ResortGrids();
    void SetImagesSortMode(std::int32_t mode);

    // Whether the key-object grids come before the all-images grid in All mode: the setting
    // "ThumbnailsKOTabFirst" is on and the block has a key-object grid.
    bool KeyObjectsFirst() const;

    // --- Layout ---------------------------------------------------------------------------------
    // Lays the block out at `origin` (palette content) with the palette's text line height: the
    // header band and its rows, the tab strip, the rectangles of the grids the block shows and
    // the block's whole extent; the grids just laid out redraw.
    void Layout(POINT origin, std::int32_t lineHeight);
    // Whether the grid gets a header strip above (or beside) its cells.
    bool GridShowsHeader(const GridPtr& grid) const;
    // Lays one grid out at the far edge of m_rcGrids across `crossExtent`: its cells in `cells`,
    // its header strip in `caption` when it shows one (else `caption` stays as given).
    void PlaceGrid(const GridPtr& grid, std::int32_t crossExtent, RECT& caption, RECT& cells);
    // The row's rectangle has at least one pixel both ways.
    bool HasReportsRow() const;
    bool HasSignaturesRow() const;
    bool HasProgressRow() const;
    // Moves `window` to `rect` shifted by the origin and the palette's scroll offset (palette
    // client coordinates), on top and shown, and repaints it at once; nothing when it already
    // lies there visible, or without a window.
    void PlaceChildWindow(CWnd* window, const RECT& rect);
    // Hides a visible grid window and drops the palette's planned loads of it.
    void HideGrid(const GridPtr& grid);
    // The tab strip, then every grid.
    void HideAll();
    // The caller lays the palette out again.
    void SetExpanded(bool expanded);

    // --- Painting -------------------------------------------------------------------------------
    // Paints the block into the palette's `dc` (palette coordinates): the grids' background,
    // header strips and labels, the placement of the shown grid windows and the tab strip, then
    // the study header. `font` is the palette's header font; `waiting` its load animation, let go
    // when done.
    void Paint(CDC& dc, CFont* font, utility::intrusive_ptr<Animate::CWaiting> waiting);
    // How far the header band is moved to stay in view while the block's start is scrolled out:
    // along the palette's axis.
    POINT GetHeaderShift() const;
    // The header rectangles with the header shift, in block coordinates.
    RECT GetHeaderBandRect() const;
    RECT GetStudyHeaderRect() const;
    RECT GetReportsRowRect() const;
    RECT GetSignaturesRowRect() const;
    RECT GetProgressRowRect() const;
    // The part of a content area (block coordinates) in view, moved by the header shift; `cut`
    // is how much of its start lies under the header or before the view.
    RECT ClipToView(const RECT& rect, std::int32_t& cut) const;
    RECT GetVisibleGridsArea(std::int32_t& cut) const;
    RECT GetVisibleTabStrip(std::int32_t& cut) const;
    // A rectangle of the grids area moved to where that area is seen, cut at its ends.
    RECT ClipToGridsArea(const RECT& rect, std::int32_t& cut) const;
    // A grid's header strip, body and label as seen; all zero (cut 0) without an entry.
    RECT GetGridHeaderRect(const GridPtr& grid, std::int32_t& cut) const;
    RECT GetGridBodyRect(const GridPtr& grid, std::int32_t& cut) const;
    RECT GetGridLabelRect(const GridPtr& grid, std::int32_t& cut) const;
    // The tab strip's size for the layout; turns the strip's window to the palette's
    // orientation first.
    RECT GetTabStripRect();
    // The same rectangles in palette client coordinates, or screen coordinates with `screen`.
    RECT GetHeaderRectInPalette(bool screen, bool studyHeader) const;
    RECT GetReportsRowInPalette(bool screen, bool scroll) const;
    RECT GetSignaturesRowInPalette(bool screen, bool scroll) const;
    RECT GetProgressRowInPalette(bool screen) const;
    RECT GetBlockRectInPalette(bool screen) const;
    RECT GetGridHeaderRectInPalette(const GridPtr& grid, bool screen) const;
    RECT GetGridBodyRectInPalette(const GridPtr& grid, bool screen) const;
    // A rectangle of the palette's client area on screen, mirrored when the palette lays out right
    // to left; unchanged without a palette window. Every screen rectangle the block and its grids
    // report goes through here, so that they agree with one another.
    RECT GetPaletteRectOnScreen(const RECT& client) const;
    // The two lines of a grid's header strip; both empty when it shows none.
    void GetGridHeaderLines(const GridPtr& grid, std::wstring& first, std::wstring& second) const;
    // The header strip's extent along the axis; 0 when the grid has none.
    std::int32_t GetGridHeaderHeight(const GridPtr& grid) const;

    // --- Header painting ------------------------------------------------------------------------
    // Paints the header band through one off-screen buffer; records m_rcHeaderImage.
    virtual void DrawHeader(CDC& dc, CFont* font, utility::intrusive_ptr<Animate::CWaiting> waiting);
    // The study lines, the row words and images and the glyphs over `band` (palette coordinates).
    void DrawHeaderTexts(CDC& dc, CFont* font, const RECT& band);
    // One row's word and image.
    void DrawHeaderRowLabel(CDC& dc, const std::wstring& text, std::int32_t imageIndex, const RECT& row, bool vertical);
    // Fills a row and its separator line; `row` grows by that line, `remaining` ends before it.
    void DrawHeaderRowBackground(CDC& dc, RECT& row, RECT& remaining, bool hot, COLORREF hotBackground,
                                 COLORREF hotRowBackground, COLORREF background, COLORREF separator);
    void DrawProgressRow(CDC& dc, CFont* font, const RECT& row);
    // The annotations filter box at the study lines' corner, in palette or screen coordinates.
    RECT GetAnnotationsBoxRect(bool screen) const;
    void DrawAnnotationsBox(CDC& dc, bool on);
    void DrawAnnotationsFrame(CDC& dc, const RECT& band);
    // The position of `commandId` among the commands of toolbar resource `toolbarId`; -1 when the
    // toolbar or the command is missing.
    static std::int32_t GetToolbarImageIndex(UINT toolbarId, UINT commandId);

    // --- Queries --------------------------------------------------------------------------------
    // Over the grids the block shows now (0 in signature mode).
    std::uint32_t CountSelectedItems() const;
    std::uint32_t CountShownImages() const;
    // The virtual slices of the selected items of the shown grids; none when no grid is shown.
    std::optional<SplicedList<odm::VirtualSlice>> GetSelectedSlices() const;
    void AppendSelectedItems(std::vector<CThumbItemInfo>& items) const;
    // The first item under the screen point in a visible grid; an empty item when none.
    CThumbItemInfo GetItemAtScreenPoint(POINT screen) const;
    // The grid whose header strip (as laid out) or label holds the screen point; null when none.
    GridPtr GetGridAtScreenPoint(POINT screen) const;
    GridPtr FindGridForRecord(const RecordPtr& record) const;
    SeriesPtr GetCurrentTabSeries() const;
    SeriesPtr GetSeriesOfGrid(const GridPtr& grid) const;
    void Expand();

private:
    // Who asks for the grids the block shows now. The counts look beneath the annotations filter
    // at what the mode shows, and signature mode shows them nothing; the slices follow the
    // filter; the items follow it too and reach the signature grids; a selection command looks
    // beneath the filter and reaches the signature grids.
    enum class ShownGridsFor { Counts, Slices, Items, Selection };
    // The shown grids for that question, in list order.
    GridList GetShownGrids(ShownGridsFor question) const;

public:
    // --- Hover and selection --------------------------------------------------------------------
    // Whether the point (palette content) lies in the header band, else in the block (with
    // `wholeBlock`) or its visible grids area (with `gridsArea`); also whether it lies on the
    // reports row and on the signatures row.
    bool HitTestHeader(POINT point, bool wholeBlock, bool gridsArea, bool& overReports, bool& overSignatures) const;
    void SetHeaderHot(bool on);
    void SetReportsHot(bool on);
    void SetSignaturesHot(bool on);
    void SetMouseInside(bool on);
    // Select all, invert or clear in the shown grids but the one of `excepted`.
    void ApplySelection(bool invert, bool select, HWND excepted);

    // --- Loading state --------------------------------------------------------------------------
    // While loading starts, the progress row shows the waiting text.
    void SetWaiting(bool on);
    void SetProgressFlag(bool on);
    // The palette's timer asks for these (CThmbStudyInfoBackground.cpp). The image counts
    // (loaded, all) over the study's series, cached until an event marks them stale.
    std::pair<std::int32_t, std::int32_t> GetLoadingCounts();
    // Whether the progress row's need changed, and whether the counts were recomputed.
    std::pair<bool, bool> CheckLoadingCounts(bool force);
    // The series grids of the updated virtual series moved to their place in the series order.
    void ProcessPendingSeries();
    // The loading job's progress for the row; true: repaint the row now.
    bool UpdateProgress(const utility::intrusive_ptr<CJob>& job);
    // Whether the study's transfer counts changed since the last call.
    bool StudyTransferChanged();

    // --- Synchronisation and signature filter (CThmbStudyInfoSync.cpp) ---------------------------
    // Drops the base grids whose series, waveforms or key object selection left the study;
    // `series`: the study's sorted series. True when the block shows no grid any more.
    bool SyncWithSeries(const SeriesDict_C::SeriesList& series);
    // Enters, refreshes or leaves signature mode (a signature only under the main frame); the
    // grid the palette brings into view, or null.
    GridPtr SetSignatureFilter(utility::intrusive_ptr<sig::Signature> signature);

    // --- Signature grids (CThmbStudyInfoSignatureGrids.cpp) -------------------------------------
    // Rebuilds the signature grids from the study's entries for the filter signature, reusing
    // those that exist and closing those no longer needed; `out` is set to null. A null list has
    // no entries.
    void BuildSignatureGrids(GridPtr& out, const StudyPtr& study, const Study_C::SignatureList* list);
    // The grid record of the group that `entry` begins.
    static RecordPtr MakeSignatureGridRecord(const StudyPtr& study, const Study_C::SignatureObject& entry);
    // Whether two entries of the list belong to one group.
    static bool SameSignatureGroup(const Study_C::SignatureObject& a, const Study_C::SignatureObject& b);

    // --- Tooltips (CThmbStudyInfoTooltips.cpp) --------------------------------------------------
    // Chooses, shows or hides the block's one tooltip for the point (palette client coordinates).
    void UpdateTooltip(POINT point);

    // --- State description and accessibility (CThmbStudyInfoState.cpp, CThmbStudyInfoAccess.cpp)
    // Sets the block's state in `state` (members of the same name replaced); true.
    bool WriteState(Json::Value& state);
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic) override;
    HRESULT get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT get_accFocus(VARIANT* child) override;
    HRESULT get_accSelection(VARIANT* children) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accSelect(LONG flags, VARIANT child) override;
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
    HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT accHitTest(LONG x, LONG y, VARIANT* child) override;
    HRESULT accDoDefaultAction(VARIANT child) override;

    // --- Members --------------------------------------------------------------------------------
    // The palette and the block's other concerns read and write these directly.
    GridList m_grids;                // In display order.
    CThumbnailPaletteWnd* m_palette; // The palette owns the block and destroys it first.
    CThumbnailsTabCtrl m_tabs;       // Its window is a child of the palette.
    bool m_annotationsFilter = false;
    std::int32_t m_imagesDisplayMode = 1; // Which frames of a series the grids show.
    std::int32_t m_seriesDisplayMode = 0; // The preferred display mode.
    bool m_showSeriesInfo = false;        // Taken from the setting at each layout.
    HICON m_headerIcon = nullptr;         // Owned; made at first paint of a key-object label.
    std::int32_t m_lineHeight = 0;        // The palette's text line height at the last layout.
    POINT m_origin{};                     // The block's place in the palette's scrolled content.
    // Relative to m_origin.
    RECT m_rcBlock{};
    RECT m_rcHeaderBand{};
    RECT m_rcStudyHeader{};
    RECT m_rcReportsHeader{};
    RECT m_rcSignaturesHeader{};
    RECT m_rcProgress{};
    RECT m_rcTabs{};
    std::map<GridPtr, RECT> m_gridCaptionRects; // Rebuilt at each layout.
    std::map<GridPtr, RECT> m_gridRects;        // Rebuilt at each layout.
    RECT m_rcGrids{};
    std::int32_t m_imagesSortMode = 0; // Of the study's series; bit 0 reverses.
    bool m_expanded = true;
    bool m_hotStudyHeader = false;
    bool m_hotReportsHeader = false;
    bool m_hotSignaturesHeader = false;
    bool m_mouseInside = false;
    std::wstring m_studyName;
    std::wstring m_studyDateTime; // Empty when the study date is not wholly known.
    StudyPtr m_study;
    bool m_singleImageSeries = true; // No grid has turned out to hold more than one item yet.
    bool m_singleSeries = false;     // Exactly one grid was shown after a grid was added.
    CToolTipInfo m_toolTip;
    std::uint64_t m_reportsCount = 0;
    bool m_showLoadProgress = false;
    bool m_loading = false;
    std::pair<std::uint64_t, std::uint64_t> m_lastLoadState{};
    std::int32_t m_progressLow = 0;
    std::int32_t m_progressHigh = 0;
    std::int32_t m_progressPos = 0;
    std::wstring m_progressText;
    std::optional<std::pair<std::int32_t, std::int32_t>> m_imageCounts; // (loaded, all)
    std::atomic<bool> m_countsChanged{false}; // Set by the study events, taken by the count refresh.
    LOGFONTW m_lfVertical{};                  // What m_fontVertical was made from.
    CFont m_fontVertical;
    LOGFONTW m_lfVerticalBold{};
    CFont m_fontVerticalBold;
    utility::intrusive_ptr<sig::Signature> m_signatureFilter; // Set in signature mode.
    utility::intrusive_ptr<sig::Signature> m_lastSignature;   // Of the signature grids last built.
    std::int32_t m_lastSignatureState = -1;
    std::mutex m_updateLock; // Guards m_updatedVirtualSeries.
    std::set<SeriesPtr> m_updatedVirtualSeries;
    RECT m_rcHeaderImage{}; // Zero width while no header picture is shown.

protected:
    // Only CreateBlock makes blocks, and only DestroyBlock (or the last reference) deletes them.
    CThmbStudyInfo(StudyPtr study, CThumbnailPaletteWnd* palette, CToolTipCtrl* tooltipCtrl);
    ~CThmbStudyInfo() override;

private:
    // --- Layout's own steps.
    // The grids that pass `take`, stacked in list order from `start` across `crossExtent`.
    void LayoutGridsWhere(const GridPredicate& take, const RECT& start, std::int32_t crossExtent);
    void LayoutSeparatedGrids(const RECT& start, std::int32_t crossExtent);
    void LayoutKeyObjectGrids(const RECT& start, std::int32_t crossExtent);
    void LayoutValidSignatureGrids(const RECT& start, std::int32_t crossExtent);
    void LayoutFailedSignatureGrids(const RECT& start, std::int32_t crossExtent);
    void LayoutNotSignedGrids(const RECT& start, std::int32_t crossExtent);
    // The grid's cells laid out from the far edge of m_rcGrids, without a header strip.
    void PlaceCells(const GridPtr& grid, RECT& cells) const;
    // PlaceGrid, then RecordGrid.
    void StackGrid(const GridPtr& grid, std::int32_t crossExtent);
    // m_rcGrids grows by both; the maps take them unless they hold the grid already.
    void RecordGrid(const GridPtr& grid, const RECT& caption, const RECT& cells);
    // A block rectangle in palette client coordinates (with the scroll offset when `scroll`), or
    // in screen coordinates with `screen`.
    RECT ToPalette(RECT rect, bool screen, bool scroll) const;

    // --- Painting's own steps; `offset` moves block coordinates to palette coordinates.
    void DrawGridsWhere(const GridPredicate& take, CDC& dc, CFont* font, POINT offset);
    void DrawSeparatedGrids(CDC& dc, CFont* font, POINT offset);
    void DrawKeyObjectGrids(CDC& dc, CFont* font, POINT offset);
    void DrawValidSignatureGrids(CDC& dc, CFont* font, POINT offset);
    void DrawFailedSignatureGrids(CDC& dc, CFont* font, POINT offset);
    void DrawNotSignedGrids(CDC& dc, CFont* font, POINT offset);
    void DrawAllModeGrids(CDC& dc, CFont* font, POINT offset);
    void FillBodyBackground(CDC& dc, POINT offset);
    void PlaceGridWindow(CDC& dc, const GridPtr& grid, const RECT& body, std::int32_t cut, POINT offset);
    void DrawGridHeader(CDC& dc, const GridPtr& grid, const RECT& header, std::int32_t cut, CFont* font, POINT offset);
    void DrawGridLabel(CDC& dc, const GridPtr& grid, const RECT& label, CFont* normal, CFont* bold, POINT offset);
    // Gives the tab strip's window TCS_VERTICAL in a vertical palette and takes it away in a
    // horizontal one.
    void TurnTabStrip();
    // The tab strip where it is seen, or hidden when none of it is.
    void PlaceTabStrip();
    void HideTabStrip();
    // The grid's header strip when it shows one and it is in view, then its window at its body.
    void DrawGridAndHeader(CDC& dc, const GridPtr& grid, CFont* font, POINT offset);

    // The annotated images and the measurements on planes of the series grids, each image and
    // the plane measurements of each series a group.
    void AppendAnnotatedItems(ItemList& items, GroupEnds& groupEnds);
    // The key-object grid's items in the key-object order, then the closing item when the
    // selection references more objects than its slices made virtual images.
    void AppendKeyObjectItems(const GridPtr& grid, ItemList& items);

    using VirtualSeriesHandler = decltype(Study_C::VirtualSeriesUpdated)::handler_type;
    using VirtualImageHandler = decltype(Study_C::VirtualImageReplaced)::handler_type;
    using NewImageHandler = decltype(Study_C::NewImageAdded)::handler_type;

    // Made with the block on its thread; subscribed by SubscribeStudyEvents.
    VirtualSeriesHandler m_virtualSeriesUpdatedHandler;
    VirtualImageHandler m_virtualImageReplacedHandler;
    NewImageHandler m_newImageAddedHandler;

    // --- Background updates' own steps
    // Rebuilds the grid's items and gives its record a tab again at the grid's place in m_grids,
    // selected again when it was; nothing for a null or closed grid.
    void RenewGridTab(const GridPtr& grid);

    // --- Loading progress's own steps
    // What the progress row shows, painted and described alike: the image counts while images
    // are missing (`counting`), else the job's own progress.
    struct ShownProgress {
        std::int32_t low = 0;
        std::int32_t high = 0;
        std::int32_t pos = 0;
        std::wstring text;
        bool counting = false;
    };
    ShownProgress GetShownProgress() const;
};
