#include "platform/mfc/core/CWinApp.h"

#include "platform/base/SystemInfo.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/StringTable.h"
#include "platform/threads/Threads.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowTree.h"

#include <atomic>

namespace {

// The one application object of the process.
std::atomic<CWinApp*> g_application{nullptr};

}

CWinApp::CWinApp(LPCWSTR appName)
{
    if (appName != nullptr)
        m_pszAppName = appName;
    g_application = this;
    m_nThreadID = GetCurrentThreadId();
    platform::SetCurrentThreadObject(this);
}

CWinApp::~CWinApp()
{
    CWinApp* self = this;
    g_application.compare_exchange_strong(self, nullptr);
    if (AfxGetThread() == this)
        platform::SetCurrentThreadObject(nullptr);
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG count)
{
    return CWinThread::OnIdle(count);
}

BOOL CWinApp::IsIdleMessage(MSG* message)
{
    return CWinThread::IsIdleMessage(message);
}

int CWinApp::ExitInstance()
{
    return CWinThread::ExitInstance();
}

int CWinApp::DoMessageBox(LPCWSTR prompt, UINT type, UINT)
{
    // The box goes over the window the user works in. While a modal dialog runs over the main
    // window, the main window is disabled and the dialog is the thread's active window: the box
    // belongs to the dialog, which it disables in its turn, so that neither the dialog's buttons
    // nor its timers act behind the open box.
    HWND owner = GetActiveWindow();
    if (owner == nullptr || !IsWindow(owner) || !IsWindowEnabled(owner)) {
        owner = nullptr;
        if (CWnd* main = AfxGetMainWnd(); main != nullptr && main->m_hWnd != nullptr && IsWindow(main->m_hWnd))
            owner = main->m_hWnd;
    }
    return MessageBoxW(owner, prompt, m_pszAppName.c_str(), type);
}

CWinApp* AfxGetApp()
{
    return g_application;
}

CWnd* AfxGetMainWnd()
{
    CWinThread* thread = AfxGetThread();
    return thread != nullptr ? thread->GetMainWnd() : nullptr;
}

void AfxPostQuitMessage(int exitCode)
{
    PostQuitMessage(exitCode);
}

int AfxMessageBox(LPCWSTR text, UINT type, UINT helpId)
{
    if (CWinApp* application = AfxGetApp())
        return application->DoMessageBox(text, type, helpId);
    return MessageBoxW(nullptr, text, nullptr, type);
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId)
{
    const std::wstring text = LoadStringText(promptId);
    return AfxMessageBox(text.c_str(), type, helpId == static_cast<UINT>(-1) ? promptId : helpId);
}
