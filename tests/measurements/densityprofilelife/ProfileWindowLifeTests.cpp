// The lives of a density profile's graph windows: a window on another interface thread without a
// frame is destroyed there before its object goes; a focused one destroyed while the store is
// locked tells its profile nothing and so waits for no lock; a window that went with its owner
// pane leaves no entry whose view the next update would read; the close and the focus of a window
// reach the stored profile while a working copy of it is edited; one window per view; ends that
// are no place on the view and a window that cannot be made open nothing.
#include "tests/measurements/densityprofile/ProfileScene.h"
#include "tests/measurements/densityprofile/StateManager.h"

#include "app/state/Global_C.h"
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/manager/MeasurementContainer.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/MessageFunctions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <latch>
#include <limits>
#include <memory>
#include <thread>

namespace densityprofilelifetest {

using bridgetest::ImagePtr;
using densityprofiletest::MakeProfile;
using densityprofiletest::Profile;
using densityprofiletest::ProfilePtr;
using densityprofiletest::StateManager;

// A child window that notes the thread its destruction runs on.
class DestructionWitness final : public CWnd {
public:
    std::atomic<DWORD> destroyedOn{0};

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DESTROY)
            destroyedOn = ::GetCurrentThreadId();
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The profile's window made again on a second interface thread that has no frame, with a child
// that notes where it is destroyed; the thread serves its messages until released.
class SecondThreadWindow {
public:
    // `prepare` runs on the second thread once the window is made.
    SecondThreadWindow(CMeasurementDensityProfileWnd& window, DWORD style,
                       const std::function<void(HWND)>& prepare = {})
        : m_thread([this, &window, style, prepare] {
              thread = ::GetCurrentThreadId();
              ready = window.CWnd::Create(nullptr, L"Profile", WS_POPUP | style, RECT{0, 0, 200, 145}, nullptr, 0) !=
                          FALSE &&
                      witness.Create(nullptr, L"Witness", WS_CHILD, RECT{0, 0, 10, 10}, &window, 1) != FALSE;
              const HWND handle = window.GetSafeHwnd();
              if (ready && prepare)
                  prepare(handle);
              m_made.count_down();
              qvtest::PumpUntil([this] { return m_released.try_wait(); });
              // A window the profile left behind goes by its handle.
              if (::IsWindow(handle) != FALSE)
                  ::DestroyWindow(handle);
          })
    {
        m_made.wait();
    }
    ~SecondThreadWindow()
    {
        m_released.count_down();
        m_thread.join();
    }
    SecondThreadWindow(const SecondThreadWindow&) = delete;
    SecondThreadWindow& operator=(const SecondThreadWindow&) = delete;

    DestructionWitness witness;
    std::atomic<DWORD> thread{0};
    std::atomic<bool> ready{false};

private:
    std::latch m_made{1};
    std::latch m_released{1};
    std::thread m_thread;
};

// Runs the action on a thread of its own; a run that has not ended in a minute is a deadlock, and
// the program stops with a message rather than hang.
void RunWithWatchdog(const char* what, const std::function<void()>& action)
{
    std::promise<void> ended;
    std::future<void> done = ended.get_future();
    std::thread runner([&] {
        action();
        ended.set_value();
    });
    if (done.wait_for(std::chrono::minutes(1)) != std::future_status::ready) {
        std::fprintf(stderr, "deadlock: %s did not end\n", what);
        std::abort();
    }
    runner.join();
}

class ProfileWindowLife : public densityprofiletest::ProfileScene {
protected:
    // The profile's window on the view, destroyed again so that a test can make it elsewhere.
    CMeasurementDensityProfileWnd* WindowWithoutHandle(Profile& profile, CImageView* view)
    {
        EXPECT_EQ(profile.OpenGraphWindow(view, 0), S_OK);
        CMeasurementDensityProfileWnd* window = profile.FindGraphWindow(view);
        if (window != nullptr && window->GetSafeHwnd() != nullptr)
            window->DestroyWindow();
        return window;
    }
};

TEST_F(ProfileWindowLife, AWindowOnAThreadWithoutAFrameIsDestroyedThereBeforeItsObjectGoes)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    ProfilePtr profile = MakeProfile(view, {10.5, 20.5}, {19.5, 20.5});
    CMeasurementDensityProfileWnd* window = WindowWithoutHandle(*profile, view);
    ASSERT_NE(window, nullptr);
    // No frame anywhere: no application main window either.
    CWinApp application{L"Profile Life Tests"};
    ASSERT_EQ(application.m_pMainWnd, nullptr);
    SecondThreadWindow second(*window, 0);
    ASSERT_TRUE(second.ready.load()) << "the second thread's windows were not made";
    const HWND handle = window->GetSafeHwnd();

    profile.reset();
    EXPECT_FALSE(::IsWindow(handle));
    EXPECT_EQ(second.witness.destroyedOn.load(), second.thread.load());
}

TEST_F(ProfileWindowLife, AFocusedWindowDestroyedWhileTheStoreIsLockedWaitsForNoLock)
{
    const StateManager state;
    CMeasurementManager* store = CMeasurementManager::FromState();
    ASSERT_NE(store, nullptr);
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    const ProfilePtr profile = MakeProfile(view, {10.5, 20.5}, {19.5, 20.5});
    CMeasurementDensityProfileWnd* window = WindowWithoutHandle(*profile, view);
    ASSERT_NE(window, nullptr);
    std::atomic<bool> focused{false};
    SecondThreadWindow second(*window, WS_VISIBLE, [&focused](HWND handle) {
        ::SetFocus(handle);
        focused = ::GetFocus() == handle;
    });
    ASSERT_TRUE(second.ready.load()) << "the second thread's windows were not made";
    ASSERT_TRUE(focused.load()) << "the window on the second thread has no focus";
    const HWND handle = window->GetSafeHwnd();
    // Stored only now, so that the focus it took told no one.
    store->AddMeasurement(profile);
    ASSERT_TRUE(profile->GetContainerMutex());

    // The store's lock is held while the window goes, as the store's refresh of the profiles
    // holds it; the window loses its focus on its way and must not wait for that lock.
    RunWithWatchdog("destroying the window with the store locked", [&] {
        Measurement::WithMeasurementLocked(
            *profile, [](CMeasurement& held) { static_cast<Profile&>(held).CloseGraphWindows(nullptr); });
    });
    EXPECT_FALSE(::IsWindow(handle));
    EXPECT_EQ(second.witness.destroyedOn.load(), second.thread.load());
    EXPECT_TRUE(profile->GetGraphWindows().empty());
}

TEST_F(ProfileWindowLife, AWindowThatWentWithItsPaneLeavesNoEntryBehind)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    CImageView* first = Show(image, 0);
    CImageView* second = Show(image, kCellSize);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const ProfilePtr profile = MakeProfile(first, {10.5, 20.5}, {19.5, 20.5});
    ASSERT_EQ(profile->OpenGraphWindow(first, 0), S_OK);
    ASSERT_EQ(profile->OpenGraphWindow(second, 0), S_OK);
    const HWND firstWindow = profile->FindGraphWindow(first)->GetSafeHwnd();
    CWnd* pane = first->GetPane();
    ASSERT_NE(pane, nullptr);

    // The pane goes with its view; the window it owns goes with it, and no one tells the profile.
    pane->DestroyWindow();
    ASSERT_FALSE(::IsWindow(firstWindow));
    EXPECT_FALSE(profile->HasProfileForView(first));

    // The updates read the live view only.
    EXPECT_TRUE(profile->UpdateValues(second, true, 0));
    profile->RefreshView(second, 0);
    profile->OnViewUpdated(second, 0);
    ASSERT_EQ(profile->GetGraphWindows().size(), 1u);
    EXPECT_EQ(profile->GetGraphWindows().front().view, second);
    EXPECT_EQ(densityprofiletest::SamplesOn(*profile, second).size(), 10u);
}

TEST_F(ProfileWindowLife, CloseAndFocusReachTheStoredProfileWhileAWorkingCopyIsEdited)
{
    const StateManager state;
    CMeasurementManager* store = CMeasurementManager::FromState();
    ASSERT_NE(store, nullptr);
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    const ProfilePtr profile = MakeProfile(view, {10.5, 20.5}, {19.5, 20.5});
    ASSERT_EQ(profile->OpenGraphWindow(view, 0), S_OK);
    CMeasurementDensityProfileWnd* window = profile->FindGraphWindow(view);
    ASSERT_NE(window, nullptr);
    const HWND handle = window->GetSafeHwnd();
    store->AddMeasurement(profile);
    // The stored profile is selected on the view and a copy of it is being changed.
    utility::intrusive_ptr<CMeasurement> copy;
    profile->Clone(copy);
    const std::int32_t key = CMeasurementManager::ViewKeyOf(view);
    store->GetEditState().SetSelected(key, profile, 0);
    store->GetEditState().SetWorkingCopy(key, copy, 0);
    ASSERT_EQ(store->FindMeasurementByUID(profile->GetUID()), copy);
    EXPECT_EQ(store->FindProfileOfWindow(profile->GetUID(), window), profile);

    // The focus repaints the view of the stored profile's entry.
    view->ValidateRect(nullptr);
    ::SetFocus(handle);
    RECT update{};
    EXPECT_NE(::GetUpdateRect(view->GetSafeHwnd(), &update, FALSE), FALSE);

    ::SendMessageW(handle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(handle));
    EXPECT_FALSE(profile->HasProfileForView(view));
    EXPECT_TRUE(profile->GetGraphWindows().empty());
    store->GetEditState().Clear();
}

TEST_F(ProfileWindowLife, AViewKeepsOneWindowTheNewOneReplacingTheOld)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    const ProfilePtr profile = MakeProfile(view, {10.5, 20.5}, {19.5, 20.5});
    ASSERT_EQ(profile->OpenGraphWindow(view, 0), S_OK);
    const HWND old = profile->FindGraphWindow(view)->GetSafeHwnd();
    ASSERT_EQ(profile->OpenGraphWindow(view, 0), S_OK);
    ASSERT_EQ(profile->GetGraphWindows().size(), 1u);
    EXPECT_FALSE(::IsWindow(old));
    EXPECT_NE(profile->FindGraphWindow(view)->GetSafeHwnd(), nullptr);
}

TEST_F(ProfileWindowLife, EndsThatAreNoPlaceOnTheViewOpenNoWindow)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        zolib::Point2 from;
        zolib::Point2 to;
    } cases[] = {
        {"end far outside", {10.5, 20.5}, {1e15, 20.5}},
        {"end far outside upwards", {10.5, 20.5}, {19.5, -1e15}},
        {"start not a number", {kNaN, 20.5}, {19.5, 20.5}},
        {"end not a number", {10.5, 20.5}, {kNaN, 20.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProfilePtr profile = MakeProfile(view, c.from, c.to);
        EXPECT_EQ(profile->OpenGraphWindow(view, 0), E_FAIL);
        EXPECT_TRUE(profile->GetGraphWindows().empty());
    }
}

// Fails the creation of every window while it lives.
LRESULT RefuseCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND)
        return 1;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(ProfileWindowLife, AWindowThatCannotBeMadeOpensNothing)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    const ProfilePtr profile = MakeProfile(view, {10.5, 20.5}, {19.5, 20.5});
    const HHOOK hook = ::SetWindowsHookExW(WH_CBT, &RefuseCreation, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    const HRESULT opened = profile->OpenGraphWindow(view, 0);
    ::UnhookWindowsHookEx(hook);
    EXPECT_EQ(opened, E_FAIL);
    EXPECT_TRUE(profile->GetGraphWindows().empty());
    EXPECT_FALSE(profile->HasProfileForView(view));
}

TEST_F(ProfileWindowLife, TheRefreshKeepsTheCurveOfAVisibleWindowAndClosesAHiddenOne)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    const auto profile = MakeProfile<densityprofiletest::CountingProfile>(view, {10.5, 20.5}, {19.5, 20.5});
    ASSERT_EQ(profile->OpenGraphWindow(view, 0), S_OK);
    CMeasurementDensityProfileWnd* window = profile->FindGraphWindow(view);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->IsWindowVisible(), FALSE);

    profile->calls.clear();
    profile->RefreshView(view, 0);
    EXPECT_EQ(profile->calls, (std::vector<CBaseView*>{view}));
    EXPECT_EQ(profile->FindGraphWindow(view), window);

    // The view stays shown; only its graph window is hidden.
    window->ShowWindow(SW_HIDE);
    ASSERT_NE(view->IsWindowVisible(), FALSE);
    const HWND handle = window->GetSafeHwnd();
    profile->calls.clear();
    profile->RefreshView(view, 0);
    EXPECT_TRUE(profile->calls.empty());
    EXPECT_FALSE(profile->HasProfileForView(view));
    EXPECT_FALSE(::IsWindow(handle));
}

TEST_F(ProfileWindowLife, TheFontsAreMadeWithTheWindowAndKeptAcrossPaints)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    const ProfilePtr profile = MakeProfile(view, {10.5, 20.5}, {19.5, 20.5});
    ASSERT_EQ(profile->OpenGraphWindow(view, 0), S_OK);
    CMeasurementDensityProfileWnd* window = profile->FindGraphWindow(view);
    ASSERT_NE(window, nullptr);
    const HFONT text = window->GetTextFont();
    const HFONT mark = window->GetMarkFont();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(mark, nullptr);
    EXPECT_NE(text, mark);
    for (int paint = 0; paint < 2; ++paint) {
        window->Invalidate(FALSE);
        window->UpdateWindow();
        EXPECT_EQ(window->GetTextFont(), text);
        EXPECT_EQ(window->GetMarkFont(), mark);
    }
}

}
