// The load progress as the palette takes it: reports kept per open study between two ticks of its
// timer, then turned into waiting states, layouts and removed blocks; the periodic refresh on the
// injected tick counter; the blocks of the open studies made on a refresh; the measurement
// refresh that ends an annotations filter.
#include "tests/thumbnails/paletteblocks/PaletteBlocksScene.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "studies/CJob.h"
#include "studies/CQueueManager.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudyLoadProgress.h"

#include <cstdint>
#include <memory>
#include <thread>

namespace paletteblockstest {
namespace {

// Feeds the palette load reports, runs its ticks by hand and then reads the palette's own members
// to see what became of them. Report goes straight into OnStudyLoadProgress, which files the
// report in m_loadProgress under its study or, once the study is loaded, puts the study into
// m_loadedStudies. ProcessLoadProgress, called directly or through WM_TIMER, empties both and
// carries the result to the blocks. The tests therefore follow the order report, tick, check, and
// clear m_layoutStale first where they ask whether a tick sets it.
class PaletteLoadProgress : public PaletteBlocksScene {
protected:
    ~PaletteLoadProgress() override
    {
        // The open studies hang on a shared instance that outlives the fixture; without this a
        // study opened in one test would still be open in the next.
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        Global_C::Destroy();
    }

    // A report as the loading thread hands it: of the study, or of the job of a study UID.
    void Report(std::int32_t state, const StudyPtr& study, const std::string& jobStudyUid = {})
    {
        StudyLoadProgress report;
        report.state = state;
        report.study = study;
        // With an empty UID no job is attached, so a null study as well gives a report that names
        // no study at all.
        if (!jobStudyUid.empty()) {
            report.job = utility::intrusive_ptr<CJob>(new CJob(1));
            report.job->study.studyInstanceUID = jobStudyUid;
        }
        palette->OnStudyLoadProgress(report);
    }
    // Returns -1 when nothing is kept for the study, so the checks rely on no load state having
    // that value. The lookup uses find because operator[] would add an entry and spoil the checks
    // for an empty map.
    std::int32_t KeptState(const StudyPtr& study)
    {
        const auto found = palette->m_loadProgress.find(study);
        return found != palette->m_loadProgress.end() ? found->second.state : -1;
    }

    // Milliseconds handed out by the injected tick counter; unsigned and 32 bits wide, so that
    // values on both sides of the wrap can be set.
    std::uint32_t now = 0;
};

TEST_F(PaletteLoadProgress, ThePalettesOwnTimerTakesTheReports)
{
    EXPECT_EQ(palette->m_timerId, CThumbnailPaletteWnd::kProgressTimerId);
    const StudyPtr study = Study("w");
    Report(StudyLoadProgress::kLoading, study);

    // SendMessage runs the window procedure before it returns, so the tick is over at the next
    // line and the test needs no real waiting.
    palette->SendMessage(WM_TIMER, CThumbnailPaletteWnd::kProgressTimerId + 1);
    EXPECT_EQ(KeptState(study), StudyLoadProgress::kLoading) << "another timer takes nothing";
    palette->SendMessage(WM_TIMER, CThumbnailPaletteWnd::kProgressTimerId);
    EXPECT_EQ(KeptState(study), -1);
}

TEST_F(PaletteLoadProgress, UpdatingStudiesMakesTheBlocksOfTheOpenStudiesOnly)
{
    // Only studies opened through this container count as open; the one passed first to
    // UpdateStudy below is made without it.
    StudiesContainer_C& open = Global_C::Instance().GetOpenStudies();
    const StudyPtr first = open.OpenStudy(studytest::MakeRecord(itemstest::kRoot + "9.21"), false);
    const StudyPtr second = open.OpenStudy(studytest::MakeRecord(itemstest::kRoot + "9.22"), false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    palette->UpdateStudy(Study("23"));
    EXPECT_TRUE(palette->m_blocks.empty()) << "a study that is not open gets no block";
    palette->UpdateStudy(second);
    ASSERT_EQ(palette->m_blocks.size(), 1u);
    EXPECT_NE(palette->FindBlock(second), nullptr);

    // The second study already has its block, so a total of two shows that the refresh adds the
    // missing one and makes no duplicate.
    palette->UpdateStudies(false);
    EXPECT_EQ(palette->m_blocks.size(), 2u);
    EXPECT_NE(palette->FindBlock(first), nullptr);
    // Laid out by the update itself, one block after the other.
    EXPECT_FALSE(palette->m_layoutStale);
    const CThmbStudyInfo* before = palette->m_blocks.front();
    const CThmbStudyInfo* after = palette->m_blocks.back();
    // m_rcBlock is measured from the block's own origin, so the end within the palette is the sum:
    // an origin of 0 and a bottom of 120 put the next block at 120.
    const LONG end = palette->m_vertical ? before->m_origin.y + before->m_rcBlock.bottom
                                         : before->m_origin.x + before->m_rcBlock.right;
    EXPECT_EQ(palette->m_vertical ? after->m_origin.y : after->m_origin.x, end);
}

TEST_F(PaletteLoadProgress, AReportOfAStudyNeitherGivenNorOpenIsDropped)
{
    const StudyPtr open =
        Global_C::Instance().GetOpenStudies().OpenStudy(studytest::MakeRecord(itemstest::kRoot + "9.5"), false);
    ASSERT_NE(open, nullptr);

    // Nothing identifies a study in this report, and the UID of the next two belongs to no open
    // study. kLoaded is tried as well because it leads to m_loadedStudies, not to the kept
    // reports.
    Report(StudyLoadProgress::kLoading, nullptr);
    Report(StudyLoadProgress::kLoading, nullptr, itemstest::kRoot + "9.6");
    Report(StudyLoadProgress::kLoaded, nullptr, itemstest::kRoot + "9.6");
    EXPECT_TRUE(palette->m_loadProgress.empty());
    EXPECT_TRUE(palette->m_loadedStudies.empty());

    Report(StudyLoadProgress::kLoading, nullptr, open->GetStudyInstanceUID());
    EXPECT_EQ(KeptState(open), StudyLoadProgress::kLoading) << "the job's study UID finds the open study";
}

TEST_F(PaletteLoadProgress, AfterAnEndingStateTheStudysReportsWaitForTheNextTick)
{
    const std::int32_t endings[] = {StudyLoadProgress::kJobCompleted, StudyLoadProgress::kCancelled};
    for (const std::int32_t ending : endings) {
        SCOPED_TRACE(ending);
        // Each round has a study of its own, so an entry left by the first cannot pass for one of
        // the second.
        const StudyPtr study = Study("e" + std::to_string(ending));
        Report(StudyLoadProgress::kLoading, study);
        Report(ending, study);
        // Both later reports are ignored: after kLoading and the ending, the kept state stays at
        // the ending. If they replaced it, the tick would not learn that the load had ended.
        Report(StudyLoadProgress::kJobNotCompleted, study);
        Report(StudyLoadProgress::kLoading, study);
        EXPECT_EQ(KeptState(study), ending);

        // The tick clears the entry and with it the hold on further reports. In the second round
        // it also takes the kJobNotCompleted report that the first round left behind.
        palette->ProcessLoadProgress();
        EXPECT_TRUE(palette->m_loadProgress.empty());
        Report(StudyLoadProgress::kJobNotCompleted, study);
        EXPECT_EQ(KeptState(study), StudyLoadProgress::kJobNotCompleted) << "taken by the tick";
    }

    // A loaded study leaves the reports and joins the loaded studies.
    const StudyPtr loaded = Study("l");
    Report(StudyLoadProgress::kLoading, loaded);
    // kLoaded needs no tick to take effect here: the kept kLoading entry goes at once, and the
    // study waits in the set for the next tick.
    Report(StudyLoadProgress::kLoaded, loaded);
    EXPECT_EQ(KeptState(loaded), -1);
    EXPECT_EQ(palette->m_loadedStudies.count(loaded), 1u);
}

TEST_F(PaletteLoadProgress, TheWaitingStateLaysOutAgainOnlyWithTheProgressSwitch)
{
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "progress shown" : "progress not shown");
        CQueueManager manager;
        manager.SetProgressShown(shown);
        // The palette holds a bare pointer to this local manager, so the pointer is reset at the
        // end of the round, before the manager goes out of scope.
        palette->m_queueManager = &manager;
        const StudyPtr study = Study(shown ? "s1" : "s0");
        CThmbStudyInfo* block = palette->GetOrCreateBlock(study);
        ASSERT_NE(block, nullptr);
        ASSERT_FALSE(block->m_loading);
        // A tick without reports still hands the switch to the block. It runs before the flag is
        // cleared, so whatever it does to the layout cannot be mistaken for the effect of the
        // report.
        palette->ProcessLoadProgress();
        EXPECT_EQ(block->m_showLoadProgress, shown) << "the switch reaches the block";

        palette->m_layoutStale = false;
        Report(StudyLoadProgress::kLoading, study);
        palette->ProcessLoadProgress();
        EXPECT_TRUE(block->m_loading);
        // The block enters the waiting state in both rounds, but the layout turns stale only where
        // the progress is shown: false in the first round, true in the second.
        EXPECT_EQ(palette->m_layoutStale, shown);

        palette->m_layoutStale = false;
        Report(StudyLoadProgress::kLoaded, study);
        palette->ProcessLoadProgress();
        EXPECT_FALSE(block->m_loading) << "the loaded study ends the waiting state";
        EXPECT_EQ(palette->m_layoutStale, shown);
        palette->m_queueManager = nullptr;
    }
}

TEST_F(PaletteLoadProgress, AnEndedLoadRemovesTheBlockOfAStudyThatNeverBecameReady)
{
    const StudyPtr neverReady = Study("n");
    const StudyPtr ready = LoadedStudy("r");
    ASSERT_NE(palette->GetOrCreateBlock(neverReady), nullptr);
    ASSERT_NE(palette->GetOrCreateBlock(ready), nullptr);

    // Both loads end in the same tick, so the ready study shows that an ended load alone does not
    // cost a study its block.
    Report(StudyLoadProgress::kCancelled, neverReady);
    Report(StudyLoadProgress::kJobCompleted, ready);
    palette->ProcessLoadProgress();

    EXPECT_EQ(palette->FindBlock(neverReady), nullptr);
    EXPECT_NE(palette->FindBlock(ready), nullptr);
}

TEST_F(PaletteLoadProgress, ThePeriodicRefreshRunsAtMostOnceEvery2000Milliseconds)
{
    palette->m_ticks = [this] { return now; };
    // The rows run in order on one palette, so a row starts from the lastRefresh of the row
    // before, and the first one from 0. A refresh needs a difference above 2000: 4001 - 2001 =
    // 2000 is too little, 4002 - 2001 = 2001 is enough.
    const struct {
        std::uint32_t now;
        std::uint32_t lastRefresh; // After the tick.
    } ticks[] = {
        {1500, 0},
        {2000, 0},
        {2001, 2001},
        {3000, 2001},
        {4001, 2001},
        {4002, 4002},
        {4002, 4002},
        // The tick counter wraps: the difference is taken unsigned.
        {0xFFFFFF00u, 0xFFFFFF00u},
        {0x00000100u, 0xFFFFFF00u},
        {0x000007D1u, 0x000007D1u},
    };
    // Across the wrap, 0x00000100 - 0xFFFFFF00 is 512 in 32 bits, so nothing is refreshed;
    // 0x000007D1 - 0xFFFFFF00 is 2257, so the refresh runs. A wider signed type would make both
    // differences negative.
    for (const auto& tick : ticks) {
        SCOPED_TRACE(tick.now);
        now = tick.now;
        palette->ProcessLoadProgress();
        EXPECT_EQ(palette->m_lastProgressTick, tick.lastRefresh);
    }
}

TEST_F(PaletteLoadProgress, AfterAMeasurementChangeABlockWithoutAnnotationsLeavesTheFilter)
{
    const StudyPtr study = LoadedStudy("m");
    AddSeries(study, 1, 2);
    palette->SyncBlocks(Listed({study}), false);
    CThmbStudyInfo* block = palette->FindBlock(study);
    ASSERT_NE(block, nullptr);
    // The filter is set by hand on a block without annotations, the state a block is in once its
    // last annotation has gone.
    block->m_annotationsFilter = true;
    ASSERT_TRUE(block->IsAnnotationsFilterOn());
    ASSERT_FALSE(block->HasAnnotations());
    palette->m_layoutStale = false;

    // The change arrives as a notification, so the palette's handling of the code is covered too.
    // The effects are checked right afterwards, so delivery has to be finished when SendTo
    // returns.
    NotificationManagerHolder::Get().SendTo(*palette,
                                            static_cast<std::uint32_t>(NotificationCode::MeasurementListChanged), 0, 0);

    EXPECT_FALSE(block->IsAnnotationsFilterOn());
    EXPECT_TRUE(palette->m_layoutStale);
}

// The loading thread reports through the palette's registration while the interface thread
// ticks; whatever the interleaving, the last tick finds the study loaded and nothing kept.
TEST_F(PaletteLoadProgress, ReportsOfTheLoadingThreadMeetTheTicksUnderTheLock)
{
    const StudyPtr study = Study("t");
    CThmbStudyInfo* block = palette->GetOrCreateBlock(study);
    ASSERT_NE(block, nullptr);
    std::thread loader([&] {
        StudyLoadProgress report;
        report.study = study;
        for (std::uint32_t position = 0; position < 200; ++position) {
            {
                // State and position change together under the report's own lock. The inner scope
                // ends before Notify, so the loader does not hold this lock while the palette is
                // being called.
                std::lock_guard guard(report.lock);
                report.state = StudyLoadProgress::kLoading;
                report.rangeEnd = 200;
                report.position = position;
            }
            StudyLoadProgress::Notify(report);
        }
        report.state = StudyLoadProgress::kLoaded;
        StudyLoadProgress::Notify(report);
    });
    // Nothing keeps the 200 ticks in step with the reports, so a tick may find no report or the
    // outcome of several.
    for (int tick = 0; tick < 200; ++tick)
        palette->ProcessLoadProgress();
    loader.join();
    // The two loops can end in either order, so kLoaded may arrive after the last tick above.
    // Joining first and then ticking once more gives the same result in every run.
    palette->ProcessLoadProgress();

    EXPECT_FALSE(block->m_loading);
    std::lock_guard guard(palette->m_progressLock);
    EXPECT_TRUE(palette->m_loadProgress.empty());
    EXPECT_TRUE(palette->m_loadedStudies.empty());
}
}
}
