// The density profile's graph windows per view: two views of one series, one showing a maximum
// slab of 10 mm, each keep their own curve; the store's refresh for one view computes only that
// view; a window that closes itself leaves its profile through the store and the line stays; a
// computation that fails ends its update; a profile destroyed on one interface thread destroys its
// window on the thread that owns it.
#include "tests/measurements/boxvalues/BoxSlabScene.h"
#include "tests/measurements/densityprofile/ProfileScene.h"
#include "tests/measurements/densityprofile/StateManager.h"

#include "app/state/Global_C.h"
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "platform/mfc/core/CWinApp.h"
#include "workspace/segments/CSegmentManager.h"

#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <thread>
#include <vector>

namespace densityprofiletest {
namespace {

// The slab-cell scene's segment of four cells with a maximum slab of 10 mm, and beside it a pane
// of one cell whose own segment shows the same series without a slab, at slice 2.
class ProfileSlabViews : public boxvaluestest::BoxSlabScene {
protected:
    void SetUp() override
    {
        BoxSlabScene::SetUp();
        if (HasFatalFailure())
            return;
        plainPane = host->MakePane(kCellSize, 0, kCellSize, kCellSize);
        ASSERT_NE(plainPane, nullptr);
        CSegmentManager* manager = AsSegmentManager(frame->GetSegmentManager());
        ASSERT_NE(manager, nullptr);
        plainSegment = manager->CreateSegmentForPane(CSegmentManager::kImageSegment, plainPane);
        ASSERT_NE(plainSegment, nullptr);
        plainSegment->SetImageSelection(ImageSelection(series), true, images[2], {0, 0}, nullptr, false, 0, -1.0,
                                        false);
        // A new segment takes the slab last used with the series: this one shows none, and its
        // view shows its cell anew without it.
        plainSegment->SetSlab(0, -1.0, false);
        ASSERT_EQ(plainSegment->GetSlabMode(), 0);
        plain = ImageViewOfCell(*plainPane, 0);
        ASSERT_NE(plain, nullptr);
        plain->ForgetShownObject();
        plainSegment->UpdateAllViews(true, true);
        ASSERT_EQ(plain->GetCurrentImage(), images[2]);
        ASSERT_TRUE(qvtest::PumpUntil([this] {
            return plain->GetOnDemandLoader().GetStatus(true) == OnDemandLoad::Queue::detail::Status::Loaded;
        }));
        slab = views[2];
        ASSERT_EQ(slab->GetCurrentImage(), images[2]);
    }

    CMultipleViewPane* plainPane = nullptr;
    CSegment* plainSegment = nullptr;
    CImageView* plain = nullptr;
    CImageView* slab = nullptr;
};

TEST_F(ProfileSlabViews, EachViewsWindowShowsTheCurveOfItsOwnSlab)
{
    // Across row 3 of the 8 x 8 slice 2: six pixels.
    const ProfilePtr profile = MakeProfile(slab, {1.5, 3.5}, {6.5, 3.5});
    ASSERT_EQ(profile->OpenGraphWindow(slab, 0), S_OK);
    ASSERT_EQ(profile->OpenGraphWindow(plain, 0), S_OK);
    const std::vector<double> ofSlab(6, SlabMaximumOfCell(2));
    const std::vector<double> ofSlice(6, SliceValue(2));
    EXPECT_EQ(SamplesOn(*profile, slab), ofSlab);
    EXPECT_EQ(SamplesOn(*profile, plain), ofSlice);

    // An update from either view computes the other's window from that view: a curve of the slab
    // never reaches the window of the view without one, nor the other way round.
    for (CImageView* from : {slab, plain}) {
        ASSERT_TRUE(profile->UpdateValues(from, true, 0));
        EXPECT_EQ(SamplesOn(*profile, slab), ofSlab);
        EXPECT_EQ(SamplesOn(*profile, plain), ofSlice);
    }
}

TEST_F(ProfileSlabViews, TheStoresRefreshForOneViewComputesOnlyThatView)
{
    const auto profile = MakeProfile<CountingProfile>(slab, {1.5, 3.5}, {6.5, 3.5});
    ASSERT_EQ(profile->OpenGraphWindow(slab, 0), S_OK);
    ASSERT_EQ(profile->OpenGraphWindow(plain, 0), S_OK);
    ASSERT_NE(profile->FindGraphWindow(plain)->GetSafeHwnd(), nullptr) << "the graph window was not made";
    CMeasurementManager store;
    profile->SetLinkState(kMeasurementLinked);
    store.AddMeasurement(profile);

    profile->calls.clear();
    store.UpdateDensityProfiles(plain);
    EXPECT_EQ(profile->calls, (std::vector<CBaseView*>{plain}));
    EXPECT_TRUE(profile->HasProfileForView(slab));
    EXPECT_TRUE(profile->HasProfileForView(plain));
    EXPECT_EQ(SamplesOn(*profile, slab), std::vector<double>(6, SlabMaximumOfCell(2)));
    EXPECT_EQ(SamplesOn(*profile, plain), std::vector<double>(6, SliceValue(2)));
}

class ProfileWindows : public ProfileScene {};

TEST_F(ProfileWindows, TheSecondPressEndsTheCreationAndOpensTheWindowOnItsView)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    const ProfilePtr profile(new Profile(nullptr));
    std::int32_t flags = measurements::kHitCreating;
    // The first press puts both ends down, the end following the mouse.
    EXPECT_GT(profile->AddPointAtScreen(POINT{240, 250}, view, flags), 0);
    EXPECT_GT(profile->AddPointAtScreen(POINT{240, 250}, view, flags), 0);
    EXPECT_EQ(flags, measurements::kHitCreating);
    EXPECT_EQ(profile->GetHotPoint(), 1);
    EXPECT_EQ(profile->GetPointCount(), 2);
    EXPECT_FALSE(profile->HasProfileForView(view));
    ASSERT_GE(profile->MovePoint(1, 0, POINT{300, 250}, view), 0);

    EXPECT_EQ(profile->AddPointAtScreen(POINT{300, 250}, view, flags), 1);
    EXPECT_EQ(flags, measurements::kHitNothing);
    EXPECT_EQ(profile->GetPointCount(), 2);
    ASSERT_TRUE(profile->HasProfileForView(view));
    EXPECT_FALSE(SamplesOn(*profile, view).empty());
    const CMeasurementPointGroup* group = profile->GetGroup(0);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->FindExtraLabel(0), nullptr);
    ASSERT_NE(group->FindExtraLabel(1), nullptr);
    EXPECT_EQ(group->FindExtraLabel(0)->GetText(), L"S");
    EXPECT_EQ(group->FindExtraLabel(1)->GetText(), L"E");
    // A copy has the line and no window.
    utility::intrusive_ptr<CMeasurement> copy;
    profile->Clone(copy);
    EXPECT_EQ(copy->GetPointCount(), 2);
    EXPECT_FALSE(static_cast<Profile&>(*copy).HasProfileForView(view));
}

TEST_F(ProfileWindows, AComputationThatFailsEndsItsUpdate)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    CImageView* first = Show(image, 0);
    CImageView* second = Show(image, kCellSize);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const auto profile = MakeProfile<CountingProfile>(first, {10.5, 20.5}, {19.5, 20.5});
    ASSERT_EQ(profile->OpenGraphWindow(first, 0), S_OK);
    ASSERT_EQ(profile->OpenGraphWindow(second, 0), S_OK);

    // The first entry's view fails: it is asked once, the other view once, and the update fails.
    profile->failOn = first;
    profile->calls.clear();
    EXPECT_FALSE(profile->UpdateValues(first, true, 0));
    EXPECT_EQ(profile->calls, (std::vector<CBaseView*>{first, second}));
    // The view that computed filled its own window.
    EXPECT_EQ(SamplesOn(*profile, second).size(), 10u);

    // Without a failure every entry is computed at most once and the update succeeds.
    profile->failOn = nullptr;
    profile->calls.clear();
    EXPECT_TRUE(profile->UpdateValues(second, true, 0));
    // Both views show the same image without a slab: the first computation fills both windows.
    EXPECT_EQ(profile->calls, (std::vector<CBaseView*>{second}));
}

TEST_F(ProfileWindows, AClosingWindowLeavesItsProfileThroughTheStoreAndTheLineStays)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    const ProfilePtr profile = MakeProfile(view, {10.5, 20.5}, {19.5, 20.5});
    ASSERT_EQ(profile->OpenGraphWindow(view, 0), S_OK);
    CMeasurementDensityProfileWnd* window = profile->FindGraphWindow(view);
    ASSERT_NE(window, nullptr);
    CMeasurementManager store;
    store.AddMeasurement(profile);

    // Another measurement is left alone and hands nothing back.
    utility::intrusive_ptr<CMeasurementDensityArea> area(new CMeasurementDensityArea(nullptr));
    EXPECT_EQ(store.NotifyProfileOfWindowClose(*area, window), nullptr);
    store.NotifyProfileOfWindowFocus(*area, window);
    EXPECT_EQ(profile->FindGraphWindow(view), window);

    const std::unique_ptr<CMeasurementDensityProfileWnd> owned = store.NotifyProfileOfWindowClose(*profile, window);
    EXPECT_EQ(owned.get(), window);
    EXPECT_FALSE(profile->HasProfileForView(view));
    EXPECT_EQ(profile->GetPointCount(), 2);
    EXPECT_EQ(store.FindMeasurementByUID(profile->GetUID()), profile);
    // A window no entry holds any more is no one's.
    EXPECT_EQ(store.NotifyProfileOfWindowClose(*profile, window), nullptr);
}

TEST_F(ProfileWindows, ClosingTheWindowRemovesItsEntryAndKeepsTheLine)
{
    const StateManager state;
    CMeasurementManager* store = CMeasurementManager::FromState();
    ASSERT_NE(store, nullptr);
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    const ProfilePtr profile = MakeProfile(view, {10.5, 20.5}, {19.5, 20.5});
    ASSERT_EQ(profile->OpenGraphWindow(view, 0), S_OK);
    const CMeasurementDensityProfileWnd* window = profile->FindGraphWindow(view);
    ASSERT_NE(window, nullptr);
    const HWND handle = window->GetSafeHwnd();
    ASSERT_NE(handle, nullptr);
    store->AddMeasurement(profile);

    ::SendMessageW(handle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(handle));
    EXPECT_FALSE(profile->HasProfileForView(view));
    EXPECT_TRUE(profile->GetGraphWindows().empty());
    EXPECT_EQ(profile->GetPointCount(), 2);
    EXPECT_EQ(store->FindMeasurementByUID(profile->GetUID()), profile);
}

TEST_F(ProfileWindows, ACopyStartsWithoutWindowsAndTheWindowsMoveToAnotherProfile)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    const ProfilePtr profile = MakeProfile(view, {10.5, 20.5}, {19.5, 20.5});
    ASSERT_EQ(profile->OpenGraphWindow(view, 0), S_OK);
    CMeasurementDensityProfileWnd* window = profile->FindGraphWindow(view);
    utility::intrusive_ptr<CMeasurement> copy;
    profile->Clone(copy);
    auto* other = dynamic_cast<Profile*>(copy.get());
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->GetGraphWindows().empty());
    EXPECT_EQ(other->GetPointCount(), 2);

    profile->MoveAllGraphWindows(*other);
    EXPECT_FALSE(profile->HasProfileForView(view));
    EXPECT_EQ(other->FindGraphWindow(view), window);
    EXPECT_EQ(window->GetMeasurementUID(), other->GetUID());
    other->MoveGraphWindowsOfView(*profile, view);
    EXPECT_EQ(profile->FindGraphWindow(view), window);
    EXPECT_TRUE(other->GetGraphWindows().empty());
}

// The main frame of a second interface thread, with a window of its own there.
class SecondThreadFrame final : public CGenericFrameWnd {
public:
    SecondThreadFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }

protected:
    void PostNcDestroy() override {}
};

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

TEST_F(ProfileWindows, ADestroyedProfileDestroysItsWindowOnTheThreadThatOwnsIt)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    ProfilePtr profile = MakeProfile(view, {10.5, 20.5}, {19.5, 20.5});
    ASSERT_EQ(profile->OpenGraphWindow(view, 0), S_OK);
    CMeasurementDensityProfileWnd* window = profile->FindGraphWindow(view);
    ASSERT_NE(window, nullptr);
    // The window is to be made on the second thread.
    if (window->GetSafeHwnd() != nullptr)
        window->DestroyWindow();

    CWinApp application{L"Profile Tests"};
    DestructionWitness witness;
    std::latch made(1);
    std::latch released(1);
    std::atomic<DWORD> secondThread{0};
    std::atomic<bool> ready{false};
    std::thread second([&] {
        // A frame runs calls on the thread it was made on.
        auto secondFrame = std::make_unique<SecondThreadFrame>();
        secondThread = ::GetCurrentThreadId();
        ready = secondFrame->CreateEx(0, AfxRegisterWndClass(0), L"Second", WS_OVERLAPPEDWINDOW, CRect(0, 0, 320, 240),
                                      nullptr, 0) != FALSE &&
                window->CWnd::Create(nullptr, L"Profile", WS_POPUP, RECT{0, 0, 200, 145}, nullptr, 0) != FALSE &&
                witness.Create(nullptr, L"Witness", WS_CHILD, RECT{0, 0, 10, 10}, window, 1) != FALSE;
        const HWND profileWindow = window->GetSafeHwnd();
        application.m_pMainWnd = secondFrame.get();
        made.count_down();
        // Serves the destruction sent to it until the test thread has let the profile go.
        qvtest::PumpUntil([&] { return released.try_wait(); });
        application.m_pMainWnd = nullptr;
        // The profile deleted the window object; a window it left behind goes by its handle.
        if (::IsWindow(profileWindow) != FALSE)
            ::DestroyWindow(profileWindow);
        if (::IsWindow(secondFrame->GetSafeHwnd()) != FALSE)
            secondFrame->DestroyWindow();
    });
    // The second thread ends whatever the checks below find.
    struct Release {
        std::latch& released;
        std::thread& second;
        ~Release()
        {
            released.count_down();
            second.join();
        }
    } release{released, second};
    made.wait();
    ASSERT_TRUE(ready.load()) << "the second thread's windows were not made";
    const HWND handle = window->GetSafeHwnd();

    profile.reset();
    EXPECT_FALSE(::IsWindow(handle));
    EXPECT_EQ(witness.destroyedOn.load(), secondThread.load());
}

}
}
