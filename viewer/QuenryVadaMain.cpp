#include "app/core/CQuenryApp.h"
#include "app/core/CrashHandler.h"
#include "app/core/LanguagePacks.h"
#include "app/core/PassiveOpenMpWait.h"
#include "app/core/ProcessObjects.h"
#include "app/core/ServiceSlot.h"
#include "app/notify/StartNotificationContextsFirst.h"
#include "app/tables/ProgramCommandTable.h"
#include "browser/BrowserRegistration.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "measurements/RegisterMeasurementServices.h"
#include "mpr/SectionsAndProjectionsRegistration.h"
#include "presentation/RegisterPresentationServices.h"
#include "platform/base/Utf8.h"
#include "platform/controls/ControlClasses.h"
#include "platform/display/DisplayChoice.h"
#include "platform/imaging/ImagingKit.h"
#include "platform/mfc/core/AfxWinMain.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/MessageBox.h"
#include "registration/CLoadStudy.h"
#include "settings/CommandTable.h"
#include "studies/OnDemandLoad.h"
#include "thumbnails/ThumbnailServices.h"
#include "toolspanel/ToolsPanelRegistration.h"
#include "ui/UiStartup.h"
#include "views/services/ViewsRegistration.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"
#include "workspace/services/WorkspaceWorkingAreaServices.h"
#include "workspace/layouts/CLayoutInfoManager.h"

#include <string>
#include <vector>

// The viewer depends on the start-up library at load time through this symbol, so that the
// library is mapped and initialised before the viewer's own initialisation runs. The
// application's constructor writes it.
extern "C" void* volatile _QuenryDLL;

namespace {

// Before every other initialiser of the program: the OpenMP runtime's wait policy.
[[gnu::constructor(101)]] void SetUpBeforeEverythingElse()
{
    EnsurePassiveOpenMpWait();
}

// The reference that keeps the start-up library a load-time dependency.
[[gnu::used]] void* volatile* const g_startupLibrary = &_QuenryDLL;

// Crashes during the rest of the start-up are reported too.
[[maybe_unused]] const int g_crashHandlerInstalled = InstallCrashHandler();

// The imaging kit's loops are fixed to this processor's form before anything resizes.
[[maybe_unused]] const ImagingCodePath g_imagingCodePath = InitImagingKit();

// Before any request: the object model's on-demand loads reach the loader (which their first
// request starts), and the study loader loads each study through its load job.
[[maybe_unused]] const int g_loadersRegistered = [] {
    OnDemandLoad::RegisterProcessLoader();
    RegisterLoadStudy();
    frames::RegisterFrameServices();
    // The frames open the studies explorer through the study browser.
    browser::RegisterStudyBrowser();
    // The frames make their segment managers through the screen segments' answers.
    RegisterScreenSegmentServices();
    // The frames make their working areas and panes through the working areas' answers.
    RegisterWorkingAreaServices();
    // The state, made later, makes its layout store through this maker.
    RegisterLayoutInfoManagerMaker();
    // The interface's controls and the frames ask which windows are views.
    views::RegisterViews();
    // The state, made later, makes its section cache and its section-line tracker through the
    // sections' makers.
    mpr::RegisterSectionsAndProjections();
    // Every thumbnails bar the frames make holds a palette of the thumbnails.
    thumbnails::RegisterThumbnailServices();
    // The main frame's tools pane holds the tools panel, with its dock sites and page tabs.
    toolspanel::RegisterToolsPanel();
    // The state, made later, makes its measurement manager through this maker; the frames reach
    // the manager through the measurements' answers.
    measurements::RegisterMeasurementServices();
    // Each open study makes its presentation-state container through this maker; the views and
    // the frames reach the presentation states and key objects through their answers.
    presentation::RegisterPresentationServices();
    // The interface library's answers exist before the application object, whose constructor
    // already installs the message box and the dialog scaler.
    RegisterUserInterface();
    // The stored toolbar lists name their buttons by command symbol; the settings store reads
    // and writes those names through the program's table.
    Settings::SetCommandTable(&ProgramCommandTable::Get());
    return 1;
}();

}

int main(int argc, char** argv)
{
    // The subsystems registered their answers while the static objects were made (above); none
    // changes once windows may exist.
    app::CloseServiceRegistration();
    // The processor counts and the starting thread's event objects, once every static object
    // exists.
    SetUpProcessObjects();
    // The application's constructor reads the screen, so the display comes first.
    const platform::DisplayChoice& display = platform::ChooseDisplayHost();
    if (!display.installed) {
        // As for a screen the program cannot draw on: the reason, and an end that is no failure.
        MessageBoxW(nullptr, platform::Utf8ToWide(display.error).c_str(), L"Error", MB_OK | MB_ICONHAND);
        EndProcessQuietly(0);
    }
    // The predefined controls' classes exist before the first window.
    platform::RegisterControlClasses();

    std::vector<std::wstring> arguments;
    arguments.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i)
        arguments.push_back(platform::Utf8ToWide(argv[i]));
    // The one application object; the process ends through it (its ExitInstance never returns).
    CQuenryApp application;
    application.SetArguments(std::move(arguments));
    application.SetDisplayHostName(display.hostName + "; " + display.reason);
    return AfxWinMain(AfxGetInstanceHandle(), nullptr, nullptr, 1);
}
