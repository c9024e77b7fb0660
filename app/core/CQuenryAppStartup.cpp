#include "app/core/CQuenryApp.h"

#include "app/automation/AutomationChannel.h"
#include "app/core/FrameThreadServices.h"
#include "app/core/LanguagePacks.h"
#include "app/core/MainFrameServices.h"
#include "app/core/ProgramReceiver.h"
#include "app/core/ProgramTooltips.h"
#include "app/core/StartupStateWord.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "core/diagnostics/CrashReport.h"
#include "core/diagnostics/LogFile.h"
#include "imagedata/SettingsColorMaps.h"
#include "localstudies/Studies.h"
#include "platform/imaging/ImagingKit.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/registry/RegistryText.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/SessionEndSignals.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/BehaviourSettings.h"
#include "settings/DicomSettings.h"
#include "settings/ProtectedValues.h"
#include "settings/SettingsCache.h"
#include "studies/RegisterPrivateDictionaries.h"

#include <cstdio>
#include <filesystem>


BOOL CQuenryApp::InitInstance()
{
    StartNotifications();
    SetAutomaticImageScaling(false);
    CWinAppEx::InitInstance();
    // The views' context menus open through the application's context-menu manager.
    InitContextMenuManager();
    m_version.Load();
    InitSettings();
    CrashReport::SetDumpType(Profile::ReadInt(L"Settings", L"MiniDumpType", 0));
    GetGlobalData().SetInterfaceScale(Settings::GetGUIScale(Settings::ScaleFloor::Raw));
    // Other processes of the user reach the frames through the automation channel from here on.
    std::string channelError;
    const bool channelStarted = automation::StartAutomationChannel(channelError);
    m_startup = ReadStartupSwitches(m_arguments);
    StartLog();
    // A fresh profile writes no log: the user is told on standard error as well.
    if (!channelStarted) {
        std::fprintf(stderr, "QuenryVada: the automation channel is off: %s\n", channelError.c_str());
        if (eventlog::TheLogger().IsOpen())
            eventlog::TheLogger().Print(eventlog::kLevelError, "automation channel: %s", channelError.c_str());
    }
    SetImageMemoryBudgets();
    RegisterPrivateDictionaries();
    if (AfxGetTooltipManager() == nullptr) {
        AfxInitTooltipManager();
        ApplyProgramTooltips();
    }
    ChooseLanguage();
    LoadResourceLibrary();
    ChangeThreadLook(GetThreadLook());
    WriteStartupState(1);
    Global_C::Instance().Initialize();
    m_firstClick = Settings::GetFirstClickFlag();
    if (state::Monitors* monitors = Global_C::Instance().GetMonitors(); monitors != nullptr) {
        monitors->Load();
        monitors->Refresh();
    }
    ApplyVisualLook(GetThreadLook());
    const bool created = CreateMainFrame();
    const bool completed = created && CompleteStartup();
    return created && completed ? TRUE : FALSE;
}

void CQuenryApp::InitSettings()
{
    Profile::SetProgramFolder(GetModuleFolder());
    ColorMaps::RegisterSettingsColorMapLookup();
    Settings::ResetCache();
    SetImagingThreadCount(Settings::GetNumberOfIppThreads());
    ImageData::SetGlobalSettingsProvider(this);
}

void CQuenryApp::StartLog()
{
    if (!m_startup.log.enabled)
        return;
    const std::filesystem::path dataFolder(platform::RegistryNameToUtf8(Profile::GetDataFolder()));
    if (!eventlog::StartLogging(m_startup.log, dataFolder, static_cast<std::uint64_t>(Settings::GetLogMaxSize()),
                                static_cast<std::uint32_t>(Settings::GetLogRotations())))
        return;
    if (!m_displayHostName.empty())
        eventlog::TheLogger().Print(eventlog::kLevelNotify, "display host: %s", m_displayHostName.c_str());
}

bool CQuenryApp::CreateMainFrame()
{
    CFrameWnd* frame = MakeMainFrame();
    if (frame == nullptr) {
        // A build without the frame windows has nothing to show: say so rather than end unseen.
        static constexpr char kNoMainFrame[] =
            "Quenry Vada cannot start: this build holds no main window, so there is nothing to show.";
        std::fprintf(stderr, "%s\n", kNoMainFrame);
        eventlog::TheLogger().PrintText(eventlog::kLevelError, kNoMainFrame);
        EndProcessQuietly(kNoMainFrameExitCode);
    }
    m_pMainWnd = frame;
    InstallFrameThreadHooks();
    if (!frame->LoadFrame(kMainFrameResourceId, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        EndProcessQuietly(0);
    // The end of the desktop session, and Ctrl+C in the terminal, close the main window as the
    // end of a session does. The handlers stay to the process's end: a second signal during the
    // shut-down goes to a window that is gone.
    if (!platform::InstallSessionEndSignals(frame->m_hWnd))
        eventlog::TheLogger().PrintText(eventlog::kLevelError, "the session-end signals could not be handled");
    return true;
}

bool CQuenryApp::CompleteStartup()
{
    WriteStartupState(-1);
    CWnd* main = m_pMainWnd;
    main->UpdateWindow();
    PumpWaitingMessages();
    // What was waiting may have closed the main window already (an exit asked for while the
    // program was still starting, by the user or an automation client): the frame is gone with
    // it and its quit message ends the loop, so there is nothing left to show or to open.
    main = m_pMainWnd;
    if (main == nullptr || !::IsWindow(main->m_hWnd))
        return true;
    if (!m_startup.automation) {
        if (m_startup.touchScreen)
            SendMessageW(main->m_hWnd, WM_COMMAND, ID_TOUCH_MODE, 0);
        else if (auto* frame = dynamic_cast<CFrameWnd*>(main); frame != nullptr)
            ShowMainFrameFirstTime(*frame);
    }
    m_studyToOpen = ReadStudyToOpen(m_arguments).studyInstanceUID;
    StartReceiver();
    PostMessageW(main->m_hWnd, WM_COMMAND, ID_INITIAL_OPEN_STUDY, 0);
    return true;
}

void CQuenryApp::StartReceiver()
{
    const utility::intrusive_ptr<LocalStudies::Studies> store = Global_C::Instance().GetLocalStudies();
    if (!store)
        return;
    if (!m_receiver)
        m_receiver = std::make_unique<ProgramReceiver>();
    (void)m_receiver->Start(*store);
}
