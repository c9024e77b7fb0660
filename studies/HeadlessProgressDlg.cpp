/*
 * Shows progress without drawing, by running a modal message loop over a zero-sized popup that is
 * not made visible. DoModal stores the object's address in the window's user data, and Procedure
 * reads it back to route timer, worker and cancel messages to the base class. The two share
 * m_ended: a tick that reports the end sets it, and the loop tests it after each dispatch.
 */
#include "studies/HeadlessProgressDlg.h"

#include "platform/resources/Accelerators.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"

#include <mutex>

namespace {

constexpr wchar_t kHeadlessProgressClass[] = L"QvHeadlessProgressWindow";

}

HeadlessProgressDlg::HeadlessProgressDlg(const std::wstring& caption, CWorkerThread& worker, bool cancellable,
                                         HWND parent)
    : CProgressDlg(caption, worker, cancellable, parent)
{
}

HeadlessProgressDlg::~HeadlessProgressDlg()
{
    // DoModal clears m_window on its way out, so this acts on a window whose loop did not finish
    // normally.
    if (m_window != nullptr) {
        ForgetWindow();
        DestroyWindow(m_window);
    }
}

INT_PTR HeadlessProgressDlg::DoModal()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &HeadlessProgressDlg::Procedure;
        windowClass.lpszClassName = kHeadlessProgressClass;
        RegisterClassW(&windowClass);
    });
    m_window = CreateWindowExW(0, kHeadlessProgressClass, GetCaption().c_str(), WS_POPUP, 0, 0, 0, 0, GetParentWindow(), nullptr,
                               nullptr, nullptr);
    if (m_window == nullptr)
        return IDCANCEL;
    // Messages sent during creation find no user data yet and go to DefWindowProcW.
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    const HWND parent = GetParentWindow();
    // EnableWindow returns nonzero for a window that was already disabled; such a parent stays
    // disabled afterwards.
    const bool parentEnabled = parent != nullptr && EnableWindow(parent, FALSE) == FALSE;
    m_ended = false;
    OnOpen();
    if (onOpened)
        onOpened(*this);
    INT_PTR answer = IDOK;
    MSG message{};
    while (!m_ended) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            // The thread's loop has to see the quit too.
            if (got == 0)
                PostQuitMessage(static_cast<int>(message.wParam));
            answer = IDABORT;
            break;
        }
        DispatchMessageW(&message);
    }
    // The parent is enabled before its owned window goes, since Windows cannot activate a disabled
    // owner.
    StopTimer();
    if (parentEnabled)
        EnableWindow(parent, TRUE);
    ForgetWindow();
    DestroyWindow(m_window);
    m_window = nullptr;
    return answer;
}

LRESULT HeadlessProgressDlg::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<HeadlessProgressDlg*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr) {
        switch (message) {
        case WM_TIMER:
            if (wParam == kTimerId && self->OnTick())
                self->m_ended = true;
            return 0;
        case WM_WORKER_PROGRESS:
        case WM_WORKER_MESSAGEBOX:
            return self->OnWorkerMessage(message, wParam, lParam);
        case WM_COMMAND:
            // The low word holds the command id. Cancelling leaves m_ended alone, so the loop runs
            // on until a tick ends it.
            if ((wParam & 0xFFFF) == IDCANCEL)
                self->PressCancel();
            return 0;
        default:
            break;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
