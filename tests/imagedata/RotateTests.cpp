/*
 * Checks the stage that turns and mirrors frames by an orientation code from 0 to 7. A phantom
 * image feeds a PhantomStage, a Rotate stage pulls from it in GetFrame, and the tests compare the
 * pixels and geometry that come out with expected tables or with the effect of other codes. The
 * geometry of the stage describes the output frame once GetFrame has run, so pixels are read with
 * the geometry taken after that call. Stages are linked by plain pointers through SetInput, and
 * the tests unlink them before an input goes away.
 */
#include "OrientationCases.h"
#include "PhantomStage.h"
#include "PoolTestSupport.h"
#include "TestViewProvider.h"
#include "imagedata/DataProperties.h"
#include "imagedata/Rotate.h"
#include "imagedata/StageId.h"

#include <gtest/gtest.h>

namespace ImageDataTests {
namespace {

using ImageData::DataProperties;
using ImageData::FrameData;
using ImageData::Rotate;

// Sets only the two fields these tests vary, the input's geometry and the code; the rest of the
// record keeps its defaults.
DataProperties RotateRecord(const ImageData::FrameGeometry& geometry, std::int32_t code)
{
    DataProperties record;
    record.geometry = geometry;
    record.processing.orientation = code;
    return record;
}

// An input and a Rotate stage linked for one code. The link is a pointer to the member `input`, so
// a copied or moved chain would still point into the old one.
struct RotateChain {
    RotateChain(const Phantom& phantom, std::int32_t code)
        : input(phantom), rotate(nullptr, RotateRecord(phantom.geometry, code))
    {
        rotate.SetInput(&input);
    }
    // Unlinks while both members are still alive.
    ~RotateChain() { rotate.SetInput(nullptr); }

    FrameData Output()
    {
        FrameData out;
        rotate.GetFrame(out);
        return out;
    }

    PhantomStage input;
    Rotate rotate;
};

class RotateTest : public StageFixture {};

// The eight codes on the 5 x 3 frame of distinct values, for every pixel size the stage turns:
// each sample of a pixel carries the pixel's value plus a per-sample offset.
TEST_F(RotateTest, EightCodesOnAFrameOfDistinctValues)
{
    struct Format {
        std::int32_t samples;
        std::uint32_t bits;
    };
    // Pixel sizes 1, 2, 3, 4 and 6 bytes.
    const Format formats[] = {{1, 8}, {1, 16}, {3, 8}, {4, 8}, {3, 16}};
    for (const Format format : formats) {
        const Phantom phantom = Phantom::Make(orientationcases::kInputWidth, orientationcases::kInputHeight,
                                              format.samples, format.bits,
                                              [&](std::uint32_t x, std::uint32_t y, std::int32_t s) {
                                                  // The offset shows whether the samples of a pixel
                                                  // stay together and in order. For 8 bits it is at
                                                  // most 3 * 50 = 150, which fits in a sample, where a
                                                  // step of 1000 would not; for 16 bits the third
                                                  // sample is 2000 above the first.
                                                  return orientationcases::InputValue(static_cast<int>(y),
                                                                                      static_cast<int>(x)) +
                                                         (format.bits == 16 ? 1000u : 50u) *
                                                             static_cast<std::uint32_t>(s);
                                              });
        for (const orientationcases::OrientationCase& c : orientationcases::kOrientationCases) {
            RotateChain chain(phantom, c.code);
            const FrameData out = chain.Output();
            ASSERT_TRUE(out.IsValid()) << "code " << c.code;
            const ImageData::FrameGeometry& g = chain.rotate.geometry;
            // The size must match before the loop below, because c.values is indexed with the
            // width of the output.
            ASSERT_EQ(g.width, static_cast<std::uint32_t>(c.outputWidth)) << "code " << c.code;
            ASSERT_EQ(g.height, static_cast<std::uint32_t>(c.outputHeight)) << "code " << c.code;
            for (std::uint32_t y = 0; y < g.height; ++y)
                for (std::uint32_t x = 0; x < g.width; ++x)
                    for (std::int32_t s = 0; s < format.samples; ++s)
                        EXPECT_EQ(Phantom::SampleOf(g, out.pixels, x, y, s),
                                  c.values[y * g.width + x] + (format.bits == 16 ? 1000u : 50u) *
                                                                  static_cast<std::uint32_t>(s))
                            << "code " << c.code << " samples " << format.samples << " bits " << format.bits
                            << " at " << x << "," << y;
        }
    }
}

TEST_F(RotateTest, OutputGeometryAndStrides)
{
    struct Case {
        const char* name;
        std::uint32_t width;
        std::uint32_t height;
        std::int32_t samples;
        std::uint32_t bits;
        std::int32_t code;
        std::uint32_t outWidth;
        std::uint32_t outHeight;
        std::uint32_t outStride;
    };
    // Output rows are padded to a multiple of 16 bytes: 511 becomes 512, 100 becomes 112, 33 * 2 =
    // 66 becomes 80, 9 * 3 = 27 becomes 32, and 9 * 6 = 54 becomes 64. Codes 2, 3, 6 and 7
    // exchange width and height, while 1 and 4 keep them.
    const Case cases[] = {
        {"turned 8-bit grey of height 511", 100, 511, 1, 8, 2, 511, 100, 512},
        {"mirrored on the anti-diagonal", 100, 511, 1, 8, 7, 511, 100, 512},
        {"half turn keeps the size", 100, 511, 1, 8, 4, 100, 511, 112},
        {"16-bit grey turned", 7, 33, 1, 16, 6, 33, 7, 80},
        {"colour turned", 5, 9, 3, 8, 3, 9, 5, 32},
        {"flip keeps the size", 9, 5, 3, 16, 1, 9, 5, 64},
    };
    for (const Case& c : cases) {
        const Phantom phantom = Phantom::Make(c.width, c.height, c.samples, c.bits,
                                              [](std::uint32_t x, std::uint32_t y, std::int32_t) { return x + y; });
        RotateChain chain(phantom, c.code);
        // Read before a frame has been asked for: the constructor already works out the output
        // size from the geometry and code in the record.
        EXPECT_EQ(chain.rotate.geometry.width, c.outWidth) << c.name << " (record constructor)";
        EXPECT_EQ(chain.rotate.geometry.height, c.outHeight) << c.name << " (record constructor)";
        const FrameData out = chain.Output();
        ASSERT_TRUE(out.IsValid()) << c.name;
        EXPECT_EQ(chain.rotate.geometry.width, c.outWidth) << c.name;
        EXPECT_EQ(chain.rotate.geometry.height, c.outHeight) << c.name;
        EXPECT_EQ(chain.rotate.geometry.rowStride, c.outStride) << c.name;
        EXPECT_EQ(chain.rotate.geometry.samplesPerPixel, c.samples) << c.name;
        // The padding counts: the first case has 512 * 100 = 51200 bytes, not 511 * 100.
        EXPECT_EQ(out.byteSize, std::uint64_t{c.outStride} * c.outHeight) << c.name;
    }
}

// Frames above 65536 pixels turn on several threads in 64 x 64 tiles; sizes that are not
// multiples of the tile check the tile edges. Turns compose as the codes say.
TEST_F(RotateTest, LargeFramesComposeLikeTheirCodes)
{
    // 321 * 215 = 69015 pixels, just above the threshold. The width is five tiles and 1 pixel, the
    // height three tiles and 23 pixels, so both directions end in a partial tile.
    const Phantom phantom = Phantom::Make(321, 215, 1, 16, [](std::uint32_t x, std::uint32_t y, std::int32_t) {
        return (x * 131 + y * 977) % 65536;
    });
    // Runs the phantom through two stages in a row and returns the samples without row padding, so
    // that results can be compared whatever their strides.
    const auto turned = [&](std::int32_t first, std::int32_t second) {
        PhantomStage input(phantom);
        DataProperties record = RotateRecord(phantom.geometry, first);
        Rotate a(nullptr, record);
        a.SetInput(&input);
        // The geometry in the record is still the phantom's, although b is fed by a and may get a
        // frame with exchanged sides; b.geometry is therefore read only after GetFrame.
        record.processing.orientation = second;
        Rotate b(nullptr, record);
        b.SetInput(&a);
        FrameData out;
        b.GetFrame(out);
        std::vector<std::uint32_t> samples = Phantom::SamplesOf(b.geometry, out.pixels);
        // The samples are copied by now, so the frame is given back before the stages are
        // unlinked, starting with the last one.
        out.Reset();
        b.SetInput(nullptr);
        a.SetInput(nullptr);
        return samples;
    };
    const std::vector<std::uint32_t> original = phantom.Samples();
    struct Case {
        std::int32_t first;
        std::int32_t second;
        bool identity;      // else compare with the half turn
    };
    // Codes 2 and 6 are opposite quarter turns and undo each other, while each of the mirrors 1,
    // 3, 5 and 7 undoes itself, as does the half turn 4. Two equal quarter turns, or the mirrors
    // on both diagonals (3 then 7), make a half turn.
    const Case cases[] = {
        {2, 6, true}, {6, 2, true}, {3, 3, true}, {7, 7, true}, {1, 1, true}, {5, 5, true}, {4, 4, true},
        {2, 2, false}, {6, 6, false}, {3, 7, false},
    };
    // The reference for the half turn comes from the stage itself with code 4, whose pixels are
    // compared with fixed values in the test of the eight codes.
    RotateChain half(phantom, 4);
    FrameData halfFrame = half.Output();
    const std::vector<std::uint32_t> halfTurn = Phantom::SamplesOf(half.rotate.geometry, halfFrame.pixels);
    halfFrame.Reset();
    for (const Case& c : cases)
        EXPECT_EQ(turned(c.first, c.second), c.identity ? original : halfTurn) << c.first << " then " << c.second;
}

// Codes outside 0 to 7 and pixels the turns do not handle show the input unchanged, with the
// input's geometry; flips of whole rows work for any pixel size.
TEST_F(RotateTest, UnknownCodesAndPixelSizesShowTheInput)
{
    Phantom wide = Phantom::Make(3, 2, 4, 16, [](std::uint32_t x, std::uint32_t y, std::int32_t s) {
        return x * 100 + y * 10 + static_cast<std::uint32_t>(s);
    });   // 8-byte pixels
    const Phantom grey = Phantom::Make(3, 2, 1, 8, [](std::uint32_t x, std::uint32_t y, std::int32_t) {
        return x + 10 * y;
    });
    struct Case {
        const char* name;
        const Phantom* phantom;
        std::int32_t code;
        bool passesThrough;
    };
    // Code 10 is 8 + 2, so a stage that looked only at the low three bits would turn the image
    // instead of passing it on.
    const Case cases[] = {
        {"code 8", &grey, 8, true},
        {"code -1", &grey, -1, true},
        {"code 10 (a quarter-turn bit)", &grey, 10, true},
        {"8-byte pixels turned", &wide, 2, true},
        {"8-byte pixels mirrored", &wide, 5, true},
        {"8-byte pixels flipped by rows", &wide, 1, false},
    };
    for (const Case& c : cases) {
        RotateChain chain(*c.phantom, c.code);
        FrameData in;
        // Taken straight from the input, so that its pixel address can be compared with the
        // output's.
        chain.input.GetFrame(in);
        const FrameData out = chain.Output();
        ASSERT_TRUE(out.IsValid()) << c.name;
        EXPECT_TRUE(chain.rotate.IsComputed()) << c.name;
        if (c.passesThrough) {
            // The same address means that the input's frame is handed on without a copy.
            EXPECT_EQ(out.pixels, in.pixels) << c.name;
            EXPECT_EQ(chain.rotate.geometry, c.phantom->geometry) << c.name;
        } else {
            // The flip exchanges the two rows: output (2, 0) shows input (2, 1), whose last sample
            // is 200 + 10 + 3 = 213, and output (0, 1) shows input (0, 0), whose first sample is
            // 0.
            EXPECT_EQ(Phantom::SampleOf(chain.rotate.geometry, out.pixels, 2, 0, 3), 213u) << c.name;
            EXPECT_EQ(Phantom::SampleOf(chain.rotate.geometry, out.pixels, 0, 1, 0), 0u) << c.name;
        }
    }
}

TEST_F(RotateTest, FollowsTheViewAndSavesItsState)
{
    const Phantom phantom = Phantom::Make(4, 2, 1, 8, [](std::uint32_t x, std::uint32_t, std::int32_t) { return x; });
    TestViewProvider view;
    view.processing.orientation = 2;
    Rotate rotate(nullptr, view);
    EXPECT_EQ(rotate.GetStageType(), static_cast<std::int32_t>(ImageData::kRotateStage));
    EXPECT_EQ(rotate.GetOrientation(), 2);
    // Declared after `rotate` and so destroyed before it, which is why the input must be unlinked
    // before the test ends.
    PhantomStage input(phantom);
    rotate.SetInput(&input);
    FrameData out;
    rotate.GetFrame(out);
    out.Reset();
    // The quarter turn of the 4 x 2 input gives an image 2 wide.
    EXPECT_EQ(rotate.geometry.width, 2u);
    // An unchanged code is reported as no change and leaves the computed result in place.
    EXPECT_FALSE(rotate.UpdateFromProvider(view));
    EXPECT_TRUE(rotate.IsComputed());

    view.processing.orientation = 5;
    // A new code returns true and discards the result, so the next GetFrame computes again.
    EXPECT_TRUE(rotate.UpdateFromProvider(view));
    EXPECT_FALSE(rotate.IsComputed());
    EXPECT_EQ(rotate.GetOrientation(), 5);
    rotate.GetFrame(out);
    EXPECT_EQ(rotate.geometry.width, 4u);
    // Code 5 reverses each row and keeps the size. Pixels hold their x, so the first one now shows
    // 3.
    EXPECT_EQ(Phantom::SampleOf(rotate.geometry, out.pixels, 0, 0, 0), 3u);
    out.Reset();

    DataProperties record;
    rotate.SaveState(record);
    // Saving both marks the stage as present in the record and stores the current code, not the
    // one the stage was built with.
    EXPECT_TRUE(record.HasStage(ImageData::kStageRotate));
    EXPECT_EQ(record.processing.orientation, 5);

    // Without an input the stage computes nothing; CopyGeometry without a node changes nothing.
    rotate.SetInput(nullptr);
    // Drops the computed state, so the GetFrame below cannot count as already done and has no
    // input to work from.
    rotate.Invalidate();
    const ImageData::FrameGeometry before = rotate.geometry;
    rotate.CopyGeometry(nullptr);
    EXPECT_EQ(rotate.geometry, before);
    rotate.GetFrame(out);
    EXPECT_FALSE(out.IsValid());
}

}
}
