#include "toolspanel/floating/CToolsRollUpSubDialogFrame.h"

#include "app/automation/CAccessibleChild.h"
#include "app/core/CQuenryApp.h"
#include "platform/base/Utf8.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/window/NonClientArea.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"

const CRuntimeClass CToolsRollUpSubDialogFrame::kRuntimeClass =
    RuntimeClassFor<CToolsRollUpSubDialogFrame, CWnd>("CToolsRollUpSubDialogFrame");

CToolsRollUpSubDialogFrame::CToolsRollUpSubDialogFrame(CToolsRollUpSubDialog* dialog) : m_dialog(dialog) {}

CToolsRollUpSubDialogFrame::~CToolsRollUpSubDialogFrame() = default;

void CToolsRollUpSubDialogFrame::Destroy(std::unique_ptr<CToolsRollUpSubDialogFrame> frame)
{
    if (!frame)
        return;
    // From here on the window owns the object: it deletes itself after its last message.
    CToolsRollUpSubDialogFrame* const window = frame.release();
    if (window->GetSafeHwnd() != nullptr)
        window->DestroyWindow();
    else
        delete window;
}

void CToolsRollUpSubDialogFrame::FitToDialog()
{
    if (m_dialog == nullptr || m_hWnd == nullptr || m_dialog->GetSafeHwnd() == nullptr)
        return;
    CRect dialogClient;
    m_dialog->GetClientRect(&dialogClient);
    CRect window;
    GetWindowRect(&window);
    CRect client;
    GetClientRect(&client);
    m_fixedSize = CSize(dialogClient.Width() + window.Width() - client.Width(),
                        dialogClient.Height() + window.Height() - client.Height());
    SetWindowPos(nullptr, 0, 0, m_fixedSize.cx, m_fixedSize.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_dialog->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CToolsRollUpSubDialogFrame::IsDarkCaption()
{
    return IsDarkVisualManager();
}

int CToolsRollUpSubDialogFrame::GetAccessibleChildCount()
{
    return m_dialog != nullptr ? 1 : 0;
}

CAccessibleChild* CToolsRollUpSubDialogFrame::GetAccessibleChild(int index)
{
    if (index != 0 || m_dialog == nullptr)
        return nullptr;
    return static_cast<CAccessibleChildWnd*>(m_dialog);
}

HRESULT CToolsRollUpSubDialogFrame::get_accName(VARIANT child, BSTR* name)
{
    if (child.vt != VT_I4 || name == nullptr)
        return E_INVALIDARG;
    if (child.lVal != CHILDID_SELF)
        return CAccessibleWnd::get_accName(child, name);
    const std::string identifier = m_dialog != nullptr ? m_dialog->GetIdentifierName() : std::string();
    return automation::WriteText(name, L"FloatingTools." + platform::Utf8ToWide(identifier));
}

LRESULT CToolsRollUpSubDialogFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(wParam, lParam);
    case WM_GETMINMAXINFO: {
        const LRESULT result = CAccessibleWnd::WindowProc(message, wParam, lParam);
        OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return result;
    }
    case WM_CLOSE:
        // Without a sub-dialog there is nothing to dock and the frame stays.
        DockBack();
        return 0;
    case WM_NCLBUTTONDBLCLK:
        if (DockBack())
            return 0;
        break;
    case WM_NCLBUTTONDOWN:
        if (OnNcLButtonDown(wParam, lParam))
            return 0;
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_SHOWWINDOW:
        // A child hears nothing when its parent shows or hides. The sub-dialog is told, as its
        // page tells it while docked, so that it catches up with the view and takes the
        // notifications while its frame shows; one already handed back to a page is left alone.
        if (m_dialog != nullptr && m_dialog->GetSafeHwnd() != nullptr && ::GetParent(m_dialog->GetSafeHwnd()) == m_hWnd)
            m_dialog->SendMessage(WM_SHOWWINDOW, wParam, lParam);
        break;
    default:
        break;
    }
    return CAccessibleWnd::WindowProc(message, wParam, lParam);
}

void CToolsRollUpSubDialogFrame::PostNcDestroy()
{
    // A window that failed during its creation gets no WM_DESTROY.
    ReleaseFromDialog();
    delete this;
}

void CToolsRollUpSubDialogFrame::ReleaseFromDialog()
{
    if (m_dialog != nullptr && m_dialog->GetFloatingFrame() == this)
        static_cast<void>(m_dialog->TakeFloatingFrame().release());
    m_dialog = nullptr;
}

LRESULT CToolsRollUpSubDialogFrame::OnCreate(WPARAM wParam, LPARAM lParam)
{
    // A frame of fixed size offers neither sizing nor the show states.
    if (const HMENU menu = ::GetSystemMenu(m_hWnd, FALSE); menu != nullptr) {
        for (const WPARAM command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
            ::RemoveMenu(menu, static_cast<UINT>(command), MF_BYCOMMAND);
    }
    const LRESULT result = CAccessibleWnd::WindowProc(WM_CREATE, wParam, lParam);
    if (result == -1)
        return result;
    FitToDialog();
    return result;
}

void CToolsRollUpSubDialogFrame::OnGetMinMaxInfo(MINMAXINFO* info)
{
    if (info == nullptr || m_dialog == nullptr)
        return;
    info->ptMinTrackSize = POINT{m_fixedSize.cx, m_fixedSize.cy};
    info->ptMaxTrackSize = POINT{m_fixedSize.cx, m_fixedSize.cy};
}

bool CToolsRollUpSubDialogFrame::DockBack()
{
    CToolsRollUpSubDialog* const dialog = m_dialog;
    if (dialog == nullptr)
        return false;
    m_dialog = nullptr;
    dialog->DockIntoPage(this, false);
    // A dock that could not happen leaves the sub-dialog floating here; the frame takes it back
    // so that it can still be dragged, closed and fitted.
    if (dialog->GetFloatingFrame() == this)
        m_dialog = dialog;
    return true;
}

bool CToolsRollUpSubDialogFrame::OnNcLButtonDown(WPARAM hitTest, LPARAM point)
{
    if (m_dialog == nullptr)
        return false;
    const CPoint screen(static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point)));
    // The flat frame answers its close button to the system as caption: its own layout knows it.
    if (IsFlatFrame()) {
        CRect window;
        GetWindowRect(&window);
        if (GetCurrentCaptionLayout().close.PtInRect(CPoint(screen.x - window.left, screen.y - window.top)))
            return false;
    } else if (hitTest == HTCLOSE) {
        return false;
    }
    CToolsRollUpSubDialog* const dialog = m_dialog;
    dialog->BeginDrag(screen);
    // A drop over the page docks the sub-dialog and destroys this frame: nothing of it is
    // touched after the drag.
    dialog->TrackDrag(this);
    return true;
}

void CToolsRollUpSubDialogFrame::OnDestroy()
{
    // Whoever destroys the window, the object goes with it: the sub-dialog lets go of it first.
    ReleaseFromDialog();
}
