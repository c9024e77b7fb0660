#include "app/core/CommandLine.h"
#include "app/core/CrashHandler.h"
#include "app/core/PassiveOpenMpWait.h"
#include "app/notify/StartNotificationContextsFirst.h"
#include "core/diagnostics/LogFile.h"
#include "platform/base/Utf8.h"
#include "platform/registry/RegistryText.h"
#include "settings/DicomSettings.h"
#include "settings/ProtectedValues.h"
#include "platform/controls/ControlClasses.h"
#include "registration/CLoadStudy.h"
#include "studies/OnDemandLoad.h"
#include "studies/RegisterPrivateDictionaries.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// The viewer depends on the start-up library at load time through this symbol, so that the
// library is mapped and initialised before the viewer's own initialisation runs.
extern "C" void* volatile _QuenryDLL;

namespace {

// Before every other initialiser of the program: the OpenMP runtime's wait policy.
[[gnu::constructor(101)]] void SetUpBeforeEverythingElse()
{
    EnsurePassiveOpenMpWait();
}

// Crashes during the rest of the start-up are reported too.
[[maybe_unused]] const int g_crashHandlerInstalled = InstallCrashHandler();

}

int main(int argc, char** argv)
{
    _QuenryDLL = nullptr;
    std::vector<std::wstring> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(platform::Utf8ToWide(argv[i]));
    // The start-up flags, the log and this run's store folders, before anything else is set up.
    const StartupSwitches startup = ReadStartupSwitches(arguments);
    eventlog::StartLogging(startup.log, std::filesystem::path(platform::RegistryNameToUtf8(Profile::GetDataFolder())),
                           static_cast<std::uint64_t>(Settings::GetLogMaxSize()),
                           static_cast<std::uint32_t>(Settings::GetLogRotations()));
    // The predefined controls' classes exist before the first window.
    platform::RegisterControlClasses();
    // Before any DICOM object is read.
    RegisterPrivateDictionaries();
    // The object model's on-demand loads reach the loader, which their first request starts.
    OnDemandLoad::RegisterProcessLoader();
    // The study loader loads each study through its load job.
    RegisterLoadStudy();
    std::fputs("QuenryVada: this build holds the core library, the settings store, the DICOM object\n"
               "model's file input and part of the local study store. The viewer's windows, DICOM\n"
               "import and views are not built yet, so there is nothing to show: the program ends here.\n",
               stderr);
    return 1;
}
