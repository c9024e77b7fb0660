#include "platform/controls/ComboBoxControl.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/controls/EditControl.h"
#include "platform/controls/EditMessages.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/display/Monitors.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/TextMetric.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

namespace platform {

namespace {

// The sunken edge round the field, and the space between it and the field's text or edit.
constexpr int kComboEdge = 2;
constexpr int kComboFieldPad = 1;
// The identifier of a simple box's list.
constexpr int kComboListId = 1000;

// The edit of a drop-down or simple box: its messages go through the box first.
LRESULT ComboEditProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    const std::shared_ptr<ControlState> held = GetControlState(GetParent(edit));
    if (auto* box = dynamic_cast<ComboBoxControl*>(held.get()))
        return box->EditMessage(message, wParam, lParam);
    return EditWindowProcedure(edit, message, wParam, lParam);
}

}

LRESULT ComboBoxWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProcedure<ComboBoxControl>(window, message, wParam, lParam);
}

ComboBoxControl::Kind ComboBoxControl::TheKind() const
{
    switch (Style() & 0x0003) {
    case CBS_SIMPLE:
        return Kind::Simple;
    case CBS_DROPDOWNLIST:
        return Kind::DropDownList;
    default:
        return Kind::DropDown;
    }
}

bool ComboBoxControl::OwnerDrawn() const
{
    return (Style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

bool ComboBoxControl::HasStrings() const
{
    return !OwnerDrawn() || (Style() & CBS_HASSTRINGS) != 0;
}

LRESULT ComboBoxControl::ToList(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return m_list != nullptr && IsWindow(m_list) ? SendMessageW(m_list, message, wParam, lParam) : CB_ERR;
}

int ComboBoxControl::Count() const
{
    return std::max(0, static_cast<int>(ToList(LB_GETCOUNT)));
}

std::wstring ComboBoxControl::ItemText(int index) const
{
    if (!HasStrings())
        return {};
    const auto length = static_cast<int>(ToList(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
    if (length < 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied = static_cast<int>(ToList(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data())));
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

RECT ComboBoxControl::FieldFrame() const
{
    RECT client{};
    GetClientRect(Window(), &client);
    if (TheKind() == Kind::Simple)
        client.bottom = std::min<LONG>(client.bottom, m_fieldHeight + 2 * (kComboEdge + kComboFieldPad));
    return client;
}

RECT ComboBoxControl::ButtonRect() const
{
    if (TheKind() == Kind::Simple)
        return RECT{};
    const RECT frame = FieldFrame();
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    const LONG left = std::max<LONG>(frame.left + kComboEdge, frame.right - kComboEdge - width);
    return RECT{left, frame.top + kComboEdge, frame.right - kComboEdge, frame.bottom - kComboEdge};
}

RECT ComboBoxControl::FieldRect() const
{
    const RECT frame = FieldFrame();
    RECT field{frame.left + kComboEdge, frame.top + kComboEdge, frame.right - kComboEdge, frame.bottom - kComboEdge};
    if (TheKind() != Kind::Simple)
        field.right = ButtonRect().left;
    return field;
}

int ComboBoxControl::DroppedHeight() const
{
    const int shown = std::clamp(Count(), 1, std::max(m_minVisible, 1));
    int height = 0;
    for (int index = 0; index < shown; ++index) {
        const auto item = static_cast<int>(ToList(LB_GETITEMHEIGHT, static_cast<WPARAM>(index)));
        height += item > 0 ? item : m_fieldHeight;
    }
    // The list's border above and below.
    return height + 2 * GetSystemMetrics(SM_CYBORDER);
}

// The height of the field: a line of the font with a pixel above and below, or what the owner
// of an owner-drawn box measures for item -1.
void ComboBoxControl::MeasureField()
{
    int height = 0;
    if (HDC dc = GetDC(Window())) {
        const HGDIOBJ old = SelectFont(dc);
        TEXTMETRICW metrics{};
        if (GetTextMetricsW(dc, &metrics) != FALSE)
            height = static_cast<int>(metrics.tmHeight) + 2;
        if (old != nullptr)
            SelectObject(dc, old);
        ReleaseDC(Window(), dc);
    }
    if (OwnerDrawn()) {
        MEASUREITEMSTRUCT measure{};
        measure.CtlType = ODT_COMBOBOX;
        measure.CtlID = static_cast<UINT>(GetWindowLongPtrW(Window(), GWLP_ID));
        measure.itemID = static_cast<UINT>(-1);
        measure.itemHeight = static_cast<UINT>(height);
        if (const HWND parent = NotifiedWindow(Window()))
            SendMessageW(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
        height = static_cast<int>(measure.itemHeight);
    }
    m_fieldHeight = std::clamp(height, 1, 255);
}

void ComboBoxControl::OnCreate(const CREATESTRUCTW& create)
{
    MeasureField();
    const Kind kind = TheKind();
    const DWORD style = Style();
    DWORD listStyle = LBS_NOINTEGRALHEIGHT | WS_BORDER | m_listBars | (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE));
    if ((style & CBS_SORT) != 0)
        listStyle |= LBS_SORT;
    if ((style & CBS_HASSTRINGS) != 0)
        listStyle |= LBS_HASSTRINGS;
    RECT client{};
    GetClientRect(Window(), &client);
    if (kind == Kind::Simple) {
        m_list = CreateWindowExW(0, L"ComboLBox", L"", listStyle | WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom,
                                 Window(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboListId)), nullptr, nullptr);
    } else {
        // Owned by the box, so that it goes with the box and tells the box what its items need.
        m_list = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"ComboLBox", L"", listStyle | WS_POPUP, 0, 0,
                                 client.right, DroppedHeight(), Window(), nullptr, nullptr, nullptr);
    }
    if (kind != Kind::DropDownList) {
        const DWORD editStyle = WS_CHILD | WS_VISIBLE | ((style & CBS_AUTOHSCROLL) != 0 ? ES_AUTOHSCROLL : 0) |
                                ((style & WS_DISABLED) != 0 ? WS_DISABLED : 0);
        m_edit = CreateWindowExW(0, L"Edit", create.lpszName != nullptr ? create.lpszName : L"", editStyle, 0, 0, 0, 0,
                                 Window(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboBoxEditId)), nullptr,
                                 nullptr);
        if (m_edit != nullptr)
            m_editProcedure = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(m_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboEditProcedure)));
    }
    Layout();
}

// A drop-down box is as high as its field; a simple one keeps its height, its list filling what
// the field leaves.
void ComboBoxControl::Layout()
{
    if (m_sizing)
        return;
    const Kind kind = TheKind();
    if (kind != Kind::Simple) {
        const int wanted = m_fieldHeight + 2 * (kComboEdge + kComboFieldPad);
        RECT outer{};
        GetWindowRect(Window(), &outer);
        RECT client{};
        GetClientRect(Window(), &client);
        if (client.bottom != wanted) {
            m_sizing = true;
            SetWindowPos(Window(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top + wanted - client.bottom,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            m_sizing = false;
        }
    }
    const RECT field = FieldRect();
    if (m_edit != nullptr && IsWindow(m_edit)) {
        const int left = field.left + kComboFieldPad;
        const int top = field.top + kComboFieldPad;
        SetWindowPos(m_edit, nullptr, left, top, std::max<int>(field.right - kComboFieldPad - left, 0), m_fieldHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (kind == Kind::Simple && m_list != nullptr && IsWindow(m_list)) {
        RECT client{};
        GetClientRect(Window(), &client);
        const RECT frame = FieldFrame();
        SetWindowPos(m_list, nullptr, 0, frame.bottom, client.right, std::max<int>(client.bottom - frame.bottom, 0),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (m_dropped)
        PlaceList();
    Redraw();
}

// Below the box, as wide as it, or above it where the work area has no room below.
void ComboBoxControl::PlaceList()
{
    if (m_list == nullptr || !IsWindow(m_list) || TheKind() == Kind::Simple)
        return;
    RECT box{};
    GetWindowRect(Window(), &box);
    int height = DroppedHeight();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(MONITORINFO);
    RECT work{box.left, box.bottom, box.right, box.bottom + height};
    if (GetMonitorInfoW(MonitorFromWindow(Window(), MONITOR_DEFAULTTONEAREST), &monitor) != FALSE)
        work = monitor.rcWork;
    const int below = static_cast<int>(work.bottom - box.bottom);
    const int above = static_cast<int>(box.top - work.top);
    int y = box.bottom;
    if (height > below && above > below) {
        height = std::min(height, above);
        y = box.top - height;
    } else {
        height = std::min(height, std::max(below, 1));
    }
    const int width = box.right - box.left;
    const int x = std::max<int>(std::min<int>(box.left, work.right - width), work.left);
    SetWindowPos(m_list, HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE);
}

void ComboBoxControl::DropDown()
{
    if (m_dropped || TheKind() == Kind::Simple || m_list == nullptr)
        return;
    // The parent may fill the list now.
    SendCommandToParent(Window(), CBN_DROPDOWN);
    if (!IsWindow(Window()) || !IsWindow(m_list) || m_dropped)
        return;
    m_selectionAtDrop = m_selection;
    int highlighted = m_selection;
    if (m_edit != nullptr) {
        const std::wstring text = Text();
        highlighted = text.empty() ? -1 : static_cast<int>(ToList(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())));
    }
    m_dropped = true;
    // Sized first, so that the highlighted item is scrolled into the list as it will be shown.
    PlaceList();
    ToList(LB_SETCURSEL, static_cast<WPARAM>(highlighted));
    SetWindowPos(m_list, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(m_list);
    SetCapture(m_list);
    Redraw();
}

void ComboBoxControl::CloseUp(bool accept, bool restore)
{
    if (!m_dropped)
        return;
    m_dropped = false;
    const auto highlighted = static_cast<int>(ToList(LB_GETCURSEL));
    if (m_list != nullptr && IsWindow(m_list)) {
        if (GetCapture() == m_list)
            ReleaseCapture();
        SetWindowPos(m_list, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    }
    Redraw();
    const HWND window = Window();
    SendCommandToParent(window, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (!IsWindow(window))
        return;
    if (accept && highlighted >= 0)
        Commit(highlighted, true);
    else if (!accept && restore)
        Commit(m_selectionAtDrop < Count() ? m_selectionAtDrop : -1, true);
    else
        ToList(LB_SETCURSEL, static_cast<WPARAM>(m_selection));
    if (!IsWindow(window))
        return;
    if (m_edit != nullptr && GetFocus() == m_edit)
        SendMessageW(m_edit, EM_SETSEL, 0, -1);
    SendCommandToParent(window, CBN_CLOSEUP);
}

void ComboBoxControl::Toggle()
{
    if (m_dropped)
        CloseUp(true, false);
    else
        DropDown();
}

void ComboBoxControl::Pick(int index)
{
    Commit(index, true);
}

void ComboBoxControl::SetEditText(const std::wstring& text)
{
    if (m_edit == nullptr || !IsWindow(m_edit))
        return;
    m_settingText = true;
    SetWindowTextW(m_edit, text.c_str());
    m_settingText = false;
    SendMessageW(m_edit, EM_SETSEL, 0, -1);
}

void ComboBoxControl::Commit(int index, bool user)
{
    if (index < -1 || index >= Count())
        return;
    const bool changed = index != m_selection;
    m_selection = index;
    ToList(LB_SETCURSEL, static_cast<WPARAM>(index));
    if (m_edit != nullptr)
        SetEditText(index >= 0 ? ItemText(index) : std::wstring());
    else
        Redraw();
    if (user && changed)
        SendCommandToParent(Window(), CBN_SELCHANGE);
}

// Up and Down step through the items, Page Up and Page Down by the open list's height, Home and
// End to the ends; each step is the user's choice at once, also in the open list.
void ComboBoxControl::Navigate(UINT key)
{
    const int count = Count();
    if (count == 0)
        return;
    const int from = m_dropped ? static_cast<int>(ToList(LB_GETCURSEL)) : m_selection;
    const int page = std::max(std::min(count, m_minVisible) - 1, 1);
    int target = from;
    switch (key) {
    case VK_UP:
        target = from - 1;
        break;
    case VK_DOWN:
        target = from + 1;
        break;
    case VK_PRIOR:
        target = from - page;
        break;
    case VK_NEXT:
        target = from + page;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = count - 1;
        break;
    default:
        return;
    }
    if (from < 0 && key != VK_END)
        target = 0;
    Commit(std::clamp(target, 0, count - 1), true);
}

void ComboBoxControl::SelectByLetter(wchar_t letter)
{
    if (!HasStrings() || letter <= L' ')
        return;
    const wchar_t prefix[2] = {letter, L'\0'};
    const int from = m_dropped ? static_cast<int>(ToList(LB_GETCURSEL)) : m_selection;
    const auto found = static_cast<int>(ToList(LB_FINDSTRING, static_cast<WPARAM>(from), reinterpret_cast<LPARAM>(prefix)));
    if (found >= 0)
        Commit(found, true);
}

// The keys of the box, from itself or from its edit: true when the box took the key.
bool ComboBoxControl::OnKey(UINT key, bool system)
{
    if (system) {
        if (key != VK_UP && key != VK_DOWN)
            return false;
        Toggle();
        return true;
    }
    switch (key) {
    case VK_F4:
        Toggle();
        return true;
    case VK_UP:
    case VK_DOWN:
        if (KeyHeld(VK_MENU)) {
            Toggle();
            return true;
        }
        Navigate(key);
        return true;
    case VK_PRIOR:
    case VK_NEXT:
        Navigate(key);
        return true;
    case VK_HOME:
    case VK_END:
        // In an edit these move the caret.
        if (m_edit != nullptr)
            return false;
        Navigate(key);
        return true;
    case VK_RETURN:
        if (!m_dropped)
            return false;
        CloseUp(true, false);
        return true;
    case VK_ESCAPE:
        if (!m_dropped)
            return false;
        CloseUp(false, true);
        return true;
    default:
        return false;
    }
}

void ComboBoxControl::GainFocus()
{
    if (m_focused)
        return;
    m_focused = true;
    Redraw();
    if (m_edit != nullptr)
        SendMessageW(m_edit, EM_SETSEL, 0, -1);
    SendCommandToParent(Window(), CBN_SETFOCUS);
}

void ComboBoxControl::LoseFocus()
{
    if (!m_focused)
        return;
    const HWND window = Window();
    CloseUp(false, false);
    if (!IsWindow(window))
        return;
    m_focused = false;
    Redraw();
    SendCommandToParent(window, CBN_KILLFOCUS);
}

void ComboBoxControl::OnButtonDown(POINT client)
{
    if (!m_focused || GetFocus() != (m_edit != nullptr ? m_edit : Window()))
        SetFocus(Window());
    if (!IsWindow(Window()))
        return;
    const Kind kind = TheKind();
    const RECT button = ButtonRect();
    if (kind == Kind::DropDownList || (kind == Kind::DropDown && RectHolds(button, client)))
        Toggle();
}

void ComboBoxControl::OnEditCommand(UINT code)
{
    switch (code) {
    case EN_UPDATE:
        if (!m_settingText)
            SendCommandToParent(Window(), CBN_EDITUPDATE);
        break;
    case EN_CHANGE:
        if (m_settingText)
            break;
        // The open list highlights the first item the typed text begins.
        if (m_dropped) {
            const std::wstring text = Text();
            const auto found = text.empty() ? -1 : static_cast<int>(ToList(LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())));
            ToList(LB_SETCURSEL, static_cast<WPARAM>(found));
        }
        SendCommandToParent(Window(), CBN_EDITCHANGE);
        break;
    default:
        break;
    }
}

// The list's owner-draw records name the box to the box's parent, as the box's own items.
LRESULT ComboBoxControl::ForwardItemRecord(UINT message, LPARAM lParam)
{
    const HWND parent = NotifiedWindow(Window());
    if (parent == nullptr || lParam == 0)
        return 0;
    const auto id = static_cast<UINT>(GetWindowLongPtrW(Window(), GWLP_ID));
    switch (message) {
    case WM_MEASUREITEM: {
        auto* record = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        record->CtlType = ODT_COMBOBOX;
        record->CtlID = id;
        break;
    }
    case WM_DRAWITEM: {
        auto* record = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        record->CtlType = ODT_COMBOBOX;
        record->CtlID = id;
        record->hwndItem = Window();
        break;
    }
    case WM_COMPAREITEM: {
        auto* record = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
        record->CtlType = ODT_COMBOBOX;
        record->CtlID = id;
        record->hwndItem = Window();
        break;
    }
    case WM_DELETEITEM: {
        auto* record = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
        record->CtlType = ODT_COMBOBOX;
        record->CtlID = id;
        record->hwndItem = Window();
        break;
    }
    default:
        return 0;
    }
    return SendMessageW(parent, message, id, lParam);
}

// The edit and the list ask the box for their colours; the box asks its parent.
LRESULT ComboBoxControl::ForwardColour(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const HWND parent = NotifiedWindow(Window()))
        return SendMessageW(parent, message, wParam, lParam);
    return DefWindowProcW(Window(), message, wParam, lParam);
}

void ComboBoxControl::Inserted(int index)
{
    if (index < 0)
        return;
    if (m_selection >= index)
        ++m_selection;
    if (m_selectionAtDrop >= index)
        ++m_selectionAtDrop;
    if (m_dropped)
        PlaceList();
}

void ComboBoxControl::Deleted(int index)
{
    const auto shift = [index](int& at) {
        if (at == index)
            at = -1;
        else if (at > index)
            --at;
    };
    const int before = m_selection;
    shift(m_selection);
    shift(m_selectionAtDrop);
    if (before == index && m_edit == nullptr)
        Redraw();
    if (m_dropped)
        PlaceList();
}

// The open list wants Enter and Escape, which a dialog would otherwise take.
LRESULT ComboBoxControl::DialogCode(LRESULT base, LPARAM lParam) const
{
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    if (m_dropped && message != nullptr && message->message == WM_KEYDOWN &&
        (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE))
        base |= DLGC_WANTALLKEYS;
    return base;
}

LRESULT ComboBoxControl::EditMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND edit = m_edit;
    const WNDPROC procedure = m_editProcedure != nullptr ? m_editProcedure : &EditWindowProcedure;
    switch (message) {
    case WM_KEYDOWN:
        if (OnKey(static_cast<UINT>(wParam), false))
            return 0;
        break;
    case WM_SYSKEYDOWN:
        if (OnKey(static_cast<UINT>(wParam), true))
            return 0;
        break;
    case WM_GETDLGCODE:
        return DialogCode(CallWindowProcW(procedure, edit, message, wParam, lParam), lParam);
    case WM_SETFOCUS: {
        const LRESULT result = CallWindowProcW(procedure, edit, message, wParam, lParam);
        GainFocus();
        return result;
    }
    case WM_KILLFOCUS: {
        const LRESULT result = CallWindowProcW(procedure, edit, message, wParam, lParam);
        if (reinterpret_cast<HWND>(wParam) != Window())
            LoseFocus();
        return result;
    }
    default:
        break;
    }
    return CallWindowProcW(procedure, edit, message, wParam, lParam);
}

LRESULT ComboBoxControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case WM_NCCREATE: {
        // The scroll bars a box is given are its list's.
        const DWORD style = Style();
        m_listBars = style & (WS_VSCROLL | WS_HSCROLL);
        if (m_listBars != 0)
            SetWindowLongPtrW(Window(), GWL_STYLE, static_cast<LONG_PTR>(style & ~m_listBars));
        return Default(message, wParam, lParam);
    }
    case WM_CREATE:
        if (lParam != 0)
            OnCreate(*reinterpret_cast<const CREATESTRUCTW*>(lParam));
        return 0;
    case WM_SIZE:
        Layout();
        return 0;
    case WM_MOVE:
        if (m_dropped)
            CloseUp(false, false);
        return 0;
    case WM_SETFONT: {
        const LRESULT result = Default(message, wParam, lParam);
        if (m_edit != nullptr)
            SendMessageW(m_edit, WM_SETFONT, wParam, FALSE);
        ToList(WM_SETFONT, wParam, FALSE);
        if (!OwnerDrawn())
            MeasureField();
        Layout();
        return result;
    }
    case WM_ENABLE:
        if (wParam == 0)
            CloseUp(false, false);
        if (m_edit != nullptr)
            EnableWindow(m_edit, wParam != 0 ? TRUE : FALSE);
        Redraw();
        return 0;
    case WM_DESTROY:
        if (m_dropped && GetCapture() == m_list)
            ReleaseCapture();
        m_dropped = false;
        return Default(message, wParam, lParam);
    case WM_SETFOCUS:
        if (m_edit != nullptr && IsWindow(m_edit))
            SetFocus(m_edit);
        else
            GainFocus();
        return 0;
    case WM_KILLFOCUS:
        if (m_edit == nullptr || reinterpret_cast<HWND>(wParam) != m_edit)
            LoseFocus();
        return 0;
    case WM_GETDLGCODE:
        return DialogCode(DLGC_WANTARROWS | DLGC_WANTCHARS, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(PointFromLParam(lParam));
        return 0;
    case WM_KEYDOWN:
        OnKey(static_cast<UINT>(wParam), false);
        return 0;
    case WM_SYSKEYDOWN:
        if (OnKey(static_cast<UINT>(wParam), true))
            return 0;
        return Default(message, wParam, lParam);
    case WM_CHAR:
        if (m_edit == nullptr)
            SelectByLetter(static_cast<wchar_t>(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        if (m_dropped)
            return ToList(message, wParam, lParam);
        return Default(message, wParam, lParam);
    case WM_COMMAND:
        if (m_edit != nullptr && reinterpret_cast<HWND>(lParam) == m_edit)
            OnEditCommand(HIWORD(static_cast<DWORD_PTR>(wParam)));
        return 0;
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
        return ForwardItemRecord(message, lParam);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
        return ForwardColour(message, wParam, lParam);
    case WM_ERASEBKGND:
        return TRUE;   // painting fills the whole control
    case WM_PAINT:
    case WM_PRINTCLIENT:
        return PaintClient(wParam, [this](HDC dc) { Paint(dc); });
    case WM_SETTEXT: {
        const auto* text = reinterpret_cast<LPCWSTR>(lParam);
        if (m_edit != nullptr) {
            m_settingText = true;
            SetWindowTextW(m_edit, text != nullptr ? text : L"");
            m_settingText = false;
            return TRUE;
        }
        // A drop-down list shows only its items: the text chooses one.
        const auto found = text == nullptr || *text == L'\0'
                               ? -1
                               : static_cast<int>(ToList(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam));
        if (found < 0)
            return CB_ERR;
        Commit(found, false);
        return TRUE;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        if (m_edit != nullptr)
            return SendMessageW(m_edit, message, wParam, lParam);
        const std::wstring text = m_selection >= 0 ? ItemText(m_selection) : std::wstring();
        if (message == WM_GETTEXTLENGTH)
            return static_cast<LRESULT>(text.size());
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        if (buffer == nullptr || static_cast<int>(wParam) <= 0)
            return 0;
        const auto copied = std::min(static_cast<std::size_t>(wParam) - 1, text.size());
        std::copy_n(text.c_str(), copied, buffer);
        buffer[copied] = L'\0';
        return static_cast<LRESULT>(copied);
    }
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        const LRESULT answer = message == CB_ADDSTRING ? ToList(LB_ADDSTRING, 0, lParam) : ToList(LB_INSERTSTRING, wParam, lParam);
        if (answer == LB_ERRSPACE)
            SendCommandToParent(Window(), CBN_ERRSPACE);
        Inserted(static_cast<int>(answer));
        return answer;
    }
    case CB_DELETESTRING: {
        const LRESULT answer = ToList(LB_DELETESTRING, wParam);
        if (answer >= 0)
            Deleted(index);
        return answer;
    }
    case CB_RESETCONTENT:
        ToList(LB_RESETCONTENT);
        m_selection = m_selectionAtDrop = -1;
        if (m_edit != nullptr)
            SetEditText(std::wstring());
        if (m_dropped)
            PlaceList();
        Redraw();
        return CB_OKAY;
    case CB_GETCOUNT:
        return ToList(LB_GETCOUNT);
    case CB_GETCURSEL:
        return m_selection >= 0 ? m_selection : CB_ERR;
    case CB_SETCURSEL:
        if (index < -1 || index >= Count())
            return CB_ERR;
        Commit(index, false);
        return index >= 0 ? index : CB_ERR;
    case CB_GETLBTEXT:
        if (lParam == 0)
            return CB_ERR;
        return ToList(LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
        return ToList(LB_GETTEXTLEN, wParam);
    case CB_SETITEMDATA:
        return ToList(LB_SETITEMDATA, wParam, lParam);
    case CB_GETITEMDATA:
        return ToList(LB_GETITEMDATA, wParam);
    case CB_FINDSTRING:
        return ToList(LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
        return ToList(LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING: {
        const auto found = static_cast<int>(ToList(LB_FINDSTRING, wParam, lParam));
        if (found < 0)
            return CB_ERR;
        Commit(found, false);
        return found;
    }
    case CB_SHOWDROPDOWN:
        if (wParam != 0)
            DropDown();
        else
            CloseUp(false, false);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return m_dropped ? TRUE : FALSE;
    case CB_SETITEMHEIGHT: {
        const auto height = static_cast<int>(LOWORD(static_cast<DWORD_PTR>(lParam)));
        if (height < 1 || height > 255)
            return CB_ERR;
        if (index == -1) {
            m_fieldHeight = height;
            Layout();
            return CB_OKAY;
        }
        const LRESULT answer = ToList(LB_SETITEMHEIGHT, wParam, lParam);
        if (answer >= 0 && m_dropped)
            PlaceList();
        return answer;
    }
    case CB_GETITEMHEIGHT:
        return index == -1 ? m_fieldHeight : ToList(LB_GETITEMHEIGHT, wParam);
    case CB_SETMINVISIBLE:
        if (index < 1)
            return FALSE;
        m_minVisible = index;
        if (m_dropped)
            PlaceList();
        return TRUE;
    case CB_GETMINVISIBLE:
        return m_minVisible;
    case CB_SETHORIZONTALEXTENT:
        ToList(LB_SETHORIZONTALEXTENT, wParam);
        return 0;
    case CB_GETHORIZONTALEXTENT:
        return ToList(LB_GETHORIZONTALEXTENT);
    case CB_LIMITTEXT:
        if (m_edit == nullptr)
            return CB_ERR;
        SendMessageW(m_edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_GETEDITSEL:
        if (m_edit == nullptr)
            return CB_ERR;
        return SendMessageW(m_edit, EM_GETSEL, wParam, lParam);
    case CB_SETEDITSEL: {
        if (m_edit == nullptr)
            return CB_ERR;
        const auto start = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
        const auto end = static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)));
        SendMessageW(m_edit, EM_SETSEL, static_cast<WPARAM>(static_cast<INT_PTR>(start)), end);
        return TRUE;
    }
    default:
        return Default(message, wParam, lParam);
    }
}

}
