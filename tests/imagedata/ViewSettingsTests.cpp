/*
 * Exercises a bag of optional display settings whose items can be absent, set or reset, and pins
 * down how setters, merging and clearing move items between those states. Merge lays a source bag
 * over a target and leaves the items the source lacks. Items also affect one another: a
 * subtraction or a new preset drops fusion settings, and a reset of everything keeps an explicit
 * subtraction. Within a test the calls build on each other, so their order matters.
 */
#include "imagedata/ViewSettings.h"
#include <gtest/gtest.h>

namespace ImageDataTests {
namespace {

using ImageData::ViewSettings;
using ImageData::WindowLevelPreset;
using Slot = ViewSettings::Slot;

// The kind decides which slot SetWindowLevelPreset fills: 0 and 4 land in the plain slot, 5 in the
// subtracted one. The width serves as a tag that shows which preset arrived.
WindowLevelPreset PresetOfKind(std::int32_t kind, double width = 400)
{
    WindowLevelPreset preset;
    preset.kind = kind;
    preset.width = width;
    return preset;
}

TEST(ViewSettings, AlignmentReplacesOnlyTheAxesGiven)
{
    struct Case {
        std::int32_t code;
        std::int32_t expected;
    };
    // Each hexadecimal digit is one axis, and a zero digit leaves its axis alone. The steps share
    // one bag: 0x20 on an empty bag gives 0x21, as the missing low digit becomes 1, then 4
    // replaces just the low digit to give 0x24, and 0 changes nothing.
    const Case steps[] = {{0x20, 0x21}, {4, 0x24}, {0, 0x24}, {0x42, 0x42}, {0x11, 0x11}};
    ViewSettings bag;
    for (const Case& c : steps) {
        SCOPED_TRACE(c.code);
        bag.SetAlignment(c.code);
        std::int32_t alignment = 0;
        EXPECT_TRUE(bag.GetAlignment(alignment));
        EXPECT_EQ(alignment, c.expected);
    }
    bag.Clear(ViewSettings::kAlignment);
    bag.SetAlignment(0x40);
    EXPECT_EQ(bag.alignment, 0x41);
}

TEST(ViewSettings, EmptinessPerItem)
{
    struct Case {
        const char* what;
        void (*fill)(ViewSettings&);
        unsigned nonEmptyItem;
    };
    // Setting inversion to false and resetting a preset both make the bag non-empty: what counts
    // is that a state was chosen, not its value.
    const Case cases[] = {
        {"zoom", [](ViewSettings& b) { b.SetZoom(2); }, ViewSettings::kZoom},
        {"pan", [](ViewSettings& b) { b.SetPan(1, 1); }, ViewSettings::kPan},
        {"inverted", [](ViewSettings& b) { b.SetInverted(false); }, ViewSettings::kInverted},
        {"third preset", [](ViewSettings& b) { b.SetThirdPreset(PresetOfKind(9)); }, ViewSettings::kPresets},
        {"preset reset", [](ViewSettings& b) { b.SetPresetStates(false, 1); }, ViewSettings::kPresets},
        {"processing", [](ViewSettings& b) { b.SetFilter(0x08, 1); }, ViewSettings::kProcessing},
        {"alignment", [](ViewSettings& b) { b.SetAlignment(0x20); }, ViewSettings::kAlignment},
        {"reset all", [](ViewSettings& b) { b.SetAll(true); }, ViewSettings::kResetAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewSettings bag;
        EXPECT_TRUE(bag.IsEmpty());
        c.fill(bag);
        EXPECT_FALSE(bag.IsEmpty());
        EXPECT_FALSE(bag.IsEmptyFor(c.nonEmptyItem));
        // With zoom filled, the pan bit of kZoomAndPan stays in this mask, so zoom and pan must be
        // tracked apart.
        const unsigned others = (ViewSettings::kResetAll | ViewSettings::kZoomAndPan | ViewSettings::kInverted |
                                 ViewSettings::kPresets | ViewSettings::kProcessing | ViewSettings::kAlignment) &
                                ~c.nonEmptyItem;
        // SetAll(true) resets every item, so only the bags filled by one setter stay empty elsewhere.
        if (c.nonEmptyItem != ViewSettings::kResetAll) {
            EXPECT_TRUE(bag.IsEmptyFor(others));
        }
    }
}

TEST(ViewSettings, MergingTakesSetAndResetItems)
{
    ViewSettings target;
    target.SetZoom(3);
    target.SetInverted(true);

    ViewSettings resetZoom;
    // Writing the state directly gives a bag with a reset and no value. The merge must put the
    // zoom back to 1 and leave the inversion, which this source lacks.
    resetZoom.zoomState = ViewSettings::kReset;
    target.Merge(&resetZoom, false, false);
    EXPECT_EQ(target.zoomState, ViewSettings::kReset);
    EXPECT_EQ(target.zoom, 1.0);
    EXPECT_EQ(target.invertedState, ViewSettings::kSet);

    ViewSettings presets;
    presets.SetWindowLevelPreset(PresetOfKind(4, 10));
    // Kind 5 goes to another slot than kind 4, so this doesn't overwrite the preset above.
    presets.SetWindowLevelPreset(PresetOfKind(5, 20));
    presets.SetAlignment(0x20);
    target.Merge(&presets, false, false);
    WindowLevelPreset preset;
    EXPECT_TRUE(target.GetWindowLevelPreset(Slot::Plain, preset));
    EXPECT_EQ(preset.width, 10);
    EXPECT_TRUE(target.GetWindowLevelPreset(Slot::Subtracted, preset));
    EXPECT_EQ(preset.width, 20);
    EXPECT_EQ(target.alignment, 0x21);

    ViewSettings everything;
    everything.SetAll(true);
    target.Merge(&everything, false, false);
    EXPECT_TRUE(target.resetAll);
    EXPECT_EQ(target.invertedState, ViewSettings::kReset);
    EXPECT_TRUE(target.IsPresetReset(Slot::Plain));

    target.Merge(nullptr, false, false);
    EXPECT_TRUE(target.resetAll);
}

TEST(ViewSettings, SubtractionChangesDropFusionSettings)
{
    ViewSettings::Fusion fusion;
    fusion.first = 7;
    fusion.second = 0.5;
    fusion.presets[0] = PresetOfKind(6);

    ViewSettings target;
    target.SetFusionSettings(fusion);
    EXPECT_TRUE(target.HasPresetFor(Slot::Subtracted));
    EXPECT_TRUE(target.HasPresetFor(Slot::Plain));   // the plain state is set along with fusion

    ViewSettings subtraction;
    subtraction.SetSubtraction(true, nullptr, nullptr);
    target.Merge(&subtraction, false, false);
    EXPECT_FALSE(target.fusionPresent);
    EXPECT_TRUE(target.processing.IsSubtracted());

    // A later merge can bring fusion back into a bag that dropped it; the plain preset set
    // afterwards drops it again.
    ViewSettings sameAgain;
    sameAgain.SetFusionSettings(fusion);
    target.Merge(&sameAgain, false, false);
    ViewSettings::Fusion out;
    EXPECT_TRUE(target.GetFusionSettings(out));
    EXPECT_EQ(out.first, 7);
    target.SetWindowLevelPreset(PresetOfKind(2));
    EXPECT_FALSE(target.fusionPresent);

    // Subtraction was the sole processing setting here, so clearing it makes the whole item
    // absent.
    target.ClearSubtractionSetting();
    EXPECT_FALSE(target.processingPresent);
}

TEST(ViewSettings, FusionSettingsKeepAFractionalRelativeWidth)
{
    ViewSettings::Fusion fusion;
    // A conversion to integer on the way would turn both fractions into 0, which the 7 of the
    // previous test would survive.
    fusion.first = 0.5;
    fusion.second = -0.25;
    fusion.presets[0] = PresetOfKind(2);

    ViewSettings source;
    source.SetFusionSettings(fusion);
    ViewSettings target;
    target.Merge(&source, false, false);
    ViewSettings::Fusion out;
    ASSERT_TRUE(target.GetFusionSettings(out));
    EXPECT_DOUBLE_EQ(out.first, 0.5);
    EXPECT_DOUBLE_EQ(out.second, -0.25);
}

TEST(ViewSettings, ResetKeepsAnExplicitSubtraction)
{
    ViewSettings bag;
    bag.SetSubtraction(true, nullptr, nullptr);
    bag.SetFilter(0x08, 4);
    const std::int32_t turn = 2;
    bag.SetOrientation(&turn, false);
    // The reset strips the filter but keeps the processing item for the sake of the subtraction.
    // The second bag has no subtraction, so its processing goes absent.
    bag.SetAll(true);
    EXPECT_TRUE(bag.processingPresent);
    EXPECT_TRUE(bag.processing.IsSubtracted());
    EXPECT_EQ(bag.processing.flags & 0x38u, 0u);
    EXPECT_FALSE(bag.processing.filterSet);

    ViewSettings plain;
    plain.SetFilter(0x08, 4);
    plain.SetAll(true);
    EXPECT_FALSE(plain.processingPresent);
    plain.SetAll(false);
    EXPECT_EQ(plain.zoomState, ViewSettings::kAbsent);
    EXPECT_FALSE(plain.resetAll);
}

TEST(ViewSettings, CopyWithoutViewKeepsOnlyDisplaySettings)
{
    ViewSettings source;
    source.SetZoomAndPan(2, 1, 1);
    source.SetInverted(true);
    source.SetFilter(0x08, 1);
    source.SetAlignment(0x20);
    source.SetWindowLevelPreset(PresetOfKind(0));
    const ViewSettings copy = ViewSettings::CopyWithoutView(source);
    double zoom = 0, x = 0, y = 0;
    // The getter returns false yet still writes a default, so the zoom that began as 0 comes back
    // as 1.
    EXPECT_FALSE(copy.GetZoomAndPan(zoom, x, y));
    EXPECT_EQ(zoom, 1.0);
    EXPECT_FALSE(copy.processingPresent);
    EXPECT_FALSE(copy.alignmentPresent);
    bool inverted = false;
    EXPECT_TRUE(copy.GetInverted(inverted));
    EXPECT_TRUE(inverted);
    EXPECT_TRUE(copy.HasPresetFor(Slot::Plain));
}

}
}
