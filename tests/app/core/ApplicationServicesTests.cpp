/*
 * Checks the services that the application object and its free functions offer to other code:
 * profile values, looks, frame lookups, broadcasts to windows, open studies and a few helpers. The
 * tests replace the collaborators through the Register functions and point m_pMainWnd at a frame
 * of their own, so these process-wide pointers have to be reset before the local objects behind
 * them go. The frame notes the messages that reach it together with the receiving thread, while a
 * second window on its own thread counts them in atomics. Settings are written to the registry and
 * then read back through a cache, which has to be reset after a direct write.
 */
#include "tests/app/core/AppTestSupport.h"
#include "tests/WindowClassOnce.h"

#include "app/core/CurrentUserName.h"
#include "app/core/DialogFramework.h"
#include "app/core/OpenStudies.h"
#include "dicom/STUDY.h"
#include "studies/CQueueManager.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "app/core/ThreadWindows.h"
#include "platform/base/SystemInfo.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/registry/Registry.h"
#include "platform/resources/Accelerators.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "settings/DisplayServices.h"
#include "settings/FrameKeys.h"
#include "settings/GeneralTextSettings.h"
#include "settings/MammographyDisplaySettings.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "settings/WindowPlacement.h"
#include "studies/ApplicationFrames.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace {

using apptest::TheApplication;

// Gives each test an empty settings tree and no registered collaborators. TearDown also runs after
// a failed assertion, so it clears a main window pointer that would otherwise point at a frame of
// the finished test.
class ApplicationServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        TheApplication();
        // The tree is deleted before the cache is reset; the other way round, a read in between
        // could bring old values back into the cache.
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
        Settings::ResetCache();
    }
    void TearDown() override
    {
        TheApplication().m_pMainWnd = nullptr;
        RegisterMammoThreadQuery(nullptr);
        RegisterTouchScreenWindowLookup(nullptr);
        RegisterThemeInstaller(nullptr);
        Settings::ResetCache();
    }
};

// A frame window of one kind, as the frames of the program will be.
class StandInFrame : public CWnd, public Settings::IFrameWindow, public virtual ::IFrameWindow {
public:
    explicit StandInFrame(FrameClass kind) : m_kind(kind) {}
    FrameClass GetFrameClass() const override { return m_kind; }
    // Runs the work at once on the calling thread, without a switch to the thread of the window.
    void RunInFrameThread(const std::function<void()>& work) override { work(); }
    HWND GetSafeHwnd() override { return m_hWnd; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Notes the two messages that the broadcasts use and still passes everything on to the
        // base class. The thread id shows on which thread the window procedure ran.
        if (message == WM_APPLICATION_LOOK_CHANGED || message == WM_COMMAND)
            received.push_back({message, wParam, GetCurrentThreadId()});
        return CWnd::WindowProc(message, wParam, lParam);
    }

    struct Received {
        UINT message;
        WPARAM wParam;
        DWORD thread;
    };
    std::vector<Received> received;

private:
    FrameClass m_kind;
};

TEST_F(ApplicationServices, TheSettingsStoreIsBoundToTheApplication)
{
    ASSERT_NE(Profile::GetApp(), nullptr);
    // The application has several base classes, so the expected pointer is converted to the
    // interface before the two are compared.
    EXPECT_EQ(Profile::GetApp(), static_cast<Profile::IApplication*>(&TheApplication()));
    // The profile name ends in the major version: with a major version of 3 it would be "Quenry
    // Vada\3". Settings of different major versions thus lie under different keys.
    EXPECT_EQ(Profile::GetApp()->GetProfileName(), L"Quenry Vada\\" + std::to_wstring(QV_EXPECTED_MAJOR));
    // The build marks itself as pre-release exactly when it is a debug build.
    EXPECT_EQ(Profile::IsPreReleaseBuild(), QV_EXPECTED_DEBUG_FLAG != 0);

    // Of the numbers 0 to 6, the looks 1, 2, 3 and 5 are offered; 0, 4 and 6 are not.
    for (int look = 0; look <= 6; ++look)
        EXPECT_EQ(Settings::OffersLook(look), look == 1 || look == 2 || look == 3 || look == 5) << look;

    StandInFrame frame(Settings::IFrameWindow::FrameClass::Mammo);
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"Mammo", WS_POPUP, RECT{0, 0, 200, 100}, nullptr, 0));
    // A plain window without a frame object behind it. It has no frame role of its own, but the
    // search for the top-level frame climbs from it to its parent.
    const HWND child = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvPlainChild", &DefWindowProcW), L"", WS_CHILD, 0, 0, 10, 10, frame.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    TheApplication().m_pMainWnd = &frame;
    // No window is given here, and the key still names the Mammo frame that was just made the main
    // window.
    EXPECT_EQ(Settings::GetWindowPositionsKey(nullptr), L"Windows\\Mammo\\Positions");
    EXPECT_EQ(Settings::GetWindowRole(frame.m_hWnd).frame, static_cast<Settings::IFrameWindow*>(&frame));
    EXPECT_EQ(Settings::GetWindowRole(child).frame, nullptr);
    EXPECT_EQ(Settings::FindTopLevelFrame(child), static_cast<Settings::IFrameWindow*>(&frame));
    EXPECT_FALSE(Settings::GetWindowRole(frame.m_hWnd).flatDialog);
    // This is the global IFrameWindow, a different interface from the one in Settings with the
    // same name; the frame implements both, so each comparison casts to the one it means.
    EXPECT_EQ(GetThreadFrameWnd(), static_cast<::IFrameWindow*>(&frame));
    EXPECT_EQ(TheApplication().GetMainGenericFrame(), static_cast<::IFrameWindow*>(&frame));
    EXPECT_EQ(TheApplication().GetMainFrame(), nullptr);   // a frame, but not the main frame
    TheApplication().m_pMainWnd = nullptr;
    EXPECT_EQ(GetThreadFrameWnd(), nullptr);
    frame.DestroyWindow();

    // The scale belongs to the whole process, so it is put back afterwards. At 1.5 a length of 100
    // becomes 150.
    const double scale = GetGlobalData().GetInterfaceScale();
    GetGlobalData().SetInterfaceScale(1.5);
    EXPECT_EQ(Settings::ScaleByDisplay(100), 150);
    GetGlobalData().SetInterfaceScale(scale);
}

// A main frame as the frames make it: a frame that is also the main frame, both sharing the one
// frame interface.
class StandInMainFrame final : public StandInFrame, public IMainFrame {
public:
    StandInMainFrame() : StandInFrame(Settings::IFrameWindow::FrameClass::Mammo) {}
    void RunInFrameThread(const std::function<void()>& work) override { work(); }
    HWND GetSafeHwnd() override { return m_hWnd; }
    void RememberOpenSeries() override {}
    void RememberOpenSeriesInBackground() override {}
    void SetBackgroundLoading(bool) override {}
    void PrepareToCloseStudy(const std::string&) override {}
    // The queue manager is a member of the frame, so the reference is valid as long as the frame
    // lives.
    CQueueManager& GetQueueManager() override { return m_queueManager; }

private:
    CQueueManager m_queueManager;
};

// No window is created here: the lookups work on the object that m_pMainWnd points to, not on a
// window handle. The frame of the earlier test gave null for GetMainFrame, as it does not
// implement IMainFrame.
TEST_F(ApplicationServices, TheMainFrameIsTheFrameOfItsThreadAndTheMainGenericFrame)
{
    StandInMainFrame frame;
    TheApplication().m_pMainWnd = &frame;
    ASSERT_NE(GetThreadFrameWnd(), nullptr);
    // The frame interface is a virtual base, and C++ allows no static_cast from a virtual base
    // down to the derived class, so the way back has to be a dynamic_cast.
    EXPECT_EQ(dynamic_cast<StandInMainFrame*>(GetThreadFrameWnd()), &frame);
    ASSERT_NE(TheApplication().GetMainGenericFrame(), nullptr);
    EXPECT_EQ(dynamic_cast<StandInMainFrame*>(TheApplication().GetMainGenericFrame()), &frame);
    EXPECT_EQ(TheApplication().GetMainFrame(), static_cast<IMainFrame*>(&frame));
    TheApplication().m_pMainWnd = nullptr;
}

TEST_F(ApplicationServices, ProfileReadersTakeValuesOfAnyType)
{
    CQuenryApp& application = TheApplication();
    Profile::WriteString(L"Settings", L"Text", L"words");
    Profile::WriteInt(L"Settings", L"Number", 0x42);
    EXPECT_EQ(application.GetProfileStringW(L"Settings", L"Text", L"x"), L"words");
    // The stored number is read as text without conversion: 0x42 is held as the bytes 42 00 00 00,
    // which as 16-bit characters are "B" and a terminator. The result is neither "66" nor the
    // default.
    EXPECT_EQ(application.GetProfileStringW(L"Settings", L"Number", L"x"), L"B");
    EXPECT_EQ(application.GetProfileStringW(L"Settings", L"Missing", L"x"), L"x");
    EXPECT_EQ(application.GetProfileStringW(L"Nowhere", L"Missing"), L"");

    const BYTE bytes[] = {1, 0, 3};
    Profile::WriteBinary(L"Settings", L"Bytes", bytes, sizeof bytes);
    // Starts with other content, to show that a successful read replaces the vector and does not
    // append to it.
    std::vector<BYTE> data{9};
    EXPECT_TRUE(application.GetProfileBinary(L"Settings", L"Bytes", data));
    EXPECT_EQ(data, std::vector<BYTE>(std::begin(bytes), std::end(bytes)));
    EXPECT_TRUE(application.GetProfileBinary(L"Settings", L"Number", data));
    EXPECT_EQ(data, (std::vector<BYTE>{0x42, 0, 0, 0}));
    // A missing value returns false and also empties the vector, so the bytes of the read before
    // do not remain in it.
    EXPECT_FALSE(application.GetProfileBinary(L"Settings", L"Missing", data));
    EXPECT_TRUE(data.empty());
}

TEST_F(ApplicationServices, LooksAndTheirNames)
{
    // The same stored name gives two results: look 4, which bears this name, is not offered, so
    // the application look becomes 1 and the mammography look becomes 5.
    Profile::WriteString(L"Settings", L"ApplicationLook", L"Obsidian");
    Profile::WriteString(L"Settings", L"MammoLook", L"Obsidian");
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetApplicationLook(), 1);
    EXPECT_EQ(Settings::GetMammoLook(), 5);

    // The order of the list counts too: 5 comes directly after 1.
    const std::vector<int> available(CQuenryApp::GetAvailableLooks().begin(), CQuenryApp::GetAvailableLooks().end());
    EXPECT_EQ(available, (std::vector<int>{1, 5, 2, 3}));

    // Numbers outside the named looks, here 0 and 6, give the name of look 1. Look 4 still has its
    // name although it is not offered.
    const struct {
        int look;
        const wchar_t* name;
    } names[] = {{0, L"Blue"}, {1, L"Blue"}, {2, L"Silver"}, {3, L"Aqua"}, {4, L"Obsidian"}, {5, L"Dark"}, {6, L"Blue"}};
    for (const auto& test : names)
        EXPECT_EQ(CQuenryApp::GetLookName(test.look), test.name) << test.look;

    // A mammography thread takes the mammography look.
    Profile::WriteString(L"Settings", L"ApplicationLook", L"Silver");
    Settings::ResetCache();
    EXPECT_EQ(CQuenryApp::GetThreadLook(), 2);
    // The query now answers true for the calling thread, so the application look 2 is passed over
    // for the mammography look, which the "Obsidian" stored above makes 5.
    RegisterMammoThreadQuery([] { return true; });
    EXPECT_EQ(CQuenryApp::GetThreadLook(), 5);
}

// Keeps the looks in the order of their installation; the last one decides whether the manager is
// dark. The test for an empty list comes first, as back() on an empty vector is undefined.
class RecordingThemes final : public IThemeInstaller {
public:
    void InstallTheme(int look) override { installed.push_back(look); }
    bool IsDarkVisualManager() override { return !installed.empty() && installed.back() == 5; }
    std::vector<int> installed;
};

// The current look is remembered by thread. The first thread asks for 3, 3, 5 and installs 3 and
// 5; the second asks for 3 and installs it again, as it has no look yet. Both threads are joined
// before the list is read, so it needs no lock.
TEST_F(ApplicationServices, ALookIsInstalledOncePerThread)
{
    RecordingThemes themes;
    RegisterThemeInstaller(&themes);
    // On fresh threads, so that no earlier test's look is current.
    std::thread([] {
        ApplyVisualLook(3);
        ApplyVisualLook(3);
        ApplyVisualLook(5);
    }).join();
    EXPECT_EQ(themes.installed, (std::vector<int>{3, 5}));
    EXPECT_TRUE(IsDarkVisualManager());
    std::thread([] { ApplyVisualLook(3); }).join();
    EXPECT_EQ(themes.installed, (std::vector<int>{3, 5, 3}));
    EXPECT_FALSE(IsDarkVisualManager());
    RegisterThemeInstaller(nullptr);
    // With no installer registered the answer is false.
    EXPECT_FALSE(IsDarkVisualManager());
}

// The touch-screen thread: its own window and message loop.
std::atomic<DWORD> g_touchThreadReceived{0};
std::atomic<int> g_touchLookMessages{0};
std::atomic<int> g_touchCommands{0};
// Written by the touch-screen thread and read by the lookup on the thread that sends, hence
// atomic. It is null while that thread has no window.
std::atomic<HWND> g_touchWindow{nullptr};

// Runs on the thread that created the window, so the id stored here tells whether a message was
// handled there or on the sender's thread.
LRESULT TouchWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APPLICATION_LOOK_CHANGED) {
        g_touchThreadReceived = GetCurrentThreadId();
        ++g_touchLookMessages;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == ID_INVALIDATE_WORKING_AREAS)
        ++g_touchCommands;
    return DefWindowProcW(window, message, wParam, lParam);
}

// The constructor returns after the window exists, and the destructor ends the loop and joins, so
// the window lives no longer than the object.
class TouchScreenThread {
public:
    TouchScreenThread()
    {
        std::promise<DWORD> started;
        auto ready = started.get_future();
        m_thread = std::thread([&started] {
            // The window is created before the promise is fulfilled, so the lookup finds it as
            // soon as the constructor is done. It also gives the thread a message queue, which
            // PostThreadMessageW in the destructor depends on.
            g_touchWindow = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvTouchStandIn", &TouchWindowProcedure), L"",
                                            WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
            started.set_value(GetCurrentThreadId());
            MSG message{};
            // Messages sent from another thread are handled inside GetMessageW. WM_QUIT makes it
            // return 0, which ends the loop.
            while (GetMessageW(&message, nullptr, 0, 0) > 0)
                DispatchMessageW(&message);
            // A window can be destroyed by its own thread alone, so this happens here after the
            // loop. The exchange clears the shared handle first.
            DestroyWindow(g_touchWindow.exchange(nullptr));
        });
        // Waits for the thread. The promise is a local that the thread uses by reference, so the
        // constructor must not return before the value is set.
        m_id = ready.get();
    }
    ~TouchScreenThread()
    {
        PostThreadMessageW(m_id, WM_QUIT, 0, 0);
        m_thread.join();
    }
    DWORD Id() const { return m_id; }

private:
    std::thread m_thread;
    DWORD m_id = 0;
};

TEST_F(ApplicationServices, LookChangesAndRedrawsReachTheMainAndTouchScreenWindows)
{
    StandInFrame frame(Settings::IFrameWindow::FrameClass::Main);
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"Main", WS_POPUP, RECT{0, 0, 200, 100}, nullptr, 0));
    TheApplication().m_pMainWnd = &frame;
    g_touchLookMessages = 0;
    g_touchCommands = 0;

    // Without a touch-screen thread only the main window hears of it.
    TheApplication().SetApplicationLook(3);
    EXPECT_EQ(Settings::GetApplicationLook(), 3);
    ASSERT_EQ(frame.received.size(), 1u);
    // The message is compared by number, so a changed value of the constant is noticed here.
    EXPECT_EQ(frame.received[0].message, 1056u);
    EXPECT_EQ(frame.received[0].thread, GetCurrentThreadId());

    {
        TouchScreenThread touch;
        RegisterTouchScreenWindowLookup([] { return g_touchWindow.load(); });
        TheApplication().SetApplicationLook(2);
        EXPECT_EQ(Profile::ReadString(L"Settings", L"ApplicationLook", L""), L"Silver");
        EXPECT_EQ(frame.received.size(), 2u);
        // Sent, not posted: the window had it before the call returned, on its own thread.
        EXPECT_EQ(g_touchLookMessages.load(), 1);
        EXPECT_EQ(g_touchThreadReceived.load(), touch.Id());

        // Emptied so that the count for the redraw command starts from zero again.
        frame.received.clear();
        TheApplication().InvalidateWorkingAreas();
        ASSERT_EQ(frame.received.size(), 1u);
        EXPECT_EQ(frame.received[0].message, static_cast<UINT>(WM_COMMAND));
        EXPECT_EQ(LOWORD(frame.received[0].wParam), ID_INVALIDATE_WORKING_AREAS);
        // Read directly after the call without waiting, so the command too must have been handled
        // by the other thread before InvalidateWorkingAreas returned.
        EXPECT_EQ(g_touchCommands.load(), 1);
        // Taken back before the block ends and the thread with its window goes.
        RegisterTouchScreenWindowLookup(nullptr);
    }
    TheApplication().m_pMainWnd = nullptr;
    frame.DestroyWindow();
}

// The open studies of a container of the test's own.
class OwnStudies final : public IOpenStudies {
public:
    bool HasOpenStudies() override { return container.GetStudies()->size() != 0; }
    StudiesContainer_C* GetStudiesContainer() override { return &container; }
    StudiesContainer_C container;
};

TEST_F(ApplicationServices, OpenStudiesAndTheirSeries)
{
    // The registration holds for the whole process, so the one found here is put back at the end.
    // Without any registration there are neither open studies nor a current one.
    IOpenStudies* before = GetOpenStudies();
    RegisterOpenStudies(nullptr);
    EXPECT_FALSE(CQuenryApp::HasOpenStudies(true));
    EXPECT_FALSE(CQuenryApp::HasCurrentStudy());

    OwnStudies studies;
    RegisterOpenStudies(&studies);
    EXPECT_FALSE(CQuenryApp::HasOpenStudies(true));
    STUDY record;
    record.studyInstanceUID = "1.2.826.0.1.3680043.10.511.51";
    ASSERT_TRUE(studies.container.OpenStudy(record, false));
    // A study without any series yet.
    EXPECT_TRUE(CQuenryApp::HasOpenStudies(true));
    EXPECT_TRUE(CQuenryApp::HasCurrentStudy());
    // The argument tells whether studies without series count: the one study opened here has none,
    // so true finds it and false does not.
    EXPECT_FALSE(CQuenryApp::HasOpenStudies(false));
    studies.container.RemoveAllStudies();
    EXPECT_FALSE(CQuenryApp::HasOpenStudies(true));
    RegisterOpenStudies(before);
}

TEST_F(ApplicationServices, SmallUtilities)
{
    EXPECT_EQ(GetWindowsVersion(), 0x000A0000u);
    const std::wstring folder = GetModuleFolder();
    ASSERT_FALSE(folder.empty());
    // The folder is absolute and ends in a slash, so a file name can be appended to it directly.
    EXPECT_EQ(folder.back(), L'/');
    EXPECT_EQ(folder.front(), L'/');

    // A window counts as shown when there is an object, a window behind it and that window is
    // visible; the steps here add one of these at a time.
    EXPECT_FALSE(IsWindowShown(nullptr));
    CWnd window;
    EXPECT_FALSE(IsWindowShown(&window));
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    EXPECT_FALSE(IsWindowShown(&window));
    window.ShowWindow(SW_SHOW);
    EXPECT_TRUE(IsWindowShown(&window));
    window.DestroyWindow();

    EXPECT_EQ(CQuenryApp::GetCurrentUserName(), GetCurrentUserName());
    EXPECT_EQ(CQuenryApp::GetActive3DView(), nullptr);
}

}
