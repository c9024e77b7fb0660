/*
 * Checks the record of display properties handed along the image stages, and the ViewSettings bag
 * whose values are applied to it. A record starts from defaults or from a stage's geometry, then
 * takes settings directly or from a bag. Window presets go to a plain or a subtracted slot by
 * their kind, and the record's processing decides which slot is active. Changes are noted as bits
 * in a mask of dirty stages, which the tests compare exactly. Records also depend on the
 * process-wide settings provider, so a test that replaces it must put the built-in answers back.
 */
#include "StageTestSupport.h"
#include "imagedata/DataProperties.h"
#include "imagedata/DefaultSettingsProvider.h"
#include "imagedata/GlobalSettingsProvider.h"
#include "imagedata/ViewSettings.h"
#include <gtest/gtest.h>

namespace ImageDataTests {
namespace {

using ImageData::DataProperties;
using ImageData::MarkDirty;
using ImageData::ViewSettings;
using ImageData::WindowLevelPreset;

// The width serves as a marker: tests give presets different widths and recognise by them which
// preset ended up in which slot. Centre and shape are the same throughout.
WindowLevelPreset PresetOfKind(std::int32_t kind, double width = 400)
{
    WindowLevelPreset preset;
    preset.kind = kind;
    preset.width = width;
    preset.centre = 40;
    preset.shape = WindowLevelPreset::kShapeLinear;
    return preset;
}

TEST(DataProperties, DefaultsOfARecord)
{
    const DataProperties record;
    EXPECT_EQ(record.geometry.photometric, 1);
    EXPECT_EQ(record.geometry.width, 0u);
    EXPECT_EQ(record.geometry.samplesPerPixel, 0);
    EXPECT_EQ(record.geometry.paddingValue, 0);
    EXPECT_EQ(record.fusionLevel, 100);
    EXPECT_EQ(record.zoom, 1.0);
    EXPECT_EQ(record.scale, 1.0);
    EXPECT_EQ(record.alignment, 17);
    EXPECT_EQ(record.frameIndex, -1);
    EXPECT_EQ(record.subFusionMain[0], -1);
    EXPECT_EQ(record.subFusionSecond[0], -1);
    EXPECT_FALSE(record.colorMap);
    // The built-in settings provider answers the extended-grey option with true.
    EXPECT_TRUE(record.extendedGray);

    TestStage node(ManagedMemory::PoolReference::Processing, 7, 3);
    // A padding value other than the default 0 makes the geometry differ from that of an empty
    // record, so the comparison also shows that this field was taken from the stage.
    node.geometry.paddingValue = 5;
    DataProperties fromNode(&node);
    EXPECT_EQ(fromNode.geometry, node.geometry);
    fromNode.zoom = 3;
    // Init without a stage returns a used record to its defaults, dropping both the changed zoom
    // and the geometry taken from the node.
    fromNode.Init(nullptr);
    EXPECT_EQ(fromNode.zoom, 1.0);
    EXPECT_EQ(fromNode.geometry.width, 0u);
}

TEST(DataProperties, ExtendedGreyComesFromTheInstalledProvider)
{
    struct NoExtendedGrey : ImageData::GlobalSettingsProvider {
        bool ExtendiGray() override { return false; }
        bool AirSuppression(const std::string&) override { return false; }
        bool SmartInvert(const std::string&) override { return false; }
        int DefaultShapeVal(const std::string&) override { return 0; }
        std::string TypeGrayScale(const std::string&) override { return "Linear"; }
        int InterpolationMode(const std::string&) override { return 1; }
        bool Supersampling(const std::string&) override { return false; }
        bool AnatomicBackgroundInDSA() override { return false; }
    };
    // Installed for the rest of this test process: the provider outlives every reader.
    static NoExtendedGrey provider;
    ImageData::SetGlobalSettingsProvider(&provider);
    // The record has to be constructed after the provider is installed, since it takes the option
    // over into its own field. EXPECT is used because a failure must still reach the restoring
    // call below; an ASSERT would return early and leave this provider to later tests.
    EXPECT_FALSE(DataProperties().extendedGray);
    EXPECT_EQ(&ImageData::GetGlobalSettingsProvider(), &provider);
    // Later tests of the same process expect the built-in answers again.
    static ImageData::DefaultSettingsProvider defaults;
    ImageData::SetGlobalSettingsProvider(&defaults);
}

TEST(DataProperties, StageMasksIgnoreNumbersAbove31)
{
    DataProperties record;
    // A stage number is a bit position in a 32-bit mask, and shifting by 32 or more is undefined
    // in C++. Such numbers must therefore be dropped, leaving the mask at 0, and asking for them
    // answers false.
    record.EnableStage(40);
    record.MarkStageDirty(32);
    EXPECT_EQ(record.enabledMask, 0u);
    EXPECT_EQ(record.dirtyMask, 0u);
    EXPECT_FALSE(record.HasStage(40));
    record.EnableStage(31);
    record.EnableStage(ImageData::kStageZoomPan);
    EXPECT_TRUE(record.HasStage(31));
    EXPECT_TRUE(record.HasStage(10));
    record.DisableStage(31);
    // The zoom and pan stage is number 10, so clearing bit 31 leaves just that bit.
    EXPECT_EQ(record.enabledMask, 1u << 10);
    record.MarkStageDirty(4);
    record.ClearStageDirty(4);
    EXPECT_FALSE(record.IsStageDirty(4));
}

TEST(DataProperties, PresetSlotsByKind)
{
    struct Case {
        std::int32_t kind;
        bool subtracted;
        bool plain;
    };
    // Kinds 0, 2 and 4 go to the plain slot and 1, 3, 5 and 6 to the subtracted one, so the choice
    // is not simply odd or even. Other kinds, negative ones included, are stored nowhere.
    const Case cases[] = {{0, false, true}, {1, true, false}, {2, false, true}, {3, true, false}, {4, false, true},
                          {5, true, false}, {6, true, false}, {7, false, false}, {9, false, false}, {-1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        DataProperties record;
        record.SetWindowLevelPreset(PresetOfKind(c.kind), MarkDirty::Yes);
        // The stored preset is told by its width; the slots start with width 0.
        EXPECT_EQ(record.presetSubtracted.width == 400, c.subtracted);
        EXPECT_EQ(record.presetPlain.width == 400, c.plain);
        const bool stored = c.subtracted || c.plain;
        // Storing a preset marks stages 9 and 11, whichever slot took it; a preset that was turned
        // away must not mark them.
        EXPECT_EQ(record.IsStageDirty(9), stored);
        EXPECT_EQ(record.IsStageDirty(11), stored);

        // The bag sorts presets by the same kinds as the record and reports an empty slot by
        // returning false.
        ViewSettings bag;
        bag.SetWindowLevelPreset(PresetOfKind(c.kind));
        WindowLevelPreset out;
        EXPECT_EQ(bag.GetWindowLevelPreset(ViewSettings::Slot::Plain, out), c.plain);
        EXPECT_EQ(bag.GetWindowLevelPreset(ViewSettings::Slot::Subtracted, out), c.subtracted);
    }
}

TEST(DataProperties, ActivePresetFollowsTheSubtraction)
{
    DataProperties record;
    record.SetWindowLevelPreset(PresetOfKind(2, 100), MarkDirty::No);
    record.SetWindowLevelPreset(PresetOfKind(3, 200), MarkDirty::No);
    // With a null argument the record's own processing picks the slot. A processing passed in
    // takes precedence, which is why the plain one further down gets width 100 although the record
    // is subtracted by then.
    EXPECT_EQ(record.GetActivePreset(nullptr).width, 100);
    record.processing.UseImageMasks();
    EXPECT_EQ(record.GetActivePreset(nullptr).width, 200);
    const ImageData::ImageProcessingType plain;
    EXPECT_EQ(record.GetActivePreset(&plain).width, 100);
    // Both presets were stored with MarkDirty::No, and switching the processing to image masks
    // marks nothing either.
    EXPECT_EQ(record.dirtyMask, 0u);

    record.ResetProcessing();
    EXPECT_EQ(record.presetPlain.kind, WindowLevelPreset::kKindNone);
    // The reset sets the alignment to 0, not to the 17 of a new record.
    EXPECT_EQ(record.alignment, 0);
    EXPECT_FALSE(record.processing.IsSubtracted());
}

TEST(DataProperties, ApplyingAViewBagMarksTheStagesThatTakeIt)
{
    ViewSettings bag;
    bag.SetZoom(2.5);
    bag.SetPan(3, -4);
    bag.SetInverted(true);
    bag.SetFilter(0x10, 2);
    bag.SetAnatomicBackground(true);
    bag.SetWindowLevelPreset(PresetOfKind(4, 123));
    bag.SetWindowLevelPreset(PresetOfKind(5, 321));

    DataProperties record;
    // Switched on beforehand so that the false expected below can only come from applying the bag.
    record.automaticWindow = true;
    record.ApplyViewSettings(bag);
    EXPECT_EQ(record.zoom, 2.5);
    EXPECT_EQ(record.pan.x, 3);
    EXPECT_EQ(record.pan.y, -4);
    EXPECT_TRUE(record.inverted);
    // Only the filter bits are compared, as the flags can carry other processing bits too.
    EXPECT_EQ(record.processing.flags & ImageData::ImageProcessingType::kFilterFlags, 0x10u);
    EXPECT_EQ(record.processing.filterLevel, 2);
    EXPECT_TRUE(record.anatomicBackground);
    EXPECT_FALSE(record.automaticWindow);
    EXPECT_EQ(record.presetPlain.width, 123);
    EXPECT_EQ(record.presetSubtracted.width, 321);
    // Bit 10 stands for zoom and pan, bits 9 and 11 are the ones a stored preset marks. Exact
    // equality also shows that no further stage was marked.
    EXPECT_EQ(record.dirtyMask, (1u << 9) | (1u << 10) | (1u << 11));

    DataProperties untouched;
    untouched.anatomicBackground = true;
    untouched.ApplyViewSettings(ViewSettings());
    // An empty bag still clears the anatomic background, yet marks no stage as dirty.
    EXPECT_EQ(untouched.dirtyMask, 0u);
    EXPECT_FALSE(untouched.anatomicBackground);   // a bag without processing clears both
}

}
}
