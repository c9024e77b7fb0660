// The panel's look-ups of pages and sub-dialogs, and the showing, hiding and selecting of the
// pages' tabs.
#include "toolspanel/panel/CToolsGenericDlg.h"

#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/panel/CToolsTabCtrl.h"
#include "toolspanel/panel/CToolsThmbWnd.h"
#include "toolspanel/rollup/CToolsRollupCtrl.h"

#include <algorithm>
#include <array>

namespace {

// Hidden again when no series is open any more, and at the end of the panel's creation.
constexpr std::array kContextPages{CToolsGenericDlg::kSectionsPage, CToolsGenericDlg::kThreeDPage,
                                   CToolsGenericDlg::kFusionPage,   CToolsGenericDlg::kDsaPage,
                                   CToolsGenericDlg::kRoiPage,      CToolsGenericDlg::kAnalysesPage};

}

// --- Look-up ---------------------------------------------------------------------------------------

const ToolsPageRecord* CToolsGenericDlg::FindRecord(int page) const
{
    const auto found = m_pages.find(page);
    return found != m_pages.end() ? &found->second : nullptr;
}

CToolsRollUpSubDialog* CToolsGenericDlg::FindSubDialog(int identifier) const
{
    if (!m_tabCtrl)
        return nullptr;
    for (const auto& [page, record] : m_pages) {
        for (const auto& [number, entry] : record.m_subDialogs) {
            if (entry.subDialog->GetIdentifier() == identifier)
                return entry.subDialog.get();
        }
    }
    return nullptr;
}

CWnd* CToolsGenericDlg::GetPage(int page) const
{
    const ToolsPageRecord* record = FindRecord(page);
    return record != nullptr ? record->m_window.get() : nullptr;
}

int CToolsGenericDlg::GetPageIndex(const CWnd* window) const
{
    if (window == nullptr)
        return -1;
    for (const auto& [page, record] : m_pages) {
        if (record.m_window.get() == window)
            return page;
    }
    return -1;
}

int CToolsGenericDlg::PageOfWindow(const CWnd* window) const
{
    return window == nullptr ? kThumbnailsPage : GetPageIndex(window);
}

CToolsRollupCtrl* CToolsGenericDlg::FindPageOf(const CToolsRollUpSubDialog& subDialog)
{
    for (const auto& [page, record] : m_pages) {
        for (const auto& [number, entry] : record.m_subDialogs) {
            if (entry.subDialog.get() == &subDialog)
                return dynamic_cast<CToolsRollupCtrl*>(record.m_window.get());
        }
    }
    return nullptr;
}

int CToolsGenericDlg::GetIndexInPage(const CToolsRollUpSubDialog& subDialog)
{
    for (const auto& [page, record] : m_pages) {
        int index = 0;
        for (const auto& [number, entry] : record.m_subDialogs) {
            if (entry.subDialog.get() == &subDialog)
                return index;
            ++index;
        }
    }
    return -1;
}

CToolsThmbWnd* CToolsGenericDlg::GetThumbnailsPage() const
{
    return dynamic_cast<CToolsThmbWnd*>(GetPage(kThumbnailsPage));
}

std::vector<CToolsRollUpSubDialogFrame*> CToolsGenericDlg::GetFloatingFrames() const
{
    std::vector<CToolsRollUpSubDialogFrame*> frames;
    for (CToolsRollUpSubDialog* subDialog : GetSubDialogs()) {
        if (CToolsRollUpSubDialogFrame* frame = subDialog->GetFloatingFrame())
            frames.push_back(frame);
    }
    return frames;
}

bool CToolsGenericDlg::IsSubDialogDocked(int identifier) const
{
    const CToolsRollUpSubDialog* subDialog = FindSubDialog(identifier);
    return subDialog != nullptr && !subDialog->IsFloating();
}

std::vector<CToolsRollUpSubDialog*> CToolsGenericDlg::GetSubDialogs() const
{
    std::vector<CToolsRollUpSubDialog*> subDialogs;
    for (const auto& [page, record] : m_pages) {
        for (const auto& [number, entry] : record.m_subDialogs)
            subDialogs.push_back(entry.subDialog.get());
    }
    return subDialogs;
}

bool CToolsGenericDlg::HasFloatingSubDialog(const ToolsPageRecord& record) const
{
    return std::any_of(record.m_subDialogs.begin(), record.m_subDialogs.end(),
                       [](const auto& entry) { return entry.second.subDialog->IsFloating(); });
}

bool CToolsGenericDlg::HasDockedSubDialog(const ToolsPageRecord& record) const
{
    return std::any_of(record.m_subDialogs.begin(), record.m_subDialogs.end(),
                       [](const auto& entry) { return !entry.second.subDialog->IsFloating(); });
}

// --- Pages and tabs --------------------------------------------------------------------------------

void CToolsGenericDlg::ActivateSubDialog(int identifier)
{
    CToolsRollUpSubDialog* subDialog = FindSubDialog(identifier);
    if (subDialog == nullptr || subDialog->IsFloating())
        return;
    m_tabCtrl->ActivateSubDialog(*subDialog);
}

void CToolsGenericDlg::ShowPageOf(CWnd* page, bool show, bool select)
{
    if (!m_tabCtrl)
        return;
    const int number = PageOfWindow(page);
    if (number == -1)
        return;
    if (!show) {
        m_tabCtrl->HidePage(number);
        return;
    }
    m_tabCtrl->ShowPage(number, select || !HasSelectedTab());
    if (number == kThumbnailsPage)
        m_tabCtrl->RecalcLayout();
}

// A strip whose tabs all came after its creation (no page of the panel had a sub-dialog then)
// has nothing selected: its page area would stay bare until the user clicks a tab.
bool CToolsGenericDlg::HasSelectedTab() const
{
    const int selected = m_tabCtrl ? m_tabCtrl->GetSelectedPage() : -1;
    return selected != -1 && m_tabCtrl->HasTab(selected);
}

void CToolsGenericDlg::ShowPageIfDocked(int page)
{
    const ToolsPageRecord* record = FindRecord(page);
    if (!m_tabCtrl || record == nullptr || !HasDockedSubDialog(*record))
        return;
    m_tabCtrl->ShowPage(page, !HasSelectedTab());
}

void CToolsGenericDlg::HidePageIfDocked(int page)
{
    const ToolsPageRecord* record = FindRecord(page);
    if (!m_tabCtrl || record == nullptr || HasFloatingSubDialog(*record))
        return;
    if (m_tabCtrl->GetSelectedPage() == page) {
        // The selection goes to the first tab that stays, not to the strip's neighbour.
        std::vector<int> order;
        m_tabCtrl->GetPageOrder(order);
        const auto first = std::find_if(order.begin(), order.end(),
                                        [&](int other) { return other != page && m_tabCtrl->HasTab(other); });
        if (first != order.end())
            m_tabCtrl->ShowPage(*first, true);
    }
    m_tabCtrl->HidePage(page);
}

void CToolsGenericDlg::HideContextPages()
{
    for (const int page : kContextPages)
        HidePageIfDocked(page);
}

bool CToolsGenericDlg::IsPageHidden(int page) const
{
    if (m_tabCtrl && m_tabCtrl->HasTab(page))
        return false;
    const ToolsPageRecord* record = FindRecord(page);
    return record == nullptr || !HasFloatingSubDialog(*record);
}

bool CToolsGenericDlg::IsPageVisible(int page) const
{
    const CWnd* window = GetPage(page);
    return m_tabCtrl && m_tabCtrl->HasTab(page) && window != nullptr && window->IsWindowVisible() != FALSE;
}

bool CToolsGenericDlg::IsThumbnailsPageVisible() const
{
    return m_tabCtrl && m_tabCtrl->HasTab(kThumbnailsPage);
}

void CToolsGenericDlg::SelectThumbnailsPage()
{
    if (IsThumbnailsPageVisible())
        m_tabCtrl->ShowPage(kThumbnailsPage, true);
}

CRect CToolsGenericDlg::GetThumbnailsTabRect() const
{
    const CWnd* thumbnails = GetPage(kThumbnailsPage);
    if (!m_tabCtrl || m_tabCtrl->GetSafeHwnd() == nullptr || thumbnails == nullptr)
        return CRect();
    for (const CToolsTabCtrl::PageRecord& record : m_tabCtrl->GetPages()) {
        if (record.window != thumbnails)
            continue;
        CRect tab = m_tabCtrl->GetTabRect(record.page);
        if (tab.IsRectEmpty())
            return CRect();
        m_tabCtrl->ClientToScreen(&tab);
        return tab;
    }
    return CRect();
}

void CToolsGenericDlg::SelectPageOf(CToolsRollupCtrl& page)
{
    const int number = GetPageIndex(&page);
    if (m_tabCtrl && number != -1)
        m_tabCtrl->ShowPage(number, true);
}

void CToolsGenericDlg::IdleUpdateSubDialogs()
{
    // Only the cine pages follow the playing images at idle time.
    for (const int identifier : {toolspanel::kCine1SubDialog, toolspanel::kCine2SubDialog}) {
        CToolsRollUpSubDialog* subDialog = FindSubDialog(identifier);
        if (subDialog != nullptr && ::IsWindowVisible(subDialog->GetSafeHwnd()) != FALSE)
            subDialog->OnIdleUpdate();
    }
}
