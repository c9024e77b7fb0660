// The zoom/pan stage: placement of the image in the view, fit and zoom modes, pixel aspect,
// orientation, the coordinate mappings and the resampled output.
#include "OrientationCases.h"
#include "GreyPhantomStage.h"
#include "TestSettingsProvider.h"
#include "TestViewProvider.h"

#include "imagedata/Graph.h"
#include "imagedata/Orientation.h"
#include "imagedata/ZoomPan.h"
#include "imagedata/ZoomPanGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace ImageData;
using ImageDataTests::FrameSamples;
using ImageDataTests::GreyPhantomStage;

namespace {

// The geometry test below passes 0x24 for left and bottom, so the high digit selects the
// horizontal side and the low digit the vertical one. These two values therefore differ from each
// other only in the side they hold.
constexpr std::int32_t kLeftCentred = 0x21;
constexpr std::int32_t kRightCentred = 0x41;

// The graph owns the stages, so source and zoom are plain pointers into it and stay null until
// Build and AddStage have run. Build has to come first, because the zoom stage works on the frame
// of the stages appended before it. The tests fill in the view before AddStage, which hands it to
// the stage's constructor.
class ZoomPanChain : public ::testing::Test {
protected:
    // A phantom of `width` x `height` 8-bit samples (value = x + y, wrapped) before the stage.
    void Build(std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> values = {})
    {
        // Explicit values must hold width x height samples. The default ramp wraps at 8 bits: x =
        // 200, y = 100 is stored as 300 - 256 = 44.
        if (values.empty())
            for (std::uint32_t y = 0; y < height; ++y)
                for (std::uint32_t x = 0; x < width; ++x)
                    values.push_back(static_cast<std::uint8_t>(x + y));
        auto phantom = std::make_unique<GreyPhantomStage>(&graph);
        phantom->SetBytes(width, height, 1, values);
        // The pointer is taken before the move, since the unique_ptr is null once the graph owns
        // the stage.
        source = phantom.get();
        graph.AppendStage(std::move(phantom));
    }
    void AddStage()
    {
        auto stage = std::make_unique<ZoomPan>(&graph, view);
        zoom = stage.get();
        graph.AppendStage(std::move(stage));
    }
    FrameData Output()
    {
        FrameData frame;
        zoom->GetFrame(frame);
        return frame;
    }

    // Members are destroyed in reverse order, so the graph and its stages go before the view, the
    // image and the settings. Declaring the graph above the view would leave stages alive after
    // the view they were built with.
    ImageDataTests::ScopedTestSettings settings;
    ImageDataTests::TestViewProvider view;
    ImageDataTests::TestDisplayedImage image;
    Graph graph;
    GreyPhantomStage* source = nullptr;
    ZoomPan* zoom = nullptr;
};

// At zoom 1 the picture fills the limiting side of the view. The height limits here, so 512 pixels
// spread over 600 and the picture is 600 x 600. The 200 spare columns are split by the alignment:
// 100 on the left when centred, 0 when left, 200 when right.
TEST_F(ZoomPanChain, ImageOf512InAView800By600)
{
    struct Case {
        std::int32_t alignment;
        double originX;
    };
    const Case cases[] = {{kAlignCentred, 100}, {kLeftCentred, 0}, {kRightCentred, 200}};
    for (const Case& c : cases) {
        Graph chain;
        ImageDataTests::TestViewProvider view800;
        view800.clientWidth = 800;
        view800.clientHeight = 600;
        view800.alignment = c.alignment;
        view800.zoom = 1;
        auto phantom = std::make_unique<GreyPhantomStage>(&chain);
        phantom->SetBytes(512, 512, 1, std::vector<std::uint8_t>(512 * 512, 7));
        chain.AppendStage(std::move(phantom));
        auto stage = std::make_unique<ZoomPan>(&chain, view800);
        ZoomPan* zp = stage.get();
        chain.AppendStage(std::move(stage));
        ASSERT_FALSE(zp->IsFitMode());

        // ImageToView lands half a view pixel beyond the frame offset in zoom mode, so both
        // corners carry the 0.5 and their difference is still exactly 600.
        const ZoomPan::Vector topLeft = zp->ImageToView({0, 0}, false, false);
        const ZoomPan::Vector bottomRight = zp->ImageToView({512, 512}, false, false);
        EXPECT_DOUBLE_EQ(topLeft.x, c.originX + 0.5) << c.alignment;
        EXPECT_DOUBLE_EQ(topLeft.y, 0.5) << c.alignment;
        EXPECT_DOUBLE_EQ(bottomRight.x - topLeft.x, 600) << c.alignment;
        EXPECT_DOUBLE_EQ(bottomRight.y - topLeft.y, 600) << c.alignment;
        // ViewToImage takes the view position without that half. 300 of the 600 columns lie left
        // of the point, and 300 x 512 / 600 = 256, the middle of the image.
        const ZoomPan::Vector back = zp->ViewToImage(ZoomPan::Vector{c.originX + 300, 300}, false, false);
        EXPECT_DOUBLE_EQ(back.x, 256);
        EXPECT_DOUBLE_EQ(back.y, 256);

        FrameData frame;
        zp->GetFrame(frame);
        ASSERT_TRUE(frame.IsValid());
        EXPECT_EQ(zp->geometry.width, 600u);
        EXPECT_EQ(zp->geometry.height, 600u);
        EXPECT_DOUBLE_EQ(zp->GetFrameOffset().x, c.originX);
        EXPECT_DOUBLE_EQ(zp->GetFrameOffset().y, 0);
        // The unit zoom is the zoom at which one image pixel covers one view pixel. Zoom 1
        // enlarges by 600 / 512, so the unit is the inverse, about 0.853.
        EXPECT_NEAR(zp->GetUnitZoom(), 512.0 / 600.0, 1e-12);
    }
}

// A zoom of 0 selects fit mode, where the frame keeps the 512 x 512 samples of the image instead
// of being resampled to 600 x 600. Leaving the mode must turn that placement into an ordinary zoom
// and pan without moving the picture.
TEST_F(ZoomPanChain, FitModeKeepsTheImageResolutionAndLeavingItKeepsThePicture)
{
    view.clientWidth = 800;
    view.clientHeight = 600;
    view.zoom = 0;
    Build(512, 512);
    AddStage();
    ASSERT_TRUE(zoom->IsFitMode());
    const FrameData frame = Output();
    ASSERT_TRUE(frame.IsValid());
    EXPECT_EQ(zoom->geometry.width, 512u);
    EXPECT_EQ(zoom->geometry.height, 512u);
    // Index 513 is row 1, column 1 of a 512-wide frame, where the ramp holds 1 + 1 = 2. A wrong
    // row stride would pick up another value.
    EXPECT_EQ(FrameSamples(frame, 512, 512, zoom->geometry.rowStride, 1)[513], 2u);
    // The unscaled picture is centred: (800 - 512) / 2 = 144 and (600 - 512) / 2 = 44.
    EXPECT_DOUBLE_EQ(zoom->GetFrameOffset().x, 144);
    EXPECT_DOUBLE_EQ(zoom->GetFrameOffset().y, 44);
    // The mapping has no half-pixel shift in fit mode. After the switch to zoom mode below, the
    // same corner reads 144.5.
    EXPECT_EQ(zoom->ImageToView({0, 0}, false, false).x, 144);

    // The return value is false although the mode does change, so a caller can't use it to learn
    // whether fit mode was left. The new zoom of 512 / 600 scales the 600-pixel extent back to
    // 512.
    EXPECT_FALSE(zoom->SetFitMode(false));
    EXPECT_FALSE(zoom->IsFitMode());
    EXPECT_NEAR(zoom->GetZoom(), 512.0 / 600.0, 1e-12);
    const ZoomPan::Vector topLeft = zoom->ImageToView({0, 0}, false, false);
    EXPECT_NEAR(topLeft.x, 144.5, 1e-9);
    EXPECT_NEAR(topLeft.y, 44.5, 1e-9);
    EXPECT_NEAR(zoom->ImageToView({512, 512}, false, false).x - topLeft.x, 512, 1e-9);
}

// The axis with the larger spacing gets factor 1 and the other gets the ratio of smaller to
// larger. Row spacing 0.5 and column spacing 0.25 give x = 0.25 / 0.5 = 0.5 and y = 1. Signs don't
// matter, and a zero or NaN spacing turns the correction off with (1, 1).
TEST(ZoomPanAspect, FactorsFollowTheLargerSpacing)
{
    struct Case {
        double row, column;
        double x, y;
    };
    const Case cases[] = {
        {0.5, 0.25, 0.5, 1},  {0.25, 0.5, 1, 0.5}, {1, 1, 1, 1},
        {-0.5, -0.25, 0.5, 1}, {0, 1, 1, 1},       {1, NAN, 1, 1},
    };
    for (const Case& c : cases) {
        const ZoomPan::Vector factors = ZoomPan::AspectFactors(c.row, c.column);
        EXPECT_DOUBLE_EQ(factors.x, c.x) << c.row << " " << c.column;
        EXPECT_DOUBLE_EQ(factors.y, c.y) << c.row << " " << c.column;
    }
}

TEST_F(ZoomPanChain, NonSquarePixelsDoubleTheRowsOfTheFittedFrame)
{
    image.rowSpacing = 0.5;
    image.columnSpacing = 0.25;
    // With this image attached to the view, the stored zoom of 0 puts the stage in fit mode, as
    // view.zoom = 0 did above.
    image.storedZoom = 0;
    view.image = &image;
    view.clientWidth = 100;
    view.clientHeight = 100;
    Build(4, 3, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110});
    AddStage();
    EXPECT_TRUE(zoom->IsFitMode());
    EXPECT_DOUBLE_EQ(zoom->GetAspectScale().x, 0.5);
    EXPECT_DOUBLE_EQ(zoom->GetAspectScale().y, 1);
    const FrameData frame = Output();
    ASSERT_TRUE(frame.IsValid());
    // The frame is enlarged along the axis with factor 1 rather than shrunk along the other, so no
    // column is lost: 4 columns stay and 3 rows become 3 / 0.5 = 6.
    EXPECT_EQ(zoom->geometry.width, 4u);
    EXPECT_EQ(zoom->geometry.height, 6u);
    // Nearest neighbour: every row twice.
    const std::vector<std::uint32_t> rows = FrameSamples(frame, 4, 6, zoom->geometry.rowStride, 1);
    // Indices count 4 samples per row: 4 starts the repeat of the first row, 8 starts the second
    // stored row with value 40, and 23 is the last sample.
    EXPECT_EQ(rows[0], 0u);
    EXPECT_EQ(rows[4], 0u);
    EXPECT_EQ(rows[8], 40u);
    EXPECT_EQ(rows[23], 110u);
    std::int32_t width = 0, height = 0;
    // The scaled size multiplies by the factors instead, 4 x 0.5 = 2 by 3 x 1 = 3. It has the same
    // 2 to 3 proportions as the 4 x 6 frame.
    zoom->GetScaledImageSize(width, height);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 3);
}

TEST_F(ZoomPanChain, OrientationChangeSwapsTheFactorsAndRefits)
{
    image.rowSpacing = 0.5;
    image.columnSpacing = 0.25;
    image.storedZoom = 0;
    view.image = &image;
    view.clientWidth = 100;
    view.clientHeight = 100;
    Build(4, 3);
    // Stands in for the rotate stage: a quarter turn of the 4 x 3 frame.
    auto rotated = std::make_unique<GreyPhantomStage>(&graph, kRotateStage);
    rotated->SetBytes(3, 4, 1, std::vector<std::uint8_t>(12, 9));
    graph.AppendStage(std::move(rotated));
    AddStage();
    EXPECT_EQ(zoom->geometry.width, 3u);   // fitted from the rotated frame with factors (0.5, 1)
    EXPECT_EQ(zoom->geometry.height, 8u);
    EXPECT_TRUE(zoom->SetOrientation(2));
    EXPECT_DOUBLE_EQ(zoom->GetAspectScale().x, 1);
    EXPECT_DOUBLE_EQ(zoom->GetAspectScale().y, 0.5);
    EXPECT_TRUE(zoom->IsFitMode());
    EXPECT_EQ(zoom->geometry.width, 6u);
    EXPECT_EQ(zoom->geometry.height, 4u);
    // Back to no quarter turn: the natural factors again.
    EXPECT_TRUE(zoom->SetOrientation(4));
    // Setting the same code again changes nothing, which the false on the next line reports.
    EXPECT_DOUBLE_EQ(zoom->GetAspectScale().x, 0.5);
    EXPECT_FALSE(zoom->SetOrientation(4));
}

TEST_F(ZoomPanChain, ZoomingFromOneToTwoKeepsTheAnchor)
{
    struct Case {
        std::int32_t alignment;
        double panX;
        double fixedImageX;   // the image column that stays on the same view column
    };
    const Case cases[] = {{kAlignCentred, 0.25, 256}, {kLeftCentred, 0, 0}, {kRightCentred, 0.5, 512}};
    for (const Case& c : cases) {
        Graph chain;
        ImageDataTests::TestViewProvider view800;
        view800.clientWidth = 800;
        view800.clientHeight = 600;
        view800.alignment = c.alignment;
        auto phantom = std::make_unique<GreyPhantomStage>(&chain);
        phantom->SetBytes(512, 512, 1, std::vector<std::uint8_t>(512 * 512, 1));
        chain.AppendStage(std::move(phantom));
        auto stage = std::make_unique<ZoomPan>(&chain, view800);
        ZoomPan* zp = stage.get();
        chain.AppendStage(std::move(stage));
        // This must be read before SetZoom. When centred, column 256 lies at 100 + 300 = 400. At
        // zoom 2 it is 600 pixels into the picture, so the origin has to move to -200, and the pan
        // of 0.25 x 1200 = 300 does that.
        const double before = zp->ImageToView({c.fixedImageX, 256}, false, false).x;
        EXPECT_TRUE(zp->SetZoom(2));
        EXPECT_DOUBLE_EQ(zp->GetPan().x, c.panX) << c.alignment;
        EXPECT_DOUBLE_EQ(zp->GetPan().y, 0.25) << c.alignment;
        EXPECT_NEAR(zp->ImageToView({c.fixedImageX, 256}, false, false).x, before, 1e-9) << c.alignment;
        EXPECT_FALSE(zp->SetZoom(2));
    }
}

TEST(ZoomPanGeometry, NormalizedExtentsAndPanShift)
{
    const DataProperties::Rect view{0, 0, 800, 600};
    struct ExtentCase {
        double width, height, nx, ny;
    };
    // The side that limits the fit counts as 1. A 1600 x 600 image is limited by the width, so its
    // height is 600 / 1600 = 0.375. A 300 x 600 image is limited by the height and gets 300 / 600
    // = 0.5. A zero size falls back to (1, 1) instead of dividing by zero.
    for (const ExtentCase& c : {ExtentCase{512, 512, 1, 1}, ExtentCase{1600, 600, 1, 0.375},
                                ExtentCase{300, 600, 0.5, 1}, ExtentCase{0, 10, 1, 1}}) {
        const DataProperties::Vector n = GetNormalizedExtents(c.width, c.height, view);
        EXPECT_DOUBLE_EQ(n.x, c.nx) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(n.y, c.ny) << c.width << "x" << c.height;
    }
    DataProperties::Vector pan{0.1, 0.2};
    ShiftPanForZoomChange(1, 2, pan, view, 0, 0, kAlignCentred);
    EXPECT_DOUBLE_EQ(pan.x, 0.1);   // no image size: unchanged
    // The left edge needs no shift. The bottom edge takes the full difference, 1 / 2 - 1 / 4 =
    // 0.25, added to the pan already there.
    ShiftPanForZoomChange(2, 4, pan, view, 300, 600, 0x24);   // left, bottom
    EXPECT_DOUBLE_EQ(pan.x, 0.1);
    EXPECT_DOUBLE_EQ(pan.y, 0.2 + 0.25);

    DataProperties::Vector about{0.3, -0.1};
    // With equal old and new zoom the pan has to come back as it went in. The tolerance allows for
    // rounding on the way through the point's position.
    ZoomPanAboutPoint(2, 2, about, 1.5, {0.05, 0}, view, 512, 512, {0.4, 0.4});
    EXPECT_NEAR(about.x, 0.3, 1e-12);
    EXPECT_NEAR(about.y, -0.1, 1e-12);
    // Doubling about the top-left corner of the image keeps a zero pan at zero.
    DataProperties::Vector corner{0, 0};
    ZoomPanAboutPoint(1, 2, corner, 1, {0, 0}, view, 512, 512, {0, 0});
    EXPECT_DOUBLE_EQ(corner.x, 0);
}

TEST_F(ZoomPanChain, ViewWithoutWidthPassesTheInputThrough)
{
    view.clientWidth = 0;
    view.clientHeight = 100;
    Build(8, 8);
    AddStage();
    const FrameData frame = Output();
    ASSERT_TRUE(frame.IsValid());
    // The frame the source lent, unchanged.
    EXPECT_EQ(frame.node, source);
    EXPECT_EQ(zoom->geometry.width, 8u);
    // The samples are read with a stride of 8, the source's own. Index 9 is row 1, column 1, so
    // the ramp gives 2.
    EXPECT_EQ(FrameSamples(frame, 8, 8, 8, 1)[9], 2u);
}

// Each output pixel covers a 4 x 4 block with 8 white and 8 black samples. Their mean is 8 x 255 /
// 16 = 127.5, so either 127 or 128 is accepted.
TEST_F(ZoomPanChain, ShrinkingByFourSupersamplesOnlyWhenAllowed)
{
    // A checkerboard of single pixels: area averaging gives mid grey, nearest neighbour black
    // or white.
    std::vector<std::uint8_t> board;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            board.push_back(((x + y) & 1) != 0 ? 255 : 0);
    view.clientWidth = 16;
    view.clientHeight = 16;
    Build(64, 64, board);
    AddStage();
    for (bool supersampling : {true, false}) {
        // The same stage is reused, so the second round also shows that a changed interpolation
        // setting reaches the next frame and the averaged one isn't returned again.
        zoom->SetInterpolation(1, supersampling);
        const FrameData frame = Output();
        ASSERT_TRUE(frame.IsValid());
        ASSERT_EQ(zoom->geometry.width, 16u);
        for (std::uint32_t v : FrameSamples(frame, 16, 16, zoom->geometry.rowStride, 1)) {
            if (supersampling)
                ASSERT_NEAR(v, 127.5, 0.5);
            else
                ASSERT_TRUE(v == 0 || v == 255) << v;
        }
    }
}

TEST_F(ZoomPanChain, EmptyViewPartGivesNoFrame)
{
    view.clientWidth = 100;
    view.clientHeight = 100;
    Build(10, 10);
    AddStage();
    // The picture is one extent wide, so a pan of 5 puts even its right edge well left of the
    // view.
    ASSERT_TRUE(zoom->SetPan(5, 0));   // five limiting extents to the left: out of the view
    EXPECT_FALSE(Output().IsValid());
    // With nothing to show, the geometry and the offset read zero after the frame was requested.
    EXPECT_EQ(zoom->geometry.width, 0u);
    EXPECT_EQ(zoom->GetFrameOffset().x, 0);
}

// The eight orientation codes on the 5 x 3 frame: where the stage maps each stored pixel is
// where the rotated frame shows its value, and each side of the view shows the image side
// that ShownImageSide names.
TEST_F(ZoomPanChain, OrientationCodesAgreeWithTheRotatedFrameAndShownSides)
{
    using namespace orientationcases;
    for (const OrientationCase& c : kOrientationCases) {
        Graph chain;
        ImageDataTests::TestViewProvider rotatedView;
        // Each frame pixel becomes a 10 x 10 block. The view has the frame's own proportions, so
        // the picture fills it without a margin and block indices follow from a plain division.
        constexpr int kScale = 10;
        rotatedView.clientWidth = c.outputWidth * kScale;
        rotatedView.clientHeight = c.outputHeight * kScale;
        auto phantom = std::make_unique<GreyPhantomStage>(&chain);
        std::vector<std::uint8_t> stored;
        for (int y = 0; y < kInputHeight; ++y)
            for (int x = 0; x < kInputWidth; ++x)
                stored.push_back(InputValue(y, x));
        phantom->SetBytes(kInputWidth, kInputHeight, 1, stored);
        chain.AppendStage(std::move(phantom));
        // The frame that reaches the zoom stage is already turned, while ImageToView takes stored
        // coordinates. The code set below is what lets the stage connect the two; without it the
        // mapping would treat the turned frame as the stored image.
        auto rotated = std::make_unique<GreyPhantomStage>(&chain, kRotateStage);
        rotated->SetBytes(static_cast<std::uint32_t>(c.outputWidth), static_cast<std::uint32_t>(c.outputHeight), 1,
                          std::vector<std::uint8_t>(c.values.begin(), c.values.end()));
        chain.AppendStage(std::move(rotated));
        auto stage = std::make_unique<ZoomPan>(&chain, rotatedView);
        ZoomPan* zp = stage.get();
        chain.AppendStage(std::move(stage));
        zp->SetOrientation(c.code);

        FrameData frame;
        zp->GetFrame(frame);
        ASSERT_TRUE(frame.IsValid()) << c.code;
        ASSERT_EQ(zp->geometry.width, static_cast<std::uint32_t>(c.outputWidth * kScale));
        const std::vector<std::uint32_t> shown =
            FrameSamples(frame, zp->geometry.width, zp->geometry.height, zp->geometry.rowStride, 1);
        for (int y = 0; y < kInputHeight; ++y) {
            for (int x = 0; x < kInputWidth; ++x) {
                // Pixel centres map to block centres, far from the block edges where rounding
                // could pick a neighbour. If the orientation leaves the frame as stored, pixel (2,
                // 1) goes to (25.5, 15.5), and (25.5 - 0.5) / 10 floors to column 2.
                const ZoomPan::Vector p = zp->ImageToView({x + 0.5, y + 0.5}, false, false);
                const int column = static_cast<int>(std::floor((p.x - 0.5) / kScale));
                const int row = static_cast<int>(std::floor((p.y - 0.5) / kScale));
                ASSERT_GE(column, 0);
                ASSERT_LT(column, c.outputWidth);
                ASSERT_GE(row, 0);
                ASSERT_LT(row, c.outputHeight);
                EXPECT_EQ(c.values[static_cast<std::size_t>(row * c.outputWidth + column)], InputValue(y, x))
                    << "code " << c.code << " pixel " << x << "," << y;
                // The resampled frame is checked at the mapped point too, so the drawn picture and
                // the coordinate mapping can't drift apart.
                EXPECT_EQ(shown[static_cast<std::size_t>(static_cast<int>(p.y) * c.outputWidth * kScale +
                                                         static_cast<int>(p.x))],
                          InputValue(y, x))
                    << "code " << c.code;
                // ImageToView added half a view pixel that ViewToImage doesn't expect, so it is
                // taken off to close the round trip.
                const ZoomPan::Vector back = zp->ViewToImage(ZoomPan::Vector{p.x - 0.5, p.y - 0.5}, false, false);
                EXPECT_NEAR(back.x, x + 0.5, 1e-9) << "code " << c.code;
                EXPECT_NEAR(back.y, y + 0.5, 1e-9) << "code " << c.code;
            }
        }
        const double vw = rotatedView.clientWidth;
        const double vh = rotatedView.clientHeight;
        struct Side {
            int displaySide;
            ZoomPan::Vector point;
        };
        // Each point lies one pixel inside one side and halfway along it. Its normalized image
        // position is then near 0 or 1 on one axis and about 0.5 on the other, so a single branch
        // below matches.
        const Side sides[] = {{kSideLeft, {1, vh / 2}},
                              {kSideRight, {vw - 1, vh / 2}},
                              {kSideTop, {vw / 2, 1}},
                              {kSideBottom, {vw / 2, vh - 1}}};
        for (const Side& side : sides) {
            const ZoomPan::Vector n = zp->ViewToNormalized(side.point, false, false);
            int imageSide = 0;
            if (n.x < 0.1)
                imageSide = kSideLeft;
            else if (n.x > 0.9)
                imageSide = kSideRight;
            else if (n.y < 0.1)
                imageSide = kSideTop;
            else if (n.y > 0.9)
                imageSide = kSideBottom;
            EXPECT_EQ(imageSide, ShownImageSide(c.code, side.displaySide))
                << "code " << c.code << " display side " << side.displaySide;
        }
    }
}

// Fit mode isn't recorded as such: the record gets the zoom and pan that show the same picture,
// which is why the rebuilt stage isn't in fit mode.
TEST_F(ZoomPanChain, SaveStateWritesTheFittedPictureAsZoomAndPan)
{
    view.clientWidth = 800;
    view.clientHeight = 600;
    view.zoom = 0;
    Build(512, 512);
    AddStage();
    DataProperties record;
    zoom->SaveState(record);
    EXPECT_TRUE(record.HasStage(kStageZoomPan));
    EXPECT_TRUE(record.IsStageDirty(kStageZoomPan));
    EXPECT_NEAR(record.zoom, 512.0 / 600.0, 1e-12);
    EXPECT_EQ(record.viewRect.right, 800);
    // A stage built from the record shows the same picture in zoom mode.
    Graph rebuilt;
    auto phantom = std::make_unique<GreyPhantomStage>(&rebuilt);
    phantom->SetBytes(512, 512, 1, std::vector<std::uint8_t>(512 * 512, 1));
    rebuilt.AppendStage(std::move(phantom));
    // This constructor takes the record in place of a view, so the size, zoom and pan must all
    // come from what SaveState wrote. The corner is the fitted 144 and 44 plus the half pixel of
    // zoom mode.
    auto stage = std::make_unique<ZoomPan>(&rebuilt, record);
    ZoomPan* copy = stage.get();
    rebuilt.AppendStage(std::move(stage));
    EXPECT_FALSE(copy->IsFitMode());
    EXPECT_NEAR(copy->ImageToView({0, 0}, false, false).x, 144.5, 1e-9);
    EXPECT_NEAR(copy->ImageToView({0, 0}, false, false).y, 44.5, 1e-9);
}

}
