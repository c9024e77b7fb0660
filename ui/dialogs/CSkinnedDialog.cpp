#include "ui/dialogs/CSkinnedDialog.h"

#include "app/notify/NotificationManagerHolder.h"
#include "app/tables/RegisteredMessageNames.h"
#include "app/tables/ResourceSymbols.h"
#include "platform/access/AccessibleFunctions.h"
#include "platform/access/ComResults.h"
#include "platform/access/Variant.h"
#include "platform/base/Utf8.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowTree.h"
#include "ui/controls/CSkinnedControlColors.h"
#include "ui/controls/SurfaceAccent.h"

namespace {

const UINT g_endModalLoopMessage = RegisterWindowMessageW(kEndModalLoopMessageName);

bool IsIntegerTemplate(LPCWSTR name)
{
    return name != nullptr && IS_INTRESOURCE(name);
}

UINT TemplateNumber(LPCWSTR name)
{
    return static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
}

}

// The dialog's receiver of look changes, registered for the dialog object's whole life.
class CSkinnedDialog::ApplicationLookChangedNotification : public CNotificationTarget {
public:
    explicit ApplicationLookChangedNotification(CSkinnedDialog& dialog) : m_dialog(dialog) {}
    const NotificationMap& GetNotificationMap() const override
    {
        static constexpr NotificationMapEntry entries[] = {
            NotificationEntry<&ApplicationLookChangedNotification::OnLookChanged>(
                NotificationCode::ApplicationLookChanged),
            kEndOfNotificationMap,
        };
        static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
        return map;
    }

private:
    INT_PTR OnLookChanged(UINT_PTR, UINT_PTR) { return m_dialog.OnLookChanged(); }

    CSkinnedDialog& m_dialog;
};

// The dialog's receiver of idle updates, registered while its window lives.
class CSkinnedDialog::IdleUpdateNotification : public CNotificationTarget {
public:
    explicit IdleUpdateNotification(CSkinnedDialog& dialog) : m_dialog(dialog) {}
    const NotificationMap& GetNotificationMap() const override
    {
        static constexpr NotificationMapEntry entries[] = {
            NotificationEntry<&IdleUpdateNotification::OnIdleUpdate>(NotificationCode::IdleUpdate),
            kEndOfNotificationMap,
        };
        static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
        return map;
    }

private:
    INT_PTR OnIdleUpdate(UINT_PTR, UINT_PTR) { return m_dialog.OnIdle(); }

    CSkinnedDialog& m_dialog;
};

const CRuntimeClass CSkinnedDialog::kRuntimeClass = RuntimeClassFor<CSkinnedDialog, CDialogEx>("CSkinnedDialog");

const MessageMap* CSkinnedDialog::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_ACTIVATE, &CSkinnedDialog::OnActivate>(),
        WindowMessageEntry<WM_CTLCOLOR, &CSkinnedDialog::OnCtlColor>(),
        WindowMessageEntry<WM_SIZE, &CSkinnedDialog::OnSize>(),
        WindowMessageEntry<WM_GETMINMAXINFO, &CSkinnedDialog::OnGetMinMaxInfo>(),
        WindowMessageEntry<WM_INITMENUPOPUP, &CSkinnedDialog::OnInitMenuPopup>(),
        WindowMessageEntry<WM_ERASEBKGND, &CSkinnedDialog::OnEraseBkgnd>(),
        RegisteredMessageEntry<&CSkinnedDialog::OnEndModalLoop>(g_endModalLoopMessage),
    };
    static constexpr MessageMap map{&CDialogEx::GetThisMessageMap, entries};
    return &map;
}

CSkinnedDialog::CSkinnedDialog()
{
    Construct(nullptr);
}

CSkinnedDialog::CSkinnedDialog(UINT templateId, CWnd* parentWnd) : CDialogEx(templateId, parentWnd)
{
    Construct(MAKEINTRESOURCEW(static_cast<WORD>(templateId)));
}

CSkinnedDialog::CSkinnedDialog(LPCWSTR templateName, CWnd* parentWnd) : CDialogEx(templateName, parentWnd)
{
    Construct(templateName);
}

void CSkinnedDialog::Construct(LPCWSTR templateName)
{
    m_lookNotification = std::make_unique<ApplicationLookChangedNotification>(*this);
    m_idleNotification = std::make_unique<IdleUpdateNotification>(*this);
    NotificationManagerHolder::Get().Register(*m_lookNotification);
    if (IsIntegerTemplate(templateName))
        SetControlNameFromTemplate(TemplateNumber(templateName));
}

CSkinnedDialog::~CSkinnedDialog()
{
    if (CNotificationManager* manager = NotificationManagerHolder::Existing()) {
        manager->Unregister(*m_lookNotification);
        manager->Unregister(*m_idleNotification);
    }
    // The window goes first, while this class still handles its WM_DESTROY: destroyed later by
    // the window base, it would keep the thread's delivery window the dialog made, and the
    // skinned objects on its children would be deleted while still attached.
    if (m_hWnd != nullptr)
        DestroyWindow();
    m_createdControls.clear();
}

void CSkinnedDialog::SetControlNameFromTemplate(UINT templateId)
{
    if (const char* name = LookupDialogName(static_cast<std::int32_t>(templateId)))
        SetControlName(platform::Utf8ToWide(name).c_str());
}

BOOL CSkinnedDialog::Create(UINT templateId, CWnd* parentWnd)
{
    SetControlNameFromTemplate(templateId);
    return CDialogEx::Create(templateId, parentWnd);
}

BOOL CSkinnedDialog::Create(LPCWSTR templateName, CWnd* parentWnd)
{
    if (IsIntegerTemplate(templateName))
        SetControlNameFromTemplate(TemplateNumber(templateName));
    return CDialogEx::Create(templateName, parentWnd);
}

BOOL CSkinnedDialog::CreateIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parentWnd, void* dialogInit)
{
    return CDialogEx::CreateIndirect(dialogTemplate, parentWnd, dialogInit);
}

INT_PTR CSkinnedDialog::DoModal()
{
    m_modal = true;
    return CDialogEx::DoModal();
}

BOOL CSkinnedDialog::OnInitDialog()
{
    PrepareSystemMenu(m_hWnd, ::GetSystemMenu(m_hWnd, FALSE));
    if (GetControlSurfaceBrush(nullptr) == nullptr)
        SetBackgroundColor(kNormalBackgroundColor, TRUE);
    if (GetControlBrush(nullptr) == nullptr)
        CDialogEx::SetBackgroundColor(kNormalBackgroundColor, TRUE);
    CDialogEx::OnInitDialog();
    if (m_modal) {
        HWND parent = ::GetParent(m_hWnd);
        if (parent == nullptr)
            parent = ::GetWindow(m_hWnd, GW_OWNER);
        // A modal dialog over a tool window would have no taskbar button of its own.
        if (parent != nullptr && (::GetWindowLongPtrW(parent, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0) {
            const LONG_PTR exStyle = ::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE);
            ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE,
                                (exStyle & ~static_cast<LONG_PTR>(WS_EX_TOOLWINDOW)) | WS_EX_APPWINDOW);
        }
    }
    AttachSkinnedControls();
    if (::IsWindowVisible(m_hWnd))
        RedrawWithChildren();
    return TRUE;
}

HBRUSH CSkinnedDialog::GetControlBrush(CWnd*)
{
    return GetBackgroundBrush();
}

HBRUSH CSkinnedDialog::GetControlSurfaceBrush(CWnd*)
{
    return GetBackgroundBrush();
}

void CSkinnedDialog::OnApplicationLookChanged(UINT) {}

bool CSkinnedDialog::OnIdleUpdate(UINT)
{
    return false;
}

LRESULT CSkinnedDialog::OnPostedDestroy(UINT, WPARAM, LPARAM)
{
    DestroyWindow();
    return 0;
}

void CSkinnedDialog::SetBackgroundColor(COLORREF color, BOOL redraw)
{
    const HBRUSH current = static_cast<HBRUSH>(m_surfaceBrush);
    if (current != nullptr && color != kNoControlColor && SolidBrushColor(current, kNoControlColor) == color)
        return;
    if (current != nullptr)
        m_surfaceBrush.DeleteObject();
    if (color != kNoControlColor)
        m_surfaceBrush.CreateSolidBrush(color);
    if (redraw && m_hWnd != nullptr) {
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        UpdateWindow();
    }
}

COLORREF CSkinnedDialog::DarkBackgroundColor()
{
    return BarFaceBrushColor();
}

void CSkinnedDialog::SetDarkLook(bool dark)
{
    m_darkLook = dark;
    const COLORREF color = dark ? DarkBackgroundColor() : kNormalBackgroundColor;
    SetBackgroundColor(color, FALSE);
    CDialogEx::SetBackgroundColor(color, TRUE);
}

void CSkinnedDialog::PostEndModalLoop(int result)
{
    // Without a window the message would land in the calling thread's own queue.
    if (m_hWnd == nullptr)
        return;
    ::PostMessageW(m_hWnd, g_endModalLoopMessage, static_cast<WPARAM>(static_cast<INT_PTR>(result)), 0);
}

void CSkinnedDialog::PostDestroy()
{
    if (m_hWnd == nullptr)
        return;
    ::PostMessageW(m_hWnd, kPostedDestroyMessage, 0, 0);
}

LRESULT CSkinnedDialog::OnEndModalLoop(WPARAM wParam, LPARAM)
{
    EndModalLoop(static_cast<int>(static_cast<INT_PTR>(wParam)));
    return 0;
}

void CSkinnedDialog::OnActivate(UINT, HWND, BOOL)
{
    // The frame follows the activation at once, also where a flat frame paints it.
    SendMessage(WM_NCPAINT, 1, 0);
    Default();
}

HRESULT CSkinnedDialog::get_accChildCount(LONG* count)
{
    return CDialogEx::get_accChildCount(count);
}

HRESULT CSkinnedDialog::get_accChild(VARIANT child, IDispatch** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    const LONG number = child.vt == VT_I4 ? child.lVal : 0;
    if (number < 1)
        return E_INVALIDARG;
    HWND window = ::GetWindow(m_hWnd, GW_CHILD);
    for (LONG index = 1; window != nullptr && index < number; ++index)
        window = ::GetWindow(window, GW_HWNDNEXT);
    if (window == nullptr)
        return S_FALSE;
    return CreateStdAccessibleObject(window, OBJID_WINDOW, IID_IDispatch, reinterpret_cast<void**>(object));
}

LRESULT CSkinnedDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_hWnd == nullptr)
        return CDialogEx::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG: {
        CNotificationManager& manager = NotificationManagerHolder::Get();
        // Notifications reach the dialog through its thread's delivery window; a thread that has
        // none gets one for the dialog's life.
        if (!manager.IsCurrentThreadBound())
            m_threadBound = manager.BindCurrentThread();
        const LRESULT result = CDialogEx::WindowProc(message, wParam, lParam);
        Subscribe();
        manager.Register(*m_idleNotification);
        return result;
    }
    case kPostedDestroyMessage:
        OnPostedDestroy(message, wParam, lParam);
        return 0;
    case WM_DESTROY: {
        CNotificationManager& manager = NotificationManagerHolder::Get();
        manager.Unregister(*m_idleNotification);
        UnsubscribeAll();
        const LRESULT result = CDialogEx::WindowProc(message, wParam, lParam);
        DestroyCreatedControls();
        if (m_threadBound) {
            static_cast<void>(manager.UnbindCurrentThread());
            m_threadBound = false;
        }
        return result;
    }
    default:
        return CDialogEx::WindowProc(message, wParam, lParam);
    }
}

void CSkinnedDialog::RedrawWithChildren()
{
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

INT_PTR CSkinnedDialog::OnLookChanged()
{
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd))
        return 1;
    // The dark background follows the new theme's bar face.
    if (m_darkLook)
        SetDarkLook(true);
    OnApplicationLookChanged(static_cast<UINT>(NotificationCode::ApplicationLookChanged));
    RedrawWithChildren();
    return 1;
}

INT_PTR CSkinnedDialog::OnIdle()
{
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd))
        return 1;
    return OnIdleUpdate(static_cast<UINT>(NotificationCode::IdleUpdate)) ? 0 : 1;
}
