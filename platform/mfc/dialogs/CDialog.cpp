#include "platform/mfc/dialogs/CDialog.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/mfc/core/CException.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowCreationScope.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <utility>

namespace {

// Messages that reach the default dialog procedure were left by the message map.
INT_PTR LeaveToDialogManager(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// EndModalLoop asked from another thread travels to the dialog's thread as this message.
UINT EndModalLoopRequest()
{
    static const UINT message = RegisterWindowMessageW(L"ClassLibraryEndModalLoop");
    return message;
}

bool IsTextName(LPCWSTR name)
{
    return name != nullptr && reinterpret_cast<ULONG_PTR>(name) > 0xFFFF;
}

// Retrieves and dispatches one message through the thread's pre-translation; FALSE for WM_QUIT.
bool PumpOneMessage()
{
    if (CWinThread* thread = AfxGetThread())
        return thread->PumpMessage() != FALSE;
    MSG message{};
    if (!GetMessageW(&message, nullptr, 0, 0)) {
        PostQuitMessage(static_cast<int>(message.wParam));
        return false;
    }
    if (!CWnd::WalkPreTranslateTree(nullptr, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

// The thread's main window when it is a frame; its modal state spans every modal dialog.
CFrameWnd* MainFrameOfThread()
{
    CWinThread* thread = AfxGetThread();
    CWnd* main = thread != nullptr ? thread->m_pMainWnd : nullptr;
    if (main == nullptr || main->m_hWnd == nullptr || !main->IsFrameWnd())
        return nullptr;
    // Frames derive from CWnd alone, so a frame's object is its CWnd part.
    return reinterpret_cast<CFrameWnd*>(main);
}

}

const CRuntimeClass CDialog::kRuntimeClass = RuntimeClassFor<CDialog, CWnd>("CDialog");

const MessageMap* CDialog::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_INITDIALOG, &CDialog::HandleInitDialog>(),
        CommandEntry<IDOK, &CDialog::OnOK>(),
        CommandEntry<IDCANCEL, &CDialog::OnCancel>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEW(templateId)), m_nIDHelp(templateId), m_pParentWnd(parentWnd)
{
}

CDialog::CDialog(LPCWSTR templateName, CWnd* parentWnd) : m_pParentWnd(parentWnd)
{
    if (IsTextName(templateName)) {
        m_templateNameText = templateName;
        m_lpszTemplateName = m_templateNameText.c_str();
    } else {
        m_lpszTemplateName = templateName;
    }
}

CDialog::~CDialog() = default;

HWND CDialog::OwnerWindow() const
{
    HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
    if (owner == nullptr) {
        CWinThread* thread = AfxGetThread();
        CWnd* main = thread != nullptr ? thread->GetMainWnd() : nullptr;
        owner = main != nullptr ? main->m_hWnd : nullptr;
    }
    while (owner != nullptr && (GetWindowLongPtrW(owner, GWL_STYLE) & WS_CHILD) != 0)
        owner = ::GetParent(owner);
    return owner;
}

BOOL CDialog::CreateFromTemplate(LPCWSTR templateName, LPCDLGTEMPLATE dialogTemplate, HWND owner)
{
    if (m_hWnd != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The object takes the dialog window at its first message, as CWnd::CreateEx does, so that
    // the message map sees WM_INITDIALOG.
    const HINSTANCE module = AfxGetResourceHandle();
    HWND window;
    {
        platform::WindowCreationScope scope(this);
        window = dialogTemplate != nullptr
                     ? CreateDialogIndirectParamW(module, dialogTemplate, owner, &LeaveToDialogManager,
                                                  reinterpret_cast<LPARAM>(m_lpDialogInit))
                     : CreateDialogParamW(module, templateName, owner, &LeaveToDialogManager,
                                          reinterpret_cast<LPARAM>(m_lpDialogInit));
    }
    return window != nullptr ? TRUE : FALSE;
}

BOOL CDialog::Create(UINT templateId, CWnd* parentWnd)
{
    return Create(MAKEINTRESOURCEW(templateId), parentWnd);
}

BOOL CDialog::Create(LPCWSTR templateName, CWnd* parentWnd)
{
    if (parentWnd != nullptr)
        m_pParentWnd = parentWnd;
    // The constructor's name may be handed back; it is kept as it is.
    if (templateName != m_lpszTemplateName && IsTextName(templateName)) {
        m_templateNameText = templateName;
        m_lpszTemplateName = m_templateNameText.c_str();
    } else if (templateName != m_lpszTemplateName) {
        m_lpszTemplateName = templateName;
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(templateName));
    }
    const HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
    return CreateFromTemplate(m_lpszTemplateName, nullptr, owner);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parentWnd, void* dialogInit)
{
    if (dialogTemplate == nullptr)
        return FALSE;
    if (parentWnd != nullptr)
        m_pParentWnd = parentWnd;
    m_lpDialogInit = dialogInit;
    const HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
    return CreateFromTemplate(nullptr, dialogTemplate, owner);
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parentWnd, void* dialogInit)
{
    if (dialogTemplate == nullptr)
        return FALSE;
    m_lpDialogTemplate = dialogTemplate;
    m_lpszTemplateName = nullptr;
    if (parentWnd != nullptr)
        m_pParentWnd = parentWnd;
    m_lpDialogInit = dialogInit;
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    if (m_lpDialogTemplate == nullptr && m_lpszTemplateName == nullptr)
        return -1;
    const HWND owner = OwnerWindow();
    CWnd* ownerObject = CWnd::FromHandlePermanent(owner);
    const bool disableOwner = owner != nullptr && ::IsWindowEnabled(owner);
    if (disableOwner) {
        ::EnableWindow(owner, FALSE);
        if (ownerObject != nullptr)
            ownerObject->m_nFlags |= WF_MODALDISABLE;
    }
    m_hWndTop = disableOwner ? owner : nullptr;
    CFrameWnd* frame = MainFrameOfThread();
    const HWND frameWindow = frame != nullptr ? frame->m_hWnd : nullptr;
    if (frame != nullptr)
        frame->BeginModalState();

    m_nModalResult = -1;
    if (CreateFromTemplate(m_lpszTemplateName, m_lpDialogTemplate, owner)) {
        // The dialog may have ended in OnInitDialog already.
        if (!platform::IsDialogEnded(m_hWnd)) {
            if (!IsWindowVisible())
                ShowWindow(SW_SHOWNORMAL);
            RunModalLoop(MLF_NOIDLEMSG);
        }
    }

    // Everything the run disabled is enabled again before the dialog goes, so that the
    // activation returns to the owner.
    if (frame != nullptr && CWnd::FromHandlePermanent(frameWindow) == frame)
        frame->EndModalState();
    if (disableOwner && ::IsWindow(owner)) {
        ::EnableWindow(owner, TRUE);
        if (CWnd* object = CWnd::FromHandlePermanent(owner))
            object->m_nFlags &= ~WF_MODALDISABLE;
    }
    m_hWndTop = nullptr;
    if (m_hWnd != nullptr) {
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        DestroyWindow();
    }
    if (disableOwner && ::IsWindow(owner) && ::GetActiveWindow() != owner)
        ::SetActiveWindow(owner);
    return m_nModalResult;
}

int CDialog::RunModalLoop(DWORD flags)
{
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    bool idle = true;
    LONG idleCount = 0;
    bool showOnIdle = (flags & MLF_SHOWONIDLE) != 0 && (GetStyle() & WS_VISIBLE) == 0;
    const HWND parent = ::GetParent(m_hWnd);
    const HWND window = m_hWnd;
    while (ContinueModal()) {
        MSG waiting{};
        while (idle && !PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE)) {
            if (showOnIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                showOnIdle = false;
            }
            if ((flags & MLF_NOIDLEMSG) == 0 && parent != nullptr && idleCount == 0)
                ::SendMessageW(parent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(window));
            if ((flags & MLF_NOKICKIDLE) != 0 || !::IsWindow(window)
                || ::SendMessageW(window, WM_KICKIDLE, MSGF_DIALOGBOX, idleCount++) == 0)
                idle = false;
        }
        if (!ContinueModal())
            break;
        if (!PumpOneMessage()) {
            m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
            return -1;
        }
        if (!::IsWindow(window))
            break;
        // A dialog ended through the dialog manager ends the loop too.
        if (INT_PTR ended = 0; platform::IsDialogEnded(window, &ended) && ContinueModal()) {
            m_nModalResult = static_cast<int>(ended);
            break;
        }
        CWinThread* thread = AfxGetThread();
        if (thread == nullptr || thread->IsIdleMessage(AfxGetCurrentMessage())) {
            idle = true;
            idleCount = 0;
        }
    }
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

BOOL CDialog::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0 ? TRUE : FALSE;
}

void CDialog::EndModalLoop(int result)
{
    const HWND window = m_hWnd;
    // Without a window there is no loop to end.
    if (window == nullptr)
        return;
    if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
        ::PostMessageW(window, EndModalLoopRequest(), static_cast<WPARAM>(static_cast<INT_PTR>(result)), 0);
        return;
    }
    m_nModalResult = result;
    if ((m_nFlags & WF_CONTINUEMODAL) != 0) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // Wakes the loop should it wait for a message.
        ::PostMessageW(window, WM_NULL, 0, 0);
    }
}

void CDialog::EndDialog(int result)
{
    if ((m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) != 0)
        EndModalLoop(result);
    else
        m_nModalResult = result;
    if (m_hWnd != nullptr)
        ::EndDialog(m_hWnd, result);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == EndModalLoopRequest()) {
        // A request that arrives after the loop ended is dropped.
        if ((m_nFlags & WF_CONTINUEMODAL) != 0)
            EndModalLoop(static_cast<int>(static_cast<INT_PTR>(wParam)));
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::HandleInitDialog(HWND, LPARAM)
{
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    if (m_hWnd == nullptr)
        return FALSE;
    CDataExchange exchange(this, saveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const CUserException&) {
        // The exchange told the user and put the focus on the field at fault.
        return FALSE;
    }
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

BOOL CDialog::PreTranslateMessage(MSG* message)
{
    if (message == nullptr || m_hWnd == nullptr)
        return FALSE;
    if (message->message < WM_KEYFIRST || message->message > WM_KEYLAST)
        return FALSE;
    if (message->hwnd != m_hWnd && !::IsChild(m_hWnd, message->hwnd))
        return FALSE;
    return ::IsDialogMessageW(m_hWnd, message);
}

void CDialog::SetDefID(UINT id)
{
    SendMessage(DM_SETDEFID, id, 0);
}

DWORD CDialog::GetDefID() const
{
    return static_cast<DWORD>(SendMessage(DM_GETDEFID, 0, 0));
}

void CDialog::NextDlgCtrl() const
{
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    SendMessage(WM_NEXTDLGCTL, 1, 0);
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (control != nullptr)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}

BOOL CDialog::MapDialogRect(RECT* rect) const
{
    return ::MapDialogRect(m_hWnd, rect);
}
