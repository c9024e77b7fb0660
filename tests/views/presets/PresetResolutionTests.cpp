// How an image view showing a CT_small copy makes presets absolute: bounds, percentages of the
// images' own range, SUV units, and the placeholders of the function-key presets that name a
// DICOM preset of the shown image.
#include "tests/views/presets/PresetScene.h"

#include "objectmodel/Image.h"
#include "objectmodel/SuvConverter.h"

#include <gtest/gtest.h>

#include <string>

namespace presettest {

namespace {

using WindowLevelPreset = ImageData::WindowLevelPreset;

// Width and centre carry the raw numbers of whichever form is given, so their meaning changes with
// it: under form 2 they are the lower and upper bound, and Stored(-1000, 200, 2) means a window
// 1200 wide centred at -400.
WindowLevelPreset Stored(double width, double centre, std::int32_t form, const char* name = "stored")
{
    WindowLevelPreset preset;
    preset.width = width;
    preset.centre = centre;
    preset.valueForm = form;
    preset.name = name;
    return preset;
}

}

using PresetResolution = PresetScene;

TEST_F(PresetResolution, EachValueFormBecomesWidthAndCentre)
{
    // CT_small: signed 16-bit values with intercept -1024, so modality values -33792..31743.
    ASSERT_TRUE(ShowCopy(&kUnnamedWindows));
    WindowLevelPreset withRange = Stored(400, 40, WindowLevelPreset::kFormWidthCentre);
    // A set range wins over the form: 0 to 100 percent gives the full 65535 around -1024.5,
    // although the form still says width 400 and centre 40.
    withRange.SetRange(0, 100);
    struct Case {
        const char* name;
        WindowLevelPreset preset;
        bool resolved;
        double width, centre;
    };
    // The images' range spans 31743 - (-33792) = 65535. Ten percent of it is 6553.5, so 10 to 90
    // percent runs from -27238.5 to 25189.5: width 52428, centre -1024.5.
    const Case cases[] = {
        {"width and centre stay", Stored(400, 40, 1), true, 400, 40},
        {"lower and upper bounds", Stored(-1000, 200, 2), true, 1200, -400},
        {"10 to 90 percent of the images' range", Stored(10, 90, 3), true, 52428, -1024.5},
        {"a set range is read as percentages", withRange, true, 65535, -1024.5},
        {"SUV width without SUV", Stored(5, 2.5, 4), false, 5, 2.5},
        {"SUV bounds without SUV", Stored(1, 4, 5), false, 1, 4},
        {"a type beyond 5 takes the numbers as given", Stored(300, 30, 7), true, 300, 30},
        {"the default preset resolves to nothing", WindowLevelPreset(), false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resolution rewrites the preset in place, so each case works on a copy and c.preset keeps
        // the form that a refused preset is compared with.
        WindowLevelPreset preset = c.preset;
        EXPECT_EQ(view->ResolveWindowLevelPreset(preset), c.resolved);
        EXPECT_DOUBLE_EQ(preset.width, c.width);
        EXPECT_DOUBLE_EQ(preset.centre, c.centre);
        if (c.resolved)
            EXPECT_EQ(preset.valueForm, WindowLevelPreset::kFormWidthCentre);
        else
            EXPECT_EQ(preset.valueForm, c.preset.valueForm); // left as it was
    }
}

TEST_F(PresetResolution, APercentPresetKeepsItsPercentagesForTheNextResolution)
{
    ASSERT_TRUE(ShowCopy(&kUnnamedWindows));
    WindowLevelPreset preset = Stored(10, 90, WindowLevelPreset::kFormPercent);
    ASSERT_TRUE(view->ResolveWindowLevelPreset(preset));
    // The first resolution overwrites width and centre with image values, so from here on the
    // percentages survive only in the range.
    ASSERT_TRUE(preset.range.present);
    EXPECT_EQ(preset.range.lower, 10);
    EXPECT_EQ(preset.range.upper, 90);
    // Resolved again (another image, the same one here), the percentages give the same window.
    ASSERT_TRUE(view->ResolveWindowLevelPreset(preset));
    EXPECT_DOUBLE_EQ(preset.width, 52428);
    EXPECT_DOUBLE_EQ(preset.centre, -1024.5);
    EXPECT_TRUE(preset.range.present);
}

TEST_F(PresetResolution, PercentPresetsNeedAShownSeries)
{
    // The view exists but shows nothing, so there is no value range to take percentages of.
    ASSERT_TRUE(MakeView());
    WindowLevelPreset preset = Stored(10, 90, WindowLevelPreset::kFormPercent);
    EXPECT_FALSE(view->ResolveWindowLevelPreset(preset));
    EXPECT_EQ(preset.valueForm, WindowLevelPreset::kFormPercent);
    // A refused preset keeps its numbers: width is still the lower percentage, and the preset can
    // be resolved later.
    EXPECT_EQ(preset.width, 10);
}

TEST_F(PresetResolution, SuvPresetsDivideByTheFactor)
{
    const ImagePtr image = ShowCopy(&kUnnamedWindows);
    ASSERT_TRUE(image);
    // The factor goes on the very image the view shows, since ShowCopy returns it only when it is
    // the current one. Without a factor both SUV forms are refused, as in the first test. Width
    // and centre are each divided: 4 / 0.5 = 8 and 3 / 0.5 = 6. Bounds are divided too: 2 and 8
    // give width 6, centre 5.
    image->GetSuvConverter().SetFactor(0.5, odm::SuvConverter::FactorCondition::AnyUnit);
    struct Case {
        const char* name;
        WindowLevelPreset preset;
        double width, centre;
    };
    // Factor 0.5: SUV 1 is the value 2.
    const Case cases[] = {
        {"width 4 at 3 SUV: values 2 to 10", Stored(4, 3, 4), 8, 6},
        {"bounds 1 and 4 SUV: values 2 to 8", Stored(1, 4, 5), 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowLevelPreset preset = c.preset;
        ASSERT_TRUE(view->ResolveWindowLevelPreset(preset));
        EXPECT_DOUBLE_EQ(preset.width, c.width);
        EXPECT_DOUBLE_EQ(preset.centre, c.centre);
    }
}

// The placeholder counts from 1, the resulting name from 0 after a tab: %PRESET2 takes the second
// window of the module, 1500 at 300, and is renamed "\t1".
TEST_F(PresetResolution, APlaceholderBecomesTheShownImagesDicomPreset)
{
    ASSERT_TRUE(ShowCopy(&kUnnamedWindows));
    // Read from the settings instead of written as a number, so the expectation holds whatever
    // default shape CT has on this machine.
    const int shape = Settings::GetModalityDefaultShapeVal("CT");
    struct Case {
        const char* name;
        bool resolved;
        double width, centre;
        std::string nameAfter;
    };
    const Case cases[] = {
        {"%PRESET2", true, 1500, 300, "\t1"},  {"%PRESET1", true, 400, 40, "\t0"},
        {"%PRESET3", false, 7, 7, "%PRESET3"},                                     // the image has two
        {"%PRESET0", false, 7, 7, "%PRESET0"}, {"Abdomen", true, 7, 7, "Abdomen"}, // no placeholder: nothing to do
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool throughFrame : {false, true}) {
            // Built anew for each route, because a resolved preset has lost its placeholder name.
            // The 7s match neither window of the image, so they show that a refused or ordinary
            // preset was not written to.
            WindowLevelPreset preset = Stored(7, 7, WindowLevelPreset::kFormWidthCentre, c.name);
            // The frame's function-key commands ask the views' answers.
            const bool resolved = throughFrame ? static_cast<IFrameView&>(*view).ResolvePresetPlaceholder(preset, false)
                                               : CBaseView::ResolvePresetPlaceholder(*view, preset, false);
            EXPECT_EQ(resolved, c.resolved);
            EXPECT_EQ(preset.width, c.width);
            EXPECT_EQ(preset.centre, c.centre);
            EXPECT_EQ(preset.name, c.nameAfter);
            // "Abdomen" also answers true but is not replaced, so kind and shape are checked only
            // where the name changed.
            if (resolved && c.nameAfter != c.name) {
                EXPECT_EQ(preset.kind, WindowLevelPreset::kKindImage);
                EXPECT_EQ(preset.shapeValue, shape);
            }
        }
    }
}

TEST_F(PresetResolution, APlaceholderNeedsAShownSeries)
{
    ASSERT_TRUE(MakeView());
    // The same name resolves once an image with windows is shown, so the refusal here comes from
    // the empty view alone.
    WindowLevelPreset preset = Stored(7, 7, WindowLevelPreset::kFormWidthCentre, "%PRESET1");
    EXPECT_FALSE(CBaseView::ResolvePresetPlaceholder(*view, preset, true));
    EXPECT_EQ(preset.name, "%PRESET1");
}

}
