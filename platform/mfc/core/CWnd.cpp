#include "platform/mfc/core/CWnd.h"

#include "platform/access/AccessibleFunctions.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/controls/DragList.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/core/CWndMaps.h"
#include "platform/mfc/core/CurrentMessageScope.h"
#include "platform/mfc/core/WindowCreationScope.h"
#include "platform/registry/RegistryText.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <set>
#include <string>

const CRuntimeClass CWnd::kRuntimeClass = RuntimeClassFor<CWnd, CCmdTarget>("CWnd");

const MessageMap* CWnd::GetThisMessageMap()
{
    static constexpr MessageMap map{&CCmdTarget::GetThisMessageMap, {}};
    return &map;
}

// Subclasses windows whose class has another procedure.
LRESULT platform::CreationHook(int code, WPARAM wParam, LPARAM lParam)
{
    platform::CWndMaps& maps = platform::ThreadWndMaps();
    if (code == HCBT_CREATEWND && maps.creating != nullptr) {
        CWnd* object = std::exchange(maps.creating, nullptr);
        const auto window = reinterpret_cast<HWND>(wParam);
        if (object->Attach(window)) {
            object->PreSubclassWindow();
            const auto previous = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
            if (previous != &AfxWndProc)
                object->SetSuperProcedure(previous);
        }
    }
    return CallNextHookEx(maps.creationHook, code, wParam, lParam);
}

namespace {

// A probe for the enabled state of a command: accelerators and menus run no disabled command.
class CommandEnabledProbe final : public CCmdUI {
public:
    bool enabled = true;
    void Enable(BOOL on) override
    {
        enabled = on != FALSE;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetText(LPCWSTR) override {}
};

CWnd* ParentFrameWindow(const CWnd* window)
{
    for (CWnd* parent = window->GetParent(); parent != nullptr; parent = parent->GetParent()) {
        if (parent->IsFrameWnd())
            return parent;
    }
    return nullptr;
}

// Frames derive from CWnd alone, so a frame's object is its CWnd part.
CFrameWnd* AsFrame(CWnd* window)
{
    return reinterpret_cast<CFrameWnd*>(window);
}

}

CWnd::~CWnd()
{
    ReleaseAccessibility();
    if (m_hWnd == nullptr)
        return;
    if (FromHandlePermanent(m_hWnd) == this) {
        ::DestroyWindow(m_hWnd);
        // A window of another thread cannot be destroyed here; at least no map keeps this object.
        if (m_hWnd != nullptr)
            Detach();
    }
}

CWnd* CWnd::FromHandle(HWND window)
{
    if (window == nullptr || !::IsWindow(window) || platform::ThreadWndMapsGone())
        return nullptr;
    platform::CWndMaps& maps = platform::ThreadWndMaps();
    if (const auto found = maps.permanent.find(window); found != maps.permanent.end())
        return found->second;
    auto& temporary = maps.temporary[window];
    if (!temporary) {
        temporary = std::make_unique<CWnd>();
        temporary->m_hWnd = window;
    }
    return temporary.get();
}

CWnd* CWnd::FromHandlePermanent(HWND window)
{
    if (window == nullptr || platform::ThreadWndMapsGone())
        return nullptr;
    const platform::CWndMaps& maps = platform::ThreadWndMaps();
    const auto found = maps.permanent.find(window);
    return found != maps.permanent.end() ? found->second : nullptr;
}

void CWnd::DeleteTempMap()
{
    platform::ThreadWndMaps().DeleteTemporary();
}

BOOL CWnd::Attach(HWND window)
{
    if (window == nullptr || m_hWnd != nullptr || platform::ThreadWndMapsGone())
        return FALSE;
    platform::CWndMaps& maps = platform::ThreadWndMaps();
    if (!maps.permanent.emplace(window, this).second)
        return FALSE;
    m_hWnd = window;
    return TRUE;
}

HWND CWnd::Detach()
{
    const HWND window = std::exchange(m_hWnd, nullptr);
    if (window != nullptr && !platform::ThreadWndMapsGone()) {
        platform::CWndMaps& maps = platform::ThreadWndMaps();
        if (const auto found = maps.permanent.find(window); found != maps.permanent.end() && found->second == this)
            maps.permanent.erase(found);
    }
    return window;
}

void CWnd::SetSuperProcedure(WNDPROC procedure)
{
    m_pfnSuper = procedure;
}

BOOL CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parentWnd, UINT id,
                  CCreateContext* context)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parentWnd, id, context);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parentWnd, UINT id, LPVOID parameter)
{
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parentWnd != nullptr ? parentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), parameter);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID parameter)
{
    if (m_hWnd != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    CREATESTRUCTW create{parameter, nullptr,   idOrMenu, parent,  height,
                         width,     y,         x,        static_cast<LONG>(style), windowName,
                         className, exStyle};
    if (!PreCreateWindow(create)) {
        PostNcDestroy();
        return FALSE;
    }
    HWND window;
    {
        platform::WindowCreationScope scope(this);
        window = CreateWindowExW(create.dwExStyle, create.lpszClass, create.lpszName, static_cast<DWORD>(create.style),
                                 create.x, create.y, create.cx, create.cy, create.hwndParent, create.hMenu,
                                 create.hInstance, create.lpCreateParams);
    }
    // On failure the window's last message already detached this object (and PostNcDestroy
    // may have deleted it): nothing of it may be touched.
    return window != nullptr ? TRUE : FALSE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTW& create)
{
    if (create.lpszClass == nullptr) {
        create.lpszClass = AfxRegisterWndClass(0);
        if (create.lpszClass == nullptr)
            return FALSE;
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::SubclassWindow(HWND window)
{
    if (!::IsWindow(window) || !Attach(window))
        return FALSE;
    PreSubclassWindow();
    const auto previous =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    m_pfnSuper = previous != &AfxWndProc ? previous : nullptr;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (parent == nullptr)
        return FALSE;
    CWnd* item = parent->GetDlgItem(static_cast<int>(id));
    return item != nullptr ? SubclassWindow(item->m_hWnd) : FALSE;
}

void CWnd::PreSubclassWindow()
{
}

HWND CWnd::UnsubclassWindow()
{
    if (m_hWnd == nullptr)
        return nullptr;
    if (m_pfnSuper != nullptr)
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT answer = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        answer = 1;
    } else if (message == WM_NOTIFY) {
        if (lParam == 0 || !OnNotify(wParam, lParam, &answer))
            return FALSE;
    } else {
        const bool controlColour = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
        const UINT lookedUp = controlColour ? WM_CTLCOLOR : message;
        if (const MessageMapEntry* entry = FindMessageEntry(lookedUp, MessageMapEntryKind::WindowMessage)) {
            const MessageMapArguments arguments{message, wParam, lParam, 0, nullptr};
            if (!entry->call(*this, arguments, answer))
                return FALSE;
        } else if (ReflectToSender(message, wParam, lParam, &answer)) {
            // The control answered for itself.
        } else if (message == GetControlNameMessage() && !m_controlName.empty()) {
            answer = AnswerControlName(wParam, lParam);
        } else if (message == WM_GETOBJECT && m_accessibilityEnabled && static_cast<LONG>(lParam) == OBJID_CLIENT) {
            answer = AnswerAccessibleObject(wParam, lParam);
        } else {
            return FALSE;
        }
    }
    if (result != nullptr)
        *result = answer;
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != nullptr)
        return CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const MSG* current = GetCurrentMessage();
    if (current == nullptr)
        return 0;
    return DefWindowProc(current->message, current->wParam, current->lParam);
}

const MSG* CWnd::GetCurrentMessage()
{
    return platform::ThreadWndMaps().currentMessage;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* message)
{
    if (message == nullptr)
        return FALSE;
    // The nearest window with tool tips takes the message for its tips.
    bool filtered = false;
    for (HWND window = message->hwnd; window != nullptr; window = ::GetParent(window)) {
        CWnd* object = FromHandlePermanent(window);
        if (!filtered && object != nullptr && (object->m_nFlags & WF_TOOLTIPS) != 0) {
            object->FilterToolTipMessage(message);
            filtered = true;
        }
        if (object != nullptr && object->PreTranslateMessage(message))
            return TRUE;
        if (window == stop)
            break;
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(static_cast<DWORD_PTR>(wParam));
    const auto control = reinterpret_cast<HWND>(lParam);
    int code = HIWORD(static_cast<DWORD_PTR>(wParam));
    if (control == nullptr) {
        // A menu item (high word 0) or an accelerator (1): both are commands, which run only
        // while their update handler leaves them enabled.
        if (id == 0)
            return FALSE;
        CommandEnabledProbe probe;
        probe.m_nID = id;
        OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        if (!probe.enabled)
            return TRUE;
        code = CN_COMMAND;
    } else {
        if (!::IsWindow(control))
            return FALSE;
        if (ReflectToChild(control, WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
        if (id == 0)
            return FALSE;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header == nullptr || header->hwndFrom == nullptr)
        return FALSE;
    LRESULT ignored = 0;
    if (ReflectToChild(header->hwndFrom, WM_NOTIFY, wParam, lParam, result != nullptr ? result : &ignored))
        return TRUE;
    AFX_NOTIFY notify{result != nullptr ? result : &ignored, header};
    const auto id = static_cast<UINT>(header->idFrom);
    const int code = static_cast<int>(MAKELONG(static_cast<WORD>(header->code), static_cast<WORD>(WM_NOTIFY)));
    return OnCmdMsg(id, code, &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT ignored = 0;
    LRESULT& answer = result != nullptr ? *result : ignored;
    if (message == WM_COMMAND) {
        const auto code = static_cast<int>(MAKELONG(HIWORD(static_cast<DWORD_PTR>(wParam)),
                                                    static_cast<WORD>(WM_REFLECT_BASE + WM_COMMAND)));
        if (!OnCmdMsg(0, code, nullptr, nullptr))
            return FALSE;
        answer = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header == nullptr)
            return FALSE;
        AFX_NOTIFY notify{&answer, header};
        const auto code = static_cast<int>(
            MAKELONG(static_cast<WORD>(header->code), static_cast<WORD>(WM_REFLECT_BASE + WM_NOTIFY)));
        return OnCmdMsg(0, code, &notify, nullptr);
    }
    const bool controlColour = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
    const UINT lookedUp = WM_REFLECT_BASE + (controlColour ? WM_CTLCOLOR : message);
    const MessageMapEntry* entry = FindMessageEntry(lookedUp, MessageMapEntryKind::WindowMessage);
    if (entry == nullptr)
        return FALSE;
    LRESULT reflected = 0;
    const MessageMapArguments arguments{message, wParam, lParam, 0, nullptr};
    if (!entry->call(*this, arguments, reflected))
        return FALSE;
    // A control without a brush of its own leaves its colours to the parent.
    if (controlColour && reflected == 0)
        return FALSE;
    // The records the control handled answer TRUE, as a parent that handled them does.
    const bool handledRecord = message == WM_DRAWITEM || message == WM_MEASUREITEM || message == WM_DELETEITEM;
    answer = handledRecord ? TRUE : reflected;
    return TRUE;
}

BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* result)
{
    const MSG* current = GetCurrentMessage();
    if (current == nullptr)
        return FALSE;
    CWnd* parent = FromHandlePermanent(current->hwnd);
    if (parent == nullptr)
        return FALSE;
    return parent->ReflectToChild(child, current->message, current->wParam, current->lParam, result);
}

BOOL CWnd::ReflectToChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) const
{
    // A window's message about itself is not a child's.
    if (child == nullptr || child == m_hWnd)
        return FALSE;
    CWnd* object = FromHandlePermanent(child);
    if (object == nullptr)
        return FALSE;
    return object->OnChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectToSender(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) const
{
    const bool controlColour = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
    HWND sender = nullptr;
    if (controlColour || message == WM_HSCROLL || message == WM_VSCROLL || message == WM_VKEYTOITEM ||
        message == WM_CHARTOITEM) {
        sender = reinterpret_cast<HWND>(lParam);
    } else if (lParam == 0) {
        return FALSE;
    } else if (message == platform::DragListMessage()) {
        sender = reinterpret_cast<const DRAGLISTINFO*>(lParam)->hWnd;
    } else if (message == WM_DRAWITEM) {
        // A menu item's record carries the menu in place of a window.
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        sender = item->CtlType != ODT_MENU ? item->hwndItem : nullptr;
    } else if (message == WM_MEASUREITEM) {
        const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        if (item->CtlType != ODT_MENU) {
            // A control measures its items while it is being created: it is in the window tree
            // with its id, and its object attached, from before its first message.
            if (CWnd* control = GetDescendantWindow(static_cast<int>(item->CtlID), TRUE))
                sender = control->m_hWnd;
        }
    } else if (message == WM_COMPAREITEM) {
        sender = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem;
    } else if (message == WM_DELETEITEM) {
        sender = reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem;
    }
    return sender != nullptr ? ReflectToChild(sender, message, wParam, lParam, result) : FALSE;
}

HBRUSH CWnd::OnCtlColor(HDC dc, HWND control, UINT type)
{
    LRESULT answer = 0;
    if (type <= CTLCOLOR_STATIC && ReflectToChild(control, WM_CTLCOLORMSGBOX + type, reinterpret_cast<WPARAM>(dc),
                                                  reinterpret_cast<LPARAM>(control), &answer))
        return reinterpret_cast<HBRUSH>(answer);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnHScroll(UINT code, UINT position, HWND bar)
{
    const WPARAM wParam = MAKELONG(static_cast<WORD>(code), static_cast<WORD>(position));
    if (!ReflectToChild(bar, WM_HSCROLL, wParam, reinterpret_cast<LPARAM>(bar), nullptr))
        Default();
}

void CWnd::OnVScroll(UINT code, UINT position, HWND bar)
{
    const WPARAM wParam = MAKELONG(static_cast<WORD>(code), static_cast<WORD>(position));
    if (!ReflectToChild(bar, WM_VSCROLL, wParam, reinterpret_cast<LPARAM>(bar), nullptr))
        Default();
}

void CWnd::OnDrawItem(int id, DRAWITEMSTRUCT* item)
{
    if (!ReflectToSender(WM_DRAWITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(item), nullptr))
        Default();
}

void CWnd::OnMeasureItem(int id, MEASUREITEMSTRUCT* item)
{
    if (!ReflectToSender(WM_MEASUREITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(item), nullptr))
        Default();
}

int CWnd::OnCompareItem(int id, COMPAREITEMSTRUCT* item)
{
    LRESULT answer = 0;
    if (ReflectToSender(WM_COMPAREITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(item), &answer))
        return static_cast<int>(answer);
    return static_cast<int>(Default());
}

void CWnd::OnDeleteItem(int id, DELETEITEMSTRUCT* item)
{
    if (!ReflectToSender(WM_DELETEITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(item), nullptr))
        Default();
}

void CWnd::PostNcDestroy()
{
}

void CWnd::OnNcDestroy()
{
    if (m_pfnSuper != nullptr && m_hWnd != nullptr)
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    ReleaseAccessibility();
    Detach();
    PostNcDestroy();
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep, BOOL onlyPermanent) const
{
    SendMessageToDescendants(m_hWnd, message, wParam, lParam, deep, onlyPermanent);
}

void CWnd::SendMessageToDescendants(HWND window, UINT message, WPARAM wParam, LPARAM lParam, BOOL deep,
                                    BOOL onlyPermanent)
{
    HWND child = ::GetWindow(window, GW_CHILD);
    while (child != nullptr) {
        // A handler may destroy the child: the next sibling is taken first.
        const HWND next = ::GetWindow(child, GW_HWNDNEXT);
        if (CWnd* object = FromHandlePermanent(child)) {
            AfxCallWndProc(object, child, message, wParam, lParam);
        } else if (!onlyPermanent) {
            static_cast<void>(FromHandle(child));   // the temporary object the idle pass frees
            ::SendMessageW(child, message, wParam, lParam);
        }
        if (deep && ::IsWindow(child) && ::GetWindow(child, GW_CHILD) != nullptr)
            SendMessageToDescendants(child, message, wParam, lParam, deep, onlyPermanent);
        child = next;
    }
}

BOOL CWnd::IsFrameWnd() const
{
    return FALSE;
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::GetOwner() const
{
    return m_hWndOwner != nullptr ? FromHandle(m_hWndOwner) : GetParent();
}

void CWnd::SetOwner(CWnd* owner)
{
    m_hWndOwner = owner != nullptr ? owner->m_hWnd : nullptr;
}

CFrameWnd* CWnd::GetParentFrame() const
{
    return AsFrame(ParentFrameWindow(this));
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    CWnd* frame = IsFrameWnd() ? const_cast<CWnd*>(this) : ParentFrameWindow(this);
    while (frame != nullptr) {
        CWnd* outer = ParentFrameWindow(frame);
        if (outer == nullptr)
            break;
        frame = outer;
    }
    return AsFrame(frame);
}

CWnd* CWnd::GetTopLevelParent() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    HWND window = m_hWnd;
    while ((GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0) {
        const HWND parent = ::GetParent(window);
        if (parent == nullptr)
            break;
        window = parent;
    }
    return FromHandle(window);
}

CWnd* CWnd::GetTopLevelOwner() const
{
    CWnd* top = GetTopLevelParent();
    if (top == nullptr)
        return nullptr;
    HWND window = top->m_hWnd;
    for (HWND owner = ::GetWindow(window, GW_OWNER); owner != nullptr; owner = ::GetWindow(window, GW_OWNER))
        window = owner;
    return FromHandle(window);
}

void CWnd::CheckDlgButton(int id, UINT check)
{
    ::CheckDlgButton(m_hWnd, id, check);
}

UINT CWnd::IsDlgButtonChecked(int id) const
{
    return ::IsDlgButtonChecked(m_hWnd, id);
}

CWnd* CWnd::GetDlgItem(int id) const
{
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (GetWindowLongPtrW(child, GWLP_ID) == id)
            return FromHandle(child);
    }
    return nullptr;
}

CWnd* CWnd::GetDescendantWindow(int id, BOOL onlyPermanent) const
{
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (GetWindowLongPtrW(child, GWLP_ID) == id) {
            if (CWnd* object = onlyPermanent ? FromHandlePermanent(child) : FromHandle(child))
                return object;
        }
    }
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CWnd probe;
        probe.m_hWnd = child;
        CWnd* found = probe.GetDescendantWindow(id, onlyPermanent);
        probe.m_hWnd = nullptr;
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

CWnd* CWnd::GetWindow(UINT command) const
{
    return FromHandle(::GetWindow(m_hWnd, command));
}

void CWnd::SetControlName(LPCWSTR name)
{
    m_controlName = name != nullptr ? name : L"";
}

LRESULT CWnd::AnswerControlName(WPARAM wParam, LPARAM lParam)
{
    const std::vector<BYTE> name = platform::WideToUtf16Le(m_controlName);
    auto* buffer = reinterpret_cast<BYTE*>(lParam);
    if (buffer != nullptr)
        std::memcpy(buffer, name.data(), std::min<std::size_t>(name.size(), static_cast<std::size_t>(wParam)));
    return static_cast<LRESULT>(name.size());
}

UINT GetControlNameMessage()
{
    static const UINT message = RegisterWindowMessageW(L"WM_GETCONTROLNAME");
    return message;
}

LRESULT AfxCallWndProc(CWnd* window, HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    const platform::CurrentMessageScope current(handle, message, wParam, lParam);
    const LRESULT result = window->WindowProc(message, wParam, lParam);
    // The window's last message: whatever the handlers did, the object lets go of it now.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(handle) == window)
        window->OnNcDestroy();
    return result;
}

LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (platform::ThreadWndMapsGone())
        return ::DefWindowProcW(window, message, wParam, lParam);
    CWnd* object = CWnd::FromHandlePermanent(window);
    if (object == nullptr) {
        // A class registered with this procedure: the object being created takes the window.
        platform::CWndMaps& maps = platform::ThreadWndMaps();
        if (maps.creating != nullptr) {
            object = std::exchange(maps.creating, nullptr);
            if (object->Attach(window))
                object->PreSubclassWindow();
            else
                object = nullptr;
        }
    }
    if (object == nullptr)
        return ::DefWindowProcW(window, message, wParam, lParam);
    return AfxCallWndProc(object, window, message, wParam, lParam);
}

LPCWSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    wchar_t name[128];
    std::swprintf(name, std::size(name), L"Afx:%x:%llx:%llx:%llx", classStyle,
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(cursor)),
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(background)),
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(icon)));
    static std::mutex lock;   // Guards names.
    static std::set<std::wstring> names;   // Nodes never move: their texts serve as class names.
    std::lock_guard guard(lock);
    if (const auto known = names.find(name); known != names.end())
        return known->c_str();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = &DefWindowProcW;
    windowClass.hCursor = cursor;
    windowClass.hbrBackground = background;
    windowClass.hIcon = icon;
    windowClass.lpszClassName = name;
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;
    return names.insert(name).first->c_str();
}

// Thin members.

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::Invalidate(BOOL erase) const
{
    ::InvalidateRect(m_hWnd, nullptr, erase);
}

void CWnd::InvalidateRect(const RECT* rect, BOOL erase) const
{
    ::InvalidateRect(m_hWnd, rect, erase);
}

void CWnd::ValidateRect(const RECT* rect) const
{
    ::ValidateRect(m_hWnd, rect);
}

void CWnd::UpdateWindow() const
{
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(const RECT* rect, HRGN region, UINT flags) const
{
    return ::RedrawWindow(m_hWnd, rect, region, flags);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC procedure) const
{
    return ::SetTimer(m_hWnd, id, elapse, procedure);
}

BOOL CWnd::KillTimer(UINT_PTR id) const
{
    return ::KillTimer(m_hWnd, id);
}

BOOL CWnd::ShowWindow(int command) const
{
    return ::ShowWindow(m_hWnd, command);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL enable) const
{
    return ::EnableWindow(m_hWnd, enable);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::IsIconic() const
{
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::IsZoomed() const
{
    return ::IsZoomed(m_hWnd);
}

BOOL CWnd::IsChild(const CWnd* window) const
{
    return window != nullptr ? ::IsChild(m_hWnd, window->m_hWnd) : FALSE;
}

void CWnd::GetClientRect(RECT* rect) const
{
    ::GetClientRect(m_hWnd, rect);
}

void CWnd::GetWindowRect(RECT* rect) const
{
    ::GetWindowRect(m_hWnd, rect);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) const
{
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(const RECT& rect, BOOL repaint) const
{
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags) const
{
    return ::SetWindowPos(m_hWnd, insertAfter != nullptr ? insertAfter->m_hWnd : nullptr, x, y, width, height, flags);
}

void CWnd::ClientToScreen(POINT* point) const
{
    ::ClientToScreen(m_hWnd, point);
}

void CWnd::ClientToScreen(RECT* rect) const
{
    auto* corners = reinterpret_cast<POINT*>(rect);
    ::ClientToScreen(m_hWnd, &corners[0]);
    ::ClientToScreen(m_hWnd, &corners[1]);
}

void CWnd::ScreenToClient(POINT* point) const
{
    ::ScreenToClient(m_hWnd, point);
}

void CWnd::ScreenToClient(RECT* rect) const
{
    auto* corners = reinterpret_cast<POINT*>(rect);
    ::ScreenToClient(m_hWnd, &corners[0]);
    ::ScreenToClient(m_hWnd, &corners[1]);
}

void CWnd::SetWindowText(LPCWSTR text) const
{
    ::SetWindowTextW(m_hWnd, text);
}

void CWnd::GetWindowText(std::wstring& text) const
{
    const int length = ::GetWindowTextLengthW(m_hWnd);
    text.assign(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
    const int copied = ::GetWindowTextW(m_hWnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLengthW(m_hWnd);
}

DWORD CWnd::GetStyle() const
{
    return static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    return static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
}

namespace {

BOOL ModifyStyleBits(HWND window, int index, DWORD remove, DWORD add, UINT flags)
{
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, index));
    const DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    SetWindowLongPtrW(window, index, static_cast<LONG_PTR>(changed));
    if (flags != 0)
        ::SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    return ModifyStyleBits(m_hWnd, GWL_STYLE, remove, add, flags);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    return ModifyStyleBits(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}

int CWnd::GetDlgCtrlID() const
{
    return static_cast<int>(GetWindowLongPtrW(m_hWnd, GWLP_ID));
}

int CWnd::SetDlgCtrlID(int id) const
{
    return static_cast<int>(SetWindowLongPtrW(m_hWnd, GWLP_ID, id));
}

CWnd* CWnd::SetFocus() const
{
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetCapture() const
{
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(::GetCapture());
}

CWnd* CWnd::SetActiveWindow() const
{
    return FromHandle(::SetActiveWindow(m_hWnd));
}

CWnd* CWnd::GetActiveWindow()
{
    return FromHandle(::GetActiveWindow());
}

BOOL CWnd::SetForegroundWindow() const
{
    return ::SetForegroundWindow(m_hWnd);
}

CWnd* CWnd::SetParent(CWnd* newParent) const
{
    return FromHandle(::SetParent(m_hWnd, newParent != nullptr ? newParent->m_hWnd : nullptr));
}

void CWnd::BringWindowToTop() const
{
    ::BringWindowToTop(m_hWnd);
}
