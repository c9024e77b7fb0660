// The roll-up's layout: the stack of groups one pixel apart at the page's width, moved as one
// block by the scroll position, and where a dragged group would land.
#include "toolspanel/rollup/CToolsRollupCtrl.h"

#include "platform/window/WindowTree.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/rollup/CToolsGroupBox.h"

#include <vector>

namespace {

// A drop this close below the page's top goes first, whatever lies under it.
constexpr int kTopDropBand = 30;

}

void CToolsRollupCtrl::ClampScrollPos(int pageHeight)
{
    if (m_scrollPos + m_contentHeight < pageHeight)
        m_scrollPos = pageHeight - m_contentHeight;
    if (m_scrollPos > 0)
        m_scrollPos = 0;
}

void CToolsRollupCtrl::RecalcLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const int height = client.Height();
    ClampScrollPos(height);

    struct Placement {
        CRect margins;
        int top = 0;
        int contentHeight = 0; // the sub-dialog's height inside the group
        bool fillsPage = false;
    };
    std::vector<Placement> placements(m_entries.size());
    int sum = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const RollupEntry& entry = *m_entries[i];
        Placement& placement = placements[i];
        placement.margins = entry.m_groupBox->GetMargins();
        CRect subRect;
        entry.m_subDialog->GetWindowRect(&subRect);
        placement.contentHeight = subRect.Height();
        placement.fillsPage = sum == 0 && entry.m_expanded && entry.m_subDialog->FillsPageHeight();
        placement.top = sum;
        int entryHeight = placement.margins.top + placement.margins.bottom + 1;
        if (placement.fillsPage)
            entryHeight = height;
        else if (entry.m_expanded)
            entryHeight += placement.contentHeight;
        sum += entryHeight;
    }
    m_contentHeight = sum;
    ClampScrollPos(height);

    // Group boxes stay below the sub-dialogs: a group box spans its sub-dialog's place, and
    // the sub-dialog must be the window under the cursor there.
    std::vector<CToolsGroupBox*> moved;
    HDWP positions = BeginDeferWindowPos(static_cast<int>(2 * m_entries.size()));
    for (std::size_t i = 0; i < m_entries.size() && positions != nullptr; ++i) {
        const RollupEntry& entry = *m_entries[i];
        Placement& placement = placements[i];
        const CRect& margins = placement.margins;
        const int y = placement.top + m_scrollPos;
        if (placement.fillsPage && y == 0)
            placement.contentHeight = height - margins.top - margins.bottom - 1;
        const int groupHeight = margins.top + margins.bottom + (entry.m_expanded ? placement.contentHeight : 0);
        const CRect group(0, y, width, y + groupHeight);
        CRect current;
        entry.m_groupBox->GetWindowRect(&current);
        ScreenToClient(&current);
        if (group == current && (entry.m_groupBox->GetStyle() & WS_VISIBLE) != 0)
            continue;
        positions = DeferWindowPos(positions, entry.m_groupBox->GetSafeHwnd(), HWND_BOTTOM, group.left, group.top,
                                   group.Width(), group.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
        const UINT subFlags = SWP_NOZORDER | SWP_NOACTIVATE | (entry.m_expanded ? 0 : SWP_HIDEWINDOW);
        positions =
            DeferWindowPos(positions, entry.m_subDialog->GetSafeHwnd(), nullptr, margins.left, group.top + margins.top,
                           group.Width() - margins.left - margins.right, placement.contentHeight, subFlags);
        moved.push_back(entry.m_groupBox.get());
    }
    if (positions != nullptr)
        EndDeferWindowPos(positions);

    positions = BeginDeferWindowPos(static_cast<int>(m_entries.size()));
    for (const auto& entry : m_entries) {
        if (positions == nullptr)
            break;
        const bool shown = (entry->m_subDialog->GetStyle() & WS_VISIBLE) != 0;
        if (entry->m_expanded == shown)
            continue;
        positions = DeferWindowPos(positions, entry->m_subDialog->GetSafeHwnd(), nullptr, 0, 0, 0, 0,
                                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                                       (entry->m_expanded ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    }
    if (positions != nullptr)
        EndDeferWindowPos(positions);

    for (CToolsGroupBox* groupBox : moved)
        groupBox->Invalidate();
    UpdateWindow();
}

void CToolsRollupCtrl::ScrollIntoView(int index, bool force)
{
    if (index < 0 || index >= GetEntryCount())
        return;
    const RollupEntry& entry = *m_entries[static_cast<std::size_t>(index)];
    CRect page;
    GetClientRect(&page);
    ClientToScreen(&page);
    if (!force) {
        CRect subRect;
        entry.m_subDialog->GetWindowRect(&subRect);
        if (subRect.top >= page.top && subRect.bottom <= page.bottom)
            return;
    }
    CRect group;
    entry.m_groupBox->GetWindowRect(&group);
    m_scrollPos += page.top - group.top;
    RecalcLayout();
}

int CToolsRollupCtrl::InsertIndexAt(const CRect& screenRect, const CToolsRollUpSubDialog* subDialog, bool forDocking)
{
    CRect page;
    GetClientRect(&page);
    ClientToScreen(&page);
    if (screenRect.top - page.top < kTopDropBand)
        return 0;
    const int own = IndexOf(subDialog);
    const CPoint point((screenRect.left + screenRect.right) / 2, screenRect.top);
    int lastDockable = -1;
    for (int i = 0; i < GetEntryCount(); ++i) {
        const RollupEntry& entry = *m_entries[static_cast<std::size_t>(i)];
        int answer = -1;
        if (!entry.m_subDialog->IsDockable())
            answer = i;
        else if (entry.m_groupBox->HitTest(point))
            answer = i + 1;
        if (answer >= 0) {
            // Reordering counts places after the dragged group has been taken out.
            if (!forDocking && own < answer && answer > 0)
                --answer;
            return answer;
        }
        lastDockable = i;
    }
    return m_entries.empty() ? -1 : lastDockable + 1;
}
