/*
 * Keeps the panes of a divider in a tree of containers and shares the divider's strip among the
 * visible ones. The manager passes adding, removing and collecting to its root container, and the
 * containers recurse into their sub-containers. The tree stores plain pane pointers, so removing a
 * pane never deletes it. Layout and minimum size work on the flat list from GetPanes.
 */
#include "platform/mfc/CPaneContainerManager.h"

#include "platform/mfc/CDockablePane.h"
#include "platform/mfc/CPaneDivider.h"

#include <algorithm>

void CPaneContainer::CollectPanes(std::vector<CDockablePane*>& panes) const
{
    // On each side the sub-container's panes come before the side's own pane; ResizePaneContainers
    // places panes in this order.
    if (m_pLeftContainer != nullptr)
        m_pLeftContainer->CollectPanes(panes);
    if (m_pBarLeft != nullptr)
        panes.push_back(m_pBarLeft);
    if (m_pRightContainer != nullptr)
        m_pRightContainer->CollectPanes(panes);
    if (m_pBarRight != nullptr)
        panes.push_back(m_pBarRight);
}

BOOL CPaneContainer::IsEmpty() const
{
    std::vector<CDockablePane*> panes;
    CollectPanes(panes);
    return panes.empty() ? TRUE : FALSE;
}

BOOL CPaneContainer::RemovePane(const CDockablePane* pane)
{
    if (m_pBarLeft == pane) {
        m_pBarLeft = nullptr;
        return TRUE;
    }
    if (m_pBarRight == pane) {
        m_pBarRight = nullptr;
        return TRUE;
    }
    // A sub-container left empty by the removal is freed on the way back up, so emptied branches
    // do not pile up. The root has no parent here and stays, even when empty.
    for (auto* side : {&m_pLeftContainer, &m_pRightContainer}) {
        if (*side != nullptr && (*side)->RemovePane(pane)) {
            if ((*side)->IsEmpty())
                side->reset();
            return TRUE;
        }
    }
    return FALSE;
}

CPaneContainerManager::CPaneContainerManager(CPaneDivider* defaultDivider)
    : m_pDefaultSlider(defaultDivider), m_pRootContainer(std::make_unique<CPaneContainer>(defaultDivider, FALSE))
{
}

void CPaneContainerManager::AddPane(CDockablePane* pane)
{
    if (m_pRootContainer->m_pBarLeft == nullptr)
        m_pRootContainer->m_pBarLeft = pane;
    else if (m_pRootContainer->m_pBarRight == nullptr)
        m_pRootContainer->m_pBarRight = pane;
}

BOOL CPaneContainerManager::RemovePane(CDockablePane* pane)
{
    return m_pRootContainer->RemovePane(pane);
}

std::vector<CDockablePane*> CPaneContainerManager::GetPanes() const
{
    std::vector<CDockablePane*> panes;
    m_pRootContainer->CollectPanes(panes);
    return panes;
}

CSize CPaneContainerManager::GetMinSize() const
{
    // Width and height are maximised separately: 100x40 and 60x80 give 100x80, which may match no
    // single pane.
    CSize largest;
    for (CDockablePane* pane : GetPanes()) {
        if (!pane->IsVisible())
            continue;
        CSize size;
        pane->GetMinSize(size);
        largest.cx = std::max(largest.cx, size.cx);
        largest.cy = std::max(largest.cy, size.cy);
    }
    return largest;
}

void CPaneContainerManager::ResizePaneContainers(const CRect& rect, HDWP* batch)
{
    std::vector<CDockablePane*> visible;
    for (CDockablePane* pane : GetPanes()) {
        if (pane->IsVisible())
            visible.push_back(pane);
    }
    // Leaving here also keeps count from being zero in the divisions below.
    if (visible.empty())
        return;
    // Panes sharing one edge divide its strip evenly along the edge.
    const bool across = m_pDefaultSlider != nullptr && m_pDefaultSlider->IsVertical();
    const int count = static_cast<int>(visible.size());
    const int length = across ? rect.Height() : rect.Width();
    for (int index = 0; index < count; ++index) {
        // Multiplying before dividing spreads the remainder: a length of 100 for three panes gives
        // 0-33, 33-66 and 66-100. Each part starts where the last one ended, and the final part
        // ends exactly at the full length.
        const int from = length * index / count;
        const int to = length * (index + 1) / count;
        const CRect part = across ? CRect{rect.left, rect.top + from, rect.right, rect.top + to}
                                  : CRect{rect.left + from, rect.top, rect.left + to, rect.bottom};
        visible[static_cast<std::size_t>(index)]->PlaceAt(part, batch);
    }
}
