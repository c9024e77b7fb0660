// The display state an image view writes into its shown image, and the subtraction it takes
// from it.
#include "tests/views/frames/FramesViewScene.h"

#include "imagedata/ImageProcessingType.h"
#include "objectmodel/Slice_C.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using framestest::ShownScene;

ImageData::WindowLevelPreset Window(double centre, double width)
{
    ImageData::WindowLevelPreset preset;
    preset.centre = centre;
    preset.width = width;
    preset.shape = ImageData::WindowLevelPreset::kShapeLinear;
    preset.kind = ImageData::WindowLevelPreset::kKindUser;
    return preset;
}

TEST(ImageViewStoredState, OnlyTheStatesAskedForGoIntoTheImage)
{
    struct Case {
        const char* name;
        std::uint32_t flags;
        bool inverted;
        bool window;
    };
    // The last two columns say which state must reach the image. The zoom row passes a flag that
    // concerns neither, so both must stay as they were.
    const Case cases[] = {
        {"inversion", MarkBits(SettingsMark::Invert), true, false},
        {"window/level", MarkBits(SettingsMark::WindowLevel), false, true},
        {"both", SettingsMark::Invert | SettingsMark::WindowLevel, true, true},
        {"zoom alone stores nothing of these", MarkBits(SettingsMark::Zoom), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownScene scene;
        ASSERT_TRUE(scene.created);
        // Nothing is shown yet, so there is no image to write into and the call reports false.
        EXPECT_FALSE(scene.view.StoreDisplayStateInImage(c.flags));
        const std::string path = framestest::WritePhantom(scene.store, "four.dcm", framestest::PhantomSpec{});
        ASSERT_TRUE(scene.Show(path));
        // The preset is read through the concrete slice type. A cast to a reference throws if the
        // image is of another type, which fails the test instead of going on with a null pointer.
        auto& slice = dynamic_cast<Slice_C&>(*scene.shown.image);
        const ImageData::WindowLevelPreset before = slice.GetCurrentWindowLevelPreset(false);
        // If the image already had centre 123, a stored window could not be told from an untouched
        // one.
        ASSERT_NE(before.centre, 123);
        // Both states are changed in the view in every row, so the flags alone decide what is
        // written. Without the window flag the image must keep its earlier centre and width, not
        // take 123 and 77.
        scene.view.SetInvert(true, false);
        scene.view.SetWindowLevel(Window(123, 77), false);
        // The result is true even for the zoom row: it does not tell whether inversion or
        // window/level was written.
        EXPECT_TRUE(scene.view.StoreDisplayStateInImage(c.flags));
        EXPECT_EQ(scene.shown.image->IsInverted(), c.inverted);
        const ImageData::WindowLevelPreset after = slice.GetCurrentWindowLevelPreset(false);
        EXPECT_EQ(after.centre, c.window ? 123 : before.centre);
        EXPECT_EQ(after.width, c.window ? 77 : before.width);
    }
}

TEST(ImageViewStoredState, TheImagesOwnSubtractionIsNoChangeOfTheUser)
{
    struct Case {
        const char* name;
        bool imageSubtracts;
        bool changedBefore;
    };
    const Case cases[] = {
        {"subtracting image, no change before", true, false},
        {"subtracting image, a change before stays", true, true},
        {"plain image", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownScene scene;
        ASSERT_TRUE(scene.created);
        EXPECT_FALSE(scene.view.ApplySubtractionFromImage());
        const std::string path = framestest::WritePhantom(scene.store, "four.dcm", framestest::PhantomSpec{});
        ASSERT_TRUE(scene.Show(path));
        // The stored type is copied, changed in its subtraction alone and written back, so its
        // other processing settings are kept.
        ImageData::ImageProcessingType stored = scene.shown.image->GetStoredProcessingType();
        stored.SetSubtraction(c.imageSubtracts, nullptr, nullptr);
        scene.shown.image->SetStoredProcessingType(stored);
        scene.view.marksOpen = true;
        // The marks are cleared after the image is shown, so that marks left from showing it
        // cannot be taken for a change made by the user.
        scene.view.ClearChanged(kEverySettingsMark);
        if (c.changedBefore)
            scene.view.MarkChanged(MarkBits(SettingsMark::Processing));
        // Checks the starting point, without which the comparison at the end would prove nothing
        // about the call in between.
        ASSERT_EQ(HasMark(scene.view.GetChangedMarks(), SettingsMark::Processing), c.changedBefore);
        // The call succeeds for a plain image too; it then leaves both subtraction and the image
        // masks off.
        EXPECT_TRUE(scene.view.ApplySubtractionFromImage());
        EXPECT_EQ(scene.view.IsSubtractionOn(), c.imageSubtracts);
        EXPECT_EQ(scene.view.UsesImageMasks(), c.imageSubtracts);
        // The mark must be the same as before the call: a set one is not cleared, and a clear one
        // is not set although subtraction was switched on.
        EXPECT_EQ(HasMark(scene.view.GetChangedMarks(), SettingsMark::Processing), c.changedBefore);
    }
}

}
