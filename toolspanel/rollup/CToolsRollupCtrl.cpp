// The roll-up's entries: adding and hooking a sub-dialog's group, removing and moving groups,
// expanding and collapsing them with the stored expanded state, and the look-ups.
#include "toolspanel/rollup/CToolsRollupCtrl.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/base/Utf8.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "settings/ToolBoxState.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/base/ToolsPanelHost.h"
#include "toolspanel/base/WindowHeight.h"
#include "toolspanel/rollup/CToolsGroupBox.h"

#include <algorithm>

using toolspanel::WindowHeight;

namespace {

// Sub-dialogs whose identifiers share a page group count from 1 in the low bits; a page keeps
// them in that order.
constexpr int kPlacementBits = 0xF;

// An empty result means the sub-dialog has no key in the settings; callers then neither read nor
// write a stored state for it.
std::wstring KeyNameOf(CToolsRollUpSubDialog& subDialog)
{
    return platform::Utf8ToWide(subDialog.GetName());
}
}

const CRuntimeClass CToolsRollupCtrl::kRuntimeClass = RuntimeClassFor<CToolsRollupCtrl, CWnd>("CToolsRollupCtrl");

const MessageMap* CToolsRollupCtrl::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_SIZE, &CToolsRollupCtrl::OnSize>(),
        WindowMessageEntry<WM_ERASEBKGND, &CToolsRollupCtrl::OnEraseBkgnd>(),
        WindowMessageEntry<WM_PAINT, &CToolsRollupCtrl::OnPaint>(),
        WindowMessageEntry<WM_MOUSEWHEEL, &CToolsRollupCtrl::OnMouseWheel>(),
        WindowMessageEntry<WM_CONTEXTMENU, &CToolsRollupCtrl::OnContextMenu>(),
        WindowMessageEntry<WM_SHOWWINDOW, &CToolsRollupCtrl::OnShowWindow>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

// Prepares the window class and the control name, such as "ToolsTab.Layout" for a page named
// "Layout". The window itself is created later, and groups can't be added before that.
CToolsRollupCtrl::CToolsRollupCtrl(int page, const std::wstring& pageName) : m_page(page)
{
    const LPCWSTR className = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursorW(nullptr, IDC_ARROW),
                                                  reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    m_windowClass = className != nullptr ? className : L"";
    SetControlName((L"ToolsTab." + pageName).c_str());
    SetControlNameFlag(true);
}

// The group boxes go with their entries; the sub-dialogs belong to the panel's page records and
// may outlive the page (their windows go with it), so they are given back their own procedure.
CToolsRollupCtrl::~CToolsRollupCtrl()
{
    for (const auto& entry : m_entries)
        Unhook(*entry);
}

// Index -1 asks for the place by identifier: the group goes before the first one with higher low
// bits. With 1, 2 and 4 on the page, 3 lands at index 2; a group with equal low bits goes behind
// those already there.
int CToolsRollupCtrl::InsertSubDialog(const std::wstring& caption, CToolsRollUpSubDialog* subDialog, int index)
{
    if (subDialog == nullptr)
        return -1;
    if (index == -1) {
        const int own = subDialog->GetIdentifier() & kPlacementBits;
        const auto after = std::find_if(m_entries.begin(), m_entries.end(), [own](const auto& entry) {
            return (entry->m_subDialog->GetIdentifier() & kPlacementBits) > own;
        });
        index = static_cast<int>(after - m_entries.begin());
    }
    return AddEntry(caption, subDialog, index);
}

// Returns the position the group really got, or -1 when the page or the sub-dialog has no window
// or the group box can't be created. In those cases neither the entries nor the sub-dialog have
// been changed.
int CToolsRollupCtrl::AddEntry(const std::wstring& caption, CToolsRollUpSubDialog* subDialog, int index)
{
    if (subDialog == nullptr || subDialog->GetSafeHwnd() == nullptr || GetSafeHwnd() == nullptr)
        return -1;
    // An empty caption makes a group without a band, and so without a place to click or drag.
    auto groupBox = std::make_unique<CToolsGroupBox>(this, subDialog, !caption.empty(), caption);
    CRect client;
    GetClientRect(&client);
    if (!groupBox->Create(nullptr, L"", WS_CHILD | WS_CLIPCHILDREN, client, this, 0))
        return -1;

    auto entry = std::make_unique<RollupEntry>();
    entry->m_caption = caption;
    entry->m_groupBox = std::move(groupBox);
    entry->m_subDialog = subDialog;
    subDialog->SetWindowText(caption.c_str());
    // Any index outside the list means the end.
    if (index < 0 || index > GetEntryCount())
        index = GetEntryCount();
    // The list holds pointers, so the entry keeps its address when other groups are inserted,
    // removed or moved. The window's user data set below depends on that.
    RollupEntry& added = **m_entries.insert(m_entries.begin() + index, std::move(entry));

    const HWND window = subDialog->GetSafeHwnd();
    added.m_hookedWindow = window;
    // The entry and the page are stored in the window before its dialog procedure is replaced, so
    // both are in place for the first message that reaches ScrollingProcedure.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&added));
    SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(this));
    // Must be read before the replacement below; Unhook puts this procedure back.
    added.m_savedDialogProc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(window, DWLP_DLGPROC));
    SetWindowLongPtrW(window, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(&CToolsRollupCtrl::ScrollingProcedure));

    // Counts 1 for the group itself, which RemoveEntry takes off again along with the group box's
    // height.
    m_contentHeight += 1;

    // Every group has the page's width: a wider sub-dialog widens the page and the others.
    const CRect margins = added.m_groupBox->GetMargins();
    CRect subClient;
    subDialog->GetClientRect(&subClient);
    // Compared with the client width measured before the group was added. If the page has 200 and
    // the group needs 230, the page's window grows by 30, so whatever its frame takes up is kept.
    const int needed = subClient.Width() + margins.left + margins.right;
    if (client.Width() < needed) {
        CRect page;
        GetWindowRect(&page);
        SetWindowPos(nullptr, 0, 0, page.Width() + needed - client.Width(), page.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        for (const auto& other : m_entries) {
            if (other.get() == &added)
                continue;
            other->m_subDialog->SetWindowPos(nullptr, 0, 0, subClient.Width(), WindowHeight(other->m_subDialog),
                                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    } else if (client.Width() > needed) {
        // A narrower sub-dialog is stretched to the page's width and keeps its height.
        subDialog->SetWindowPos(nullptr, 0, 0, client.Width() - margins.left - margins.right, WindowHeight(subDialog),
                                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RecalcLayout();
    return index;
}

// Leaves the layout to the caller, as RemoveSubDialog shows.
void CToolsRollupCtrl::RemoveEntry(int index)
{
    if (index < 0 || index >= GetEntryCount())
        return;
    RollupEntry& entry = *m_entries[static_cast<std::size_t>(index)];
    // The height has to be read while the group box's window still exists.
    m_contentHeight -= WindowHeight(entry.m_groupBox.get()) + 1;
    entry.m_groupBox->DestroyWindow();
    entry.m_groupBox.reset();
    // Must come before the erase: Unhook compares the window's user data with this entry's address
    // and reads the saved procedure from it.
    Unhook(entry);
    m_entries.erase(m_entries.begin() + index);
    // The host hears of it when the last group has gone, as the page then has nothing to show.
    if (m_entries.empty() && m_host != nullptr)
        m_host->ShowPageOf(this, false, false);
}

// Does nothing when the entry was not hooked, when its window is gone, or when the window's user
// data names another entry. The last test keeps an old entry from undoing a newer hook on the same
// window.
void CToolsRollupCtrl::Unhook(const RollupEntry& entry)
{
    const HWND window = entry.m_hookedWindow;
    if (window == nullptr || !IsWindow(window) ||
        GetWindowLongPtrW(window, GWLP_USERDATA) != reinterpret_cast<LONG_PTR>(&entry))
        return;
    // The dialog's own procedure goes back first, so ScrollingProcedure is out of the way before
    // the pointers are cleared.
    SetWindowLongPtrW(window, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(entry.m_savedDialogProc));
    // The entry goes now; nothing may find it through the window afterwards.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    SetWindowLongPtrW(window, DWLP_USER, 0);
}

void CToolsRollupCtrl::RemoveSubDialog(CToolsRollUpSubDialog* subDialog)
{
    const int index = IndexOf(subDialog);
    if (index < 0)
        return;
    RemoveEntry(index);
    RecalcLayout();
}

// Brings the entry, its group box, the content height and the stored state to the same value,
// without laying out the page. Callers run RecalcLayout afterwards, which lets SetAllExpanded do
// it once for the whole list.
void CToolsRollupCtrl::ApplyExpanded(RollupEntry& entry, bool expand)
{
    CToolsRollUpSubDialog& subDialog = *entry.m_subDialog;
    // A group that can't be collapsed is opened even when asked to close.
    if (!subDialog.IsCollapsible())
        expand = true;
    // Without this exit a repeated call would count the sub-dialog's height twice.
    if (entry.m_expanded == expand)
        return;
    if (entry.m_groupBox)
        entry.m_groupBox->SetExpandedFlag(expand, false);
    // Opening a sub-dialog 120 pixels high adds 120 to the content height, and closing it takes
    // the same 120 away.
    const int height = WindowHeight(&subDialog);
    m_contentHeight += expand ? height : -height;
    entry.m_expanded = expand;
    // The sub-dialogs that follow the active view catch up with it as they come into sight.
    if (expand)
        NotificationManagerHolder::Get().SendTo(subDialog,
                                                static_cast<std::uint32_t>(NotificationCode::ActiveViewChanged));
    const std::wstring key = KeyNameOf(subDialog);
    if (!key.empty())
        Settings::SetToolBoxExpandState(key, expand);
}

void CToolsRollupCtrl::SetExpanded(int index, bool expand, bool scrollIntoView)
{
    if (index < 0 || index >= GetEntryCount())
        return;
    ApplyExpanded(*m_entries[static_cast<std::size_t>(index)], expand);
    // The layout comes before the scrolling, which would otherwise work from the positions before
    // the change.
    RecalcLayout();
    if (expand && scrollIntoView)
        ScrollIntoView(index, false);
}

void CToolsRollupCtrl::SetAllExpanded(bool expand)
{
    for (const auto& entry : m_entries)
        ApplyExpanded(*entry, expand);
    RecalcLayout();
}

// False means just that the index is out of range; a group that is open already is still redrawn
// and scrolled to.
bool CToolsRollupCtrl::ExpandAndShow(int index)
{
    if (index < 0 || index >= GetEntryCount())
        return false;
    RollupEntry& entry = *m_entries[static_cast<std::size_t>(index)];
    ApplyExpanded(entry, true);
    RecalcLayout();
    if (entry.m_groupBox)
        entry.m_groupBox->Invalidate();
    ScrollIntoView(index, true);
    return true;
}

// Here `to` is the place in the finished list: moving 0 to 2 in A B C D gives B C A D. A target
// outside the list means the end. Returns the new place, or -1 when nothing moves.
int CToolsRollupCtrl::MoveEntry(int from, int to)
{
    const int count = GetEntryCount();
    if (from == to || from < 0 || from >= count)
        return -1;
    std::unique_ptr<RollupEntry> moved = std::move(m_entries[static_cast<std::size_t>(from)]);
    m_entries.erase(m_entries.begin() + from);
    // Closes the gap in the order numbers first; after the insertion, the groups from the new
    // place on are numbered again.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i]->m_subDialog->SetOrderNumber(static_cast<int>(i));
    int placed;
    // The count is from before the removal, so the highest target allowed, 3 of 4, equals the size
    // now and inserts at the end.
    if (to >= 0 && to < count) {
        m_entries.insert(m_entries.begin() + to, std::move(moved));
        for (std::size_t i = static_cast<std::size_t>(to); i < m_entries.size(); ++i)
            m_entries[i]->m_subDialog->SetOrderNumber(static_cast<int>(i));
        placed = to;
    } else {
        m_entries.push_back(std::move(moved));
        placed = GetEntryCount() - 1;
        m_entries.back()->m_subDialog->SetOrderNumber(placed);
    }
    RecalcLayout();
    return placed;
}

// Groups without a key keep the state they have. Working through SetExpanded also updates the
// content height and lays out the page for the groups that follow.
void CToolsRollupCtrl::RestoreExpandStates()
{
    for (int i = 0; i < GetEntryCount(); ++i) {
        RollupEntry& entry = *m_entries[static_cast<std::size_t>(i)];
        const std::wstring key = KeyNameOf(*entry.m_subDialog);
        if (key.empty())
            continue;
        if (Settings::GetToolBoxExpandState(key)) {
            SetExpanded(i, true, true);
            if (entry.m_groupBox) {
                SetFocus();
                Invalidate();
                entry.m_groupBox->Invalidate();
            }
        } else {
            SetExpanded(i, false, false);
        }
    }
    // Opening groups above may have scrolled the page down, so it ends at the first group.
    if (!m_entries.empty())
        ScrollIntoView(0, true);
}

// Sorts the sub-dialogs by their stored dock state and moves none of them. The lists are added to,
// not cleared, and a sub-dialog without a key goes into neither.
void CToolsRollupCtrl::SplitByDockState(std::vector<CToolsRollUpSubDialog*>& floating,
                                        std::vector<CToolsRollUpSubDialog*>& docked)
{
    for (const auto& entry : m_entries) {
        const std::wstring key = KeyNameOf(*entry->m_subDialog);
        if (key.empty())
            continue;
        (Settings::GetToolBoxDockState(key) ? docked : floating).push_back(entry->m_subDialog);
    }
}

// The position changes when groups are inserted, removed or moved, so look it up afresh instead of
// keeping it.
int CToolsRollupCtrl::IndexOf(const CToolsRollUpSubDialog* subDialog) const
{
    if (subDialog == nullptr)
        return -1;
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [subDialog](const auto& entry) { return entry->m_subDialog == subDialog; });
    return found != m_entries.end() ? static_cast<int>(found - m_entries.begin()) : -1;
}

// Accepts any index, so the -1 of a failed IndexOf can be passed straight in and gives null.
CToolsRollUpSubDialog* CToolsRollupCtrl::GetSubDialog(int index) const
{
    return index >= 0 && index < GetEntryCount() ? m_entries[static_cast<std::size_t>(index)]->m_subDialog : nullptr;
}

// False also stands for an index out of range, not just for a collapsed group.
bool CToolsRollupCtrl::IsExpanded(int index) const
{
    return index >= 0 && index < GetEntryCount() && m_entries[static_cast<std::size_t>(index)]->m_expanded;
}

// The entry owns the group box: the pointer survives MoveEntry, which moves the entry as a whole,
// but not RemoveEntry.
CToolsGroupBox* CToolsRollupCtrl::FindGroupBox(const CToolsRollUpSubDialog* subDialog) const
{
    const int index = IndexOf(subDialog);
    return index >= 0 ? m_entries[static_cast<std::size_t>(index)]->m_groupBox.get() : nullptr;
}
