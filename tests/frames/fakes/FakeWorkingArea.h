#pragma once
// A working area as the frames' tests arrange it: a window object (a windowed one makes its
// window when the frame asks), its panes, the enlarged pane, its kind and marks. Every answer comes from a member
// the test sets; what the frames ask it to do is recorded, in order, in the members below those.
// A test that needs another behaviour overrides the one method.
#include "frames/roles/IFramePane.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "platform/mfc/core/CWnd.h"

#include <cstdint>
#include <string>
#include <vector>

namespace framestest {

class FakeWorkingArea : public CWnd, public IFrameWorkingArea {
public:
    FakeWorkingArea() = default;
    // The frame's two constructor integers, as the working-area services get them.
    FakeWorkingArea(int kind, int variant) : frameKind(kind), frameVariant(variant) {}

    // --- What the test arranges
    int frameKind = 0;
    int frameVariant = 0;
    std::vector<IFramePane*> panes;
    IFramePane* activePane = nullptr;
    bool enlarged = false;
    IFramePane* enlargedPane = nullptr; // the enlarged pane the area names
    bool canEnlarge = false;
    std::int32_t hostMode = 0; // 2: the inner area of an embedded working area
    std::int32_t embeddedKind = 0;
    bool analyses = false;
    std::int32_t trackingState = 0; // 1 and 2 while a drag is tracked
    SIZE scrollBarSizes{};
    bool hidesFrameIndicators = false;
    bool drawsPaneFrames = false;
    bool dimensionRowsToScroll = false;
    bool canCycleSplitDimension = false;
    // Whether the area is a window to the frames: CreateAreaWindow makes its window and
    // GetAreaWindow answers the object; otherwise the one fails and the other answers null.
    bool windowed = false;

    // --- What the frames asked
    int layouts = 0;                          // RecalcLayout
    int enlargements = 0;                     // MaximizeSelectedPane
    int restores = 0;                         // RestoreMaximizedPane
    std::vector<bool> scrollBarSwitches;      // each ShowScrollBars
    std::vector<std::int32_t> dimensionSteps; // each ScrollDimensionRows
    int dimensionCycles = 0;                  // CycleSplitDimension
    std::vector<std::wstring> paneLayoutKeys; // each LoadPaneLayout

    // --- The window and the panes
    bool CreateAreaWindow(LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) override
    {
        return windowed && Create(nullptr, windowName, style, rect, parent, id) != FALSE;
    }
    CWnd* GetAreaWindow() override { return windowed ? this : nullptr; }
    void GetPanes(std::vector<IFramePane*>& out) const override { out.insert(out.end(), panes.begin(), panes.end()); }
    // The first pane with a selected cell.
    IFramePane* FindPaneWithSelection() const override
    {
        for (IFramePane* pane : panes) {
            if (pane != nullptr && pane->GetSelectedCell() >= 0)
                return pane;
        }
        return nullptr;
    }
    void RecalcLayout() override { ++layouts; }

    // --- The enlarged pane
    bool CanEnlargeView() const override { return canEnlarge; }
    bool IsPaneMaximized() const override { return enlarged; }
    IFramePane* GetMaximizedPane() const override { return enlargedPane; }
    void MaximizeSelectedPane() override
    {
        ++enlargements;
        enlarged = true;
    }
    void RestoreMaximizedPane() override
    {
        ++restores;
        enlarged = false;
        enlargedPane = nullptr;
    }

    // --- The kind of area and its marks
    std::int32_t GetHostMode() const override { return hostMode; }
    std::int32_t GetEmbeddedKind() const override { return embeddedKind; }
    bool IsQAWorkingArea() const override { return analyses; }
    void SetQAWorkingArea(bool qa) override { analyses = qa; }
    void ShowScrollBars(bool visible) override { scrollBarSwitches.push_back(visible); }
    IFramePane* GetActivePane() const override { return activePane; }
    std::int32_t GetTrackingState() const override { return trackingState; }
    SIZE GetScrollBarSizes() const override { return scrollBarSizes; }
    bool HidesFrameIndicators() const override { return hidesFrameIndicators; }
    bool DrawsPaneFrames() const override { return drawsPaneFrames; }
    void ScrollDimensionRows(std::int32_t delta) override { dimensionSteps.push_back(delta); }
    bool HasDimensionRowsToScroll() const override { return dimensionRowsToScroll; }
    void CycleSplitDimension() override { ++dimensionCycles; }
    bool CanCycleSplitDimension() const override { return canCycleSplitDimension; }
    void LoadPaneLayout(const std::wstring& key) override { paneLayoutKeys.push_back(key); }
};

// Working-area services that give every frame made while they are in place the one area.
class OneWorkingAreaServices final : public WorkingAreaStandIn {
public:
    explicit OneWorkingAreaServices(FakeWorkingArea& area) : m_area(area) {}
    IFrameWorkingArea* CreateWorkingArea(int, int) override { return &m_area; }

private:
    FakeWorkingArea& m_area;
};

// The fake behind an area the frames hand back (every area of these tests is one).
inline FakeWorkingArea* AsFake(IFrameWorkingArea* area)
{
    return static_cast<FakeWorkingArea*>(area);
}

}
