// The start-up sequence of the application object on the test's thread, with a stand-in main
// frame; each test starts the program once, in a process of its own.
#include "platform/mfc/core/ReplaceableClasses.h"
#include "tests/localstudies/StoredObjectTestSupport.h"
#include "tests/app/FreshUserFolders.h"
#include "tests/app/core/AppTestSupport.h"
#include "tests/app/core/ChildProcess.h"
#include "tests/app/notify/NotifyTestSupport.h"

#include "app/core/LanguagePacks.h"
#include "app/core/MainFrameServices.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "imagedata/GlobalSettingsProvider.h"
#include "imagedata/MemoryBudgets.h"
#include "imagedata/Pool.h"
#include "localstudies/Studies.h"
#include "dicom/StudyQuery.h"
#include "studies/HeadlessProgressDlg.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "core/diagnostics/LogFile.h"
#include "core/threads/ProcessorTopology.h"
#include "platform/access/AutomationClient.h"
#include "platform/imaging/ImagingKit.h"
#include "platform/ipc/FileMapping.h"
#include "platform/ipc/StartupStateWord.h"
#include "platform/resources/ModuleFile.h"
#include "platform/threads/Synchronization.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/registry/RegistryText.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "settings/ColorMapLookup.h"
#include "settings/DicomSettings.h"
#include "settings/Profile.h"
#include "settings/ProtectedValues.h"

#include <dcmtk/dcmdata/dctypes.h>
#include <dcmtk/oflog/oflog.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the stand-in main frame saw.
struct FrameRecord {
    // Kept as a list so that a second load would show as a second entry; the first test expects
    // exactly one.
    std::vector<UINT> loads;       // resource identifiers
    std::vector<DWORD> styles;
    int firstShows = 0;
    std::vector<WORD> commands;    // in the order they arrived
    std::int32_t wordAtLoad = 0;   // the start-up state word when the frame was loaded
    std::int32_t wordAtFirstShow = 0;
    std::string studyAtInitialOpen;   // the application's study to open when the command came
};
// Kept outside the frame because the start-up makes the frame itself through the registered maker,
// and its window may already be gone when a test looks. SetUp resets it for each test.
FrameRecord g_frame;

// The start-up state word of this program, made as the start-up library makes it (0), before
// the application object exists.
class StartupWordOfThisProgram {
public:
    StartupWordOfThisProgram()
    {
        wchar_t path[4096] = {};
        const DWORD length = GetModuleFileNameW(nullptr, path, 4096);
        // With INVALID_HANDLE_VALUE the mapping is backed by the paging file, and new pages are
        // zero, which gives the word its starting value. Four bytes hold exactly one std::int32_t.
        // The name is derived from the program's own path, so the exact length returned above is
        // used rather than the whole buffer.
        m_mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4,
                                       platform::StartupStateWordName(std::wstring(path, length)).c_str());
        // If either step fails, m_view stays null: Exists() then reports it, Read() gives 0 and
        // Write() does nothing.
        if (m_mapping != nullptr)
            m_view = static_cast<std::int32_t*>(MapViewOfFile(m_mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 4));
        s_view = m_view;
    }
    ~StartupWordOfThisProgram()
    {
        // Cleared before the view is unmapped, so that a later Read() gives 0 instead of touching
        // memory that is gone.
        s_view = nullptr;
        if (m_view != nullptr)
            UnmapViewOfFile(m_view);
        if (m_mapping != nullptr)
            CloseHandle(m_mapping);
    }
    // A copy would unmap the same view and close the same handle a second time.
    StartupWordOfThisProgram(const StartupWordOfThisProgram&) = delete;
    StartupWordOfThisProgram& operator=(const StartupWordOfThisProgram&) = delete;

    // A 0 can mean a fresh word or no word at all; Exists() tells the two apart.
    static std::int32_t Read() { return s_view != nullptr ? *s_view : 0; }
    static void Write(std::int32_t value)
    {
        if (s_view != nullptr)
            *s_view = value;
    }
    bool Exists() const { return m_view != nullptr; }

private:
    HANDLE m_mapping = nullptr;
    std::int32_t* m_view = nullptr;
    static inline std::int32_t* s_view = nullptr;
};

class CStandInMainFrame : public CFrameWnd, public IMainFrameStart {
public:
    // Notes the request and the state word before the window is created, then returns the result
    // of Create, so a window that cannot be made counts as a failed load. The parent and the
    // context are ignored.
    BOOL LoadFrame(UINT resourceId, DWORD style, CWnd*, CCreateContext*) override
    {
        g_frame.loads.push_back(resourceId);
        g_frame.styles.push_back(style);
        g_frame.wordAtLoad = StartupWordOfThisProgram::Read();
        return Create(nullptr, L"stand-in main frame", WS_OVERLAPPEDWINDOW);
    }
    void ShowFirstTime() override
    {
        ++g_frame.firstShows;
        g_frame.wordAtFirstShow = StartupWordOfThisProgram::Read();
        ShowWindow(SW_SHOW);
    }
    // Runs when a command is delivered, not when it is posted, so a command still waiting in the
    // queue is missing from the record. Only the low word, the identifier, is kept, and TRUE marks
    // the command as handled without asking the base class.
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        g_frame.commands.push_back(LOWORD(wParam));
        if (LOWORD(wParam) == ID_INITIAL_OPEN_STUDY)
            g_frame.studyAtInitialOpen = apptest::TheApplication().GetStudyToOpen();
        return TRUE;
    }
};

// A main frame whose exit was asked for while the program was still starting: the close is
// waiting when the start-up serves its waiting messages.
class CClosedAtStartMainFrame : public CStandInMainFrame {
public:
    BOOL LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) override
    {
        const BOOL loaded = CStandInMainFrame::LoadFrame(resourceId, style, parent, context);
        // Posted rather than sent: the load still returns success with a living window, and the
        // close takes effect only when the queue is served. Sending it would destroy the window
        // inside LoadFrame.
        if (loaded != FALSE)
            PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
        return loaded;
    }
};

// A main frame whose resources cannot be loaded.
class CUnloadableMainFrame : public CFrameWnd {
public:
    BOOL LoadFrame(UINT, DWORD, CWnd*, CCreateContext*) override { return FALSE; }
};

// A file that is missing or cannot be opened gives an empty string, so a test's search in the text
// fails instead of the read. Binary mode keeps the line ends as they were written.
std::string ReadWholeFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Built from the profile's data folder at the time of the call, so it is meaningful only after
// SetUp has put the fresh user folders in place.
fs::path LogFileOfTheDataFolder()
{
    return fs::path(platform::RegistryNameToUtf8(Profile::GetDataFolder())) / "Quenry.log";
}

class ApplicationStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_frame = {};
        m_folder = apptest::UseFreshUserFolders("startup");
        ASSERT_FALSE(m_folder.empty());
        RegisterMainFrameMaker([]() -> CFrameWnd* { return new CStandInMainFrame; });
    }
    void TearDown() override
    {
        // The pointer is null when no frame was loaded or when the frame was closed during the
        // start.
        if (app.m_pMainWnd != nullptr)
            app.m_pMainWnd->DestroyWindow();
        // A CFrameWnd deletes itself once its window is destroyed, so the pointer must not be used
        // again and nothing here deletes the frame.
        app.m_pMainWnd = nullptr;
        RegisterMainFrameMaker(nullptr);
        // The state, which hands out the study store, is destroyed after the window and before the
        // folder is removed from the disk.
        Global_C::Destroy();
        Settings::SetLocalStudiesPaths({});
        fs::remove_all(m_folder);
    }

    // Starts the program with these switches after the program's name.
    BOOL Start(std::vector<std::wstring> switches)
    {
        // The program's name takes the first place, as in an ordinary command line, so the
        // switches begin at index 1.
        switches.insert(switches.begin(), L"QuenryVada");
        app.SetArguments(std::move(switches));
        return app.InitInstance();
    }

    // The commands posted to the main frame and still waiting, taken from the queue.
    std::vector<WORD> PostedCommands()
    {
        std::vector<WORD> commands;
        MSG message;
        // Only WM_COMMAND messages for the main frame are taken, and they are not dispatched, so
        // OnCommand never sees them and g_frame.commands stays unchanged. A second call finds
        // nothing more. The main frame must exist, since its handle is read without a check.
        while (PeekMessageW(&message, app.m_pMainWnd->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            commands.push_back(LOWORD(message.wParam));
        return commands;
    }

    // Made before the application object, which writes into it as it is constructed.
    StartupWordOfThisProgram word;
    CQuenryApp& app = apptest::TheApplication();
    fs::path m_folder;
};

TEST_F(ApplicationStartup, AFreshProfileStartsWithTheFrameShownAndTheInitialOpenPosted)
{
    // The word goes 1 (constructed), 1 (before the state exists), -1 (the frame exists).
    ASSERT_TRUE(word.Exists());
    EXPECT_EQ(StartupWordOfThisProgram::Read(), 1);
    // Put back to 0 so that the 1 found when the frame is loaded must have been written by
    // InitInstance and cannot be left over from the constructor.
    StartupWordOfThisProgram::Write(0);
    // Taken away first, so that the successful look-up below shows that the start-up installed it.
    ColorMaps::SetColorMapLookup(nullptr);
    ASSERT_TRUE(Start({}));
    EXPECT_EQ(g_frame.wordAtLoad, 1);
    EXPECT_EQ(g_frame.wordAtFirstShow, -1);
    ASSERT_NE(app.m_pMainWnd, nullptr);
    EXPECT_EQ(g_frame.loads, std::vector<UINT>{128});
    EXPECT_EQ(g_frame.styles, std::vector<DWORD>{WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE});
    EXPECT_EQ(g_frame.firstShows, 1);
    // Nothing has been delivered to the frame yet: the initial open was posted, so it is found in
    // the queue by the next check and not in this record.
    EXPECT_TRUE(g_frame.commands.empty());
    EXPECT_EQ(PostedCommands(), std::vector<WORD>{ID_INITIAL_OPEN_STUDY});
    // What the start-up handed to the settings and the image library.
    EXPECT_EQ(Profile::GetApp(), &app);
    const std::wstring folder = Profile::GetProgramFolder();
    // Stops the test here if the folder is empty, because back() on an empty string is undefined.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), L'/');
    EXPECT_TRUE(ColorMaps::LookUpColorMap(1));
    // The cast gives the address of the provider base inside the application object, which can
    // differ from the address of the object itself.
    EXPECT_EQ(&ImageData::GetGlobalSettingsProvider(), static_cast<ImageData::GlobalSettingsProvider*>(&app));
    EXPECT_NE(NotificationManagerHolder::Existing(), nullptr);
    EXPECT_NE(Global_C::Existing(), nullptr);
    EXPECT_TRUE(app.GetStudyToOpen().empty());
    // Every interface thread draws the bars' shared images and reloads them with its look.
    EXPECT_TRUE(GetMultiThreadedToolbarImages());
    // The views' right clicks open their menus through the application's context-menu manager.
    EXPECT_NE(AfxGetContextMenuManager(), nullptr);
    // Without "/log" no log is written.
    EXPECT_FALSE(fs::exists(LogFileOfTheDataFolder()));
}

TEST_F(ApplicationStartup, AnExitWaitingAtTheStartEndsTheProgramWithoutTouchingTheGoneFrame)
{
    RegisterMainFrameMaker([]() -> CFrameWnd* { return new CClosedAtStartMainFrame; });
    // The start still reports success although its frame is gone; the program ends through the
    // quit message, not through a failed start.
    ASSERT_TRUE(Start({}));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(g_frame.firstShows, 0);
    // The loop then ends with the quit message the frame left.
    MSG message;
    // WM_QUIT belongs to the thread and not to a window, hence the null window here. Its wParam is
    // the exit code of the program.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 0u);
}

TEST_F(ApplicationStartup, AnAutomationStartNeitherShowsTheFrameNorEntersTouchMode)
{
    ASSERT_TRUE(Start({L"/automation"}));
    EXPECT_EQ(g_frame.firstShows, 0);
    // An empty record also shows that no touch-mode command was delivered, since OnCommand would
    // have noted it.
    EXPECT_TRUE(g_frame.commands.empty());
    EXPECT_EQ(PostedCommands(), std::vector<WORD>{ID_INITIAL_OPEN_STUDY});
    // The start-up opened the automation channel, which clients of the user reach.
    platform::AutomationClient client;
    // The test is its own client: it connects to the channel by the identifier of the process it
    // runs in.
    std::string error;
    ASSERT_TRUE(client.Connect(::getpid(), error)) << error;
    Json::Value hello;
    ASSERT_EQ(client.Hello(hello), platform::AutomationCallStatus::Ok);
    EXPECT_EQ(hello["program"].asString(), "QuenryVada");
}

TEST_F(ApplicationStartup, ATouchScreenStartSendsTouchModeInsteadOfTheFirstShow)
{
    ASSERT_TRUE(Start({L"/t"}));
    EXPECT_EQ(g_frame.firstShows, 0);
    // The touch-mode command has already been delivered when InitInstance returns, whereas the
    // initial open is still waiting in the queue.
    EXPECT_EQ(g_frame.commands, std::vector<WORD>{ID_TOUCH_MODE});
    EXPECT_EQ(PostedCommands(), std::vector<WORD>{ID_INITIAL_OPEN_STUDY});
}

TEST_F(ApplicationStartup, WithLogTheLogNamesTheDisplayHostAndReceivesTheToolkitsOutput)
{
    // Set before the start, because the log is expected to name the host that was known when
    // logging began.
    app.SetDisplayHostName("headless");
    ASSERT_TRUE(Start({L"/log"}));
    OFLOG_WARN(DCM_dcmdataLogger, "toolkit warning " << 7);
    // Closed before the file is read, so that what was logged is in the file.
    eventlog::TheLogger().Close();
    const std::string text = ReadWholeFile(LogFileOfTheDataFolder());
    const std::size_t start = text.find("starting log...");
    ASSERT_NE(start, std::string::npos) << text;
    // Only the line's stamp and level stand before it.
    EXPECT_EQ(text.find('\n'), text.find('\n', start)) << text;
    EXPECT_NE(text.find("display host: headless"), std::string::npos) << text;
    EXPECT_NE(text.find("WARNING: toolkit warning 7"), std::string::npos) << text;
}

TEST_F(ApplicationStartup, AFrameThatCannotBeLoadedEndsTheProgramWithCodeZeroAndNoMessage)
{
    RegisterMainFrameMaker([]() -> CFrameWnd* { return new CUnloadableMainFrame; });
    // Run in a child because this start ends the process itself. The fork copies the maker
    // registered above. If Start returned instead, the child would exit with 7, so a code of 0
    // shows that the program made the exit.
    const apptest::ChildEnd end = apptest::RunInChild([this] { Start({}); });
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_EQ(end.errorOutput, "");
}

TEST_F(ApplicationStartup, TheStudyNamedToOpenIsChosenWhenTheInitialOpenArrives)
{
    const std::string mr = "1.3.6.1.4.1.5962.1.2.4.20040826185059.5457";
    {
        // The study is stored before the program starts. The inner block releases this test's
        // references to the store and the object before InitInstance runs.
        const utility::intrusive_ptr<LocalStudies::Studies> store = Global_C::Instance().GetLocalStudies();
        ASSERT_TRUE(store->Open(nullptr));
        utility::intrusive_ptr<LocalStudies::DicomObject> object(new LocalStudies::DicomObject(store));
        ASSERT_TRUE(object->CreateFromFile(storetest::kSamples / "MR_small.dcm", false));
        ASSERT_TRUE(store->AddObject(object, 1, 0));
    }
    // Widening character by character is enough, because the identifier holds only digits and
    // dots.
    ASSERT_TRUE(Start({L"/openstudy", std::wstring(mr.begin(), mr.end())}));
    MSG message;
    // Serves the whole queue of the thread, not just the commands, and dispatches each message so
    // that the posted command reaches OnCommand.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    EXPECT_EQ(g_frame.commands, std::vector<WORD>{ID_INITIAL_OPEN_STUDY});
    EXPECT_EQ(g_frame.studyAtInitialOpen, mr);
}

// What the frames' look change found when the start-up called it.
struct LookChangeRecord {
    // The fields start at values that fail the checks: no call, zero limits, the wrong module, an
    // existing state. A change that is never called therefore cannot pass as a good one.
    int calls = 0;
    int look = 0;
    std::uint64_t sourcesLimit = 0;
    std::uint64_t processingLimit = 0;
    std::uint64_t displayedLimit = 0;
    bool languageIsTheResourceModule = false;
    bool stateExisted = true;
};
LookChangeRecord g_lookChange;

TEST_F(ApplicationStartup, TheBudgetsAndTheLanguageAreInPlaceBeforeTheLookAndTheState)
{
    using ManagedMemory::Pool;
    using ManagedMemory::PoolReference;
    // Starts from budgets of zero, so that limits above zero inside the callback can only come
    // from the start-up.
    ImageData::SetMemoryBudgets(0, 0, 0);
    g_lookChange = {};
    RegisterThreadLookChange([](int look) {
        ++g_lookChange.calls;
        g_lookChange.look = look;
        g_lookChange.sourcesLimit = Pool::Get(PoolReference::Sources).limit.load();
        g_lookChange.processingLimit = Pool::Get(PoolReference::Processing).limit.load();
        g_lookChange.displayedLimit = Pool::Get(PoolReference::Displayed).limit.load();
        // The null check matters: without it, two missing modules would compare equal and count as
        // a match.
        g_lookChange.languageIsTheResourceModule =
            GetLanguageModule() != nullptr && GetLanguageModule() == AfxGetResourceHandle();
        // Existing() only looks, so asking here does not bring the state into being and disturb
        // the order under test.
        g_lookChange.stateExisted = Global_C::Existing() != nullptr;
        // The registered change takes the place of the usual one, so it still applies the look
        // itself.
        ApplyVisualLook(look);
    });
    const BOOL started = Start({});
    // Taken back before the result is asserted, because a failed ASSERT leaves the test at once
    // and would leave the callback registered.
    RegisterThreadLookChange(nullptr);
    ASSERT_TRUE(started);
    // The frames' registered change is the one the start-up calls, once, with the thread's look.
    EXPECT_EQ(g_lookChange.calls, 1);
    EXPECT_EQ(g_lookChange.look, CQuenryApp::GetThreadLook());
    EXPECT_GT(g_lookChange.sourcesLimit, 0u);
    EXPECT_GT(g_lookChange.processingLimit, 0u);
    EXPECT_GT(g_lookChange.displayedLimit, 0u);
    EXPECT_TRUE(g_lookChange.languageIsTheResourceModule);
    EXPECT_FALSE(g_lookChange.stateExisted);
    EXPECT_NE(Global_C::Existing(), nullptr);
}

// Records the first argument of each study-content notification and the thread it reached.
class StudyContentReceiver final : public CNotificationTarget {
public:
    const NotificationMap& GetNotificationMap() const override { return kMap; }

    std::vector<UINT_PTR> reasons;
    std::vector<DWORD> threads;

private:
    // Must stand before kEntries: the initializer of a static member sees only the members
    // declared above it.
    void OnStudyContentChanged(UINT_PTR first, UINT_PTR)
    {
        reasons.push_back(first);
        threads.push_back(GetCurrentThreadId());
    }
    static constexpr NotificationMapEntry kEntries[] = {
        NotificationEntry<&StudyContentReceiver::OnStudyContentChanged>(Global_C::kStudyContentChanged),
        kEndOfNotificationMap};
    // Chained to the root map of the base class; the entry list ends with kEndOfNotificationMap.
    static inline const NotificationMap kMap{&CNotificationTarget::RootNotificationMap(), kEntries};
};

TEST_F(ApplicationStartup, ClosingThreeOpenStudiesReachesTheMainThreadsReceiverThroughTheApplicationsManager)
{
    // Closing the studies may ask for a progress window; this maker supplies one that needs no
    // display.
    CProgressDlg::RegisterMaker([](const std::wstring& caption, CWorkerThread& worker, bool cancellable, HWND parent) {
        return std::make_unique<HeadlessProgressDlg>(caption, worker, cancellable, parent);
    });
    ASSERT_TRUE(Start({}));
    Global_C& state = Global_C::Instance();
    const utility::intrusive_ptr<LocalStudies::Studies> store = state.GetLocalStudies();
    ASSERT_TRUE(store->Open(nullptr));
    const std::string third = "1.2.826.0.1.3680043.8.498.38.1";
    // A copy of the CT sample with new identifiers at all three levels, the series ending in ".1"
    // and the object in ".1.1". With the old study identifier it would join the CT study and the
    // store would hold two studies instead of three.
    const fs::path copy = storetest::MakeVariant(storetest::kSamples / "CT_small.dcm", m_folder / "third.dcm",
                                                 {{DCM_StudyInstanceUID, third},
                                                  {DCM_SeriesInstanceUID, third + ".1"},
                                                  {DCM_SOPInstanceUID, third + ".1.1"}});
    ASSERT_FALSE(copy.empty());
    for (const fs::path& file : {storetest::kSamples / "CT_small.dcm", storetest::kSamples / "MR_small.dcm", copy}) {
        utility::intrusive_ptr<LocalStudies::DicomObject> object(new LocalStudies::DicomObject(store));
        ASSERT_TRUE(object->CreateFromFile(file, false)) << file;
        ASSERT_TRUE(store->AddObject(object, 1, 0)) << file;
    }
    std::vector<STUDY> records;
    ASSERT_TRUE(store->FindStudies(records, StudyQuery{}, nullptr));
    ASSERT_EQ(records.size(), 3u);
    for (const STUDY& record : records)
        ASSERT_TRUE(state.GetOpenStudies().OpenStudy(record, false));

    // Registered with the manager the start-up installed, on this (the interface) thread.
    StudyContentReceiver receiver;
    // No ASSERT stands between this and Unregister, so the local receiver is removed on every path
    // before it goes out of scope.
    app.GetNotificationManager().Register(receiver);
    EXPECT_TRUE(state.CloseAllStudies(nullptr, 0, false));
    EXPECT_TRUE(qvtest::PumpUntil([&] { return receiver.reasons.size() >= 3; }));
    // The wait above ends at three notifications; serving the rest lets a surplus one arrive and
    // fail the comparison below.
    qvtest::PumpQueued();
    app.GetNotificationManager().Unregister(receiver);
    CProgressDlg::RegisterMaker(nullptr);
    EXPECT_EQ(receiver.reasons, (std::vector<UINT_PTR>{5, 5, 5}));
    // The expected list takes its length from the received reasons, so this check is about the
    // thread alone; the number of notifications is settled by the line above.
    EXPECT_EQ(receiver.threads, std::vector<DWORD>(receiver.reasons.size(), GetCurrentThreadId()));
}

// A monitor list that notes its calls, and whether the main frame existed at each.
std::vector<std::string> g_monitorCalls;

class RecordingMonitors final : public state::Monitors {
public:
    void Load() override { Note("load"); }
    void Refresh() override { Note("refresh"); }

private:
    static void Note(const char* call)
    {
        // LoadFrame notes the load before it does anything else, so a call made later gets the
        // suffix. A late refresh would read "refresh after the frame" and no longer match the
        // expected "refresh".
        g_monitorCalls.push_back(std::string(call) + (g_frame.loads.empty() ? "" : " after the frame"));
    }
};

TEST_F(ApplicationStartup, TheMonitorsAreLoadedThenRefreshedBeforeTheMainFrame)
{
    g_monitorCalls.clear();
    // Registered before the start, because the state asks for its monitors while the start-up is
    // building it.
    state::MemberMaker<state::Monitors>::Register([] { return std::make_unique<RecordingMonitors>(); });
    const BOOL started = Start({});
    state::MemberMaker<state::Monitors>::Register(nullptr);
    ASSERT_TRUE(started);
    EXPECT_EQ(g_monitorCalls, (std::vector<std::string>{"load", "refresh"}));
}

}

// The kit's thread count follows the stored setting once the caches are reset; the setting can
// lower the count but never below one thread.
TEST_F(ApplicationStartup, TheStoredTwoThreadsReachTheImagingKit)
{
    ASSERT_TRUE(Profile::WriteRegistryInt(L"Settings", L"NumberOfIppThreads", 2));
    ASSERT_TRUE(Start({}));
    // With 8 physical cores the expected count is 2, with a single core it is 1, and a reported
    // count of 0 is raised to 1 by the check below.
    const int cores = static_cast<int>(std::min<std::uint64_t>(GetPhysicalCoreCount(), 2));
    EXPECT_EQ(GetImagingThreadCount(), std::max(cores, 1));
}

TEST_F(ApplicationStartup, AStoredZeroLeavesTheImagingKitOneThread)
{
    // Set to 3 beforehand, so that the 1 found afterwards shows that the start-up changed the
    // count.
    SetImagingThreadCount(3);
    ASSERT_TRUE(Profile::WriteRegistryInt(L"Settings", L"NumberOfIppThreads", 0));
    ASSERT_TRUE(Start({}));
    EXPECT_EQ(GetImagingThreadCount(), 1);
}
