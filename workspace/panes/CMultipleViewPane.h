#pragma once
// One pane of a working area: a child window that shows one screen segment as a grid of view
// cells. The pane owns its cell records and keeps the view windows placed in them (a view's
// object goes with its window), keeps one selected cell and at most one maximised cell, lays the
// views out inside the cells with a frame around each, and tells the frame's segment manager
// everything that changes which view shows what.
#include "app/automation/CAccessibleWnd.h"
#include "app/notify/CNotificationTarget.h"
#include "core/events/intrusive_ptr.h"
#include "frames/roles/IFramePane.h"
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CWnd.h"
#include "workspace/segments/ISegmentPane.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CEmbeddedWorkingAreaGenericOwner;
class IFrameView;
class CFrameWnd;
class CSegment;
class CSegmentManager;
class CWorkingAreaWnd;
class ISegmentView;

namespace odm {
class Image;
}

class CMultipleViewPane : public CAccessibleWnd<CWnd>,
                          public CNotificationTarget,
                          public ISegmentPane,
                          public IFramePane {
public:
    QV_DECLARE_MESSAGE_MAP()

    // Grid types.
    static constexpr std::int32_t LEFT_VIEWS = 0;
    static constexpr std::int32_t RIGHT_VIEWS = 1;
    static constexpr std::int32_t TOP_VIEWS = 2;
    static constexpr std::int32_t BOTTOM_VIEWS = 3;
    static constexpr std::int32_t REGULAR = 4;
    // The control id of a view window the pane makes itself.
    static constexpr UINT kViewControlId = 99;
    // The view mode of a view that stands alone in its pane.
    static constexpr std::int32_t kStandAloneViewMode = 1025;

    // One grid position and the view shown there.
    struct Cell {
        std::int32_t homeColumn = 0;
        std::int32_t homeRow = 0;
        std::int32_t column = 0;
        std::int32_t row = 0;
        std::int32_t spannedBy = -1;
        bool expandable = false;
        std::int32_t expandColumn = 0;
        std::int32_t expandRow = 0;
        std::int32_t columnSpan = 1;
        std::int32_t rowSpan = 1;
        ISegmentView* view = nullptr; // The view deletes itself when its window goes.

        // Another cell spans over this one.
        bool IsCovered() const { return columnSpan == 0 || rowSpan == 0; }
    };
    // How many images one scroll step of a step kind moves.
    struct ScrollStep {
        std::int32_t stepMode = 1;
        std::int32_t stepMultiplier = 1;
    };

    // Tags 1 and 2 give the pane a segment when its window is made; kind 1 is a pane of the
    // print composer (no segment manager).
    CMultipleViewPane(std::int32_t tag, std::int32_t kind);
    ~CMultipleViewPane() override;
    CMultipleViewPane(const CMultipleViewPane&) = delete;
    CMultipleViewPane& operator=(const CMultipleViewPane&) = delete;

    // WS_CLIPCHILDREN forced on and WS_VSCROLL off.
    BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parentWnd, UINT id,
                CCreateContext* context = nullptr) override;

    // --- Window life
    // Every view of the cells is told first, then the area is stored.
    void SetWorkingArea(CWorkingAreaWnd* workingArea);
    CWorkingAreaWnd* GetWorkingAreaWnd() const { return m_workingArea; }
    void SetShown(bool shown);
    bool IsHidden() const { return m_hidden; }
    // The pane's updates switched on or off; on until switched off.
    void SetUpdatesOn(bool on) { m_updatesOn = on; }
    bool AreUpdatesOn() const override { return m_updatesOn; }
    void SetOwnerFrame(CFrameWnd* frame) { m_ownerFrame = frame; }
    CFrameWnd* GetOwnerFrame() const { return m_ownerFrame; }

    // --- The grid
    // Counts above 1 become 1 while the pane holds a view that stands alone.
    bool SetGrid(std::int32_t columns, std::int32_t rows) override;
    bool SetGridWithType(std::int32_t count, std::int32_t gridType);
    // False when a view window cannot be made; the pane then keeps its old grid.
    bool BuildGrid(std::int32_t columns, std::int32_t rows, std::int32_t gridType);
    std::int32_t GetGridType() const override { return m_gridType; }
    const std::vector<Cell>& GetCells() const { return m_cells; }
    std::int32_t GetSelectedCell() const override { return m_selectedCell; }
    std::int32_t GetMaximizedCell() const { return m_maximizedCell; }
    // Null outside the cells.
    ISegmentView* GetView(std::int32_t cell) const override;
    ISegmentView* GetSelectedView() const override;
    // Searches from the last cell to the first; -1 when no cell holds the view.
    std::int32_t FindView(const ISegmentView* view) const;
    // The views of the first columns x rows cells (null entries included), in row order or, with
    // column-major order, column by column; covered cells left out with `skipHidden`, pinned
    // views with `skipPinned`.
    std::vector<ISegmentView*> GetViews(bool skipPinned, bool skipHidden) const override;
    // The cell rectangle in client coordinates; empty for no columns or rows and for an unknown
    // grid type.
    void GetCellRect(RECT& out, std::int32_t column, std::int32_t row, std::int32_t columnSpan, std::int32_t rowSpan,
                     std::int32_t columns, std::int32_t rows, std::int32_t gridType) const;
    // The spacing and frame widths; every pointer may be null.
    void GetFrameMetrics(std::int32_t& gap, std::int32_t* total, std::int32_t* normal, std::int32_t* selected,
                         std::int32_t* pinned, std::int32_t* section, std::int32_t* crop, std::int32_t* qa) const;
    // -1 is the selected cell.
    void PlaceView(std::int32_t cell, bool redraw);
    void RedrawViews(bool redraw) override;
    // -1 re-lays out every cell and invalidates the pane.
    void RedrawView(std::int32_t cell, bool redraw);
    void RedrawViewsOfMode(std::uint32_t mask);
    bool IsEmpty() const;
    // The images one step of the first (or second) step kind moves, at least 1.
    std::int32_t GetScrollStep(bool first) const;
    const ScrollStep& GetScrollStepRecord(bool first) const { return m_scrollSteps[first ? 0 : 1]; }
    void SetScrollStepRecord(bool first, ScrollStep step) { m_scrollSteps[first ? 0 : 1] = step; }
    bool IsColumnMajor() const { return m_columnMajor; }
    void SetColumnMajor(bool columnMajor) { m_columnMajor = columnMajor; }
    void SetHidePinnedFrames(bool hide) { m_hidePinnedFrames = hide; }
    bool GetHidePinnedFrames() const { return m_hidePinnedFrames; }
    bool IsMultiCellAllowed() const override { return m_multiCellAllowed; }

    // --- Selection and views
    // -1 selects none; false for an index outside the grid or a cell without a view.
    bool SelectView(std::int32_t cell) override;
    bool ReplaceView(std::int32_t cell, ISegmentView* view, bool destroyOld, bool notifySegments) override;
    bool ClearView(std::int32_t cell) override;
    bool ClearSelectedView();
    void ClearAllViews() override;
    // No UID clears every cell.
    void ClearViewsForUID(const std::optional<std::string>& uid);
    bool ShowObjectInView(ISegmentView* view, const utility::intrusive_ptr<odm::Image>& object, std::uint32_t frame,
                          bool keepViewSettings, bool passThrough);
    void ReorderViewsBySegment();

    // --- Cell spans: -1 is the selected cell; only a regular grid's cells grow
    void UpdateSpanState();
    bool IsCellExpandable(std::int32_t cell) const;
    void ExpandCell(std::int32_t cell, bool redraw, bool repeat);
    void ResetCellSpans();

    // --- Frames and the overlay
    virtual void RedrawCellFrame(std::int32_t cell);
    virtual void DrawPaneFrame(CDC* dc);
    virtual void DrawCellFrame(CDC* dc, std::int32_t cell, bool selected);
    void DrawCellFrames() override;
    void RefreshAll() override;

    // --- The segment manager and the working area
    // The calling thread's frame's manager; null for kind 1 or a thread without a frame.
    CSegmentManager* GetSegmentManager() const override;
    void UpdateWorkingArea() override;

    // --- What segments ask (ISegmentPane)
    CSegment* GetSegment() const override { return m_segment; }
    void SetSegment(CSegment* segment) override { m_segment = segment; }
    std::int32_t GetColumns() const override { return m_columns; }
    std::int32_t GetRows() const override { return m_rows; }
    bool AllowsGrid() const override { return m_multiCellAllowed; }
    std::int32_t GetCellIndex(const ISegmentView* view) const override { return FindView(view); }
    std::int32_t GetTag() const override { return m_tag; }
    std::int32_t GetKind() const override { return m_kind; }
    void ReuseViewsForPosition() override { ReorderViewsBySegment(); }
    std::int32_t GetStepSize(std::int32_t setting) const override { return GetScrollStep(setting == 0); }
    ISegmentWorkingArea* GetWorkingArea() const override;
    void DrawCellFrame(std::int32_t cell) override { RedrawCellFrame(cell); }

    // --- What the frames ask (IFramePane): the cells' views as the frames' views, through the
    // segments' bridge between the two sides of a view
    IFrameView* GetCellView(std::int32_t index) const override;
    IFrameView* GetSelectedCellView() const override;
    std::vector<IFrameView*> GetCellViews() const override;
    // The pane places and redraws a view it takes in any case; the segments hear of the change.
    void ReplaceCellView(std::int32_t cell, IFrameView* view, bool redraw, bool destroyOld) override;
    void ReleaseStudy(const std::string& studyInstanceUid) override;
    [[nodiscard]] bool ShowImageInView(IFrameView& view, const utility::intrusive_ptr<odm::Image>& image) override;
    // The series' first image in the view; the view redraws at once.
    void ShowObjectInView(IFrameView& view, const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                          UINT flags) override;
    CWnd* GetPaneWindow() override;
    // The marker kind is the overlay's colour.
    void ShowMarker(std::uint32_t kind, const std::wstring& text) override;
    std::wstring GetSynchronisationIndicatorText() const override;
    IFrameWorkingArea* GetFrameWorkingArea() const override;
    IFrameSegment* GetFrameSegment() const override;
    CEmbeddedWorkingAreaGenericOwner* GetEmbeddedWorkingAreaOwner() const override;

    // --- Cell spans, frames and the overlay
    // Whether the cell can grow and where its top-left goes when it does.
    void ComputeExpandAnchor(std::int32_t cell);
    // One step back towards the cell's home, giving back the larger span.
    void ShrinkCell(std::int32_t cell, bool redraw);
    // Whether pinned views get the pinned frame; the selected frame is drawn again.
    void SetPinnedHighlight(bool show);
    bool GetPinnedHighlight() const { return m_showPinnedFrames; }
    // Captures the pane (once per overlay) and draws the overlay over it; a text beginning with
    // "#NA_" draws the prohibited sign. False when the picture cannot be taken.
    bool ShowPaneOverlay(COLORREF color, const wchar_t* text);
    // The cached picture with the overlay on top, into `target`.
    void DrawPaneOverlay(CDC* reference, CDC* target);
    // A paint of the pane or of one of its views while the overlay is shown: the freshly painted
    // rectangle goes into the cached picture and the screen gets it back under the overlay.
    // Nothing while no overlay is shown.
    void PaintViewThroughOverlay(CWnd* source, CDC* dc, const RECT& rect);
    bool IsOverlayShown() const { return m_overlayBitmap != nullptr; }
    const std::wstring& GetOverlayText() const { return m_overlayText; }
    COLORREF GetOverlayColor() const { return m_overlayColor; }
    // The overlay frame's thickness and inset on a client area of that size.
    static std::int32_t GetOverlayFrameThickness(std::int32_t width, std::int32_t height);

    // --- State description, accessibility and notifications
    // The pane's grid, handle, selected and maximised cell as compact JSON (members in key
    // order, a line feed).
    std::wstring GetStateJson() const;
    // Accessibility: the pane itself (its description, the selected bit), then the view of each
    // cell, by cell index.
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    int GetAccessibleChildCount() override;
    CAccessibleChild* GetAccessibleChild(int index) override;

    // --- Dropping a thumbnail
    // A thumbnail was released over the view, one of this pane's: the drag payload of the
    // application state decides what the view, its frame or its segment shows. Nothing happens
    // for a view without a frame or a segment; the payload is released at the end, except when
    // a series went to a linked pair of views.
    void OnThumbnailDropped(IFrameView* view);
    void OnThumbnailDropped(ISegmentView* view);

    const NotificationMap& GetNotificationMap() const override;

protected:
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    BOOL OnEraseBkgnd(HDC dc);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnClose();
    void OnPaint();

    // --- Notification handlers
    // Each answers 0. The payload is the second argument (the first names the sender).
    // An image object left the program: the segments let it go, then the views that showed it.
    INT_PTR OnObjectRemoved(UINT_PTR sender, UINT_PTR image);
    // The options were accepted: the other views of the pane shown beside a maximised one.
    INT_PTR OnOptionsChanged(UINT_PTR sender, UINT_PTR);
    // A modality's interpolation (75) or air suppression and smart invert (80) changed; the
    // payload is the modality code as narrow text.
    INT_PTR OnModalityRenderingChanged(UINT_PTR sender, UINT_PTR modality);
    INT_PTR OnModalityEnhancementChanged(UINT_PTR sender, UINT_PTR modality);
    // The references between series changed: views of objects whose references lead nowhere go.
    INT_PTR OnReferencesChanged(UINT_PTR sender, UINT_PTR);

private:
    // A new view for a cell of a pane without a segment (a print view for kind 1); null when
    // its window cannot be made.
    [[nodiscard]] ISegmentView* MakeCellView();
    // Puts a new image view in the cell in place of its view, which goes; null (and the cell
    // keeps its view) when the new one cannot be made or placed.
    ISegmentView* ReplaceWithNewImageView(std::int32_t cell);
    // The view's window goes (and the view with it); the measurements drop it first.
    void DestroyCellView(ISegmentView* view);

    std::int32_t m_columns = 0;
    std::int32_t m_rows = 0;
    std::int32_t m_selectedCell = -1;
    bool m_hasSpannedCell = false;
    std::int32_t m_maximizedCell = -1;
    CFrameWnd* m_ownerFrame = nullptr; // The frame outlives its panes.
    std::int32_t m_kind;
    std::int32_t m_gridType = REGULAR;
    bool m_hidePinnedFrames = false;
    CWorkingAreaWnd* m_workingArea = nullptr; // The working area owns the pane.
    std::vector<Cell> m_cells;
    bool m_showPinnedFrames = true;
    std::int32_t m_tag;
    bool m_columnMajor = false;
    ScrollStep m_scrollSteps[2] = {{1, 1}, {0, 1}};
    CSegment* m_segment = nullptr; // The segment manager owns the segment.
    bool m_multiCellAllowed = true;
    bool m_hidden = false;
    bool m_updatesOn = true;
    // --- Span and overlay state
    // The cell whose home is that grid position; null outside the grid.
    Cell* CellAtPosition(std::int32_t column, std::int32_t row);
    // -1 becomes the selected cell; -1 for none or an index outside the cells.
    std::int32_t ResolveSpanCell(std::int32_t cell) const;
    // The pane is the magnifying glass of the view it lies in.
    bool IsMagnifyingGlass() const;
    void DrawSpacingBands(CDC& dc, std::int32_t gap) const;
    // Every cell's frame, the selected one last.
    void DrawAllCellFrames(CDC& dc);
    // The frame's status bar shows the reasons of the overlays.
    void RefreshStatusBarTexts() const;

    // --- Description state
    // The views of the cells in cell index order (null for an empty cell).
    std::vector<ISegmentView*> CellViews() const;

    std::unique_ptr<CBitmap> m_overlayBitmap;
    std::wstring m_overlayText;
    COLORREF m_overlayColor = 0;
};
