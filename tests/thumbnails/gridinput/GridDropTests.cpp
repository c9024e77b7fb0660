// A grid item dragged out of the grid: dropped on the image view of a pane, on the view the main
// working area selects once a waveform working area over it closed, and the cursors over views.
#include "tests/thumbnails/gridinput/GridInputScene.h"

#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"

#include <gtest/gtest.h>

namespace gridinputtest {
namespace {

using GridDrop = GridInputScene;

TEST_F(GridDrop, AnImageDraggedOntoTheViewIsShownThereAndThePayloadCleared)
{
    ASSERT_NE(view, nullptr);
    MakeGrid(ImageItems());
    ASSERT_EQ(FindViewAtPoint(ViewCentre()), view);

    Press(CellCentre(2));
    ASSERT_EQ(grid->GetPressedItem(), 2);
    ASSERT_NE(Global_C::Instance().GetDragThumbItem(), nullptr);
    MoveTo(ViewCentre());
    Release(ViewCentre());

    EXPECT_EQ(drops.calls, std::vector<std::string>{"show image 0 true"});
    EXPECT_EQ(drops.shownIn, view);
    EXPECT_EQ(drops.shownImage, images[2]);
    EXPECT_EQ(grid->GetPressedItem(), -1);
    EXPECT_EQ(Global_C::Instance().GetDragThumbItem(), nullptr);
    // A drop is no click: nothing became selected.
    EXPECT_TRUE(Selected().empty());
}

}
}
