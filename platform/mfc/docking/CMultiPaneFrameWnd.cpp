/*
 * Keeps two records of a floating group in step: the inherited list m_panes, which says who
 * belongs and in what order, and a tree of containers, which says where each pane lies. Joining,
 * leaving and replacing change both records and then refresh the captions, because the captions
 * depend on who shares the frame. Layout hands the client area to the tree, and the minimum size
 * is summed over the same tree. An emptied frame is not destroyed on the spot but posts itself a
 * message, so callers still on the stack can finish with it.
 */
#include "platform/mfc/docking/CMultiPaneFrameWnd.h"

#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CPaneContainerManager.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>
#include <string>

const CRuntimeClass CMultiPaneFrameWnd::kRuntimeClass =
    CreatableRuntimeClassFor<CMultiPaneFrameWnd, CPaneFrameWnd>("CMultiPaneFrameWnd");

namespace {
// Stored layouts name floating frames: the class is made by its name.
const bool g_multiPaneFrameListed = AfxClassInit(&CMultiPaneFrameWnd::kRuntimeClass);
}

CMultiPaneFrameWnd::CMultiPaneFrameWnd() : m_containers(std::make_unique<CPaneContainerManager>(nullptr)) {}

// Defined here, where CPaneContainerManager is a complete type; the header only declares it, and
// the unique_ptr needs the full type to delete it.
CMultiPaneFrameWnd::~CMultiPaneFrameWnd() = default;

BOOL CMultiPaneFrameWnd::CanAcceptPane(const CBasePane* pane) const
{
    // The cast yields null for a null pane as well as for one of another kind, so both are refused
    // along with a duplicate.
    return dynamic_cast<const CDockablePane*>(pane) != nullptr &&
                   std::find(m_panes.begin(), m_panes.end(), pane) == m_panes.end()
               ? TRUE
               : FALSE;
}

void CMultiPaneFrameWnd::AddPane(CBasePane* pane)
{
    if (!CanAcceptPane(pane))
        return;
    auto* dockable = static_cast<CDockablePane*>(pane);
    // The first pane has no neighbour, so it enters the tree without a divider and without the
    // checks for a window and a manager that DockPane makes.
    if (m_panes.empty()) {
        m_containers->AddPane(dockable);
        CPaneFrameWnd::AddPane(pane);
        RefreshPaneCaptions();
        return;
    }
    // The target is the pane that joined last, not the one furthest to the right. A refusal by
    // DockPane is dropped here, so a caller who needs to know must look at the pane list
    // afterwards.
    static_cast<void>(DockPane(dockable, static_cast<CDockablePane*>(m_panes.back()), CBRS_ALIGN_RIGHT));
}

BOOL CMultiPaneFrameWnd::DockPane(CDockablePane* pane, CDockablePane* target, DWORD alignment)
{
    // Other style bits are stripped first, so a value carrying no side at all becomes 0 and is
    // refused below. The frame's window must exist because the divider is created on it.
    alignment &= CBRS_ALIGN_ANY;
    if (pane == nullptr || !CanAcceptPane(pane) || alignment == 0 ||
        std::find(m_panes.begin(), m_panes.end(), target) == m_panes.end() || m_hWnd == nullptr)
        return FALSE;
    CDockingManager* manager = GetDockingManager();
    if (manager == nullptr)
        return FALSE;
    // The pane leaves where it lies: another floating frame, or its docked place, which it
    // remembers so that it can go back there.
    if (CPaneFrameWnd* previous = pane->GetParentMiniFrame(TRUE)) {
        previous->RemovePane(pane);
        if (previous->GetPaneCount() == 0)
            previous->PostMessage(AFX_WM_CHECKEMPTYMINIFRAME);
    } else if (pane->IsDocked()) {
        // The order matters: the store reads the pane's dock bar, row and window rectangle, which
        // describe the docked place only until the pane is undocked.
        pane->StoreRecentDockSiteInfo();
        pane->UndockPane(TRUE);
        manager->AdjustDockingLayout();
    }
    pane->GetRecentDockSiteInfo().m_pRecentMiniFrame = this;
    // The divider's direction follows the side: left and right both give CBRS_ALIGN_LEFT, top and
    // bottom both give CBRS_ALIGN_TOP. AddPane's CBRS_ALIGN_RIGHT therefore ends up with a
    // CBRS_ALIGN_LEFT divider.
    CPaneDivider* divider =
        manager->CreatePaneDivider((alignment & CBRS_ORIENT_VERT) != 0 ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP, this);
    if (divider == nullptr)
        return FALSE;
    if (!m_containers->InsertPane(pane, target, alignment, divider)) {
        divider->DestroyWindow();
        return FALSE;
    }
    // The base version is named outright, since this class's own AddPane would lead back into
    // DockPane.
    CPaneFrameWnd::AddPane(pane);
    RefreshPaneCaptions();
    RecalcLayout();
    return TRUE;
}

void CMultiPaneFrameWnd::RemovePane(CBasePane* pane, BOOL destroy, BOOL noDelayedDestroy)
{
    if (std::find(m_panes.begin(), m_panes.end(), pane) == m_panes.end())
        return;
    // The tree lets go of the pane before the list does, so the layout below no longer gives it
    // any room.
    if (auto* dockable = dynamic_cast<CDockablePane*>(pane))
        m_containers->RemovePane(dockable);
    CPaneFrameWnd::RemovePane(pane, destroy, noDelayedDestroy);
    RefreshPaneCaptions();
    RecalcLayout();
    // The frame goes once the message arrives, after whoever took its last pane is done.
    if (m_panes.empty() && m_hWnd != nullptr)
        PostMessage(AFX_WM_CHECKEMPTYMINIFRAME);
}

void CMultiPaneFrameWnd::ReplacePane(CBasePane* oldPane, CBasePane* newPane)
{
    auto* oldDockable = dynamic_cast<CDockablePane*>(oldPane);
    auto* newDockable = dynamic_cast<CDockablePane*>(newPane);
    if (oldDockable == nullptr || newDockable == nullptr || !CanAcceptPane(newPane))
        return;
    // Only the leaf that points at the old pane is changed. The tree keeps its shape, its dividers
    // and the neighbours, and the new pane inherits the place.
    CPaneContainer* holder = m_containers->GetRootContainer()->FindContainerOf(oldDockable);
    if (holder == nullptr)
        return;
    (holder->m_pBarLeft == oldDockable ? holder->m_pBarLeft : holder->m_pBarRight) = newDockable;
    CPaneFrameWnd::ReplacePane(oldPane, newPane);
    RefreshPaneCaptions();
}

BOOL CMultiPaneFrameWnd::DockFrame()
{
    // A copy: each pane leaves the list as it docks, and the frame goes with the last.
    const std::vector<CBasePane*> panes = m_panes;
    // One pane that went back is enough for TRUE; panes that could not go back stay in the frame.
    BOOL docked = FALSE;
    for (CBasePane* pane : panes) {
        if (auto* floating = dynamic_cast<CPane*>(pane); floating != nullptr && floating->DockToRecentPosition())
            docked = TRUE;
    }
    return docked;
}

void CMultiPaneFrameWnd::RecalcLayout(BOOL)
{
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    m_containers->ResizePaneContainers(client);
}

void CMultiPaneFrameWnd::GetMinSize(CSize& size) const
{
    // The whole tree's minimum: each split adds its sides' minimums and a divider.
    const auto treeMinimum = [](const auto& self, const CPaneContainer* container) -> CSize {
        if (container == nullptr)
            return CSize{0, 0};
        // A side is either a pane or a nested container. A hidden pane counts as 0 by 0, so it
        // asks for no room; a nested container is measured by the same function, handed in as
        // `self` because a lambda cannot name itself.
        const auto side = [&self](const CDockablePane* pane, const CPaneContainer* inner) {
            CSize minimum{0, 0};
            if (pane != nullptr) {
                if (pane->IsVisible())
                    pane->GetMinSize(minimum);
            } else {
                minimum = self(self, inner);
            }
            return minimum;
        };
        const CSize first = side(container->m_pBarLeft, container->m_pLeftContainer.get());
        const CSize second = side(container->m_pBarRight, container->m_pRightContainer.get());
        // A divider takes room only between two sides that both ask for some. Sides of 100 by 50
        // and 80 by 70 in a vertical container give a width of 180 plus the divider and a height
        // of 70; if the second is hidden, the result is 100 by 50.
        const bool both = (first.cx > 0 || first.cy > 0) && (second.cx > 0 || second.cy > 0);
        const int divider = both && container->m_pInnerDivider != nullptr ? CPaneDivider::m_nDefaultWidth : 0;
        if (container->m_bIsVertical)
            return CSize{first.cx + second.cx + divider, std::max(first.cy, second.cy)};
        return CSize{std::max(first.cx, second.cx), first.cy + second.cy + divider};
    };
    const CSize panes = treeMinimum(treeMinimum, m_containers->GetRootContainer());
    CRect border;
    CalcBorderSize(border);
    size = CSize{panes.cx + border.left + border.right, panes.cy + border.top + border.bottom + GetCaptionHeight()};
}

void CMultiPaneFrameWnd::SizeToContent()
{
    if (m_hWnd == nullptr || m_panes.empty())
        return;
    // The frame grows to hold at least every pane's minimum; it never shrinks here.
    CSize minimum;
    // Each direction is compared by itself: a window of 300 by 200 with a minimum of 250 by 260
    // becomes 300 by 260.
    GetMinSize(minimum);
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, std::max<int>(window.Width(), minimum.cx), std::max<int>(window.Height(), minimum.cy),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMultiPaneFrameWnd::RefreshPaneCaptions()
{
    for (CBasePane* pane : m_panes) {
        if (pane->GetSafeHwnd() == nullptr)
            continue;
        // Nothing moves or changes size here. SWP_FRAMECHANGED makes Windows ask the pane for its
        // non-client area again, which is needed when a second pane arrives or the last but one
        // leaves.
        pane->SetWindowPos(nullptr, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        if (auto* dockable = dynamic_cast<CDockablePane*>(pane))
            dockable->RepositionCaptionButtons();
    }
    if (m_hWnd != nullptr) {
        // With no pane left the old title stays.
        if (const CBasePane* first = GetPane(); first != nullptr && first->GetSafeHwnd() != nullptr) {
            std::wstring title;
            first->GetWindowText(title);
            SetWindowText(title.c_str());
        }
        RepositionCaptionButtons();
    }
}

LRESULT CMultiPaneFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A double click on the caption docks the whole group back.
    if (message == WM_NCLBUTTONDBLCLK && wParam == HTCAPTION) {
        // The message ends here even if no pane could go back, so the default handling of a
        // caption double click, which maximises a window, does not run.
        DockFrame();
        return 0;
    }
    return CPaneFrameWnd::WindowProc(message, wParam, lParam);
}
