// What the image tells the pipeline about its pixels and display state: value conversions with
// the source's rescale, frame counts and representative frames with subtraction masks, the
// stored zoom and pan, presets, the provider's subtraction answers and MarkValueRange.
#include "objectmodel/Image.h"

#include "core/geometry/Bitmap.h"
#include "imagedata/DICOM.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "imagedata/VoiLutData.h"
#include "objectmodel/COverlayForEmbeddedImages.h"
#include "objectmodel/CShutter.h"
#include "objectmodel/Curve_C.h"
#include "tests/objectmodel/ImageAttributesTestImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using imageattributestest::MakeImage;
using imageattributestest::MakeSeries;
using imageattributestest::MakeSource;
using imageattributestest::SourceShape;

// An image is usable before it gets a frame source: conversions return their input, there is one
// frame, and pixel queries answer false, null or invalid data.
TEST(ImageDisplayData, WithoutFrameSourceValuesAreUnscaledAndTheRangeIsSixteenBits)
{
    const auto image = MakeImage();
    EXPECT_EQ(image->ToModalityValue(5), 5);
    EXPECT_EQ(image->FromModalityValue(5), 5);
    EXPECT_EQ(image->RescaleValue(5, true, true), 5);
    EXPECT_EQ(image->GetStoredRescaleSlope(), 1);
    EXPECT_EQ(image->GetStoredRescaleIntercept(), 0);
    EXPECT_EQ(image->GetFrameCount(false), 1);
    EXPECT_EQ(image->GetFrameCount(true), 1);
    EXPECT_EQ(image->GetMinStoredValue(true), 0);
    EXPECT_EQ(image->GetMaxStoredValue(true), 65535);
    // The count includes both ends of the range: 65535 - 0 + 1 = 65536.
    EXPECT_EQ(image->GetValueCount(true), 65536);
    // With false the source is left out and the stored bits count; before any are set the answer
    // is 65536, one more than with true.
    EXPECT_EQ(image->GetMaxStoredValue(false), 65536);
    EXPECT_FALSE(image->GetFrameData(0).IsValid());
    EXPECT_FALSE(image->HasDisplayableSamples());
    EXPECT_FALSE(image->HasDisplayableSamples8());
    EXPECT_FALSE(image->HasGreyOrRgbPixels());
    EXPECT_EQ(image->GetVideoDescription(), nullptr);
    image->SetRepresentativeFrame(2);   // nothing to tell a source
    EXPECT_EQ(image->GetRepresentativeFrame(), 2);
}

TEST(ImageDisplayData, StoredBitsGiveTheStoredRange)
{
    struct Case {
        std::uint32_t bits;
        std::int32_t maximum;
    };
    // The maximum is 2^bits - 1, so 12 bits give 4096 - 1 = 4095. From 32 on the bit count wraps:
    // 33 acts like 1 and gives 2 - 1 = 1, while 32 acts like 0 and gives 1 - 1 = 0.
    const Case cases[] = {{12, 4095}, {8, 255}, {16, 65535}, {31, 0x7FFFFFFF}, {33, 1}, {32, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        const auto image = MakeImage();
        image->SetStoredBits(c.bits);
        EXPECT_EQ(image->GetMinStoredValue(false), 0);
        EXPECT_EQ(image->GetMaxStoredValue(false), c.maximum);
        if (c.bits == 12) {
            EXPECT_EQ(image->GetValueCount(false), 4096);
        }
    }
}

TEST(ImageDisplayData, ConversionsUseTheSourcesRescale)
{
    const auto image = MakeImage();
    // The modality value is stored * 2 - 1024, so 100 becomes 200 - 1024 = -824, and the inverse
    // is (-824 + 1024) / 2 = 100.
    image->SetFrameSource(MakeSource({.slope = 2.0, .intercept = -1024.0}));
    EXPECT_EQ(image->GetRescaleSlope(), 2.0);
    EXPECT_EQ(image->GetRescaleIntercept(), -1024.0);
    EXPECT_EQ(image->ToModalityValue(100), -824);
    EXPECT_EQ(image->FromModalityValue(-824), 100);
    // These three use the slope without the intercept: 3 * 2 = 6, 1.5 * 2 = 3 and 3 / 2 = 1.5.
    EXPECT_EQ(image->ScaleStoredValue(3), 6);
    EXPECT_EQ(image->ApplySlope(1.5), 3);
    EXPECT_EQ(image->RemoveSlope(3), 1.5);
    struct Case {
        bool slope, intercept;
        double result;
    };
    // Each flag switches one step of the rescale on: slope alone gives 100 * 2 = 200, intercept
    // alone 100 - 1024 = -924, and neither returns the input.
    for (const Case& c : {Case{true, true, -824}, Case{true, false, 200}, Case{false, true, -924}, Case{false, false, 100}}) {
        SCOPED_TRACE(testing::Message() << c.slope << c.intercept);
        EXPECT_EQ(image->RescaleValue(100, c.slope, c.intercept), c.result);
    }
    // The range is that of the raw samples, so slope and intercept do not change it.
    EXPECT_EQ(image->GetMaxStoredValue(true), 65535);
}

TEST(ImageDisplayData, StoredRescaleIsTheDataSetsWhileTheSourceOffsetsSignedSamples)
{
    const auto image = MakeImage();
    image->SetFrameSource(MakeSource({.bitsStored = 12, .pixelRepresentation = 1, .slope = 2.0, .intercept = -10.0}));
    // The stored pair is what the data set says and must not be applied to the samples as they
    // arrive. Those carry the offset of 2048, which with slope 2 amounts to an intercept of -10 -
    // 2 * 2048 = -4106: sample 2048 gives 4096 - 4106 = -10.
    EXPECT_EQ(image->GetStoredRescaleSlope(), 2.0);
    EXPECT_EQ(image->GetStoredRescaleIntercept(), -10.0);
    // Signed 12-bit samples arrive offset by 2^11: stored 0 is sample 2048.
    EXPECT_EQ(image->ToModalityValue(2048), -10.0);
}

TEST(ImageDisplayData, EightBitSourcesHaveAByteRange)
{
    const auto image = MakeImage();
    image->SetFrameSource(MakeSource({.bitsAllocated = 8, .bitsStored = 8}));
    // With true the range follows the source, here 2^8 - 1 = 255, although no stored bits were set
    // on the image.
    EXPECT_EQ(image->GetMaxStoredValue(true), 255);
    EXPECT_EQ(image->GetValueCount(true), 256);
    EXPECT_TRUE(image->HasDisplayableSamples());
    EXPECT_TRUE(image->HasDisplayableSamples8());
}

// Only grey and three-sample colour pixels are displayed and filtered.
TEST(ImageDisplayData, DisplayableAndFilterableSamples)
{
    struct Case {
        std::int32_t bits, samples;
        bool displayable, displayable8, filtered;
    };
    // The 8-bit query accepts grey samples of either width but colour only at 8 bits, so 16-bit
    // colour is the one row where the answers differ. Two or four samples per pixel are refused by
    // all three queries.
    for (const Case& c :
         {Case{16, 1, true, true, true}, Case{8, 1, true, true, true}, Case{8, 3, true, true, true},
          Case{16, 3, true, false, true}, Case{8, 2, false, false, false}, Case{8, 4, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits x " << c.samples);
        const auto image = MakeImage();
        const auto source = MakeSource({.bitsAllocated = c.bits, .bitsStored = c.bits, .samplesPerPixel = c.samples});
        // An image without a source answers false to all three queries as well, so a source that
        // could not be made would let the refused rows pass for the wrong reason.
        ASSERT_TRUE(source);
        image->SetFrameSource(source);
        EXPECT_EQ(image->HasDisplayableSamples(), c.displayable);
        EXPECT_EQ(image->HasDisplayableSamples8(), c.displayable8);
        EXPECT_EQ(image->HasGreyOrRgbPixels(), c.filtered);
    }
}

// A group of entries showing the given live frames, each subtracting the given mask frames.
std::unique_ptr<ImageData::SubtractionMasksGroup> Masks(const std::vector<std::pair<int, std::vector<int>>>& entries)
{
    auto group = std::make_unique<ImageData::SubtractionMasksGroup>();
    // Entries are added in list order, and that order matters: the processed representative frame
    // is an index into this group, not a frame number.
    for (const auto& [live, masks] : entries) {
        auto mask = std::make_unique<ImageData::SubtractionMask>();
        mask->SetLiveFrame(live);
        mask->maskFrames = masks;
        group->AddMask(std::move(mask));
    }
    return group;
}

// The flags alone do not switch subtraction on; subtractionSet has to be true as well, so both are
// filled in here.
ImageData::ImageProcessingType SubtractionOn(std::uint32_t flags = ImageData::ImageProcessingType::kSubtractImageMasks)
{
    ImageData::ImageProcessingType processing;
    processing.flags = flags;
    processing.subtractionSet = true;
    return processing;
}

TEST(ImageDisplayData, FrameCountsFollowSourceVideoAndMasks)
{
    const auto image = MakeImage();
    image->SetFrameSource(MakeSource({.frameCount = 5}));
    EXPECT_EQ(image->GetFrameCount(false), 5);
    // Two entries against five source frames keep the two possible counts apart. Attaching masks
    // changes nothing by itself, since the entries are counted only while subtraction is on.
    image->SetSubtractionMasks(Masks({{1, {1}}, {2, {1}}}));
    EXPECT_EQ(image->GetFrameCount(true), 5) << "masks without subtraction on";
    // GetFrameCountFor judges by the processing type handed in, so a count can be asked for
    // without changing the image. Either kind of mask flag makes the entries count, and a first
    // argument of false always gives the source's frames here.
    EXPECT_EQ(image->GetFrameCountFor(true, SubtractionOn()), 2);
    EXPECT_EQ(image->GetFrameCountFor(true, SubtractionOn(ImageData::ImageProcessingType::kSubtractViewMasks)), 2);
    EXPECT_EQ(image->GetFrameCountFor(false, SubtractionOn()), 5);
    // Once the same setting is stored in the image, GetFrameCount(true) gives the count that
    // GetFrameCountFor gave for it.
    image->SetStoredProcessingType(SubtractionOn());
    EXPECT_EQ(image->GetFrameCount(true), 2);
    EXPECT_EQ(image->GetFrameCount(false), 5);

    const auto video = MakeImage();
    // Sources of encoding kinds 4 and 6 count as a single frame, whatever frame count they carry,
    // here 30.
    video->SetFrameSource(MakeSource({.frameCount = 30, .encodingKind = 4}));
    EXPECT_EQ(video->GetFrameCount(false), 1);
    video->SetFrameSource(MakeSource({.frameCount = 30, .encodingKind = 6}));
    EXPECT_EQ(video->GetFrameCount(false), 1);
}

// The representative frame counts from 0 while live and mask frame numbers count from 1, so frame
// 4 is looked up as number 5. Live frames of all entries are tried first, then the first mask
// frame of each entry.
TEST(ImageDisplayData, RepresentativeFrameAmongSubtractedFrames)
{
    struct Case {
        const char* name;
        std::int32_t representative;
        std::vector<std::pair<int, std::vector<int>>> masks;
        std::int32_t processed;
    };
    // In the first row frame 4 is number 5, the live frame of entry 1. In the second, frame 1 is
    // number 2, found at entry 1; index and frame are equal, so the answer is -1. In the third no
    // live frame is 5, but entry 1 subtracts mask 5. In the fourth the empty entry counts as mask
    // 0 and does not match number 1, so entry 1 is taken. In the fifth, entry 2 with live frame 3
    // would also match, but entry 0 comes first.
    const Case cases[] = {
        {"DSA: masks numbered 3, 5, 7", 4, {{3, {1}}, {5, {1}}, {7, {1}}}, 1},
        {"the entry's index equals the frame", 1, {{1, {1}}, {2, {1}}, {3, {1}}}, -1},
        {"found by the first mask frame", 4, {{1, {2}}, {2, {5}}, {3, {5}}}, 1},
        {"an entry without mask frames counts as 0", 0, {{7, {}}, {8, {1}}}, 1},
        {"the live frame wins over a mask frame", 2, {{3, {}}, {6, {3}}, {3, {1}}}, 0},
        {"no entry has the frame", 9, {{1, {2}}, {2, {3}}}, -1},
        {"no group", 4, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = MakeImage();
        auto source = MakeSource({.frameCount = 10});
        image->SetFrameSource(source);
        image->SetRepresentativeFrame(c.representative);
        // The image passes its representative frame on to the source it holds, so the source has
        // to be set before the frame here.
        EXPECT_EQ(source->GetRepresentativeFrame(), c.representative);
        // An empty list becomes a null group, so the last row tests an image without masks and not
        // one with an empty group.
        image->SetSubtractionMasks(c.masks.empty() ? nullptr : Masks(c.masks));
        EXPECT_EQ(image->GetProcessedRepresentativeFrame(), c.processed);
        // A processed index of -1 means there is nothing to translate, and the frame that was set
        // is answered. This is why an entry index equal to the frame can share the -1 with a
        // failed search: both lead to the right number.
        EXPECT_EQ(image->GetRepresentativeFrame(), c.processed >= 0 ? c.processed : c.representative);
    }
}

TEST(ImageDisplayData, DsaImageCountsItsMaskEntriesWhenSubtracted)
{
    const auto image = MakeImage();
    image->SetFrameSource(MakeSource({.frameCount = 8}));
    image->SetRepresentativeFrame(4);
    image->SetStoredProcessingType(SubtractionOn());
    image->SetSubtractionMasks(Masks({{3, {1}}, {5, {1}}, {7, {1}}}));
    // Frame 4 is number 5, the live frame of the second entry, hence index 1.
    EXPECT_EQ(image->GetProcessedRepresentativeFrame(), 1);
    EXPECT_EQ(image->GetFrameCount(true), 3);
    EXPECT_EQ(image->GetFrameCount(false), 8);

    // The stored group stays as given; the working copy is replaced.
    const ImageData::SubtractionMasksGroup* stored = image->GetAssignedSubtractionMasks();
    // The argument lives in a temporary that is destroyed at the end of this statement, so the
    // image has to keep its own copy of the entries.
    image->ReplaceSubtractionMasks(*Masks({{2, {1}}}));
    EXPECT_EQ(image->GetAssignedSubtractionMasks(), stored);
    EXPECT_EQ(stored->GetMaskCount(), 3u);
    EXPECT_EQ(image->GetSubtractionMasks()->GetMaskCount(), 1u);
    // The frame count follows the working copy, which now has one entry.
    EXPECT_EQ(image->GetFrameCount(true), 1);
    // The representative index does not follow the replacement. A search for number 5 in the new
    // group, with live frame 2 and mask 1, would find nothing and give -1.
    EXPECT_EQ(image->GetProcessedRepresentativeFrame(), 1);
}

TEST(ImageDisplayData, ZoomAndPanAreStoredOnlyForAPositiveZoom)
{
    const auto image = MakeImage();
    // The starting values differ from the defaults of 1 and 0, so the checks prove that the call
    // writes its outputs.
    double zoom = 0, x = -1, y = -1;
    image->GetStoredZoomAndPan(zoom, x, y);
    EXPECT_EQ(zoom, 1.0);
    EXPECT_EQ(x, 0.0);
    image->SetZoomPan(2.0, 3.0, 4.0);
    // Every comparison with NaN is false, so the setter must accept on "greater than zero";
    // rejecting on "zero or less" would let NaN through. An ignored zoom discards the pan given
    // with it too.
    for (const double ignored : {0.0, -1.0, std::nan("")}) {
        image->SetZoomPan(ignored, 10, 10);
        image->GetStoredZoomAndPan(zoom, x, y);
        EXPECT_EQ(zoom, 2.0);
        EXPECT_EQ(x, 3.0);
        EXPECT_EQ(y, 4.0);
    }
    image->GetPan(x, y);
    EXPECT_EQ(x, 3.0);
    EXPECT_EQ(y, 4.0);
}

TEST(ImageDisplayData, FrameTimesAndPlaybackSequencing)
{
    const auto image = MakeImage();
    EXPECT_EQ(image->GetFrameTime(), 40.0);
    image->SetFrameTime(33.3);
    image->SetCurrentFrameTime(20.0);
    EXPECT_EQ(image->GetFrameTime(), 33.3);
    EXPECT_EQ(image->GetCurrentFrameTime(), 20.0);
    // Setting the frame time resets the current one as well, so the 20 set before is lost. The
    // other way round, setting the current time left 33.3 in place. A caller that wants both must
    // set the current time last.
    image->SetFrameTime(50.0);
    EXPECT_EQ(image->GetCurrentFrameTime(), 50.0);
    image->SetPlaybackSequencing(1);
    // The current sequencing can be changed without touching the stored one.
    image->SetCurrentPlaybackSequencing(0);
    EXPECT_EQ(image->GetPlaybackSequencing(), 1);
    EXPECT_EQ(image->GetCurrentPlaybackSequencing(), 0);
}

TEST(ImageDisplayData, SubtractionAnswersNeedASubtractionSetting)
{
    using Processing = ImageData::ImageProcessingType;
    struct Case {
        bool set;
        std::uint32_t flags;
        bool active, imageMasks, viewMasks;
    };
    // Subtraction is active when it is set and at least one of the two mask flags is present. The
    // first row has the flags but no setting, the second the setting but no flags. The anatomic
    // background is not a subtraction flag: alone it activates nothing, and beside the others it
    // does not disturb them.
    const Case cases[] = {
        {false, Processing::kSubtractionFlags, false, false, false},
        {true, 0, false, false, false},
        {true, Processing::kSubtractViewMasks, true, false, true},
        {true, Processing::kSubtractImageMasks, true, true, false},
        {true, Processing::kSubtractionFlags | Processing::kAnatomicBackground, true, true, true},
        {true, Processing::kAnatomicBackground, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set << " " << c.flags);
        const auto image = MakeImage();
        Processing processing;
        processing.flags = c.flags;
        processing.subtractionSet = c.set;
        image->SetStoredProcessingType(processing);
        EXPECT_EQ(image->IsSubtractionActive(), c.active);
        // The names do not show it, but this one answers for the image masks flag and the next one
        // for the view masks flag.
        EXPECT_EQ(image->IsDefaultSubtraction(), c.imageMasks);
        EXPECT_EQ(image->IsMaskSubtraction(), c.viewMasks);
    }
}

ImageData::WindowLevelPreset Preset(std::int32_t kind, double width, double centre, const char* name = "")
{
    ImageData::WindowLevelPreset preset;
    preset.kind = kind;
    preset.width = width;
    preset.centre = centre;
    preset.shape = ImageData::WindowLevelPreset::kShapeLinear;
    preset.name = name;
    return preset;
}

TEST(ImageDisplayData, SubtractedImagePresetBecomesTheSubtractionPreset)
{
    using Preset_ = ImageData::WindowLevelPreset;
    for (const bool subtracted : {false, true}) {
        SCOPED_TRACE(subtracted);
        const auto image = MakeImage();
        // The processing type is stored before the presets are added, so the image already counts
        // as subtracted when the subtraction preset arrives.
        if (subtracted)
            image->SetStoredProcessingType(SubtractionOn());
        image->AddWindowLevelPreset(Preset(Preset_::kKindImage, 400, 40));
        image->AddWindowLevelPreset(Preset(Preset_::kKindImageSubtracted, 200, 20));
        ImageData::WindowLevelPreset found;
        // The preset is kept in the list and found by its kind in both rounds; only its promotion
        // to the current subtraction preset depends on subtraction being on.
        ASSERT_TRUE(image->FindWindowLevelPresetByKind(Preset_::kKindImageSubtracted, found));
        EXPECT_EQ(found.width, 200);
        const ImageData::WindowLevelPreset current = image->GetSubtractedWindowLevelPreset();
        // Without subtraction the answer is an empty preset of kind none and width 0, not the
        // plain image preset added first.
        EXPECT_EQ(current.kind, subtracted ? Preset_::kKindImageSubtracted : Preset_::kKindNone);
        EXPECT_EQ(current.width, subtracted ? 200 : 0);
    }
}

TEST(ImageDisplayData, AutomaticSubtractionPresetSwitches)
{
    using Preset_ = ImageData::WindowLevelPreset;
    const auto image = MakeImage();
    // Switching off when nothing was on leaves the default preset, and switching on twice below
    // gives the same result as once.
    image->SetSubtractionAutoPreset(false);
    EXPECT_EQ(image->GetSubtractedWindowLevelPreset(), Preset_());
    image->SetSubtractionAutoPreset(true);
    EXPECT_EQ(image->GetSubtractedWindowLevelPreset().kind, Preset_::kKindAutomaticSubtracted);
    image->SetSubtractionAutoPreset(true);
    EXPECT_EQ(image->GetSubtractedWindowLevelPreset().kind, Preset_::kKindAutomaticSubtracted);
    image->SetSubtractionAutoPreset(false);
    EXPECT_EQ(image->GetSubtractedWindowLevelPreset(), Preset_());

    // A subtraction preset of another kind is replaced by the automatic one.
    image->SetStoredProcessingType(SubtractionOn());
    image->AddWindowLevelPreset(Preset(Preset_::kKindImageSubtracted, 200, 20));
    // Switching off removes only an automatic preset, so the one of width 200 stays.
    image->SetSubtractionAutoPreset(false);
    EXPECT_EQ(image->GetSubtractedWindowLevelPreset().width, 200);
    image->SetSubtractionAutoPreset(true);
    // The automatic preset takes nothing over from the one it replaces: the width drops from 200
    // to 0.
    EXPECT_EQ(image->GetSubtractedWindowLevelPreset().width, 0);
    EXPECT_EQ(image->GetSubtractedWindowLevelPreset().kind, Preset_::kKindAutomaticSubtracted);
}

TEST(ImageDisplayData, UnnamedPresetsAreNamedByTheirIndex)
{
    ImageData::WindowLevelPreset preset;
    // The made-up name is a tab followed by the index, which tells it apart from an ordinary name
    // such as BONE.
    odm::Image::NamePresetByIndex(3, preset);
    EXPECT_EQ(preset.name, "\t3");
    // The preset already has a name by now, so a second call with another index must leave it
    // alone.
    odm::Image::NamePresetByIndex(12, preset);
    EXPECT_EQ(preset.name, "\t3");
    ImageData::WindowLevelPreset named = Preset(0, 1, 1, "BONE");
    odm::Image::NamePresetByIndex(0, named);
    EXPECT_EQ(named.name, "BONE");
}

TEST(ImageDisplayData, VoiLutPresetsAreFound)
{
    const auto image = MakeImage();
    image->AddWindowLevelPreset(Preset(0, 400, 40));
    // A linear preset does not count as a table, so adding one is not enough.
    EXPECT_FALSE(image->HasVoiLutPreset());
    const std::uint16_t words[4] = {0, 100, 200, 255};
    ImageData::WindowLevelPreset table = Preset(0, 1, 0.5);
    table.shape = ImageData::WindowLevelPreset::kShapeData;
    table.voiLutData = ImageDataLut::VoiLutData::CreateFromDescriptor(nullptr, nullptr, {}, "", 4, 0, 8, words,
                                                                       sizeof words);
    // Checked before use, since a table that could not be created would make the last expectation
    // fail for an unrelated reason.
    ASSERT_TRUE(table.voiLutData);
    image->AddWindowLevelPreset(table);
    EXPECT_TRUE(image->HasVoiLutPreset());
}

// A 3 x 3 frame of the given samples into a bitmap four pixels wide and high.
std::vector<int> MarkedPositions(const SourceShape& shape, const std::vector<std::uint16_t>& samples, std::int32_t low,
                                 std::int32_t high)
{
    const auto image = MakeImage();
    image->SetColumns(shape.columns);
    image->SetRows(shape.rows);
    image->SetFrameSource(MakeSource(shape, samples));
    // The bitmap is one pixel wider than the image, so sample (row, column) lands at row * 4 +
    // column and the rows start at 0, 4 and 8. Positions 3, 7 and 11 and the whole last row lie
    // outside the image and must stay 0.
    zolib::Bitmap bitmap(4, 4, true);
    image->MarkValueRange(low, high, bitmap);
    std::vector<int> marked;
    for (int i = 0; i < 16; ++i) {
        // A pixel is either 255 or 0; anything else is reported with its position.
        if (bitmap.GetAt(i) == 255)
            marked.push_back(i);
        else
            EXPECT_EQ(bitmap.GetAt(i), 0) << i;
    }
    return marked;
}

TEST(ImageDisplayData, MarkValueRangeWritesTheImageIntoAWiderBitmap)
{
    using Positions = std::vector<int>;
    const SourceShape byte{.bitsAllocated = 8, .bitsStored = 8};
    // In the mixed samples below, 40000 and 65535 would be negative as signed words and fall under
    // the lower bound of 1000. As unsigned values they are marked at 1 and 2, next to 1000 at 0
    // and 1001 in the second row's last column, 1 * 4 + 2 = 6.
    const SourceShape word{.bitsAllocated = 16, .bitsStored = 16};
    EXPECT_EQ(MarkedPositions(byte, std::vector<std::uint16_t>(9, 7), 5, 9), (Positions{0, 1, 2, 4, 5, 6, 8, 9, 10}));
    // Samples 2, 3 and 4 match with both bounds included. They are the last of the first row and
    // the first two of the second, hence 2, 4 and 5.
    EXPECT_EQ(MarkedPositions(byte, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 2, 4), (Positions{2, 4, 5}));
    // Sixteen-bit samples are compared as unsigned values, bounds included.
    EXPECT_EQ(MarkedPositions(word, {1000, 40000, 65535, 0, 999, 1001, 5, 6, 7}, 1000, 65535),
              (Positions{0, 1, 2, 6}));
    // A lower bound above the upper one describes an empty range and marks nothing, even though 7
    // lies between the two numbers.
    EXPECT_EQ(MarkedPositions(word, std::vector<std::uint16_t>(9, 7), 8, 6), Positions{});
    // A colour frame has no single sample per pixel.
    EXPECT_EQ(MarkedPositions({.bitsAllocated = 8, .bitsStored = 8, .samplesPerPixel = 3},
                              std::vector<std::uint16_t>(27, 7), 0, 255),
              Positions{});
}

TEST(ImageDisplayData, MarkValueRangeStaysInsideASmallerBitmap)
{
    const auto image = MakeImage();
    image->SetColumns(3);
    image->SetRows(3);
    image->SetFrameSource(MakeSource({.bitsAllocated = 8, .bitsStored = 8}, std::vector<std::uint16_t>(9, 7)));
    // With two rows and columns for a 3 x 3 image, writing must stop at the bitmap's edges, or the
    // third column and row would land in the wrong place or past its end.
    zolib::Bitmap bitmap(2, 2, true);
    image->MarkValueRange(0, 255, bitmap);
    // Every sample is in range, so the part that fits must be fully marked: the image is cut to
    // the bitmap, not refused.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bitmap.GetAt(i), 255);
}

TEST(ImageDisplayData, ModalityAndPetUnitsComeFromTheSeries)
{
    // The modality is given only through the series; the image itself gets the storage class for
    // PET images.
    const auto image = MakeImage("1.2.840.10008.5.1.4.1.1.128", MakeSeries("PT"));
    EXPECT_EQ(image->GetModality(), "PT");
    image->SetUnits("BQML");
    // The converter combines the series' modality with the units, factor and rescale type set on
    // the image, so callers do not have to fill it in themselves.
    EXPECT_EQ(image->GetSuvConverter().GetModality(), "PT");
    EXPECT_EQ(image->GetSuvConverter().GetUnitCode(), "BQML");
    image->SetSuvFactor(0.5, true);
    EXPECT_EQ(image->GetSuvConverter().GetFactor(), 0.5);

    const auto ct = MakeImage(imageattributestest::kCtImageStorage, MakeSeries("CT"));
    ct->SetRescaleType("HU");
    EXPECT_TRUE(ct->GetSuvConverter().IsRescaleTypeHU());
    EXPECT_EQ(ct->GetSuvConverter().GetModality(), "CT");
}

TEST(ImageDisplayData, DimensionIndexValues)
{
    const auto image = MakeImage();
    EXPECT_FALSE(image->HasDimensionIndexValues());
    EXPECT_TRUE(image->GetDimensionIndexValues().empty());
    // The values are not in ascending order, which shows that they are kept as given and not
    // sorted.
    image->SetDimensionIndexValues({2, 1, 7});
    EXPECT_TRUE(image->HasDimensionIndexValues());
    EXPECT_EQ(image->GetDimensionIndexValues(), (std::vector<std::int32_t>{2, 1, 7}));
}

TEST(ImageDisplayData, PaletteColorMapIsBuiltFromTheEntries)
{
    const auto image = MakeImage();
    EXPECT_FALSE(image->GetPaletteColorMap());
    std::vector<std::uint32_t> entries(256);
    for (std::uint32_t i = 0; i < 256; ++i)
        entries[i] = i << 16;   // red ramp
    // The number of entries is passed along because a bare pointer does not carry it.
    image->SetPaletteColorMap(entries.data(), 256);
    EXPECT_TRUE(image->GetPaletteColorMap());
    // A null pointer with no entries removes the existing map instead of being ignored.
    image->SetPaletteColorMap(nullptr, 0);
    EXPECT_FALSE(image->GetPaletteColorMap());
}

}

namespace {

TEST(ImageDisplayData, OwnedPartsShutterCurvesAndOverlays)
{
    const auto image = MakeImage();
    EXPECT_EQ(image->GetShutter(), nullptr);
    // A description without shutter shapes still gives the image a (shape-less) shutter.
    DcmItem description;
    // Success here does not mean that there is anything to mask, so callers have to look at the
    // shapes and not only at the shutter pointer.
    EXPECT_TRUE(image->SetShutter(description));
    ASSERT_NE(image->GetShutter(), nullptr);
    EXPECT_TRUE(image->GetShutter()->GetShapes().empty());

    EXPECT_EQ(image->GetCurveCount(), 0);
    // The index answered is the number of curves held before the call, so it starts at 0.
    EXPECT_EQ(image->AddCurve(std::make_unique<odm::Curve_C>()), 0);
    EXPECT_EQ(image->AddCurve(std::make_unique<odm::Curve_C>()), 1);
    EXPECT_EQ(image->GetCurveCount(), 2);

    // The overlay object is there even when the image has no overlays, so emptiness is asked of
    // the object and not read from a null pointer. Repeated calls answer the same object.
    odm::COverlayForEmbeddedImages* overlays = image->GetEmbeddedOverlays();
    ASSERT_NE(overlays, nullptr);
    EXPECT_EQ(image->GetEmbeddedOverlays(), overlays);
    EXPECT_FALSE(overlays->HasOverlays());
}

}
