// A grid's items: taking over new item lists (what keeps the selection, the anchor and the
// waiting cells), sorting, the selection commands and what they hand out, and the items by index.
// Images are copies of pydicom's MR_small in a temporary local store.
#include "tests/studies/StudyTestSupport.h"
#include "tests/thumbnails/grid/GridTestItems.h"

#include <gmock/gmock.h>

#include <climits>

namespace gridtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Nine counted items in groups of 3 shown FirstMiddle: items 0, 1, 3, 4, 6, 7 have cells.
class CThumbGridItems : public ::testing::Test {
protected:
    // Each test starts with all six cells laid out and nothing selected yet.
    CThumbGridItems()
    {
        Fill(*grid, CountedItems(9), GroupsOf({3, 3, 3}));
        LayOut();
    }

    // Rows grow downwards from a strip of no height. With cells of 66 pixels a width of 200 gives
    // 3 columns, so the six cells take 2 rows. New item lists leave the grid without cells, so
    // tests call this again after handing one over.
    void LayOut()
    {
        RECT strip{0, 0, 200, 0};
        grid->Layout(strip, true);
    }

    // Asks every index, not just those with cells, so an item selected without having a cell would
    // show up in the result. The indices come out in ascending order.
    std::vector<int> Selected() const
    {
        std::vector<int> items;
        for (int i = 0; i < grid->GetItemCount(); ++i)
            if (grid->IsSelected(i))
                items.push_back(i);
        return items;
    }

    // Selects every item with a cell, anchors at item 4 and marks two waiting cells.
    void Engage()
    {
        // The first argument asks for inverting, the second is the state to set when not
        // inverting.
        grid->ApplySelection(false, true);
        grid->SetAnchor(4);
        grid->MarkWaitingCell(3);
        grid->MarkWaitingCell(6);
    }

    // Declared before the grid, so it is constructed first and destroyed last.
    UnitScale scale;
    GridPtr grid = MakeGrid(CThumbGrid::kImageModeFirstMiddle);
};

TEST_F(CThumbGridItems, EqualItemsInEqualGroupsKeepSelectionAnchorAndWaitingCells)
{
    Engage();
    // Built anew instead of reusing the old list, so the grid has to compare the items by value.
    CThumbGrid::ItemList items = CountedItems(9);
    CThumbGrid::GroupEnds ends = GroupsOf({3, 3, 3});
    grid->SetItems(items, ends);
    // The caller gets the old lists back.
    EXPECT_EQ(items.size(), 9u);
    EXPECT_EQ(ends.size(), 3u);
    // Even an equal list drops the cells, so the grid needs a new layout before anything can be
    // shown or hit. Selection, anchor and waiting cells survive that gap.
    EXPECT_EQ(grid->GetShownCount(), 0);
    LayOut();
    EXPECT_THAT(Selected(), ElementsAre(0, 1, 3, 4, 6, 7));
    EXPECT_EQ(grid->GetAnchor(), 4);
    EXPECT_THAT(grid->GetWaitingCells(), ElementsAre(3, 6));
}

TEST_F(CThumbGridItems, ChangedItemsOrGroupsClearSelectionAnchorAndWaitingCells)
{
    struct Case {
        const char* name;
        CThumbGrid::ItemList items;
        CThumbGrid::GroupEnds ends;
    };
    CThumbGrid::ItemList oneOther = CountedItems(9);
    // Item 5 is the last of its group and has no cell under FirstMiddle, so a difference in a
    // hidden item also counts as a change.
    oneOther[5] = Counted(50);
    // Each case differs from nine items in groups of 3 in one respect. The first keeps all nine
    // items and only moves the group borders, which is enough to clear the state.
    const Case cases[] = {
        {"other groups", CountedItems(9), GroupsOf({3, 6})},
        {"one item more", CountedItems(10), GroupsOf({3, 3, 4})},
        {"fewer items", CountedItems(6), GroupsOf({3, 3})},
        {"one other item", oneOther, GroupsOf({3, 3, 3})},
        {"no items", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left its own list in the grid, so the full starting state is rebuilt
        // for each one.
        Fill(*grid, CountedItems(9), GroupsOf({3, 3, 3}));
        LayOut();
        Engage();
        Fill(*grid, c.items, c.ends);
        LayOut();
        EXPECT_THAT(Selected(), IsEmpty());
        // An anchor kept would lie beyond the items of a shorter list.
        EXPECT_EQ(grid->GetAnchor(), 0);
        EXPECT_THAT(grid->GetWaitingCells(), IsEmpty());
        EXPECT_EQ(grid->GetSelectedCount(), 0);
    }
}

TEST_F(CThumbGridItems, SortingReordersAOneGroupGridAndLeavesAnyOtherAlone)
{
    // Puts the larger missing count first, so the counted items 0 to 4 end up as 4 to 0.
    const auto descending = [](const CThumbItemInfo& a, const CThumbItemInfo& b) {
        return a.GetObject().GetMissingCount() > b.GetObject().GetMissingCount();
    };
    // The grid still has three groups here, so sorting must change neither the items nor the state
    // that refers to them.
    Engage();
    grid->SortItems(descending);
    EXPECT_EQ(grid->GetItem(0).GetObject(), Counted(0).GetObject());
    EXPECT_THAT(Selected(), ElementsAre(0, 1, 3, 4, 6, 7));
    EXPECT_THAT(grid->GetWaitingCells(), ElementsAre(3, 6));

    // With a single group sorting takes effect. FirstMiddle gives cells to items 0 and 2, so there
    // is a selection and a waiting cell to lose.
    Fill(*grid, CountedItems(5), GroupsOf({5}));
    LayOut();
    grid->ApplySelection(false, true);
    grid->MarkWaitingCell(2);
    grid->SortItems(descending);
    EXPECT_EQ(grid->GetItem(0).GetObject(), Counted(4).GetObject());
    EXPECT_EQ(grid->GetItem(4).GetObject(), Counted(0).GetObject());
    // After the reordering the old indices would name other items, so the selection and the
    // waiting cells are dropped.
    EXPECT_THAT(Selected(), IsEmpty());
    EXPECT_THAT(grid->GetWaitingCells(), IsEmpty());
    // The cell order is rebuilt at once: FirstMiddle of five items.
    EXPECT_THAT(CellItems(*grid), ElementsAre(0, 2));
}

TEST_F(CThumbGridItems, SelectionCommandsReachOnlyItemsWithCells)
{
    struct Case {
        const char* name;
        bool selectFirst; // everything with a cell selected before the command
        bool invert;
        bool select;
        std::vector<int> selected;
    };
    // In the last case both invert and select are set and the result is empty, so inverting takes
    // precedence over the state to set.
    const Case cases[] = {
        {"select", false, false, true, {0, 1, 3, 4, 6, 7}},
        {"clear", true, false, false, {}},
        {"invert nothing", false, true, false, {0, 1, 3, 4, 6, 7}},
        {"invert everything", true, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Either selects or clears everything, so no case depends on what the one before it left.
        grid->ApplySelection(false, c.selectFirst);
        // Set after the starting selection, because clearing the selection would reset the anchor.
        // It is not 0, so a reset can be told from an anchor that was kept.
        grid->SetAnchor(3);
        grid->ApplySelection(c.invert, c.select);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(grid->GetSelectedCount(), static_cast<int>(c.selected.size()));
        // An emptied selection gives up its anchor; a selection that stays keeps it.
        EXPECT_EQ(grid->GetAnchor(), c.selected.empty() ? 0 : 3);
    }
}

TEST_F(CThumbGridItems, ItemsByIndexOutsideTheListAreEmpty)
{
    // The valid indices are 0 to 8. The values tried are the nearest ones outside on both sides
    // and the two extremes of int.
    for (const int index : {-1, 9, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(grid->GetItem(index).GetType(), DragThumbItem::kNoObject);
        const ThumbLoadTarget target = grid->GetItemLoadTarget(index);
        EXPECT_EQ(target.type, ThumbObjectType::None);
        EXPECT_EQ(target.loadStatus, 0);
        // Filled with other values first, so the check below shows that a failed call empties the
        // rectangle.
        RECT cell{1, 2, 3, 4};
        EXPECT_FALSE(grid->GetItemRect(index, cell));
        EXPECT_EQ(cell, RECT{});
    }
    // Item 8 is the last of its group and has no cell, yet it is found: access by index does not
    // depend on the layout.
    EXPECT_EQ(grid->GetItem(8).GetObject(), Counted(8).GetObject());
    EXPECT_EQ(grid->GetItemLoadTarget(8).type, ThumbObjectType::MissingObject);
    // Item 4 has cell 3: the first cell of the second row.
    EXPECT_EQ(grid->GetItemAt(POINT{10, 70}).GetObject(), Counted(4).GetObject());
    // Two rows of 66 pixels end at 132, so this point lies below the last cell.
    EXPECT_EQ(grid->GetItemAt(POINT{150, 150}).GetType(), DragThumbItem::kNoObject);
}

// Images of MR_small copies and virtual images standing for them.
class CThumbGridImageItems : public ::testing::Test {
protected:
    // Every call adds a copy with a UID of its own, so two images of one test are never the same
    // object. A failed copy is only reported here, since a fatal assertion needs a function
    // returning void; callers check the pointers themselves.
    utility::intrusive_ptr<odm::Image> NewImage()
    {
        studytest::CopySpec spec;
        spec.sample = "MR_small.dcm";
        spec.sopUid = studytest::kRoot + "61.1." + std::to_string(++m_copies);
        const studytest::ObjectPtr object = store.Add(spec);
        EXPECT_TRUE(object);
        return utility::intrusive_ptr<odm::Image>(Slice_C::Create(object, nullptr));
    }

    // The UIDs use a different branch from those of the copies, so a virtual image never shares a
    // UID with an image by accident.
    static utility::intrusive_ptr<odm::VirtualImage_C> Placeholder(int number)
    {
        return utility::intrusive_ptr<odm::VirtualImage_C>(
            new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.4", studytest::kRoot + "61.9." + std::to_string(number),
                                    number, nullptr, nullptr, nullptr));
    }

    // Declared before the grid, so the store outlives the grid and the items it holds.
    studytest::SampleStore store;
    GridPtr grid = MakeGrid(CThumbGrid::kImageModeAll);
    int m_copies = 0;
};

TEST_F(CThumbGridImageItems, AVirtualImageReplacedByItsImageCountsAsTheSameItem)
{
    const auto image = NewImage();
    const auto other = NewImage();
    ASSERT_TRUE(image && other);
    const auto replaced = Placeholder(1);
    // This link is what makes the two items equal. The second virtual image gets none.
    replaced->SetReplacementImage(image);
    const auto pending = Placeholder(2);
    struct Case {
        const char* name;
        CThumbItemInfo before;
        CThumbItemInfo after;
        bool kept;
    };
    // The comparison has a direction: a virtual image may turn into its replacement, but an image
    // followed by its virtual image is a change.
    const Case cases[] = {
        {"replaced by this image", VirtualImageItem(replaced), ImageItem(image), true},
        {"replaced by another image", VirtualImageItem(replaced), ImageItem(other), false},
        {"not replaced yet", VirtualImageItem(pending), ImageItem(image), false},
        {"an image does not become its virtual image", ImageItem(image), VirtualImageItem(replaced), false},
        {"the same virtual image", VirtualImageItem(pending), VirtualImageItem(pending), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Item 0 is the same before and after, so the outcome rests on item 1 alone.
        Fill(*grid, {Counted(0), c.before}, GroupsOf({2}));
        // Cell order and grid size are set directly, giving one row of two 66-pixel cells without
        // going through a layout.
        grid->BuildCellOrder();
        grid->SetGridSize(1, 2, 66);
        grid->ApplySelection(false, true);
        grid->MarkWaitingCell(1);
        Fill(*grid, {Counted(0), c.after}, GroupsOf({2}));
        // One changed item clears the selection of both, so the count is 2 or 0, never 1.
        EXPECT_EQ(grid->GetSelectedCount(), c.kept ? 2 : 0);
        EXPECT_EQ(grid->GetWaitingCells().size(), c.kept ? 1u : 0u);
    }
}

TEST_F(CThumbGridImageItems, SelectedSlicesAndItemsFollowItemOrder)
{
    const auto first = NewImage();
    const auto second = NewImage();
    const auto placeholder = Placeholder(3);
    // The kinds are mixed on purpose, so a result grouped by kind would differ from item order.
    Fill(*grid, {ImageItem(first), Counted(1), VirtualImageItem(placeholder), ImageItem(second)}, GroupsOf({4}));
    grid->BuildCellOrder();
    grid->SetGridSize(1, 4, 66);
    grid->ApplySelection(false, true);

    // The counted item is selected too but is neither an image nor a virtual image, so it yields
    // no slice: four items give three slices.
    EXPECT_THAT(grid->GetSelectedSlices(),
                ElementsAre(odm::VirtualSlice(first), odm::VirtualSlice(placeholder), odm::VirtualSlice(second)));

    // The list already holds an item, which must stay in front: one present plus four selected
    // make five.
    std::vector<CThumbItemInfo> items{Counted(7)};
    grid->AppendSelectedItems(items);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].GetObject(), Counted(7).GetObject());
    EXPECT_EQ(items[1].GetImage(), first);
    EXPECT_EQ(items[2].GetObject(), Counted(1).GetObject());
    EXPECT_EQ(items[3].GetVirtualImage(), placeholder);
    EXPECT_EQ(items[4].GetImage(), second);
}

}
}
