// The two window/level stages over phantoms of known values: which stage maps, the output
// formats, the threshold, padding, extended grey, the automatic window, preset rules and the
// palette.
#include "GreyPhantomStage.h"
#include "TestSettingsProvider.h"
#include "TestViewProvider.h"

#include "imagedata/ColorMaps.h"
#include "imagedata/ExtendedGreyTable.h"
#include "imagedata/Graph.h"
#include "imagedata/PostZoomWindowLevel.h"
#include "imagedata/PreZoomWindowLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace ImageData;
using ImageDataTests::FrameSamples;
using ImageDataTests::GreyPhantomStage;

namespace {

// Only width, centre, shape and kind are set; the other fields, such as the name, keep the
// defaults of WindowLevelPreset. The default kind matters: a user preset is refused while a
// user-subtracted one is in place, so tests of that rule pass the kind themselves.
WindowLevelPreset Window(double width, double centre, std::uint32_t shape = WindowLevelPreset::kShapeLinear,
                         std::int32_t kind = WindowLevelPreset::kKindUser)
{
    WindowLevelPreset preset;
    preset.width = width;
    preset.centre = centre;
    preset.shape = shape;
    preset.kind = kind;
    return preset;
}

// A chain of phantom, pre-zoom and post-zoom window/level stages in one graph.
class WindowLevelChain : public ::testing::Test {
protected:
    // Takes over the phantom, so its pixels and geometry must be complete before the call. The
    // append order is the order of processing: phantom, mapping before zooming, mapping after
    // zooming.
    void Build(std::unique_ptr<GreyPhantomStage> phantom)
    {
        // The raw pointers are taken before the moves, because a moved-from unique_ptr is null.
        source = phantom.get();
        graph.AppendStage(std::move(phantom));
        auto preStage = std::make_unique<PreZoomWindowLevel>(&graph, view);
        auto postStage = std::make_unique<PostZoomWindowLevel>(&graph, view);
        pre = preStage.get();
        post = postStage.get();
        graph.AppendStage(std::move(preStage));
        graph.AppendStage(std::move(postStage));
    }
    // The values fill the frame row by row. Slope and intercept turn stored values into the units
    // of the window, so with slope 1 and intercept -1024 the stored value 1024 is 0 for a preset.
    void BuildGrey16(std::uint32_t width, std::uint32_t height, const std::vector<std::uint16_t>& values,
                     double slope = 1, double intercept = 0, std::int32_t highBit = 15)
    {
        auto phantom = std::make_unique<GreyPhantomStage>(&graph);
        phantom->SetGrey16(width, height, values, highBit);
        phantom->SetRescaleSlope(slope);
        phantom->SetRescaleIntercept(intercept);
        Build(std::move(phantom));
    }
    // Both stages must hold the same preset, since either of them may be the one that maps. The
    // answers of SetPreset are dropped here; tests that care whether a preset was taken call the
    // stage directly.
    void SetPreset(const WindowLevelPreset& preset)
    {
        pre->SetPreset(preset, &view);
        post->SetPreset(preset, &view);
    }
    void SetInverted(bool inverted)
    {
        pre->SetInverted(inverted);
        post->SetInverted(inverted);
    }
    // Asking the last stage for its frame runs the whole chain, so what the stage before zooming
    // reports about its last frame is up to date only after this call.
    FrameData Output()
    {
        FrameData frame;
        post->GetFrame(frame);
        return frame;
    }
    // The 8-bit output as the renderer shows it: each sample through the post-zoom palette.
    std::vector<std::uint32_t> SeenGrey()
    {
        // The frame is fetched before the palette is read. Without a palette the result is empty,
        // which fails the comparison with the expected values instead of reading through a null
        // pointer. Red alone is enough because these tests show grey.
        const FrameData frame = Output();
        const BITMAPINFO256* info = post->GetBitmapInfo();
        std::vector<std::uint32_t> seen;
        if (info == nullptr)
            return seen;
        for (std::uint32_t v : FrameSamples(frame, post->geometry.width, post->geometry.height,
                                            post->geometry.rowStride, 1))
            seen.push_back(info->bmiColors[v].rgbRed);
        return seen;
    }

    // Members are destroyed in reverse order, so the graph with its stages goes before the view
    // and the settings it was used with. Keep the graph declared after both.
    ImageDataTests::ScopedTestSettings settings;
    ImageDataTests::TestViewProvider view;
    Graph graph;
    // Non-owning pointers into the graph, null until Build has run. Tests that make their own
    // chain leave them null and must not use the helpers above.
    GreyPhantomStage* source = nullptr;
    PreZoomWindowLevel* pre = nullptr;
    PostZoomWindowLevel* post = nullptr;
};

TEST(WindowLevel, AutomaticWindowFormula)
{
    struct Case {
        std::int32_t maxValue;
        std::uint32_t bits;
        std::int32_t highBit;
        bool anatomic;
        double width;
        double centre;
    };
    // With high bit 7 the zero level is 2^7 = 128, so a largest value of 200 gives width 200 - 128
    // = 72 and centre 128 + 72 / 2 = 164. The last row shows the halving dropping its fraction:
    // 301 / 2 = 150.5 becomes 150.
    const Case cases[] = {
        {200, 8, 7, false, 72, 164},      // negative differences cut at the zero level 128
        {200, 8, 7, true, 64, 133},       // trunc(0.9 * 72), trunc(64 * 0.08 + 128)
        {56, 8, 7, false, 72, 164},       // the spread is a magnitude
        {2148, 16, 11, false, 100, 2098}, // zero level 2^11
        {2148, 16, 11, true, 90, 2055},
        {300, 32, 31, false, 300, 150},   // other depths: the whole range up to M
        {301, 0, 0, false, 301, 150},
    };
    for (const Case& c : cases) {
        const AutomaticWindow window = ComputeAutomaticWindow(c.maxValue, c.bits, c.highBit, c.anatomic);
        // Exact comparison of doubles works here because the expected results are whole numbers.
        EXPECT_EQ(window.width, c.width) << c.maxValue << " " << c.bits << " " << c.anatomic;
        EXPECT_EQ(window.centre, c.centre) << c.maxValue << " " << c.bits << " " << c.anatomic;
    }
}

TEST_F(WindowLevelChain, AutomaticWindowOfAnEightBitSubtraction)
{
    for (bool anatomic : {false, true}) {
        // Each round gets a fresh graph and view, so no preset or changed flag from the first
        // round reaches the second.
        Graph chain;
        ImageDataTests::TestViewProvider subtractingView;
        subtractingView.viewMasks = true;
        subtractingView.anatomicBackground = anatomic;
        auto first = std::make_unique<GreyPhantomStage>(&chain);
        // The largest value here is 40, which would give a width of |40 - 128| = 88. The expected
        // 72 therefore shows that the window is taken from the subtraction stage and not from the
        // first one.
        first->SetBytes(2, 2, 1, {10, 20, 30, 40});
        chain.AppendStage(std::move(first));
        // Stands in for the subtraction stage: its largest output value is 200.
        auto subtraction = std::make_unique<GreyPhantomStage>(&chain, kSubtractionStage);
        subtraction->SetBytes(2, 2, 1, {128, 200, 90, 128});
        chain.AppendStage(std::move(subtraction));
        auto stage = std::make_unique<PostZoomWindowLevel>(&chain, subtractingView);
        PostZoomWindowLevel* level = stage.get();
        chain.AppendStage(std::move(stage));

        // No frame is fetched beforehand: SetAutomatic itself has to find the largest value and
        // settle the preset that is read next.
        EXPECT_TRUE(level->SetAutomatic(true, &subtractingView));
        EXPECT_TRUE(level->IsAutomatic());
        const WindowLevelPreset preset = level->GetPreset();
        EXPECT_EQ(preset.kind, WindowLevelPreset::kKindAutomaticSubtracted);
        EXPECT_EQ(preset.width, anatomic ? 64 : 72);
        EXPECT_EQ(preset.centre, anatomic ? 133 : 164);
        // Taking the flag also clears it, so one change of the window is reported once and the
        // second call answers false.
        EXPECT_TRUE(level->TakeAutoWindowChanged(true));
        EXPECT_FALSE(level->TakeAutoWindowChanged(true));
    }
}

TEST_F(WindowLevelChain, AutomaticWindowGivesWayToTheImagesOwnSubtractedPreset)
{
    ImageDataTests::TestDisplayedImage image;
    // The formula would give |1000 - 32768| = 31768 for this frame with high bit 15, so a width of
    // 500 can only come from the image's own preset.
    image.ownPresets.push_back(Window(500, 250, WindowLevelPreset::kShapeLinear, WindowLevelPreset::kKindImageSubtracted));
    view.image = &image;
    BuildGrey16(2, 1, {0, 1000});
    // The answer true and the automatic state are separate things: the call changes the window,
    // yet the stage does not stay automatic, because a fixed preset of the image was used.
    EXPECT_TRUE(post->SetAutomatic(true, &view));
    EXPECT_FALSE(post->IsAutomatic());
    EXPECT_EQ(post->GetPreset().width, 500);
    EXPECT_EQ(post->GetPreset().kind, WindowLevelPreset::kKindImageSubtracted);
}

TEST_F(WindowLevelChain, PresetKindRules)
{
    BuildGrey16(2, 1, {0, 1000});
    struct Case {
        std::int32_t currentKind;
        std::int32_t newKind;
        bool replaced;
    };
    // The user and user-subtracted kinds keep each other out in both directions, while a preset of
    // the same kind, or a current one from the image or the list, gives way.
    const Case cases[] = {
        {WindowLevelPreset::kKindUserSubtracted, WindowLevelPreset::kKindUser, false},
        {WindowLevelPreset::kKindUser, WindowLevelPreset::kKindUserSubtracted, false},
        {WindowLevelPreset::kKindUser, WindowLevelPreset::kKindUser, true},
        {WindowLevelPreset::kKindImage, WindowLevelPreset::kKindUserSubtracted, true},
        {WindowLevelPreset::kKindList, WindowLevelPreset::kKindUser, true},
    };
    // Without the list preset in between, the second case could not even be set up: the first
    // leaves a user-subtracted preset in place, which would refuse the user preset the second
    // starts from.
    for (const Case& c : cases) {
        // A list preset is always taken; then the current kind of the case.
        post->SetPreset(Window(7, 7, WindowLevelPreset::kShapeLinear, WindowLevelPreset::kKindList), &view);
        post->SetPreset(Window(100, 50, WindowLevelPreset::kShapeLinear, c.currentKind), &view);
        ASSERT_EQ(post->GetPreset().kind, c.currentKind);
        const bool changed = post->SetPreset(Window(300, 150, WindowLevelPreset::kShapeLinear, c.newKind), &view);
        EXPECT_EQ(changed, c.replaced) << c.currentKind << " -> " << c.newKind;
        // A refused preset must leave the old values untouched, so the width is checked along with
        // the answer: 100 when kept, 300 when replaced.
        EXPECT_EQ(post->GetPreset().width, c.replaced ? 300 : 100) << c.currentKind << " -> " << c.newKind;
    }
}

TEST_F(WindowLevelChain, PresetRefusedByTheViewOrDifferingOnlyInName)
{
    BuildGrey16(2, 1, {0, 1000});
    WindowLevelPreset preset = Window(400, 40);
    preset.name = "Soft tissue";
    EXPECT_TRUE(post->SetPreset(preset, &view));
    // The frame has to be computed first, otherwise the later check that it stays computed would
    // have nothing to keep.
    Output();
    EXPECT_TRUE(post->IsComputed());

    preset.name = "Abdomen";
    // The answer false means that the picture did not change, not that the preset was ignored: the
    // new name is stored all the same.
    EXPECT_FALSE(post->SetPreset(preset, &view));
    EXPECT_EQ(post->GetPreset().name, "Abdomen");
    EXPECT_TRUE(post->IsComputed());   // nothing shown changed: the frame stays

    // The view has the last word. Width 10 and centre 5 would change the picture, but the refusal
    // leaves the preset of width 400 in force.
    view.acceptPresets = false;
    EXPECT_FALSE(post->SetPreset(Window(10, 5), &view));
    EXPECT_EQ(post->GetPreset().width, 400);
}

TEST_F(WindowLevelChain, NarrowWindowsMapBeforeZoomingWideOnesAfter)
{
    // A 16-bit CT frame: stored 0 is -1024 HU.
    BuildGrey16(4, 1, {0, 1000, 1024, 3000}, 1, -1024, 11);
    struct Case {
        WindowLevelPreset preset;
        std::int32_t displayBits;
        bool preZoomMaps;
    };
    // The limit lies between 255 and 256: a window narrower than the 256 steps of an 8-bit output
    // is mapped before zooming. The last row repeats the narrow width 80 to show that the display
    // depth overrides this.
    const Case cases[] = {
        {Window(400, 40), 0, false},
        {Window(80, 40), 0, true},
        {Window(255, 40), 0, true},
        {Window(256, 40), 0, false},
        {Window(80, 40), 12, false},   // more than 8 display bits: after zooming
    };
    for (const Case& c : cases) {
        SetPreset(c.preset);
        pre->SetDisplayBits(c.displayBits);
        post->SetDisplayBits(c.displayBits);
        // DefersToPostZoom tells the plan from the current settings and can be asked at once.
        // MappedLastFrame tells what happened to the last frame, so it is read only after Output.
        EXPECT_EQ(!pre->DefersToPostZoom(), c.preZoomMaps) << c.preset.width << " " << c.displayBits;
        Output();
        EXPECT_EQ(pre->MappedLastFrame(), c.preZoomMaps) << c.preset.width << " " << c.displayBits;
    }
}

TEST_F(WindowLevelChain, PaddingAndVoiLutsAreMappedBeforeZooming)
{
    auto phantom = std::make_unique<GreyPhantomStage>(&graph);
    phantom->SetBytes(2, 1, 1, {0, 200});
    // The padding value is part of the frame's geometry and is set before Build takes the phantom
    // away.
    phantom->geometry.paddingValue = 0;
    Build(std::move(phantom));
    // A padding value alone does not bring the mapping forward; air suppression has to be switched
    // on as well.
    EXPECT_TRUE(pre->DefersToPostZoom());
    pre->SetAirSuppression(true);
    EXPECT_FALSE(pre->DefersToPostZoom());
    // Air suppression goes off again first, so that the data shape is the only reason left for
    // mapping before zooming.
    pre->SetAirSuppression(false);
    pre->SetPreset(Window(0.5, 0.5, WindowLevelPreset::kShapeData), &view);
    EXPECT_FALSE(pre->DefersToPostZoom());
}

TEST_F(WindowLevelChain, WidthOneOnSixteenBitDataGivesTwoLevels)
{
    BuildGrey16(5, 1, {100, 199, 200, 201, 5000});
    struct Case {
        double centre;
        std::vector<std::uint32_t> preZoom;
        std::vector<std::uint32_t> seen;
    };
    // Centre 200 reduces the samples to two neighbouring values, 199 below the threshold and 200
    // from it upwards, and the stage after zooming turns them into black and white. Centres 0 and
    // 70000 both give zeros before zooming but opposite pictures, so the second stage must still
    // know the centre.
    const Case cases[] = {
        {200, {199, 199, 200, 200, 200}, {0, 0, 255, 255, 255}},
        {0, {0, 0, 0, 0, 0}, {255, 255, 255, 255, 255}},
        {70000, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},   // beyond the table: all low
    };
    for (const Case& c : cases) {
        SetPreset(Window(1, c.centre));
        const std::vector<std::uint32_t> seen = SeenGrey();
        FrameData preFrame;
        pre->GetFrame(preFrame);
        // The stage before zooming still delivers 16-bit samples, hence 2 bytes per sample, while
        // the final output has 8 bits.
        EXPECT_EQ(FrameSamples(preFrame, 5, 1, pre->geometry.rowStride, 2), c.preZoom) << c.centre;
        EXPECT_EQ(post->geometry.bitsAllocated, 8u);
        EXPECT_EQ(seen, c.seen) << c.centre;
    }
}

TEST_F(WindowLevelChain, EightBitGreyKeepsItsPixelsAndWindowsThroughThePalette)
{
    auto phantom = std::make_unique<GreyPhantomStage>(&graph);
    phantom->SetBytes(4, 2, 1, {0, 10, 50, 90, 100, 150, 200, 255});
    // The pixels are copied now because the phantom is moved into the graph on the next line and
    // the pointer is null afterwards.
    const std::vector<std::uint8_t> input = phantom->pixels;
    Build(std::move(phantom));
    // The linear window reaches from 50.5 - 0.5 - 50 = 0 to 50.5 - 0.5 + 50 = 100. Sample 50 is
    // its middle and gives 127.5, which is why the check below allows 128 give or take 1.
    SetPreset(Window(101, 50.5));
    const FrameData frame = Output();
    ASSERT_TRUE(frame.IsValid());
    EXPECT_EQ(post->geometry.rowStride, 4u);
    // With a row stride of 4 and a width of 4 there are no gaps between rows, so the 8 bytes can
    // be compared in one run.
    EXPECT_EQ(std::vector<std::uint8_t>(static_cast<const std::uint8_t*>(frame.pixels),
                                        static_cast<const std::uint8_t*>(frame.pixels) + 8),
              input);
    const BITMAPINFO256* info = post->GetBitmapInfo();
    ASSERT_NE(info, nullptr);
    // The window runs from 0 to 100: below black, above white, the middle grey.
    EXPECT_EQ(info->bmiColors[0].rgbRed, 0);
    EXPECT_EQ(info->bmiColors[200].rgbGreen, 255);
    EXPECT_NEAR(info->bmiColors[50].rgbBlue, 128, 1);
    EXPECT_EQ(info->bmiHeader.biSize, 40u);
    EXPECT_EQ(info->bmiHeader.biWidth, 4);
    // A negative height marks a bitmap whose first row is the top one; a positive height would
    // show the picture upside down.
    EXPECT_EQ(info->bmiHeader.biHeight, -2);
    EXPECT_EQ(info->bmiHeader.biBitCount, 8);
    EXPECT_EQ(info->bmiHeader.biPlanes, 1);

    // Inverting changes only the palette.
    SetInverted(true);
    // The bitmap info is asked for again after inverting, as the palette is brought up to date on
    // request and no new frame is fetched here.
    EXPECT_EQ(post->GetBitmapInfo()->bmiColors[0].rgbRed, 255);
    EXPECT_EQ(post->GetBitmapInfo()->bmiColors[200].rgbRed, 0);
}

TEST_F(WindowLevelChain, PaddingWithAirSuppressionAndSmartInvert)
{
    // MONOCHROME2 (photometric 1) 16-bit frame whose padding value is 0.
    struct Case {
        bool inverted;
        bool smartInvert;
        std::uint32_t seenPadding;
    };
    // The window runs from 0 to 999, so the padding value 0 is black without any special
    // treatment. Only the two inverted rows can show whether padding is handled apart from the
    // image.
    const Case cases[] = {
        {false, false, 0},
        {false, true, 0},
        {true, true, 0},     // padding stays dark in the inverted display
        {true, false, 255},  // without smart invert it inverts with the rest
    };
    for (const Case& c : cases) {
        settings->airSuppression = true;
        settings->smartInvert = c.smartInvert;
        Graph chain;
        ImageDataTests::TestViewProvider paddedView;
        auto phantom = std::make_unique<GreyPhantomStage>(&chain);
        phantom->SetGrey16(3, 1, {0, 500, 1000});
        phantom->geometry.paddingValue = 0;
        phantom->geometry.photometric = 1;
        chain.AppendStage(std::move(phantom));
        // The padding options come from the modality settings of a bitmap view.
        auto preStage = std::make_unique<PreZoomWindowLevel>(&chain, paddedView);
        auto postStage = std::make_unique<PostZoomWindowLevel>(&chain, paddedView);
        PreZoomWindowLevel* preLevel = preStage.get();
        PostZoomWindowLevel* postLevel = postStage.get();
        chain.AppendStage(std::move(preStage));
        chain.AppendStage(std::move(postStage));
        // The casts give both pointers one type, without which the braced list has no common
        // element type and does not compile.
        for (WindowLevel* level : {static_cast<WindowLevel*>(preLevel), static_cast<WindowLevel*>(postLevel)}) {
            level->SetAirSuppression(true);
            level->SetSmartInvert(c.smartInvert);
            level->SetPreset(Window(1000, 500), &paddedView);
            level->SetInverted(c.inverted);
        }
        FrameData frame;
        postLevel->GetFrame(frame);
        ASSERT_TRUE(frame.IsValid());
        // A width of 1000 would normally be mapped after zooming; the padding option is what moves
        // it forward.
        EXPECT_TRUE(preLevel->MappedLastFrame());
        const BITMAPINFO256* info = postLevel->GetBitmapInfo();
        const std::vector<std::uint32_t> samples = FrameSamples(frame, 3, 1, postLevel->geometry.rowStride, 1);
        // Samples are palette indices, not greys, so they are looked up before comparing.
        // Inversion may sit in either of the two.
        EXPECT_EQ(info->bmiColors[samples[0]].rgbRed, c.seenPadding) << c.inverted << " " << c.smartInvert;
        // The highest value is white, or black when inverted.
        EXPECT_EQ(info->bmiColors[samples[2]].rgbRed, c.inverted ? 0 : 255) << c.inverted << " " << c.smartInvert;
    }
}

TEST_F(WindowLevelChain, ExtendedGreyLevelsBeforeZoomingColoursAfter)
{
    settings->extendiGray = true;
    view.colorMap = ColorMaps::GetColorMap(0);
    // The ramp holds 0, 4, 8 up to 396, exactly the 100 samples of a 10 x 10 frame.
    std::vector<std::uint16_t> ramp;
    for (std::uint16_t v = 0; v < 400; v += 4)
        ramp.push_back(v);
    BuildGrey16(10, 10, ramp);
    const std::uint32_t* colours = ImageDataLut::ExtendedGreyTable::GetColours(false);
    // One width on each side of the limit of 256: the narrow window makes levels before zooming
    // and colours after, the wide one does both after zooming.
    for (double width : {100.0, 1000.0}) {
        SetPreset(Window(width, 150));
        const FrameData frame = Output();
        ASSERT_TRUE(frame.IsValid()) << width;
        EXPECT_TRUE(post->IsExtendedGreyInUse());
        EXPECT_EQ(post->geometry.samplesPerPixel, 4);
        EXPECT_EQ(post->geometry.rowStride, 40u);
        const std::vector<std::uint32_t> shown = FrameSamples(frame, 10, 10, 40, 4);
        if (width < 256) {
            // Levels 0 to 1530 in 16 bits with high bit 10 before zooming.
            EXPECT_TRUE(pre->IsExtendedGreyInUse());
            EXPECT_EQ(pre->geometry.highBit, 10);
            FrameData levels;
            pre->GetFrame(levels);
            const std::vector<std::uint32_t> level = FrameSamples(levels, 10, 10, 20, 2);
            for (std::size_t i = 0; i < level.size(); ++i) {
                ASSERT_LE(level[i], 1530u);
                EXPECT_EQ(shown[i], colours[level[i]]) << i;
            }
            // Width 100 at centre 150 covers 100 to 199, so the first sample, 0, falls below it
            // and the last, 396, above it.
            EXPECT_EQ(level.front(), 0u);
            EXPECT_EQ(level.back(), 1530u);
            EXPECT_EQ(shown.front(), colours[0]);
        } else {
            // With no levels from the first stage to compare with, the level is found back by
            // searching the colour among the 1531 table entries.
            EXPECT_FALSE(pre->MappedLastFrame());
            // Sample 0 lies inside the wide window: level (0 - 149.5) / 999 * 1530 + 765, near 536.
            const std::uint32_t* found = std::find(colours, colours + 1531, shown.front());
            ASSERT_NE(found, colours + 1531);
            EXPECT_NEAR(static_cast<double>(found - colours), 536, 1);
        }
        // Sample 150 sits at the centre: a middle level, neither end.
        const std::uint32_t middle = shown[150 / 4];
        // Index 150 / 4 is 37, the ramp value 148, just under the centre. It gives a level near
        // 742 for width 100 and near 763 for width 1000.
        EXPECT_NE(middle, colours[0]);
        EXPECT_NE(middle, colours[1530]);
    }
}

TEST_F(WindowLevelChain, ExtendedGreyNeedsTheGreyMap)
{
    settings->extendiGray = true;
    view.colorMap = ColorMaps::GetColorMap(2);   // hot iron
    BuildGrey16(2, 1, {0, 400});
    SetPreset(Window(100, 50));
    const FrameData frame = Output();
    ASSERT_TRUE(frame.IsValid());
    // The setting is on, but the colour map decides too: the output falls back to one 8-bit sample
    // per pixel.
    EXPECT_FALSE(post->IsExtendedGreyInUse());
    EXPECT_EQ(post->geometry.bitsAllocated, 8u);
    EXPECT_EQ(post->geometry.samplesPerPixel, 1);
}

TEST_F(WindowLevelChain, DisplayBitsAboveEightKeepSixteenBitSamples)
{
    BuildGrey16(3, 1, {0, 2048, 4095});
    // This window covers 0 to 4095, the full 12-bit range, so samples should come out nearly as
    // they went in.
    SetPreset(Window(4096, 2048));
    pre->SetDisplayBits(12);
    post->SetDisplayBits(12);
    const FrameData frame = Output();
    ASSERT_TRUE(frame.IsValid());
    EXPECT_EQ(post->geometry.bitsAllocated, 16u);
    EXPECT_EQ(post->geometry.highBit, 11);
    EXPECT_EQ(post->geometry.rowStride, 6u);
    const std::vector<std::uint32_t> values = FrameSamples(frame, 3, 1, 6, 2);
    EXPECT_EQ(values.front(), 0u);
    EXPECT_NEAR(values[1], 2048, 1);
    EXPECT_EQ(values.back(), 4095u);
    // The header carries the 12 display bits, not the 16 bits each sample occupies.
    EXPECT_EQ(post->GetBitmapInfo()->bmiHeader.biBitCount, 12);
}

TEST_F(WindowLevelChain, ThirtyTwoBitSamplesGiveNoOutput)
{
    auto phantom = std::make_unique<GreyPhantomStage>(&graph);
    phantom->SetFormat(2, 1, 32, 1, 31);
    // Two samples of 4 bytes make 8 bytes, so the frame is complete and its depth is the reason
    // for the missing output.
    phantom->pixels.assign(8, 1);
    Build(std::move(phantom));
    SetPreset(Window(400, 200));
    EXPECT_FALSE(Output().IsValid());
    EXPECT_FALSE(post->IsComputed());
}

TEST_F(WindowLevelChain, ReleaseDropsFrameAndLutSlots)
{
    BuildGrey16(2, 1, {0, 4000});
    SetPreset(Window(1000, 500));
    const FrameData first = Output();
    ASSERT_TRUE(first.IsValid());
    // The samples are copied into a vector before Release, so the comparison does not depend on
    // the released frame.
    const std::vector<std::uint32_t> before = FrameSamples(first, 2, 1, post->geometry.rowStride, 1);
    post->Release();
    EXPECT_FALSE(post->HasCachedFrame());
    // Computing again after the slots were dropped gives the same picture.
    const FrameData second = Output();
    ASSERT_TRUE(second.IsValid());
    EXPECT_EQ(FrameSamples(second, 2, 1, post->geometry.rowStride, 1), before);
    // Comparing with known values keeps two equally wrong pictures from passing.
    EXPECT_EQ(before, (std::vector<std::uint32_t>{0, 255}));
}

}

namespace {

TEST_F(WindowLevelChain, HistogramShapeWithoutCountsIsLinearAfterZooming)
{
    BuildGrey16(4, 1, {0, 300, 700, 4000});
    std::vector<std::vector<std::uint32_t>> outputs;
    for (std::uint32_t shape : {WindowLevelPreset::kShapeLinear, WindowLevelPreset::kShapeHistogram}) {
        SetPreset(Window(1000, 500, shape));
        const FrameData frame = Output();
        ASSERT_TRUE(frame.IsValid());
        outputs.push_back(FrameSamples(frame, 4, 1, post->geometry.rowStride, 1));
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    // The ends are checked as well, since two flat pictures would also be equal to each other.
    EXPECT_EQ(outputs[0].front(), 0u);
    EXPECT_EQ(outputs[0].back(), 255u);
}

}

namespace {

// A frame the stage before zooming mapped is not windowed a second time after zooming, also
// when it keeps 16-bit samples.
TEST_F(WindowLevelChain, FramesMappedBeforeZoomingAreNotMappedAgain)
{
    settings->airSuppression = true;
    auto phantom = std::make_unique<GreyPhantomStage>(&graph);
    phantom->SetGrey16(4, 1, {0, 1000, 2000, 4000});
    phantom->geometry.paddingValue = 0;
    Build(std::move(phantom));
    for (WindowLevel* level : {static_cast<WindowLevel*>(pre), static_cast<WindowLevel*>(post)}) {
        level->SetAirSuppression(true);
        // Twelve display bits and a width of 2000 both speak for mapping after zooming; air
        // suppression with a padding value overrules them.
        level->SetDisplayBits(12);
        level->SetPreset(Window(2000, 2000), &view);
    }
    const FrameData frame = Output();
    ASSERT_TRUE(frame.IsValid());
    EXPECT_TRUE(pre->MappedLastFrame());
    FrameData mapped;
    pre->GetFrame(mapped);
    EXPECT_EQ(FrameSamples(frame, 4, 1, post->geometry.rowStride, 2), FrameSamples(mapped, 4, 1, 8, 2));
    // Window 1000 to 3000 on 12 bits: 1000 is black, 2000 mid grey, 4000 white.
    const std::vector<std::uint32_t> values = FrameSamples(frame, 4, 1, post->geometry.rowStride, 2);
    EXPECT_EQ(values[1], 0u);
    // Only this sample would betray a second mapping: 0 and 4095 would stay as they are, but 2048
    // would move to about 2147, far outside the tolerance of 2.
    EXPECT_NEAR(values[2], 2048, 2);
    EXPECT_EQ(values[3], 4095u);
}

}
