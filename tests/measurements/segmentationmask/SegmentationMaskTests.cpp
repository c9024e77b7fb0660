// The segmentation tool's threshold mask as its view paints it: on pydicom's CT_small the view
// pixels over image pixels whose modality value lies in the range take exactly the segmentation
// colour and every other pixel keeps what the view showed without the tool, at several zooms and
// on turned views; the image values come from DCMTK. The range's ends, the colour setting read at
// every paint, the mask kept for its image and frame, the mask gone with its structure and absent
// from a view of another series, a phantom whose sides are no multiple of four, a section view's
// samples signed or not, an image too wide for a mask, and a view without a current image, which
// is asked to show the missing-images message and gets no mask.
#include "imagedata/Graph.h"
#include "measurements/MeasurementNeighbours.h"
#include "settings/CachedGetters.h"
#include "settings/GeneralColourSettings.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/measurements/StoredFrameReader.h"
#include "tests/measurements/segmentation/SegmentationScene.h"
#include "workspace/segments/ISection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace segmentationmasktest {

using imageviewtest::ImagePtr;
using segmentationtest::SegmentationView;

// The pane and the view are this many pixels square.
constexpr int kSide = 512;
// A range of CT_small's modality values from water to soft tissue.
constexpr double kLow = 0;
constexpr double kHigh = 100;

// The view's client pixels as the headless screen holds them, row after row.
using Pixels = std::vector<COLORREF>;

// An image pixel (column, row) under a client pixel, or none.
using ImagePixelOf = std::function<std::optional<std::pair<int, int>>(int x, int y)>;

// The modality values of an image, row after row.
struct ModalityImage {
    std::vector<double> values;
    int width = 0;
    int height = 0;

    bool InRange(int column, int row, double low, double high) const
    {
        const double value = values[std::size_t(row) * std::size_t(width) + std::size_t(column)];
        return value >= low && value <= high;
    }
};

// CT_small's, as DCMTK reads and rescales them.
ModalityImage ReadModalityImage(const std::string& path)
{
    const storedframetest::StoredFrame stored = storedframetest::ReadStoredFrame(path);
    ModalityImage image{{}, stored.width, stored.height};
    for (const double value : stored.values)
        image.values.push_back(value * stored.slope + stored.intercept);
    return image;
}

// The image pixel under a client pixel of a view `viewWidth` wide and 512 high that shows a
// width x height image centred at `zoom` client pixels per image pixel. Straight: the image's left
// and top edges lie at (view side - side x zoom) / 2 and a client pixel shows the image pixel its
// left (top) edge falls in. Turned right a quarter (at a whole zoom): the client columns run up
// the image's rows from its last, the client rows along its columns.
ImagePixelOf Under(double zoom, bool turnedRight, int width, int height, int viewWidth = kSide)
{
    return [=](int x, int y) -> std::optional<std::pair<int, int>> {
        const int across = turnedRight ? height : width;
        const int down = turnedRight ? width : height;
        if (x >= viewWidth)
            return std::nullopt;
        const double left = (viewWidth - across * zoom) / 2;
        const double top = (kSide - down * zoom) / 2;
        if (x < left || y < top)
            return std::nullopt;
        const int u = static_cast<int>(std::floor((x - left) / zoom));
        const int v = static_cast<int>(std::floor((y - top) / zoom));
        if (u >= across || v >= down)
            return std::nullopt;
        return turnedRight ? std::pair{v, height - 1 - u} : std::pair{u, v};
    };
}

// An image view that hides its current image on demand, as one does while its image is still on
// its way, and keeps the message-box requests it is sent.
class ImagelessView final : public imageviewtest::ImageViewUnderTest {
public:
    using ImageViewUnderTest::GetCurrentImage;
    ImagePtr GetCurrentImage() override { return hideImage ? nullptr : ImageViewUnderTest::GetCurrentImage(); }

    bool hideImage = false;
    std::vector<std::pair<WPARAM, LPARAM>> messageBoxes;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == 1054) {
            messageBoxes.emplace_back(wParam, lParam);
            return 0;
        }
        return ImageViewUnderTest::WindowProc(message, wParam, lParam);
    }
};

class SegmentationMaskTest : public segmentationtest::SegmentationScene {
protected:
    void SetUp() override
    {
        SegmentationScene::SetUp();
        ct = ReadModalityImage(imageviewtest::PydicomFile("CT_small.dcm"));
        ASSERT_EQ(ct.width, 128);
        ASSERT_EQ(ct.height, 128);
    }

    // The view's client pixels after a full paint.
    Pixels Capture(CImageView& view)
    {
        Paint(view);
        Pixels pixels(std::size_t(kSide) * kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                pixels[std::size_t(y) * kSide + std::size_t(x)] = PixelAt(x, y);
        return pixels;
    }

    // The image shown in a new view `width` wide at `zoom` client pixels per image pixel, turned
    // or not.
    SegmentationView* ShowAt(const ImagePtr& image, double zoom, bool turnedRight, int width = kSide)
    {
        SegmentationView* view = ShowInView(image, RECT{0, 0, width, kSide});
        if (view == nullptr)
            return nullptr;
        if (turnedRight)
            view->Rotate(ImageData::ImageProcessingType::OrientationOperation::TurnRight, false);
        EXPECT_EQ(view->GetProcessingType().orientation, turnedRight ? 2 : 0);
        const ImageData::Graph* graph = view->GetGraph(false);
        EXPECT_NE(graph, nullptr);
        if (graph != nullptr)
            view->SetZoom(zoom * graph->GetUnitZoom());
        return view;
    }

    // A view of the test's own class filling the pane and showing CT_small; null when its window
    // cannot be made.
    template <class View>
    std::unique_ptr<View> ShowCtSmallIn()
    {
        auto made = std::make_unique<View>();
        if (!made->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kSide, kSide}, pane,
                          CImageView::kImageViewControlId))
            return nullptr;
        made->SetPane(pane);
        made->SetBackgroundMode(3);
        made->ShowObject(At(ctSmall), 0, false, false);
        return made;
    }
    // The view becomes the tools' view and the tool is attached there to a structure of
    // CT_small's series.
    bool AttachOnCtSmall(CImageView& view)
    {
        handler->SetViewForAllTools(&view);
        structure = segmentationtest::StructurePtr(new segmentationtest::SeriesStructure(ctSmall->GetSeries()));
        return tool->Attach(structure, &view);
    }

    // The tool attached on the view with the range.
    void AttachWithRange(SegmentationView* view, double low, double high)
    {
        ASSERT_TRUE(AttachTo(view));
        tool->SetLowThreshold(low);
        tool->SetHighThreshold(high);
    }

    // Every client pixel over an in-range image pixel is the colour (the setting's unless given),
    // every other one is as before (a note on the first few that are not); the number of covered
    // client pixels.
    static int ExpectMask(const Pixels& before, const Pixels& after, const ImagePixelOf& under,
                          const std::function<bool(int column, int row)>& inRange,
                          std::optional<COLORREF> expectedColour = std::nullopt)
    {
        const COLORREF colour = expectedColour.value_or(Settings::GetMagicWandROIColor());
        int wrong = 0;
        int covered = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const std::size_t at = std::size_t(y) * kSide + std::size_t(x);
                const auto pixel = under(x, y);
                const bool in = pixel && inRange(pixel->first, pixel->second);
                const COLORREF expected = in ? colour : before[at];
                covered += in ? 1 : 0;
                if (after[at] != expected && ++wrong <= 5)
                    ADD_FAILURE() << "client (" << x << ", " << y << ") is " << std::hex << after[at] << ", not "
                                  << expected << std::dec << (in ? " (in range)" : " (unchanged)");
            }
        }
        EXPECT_EQ(wrong, 0);
        return covered;
    }

    std::function<bool(int, int)> CtInRange(double low, double high) const
    {
        return [this, low, high](int column, int row) { return ct.InRange(column, row, low, high); };
    }

    ModalityImage ct;
};

TEST_F(SegmentationMaskTest, TheMaskCoversExactlyTheImagePixelsInRangeAtEveryZoomAndTurn)
{
    struct Case {
        const char* name;
        double zoom;
        bool turnedRight;
        int viewWidth = kSide;
    };
    const Case cases[] = {
        {"zoom 1", 1.0, false},
        // An image pixel is two and a half client pixels wide: the stretches must cut them as
        // the image is cut.
        {"zoom 2.5", 2.5, false},
        // The per-pixel path.
        {"turned right at zoom 2", 2.0, true},
        // The per-pixel picture's rows are padded past the client width: it must not be
        // stretched onto the client as if the padding were pixels.
        {"turned right at zoom 2 in a view 510 wide", 2.0, true, 510},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentationView* view = ShowAt(ctSmall, c.zoom, c.turnedRight, c.viewWidth);
        ASSERT_NE(view, nullptr);
        const Pixels before = Capture(*view);
        AttachWithRange(view, kLow, kHigh);
        const Pixels after = Capture(*view);
        SaveScreenshot((std::string("segmentation-mask-") + (c.turnedRight ? "turned" : "straight") + "-" +
                        std::to_string(static_cast<int>(c.zoom * 10)) + "-" + std::to_string(c.viewWidth) + ".png")
                           .c_str());
        EXPECT_GT(
            ExpectMask(before, after, Under(c.zoom, c.turnedRight, 128, 128, c.viewWidth), CtInRange(kLow, kHigh)), 0);
        tool->Reset();
        DestroyView(view);
    }
}

TEST_F(SegmentationMaskTest, TheRangeSelectsItsPixelsAndAnEmptyRangeLeavesTheImageAsItWas)
{
    struct Case {
        const char* name;
        double low;
        double high;
        bool useUpper;
        bool anyCovered;
    };
    const Case cases[] = {
        // Below CT_small's lowest value (-1024 after the rescale): nothing changes.
        {"empty", -5000, -4000, true, false},
        {"without upper threshold", 500, 600, false, true},
        // Bounds far outside the stored values' range are held at its ends: everything.
        {"beyond every stored value", -1e300, 1e300, true, true},
        // Between two stored values: nothing.
        {"between two values", 10.25, 10.75, true, false},
    };
    SegmentationView* view = ShowAt(ctSmall, 1.0, false);
    ASSERT_NE(view, nullptr);
    const Pixels before = Capture(*view);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(AttachTo(view));
        tool->SetUseUpperThreshold(c.useUpper);
        tool->SetLowThreshold(c.low);
        tool->SetHighThreshold(c.high);
        const Pixels after = Capture(*view);
        const double high = c.useUpper ? c.high : 1e300;
        const int covered = ExpectMask(before, after, Under(1.0, false, 128, 128), CtInRange(c.low, high));
        // With nothing covered, every pixel is as it was.
        EXPECT_EQ(covered > 0, c.anyCovered);
        tool->Reset();
    }
    tool->SetUseUpperThreshold(true);
}

TEST_F(SegmentationMaskTest, TheMaskIsBuiltOnceForAnImageAndAnewForAnother)
{
    const std::vector<ImagePtr> copies = ImportCopies("CT_small.dcm", 2);
    ASSERT_EQ(copies.size(), 2u);
    SegmentationView* view = ShowAt(copies[0], 1.0, false);
    ASSERT_NE(view, nullptr);
    const Pixels before = Capture(*view);
    AttachWithRange(view, kLow, kHigh);
    const ImagePixelOf under = Under(1.0, false, 128, 128);
    const Pixels masked = Capture(*view);
    EXPECT_GT(ExpectMask(before, masked, under, CtInRange(kLow, kHigh)), 0);

    // The page sets the fields without the setters, which would drop the mask: the same image
    // keeps the mask it has.
    tool->m_lowThreshold = 500;
    tool->m_highThreshold = 600;
    EXPECT_EQ(Capture(*view), masked);

    // Another image of the series (the same pixels) gets a mask of the range as it is now.
    view->ShowObject(At(copies[1]), 0, false, false);
    view->SetZoom(view->GetGraph(false)->GetUnitZoom());
    EXPECT_GT(ExpectMask(before, Capture(*view), under, CtInRange(500, 600)), 0);
}

TEST_F(SegmentationMaskTest, AViewWithoutCurrentImageIsAskedToShowTheMessageAndGetsNoMask)
{
    const std::unique_ptr<ImagelessView> made = ShowCtSmallIn<ImagelessView>();
    ASSERT_NE(made, nullptr);
    ImagelessView& view = *made;
    Paint(view);
    ASSERT_TRUE(AttachOnCtSmall(view));
    tool->SetLowThreshold(-5000);
    tool->SetHighThreshold(5000);

    view.hideImage = true;
    const Pixels painted = Capture(view);
    ASSERT_EQ(view.messageBoxes.size(), 1u);
    EXPECT_EQ(view.messageBoxes.front().first, WPARAM{12536});
    EXPECT_EQ(view.messageBoxes.front().second, LPARAM{16});
    // The paint after the box closed asks no second time; once the view shows an image again
    // and loses it, it is asked anew.
    EXPECT_EQ(Capture(view), painted);
    EXPECT_EQ(view.messageBoxes.size(), 1u);
    view.hideImage = false;
    Capture(view);
    view.hideImage = true;
    Capture(view);
    EXPECT_EQ(view.messageBoxes.size(), 2u);
    // Nothing of the mask: the view paints as it does without the tool.
    tool->Reset();
    EXPECT_EQ(Capture(view), painted);
    handler->SetViewForAllTools(nullptr);
}

// A mask's rows are padded to a multiple of four: on an image 66 x 62 the padding lies past the
// image's right and bottom edges, and the mask still falls on the image pixel for pixel, on both
// paths. The phantom's checkerboard (0 on even cells, 1000 on odd ones) shows a shift of one pixel.
TEST_F(SegmentationMaskTest, AnImageWhoseSidesAreNoMultipleOfFourIsCoveredPixelForPixel)
{
    constexpr int kWidth = 66;
    constexpr int kHeight = 62;
    const auto value = [](int column, int row) { return (column + row) % 2 == 0 ? 0 : 1000; };
    const std::vector<ImagePtr> phantom = ImportCopies("CT_small.dcm", 1, [&](DcmDataset& data) {
        std::vector<Uint16> pixels;
        for (int row = 0; row < kHeight; ++row)
            for (int column = 0; column < kWidth; ++column)
                pixels.push_back(static_cast<Uint16>(value(column, row)));
        data.putAndInsertUint16(DCM_Columns, kWidth);
        data.putAndInsertUint16(DCM_Rows, kHeight);
        data.putAndInsertUint16(DCM_PixelRepresentation, 0);
        data.putAndInsertString(DCM_RescaleIntercept, "0");
        data.putAndInsertString(DCM_RescaleSlope, "1");
        data.putAndInsertString(DCM_WindowCenter, "500");
        data.putAndInsertString(DCM_WindowWidth, "1000");
        data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
    });
    ASSERT_EQ(phantom.size(), 1u);
    ASSERT_EQ(phantom.front()->GetColumns(), kWidth);
    for (const bool turnedRight : {false, true}) {
        SCOPED_TRACE(turnedRight ? "turned right" : "straight");
        SegmentationView* view = ShowAt(phantom.front(), 2.0, turnedRight);
        ASSERT_NE(view, nullptr);
        const Pixels before = Capture(*view);
        AttachWithRange(view, kLow, kHigh);
        const Pixels after = Capture(*view);
        SaveScreenshot(turnedRight ? "segmentation-mask-66x62-turned.png" : "segmentation-mask-66x62.png");
        const int covered = ExpectMask(before, after, Under(2.0, turnedRight, kWidth, kHeight),
                                       [&](int column, int row) { return value(column, row) == 0; });
        // Half of the image's cells, four client pixels each.
        EXPECT_EQ(covered, kWidth * kHeight / 2 * 4);
        tool->Reset();
        DestroyView(view);
    }
}

// A section of one plane that computes nothing.
class FixedSection final : public ISection {
public:
    bool Calculate(std::int32_t, double, const zolib::Point3*, const zolib::Point3*) override { return true; }
    zolib::Plane GetPlane() const override { return zolib::Plane(0, 0, 1, 0); }
};

// The section view's answers: its section's image of 10 x 6 samples of `bitsAllocated` bits,
// signed when `isSigned` (rows of 12 samples), and the view's conversion of modality values to
// samples, 100 added.
class SectionAnswers final : public measurements::SectionStandIn {
public:
    static constexpr int kWidth = 10;
    static constexpr int kHeight = 6;
    static constexpr int kStride = 12;

    // The sample at (column, row) as the section holds it: its low 8 or 16 bits, little-endian.
    void Put(int column, int row, int value)
    {
        const int bytes = bitsAllocated / 8;
        const auto bits = static_cast<std::uint16_t>(value);
        std::memcpy(&samples[(std::size_t(row) * kStride + std::size_t(column)) * std::size_t(bytes)], &bits,
                    std::size_t(bytes));
    }

    ISection* GetSectionOfView(CBaseView&) override { return &section; }
    bool GetSectionSize(const ISection&, std::int32_t& width, std::int32_t& height) override
    {
        width = kWidth;
        height = kHeight;
        return true;
    }
    bool GetSectionPixels(const ISection&, measurements::SectionPixels& pixels) override
    {
        pixels = measurements::SectionPixels{
            samples.data(), kWidth, kHeight, 1, bitsAllocated, kStride * bitsAllocated / 8, isSigned};
        return true;
    }
    bool ConvertSectionThreshold(CBaseView&, double modality, double& stored) override
    {
        stored = modality + 100;
        return true;
    }

    FixedSection section;
    int bitsAllocated = 8;
    bool isSigned = false;
    std::vector<std::uint8_t> samples = std::vector<std::uint8_t>(std::size_t(kStride) * kHeight * 2, 0);
};

// An image view that reports itself a section view as well.
class SectionView final : public imageviewtest::ImageViewUnderTest {
public:
    std::uint32_t GetViewType() override
    {
        return frames::ToKind(frames::ViewType::Image) | frames::ToKind(frames::ViewType::Section);
    }
};

// A section view showing CT_small at unit zoom, its paint without the tool in `before`, with the
// tool attached there; null when it cannot be made.
class SegmentationMaskSectionTest : public SegmentationMaskTest {
protected:
    std::unique_ptr<SectionView> ShowSectionView(Pixels& before)
    {
        std::unique_ptr<SectionView> made = ShowCtSmallIn<SectionView>();
        if (!made)
            return nullptr;
        made->SetZoom(made->GetGraph(false)->GetUnitZoom());
        before = Capture(*made);
        if (!AttachOnCtSmall(*made))
            return nullptr;
        return made;
    }
};

// In a section view the mask is the section's samples in the view's converted range, over the
// shown image's pixels from its top-left corner, and it follows the section at every paint.
TEST_F(SegmentationMaskSectionTest, ASectionViewMasksItsSectionsSamplesAtEveryPaint)
{
    SectionAnswers answers;
    const auto answering = measurements::OverrideSectionServices(answers);
    // Samples 100 to 150 (modality 0 to 50) are in range: a diagonal band of the section.
    const auto fill = [&](int shift) {
        for (int row = 0; row < SectionAnswers::kHeight; ++row)
            for (int column = 0; column < SectionAnswers::kStride; ++column)
                answers.Put(column, row, column == (row + shift) % SectionAnswers::kWidth ? 120 : 200);
    };
    fill(0);
    Pixels before;
    const std::unique_ptr<SectionView> made = ShowSectionView(before);
    ASSERT_NE(made, nullptr);
    SectionView& view = *made;
    EXPECT_TRUE(tool->m_inSectionView);
    tool->SetLowThreshold(0);
    tool->SetHighThreshold(50);
    const ImagePixelOf under = Under(1.0, false, 128, 128);
    for (const int shift : {0, 3}) {
        SCOPED_TRACE(shift);
        fill(shift);
        const Pixels after = Capture(view);
        const int covered = ExpectMask(before, after, under, [&](int column, int row) {
            return column < SectionAnswers::kWidth && row < SectionAnswers::kHeight &&
                   column == (row + shift) % SectionAnswers::kWidth;
        });
        EXPECT_EQ(covered, SectionAnswers::kHeight);
    }
    tool->Reset();
    handler->SetViewForAllTools(nullptr);
}

// Signed sections hold their samples in two's complement: air at -950 stored as 0xFC4A is read
// as -950, not 64586; unsigned ones keep the values past the signed range.
TEST_F(SegmentationMaskSectionTest, ASectionViewReadsItsSamplesSignedOrNotAsTheSectionSays)
{
    struct Case {
        const char* name;
        int bitsAllocated;
        bool isSigned;
        double low; // modality; the samples in range are 100 more
        double high;
        int inRange;
        int outOfRange;
    };
    const Case cases[] = {
        {"signed 16-bit", 16, true, -1100, -1000, -950, 200},
        {"signed 8-bit", 8, true, -200, -150, -60, 20},
        {"unsigned 16-bit above the signed range", 16, false, 38900, 40900, 40000, 200},
        {"unsigned 8-bit above the signed range", 8, false, 100, 150, 230, 20},
    };
    SectionAnswers answers;
    const auto answering = measurements::OverrideSectionServices(answers);
    Pixels before;
    const std::unique_ptr<SectionView> made = ShowSectionView(before);
    ASSERT_NE(made, nullptr);
    SectionView& view = *made;
    const ImagePixelOf under = Under(1.0, false, 128, 128);
    // The in-range samples are the section's top row.
    const auto band = [](int column, int row) { return column < SectionAnswers::kWidth && row == 0; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.bitsAllocated = c.bitsAllocated;
        answers.isSigned = c.isSigned;
        for (int row = 0; row < SectionAnswers::kHeight; ++row)
            for (int column = 0; column < SectionAnswers::kStride; ++column)
                answers.Put(column, row, band(column, row) ? c.inRange : c.outOfRange);
        tool->SetLowThreshold(c.low);
        tool->SetHighThreshold(c.high);
        EXPECT_EQ(ExpectMask(before, Capture(view), under, band), SectionAnswers::kWidth);
    }
    tool->Reset();
    handler->SetViewForAllTools(nullptr);
}

// The colour is the setting's as it stands at each paint.
TEST_F(SegmentationMaskTest, TheMaskTakesTheColourSettingAsItIsAtEachPaint)
{
    struct ColourRestored {
        ~ColourRestored()
        {
            Profile::DeleteValue(L"Settings", L"MagicWandROIColor");
            Settings::ResetCache();
        }
    } restored;
    SegmentationView* view = ShowAt(ctSmall, 1.0, false);
    ASSERT_NE(view, nullptr);
    const Pixels before = Capture(*view);
    AttachWithRange(view, kLow, kHigh);
    const ImagePixelOf under = Under(1.0, false, 128, 128);
    EXPECT_GT(ExpectMask(before, Capture(*view), under, CtInRange(kLow, kHigh), RGB(255, 0, 0)), 0);
    for (const COLORREF colour : {RGB(0, 200, 50), RGB(20, 40, 250)}) {
        SCOPED_TRACE(colour);
        ASSERT_TRUE(Settings::WriteColor(L"Settings", L"MagicWandROIColor", colour));
        Settings::ResetCache();
        EXPECT_GT(ExpectMask(before, Capture(*view), under, CtInRange(kLow, kHigh), colour), 0);
    }
}

// The mask shows only while its structure is there, and only in views of the structure's series.
TEST_F(SegmentationMaskTest, TheMaskGoesWithItsStructureAndStaysOutOfAViewOfAnotherSeries)
{
    // A range over which both CT_small and MR_small have pixels.
    constexpr double kLowBoth = 100;
    constexpr double kHighBoth = 300;
    SegmentationView* view = ShowAt(ctSmall, 1.0, false);
    ASSERT_NE(view, nullptr);
    const Pixels before = Capture(*view);
    AttachWithRange(view, kLowBoth, kHighBoth);
    const Pixels masked = Capture(*view);
    EXPECT_GT(ExpectMask(before, masked, Under(1.0, false, 128, 128), CtInRange(kLowBoth, kHighBoth)), 0);

    // A mask in the MR view would cover MR_small's pixels in the range.
    const ModalityImage mr = ReadModalityImage(imageviewtest::PydicomFile("MR_small.dcm"));
    ASSERT_TRUE(std::any_of(mr.values.begin(), mr.values.end(),
                            [](double value) { return value >= kLowBoth && value <= kHighBoth; }));
    SegmentationView* mrView = ShowInView(mrSmall);
    ASSERT_NE(mrView, nullptr);
    const Pixels mrPlain = Capture(*mrView);
    handler->SetViewForAllTools(mrView);
    EXPECT_EQ(Capture(*mrView), mrPlain);
    DestroyView(mrView);

    handler->SetViewForAllTools(view);
    EXPECT_EQ(Capture(*view), masked);
    segmentationtest::SendStructureRemoved(structure.get());
    EXPECT_EQ(Capture(*view), before);
}

// A view stepping through the frames of one image shows the mask of the frame it shows: frame 1
// of the phantom is CT_small mirrored left to right.
TEST_F(SegmentationMaskTest, AMultiFrameImageIsMaskedOnTheFrameTheViewShows)
{
    const std::vector<ImagePtr> frames = ImportCopies("CT_small.dcm", 1, [](DcmDataset& data) {
        const Uint16* stored = nullptr;
        unsigned long count = 0;
        if (data.findAndGetUint16Array(DCM_PixelData, stored, &count).bad() || count != 128 * 128)
            return;
        std::vector<Uint16> pixels(stored, stored + count);
        for (int row = 0; row < 128; ++row)
            for (int column = 0; column < 128; ++column)
                pixels.push_back(stored[row * 128 + (127 - column)]);
        data.putAndInsertString(DCM_NumberOfFrames, "2");
        data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
    });
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames.front()->GetFrameCount(false), 2);
    SegmentationView* view = ShowAt(frames.front(), 1.0, false);
    ASSERT_NE(view, nullptr);
    std::vector<Pixels> plain;
    for (const int frame : {0, 1}) {
        view->SetFrameNumber(frame);
        plain.push_back(Capture(*view));
    }
    ASSERT_NE(plain[0], plain[1]);
    view->SetFrameNumber(0);
    AttachWithRange(view, kLow, kHigh);
    const ImagePixelOf under = Under(1.0, false, 128, 128);
    const auto mirrored = [this](int column, int row) { return ct.InRange(127 - column, row, kLow, kHigh); };
    // Back to frame 0 after frame 1: the mask follows the frame both ways.
    const std::vector<std::pair<int, std::function<bool(int, int)>>> steps = {
        {0, CtInRange(kLow, kHigh)}, {1, mirrored}, {0, CtInRange(kLow, kHigh)}};
    for (const auto& [frame, inRange] : steps) {
        SCOPED_TRACE(frame);
        view->SetFrameNumber(frame);
        EXPECT_GT(ExpectMask(plain[std::size_t(frame)], Capture(*view), under, inRange), 0);
    }
}

// A mask side that the mask cannot hold (its sides are 16-bit) leaves no mask: an image 40,000
// pixels wide is shown as it is, whatever the range, while one 32,764 wide (the widest a mask
// holds) is covered. Both are shown at unit zoom, their middle columns filling the view.
TEST_F(SegmentationMaskTest, AnImageTooWideForAMaskIsShownWithoutOne)
{
    constexpr int kHeight = 16;
    struct Case {
        int columns;
        bool masked;
    };
    for (const Case c : {Case{32764, true}, Case{40000, false}}) {
        SCOPED_TRACE(c.columns);
        const std::vector<ImagePtr> wide = ImportCopies("CT_small.dcm", 1, [&](DcmDataset& data) {
            const std::vector<Uint16> pixels(std::size_t(c.columns) * kHeight, 1024);
            data.putAndInsertUint16(DCM_Columns, static_cast<Uint16>(c.columns));
            data.putAndInsertUint16(DCM_Rows, kHeight);
            // Modality 0 at the middle of the window: the image is a grey band across the view.
            data.putAndInsertString(DCM_WindowCenter, "0");
            data.putAndInsertString(DCM_WindowWidth, "400");
            data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
        });
        ASSERT_EQ(wide.size(), 1u);
        ASSERT_EQ(wide.front()->GetColumns(), c.columns);
        SegmentationView* view = ShowAt(wide.front(), 1.0, false);
        ASSERT_NE(view, nullptr);
        const Pixels before = Capture(*view);
        // The view shows the image: its band's pixels differ from those above it.
        ASSERT_NE(before[std::size_t(kSide / 2) * kSide], before[0]);
        AttachWithRange(view, -5000, 5000);
        const Pixels after = Capture(*view);
        SaveScreenshot(("segmentation-mask-wide-" + std::to_string(c.columns) + ".png").c_str());
        if (c.masked)
            EXPECT_EQ(ExpectMask(before, after, Under(1.0, false, c.columns, kHeight), [](int, int) { return true; }),
                      kSide * kHeight);
        else
            EXPECT_EQ(after, before);
        tool->Reset();
        DestroyView(view);
    }
}
}
