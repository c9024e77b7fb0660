// How the palette's blocks follow the list of open studies: a new block per study, expanded; an
// existing block's new series grids, shown first with reveal; the grids a print composer does
// without; and nothing but a new layout and a repaint for an empty list.
#include "tests/thumbnails/palette/CadReportsRegistered.h"
#include "tests/thumbnails/paletteblocks/PaletteBlocksScene.h"
#include "tests/workspace/ProfileSettingScope.h"
#include "tests/workspace/ThreadFrame.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "platform/window/PaintFunctions.h"
#include "thumbnails/model/CThumbGridInfo.h"

#include <optional>

namespace paletteblockstest {
namespace {

class SyncBlocks : public PaletteBlocksScene {
protected:
    // Whether the palette has something left to paint, after which nothing is.
    bool TakeInvalidated()
    {
        RECT update{};
        const bool invalid = ::GetUpdateRect(palette->m_hWnd, &update, FALSE) != FALSE;
        palette->ValidateRect(nullptr);
        return invalid;
    }
    static SeriesPtr CurrentTabSeries(CThmbStudyInfo& block)
    {
        const auto record = block.m_tabs.GetCurrentGrid();
        return record != nullptr ? record->GetSeries() : nullptr;
    }
};

TEST_F(SyncBlocks, AnEmptyListOnlyForgetsTheCollapsedBlocksLaysOutAndRepaints)
{
    for (const bool missing : {true, false}) {
        for (const bool reveal : {false, true}) {
            SCOPED_TRACE(std::string(missing ? "no list" : "an empty list") + (reveal ? ", reveal" : ""));
            const StudyPtr shown = LoadedStudy(std::string(missing ? "1" : "2") + (reveal ? "1" : "0"));
            AddSeries(shown, 1);
            palette->SyncBlocks(Listed({shown}), false);
            ASSERT_EQ(palette->m_blocks.size(), 1u);
            CThmbStudyInfo* block = palette->m_blocks.front();
            block->SetExpanded(false);
            palette->m_collapsedBlocks = {block};
            palette->m_lastClickedBlock = block;
            palette->m_anchorStudy = shown;
            palette->m_layoutStale = true;
            palette->ValidateRect(nullptr);

            palette->SyncBlocks(missing ? nullptr : Listed({}), reveal);
            EXPECT_EQ(palette->m_blocks, std::vector<CThmbStudyInfo*>{block});
            EXPECT_FALSE(block->m_expanded) << "no block is expanded";
            EXPECT_TRUE(palette->m_collapsedBlocks.empty());
            EXPECT_EQ(palette->m_lastClickedBlock, nullptr);
            EXPECT_FALSE(palette->m_layoutStale);
            EXPECT_TRUE(TakeInvalidated());
            EXPECT_EQ(palette->m_anchorStudy == nullptr, reveal) << "reveal lets the anchor go";

            block->DestroyBlock();
            palette->m_blocks.clear();
            palette->m_anchorStudy = nullptr;
        }
    }
}

// A new block starts expanded whatever its study's state; only a ready study gets its grids,
// and a loading one shows that it waits.
TEST_F(SyncBlocks, ANewBlockIsExpandedAndGetsItsSeriesGridsOnceTheStudyIsLoaded)
{
    struct Case {
        const char* what;
        bool loaded;
        bool loading;
    };
    const Case cases[] = {
        {"loaded from the store", true, false},
        {"still loading", false, true},
        {"neither loading nor loaded", false, false},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string suffix = "3" + std::to_string(++number);
        const StudyPtr study = c.loaded ? LoadedStudy(suffix) : Study(suffix);
        if (c.loading)
            study->BeginLoading({}, true);
        const SeriesPtr first = AddSeries(study, 1);
        palette->SyncBlocks(Listed({study}), false);
        CThmbStudyInfo* block = palette->FindBlock(study);
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(block->m_expanded);
        EXPECT_EQ(block->m_loading, c.loading);
        EXPECT_EQ(block->BaseGrids().size(), c.loaded ? 1u : 0u);
        if (c.loaded) {
            EXPECT_EQ(CurrentTabSeries(*block), first) << "the strip's first tab is selected";
        }
        block->DestroyBlock();
        palette->m_blocks.clear();
    }
}

// A collapsed block that already showed images or reports keeps its place closed when a series
// arrives; one that showed nothing opens for it; an open one shows the new grid first with
// reveal, the first in grid order when two arrive together.
TEST_F(SyncBlocks, ACollapsedBlockGainingASeriesStaysCollapsedUnlessItWasEmpty)
{
    struct Case {
        const char* what;
        bool collapsed;
        int imagesBefore;
        bool cadReports;
        int seriesAdded;
        bool reveal;
        bool expanded;
        bool newSeriesShown;
    };
    const Case cases[] = {
        {"collapsed with images", true, 1, false, 1, true, false, false},
        {"collapsed with reports only", true, 0, true, 1, true, false, false},
        {"collapsed and empty", true, 0, false, 1, true, true, true},
        {"expanded, reveal", false, 1, false, 1, true, true, true},
        {"expanded, reveal, two series", false, 1, false, 2, true, true, true},
        {"expanded, no reveal", false, 1, false, 1, false, true, false},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StudyPtr study;
        {
            std::optional<palettetest::CadReportsRegistered> reports;
            if (c.cadReports)
                reports.emplace();
            study = LoadedStudy("4" + std::to_string(++number));
        }
        const SeriesPtr first = AddSeries(study, 1, c.imagesBefore);
        palette->SyncBlocks(Listed({study}), false);
        CThmbStudyInfo* block = palette->FindBlock(study);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->m_reportsCount, c.cadReports ? 2u : 0u);
        block->SetExpanded(!c.collapsed);

        // Series 2 comes before series 3 in the grids' order although it arrives second.
        if (c.seriesAdded > 1)
            AddSeries(study, 3);
        const SeriesPtr added = AddSeries(study, 2);
        palette->SyncBlocks(Listed({study}), c.reveal);
        EXPECT_EQ(palette->m_blocks.size(), 1u);
        EXPECT_EQ(block->BaseGrids().size(), 1u + c.seriesAdded) << "the new series have their grids either way";
        EXPECT_EQ(block->m_expanded, c.expanded);
        EXPECT_EQ(CurrentTabSeries(*block), c.newSeriesShown ? added : first);
        block->DestroyBlock();
        palette->m_blocks.clear();
    }
}

// The print composer shows images only: its palette makes no key-object grids.
TEST_F(SyncBlocks, KeyObjectGridsAreMadeOutsideThePrintComposerOnly)
{
    const std::pair<int, bool> frames[] = {{frames::kDicomPrintFrameKind, false}, {1, true}};
    int number = 0;
    for (const auto& [kind, keyObjects] : frames) {
        SCOPED_TRACE(kind);
        workspacetest::KindFrame frame(kind);
        palette->m_frame = &frame;
        const StudyPtr study = LoadedStudy("5" + std::to_string(++number));
        AddSeries(study, 1);
        ASSERT_TRUE(study->AddObjectSelection(itemstest::SelectionPtr(new itemstest::StandInSelection())));
        palette->SyncBlocks(Listed({study}), true);
        CThmbStudyInfo* block = palette->FindBlock(study);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->HasKeyObjectGrid(), keyObjects);
        EXPECT_EQ(block->BaseGrids().size(), keyObjects ? 2u : 1u);
        block->DestroyBlock();
        palette->m_blocks.clear();
        palette->m_frame = nullptr;
    }
}

// "ThumbnailsKOTabFirst" keeps its first reading for the whole run, so each value is tried in a
// process of its own that stores it before anything reads it; the exit code has a bit per wrong
// answer.
class RevealedKeyObjects : public SyncBlocks, public ::testing::WithParamInterface<bool> {
protected:
    int RevealFaults(bool keyObjectsFirst)
    {
        const workspacetest::ProfileSettingScope setting(L"ThumbnailsKOTabFirst", keyObjectsFirst);
        int faults = 0;
        const auto expect = [&](bool good, int bit) { faults |= good ? 0 : bit; };
        const StudyPtr study = LoadedStudy("61");
        const SeriesPtr first = AddSeries(study, 1);
        palette->SyncBlocks(Listed({study}), false);
        CThmbStudyInfo* block = palette->FindBlock(study);
        if (block == nullptr)
            return 1;
        expect(CurrentTabSeries(*block) == first, 2);

        // A new series and a new key object selection arrive together.
        const SeriesPtr added = AddSeries(study, 2);
        expect(study->AddObjectSelection(itemstest::SelectionPtr(new itemstest::StandInSelection())), 4);
        palette->SyncBlocks(Listed({study}), true);
        expect(block->HasKeyObjectGrid(), 8);
        const auto shownKind = block->m_tabs.GetCurrentKind();
        if (keyObjectsFirst)
            expect(shownKind == std::pair<std::int32_t, std::int32_t>{CThumbGridInfo::kKeyObjectGrid,
                                                                      CThumbGridInfo::kNoSubKind},
                   16);
        else
            expect(CurrentTabSeries(*block) == added, 32);
        return faults;
    }
};

TEST_P(RevealedKeyObjects, TheNewKeyObjectGridWinsOverANewSeriesWhenSetFirst)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(RevealFaults(GetParam())), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(First, RevealedKeyObjects, ::testing::Values(true));
INSTANTIATE_TEST_SUITE_P(Last, RevealedKeyObjects, ::testing::Values(false));

}
}
