#include "app/core/CQuenryApp.h"

#include "app/automation/AutomationChannel.h"
#include "app/core/BackgroundComputations.h"
#include "app/core/DialogFramework.h"
#include "app/core/FrameThreadServices.h"
#include "app/core/HotKeyDispatcher.h"
#include "app/core/LanguagePacks.h"
#include "app/core/ProgramReceiver.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "app/tools/CExternalToolsInstance.h"
#include "platform/display/DisplayChoice.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "settings/TempFileRegistry.h"

namespace {

// The window class the program registers under its own name.
constexpr wchar_t kProgramWindowClass[] = L"Quenry";

}

int CQuenryApp::ExitInstance()
{
    // Nothing after this may run: no static destructor, no exit handler.
    EndProcessQuietly(ShutDown());
}

int CQuenryApp::ShutDown()
{
    StopCineThreads();
    // Before the state: the receiver files into the store the state closes.
    StopReceiver();
    UnregisterClassW(kProgramWindowClass, AfxGetInstanceHandle());
    Global_C::Destroy();
    DisableMessageBoxReplacement();
    RemoveFrameThreadHooks();
    // Removing the hooks may have reached the state again.
    Global_C::Destroy();
    DeleteHotKeyInstance();
    CExternalToolsInstance::DeleteInstance();
    Profile::DeleteRegisteredTempFiles();
    const int exitCode = CWinAppEx::ExitInstance();
    // No client reaches a window any more; the closes of their command windows are delivered
    // with the waiting messages.
    automation::StopAutomationChannel();
    PumpWaitingMessages();
    ReleaseNotifications(std::move(m_mainThreadReceiver));
    // Last: what the program copied outlives it on the desktop's clipboard.
    platform::EndDisplayHost();
    return exitCode;
}

void CQuenryApp::StopReceiver()
{
    if (m_receiver)
        m_receiver->Stop();
}

void ReleaseNotifications(std::unique_ptr<CNotificationTarget> receiver)
{
    // A receiver unregisters itself as it goes, which needs its manager.
    receiver.reset();
    if (CNotificationManager* manager = NotificationManagerHolder::Existing(); manager != nullptr)
        manager->UnbindCurrentThread();
    NotificationManagerHolder::Take().reset();
}

void CQuenryApp::PumpWaitingMessages()
{
    MSG waiting;
    while (PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE)) {
        if (!PumpMessage()) {
            PostQuitMessage(static_cast<int>(AfxGetCurrentMessage()->wParam));
            break;
        }
    }
}

void CQuenryApp::StopBackgroundComputations()
{
    GetBackgroundComputations().Stop();
}
