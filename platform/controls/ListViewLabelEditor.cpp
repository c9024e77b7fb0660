// Editing an item's label in place: an "Edit" child over the label with its text selected,
// opened after the parent agrees (LVN_BEGINLABELEDITW) and closed by Enter, Esc or focus loss
// (LVN_ENDLABELEDITW).
#include "platform/controls/EditMessages.h"
#include "platform/controls/ListViewControl.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// The editor's own handling before the edit's: Enter and Esc close it, and so does losing the
// focus. The edit's procedure is kept in the editor's user data.
LRESULT LabelEditorProcedure(HWND editor, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(editor, GWLP_USERDATA));
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS | (original != nullptr ? CallWindowProcW(original, editor, message, wParam, lParam) : 0);
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            const std::shared_ptr<ControlState> held = GetControlState(GetParent(editor));
            if (auto* owner = dynamic_cast<ListViewControl*>(held.get()))
                owner->EndLabelEdit(wParam == VK_RETURN);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L'\r' || wParam == 0x1B)
            return 0;   // the key closed the editor already
        break;
    case WM_KILLFOCUS: {
        const LRESULT result = original != nullptr ? CallWindowProcW(original, editor, message, wParam, lParam) : 0;
        const std::shared_ptr<ControlState> held = GetControlState(GetParent(editor));
        if (auto* owner = dynamic_cast<ListViewControl*>(held.get()))
            owner->EndLabelEdit(true);
        return result;
    }
    default:
        break;
    }
    return original != nullptr ? CallWindowProcW(original, editor, message, wParam, lParam)
                               : DefWindowProcW(editor, message, wParam, lParam);
}

}

HWND ListViewControl::EditLabel(int index)
{
    if (m_editor != nullptr)
        EndLabelEdit(true);
    if (!ValidItem(index))
        return nullptr;
    EnsureVisible(index, false);
    std::wstring text = TextOf(index, 0);
    NMLVDISPINFOW info{};
    info.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    info.item.iItem = index;
    info.item.pszText = text.data();
    info.item.cchTextMax = static_cast<int>(text.size()) + 1;
    info.item.state = StateOf(index);
    info.item.lParam = OwnerData() ? 0 : m_items[static_cast<std::size_t>(index)].param;
    if (Notify(LVN_BEGINLABELEDITW, info.hdr) != 0 || !ValidItem(index))
        return nullptr;
    const RowParts parts = PartsOf(index);
    RECT place = parts.label;
    place.right = std::max(place.right, place.left + StringWidth(text) + 16);
    const HWND editor = CreateWindowExW(0, L"Edit", text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                        place.left, place.top, place.right - place.left, place.bottom - place.top,
                                        Window(), nullptr, nullptr, nullptr);
    if (editor == nullptr)
        return nullptr;
    if (Font() != nullptr)
        SendMessageW(editor, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    SetWindowLongPtrW(editor, GWLP_USERDATA, GetWindowLongPtrW(editor, GWLP_WNDPROC));
    SetWindowLongPtrW(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LabelEditorProcedure));
    m_editor = editor;
    m_editItem = index;
    SendMessageW(editor, EM_SETSEL, 0, -1);
    SetFocus(editor);
    return editor;
}

void ListViewControl::EndLabelEdit(bool commit)
{
    if (m_editor == nullptr || m_endingEdit)
        return;
    m_endingEdit = true;
    const HWND editor = m_editor;
    const int index = m_editItem;
    std::vector<wchar_t> buffer(static_cast<std::size_t>(std::max(GetWindowTextLengthW(editor), 0)) + 1, L'\0');
    GetWindowTextW(editor, buffer.data(), static_cast<int>(buffer.size()));
    m_editor = nullptr;
    m_editItem = -1;
    // The editor goes before the parent hears: its focus loss must not end the edit again.
    const bool hadFocus = GetFocus() == editor;
    DestroyWindow(editor);
    if (hadFocus)
        SetFocus(Window());
    if (ValidItem(index)) {
        NMLVDISPINFOW info{};
        info.item.mask = LVIF_TEXT | LVIF_PARAM;
        info.item.iItem = index;
        info.item.pszText = commit ? buffer.data() : nullptr;
        info.item.cchTextMax = commit ? static_cast<int>(buffer.size()) : 0;
        info.item.lParam = OwnerData() ? 0 : m_items[static_cast<std::size_t>(index)].param;
        const LRESULT keep = Notify(LVN_ENDLABELEDITW, info.hdr);
        // A callback text belongs to the parent; only a text of the list's own is stored.
        if (keep != 0 && commit && ValidItem(index) && !OwnerData()) {
            Item& item = m_items[static_cast<std::size_t>(index)];
            if (item.cells.empty())
                item.cells.resize(1);
            if (!item.cells[0].callback) {
                item.cells[0].text = buffer.data();
                InvalidateItem(index);
            }
        }
    }
    m_endingEdit = false;
}

void ListViewControl::ArmLabelEdit(int index)
{
    m_pendingEdit = index;
    SetTimer(Window(), kLabelEditTimerId, GetDoubleClickTime(), nullptr);
}

void ListViewControl::DisarmLabelEdit()
{
    if (m_pendingEdit >= 0)
        KillTimer(Window(), kLabelEditTimerId);
    m_pendingEdit = -1;
}

void ListViewControl::OnTimer(UINT_PTR id)
{
    if (id == kHoverSelectTimerId) {
        KillTimer(Window(), kHoverSelectTimerId);
        if (ValidItem(m_hot) && !(m_selected.Contains(m_hot) && m_focus == m_hot))
            Choose(m_hot, false, false);
        return;
    }
    if (id != kLabelEditTimerId)
        return;
    KillTimer(Window(), kLabelEditTimerId);
    const int index = m_pendingEdit;
    m_pendingEdit = -1;
    if (ValidItem(index))
        EditLabel(index);
}

}
