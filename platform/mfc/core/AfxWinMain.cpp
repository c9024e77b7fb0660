#include "platform/mfc/core/AfxWinMain.h"

#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/WindowFunctions.h"

int AfxWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int showCommand)
{
    CWinApp* application = AfxGetApp();
    if (application == nullptr)
        return -1;
    application->m_hInstance = instance;
    application->m_lpCmdLine = commandLine != nullptr ? commandLine : L"";
    application->m_nCmdShow = showCommand;
    platform::SetCurrentThreadObject(application);
    if (!application->InitInstance()) {
        if (CWnd* main = application->m_pMainWnd; main != nullptr && main->m_hWnd != nullptr)
            main->DestroyWindow();
        // A start that failed never ends with the code of success; ExitInstance reads the code
        // from the current message, as it would that of WM_QUIT.
        AfxGetCurrentMessage()->wParam = static_cast<WPARAM>(-1);
        return application->ExitInstance();
    }
    return application->Run();
}
