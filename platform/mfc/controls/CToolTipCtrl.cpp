#include "platform/mfc/controls/CToolTipCtrl.h"

#include "platform/resources/ResourceModule.h"

const CRuntimeClass CToolTipCtrl::kRuntimeClass = CreatableRuntimeClassFor<CToolTipCtrl, CWnd>("CToolTipCtrl");

namespace {
// Made by name from the manager's class settings and from dialogs' run-time classes.
const bool g_toolTipCtrlListed = AfxClassInit(&CToolTipCtrl::kRuntimeClass);
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    return CreateEx(parent, style, 0);
}

BOOL CToolTipCtrl::CreateEx(CWnd* parent, DWORD style, DWORD exStyle)
{
    return CWnd::CreateEx(exStyle, TOOLTIPS_CLASSW, nullptr, WS_POPUP | style, 0, 0, 0, 0, parent != nullptr ? parent->GetSafeHwnd() : nullptr, nullptr);
}

TOOLINFOW CToolTipCtrl::ToolRecord(CWnd* window, UINT_PTR id)
{
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    const HWND handle = window != nullptr ? window->GetSafeHwnd() : nullptr;
    if (id == 0) {
        const HWND parent = ::GetParent(handle);
        info.uFlags = TTF_IDISHWND;
        info.hwnd = parent != nullptr ? parent : handle;
        info.uId = reinterpret_cast<UINT_PTR>(handle);
    } else {
        info.hwnd = handle;
        info.uId = id;
    }
    return info;
}

BOOL CToolTipCtrl::AddTool(CWnd* window, LPCWSTR text, const RECT* rect, UINT_PTR id)
{
    TOOLINFOW info = ToolRecord(window, id);
    if (rect != nullptr)
        info.rect = *rect;
    info.lpszText = const_cast<LPWSTR>(text);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
}

BOOL CToolTipCtrl::AddTool(CWnd* window, UINT textId, const RECT* rect, UINT_PTR id)
{
    return AddTool(window, MAKEINTRESOURCEW(static_cast<WORD>(textId)), rect, id);
}

void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR id)
{
    TOOLINFOW info = ToolRecord(window, id);
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(LPCWSTR text, CWnd* window, UINT_PTR id)
{
    TOOLINFOW info = ToolRecord(window, id);
    info.lpszText = const_cast<LPWSTR>(text);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(UINT textId, CWnd* window, UINT_PTR id)
{
    UpdateTipText(MAKEINTRESOURCEW(static_cast<WORD>(textId)), window, id);
}

void CToolTipCtrl::GetText(std::wstring& text, CWnd* window, UINT_PTR id) const
{
    constexpr std::size_t kLongest = 1024;
    std::wstring buffer(kLongest, L'\0');
    TOOLINFOW info = ToolRecord(window, id);
    info.lpszText = buffer.data();
    SendMessage(TTM_GETTEXTW, kLongest, reinterpret_cast<LPARAM>(&info));
    buffer.resize(std::char_traits<wchar_t>::length(buffer.c_str()));
    text = std::move(buffer);
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFOW& info, CWnd* window, UINT_PTR id) const
{
    info = ToolRecord(window, id);
    return static_cast<BOOL>(SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::SetToolInfo(LPTOOLINFOW info)
{
    SendMessage(TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(info));
}

void CToolTipCtrl::SetToolRect(CWnd* window, UINT_PTR id, const RECT* rect)
{
    TOOLINFOW info = ToolRecord(window, id);
    if (rect != nullptr)
        info.rect = *rect;
    SendMessage(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
}

int CToolTipCtrl::GetToolCount() const
{
    return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT));
}

BOOL CToolTipCtrl::GetCurrentTool(LPTOOLINFOW info) const
{
    return static_cast<BOOL>(SendMessage(TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(info)));
}

void CToolTipCtrl::Activate(BOOL activate)
{
    SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(activate));
}

void CToolTipCtrl::RelayEvent(MSG* message)
{
    SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(message));
}

void CToolTipCtrl::Pop()
{
    SendMessage(TTM_POP);
}

int CToolTipCtrl::SetMaxTipWidth(int width)
{
    return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, width));
}

int CToolTipCtrl::GetMaxTipWidth() const
{
    return static_cast<int>(SendMessage(TTM_GETMAXTIPWIDTH));
}

void CToolTipCtrl::SetDelayTime(UINT delay)
{
    SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(delay));
}

void CToolTipCtrl::SetDelayTime(DWORD which, int time)
{
    SendMessage(TTM_SETDELAYTIME, which, time);
}

int CToolTipCtrl::GetDelayTime(DWORD which) const
{
    return static_cast<int>(SendMessage(TTM_GETDELAYTIME, which));
}

void CToolTipCtrl::SetMargin(RECT* margin)
{
    SendMessage(TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(margin));
}

void CToolTipCtrl::GetMargin(RECT* margin) const
{
    SendMessage(TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(margin));
}
