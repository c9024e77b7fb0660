#include "ui/controls/CHelpComboBox.h"

#include "app/core/CQuenryApp.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/controls/EditMessages.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/MessageFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "ui/controls/SubclassFactory.h"
#include "ui/controls/WindowClassName.h"

#include <algorithm>

const CRuntimeClass CHelpComboBox::kRuntimeClass = RuntimeClassFor<CHelpComboBox, CSkinnedComboBox>("CHelpComboBox");
const CRuntimeClass CHelpComboBox::CSubclassEditCtrl::kRuntimeClass =
    RuntimeClassFor<CHelpComboBox::CSubclassEditCtrl, CSubclassWnd>("CHelpComboBox::CSubclassEditCtrl");

const MessageMap* CHelpComboBox::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CHelpComboBox::OnCreate>(),
        WindowMessageEntry<WM_SHOWWINDOW, &CHelpComboBox::OnShowWindow>(),
    };
    static constexpr MessageMap map{&CSkinnedComboBox::GetThisMessageMap, entries};
    return &map;
}

namespace {

// The samples the width of the box is held between: never narrower than a short word, never
// wider than a long line; a wider item scrolls in the list.
constexpr wchar_t kHelpComboLongestSample[] = L"Longest string in comobobox without clipping";
constexpr wchar_t kHelpComboShortestSample[] = L"Shortest";

HWND FindEditChild(HWND combo)
{
    for (HWND child = ::GetWindow(combo, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowOfClass(child, L"Edit"))
            return child;
    }
    return nullptr;
}

}

// --- The edit part ------------------------------------------------------------------------------

CHelpComboBox::CSubclassEditCtrl::~CSubclassEditCtrl() = default;

CHelpComboBox::CSubclassEditCtrl* CHelpComboBox::CSubclassEditCtrl::Subclass(HWND window)
{
    return SubclassOnce<CSubclassEditCtrl>(window);
}

LRESULT CHelpComboBox::CSubclassEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_hWnd == nullptr)
        return 0;
    switch (message) {
    case WM_GETDLGCODE: {
        const auto* asked = reinterpret_cast<const MSG*>(lParam);
        return asked != nullptr && asked->message == WM_KEYDOWN ? DLGC_WANTALLKEYS : 0;
    }
    case WM_KILLFOCUS: {
        const HWND window = m_hWnd;
        const LRESULT result = CSubclassWnd::WindowProc(message, wParam, lParam);
        // The focus moving into the combo box itself is no end of the entry.
        const HWND parent = ::GetParent(window);
        if (parent != nullptr && reinterpret_cast<HWND>(wParam) != parent)
            ::SendMessageW(parent, WM_COMMAND, static_cast<WPARAM>(MAKELONG(0, kEditFocusLost)),
                           reinterpret_cast<LPARAM>(window));
        return result;
    }
    default:
        return CSubclassWnd::WindowProc(message, wParam, lParam);
    }
}

// --- The combo box ------------------------------------------------------------------------------

CHelpComboBox::CHelpComboBox() = default;

CHelpComboBox::~CHelpComboBox() = default;

BOOL CHelpComboBox::Create(const RECT& rect, CWnd* owner, UINT id)
{
    m_owner = owner;
    const DWORD style = WS_POPUP | WS_VSCROLL | WS_HSCROLL | CBS_AUTOHSCROLL | CBS_DROPDOWN;
    const BOOL created = CWnd::CreateEx(0, L"COMBOBOX", nullptr, style, rect, owner, id);
    if (created)
        SendMessage(CB_SETMINVISIBLE, kMinVisibleItems, 0);
    return created;
}

int CHelpComboBox::OnCreate(CREATESTRUCTW* create)
{
    if (CSkinnedComboBox::OnCreate(create) == -1)
        return -1;
    if (m_editSubclass == nullptr) {
        if (const HWND edit = FindEditChild(m_hWnd))
            m_editSubclass = CSubclassEditCtrl::Subclass(edit);
    }
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetGlobalData().fontRegular.GetSafeHandle()), TRUE);
    return 0;
}

void CHelpComboBox::OnShowWindow(BOOL show, UINT)
{
    Default();
    if (show)
        WriteInitialText();
}

void CHelpComboBox::SetItems(const std::vector<std::wstring>& items)
{
    if (&items != &m_items)
        m_items = items;
    if (m_hWnd == nullptr)
        return;
    SendMessage(CB_RESETCONTENT, 0, 0);
    for (std::size_t i = 0; i < m_items.size(); ++i)
        SendMessage(CB_INSERTSTRING, i, reinterpret_cast<LPARAM>(m_items[i].c_str()));

    CClientDC dc(this);
    const HFONT oldFont = dc.SelectObject(&GetGlobalData().fontRegular);
    int widest = 0;
    for (const std::wstring& item : m_items)
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(item).cx));
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(&metrics);
    SendMessage(CB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + metrics.tmAveCharWidth), 0);
    const int longest = dc.GetTextExtent(kHelpComboLongestSample).cx;
    const int shortest = dc.GetTextExtent(kHelpComboShortestSample).cx;
    dc.SelectObject(static_cast<HGDIOBJ>(oldFont));

    const int content = std::max(shortest, std::min(longest, widest));
    int width = 2 * ::GetSystemMetrics(SM_CXEDGE) + content + GetGlobalData().cxVScroll;
    if (const HWND edit = FindEditChild(m_hWnd)) {
        const auto margins = static_cast<DWORD>(::SendMessageW(edit, EM_GETMARGINS, 0, 0));
        width += LOWORD(margins) + HIWORD(margins) + 6;
    }
    CRect bounds;
    GetWindowRect(&bounds);
    SetWindowPos(nullptr, 0, 0, width, bounds.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CHelpComboBox::SetText(const std::wstring& text)
{
    m_initialText = text;
    WriteInitialText();
}

void CHelpComboBox::PostEndOfEntry(WPARAM result)
{
    if (m_owner != nullptr && m_owner->GetSafeHwnd() != nullptr)
        ::PostMessageW(m_owner->GetSafeHwnd(), kEndOfEntryMessage, result, 0);
}

void CHelpComboBox::WriteInitialText()
{
    if (m_hWnd != nullptr)
        SetWindowText(m_initialText.c_str());
}

BOOL CHelpComboBox::PreTranslateMessage(MSG* message)
{
    if (message != nullptr && message->message == WM_KEYDOWN) {
        if (message->wParam == static_cast<WPARAM>(VK_RETURN)) {
            // A hidden owner cannot take the entry; the key is spent either way.
            if (IsWindowShown(m_owner))
                PostEndOfEntry(kAccepted);
            return TRUE;
        }
        if (message->wParam == static_cast<WPARAM>(VK_ESCAPE)) {
            WriteInitialText();
            PostEndOfEntry(kCancelled);
            return TRUE;
        }
    }
    return CSkinnedComboBox::PreTranslateMessage(message);
}

BOOL CHelpComboBox::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only the edit subclass's own report (id 0): the edit's ordinary focus notification carries
    // the same code under its control id, and one focus loss must end the entry once.
    if (HIWORD(wParam) == kEditFocusLost && LOWORD(wParam) == 0) {
        PostEndOfEntry(kAccepted);
        return TRUE;
    }
    return CSkinnedComboBox::OnCommand(wParam, lParam);
}

LRESULT CHelpComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        // The owner destroys the window once it has read the entry's end.
        WriteInitialText();
        PostEndOfEntry(kCancelled);
        return 1;
    }
    return CSkinnedComboBox::WindowProc(message, wParam, lParam);
}
