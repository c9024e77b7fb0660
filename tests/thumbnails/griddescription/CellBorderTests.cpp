// A cell's "border" word follows the rings painting draws, with one difference: the active
// view's slices are searched with the item's image only, so a placeholder the view shows is
// ringed on the screen but described with the standard border.
#include "tests/thumbnails/gridpaint/GridPaintScene.h"

#include "platform/access/AutomationJson.h"
#include "platform/base/Utf8.h"

#include <array>

namespace griddescriptiontest {
namespace {

using gridpainttest::ReportingSegment;
using gridpainttest::SettingColour;
using gridpainttest::ShowingView;

class CellBorder : public gridpainttest::GridPaintScene {};

TEST_F(CellBorder, TheBorderIsTheFirstFlagOfTheItemsImageAmongTheActiveViewsSlices)
{
    const itemstest::VirtualImagePtr placeholder = MakeVirtualImage(9);
    ReportingSegment segment;
    segment.shown = {{odm::VirtualSlice(images[0]), CThumbGrid::kSliceSequence},
                     {odm::VirtualSlice(images[1]), CThumbGrid::kSliceSelected | CThumbGrid::kSliceSlab},
                     {odm::VirtualSlice(images[2]), CThumbGrid::kSliceSlab},
                     {odm::VirtualSlice(placeholder), CThumbGrid::kSliceSelected}};
    ShowingView view;
    view.segment = &segment;
    view.Show(images[1]);
    ShowInPane(view);
    CThumbGrid::ItemList items = ImageItems();
    items.push_back(gridtest::VirtualImageItem(placeholder));
    MakeGrid(std::move(items));
    ASSERT_EQ(grid->GetShownCount(), 4);
    SavePng("griddescription_borders.png");

    const std::array<const char*, 4> expected{"Sequence", "Selected", "Slab", "Standard"};
    for (int item = 0; item < 4; ++item) {
        SCOPED_TRACE(item);
        EXPECT_EQ(grid->BuildCellJson(item)["border"].asString(), expected[static_cast<std::size_t>(item)]);
    }
    // The paint rings the placeholder the view shows all the same.
    EXPECT_EQ(Ring(3), SettingColour(&Settings::GetSelectedWindowFrameColor));
    EXPECT_EQ(Ring(1), SettingColour(&Settings::GetSelectedWindowFrameColor));
    frame.pane = nullptr;
}

TEST_F(CellBorder, WithoutAnActiveViewEveryCellHasTheStandardBorder)
{
    MakeGrid(ImageItems());
    for (int item = 0; item < 3; ++item)
        EXPECT_EQ(grid->BuildCellJson(item)["border"].asString(), "Standard") << item;
}

}
}
