// The application's shut-down: the order of its releases and the end of the process.
#include "tests/app/FreshUserFolders.h"
#include "tests/app/core/AppTestSupport.h"
#include "tests/app/core/ChildProcess.h"

#include "app/core/CineThreads.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "platform/window/MessageFunctions.h"
#include "settings/TempFileRegistry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Writes its file when it is destroyed.
class MarkerOnDestruction {
public:
    // The file is the evidence: it exists after the process has ended if the destructor ran.
    // Copying is deleted, as a copy would write the file too when it went.
    explicit MarkerOnDestruction(fs::path file) : m_file(std::move(file)) {}
    ~MarkerOnDestruction() { std::ofstream(m_file) << "destroyed"; }
    MarkerOnDestruction(const MarkerOnDestruction&) = delete;
    MarkerOnDestruction& operator=(const MarkerOnDestruction&) = delete;

private:
    fs::path m_file;
};

class ApplicationShutdown : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = apptest::UseFreshUserFolders("shutdown");
        ASSERT_FALSE(m_folder.empty());
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
};

TEST_F(ApplicationShutdown, TheProcessEndsWithTheQuitCodeWithoutStaticDestructorsOrTemporaryFiles)
{
    const fs::path marker = m_folder / "marker";
    const fs::path temporary = m_folder / "temporary.dcm";
    std::ofstream(temporary) << "temporary";
    // Registered before the child is started, so the child has the entry and must delete the file
    // as it ends.
    Profile::RegisterTempFile(temporary.wstring().c_str());
    const apptest::ChildEnd end = apptest::RunInChild([&] {
        // A static object is destroyed in a normal exit but not when the process ends directly, so
        // a missing marker proves the direct end.
        static MarkerOnDestruction destroyed(marker);
        StartupSwitches automation;
        automation.automation = true;
        apptest::TheApplication().SetStartupSwitches(automation);
        // The quit message waits in the queue before Run begins, so the loop ends at once with
        // code 5. The code 3 below would show that Run had returned.
        PostQuitMessage(5);
        apptest::TheApplication().Run();
        // Not reached: a normal end would run the static destructors.
        std::exit(3);
    });
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.exitCode, 5) << end.errorOutput;
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_FALSE(fs::exists(marker));
}

// A cine thread that notes whether the application state still existed when it was stopped.
struct CineStops {
    int stopped = 0;
    int stoppedWithTheState = 0;
};
CineStops g_stops;

// One body for both thread interfaces. No thread is started: creation just reports success, and
// Quit counts the stop instead of ending anything.
template <class Base>
class RecordingCineThread : public Base {
public:
    BOOL CreateThread() override { return TRUE; }
    BOOL SetThreadPriority(int) override { return TRUE; }
    void Quit() override
    {
        ++g_stops.stopped;
        // Existing() is used because Instance() would create the state, and the check would then
        // be true in any case.
        if (Global_C::Existing() != nullptr)
            ++g_stops.stoppedWithTheState;
    }
};

class RecordingCine final : public RecordingCineThread<ICineThread> {
public:
    void AddView(CImageView*) override {}
    void RemoveView(CImageView*) override {}
    void StartTimer() override {}
    void StopTimer() override {}
    std::uint64_t GetClock() override { return 0; }
};

class RecordingCineDraw final : public RecordingCineThread<ICineDrawThread> {
public:
    BOOL PostThreadMessageW(UINT, WPARAM, LPARAM) override { return TRUE; }
    void AddView(CWnd*) override {}
    void RemoveView(CWnd*) override {}
};

TEST_F(ApplicationShutdown, RunningCineThreadsStopBeforeTheStateGoesAndTheManagerGoesLast)
{
    CQuenryApp& app = apptest::TheApplication();
    // The makers must be registered before the getters below ask for the threads.
    RegisterCineThreadMakers([]() -> std::unique_ptr<ICineThread> { return std::make_unique<RecordingCine>(); },
                             []() -> std::unique_ptr<ICineDrawThread> { return std::make_unique<RecordingCineDraw>(); });
    NotificationManagerHolder::Get().BindCurrentThread();
    // Creates the state, so that there is something to outlive the threads; without it the second
    // count would stay 0.
    Global_C::Instance();
    ASSERT_NE(app.GetCineThread(), nullptr);
    ASSERT_NE(app.GetCineDrawThread(), nullptr);
    app.ShutDown();
    // Two stops, one for the cine thread and one for the draw thread, and the state was there for
    // both. Afterwards neither the state nor the notification manager is left.
    EXPECT_EQ(g_stops.stopped, 2);
    EXPECT_EQ(g_stops.stoppedWithTheState, 2);
    EXPECT_EQ(Global_C::Existing(), nullptr);
    EXPECT_EQ(NotificationManagerHolder::Existing(), nullptr);
    RegisterCineThreadMakers(nullptr, nullptr);
}

// Notes, as it is deleted, whether the process's notification manager still exists and still
// calls it for its code.
class ReceiverOfTheEnd final : public CNotificationTarget {
public:
    // Static, because the results are read after the receiver itself has been deleted.
    static inline int s_calls = 0;
    static inline bool s_managerAtDeletion = false;
    static inline bool s_reachedAtDeletion = false;

    ~ReceiverOfTheEnd() override
    {
        CNotificationManager* manager = NotificationManagerHolder::Existing();
        s_managerAtDeletion = manager != nullptr;
        // The test has already sent once, so a call is recognised by the growth of the counter,
        // here from 1 to 2, and not by its being above zero.
        const int before = s_calls;
        if (manager != nullptr)
            manager->Send(kCode);
        s_reachedAtDeletion = s_calls > before;
        // Comes after the send, as an unregistered receiver would no longer be reached. It keeps
        // the manager from holding a pointer to a deleted object.
        if (manager != nullptr)
            manager->Unregister(*this);
    }
    const NotificationMap& GetNotificationMap() const override { return kMap; }

    static constexpr std::uint32_t kCode = 120;

private:
    void OnCode(UINT_PTR, UINT_PTR) { ++s_calls; }
    static constexpr NotificationMapEntry kEntries[] = {NotificationEntry<&ReceiverOfTheEnd::OnCode>(kCode),
                                                         kEndOfNotificationMap};
    static inline const NotificationMap kMap{&CNotificationTarget::RootNotificationMap(), kEntries};
};

TEST_F(ApplicationShutdown, TheNotificationManagerIsDeletedAfterTheMainThreadsReceiver)
{
    // In a child: the process's manager goes.
    const apptest::ChildEnd end = apptest::RunInChild([] {
        CQuenryApp& app = apptest::TheApplication();
        app.GetNotificationManager().BindCurrentThread();
        auto receiver = std::make_unique<ReceiverOfTheEnd>();
        app.GetNotificationManager().Register(*receiver);
        // The application's sends reach it through the same manager.
        app.SendNotification(ReceiverOfTheEnd::kCode);
        const bool sent = ReceiverOfTheEnd::s_calls == 1;
        // Takes over the receiver, which is deleted inside this call; the statics read below are
        // set by then.
        ReleaseNotifications(std::move(receiver));
        const bool managerGone = NotificationManagerHolder::Existing() == nullptr;
        // The parent does not see the statics of the child, so the four results travel as text
        // through the error output, which the parent collects.
        std::fprintf(stderr, "%d %d %d %d", sent ? 1 : 0, ReceiverOfTheEnd::s_managerAtDeletion ? 1 : 0,
                     ReceiverOfTheEnd::s_reachedAtDeletion ? 1 : 0, managerGone ? 1 : 0);
        std::fflush(stderr);
        // Ends the child at once, without static destructors or a flush of the standard streams,
        // hence the explicit flush before it.
        _exit(0);
    });
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.exitCode, 0);
    // Sent once; at its deletion the manager existed and still reached it; the manager went after.
    EXPECT_EQ(end.errorOutput, "1 1 1 1");
}

}
