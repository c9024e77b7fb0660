// What an image view takes back from its shown image: each part that is asked for and that the
// user has not changed in the view; nothing at all after the user's reset of everything.
#include "tests/views/processing/ProcessingScene.h"

#include "imagedata/ImageProcessingType.h"
#include "imagedata/ViewSettings.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/Slice_C.h"

#include <gtest/gtest.h>

#include <string>

namespace processingtest {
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

TEST(ImageViewStoredDisplayState, EachPartComesBackOnlyWhenAskedForAndNotChangedByTheUser)
{
    constexpr std::uint32_t kWindow = MarkBits(SettingsMark::WindowLevel);
    constexpr std::uint32_t kInvert = MarkBits(SettingsMark::Invert);
    constexpr std::uint32_t kZoomPan = SettingsMark::Zoom | SettingsMark::Pan;
    struct Case {
        const char* name;
        std::uint32_t flags;
        std::uint32_t userModified;
        bool windowBack;
        bool inversionBack;
        bool zoomBack;
    };
    const Case cases[] = {
        {"everything asked, nothing changed", MarkBits(SettingsMark::ResetAll), 0, true, true, true},
        {"the user's window/level stays", MarkBits(SettingsMark::ResetAll), kWindow, false, true, true},
        {"the user's inversion stays", MarkBits(SettingsMark::ResetAll), kInvert, true, false, true},
        {"the user's zoom and pan stay", MarkBits(SettingsMark::ResetAll), kZoomPan, true, true, false},
        {"a zoom change alone leaves zoom and pan to the image", MarkBits(SettingsMark::ResetAll),
         MarkBits(SettingsMark::Zoom), true, true, true},
        {"only the inversion asked for", kInvert, 0, false, true, false},
        {"only window/level asked for, but changed", kWindow, kWindow, false, false, false},
        {"after the user's reset of everything", MarkBits(SettingsMark::ResetAll), MarkBits(SettingsMark::ResetAll),
         false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownScene scene;
        ASSERT_TRUE(scene.created);
        EXPECT_FALSE(scene.view.RestoreDisplayStateFromImage(c.flags)) << "no shown image";
        ASSERT_TRUE(scene.Show(framestest::WritePhantom(scene.store, "four.dcm", framestest::PhantomSpec{})));
        ASSERT_NE(scene.view.GetGraph(true), nullptr);
        // What the image stores.
        auto& slice = dynamic_cast<Slice_C&>(*scene.shown.image);
        slice.SetCurrentWindowLevelPreset(Window(400, 300));
        scene.shown.image->SetInverted(true);
        scene.shown.image->SetZoomPan(2.5, 0.125, -0.25);
        // What the view shows, and what the user changed of it.
        scene.view.marksOpen = true;
        scene.view.SetWindowLevel(Window(123, 77), false);
        scene.view.SetInvert(false, false);
        scene.view.SetZoomAndPan(1, 0, 0);
        scene.view.ClearModified(kEverySettingsMark);
        scene.view.MarkModified(c.userModified);
        ASSERT_EQ(scene.view.GetModifiedMarks() & c.userModified, c.userModified);

        EXPECT_TRUE(scene.view.RestoreDisplayStateFromImage(c.flags));
        const ImageData::WindowLevelPreset shown = scene.view.GetWindowLevelPreset();
        EXPECT_EQ(shown.centre, c.windowBack ? 400 : 123);
        EXPECT_EQ(shown.width, c.windowBack ? 300 : 77);
        EXPECT_EQ(scene.view.IsInverted(), c.inversionBack);
        double zoom = 0, panX = 0, panY = 0;
        scene.view.GetZoomAndPan(zoom, panX, panY);
        EXPECT_EQ(zoom, c.zoomBack ? 2.5 : 1);
        EXPECT_EQ(panX, c.zoomBack ? 0.125 : 0);
        EXPECT_EQ(panY, c.zoomBack ? -0.25 : 0);
    }
}

// A segment that keeps view settings for every image: the parts they fix are the segment's.
class KeepingSegment final : public CSegment_Image {
public:
    bool GetImageViewSettings(const ImagePtr&, ImageData::ViewSettings& settings) const override
    {
        settings = kept;
        return true;
    }
    ImageData::ViewSettings kept;
};

TEST(ImageViewStoredDisplayState, WhatTheSegmentKeepsForTheImageStaysTheSegments)
{
    struct Case {
        const char* name;
        bool keepsWindow;
        bool keepsInversion;
        bool keepsZoom;
    };
    const Case cases[] = {
        {"the segment keeps a window", true, false, false},
        {"the segment keeps an inversion", false, true, false},
        {"the segment keeps a zoom", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownScene scene;
        ASSERT_TRUE(scene.created);
        KeepingSegment segment;
        if (c.keepsWindow)
            segment.kept.SetWindowLevelPreset(Window(10, 20));
        if (c.keepsInversion)
            segment.kept.SetInverted(false);
        if (c.keepsZoom)
            segment.kept.SetZoom(4);
        ASSERT_TRUE(scene.Show(framestest::WritePhantom(scene.store, "four.dcm", framestest::PhantomSpec{})));
        ASSERT_NE(scene.view.GetGraph(true), nullptr);
        dynamic_cast<Slice_C&>(*scene.shown.image).SetCurrentWindowLevelPreset(Window(400, 300));
        scene.shown.image->SetInverted(true);
        scene.shown.image->SetZoomPan(2.5, 0, 0);
        scene.view.SetWindowLevel(Window(123, 77), false);
        scene.view.SetInvert(false, false);
        scene.view.SetZoomAndPan(1, 0, 0);
        scene.view.marksOpen = true;
        scene.view.ClearModified(kEverySettingsMark);
        scene.pane.SetSegment(&segment);

        EXPECT_TRUE(scene.view.RestoreDisplayStateFromImage(MarkBits(SettingsMark::ResetAll)));
        scene.pane.SetSegment(&scene.segment);
        EXPECT_EQ(scene.view.GetWindowLevelPreset().centre, c.keepsWindow ? 123 : 400);
        EXPECT_EQ(scene.view.IsInverted(), !c.keepsInversion);
        double zoom = 0, panX = 0, panY = 0;
        scene.view.GetZoomAndPan(zoom, panX, panY);
        EXPECT_EQ(zoom, c.keepsZoom ? 1 : 2.5);
    }
}

TEST(ImageViewStoredDisplayState, TheStoredSubtractionComesBackUnlessTheUserChangedTheProcessing)
{
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed by the user" : "not changed");
        ShownScene scene;
        ASSERT_TRUE(scene.created);
        ASSERT_TRUE(scene.Show(framestest::WritePhantom(scene.store, "four.dcm", framestest::PhantomSpec{})));
        ImageData::ImageProcessingType stored = scene.shown.image->GetStoredProcessingType();
        stored.SetSubtraction(true, nullptr, nullptr);
        scene.shown.image->SetStoredProcessingType(stored);
        ASSERT_FALSE(scene.view.IsSubtractionOn());
        scene.view.marksOpen = true;
        scene.view.ClearChanged(kEverySettingsMark);
        if (changed)
            scene.view.MarkChanged(MarkBits(SettingsMark::Processing));
        EXPECT_TRUE(scene.view.RestoreDisplayStateFromImage(MarkBits(SettingsMark::Processing)));
        EXPECT_EQ(scene.view.IsSubtractionOn(), !changed);
    }
}

}
}
