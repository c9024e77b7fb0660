// The stack slider laid out and painted over a real image view of a 12-slice series: the knob's
// place on the track for the first, a middle and the last slice, the texts beside it, the track's
// share of the view's height, the side the knob and texts stand at, and its pixels.
#include "tests/views/drawers/slider/StackSliderScene.h"

#include "settings/MammographyDisplaySettings.h"
#include "views/drawers/CDynamicTextDrawer.h"
#include "views/drawers/DrawerMetrics.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace stackslidertest {
namespace {

using StackSlider = StackSliderScene;

// A background the slider's colours and its black outline both differ from.
constexpr COLORREF kGrey = RGB(128, 128, 128);

bool IsGreen(std::uint32_t pixel)
{
    const std::uint32_t red = (pixel >> 16) & 0xFF;
    const std::uint32_t green = (pixel >> 8) & 0xFF;
    const std::uint32_t blue = pixel & 0xFF;
    return green > 200 && red < 80 && blue < 80;
}

// Green pixels of the rows [top, bottom) between the columns [left, right).
int GreenIn(const PixelTarget& target, int left, int right, int top, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += IsGreen(target.At(x, y)) ? 1 : 0;
    return count;
}

TEST_F(StackSlider, TheKnobStandsAtTheSlicesShareOfTheTrackWithPositionAndLocationBesideIt)
{
    ASSERT_TRUE(ShowStack(kSlices));
    const int height = ClientHeight();
    const int track = static_cast<int>(0.4 * height);
    const int diameter = std::abs(static_cast<int>(views::GetTextFontForView(a.view).lfHeight * 0.8));
    const struct {
        int index;
        double share; // of the track from its top
        const char* text;
    } cases[] = {
        {0, 0.0, "1/12|-23.5 mm"},
        {5, 5.0 / 11.0, "6/12|-18.5 mm"},
        {11, 1.0, "12/12|-12.5 mm"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.index);
        a.segment->SetImageSelection(ImageSelection(a.series), true, a.images[test.index], {0, 0}, nullptr, false, 0,
                                     -1.0, false);
        Paint();
        EXPECT_EQ(ShownRow(), test.index);
        const Json::Value json = drawertest::JsonOf(*slider);
        EXPECT_TRUE(json["isVisible"].asBool());
        EXPECT_EQ(json["text"].asString(), test.text);
        EXPECT_EQ(json["sliderDiameter"].asInt(), diameter);
        EXPECT_EQ(slider->GetKnobDiameter(), diameter);
        // The container centres the middle row: the track is centred in the view.
        EXPECT_EQ(json["sliderStart"]["y"].asDouble(), height / 2 - track / 2);
        EXPECT_EQ(json["sliderEnd"]["y"].asDouble(), height / 2 - track / 2 + track);
        EXPECT_NEAR(json["sliderPosition"]["y"].asDouble(), json["sliderStart"]["y"].asDouble() + test.share * track,
                    1e-3);
        EXPECT_EQ(json["sliderPosition"]["x"].asDouble(), json["sliderStart"]["x"].asDouble());
        EXPECT_EQ(json["sliderEnd"]["x"].asDouble(), json["sliderStart"]["x"].asDouble());
        EXPECT_FALSE(json["sliderHighlighted"].asBool());
        EXPECT_FALSE(json["sliderTracking"].asBool());
        EXPECT_EQ(json["type"].asString(), "MammoStackSlider");
    }
    EXPECT_EQ(slider->GetPositionText(), L"12/12");
    EXPECT_EQ(slider->GetSliceLocationText(), L"-12.5 mm");
}

TEST_F(StackSlider, TheTrackTakesTheSettingsShareOfTheViewsHeight)
{
    ASSERT_TRUE(ShowStack(kSlices));
    const struct {
        std::optional<int> setting;
        int track;
    } cases[] = {{std::nullopt, 400}, {25, 250}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.track);
        std::optional<SliderSizeScope> size;
        if (test.setting)
            size.emplace(*test.setting);
        a.view->MoveWindow(0, 0, 300, 1000, FALSE);
        ASSERT_EQ(ClientHeight(), 1000);
        PixelTarget target(ClientWidth(), ClientHeight());
        PaintInto(target);
        EXPECT_EQ(slider->GetEndY() - slider->GetStartY(), static_cast<float>(test.track));
        EXPECT_EQ(slider->GetRect().bottom - slider->GetRect().top, test.track);
        EXPECT_EQ(slider->GetStartY(), 500.0F - static_cast<float>(test.track) / 2.0F);
    }
}

TEST_F(StackSlider, BesideOtherCornerTextsItKeepsItsSmallerFontToItselfAcrossPaints)
{
    PutSliderIn(kLeftColumn, L"1:%patient_name|1:%patient_id");
    ASSERT_TRUE(ShowInPane(a, WriteSeries(kSlices, 301, &Slice), 0, 0));
    slider = SliderOf(*a.view);
    ASSERT_NE(slider, nullptr);
    auto* text = drawertest::ChildOf<views::CDynamicTextDrawer>(*a.view);
    ASSERT_NE(text, nullptr);
    const LONG cornerHeight = views::GetTextFontForView(a.view).lfHeight;
    for (int paint = 0; paint < 3; ++paint) {
        SCOPED_TRACE(paint);
        Paint();
        EXPECT_EQ(text->GetFontCache()->GetLogFont().lfHeight, cornerHeight);
        EXPECT_EQ(slider->GetKnobDiameter(), std::abs(static_cast<int>(cornerHeight * 0.8)));
        EXPECT_NE(text->GetSharedText(), nullptr);
    }
}

TEST_F(StackSlider, TheKnobStandsOneDiameterInsideTheEdgeOfItsColumnWithTheTextsTowardsTheMiddle)
{
    const struct {
        int column;
        const char* picture;
    } cases[] = {{kLeftColumn, "stack-slider-left.png"}, {kRightColumn, "stack-slider-right.png"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.column);
        const RowScope row(*this);
        ASSERT_TRUE(ShowStack(kSlices, 3, test.column));
        PixelTarget target(ClientWidth(), ClientHeight());
        PaintInto(target);
        drawertest::SaveWhenAsked(target, test.picture);
        const RECT rect = slider->GetRect();
        const int diameter = slider->GetKnobDiameter();
        const int knobX = static_cast<int>(slider->GetKnobX());
        const int knobY = static_cast<int>(slider->GetKnobY());
        if (test.column == kLeftColumn) {
            EXPECT_EQ(rect.left, 0);
            EXPECT_EQ(knobX, rect.left + diameter);
        } else {
            EXPECT_EQ(rect.right, ClientWidth());
            EXPECT_EQ(knobX, rect.right - diameter);
        }
        // Both texts lie beyond the knob's rim on the side away from the edge, none on the other.
        const int rows = 2 * diameter + 4;
        const int beyondRim = diameter / 2 + 3;
        const int away = test.column == kLeftColumn
                             ? GreenIn(target, knobX + beyondRim, ClientWidth(), knobY - rows, knobY + rows)
                             : GreenIn(target, 0, knobX - beyondRim, knobY - rows, knobY + rows);
        const int edge = test.column == kLeftColumn
                             ? GreenIn(target, 0, knobX - beyondRim, knobY - rows, knobY + rows)
                             : GreenIn(target, knobX + beyondRim, ClientWidth(), knobY - rows, knobY + rows);
        EXPECT_GT(away, 20);
        EXPECT_EQ(edge, 0);
        // The position text above the centre line, the location below it.
        const int left = test.column == kLeftColumn ? knobX + diameter : rect.left;
        const int right = test.column == kLeftColumn ? rect.right : knobX - diameter;
        EXPECT_GT(GreenIn(target, left, right, knobY - rows, knobY), 10);
        EXPECT_GT(GreenIn(target, left, right, knobY, knobY + rows), 10);
    }
}

TEST_F(StackSlider, TheTrackAndTheTextsHaveBlackOutlinesAndTheKnobFillsWhileLitOrDragged)
{
    ASSERT_TRUE(ShowStack(kSlices, 6));
    // The slider alone over grey, so that every black pixel is its own.
    PixelTarget target(ClientWidth(), ClientHeight());
    PaintAloneOver(target, kGrey);
    drawertest::SaveWhenAsked(target, "stack-slider-knob.png");
    const int height = std::abs(static_cast<int>(slider->GetFontCache()->GetLogFont().lfHeight));
    // Below 24 pixels the colour stroke is 1 pixel wide and the black one 1 + 2 x 1: one pixel of
    // black on each side of the colour, the grey beyond; the texts' outline is 1 pixel too.
    ASSERT_LT(height, 24);
    const int knobX = static_cast<int>(slider->GetKnobX());
    const int knobY = static_cast<int>(slider->GetKnobY());
    const int radius = slider->GetKnobDiameter() / 2;
    const std::uint32_t green = drawertest::PixelOf(kGreen);
    const std::uint32_t grey = drawertest::PixelOf(kGrey);
    const int upper = (static_cast<int>(slider->GetStartY()) + knobY - radius) / 2;
    const int lower = (static_cast<int>(slider->GetEndY()) + knobY + radius) / 2;
    for (const int y : {upper, lower}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(target.At(knobX, y), green);
        EXPECT_EQ(target.At(knobX - 1, y), 0U);
        EXPECT_EQ(target.At(knobX + 1, y), 0U);
        EXPECT_EQ(target.At(knobX - 2, y), grey);
        EXPECT_EQ(target.At(knobX + 2, y), grey);
    }
    // The texts: left of the first green pixel of each of their rows lies the black outline.
    int textRows = 0;
    for (int y = knobY - 2 * radius - 4; y < knobY + 2 * radius + 4; ++y) {
        for (int x = knobX + radius + 2; x < target.Width(); ++x) {
            if (target.At(x, y) != green)
                continue;
            EXPECT_EQ(target.At(x - 1, y), 0U) << x << ", " << y;
            ++textRows;
            break;
        }
    }
    EXPECT_GT(textRows, 8);

    // The knob's inside: no track through it, and the fill only while lit or dragged.
    const struct {
        const char* name;
        bool lit;
        bool dragged;
        bool filled;
    } cases[] = {
        {"idle", false, false, false},
        {"under the cursor", true, false, true},
        {"dragged with the cursor off the knob", false, true, true},
        {"dragged under the cursor", true, true, true},
    };
    const POINT off{knobX + 3 * radius, knobY};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        a.view->SetSliderTracking(false);
        slider->OnMouseMove(0, test.lit ? KnobCentre() : off);
        ASSERT_EQ(slider->IsHighlighted(), test.lit);
        a.view->SetSliderTracking(test.dragged);
        PaintAloneOver(target, kGrey);
        for (int y = knobY - 1; y <= knobY + 1; ++y)
            for (int x = knobX - 1; x <= knobX + 1; ++x)
                EXPECT_EQ(target.At(x, y), test.filled ? green : grey) << x << ", " << y;
        if (test.dragged && !test.lit)
            drawertest::SaveWhenAsked(target, "stack-slider-knob-dragged.png");
    }
    a.view->SetSliderTracking(false);
}

}
}
