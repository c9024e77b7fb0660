// The grey-scale indicator: the strip it paints for a window through its map, the window it
// asks the LUT cache for by the view's curve shape, the table it keeps for an equal window, the
// view's inversion, the strip without a table, its bar rectangle and the look it leaves alone.
#include "ui/controls/CGrayAdjustIndicator.h"

#include "imagedata/ColorMaps.h"
#include "imagedata/DataProperties.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/LutDescriptor.h"
#include "imagedata/ViewDataProvider.h"
#include "imagedata/WindowLevelPreset.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "tests/WindowScreenshot.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/ui/controls/ColorMapButtonFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace grayadjustindicatortests {

using colormaptest::EntryColour;
using ImageData::WindowLevelPreset;

ColorMaps::ColorMap Map(std::int32_t identifier)
{
    return ColorMaps::GetColorMap(identifier);
}

// 0 is a real map identifier, which is why the cases further down use -1 for no map.
constexpr std::int32_t kGrey = 0;
constexpr std::int32_t kHotIron = 2;

// A view that answers only its preset's shape and its inversion.
class PreviewedView final : public ImageData::ViewDataProvider {
public:
    // Only the shape of the preset is filled in; its other fields keep their defaults, and the
    // window is passed to SetWindowLevel separately.
    explicit PreviewedView(std::uint32_t shape, bool shownInverted = false) : inverted(shownInverted)
    {
        preset.shape = shape;
    }

    WindowLevelPreset GetWindowLevelPreset() override { return preset; }
    bool ResolveWindowLevelPreset(WindowLevelPreset&) override { return false; }
    ImageData::DataProperties& GetDataProperties() override { return properties; }
    ImageData::ImageProcessingType& GetProcessingType() override { return processing; }
    bool IsInverted() override { return inverted; }
    bool IsSubtractionOn() override { return false; }
    bool UsesImageMasks() override { return false; }
    bool UsesViewMasks() override { return false; }
    bool ShowsAnatomicBackground() override { return false; }
    bool IsFilterOn() override { return false; }
    bool IsRotationOn() override { return false; }
    bool CanFilter() override { return false; }
    bool CanProcess() override { return false; }
    bool SetFilter(std::int32_t, std::int32_t, bool) override { return false; }
    double GetZoom() override { return 0; }
    void OnSubtractionRemoved() override {}
    void OnSubtractionUnavailable() override {}
    std::pair<ColorMaps::ColorMap, ColorMaps::ColorMap> GetColorMaps(const char*) override { return {}; }
    ColorMaps::ColorMap GetColorMap() override { return {}; }
    // Both outputs are written, so a caller never reads an unset size.
    void GetClientSize(std::int32_t& width, std::int32_t& height) override { width = height = 0; }
    std::int32_t GetAlignment() override { return 0; }

    WindowLevelPreset preset;
    bool inverted;
    // Members and not locals, because the getters above return references that must stay valid
    // after the call.
    ImageData::DataProperties properties;
    ImageData::ImageProcessingType processing;
};

class GrayAdjustIndicatorTest : public colormaptest::ColorMapButtonTest<CGrayAdjustIndicator> {
protected:
    void SetUp() override
    {
        ColorMapButtonTest::SetUp();
        m_indicator = m_button;
        // As the window/level page fills it: a default entry, then the general maps.
        std::vector<ColorMaps::ColorMap> maps{Map(kGrey)};
        for (const ColorMaps::ColorMap& map : ColorMaps::GetColorMapList())
            maps.push_back(map);
        m_indicator->SetColorMaps(maps, true);
        m_indicator->SelectColorMap(Map(kGrey), true);
        // One column for each 8-bit value: the strip test relies on the width of 256 and asserts
        // it before indexing.
        SizeBar([this] { return BarRect(); }, 256, 24);
    }

    // The strip's colours along its middle row, one per column; the top and bottom rows are
    // checked to be the same.
    std::vector<COLORREF> Strip()
    {
        // Painting comes first, so the pixels show the state set just before the call and not an
        // earlier picture.
        Paint();
        const CRect bar = BarRect();
        std::vector<COLORREF> colours;
        int rowsDiffer = 0;
        for (int x = bar.left; x < bar.right; ++x) {
            const COLORREF middle = Pixel(x, bar.CenterPoint().y);
            // Adds 1 when either outer row differs from the middle one. The bar's bottom is
            // exclusive, so its last row is bottom - 1.
            rowsDiffer += Pixel(x, bar.top) == middle && Pixel(x, bar.bottom - 1) == middle ? 0 : 1;
            colours.push_back(middle);
        }
        // Counted and checked once, so a broken strip gives one failure and not 256. An ASSERT
        // could not be used in a function that returns a value.
        EXPECT_EQ(rowsDiffer, 0);
        return colours;
    }
    // Needs a table: GetLut is null until a window has been set, so callers assert it first. The
    // reference belongs to the table held now and must not be kept across another SetWindowLevel.
    const ImageDataLut::LutDescriptor& Descriptor() const { return m_indicator->GetLut()->GetDescriptor(); }

    CGrayAdjustIndicator* m_indicator = nullptr;
};

// --- The strip --------------------------------------------------------------------------------------------

TEST_F(GrayAdjustIndicatorTest, TheStripShowsEachGreyAsTheWindowAndTheMapTurnIt)
{
    const auto ramp = [](int i) { return RGB(i, i, i); };
    struct Case {
        const char* name;
        std::int32_t map;
        double centre;
        double width;
        std::uint32_t shape; // of the view's preset; kShapeNone: no view
        bool inverted;       // the view shows its grey inverted
        std::function<COLORREF(int)> expected;
        const char* picture;
    };
    const Case cases[] = {
        {"centre 128, width 256: black to white", kGrey, 128, 256, WindowLevelPreset::kShapeNone, false, ramp,
         "grey-adjust-ramp.png"},
        {"width 0: a hard step at the centre", kGrey, 128, 0, WindowLevelPreset::kShapeNone, false,
         [](int i) { return i < 128 ? RGB(0, 0, 0) : RGB(255, 255, 255); }, "grey-adjust-threshold.png"},
        {"VOI LUT data, relative 0 and 0: the whole range", kGrey, 0, 0, WindowLevelPreset::kShapeData, false, ramp,
         nullptr},
        {"a view shown inverted: white to black", kGrey, 128, 256, WindowLevelPreset::kShapeLinear, true,
         [](int i) { return RGB(255 - i, 255 - i, 255 - i); }, "grey-adjust-inverted.png"},
        {"hot iron through the whole range", kHotIron, 128, 256, WindowLevelPreset::kShapeNone, false,
         [](int i) { return EntryColour(Map(kHotIron), i); }, "grey-adjust-hot-iron.png"},
        {"a narrow window at 64 through hot iron", kHotIron, 64, 64, WindowLevelPreset::kShapeLinear, false,
         // The table is the LUT module's; the strip shows the map's entry of each value.
         [this](int i) {
             // Runs while the columns are compared, after SetWindowLevel, so the table it reads is
             // this case's own.
             return EntryColour(Map(kHotIron),
                                static_cast<int>(m_indicator->GetLut()->GetValue(static_cast<std::uint32_t>(i))));
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_indicator->SelectColorMap(Map(c.map), false);
        PreviewedView view(c.shape, c.inverted);
        // The view is built for every case but handed over only when the case names a shape. Being
        // local to the loop body, it lives until the strip has been painted and compared.
        m_indicator->SetWindowLevel(c.centre, c.width, 0, c.shape == WindowLevelPreset::kShapeNone ? nullptr : &view);
        const std::vector<COLORREF> strip = Strip();
        if (c.picture != nullptr)
            qvtest::SaveWhenAsked(Hwnd(), c.picture);
        // An ASSERT, since the loop below indexes 256 entries and must not run on a shorter strip.
        ASSERT_EQ(strip.size(), 256u);
        int wrong = 0;
        for (int i = 0; i < 256; ++i) {
            if (strip[static_cast<std::size_t>(i)] != c.expected(i)) {
                // The first three wrong columns are reported with their colour; the rest only add
                // to the count checked after the loop.
                if (wrong++ < 3)
                    ADD_FAILURE() << "column " << i << ": " << std::hex << strip[static_cast<std::size_t>(i)];
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(GrayAdjustIndicatorTest, ACallWithoutAViewShowsTheMapUninvertedAgain)
{
    // The inversion belongs to the last call and must not stick: column 0 is white with this view
    // and black again once null is passed.
    PreviewedView inverted(WindowLevelPreset::kShapeLinear, true);
    m_indicator->SetWindowLevel(128, 256, 0, &inverted);
    EXPECT_TRUE(m_indicator->IsInverted());
    EXPECT_EQ(Strip().front(), RGB(255, 255, 255));
    m_indicator->SetWindowLevel(128, 256, 0, nullptr);
    EXPECT_FALSE(m_indicator->IsInverted());
    EXPECT_EQ(Strip().front(), RGB(0, 0, 0));
}

TEST_F(GrayAdjustIndicatorTest, WithoutATableTheStripIsTheMapsMiddleEntryAndWithoutAMapThereIsNoStrip)
{
    struct Case {
        const char* name;
        std::int32_t selected; // -1: nothing selected
        std::int32_t current;  // -1: no map in force
        bool strip;
        COLORREF expected;
    };
    // No window is set in this test, so one entry of the map fills the whole bar. The selected map
    // outranks the one in force: hot iron over grey gives red, and grey would give 128. The one in
    // force counts only when nothing is selected.
    const Case cases[] = {
        {"grey selected", kGrey, -1, true, RGB(128, 128, 128)},
        {"hot iron selected over grey in force", kHotIron, kGrey, true, RGB(255, 0, 0)},
        {"nothing selected, hot iron in force", -1, kHotIron, true, RGB(255, 0, 0)},
        {"neither", -1, -1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_indicator->SelectColorMap(c.selected >= 0 ? Map(c.selected) : ColorMaps::ColorMap{}, false);
        // Written after the selection, so whatever selecting did to this field is replaced by the
        // case's value.
        m_indicator->currentColorMap = c.current >= 0 ? Map(c.current) : ColorMaps::ColorMap{};
        Paint();
        const CRect bar = BarRect();
        // Every pixel of the bar is counted, so the total equals width times height only when the
        // strip has no gap and no second colour.
        int matching = 0;
        for (int x = bar.left; x < bar.right; ++x)
            for (int y = bar.top; y < bar.bottom; ++y)
                matching += Pixel(x, y) == c.expected ? 1 : 0;
        if (c.strip)
            EXPECT_EQ(matching, bar.Width() * bar.Height());
        else
            EXPECT_NE(Pixel(bar.left + 10, bar.CenterPoint().y), RGB(128, 128, 128));
        // Painting alone must not fetch a table.
        EXPECT_EQ(m_indicator->GetLut(), nullptr);
    }
}

// --- The table ----------------------------------------------------------------------------------------------

TEST_F(GrayAdjustIndicatorTest, TheViewsCurveShapeChoosesTheWindowAskedForAnEightBitGreyTable)
{
    using ImageDataLut::LutKind;
    struct Case {
        const char* name;
        std::uint32_t shape; // kShapeNone with `view` false: no view
        bool view;
        double centre;
        double width;
        std::int32_t shapeValue;
        LutKind kind;
        double expectedWidth;
        double expectedCentre;
        double shapeFactor; // for the shaped kinds
    };
    // Relative data values are taken against the 256 greys: a width of 0.5 leaves 128 and a width
    // of 1 leaves 0, while a centre of -0.25 moves 128 down to 96. For the other shapes the width
    // is absolute and at least 1, so 0 and 0.5 both become 1. The shape value is a percentage, 50
    // giving 0.5 and -30 giving -0.3; at 0 the curve falls back to linear.
    const Case cases[] = {
        {"VOI LUT data: relative values", WindowLevelPreset::kShapeData, true, -0.25, 0.5, 0, LutKind::Linear, 128, 96,
         0},
        {"VOI LUT data shrunk to nothing", WindowLevelPreset::kShapeData, true, 0, 1, 40, LutKind::Linear, 0, 128, 0},
        {"sigmoid", WindowLevelPreset::kShapeSigmoid, true, 40, 80, 50, LutKind::Sigmoid, 80, 40, 0.5},
        {"sigmoid of width 0", WindowLevelPreset::kShapeSigmoid, true, 40, 0, 50, LutKind::Sigmoid, 1, 40, 0.5},
        {"sigmoid with shape value 0", WindowLevelPreset::kShapeSigmoid, true, 40, 80, 0, LutKind::Linear, 80, 40, 0},
        {"exponential", WindowLevelPreset::kShapeExponential, true, 40, 80, -30, LutKind::Exponential, 80, 40, -0.3},
        {"exponential with shape value 0", WindowLevelPreset::kShapeExponential, true, 40, 80, 0, LutKind::Linear, 80,
         40, 0},
        {"histogram", WindowLevelPreset::kShapeHistogram, true, 40, 80, 20, LutKind::Linear, 80, 40, 0},
        {"no shape", WindowLevelPreset::kShapeNone, true, 40, 0.5, 20, LutKind::Linear, 1, 40, 0},
        {"no view: the shape value does not count", WindowLevelPreset::kShapeNone, false, 40, 80, 50, LutKind::Linear,
         80, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreviewedView view(c.shape);
        m_indicator->SetWindowLevel(c.centre, c.width, c.shapeValue, c.view ? &view : nullptr);
        ASSERT_NE(m_indicator->GetLut(), nullptr);
        const ImageDataLut::LutDescriptor& descriptor = Descriptor();
        // Stops the case on a wrong kind. Otherwise the reference cast in the else branch could
        // throw std::bad_cast and end the test without naming the kind.
        ASSERT_EQ(descriptor.GetKind(), c.kind);
        // The pointer form of the cast gives null for the shaped kinds, which sends them to the
        // other branch. Linear cases never compare the shape factor.
        if (const auto* linear = dynamic_cast<const ImageDataLut::LinearLutDescriptor*>(&descriptor)) {
            EXPECT_DOUBLE_EQ(linear->width, c.expectedWidth);
            EXPECT_DOUBLE_EQ(linear->centre, c.expectedCentre);
        } else {
            const auto& shaped = dynamic_cast<const ImageDataLut::ShapedLutDescriptor&>(descriptor);
            EXPECT_DOUBLE_EQ(shaped.width, c.expectedWidth);
            EXPECT_DOUBLE_EQ(shaped.centre, c.expectedCentre);
            EXPECT_DOUBLE_EQ(shaped.shapeFactor, c.shapeFactor);
        }
        // From here on the values are the same for every case: the curve shape changes the window
        // and the kind, not the format of the table.
        EXPECT_EQ(descriptor.inputBits, 8);
        EXPECT_EQ(descriptor.inputSamples, 1);
        EXPECT_EQ(descriptor.outputBits, 8);
        EXPECT_EQ(descriptor.outputSamples, 1);
        EXPECT_EQ(descriptor.outputMax, 255);
        EXPECT_DOUBLE_EQ(descriptor.gamma, 1.0);
        EXPECT_FALSE(descriptor.inverted);
        EXPECT_FALSE(descriptor.HasOverrideRange());
    }
}

TEST_F(GrayAdjustIndicatorTest, AnEqualWindowKeepsTheTableItHolds)
{
    m_indicator->SetWindowLevel(128, 256, 0, nullptr);
    // Kept as a bare address, which the later calls are compared with; the test takes no hold on
    // the table itself.
    const ImageDataLut::Lut* linear = m_indicator->GetLut();
    ASSERT_NE(linear, nullptr);
    m_indicator->SetWindowLevel(128, 256, 0, nullptr);
    EXPECT_EQ(m_indicator->GetLut(), linear);
    // The same window by other ways: relative VOI LUT values and a sigmoid without shape.
    PreviewedView data(WindowLevelPreset::kShapeData);
    // Relative 0 and 0 stand for the whole range, centre 128 and width 256, so the request equals
    // the one already met.
    m_indicator->SetWindowLevel(0, 0, 0, &data);
    EXPECT_EQ(m_indicator->GetLut(), linear);
    PreviewedView sigmoid(WindowLevelPreset::kShapeSigmoid);
    // With shape value 0 the sigmoid is asked for as a linear window, again 128 and 256.
    m_indicator->SetWindowLevel(128, 256, 0, &sigmoid);
    EXPECT_EQ(m_indicator->GetLut(), linear);
    // Another window is another table; the held one is given back and used again on return.
    const std::int32_t heldOnce = linear->UseCount();
    m_indicator->SetWindowLevel(100, 50, 0, nullptr);
    EXPECT_NE(m_indicator->GetLut(), linear);
    // The indicator has let go of the table by now, so reading its count depends on the LUT cache
    // keeping it alive. A drop of exactly one shows that the equal windows above added no extra
    // holds.
    EXPECT_EQ(linear->UseCount(), heldOnce - 1);
}

// --- Look ---------------------------------------------------------------------------------------------------

TEST_F(GrayAdjustIndicatorTest, TheBarLiesInsideTheFocusBorderAndLeftOfTheEdgeAndArrow)
{
    // The selector keeps the edge and the focus border clear on every side; the strip only the
    // focus border, taking the edge from the arrow's side instead.
    mfctest::SurfaceDC target(300, 40);
    // Neither object has a window; the rectangle is worked out from the DC and the button passed
    // in.
    CColorMapSelector selector;
    CGrayAdjustIndicator indicator;
    // The second button does not start at the origin, so sides not measured from the button would
    // show. For it the selector's bar has left 14, top 9 and bottom 33, the strip left 12, top 7
    // and bottom 35.
    for (const CRect button : {CRect(0, 0, 300, 24), CRect(10, 5, 110, 37)}) {
        const CRect plain = selector.GetBarRect(target.dc, button);
        const CRect strip = indicator.GetBarRect(target.dc, button);
        EXPECT_EQ(plain.left, button.left + 4);
        EXPECT_EQ(plain.top, button.top + 4);
        EXPECT_EQ(plain.bottom, button.bottom - 4);
        EXPECT_EQ(strip.left, button.left + 2);
        EXPECT_EQ(strip.top, button.top + 2);
        EXPECT_EQ(strip.bottom, button.bottom - 2);
        EXPECT_EQ(strip.right, plain.right);
    }
}

TEST_F(GrayAdjustIndicatorTest, TheStripDrawsNoFocusRectangleAndLeavesTheStretchModeAsItWas)
{
    m_indicator->SetWindowLevel(128, 256, 0, nullptr);
    ::SetFocus(GetDlgItem(m_dialog, colormaptest::kOther));
    Paint();
    CRect client;
    m_indicator->GetClientRect(&client);
    // Saved row by row, so pixel (x, y) is found again at y * client.right + x.
    std::vector<COLORREF> unfocused;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            unfocused.push_back(Pixel(x, y));
    ::SetFocus(Hwnd());
    Paint();
    qvtest::SaveWhenAsked(Hwnd(), "grey-adjust-focused.png");
    int different = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            different += Pixel(x, y) == unfocused[static_cast<std::size_t>(y * client.right + x)] ? 0 : 1;
    EXPECT_EQ(different, 0);

    mfctest::SurfaceDC target(client.right, client.bottom);
    // Set to a known mode first, so that a change made by the drawing and not undone can be seen
    // afterwards.
    SetStretchBltMode(target.dc.GetSafeHdc(), BLACKONWHITE);
    // Zeroed, so the item state says neither focused, pressed nor disabled.
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.hwndItem = Hwnd();
    item.hDC = target.dc.GetSafeHdc();
    item.rcItem = client;
    m_indicator->DrawPushParts(target.dc, item, 1);
    EXPECT_EQ(GetStretchBltMode(target.dc.GetSafeHdc()), BLACKONWHITE);
    const CRect bar = BarRect();
    // Shows that the strip really was drawn on this surface, without which the unchanged stretch
    // mode would prove nothing. Column 200 of the full ramp is grey 200.
    EXPECT_EQ(target.surface.At(bar.left + 200, bar.top + 1), RGB(200, 200, 200));
}

TEST_F(GrayAdjustIndicatorTest, AButtonTooNarrowForABarShowsNoStrip)
{
    m_indicator->m_skinned = false;
    m_indicator->SetWindowLevel(128, 256, 0, nullptr);
    // Draws one button at x 10 on a green surface of 40 by 24. The green left on both sides would
    // reveal a strip that spills out of the button, as a bar with its right end before its left
    // might.
    const auto draw = [this](int width, bool withMap) {
        m_indicator->SelectColorMap(withMap ? Map(kHotIron) : ColorMaps::ColorMap{}, false);
        auto target = std::make_unique<mfctest::SurfaceDC>(40, 24, RGB(0, 200, 0));
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.hwndItem = Hwnd();
        item.hDC = target->dc.GetSafeHdc();
        item.rcItem = RECT{10, 0, 10 + width, 24};
        m_indicator->DrawItem(&item);
        return target;
    };
    // The strip would start at x 12, two pixels inside the button, while these buttons end at 10,
    // 16 and 22, with the arrow still to fit in.
    for (const int width : {0, 6, 12}) {
        SCOPED_TRACE(width);
        const auto withMap = draw(width, true);
        const auto without = draw(width, false);
        int different = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 40; ++x)
                different += withMap->surface.At(x, y) == without->surface.At(x, y) ? 0 : 1;
        // The same button drawn without a map is the reference. Hot iron is coloured, so even a
        // small piece of strip would make the two pictures differ.
        EXPECT_EQ(different, 0);
    }
}

}
