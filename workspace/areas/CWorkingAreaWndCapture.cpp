#include "workspace/areas/CWorkingAreaWnd.h"

#include "platform/display/Monitors.h"
#include "platform/window/WindowGeometry.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/layouts/Layouts.h"
#include "workspace/layouts/SegmentTreeWalks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

// The information of the monitor flagged as the primary one; false when no monitor carries the
// flag or its information cannot be read.
[[nodiscard]] bool ReadPrimaryMonitorInfo(MONITORINFO& primary)
{
    struct Search {
        MONITORINFO info{};
        bool found = false;
    } search;
    const auto visit = [](HMONITOR monitor, HDC, RECT*, LPARAM data) -> BOOL {
        auto* state = reinterpret_cast<Search*>(data);
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (GetMonitorInfoW(monitor, &info) && (info.dwFlags & MONITORINFOF_PRIMARY) != 0) {
            state->info = info;
            state->found = true;
            return FALSE;
        }
        return TRUE;
    };
    EnumDisplayMonitors(nullptr, nullptr, visit, reinterpret_cast<LPARAM>(&search));
    if (search.found)
        primary = search.info;
    return search.found;
}

// A leaf's rectangle on a 100 x 100 grid, each fraction truncated toward zero.
struct CaptureGridRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const CaptureGridRect&, const CaptureGridRect&) = default;
};

CaptureGridRect ToHundredths(const Layouts::RelativeRect& rect)
{
    return {static_cast<int>(rect.left * 100.0), static_cast<int>(rect.top * 100.0),
            static_cast<int>(rect.right * 100.0), static_cast<int>(rect.bottom * 100.0)};
}

// Containment scores 10100 minus the new leaf's left edge, above any overlap area (at most
// 10000), so that a new leaf lying inside a former one always wins, the leftmost first.
int ScoreOverlap(const CaptureGridRect& fresh, const CaptureGridRect& former)
{
    const CaptureGridRect overlap{std::max(fresh.left, former.left), std::max(fresh.top, former.top),
                                  std::min(fresh.right, former.right), std::min(fresh.bottom, former.bottom)};
    if (overlap.right <= overlap.left || overlap.bottom <= overlap.top)
        return 0;
    if (overlap == fresh)
        return 10100 - fresh.left;
    return (overlap.right - overlap.left) * (overlap.bottom - overlap.top);
}

struct MatchCandidate {
    std::size_t freshIndex = 0;
    std::size_t formerIndex = 0;
};

}

bool CWorkingAreaWnd::CaptureScreen(std::unique_ptr<Layouts::SCREEN>& screen, RECT& frameRect, std::int32_t& idCounter,
                                    bool wholeMonitor, bool exportFlag, bool linkViews) const
{
    // The export of the tree has no use for the first flag; it is kept for the callers' sake.
    (void)exportFlag;
    screen.reset();
    if (!HasNode(m_rootNodeId))
        return false;
    auto captured = std::make_unique<Layouts::SCREEN>();
    auto root = std::make_unique<Layouts::SEGMENT>(idCounter);
    ExportNodeToSegment(root.get(), m_rootNodeId, idCounter, linkViews);
    captured->kind = Layouts::SCREEN::kMainFrameKind;
    captured->root = std::move(root);

    const HWND window = GetSafeHwnd();
    HMONITOR monitor = window != nullptr ? MonitorFromWindow(window, MONITOR_DEFAULTTONULL) : nullptr;
    if (monitor == nullptr && window != nullptr) {
        // A window off every monitor (minimised, say) stands where it would be restored.
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        if (GetWindowPlacement(window, &placement)) {
            monitor = MonitorFromRect(&placement.rcNormalPosition, MONITOR_DEFAULTTONULL);
            wholeMonitor = (placement.showCmd & 3U) != 0;
        }
    }
    if (monitor == nullptr)
        return false;
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info))
        return false;
    MONITORINFO primary{};
    if (!ReadPrimaryMonitorInfo(primary))
        return false;
    const RECT work = info.rcWork;
    const RECT primaryWork = primary.rcWork;
    captured->monitorRect = work;
    const double workWidth = static_cast<double>(work.right) - work.left;
    const double workHeight = static_cast<double>(work.bottom) - work.top;

    if (wholeMonitor) {
        captured->left = 0.0;
        captured->top = 0.0;
        captured->width = 1.0;
        captured->height = 1.0;
    } else {
        RECT& frame = frameRect;
        LONG shift = 0;
        if (primaryWork.right < work.right)
            shift = std::abs(work.left) < std::abs(work.right) ? work.left : work.right;
        frame.left -= shift;
        frame.right -= shift;
        frame.right = std::min(frame.right, work.right);
        frame.bottom = std::min(frame.bottom, work.bottom);
        frame.top -= work.top;
        frame.bottom -= work.top;
        if (std::abs(frame.left) < std::abs(frame.right))
            captured->left = frame.left / workWidth;
        else
            captured->left = std::fabs((static_cast<double>(work.left) - frame.left) / workWidth);
        captured->top = frame.top / workHeight;
        captured->width = (static_cast<double>(frame.right) - frame.left) / workWidth;
        captured->height = (static_cast<double>(frame.bottom) - frame.top) / workHeight;
    }

    if (workWidth > workHeight)
        captured->aspectY = workHeight / workWidth;
    else if (workHeight > workWidth)
        captured->aspectX = workWidth / workHeight;
    screen = std::move(captured);
    return true;
}

bool CWorkingAreaWnd::MatchSegments(Layouts::SEGMENT* former, Layouts::SEGMENT* fresh) const
{
    if (former == fresh)
        return true;
    if (former == nullptr || fresh == nullptr)
        return false;
    ComputeSegmentRects(former);
    ComputeSegmentRects(fresh);
    std::vector<Layouts::SEGMENT*> formerLeaves;
    std::vector<Layouts::SEGMENT*> freshLeaves;
    CollectLeafSegments(former, formerLeaves);
    CollectLeafSegments(fresh, freshLeaves);

    // Keyed by score; a multimap keeps equal scores in the order they were entered, and the walk
    // from the back then takes the last entered first: the lowest new leaf, then the lowest
    // former leaf, as both lists are entered from their ends.
    std::multimap<int, MatchCandidate> candidates;
    for (std::size_t n = freshLeaves.size(); n-- > 0;) {
        Layouts::SEGMENT* freshLeaf = freshLeaves[n];
        freshLeaf->paneId = -1;
        const CaptureGridRect freshRect = ToHundredths(freshLeaf->rect);
        for (std::size_t f = formerLeaves.size(); f-- > 0;) {
            const Layouts::SEGMENT* formerLeaf = formerLeaves[f];
            // A pane that shows nothing is no place worth keeping.
            const auto known = m_panes.find(formerLeaf->paneId);
            if (known != m_panes.end() && (!known->second || known->second->IsEmpty()))
                continue;
            const int score = ScoreOverlap(freshRect, ToHundredths(formerLeaf->rect));
            if (score > 0)
                candidates.emplace(score, MatchCandidate{n, f});
        }
    }

    std::set<std::size_t> takenFresh;
    std::set<std::size_t> takenFormer;
    for (auto candidate = candidates.rbegin(); candidate != candidates.rend(); ++candidate) {
        const MatchCandidate& pair = candidate->second;
        if (takenFresh.contains(pair.freshIndex) || takenFormer.contains(pair.formerIndex))
            continue;
        takenFresh.insert(pair.freshIndex);
        takenFormer.insert(pair.formerIndex);
        Layouts::SEGMENT* freshLeaf = freshLeaves[pair.freshIndex];
        const Layouts::SEGMENT* formerLeaf = formerLeaves[pair.formerIndex];
        freshLeaf->paneId = formerLeaf->paneId;
        if (freshLeaf->views.size() == formerLeaf->views.size() && freshLeaf->orientation == 0) {
            freshLeaf->orientation = formerLeaf->orientation;
            for (std::size_t i = 0; i < freshLeaf->views.size(); ++i) {
                Layouts::VIEW* view = freshLeaf->views[i].get();
                const Layouts::VIEW* formerView = formerLeaf->views[i].get();
                if (view != nullptr && formerView != nullptr && view->orientation == 0)
                    view->orientation = formerView->orientation;
            }
        }
    }

    for (Layouts::SEGMENT* leaf : freshLeaves) {
        if (leaf->orientation == 0)
            leaf->orientation = Layouts::kNoRotationOrientation;
        for (const std::unique_ptr<Layouts::VIEW>& view : leaf->views) {
            if (view && view->orientation == 0)
                view->orientation = Layouts::kNoRotationOrientation;
        }
    }
    return !candidates.empty();
}
