/*
 * Arranges dockable panes in a binary tree whose nodes split a rectangle in two, side by side or
 * one above the other. The manager passes its calls to the root container, and insertion, removal
 * and lookup search down from there. Resize walks the same tree, gives each visible side its part
 * and records the rectangle it was given. MoveSplit relies on that rectangle and changes only the
 * stored share, so a new layout must follow before the panes move. Containers own their
 * sub-containers, while panes and dividers are plain pointers that must be taken out before they
 * die.
 */
#include "platform/mfc/docking/CPaneContainerManager.h"

#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CPaneDivider.h"

#include <utility>

#include <algorithm>

CPaneContainer::~CPaneContainer()
{
    // The divider can outlive this container, and its Move would otherwise call MoveSplit through
    // a dangling pointer. CPaneDivider's destructor clears the link from the other end.
    if (m_pInnerDivider != nullptr)
        m_pInnerDivider->SetSplitContainer(nullptr);
}

// Appends without clearing `panes`, so the recursion fills one list in layout order.
void CPaneContainer::CollectPanes(std::vector<CDockablePane*>& panes) const
{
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

// An empty container counts as hidden, so Resize gives its room to the other side.
BOOL CPaneContainer::IsVisible() const
{
    std::vector<CDockablePane*> panes;
    CollectPanes(panes);
    return std::any_of(panes.begin(), panes.end(), [](const CDockablePane* pane) { return pane->IsVisible(); })
               ? TRUE
               : FALSE;
}

BOOL CPaneContainer::RemovePane(const CDockablePane* pane)
{
    if (m_pBarLeft == pane || m_pBarRight == pane) {
        (m_pBarLeft == pane ? m_pBarLeft : m_pBarRight) = nullptr;
        // One side left: the divider between the sides goes.
        if (m_pInnerDivider != nullptr) {
            if (m_pInnerDivider->m_hWnd != nullptr)
                m_pInnerDivider->DestroyWindow();
            m_pInnerDivider = nullptr;
        }
        return TRUE;
    }
    for (auto* side : {&m_pLeftContainer, &m_pRightContainer}) {
        if (*side != nullptr && (*side)->RemovePane(pane)) {
            // A sub-container goes once its last pane has left; one that still holds a pane stays
            // as a level of the tree.
            if ((*side)->IsEmpty())
                side->reset();
            return TRUE;
        }
    }
    return FALSE;
}

CPaneContainer* CPaneContainer::FindContainerOf(const CDockablePane* pane)
{
    if (m_pBarLeft == pane || m_pBarRight == pane)
        return this;
    for (const auto& side : {m_pLeftContainer.get(), m_pRightContainer.get()}) {
        if (side != nullptr) {
            if (CPaneContainer* found = side->FindContainerOf(pane))
                return found;
        }
    }
    return nullptr;
}

// Width and height are maximised separately, so the result may match no single pane: 100x50 and
// 80x120 give 100x120. Hidden panes do not count, and with none visible the size is zero.
CSize CPaneContainer::GetMinSize() const
{
    std::vector<CDockablePane*> panes;
    CollectPanes(panes);
    CSize largest;
    for (CDockablePane* pane : panes) {
        if (!pane->IsVisible())
            continue;
        CSize size;
        pane->GetMinSize(size);
        largest.cx = std::max(largest.cx, size.cx);
        largest.cy = std::max(largest.cy, size.cy);
    }
    return largest;
}

// Measured along the split direction: the width for sides lying side by side, otherwise the
// height. An empty side needs nothing, and neither does any side while minimum sizes are not
// enforced.
int CPaneContainer::SideMinimum(bool first) const
{
    CSize size;
    if (CDockablePane* pane = first ? m_pBarLeft : m_pBarRight)
        pane->GetMinSize(size);
    else if (const CPaneContainer* side = first ? m_pLeftContainer.get() : m_pRightContainer.get())
        size = side->GetMinSize();
    if (!CBasePane::GetEnforceMinimumSizes())
        return 0;
    return m_bIsVertical ? size.cx : size.cy;
}

void CPaneContainer::Resize(const CRect& rect, HDWP* batch)
{
    // MoveSplit measures against this rectangle later, so it is recorded even when no side is
    // visible.
    m_rect = rect;
    const auto visible = [](CDockablePane* pane, const CPaneContainer* side) {
        return pane != nullptr ? pane->IsVisible() != FALSE : side != nullptr && side->IsVisible();
    };
    const bool first = visible(m_pBarLeft, m_pLeftContainer.get());
    const bool second = visible(m_pBarRight, m_pRightContainer.get());
    const auto place = [batch](CDockablePane* pane, CPaneContainer* side, const CRect& part) {
        if (pane != nullptr)
            pane->PlaceAt(part, batch);
        else if (side != nullptr)
            side->Resize(part, batch);
    };
    const bool split = first && second;
    // The divider shows only between two visible sides. Comparing with the current style avoids a
    // ShowWindow call on every layout.
    if (m_pInnerDivider != nullptr && m_pInnerDivider->m_hWnd != nullptr &&
        split != ((m_pInnerDivider->GetStyle() & WS_VISIBLE) != 0))
        m_pInnerDivider->ShowWindow(split ? SW_SHOWNOACTIVATE : SW_HIDE);
    // A lone visible side takes the whole rectangle, the divider's strip included. m_nFirstSize
    // stays untouched, so the old split returns with the hidden side.
    if (!split) {
        if (first)
            place(m_pBarLeft, m_pLeftContainer.get(), rect);
        else if (second)
            place(m_pBarRight, m_pRightContainer.get(), rect);
        return;
    }
    const int divider = m_pInnerDivider != nullptr ? CPaneDivider::m_nDefaultWidth : 0;
    const int length = SideLength(rect);
    const int room = std::max(0, length - divider);
    // A negative size means half: a length of 204 less a divider of 4 leaves 200, so the share is
    // 100. The limits below act on this local value only; a share cut down in a small rectangle
    // comes back when the rectangle grows.
    int share = m_nFirstSize < 0 ? room / 2 : m_nFirstSize;
    share = std::clamp(share, std::min(SideMinimum(true), room), std::max(0, room - SideMinimum(false)));
    share = std::clamp(share, 0, room);
    CRect firstPart = rect;
    CRect strip = rect;
    CRect secondPart = rect;
    // Each part starts where the one before ends, leaving no gap: with left 10, share 100 and
    // divider 4, the strip spans 110 to 114 and the second part begins at 114.
    if (m_bIsVertical) {
        firstPart.right = rect.left + share;
        strip.left = firstPart.right;
        strip.right = strip.left + divider;
        secondPart.left = strip.right;
    } else {
        firstPart.bottom = rect.top + share;
        strip.top = firstPart.bottom;
        strip.bottom = strip.top + divider;
        secondPart.top = strip.bottom;
    }
    place(m_pBarLeft, m_pLeftContainer.get(), firstPart);
    place(m_pBarRight, m_pRightContainer.get(), secondPart);
    if (m_pInnerDivider != nullptr)
        platform::PlacePaneWindow(m_pInnerDivider->m_hWnd, strip, batch);
}

// Places nothing itself; the caller lays out afterwards. An unset share becomes a fixed pixel size
// here, so the split no longer follows the half.
int CPaneContainer::MoveSplit(int delta)
{
    const int divider = m_pInnerDivider != nullptr ? CPaneDivider::m_nDefaultWidth : 0;
    const int room = std::max(0, SideLength(m_rect) - divider);
    const int current = m_nFirstSize < 0 ? room / 2 : std::min(m_nFirstSize, room);
    // Both limits are widened to include the current share, so a side already below its minimum
    // does not jump and the range stays ordered. With room 200, share 100 and minimums of 60, the
    // range is 60 to 140; a delta of 70 stops at 140 and returns 40.
    const int lowest = std::min(SideMinimum(true), current);
    const int highest = std::max(current, room - SideMinimum(false));
    m_nFirstSize = std::clamp(current + delta, lowest, highest);
    return m_nFirstSize - current;
}

CPaneContainerManager::CPaneContainerManager(CPaneDivider* defaultDivider)
    : m_pDefaultSlider(defaultDivider), m_pRootContainer(std::make_unique<CPaneContainer>(defaultDivider, FALSE))
{
}

// No divider is set here; until there is one, Resize counts its width as 0.
void CPaneContainerManager::AddPane(CDockablePane* pane)
{
    if (m_pRootContainer->m_pBarLeft == nullptr)
        m_pRootContainer->m_pBarLeft = pane;
    else if (m_pRootContainer->m_pBarRight == nullptr)
        m_pRootContainer->m_pBarRight = pane;
}

// `divider` must not be null, as it is linked to the container without a check. A refused call
// leaves the tree unchanged.
BOOL CPaneContainerManager::InsertPane(CDockablePane* pane, CDockablePane* target, DWORD alignment,
                                       CPaneDivider* divider)
{
    CPaneContainer* holder = m_pRootContainer->FindContainerOf(target);
    if (holder == nullptr || pane == nullptr || pane == target)
        return FALSE;
    const BOOL vertical = (alignment & CBRS_ORIENT_VERT) != 0 ? TRUE : FALSE;
    // Compares the whole value, so `alignment` must be the bare alignment bit; with other bits
    // added the pane would land on the second side.
    const bool paneFirst = alignment == CBRS_ALIGN_LEFT || alignment == CBRS_ALIGN_TOP;
    CPaneContainer* split = holder;
    if (holder->m_pBarLeft != nullptr && holder->m_pBarRight != nullptr) {
        // Both sides taken: the target's side becomes a container of its own.
        auto side = std::make_unique<CPaneContainer>(m_pDefaultSlider, vertical);
        // Taken now, because moving `side` into the tree leaves it null.
        split = side.get();
        // With A left and B right, inserting C at the top of B empties the right pane slot and
        // puts a container there holding C above B. A, the outer divider and the outer share stay
        // as they were.
        if (holder->m_pBarLeft == target) {
            holder->m_pBarLeft = nullptr;
            holder->m_pLeftContainer = std::move(side);
        } else {
            holder->m_pBarRight = nullptr;
            holder->m_pRightContainer = std::move(side);
        }
    }
    split->m_bIsVertical = vertical;
    split->m_pBarLeft = paneFirst ? pane : target;
    split->m_pBarRight = paneFirst ? target : pane;
    split->m_pInnerDivider = divider;
    // The new pair starts at half each, whatever share the container had before.
    split->m_nFirstSize = -1;
    // This link makes the divider's Move shift this split instead of changing a docked size.
    divider->SetSplitContainer(split);
    return TRUE;
}

BOOL CPaneContainerManager::RemovePane(CDockablePane* pane)
{
    return m_pRootContainer->RemovePane(pane);
}

// The replacement takes the same slot, so direction, share and divider all stay.
BOOL CPaneContainerManager::ReplacePane(CDockablePane* pane, CDockablePane* replacement)
{
    // The null test comes first because FindContainerOf would match a null pane with an empty
    // side.
    CPaneContainer* holder = pane != nullptr ? m_pRootContainer->FindContainerOf(pane) : nullptr;
    if (holder == nullptr || replacement == nullptr)
        return FALSE;
    (holder->m_pBarLeft == pane ? holder->m_pBarLeft : holder->m_pBarRight) = replacement;
    return TRUE;
}

std::vector<CDockablePane*> CPaneContainerManager::GetPanes() const
{
    std::vector<CDockablePane*> panes;
    m_pRootContainer->CollectPanes(panes);
    return panes;
}

CSize CPaneContainerManager::GetMinSize() const
{
    return m_pRootContainer->GetMinSize();
}

void CPaneContainerManager::ResizePaneContainers(const CRect& rect, HDWP* batch)
{
    m_pRootContainer->Resize(rect, batch);
}
