// Where the frame's report edit panes lie, the double click that floats or docks them, and their
// closing: hidden at once, destroyed only from a message posted to the frame, so that the class
// library never works on a pane that is already gone.
#include "frames/generic/CGenericFrameWnd.h"

#include "app/tables/RegisteredMessageNames.h"
#include "frames/generic/FrameDialogList.h"
#include "frames/generic/ReportPaneIds.h"
#include "frames/generic/ReportPanePlacement.h"
#include "frames/neighbours/ReportWindows.h"
#include "platform/mfc/docking/CBaseTabbedPane.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/window/MessageFunctions.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace frames {

const UINT WM_DELETEREPORTPANE = RegisterWindowMessageW(kDeleteReportPaneMessageName);

}

namespace {

// The floating frame that holds the pane, directly or as a tab of a floating group; null for a
// docked pane.
CPaneFrameWnd* FloatingFrameOf(const CDockablePane& pane)
{
    if (CPaneFrameWnd* floating = pane.GetParentMiniFrame(TRUE))
        return floating;
    const CBaseTabbedPane* group = pane.GetParentTabbedPane();
    return group != nullptr ? group->GetParentMiniFrame(TRUE) : nullptr;
}

bool IsDockedPane(const CDockablePane& pane)
{
    return FloatingFrameOf(pane) == nullptr;
}

}

void CGenericFrameWnd::RememberReportPanePlacement(CDockablePane* pane)
{
    m_activeReportPane = pane;
    if (pane == nullptr)
        return;
    Settings::ReportDockingPaneState& placement = m_reportPanePlacement;
    if (CPaneFrameWnd* floating = FloatingFrameOf(*pane)) {
        CRect rect;
        floating->GetWindowRect(&rect);
        placement.IsDocked = false;
        placement.FloatingTop = rect.top;
        placement.FloatingLeft = rect.left;
        placement.FloatingWidth = rect.Width();
        placement.FloatingHeight = rect.Height();
        return;
    }
    CRect rect;
    pane->GetWindowRect(&rect);
    placement.IsDocked = true;
    placement.DockingPosition = (pane->GetCurrentAlignment() & CBRS_ALIGN_TOP) != 0 ? 0 : 1;
    placement.DockingHeight = rect.Height();
}

void CGenericFrameWnd::ToggleReportPaneDocking(CDockablePane* pane)
{
    if (pane == nullptr)
        return;
    const Settings::ReportDockingPaneState& placement = m_reportPanePlacement;
    if (IsDockedPane(*pane)) {
        if (pane->FloatPane(frames::FloatingRectOf(placement), DM_DBL_CLICK))
            pane->ShowPane(TRUE, FALSE, TRUE);
        return;
    }
    RememberReportPanePlacement(pane);
    const auto docked = std::find_if(m_reportEditPanes.begin(), m_reportEditPanes.end(), [pane](CDockablePane* other) {
        return other != pane && other->GetParentTabbedPane() != pane && IsDockedPane(*other);
    });
    if (docked != m_reportEditPanes.end()) {
        // A tab of a docked group joins the group itself.
        CDockablePane* target = *docked;
        if (CBaseTabbedPane* group = target->GetParentTabbedPane())
            target = group;
        m_activeReportPane = target;
        if (CBaseTabbedPane* group = pane->AttachToTabWnd(target, DM_DBL_CLICK, TRUE)) {
            pane->ShowPane(TRUE, FALSE, TRUE);
            m_activeReportPane = group;
        }
        return;
    }
    const CRect rect = frames::DockingRectOf(placement);
    pane->DockToFrameWindow(frames::DockingEdgeOf(placement), &rect);
    pane->ShowPane(TRUE, FALSE, TRUE);
}

void CGenericFrameWnd::HideReportPane(CDockablePane* pane, frames::HiddenReportPane after)
{
    if (pane == nullptr)
        return;
    CBaseTabbedPane* group = pane->GetParentTabbedPane();
    if (group != nullptr && group == m_activeReportPane)
        RememberReportPanePlacement(group);
    else if (pane == m_activeReportPane)
        RememberReportPanePlacement(pane);
    pane->ShowPane(FALSE, FALSE, FALSE);
    // A floating frame left with no shown pane would stand empty on the screen.
    if (CPaneFrameWnd* floating = pane->GetParentMiniFrame(TRUE);
        floating != nullptr && floating->GetVisiblePaneCount() == 0)
        floating->ShowWindow(SW_HIDE);
    RemovePaneFromDockManager(pane, FALSE, TRUE);
    RecalcLayout();
    frames::ReleaseReportPaneId(pane->GetDlgCtrlID());
    if (after == frames::HiddenReportPane::Destroyed)
        DestroyReportPane(pane);
}

void CGenericFrameWnd::DestroyReportPane(CDockablePane* pane)
{
    // A tab leaves its group first, so that the group never holds a dead tab; an emptied group
    // goes with it, and must not stay the active report pane.
    if (CBaseTabbedPane* group = pane->GetParentTabbedPane()) {
        CPaneFrameWnd* groupFrame = nullptr;
        if (group->GetTabbedPanes().size() <= 1) {
            if (m_activeReportPane == group)
                m_activeReportPane = nullptr;
            // The floating frame of the group must not keep the group that goes.
            groupFrame = group->GetParentMiniFrame(TRUE);
            if (groupFrame != nullptr)
                groupFrame->RemovePane(group);
        }
        group->DetachPane(pane, TRUE);
        if (groupFrame != nullptr && groupFrame->GetSafeHwnd() != nullptr && groupFrame->GetPaneCount() == 0)
            groupFrame->DestroyWindow();
    }
    ForgetActiveReportPane(pane);
    // A floating pane leaves its floating frame, which goes when it holds no other pane.
    CPaneFrameWnd* floating = pane->GetParentMiniFrame(TRUE);
    if (floating != nullptr)
        floating->RemovePane(pane);
    pane->DestroyWindow();
    delete pane;
    if (floating != nullptr && floating->GetSafeHwnd() != nullptr && floating->GetPaneCount() == 0)
        floating->DestroyWindow();
}

void CGenericFrameWnd::CloseReportPanesWhere(const std::function<bool(CDockablePane&)>& closes)
{
    std::vector<CDockablePane*> closing;
    std::copy_if(m_reportEditPanes.begin(), m_reportEditPanes.end(), std::back_inserter(closing),
                 [&closes](CDockablePane* pane) { return closes(*pane); });
    for (CDockablePane* pane : closing) {
        m_reportEditPanes.remove(pane);
        HideReportPane(pane, frames::HiddenReportPane::Destroyed);
    }
    if (m_activeReportPane == nullptr && !m_reportEditPanes.empty())
        m_activeReportPane = m_reportEditPanes.back();
}

void CGenericFrameWnd::CloseReportPanesOfStudy(const std::string& studyInstanceUid)
{
    CloseReportPanesWhere([&studyInstanceUid](CDockablePane& pane) {
        if (studyInstanceUid.empty())
            return true;
        const frames::ReportReference report = GetReportWindowServices().GetReport(pane);
        const std::optional<std::string> study =
            report ? GetReportModelServices().GetStudyInstanceUid(*report.get()) : std::nullopt;
        return study.has_value() && *study == studyInstanceUid;
    });
}

bool CGenericFrameWnd::CloseReportPanesFor(const frames::ReportReference& report, frames::ToolWindowOpened*)
{
    if (!report)
        return true;
    ReportModelServices& model = GetReportModelServices();
    const std::string identity = model.GetIdentity(*report.get());
    CloseReportPanesWhere([&](CDockablePane& pane) {
        const frames::ReportReference shown = GetReportWindowServices().GetReport(pane);
        return shown && model.GetIdentity(*shown.get()) == identity;
    });
    return true;
}

LRESULT CGenericFrameWnd::OnPressCloseButton(WPARAM wParam, LPARAM lParam)
{
    auto* pressed = reinterpret_cast<CBasePane*>(lParam);
    if (pressed == nullptr)
        return CMDIFrameWndEx::OnPressCloseButton(wParam, lParam);
    ReportWindowServices& windows = GetReportWindowServices();
    std::vector<CDockablePane*> collected;
    auto* group = dynamic_cast<CBaseTabbedPane*>(pressed);
    if (group != nullptr && windows.IsReportTabbedPane(*group)) {
        if (CPaneFrameWnd* floating = group->GetParentMiniFrame(TRUE))
            floating->ShowWindow(SW_HIDE);
        std::vector<CDockablePane*> tabs = group->GetTabbedPanes();
        std::erase_if(tabs, [&](CDockablePane* tab) { return !windows.IsReportPane(*tab); });
        // The last tab stays in the hidden group until its pane is destroyed: detaching it now
        // would destroy the group while the group's own close handling is still running.
        for (CDockablePane* tab : tabs) {
            if (tab != tabs.back())
                group->DetachPane(tab, TRUE);
            collected.push_back(tab);
        }
        if (!collected.empty())
            group->ShowPane(FALSE, FALSE, FALSE);
    } else if (auto* single = dynamic_cast<CDockablePane*>(pressed);
               single != nullptr && windows.IsReportPane(*single)) {
        collected.push_back(single);
    } else {
        return CMDIFrameWndEx::OnPressCloseButton(wParam, lParam);
    }
    bool activeClosed = false;
    for (CDockablePane* pane : collected) {
        if (std::find(m_reportEditPanes.begin(), m_reportEditPanes.end(), pane) == m_reportEditPanes.end())
            continue;
        if (pane == m_activeReportPane || (group != nullptr && group == m_activeReportPane))
            activeClosed = true;
        HideReportPane(pane, frames::HiddenReportPane::Kept);
        m_closedReportPanes.push_back(pane);
        PostMessage(frames::WM_DELETEREPORTPANE, 0, reinterpret_cast<LPARAM>(pane));
        m_reportEditPanes.remove(pane);
    }
    // A closed pane (or group) no longer counts as the active one, although it lives on until
    // its deletion message arrives.
    if (activeClosed)
        m_activeReportPane = nullptr;
    if (m_activeReportPane == nullptr && !m_reportEditPanes.empty())
        m_activeReportPane = m_reportEditPanes.back();
    return collected.empty() ? 0 : 1;
}

LRESULT CGenericFrameWnd::OnDeleteReportPane(WPARAM, LPARAM lParam)
{
    // Only a pane this frame closed and has not deleted yet: the message carries a bare pointer.
    const auto closed =
        std::find(m_closedReportPanes.begin(), m_closedReportPanes.end(), reinterpret_cast<CDockablePane*>(lParam));
    if (closed == m_closedReportPanes.end())
        return 0;
    CDockablePane* pane = *closed;
    m_closedReportPanes.erase(closed);
    DestroyReportPane(pane);
    return 0;
}

bool CGenericFrameWnd::CloseFloatingReportPanes(CPaneFrameWnd* miniFrame)
{
    CBasePane* pane = miniFrame != nullptr ? miniFrame->GetPane() : nullptr;
    if (pane == nullptr)
        return false;
    ReportWindowServices& windows = GetReportWindowServices();
    if (!windows.IsReportPane(*pane) && !windows.IsReportTabbedPane(*pane))
        return false;
    return OnPressCloseButton(0, reinterpret_cast<LPARAM>(pane)) != 0;
}

void CGenericFrameWnd::DestroyReportWindowsLeftAtDestruction()
{
    // Their windows may be gone already (floating frames and dialogs are owned windows, which go
    // before the frame); the objects are still the frame's to delete.
    for (CDockablePane* pane : std::exchange(m_closedReportPanes, {}))
        DestroyReportPane(pane);
    frames::DestroyFrameDialogs(frames::FrameDialogList::Instance().TakeDialogsOf(this, {}));
}
