// The tab strip's window, its tab messages, metrics, tooltips and mouse.
#include "ui/controls/CDialogTabCtrl.h"

#include "platform/controls/TooltipMessages.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowFunctions.h"
#include "ui/controls/OwnTabListMessages.h"

#include <algorithm>
#include <cstring>

const CRuntimeClass CDialogTabCtrl::kRuntimeClass = RuntimeClassFor<CDialogTabCtrl, CTabCtrl>("CDialogTabCtrl");

namespace {

// The settings whose change remakes the interface fonts: the icon-title font, the non-client
// metrics and the work area.
constexpr WPARAM kDialogTabFontSettings[] = {0x22, 0x2A, 0x2F};

// The font `base` is made from, re-made anti-aliased and 1.2 times as high.
LOGFONTW DialogTabFontDescription(CFont& base)
{
    // The height keeps its sign and loses its fraction: -12 becomes -14.4 and is stored as -14. A
    // negative height means character height to GDI, so the scaling works for both kinds.
    LOGFONTW description{};
    base.GetLogFont(&description);
    description.lfHeight = static_cast<LONG>(description.lfHeight * 1.2);
    description.lfQuality = ANTIALIASED_QUALITY;
    return description;
}

// Cheap enough to call before each measurement: the font is remade only when the description
// derived from `base` differs from the one in `made`. That is also how a change of the global
// fonts reaches the strip.
void RefreshDialogTabFont(CFont& base, LOGFONTW& made, CFont& font)
{
    const LOGFONTW wanted = DialogTabFontDescription(base);
    if (font.GetSafeHandle() != nullptr && std::memcmp(&wanted, &made, sizeof(wanted)) == 0)
        return;
    // The old handle goes first because a CFont holds one font at a time.
    font.DeleteObject();
    font.CreateFontIndirect(&wanted);
    made = wanted;
}

}

const MessageMap* CDialogTabCtrl::GetThisMessageMap()
{
    // The two button messages and the mouse move share one handler, which has to find out for
    // itself which of them it got.
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CDialogTabCtrl::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CDialogTabCtrl::OnDestroy>(),
        WindowMessageEntry<WM_PAINT, &CDialogTabCtrl::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &CDialogTabCtrl::OnEraseBkgnd>(),
        MessageEntry<WM_LBUTTONDOWN, &CDialogTabCtrl::OnMouseButton>(),
        MessageEntry<WM_LBUTTONUP, &CDialogTabCtrl::OnMouseButton>(),
        MessageEntry<WM_MOUSEMOVE, &CDialogTabCtrl::OnMouseButton>(),
        MessageEntry<WM_NCHITTEST, &CDialogTabCtrl::OnNcHitTest>(),
        MessageEntry<WM_SETTINGCHANGE, &CDialogTabCtrl::OnSettingChange>(),
    };
    static constexpr MessageMap map{&CTabCtrl::GetThisMessageMap, entries};
    return &map;
}

CDialogTabCtrl::~CDialogTabCtrl() = default;

BOOL CDialogTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The window gets a class registered here, not the system tab control's, so the tab messages
    // have to be answered by AnswerTabMessage.
    const LPCWSTR className = AfxRegisterWndClass(0, LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    if (className == nullptr)
        return FALSE;
    return CWnd::Create(className, nullptr, style, rect, parent, id);
}

// A value of -1 in m_tabHeight means that the height follows the global text height: for a text
// height of 16 it is 4 + 19 = 23, the 19.2 being cut to 19.
int CDialogTabCtrl::GetTabHeight() const
{
    if (m_tabHeight != -1)
        return m_tabHeight;
    return 4 + static_cast<int>(1.2 * GetGlobalData().GetTextHeight());
}

bool CDialogTabCtrl::IsVertical() const
{
    return (GetStyle() & TCS_VERTICAL) != 0;
}

bool CDialogTabCtrl::IsValidIndex(int index) const
{
    return index >= 0 && index < static_cast<int>(m_tabs.size());
}

// --- Set-up and tooltips -------------------------------------------------------------------------

void CDialogTabCtrl::PreSubclassWindow()
{
    CTabCtrl::PreSubclassWindow();
    SetUpStrip();
}

int CDialogTabCtrl::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    SetUpStrip();
    return 0;
}

void CDialogTabCtrl::SetUpStrip()
{
    // TabRect lays the tabs out in a single line, so the multi-line style has no place here.
    ModifyStyle(TCS_MULTILINE, 0);
    if ((GetStyle() & TCS_TOOLTIPS) != 0) {
        m_tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                    CW_USEDEFAULT, m_hWnd, nullptr, nullptr, nullptr);
        if (m_tooltip != nullptr) {
            // The strip itself becomes a tool known by its window handle, whereas the tabs' tools
            // added later are known by their numbers.
            TOOLINFOW tool{};
            tool.cbSize = sizeof(tool);
            tool.uFlags = TTF_IDISHWND;
            tool.hwnd = m_hWnd;
            tool.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
            ::SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        } else {
            // The style is dropped when no tooltip window could be made, so it does not promise
            // tooltips that the strip cannot show.
            ModifyStyle(TCS_TOOLTIPS, 0);
        }
    }
    // Both fonts have to exist before tabs are measured.
    RefreshFonts();
}

void CDialogTabCtrl::OnDestroy()
{
    if ((GetStyle() & TCS_TOOLTIPS) != 0 && m_tooltip != nullptr) {
        ::DestroyWindow(m_tooltip);
        m_tooltip = nullptr;
    }
    // The tabs are the window's: an object that makes its window again starts empty.
    m_tabs.clear();
    m_selection = -1;
    Default();
}

// A tool's number is a position in the strip, not the identity of a tab. Its text is asked for
// through a callback when needed, so tabs that are renamed or moved need no new tool text. The
// rectangle stays empty until UpdateToolRects fills it.
void CDialogTabCtrl::AddTabTool(int number, bool rightToLeft)
{
    if (m_tooltip == nullptr)
        return;
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = rightToLeft ? TTF_RTLREADING : 0;
    tool.hwnd = m_hWnd;
    tool.uId = static_cast<UINT_PTR>(number);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    ::SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The tooltip control finds a tool by window and number, so the other fields stay zero. Callers
// shorten m_tabs first and pass the new size, which is the number of the position that has just
// vanished.
void CDialogTabCtrl::RemoveTabTool(int number)
{
    if (m_tooltip == nullptr)
        return;
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = m_hWnd;
    tool.uId = static_cast<UINT_PTR>(number);
    ::SendMessageW(m_tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// Has to follow ComputeWidths, because TabRect works from the stored widths.
void CDialogTabCtrl::UpdateToolRects()
{
    if (m_tooltip == nullptr)
        return;
    for (int i = 0; i < static_cast<int>(m_tabs.size()); ++i) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = m_hWnd;
        tool.uId = static_cast<UINT_PTR>(i);
        tool.rect = TabRect(i);
        ::SendMessageW(m_tooltip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void CDialogTabCtrl::RelayToTooltip(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_tooltip == nullptr)
        return;
    // The tools are registered without TTF_SUBCLASS, so the tooltip control learns of the mouse
    // only through these relayed messages.
    MSG relayed{.hwnd = m_hWnd, .message = message, .wParam = wParam, .lParam = lParam, .time = 0, .pt = {}};
    ::SendMessageW(m_tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

// --- Metrics ------------------------------------------------------------------------------------

void CDialogTabCtrl::RefreshFonts()
{
    CGlobalData& global = GetGlobalData();
    RefreshDialogTabFont(global.fontRegular, m_normalDescription, m_normalFont);
    RefreshDialogTabFont(global.fontBold, m_selectedDescription, m_selectedFont);
}

// Measures each tab in both fonts, so a change of selection needs no new measuring. With a tab
// height of 23, a normal text width of 50 gives 4 + 23 + 50 + 8 = 85, and a selected width of 56
// gives 23 + 56 + 8 = 87. Does nothing without a window, since there is no device context to
// measure with.
void CDialogTabCtrl::ComputeWidths()
{
    if (m_hWnd == nullptr)
        return;
    RefreshFonts();
    const int h = GetTabHeight();
    CClientDC dc(this);
    for (Tab& tab : m_tabs) {
        SIZE normal{};
        SIZE selected{};
        const HGDIOBJ previous = dc.SelectObject(m_normalFont.GetSafeHandle());
        GetTextExtentPoint32W(dc.GetSafeHdc(), tab.text.c_str(), static_cast<int>(tab.text.size()), &normal);
        dc.SelectObject(m_selectedFont.GetSafeHandle());
        GetTextExtentPoint32W(dc.GetSafeHdc(), tab.text.c_str(), static_cast<int>(tab.text.size()), &selected);
        // Puts the former font back, so that neither of the strip's fonts stays selected when the
        // device context goes.
        dc.SelectObject(previous);
        tab.normalWidth = h / 5 + h + normal.cx + 8;
        tab.selectedWidth = h + selected.cx + 8;
    }
}

// Adds up the tabs before `index`, each starting 5/8 of the height before the previous one ends.
// With a height of 23 the overlap is 115 / 8 = 14, so after a tab 85 wide the next starts 71
// further on. The index is not checked here; callers must pass a valid one.
CRect CDialogTabCtrl::TabRect(int index) const
{
    const int h = GetTabHeight();
    int p = kMargin + m_leadingWidth;
    for (int j = 0; j < index; ++j)
        p += (j == m_selection ? m_tabs[j].selectedWidth : m_tabs[j].normalWidth) - (5 * h) / 8;
    const int w = index == m_selection ? m_tabs[index].selectedWidth : m_tabs[index].normalWidth;
    // A vertical strip uses the same running position and width along y; the height becomes the
    // extent in x.
    if (IsVertical())
        return {kMargin, p, kMargin + h, p + w};
    return {p, kMargin, p + w, kMargin + h};
}

int CDialogTabCtrl::HitTestTabs(TCHITTESTINFO* info) const
{
    // Hit-testing asks TabRect, as the tooltips and TCM_GETITEMRECT do, so all of them agree on
    // where a tab lies.
    return ui::HitTestTabRects(
        static_cast<int>(m_tabs.size()), [this](int index) { return TabRect(index); }, info);
}

// --- Tab messages -------------------------------------------------------------------------------

LRESULT CDialogTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // The tabs live in m_tabs, so messages about them must be answered before the base class sees
    // them; the rest takes the usual way through the message map.
    if (AnswerTabMessage(message, wParam, lParam, result))
        return result;
    return CTabCtrl::WindowProc(message, wParam, lParam);
}

// The return value says whether the message was dealt with, and `result` carries the answer. A bad
// index therefore still returns true, with a failure value in `result`, and does not fall through
// to the base class.
bool CDialogTabCtrl::AnswerTabMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // The cast turns an index of -1 sent as a WPARAM back into -1, which IsValidIndex then
    // rejects.
    const int index = static_cast<int>(wParam);
    switch (message) {
    case TCM_GETITEMCOUNT:
        result = static_cast<LRESULT>(m_tabs.size());
        return true;
    case TCM_GETITEMRECT:
        if (!IsValidIndex(index) || lParam == 0) {
            result = FALSE;
        } else {
            *reinterpret_cast<RECT*>(lParam) = TabRect(index);
            result = TRUE;
        }
        return true;
    case TCM_HITTEST:
        result = HitTestTabs(reinterpret_cast<TCHITTESTINFO*>(lParam));
        return true;
    case TCM_GETCURSEL:
        result = m_selection;
        return true;
    case TCM_SETCURSEL:
        result = SelectTab(index);
        return true;
    case TCM_GETTOOLTIPS:
        result = reinterpret_cast<LRESULT>(m_tooltip);
        return true;
    case TCM_SETTOOLTIPS:
        // The strip destroys the tooltip window it gives up, unless the same handle is being set
        // again. Passing null therefore ends the present one.
        if (m_tooltip != nullptr && m_tooltip != reinterpret_cast<HWND>(wParam))
            ::DestroyWindow(m_tooltip);
        m_tooltip = reinterpret_cast<HWND>(wParam);
        result = TRUE;
        return true;
    case TCM_GETITEMW:
        result = GetTab(index, reinterpret_cast<TCITEMW*>(lParam));
        return true;
    case TCM_SETITEMW:
        result = SetTab(index, reinterpret_cast<const TCITEMW*>(lParam));
        return true;
    case TCM_INSERTITEMW:
        result = InsertTab(index, reinterpret_cast<const TCITEMW*>(lParam));
        return true;
    case TCM_DELETEITEM:
        result = DeleteTab(index);
        return true;
    case TCM_DELETEALLITEMS:
        result = DeleteAllTabs();
        return true;
    default:
        return false;
    }
}

// Returns the former selection, or -1 when there was none or the index is invalid. The parent is
// not notified from here; only a click does that, in OnMouseButton.
LRESULT CDialogTabCtrl::SelectTab(int index)
{
    if (!IsValidIndex(index))
        return -1;
    const int previous = m_selection;
    m_selection = index;
    if (previous != index)
        Invalidate(TRUE);
    return previous;
}

LRESULT CDialogTabCtrl::GetTab(int index, TCITEMW* item) const
{
    if (!IsValidIndex(index) || item == nullptr)
        return FALSE;
    const Tab& tab = m_tabs[static_cast<std::size_t>(index)];
    ui::CopyTabRecord(tab.text, tab.param, *item);
    return TRUE;
}

LRESULT CDialogTabCtrl::SetTab(int index, const TCITEMW* item)
{
    if (!IsValidIndex(index) || item == nullptr)
        return FALSE;
    Tab& tab = m_tabs[static_cast<std::size_t>(index)];
    // Only the fields named in the mask are taken over; the others keep their values.
    if ((item->mask & TCIF_PARAM) != 0)
        tab.param = item->lParam;
    if ((item->mask & TCIF_TEXT) != 0)
        tab.text = ui::TabRecordText(*item);
    ComputeWidths();
    // The tooltip control replaces a tool registered again under the same number.
    AddTabTool(static_cast<int>(m_tabs.size()) - 1, (item->mask & TCIF_RTLREADING) != 0);
    UpdateToolRects();
    Invalidate(TRUE);
    return TRUE;
}

LRESULT CDialogTabCtrl::InsertTab(int index, const TCITEMW* item)
{
    const int count = static_cast<int>(m_tabs.size());
    // An index out of range is moved to the nearest end: with 3 tabs, 99 inserts at 3 and -1 at 0.
    // The place actually used is returned.
    const int at = std::clamp(index, 0, count);
    Tab tab;
    if (item != nullptr)
        tab.text = ui::TabRecordText(*item);
    if (item != nullptr && (item->mask & TCIF_PARAM) != 0)
        tab.param = item->lParam;
    m_tabs.insert(m_tabs.begin() + at, std::move(tab));
    // Keeps the same tab selected: with tab 1 selected, an insertion at 0 or 1 makes the selection
    // 2, and one at 2 leaves it. The first tab of an empty strip becomes the selected one.
    if (m_selection >= at)
        ++m_selection;
    else if (count == 0)
        m_selection = 0;
    ComputeWidths();
    // Wherever the tab went in, the tools gain one number at the end, and UpdateToolRects then
    // gives all of them their new places.
    AddTabTool(static_cast<int>(m_tabs.size()) - 1, item != nullptr && (item->mask & TCIF_RTLREADING) != 0);
    UpdateToolRects();
    Invalidate(TRUE);
    return at;
}

LRESULT CDialogTabCtrl::DeleteTab(int index)
{
    if (!IsValidIndex(index))
        return FALSE;
    // With tab 2 selected, deleting tab 0, 1 or 2 makes the selection 1, while deleting tab 3
    // leaves it alone.
    m_tabs.erase(m_tabs.begin() + index);
    // The tabs after the deleted one move down, the selection with them; the selected first tab
    // leaves none.
    if (m_selection >= index)
        --m_selection;
    ComputeWidths();
    RemoveTabTool(static_cast<int>(m_tabs.size()));
    UpdateToolRects();
    Invalidate(TRUE);
    return TRUE;
}

LRESULT CDialogTabCtrl::DeleteAllTabs()
{
    // Works from the end, so the size after each removal is the number of the tool to delete: 2, 1
    // and 0 for three tabs.
    while (!m_tabs.empty()) {
        m_tabs.pop_back();
        RemoveTabTool(static_cast<int>(m_tabs.size()));
    }
    m_selection = -1;
    ComputeWidths();
    Invalidate(TRUE);
    return TRUE;
}

// --- Mouse and settings -------------------------------------------------------------------------

LRESULT CDialogTabCtrl::NotifyParent(UINT code)
{
    return ui::NotifyTabParent(*this, code);
}

LRESULT CDialogTabCtrl::OnMouseButton(WPARAM wParam, LPARAM lParam)
{
    // The parameters do not tell which message came, so it is read from the current one. Without
    // one the call counts as a mouse move, which is relayed and changes no selection.
    const MSG* current = GetCurrentMessage();
    const UINT message = current != nullptr ? current->message : WM_MOUSEMOVE;
    RelayToTooltip(message, wParam, lParam);
    if (message == WM_LBUTTONDOWN) {
        TCHITTESTINFO info{};
        info.pt = CPoint(lParam);
        const int hit = HitTestTabs(&info);
        // A nonzero answer to TCN_SELCHANGING keeps the old selection and holds back
        // TCN_SELCHANGE.
        if (hit >= 0 && NotifyParent(TCN_SELCHANGING) == 0) {
            if (hit != m_selection)
                SelectTab(hit);
            // Sent after the selection is stored, so a parent that asks for the current tab gets
            // the new one. A click on the tab already selected is reported too.
            NotifyParent(TCN_SELCHANGE);
        }
    }
    return Default();
}

LRESULT CDialogTabCtrl::OnNcHitTest(WPARAM, LPARAM lParam)
{
    return AnswerStripHitTest(*this, lParam);
}

LRESULT CDialogTabCtrl::OnSettingChange(WPARAM wParam, LPARAM)
{
    return AnswerStripSettingChange(*this, wParam);
}

// Default works on the message being handled, so this may only be called while `strip` handles its
// own WM_NCHITTEST. The point arrives in screen coordinates; claiming the whole client area brings
// mouse messages from beside the tabs as well.
LRESULT CDialogTabCtrl::AnswerStripHitTest(CWnd& strip, LPARAM lParam)
{
    CPoint point(lParam);
    strip.ScreenToClient(&point);
    CRect client;
    strip.GetClientRect(&client);
    if (client.PtInRect(point))
        return HTCLIENT;
    return strip.Default();
}

LRESULT CDialogTabCtrl::AnswerStripSettingChange(CWnd& strip, WPARAM wParam)
{
    const LRESULT result = strip.Default();
    // The global fonts are rebuilt only for the listed settings, after the default handling, whose
    // result is returned either way.
    if (std::find(std::begin(kDialogTabFontSettings), std::end(kDialogTabFontSettings), wParam) !=
        std::end(kDialogTabFontSettings))
        GetGlobalData().Rebuild();
    return result;
}
