// What a section view answers of the image its section computed: the sample under a point, the
// size and spacings, the value ranges with their overrides, the shape value, the window of a
// rectangle and the defaults in place. The view is a window of the headless screen over the CT
// fixture's volume, its section set directly (the view's plane operations are not asked).
#include "imagedata/Graph.h"
#include "imagedata/MemoryBudgets.h"
#include "imagedata/StageId.h"
#include "imagedata/ViewSettings.h"
#include "mpr/sections/CSection.h"
#include "mpr/views/CSectionView.h"
#include "mpr/views/SectionSample.h"
#include "objectmodel/Volume_C.h"
#include "settings/ModalitySettings.h"
#include "settings/SettingsCache.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "tests/HeadlessScreen.h"
#include "tests/mpr/SectionScene.h"
#include "tests/views/draw/MemoryPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mprtest {
namespace {

// ---------------------------------------------------------------------------------------------------
// The sample under a point, on a buffer whose rows are padded as a section's are.

// A 100 x 7 section of 16-bit samples: rows of 208 bytes, sample (c, r) = 1000 r + c.
struct PaddedSection {
    static constexpr int kWidth = 100;
    static constexpr int kHeight = 7;
    static constexpr std::uint32_t kStride = 208;
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kStride * kHeight, 0xEE);

    PaddedSection()
    {
        for (int row = 0; row < kHeight; ++row)
            for (int column = 0; column < kWidth; ++column) {
                const auto value = static_cast<std::uint16_t>(1000 * row + column);
                std::memcpy(bytes.data() + row * kStride + 2 * column, &value, sizeof value);
            }
    }
    mpr::SectionSamples Samples(bool bottomUp) const
    {
        mpr::SectionSamples samples;
        samples.pixels = bytes.data();
        samples.byteSize = bytes.size();
        samples.rowStride = kStride;
        samples.width = kWidth;
        samples.height = kHeight;
        samples.bytesPerSample = 2;
        samples.bottomUp = bottomUp;
        return samples;
    }
};

TEST(SectionSample, ReadsPaddedRowsAndMirrorsBottomUpFrames)
{
    const PaddedSection section;
    struct Case {
        const char* name;
        double x;
        double y;
        bool bottomUp;
        bool found;
        double value;
    };
    // The centre of pixel (c, r) is ((c + 0.5) / 100, (r + 0.5) / 7).
    const Case cases[] = {
        {"row 5, column 3", 3.5 / 100, 5.5 / 7, false, true, 5003},
        {"last pixel", 99.5 / 100, 6.5 / 7, false, true, 6099},
        {"top-left of a bottom-up frame is the last stored row", 0.0, 0.0, true, true, 6000},
        {"row 5 of a bottom-up frame is stored row 1", 3.5 / 100, 5.5 / 7, true, true, 1003},
        {"right of the section", 1.0, 0.5, false, false, 0},
        {"below the section", 0.5, 1.0, false, false, 0},
        {"left of the section", -0.02, 0.5, false, false, 0},
        {"no number", std::nan(""), 0.5, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double value = -1;
        EXPECT_EQ(mpr::ReadSectionSample(section.Samples(c.bottomUp), zolib::Point2{c.x, c.y}, value), c.found);
        if (c.found) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(SectionSample, KnowsOnlyEightAndSixteenBitSamples)
{
    const PaddedSection section;
    for (const std::int32_t bytes : {0, 3, 4}) {
        SCOPED_TRACE(bytes);
        mpr::SectionSamples samples = section.Samples(false);
        samples.bytesPerSample = bytes;
        double value = 0;
        EXPECT_FALSE(mpr::ReadSectionSample(samples, zolib::Point2{0.5, 0.5}, value));
    }
    mpr::SectionSamples eight = section.Samples(false);
    eight.bytesPerSample = 1;
    double value = 0;
    // Byte 1 of row 1 is the high byte of sample (0, 1) = 1000 = 0x03E8.
    ASSERT_TRUE(mpr::ReadSectionSample(eight, zolib::Point2{1.5 / 100, 1.5 / 7}, value));
    EXPECT_EQ(value, 0x03);
}

// ---------------------------------------------------------------------------------------------------
// A section view over the CT fixture.

// The view with its section bound to a volume and placed in a plane, as its plane operations
// leave it.
class TestSectionView : public CSectionView {
public:
    using CSectionView::GetValueRange;
    using CSectionView::UpdateInterpolation;
    TestSectionView() : CSectionView(nullptr, 0, nullptr) {}
    // The load state the view draws in, when the test gives one.
    std::optional<int> drawState;
    int GetDrawState() override { return drawState ? *drawState : CSectionView::GetDrawState(); }
    void Place(const utility::intrusive_ptr<odm::ImageList_C>& images, const zolib::Plane& plane)
    {
        m_section.SetImageList(images, true);
        m_section.SetPlane(plane);
    }
};

class SectionViewImageData : public SectionScene {
protected:
    void SetUp() override
    {
        ImageData::SetMemoryBudgets(std::uint64_t{256} << 20, std::uint64_t{256} << 20, std::uint64_t{256} << 20);
        screen = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(screen);
        series = ImportCtVolume();
        ASSERT_TRUE(series);
    }
    void TearDown() override
    {
        view.reset();
        qvtest::UseStandardHeadlessDisplay();
    }

    // A view of 300 x 300 client pixels whose section lies in `plane`, through the volume's
    // centre; its graph made and computed.
    TestSectionView& MakeView(const zolib::Point3& normal)
    {
        view = std::make_unique<TestSectionView>();
        EXPECT_TRUE(
            view->CreateEx(0, nullptr, L"section view", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
        const auto images = VolumeListOf(series);
        mpr::CSection probe;
        probe.SetImageList(images, true);
        zolib::Point3 low;
        zolib::Point3 high;
        probe.GetVolumeObject()->GetBounds(low, high);
        view->Place(images, zolib::Plane((low + high) / 2.0, normal));
        ImageData::Graph* graph = view->GetGraph(true);
        EXPECT_NE(graph, nullptr);
        if (graph != nullptr) {
            EXPECT_TRUE(graph->GetOutputFrame().IsValid());
        }
        return *view;
    }

    std::shared_ptr<platform::DisplayHeadless> screen;
    importtest::SeriesPtr series;
    std::unique_ptr<TestSectionView> view;
};

TEST_F(SectionViewImageData, PixelValueIsTheSectionsSampleOnPaddedRows)
{
    // An oblique plane: its section is wide enough that its rows need padding.
    TestSectionView& shown = MakeView(zolib::Point3{0.3, 0.2, 0.93}.Normalized());
    const mpr::CSection& section = shown.GetSectionObject();
    ASSERT_EQ(section.GetBytesPerSample(), 2);
    ASSERT_NE(section.GetCachedStride(), 2 * section.GetWidth()) << "the section's rows need no padding";
    const int width = section.GetWidth();
    const int height = section.GetHeight();
    for (const int row : {0, 5, height / 2, height - 1}) {
        for (const int column : {0, 3, width / 2, width - 1}) {
            SCOPED_TRACE(testing::Message() << "column " << column << ", row " << row);
            double value = -1;
            ASSERT_TRUE(shown.GetPixelValue(zolib::Point2{(column + 0.5) / width, (row + 0.5) / height}, value));
            EXPECT_EQ(value, StoredAt(section, column, row));
        }
    }
    double value = 0;
    EXPECT_FALSE(shown.GetPixelValue(zolib::Point2{1.0, 0.5}, value));
    EXPECT_FALSE(shown.GetPixelValue(zolib::Point2{0.5, -0.5}, value));
}

TEST_F(SectionViewImageData, AQuarterTurnSwapsSizeAndSpacings)
{
    TestSectionView& shown = MakeView(zolib::Point3{1, 0, 0});
    const mpr::CSection& section = shown.GetSectionObject();
    ASSERT_NE(section.GetWidth(), section.GetHeight());
    ASSERT_NE(section.GetRowPixelSpacing(), section.GetColumnPixelSpacing());
    const LONG w = section.GetWidth();
    const LONG h = section.GetHeight();
    const double r = section.GetRowPixelSpacing();
    const double c = section.GetColumnPixelSpacing();
    struct Case {
        const char* name;
        std::int32_t orientation;
        SIZE size;
        zolib::Point2 spacing;
    };
    // Flag 2 of the orientation code is the quarter turn.
    const Case cases[] = {
        {"code 0", 0, {w, h}, {r, c}},
        {"code 1, no quarter turn", 1, {w, h}, {r, c}},
        {"code 2, a quarter turn", 2, {h, w}, {c, r}},
        {"code 3, a quarter turn", 3, {h, w}, {c, r}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        shown.GetProcessingType().orientation = k.orientation;
        SIZE size{};
        zolib::Point2 spacing;
        ASSERT_TRUE(shown.GetPixelSize(size, spacing));
        EXPECT_EQ(size.cx, k.size.cx);
        EXPECT_EQ(size.cy, k.size.cy);
        EXPECT_EQ(spacing.x, k.spacing.x);
        EXPECT_EQ(spacing.y, k.spacing.y);
    }
    double row = 0;
    double column = 0;
    shown.GetSectionPixelSpacing(row, column);
    EXPECT_EQ(row, section.GetRowPixelSpacing());
    EXPECT_EQ(column, section.GetColumnPixelSpacing());
}

TEST_F(SectionViewImageData, ValueRangesAreTheHalvedDifferencesAroundTheMiddleOfTheSampleRange)
{
    TestSectionView& shown = MakeView(zolib::Point3{0, 0, 1});
    const mpr::CSection& section = shown.GetSectionObject();
    const double sectionMinimum = section.GetMinStoredValue();
    const double sectionMaximum = section.GetMaxStoredValue();
    ASSERT_LT(sectionMinimum, sectionMaximum);
    using Range = CSectionView::ValueRange;
    const Range unset{};
    struct Case {
        const char* name;
        Range first, second, third, fourth;
        double minimum, maximum, rangeMinimum, rangeMaximum;
    };
    const Case cases[] = {
        {"none set", unset, unset, unset, unset, sectionMinimum, sectionMaximum, sectionMinimum, sectionMaximum},
        // ((50 - 900) >> 1) + 32767 and ((700 - 100) >> 1) + 32767; -850 >> 1 is -425.
        {"pairs 1 and 3", {100, 900}, unset, {50, 700}, unset, sectionMinimum, sectionMaximum, 32342, 33067},
        // ((50 - 800) >> 1) + 32767 and ((700 - 10) >> 1) + 32767.
        {"pairs 1, 3 and 4", {100, 900}, unset, {50, 700}, {10, 800}, sectionMinimum, sectionMaximum, 32392, 33112},
        // Without pair 3 the section's own extremes take its place; -851 >> 1 is -426.
        {"pair 1 alone",
         {100, 900},
         unset,
         unset,
         unset,
         sectionMinimum,
         sectionMaximum,
         double((std::int64_t(sectionMinimum) - 900) >> 1) + 32767,
         double((std::int64_t(sectionMaximum) - 100) >> 1) + 32767},
        {"pair 2 sets the minimum and maximum",
         unset,
         {-5, 4000},
         unset,
         unset,
         -5,
         4000,
         sectionMinimum,
         sectionMaximum},
        {"a pair with its minimum above its maximum is unset",
         {900, 100},
         {7, 3},
         {50, 700},
         unset,
         sectionMinimum,
         sectionMaximum,
         sectionMinimum,
         sectionMaximum},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.GetValueRange(0) = c.first;
        shown.GetValueRange(1) = c.second;
        shown.SetValueRange3(c.third.minimum, c.third.maximum);
        shown.SetValueRange4(c.fourth.minimum, c.fourth.maximum);
        EXPECT_EQ(shown.GetMinPixelValue(), c.minimum);
        EXPECT_EQ(shown.GetMaxPixelValue(), c.maximum);
        EXPECT_EQ(shown.GetScannedMinValue(), c.rangeMinimum);
        EXPECT_EQ(shown.GetScannedMaxValue(), c.rangeMaximum);
    }
}

TEST_F(SectionViewImageData, ShapeValuesOutsideTheirRangeBecomeTheModalityDefault)
{
    TestSectionView& shown = MakeView(zolib::Point3{0, 0, 1});
    ImageData::Graph* graph = shown.GetGraph(false);
    ASSERT_NE(graph, nullptr);
    const int modalityDefault = Settings::GetModalityDefaultShapeVal("CT");
    struct Case {
        std::int32_t shape;
        std::int32_t expected;
    };
    const Case cases[] = {{100, 100}, {-100, -100}, {101, modalityDefault}, {-101, modalityDefault}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        ImageData::WindowLevelPreset preset = graph->GetWindowLevelPreset(-1);
        preset.shapeValue = c.shape;
        graph->SetWindowLevelPreset(preset, &shown);
        EXPECT_EQ(shown.GetShapeValue(), c.expected);
    }
}

TEST_F(SectionViewImageData, ConversionsFollowTheRescaleOfTheVolume)
{
    TestSectionView& shown = MakeView(zolib::Point3{0, 0, 1});
    // The section keeps the fixture's signed samples shifted into the unsigned range: its
    // intercept holds the shift, and the graph's source reports the same.
    const double slope = shown.GetSectionObject().GetRescaleSlope();
    const double intercept = shown.GetSectionObject().GetRescaleIntercept();
    ASSERT_EQ(slope, kCtSlope);
    for (const bool withGraph : {true, false}) {
        SCOPED_TRACE(withGraph);
        if (!withGraph)
            shown.ReleaseGraph();
        EXPECT_DOUBLE_EQ(shown.ToDisplayCentre(1000), 1000 + intercept);
        EXPECT_DOUBLE_EQ(shown.ToDisplayWidth(300), 300.0);
        EXPECT_DOUBLE_EQ(shown.FromDisplayCentre(40), 40 - intercept);
        EXPECT_DOUBLE_EQ(shown.FromDisplayWidth(400), 400.0);
    }
}

TEST_F(SectionViewImageData, WindowOfARectangleCoversItsStoredValues)
{
    TestSectionView& shown = MakeView(zolib::Point3{0, 0, 1});
    ImageData::Graph* graph = shown.GetGraph(false);
    ASSERT_NE(graph, nullptr);
    // One to one: a view pixel spans one image pixel, so a 1 x 1 rectangle covers one sample.
    shown.SetZoom(graph->GetUnitZoom());
    // The zoom and the placement apply once the output is computed again.
    ASSERT_TRUE(graph->GetOutputFrame().IsValid());
    const mpr::CSection& section = shown.GetSectionObject();
    using Vector = ImageData::Graph::Vector;
    const int width = section.GetWidth();
    const int height = section.GetHeight();
    // Where the view's pixel 0 lies in the image: view pixel v covers image [v + x, v + 1 + x).
    const Vector zero = graph->ViewToNormalized(Vector{0, 0}, false, false);
    const Vector one = graph->ViewToNormalized(Vector{1, 1}, false, false);
    ASSERT_NEAR((one.x - zero.x) * width, 1.0, 1e-9);
    ASSERT_NEAR((one.y - zero.y) * height, 1.0, 1e-9);
    const double x = zero.x * width;
    const double y = zero.y * height;
    const auto viewOf = [](int pixel, double start) { return static_cast<LONG>(std::ceil(pixel - start)); };
    // The section's pixel at the view's centre, and the view pixel on it.
    const int column = width / 2;
    const int row = height / 2;
    const LONG left = viewOf(column, x);
    const LONG top = viewOf(row, y);

    // One image pixel: a window of two stored units around its value, in real units.
    const double intercept = section.GetRescaleIntercept();
    const double stored = StoredAt(section, column, row);
    shown.ApplyWindowLevelFromRect(RECT{left, top, left + 1, top + 1}, nullptr);
    ImageData::WindowLevelPreset applied = graph->GetWindowLevelPreset(-1);
    EXPECT_DOUBLE_EQ(applied.width, 2.0);
    EXPECT_DOUBLE_EQ(applied.centre, stored + intercept);
    EXPECT_EQ(applied.kind, ImageData::WindowLevelPreset::kKindUser);

    // Outside the image, beside it by less than a pixel (left of column 0, above row 0), and a
    // rectangle of no area leave the window as it is. The first column and row hold other values
    // than the pixel above, so a rectangle clipped onto them would move the window.
    ASSERT_NE(StoredAt(section, 0, row), stored);
    ASSERT_NE(StoredAt(section, column, 0), stored);
    // The last view pixel that starts left of (above) the image's first column (row).
    const auto imageLeft = static_cast<LONG>(std::floor(-x));
    const auto imageTop = static_cast<LONG>(std::floor(-y));
    const RECT untouched[] = {{-2000, -2000, -1000, -1000},
                              {3000, 3000, 4000, 4000},
                              {left, top, left, top + 5},
                              {imageLeft - 1, top, imageLeft, top + 1},
                              {left, imageTop - 1, left + 1, imageTop}};
    for (const RECT& rect : untouched) {
        SCOPED_TRACE(testing::Message() << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom);
        shown.ApplyWindowLevelFromRect(rect, nullptr);
        EXPECT_EQ(graph->GetWindowLevelPreset(-1).width, applied.width);
        EXPECT_EQ(graph->GetWindowLevelPreset(-1).centre, applied.centre);
    }

    // The whole image and beyond, given right to left and bottom to top: every stored sample.
    std::uint32_t lowest = 0xFFFF;
    std::uint32_t highest = 0;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            lowest = std::min(lowest, StoredAt(section, c, r));
            highest = std::max(highest, StoredAt(section, c, r));
        }
    shown.ApplyWindowLevelFromRect(RECT{viewOf(width, x) + 2, viewOf(height, y) + 2, imageLeft - 2, imageTop - 2},
                                   nullptr);
    applied = graph->GetWindowLevelPreset(-1);
    EXPECT_DOUBLE_EQ(applied.width, double(highest - lowest));
    const auto middle = (highest + lowest) / 2;
    EXPECT_DOUBLE_EQ(applied.centre, double(middle) + intercept);
}

// A modality's interpolation settings for one test, put back at its end.
class InterpolationSettingsScope {
public:
    InterpolationSettingsScope(std::string modality, int mode, bool supersampling)
        : m_modality(std::move(modality)),
          m_mode(Settings::GetModalityInterpolationMode(m_modality)),
          m_supersampling(Settings::GetModalitySupersampling(m_modality))
    {
        Settings::SetModalityInterpolationMode(m_modality, mode);
        Settings::SetModalitySupersampling(m_modality, supersampling);
    }
    ~InterpolationSettingsScope()
    {
        Settings::SetModalityInterpolationMode(m_modality, m_mode);
        Settings::SetModalitySupersampling(m_modality, m_supersampling);
        Settings::ResetCache();
    }
    InterpolationSettingsScope(const InterpolationSettingsScope&) = delete;
    InterpolationSettingsScope& operator=(const InterpolationSettingsScope&) = delete;

private:
    std::string m_modality;
    int m_mode;
    bool m_supersampling;
};

using Interpolation = std::pair<std::int32_t, bool>;

Interpolation InterpolationOf(ImageData::Graph& graph)
{
    ImageData::DataProperties properties;
    graph.SaveState(properties);
    return {properties.interpolationMode, properties.supersampling};
}

TEST_F(SectionViewImageData, InterpolationFollowsTheModalitySettingsAtEveryPlane)
{
    // Values that neither the pipeline's defaults nor a fresh graph have: the graph can only take
    // them from the CT settings.
    const InterpolationSettingsScope ct("CT", 3, false);
    const Interpolation stored{3, false};
    TestSectionView& shown = MakeView(zolib::Point3{0, 0, 1});
    ASSERT_EQ(InterpolationOf(*shown.GetGraph(false)), stored);

    // The graph set otherwise: a plane change, or an update on the graph, puts the modality's
    // interpolation back.
    shown.GetGraph(false)->SetInterpolation(1, true);
    ASSERT_NE(InterpolationOf(*shown.GetGraph(false)), stored);
    odm::Volume_C* volume = shown.GetSectionObject().GetVolumeObject();
    ASSERT_NE(volume, nullptr);
    shown.SetPlane(zolib::Plane(volume->GetCenter(), zolib::Point3{0, -1, 0}), true);
    ImageData::Graph* graph = shown.GetGraph(true);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(InterpolationOf(*graph), stored);
    graph->SetInterpolation(1, true);
    shown.UpdateInterpolation();
    EXPECT_EQ(InterpolationOf(*graph), stored);
}

TEST_F(SectionViewImageData, InterpolationIsNoneWithoutSeries)
{
    // A graph over other images while the view's own section has none: no series, no modality.
    const InterpolationSettingsScope ct("CT", 3, true);
    view = std::make_unique<TestSectionView>();
    ASSERT_TRUE(view->CreateEx(0, nullptr, L"section view", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
    view->SetSectionSource(VolumeListOf(series), 0, -1.0);
    ImageData::Graph* graph = view->CreateGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(InterpolationOf(*graph), (Interpolation{0, false}));
}

// The picture the section view paints into and is read back from.
using Canvas = drawtest::MemoryPicture;

TEST_F(SectionViewImageData, AViewThatIsNotReadyShowsTheBackgroundOnly)
{
    // What the picture held before (a former section) must not stay under a loading view.
    constexpr COLORREF kFormer = RGB(255, 0, 255);
    TestSectionView& shown = MakeView(zolib::Point3{0, 0, 1});
    const COLORREF background = shown.GetBackgroundColor();
    ASSERT_NE(background, kFormer);
    struct Case {
        const char* name;
        int state;
        bool imageShown;
    };
    const Case cases[] = {
        {"loading", views::kDrawStateLoading, false},
        {"failed", views::kDrawStateFailed, false},
        {"ready", views::kDrawStateReady, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.drawState = c.state;
        Canvas canvas(300, 300, kFormer);
        ASSERT_EQ(shown.DrawBitmap(&canvas.dc), S_OK);
        int former = 0;
        int backgroundPixels = 0;
        for (int y = 0; y < 300; y += 3)
            for (int x = 0; x < 300; x += 3) {
                former += canvas.At(x, y) == kFormer ? 1 : 0;
                backgroundPixels += canvas.At(x, y) == background ? 1 : 0;
            }
        EXPECT_EQ(former, 0);
        if (c.imageShown)
            EXPECT_LT(backgroundPixels, 100 * 100);
        else
            EXPECT_EQ(backgroundPixels, 100 * 100);
    }
}

TEST_F(SectionViewImageData, TheSourceComesWhateverTheComputationGaveTheGraphOnlyAfterASuccess)
{
    // No images: the section cannot be computed.
    TestSectionView empty;
    EXPECT_EQ(empty.CreateGraph(), nullptr);
    EXPECT_TRUE(empty.GetSource());
    ImageData::WindowLevelPreset preset;
    EXPECT_FALSE(empty.GetDefaultWindowLevel(preset, false));
}

TEST_F(SectionViewImageData, ADroppedGraphLeavesItsSettingsInTheViewsRecord)
{
    TestSectionView& shown = MakeView(zolib::Point3{0, 0, 1});
    ImageData::Graph* graph = shown.GetGraph(false);
    ASSERT_NE(graph, nullptr);
    shown.SetZoomAndPan(1.5, 12, -7);
    ImageData::WindowLevelPreset window = graph->GetWindowLevelPreset(-1);
    window.centre = 321;
    window.width = 123;
    window.kind = ImageData::WindowLevelPreset::kKindUser;
    graph->SetWindowLevelPreset(window, &shown);

    // With the graph the settings report its zoom and pan.
    const auto zoomAndPan = [&shown] {
        ImageData::ViewSettings settings;
        shown.CopyViewSettingsTo(settings);
        std::array<double, 3> values{};
        EXPECT_TRUE(settings.GetZoomAndPan(values[0], values[1], values[2]));
        return values;
    };
    double x = 0;
    double y = 0;
    graph->GetPan(x, y);
    const std::array<double, 3> shownZoomAndPan{graph->GetZoom(), x, y};
    EXPECT_EQ(zoomAndPan(), shownZoomAndPan);
    EXPECT_DOUBLE_EQ(shownZoomAndPan[0], 1.5);

    // Saved and dropped, the view's record answers the same, and its window is the graph's.
    shown.SaveGraphSettings();
    shown.ReleaseGraph();
    ASSERT_EQ(shown.GetGraph(false), nullptr);
    EXPECT_EQ(zoomAndPan(), shownZoomAndPan);
    const ImageData::WindowLevelPreset kept = shown.GetWindowLevelPreset();
    EXPECT_EQ(kept.centre, 321);
    EXPECT_EQ(kept.width, 123);
}

TEST_F(SectionViewImageData, NoGraphWithoutSeries)
{
    TestSectionView empty;
    EXPECT_EQ(empty.GetGraph(true), nullptr);
    EXPECT_EQ(empty.GetReferenceImageData(), nullptr);
    EXPECT_EQ(empty.GetWindowLevelSign(), -1);
    EXPECT_EQ(empty.GetWindowWidth(), 0.0);
    SIZE size{};
    zolib::Point2 spacing;
    EXPECT_FALSE(empty.GetPixelSize(size, spacing));
}

}
}
