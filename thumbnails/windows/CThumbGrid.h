#pragma once
// The window that shows the thumbnail items of one grid of a study block: one square cell per
// shown item, in rows and columns. The block fills it with its item list and group ends, tells it
// where to lay itself out and hands it selection commands; the grid decides which items of each
// group get a cell (the image mode), computes its rows, columns and cell size, keeps the per-item
// selected and drawn flags and answers hit tests. Everything runs on the palette's GUI thread;
// only the waiting cells are shared with the paint and timer code, under the pending lock.
#include "app/automation/CAccessibleChildWnd.h"
#include "core/events/counted_base.h"
#include "core/events/handler_pack.h"
#include "core/events/intrusive_ptr.h"
#include "objectmodel/VirtualSlice.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CWnd.h"
#include "thumbnails/model/CachedBitmap.h"

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

class CGenericFrameWnd;
class CThmbStudyInfo;
class CThumbGridInfo;
class CThumbItemInfo;
class DragThumbItem;
class CToolTipCtrl;
struct ThumbLoadTarget;

namespace Animate {
class CFailed;
}

namespace ImageData {
class Graph;
}

class IFrameView;
struct ThumbObjectInfo;

namespace Json {
class Value;
}

namespace kos {
class ObjectSelection;
}

namespace odm {
class Image;
class SeriesBase_C;
}

class Study_C;

class CThumbGrid : public CWnd,
                   public CAccessibleChildWnd,
                   public counted_base<CThumbGrid>,
                   public events::handler_pack {
public:
    QV_DECLARE_MESSAGE_MAP()

    // The grid windows' control id among the palette's children.
    static constexpr UINT kControlId = 111;
    // Image modes: which items of each group get a cell. 2 to 10 give every n-th item; any
    // other value is not produced by the program.
    static constexpr int kImageModeFirst = -1;
    static constexpr int kImageModeFirstMiddleLast = 0;
    static constexpr int kImageModeAll = 1;
    static constexpr int kImageModeFirstMiddle = 11;
    static constexpr int kImageModeMiddle = 12;
    // No layout extends beyond this many pixels along either axis.
    static constexpr int kMaxExtent = 32000;
    // The smallest cell side a layout tries.
    static constexpr int kMinCellSize = 3;

    using ItemList = std::vector<CThumbItemInfo>;
    using GroupEnds = std::list<int>;
    // A strict weak order of two items.
    using ItemLess = std::function<bool(const CThumbItemInfo&, const CThumbItemInfo&)>;

    // Constructs the grid over `record` and creates its window hidden, as child 111 of the
    // block's palette window at (0, 0, 0, 0).
    [[nodiscard]] static utility::intrusive_ptr<CThumbGrid> CreateThumbGrid(
        CThmbStudyInfo* block, utility::intrusive_ptr<CThumbGridInfo> record, int imageMode);

    // `block` may be null for a grid that belongs to no block.
    CThumbGrid(CThmbStudyInfo* block, utility::intrusive_ptr<CThumbGridInfo> record, int imageMode);
    ~CThumbGrid() override;
    CThumbGrid(const CThumbGrid&) = delete;
    CThumbGrid& operator=(const CThumbGrid&) = delete;

    // Hides the window when visible and destroys it, then drops the grid record.
    void Close();

    // --- Layout ------------------------------------------------------------------------------
    // Lays the cells out in the degenerate `strip` (with `rowsGrow` its top equals its bottom
    // and its width is the available width; otherwise its left equals its right and its height
    // the available height) and widens the strip to the grid's extent. A grid with no cells, an
    // available side beyond kMaxExtent, or an extent beyond it even at the smallest cell side
    // gets no layout, no button and leaves the strip as it is.
    void Layout(RECT& strip, bool rowsGrow);
    // Which items get a cell, by the image mode within each group; the number of cells.
    int BuildCellOrder();
    // Stores the layout; a new cell side resets the drawn flags and may grow the cell bitmap.
    void SetGridSize(int rows, int columns, int cellSize);

    int GetRows() const { return m_rows; }
    int GetColumns() const { return m_columns; }
    int GetCellSize() const { return m_cellSize; }
    int GetShownCount() const { return m_shownCount; }
    // The block sets it right after each Layout: the inverse of the `rowsGrow` given to it.
    void SetColumnMajor(bool columnMajor) { m_columnMajor = columnMajor; }
    bool IsColumnMajor() const { return m_columnMajor; }
    // The cell of item `item` or -1; the item of cell `cell` or -1.
    int GetItemCell(int item) const;
    int GetCellItem(int cell) const;

    // The cell rectangle of item `item` in client coordinates; false (rectangle zero) when the
    // index is outside the items or the item has no cell.
    bool GetItemRect(int item, RECT& rect) const;
    // The item under `point` (client coordinates), -1 when none.
    int HitTest(POINT point) const;
    // The display-items button moved by minus the scroll offset along the growth axis; empty
    // when the grid shows all its items.
    RECT* GetDisplayItemsButtonRect(RECT& rect) const;

    // --- Items -------------------------------------------------------------------------------
    // Takes over the items and group ends by swapping: the caller gets the old ones back. The
    // selection, the anchor and the waiting cells survive only when the new items show the same
    // objects in the same groups. The cell order is emptied; the next Layout rebuilds it.
    void SetItems(ItemList& items, GroupEnds& groupEnds);
    // Re-sorts a grid of exactly one group; any other grid is left as it is.
    void SortItems(const ItemLess& less);
    // Stores the mode; grids of waveforms, key object selections or with a sub-kind show all.
    void SetImageMode(int mode);
    int GetImageMode() const { return m_imageMode; }

    int GetItemCount() const;
    // The items less the closing item of a key-object grid (a selection without an image) that
    // stands for the objects without slices.
    std::uint32_t GetShownItemCount() const;
    // A copy of the item; the empty item for an index outside the items.
    CThumbItemInfo GetItem(int index) const;
    // The item's load target; the empty target (type 0, status 0) outside the items. Not const:
    // the item caches the load status it computes.
    ThumbLoadTarget GetItemLoadTarget(int index);
    // The item GetItem gives for the hit-tested index.
    CThumbItemInfo GetItemAt(POINT point) const;

    // --- Selection ---------------------------------------------------------------------------
    // Inverts, selects or clears every item; only items with a cell end up selected.
    void ApplySelection(bool invert, bool select);
    int GetSelectedCount() const;
    bool IsSelected(int item) const;
    bool IsDrawn(int item) const;
    // The item that anchors Shift range selection; the mouse input sets it at a click.
    int GetAnchor() const { return m_anchor; }
    void SetAnchor(int item) { m_anchor = item; }
    // The virtual slices of the selected items that have an image or a virtual image, in item
    // order.
    std::vector<odm::VirtualSlice> GetSelectedSlices() const;
    // Appends a copy of every selected item, in item order.
    void AppendSelectedItems(std::vector<CThumbItemInfo>& items) const;

    // --- Window ------------------------------------------------------------------------------
    // Scrolls to `offset` pixels along the growth axis; nothing when it is the current offset.
    void SetScrollOffset(int offset);
    int GetScrollOffset() const { return m_scrollOffset; }
    // SW_SHOW shows a hidden grid, 0 hides a shown one; nothing without a window.
    void ShowGrid(int command);
    // Repaints the whole window now, or while the load timer runs, once it stops.
    void Invalidate(bool erase);
    // Kills the load timer and drops the waiting cells.
    void StopLoadAnimation();
    bool HasDeferredRepaint() const { return m_deferredRepaint; }
    bool HasDeferredErase() const { return m_deferredErase; }
    // Marks `item` as showing the waiting picture (the set is made at its first entry) and starts
    // the load timer (200 ms) when it does not run.
    void MarkWaitingCell(int item);
    // A copy of the waiting cells, empty when there are none.
    std::set<int> GetWaitingCells();
    bool IsLoadTimerRunning() const { return m_loadTimer != 0; }

    // --- Painting ----------------------------------------------------------------------------
    // The id of the 200 ms load timer that looks at the waiting cells again.
    static constexpr UINT_PTR kLoadTimerId = 1;
    // How a shown slice relates to the active image view; a cell's ring takes the colour of the
    // first flag set, in this order.
    static constexpr unsigned kSliceSelected = 1;
    static constexpr unsigned kSliceSequence = 2;
    static constexpr unsigned kSliceSlab = 4;
    // The colour of the band rectangle, 0x00BBGGRR.
    static constexpr COLORREF kBandColor = 0x8888BB;
    // What the active image view shows: each slice with its border flags, ordered by the slice.
    using ShownSlices = std::map<odm::VirtualSlice, unsigned>;

    // Composes the cell of `item` in the cell bitmap and copies its interior to `dc`; false when
    // the item has no cell.
    bool DrawCell(CDC& dc, ThumbObjectInfo& info, int item);
    // Recolours `rect` of `dc` as a blue monochrome picture of its brightness.
    void TintCell(CDC& dc, const RECT& rect);
    // The picture of the cell, by the item's type and load status, into `rect` of `dc`.
    void DrawCellImage(CDC& dc, const RECT& rect, ThumbObjectInfo& info, int item);
    // The image's thumbnail graph for this grid's cell size, built and kept in the image when
    // `first` is set or the kept one is out of date; null without an image.
    utility::intrusive_ptr<ImageData::Graph> GetThumbnailGraph(const ThumbObjectInfo& info, bool first);
    // The waiting picture (status 1, which plans the load and starts the load timer) or the failed
    // bitmap (status 3); false, with nothing drawn, for any other status.
    bool DrawLoadState(std::int32_t status, CDC& dc, const RECT& rect, int item);
    // The cell's caption over `rect` of `dc`, rendered through the process-wide caption cache.
    void DrawCaption(CDC& dc, const RECT& rect, const ThumbObjectInfo& info);
    // The button that leads to the items without a cell; nothing for an empty `rect`.
    void DrawDisplayItemsButton(CDC& dc, const RECT& rect, bool hot, bool pressed);
    // The active view of the owner frame (null without one) with what it shows of this grid and
    // the mask of the border flags that apply.
    IFrameView* GetActiveViewSlices(ShownSlices& slices, unsigned& mask) const;
    // One load-timer tick: re-examines the waiting cells and repaints those that changed.
    void OnLoadTimer();
    // The cell rectangles of `items` that have a cell, sorted.
    std::vector<RECT> GetItemRects(const std::set<int>& items) const;
    // The caption bitmap (for tests: its size tells what the last caption drew).
    const Thumbs::CachedBitmap& GetCaptionBitmap() const { return m_captionBitmap; }

    // --- Input (CThumbGridInput.cpp, CThumbGridDrop.cpp, CThumbGridDisplayItemsMenu.cpp) ----------
    // The menu whose display-items submenu the button shows; the cursors over a view while an item
    // is dragged, the drop taken or not; the tooltip text of a key-object cell for the objects its
    // selection misses, in three forms.
    static constexpr UINT kDisplayItemsMenu = 689;
    static constexpr UINT kDropCursor = 1367;
    static constexpr UINT kNoDropCursor = 776;
    static constexpr UINT kMissingObjectsText = 12971;
    // How far a right-button drag moves before it is a band rather than a click.
    static constexpr int kRightClickSlop = 5;
    // Ends the band: with `commit` its items (or the item at its start) become selected.
    void EndBandSelection(bool commit);
    // Whether the view under `point` (client coordinates) takes the dragged item.
    bool CanDropAt(POINT point) const;
    // The image-mode menu of the display-items button; a choice is written and announced.
    void ShowDisplayItemsMenu();
    // Mouse moves over the grid: its own move handling and the tooltip relay.
    BOOL PreTranslateMessage(MSG* message) override;
    int GetPressedItem() const { return m_pressedItem; }
    bool IsBandActive() const { return m_bandActive; }
    const std::set<int>& GetBandItems() const { return m_bandItems; }
    bool IsRightClickPending() const { return m_rightClickPending; }
    bool IsDisplayItemsButtonPressed() const { return m_buttonPressed; }
    bool IsDisplayItemsButtonHot() const { return m_buttonHot; }
    // The key-object tooltip control; null before the first move over the grid.
    const CToolTipCtrl* GetToolTip() const { return m_toolTip.get(); }

    // --- Description and accessibility (CThumbGridAccess.cpp, CThumbGridState.cpp) ---------------
    // The grid's state and the state of its item `item`, as automation clients read them.
    Json::Value BuildStateJson() const;
    Json::Value BuildCellJson(int item) const;
    // Child 0 is the grid, children 1 to the shown count its cells.
    HRESULT get_accParent(IDispatch** parent) override;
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
    HRESULT get_accFocus(VARIANT* child) override;
    HRESULT get_accSelection(VARIANT* children) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accSelect(LONG flags, VARIANT child) override;
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
    HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT accHitTest(LONG x, LONG y, VARIANT* child) override;
    HRESULT accDoDefaultAction(VARIANT child) override;

    // --- The grid record ---------------------------------------------------------------------
    const utility::intrusive_ptr<CThumbGridInfo>& GetGridInfo() const { return m_record; }
    CThmbStudyInfo* GetBlock() const { return m_block; }
    bool IsInPrintFrame() const { return m_printFrame; }
    // Kind 6 with sub-kind -1, holding `selection`.
    bool ShowsKeyObjectSelection(const utility::intrusive_ptr<kos::ObjectSelection>& selection) const;
    // Kind 3 with `subKind`, holding `series`.
    bool ShowsSeries(const utility::intrusive_ptr<odm::SeriesBase_C>& series, int subKind) const;
    // `kind` and `subKind`, holding `object`.
    bool ShowsObject(const utility::intrusive_ptr<Study_C>& object, int kind, int subKind) const;
    // False when the grid has no record.
    bool HasKind(int kind) const;
    bool HasSubKind(int subKind) const;
    bool HasKindAndSubKind(int kind, int subKind) const;

private:
    // --- Input helpers (CThumbGridInput.cpp, CThumbGridDrop.cpp) ---------------------------------
    // Sends `message` with the grid's window to every thumbnail palette of the owner frame.
    void SendToFramePalettes(UINT message);
    // The band follows the right button to `point`; its items are the cells it meets.
    void TrackBand(POINT point);
    // The tooltip of the key-object cell under `point`.
    void UpdateKeyObjectToolTip(POINT point);
    // The button's hot flag from where the cursor is; repainted when it changed.
    void SetButtonHotFromCursor();
    // Drops the dragged item on the view at `screenPoint`; false when the release is done.
    bool DropOnWaveformArea(POINT screenPoint);
    void DropOnView(POINT screenPoint);
    // Opens the pressed item as a click does.
    void OpenItem(const CThumbItemInfo& item);
    // A grid made without a class of its own gets one that reports double clicks.
    BOOL PreCreateWindow(CREATESTRUCTW& create) override;
    std::wstring m_toolTipText;

    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnKillFocus(HWND newFocus);
    void OnMouseLeave();
    void OnCaptureChanged(HWND capture);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(HDC dc);
    void OnTimer(UINT_PTR id);
    // Makes sure the image keeps a graph for this grid's cell size, building one when `first` is
    // set, the kept one is out of date or gone; false when none could be kept. Computes nothing.
    bool KeepThumbnailGraph(odm::Image& image, bool first);

    // Refills both maps with -1 and empties the cell order.
    void ResetCellOrder();
    void ClearWaitingCells();
    // The palette's planned loading drops what no longer concerns this grid. `itemsWithCells`
    // ascends.
    void UnplanGridExcept(std::span<const int> itemsWithCells);
    void UnplanGridOutside(int firstItem, int lastItem);
    // Lets the process-wide caption cache apply its limits.
    void PurgeBitmapCache();
    void FreeCaptionBitmap();

    struct ToolTipDeleter {
        void operator()(CToolTipCtrl* toolTip) const;
    };

    CThmbStudyInfo* m_block; // The block closes its grids before it goes.
    int m_scrollOffset = 0;
    // The memory DC and square bitmap of the largest cell side seen, made at the first paint.
    CDC m_cellDC;
    CBitmap m_cellBitmap;
    int m_cellBitmapSide = 0;
    CGenericFrameWnd* m_frame = nullptr; // The creating thread's frame outlives its palettes.
    bool m_printFrame = false;
    int m_rows = 0;
    int m_columns = 0;
    int m_cellSize = 0; // 0: no layout
    ItemList m_items;
    GroupEnds m_groupEnds;
    int m_pressedItem = -1;
    // The copy of the pressed item the press put in the drag payload: the drop test of every move
    // and the film drop read it rather than a fresh copy of the payload.
    std::unique_ptr<DragThumbItem> m_dragItem;
    std::vector<bool> m_drawn;
    std::vector<bool> m_selected;
    std::vector<int> m_itemToCell;
    std::vector<int> m_cellToItem;
    bool m_bandActive = false;
    bool m_bandAllowed = false;
    int m_anchor = 0;
    int m_bandItem = 0;
    int m_shownCount = 0;
    int m_imageMode;
    bool m_columnMajor = false;
    std::set<int> m_bandItems;
    RECT m_bandRect{};
    std::unique_ptr<CToolTipCtrl, ToolTipDeleter> m_toolTip;
    bool m_rightClickPending = false;
    POINT m_rightButtonPoint{};
    int m_toolTipItem = -2;      // -2: mouse leave not tracked yet, -1: none
    RECT m_displayItemsButton{}; // unscrolled
    bool m_buttonHot = false;
    bool m_buttonPressed = false;
    utility::intrusive_ptr<CThumbGridInfo> m_record;
    std::optional<std::set<int>> m_waitingCells; // Guarded by m_pendingLock.
    std::recursive_mutex m_pendingLock;
    UINT m_loadTimer = 0;
    utility::intrusive_ptr<Animate::CFailed> m_failedBitmap;
    bool m_deferredRepaint = false;
    bool m_deferredErase = false;
    // The 32-bit DIB section in which cell captions are rendered.
    Thumbs::CachedBitmap m_captionBitmap;

    // --- Description's own steps
    // The border flags of a cell as painting gives them: the shown slices searched with `slice`
    // (none without one), under `mask`, then the MPR and waveform rules of the active view.
    unsigned GetBorderFlags(const ThumbObjectInfo& info, const odm::VirtualSlice* slice, const ShownSlices& slices,
                            unsigned mask, IFrameView* view) const;
};

// The name of an image mode, "Invalid" for a value outside the table.
const char* GetImageModeName(int mode);
