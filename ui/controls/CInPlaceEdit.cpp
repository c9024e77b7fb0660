#include "ui/controls/CInPlaceEdit.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/controls/EditMessages.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "ui/controls/CListCtrlEx.h"

#include <algorithm>
#include <utility>

const CRuntimeClass CInPlaceEdit::kRuntimeClass = RuntimeClassFor<CInPlaceEdit, CEditEx>("CInPlaceEdit");

const MessageMap* CInPlaceEdit::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CInPlaceEdit::OnCreate>(),
        WindowMessageEntry<WM_CHAR, &CInPlaceEdit::OnChar>(),
        WindowMessageEntry<WM_KILLFOCUS, &CInPlaceEdit::OnKillFocus>(),
    };
    static constexpr MessageMap map{&CEditEx::GetThisMessageMap, entries};
    return &map;
}

CInPlaceEdit::CInPlaceEdit(int item, int column, std::wstring text)
    : m_item(item), m_column(column), m_initialText(std::move(text))
{
}

CInPlaceEdit::~CInPlaceEdit() = default;

int CInPlaceEdit::OnCreate(CREATESTRUCTW* create)
{
    if (CEditEx::OnCreate(create) == -1)
        return -1;
    const HWND list = ::GetParent(m_hWnd);
    SendMessage(WM_SETFONT, static_cast<WPARAM>(::SendMessageW(list, WM_GETFONT, 0, 0)), FALSE);
    SetWindowText(m_initialText.c_str());
    SetFocus();
    SetSel(0, -1);
    SendMessage(EM_SCROLLCARET, 0, 0);
    return 0;
}

BOOL CInPlaceEdit::PreTranslateMessage(MSG* message)
{
    if (message != nullptr && message->message == WM_KEYDOWN) {
        const auto key = static_cast<int>(message->wParam);
        // Down is the sign bit of the key state.
        const bool control = GetKeyState(VK_CONTROL) < 0;
        if (key == VK_RETURN || key == VK_ESCAPE || key == VK_DELETE || control) {
            // Handled here, before the dialog's keys and the accelerators see them. The object
            // may be gone once the message is dispatched.
            ::TranslateMessage(message);
            ::DispatchMessageW(message);
            return TRUE;
        }
    }
    return CEditEx::PreTranslateMessage(message);
}

void CInPlaceEdit::OnChar(UINT character, UINT, UINT)
{
    if (character == VK_ESCAPE || character == VK_RETURN) {
        if (character == VK_ESCAPE)
            m_cancelled = true;
        // Losing the focus ends the edit and deletes this object before SetFocus returns.
        ::SetFocus(::GetParent(m_hWnd));
        return;
    }
    Default();
    WidenToText();
}

void CInPlaceEdit::WidenToText()
{
    const HWND list = ::GetParent(m_hWnd);
    std::wstring text;
    GetWindowText(text);
    const HDC dc = ::GetWindowDC(m_hWnd);
    if (dc == nullptr)
        return;
    const HGDIOBJ previous = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(list, WM_GETFONT, 0, 0)));
    SIZE extent{};
    const bool measured = ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent) != FALSE;
    ::SelectObject(dc, previous);
    ::ReleaseDC(m_hWnd, dc);
    if (!measured)
        return;

    CRect edit;
    ::GetWindowRect(m_hWnd, &edit);
    ::MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&edit), 2);
    if (edit.Width() >= extent.cx + 5)
        return;
    CRect client;
    ::GetClientRect(list, &client);
    const int right = std::min<int>(edit.left + extent.cx + 5, client.right);
    if (right <= edit.right)
        return;
    MoveWindow(edit.left, edit.top, right - edit.left, edit.Height(), TRUE);
}

void CInPlaceEdit::OnKillFocus(HWND)
{
    Default();
    // An owner that gives this editor the focus back while it hears of the end would end it a
    // second time from inside the first.
    if (m_ending)
        return;
    m_ending = true;
    const HWND self = m_hWnd;
    const HWND list = ::GetParent(self);
    if (auto* skinned = dynamic_cast<CListCtrlEx*>(CWnd::FromHandlePermanent(list)); skinned != nullptr)
        skinned->SetSuppressEdit(false);
    if (!m_cancelled)
        Commit(list);
    // The owner may have destroyed the list, and this object with its window, while it heard of
    // the end: only the handle is left to look at.
    if (::IsWindow(self))
        ::DestroyWindow(self);
}

void CInPlaceEdit::Commit(HWND list)
{
    std::wstring text;
    GetWindowText(text);
    // The cell holds the text before anyone hears of it: the owner cannot refuse the edit.
    LVITEMW cell{};
    cell.iSubItem = m_column;
    cell.pszText = text.data();
    ::SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(m_item), reinterpret_cast<LPARAM>(&cell));

    const int listId = ::GetDlgCtrlID(list);
    NMLVDISPINFOW ended{};
    ended.hdr.hwndFrom = list;
    ended.hdr.idFrom = static_cast<UINT_PTR>(listId);
    ended.hdr.code = LVN_ENDLABELEDITW;
    ended.item.mask = LVIF_TEXT;
    ended.item.iItem = m_item;
    ended.item.iSubItem = m_column;
    ended.item.pszText = text.data();
    ended.item.cchTextMax = static_cast<int>(text.size());
    static_cast<void>(
        ::SendMessageW(::GetParent(list), WM_NOTIFY, static_cast<WPARAM>(listId), reinterpret_cast<LPARAM>(&ended)));
}

void CInPlaceEdit::PostNcDestroy()
{
    CEditEx::PostNcDestroy();
    delete this;
}
