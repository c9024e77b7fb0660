// The frame's idle work on a driven clock: the announcement of series with new images at most
// once a second, the idle update at count 0, the program loop's visibility rule, and the test for
// background work.
#include "app/core/FrameThreadServices.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/FrameClock.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/window/InputFunctions.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/frames/NotificationRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace frame_idle_tests {

using framestest::FrameTest;
using SeriesPtr = CGenericFrameWnd::SeriesPtr;

// Stands still until a test writes it, so elapsed times are exact to the tick. DrivenTicks takes
// no arguments, which is why the value lives at namespace scope.
std::atomic<std::int64_t> g_now{0};

std::int64_t DrivenTicks()
{
    return g_now.load();
}

// A frame that records what the notifications of changed series reached it with, and its title
// rebuilds.
class IdleFrame : public framestest::TestFrame {
public:
    using TestFrame::OnNewImageAdded;
    // Records instead of handling. The stored pair holds its own copy of the pointer, so a
    // recorded series stays alive until the list is cleared.
    void OnSeriesChanged(const SeriesPtr& series, int changeKind) override { changes.emplace_back(series, changeKind); }
    void UpdateTitle(bool force) override { titles.push_back(force); }
    std::vector<std::pair<SeriesPtr, int>> changes;
    std::vector<bool> titles;
};

// A new image goes through OnNewImageAdded into the frame's pending set. A later OnIdle announces
// the set if the driven clock has moved on by more than a second, and DrainQueue then delivers the
// announcements to OnSeriesChanged. Tests therefore set the clock, call OnIdle and drain, in that
// order.
class FrameIdle : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        NotificationManagerHolder::Get().BindCurrentThread();
        // Clock and tick source are set before the frame is loaded, so the frame reads driven
        // ticks from its creation on.
        g_now = 1000 * frames::kTicksPerSecond;
        frames::SetFrameTickSource(&DrivenTicks);
        frame = LoadFrameFrom<IdleFrame>(128);
        ASSERT_NE(frame, nullptr);
        NotificationManagerHolder::Get().Register(*frame);
        // The first pass announces what came during creation (nothing) and starts the second.
        frame->OnIdle(1);
        qvtest::DrainQueue();
        frame->changes.clear();
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so the frame may still be
        // null here.
        if (frame != nullptr)
            NotificationManagerHolder::Get().Unregister(*frame);
        // The source outlives the fixture; left in place, later tests would go on reading the
        // stopped clock.
        frames::SetFrameTickSource(nullptr);
        FrameTest::TearDown();
    }

    IdleFrame* frame = nullptr;
    // Only the idle updates' first argument counts: the count.
    std::vector<UINT_PTR> IdleUpdateCounts() const
    {
        std::vector<UINT_PTR> counts;
        for (const auto& delivery : updates.received)
            counts.push_back(delivery.first);
        return counts;
    }

    // Not cleared in SetUp: the pass made there has count 1, which publishes no idle update, so
    // tests can expect this to start empty.
    framestest::NotificationRecorder<NotificationCode::IdleUpdate> updates;
};

TEST_F(FrameIdle, NewImagesAreAnnouncedOncePerSeriesAtMostOnceASecond)
{
    const SeriesPtr a = odm::SeriesBase_C::Create(nullptr);
    const SeriesPtr b = odm::SeriesBase_C::Create(nullptr);
    // Turns addresses into letters for readable results; at() throws if a series the test did not
    // create is announced.
    const std::map<const odm::SeriesBase_C*, char> names{{a.get(), 'a'}, {b.get(), 'b'}};
    const std::int64_t start = g_now;
    // Times count from the pass in SetUp, and 10'000'000 ticks are one second. While waiting,
    // OnIdle answers the ticks since the last announcing pass: that pass at 10'000'001 makes the
    // answer at 15'000'000 equal 4'999'999. At 20'000'002 the gap is 10'000'001, so both series go
    // out and the answer is 0. Three images of one series give one announcement, and the pending
    // set is ordered by address, which differs from run to run.
    const struct Step {
        std::int64_t at; // ticks after the first pass
        std::string newImages;
        std::string announced; // in the order of the pending set
        BOOL answer;
    } steps[] = {
        {1'000'000, "aaa", "", 1'000'000},
        {5'000'000, "", "", 5'000'000},
        {10'000'000, "", "", 10'000'000}, // a second is not more than a second
        {10'000'001, "", "a", 0},
        {15'000'000, "ba", "", 4'999'999},
        {20'000'002, "", a.get() < b.get() ? "ab" : "ba", 0},
        {40'000'000, "", "", 0}, // nothing pending: the announcement is empty
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        g_now = start + step.at;
        for (const char name : step.newImages)
            frame->OnNewImageAdded(name == 'a' ? a : b);
        EXPECT_EQ(frame->OnIdle(1), step.answer);
        // The announcements are asynchronous: nothing reaches the frame before its queue runs.
        EXPECT_TRUE(frame->changes.empty());
        qvtest::DrainQueue();
        std::string announced;
        for (const auto& [series, kind] : frame->changes) {
            announced += names.at(series.get());
            EXPECT_EQ(kind, 3);
        }
        EXPECT_EQ(announced, step.announced);
        frame->changes.clear();
    }
}

TEST_F(FrameIdle, AnAnnouncedSeriesOutlivesItsLastOwnerUntilDelivered)
{
    SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    // Address and index are noted while the test still owns the series, for comparison after it
    // has let go.
    const odm::SeriesBase_C* address = series.get();
    const std::int32_t index = series->GetRunningIndex();
    frame->OnNewImageAdded(series);
    series.reset();
    // Two seconds pass the one-second limit, so the next pass must announce.
    g_now += 2 * frames::kTicksPerSecond;
    frame->OnIdle(1);
    qvtest::DrainQueue();
    ASSERT_EQ(frame->changes.size(), 1u);
    EXPECT_EQ(frame->changes[0].first.get(), address);
    // The sanitizer build reports a read of a freed series here.
    EXPECT_EQ(frame->changes[0].first->GetRunningIndex(), index);
}

// Count 1 does neither job; count 0 does both. The queue is not drained before the checks, so the
// update and the title rebuild must happen inside OnIdle itself. The clock has not moved since
// SetUp, which makes the answer 0.
TEST_F(FrameIdle, OnlyTheFirstPassOfAnIdleTimePublishesTheIdleUpdateAndRebuildsTheTitle)
{
    frame->OnIdle(1);
    EXPECT_TRUE(updates.received.empty());
    EXPECT_TRUE(frame->titles.empty());
    EXPECT_EQ(frame->OnIdle(0), FALSE);
    EXPECT_EQ(IdleUpdateCounts(), std::vector<UINT_PTR>{0});
    EXPECT_EQ(frame->titles, std::vector<bool>{true});
}

TEST_F(FrameIdle, TheProgramLoopReachesTheFrameOnlyWhileItIsVisible)
{
    frames::RegisterFrameServices();
    frame->ShowWindow(SW_HIDE);
    RunFrameIdle(0);
    EXPECT_TRUE(updates.received.empty());
    // The same call now gets through, which shows that the empty result before came from the
    // hidden window and not from a missing registration.
    frame->ShowWindow(SW_SHOW);
    RunFrameIdle(0);
    EXPECT_EQ(IdleUpdateCounts(), std::vector<UINT_PTR>{0});
    EXPECT_EQ(frame->titles, std::vector<bool>{true});
}

TEST_F(FrameIdle, BackgroundWorkWaitsForAQuietFrame)
{
    CMFCPopupMenu popup;
    framestest::FakeWorkingArea* area = framestest::AsFake(frame->GetWorkingArea());
    ASSERT_NE(area, nullptr);
    // Each case enters one state and leaves it again. The near misses matter: view mode 20 still
    // counts as quiet while 21 does not, and tracking states 1 and 2 block background work while 3
    // does not. The lambdas capture by reference, so popup and area must outlive the table.
    const struct Case {
        const char* what;
        std::function<void()> begin;
        std::function<void()> end;
        bool idle;
    } cases[] = {
        {"quiet", [] {}, [] {}, true},
        {"modal", [&] { frame->BeginModalState(); }, [&] { frame->EndModalState(); }, false},
        {"popup menu open", [&] { frame->OnShowPopupMenu(&popup); }, [&] { frame->OnClosePopupMenu(&popup); }, false},
        {"tool selected", [&] { frame->SetViewMode(nullptr, 20); }, [&] { frame->SetViewMode(nullptr, 0); }, true},
        {"tool dragging", [&] { frame->SetViewMode(nullptr, 21); }, [&] { frame->SetViewMode(nullptr, 0); }, false},
        {"capture held", [&] { ::SetCapture(frame->GetSafeHwnd()); }, [] { ::ReleaseCapture(); }, false},
        {"area tracking 1", [&] { area->trackingState = 1; }, [&] { area->trackingState = 0; }, false},
        {"area tracking 2", [&] { area->trackingState = 2; }, [&] { area->trackingState = 0; }, false},
        {"area tracking 3", [&] { area->trackingState = 3; }, [&] { area->trackingState = 0; }, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        test.begin();
        EXPECT_EQ(frame->IsIdleForBackgroundWork(), test.idle);
        test.end();
        // Checks that the state was really left; a leftover would let the following "false" cases
        // pass for the wrong reason.
        EXPECT_TRUE(frame->IsIdleForBackgroundWork());
    }
}

}
