// The study loader's progress report: the range and its steps, the status text, the stop
// request of the owner loader, and the process-wide subscriber table with its re-entrant walk.
#include "studies/LoadProgress.h"

#include "studies/CEventHandler.h"
#include "studies/CJob.h"
#include "studies/CWorkerThread.h"
#include "studies/StudyLoadProgress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A copy of the report's values at the moment of one notification, since the report itself changes
// with the next step.
struct ProgressSeen {
    std::int32_t state;
    std::uint32_t start;
    std::uint32_t end;
    std::uint32_t position;
    std::wstring text;
};

// Records what one subscriber is handed, and unsubscribes when the test ends.
class ProgressRecorder {
public:
    // The callback stores into this recorder through its captured pointer. Both members are
    // initialised before the constructor body subscribes, so a notification finds them ready.
    ProgressRecorder()
    {
        number = StudyLoadProgress::Subscribe([this](const StudyLoadProgress& progress) {
            ProgressSeen seen{progress.state, 0, 0, 0, {}};
            progress.GetRange(seen.start, seen.end, seen.position, seen.text);
            calls.push_back(seen);
        });
    }
    ~ProgressRecorder() { StudyLoadProgress::Unsubscribe(number); }
    // A copy would share the subscription number and end the subscription when destroyed, while
    // the callback would still point at the first recorder.
    ProgressRecorder(const ProgressRecorder&) = delete;
    ProgressRecorder& operator=(const ProgressRecorder&) = delete;

    std::uint64_t number = 0;
    std::vector<ProgressSeen> calls;
};

// SetRange(2, 10, 3) puts the position at the start, 2, and notifies once. An empty range (5, 5)
// and a reversed one (9, 4) are refused before anything changes: range, position and step keep
// their values and the recorder sees no further call.
TEST(LoadProgress, SetRangeNeedsAStartBelowTheEndAndOtherwiseTellsNobody)
{
    ProgressRecorder recorder;
    LoadProgress progress(nullptr);
    ASSERT_EQ(progress.SetRange(2, 10, 3), CEventHandler::kSuccess);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].start, 2u);
    EXPECT_EQ(recorder.calls[0].end, 10u);
    EXPECT_EQ(recorder.calls[0].position, 2u);

    EXPECT_EQ(progress.SetRange(5, 5, 1), CEventHandler::kFailure);
    EXPECT_EQ(progress.SetRange(9, 4, 1), CEventHandler::kFailure);
    EXPECT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(progress.rangeStart, 2u);
    EXPECT_EQ(progress.rangeEnd, 10u);
    EXPECT_EQ(progress.position, 2u);
    EXPECT_EQ(progress.step, 3);
}

// From 0 in steps of 2 the position goes to 2 and 4; the next step would give 6 and is held at the
// end, 5, and one more stays there. That last step notifies as well, which makes five calls with
// the one from SetRange.
TEST(LoadProgress, StepsStopAtTheEndStillNotifyAndResetGoesBackToTheStart)
{
    ProgressRecorder recorder;
    LoadProgress progress(nullptr);
    ASSERT_EQ(progress.SetRange(0, 5, 2), CEventHandler::kSuccess);
    const std::vector<std::uint32_t> expected{2, 4, 5, 5};
    for (std::uint32_t want : expected) {
        EXPECT_EQ(progress.StepIt(), CEventHandler::kSuccess);
        EXPECT_EQ(recorder.calls.back().position, want);
    }
    EXPECT_EQ(recorder.calls.size(), 1u + expected.size());
    EXPECT_EQ(progress.ResetPosition(), CEventHandler::kSuccess);
    EXPECT_EQ(recorder.calls.back().position, 0u);
}

// Setting a text notifies without a range having been set. A null pointer is accepted, counts as a
// change to the empty text and notifies too, hence two calls.
TEST(LoadProgress, StatusTextIsCopiedAndNullEmptiesIt)
{
    ProgressRecorder recorder;
    LoadProgress progress(nullptr);
    std::wstring text = L"Reading series 2";
    progress.SetStatusText(text.c_str());
    text = L"changed afterwards";
    EXPECT_EQ(recorder.calls.back().text, L"Reading series 2");
    progress.SetStatusText(nullptr);
    EXPECT_EQ(recorder.calls.back().text, L"");
    EXPECT_EQ(recorder.calls.size(), 2u);
}

// The loader thread is never run; Cancel on it is enough, because the progress asks its owner
// whenever ShouldContinue is called.
TEST(LoadProgress, TheOwnersStopRequestEndsTheOperations)
{
    CWorkerThread loader(nullptr, nullptr);
    LoadProgress progress(&loader);
    EXPECT_TRUE(progress.ShouldContinue());
    loader.Cancel();
    EXPECT_FALSE(progress.ShouldContinue());
}

// Reports a job first and then a study state, which has to drop the job so that the report does
// not carry both.
TEST(LoadProgress, StudyAndJobStatesClearEachOther)
{
    LoadProgress progress(nullptr);
    progress.ReportJob(StudyLoadProgress::kWaitingForJob, StudyLoadProgress::JobPtr(new CJob(1)));
    EXPECT_TRUE(progress.job);
    progress.ReportStudy(StudyLoadProgress::kCancelled, {});
    EXPECT_EQ(progress.state, StudyLoadProgress::kCancelled);
    EXPECT_FALSE(progress.job);
}

// The second number is the first plus one because nothing else subscribes in between. Numbers are
// above 0, so removing 0, or one far beyond the last given out, must leave both recorders
// subscribed and called once.
TEST(LoadProgressSubscribers, NumbersAscendAndUnknownNumbersChangeNothing)
{
    ProgressRecorder first;
    ProgressRecorder second;
    EXPECT_GT(first.number, 0u);
    EXPECT_EQ(second.number, first.number + 1);
    StudyLoadProgress::Unsubscribe(0);
    StudyLoadProgress::Unsubscribe(second.number + 1000);
    LoadProgress progress(nullptr);
    progress.ReportStudy(StudyLoadProgress::kStarted, {});
    EXPECT_EQ(first.calls.size(), 1u);
    EXPECT_EQ(second.calls.size(), 1u);
}

TEST(LoadProgressSubscribers, TheWalkSurvivesSubscribersThatChangeTheTable)
{
    std::vector<std::string> order;
    std::uint64_t selfRemoving = 0;
    std::uint64_t added = 0;
    // The callback reads selfRemoving by reference, so the variable has its number by the time the
    // first report arrives, although it is still 0 when the lambda is made.
    selfRemoving = StudyLoadProgress::Subscribe([&](const StudyLoadProgress&) {
        order.push_back("self-removing");
        // The lambda goes on using its captures after this call, so the walk has to keep the
        // callable alive until it returns, even though its table entry is gone.
        StudyLoadProgress::Unsubscribe(selfRemoving);
        // Added during the walk with a greater number: called in this same walk.
        added = StudyLoadProgress::Subscribe(
            [&](const StudyLoadProgress&) { order.push_back("added"); });
    });
    // Subscribed before the walk starts, so its number is below that of the one added during the
    // walk; this gives the order self-removing, last, added.
    const std::uint64_t last = StudyLoadProgress::Subscribe(
        [&](const StudyLoadProgress&) { order.push_back("last"); });

    LoadProgress progress(nullptr);
    progress.ReportStudy(StudyLoadProgress::kLoaded, {});
    EXPECT_EQ(order, (std::vector<std::string>{"self-removing", "last", "added"}));

    order.clear();
    progress.ReportStudy(StudyLoadProgress::kLoaded, {});
    EXPECT_EQ(order, (std::vector<std::string>{"last", "added"}));
    // Both callbacks refer to locals of this test and would be left dangling in the process-wide
    // table.
    StudyLoadProgress::Unsubscribe(last);
    StudyLoadProgress::Unsubscribe(added);
}

} // namespace
