#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/ViewSettings.h"
#include "platform/window/MessageQueue.h"
#include "settings/ViewKindNames.h"
#include "tests/HeadlessScreen.h"
#include "tests/RunThisProgramFor.h"
#include "tests/app/ReceiverMapTable.h"
#include "tests/objectmodel/SeriesStandIns.h"
#include "tests/views/SegmentServicesScope.h"
#include "tests/views/base/BaseViewStandIn.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/ThreadFrame.h"
#include "ui/neighbours/Views.h"
#include "views/drawers/CDrawer.h"
#include "views/render/CWndDCViewRenderer.h"
#include "views/services/ViewsRegistration.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/SegmentManagerCast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using viewstest::BaseViewStandIn;

// A base view with its window on the headless screen, destroyed at the end of the test.
class BaseViewWindow : public ::testing::Test {
protected:
    // The headless screen has to be in use before the window is created on it. If the creation
    // fails, the ASSERT skips the test's body, but TearDown still runs.
    void SetUp() override
    {
        m_screen = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(view.CreateEx(0, nullptr, L"view", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr));
    }
    // Ends the window while the view is still a whole object, and only then puts the standard
    // display back, so that the window goes on the screen it was made on.
    void TearDown() override
    {
        // The handle is null when SetUp could not make the window, or when the test has already
        // destroyed it.
        if (view.m_hWnd != nullptr)
            view.DestroyWindow();
        qvtest::UseStandardHeadlessDisplay();
    }

    // Members are destroyed in reverse order, so m_screen is released before the view. The window
    // must be gone by then, which TearDown sees to.
    BaseViewStandIn view;

private:
    std::shared_ptr<platform::DisplayHeadless> m_screen;
};

// Set in the run of the test program that checks the first serial number of a process.
constexpr const char* kFirstSerialRun = "QV_VIEWS_FIRST_SERIAL_RUN";

// Runs in two roles. Without the environment variable it starts this program again for this one
// test and judges it by the exit code; with the variable set it does the real check. The variable
// is also what keeps the second run from starting a third.
TEST(BaseViewSerialNumber, TheFirstViewOfTheProcessIsOne)
{
    if (std::getenv(kFirstSerialRun) == nullptr) {
        // A run of its own, in which no view was made before; named from the running test, so
        // that a renamed test does not select nothing there and pass unseen.
        const ::testing::TestInfo* self = ::testing::UnitTest::GetInstance()->current_test_info();
        // Gives "BaseViewSerialNumber.TheFirstViewOfTheProcessIsOne", the suite.test form in which
        // GoogleTest selects tests.
        const std::string name = std::string(self->test_suite_name()) + "." + self->name();
        EXPECT_EQ(qvtest::RunThisProgramFor(name, kFirstSerialRun), 0);
        // The numbers cannot be checked in this process, since tests that ran earlier may have
        // made views and used up 1 and 2.
        return;
    }
    BaseViewStandIn first;
    EXPECT_EQ(first.GetSerialNumber(), 1);
    BaseViewStandIn second;
    EXPECT_EQ(second.GetSerialNumber(), 2);
}

// Shows that one counter serves all threads: two threads make three views each at the same time,
// and no number may be missing or drawn twice.
TEST(BaseViewSerialNumber, LaterViewsCountUpOnEveryThread)
{
    std::int32_t start = 0;
    {
        // This view is gone before the counting starts, and its number is not given out again: the
        // next view gets start + 1.
        BaseViewStandIn first;
        start = first.GetSerialNumber();
    }
    std::vector<std::int32_t> mainThread;
    std::vector<std::int32_t> otherThread;
    // Each thread appends to a vector of its own, so the test needs no lock; only the serial
    // counter itself is contended.
    std::thread other([&] {
        for (int i = 0; i < 3; ++i) {
            BaseViewStandIn view;
            otherThread.push_back(view.GetSerialNumber());
        }
    });
    for (int i = 0; i < 3; ++i) {
        BaseViewStandIn view;
        mainThread.push_back(view.GetSerialNumber());
    }
    // The join has to come before otherThread is read, and before the vector the thread writes to
    // goes out of scope.
    other.join();
    // Each thread sees its own numbers rise; together they are the six after the first, each
    // drawn once.
    EXPECT_TRUE(std::is_sorted(mainThread.begin(), mainThread.end()));
    EXPECT_TRUE(std::is_sorted(otherThread.begin(), otherThread.end()));
    std::vector<std::int32_t> all = mainThread;
    all.insert(all.end(), otherThread.begin(), otherThread.end());
    std::sort(all.begin(), all.end());
    std::vector<std::int32_t> expected;
    // With start at 5 the six views must have 6 to 11. How the threads share them out is open,
    // hence the sorting; a number drawn twice would appear twice in the sorted list and break the
    // equality.
    for (std::int32_t n = start + 1; n <= start + 6; ++n)
        expected.push_back(n);
    EXPECT_EQ(all, expected);
}

// Without a window a view has no client area and answers no physical size.
TEST(BaseViewDefaults, AViewWithoutAWindowHasNoSize)
{
    BaseViewStandIn view;
    EXPECT_TRUE(view.IsEmpty());
    // Starting from -1 shows that the zeros below were written by the call and not left over.
    std::int32_t width = -1;
    std::int32_t height = -1;
    view.GetClientSize(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    double millimetresWide = -1;
    double millimetresHigh = -1;
    EXPECT_FALSE(view.GetPhysicalSize(millimetresWide, millimetresHigh));
}

// One view goes through all the states in turn, so the table also covers going from one pinned
// state straight to the other (1 to 2) and letting the pin go from a pinned state (2 to 3).
TEST(BaseViewPin, OnlyStatesOneAndTwoKeepTheSegmentAndAPinnedViewIgnoresItsPane)
{
    workspacetest::TestSegment shown;
    workspacetest::TestSegment pinned;
    CMultipleViewPane pane(0, 0);
    pane.SetSegment(&shown);
    BaseViewStandIn view;
    view.SetPane(&pane);
    EXPECT_EQ(view.GetSegment(), &shown);

    struct Case {
        std::int32_t state;
        bool pinned;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, false}, Case{0, false}}) {
        SCOPED_TRACE(c.state);
        // The segment is passed for the unpinned states too; the view must ignore it there and go
        // on answering its pane's segment. The return value says whether the view is pinned after
        // the call.
        EXPECT_EQ(view.SetPinState(static_cast<PinState>(c.state), &pinned), c.pinned);
        EXPECT_EQ(view.IsPinned(), c.pinned);
        EXPECT_EQ(view.GetSegment(), c.pinned ? &pinned : &shown);
    }
    // The last state left the view unpinned, so without a pane it has nowhere to take a segment
    // from.
    view.SetPane(nullptr);
    EXPECT_EQ(view.GetSegment(), nullptr);
}

// A view of the kind an image segment takes back into its cells.
class ImageKindView final : public BaseViewStandIn {
public:
    std::uint32_t GetViewType() override { return frames::ToKind(frames::ViewType::Image); }
};

// Where the pinned segment stands when the view's window goes.
enum class Pinned {
    HoldsTheView,     // listed by the manager, the view in its grid
    HoldsAnotherView, // listed, another view took the view's place in it
    WithoutManager,   // the pane shows no segments (a print-composer pane): nobody to ask
    Gone,             // deleted before the view, as a segment's end leaves its views' pins
};

// A pinned view whose window goes gives its cell back to its pane's segment only while the
// frame's segment manager still lists its pinned segment and that segment still holds the view;
// whatever became of the segment, the view holds no pin afterwards.
TEST(BaseViewPinHandBack, TheCellGoesBackOnlyToAListedSegmentThatStillHoldsTheView)
{
    const auto screen = qvtest::UseHeadlessScreen();
    // The column segmentKept is read only for the two cases whose pinned segment the manager
    // lists; in the other two rows it has no effect.
    const struct {
        const char* what;
        Pinned pinned;
        bool segmentKept;
    } cases[] = {
        {"the segment still holds the view: cell handed back, segment deleted", Pinned::HoldsTheView, false},
        {"the segment holds another view: both kept", Pinned::HoldsAnotherView, true},
        {"no manager: only the pin goes", Pinned::WithoutManager, true},
        {"the segment is gone: only the pin goes", Pinned::Gone, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The pane outlives the frame, whose manager's segments still name it when they go.
        const viewstest::SegmentServicesScope services;
        // The second argument, 1, makes the pane one without segments. The frame below still has a
        // manager in that case; the view just does not get to it.
        CMultipleViewPane pane(0, c.pinned == Pinned::WithoutManager ? 1 : 0);
        workspacetest::KindFrame frame(frames::kMainFrameKind);
        const workspacetest::ThreadFrame asThreadFrame(&frame);
        CSegmentManager* manager = AsSegmentManager(frame.GetSegmentManager());
        ASSERT_NE(manager, nullptr);

        // The manager takes ownership and the raw pointer only refers to the segment, so it is
        // good only as long as the manager keeps the segment.
        workspacetest::TestSegment* paneSegment = static_cast<workspacetest::TestSegment*>(
            manager->AddSegment(std::make_unique<workspacetest::TestSegment>()));
        // Makes this the segment the view answers through its pane once its pin is gone.
        paneSegment->AddPane(pane);

        ImageKindView view;
        ASSERT_TRUE(view.CreateEx(0, nullptr, L"view", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr));
        view.SetPane(&pane);
        // Needs no window: it only takes up the cell in the case where another view holds it.
        BaseViewStandIn other;

        // A segment the manager does not list stands for one of a pane without segments, and
        // one made on the heap for one that went before the view.
        workspacetest::TestSegment unlisted;
        auto doomed = std::make_unique<workspacetest::TestSegment>();
        workspacetest::TestSegment* pinned = nullptr;
        switch (c.pinned) {
        case Pinned::HoldsTheView:
        case Pinned::HoldsAnotherView:
            pinned = static_cast<workspacetest::TestSegment*>(
                manager->AddSegment(std::make_unique<workspacetest::TestSegment>()));
            break;
        case Pinned::WithoutManager:
            pinned = &unlisted;
            break;
        case Pinned::Gone:
            pinned = doomed.get();
            break;
        }
        // In three of the four cases the view itself is put in the cell, so those differ only in
        // whether the segment is listed or still exists.
        pinned->Place(c.pinned == Pinned::HoldsAnotherView ? static_cast<ISegmentView&>(other) : view,
                      PackedPosition{0, 0});
        ASSERT_TRUE(view.SetPinState(PinState::ByUser, pinned));
        // Deleted only after the pin is set, so the view is left with a pin naming a freed
        // segment. When the window goes, the view has to look that address up among the manager's
        // segments before it touches the segment.
        if (c.pinned == Pinned::Gone)
            doomed.reset();

        // The step under test: the window's end is what gives up the pin and, in the first case,
        // hands the cell back.
        view.DestroyWindow();
        EXPECT_FALSE(view.IsPinned());
        EXPECT_EQ(view.GetSegment(), paneSegment);
        if (c.pinned == Pinned::HoldsTheView || c.pinned == Pinned::HoldsAnotherView) {
            // In the first case the segment has been deleted by now, so the pointer serves only as
            // an address to look for. The HasView checks below are made only where the segment
            // still exists.
            EXPECT_EQ(manager->ContainsSegment(static_cast<const CSegment*>(pinned)), c.segmentKept);
        }
        if (c.pinned == Pinned::HoldsAnotherView) {
            EXPECT_TRUE(pinned->HasView(&other));
        }
        if (c.pinned == Pinned::WithoutManager) {
            // The unlisted segment's grid still names the view: nothing was handed back, only the
            // pin was dropped.
            EXPECT_TRUE(pinned->HasView(&view));
        }
        view.SetPane(nullptr);
    }
}

TEST(BaseViewNotifications, TheReceiverMapsEqualTheirRows)
{
    BaseViewStandIn view;
    // The qualified call goes past virtual dispatch, so the map compared is the base class's own
    // even if a derived class overrides the method.
    qvtest::ExpectOwnNotificationCodes("CBaseView", view.CBaseView::GetNotificationMap());
}

// Sets up everything a window's end has to undo, checks that each is really in place, then
// destroys the window and looks again. Without the checks in the first half, a timer that was not
// started would pass as one that was stopped.
TEST_F(BaseViewWindow, DestroyingTheWindowLeavesNoTimerNoNotificationAndNoCurrentView)
{
    view.StartLoadingAnimationTimer();
    view.PlaceDeferredUpdate(CBaseView::ReloadRequest{});
    view.SetCurrentView();
    ASSERT_EQ(CBaseView::GetCurrentView(), &view);
    ASSERT_NE(platform::CurrentQueue().MillisecondsToNextTimer(), INFINITE);
    NotificationManagerHolder::Get().Send(CBaseView::kNotifyRepaint);
    // The count of 1 shows the view is registered as a receiver. The same notification after the
    // window's end must leave it at 1.
    EXPECT_EQ(view.repaintRequests, 1);

    ASSERT_TRUE(view.DestroyWindow());
    EXPECT_EQ(view.LoadingAnimationTimer(), 0u);
    EXPECT_EQ(view.DeferredUpdateTimer(), 0u);
    EXPECT_EQ(platform::CurrentQueue().MillisecondsToNextTimer(), INFINITE);
    EXPECT_EQ(CBaseView::GetCurrentView(), nullptr);
    NotificationManagerHolder::Get().Send(CBaseView::kNotifyRepaint);
    EXPECT_EQ(view.repaintRequests, 1);
}

TEST_F(BaseViewWindow, TheDeferredUpdateTimerAppliesTheRequestOnceAndEndsTheWait)
{
    struct Case {
        const char* name;
        CBaseView::DeferredUpdateRequest request;
        bool answer;
        int reloads;
        int updates;
    };
    // The row with the refused image comes last because it leaves the view waiting. A row after it
    // would find IsWaitingForData already true and could not tell whether placing its request had
    // set it.
    const Case cases[] = {
        {"reload applied", CBaseView::ReloadRequest{}, true, 1, 0},
        {"loaded image applied", CBaseView::LoadedImageRequest{}, true, 0, 1},
        {"loaded image not applied", CBaseView::LoadedImageRequest{}, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.deferredReloads = 0;
        view.deferredUpdates = 0;
        view.applyAnswer = c.answer;
        view.PlaceDeferredUpdate(c.request);
        ASSERT_TRUE(view.IsWaitingForData());
        // Sent straight to the window, so the handler runs at once and the test does not depend on
        // the timer's real delay.
        view.SendMessage(WM_TIMER, CBaseView::kDeferredUpdateTimer, 0);
        EXPECT_EQ(view.deferredReloads, c.reloads);
        EXPECT_EQ(view.deferredUpdates, c.updates);
        EXPECT_EQ(view.DeferredUpdateTimer(), 0u);
        // The request is dropped even when it was not applied: a refused image is not tried again
        // on a later tick.
        EXPECT_FALSE(view.HasDeferredUpdate());
        // Only an applied update ends the wait.
        EXPECT_EQ(view.IsWaitingForData(), !c.answer);
        // The timer was killed with the request: a late tick applies nothing.
        view.SendMessage(WM_TIMER, CBaseView::kDeferredUpdateTimer, 0);
        EXPECT_EQ(view.deferredReloads + view.deferredUpdates, c.reloads + c.updates);
    }
}

// Both orders must give the same result, which shows that the kind of request decides and not
// which came last. If the last one won, the first row would count one reload and no update.
TEST_F(BaseViewWindow, AReloadPostedBehindALoadedImageLeavesTheImageToTheTimer)
{
    struct Case {
        const char* name;
        bool imageFirst;
        int reloads;
        int updates;
    };
    const Case cases[] = {
        {"reload behind a loaded image", true, 0, 1},
        {"loaded image behind a reload", false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.deferredReloads = 0;
        view.deferredUpdates = 0;
        view.applyAnswer = true;
        if (c.imageFirst) {
            view.PostDeferredUpdate(CBaseView::LoadedImageRequest{});
            view.PostDeferredUpdate(CBaseView::ReloadRequest{});
        } else {
            view.PostDeferredUpdate(CBaseView::ReloadRequest{});
            view.PostDeferredUpdate(CBaseView::LoadedImageRequest{});
        }
        // One tick must settle both posts: the loaded image is applied, the reload is not, and no
        // request stays pending for a second tick.
        view.SendMessage(WM_TIMER, CBaseView::kDeferredUpdateTimer, 0);
        EXPECT_EQ(view.deferredReloads, c.reloads);
        EXPECT_EQ(view.deferredUpdates, c.updates);
        EXPECT_FALSE(view.HasDeferredUpdate());
    }
}

// A drawer that says whether it was deleted and writes in a font of its own.
class CountingDrawer : public views::CDrawer {
public:
    CountingDrawer(bool accepts, bool* deleted, views::DrawerClass kind = views::DrawerClass::Other)
        : m_accepts(accepts), m_deleted(deleted), m_kind(kind)
    {
    }
    // Writes to a flag the test owns, so the deletion can be seen after the drawer itself is gone.
    ~CountingDrawer() override { *m_deleted = true; }
    void Draw(CDC*) override {}
    // A refusing drawer does not reach CDrawer::Attach, so the base class has not bound it to the
    // view when it is deleted.
    bool Attach(CBaseView* view) override { return m_accepts && CDrawer::Attach(view); }
    std::wstring GetTypeName() const override { return L"TestDrawer"; }
    views::DrawerClass GetDrawerClass() const override { return m_kind; }
    // Any value but 0 would do: 0 is the answer for a view without a text drawer.
    int GetTextFontHeight() const override { return -13; }

private:
    bool m_accepts;
    bool* m_deleted;
    views::DrawerClass m_kind;
};

TEST(BaseViewDrawers, ADrawerThatRefusesToAttachIsDeletedAtOnce)
{
    BaseViewStandIn view;
    bool refusedDeleted = false;
    bool keptDeleted = false;
    // AddDrawer takes the drawer over whatever the outcome, so a refused one has no other owner
    // and goes before the call's result is checked.
    EXPECT_FALSE(view.AddDrawer(std::make_unique<CountingDrawer>(false, &refusedDeleted)));
    EXPECT_TRUE(refusedDeleted);
    EXPECT_TRUE(view.AddDrawer(std::make_unique<CountingDrawer>(true, &keptDeleted)));
    EXPECT_FALSE(keptDeleted);
    // The flag is declared after the view and so goes out of scope first. The drawer has to be
    // deleted here, while the flag it writes to still exists.
    view.RemoveAllDrawers();
    EXPECT_TRUE(keptDeleted);
}

TEST(BaseViewRegistration, TheInterfaceAsksWhichWindowsAreViewsAndTheirTextHeight)
{
    // Has to come before the calls below: it registers the views' side of the free functions
    // IsBaseView and GetViewTextFontHeight, which other modules use without knowing the view
    // class.
    views::RegisterViews();
    BaseViewStandIn view;
    CWnd plain;
    EXPECT_TRUE(IsBaseView(&view));
    EXPECT_FALSE(IsBaseView(&plain));
    EXPECT_FALSE(IsBaseView(nullptr));
    // Without a text drawer there is no height, so no limit.
    EXPECT_EQ(GetViewTextFontHeight(&view), 0);
    bool deleted = false;
    // The Texts class is what makes the view ask this drawer for the height; the answer comes back
    // with its sign unchanged.
    ASSERT_TRUE(view.AddDrawer(std::make_unique<CountingDrawer>(true, &deleted, views::DrawerClass::Texts)));
    EXPECT_EQ(GetViewTextFontHeight(&view), -13);
    EXPECT_EQ(GetViewTextFontHeight(&plain), 0);
}

TEST(BaseViewSettings, TheViewHandsOnItsModifiedSettingsAndAlwaysItsAlignment)
{
    ImageData::WindowLevelPreset preset;
    preset.width = 400;
    preset.centre = 40;
    preset.kind = ImageData::WindowLevelPreset::kKindUser;
    struct Case {
        const char* name;
        std::uint32_t marks;
        bool resetAll;
        std::int32_t invertedState;
        std::int32_t presetState;
    };
    // In the last row Invert is marked as well, yet only resetAll is handed on: with everything
    // reset, the single marks are not passed along.
    const Case cases[] = {
        {"nothing modified", 0, false, ImageData::ViewSettings::kAbsent, ImageData::ViewSettings::kAbsent},
        {"invert", MarkBits(SettingsMark::Invert), false, ImageData::ViewSettings::kSet,
         ImageData::ViewSettings::kAbsent},
        {"window/level", MarkBits(SettingsMark::WindowLevel), false, ImageData::ViewSettings::kAbsent,
         ImageData::ViewSettings::kSet},
        {"all, which stands for the others", SettingsMark::ResetAll | SettingsMark::Invert, true,
         ImageData::ViewSettings::kAbsent, ImageData::ViewSettings::kAbsent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseViewStandIn view;
        view.SetModifiedMarks(c.marks);
        // The values are set in each row whatever the marks say, so a setting reported absent is
        // absent for want of its mark and not for want of a value. The alignment has no mark in
        // the table and must still arrive.
        view.SetInvertValue(true);
        view.SetCurrentWindowLevel(preset);
        view.SetAlignmentValue(0x24);
        ImageData::ViewSettings settings;
        view.CopyViewSettingsTo(settings);
        EXPECT_EQ(settings.resetAll, c.resetAll);
        EXPECT_EQ(settings.invertedState, c.invertedState);
        EXPECT_EQ(settings.presetPlainState, c.presetState);
        EXPECT_TRUE(settings.alignmentPresent);
        EXPECT_EQ(settings.alignment, 0x24);
    }
}

// The name alone does not decide: in the look-up table row it matches, but the preset's shape
// rules the recall out.
TEST(BaseViewPresets, APresetIsRecalledOnlyFromThePreviousPresetOfItsName)
{
    ImageData::WindowLevelPreset previous;
    previous.width = 350;
    previous.centre = 50;
    previous.name = "Abdomen";
    struct Case {
        const char* name;
        std::string presetName;
        std::uint32_t shape;
        bool recalled;
    };
    const Case cases[] = {
        {"same name", "Abdomen", ImageData::WindowLevelPreset::kShapeNone, true},
        {"other name", "Lung", ImageData::WindowLevelPreset::kShapeNone, false},
        {"no name", "", ImageData::WindowLevelPreset::kShapeNone, false},
        {"look-up table", "Abdomen", ImageData::WindowLevelPreset::kShapeData, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseViewStandIn view;
        view.SetPreviousWindowLevel(previous);
        ImageData::WindowLevelPreset preset;
        preset.name = c.presetName;
        preset.shape = c.shape;
        EXPECT_EQ(view.RecallPreviousPreset(preset), c.recalled);
        // A fresh preset has width 0, so the 0 after a refusal shows the preset was left alone,
        // and 350 can only have come from the previous one.
        EXPECT_EQ(preset.width, c.recalled ? 350 : 0);
    }
    // Without a previous preset nothing is recalled.
    BaseViewStandIn fresh;
    ImageData::WindowLevelPreset named;
    named.name = "Abdomen";
    EXPECT_FALSE(fresh.RecallPreviousPreset(named));
}

TEST(BaseViewActions, TheBaseOffersItsToolsOnlyWhileStudiesAreOpen)
{
    // This view has no pane and no pin, so it has no segment. That is what refuses the drag at the
    // end, where both the button and Ctrl are given.
    BaseViewStandIn view;
    // No study is open in the test program.
    for (const int code : {4, 6, 8, 10, 12, 14, 78, 80, 82, 88, 90, 92, 94, 0, 2, 20, 100}) {
        SCOPED_TRACE(code);
        // Counts on no earlier test in the same process having left a study open.
        EXPECT_FALSE(view.IsActionAvailable(code));
    }
    // A view drag needs Ctrl with the left button and a segment.
    EXPECT_FALSE(view.CanStartViewDrag(MK_LBUTTON | MK_CONTROL, POINT{1, 1}));
}

TEST(BaseViewCutLines, ClosingAStudyDropsTheCutLineSourcesOfThatStudy)
{
    const auto first = seriesstandin::RecordingStudy::Make();
    first->studyInstanceUid = "1.2.3.1";
    const auto second = seriesstandin::RecordingStudy::Make();
    second->studyInstanceUid = "1.2.3.2";
    BaseViewStandIn view;
    // The first study goes in twice, on either side of the second, so closing it has to drop both
    // entries and not stop at the first match: the count goes from 3 to 1.
    view.AddCutLineSource(odm::SeriesBase_C::Create(first));
    view.AddCutLineSource(odm::SeriesBase_C::Create(second));
    view.AddCutLineSource(odm::SeriesBase_C::Create(first));
    ASSERT_EQ(view.GetCutLineSourceCount(), 3u);
    // Another study's close leaves them.
    view.OnBeforeCloseStudy("1.2.3.9");
    EXPECT_EQ(view.GetCutLineSourceCount(), 3u);
    view.OnBeforeCloseStudy("1.2.3.1");
    ASSERT_EQ(view.GetCutLineSourceCount(), 1u);
    // The count alone would not show which source stayed; the one left has moved up to index 0.
    EXPECT_EQ(view.GetCutLineSource(0)->GetStudy()->GetStudyInstanceUID(), "1.2.3.2");
    // Closing every study (no UID) drops them all.
    view.OnBeforeCloseStudy("");
    EXPECT_EQ(view.GetCutLineSourceCount(), 0u);
}

TEST_F(BaseViewWindow, RebuildingTheDrawersDeletesTheOldOnesAndMakesThemAnew)
{
    bool firstDeleted = false;
    bool secondDeleted = false;
    int made = 0;
    // The first drawer made reports to firstDeleted and later ones to secondDeleted, so the test
    // can tell the old drawer's end from the new one's.
    view.makeDrawer = [&]() -> std::unique_ptr<views::CDrawer> {
        ++made;
        return std::make_unique<CountingDrawer>(true, made == 1 ? &firstDeleted : &secondDeleted);
    };
    view.CreateDrawers();
    ASSERT_EQ(view.DrawerCount(), 1u);
    NotificationManagerHolder::Get().Send(CBaseView::kNotifyRebuildDrawers);
    EXPECT_TRUE(firstDeleted);
    EXPECT_FALSE(secondDeleted);
    EXPECT_EQ(view.DrawerCount(), 1u);
    // One build from the direct call and one from the notification. The drawer count stays at 1
    // because the old drawer is removed and not added to.
    EXPECT_EQ(view.drawerBuilds, 2);
    // The view belongs to the fixture and outlives this body, so the drawers must go here, while
    // the flags they write to are still in scope.
    view.DestroyWindow();
    // The window's end removes the drawers.
    EXPECT_TRUE(secondDeleted);
    EXPECT_EQ(view.DrawerCount(), 0u);
}

// A window-DC renderer that counts its resets.
class CountingRenderer final : public CWndDCViewRenderer {
public:
    explicit CountingRenderer(int* resets) : m_resets(resets) {}
    // Does not call the base class's Reset, so only the call is recorded. The check inside also
    // requires that a size change asks for an unforced reset.
    HRESULT Reset(bool force) override
    {
        ++*m_resets;
        EXPECT_FALSE(force);
        return S_OK;
    }

private:
    int* m_resets;
};

TEST_F(BaseViewWindow, ASizeChangeResetsTheRenderer)
{
    int resets = 0;
    // Without a renderer there is nothing to reset.
    ASSERT_TRUE(view.SetWindowPos(nullptr, 0, 0, 80, 60, SWP_NOZORDER | SWP_NOMOVE));
    view.UseRenderer(new CountingRenderer(&resets));
    // Each call gives a new size, from 64x48 to 80x60 to 90x70, since SetWindowPos with an
    // unchanged size sends no WM_SIZE. The count of 1 belongs to this second change alone.
    ASSERT_TRUE(view.SetWindowPos(nullptr, 0, 0, 90, 70, SWP_NOZORDER | SWP_NOMOVE));
    EXPECT_EQ(resets, 1);
    // Let go before the body ends, because the renderer counts into a local variable and the
    // fixture's view lives on into TearDown.
    view.ReleaseRenderer();
    EXPECT_EQ(view.GetRendererKind(), -1);
}
}
