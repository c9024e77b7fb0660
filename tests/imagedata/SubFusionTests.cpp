/*
 * Runs the sub-fusion stage on tiny sections whose results can be worked out by hand. The stage
 * shows half the difference, second minus own, on a zero level of 127 for 8-bit and 32767 for
 * 16-bit data. Up to the pass-through test, each test builds a SubFusionChain from two
 * PhantomSection objects, and the samples or the proposed window are read from its stage. The
 * remaining tests assemble their graphs themselves, to see which stage of the second graph is
 * taken and whether the proposed window reaches a complete graph.
 */
#include "imagedata/DataProperties.h"
#include "imagedata/FrameSelector.h"
#include "imagedata/Graph.h"
#include "imagedata/Section.h"
#include "imagedata/SectionDataProvider.h"
#include "imagedata/StageId.h"
#include "imagedata/SubFusion.h"

#include "PhantomFrameSource.h"
#include "PoolTestSupport.h"
#include "StageTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using ImageData::DataProperties;
using ImageData::FrameData;
using ImageData::FrameGeometry;
using ImageData::FrameSelector;
using ImageData::Graph;
using ImageData::Section;
using ImageData::SectionDataProvider;
using ImageData::SubFusion;
using ImageDataTests::PoolFixture;
using ImageDataTests::SampleAt;

// A computed section of one row-major frame of samples with its coverage mask (one byte per
// pixel, its own stride of width + 3 so that strides are not confused).
class PhantomSection final : public SectionDataProvider {
public:
    // The caller must hand in width * height samples in row order, and a mask that is either empty
    // or just as long. The row stride counts bytes and can exceed the row's own bytes through
    // alignment.
    PhantomSection(std::int32_t width, std::int32_t height, std::int32_t bits, const std::vector<std::uint32_t>& samples,
                   const std::vector<std::uint8_t>& mask)
        : m_width(width), m_height(height), m_bits(bits),
          m_stride(static_cast<std::int32_t>(FrameGeometry::AlignedRowStride(std::uint32_t(width), std::uint32_t(bits), 1)))
    {
        m_pixels.assign(std::size_t(m_stride) * std::size_t(height), 0);
        // Copies the low one or two bytes of each 32-bit sample, which relies on little-endian
        // byte order: a 16-bit sample of 1000 (0x03E8) is stored as E8 03.
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x)
                std::memcpy(&m_pixels[std::size_t(y) * std::size_t(m_stride) + std::size_t(x) * std::size_t(bits / 8)],
                            &samples[std::size_t(y * width + x)], std::size_t(bits / 8));
        if (!mask.empty()) {
            // The padding is nonzero, so a reader using the wrong stride could take it for
            // coverage. For width 2 the mask rows are 5 bytes apart: row 1 starts at byte 5, and
            // bytes 2 to 4 are padding.
            m_mask.assign(std::size_t(width + 3) * std::size_t(height), 0xCC);
            for (std::int32_t y = 0; y < height; ++y)
                for (std::int32_t x = 0; x < width; ++x)
                    m_mask[std::size_t(y * (width + 3) + x)] = mask[std::size_t(y * width + x)];
        }
    }

    std::unique_ptr<SectionDataProvider> Clone() const override { return std::make_unique<PhantomSection>(*this); }
    std::int32_t GetWidth() const override { return m_width; }
    std::int32_t GetHeight() const override { return m_height; }
    std::int32_t GetBitsAllocated() const override { return m_bits; }
    std::int32_t GetPhotometric() const override { return 1; }
    std::int32_t GetRowStride() const override { return m_stride; }
    double GetRescaleSlope() const override { return 1.0; }
    double GetRescaleIntercept() const override { return 0.0; }
    bool IsEmpty() const override { return false; }
    bool HasPendingUpdate() const override { return false; }
    void ComputePending() override {}
    const void* GetPixels() const override { return m_pixels.data(); }
    // A null mask is how a section says that it has no coverage data. The stride is reported even
    // then, so a reader has to test the pointer first.
    const std::uint8_t* GetCoverageMask() const override { return m_mask.empty() ? nullptr : m_mask.data(); }
    std::int32_t GetCoverageMaskStride() const override { return m_width + 3; }

    // Starts from a default-built base and copies just the members of this class. The vectors are
    // duplicated, so a copy stays valid after the temporary it was made from is gone.
    PhantomSection(const PhantomSection& other)
        : SectionDataProvider(), m_width(other.m_width), m_height(other.m_height), m_bits(other.m_bits),
          m_stride(other.m_stride), m_pixels(other.m_pixels), m_mask(other.m_mask)
    {
    }

private:
    std::int32_t m_width, m_height, m_bits, m_stride;
    std::vector<std::uint8_t> m_pixels;
    std::vector<std::uint8_t> m_mask;
};

// Two graphs over two sections: the second ends in its frame selector, the own one in a
// sub-fusion stage built from a record naming the second graph's output.
struct SubFusionChain {
    // The order matters: the second graph needs its selector before its output can be named, and
    // the record reads the own selector before that pointer is moved into the graph. Without a
    // second chain the record gets a null source, although the second graph is still built.
    SubFusionChain(const PhantomSection& own, const PhantomSection& other, DataProperties::SubFusionRanges main,
                   DataProperties::SubFusionRanges second, bool withSecond = true)
        : ownSource(new Section(own)), secondSource(new Section(other)), graph(new Graph), secondGraph(new Graph)
    {
        secondGraph->AppendStage(std::make_unique<FrameSelector>(secondGraph.get(), secondSource));
        auto selector = std::make_unique<FrameSelector>(graph.get(), ownSource);
        DataProperties record(selector.get());
        graph->AppendStage(std::move(selector));
        record.SetSubFusionMain(main);
        record.SetSubFusionSecond(second);
        record.SetSubFusionSource(withSecond ? secondGraph->GetOutput() : nullptr);
        auto created = std::make_unique<SubFusion>(graph.get(), record);
        // Taken before the stage is moved into the graph, which owns it from then on; the plain
        // pointer is good as long as the graph keeps the stage.
        stage = created.get();
        graph->AppendStage(std::move(created));
    }

    FrameData Output()
    {
        FrameData frame;
        stage->GetFrame(frame);
        return frame;
    }

    utility::intrusive_ptr<Section> ownSource;
    utility::intrusive_ptr<Section> secondSource;
    utility::intrusive_ptr<Graph> graph;
    utility::intrusive_ptr<Graph> secondGraph;
    SubFusion* stage = nullptr;
};

// Negative ends count as 0, so both pairs become 0 to 0, and equal reference ends leave the
// samples unscaled.
constexpr DataProperties::SubFusionRanges kNoRanges{-1, -1, -1, -1};

TEST_F(PoolFixture, SubFusionShowsTheHalvedDifferenceWhereBothSectionsHaveData)
{
    struct Case {
        const char* name;
        std::int32_t bits;
        std::uint32_t own, second;
        std::uint8_t ownMask, secondMask;
        std::uint32_t expected;
    };
    // The expected value is the zero level plus (second - own) >> 1. For 100 and 160 that is 127 +
    // 30 = 157. For 255 and 0 the shift gives -128, which is held at -127 so that the result is 0
    // and does not wrap. A pixel outside either mask shows the zero level, whatever its samples
    // are.
    const Case cases[] = {
        {"8-bit, second brighter", 8, 100, 160, 1, 1, 157},
        {"8-bit, own brighter", 8, 160, 100, 1, 1, 97},
        {"8-bit, outside the own mask", 8, 100, 160, 0, 1, 127},
        {"8-bit, outside the second mask", 8, 100, 160, 1, 0, 127},
        {"8-bit, mask byte 255 counts as covered", 8, 100, 160, 255, 1, 157},
        {"8-bit, largest difference", 8, 0, 255, 1, 1, 254},
        {"8-bit, smallest difference", 8, 255, 0, 1, 1, 0},   // -128 < -127
        {"16-bit, second brighter", 16, 1000, 3000, 1, 1, 33767},
        {"16-bit, largest difference", 16, 0, 65535, 1, 1, 65534},
        {"16-bit, smallest difference", 16, 65535, 0, 1, 1, 0},
        {"16-bit, outside", 16, 1000, 3000, 0, 0, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SubFusionChain chain(PhantomSection(2, 2, c.bits, std::vector<std::uint32_t>(4, c.own), std::vector<std::uint8_t>(4, c.ownMask)),
                             PhantomSection(2, 2, c.bits, std::vector<std::uint32_t>(4, c.second),
                                            std::vector<std::uint8_t>(4, c.secondMask)),
                             kNoRanges, kNoRanges);
        const FrameData frame = chain.Output();
        ASSERT_TRUE(frame.IsValid());
        EXPECT_EQ(SampleAt(frame, chain.stage->geometry, 0, 0), c.expected);
        EXPECT_EQ(SampleAt(frame, chain.stage->geometry, 1, 1), c.expected);
        // The phantoms report an intercept of 0, so this value is put on the own section by the
        // chain. It turns a stored value back into half the difference: 157 - 127 = 30.
        EXPECT_EQ(chain.ownSource->GetRescaleIntercept(), c.bits == 8 ? -127.0 : -32767.0);
        EXPECT_EQ(chain.ownSource->GetRescaleSlope(), 1.0);
    }
}

// Reference (first pair) to target (second pair), truncated toward zero and clamped; reference
// pairs with equal ends leave the values alone, inverted pairs are read low to high and
// negative ends count as 0.
TEST_F(PoolFixture, SubFusionRescalesEachInputFromItsReferenceToItsTargetRange)
{
    struct Case {
        const char* name;
        DataProperties::SubFusionRanges main;
        DataProperties::SubFusionRanges second;
        std::uint32_t own, other;
        std::uint32_t expected;
    };
    // Each range set reads reference low, reference high, target low, target high. Own doubled: 50
    // * 200 / 100 = 100, and (160 - 100) >> 1 = 30. Truncated: 1 * 100 / 3 becomes 33, equal to
    // the second sample, so the zero level shows. Clamped: 5 * 100 = 500 becomes 255. The shift
    // rounds down, hence -155 >> 1 is -78 and not -77.
    const Case cases[] = {
        {"own doubled", {0, 100, 0, 200}, kNoRanges, 50, 160, 127 + 30},             // 100 vs 160
        {"second shifted", kNoRanges, {100, 200, 0, 100}, 100, 160, 127 - 20},     // 100 vs 60
        {"truncated", {0, 3, 0, 100}, kNoRanges, 1, 33, 127},                      // 33 vs 33
        {"clamped at 255", {0, 10, 0, 1000}, kNoRanges, 5, 100, 49},               // 255 vs 100: -155 >> 1 = -78
        {"equal reference ends: unchanged", {50, 50, 0, 200}, kNoRanges, 100, 160, 157},
        {"inverted pairs read low to high", {100, 0, 200, 0}, kNoRanges, 50, 160, 157},
        {"negative ends count as 0", {-100, 100, -5, 200}, kNoRanges, 50, 160, 157},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SubFusionChain chain(PhantomSection(1, 1, 8, {c.own}, {1}), PhantomSection(1, 1, 8, {c.other}, {1}), c.main,
                             c.second);
        const FrameData frame = chain.Output();
        ASSERT_TRUE(frame.IsValid());
        EXPECT_EQ(SampleAt(frame, chain.stage->geometry, 0, 0), c.expected);
    }

    SubFusionChain chain(PhantomSection(1, 1, 8, {50}, {1}), PhantomSection(1, 1, 8, {160}, {1}), {0, 100, 0, 200},
                         kNoRanges);
    // Until a frame is computed the applied pair is still the reference pair; computing one moves
    // it to the target pair.
    EXPECT_EQ(chain.stage->GetMainApplied(), (SubFusion::Pair{0, 100}));
    chain.Output();
    EXPECT_EQ(chain.stage->GetMainApplied(), (SubFusion::Pair{0, 200}));
    // Changing the range drops the computed state, so the next request works out new samples: (160
    // - 50) >> 1 = 55.
    chain.stage->SetMainRange(0, 100);   // back to the reference: values as stored
    EXPECT_FALSE(chain.stage->IsComputed());
    EXPECT_EQ(SampleAt(chain.Output(), chain.stage->geometry, 0, 0), 127u + 55u);
}

TEST_F(PoolFixture, SubFusionProposesAWindowAroundTheZeroLevel)
{
    SubFusionChain chain(PhantomSection(1, 1, 16, {0}, {1}), PhantomSection(1, 1, 16, {0}, {1}), {0, 1000, 0, 1000},
                         {200, 1400, 200, 1400});
    // Read before a frame is computed; reference and target are equal here, so that makes no
    // difference to the ranges. The expected width is 0.15 times the highest range end, 0.15 *
    // 1400 = 210. The centre is 0 because the rescale intercept makes the zero level read as 0.
    ImageData::WindowLevelPreset preset = chain.stage->GetPreset();
    EXPECT_DOUBLE_EQ(preset.width, 210.0);
    EXPECT_EQ(preset.centre, 0.0);
    EXPECT_EQ(preset.kind, ImageData::WindowLevelPreset::kKindList);
    EXPECT_EQ(preset.valueForm, ImageData::WindowLevelPreset::kFormWidthCentre);

    // The frame is computed before the preset is read again, so that the new target has been
    // applied. The highest end is now 2000, which gives 0.15 * 2000 = 300.
    chain.stage->SetSecondRange(0, 2000);
    chain.Output();
    EXPECT_DOUBLE_EQ(chain.stage->GetPreset().width, 300.0);
}

// Frames of different size combine over their common area; the rest of the own frame shows
// the zero level. Read past either frame would be reported by the sanitizer build.
TEST_F(PoolFixture, SubFusionCombinesFramesOfDifferentSizeOverTheirCommonArea)
{
    {
        SubFusionChain chain(PhantomSection(3, 2, 8, std::vector<std::uint32_t>(6, 100), std::vector<std::uint8_t>(6, 1)),
                             PhantomSection(2, 1, 8, {160, 120}, {1, 1}), kNoRanges, kNoRanges);
        const FrameData frame = chain.Output();
        ASSERT_TRUE(frame.IsValid());
        // (160 - 100) >> 1 = 30 and (120 - 100) >> 1 = 10 give the first two values. The third
        // column and the second row have no partner pixel and stay at 127.
        const std::uint32_t expected[2][3] = {{157, 137, 127}, {127, 127, 127}};
        for (std::uint32_t y = 0; y < 2; ++y)
            for (std::uint32_t x = 0; x < 3; ++x)
                EXPECT_EQ(SampleAt(frame, chain.stage->geometry, y, x), expected[y][x]) << y << ", " << x;
    }
    {
        SubFusionChain chain(PhantomSection(1, 1, 8, {100}, {1}),
                             PhantomSection(4, 3, 8, std::vector<std::uint32_t>(12, 160), std::vector<std::uint8_t>(12, 1)),
                             kNoRanges, kNoRanges);
        EXPECT_EQ(SampleAt(chain.Output(), chain.stage->geometry, 0, 0), 157u);
    }
}

// Without a second chain or without a coverage mask the own input is shown as it is.
TEST_F(PoolFixture, SubFusionPassesItsInputOnWithoutSecondChainOrMask)
{
    struct Case {
        const char* name;
        bool withSecond;
        bool ownMask;
        bool secondMask;
        std::int32_t secondBits;
    };
    // Each row breaks just one condition. The last one shows that the bit depths must agree as
    // well: an 8-bit own section is not combined with a 16-bit second one.
    const Case cases[] = {
        {"no second chain", false, true, true, 8},
        {"no own mask", true, false, true, 8},
        {"no second mask", true, true, false, 8},
        {"second of another depth", true, true, true, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SubFusionChain chain(PhantomSection(2, 1, 8, {100, 101}, c.ownMask ? std::vector<std::uint8_t>{1, 1} : std::vector<std::uint8_t>{}),
                             PhantomSection(2, 1, c.secondBits, {160, 160}, c.secondMask ? std::vector<std::uint8_t>{1, 1} : std::vector<std::uint8_t>{}),
                             kNoRanges, kNoRanges, c.withSecond);
        const FrameData frame = chain.Output();
        ASSERT_TRUE(frame.IsValid());
        // The selector's frame is fetched separately to show that the stage hands on the pixels of
        // its input. Had the sections been combined, sample 101 against 160 would have shown 127 +
        // 29 = 156.
        FrameData input;
        chain.graph->GetStage(ImageData::kFrameSelectorStage)->GetFrame(input);
        EXPECT_EQ(frame.pixels, input.pixels);
        EXPECT_EQ(SampleAt(frame, chain.stage->geometry, 0, 1), 101u);
    }
}

// The second node is the last one of its chain before window/level, zoom/pan and fusion.
class LateStage : public ImageDataTests::TestStage {
public:
    // A one-pixel stage that poses as the given stage type. Just its type and its place in the
    // graph matter, as no frame is asked of it here.
    explicit LateStage(std::int32_t type) : TestStage(ManagedMemory::PoolReference::Processing, 1, 1) { m_stageType = type; }
};

TEST_F(PoolFixture, SubFusionTakesTheSecondChainBeforeItsWindowLevelStages)
{
    utility::intrusive_ptr<Section> source(new Section(PhantomSection(1, 1, 8, {1}, {1})));
    utility::intrusive_ptr<Graph> second(new Graph);
    second->AppendStage(std::make_unique<FrameSelector>(second.get(), source));
    second->AppendStage(std::make_unique<LateStage>(static_cast<std::int32_t>(ImageData::kRotateStage)));
    // These follow the rotate stage, so the graph's output is the fusion stage, and the sub-fusion
    // stage has to go back past all three to end up at the rotate stage.
    for (std::uint32_t type : {ImageData::kPreZoomWindowLevelStage, ImageData::kZoomPanStage, ImageData::kFusionStage})
        second->AppendStage(std::make_unique<LateStage>(static_cast<std::int32_t>(type)));
    DataProperties record;
    record.SetSubFusionSource(second->GetOutput());
    SubFusion stage(nullptr, record);
    EXPECT_EQ(stage.GetSecond(), second->GetStage(ImageData::kRotateStage));
    EXPECT_EQ(stage.GetStageType(), ImageData::kSubFusionStage);
}

}

namespace {

// A graph built from a record whose window was chosen from the list takes the proposed window
// once the sub-fusion frame is computed; a window the user set stays.
TEST_F(PoolFixture, SubFusionHandsItsWindowToAGraphShowingAListWindow)
{
    for (std::int32_t kind : {ImageData::WindowLevelPreset::kKindList, ImageData::WindowLevelPreset::kKindUser}) {
        SCOPED_TRACE(kind);
        utility::intrusive_ptr<Section> ownSource(new Section(PhantomSection(2, 2, 16, {0, 0, 0, 0}, {1, 1, 1, 1})));
        utility::intrusive_ptr<Section> secondSource(new Section(PhantomSection(2, 2, 16, {0, 0, 0, 0}, {1, 1, 1, 1})));
        utility::intrusive_ptr<Graph> second(new Graph);
        second->AppendStage(std::make_unique<FrameSelector>(second.get(), secondSource));
        DataProperties record(ownSource.get());
        // Here the graph builds its stages from the record, so each stage the test needs has to be
        // enabled first.
        for (unsigned stage : {ImageData::kStageSubFusion, ImageData::kStagePreZoomWindowLevel, ImageData::kStageZoomPan,
                               ImageData::kStagePostZoomWindowLevel})
            record.EnableStage(stage);
        record.SetSubFusionMain({0, 1000, 0, 1000});
        record.SetSubFusionSecond({200, 1400, 200, 1400});
        record.SetSubFusionSource(second->GetOutput());
        ImageData::WindowLevelPreset chosen;
        chosen.width = 999;
        chosen.centre = 500;
        chosen.kind = kind;
        chosen.shape = ImageData::WindowLevelPreset::kShapeLinear;
        record.SetWindowLevelPreset(chosen, ImageData::MarkDirty::No);
        utility::intrusive_ptr<Graph> graph(new Graph(record, ownSource));
        ASSERT_NE(graph->GetStage(ImageData::kSubFusionStage), nullptr);
        // The frame has to be requested before the preset is read, because the proposed window is
        // handed over once the sub-fusion frame is computed.
        ASSERT_TRUE(graph->GetOutputFrame().IsValid());
        const ImageData::WindowLevelPreset shown = graph->GetWindowLevelPreset(ImageData::kPostZoomWindowLevelStage);
        // The ranges are those of the window test, so a list window gives way to 0.15 * 1400 =
        // 210, while a user window keeps its 999.
        EXPECT_DOUBLE_EQ(shown.width, kind == ImageData::WindowLevelPreset::kKindList ? 210.0 : 999.0);
    }
}

}
