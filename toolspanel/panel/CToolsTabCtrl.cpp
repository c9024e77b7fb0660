#include "toolspanel/panel/CToolsTabCtrl.h"

#include "app/automation/CAccessibleChild.h"
#include "platform/mfc/core/CGlobalData.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/rollup/CToolsRollupCtrl.h"

#include <algorithm>

const CRuntimeClass CToolsTabCtrl::kRuntimeClass = RuntimeClassFor<CToolsTabCtrl, CWnd>("CToolsTabCtrl");

namespace {

constexpr const wchar_t* kTabStripName = L"ToolsTabControl";

int ScaledTabWidth()
{
    return static_cast<int>(CToolsTabCtrl::kTabWidth * std::max(1.0, GetGlobalData().GetInterfaceScale()));
}

}

const MessageMap* CToolsTabCtrl::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CToolsTabCtrl::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &CToolsTabCtrl::OnEraseBkgnd>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CToolsTabCtrl::OnLButtonDown>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CToolsTabCtrl::CToolsTabCtrl(CWnd* owner) : m_owner(owner), m_thickness(ScaledTabWidth()) {}
CToolsTabCtrl::~CToolsTabCtrl() = default;

CToolsTabCtrl::PageRecord* CToolsTabCtrl::FindRecord(int page)
{
    const auto found =
        std::find_if(m_pages.begin(), m_pages.end(), [&](const PageRecord& r) { return r.page == page; });
    return found != m_pages.end() ? &*found : nullptr;
}

const CToolsTabCtrl::PageRecord* CToolsTabCtrl::FindRecord(int page) const
{
    return const_cast<CToolsTabCtrl*>(this)->FindRecord(page);
}

bool CToolsTabCtrl::AddPage(CWnd* window, int image, int page, const std::wstring& text, const std::wstring& tooltip,
                            bool detachable)
{
    if (FindRecord(page) != nullptr)
        return false;
    if (window != nullptr && window->GetSafeHwnd() != nullptr)
        window->ShowWindow(SW_HIDE);
    m_pages.push_back(PageRecord{window, page, text, tooltip, image, detachable, true});
    RecalcLayout();
    return true;
}

void CToolsTabCtrl::ShowPage(int page, bool select)
{
    PageRecord* record = FindRecord(page);
    if (record == nullptr)
        return;
    record->hasTab = true;
    if (select)
        SelectTab(page);
    RecalcLayout();
}

void CToolsTabCtrl::HidePage(int page)
{
    PageRecord* record = FindRecord(page);
    if (record == nullptr || !record->hasTab)
        return;
    if (m_selected == page) {
        // The tab after it takes the selection; at the end of the strip, the one before it.
        const auto at = record - m_pages.data();
        int neighbour = -1;
        for (auto i = at + 1; i < static_cast<std::ptrdiff_t>(m_pages.size()) && neighbour == -1; ++i)
            if (m_pages[i].hasTab)
                neighbour = m_pages[i].page;
        for (auto i = at - 1; i >= 0 && neighbour == -1; --i)
            if (m_pages[i].hasTab)
                neighbour = m_pages[i].page;
        SelectTab(neighbour);
    }
    record->hasTab = false;
    if (m_hWnd != nullptr)
        Invalidate();
}

void CToolsTabCtrl::SelectTab(int page)
{
    m_selected = page;
    for (const PageRecord& record : m_pages) {
        if (!record.hasTab || record.window == nullptr || record.window->GetSafeHwnd() == nullptr)
            continue;
        if (record.page == page) {
            if (record.window->IsWindowVisible() == FALSE)
                record.window->ShowWindow(SW_SHOW);
        } else if (record.window->IsWindowVisible() != FALSE) {
            record.window->ShowWindow(SW_HIDE);
        }
    }
    if (m_hWnd != nullptr)
        Invalidate();
}

bool CToolsTabCtrl::HasTab(int page) const
{
    const PageRecord* record = FindRecord(page);
    return record != nullptr && record->hasTab;
}

int CToolsTabCtrl::GetSelectedPage() const
{
    return m_selected;
}

int CToolsTabCtrl::GetFirstTabbedPage() const
{
    const auto found = std::find_if(m_pages.begin(), m_pages.end(), [](const PageRecord& r) { return r.hasTab; });
    return found != m_pages.end() ? found->page : -1;
}

void CToolsTabCtrl::GetPageOrder(std::vector<int>& pages) const
{
    pages.clear();
    for (const PageRecord& record : m_pages)
        pages.push_back(record.page);
}

void CToolsTabCtrl::SetPageOrder(const std::vector<int>& pages)
{
    // The listed pages move to the front in the list's order; a stable partition keeps the rest
    // in their order behind them. Numbers the strip does not hold, and repeats, are passed over.
    std::vector<PageRecord> ordered;
    ordered.reserve(m_pages.size());
    for (const int page : pages) {
        const auto found =
            std::find_if(m_pages.begin(), m_pages.end(), [&](const PageRecord& r) { return r.page == page; });
        if (found == m_pages.end())
            continue;
        ordered.push_back(std::move(*found));
        m_pages.erase(found);
    }
    for (PageRecord& rest : m_pages)
        ordered.push_back(std::move(rest));
    m_pages = std::move(ordered);
    if (m_hWnd != nullptr)
        Invalidate();
}

void CToolsTabCtrl::RestoreSubDialogs()
{
    std::vector<CToolsRollupCtrl*> rollups;
    for (const PageRecord& record : m_pages)
        if (auto* rollup = dynamic_cast<CToolsRollupCtrl*>(record.window); record.hasTab && rollup != nullptr)
            rollups.push_back(rollup);
    for (CToolsRollupCtrl* rollup : rollups)
        rollup->RestoreExpandStates();
    // All pages are asked before any sub-dialog floats, since floating takes it out of its page.
    std::vector<CToolsRollUpSubDialog*> floating;
    for (CToolsRollupCtrl* rollup : rollups) {
        std::vector<CToolsRollUpSubDialog*> docked;
        rollup->SplitByDockState(floating, docked);
    }
    for (CToolsRollUpSubDialog* subDialog : floating)
        subDialog->RestoreFloating(true);
}

void CToolsTabCtrl::ActivateSubDialog(CToolsRollUpSubDialog& subDialog)
{
    if (subDialog.IsFloating())
        return;
    for (const PageRecord& record : m_pages) {
        auto* rollup = dynamic_cast<CToolsRollupCtrl*>(record.window);
        const int index = rollup != nullptr ? rollup->IndexOf(&subDialog) : -1;
        if (index < 0)
            continue;
        ShowPage(record.page, true);
        rollup->ExpandAndShow(index);
        return;
    }
}

CImageList* CToolsTabCtrl::SetImageList(CImageList* images)
{
    CImageList* previous = m_images;
    m_images = images;
    if (m_hWnd != nullptr)
        Invalidate();
    return previous;
}

HRESULT CToolsTabCtrl::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr || child.vt != VT_I4)
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF)
        return automation::WriteText(name, kTabStripName);
    return CAccessibleWnd<CWnd>::get_accName(child, name);
}
