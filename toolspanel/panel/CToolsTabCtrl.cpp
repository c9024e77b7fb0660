// The strip's window, its pages and tabs, the selection, the order, the tooltips and its
// accessible names.
#include "toolspanel/panel/CToolsTabCtrl.h"

#include "app/automation/CAccessibleChild.h"
#include "frames/roles/IFrameView.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/mfc/controls/CImageList.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "toolspanel/base/ActiveFrameView.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/panel/ToolsPageTable.h"
#include "toolspanel/rollup/CToolsRollupCtrl.h"

#include <algorithm>

// Keeps one ordered list of page records and derives everything else from it: the native tab
// items, the visible page window, the tooltips and the accessible children. A tab index counts
// only the records whose hasTab is set, so code that changes the order or a tab's presence must
// bring the native items back in step before indexes are used again. Adding, reordering and
// rebuilding go through RebuildTabs, while showing or hiding one page inserts or deletes a single
// item. Selection changes made here pass through SelectTab, which swaps the page windows as well
// as the highlighted tab. Most methods also work without a window and then change the records
// alone.
const CRuntimeClass CToolsTabCtrl::kRuntimeClass = RuntimeClassFor<CToolsTabCtrl, CTabCtrl>("CToolsTabCtrl");

namespace {

constexpr const wchar_t* kTabStripName = L"ToolsTabControl";

// The styles the strip draws and handles itself: one column of fixed-size tabs it paints.
constexpr DWORD kStripStyles =
    TCS_TOOLTIPS | TCS_OWNERDRAWFIXED | TCS_FIXEDWIDTH | TCS_VERTICAL | TCS_HOTTRACK | TCS_RIGHT;

int ScaledTabWidth()
{
    // A scale below 1 never shrinks the tabs, and the cast drops the fraction: at 1.25 the width
    // is 27.5 and becomes 27, at 0.8 it stays 22.
    return static_cast<int>(CToolsTabCtrl::kTabWidth * std::max(1.0, GetGlobalData().GetInterfaceScale()));
}

}

const MessageMap* CToolsTabCtrl::GetThisMessageMap()
{
    // WindowMessageEntry goes with handlers that take unpacked arguments such as a point or a
    // size, MessageEntry with those that take the raw WPARAM and LPARAM. A handler's signature
    // must match its kind of entry.
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CToolsTabCtrl::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CToolsTabCtrl::OnDestroy>(),
        WindowMessageEntry<WM_SIZE, &CToolsTabCtrl::OnSize>(),
        WindowMessageEntry<WM_PAINT, &CToolsTabCtrl::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &CToolsTabCtrl::OnEraseBkgnd>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CToolsTabCtrl::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONUP, &CToolsTabCtrl::OnLButtonUp>(),
        MessageEntry<WM_LBUTTONDBLCLK, &CToolsTabCtrl::OnLButtonDblClk>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CToolsTabCtrl::OnMouseMove>(),
        MessageEntry<WM_MOUSELEAVE, &CToolsTabCtrl::OnMouseLeave>(),
        MessageEntry<WM_WINDOWPOSCHANGED, &CToolsTabCtrl::OnWindowPosChanged>(),
        MessageEntry<WM_CANCELMODE, &CToolsTabCtrl::OnCancelMode>(),
        MessageEntry<WM_CAPTURECHANGED, &CToolsTabCtrl::OnCaptureChanged>(),
    };
    // Messages not listed above continue to the tab control's own map.
    static constexpr MessageMap map{&CTabCtrl::GetThisMessageMap, entries};
    return &map;
}

CToolsTabCtrl::CToolsTabCtrl(CWnd* owner) : m_owner(owner), m_thickness(ScaledTabWidth()) {}

// The tooltip goes with the window; a strip whose window was never ended still frees it.
CToolsTabCtrl::~CToolsTabCtrl() = default;

BOOL CToolsTabCtrl::Create(DWORD style, const CRect& rect, UINT id)
{
    return CTabCtrl::Create(style | WS_CHILD, rect, m_owner, id);
}

int CToolsTabCtrl::OnCreate(CREATESTRUCTW*)
{
    // The tab control has to set itself up first, since the steps below change its style and
    // items. Passing on -1 makes the window creation fail.
    if (Default() == -1)
        return -1;
    ModifyStyle(TCS_MULTILINE, kStripStyles);
    m_toolTip.Create(this, AFX_TOOLTIP_TYPE_TAB);
    // The strip may get a window a second time, and the side left from the first one must not
    // count as its present place.
    m_placement = kTabsUnplaced;
    PlaceTabsRight();
    ResizeTabs();
    return 0;
}

void CToolsTabCtrl::OnDestroy()
{
    // The tooltip is released while the strip's window still exists. The count goes back to zero
    // with it, so that a later tooltip is not asked to delete tools it never held.
    m_toolTip.Reset();
    m_toolCount = 0;
    Default();
}

void CToolsTabCtrl::OnSize(UINT, int, int)
{
    // The control takes in its new size first, because the tab length is worked out from the
    // strip's height.
    Default();
    ResizeTabs();
}

BOOL CToolsTabCtrl::OnEraseBkgnd(HDC)
{
    // The paint covers the whole client area from its buffer.
    return TRUE;
}

// --- Pages and tabs ---------------------------------------------------------------------------------

ToolsTabPage* CToolsTabCtrl::FindRecord(int page)
{
    // AddPage refuses a number already held, so the first match is the only one. The pointer is
    // good only until the list grows or is reordered.
    const auto found =
        std::find_if(m_pages.begin(), m_pages.end(), [&](const ToolsTabPage& r) { return r.page == page; });
    return found != m_pages.end() ? &*found : nullptr;
}

const ToolsTabPage* CToolsTabCtrl::FindPage(int page) const
{
    return const_cast<CToolsTabCtrl*>(this)->FindRecord(page);
}

const ToolsTabPage* CToolsTabCtrl::GetShownPage(int index) const
{
    // Callers pass GetCurSel() and index - 1 straight in, so -1 is an ordinary input meaning no
    // tab.
    if (index < 0)
        return nullptr;
    // Tabless records are passed over without being counted: with pages A, B and C where B has no
    // tab, index 1 gives C.
    int shown = 0;
    for (const ToolsTabPage& record : m_pages) {
        if (!record.hasTab)
            continue;
        if (shown == index)
            return &record;
        ++shown;
    }
    return nullptr;
}

// The reverse of GetShownPage: with A, B and C where B has no tab, C gives 1. B gives -1, as does
// a number that is not held, so callers that must tell the two apart need FindPage.
int CToolsTabCtrl::TabIndexOf(int page) const
{
    int shown = 0;
    for (const ToolsTabPage& record : m_pages) {
        if (!record.hasTab)
            continue;
        if (record.page == page)
            return shown;
        ++shown;
    }
    return -1;
}

bool CToolsTabCtrl::AddPage(CWnd* window, int image, int page, const std::wstring& text, const std::wstring& tooltip,
                            bool detachable)
{
    if (FindRecord(page) != nullptr)
        return false;
    // Page windows stay hidden until SelectTab shows them; adding a page does not call it.
    if (window != nullptr && window->GetSafeHwnd() != nullptr)
        window->ShowWindow(SW_HIDE);
    // Growing the list may move the records, so pointers from FindPage or GetShownPage must not be
    // kept across this call.
    m_pages.push_back(ToolsTabPage{window, page, text, tooltip, image, detachable, true});
    RebuildTabs();
    ResizeTabs();
    PlacePage(window);
    return true;
}

void CToolsTabCtrl::RebuildTabs()
{
    if (m_hWnd == nullptr)
        return;
    int index = 0;
    // Existing items are overwritten in place, missing ones appended and surplus ones deleted.
    // With five items and three tabbed pages, items 0 to 2 are rewritten, then 4 and 3 go.
    const int existing = GetItemCount();
    for (const ToolsTabPage& record : m_pages) {
        if (!record.hasTab)
            continue;
        TCITEMW item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<LPWSTR>(record.text.c_str());
        item.lParam = reinterpret_cast<LPARAM>(record.window);
        if (record.image != -1) {
            item.mask |= TCIF_IMAGE;
            item.iImage = record.image;
        }
        if (index < existing) {
            // A replaced item would otherwise keep the image of the page it showed before.
            item.mask |= TCIF_IMAGE;
            item.iImage = record.image;
            SetItem(index, &item);
        }
        else {
            // Every earlier item is already in place here, so the item count equals index and
            // appending keeps the tab order.
            InsertItem(GetItemCount(), &item);
        }
        ++index;
    }
    // Deleting from the end keeps the indexes of the items still to be deleted unchanged.
    for (int last = GetItemCount() - 1; last >= index; --last)
        DeleteItem(last);
    // The tools are bound to tab rectangles and to index-based ids, both of which may have
    // changed.
    UpdateTooltips();
}

void CToolsTabCtrl::ShowPage(int page, bool select)
{
    int index = 0;
    for (ToolsTabPage& record : m_pages) {
        if (record.page != page) {
            // Only tabbed pages before the wanted one advance the index, so on reaching it the
            // index is exactly where its tab stands or belongs.
            index += record.hasTab ? 1 : 0;
            continue;
        }
        if (!record.hasTab) {
            TCITEMW item{};
            item.mask = TCIF_PARAM;
            item.lParam = reinterpret_cast<LPARAM>(record.window);
            if (!record.text.empty()) {
                item.mask |= TCIF_TEXT;
                item.pszText = const_cast<LPWSTR>(record.text.c_str());
            }
            if (record.image != -1) {
                item.mask |= TCIF_IMAGE;
                item.iImage = record.image;
            }
            // With A, B and C where B has lost its tab, B is reached at index 1 and its item goes
            // between those of A and C.
            if (m_hWnd != nullptr)
                InsertItem(index, &item);
            // This must precede SelectTab, which finds the page by counting records with the flag
            // set; otherwise the index would name the following page.
            record.hasTab = true;
        }
        if (select)
            SelectTab(index);
        ResizeTabs();
        return;
    }
}

void CToolsTabCtrl::HidePage(int page)
{
    ToolsTabPage* record = FindRecord(page);
    const int index = TabIndexOf(page);
    if (record == nullptr || index < 0)
        return;
    // The neighbour is selected while the record still counts as a tab, so its index matches the
    // native items. Of three tabs, hiding index 0 selects 1 and hiding index 2 selects 1; hiding a
    // sole tab passes -1, which hides its page window.
    if (m_hWnd != nullptr && GetCurSel() == index)
        SelectTab(GetShownPage(index + 1) != nullptr ? index + 1 : index - 1);
    // From here on the record and the native item must go together, or later indexes would be off
    // by one.
    record->hasTab = false;
    if (m_hWnd != nullptr) {
        DeleteItem(index);
        // The hovered tab's index would now name its neighbour.
        m_hover = -1;
    }
    ResizeTabs();
}

bool CToolsTabCtrl::HasFocusWithin() const
{
    // GetFocus answers null when the focus belongs to another thread's window, which counts as
    // outside.
    const HWND focus = ::GetFocus();
    if (focus == nullptr)
        return false;
    if (focus == m_hWnd)
        return true;
    const HWND owner = m_owner != nullptr ? m_owner->GetSafeHwnd() : nullptr;
    // IsChild covers descendants at any depth but not the owner itself, hence the separate
    // comparison.
    return owner != nullptr && (focus == owner || ::IsChild(owner, focus) != FALSE);
}

void CToolsTabCtrl::SelectTab(int index)
{
    // A page window about to be hidden must not keep the keys.
    if (HasFocusWithin()) {
        if (IFrameView* view = toolspanel::ActiveFrameView()) {
            if (CWnd* viewWindow = view->GetWnd(); viewWindow != nullptr && viewWindow->GetSafeHwnd() != nullptr)
                viewWindow->SetFocus();
        }
    }
    if (m_hWnd != nullptr) {
        // The tab control keeps a selection it is told to leave without one; a selection of none
        // is made by the deletion that follows it.
        SetCurSel(index);
        Invalidate();
    }
    // An index of -1 gives null here, which matches no record, so the loop hides the visible
    // windows of all tabbed pages.
    const ToolsTabPage* selected = GetShownPage(index);
    for (const ToolsTabPage& record : m_pages) {
        // Pages without a tab are skipped because their windows may be in use elsewhere, as after
        // a page has been dragged out of the strip.
        if (!record.hasTab || record.window == nullptr || record.window->GetSafeHwnd() == nullptr)
            continue;
        if (&record == selected) {
            if (record.window->IsWindowVisible() == FALSE)
                record.window->ShowWindow(SW_SHOW);
        } else if (record.window->IsWindowVisible() != FALSE) {
            record.window->ShowWindow(SW_HIDE);
        }
    }
}

bool CToolsTabCtrl::HasTab(int page) const
{
    const ToolsTabPage* record = FindPage(page);
    return record != nullptr && record->hasTab;
}

int CToolsTabCtrl::GetSelectedPage() const
{
    if (m_hWnd == nullptr)
        return -1;
    const ToolsTabPage* record = GetShownPage(GetCurSel());
    return record != nullptr ? record->page : -1;
}

int CToolsTabCtrl::GetFirstTabbedPage() const
{
    const ToolsTabPage* record = GetShownPage(0);
    return record != nullptr ? record->page : -1;
}

void CToolsTabCtrl::GetPageOrder(std::vector<int>& pages) const
{
    pages.clear();
    for (const ToolsTabPage& record : m_pages)
        pages.push_back(record.page);
}

void CToolsTabCtrl::SetPageOrder(const std::vector<int>& pages)
{
    // The selection is remembered by page number, since its tab index may change with the order.
    const int selected = GetSelectedPage();
    // Position k takes the k-th listed page when it stands at k or later; earlier positions are
    // settled, so a page listed again, or a number not held, leaves position k as it is.
    for (std::size_t k = 0; k < pages.size() && k < m_pages.size(); ++k) {
        const auto from = std::find_if(m_pages.begin() + static_cast<std::ptrdiff_t>(k), m_pages.end(),
                                       [&](const ToolsTabPage& r) { return r.page == pages[k]; });
        // The rotation brings the found page to position k and moves those between one step back,
        // keeping their order. With 1, 2, 3, 4 held and the list 3, 3, 1, the first step gives 3,
        // 1, 2, 4; the second 3 and the 1 are then not found at or after their positions, so that
        // order stays.
        if (from != m_pages.end())
            std::rotate(m_pages.begin() + static_cast<std::ptrdiff_t>(k), from, from + 1);
    }
    RebuildTabs();
    if (selected != -1)
        SelectTab(TabIndexOf(selected));
}

// --- Sub-dialogs ------------------------------------------------------------------------------------

void CToolsTabCtrl::RestoreSubDialogs()
{
    std::vector<CToolsRollupCtrl*> rollups;
    for (const ToolsTabPage& record : m_pages)
        if (auto* rollup = dynamic_cast<CToolsRollupCtrl*>(record.window); record.hasTab && rollup != nullptr)
            rollups.push_back(rollup);
    // Expand states are restored on every tabbed page before the first sub-dialog floats.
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
    // A floating sub-dialog is not shown through a page, so there is no tab to select for it.
    if (subDialog.IsFloating())
        return;
    for (const ToolsTabPage& record : m_pages) {
        auto* rollup = dynamic_cast<CToolsRollupCtrl*>(record.window);
        const int index = rollup != nullptr ? rollup->IndexOf(&subDialog) : -1;
        if (index < 0)
            continue;
        // The search includes pages without a tab, and ShowPage gives such a page its tab back.
        // The page is selected before its group is expanded, so the group opens on the page in
        // view.
        ShowPage(record.page, true);
        rollup->ExpandAndShow(index);
        return;
    }
}

// --- Tooltips ---------------------------------------------------------------------------------------

void CToolsTabCtrl::UpdateTooltips()
{
    if (m_toolTip.Get() == nullptr || m_toolTip->GetSafeHwnd() == nullptr)
        return;
    // The count is the highest id in use, not the number of tools. With three tabs of which the
    // second has no tooltip, ids 1 and 3 are added and the count is 3, so the next update also
    // asks to delete the unused id 2.
    for (int id = 1; id <= m_toolCount; ++id)
        m_toolTip->DelTool(this, static_cast<UINT_PTR>(id));
    m_toolCount = 0;
    int index = 0;
    for (const ToolsTabPage& record : m_pages) {
        if (!record.hasTab)
            continue;
        CRect tab;
        if (!record.tooltip.empty() && GetItemRect(index, &tab) != FALSE) {
            m_toolTip->AddTool(this, record.tooltip.c_str(), &tab, static_cast<UINT_PTR>(index + 1));
            m_toolCount = index + 1;
        }
        // Tabs without a tooltip still advance the index, which keeps each rectangle and id with
        // its own tab.
        ++index;
    }
}

BOOL CToolsTabCtrl::PreTranslateMessage(MSG* message)
{
    // The tooltip sees the mouse only through these relayed messages, so they are passed on before
    // normal handling. Messages for other windows are left out.
    if (message != nullptr && message->hwnd == m_hWnd && message->message >= WM_MOUSEMOVE &&
        message->message <= WM_MOUSELAST && m_toolTip.Get() != nullptr && m_toolTip->GetSafeHwnd() != nullptr)
        m_toolTip->RelayEvent(message);
    return CAccessibleWnd<CTabCtrl>::PreTranslateMessage(message);
}

CImageList* CToolsTabCtrl::SetImageList(CImageList* images)
{
    CImageList* previous = m_images;
    // Only the pointer is stored, so the list must outlive its use here; the one handed back
    // remains the caller's concern.
    m_images = images;
    if (m_hWnd != nullptr) {
        CTabCtrl::SetImageList(images);
        Invalidate();
    }
    return previous;
}

// --- Accessibility ----------------------------------------------------------------------------------

HRESULT CToolsTabCtrl::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr || child.vt != VT_I4)
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF)
        return automation::WriteText(name, kTabStripName);
    // Child ids start at 1, as 0 is the strip itself, so child 1 is tab 0. The name comes from the
    // page table; a page without a row there falls through to the base class.
    if (const ToolsTabPage* record = GetShownPage(child.lVal - 1)) {
        if (const toolspanel::ToolsPageRow* row = toolspanel::FindToolsPage(record->page))
            return automation::WriteText(name, std::wstring(row->name));
    }
    return CAccessibleWnd<CTabCtrl>::get_accName(child, name);
}

HRESULT CToolsTabCtrl::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr || child.vt != VT_I4)
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF)
        return CAccessibleWnd<CTabCtrl>::accLocation(left, top, width, height, child);
    const ToolsTabPage* record = GetShownPage(child.lVal - 1);
    if (record == nullptr)
        return E_INVALIDARG;
    CRect tab = GetTabRect(record->page);
    // The page has no tab rectangle to report; the four outputs are left unwritten, so callers
    // must check for S_OK.
    if (tab.IsRectEmpty())
        return S_FALSE;
    // Accessibility wants screen coordinates. With the strip's client origin at (1000, 300), a tab
    // from (0, 88) to (22, 176) is reported as left 1000, top 388, width 22 and height 88.
    ClientToScreen(&tab);
    *left = tab.left;
    *top = tab.top;
    *width = tab.Width();
    *height = tab.Height();
    return S_OK;
}
