// What the shown image proposes as window/level and what the segment keeps for it.
#include "tests/views/geometry/WindowLevelFixture.h"

#include <gtest/gtest.h>

namespace {

using geometrytest::ImagePtr;
using geometrytest::WindowLevelAnswersTest;
using geometrytest::WithTable;
using geometrytest::WithWindow;
using ImageData::WindowLevelPreset;

TEST_F(WindowLevelAnswersTest, TheImageProposesItsCurrentWindowAndTheSegmentItsDefault)
{
    const ImagePtr image = Import("1.2.826.0.1.3680043.8.498.76.1", WithWindow("40", "80", "BRAIN"));
    ASSERT_TRUE(image);
    WindowLevelPreset preset;
    EXPECT_FALSE(view->GetDefaultWindowLevelPreset(preset, false));
    EXPECT_EQ(view->GetSegmentWindowLevelPreset(preset, false), WindowLevelPreset{});

    view->ShowObject(At(image), 0, false, false);
    ASSERT_TRUE(view->GetDefaultWindowLevelPreset(preset, false));
    EXPECT_EQ(preset, image->GetCurrentWindowLevelPreset(false));
    // The file's own window, not whatever the image happens to answer.
    EXPECT_EQ(preset.width, 80.0);
    EXPECT_EQ(preset.centre, 40.0);
    EXPECT_EQ(preset.name, "BRAIN");
    // The segment keeps nothing for the image: the image's default for the slot.
    EXPECT_EQ(view->GetSegmentWindowLevelPreset(preset, false), image->GetDefaultWindowLevelPreset(false));
}

}
