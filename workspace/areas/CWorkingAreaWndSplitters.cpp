// Moving the splitters of the working area's layout tree with the mouse: the hit test, the drag
// with its end and its cancelling, the double click that spreads a node's splits evenly, and the
// presses that the layout-edit tools take.
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowClass.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/I3DView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/splitters/CSplitterPreviewWnd.h"

#include <algorithm>
#include <vector>

namespace {

// The splitter along one axis of a node that the coordinate lies strictly inside: its index, its
// start and end, and the start of the cell before it and the end of the cell after it.
struct AxisHit {
    // Stays -1 when no splitter was hit; the other members mean nothing then.
    std::int32_t index = -1;
    int start = 0;
    int end = 0;
    int minimum = 0;
    int maximum = 0;
};

// Walks the cells from the origin, with a splitter between each cell and the next, so the last
// size has none after it. With sizes 100 and 200, origin 10 and width 4, the splitter covers 110
// to 114: coordinates 111 to 113 hit it, with a minimum of 10 and a maximum of 314.
AxisHit HitAxis(const std::vector<std::int32_t>& sizes, int origin, int coordinate, int splitterWidth)
{
    AxisHit hit;
    int cell = origin;
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i) {
        const int start = cell + sizes[i];
        const int end = start + splitterWidth;
        if (start < coordinate && coordinate < end) {
            hit.index = static_cast<std::int32_t>(i);
            hit.start = start;
            hit.end = end;
            hit.minimum = cell;
            hit.maximum = end + sizes[i + 1];
            return hit;
        }
        cell = end;
    }
    return hit;
}
}

// Searches the tree from the root with a stack, a node before its cells, and stops at the first
// node with a splitter under the point. A crossing of a column and a row splitter of one node sets
// both. On a miss inside the layout the hit keeps the node visited last, with no splitter set, so
// callers must look at the result or the splitter indexes, not at the node id.
bool CWorkingAreaWnd::HitTestSplitter(POINT point, SplitterHit& hit) const
{
    CRect layout(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&layout);
    GetLayoutRect(layout);
    if (!layout.PtInRect(point)) {
        hit = SplitterHit{};
        return false;
    }
    // Truncated just as ComputeChildRects truncates its gap, so that the zones tested here line up
    // with the gaps between the cells.
    const auto width = static_cast<int>(GetSplitterWidth());
    std::vector<ChildRect> stack{{m_rootNodeId, layout}};
    while (!stack.empty()) {
        const ChildRect entry = stack.back();
        stack.pop_back();
        const auto node = m_nodes.find(entry.id);
        if (node == m_nodes.end())
            continue;
        const RECT& rect = entry.rect;
        hit = SplitterHit{};
        hit.nodeId = entry.id;
        hit.nodeRect = rect;
        hit.columnSplitterRect = rect;
        hit.rowSplitterRect = rect;
        // The limits start as the whole node; each axis that is hit narrows its own pair to the
        // two cells beside the splitter.
        hit.dragLimits = rect;
        hit.startPoint = point;
        if (CRect(rect).PtInRect(point)) {
            const AxisHit column =
                HitAxis(ComputeCellSizes(node->second.columnSplits, rect.right - rect.left), rect.left, point.x, width);
            if (column.index != -1) {
                hit.columnSplitter = column.index;
                hit.columnSplitterRect = RECT{column.start, rect.top, column.end, rect.bottom};
                hit.dragLimits.left = column.minimum;
                hit.dragLimits.right = column.maximum;
            }
            const AxisHit row =
                HitAxis(ComputeCellSizes(node->second.rowSplits, rect.bottom - rect.top), rect.top, point.y, width);
            if (row.index != -1) {
                hit.rowSplitter = row.index;
                hit.rowSplitterRect = RECT{rect.left, row.start, rect.right, row.end};
                hit.dragLimits.top = row.minimum;
                hit.dragLimits.bottom = row.maximum;
            }
            if (hit.HasHit())
                return true;
        }
        for (const ChildRect& child : ComputeChildRects(node->second, rect))
            stack.push_back(child);
    }
    return false;
}

// Writes a finished drag into the tree. It works from a copy of the hit taken at the press, so the
// node's rectangle and the start point are those of that moment. A column splitter ignores
// vertical movement and a row splitter horizontal movement; without movement along its own axis
// nothing is written or laid out.
void CWorkingAreaWnd::EndSplitterDrag(POINT point)
{
    m_splitterHandler.SetState(CSplitterHandler::State::Idle);
    const SplitterHit hit = m_splitterHit;
    const bool columnMoved = hit.columnSplitter != -1 && point.x != hit.startPoint.x;
    const bool rowMoved = hit.rowSplitter != -1 && point.y != hit.startPoint.y;
    if (!columnMoved && !rowMoved)
        return;
    RECT column{};
    RECT row{};
    hit.GetDragRects(point, column, row);
    if (hit.columnSplitter != -1 && hit.rowSplitter != -1 && CRect(column) == hit.columnSplitterRect &&
        CRect(row) == hit.rowSplitterRect)
        return;
    // A node that went during the drag, or lost the split, is not written.
    const auto node = m_nodes.find(hit.nodeId);
    if (node == m_nodes.end())
        return;
    const auto width = static_cast<int>(GetSplitterWidth());
    const RECT& rect = hit.nodeRect;
    const int nodeWidth = rect.right - rect.left;
    const int nodeHeight = rect.bottom - rect.top;
    std::vector<double>& columnSplits = node->second.columnSplits;
    std::vector<double>& rowSplits = node->second.rowSplits;
    // Each axis is written only if its own rectangle moved, so a drag from a crossing along one
    // axis leaves the other split as it was. The size test also keeps the division below from
    // dividing by zero.
    if (hit.columnSplitter != -1 && nodeWidth > 0 && CRect(column) != hit.columnSplitterRect &&
        static_cast<std::size_t>(hit.columnSplitter) < columnSplits.size()) {
        const bool atLeft = column.left == rect.left;
        if (!(atLeft && column.right == rect.right)) {
            // The split is a fraction of the node, measured at the splitter's middle. In a node
            // 400 wide that starts at 0, a splitter 4 wide dropped at 150 gives (150 + 2) / 400 =
            // 0.38, which ComputeCellSizes turns back into 396 * 0.38, truncated to 150.
            const int position = atLeft ? column.right - width / 2 - rect.left : column.left + width / 2 - rect.left;
            columnSplits[static_cast<std::size_t>(hit.columnSplitter)] =
                std::clamp(static_cast<double>(position) / nodeWidth, 0.0, 1.0);
        }
    }
    if (hit.rowSplitter != -1 && nodeHeight > 0 && CRect(row) != hit.rowSplitterRect &&
        static_cast<std::size_t>(hit.rowSplitter) < rowSplits.size()) {
        const bool atTop = row.top == rect.top;
        // A splitter that fills the node's whole height gives no position, so the row split keeps
        // its value. The layout still runs, because a column split may have been written above.
        if (atTop && row.bottom == rect.bottom) {
            RecalcLayout(false, false, true);
            return;
        }
        // The upper half of an odd splitter width lies above the split.
        const int position = atTop ? row.bottom - width / 2 - rect.top : row.top + (width - width / 2) - rect.top;
        rowSplits[static_cast<std::size_t>(hit.rowSplitter)] =
            std::clamp(static_cast<double>(position) / nodeHeight, 0.0, 1.0);
    }
    RecalcLayout(false, false, true);
}

// The result of the hit test is not needed: on a miss neither splitter index is set and nothing is
// spread. A hit on one splitter spreads all the splits of that axis in its node, and a crossing
// spreads both axes.
void CWorkingAreaWnd::EqualizeSplitters(POINT point)
{
    SplitterHit hit;
    HitTestSplitter(point, hit);
    const auto node = m_nodes.find(hit.nodeId);
    if (node == m_nodes.end())
        return;
    bool changed = false;
    const auto spread = [&changed](std::vector<double>& splits) {
        const std::size_t count = splits.size();
        for (std::size_t i = 1; i <= count; ++i) {
            // Two splits become 1/3 and 2/3. The exact comparison works because the same division
            // gives the same double, so a node that is already even is not laid out again.
            const double value = static_cast<double>(i) / static_cast<double>(count + 1);
            if (splits[i - 1] != value) {
                splits[i - 1] = value;
                changed = true;
            }
        }
    };
    if (hit.columnSplitter != -1)
        spread(node->second.columnSplits);
    if (hit.rowSplitter != -1)
        spread(node->second.rowSplits);
    if (changed)
        RecalcLayout(false, false, true);
}

void CWorkingAreaWnd::OnLButtonDown(UINT, POINT point)
{
    // A moving splitter drags the panes' windows over the screen: the 3D views show their last
    // rendering meanwhile instead of an empty window.
    for (const auto& [id, pane] : m_panes) {
        if (pane == nullptr)
            continue;
        for (ISegmentView* view : pane->GetViews(false, false)) {
            if (auto* volume = dynamic_cast<I3DView*>(view))
                volume->PaintSnapshot();
        }
    }
    // The hit is filled before the state changes, and it must stay as it is until the drag ends:
    // EndSplitterDrag measures the movement from its start point.
    if (HitTestSplitter(point, m_splitterHit))
        m_splitterHandler.SetState(CSplitterHandler::State::Dragging);
}

void CWorkingAreaWnd::OnMouseMove(UINT, POINT point)
{
    // Testing again during a drag would overwrite the hit of the press. A drag whose capture has
    // gone to another window is dropped without moving a split.
    if (!m_splitterHandler.IsDragging())
        HitTestSplitter(point, m_splitterHit);
    else if (::GetCapture() != GetSafeHwnd())
        m_splitterHandler.SetState(CSplitterHandler::State::Idle);
    // Read only now, since the step above may have ended the drag.
    const CSplitterHandler::State state = m_splitterHandler.GetState();
    if (state != CSplitterHandler::State::Idle)
        m_splitterHandler.UpdatePreview();
    // In the Preview state the cursor is left alone, so that the splitter cursors do not replace
    // an edit tool's.
    if (state != CSplitterHandler::State::Preview)
        SetSplitCursor();
}

void CWorkingAreaWnd::OnLButtonUp(UINT, POINT point)
{
    // A drag cancelled before the button came up is already Idle, so its release changes nothing.
    if (m_splitterHandler.IsDragging())
        EndSplitterDrag(point);
}

void CWorkingAreaWnd::OnLButtonDblClk(UINT, POINT point)
{
    EqualizeSplitters(point);
}

void CWorkingAreaWnd::OnCancelMode()
{
    // No split has to be put back: a drag writes to the tree only in EndSplitterDrag.
    m_splitterHandler.SetState(CSplitterHandler::State::Idle);
    Default();
}

void CWorkingAreaWnd::OnCaptureChanged(HWND)
{
    m_splitterHandler.SetState(CSplitterHandler::State::Idle);
    Default();
}

BOOL CWorkingAreaWnd::PreCreateWindow(CREATESTRUCTW& create)
{
    if (create.lpszClass == nullptr) {
        // Windows sends double clicks only to windows whose class has CS_DBLCLKS; without it
        // OnLButtonDblClk would not be called.
        create.lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
        if (create.lpszClass == nullptr)
            return FALSE;
    }
    return CAccessibleWnd<CWnd>::PreCreateWindow(create);
}

BOOL CWorkingAreaWnd::PreTranslateMessage(MSG* message)
{
    switch (message->message) {
    case WM_KEYDOWN:
        // Escape ends the drag here, before the message reaches the window with the focus; the key
        // itself still goes on.
        if (message->wParam == static_cast<WPARAM>(VK_ESCAPE) && m_splitterHandler.IsDragging())
            m_splitterHandler.SetState(CSplitterHandler::State::Idle);
        break;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        EndLayoutEditMode();
        break;
    case WM_LBUTTONDOWN:
        // An inner working area of an embedded area takes no edit tool: the press goes on.
        if (m_splitterHandler.GetState() == CSplitterHandler::State::Preview && m_hostMode != kEmbeddedHostMode) {
            POINT point = platform::messagemap::PointFrom(message->lParam);
            // The press may have been meant for a child window such as a pane, and its coordinates
            // then count from that window's client area.
            if (message->hwnd != nullptr && message->hwnd != GetSafeHwnd())
                ::MapWindowPoints(message->hwnd, GetSafeHwnd(), &point, 1);
            const std::int32_t tool = GetEditToolKind(GetFrameMouseMode());
            ApplyEditTool(tool, HitTestEditTarget(point, tool));
            // The press is used up, so neither the pane under it nor OnLButtonDown gets it.
            return TRUE;
        }
        break;
    case WM_TIMER:
        // A timer id of 0 stands for no running timer, and timers of child windows pass through
        // here too, hence the test of the window.
        if (message->hwnd == GetSafeHwnd() && m_splitterHandler.GetTimerId() != 0 &&
            message->wParam == m_splitterHandler.GetTimerId())
            m_splitterHandler.UpdatePreview();
        break;
    case WM_PAINT:
        m_splitterHandler.UpdatePreview();
        break;
    default:
        break;
    }
    return CAccessibleWnd<CWnd>::PreTranslateMessage(message);
}
