// The texts and depth of a grid's header strip: the counted first line of each kind, the label of
// a signature-mode series, the second line from the series or selection description, and the
// modes and filter that leave a grid without a strip.
#include "tests/thumbnails/itemlists/ItemListScene.h"
#include "tests/workspace/ProfileSettingScope.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace itemliststest {
namespace {

constexpr std::int32_t kLineHeight = 12;

class GridHeaderScene : public ItemListScene {
protected:
    GridHeaderScene() { block->m_lineHeight = kLineHeight; }

    // Items that only need counting: empty placeholders, `count` of them.
    static ItemList Placeholders(int count)
    {
        ItemList items;
        for (int i = 0; i < count; ++i)
            items.emplace_back(ThumbObject(VirtualImagePtr(new odm::VirtualImage_C(
                "1.2.840.10008.5.1.4.1.1.2", "placeholder", i + 1, nullptr, nullptr, nullptr))));
        return items;
    }
    static void Give(const GridPtr& grid, ItemList items)
    {
        // The ends stay empty: the expected counts come out without any group boundaries.
        GroupEnds ends;
        grid->SetItems(items, ends);
    }
    // Builds a selection with nothing but its description filled in, which is where a key-object
    // grid's second line comes from. An empty description gives an empty second line and a depth
    // of 16.
    SelectionPtr KeyObjects(const std::wstring& description)
    {
        utility::intrusive_ptr<kos::KeyObjectSelection> selection(new kos::KeyObjectSelection());
        kos::KeyObjectSelection::Contents contents;
        contents.description = description;
        selection->StoreContents(std::move(contents));
        return selection;
    }
    SeriesPtr DescribedSeries(int number, const std::wstring& description)
    {
        SeriesPtr made = Series(number);
        made->SetSeriesDescription(description);
        return made;
    }

    struct Strip {
        std::wstring first;
        std::wstring second;
        // Starts at a value that no case expects, since 0 is a real answer meaning no strip.
        std::int32_t height = -1;
    };
    Strip StripOf(const GridPtr& grid) const
    {
        Strip strip;
        block->GetGridHeaderLines(grid, strip.first, strip.second);
        strip.height = block->GetGridHeaderHeight(grid);
        return strip;
    }
};

// One grid per case, each in a block of its own so that no other grid changes the answer.
TEST_F(GridHeaderScene, EachKindCountsItsItemsInItsWordAndAddsTheDescriptionLine)
{
    struct Case {
        const char* name;
        // Deferred on purpose: the loop calls this after NewBlock, so the grid is made for that
        // case's block. Grids built while the table is filled would all belong to the block that
        // existed before the loop.
        std::function<GridPtr()> make;
        std::wstring first;
        std::wstring second;
        std::int32_t height;
    };
    const std::vector<Case> cases = {
        {"series with a description",
         [&] {
             GridPtr grid = SeriesGrid(DescribedSeries(2, L"Chest"));
             Give(grid, Placeholders(3));
             return grid;
         },
         L"3 images", L"Chest", 28},
        {"series without a description",
         [&] {
             GridPtr grid = SeriesGrid(Series(3));
             Give(grid, Placeholders(1));
             return grid;
         },
         L"1 image", L"", 16},
        {"series with no items", [&] { return SeriesGrid(Series(4)); }, L"0 images", L"", 16},
        {"valid-signature series shows its label",
         [&] {
             // The fourth argument is the sub-kind. With 1 here and 3 in the next case, the first
             // line is the series label instead of a count, so the six items don't show in it.
             GridPtr grid = Grid(CThumbGridInfo::kSeriesGrid, DescribedSeries(5, L"Head"), nullptr, 1);
             Give(grid, Placeholders(6));
             return grid;
         },
         L"CT 5", L"Head", 28},
        {"not-signed series shows its label", [&] { return Grid(CThumbGridInfo::kSeriesGrid, Series(6), nullptr, 3); },
         L"CT 6", L"", 16},
        {"reports",
         [&] {
             GridPtr grid = Grid(CThumbGridInfo::kReportsGrid, nullptr, nullptr, 2);
             Give(grid, Placeholders(2));
             return grid;
         },
         L"2 reports", L"", 16},
        {"waveforms",
         [&] {
             GridPtr grid = Grid(CThumbGridInfo::kWaveformsGrid);
             Give(grid, Placeholders(1));
             return grid;
         },
         L"1 waveform", L"", 16},
        {"key objects with a description, the closing item not counted",
         [&] {
             const SelectionPtr selection = KeyObjects(L"For surgery");
             GridPtr grid = Grid(CThumbGridInfo::kKeyObjectGrid, nullptr, selection);
             ItemList items = Placeholders(2);
             // This third item holds the selection but a null image. The expected text stays at "2
             // images", so a count taken from the list's size would be one too high.
             items.emplace_back(ThumbObject(ThumbKeyObjectImage{selection, nullptr}));
             Give(grid, std::move(items));
             return grid;
         },
         L"2 images", L"For surgery", 28},
        {"key objects without a description",
         [&] {
             GridPtr grid = Grid(CThumbGridInfo::kKeyObjectGrid, nullptr, KeyObjects(L""));
             Give(grid, Placeholders(5));
             return grid;
         },
         L"5 images", L"", 16},
        {"other objects",
         [&] {
             GridPtr grid = Grid(CThumbGridInfo::kOtherObjectsGrid, nullptr, nullptr, 1);
             Give(grid, Placeholders(5));
             return grid;
         },
         L"5 other objects", L"", 16},
        {"missing objects count from the first item",
         [&] {
             GridPtr grid = Grid(CThumbGridInfo::kMissingObjectsGrid, nullptr, nullptr, 2);
             ItemList items;
             // One item stands for seven objects: the number comes from inside the item, not from
             // the list's length. With an empty list, as in the next case, the count is 0.
             items.emplace_back(ThumbObject(ThumbMissingObjects{7}));
             Give(grid, std::move(items));
             return grid;
         },
         L"7 missing objects", L"", 16},
        {"missing objects without items",
         [&] { return Grid(CThumbGridInfo::kMissingObjectsGrid, nullptr, nullptr, 2); }, L"0 missing objects", L"", 16},
        {"all images without key objects first has one line",
         [&] {
             // The second text is filled in although the depth of 16 has room for one line only.
             // The height therefore can't be derived from whether the second line is empty.
             GridPtr grid = Grid(CThumbGridInfo::kAllImagesGrid);
             Give(grid, Placeholders(4));
             return grid;
         },
         L"4 images", L"All images", 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBlock();
        // The fixture's constructor set the line height only on the block it started with, so each
        // new block needs it again before its height is asked for.
        block->m_lineHeight = kLineHeight;
        // The mode has to be fixed, because it decides whether a strip exists: in All mode a
        // series grid can have none.
        block->m_seriesDisplayMode = CThmbStudyInfo::kTabbedMode;
        const GridPtr grid = c.make();
        const Strip strip = StripOf(grid);
        EXPECT_EQ(strip.first, c.first);
        EXPECT_EQ(strip.second, c.second);
        EXPECT_EQ(strip.height, c.height);
    }
}

TEST_F(GridHeaderScene, TheAnnotationsFilterAndAMissingRecordLeaveNoStrip)
{
    const GridPtr series = SeriesGrid(DescribedSeries(2, L"Chest"));
    Give(series, Placeholders(3));
    // The grid has items and a description, which give "3 images", "Chest" and 28 in the Tabbed
    // case above, so the empty answer is the filter's doing.
    block->m_annotationsFilter = true;
    const Strip filtered = StripOf(series);
    EXPECT_EQ(filtered.first, L"");
    EXPECT_EQ(filtered.second, L"");
    EXPECT_EQ(filtered.height, 0);

    // Switched off again so that the zero below comes from the null grid alone.
    block->m_annotationsFilter = false;
    EXPECT_EQ(block->GetGridHeaderHeight(nullptr), 0);
    // Filled beforehand to show that the call clears both outputs for a null grid. Strings that
    // started empty would pass even if it left them untouched.
    std::wstring first = L"x";
    std::wstring second = L"y";
    block->GetGridHeaderLines(nullptr, first, second);
    EXPECT_EQ(first, L"");
    EXPECT_EQ(second, L"");
}

// "ThumbnailsKOTabFirst" is read once per run, so each value is tried in a process of its own
// that stores it before anything reads it. The child reports each wrong answer on stderr and
// exits with their count.
class AllModeStrips : public GridHeaderScene, public ::testing::WithParamInterface<bool> {
protected:
    int Faults(bool keyObjectsFirst)
    {
        const workspacetest::ProfileSettingScope setting(L"ThumbnailsKOTabFirst", keyObjectsFirst);
        block->m_seriesDisplayMode = CThmbStudyInfo::kAllMode;
        const GridPtr all = Grid(CThumbGridInfo::kAllImagesGrid);
        Give(all, Placeholders(4));
        const GridPtr keyObjects = Grid(CThumbGridInfo::kKeyObjectGrid, nullptr, KeyObjects(L"Marked"));
        Give(keyObjects, Placeholders(2));
        const GridPtr series = SeriesGrid(DescribedSeries(2, L"Chest"));
        Give(series, Placeholders(3));

        int faults = 0;
        // Compares both lines and the height together, so a strip adds at most one fault however
        // many of its parts differ. With three strips checked, the result runs from 0 to 3.
        const auto expect = [&](const char* what, const Strip& got, const Strip& want) {
            if (got.first == want.first && got.second == want.second && got.height == want.height)
                return;
            std::fprintf(stderr, "%s: \"%ls\" / \"%ls\" %d\n", what, got.first.c_str(), got.second.c_str(), got.height);
            ++faults;
        };
        // The key-object grid keeps its strip either way.
        expect("key objects", StripOf(keyObjects), {L"2 images", L"Marked", 28});
        // The setting changes both other grids: when on, the all-images grid gets its second line
        // and a depth of 28, and the series grid keeps its strip; when off, both have empty lines
        // and height 0.
        if (keyObjectsFirst) {
            expect("all images", StripOf(all), {L"4 images", L"All images", 28});
            expect("series", StripOf(series), {L"3 images", L"Chest", 28});
        } else {
            expect("all images", StripOf(all), {L"", L"", 0});
            expect("series", StripOf(series), {L"", L"", 0});
        }
        return faults;
    }
};

TEST_P(AllModeStrips, OnlyKeyObjectGridsHaveStripsUnlessKeyObjectsComeFirst)
{
    // In this style the child starts the test program afresh and runs only this test, so it
    // doesn't inherit a setting value that the parent has already read.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Faults returns before std::exit is called, so its setting scope has already been destroyed;
    // std::exit itself doesn't destroy local objects. Only a count of 0 passes.
    EXPECT_EXIT(std::exit(Faults(GetParam())), ::testing::ExitedWithCode(0), "");
}

// The prefix becomes part of the test's name, so a failure tells which value it ran with.
INSTANTIATE_TEST_SUITE_P(KeyObjectsFirst, AllModeStrips, ::testing::Values(true));
INSTANTIATE_TEST_SUITE_P(KeyObjectsAfter, AllModeStrips, ::testing::Values(false));

}
}
