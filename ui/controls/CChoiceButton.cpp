/*
 * Keeps a drop-down style button's items and selection in step with its window text, its tips and
 * its parent. A changed selection goes through SetCurSel, which puts the item's text, or the
 * caption when nothing is selected, into the window text. That method tells the parent nothing;
 * the popup and arrow-key paths add CBN_SELCHANGE after it. Items can be added before the window
 * exists, because the window work is skipped while m_hWnd is null. Painting and the tip checks
 * both measure from GetTextRect, so a tip appears for the same width at which the drawn text is
 * cut.
 */
#include "ui/controls/CChoiceButton.h"

#include "platform/controls/ComboBoxMessages.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/ScaledPixels.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "ui/controls/CChoicePopupMenu.h"
#include "ui/controls/CStaticToolTipCtrl.h"
#include "ui/controls/ControlColorQueries.h"

#include <algorithm>

const CRuntimeClass CChoiceButton::kRuntimeClass = RuntimeClassFor<CChoiceButton, CButtonEx>("CChoiceButton");

namespace {

// The longest line of the button's own tip, in pixels.
constexpr int kChoiceTipWidth = 50;
// DT_VCENTER takes effect only together with DT_SINGLELINE. DT_NOPREFIX shows an ampersand as
// itself, and the tip measurements count it as a character too.
constexpr UINT kChoiceFaceFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

}

// --- Items ------------------------------------------------------------------------------------------

const ChoiceItem* CChoiceButton::GetItem(int index) const
{
    // The range check for the whole class: an empty list or the index -1 gives null, so callers
    // can pass m_selection without testing it first.
    return index >= 0 && index < GetCount() ? &m_items[static_cast<std::size_t>(index)] : nullptr;
}

int CChoiceButton::AddItem(const std::wstring& text, DWORD_PTR data)
{
    m_items.push_back(ChoiceItem{text, {}, 0, 0, data});
    return GetCount() - 1;
}

// Goes through the virtual AddItem, so a derived class that overrides AddItem also receives the
// items added here.
int CChoiceButton::AddString(const std::wstring& text, DWORD_PTR data)
{
    return AddItem(text, data);
}

int CChoiceButton::InsertItem(int index, const std::wstring& text, DWORD_PTR data)
{
    // An index equal to the count appends too: with 3 items, index 3 gives a new item 3, while
    // index 1 pushes the old items 1 and 2 to 2 and 3.
    if (index < 0 || index >= GetCount())
        return AddItem(text, data);
    m_items.insert(m_items.begin() + index, ChoiceItem{text, {}, 0, 0, data});
    return index;
}

int CChoiceButton::InsertString(int index, const std::wstring& text, DWORD_PTR data)
{
    return InsertItem(index, text, data);
}

int CChoiceButton::AddColoredString(const std::wstring& text, COLORREF color, DWORD_PTR data)
{
    const int index = AddItem(text, data);
    // AddItem is virtual and an override may answer some other index, so the answer is checked
    // before it is used to reach into m_items.
    if (index >= 0 && index < GetCount()) {
        m_items[static_cast<std::size_t>(index)].hasColor = 1;
        m_items[static_cast<std::size_t>(index)].color = color;
    }
    return index;
}

bool CChoiceButton::DeleteString(int index)
{
    if (GetItem(index) == nullptr)
        return false;
    // Unselected while the item still exists, so the face returns to the caption and the item's
    // tip goes before the erase.
    if (index == m_selection)
        SetCurSel(-1);
    m_items.erase(m_items.begin() + index);
    return true;
}

void CChoiceButton::ResetContent()
{
    if (m_items.empty())
        return;
    // Cleared before SetCurSel, which then finds no item and shows the caption. When nothing was
    // selected, SetCurSel returns at once and the face stays as it is.
    m_items.clear();
    SetCurSel(-1);
}

DWORD_PTR CChoiceButton::GetItemData(int index) const
{
    const ChoiceItem* item = GetItem(index);
    // An index outside the items answers 0, which cannot be told from an item whose data is 0.
    return item != nullptr ? item->data : 0;
}

bool CChoiceButton::SetItemData(int index, DWORD_PTR data)
{
    if (GetItem(index) == nullptr)
        return false;
    m_items[static_cast<std::size_t>(index)].data = data;
    return true;
}

std::wstring CChoiceButton::GetLBText(int index) const
{
    const ChoiceItem* item = GetItem(index);
    return item != nullptr ? item->text : std::wstring{};
}

bool CChoiceButton::SetItemText(int index, const std::wstring& text)
{
    if (GetItem(index) == nullptr)
        return false;
    m_items[static_cast<std::size_t>(index)].text = text;
    // The window text is a copy of the selected item's text, so it has to be written again here;
    // other items show their new text when the popup is next filled.
    if (index == m_selection && m_hWnd != nullptr)
        SetWindowText(text.c_str());
    return true;
}

void CChoiceButton::SetItemTooltip(int index, const std::wstring& text)
{
    if (GetItem(index) == nullptr)
        return;
    m_items[static_cast<std::size_t>(index)].tooltip = text;
    if (m_itemTooltips)
        return;
    // Set even without a window or a selection, so that later calls of SetCurSel apply the items'
    // tooltips.
    m_itemTooltips = true;
    const ChoiceItem* selected = GetItem(m_selection);
    if (selected == nullptr || m_hWnd == nullptr)
        return;
    if (m_fitTooltipMode)
        UpdateFitTooltip();
    else
        static_cast<void>(SetTooltip(selected->tooltip.empty() ? nullptr : selected->tooltip.c_str(), kChoiceTipWidth));
}

int CChoiceButton::FindStringExact(int start, const std::wstring& text) const
{
    // The search begins after the start index: -1 begins at item 0, 2 begins at item 3, and
    // anything below -1 is treated as -1.
    for (int i = std::max(start, -1) + 1; i < GetCount(); ++i) {
        if (m_items[static_cast<std::size_t>(i)].text == text)
            return i;
    }
    return -1;
}

int CChoiceButton::SelectString(int start, const std::wstring& text)
{
    const int found = FindStringExact(start, text);
    // A failed search leaves the selection alone, unlike SelectItemData, which clears it.
    if (found != -1)
        SetCurSel(found);
    return found;
}

void CChoiceButton::SelectItemData(DWORD_PTR data)
{
    const auto found =
        std::find_if(m_items.begin(), m_items.end(), [data](const ChoiceItem& item) { return item.data == data; });
    SetCurSel(found != m_items.end() ? static_cast<int>(found - m_items.begin()) : -1);
}

int CChoiceButton::SetCurSel(int index)
{
    if (GetItem(index) == nullptr)
        index = -1;
    // Selecting the current item again ends here, with no new window text and no change to the
    // tips.
    if (index == m_selection)
        return m_selection;
    // Stored before the window text is set, because SetWindowText comes back into WindowProc as
    // WM_SETTEXT and the selection should be the new one by then.
    m_selection = index;
    DestroyFitTooltip();
    const ChoiceItem* item = GetItem(index);
    if (m_hWnd == nullptr)
        return m_selection;
    if (item == nullptr) {
        SetWindowText(m_caption.c_str());
        if (m_itemTooltips)
            static_cast<void>(SetTooltip(nullptr, kChoiceTipWidth));
        return m_selection;
    }
    SetWindowText(item->text.c_str());
    // The fit tip takes precedence: in that mode the items' own tooltips are not applied. An item
    // with an empty tooltip clears the tip left by the item before it.
    if (m_fitTooltipMode)
        UpdateFitTooltip();
    else if (m_itemTooltips)
        static_cast<void>(SetTooltip(item->tooltip.empty() ? nullptr : item->tooltip.c_str(), kChoiceTipWidth));
    return m_selection;
}

void CChoiceButton::SetCaption(const std::wstring& text)
{
    if (text == m_caption)
        return;
    m_caption = text;
    // With an item selected the caption is only stored; SetCurSel shows it once the selection is
    // cleared.
    if (m_selection == -1 && m_hWnd != nullptr)
        SetWindowText(m_caption.c_str());
}

void CChoiceButton::SetFitTooltip(bool on)
{
    m_fitTooltipMode = on;
    if (m_hWnd == nullptr)
        return;
    if (on)
        UpdateFitTooltip();
    else
        DestroyFitTooltip();
}

void CChoiceButton::SetTextTooltip(bool on)
{
    m_textTooltipMode = on;
    if (on) {
        m_fitTooltipMode = false;
        DestroyFitTooltip();
    }
}

// --- Opening and reporting ------------------------------------------------------------------------------

void CChoiceButton::NotifyParent(WORD code)
{
    // WM_COMMAND carries the control's ID in the low word and the code in the high word. The
    // message is sent, not posted, so the parent has finished handling it when this returns.
    const HWND parent = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
    if (parent != nullptr)
        SendMessageW(parent, WM_COMMAND, MAKELONG(static_cast<WORD>(GetDlgCtrlID()), code),
                     reinterpret_cast<LPARAM>(m_hWnd));
}

void CChoiceButton::NotifyClicked()
{
    // A choice button reports its press as the opening of its list, never as a click.
    NotifyDropDown();
}

bool CChoiceButton::BeginDropDown()
{
    DestroyFitTooltip();
    // The parent is told before the items are counted, so a handler that fills the list on
    // CBN_DROPDOWN still gets its popup.
    NotifyParent(CBN_DROPDOWN);
    if (!m_items.empty())
        return true;
    UpdateFitTooltip();
    return false;
}

void CChoiceButton::NotifyDropDown()
{
    if (!BeginDropDown())
        return;
    CChoicePopupMenu menu(CChoicePopupMenu::kChoiceMenuName);
    // Added in the order of m_items, because the popup's answer is used as an index into them.
    for (const ChoiceItem& item : m_items)
        menu.AddItem(item.text, item.data, -1);
    ShowChoicePopup(menu);
}

void CChoiceButton::ShowChoicePopup(CChoicePopupMenu& menu)
{
    menu.SetCurSel(m_selection);
    CRect window;
    GetWindowRect(&window);
    CRect exclude;
    GetClientRect(&exclude);
    // The excluded area is the button's client area, converted to screen coordinates to match the
    // window rectangle that places the popup.
    ClientToScreen(&exclude);
    // The handle is copied because the button may be destroyed while the popup is open; afterwards
    // it is tested without touching a member.
    const HWND self = m_hWnd;
    const int chosen = menu.Show(window.left, window.bottom, this, window.Width() - 6, false, exclude);
    // The dialog may have closed the button while its list was open.
    if (!::IsWindow(self))
        return;
    // Choosing the item already selected reports nothing. SetCurSel comes before the report, so
    // the parent's handler reads the new selection.
    if (chosen != m_selection) {
        SetCurSel(chosen);
        NotifyParent(CBN_SELCHANGE);
    }
    UpdateFitTooltip();
}

void CChoiceButton::SelectByUser(int index)
{
    SetCurSel(index);
    Invalidate(FALSE);
    NotifyParent(CBN_SELCHANGE);
}

void CChoiceButton::OnKeyDown(WPARAM key)
{
    // The selection stops at both ends and does not wrap. With nothing selected (-1) Down picks
    // item 0 and Up does nothing; with 3 items and item 2 selected, Down does nothing.
    if (key == VK_UP && m_selection > 0)
        SelectByUser(m_selection - 1);
    else if (key == VK_DOWN && m_selection + 1 < GetCount())
        SelectByUser(m_selection + 1);
}

// --- Tips ---------------------------------------------------------------------------------------------------

void CChoiceButton::DestroyFitTooltip()
{
    CStaticToolTipCtrl::Remove(m_fitTooltip);
}

void CChoiceButton::UpdateFitTooltip()
{
    if (!m_fitTooltipMode || m_hWnd == nullptr) {
        DestroyFitTooltip();
        return;
    }
    if (m_layoutDirty) {
        // The face has not been laid out for its size yet; the next paint does, and the next
        // look at the tip makes it again.
        Invalidate(FALSE);
        DestroyFitTooltip();
        return;
    }
    const ChoiceItem* item = GetItem(m_selection);
    if (item == nullptr || item->text.empty()) {
        DestroyFitTooltip();
        return;
    }
    CClientDC dc(this);
    // Measured in the font the face is drawn with, since another font would give another width.
    // The old font goes back before the device context is released.
    HGDIOBJ previous = m_fontInUse != nullptr ? dc.SelectObject(m_fontInUse) : nullptr;
    const CSize text = dc.GetTextExtent(item->text.c_str(), static_cast<int>(item->text.size()));
    if (previous != nullptr)
        dc.SelectObject(previous);
    // Text that fits exactly needs no tip: in a face 76 pixels wide, text of 76 shows none and
    // text of 77 shows one.
    if (FaceTextRect().Width() >= text.cx) {
        DestroyFitTooltip();
        return;
    }
    CRect client;
    GetClientRect(&client);
    CStaticToolTipCtrl::ShowText(m_fitTooltip, this, kFitToolTipId, item->text, client);
}

// Measures the window text, not the selected item's text, so a caption that is too wide gets a tip
// as well. Text that fits clears the tip.
void CChoiceButton::OnSetTextTooltip()
{
    CClientDC dc(this);
    HGDIOBJ previous = m_fontInUse != nullptr ? dc.SelectObject(m_fontInUse) : nullptr;
    CRect measured(0, 0, 0, 0);
    if (!m_text.empty())
        dc.DrawText(m_text, &measured, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    if (previous != nullptr)
        dc.SelectObject(previous);
    if (measured.Width() > FaceTextRect().Width())
        static_cast<void>(SetTooltip(m_text.c_str(), kChoiceTipWidth));
    else
        static_cast<void>(SetTooltip(nullptr, kChoiceTipWidth));
}

// --- Face --------------------------------------------------------------------------------------------------

CRect CChoiceButton::GetTextRect(CDC& dc, const DRAWITEMSTRUCT& item)
{
    CRect rect(item.rcItem);
    rect.DeflateRect(ScaledPixels(GetSystemMetrics(SM_CXEDGE)) + ScaledPixels(GetSystemMetrics(SM_CXFOCUSBORDER)),
                     ScaledPixels(GetSystemMetrics(SM_CYEDGE)) + ScaledPixels(GetSystemMetrics(SM_CYFOCUSBORDER)));
    HGDIOBJ previous = dc.SelectObject(static_cast<HFONT>(GetGlobalData().fontMarlett.GetSafeHandle()));
    // In the Marlett font these two characters are arrows pointing down and right. The glyph is
    // measured in that font, so the room kept for it follows the font's size.
    const CSize glyph = dc.GetTextExtent(m_arrowPointsDown ? L"6" : L"4", 1);
    dc.SelectObject(previous);
    rect.right -= glyph.cx;
    rect.DeflateRect(1, 1);
    return rect;
}

CRect CChoiceButton::FaceTextRect()
{
    // The button's own layout keeps a text rectangle of its own, which a new text or size
    // replaces; the face is measured here as it is drawn.
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.hwndItem = m_hWnd;
    ::GetClientRect(m_hWnd, &item.rcItem);
    CClientDC dc(this);
    CRect rect = GetTextRect(dc, item);
    // The same 2 pixels that DrawPushText takes off each side; if the two differed, the tip would
    // no longer match the cut text.
    rect.DeflateRect(2, 0);
    return rect;
}

void CChoiceButton::DrawPushText(CDC& dc, const DRAWITEMSTRUCT& item, int state)
{
    CRect rect = GetTextRect(dc, item);
    rect.DeflateRect(2, 0);
    // Stored before the test for empty text, so the rectangle is up to date even when nothing is
    // drawn.
    m_textRect = rect;
    if (m_text.empty())
        return;
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    HGDIOBJ previousFont = m_fontInUse != nullptr ? dc.SelectObject(m_fontInUse) : nullptr;
    dc.SetTextColor(GetControlStateColor(this, state, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1)));
    dc.DrawText(m_text, &rect, kChoiceFaceFormat | DT_END_ELLIPSIS);
    if (previousFont != nullptr)
        dc.SelectObject(previousFont);
    dc.SetBkMode(previousMode);
}

void CChoiceButton::DrawPushImage(CDC&, const DRAWITEMSTRUCT&, int) {}

void CChoiceButton::DrawPushFocus(CDC& dc, const DRAWITEMSTRUCT& item, int)
{
    if ((item.itemState & ODS_FOCUS) == 0 || (item.itemState & ODS_NOFOCUSRECT) != 0)
        return;
    // The frame uses the rectangle before the 2 pixels are taken off, so it stands just outside
    // the text. On a very small button the rectangle can be empty or inverted, and then no frame
    // is drawn.
    CRect rect = GetTextRect(dc, item);
    if (rect.right > rect.left && rect.bottom > rect.top)
        dc.DrawFocusRect(&rect);
}

DWORD CChoiceButton::GetButtonFlags()
{
    const DWORD flags = CButtonEx::GetButtonFlags();
    // The button looks hot while its tip stands over it.
    return m_fitTooltip != nullptr && m_fitTooltip->IsPlaced() ? flags | kButtonHot : flags;
}

// --- Window -------------------------------------------------------------------------------------------------

DWORD CChoiceButton::ForcedStyle(DWORD style)
{
    // BS_PUSHBUTTON is zero, so clearing BS_TYPEMASK is what makes this a push button. BS_CENTER
    // is BS_LEFT and BS_RIGHT combined; both bits are cleared before BS_LEFT is added, or a
    // right-aligned button would end up centred.
    style &= ~static_cast<DWORD>(BS_TYPEMASK | BS_MULTILINE | BS_CENTER | BS_VCENTER | BS_ICON | BS_BITMAP);
    return style | BS_PUSHBUTTON | BS_PUSHLIKE | BS_VCENTER | BS_LEFT | BS_LEFTTEXT;
}

BOOL CChoiceButton::PreCreateWindow(CREATESTRUCTW& create)
{
    create.style = ForcedStyle(create.style);
    return CAccessibleWnd::PreCreateWindow(create);
}

void CChoiceButton::PreSubclassWindow()
{
    const DWORD style = GetStyle();
    const DWORD forced = ForcedStyle(style);
    // For a window that already exists: the first mask holds the bits to remove, the second those
    // to add. SWP_FRAMECHANGED makes the window recalculate its frame.
    if (forced != style)
        ModifyStyle(style & ~forced, forced & ~style, SWP_FRAMECHANGED);
    CAccessibleWnd::PreSubclassWindow();
}

bool CChoiceButton::HasFocus() const
{
    return m_hWnd != nullptr && ::GetFocus() == m_hWnd;
}

LRESULT CChoiceButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        // Without this answer a dialog would use the arrow keys to move the focus, and they would
        // not reach WM_KEYDOWN here.
        return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        if (wParam == VK_UP || wParam == VK_DOWN) {
            OnKeyDown(wParam);
            // Up and Down are consumed even when the selection cannot move further.
            return 0;
        }
        break;
    case WM_MOUSEMOVE:
        if (const MSG* current = GetCurrentMessage();
            current != nullptr && m_fitTooltip != nullptr && m_fitTooltip->GetSafeHwnd() != nullptr) {
            MSG relayed = *current;
            m_fitTooltip->RelayEvent(&relayed);
        }
        // While a popup menu is open the tip stays away, so that it does not lie over the list;
        // otherwise each mouse move checks again whether the text fits.
        if (CMFCPopupMenu::GetActiveMenu() != nullptr)
            DestroyFitTooltip();
        else
            UpdateFitTooltip();
        break;
    case WM_SETTEXT: {
        // The base handles the new text first; the tip is measured afterwards, so that it is
        // judged by the new text.
        const LRESULT result = CAccessibleWnd::WindowProc(message, wParam, lParam);
        if (m_textTooltipMode)
            OnSetTextTooltip();
        return result;
    }
    case WM_DESTROY:
        // The tip is removed while the button's window still exists, before the base handles the
        // destruction.
        DestroyFitTooltip();
        break;
    default:
        break;
    }
    return CAccessibleWnd::WindowProc(message, wParam, lParam);
}
