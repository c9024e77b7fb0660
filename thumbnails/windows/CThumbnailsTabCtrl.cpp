// The tab strip's window, its tab messages answered from m_items, its measuring and its mouse.
#include "thumbnails/windows/CThumbnailsTabCtrl.h"

#include "ui/controls/OwnTabListMessages.h"

#include "app/notify/CNotificationManager.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowFunctions.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"
#include "thumbnails/windows/TabStripMetrics.h"
#include "ui/controls/CDialogTabCtrl.h"

#include <algorithm>
#include <cstddef>

// Answers the system tab-control messages from the strip's own tab list, so callers can use the
// usual TCM_ messages while the tabs live in m_items. WindowProc offers a message to
// AnswerTabMessage first, then picks out the tooltip text request, and passes the rest on to
// CTabCtrl. Changes to tab texts or to the list only mark the measurements stale; GetTabRect and
// GetTotalLength measure again on demand. A left click runs through the same rectangles to a hit
// test, asks the parent, selects the tab and then reports the change.
const CRuntimeClass CThumbnailsTabCtrl::kRuntimeClass =
    RuntimeClassFor<CThumbnailsTabCtrl, CTabCtrl>("CThumbnailsTabCtrl");

namespace {

// Built afresh on each call, so thickness, overlap and rectangles follow the current text height.
// The widths stored in m_items do not; they wait for InvalidateMetrics.
thumbnails::TabStripMetrics CurrentTabMetrics()
{
    return thumbnails::TabStripMetrics{GetGlobalData().GetTextHeight(TRUE)};
}

}

const MessageMap* CThumbnailsTabCtrl::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CThumbnailsTabCtrl::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CThumbnailsTabCtrl::OnDestroy>(),
        WindowMessageEntry<WM_PAINT, &CThumbnailsTabCtrl::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &CThumbnailsTabCtrl::OnEraseBkgnd>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CThumbnailsTabCtrl::OnMouseMove>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CThumbnailsTabCtrl::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONUP, &CThumbnailsTabCtrl::OnLButtonUp>(),
        WindowMessageEntry<WM_RBUTTONUP, &CThumbnailsTabCtrl::OnRButtonUp>(),
        MessageEntry<WM_NCHITTEST, &CThumbnailsTabCtrl::OnNcHitTest>(),
        MessageEntry<WM_SETTINGCHANGE, &CThumbnailsTabCtrl::OnSettingChange>(),
    };
    static constexpr MessageMap map{&CTabCtrl::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CThumbnailsTabCtrl::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CThumbnailsTabCtrl::OnApplicationLookChanged>(NotificationCode::ApplicationLookChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

// The owner is kept as a bare pointer and read later for its tooltip control and palette, so it
// must outlive the strip's window. It is tested for null before those reads here.
CThumbnailsTabCtrl::CThumbnailsTabCtrl(CThmbStudyInfo* owner) : CAccessibleChildWnd(this), m_owner(owner)
{
    // The block's first accessible child answers through the accessible object of this window.
    SetObjectId(OBJID_WINDOW);
    SetControlName(L"SeriesTabControl");
    EnableActiveAccessibility();
}

CThumbnailsTabCtrl::~CThumbnailsTabCtrl()
{
    // A window still alive is ended while this object can still answer its WM_DESTROY.
    if (::IsWindow(m_hWnd) != FALSE)
        DestroyWindow();
    // This may follow the Unregister in OnDestroy, or come for a strip whose window was never
    // created, since registration happens in OnCreate. Unregister therefore has to accept a target
    // that is not registered.
    if (CNotificationManager* manager = NotificationManagerHolder::Existing())
        manager->Unregister(*this);
}

BOOL CThumbnailsTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CTabCtrl::Create(style, rect, parent, id);
}

int CThumbnailsTabCtrl::TabThickness()
{
    return CurrentTabMetrics().Thickness();
}

int CThumbnailsTabCtrl::TabOverlap()
{
    return CurrentTabMetrics().Overlap();
}

HWND CThumbnailsTabCtrl::ToolTipWindow() const
{
    if (m_owner == nullptr || m_owner->m_toolTip.m_tooltipCtrl == nullptr)
        return nullptr;
    // The control object can exist while its window does not, so the handle is tested before it is
    // given out.
    const HWND window = m_owner->m_toolTip.m_tooltipCtrl->GetSafeHwnd();
    return ::IsWindow(window) != FALSE ? window : nullptr;
}

// --- Window life ---------------------------------------------------------------------------------

void CThumbnailsTabCtrl::PreSubclassWindow()
{
    // In MFC this hook also runs for a window attached by subclassing, which gets no WM_CREATE of
    // its own, so the style is cleared here as well as in OnCreate.
    CTabCtrl::PreSubclassWindow();
    ModifyStyle(TCS_MULTILINE, 0);
}

int CThumbnailsTabCtrl::OnCreate(CREATESTRUCTW*)
{
    // The system control finishes its own creation first. If it fails, -1 ends the creation and
    // the strip is not registered for notifications.
    if (Default() == -1)
        return -1;
    // The strip is one row that the block scrolls.
    ModifyStyle(TCS_MULTILINE, 0);
    NotificationManagerHolder::Get().Register(*this);
    return 0;
}

void CThumbnailsTabCtrl::OnDestroy()
{
    // Unregistering comes first, so that no look change reaches a strip that is half taken down.
    // The hot tab is cleared while the tabs are still there. The record maps are left alone; only
    // the tabs and icons go.
    if (CNotificationManager* manager = NotificationManagerHolder::Existing())
        manager->Unregister(*this);
    ClearHotTab();
    // The tabs are the window's; with them goes the selection, which would name no tab.
    m_items.clear();
    m_curSel = -1;
    InvalidateMetrics();
    DestroyIcons();
    Default();
}

BOOL CThumbnailsTabCtrl::OnEraseBkgnd(HDC)
{
    // The painting covers the whole client area from its buffer.
    return TRUE;
}

LRESULT CThumbnailsTabCtrl::OnNcHitTest(WPARAM, LPARAM lParam)
{
    return CDialogTabCtrl::AnswerStripHitTest(*this, lParam);
}

LRESULT CThumbnailsTabCtrl::OnSettingChange(WPARAM wParam, LPARAM)
{
    return CDialogTabCtrl::AnswerStripSettingChange(*this, wParam);
}

// --- Tab messages --------------------------------------------------------------------------------

LRESULT CThumbnailsTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Tab messages are taken before the message map and the system control can see them; otherwise
    // two lists of tabs would have to agree.
    if (AnswerTabMessage(message, wParam, lParam, result))
        return result;
    if (message == WM_NOTIFY && lParam != 0 && reinterpret_cast<const NMHDR*>(lParam)->code == TTN_GETDISPINFOW) {
        OnGetDispInfo(*reinterpret_cast<NMTTDISPINFOW*>(lParam));
        return 0;
    }
    return CTabCtrl::WindowProc(message, wParam, lParam);
}

bool CThumbnailsTabCtrl::AnswerTabMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // An int index travels as a WPARAM and is narrowed back here, so -1 arrives as -1 again.
    // IsValidIndex then rejects it, while InsertTab clamps it to 0.
    const int index = static_cast<int>(wParam);
    switch (message) {
    case TCM_INSERTITEMW:
        result = InsertTab(index, reinterpret_cast<const TCITEMW*>(lParam));
        return true;
    case TCM_DELETEITEM:
        result = DeleteTab(index);
        return true;
    case TCM_DELETEALLITEMS:
        result = DeleteAllTabs();
        return true;
    case TCM_GETITEMW:
        result = GetTab(index, reinterpret_cast<TCITEMW*>(lParam));
        return true;
    case TCM_SETITEMW:
        result = SetTab(index, reinterpret_cast<const TCITEMW*>(lParam));
        return true;
    case TCM_GETITEMCOUNT:
        result = static_cast<LRESULT>(m_items.size());
        return true;
    case TCM_GETCURSEL:
        result = m_curSel;
        return true;
    case TCM_SETCURSEL:
        result = SelectTab(index);
        return true;
    case TCM_GETITEMRECT:
        result = GetTabRect(index, reinterpret_cast<RECT*>(lParam));
        return true;
    case TCM_HITTEST:
        result = HitTestTabs(reinterpret_cast<TCHITTESTINFO*>(lParam));
        return true;
    case TCM_GETTOOLTIPS:
        result = reinterpret_cast<LRESULT>(ToolTipWindow());
        return true;
    case TCM_SETTOOLTIPS:
        // The strip keeps showing its tooltips through the block's control.
        result = 0;
        return true;
    default:
        // False sends the message on to CTabCtrl, so a tab message without a case above, such as
        // the ANSI TCM_INSERTITEMA, does not touch m_items.
        return false;
    }
}

bool CThumbnailsTabCtrl::IsValidIndex(int index) const
{
    return index >= 0 && index < static_cast<int>(m_items.size());
}

CPoint CThumbnailsTabCtrl::CursorPoint() const
{
    CPoint point;
    ::GetCursorPos(&point);
    ::ScreenToClient(m_hWnd, &point);
    return point;
}

LRESULT CThumbnailsTabCtrl::InsertTab(int index, const TCITEMW* item)
{
    if (item == nullptr)
        return -1;
    // An index out of range is moved to the nearest end: with three tabs, 10 inserts at 3 and -5
    // at 0. The answer is the position really used.
    const int at = std::clamp(index, 0, static_cast<int>(m_items.size()));
    TabItem tab;
    tab.text = ui::TabRecordText(*item);
    // Only 32 bits of lParam are kept, enough for record keys and the group constants but not for
    // a pointer. Without TCIF_PARAM the tab keeps -1.
    if ((item->mask & TCIF_PARAM) != 0)
        tab.param = static_cast<std::int32_t>(item->lParam);
    m_items.insert(m_items.begin() + at, std::move(tab));
    // The selection stays with its tab: with tab 1 selected, inserting at 0 or 1 makes it 2,
    // inserting at 2 leaves it 1. With nothing selected, tab 0 becomes the selection wherever the
    // new tab went. The parent is not told.
    if (m_curSel >= at)
        ++m_curSel;
    else if (m_curSel == -1)
        m_curSel = 0;
    InvalidateMetrics();
    // The tabs may have moved under a mouse that is standing still, so no WM_MOUSEMOVE would
    // correct the hot tab.
    if (ToolTipWindow() != nullptr)
        UpdateHotTab(CursorPoint());
    Invalidate(TRUE);
    return at;
}

// With tab 2 selected, deleting tab 1 or tab 2 leaves index 1 selected, and deleting tab 3 leaves
// 2. With tab 0 selected, deleting it gives -1 even if other tabs remain. The parent is not told.
LRESULT CThumbnailsTabCtrl::DeleteTab(int index)
{
    if (!IsValidIndex(index))
        return FALSE;
    // The tabs after the deleted one move down, the selection with them; deleting the selected
    // tab selects the one before it, or none for the first.
    if (m_curSel >= index)
        --m_curSel;
    m_items.erase(m_items.begin() + index);
    InvalidateMetrics();
    UpdateHotTab(CursorPoint());
    Invalidate(TRUE);
    return TRUE;
}

LRESULT CThumbnailsTabCtrl::DeleteAllTabs()
{
    ClearHotTab();
    m_items.clear();
    m_curSel = -1;
    InvalidateMetrics();
    Invalidate(TRUE);
    return TRUE;
}

LRESULT CThumbnailsTabCtrl::GetTab(int index, TCITEMW* item) const
{
    if (!IsValidIndex(index) || item == nullptr)
        return FALSE;
    const TabItem& tab = m_items[static_cast<std::size_t>(index)];
    ui::CopyTabRecord(tab.text, tab.param, *item);
    return TRUE;
}

LRESULT CThumbnailsTabCtrl::SetTab(int index, const TCITEMW* item)
{
    if (!IsValidIndex(index) || item == nullptr)
        return FALSE;
    TabItem& tab = m_items[static_cast<std::size_t>(index)];
    if ((item->mask & TCIF_TEXT) != 0)
        tab.text = ui::TabRecordText(*item);
    if ((item->mask & TCIF_PARAM) != 0)
        tab.param = static_cast<std::int32_t>(item->lParam);
    // A new text changes both widths, so they must be marked stale before the hot tab is looked up
    // again.
    InvalidateMetrics();
    if (ToolTipWindow() != nullptr && index == m_hotTab)
        UpdateHotTab(CursorPoint());
    Invalidate(TRUE);
    return TRUE;
}

LRESULT CThumbnailsTabCtrl::SelectTab(int index)
{
    // An invalid index leaves the selection as it was, so -1 cannot be used to clear it. The
    // answer -1 also comes when the index was valid but nothing had been selected before.
    if (!IsValidIndex(index))
        return -1;
    const int previous = m_curSel;
    m_curSel = index;
    // A repaint is enough: each tab already holds its regular and its bold width, so a new
    // selection needs no measuring.
    if (previous != index)
        Invalidate(TRUE);
    return previous;
}

int CThumbnailsTabCtrl::HitTestTabs(TCHITTESTINFO* info)
{
    return ui::HitTestTabRects(
        static_cast<int>(m_items.size()),
        [this](int index) {
            // Stays an empty rectangle if GetTabRect refuses the index. Going through GetTabRect
            // means that stale widths are measured before the hit test.
            RECT rect{};
            GetTabRect(index, &rect);
            return rect;
        },
        info);
}

int CThumbnailsTabCtrl::FindTab(int param) const
{
    const auto found =
        std::find_if(m_items.begin(), m_items.end(), [&](const TabItem& tab) { return tab.param == param; });
    return found != m_items.end() ? static_cast<int>(found - m_items.begin()) : -1;
}

int CThumbnailsTabCtrl::InsertTabItem(int index, const std::wstring& text, int param)
{
    // Without a window no tab can be inserted; the record stays stored all the same.
    if (::IsWindow(m_hWnd) == FALSE)
        return -1;
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    // TCITEMW serves for reading and writing alike, so its text pointer is not const; InsertTab
    // only reads through it.
    item.pszText = const_cast<LPWSTR>(text.c_str());
    item.lParam = param;
    // SendMessage returns after WindowProc has answered through InsertTab, so the item on the
    // stack and the caller's text live long enough.
    return static_cast<int>(SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

// --- Geometry ------------------------------------------------------------------------------------

BOOL CThumbnailsTabCtrl::GetTabRect(int index, RECT* rect)
{
    if (!IsValidIndex(index) || rect == nullptr)
        return FALSE;
    // -1 is the mark left by InvalidateMetrics. Several changes with no rectangle asked for in
    // between cost one measuring.
    if (m_totalLength == -1)
        MeasureTabs();
    *rect = CurrentTabMetrics().TabRect(m_items, index, m_curSel, m_scrollOffset, (GetStyle() & TCS_VERTICAL) != 0);
    return TRUE;
}

int CThumbnailsTabCtrl::GetTotalLength()
{
    if (m_totalLength == -1)
        MeasureTabs();
    return m_totalLength;
}

void CThumbnailsTabCtrl::SetScrollOffset(int offset)
{
    // The offset is stored as given, with no check against the strip's length. It enters only when
    // rectangles are computed, so the measured widths stay valid.
    if (offset == m_scrollOffset)
        return;
    m_scrollOffset = offset;
    Invalidate(TRUE);
}

void CThumbnailsTabCtrl::MeasureTabs()
{
    const thumbnails::TabStripMetrics metrics = CurrentTabMetrics();
    CMFCToolBarImages* images = CMFCToolBar::GetImages();
    // Without toolbar images no room is left for an icon.
    const int iconWidth = images != nullptr ? images->GetImageSize().cx : 0;
    CGlobalData& global = GetGlobalData();
    // A strip without a window is measured on the screen's context, with the same fonts.
    const HDC dc = ::GetDC(m_hWnd);
    // One pass over the tabs for one font; the member pointer says which width it fills. The
    // previous font goes back into the context before it is released.
    const auto measure = [&](CFont& font, std::int32_t TabItem::*field) {
        const HGDIOBJ previous = ::SelectObject(dc, font.GetSafeHandle());
        for (TabItem& tab : m_items) {
            SIZE extent{};
            ::GetTextExtentPoint32W(dc, tab.text.c_str(), static_cast<int>(tab.text.size()), &extent);
            // Only the valid and failed signature tabs are lengthened by the icon; the tab for
            // unsigned grids is measured by its text alone.
            const bool withIcon = tab.param == TabParamSignatureValid || tab.param == TabParamSignatureFailed;
            tab.*field = metrics.TabLength(extent.cx, withIcon ? iconWidth : 0);
        }
        ::SelectObject(dc, previous);
    };
    measure(global.fontRegular, &TabItem::width);
    measure(global.fontBold, &TabItem::selectedWidth);
    ::ReleaseDC(m_hWnd, dc);
    // Comes last because it needs the widths just stored, and it replaces the -1 that asked for
    // the measuring.
    m_totalLength = metrics.StripLength(m_items);
}

// --- Mouse ---------------------------------------------------------------------------------------

LRESULT CThumbnailsTabCtrl::NotifyParent(UINT code)
{
    return ui::NotifyTabParent(*this, code);
}

void CThumbnailsTabCtrl::OnMouseMove(UINT flags, CPoint point)
{
    // The hot tab is brought up to date first, so that the tooltip control already has the right
    // tool when it receives the mouse message.
    UpdateHotTab(point);
    RelayToolTipEvent(WM_MOUSEMOVE, flags, point);
}

void CThumbnailsTabCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    RelayToolTipEvent(WM_LBUTTONDOWN, flags, point);
    TCHITTESTINFO info{};
    info.pt = point;
    const int hit = HitTestTabs(&info);
    // A click beside the tabs tells the parent nothing. A nonzero answer to TCN_SELCHANGING
    // refuses the change, as with the system tab control.
    if (hit < 0 || NotifyParent(TCN_SELCHANGING) != 0)
        return;
    // The new index is stored before TCN_SELCHANGE goes out, so a parent that asks for the current
    // tab while handling it gets the clicked one.
    if (hit != m_curSel)
        SelectTab(hit);
    // Also a click on the selected tab is told, so that the block shows its grids again.
    NotifyParent(TCN_SELCHANGE);
}

void CThumbnailsTabCtrl::OnLButtonUp(UINT flags, CPoint point)
{
    RelayToolTipEvent(WM_LBUTTONUP, flags, point);
}

// The context menu is the palette's, so the point is converted from the strip's client coordinates
// to the palette's before it is handed over. The selection does not change.
void CThumbnailsTabCtrl::OnRButtonUp(UINT, CPoint point)
{
    if (m_owner == nullptr || m_owner->m_palette == nullptr)
        return;
    ::MapWindowPoints(m_hWnd, m_owner->m_palette->GetSafeHwnd(), &point, 1);
    m_owner->m_palette->ShowContextMenu(point);
}
