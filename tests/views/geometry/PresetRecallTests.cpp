// A preset chosen for one image carried to another: a named preset takes the values of the new
// image's preset of that name, else the view's previous preset of the name; a VOI LUT preset is
// found again only by an equal explanation.
#include "tests/views/geometry/WindowLevelFixture.h"

#include <gtest/gtest.h>

namespace {

using geometrytest::ImagePtr;
using geometrytest::WindowLevelAnswersTest;
using geometrytest::WithTable;
using geometrytest::WithWindow;
using ImageData::WindowLevelPreset;

TEST_F(WindowLevelAnswersTest, ANamedPresetTakesTheNewImagesValuesElseTheViewsPrevious)
{
    const ImagePtr brain = Import("1.2.826.0.1.3680043.8.498.73.1", WithWindow("40", "80", "BRAIN"));
    const ImagePtr otherBrain = Import("1.2.826.0.1.3680043.8.498.73.2", WithWindow("55", "110", "BRAIN"));
    const ImagePtr bone = Import("1.2.826.0.1.3680043.8.498.73.3", WithWindow("400", "1500", "BONE"));
    ASSERT_TRUE(brain && otherBrain && bone);
    const WindowLevelPreset carried = PresetNamed(brain, L"BRAIN");
    ASSERT_EQ(carried.width, 80.0);

    WindowLevelPreset previous = carried;
    previous.width = 90;
    previous.centre = 45;
    view->SetPreviousWindowLevel(previous);

    struct Case {
        const char* name;
        ImagePtr shown;
        bool found;
        double width, centre;
    };
    const Case cases[] = {
        {"an image naming a preset BRAIN", otherBrain, true, 110, 55},
        {"an image without one: the view's previous BRAIN", bone, true, 90, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->ShowObject(At(c.shown), 0, false, false);
        view->SetPreviousWindowLevel(previous);
        WindowLevelPreset preset = carried;
        ASSERT_EQ(view->RecallPreviousPreset(preset), c.found);
        EXPECT_EQ(preset.width, c.width);
        EXPECT_EQ(preset.centre, c.centre);
        EXPECT_EQ(preset.shape, carried.shape);
        EXPECT_EQ(preset.name, "BRAIN");
    }

    // No previous preset of the name: nothing to recall.
    view->SetPreviousWindowLevel(WindowLevelPreset{});
    WindowLevelPreset preset = carried;
    EXPECT_FALSE(view->RecallPreviousPreset(preset));
}

TEST_F(WindowLevelAnswersTest, ATablePresetIsFoundOnlyByAnEqualExplanation)
{
    const ImagePtr source = Import("1.2.826.0.1.3680043.8.498.74.1", WithTable("CURVE"));
    const ImagePtr sameTable = Import("1.2.826.0.1.3680043.8.498.74.2", WithTable("CURVE"));
    const ImagePtr otherTable = Import("1.2.826.0.1.3680043.8.498.74.3", WithTable("OTHER"));
    const ImagePtr windowOfTheName = Import("1.2.826.0.1.3680043.8.498.74.4", WithWindow("40", "80", "CURVE"));
    ASSERT_TRUE(source && sameTable && otherTable && windowOfTheName);
    const WindowLevelPreset carried = PresetNamed(source, L"CURVE");
    ASSERT_EQ(carried.shape, WindowLevelPreset::kShapeData);
    ASSERT_NE(carried.voiLutData, nullptr);

    struct Case {
        const char* name;
        ImagePtr shown;
        bool found;
    };
    const Case cases[] = {
        {"a table of the same explanation", sameTable, true},
        {"a table of another explanation", otherTable, false},
        {"a window preset named like the table", windowOfTheName, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->ShowObject(At(c.shown), 0, false, false);
        // The view's previous preset of the name never stands in for a table.
        view->SetPreviousWindowLevel(carried);
        WindowLevelPreset preset = carried;
        ASSERT_EQ(view->RecallPreviousPreset(preset), c.found);
        if (c.found) {
            // The shown image's own table.
            EXPECT_EQ(preset.voiLutData, PresetNamed(c.shown, L"CURVE").voiLutData);
            EXPECT_NE(preset.voiLutData, carried.voiLutData);
        } else {
            EXPECT_EQ(preset.voiLutData, carried.voiLutData);
        }
    }
}

}
