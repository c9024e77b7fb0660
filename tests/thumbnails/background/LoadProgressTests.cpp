// The progress a block keeps for its loading job: the received megabytes and objects of a
// transfer's network loader (while it is not loading on demand, or the test setup disables
// image loading), otherwise the job's own progress; positions outside the range shown at its
// ends; repainted at once only while the palette shows progress and has no layout pending. And
// the study's transfer counts, changed once per change.
#include "tests/thumbnails/background/BackgroundScene.h"

#include "app/core/LanguagePacks.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "studies/CJob.h"
#include "studies/LoaderTestSetup.h"
#include "studies/Study_C.h"
#include "views/drawers/ResourceText.h"

#include <json/value.h>

#include <functional>
#include <memory>
#include <ostream>

namespace backgroundtest {
namespace {

using JobPtr = utility::intrusive_ptr<CJob>;

// Each counter the block asks a loader for is a plain field here, so a case sets up any moment of
// a transfer without a network. NetworkJob copies the loader, so set the fields before handing it
// over.
class FixedLoader final : public CJob::NetworkLoader {
public:
    bool IsOnDemand() const override { return onDemand; }
    std::uint64_t GetReceivedBytes() const override { return bytes; }
    std::uint64_t GetReceivedObjects() const override { return objects; }
    bool HasPartialObject() const override { return partial; }
    std::int32_t GetExpectedObjects() const override { return expected; }

    bool onDemand = false;
    std::uint64_t bytes = 0;
    std::uint64_t objects = 0;
    bool partial = false;
    // -1 stands for a count that is not known yet; the block then shows the range 0..0.
    std::int32_t expected = -1;
};

// A job that reports a progress of its own choosing.
class ReportingJob final : public CJob {
public:
    // The type alone decides whether UpdateProgress reads the job at all: 6 is taken, while 0, 3,
    // 4, 5 and 7 are refused.
    explicit ReportingJob(std::uint32_t type) : CJob(type) {}
    Progress GetProgress() const override { return progress; }
    Progress progress;
};

class LoadProgress : public BackgroundScene {
protected:
    // UpdateProgress returns true only when the palette shows progress and no layout is pending.
    // Both are set here, so a false result in a test comes from what that test changed. The base
    // scene goes first because it makes the palette.
    void SetUp() override
    {
        BackgroundScene::SetUp();
        block = BlockOf(LoadedStudy("g"));
        ASSERT_NE(block, nullptr);
        block->SetProgressFlag(true);
        palette->m_layoutStale = false;
    }
    // The test setup does not belong to the fixture, so it is emptied here as well, for a test
    // that a failed ASSERT left early.
    ~LoadProgress() override { OnDemandLoad::ApplyTestSetup(Json::Value()); }

    // The job gets its own copy of the loader, so one local loader can serve several jobs and may
    // go out of scope before them.
    static JobPtr NetworkJob(std::uint32_t kind, const FixedLoader& loader)
    {
        JobPtr job(new CJob(kind));
        job->SetNetworkLoader(std::make_shared<FixedLoader>(loader));
        return job;
    }
    // Comparing the four kept values as one makes a failure print them together. The cases fill it
    // by position, in the order low, high, position, text.
    struct Shown {
        std::int32_t low;
        std::int32_t high;
        std::int32_t position;
        std::wstring text;
        bool operator==(const Shown&) const = default;
    };
    Shown Kept() const
    {
        return {block->m_progressLow, block->m_progressHigh, block->m_progressPos, block->m_progressText};
    }
    // Found by gtest when an EXPECT_EQ fails. Each wide character is narrowed by itself, which is
    // enough for the ASCII texts used here.
    friend std::ostream& operator<<(std::ostream& out, const Shown& shown)
    {
        return out << shown.low << ".." << shown.high << " at " << shown.position << " \""
                   << std::string(shown.text.begin(), shown.text.end()) << "\"";
    }

    // Found through the palette, which lists it; the fixture does not destroy it.
    CThmbStudyInfo* block = nullptr;
};

TEST_F(LoadProgress, ATransfersLoaderGivesTheReceivedMegabytesAndObjects)
{
    struct Case {
        const char* what;
        std::uint64_t bytes;
        std::uint64_t objects;
        bool partial;
        std::int32_t expected;
        Shown shown;
    };
    // A megabyte is 1,000,000 bytes, rounded to the nearest: 1,400,000 gives 1 and 2,500,000 gives
    // 3. The partial object adds one to the position at 1,600,000 bytes (3 becomes 4), but not at
    // 400,000. The position stops at the expected count, so 12 of 10 shows 10, and with -1
    // expected everything is 0. 5,000,000,000 bytes would not fit into 32 bits.
    const std::vector<Case> cases{
        {"rounded down", 1'400'000, 3, false, 10, {0, 10, 3, L"1 MB received"}},
        {"rounded up", 1'600'000, 3, false, 10, {0, 10, 3, L"2 MB received"}},
        {"an object under way past half a megabyte", 1'600'000, 3, true, 10, {0, 10, 4, L"2 MB received"}},
        {"an object under way before it", 400'000, 3, true, 10, {0, 10, 3, L"0 MB received"}},
        {"more objects than expected", 9'000'000, 12, false, 10, {0, 10, 10, L"9 MB received"}},
        {"no count expected yet", 2'500'000, 2, true, -1, {0, 0, 0, L"3 MB received"}},
        {"past 4 GB", 5'000'000'000, 7, false, 8, {0, 8, 7, L"5000 MB received"}},
    };
    // Kinds 1 and 2 are the two that read the network loader, and they must give the same results.
    for (const std::uint32_t kind : {1u, 2u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", kind " + std::to_string(kind));
            FixedLoader loader;
            loader.bytes = c.bytes;
            loader.objects = c.objects;
            loader.partial = c.partial;
            loader.expected = c.expected;
            // Unchanged values make UpdateProgress return false; with the text emptied, each case
            // is a change whatever the one before it left.
            block->m_progressText.clear();
            EXPECT_TRUE(block->UpdateProgress(NetworkJob(kind, loader)));
            EXPECT_EQ(Kept(), c.shown);
        }
    }
}

TEST_F(LoadProgress, ATranslatorsExtraConversionInTheReceivedTextIsShownAsWritten)
{
    // The received text is filled as data: a conversion the pack adds without an insert for it
    // stays in the text instead of reading past the inserts.
    const std::wstring format = LoadResourceStringPart(IDS_X_MB_RECEIVED, -1) + L" %s %d";
    EXPECT_EQ(views::resourcetext::FormatText(format, {2}), L"2 MB received %s %d");
    // The number meets %s first, which it does not fit, so nothing is filled and even the %d
    // behind it stays.
    EXPECT_EQ(views::resourcetext::FormatText(L"%s of %d MB", {2}), L"%s of %d MB");
}

TEST_F(LoadProgress, AnOnDemandLoaderAndOtherKindsAskTheJob)
{
    FixedLoader onDemand;
    onDemand.onDemand = true;
    onDemand.bytes = 1'600'000;
    onDemand.objects = 2;
    onDemand.expected = 5;
    // Three results are recorded, of which only the outstanding one is not done: the failed object
    // counts as finished, which gives position 2 of 3. The loader would have given 2 of 5 with a
    // text.
    JobPtr job = NetworkJob(1, onDemand);
    job->SetResult("1", CJob::kOutstanding);
    job->SetResult("2", 1);
    job->SetResult("3", CJob::kFailedObject);
    EXPECT_TRUE(block->UpdateProgress(job));
    EXPECT_EQ(Kept(), (Shown{0, 3, 2, L""})) << "the job's own counts";

    // While the test setup disables image loading, the loader's counts are shown even so.
    Json::Value setup;
    setup["imageOptions"]["disable"] = true;
    OnDemandLoad::ApplyTestSetup(setup);
    ASSERT_TRUE(OnDemandLoad::TestSetupActive().load());
    EXPECT_TRUE(block->UpdateProgress(job));
    EXPECT_EQ(Kept(), (Shown{0, 5, 2, L"2 MB received"}));
    // Emptied before the remaining checks, so that they run without the override.
    OnDemandLoad::ApplyTestSetup(Json::Value());

    const utility::intrusive_ptr<ReportingJob> own(new ReportingJob(6));
    own->progress = {0, 20, 7, L"seven"};
    EXPECT_TRUE(block->UpdateProgress(own));
    EXPECT_EQ(Kept(), (Shown{0, 20, 7, L"seven"}));

    // The refused jobs below report values that differ from these, so a job taken by mistake would
    // show in the final comparison.
    const Shown before = Kept();
    EXPECT_FALSE(block->UpdateProgress(JobPtr(new CJob(1)))) << "a transfer without a loader";
    for (const std::uint32_t kind : {0u, 3u, 4u, 5u, 7u}) {
        const utility::intrusive_ptr<ReportingJob> other(new ReportingJob(kind));
        other->progress = {0, 9, 9, L"other"};
        EXPECT_FALSE(block->UpdateProgress(other)) << kind;
    }
    EXPECT_FALSE(block->UpdateProgress(nullptr));
    EXPECT_EQ(Kept(), before) << "nothing was taken from them";
}

TEST_F(LoadProgress, WaitingShowsTheWaitingTextWithNoRangeOnlyWhenTheBlockWasNotLoadingYet)
{
    const utility::intrusive_ptr<ReportingJob> job(new ReportingJob(6));
    // The ASSERT only leaves the lambda; a failure is recorded, but the step that called it runs
    // on.
    const auto report = [&](CJob::Progress progress) {
        job->progress = std::move(progress);
        ASSERT_TRUE(block->UpdateProgress(job));
    };
    const Shown waiting{0, 0, 0, LoadResourceStringPart(IDS_WAITING_FOR_LOAD, -1)};
    ASSERT_EQ(waiting.text, L"Waiting for loading...");
    // Puts the block into the not-loading state first; otherwise the first step would be a later
    // tick and would not bring the waiting text.
    block->SetWaiting(false);
    report({2, 10, 3, L"x"});

    struct Step {
        const char* what;
        std::function<void()> act;
        bool loading;
        Shown shown;
    };
    // The steps build on each other: each starts from the state and the values the one before it
    // left, so their order matters.
    const std::vector<Step> steps{
        {"the job starts waiting", [&] { block->SetWaiting(true); }, true, waiting},
        {"the job reports",
         [&] {
             report({1, 8, 4, L"y"});
         },
         true,
         {1, 8, 4, L"y"}},
        {"a later tick while loading", [&] { block->SetWaiting(true); }, true, {1, 8, 4, L"y"}},
        {"the loading ends", [&] { block->SetWaiting(false); }, false, {1, 8, 4, L"y"}},
        {"ended again", [&] { block->SetWaiting(false); }, false, {1, 8, 4, L"y"}},
        {"a new load waits", [&] { block->SetWaiting(true); }, true, waiting},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(block->m_loading, step.loading);
        EXPECT_EQ(Kept(), step.shown);
    }
}

TEST_F(LoadProgress, PositionsOutsideTheRangeShowItsEnds)
{
    const utility::intrusive_ptr<ReportingJob> job(new ReportingJob(6));
    struct Case {
        CJob::Progress reported;
        std::int32_t shown;
    };
    // 25 in 0..20 becomes 20 and -3 becomes 0. An upper end of -5 lies below the lower one, and
    // the position then falls back to 0. The texts differ so that each case counts as a change.
    const std::vector<Case> cases{
        {{0, 20, 25, L"a"}, 20}, {{0, 20, -3, L"b"}, 0}, {{0, 20, 20, L"c"}, 20}, {{0, -5, 4, L"d"}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reported.text.begin(), c.reported.text.end()));
        job->progress = c.reported;
        EXPECT_TRUE(block->UpdateProgress(job));
        EXPECT_EQ(block->m_progressPos, c.shown);
    }
}

// The result tells whether a repaint was made, not whether a value was stored: a changed position
// is kept even when the call returns false.
TEST_F(LoadProgress, UnchangedValuesAreNotRepaintedAndAChangeIsRepaintedOnlyWhenShownWithoutAPendingLayout)
{
    const utility::intrusive_ptr<ReportingJob> job(new ReportingJob(6));
    job->progress = {0, 10, 1, L"x"};
    EXPECT_TRUE(block->UpdateProgress(job));
    EXPECT_FALSE(block->UpdateProgress(job)) << "the same values";
    job->progress.text = L"y";
    EXPECT_TRUE(block->UpdateProgress(job)) << "a new text alone";

    job->progress.position = 2;
    palette->m_layoutStale = true;
    EXPECT_FALSE(block->UpdateProgress(job)) << "the coming layout paints it";
    EXPECT_EQ(block->m_progressPos, 2) << "stored all the same";
    palette->m_layoutStale = false;
    block->SetProgressFlag(false);
    job->progress.position = 3;
    EXPECT_FALSE(block->UpdateProgress(job)) << "progress not shown";
    EXPECT_EQ(block->m_progressPos, 3);
}

TEST_F(LoadProgress, TheStudysTransferChangesOncePerChangeOfItsCounts)
{
    const StudyPtr study = block->m_study;
    // The first call has no earlier counts to compare with, so it reports a change and keeps what
    // it read; the second call finds the same counts.
    EXPECT_TRUE(block->StudyTransferChanged()) << "the first reading differs from none";
    EXPECT_FALSE(block->StudyTransferChanged());
    const SeriesPtr series = AddSeries(study, 1);
    // Whatever the series' images did to the counts, they are taken now.
    (void)block->StudyTransferChanged();
    studytest::CopySpec copy;
    copy.studyUid = study->GetStudyInstanceUID();
    copy.seriesUid = series->GetSeriesUID();
    copy.sopUid = series->GetSeriesUID() + ".5";
    const studytest::ObjectPtr object = store.Add(copy);
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(study->AddObject(object, false));
    EXPECT_TRUE(block->StudyTransferChanged());
    EXPECT_FALSE(block->StudyTransferChanged());
    ASSERT_TRUE(study->RemoveObject(object));
    EXPECT_TRUE(block->StudyTransferChanged()) << "one object fewer";
    EXPECT_FALSE(block->StudyTransferChanged());

    const CThmbStudyInfo::StudyPtr none;
    // The test holds this block by a plain pointer and must end it itself with DestroyBlock.
    // Without a study there are no counts to differ, so even the first reading reports no change.
    CThmbStudyInfo* empty = CThmbStudyInfo::CreateBlock(none, palette.get(), palette->m_tooltipCtrl);
    EXPECT_FALSE(empty->StudyTransferChanged());
    empty->DestroyBlock();
}

}
}
