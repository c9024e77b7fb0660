// A block's image counts: loaded and all images of the study's series, each series counting
// what it holds itself, computed once until an event of the study marks them stale; the progress
// row's need, which changes the palette's layout only when it flips.
#include "tests/thumbnails/background/BackgroundScene.h"

#include "studies/Study_C.h"

#include <optional>

namespace backgroundtest {
namespace {

class LoadingCounts : public BackgroundScene {
protected:
    void Tick() { palette->SendMessage(WM_TIMER, CThumbnailPaletteWnd::kProgressTimerId); }
};

TEST_F(LoadingCounts, CountTheLoadedAndAllImagesOnceUntilAStudyEventMarksThemStale)
{
    const StudyPtr study = LoadedStudy("c");
    AddSeries(study, 1, 3);
    const SeriesPtr arriving = PlaceholderSeries(study, 2, 7);
    CThmbStudyInfo* block = BlockOf(study);
    ASSERT_NE(block, nullptr);
    block->m_imageCounts.reset();
    block->m_countsChanged = false;

    EXPECT_EQ(block->GetLoadingCounts(), std::pair(3, 10));
    // A placeholder added without an event: the cached counts stand.
    const itemstest::VirtualImagePtr next = Placeholder(arriving);
    EXPECT_EQ(block->GetLoadingCounts(), std::pair(3, 10));
    EXPECT_EQ(block->CheckLoadingCounts(false), std::pair(false, false));
    EXPECT_EQ(block->GetLoadingCounts(), std::pair(3, 10));
    EXPECT_EQ(block->CheckLoadingCounts(true), std::pair(false, true)) << "forced";
    EXPECT_EQ(block->GetLoadingCounts(), std::pair(3, 11));

    // The image a placeholder waited for arrives: the study's new-image event marks the counts.
    Fill(next);
    EXPECT_TRUE(block->m_countsChanged);
    EXPECT_EQ(block->CheckLoadingCounts(false), std::pair(false, true));
    EXPECT_FALSE(block->m_countsChanged) << "taken by the check";
    EXPECT_EQ(block->GetLoadingCounts(), std::pair(4, 11));
    EXPECT_EQ(block->CheckLoadingCounts(false), std::pair(false, false)) << "once per event";

    // A placeholder whose object is read without becoming an image is replaced: the study's
    // virtual-image event.
    studytest::CopySpec copy;
    copy.studyUid = study->GetStudyInstanceUID();
    copy.seriesUid = arriving->GetSeriesUID();
    copy.sopUid = arriving->GetSeriesUID() + ".8";
    const studytest::ObjectPtr object = store.Add(copy);
    ASSERT_NE(object, nullptr);
    arriving->AddVirtualImage(itemstest::VirtualImagePtr(
        new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.2", copy.sopUid, 99, arriving, nullptr, object)));
    EXPECT_EQ(block->CheckLoadingCounts(true), std::pair(false, true));
    EXPECT_EQ(block->GetLoadingCounts(), std::pair(4, 12));
    ASSERT_TRUE(study->ResolveVirtualImagesForObject(object));
    EXPECT_TRUE(block->m_countsChanged);
    EXPECT_EQ(block->CheckLoadingCounts(false), std::pair(false, true));
    EXPECT_EQ(block->GetLoadingCounts(), std::pair(4, 11));

    // No counts kept yet and an event marked: one reading is both sides, so nothing flips, the
    // mark is taken and the counts are kept for the next check.
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force ? "forced" : "marked");
        block->m_imageCounts.reset();
        block->OnNewImageAdded(nullptr);
        EXPECT_EQ(block->CheckLoadingCounts(force), std::pair(false, true));
        EXPECT_FALSE(block->m_countsChanged);
        EXPECT_EQ(block->m_imageCounts, std::optional(std::pair(4, 11)));
    }
}

// A series whose placeholder queries go to another series of the study: each counts what it
// holds, so the holder's placeholders count once and the images arriving into the delegating
// series count as loaded.
TEST_F(LoadingCounts, ADelegatingSeriesAndItsHolderCountWhatEachHolds)
{
    const StudyPtr study = LoadedStudy("d");
    const SeriesPtr holder = PlaceholderSeries(study, 1, 4);
    const SeriesPtr delegating = AddSeries(study, 2, 1);
    delegating->SetDelegate(holder);
    CThmbStudyInfo* block = BlockOf(study);
    ASSERT_NE(block, nullptr);
    block->m_imageCounts.reset();
    EXPECT_EQ(block->GetLoadingCounts(), std::pair(1, 5));
    delegating->SetDelegate(nullptr);
    EXPECT_EQ(block->CheckLoadingCounts(true).second, true);
    EXPECT_EQ(block->GetLoadingCounts(), std::pair(1, 5));
}

TEST_F(LoadingCounts, TheProgressRowAppearsWhileImagesAreMissingAndThePaletteRelaysOutOnlyWhenThatFlips)
{
    const StudyPtr study = LoadedStudy("r");
    const SeriesPtr series = AddSeries(study, 1, 2);
    CThmbStudyInfo* block = BlockOf(study);
    ASSERT_NE(block, nullptr);
    Tick();
    palette->RecalcLayout();
    ASSERT_EQ(block->GetLoadingCounts(), std::pair(2, 2));
    ASSERT_FALSE(block->HasProgressRow());

    itemstest::VirtualImagePtr first;
    itemstest::VirtualImagePtr second;
    struct Step {
        const char* what;
        std::function<void()> change;
        std::pair<std::int32_t, std::int32_t> counts;
        bool relaidOut;
    };
    const std::vector<Step> steps{
        {"nothing happened", [] {}, {2, 2}, false},
        {"a placeholder arrives with an image",
         [&] {
             first = Placeholder(series);
             second = Placeholder(series);
             study->NotifyNewImageAdded(nullptr);
         },
         {2, 4},
         true},
        {"one of them is filled", [&] { Fill(first); }, {3, 4}, false},
        {"the last is filled", [&] { Fill(second); }, {4, 4}, true},
        {"an event that changes no count", [&] { study->NotifyNewImageAdded(nullptr); }, {4, 4}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ASSERT_FALSE(palette->m_layoutStale);
        Tick();
        EXPECT_EQ(block->GetLoadingCounts(), step.counts);
        EXPECT_EQ(palette->m_layoutStale, step.relaidOut);
        palette->RecalcLayout();
        EXPECT_EQ(block->HasProgressRow(), step.counts.first < step.counts.second);
    }
}

}
}
