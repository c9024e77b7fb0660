#pragma once
// The child window that fills a frame's client area with the panes of one layout screen. It owns
// the panes (one per leaf of its layout tree) and one colour palette per pane, keeps the tree of
// relative splits that divides its client rectangle among them, and places them, one of them
// alone (maximised) when asked.
#include "app/automation/CAccessibleWnd.h"
#include "app/notify/CNotificationTarget.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/ScrollBarFunctions.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/ISegmentWorkingArea.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CDC;
class CGenericFrameWnd;
class CEmbeddedWorkingAreaGenericOwner;
class IColorPaletteView;
class ISegmentView;
struct LayoutContent;

namespace Layouts {
struct SCREEN;
struct SEGMENT;
using PaneGroupTable = std::vector<std::vector<CMultipleViewPane*>>;
}

namespace Json {
class Value;
}

namespace edgecontrols {
struct SelectedViewState;
}

class CWorkingAreaWnd : public CAccessibleWnd<CWnd>,
                        public CNotificationTarget,
                        public ISegmentWorkingArea,
                        public IFrameWorkingArea {
public:
    QV_DECLARE_MESSAGE_MAP()

    // One node of the layout tree.
    struct LayoutNode {
        std::int32_t paneId = -1;                     // a leaf's pane; -1 for a split or empty node
        std::vector<double> columnSplits;             // relative x of the column boundaries, ascending
        std::vector<double> rowSplits;                // relative y of the row boundaries, ascending
        std::vector<std::vector<std::int32_t>> cells; // child node per row and column, -1 none
    };
    // A pane of the tree with its rectangle as fractions of the working area.
    struct RelativePaneRect {
        double left = 0.0;
        double top = 0.0;
        double right = 0.0;
        double bottom = 0.0;
        CMultipleViewPane* pane = nullptr;
    };
    // A child node and its pixel rectangle.
    struct ChildRect {
        std::int32_t id = -1;
        RECT rect{};
    };
    // The splitter under the cursor or being dragged, and
    // the handler of the drag and of the edit tools' preview, both defined in the splitters block.
    struct SplitterHit;
    class CSplitterHandler;

    // Mouse modes of the layout-edit tools.
    static constexpr std::int32_t kFirstLayoutEditMode = 50;
    static constexpr std::int32_t kLastLayoutEditMode = 63;
    // Where a pane that is not shown beside a maximised one is parked, and its size.
    static constexpr RECT kParkedPaneRect{-200, -200, -100, -100};
    static constexpr RECT kParkedPaletteRect{-100, -100, -50, -50};
    // The margin around a maximised pane.
    static constexpr std::int32_t kMaximizedMargin = 5;

    // The pane tag and kind are handed unchanged to every pane the area creates.
    CWorkingAreaWnd(std::int32_t paneTag, std::int32_t paneKind);
    ~CWorkingAreaWnd() override;
    CWorkingAreaWnd(const CWorkingAreaWnd&) = delete;
    CWorkingAreaWnd& operator=(const CWorkingAreaWnd&) = delete;

    std::int32_t GetPaneTag() const { return m_paneTag; }
    std::int32_t GetPaneKind() const { return m_paneKind; }
    // The host mode of the inner working area of an embedded working area (an ordinary one has 0).
    static constexpr std::int32_t kEmbeddedHostMode = 2;
    std::int32_t GetHostMode() const override { return m_hostMode; }
    void SetHostMode(std::int32_t mode) { m_hostMode = mode; }
    bool GetScrollBarsVisible() const { return m_scrollBarsVisible; }
    // A change lays the area out again and updates the edge controls.
    void SetScrollBarsVisible(bool visible);
    bool HasDimensionRow() const { return m_dimensionRowPresent; }
    void SetDimensionRowPresent(bool present) { m_dimensionRowPresent = present; }
    bool IsQAWorkingArea() const override { return m_qaWorkingArea; }
    void SetQAWorkingArea(bool qa) override { m_qaWorkingArea = qa; }

    // --- Panes
    // The new pane's id, -1 (pane null) when it cannot be made.
    std::int32_t CreatePane(CMultipleViewPane*& pane);
    void DestroyPane(std::map<std::int32_t, std::unique_ptr<CMultipleViewPane>>::iterator position);
    void DestroyPaneById(std::int32_t id);
    CMultipleViewPane* FindPane(std::int32_t id) const;
    CMultipleViewPane* GetMaximizedPane() const override;
    std::int32_t GetMaximizedPaneId() const { return m_maximizedPaneId; }
    // Emptied first, then every pane in ascending id order.
    void GetPanes(std::vector<CMultipleViewPane*>& panes) const;
    // Appended (not emptied first): the panes of the leaves reachable from the root, depth first.
    void GetPanesInLayoutOrder(std::vector<CMultipleViewPane*>& panes) const;
    IColorPaletteView* GetColorPalette(const CMultipleViewPane* pane, bool onlyWhenShown) const;
    // The first pane, in ascending id order, that has a selected view; null when none has.
    CMultipleViewPane* FindPaneWithSelection() const override;
    // Exchanges the places of two panes, in one working area or between two.
    static bool SwapPanes(CMultipleViewPane* a, CMultipleViewPane* b);

    // --- The layout tree (-1 as the id takes a new one; each answers the node's id)
    std::int32_t NewNodeId();
    bool HasNode(std::int32_t id) const;
    // The shared empty node for an id not in the map; never inserts.
    const LayoutNode& GetNode(std::int32_t id) const;
    std::int32_t SetEmptyNode(std::int32_t id);
    std::int32_t SetLeafNode(std::int32_t paneId, std::int32_t id);
    std::int32_t AttachLeafNode(std::int32_t paneId, std::int32_t id);
    std::int32_t SetSplitNode(const std::vector<double>& columnSplits, const std::vector<double>& rowSplits,
                              std::int32_t id);
    std::int32_t SetEvenSplitNode(std::int32_t columnSplitCount, std::int32_t rowSplitCount, std::int32_t id);
    // -1 is the root.
    void RemoveSubtree(std::int32_t id, bool destroyPanes);
    void RemoveNodes(std::vector<std::int32_t>& stack, bool destroyPanes);
    std::int32_t GetRootNodeId() const { return m_rootNodeId; }
    void SetRootNodeId(std::int32_t id) { m_rootNodeId = id; }
    const std::map<std::int32_t, LayoutNode>& GetNodes() const { return m_nodes; }
    // One size per cell along the axis (a split at 1.0 or beyond leaves out the empty last cell).
    std::vector<std::int32_t> ComputeCellSizes(const std::vector<double>& splits, std::int32_t length) const;
    std::vector<ChildRect> ComputeChildRects(const LayoutNode& node, const RECT& rect) const;
    // "WindowSplitterWidth" times the display scale.
    double GetSplitterWidth() const;

    // --- The frame's mouse mode and the layout-edit mode
    CGenericFrameWnd* GetHostFrame() const;
    std::int32_t GetFrameMouseMode() const;
    void SetFrameMouseMode(std::int32_t mode);
    void EndLayoutEditMode();
    static bool IsLayoutEditMode(std::int32_t mode)
    {
        return mode >= kFirstLayoutEditMode && mode <= kLastLayoutEditMode;
    }
    const SplitterHit& GetSplitterHit() const { return m_splitterHit; }
    CSplitterHandler& GetSplitterHandler() { return m_splitterHandler; }

    // --- Queries of the frames' commands
    bool CanEnlargeView() const override;
    bool HasDimensionRowRange() const;
    bool HasImageOrFrameRange() const;
    // The edge controls' own issue fills these; until then there is nothing to switch or scroll.
    bool CanSwitchDimension() const;
    void ScrollDimensionRow(std::int32_t steps);
    void UpdateScrollBars() override;

    // --- Placement
    // The client rectangle less the strips of the edge controls.
    void GetLayoutRect(RECT& rect) const;
    void RecalcLayout(bool keepPanes, bool redrawPalettes, bool paneFlag);
    void PlacePane(CMultipleViewPane& pane, int x, int y, int cx, int cy, bool palettesOn, bool keepPane,
                   bool redrawPalette, bool paneFlag);
    std::int32_t GetPaletteWidth(std::int32_t size) const;
    void GetRelativePaneRects(std::vector<RelativePaneRect>& rects) const;
    void MaximizeSelectedPane() override;
    void RestoreMaximizedPane() override;
    bool IsPaneMaximized() const override { return m_maximizedPaneId != -1; }
    // The background between and around the panes; the painting's own issue fills it.
    virtual void PaintBackground(CDC& dc);

    // --- Applying a layout screen
    // What a new cell is to show after the panes are built: its content kind and the views of
    // the old panes that may move into it, by rank (1 to 3, higher is a better fit).
    struct CellContent {
        std::int32_t kind = 0;
        std::map<std::int32_t, std::vector<ISegmentView*>> candidates;
    };
    // Keyed by the new cell's view.
    using ContentMap = std::map<ISegmentView*, CellContent>;
    // The working records of one ApplyScreen: the panes of the previous tree in ascending id
    // order and their palettes, taken out of the area until the call destroys them, and the
    // content map filled while the new tree is built.
    struct ApplyScreenRecords {
        std::vector<std::unique_ptr<CMultipleViewPane>> oldPanes;
        std::map<const CMultipleViewPane*, std::unique_ptr<IColorPaletteView>> oldPalettes;
        ContentMap contentMap;
    };
    // Rebuilds the area from the screen (which must have a root) and fills the new cells from
    // the content (may be null); the table is filled on the way. Always true.
    bool ApplyScreen(Layouts::SCREEN* screen, Layouts::PaneGroupTable& table, const LayoutContent* content);
    // Builds the screen in this frame's area, keeping the panes of the previous screen (may be
    // null) where the new screen has a pane in the same place. `segmentsPerGroup` is accepted and
    // not used.
    void ApplyScreenInFrame(Layouts::SCREEN* screen, Layouts::SCREEN* previous, Layouts::PaneGroupTable& table,
                            std::vector<CMultipleViewPane*>& keptPanes,
                            const std::map<std::int32_t, std::int32_t>& segmentsPerGroup, bool keepDisplayModes);
    // Builds node `nodeId` from the segment node, recursively; always true.
    bool ApplySegmentNode(Layouts::SEGMENT* node, std::int32_t nodeId, Layouts::PaneGroupTable& table,
                          std::vector<CMultipleViewPane*>& keptPanes, ContentMap* contentMap, bool keepDisplayModes);
    // Chooses how the new cells get their content (ApplyScreen's step between building the tree
    // and selecting): the exchange of the linked section panes of an embedded area, else the
    // distribution of the content over the new views.
    void ChooseCellContent(ApplyScreenRecords& records, const LayoutContent* content);
    // The old pane takes the new pane's place (and id) in the pane map, the new pane goes to the
    // old-panes list in its stead; their palettes move with them.
    void ExchangePaneEntries(std::int32_t newPaneId, std::size_t oldPaneIndex, ApplyScreenRecords& records);
    // Gives the view's segment the content's view and fusion settings (nothing without a
    // secondary selection).
    static void ApplyFusionSettingsToView(ISegmentView* view, const LayoutContent& content);
    // Writes the subtree of node `nodeId` into the empty segment `out`.
    void ExportNodeToSegment(Layouts::SEGMENT* out, std::int32_t nodeId, std::int32_t& idCounter, bool linkViews) const;

    // --- Capturing
    // The screen the area shows now, placed as `frameRect` (changed in place) on its monitor;
    // false and no screen when the area is empty or stands on no monitor.
    bool CaptureScreen(std::unique_ptr<Layouts::SCREEN>& screen, RECT& frameRect, std::int32_t& idCounter,
                       bool wholeMonitor, bool exportFlag, bool linkViews) const;
    // Hands each leaf of the new tree the pane and orientations of the former leaf it overlaps
    // most; true when a leaf received a pane (at once when both roots are one object).
    bool MatchSegments(Layouts::SEGMENT* former, Layouts::SEGMENT* fresh) const;

    // --- Lifecycle, visibility and queries
    // Drops the tree with its panes; `withPane` makes one new pane the root, else the area is
    // empty (root 0) until a screen is applied.
    void ResetPanes(bool withPane);
    void ShowWorkingArea(bool show);
    // The analyses area's frame rectangle is kept for the next one and the frame retitled.
    void CloseQAWorkingArea();
    ISegmentView* GetFirstView() const;
    // The embedded-area owner of the frame that holds the area's first pane (an extra frame's,
    // else the main frame's); null for a null area, an area without panes or another frame.
    static CEmbeddedWorkingAreaGenericOwner* GetEmbeddedWorkingAreaOwner(const CWorkingAreaWnd* area);
    // The pane of the (n + 1)-th leaf below the node, depth first, row by row; counts n down.
    CMultipleViewPane* GetPaneByOrder(std::int32_t nodeId, std::int32_t& n) const;
    IColorPaletteView* GetPaletteByOrder(std::int32_t nodeId, std::int32_t& n) const;
    // The strip the vertical edge controls take.
    virtual SIZE ScrollStripExtent() const;

    // --- What segments ask (ISegmentWorkingArea)
    void GetPanes(std::vector<ISegmentPane*>& panes) const override;
    std::int32_t GetKind() const override { return m_hostMode; }
    std::int32_t GetDimensionTarget() const override { return m_dimensionRowTarget; }

    // --- What the frames ask (IFrameWorkingArea)
    // The frames select the first cell of the first pane right after: a new area's window shows
    // one pane over its whole client area until a layout is applied.
    [[nodiscard]] bool CreateAreaWindow(LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                                        UINT id) override;
    CWnd* GetAreaWindow() override { return this; }
    void GetPanes(std::vector<IFramePane*>& panes) const override;
    void RecalcLayout() override { RecalcLayout(false, false, true); }
    std::int32_t GetEmbeddedKind() const override;
    // Lays the area out again even when the scroll bars keep their state.
    void ShowScrollBars(bool visible) override;

    const NotificationMap& GetNotificationMap() const override;

    // --- The edge controls: scroll bars, frame-number indicator, dimension buttons
    // The edge controls in accessible-child order: image scroll bar, frame-number indicator,
    // frame scroll bar, dimension row target button, dimension row scroll bar, dimension switch
    // button. Null for an index outside 0 to 5 and for a control whose window does not exist.
    static constexpr std::int32_t kEdgeControlCount = 6;
    CWnd* GetEdgeControl(std::int32_t index) const;
    class CVerticalScrollBar;
    class CHorizontalScrollBar;
    class CFrameNumberIndicator;
    class CDimensionSwitchButton;
    class CDimensionRowTargetButton;
    // The series the dimension row steps through: the base series, the fused one or the third
    // series of a fusion.
    static constexpr std::int32_t kTargetBase = 0;
    static constexpr std::int32_t kTargetFusion = 1;
    static constexpr std::int32_t kTargetSubSeries = 2;
    // The control ids of the edge controls.
    static constexpr UINT kImageScrollBarId = 32800;
    static constexpr UINT kFrameScrollBarId = 32801;
    static constexpr UINT kFrameNumberIndicatorId = 32802;
    static constexpr UINT kDimensionRowScrollBarId = 32803;
    static constexpr UINT kDimensionSwitchButtonId = 32804;
    static constexpr UINT kDimensionRowTargetId = 32805;
    // Which of the three scroll infos GetScrollInfo answers.
    static constexpr std::int32_t kDimensionRowInfo = 0;
    static constexpr std::int32_t kImageInfo = 1;
    static constexpr std::int32_t kFrameInfo = 2;
    // Makes the six controls (part of WM_CREATE); false when one of them cannot be made.
    [[nodiscard]] bool CreateEdgeControls();
    // The three scroll infos, reset and filled from the selected view `state` read of this area.
    void RefreshScrollInfo(const edgecontrols::SelectedViewState& state);
    const SCROLLINFO& GetScrollInfo(std::int32_t which) const { return m_scrollInfos[which]; }
    // Whether any series of the open studies has a splitting dimension (false without the
    // window or with the scroll bars switched off).
    bool HasSplittingSeries() const;
    // Hides the control for an empty rectangle, else moves, shows and enables it as needed.
    void PlaceEdgeControl(CWnd& control, const RECT& rect, bool enable);
    std::int32_t GetRowTargetButtonWidth() const { return m_rowTargetButtonWidth; }
    // The scroll bar whose thumb is being dragged, or null.
    CWnd* GetTrackedScrollBar() const { return m_trackedScrollBar; }
    CVerticalScrollBar* GetImageScrollBar() const { return m_imageScrollBar.get(); }
    CVerticalScrollBar* GetFrameScrollBar() const { return m_frameScrollBar.get(); }
    CFrameNumberIndicator* GetFrameNumberIndicator() const { return m_frameNumberIndicator.get(); }
    CHorizontalScrollBar* GetDimensionRowScrollBar() const { return m_dimensionRowScrollBar.get(); }
    CDimensionSwitchButton* GetDimensionSwitchButton() const { return m_dimensionSwitchButton.get(); }
    CDimensionRowTargetButton* GetDimensionRowTargetButton() const { return m_dimensionRowTargetButton.get(); }

    // --- Splitter dragging, the edit tools' cursors and their preview
    // All rectangles in the working area's client coordinates. The reset value is no node, no
    // index and everything else 0.
    struct SplitterHit {
        std::int32_t nodeId = -1;
        // Index into the node's column splits (the vertical splitter after that column), -1 none.
        std::int32_t columnSplitter = -1;
        // Index into the node's row splits (the horizontal splitter below that row), -1 none.
        std::int32_t rowSplitter = -1;
        RECT nodeRect{};
        // (splitter left, node top, splitter right, node bottom)
        RECT columnSplitterRect{};
        // (node left, splitter top, node right, splitter bottom)
        RECT rowSplitterRect{};
        // Per hit axis the start of the cell before the splitter and the end of the one after
        // it; the node rectangle on an axis without hit.
        RECT dragLimits{};
        POINT startPoint{};

        bool HasHit() const { return columnSplitter != -1 || rowSplitter != -1; }
        // The splitter rectangles moved with the cursor and kept inside the drag limits; an axis
        // without hit gives an empty rectangle.
        void GetDragRects(POINT cursor, RECT& columnRect, RECT& rowRect) const;
    };

    // Moves the splitters with the mouse and shows the drag, the edit tools' hover preview and
    // the drop highlight of an analysis view's drag in preview windows above the panes.
    class CSplitterHandler {
    public:
        // 0 idle, 1 preview, 2 drag.
        enum class State : std::int32_t { Idle = 0, Preview = 1, Dragging = 2 };
        static constexpr UINT_PTR kPreviewTimerId = 1005;
        static constexpr UINT kPreviewTimerMilliseconds = 100;
        static constexpr std::size_t kPreviewCount = 4;
        class CSplitterPreviewWnd;

        explicit CSplitterHandler(CWorkingAreaWnd& area);
        virtual ~CSplitterHandler();
        CSplitterHandler(const CSplitterHandler&) = delete;
        CSplitterHandler& operator=(const CSplitterHandler&) = delete;

        State GetState() const { return m_state; }
        bool IsDragging() const { return m_state == State::Dragging; }
        void SetState(State state);
        // Redraws the preview when one of its rectangles changed; nothing when idle.
        void UpdatePreview();
        // The rectangles for the cursor now; true when any differs from the ones shown.
        bool ComputePreviewRects();
        void CreatePreviewWindows();
        void HidePreviewWindows();
        UINT_PTR GetTimerId() const { return m_timerId; }
        bool IsLayered() const { return m_layered; }
        HBRUSH GetPatternBrush() const { return m_patternBrush.Get(); }
        const RECT& GetPreviewRect(std::size_t index) const { return m_previewRects[index]; }
        // Null for an index past the windows that exist.
        CWnd* GetPreviewWindow(std::size_t index) const;
        CWorkingAreaWnd& GetWorkingArea() const { return *m_workingArea; }
        // Whether the window is one of this handler's preview windows.
        bool IsPreviewWindow(HWND window) const;

        // An analysis view starts (its window) or ends (null) dragging a curve or a value out of
        // itself: every working area of the process previews in state 1, then goes idle again.
        // While the drag lasts, the view's window holding the mouse capture is what makes the
        // working areas show the drop highlight.
        static void SetAnalysisDrag(HWND analysisView);
        // The analysis view whose drag runs; null when none.
        static HWND GetAnalysisDragView();
        // Whether the mouse capture is held by that view.
        static bool AnalysisViewHoldsCapture();

    private:
        // The drop highlight, the tool preview or the drag rectangles for the cursor.
        void ComputeNewRects(POINT cursor, RECT (&rects)[kPreviewCount]) const;
        bool IsCursorOverArea(POINT cursor) const;
        void ShowLayeredPreview();
        void ShowPopupPreviews();
        void DestroyPreviewWindows();

        UINT_PTR m_timerId = 0;
        CWorkingAreaWnd* m_workingArea; // The area owns its handler.
        bool m_layered;
        platform::GdiHandle<HBRUSH> m_patternBrush;
        State m_state = State::Idle;
        RECT m_previewRects[kPreviewCount]{};
        std::unique_ptr<CSplitterPreviewWnd> m_previewWindows[kPreviewCount];
    };

    // Tool kinds of the layout-edit mouse modes (0 none, 1 two rows ... 7 remove a splitter).
    static std::int32_t GetEditToolKind(std::int32_t mouseMode);
    // The cursor resource of a tool kind; 0 for kind 0.
    static WORD GetEditToolCursorId(std::int32_t kind);
    // True when the client point lies on a splitter; `hit` is then (and for a point inside the
    // layout) the last node tested, else reset.
    bool HitTestSplitter(POINT point, SplitterHit& hit) const;
    // Ends a drag at the cursor point: writes the moved splits and lays the panes out again.
    void EndSplitterDrag(POINT point);
    // Spreads the hit node's splits evenly along the axes that were hit.
    void EqualizeSplitters(POINT point);
    // The sizing cursor of the current splitter hit.
    void SetSplitCursor();
    // Layout passes run so far (each RecalcLayout counts one).
    std::int32_t GetLayoutPassCount() const { return m_layoutPassCount; }
    BOOL PreTranslateMessage(MSG* message) override;
    // A window of the default class gets one that reports double clicks, which equalise the
    // splitters.
    BOOL PreCreateWindow(CREATESTRUCTW& create) override;

    // --- Layout-edit tools
    // What a click of an edit tool is matched against, in client coordinates.
    struct EditTarget {
        std::int32_t nodeId = -1;
        // Tools 1 to 6: the pane's rectangle; tool 7: the edge line next to a splitter (zero
        // width for a column edge, zero height for a row edge).
        RECT targetRect{};
        // Tools 1 to 6: the same rectangle; tool 7: the cell widened by half a splitter width on
        // both sides along the axis.
        RECT hitRect{};
        // Tool 7: 1 left, 2 right, 4 top, 8 bottom edge of the cell; 0 for tools 1 to 6.
        std::int32_t side = 0;
        // Tool 7: the row (column) whose edge this is, -1 for a column (row) edge.
        std::int32_t rowIndex = 0;
        std::int32_t columnIndex = 0;
    };
    // The target of the tool (1 to 7) under the client point, built on demand; null when none.
    // The pointer is valid until the next change of the tree, size or mouse mode.
    const EditTarget* HitTestEditTarget(POINT clientPoint, std::int32_t tool);
    // Performs the tool on the target and leaves the edit mode; without a target (or for tool
    // 0) only lays the area out again.
    void ApplyEditTool(std::int32_t tool, const EditTarget* target);
    // Turns the node into an even grid of cells: its pane goes to the top-left cell, every
    // other cell gets a new empty pane.
    void SplitPane(std::int32_t nodeId, std::int32_t columnSplits, std::int32_t rowSplits);
    // Removes the column (when `column` >= 0), else the row (when `row` >= 0) of the node, with
    // the panes below it; the removed cell's share goes to the others.
    void RemoveColumnOrRow(std::int32_t nodeId, std::int32_t column, std::int32_t row);
    // The boundaries between n + 1 cells without the cell at `index`, the others widened in
    // proportion to their sizes.
    static void RemoveSplitAt(std::vector<double>& splits, std::int32_t index);
    // Every node below (and including) the node that has one cell takes over that cell's child.
    void CollapseNode(std::int32_t nodeId);
    void BuildCellEditTargets();
    void BuildSplitterEditTargets();
    const std::vector<EditTarget>& GetEditTargets() const { return m_editTargets; }

    // --- Stored split layout
    // The tree's shape and every pane's grid as the binary value "Layout" under the key; true
    // when the value was written.
    [[nodiscard]] bool SaveSplitLayout(const std::wstring& key);
    // Rebuilds the tree and empty panes from the value "Layout" under the key; false (and one
    // new pane) when it is missing or unusable.
    [[nodiscard]] bool LoadSplitLayout(const std::wstring& key);

    // --- State description and accessibility
    // The layout tree in screen coordinates as compact JSON (members in key order, a line feed).
    std::wstring GetStateJson();
    // The root's node object into `value`; left null for a missing root or an empty one.
    void WriteLayoutJson(Json::Value& value);
    // The node's object into `value` (nothing for an id not in the tree); `leafCounter` counts
    // every leaf and empty node on the way, in layout order.
    void WriteNodeJson(std::int32_t nodeId, Json::Value& value, RECT nodeRect, std::int32_t& leafCounter);
    // Accessibility: the area itself (its description, the selected bit), then the existing edge
    // controls and, for every pane in layout order, the pane and its colour palette.
    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    int GetAccessibleChildCount() override;
    CAccessibleChild* GetAccessibleChild(int index) override;
    // The client object of the calling thread's frame window.
    CWnd* GetAccessibleParent() override;

protected:
    // Registers with the notification manager; unregistered when the window goes.
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    // Nothing is erased: the panes and the background painting cover the client area.
    BOOL OnEraseBkgnd(HDC dc);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();

    // Notification handlers (each answers 0).
    INT_PTR OnMouseModeChanged(UINT_PTR oldMode, UINT_PTR newMode);
    INT_PTR OnEscapeKeyDown(UINT_PTR, UINT_PTR);
    INT_PTR OnScrollStateChanged(UINT_PTR, UINT_PTR);
    INT_PTR OnSegmentChanged(UINT_PTR segment, UINT_PTR);
    INT_PTR OnOptionsChanged(UINT_PTR, UINT_PTR);

    // --- Edge control messages
    void OnVScroll(UINT code, UINT position, HWND scrollBar);
    void OnHScroll(UINT code, UINT position, HWND scrollBar);
    // Answers 1 when the dimension row took the wheel, else 0.
    LRESULT OnMouseHWheel(WPARAM wParam, LPARAM lParam);
    void OnDimensionRowTarget();
    void OnDimensionSwitch();

    // --- Splitter and edit-tool messages
    void OnLButtonDown(UINT flags, POINT point);
    void OnMouseMove(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);
    void OnLButtonDblClk(UINT flags, POINT point);
    BOOL OnSetCursor(HWND window, UINT hitTest, UINT message);
    void OnCancelMode();
    void OnCaptureChanged(HWND window);

private:
    // A system metric in the class library's interface scale, the fraction dropped: the strips
    // the layout leaves to the edge controls and the controls' own sizes.
    static int ScaledSystemMetric(int index);
    // The next pane id: last + 1, 1 after wrapping to 0.
    std::int32_t NextPaneId();
    // The id a node setter writes to: a new one for -1, else the id with its subtree removed.
    std::int32_t ClaimNodeId(std::int32_t id, bool destroyPanes);
    // Drops the layout-edit tools' cached targets.
    void ClearEditTargets() { m_editTargets.clear(); }

    std::int32_t m_paneTag;
    std::int32_t m_paneKind;
    std::map<std::int32_t, std::unique_ptr<CMultipleViewPane>> m_panes;
    std::int32_t m_lastPaneId = 0;
    std::int32_t m_maximizedPaneId = -1;
    bool m_scrollBarsVisible = true;
    bool m_dimensionRowPresent = false;
    std::int32_t m_dimensionRowTarget = 0;
    std::int32_t m_rootNodeId = -1;
    SplitterHit m_splitterHit;
    CSplitterHandler m_splitterHandler{*this};
    // The last range and position set on the dimension row, the image and the frame scroll bar.
    SCROLLINFO m_scrollInfos[3]{};
    bool m_qaWorkingArea = false;
    std::int32_t m_wheelAccumulator = 0;
    std::map<std::int32_t, LayoutNode> m_nodes;
    std::int32_t m_nextNodeId = 0;
    // Keyed by the pane: the working area's panes outlive their palettes' entries.
    std::map<const CMultipleViewPane*, std::unique_ptr<IColorPaletteView>> m_colorPalettes;
    std::int32_t m_hostMode = 0;
    // --- Edge control state
    // Deletes the controls where their classes are complete.
    struct EdgeControlDeleter {
        void operator()(CVerticalScrollBar* control) const;
        void operator()(CHorizontalScrollBar* control) const;
        void operator()(CFrameNumberIndicator* control) const;
        void operator()(CDimensionSwitchButton* control) const;
        void operator()(CDimensionRowTargetButton* control) const;
    };
    // The focus goes back to the selected view; answers that view (null when the pane with the
    // selection is not of the ordinary kind).
    ISegmentView* FocusSelectedView();
    // The horizontal scroll handling behind WM_HSCROLL, the wheel and ScrollDimensionRow.
    void ScrollDimensionRowBy(UINT code, int position);
    std::unique_ptr<CVerticalScrollBar, EdgeControlDeleter> m_imageScrollBar;
    std::unique_ptr<CVerticalScrollBar, EdgeControlDeleter> m_frameScrollBar;
    std::unique_ptr<CFrameNumberIndicator, EdgeControlDeleter> m_frameNumberIndicator;
    std::unique_ptr<CHorizontalScrollBar, EdgeControlDeleter> m_dimensionRowScrollBar;
    std::unique_ptr<CDimensionSwitchButton, EdgeControlDeleter> m_dimensionSwitchButton;
    std::unique_ptr<CDimensionRowTargetButton, EdgeControlDeleter> m_dimensionRowTargetButton;
    std::int32_t m_rowTargetButtonWidth = 0;
    CWnd* m_trackedScrollBar = nullptr;
    // Keeps the dimension row's scroll handling from running into itself.
    bool m_inDimensionRowScroll = false;

    // --- Splitter drag state
    std::int32_t m_layoutPassCount = 0;

    // --- Edit tool state
    std::vector<EditTarget> m_editTargets;
    // Whether the targets are splitter edges (tool 7) rather than cells.
    bool m_editTargetsAreSplitters = false;

    // --- Description state
    // The element that stands for a child window without one of its own, kept per window (and
    // per handle, so that a window made again at the same address gets a fresh element).
    CAccessibleChild* AccessibleElementOf(CWnd* window);
    std::map<std::pair<const CWnd*, HWND>, std::unique_ptr<CAccessibleChildWnd>> m_accessibleElements;

    bool m_registered = false;
};
