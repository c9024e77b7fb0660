#pragma once
// The panes a default divider serves, kept as a tree of containers: a container holds two
// panes, or sub-containers, side by side or one above the other. The root container of a
// divider docked at an edge holds the pane docked there.
#include "platform/mfc/CRect.h"
#include "platform/mfc/CSize.h"
#include "platform/window/WindowTree.h"

#include <memory>
#include <vector>

class CDockablePane;
class CPaneDivider;

class CPaneContainer {
public:
    CPaneContainer(CPaneDivider* divider, BOOL vertical) : m_pContainerDivider(divider), m_bIsVertical(vertical) {}

    CDockablePane* m_pBarLeft = nullptr;     // left, or top
    CDockablePane* m_pBarRight = nullptr;    // right, or bottom
    std::unique_ptr<CPaneContainer> m_pLeftContainer;
    std::unique_ptr<CPaneContainer> m_pRightContainer;
    CPaneDivider* m_pContainerDivider;       // between the two sides; the manager's default for the root
    BOOL m_bIsVertical;                      // the sides lie side by side

    // Every pane in this container and below it, left or top first.
    void CollectPanes(std::vector<CDockablePane*>& panes) const;
    [[nodiscard]] BOOL IsEmpty() const;
    // FALSE when the pane lies neither here nor below.
    BOOL RemovePane(const CDockablePane* pane);
};

class CPaneContainerManager {
public:
    explicit CPaneContainerManager(CPaneDivider* defaultDivider);

    [[nodiscard]] CPaneDivider* GetDefaultPaneDivider() const { return m_pDefaultSlider; }
    [[nodiscard]] CPaneContainer* GetRootContainer() const { return m_pRootContainer.get(); }

    // Puts the first pane into the root container.
    void AddPane(CDockablePane* pane);
    BOOL RemovePane(CDockablePane* pane);
    [[nodiscard]] BOOL IsEmpty() const { return m_pRootContainer->IsEmpty(); }
    [[nodiscard]] std::vector<CDockablePane*> GetPanes() const;
    // The largest minimum size across the visible panes.
    [[nodiscard]] CSize GetMinSize() const;
    // Places the visible panes inside `rect`.
    void ResizePaneContainers(const CRect& rect, HDWP* batch = nullptr);

private:
    CPaneDivider* m_pDefaultSlider;
    std::unique_ptr<CPaneContainer> m_pRootContainer;
};
