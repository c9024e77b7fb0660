/*
 * Exercises the blending of a fused picture over a base picture at two levels. The FusionBlend
 * tests pass plain arrays to ComposeFusion through Blend and compare the pixels with colours
 * worked out by small helpers. The PoolFixture tests build graphs, attach a fused graph to the
 * base side and pull a frame, which makes the fusion stage fetch its inputs on demand. Where both
 * pictures are uniform, one base index and one fused index decide the whole output.
 */
#include "imagedata/DataProperties.h"
#include "imagedata/FrameSelector.h"
#include "imagedata/Fusion.h"
#include "imagedata/FusionBlend.h"
#include "imagedata/Graph.h"
#include "imagedata/StageId.h"

#include "PhantomFrameSource.h"
#include "PoolTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using ImageData::ComposeFusion;
using ImageData::DataProperties;
using ImageData::FrameData;
using ImageData::FrameSelector;
using ImageData::Fusion;
using ImageData::FusionBlendInput;
using ImageData::Graph;
using ImageDataTests::PhantomFrameSource;
using ImageDataTests::PoolFixture;

constexpr std::uint32_t Colour(std::uint32_t blue, std::uint32_t green, std::uint32_t red)
{
    // Blue sits in the lowest byte and the top byte stays 0. Nothing is masked, so a component
    // above 255 would spill into its neighbour.
    return blue | green << 8 | red << 16;
}

// Fused palette: index i is blue i, green 255 - i; base palette: grey.
std::array<std::uint32_t, 256> FusedPalette()
{
    // Blue and green add up to 255 while red is 0, so no entry is a grey. A result taken from the
    // wrong palette therefore cannot match by chance.
    std::array<std::uint32_t, 256> palette;
    for (std::uint32_t i = 0; i < 256; ++i)
        palette[i] = Colour(i, 255 - i, 0);
    return palette;
}

std::array<std::uint32_t, 256> GreyPalette()
{
    std::array<std::uint32_t, 256> palette;
    for (std::uint32_t i = 0; i < 256; ++i)
        palette[i] = Colour(i, i, i);
    return palette;
}

// Half of each byte of both, added: the fixed-point blend with weights 0.5 and 0.5.
std::uint32_t HalfAndHalf(std::uint32_t a, std::uint32_t b)
{
    // Each byte is halved before the sum, so both halves round down and no carry reaches the next
    // byte. P[200] over Q[50] gives blue 100 + 25 = 125, green 27 + 25 = 52 and red 0 + 25 = 25.
    // Averaging the sum instead would give green 52 but could differ by one when both bytes are
    // odd.
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
        result |= (((a >> shift) & 0xFF) / 2 + ((b >> shift) & 0xFF) / 2) << shift;
    return result;
}

std::uint32_t Saturated(std::uint32_t a, std::uint32_t b)
{
    // Each byte is capped on its own, so an overflow in one colour leaves the others alone. P[10]
    // plus Q[200] gives blue 210, green 245 + 200 capped to 255, and red 200.
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
        result |= std::min(((a >> shift) & 0xFF) + ((b >> shift) & 0xFF), 255u) << shift;
    return result;
}

// Blends uniform 8-bit frames (or the pictures given) of the base's size.
struct Blend {
    // Both pictures start as index 0 with equal sizes. A test that changes fusedWidth or
    // fusedHeight must also give the fused vector that many bytes, since Run derives the stride
    // from fusedWidth but does not resize anything.
    Blend(std::uint32_t width, std::uint32_t height) : width(width), height(height)
    {
        base.assign(std::size_t{width} * height, 0);
        fused.assign(std::size_t{width} * height, 0);
        input.width = width;
        input.height = height;
        input.fusedWidth = width;
        input.fusedHeight = height;
    }
    // Pointers and strides are set here and not in the constructor, because a test may replace the
    // vectors in between and so move their storage. Values a test puts into those fields are
    // overwritten; sizes, display type, level, additive flag and bit depth are kept.
    std::vector<std::uint32_t> Run(bool* result = nullptr)
    {
        input.base = base.data();
        input.baseStride = width;
        input.basePalette = basePalette.data();
        input.fused = fused.data();
        input.fusedStride = input.fusedWidth;
        input.fusedPalette = fusedPalette.data();
        // Filled with a colour that no test expects, so a pixel left unwritten shows up as a
        // mismatch and not as black.
        std::vector<std::uint32_t> out(std::size_t{width} * height, 0xDEADBEEF);
        std::vector<std::uint32_t> scratch(std::size_t{width} * height);
        const bool done = ComposeFusion(input, scratch.data(), reinterpret_cast<std::uint8_t*>(out.data()), width * 4);
        if (result != nullptr)
            *result = done;
        return out;
    }

    std::uint32_t width, height;
    std::vector<std::uint8_t> base;
    std::vector<std::uint8_t> fused;
    // Each Blend has its own copies, so a test can change an entry without affecting the palettes
    // that others compare with.
    std::array<std::uint32_t, 256> basePalette = GreyPalette();
    std::array<std::uint32_t, 256> fusedPalette = FusedPalette();
    FusionBlendInput input;
};

TEST(FusionBlend, DisplayTypesColourAndBlendEachPixel)
{
    const auto P = FusedPalette();
    const auto Q = GreyPalette();
    struct Case {
        const char* name;
        std::int32_t type;
        std::int32_t level;
        bool additive;
        std::uint8_t base;
        std::uint8_t fused;
        std::uint32_t expected;
    };
    // The level is a percentage. For the threshold and mask types it becomes an index limit, 50
    // giving 255 * 50 / 100 = 127 rounded down, and an index equal to the limit counts as inside.
    // The additive row keeps type 3 with index 10, which is below 127 and would show the base
    // alone, so its expected sum also proves that the additive flag takes precedence over the
    // type.
    const Case cases[] = {
        {"weighted, level 0: base only", 1, 0, false, 50, 200, Q[50]},
        {"weighted, level 100: fused only", 1, 100, false, 50, 200, P[200]},
        {"weighted, level 50", 1, 50, false, 50, 200, HalfAndHalf(P[200], Q[50])},
        {"merge, level 100: half and half", 2, 100, false, 50, 200, HalfAndHalf(P[200], Q[50])},
        {"merge, level 0: half the base", 2, 0, false, 50, 200, HalfAndHalf(0, Q[50])},
        {"threshold 127, index 127: threshold colour", 3, 50, false, 50, 127, P[127]},
        {"threshold 127, index 255: threshold colour", 3, 50, false, 50, 255, P[127]},
        {"threshold 127, index 126: base", 3, 50, false, 50, 126, Q[50]},
        {"mask, level 0: half and half", 4, 0, false, 50, 200, HalfAndHalf(P[200], Q[50])},
        {"mask 127, index 100: base", 4, 50, false, 50, 100, Q[50]},
        {"mask 127, index 130: half and half", 4, 50, false, 50, 130, HalfAndHalf(P[130], Q[50])},
        {"additive, saturated", 3, 50, true, 200, 10, Saturated(P[10], Q[200])},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Blend blend(3, 2);
        blend.base.assign(6, c.base);
        blend.fused.assign(6, c.fused);
        blend.input.displayType = c.type;
        blend.input.level = c.level;
        blend.input.additive = c.additive;
        bool done = false;
        const std::vector<std::uint32_t> out = blend.Run(&done);
        ASSERT_TRUE(done);
        for (std::uint32_t pixel : out)
            EXPECT_EQ(pixel, c.expected);
    }
}

// A threshold colour of 0 (black) uses the marker 0xFFFFFFFF for the pixels below it, so that
// black still marks the region.
TEST(FusionBlend, BlackThresholdColourStillMarksTheRegion)
{
    Blend blend(2, 1);
    blend.fusedPalette[127] = 0;
    blend.base = {50, 60};
    blend.fused = {127, 20};
    blend.input.displayType = 3;
    blend.input.level = 50;
    // Index 127 meets the limit and takes the blackened entry; index 20 lies below it and keeps
    // base grey 60.
    EXPECT_EQ(blend.Run(), (std::vector<std::uint32_t>{0, GreyPalette()[60]}));
}

// A 3 × 3 region of index 200 in a 7 × 7 frame of 0 at threshold 127: only pixels whose
// neighbourhood crosses the region's edge show the threshold colour; the outer rows and
// columns and the inside of the region show the base.
TEST(FusionBlend, ContourShowsOnlyTheRegionsEdge)
{
    // K marks the threshold colour and B the base. Diagonal neighbours count: row 1, column 1
    // touches the region only at row 2, column 2 and is still K. The single B in the middle has
    // all eight neighbours inside the region, so no edge crosses its neighbourhood.
    const char* const picture[] = {
        "BBBBBBB",
        "BKKKKKB",
        "BKKKKKB",
        "BKKBKKB",
        "BKKKKKB",
        "BKKKKKB",
        "BBBBBBB",
    };
    Blend blend(7, 7);
    blend.base.assign(49, 30);
    for (std::uint32_t y = 2; y <= 4; ++y)
        for (std::uint32_t x = 2; x <= 4; ++x)
            blend.fused[y * 7 + x] = 200;
    blend.input.displayType = 5;
    blend.input.level = 50;
    const std::vector<std::uint32_t> out = blend.Run();
    for (std::uint32_t y = 0; y < 7; ++y)
        for (std::uint32_t x = 0; x < 7; ++x) {
            SCOPED_TRACE(testing::Message() << "row " << y << " column " << x);
            // The edge takes palette entry 127, the limit, and not entry 200, the index that the
            // region holds.
            EXPECT_EQ(out[y * 7 + x], picture[y][x] == 'K' ? FusedPalette()[127] : GreyPalette()[30]);
        }
}

// A fused frame smaller than the base is blended over the common area; the rest shows the
// base. The sanitizer build reports any read past the fused frame.
TEST(FusionBlend, SmallerFusedFrameBlendsOnlyTheCommonArea)
{
    Blend blend(4, 3);
    blend.base.assign(12, 80);
    blend.fused.assign(2, 255);   // a 2 × 1 frame
    blend.input.fusedWidth = 2;
    blend.input.fusedHeight = 1;
    blend.input.displayType = 1;
    // At level 100 the weighted type shows the fused colour alone, so the two covered pixels
    // differ clearly from the ten that must fall back to the base.
    blend.input.level = 100;
    const std::vector<std::uint32_t> out = blend.Run();
    const std::uint32_t base = GreyPalette()[80];
    EXPECT_EQ(out, (std::vector<std::uint32_t>{FusedPalette()[255], FusedPalette()[255], base, base, base, base, base,
                                                base, base, base, base, base}));
}

TEST(FusionBlend, ColourBasesAreUsedWithTheirStride)
{
    // A 2 × 2 base of 32-bit colours in rows of 3 pixels.
    const std::uint32_t baseColours[] = {Colour(10, 20, 30), Colour(40, 50, 60), 0xEEEEEEEE,
                                         Colour(70, 80, 90), Colour(100, 110, 120), 0xEEEEEEEE};
    const std::uint8_t fused[] = {0, 255, 128, 64};
    const auto P = FusedPalette();
    // Filled by hand because Blend supplies only 8-bit bases whose rows have no padding. The base
    // palette stays unset, as the base pixels are colours already.
    FusionBlendInput input;
    input.base = reinterpret_cast<const std::uint8_t*>(baseColours);
    // Strides are in bytes: three pixels of 4 bytes. The second row therefore starts at
    // baseColours[3], and a stride taken from the width, 8 bytes, would blend the 0xEEEEEEEE
    // filler into out[2].
    input.baseStride = 12;
    input.baseBitsPerPixel = 32;
    input.width = 2;
    input.height = 2;
    input.fused = fused;
    input.fusedStride = 2;
    input.fusedWidth = 2;
    input.fusedHeight = 2;
    input.fusedPalette = P.data();
    input.displayType = 2;
    input.level = 100;
    std::uint32_t out[4] = {};
    // Display type 2 is run without a scratch buffer here.
    ASSERT_TRUE(ComposeFusion(input, nullptr, reinterpret_cast<std::uint8_t*>(out), 8));
    EXPECT_EQ(out[0], HalfAndHalf(P[0], baseColours[0]));
    EXPECT_EQ(out[1], HalfAndHalf(P[255], baseColours[1]));
    EXPECT_EQ(out[2], HalfAndHalf(P[128], baseColours[3]));
    EXPECT_EQ(out[3], HalfAndHalf(P[64], baseColours[4]));
}

TEST(FusionBlend, UndefinedDisplayTypesAndBasesAreRefused)
{
    for (std::int32_t type : {0, 6, -1}) {
        Blend blend(2, 2);
        blend.input.displayType = type;
        // Starts as the opposite of the expected result, so the check depends on what Run stores.
        bool done = true;
        blend.Run(&done);
        EXPECT_FALSE(done) << type;
    }
    // Type 0 is refused above, yet accepted once the additive flag is set, because the sum does
    // not depend on the display type.
    Blend additive(2, 2);
    additive.input.displayType = 0;
    additive.input.additive = true;
    bool done = false;
    additive.Run(&done);
    EXPECT_TRUE(done);
    Blend threeSamples(2, 2);
    threeSamples.input.baseBitsPerPixel = 24;
    threeSamples.Run(&done);
    EXPECT_FALSE(done);
}

// Two graphs of one frame selector each over 8-bit phantoms; the base graph ends in the
// fusion stage. Neither has window/level stages, so both palettes are grey.
struct FusionChain {
    // The fused graph is built but not attached, so a test has to call SetFusedGraph before
    // anything can be blended. Passing a fusedWidth other than 3 makes the two pictures differ in
    // width.
    FusionChain(std::uint32_t baseValue, std::uint32_t fusedValue, std::uint32_t fusedWidth = 3)
        : baseSource(new PhantomFrameSource(3, 2, 8)), fusedSource(new PhantomFrameSource(fusedWidth, 2, 8)),
          graph(new Graph), fusedGraph(new Graph)
    {
        baseSource->AddUniformFrame(baseValue);
        fusedSource->AddUniformFrame(fusedValue);
        fusedGraph->AppendStage(std::make_unique<FrameSelector>(fusedGraph.get(), fusedSource));
        auto selector = std::make_unique<FrameSelector>(graph.get(), baseSource);
        // The record has to be taken before the selector is moved into the graph, since the local
        // pointer is null afterwards.
        DataProperties record(selector.get());
        graph->AppendStage(std::move(selector));
        auto created = std::make_unique<Fusion>(graph.get(), record);
        // Kept before ownership passes to the graph. The raw pointer is valid only as long as the
        // graph holds the stage.
        stage = created.get();
        graph->AppendStage(std::move(created));
    }
    FrameData Output()
    {
        FrameData frame;
        stage->GetFrame(frame);
        return frame;
    }
    FrameData BaseFrame()
    {
        FrameData frame;
        graph->GetStage(ImageData::kFrameSelectorStage)->GetFrame(frame);
        return frame;
    }
    FrameData FusedFrame()
    {
        FrameData frame;
        fusedGraph->GetOutput()->GetFrame(frame);
        return frame;
    }

    utility::intrusive_ptr<PhantomFrameSource> baseSource;
    utility::intrusive_ptr<PhantomFrameSource> fusedSource;
    utility::intrusive_ptr<Graph> graph;
    utility::intrusive_ptr<Graph> fusedGraph;
    Fusion* stage = nullptr;
};

TEST_F(PoolFixture, FusionStagePassesFramesOnWhereNothingIsBlended)
{
    struct Case {
        const char* name;
        bool attach;
        std::int32_t type;
        std::int32_t level;
        std::uint32_t fusedWidth;
        // Names which input frame must come back.
        const char* expected;   // "base" or "fused"
    };
    const Case cases[] = {
        {"no fused graph", false, 1, 50, 3, "base"},
        {"weighted, level 0", true, 1, 0, 3, "base"},
        {"weighted, level 100", true, 1, 100, 3, "fused"},
        {"fused frame of zero width", true, 3, 50, 0, "base"},
        {"display type 0", true, 0, 50, 3, "base"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FusionChain chain(50, 200, c.fusedWidth);
        if (c.attach)
            chain.stage->SetFusedGraph(chain.fusedGraph.get());
        // Type and level are set before the first Output call, so the stage has no earlier result
        // to discard.
        chain.stage->SetDisplayType(c.type);
        chain.stage->SetLevel(c.level);
        const FrameData frame = chain.Output();
        ASSERT_TRUE(frame.IsValid());
        const FrameData expected = std::string(c.expected) == "base" ? chain.BaseFrame() : chain.FusedFrame();
        // Comparing addresses, not samples, shows that the stage hands on the input's own buffer
        // without a copy.
        EXPECT_EQ(frame.pixels, expected.pixels);
        // Passing a frame on still counts as a computed result.
        EXPECT_TRUE(chain.stage->IsComputed());
    }
}

TEST_F(PoolFixture, FusionStageBlendsIntoThirtyTwoBitColours)
{
    FusionChain chain(50, 200);
    chain.stage->SetFusedGraph(chain.fusedGraph.get());
    // With level 50 the limit is 127. The fused value 200 lies above it, so all six pixels take
    // the threshold colour, whatever the base holds.
    chain.stage->SetDisplayType(Fusion::kThreshold);
    chain.stage->SetLevel(50);
    const FrameData frame = chain.Output();
    ASSERT_TRUE(frame.IsValid());
    EXPECT_EQ(chain.stage->geometry.samplesPerPixel, 4);
    // Three pixels of 4 bytes; two such rows make the 24 bytes required below.
    EXPECT_EQ(chain.stage->geometry.rowStride, 12u);
    EXPECT_EQ(chain.stage->geometry.photometric, 2);
    ASSERT_GE(frame.byteSize, 24u);
    const auto* pixels = static_cast<const std::uint32_t*>(frame.pixels);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pixels[i], Colour(127, 127, 127));   // grey palette entry 127

    EXPECT_TRUE(chain.stage->SetAdditive(true));
    EXPECT_FALSE(chain.stage->SetAdditive(true));
    // Discards the threshold result, so the next Output has to blend again with the new flag.
    chain.stage->Invalidate();
    const FrameData added = chain.Output();
    ASSERT_TRUE(added.IsValid());
    // 50 + 200 stays below 255, so this is the plain sum, and it cannot be confused with the 127
    // left from the threshold pass.
    EXPECT_EQ(static_cast<const std::uint32_t*>(added.pixels)[5], Colour(250, 250, 250));

    const BITMAPINFO256* header = chain.stage->GetBitmapInfo();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->bmiHeader.biBitCount, 32);
    EXPECT_EQ(header->bmiHeader.biWidth, 3);
    // A negative height in a Windows bitmap header means that the rows run from top to bottom.
    EXPECT_EQ(header->bmiHeader.biHeight, -2);
}

TEST_F(PoolFixture, FusionStageInvalidatesItsLinkedStageAndSavesItsState)
{
    FusionChain chain(50, 200);
    chain.stage->SetFusedGraph(chain.fusedGraph.get());
    chain.stage->SetLinkedStage(chain.fusedGraph->GetOutput());
    EXPECT_TRUE(chain.stage->HasLinkedStage());
    chain.stage->SetDisplayType(Fusion::kMask);
    // Computes the stage and, through the attached fused graph, the linked stage as well. Without
    // this step the checks after Invalidate would hold trivially.
    chain.Output();
    EXPECT_TRUE(chain.fusedGraph->GetOutput()->IsComputed());
    chain.stage->Invalidate();
    EXPECT_FALSE(chain.stage->IsComputed());
    EXPECT_FALSE(chain.fusedGraph->GetOutput()->IsComputed());

    // The setter reports whether the value changed. The stage starts at level 100 here, so setting
    // 100 is no change and 30 is.
    EXPECT_FALSE(chain.stage->SetLevel(100));
    EXPECT_TRUE(chain.stage->SetLevel(30));
    DataProperties record;
    chain.stage->SaveState(record);
    EXPECT_TRUE(record.HasStage(ImageData::kFusionStage));
    EXPECT_EQ(record.fusionLevel, 30);
    EXPECT_EQ(record.fusionDisplayType, Fusion::kMask);
    EXPECT_FALSE(record.fusionAdditive);
    // A stage can be rebuilt from the record without a graph, as long as only its settings are
    // read.
    Fusion rebuilt(nullptr, record);
    EXPECT_EQ(rebuilt.GetLevel(), 30);
    EXPECT_EQ(rebuilt.GetDisplayType(), Fusion::kMask);
    EXPECT_EQ(rebuilt.GetStageType(), ImageData::kFusionStage);
}

}

namespace {

// Graphs built from records with window/level and zoom/pan stages: the fused graph takes the
// base graph's inversion, alignment and zoom when the fusion stage takes its input.
TEST_F(PoolFixture, FusedGraphFollowsTheBaseGraph)
{
    utility::intrusive_ptr<PhantomFrameSource> baseSource(new PhantomFrameSource(4, 4, 8));
    baseSource->AddUniformFrame(50);
    utility::intrusive_ptr<PhantomFrameSource> fusedSource(new PhantomFrameSource(4, 4, 8));
    fusedSource->AddUniformFrame(200);
    // One record serves both graphs, so they get the same stages and differ only in their source.
    DataProperties record(baseSource.get());
    for (unsigned stage : {ImageData::kStagePreZoomWindowLevel, ImageData::kStageZoomPan,
                           ImageData::kStagePostZoomWindowLevel, ImageData::kStageFusion})
        record.EnableStage(stage);
    // Mask at level 0 puts every index inside the region, so the stage really blends and needs the
    // fused graph's output. A weighted level of 0 would pass the base on and give no such proof.
    record.fusionDisplayType = Fusion::kMask;
    record.fusionLevel = 0;
    utility::intrusive_ptr<Graph> base(new Graph(record, baseSource));
    utility::intrusive_ptr<Graph> fused(new Graph(record, fusedSource));
    ASSERT_NE(base->GetStage(ImageData::kFusionStage), nullptr);
    base->SetFusedGraph(fused.get());
    base->SetInverted(true);
    base->SetAlignment(0x22);
    // Settings on the base graph do not reach the fused graph at once; they are handed over while
    // the output frame is being computed. Reading the fused graph before that still gives its old
    // state.
    EXPECT_FALSE(fused->IsInverted());

    const FrameData frame = base->GetOutputFrame();
    ASSERT_TRUE(frame.IsValid());
    EXPECT_TRUE(fused->IsInverted());
    EXPECT_EQ(fused->GetAlignment(), 0x22);
    // Four samples confirm that the result is a blended 32-bit picture and not one of the 8-bit
    // inputs.
    EXPECT_EQ(base->GetOutputSamplesPerPixel(), 4);
}

}
