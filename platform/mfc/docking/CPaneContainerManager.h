#pragma once
// The panes a default divider serves, kept as a tree of containers: a container holds two
// panes, or sub-containers, side by side or one above the other. The root container of a
// divider docked at an edge holds the pane docked there.
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CSize.h"
#include "platform/window/WindowTree.h"

#include <memory>
#include <vector>

class CDockablePane;
class CPaneDivider;

class CPaneContainer {
public:
    CPaneContainer(CPaneDivider* divider, BOOL vertical) : m_pContainerDivider(divider), m_bIsVertical(vertical) {}
    // The divider between the sides no longer refers to this container.
    ~CPaneContainer();
    CPaneContainer(const CPaneContainer&) = delete;
    CPaneContainer& operator=(const CPaneContainer&) = delete;

    CDockablePane* m_pBarLeft = nullptr;     // left, or top
    CDockablePane* m_pBarRight = nullptr;    // right, or bottom
    std::unique_ptr<CPaneContainer> m_pLeftContainer;
    std::unique_ptr<CPaneContainer> m_pRightContainer;
    CPaneDivider* m_pContainerDivider;       // the manager's default divider
    CPaneDivider* m_pInnerDivider = nullptr; // between the two sides, once there are two
    BOOL m_bIsVertical;                      // the sides lie side by side
    int m_nFirstSize = -1;                   // the first side's share in pixels; -1: half

    // Every pane in this container and below it, left or top first.
    void CollectPanes(std::vector<CDockablePane*>& panes) const;
    BOOL IsEmpty() const;
    BOOL IsVisible() const;
    // FALSE when the pane lies neither here nor below.
    BOOL RemovePane(const CDockablePane* pane);
    // The container that holds `pane` as one of its two sides; null when none below here does.
    CPaneContainer* FindContainerOf(const CDockablePane* pane);
    // The largest minimum size of the visible panes here and below.
    CSize GetMinSize() const;
    // Places the visible sides in `rect`, the first at its share (kept within both sides'
    // minimum sizes), the inner divider between them.
    void Resize(const CRect& rect, HDWP* batch);
    // Moves the split by `delta` pixels within both sides' minimum sizes; answers the distance
    // moved.
    int MoveSplit(int delta);

private:
    int SideLength(const CRect& rect) const { return m_bIsVertical ? rect.Width() : rect.Height(); }
    int SideMinimum(bool first) const;
    CRect m_rect;
};

class CPaneContainerManager {
public:
    explicit CPaneContainerManager(CPaneDivider* defaultDivider);

    CPaneDivider* GetDefaultPaneDivider() const { return m_pDefaultSlider; }
    CPaneContainer* GetRootContainer() const { return m_pRootContainer.get(); }

    // Puts the first pane into the root container.
    void AddPane(CDockablePane* pane);
    // Puts `pane` beside `target` (CBRS_ALIGN_ bit: the side of `target` it takes), splitting the
    // container that holds `target`; `divider` goes between them. FALSE when `target` is not here.
    BOOL InsertPane(CDockablePane* pane, CDockablePane* target, DWORD alignment, CPaneDivider* divider);
    BOOL RemovePane(CDockablePane* pane);
    // Replaces the whole tree (made for this manager's default divider).
    void SetRootContainer(std::unique_ptr<CPaneContainer> root) { m_pRootContainer = std::move(root); }
    // `replacement` takes the place of `pane`; FALSE when `pane` is not here.
    BOOL ReplacePane(CDockablePane* pane, CDockablePane* replacement);
    BOOL IsEmpty() const { return m_pRootContainer->IsEmpty(); }
    std::vector<CDockablePane*> GetPanes() const;
    // The largest minimum size across the visible panes.
    CSize GetMinSize() const;
    // Places the visible panes inside `rect`.
    void ResizePaneContainers(const CRect& rect, HDWP* batch = nullptr);

private:
    CPaneDivider* m_pDefaultSlider;
    std::unique_ptr<CPaneContainer> m_pRootContainer;
};
