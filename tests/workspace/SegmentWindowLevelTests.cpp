// Window/level resets of a segment over CT5N and CT2 (two studies) imported through the study
// model, in one image set: which images go back to their own presets, which views take them,
// which fall back to their image's default window/level, and the frames' calls that end in the
// segment's window/level and zoom operations.
#include "tests/workspace/OneViewBridge.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/SettingsRecordingView.h"
#include "tests/workspace/WorkspaceTestImages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace windowleveltest {

using ImageData::ViewSettings;
using ImageData::WindowLevelPreset;
using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;
using workspacetest::SettingsRecordingView;
using Log = std::vector<std::string>;

// The logs are compared as whole vectors, so both the calls and their order count. This is what a
// view records when its image has a preset to go back to: the settings are applied, the mark is
// taken off, and the redraw comes last.
const Log kTakesPreset{"apply fit", "window/level mark off", "invalidate"};
// Without a preset there is nothing to apply, so the view is asked for its image's default
// window/level instead.
const Log kTakesDefault{"default window/level", "invalidate"};
const Log kUntouched{};

// The width alone tells presets apart here: 2000 is an image's own, 777 is one set by a test.
WindowLevelPreset UserPreset(double width)
{
    return workspacetest::PresetOfKind(WindowLevelPreset::kKindUser, width);
}

// CT5N's images came with a plain preset of their own (and invert on), CT2's with none. The set
// interleaves them: CT5N 0, CT2 0, CT5N 1, CT2 1, CT5N 2 ... Four views over the first rows: one
// per series, one that reports no current object and one that subtracts.
class WindowLevelOverTwoStudies : public workspacetest::SegmentImportFixture {
protected:
    static constexpr double kOwnWidth = 2000.0;

    void SetUp() override
    {
        ct5n = ImportCT5N();
        ct2 = ImportCT2();
        ASSERT_TRUE(ct5n && ct2);
        // The cases that reset by study need this: with one shared study, a reset of CT2's study
        // would reach CT5N's images too.
        ASSERT_NE(ct5n->GetStudy(), ct2->GetStudy());
        ct5nImages = workspacetest::ImagesOf(ct5n);
        ct2Images = workspacetest::ImagesOf(ct2);
        ASSERT_EQ(ct5nImages.size(), 5u);
        ASSERT_EQ(ct2Images.size(), 4u);
        ViewSettings own;
        own.SetWindowLevelPreset(UserPreset(kOwnWidth));
        own.SetInverted(true);
        std::vector<CImageSet::ITEM> entries;
        // CT5N i lands at row 2i and CT2 i at row 2i + 1, nine entries in all. Row 8 is therefore
        // CT5N 4 and row 7 is CT2 3, the last image of each series, which the tests read back.
        for (std::size_t i = 0; i < 5; ++i) {
            entries.emplace_back(ct5nImages[i], own, 0, false, 0);
            // CT2 has one image fewer, so the last round adds a CT5N image alone.
            if (i < 4)
                entries.emplace_back(ct2Images[i]);
        }
        // The segment takes over the set, and the tests then reach the entries by position through
        // the segment.
        segment.Show(std::make_unique<CImageSet>(entries), ct5n);
        segment.RebuildPositionTable(-1, false);
        // The row numbers used in all the tests rest on this mapping, so a wrong table stops the
        // test here and not in a later width check.
        ASSERT_EQ(segment.GetImageAtPosition({0, 1}), ct2Images[0]);

        ofCt5n.shown = ct5nImages[0];
        ofCt2.shown = ct2Images[0];
        withoutObject.shown = nullptr; // its cell holds CT5N 1
        // CT5N 2 sits at row 2 * 2 = 4, which is why this view is placed at {0, 4} below.
        subtracting.shown = ct5nImages[2];
        subtracting.subtracting = true;
        segment.Place(ofCt5n, {0, 0});
        segment.Place(ofCt2, {0, 1});
        segment.Place(withoutObject, {0, 2});
        segment.Place(subtracting, {0, 4});
        segment.SetGrid({1, 5});
    }
    // Called after a test has prepared its state and before the step it checks, so that the logs
    // hold nothing but the calls of that step.
    void ForgetViews()
    {
        for (SettingsRecordingView* view : {&ofCt5n, &ofCt2, &withoutObject, &subtracting})
            view->Forget();
    }
    // Reads the preset in the plain slot of one row's settings. The result is -1 when the slot
    // holds none, which cannot be mistaken for the widths 2000 and 777 in use.
    double PlainWidthAt(std::int32_t row) const
    {
        ViewSettings settings;
        segment.GetViewSettingsAt(settings, {0, row}, false);
        WindowLevelPreset preset;
        return settings.GetWindowLevelPreset(ViewSettings::Slot::Plain, preset) ? preset.width : -1.0;
    }

    SeriesPtr ct5n;
    SeriesPtr ct2;
    std::vector<ImagePtr> ct5nImages;
    std::vector<ImagePtr> ct2Images;
    workspacetest::TestSegment segment;
    SettingsRecordingView ofCt5n;
    SettingsRecordingView ofCt2;
    SettingsRecordingView withoutObject;
    SettingsRecordingView subtracting;
};

TEST_F(WindowLevelOverTwoStudies, AResetReappliesWindowLevelOnlyToTheViewsThatShowAnImageOfItsScope)
{
    struct Case {
        const char* name;
        // Null for both series and study means every image. When both are given the study decides
        // and the series is ignored, as the last case shows: CT2 is passed, yet its images keep
        // 777.
        const odm::Series* series;
        const odm::IStudy* study;
        double ct5nWidth, ct2Width; // of the images afterwards; -1: none
        Log ofCt5n, ofCt2, withoutObject, subtracting;
    };
    // The view without a current object takes the preset in each case, even when the scope is CT2
    // alone. The subtracting view shows a CT5N image, so it follows CT5N's scope, but it gets the
    // default because the plain preset does not count for it.
    const Case cases[] = {
        {"every image", nullptr, nullptr, kOwnWidth, -1, kTakesPreset, kTakesDefault, kTakesPreset, kTakesDefault},
        {"CT2", ct2.get(), nullptr, 777, -1, kUntouched, kTakesDefault, kTakesPreset, kUntouched},
        {"CT5N", ct5n.get(), nullptr, kOwnWidth, 777, kTakesPreset, kUntouched, kTakesPreset, kTakesDefault},
        {"CT2's study", nullptr, ct2->GetStudy().get(), 777, -1, kUntouched, kTakesDefault, kTakesPreset, kUntouched},
        {"CT5N's study, which wins over CT2", ct2.get(), ct5n->GetStudy().get(), kOwnWidth, 777, kTakesPreset,
         kUntouched, kTakesPreset, kTakesDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts 777 on every image again, so each case starts from the same state and a width of
        // 777 afterwards means that the reset passed the image by.
        segment.SetWindowLevelPreset(UserPreset(777));
        ForgetViews();

        segment.ResetWindowLevel(c.series, c.study);

        // Rows 0 and 8 are CT5N's first and last image, rows 1 and 7 CT2's. No view is placed at 7
        // or 8, so these checks show that the reset works on the images of the set and not just on
        // those in view.
        EXPECT_DOUBLE_EQ(PlainWidthAt(0), c.ct5nWidth);
        EXPECT_DOUBLE_EQ(PlainWidthAt(8), c.ct5nWidth);
        EXPECT_DOUBLE_EQ(PlainWidthAt(1), c.ct2Width);
        EXPECT_DOUBLE_EQ(PlainWidthAt(7), c.ct2Width);
        EXPECT_EQ(ofCt5n.log, c.ofCt5n);
        EXPECT_EQ(ofCt2.log, c.ofCt2);
        EXPECT_EQ(withoutObject.log, c.withoutObject) << "a view without a current object is refreshed";
        EXPECT_EQ(subtracting.log, c.subtracting) << "a plain preset is nothing a subtracting view shows";
        // Only window/level reaches the views: their zoom, invert and processing stay.
        for (const SettingsRecordingView* view : {&ofCt5n, &withoutObject})
            for (const ViewSettings& applied : view->applied)
                EXPECT_TRUE(applied.IsEmptyFor(ViewSettings::kResetAll | ViewSettings::kZoomAndPan |
                                               ViewSettings::kInverted | ViewSettings::kProcessing |
                                               ViewSettings::kAlignment));
    }
}

TEST_F(WindowLevelOverTwoStudies, AResetOfWindowLevelAndInvertSetsEachViewsInvertDirectly)
{
    segment.SetWindowLevelPreset(UserPreset(777));
    // CT5N's own invert is on, so it has to be switched off first for its return to be visible.
    segment.SetInverted(false);
    ForgetViews();

    segment.ResetWindowLevelAndInvert();

    // Window/level comes first, then invert, and one redraw closes both. Two separate resets would
    // leave a second "invalidate" in the log.
    EXPECT_EQ(ofCt5n.log, (Log{"apply fit", "window/level mark off", "inverted", "invert mark off", "invalidate"}));
    EXPECT_EQ(ofCt2.log, (Log{"default window/level", "not inverted", "invert mark off", "invalidate"}));
    // The subtracting view falls back to the default window/level but still takes the invert of
    // its CT5N image.
    EXPECT_EQ(subtracting.log, (Log{"default window/level", "inverted", "invert mark off", "invalidate"}));
    EXPECT_DOUBLE_EQ(PlainWidthAt(1), -1.0);
    ViewSettings ct2Settings;
    segment.GetViewSettingsAt(ct2Settings, {0, 1}, false);
    // CT2's images brought no invert, so the state becomes reset and not an explicit off, although
    // the view itself is told "not inverted".
    EXPECT_EQ(ct2Settings.invertedState, ViewSettings::kReset);
}

// Here series and study add up, unlike in ResetWindowLevel, where the study wins: an image is
// reached when it belongs to either one. CT5N together with CT2's study therefore covers the whole
// set.
TEST_F(WindowLevelOverTwoStudies, AResetOfViewSettingsOfASeriesOrAStudyReachesTheImagesOfEitherAndTheirViews)
{
    // The subtracting view is expected to log the same as the others, since a full reset has no
    // separate path for a missing plain preset.
    const Log kFullReset{"apply fit", "full reset mark on", "invalidate"};
    struct Case {
        const char* name;
        const odm::Series* series;
        const odm::IStudy* study;
        bool ct5nBack, ct2Back; // the images' invert back to their own (CT5N on, CT2 reset)
        Log ofCt5n, ofCt2, subtracting;
    };
    const Case cases[] = {
        {"CT2's study", nullptr, ct2->GetStudy().get(), false, true, kUntouched, kFullReset, kUntouched},
        {"CT5N", ct5n.get(), nullptr, true, false, kFullReset, kUntouched, kFullReset},
        {"CT5N or CT2's study", ct5n.get(), ct2->GetStudy().get(), true, true, kFullReset, kFullReset, kFullReset},
    };
    // Gives 1 for invert on, 0 for an explicit off and -1 when the state is not set. After the
    // reset CT5N reads 1 and CT2 reads -1, while an image left out keeps the 0 set at the start of
    // the case.
    const auto invertAt = [this](std::int32_t row) {
        ViewSettings settings;
        segment.GetViewSettingsAt(settings, {0, row}, false);
        return settings.invertedState == ViewSettings::kSet ? (settings.inverted ? 1 : 0) : -1;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        segment.SetInverted(false);
        ForgetViews();

        segment.ResetViewSettingsOf(c.series, c.study);

        EXPECT_EQ(invertAt(0), c.ct5nBack ? 1 : 0);
        EXPECT_EQ(invertAt(8), c.ct5nBack ? 1 : 0);
        EXPECT_EQ(invertAt(1), c.ct2Back ? -1 : 0);
        EXPECT_EQ(invertAt(7), c.ct2Back ? -1 : 0);
        EXPECT_EQ(ofCt5n.log, c.ofCt5n);
        EXPECT_EQ(ofCt2.log, c.ofCt2);
        EXPECT_EQ(subtracting.log, c.subtracting);
        EXPECT_EQ(withoutObject.log, kUntouched) << "a view that shows no image is left alone";
    }
}

// ------------------------------------------------------------------ the frames' calls

using workspacetest::OneViewBridge;
using workspacetest::RegisteredBridge;

TEST_F(WindowLevelOverTwoStudies, TheFramesResetOfWindowLevelReachesEveryImageAndView)
{
    segment.SetWindowLevelPreset(UserPreset(777));
    ForgetViews();
    segment.ResetWindowLevel(nullptr, nullptr);
    EXPECT_DOUBLE_EQ(PlainWidthAt(0), kOwnWidth);
    EXPECT_DOUBLE_EQ(PlainWidthAt(1), -1.0);
    EXPECT_EQ(ofCt5n.log, kTakesPreset);
    EXPECT_EQ(ofCt2.log, kTakesDefault);
}

TEST_F(WindowLevelOverTwoStudies, TheFramesZoomReachesTheSegmentThroughTheViewBridge)
{
    IFrameView& frameView = OneViewBridge::FrameViewOf(ofCt2);
    // Returns the zoom and hands the pan back through x and y; -1 stands for a row without zoom
    // and pan.
    const auto zoomAt = [this](std::int32_t row, double& x, double& y) {
        ViewSettings settings;
        segment.GetViewSettingsAt(settings, {0, row}, false);
        double zoom = 0.0;
        return settings.GetZoomAndPan(zoom, x, y) ? zoom : -1.0;
    };
    double x = 0.0, y = 0.0;

    // Before the view folders register their bridge nothing happens.
    segment.SetZoomAndPan(frameView, 3.0, 50.0, 60.0);
    segment.OnViewZoomPanChanged(frameView);
    // Checks that the zoom is not 3, without fixing what the row holds before any zoom was set.
    EXPECT_NE(zoomAt(3, x, y), 3.0);
    EXPECT_TRUE(ofCt2.log.empty());

    // Lives to the end of the test, so every call from here on finds the view behind frameView.
    RegisteredBridge bridge(ofCt2);
    segment.SetZoomAndPan(frameView, 3.0, 50.0, 60.0);
    // Row 3 is CT2 1, which no view is placed on: the zoom goes to the images, not just to the
    // view that was named.
    EXPECT_DOUBLE_EQ(zoomAt(3, x, y), 3.0);
    EXPECT_DOUBLE_EQ(x, 50.0 - 3.0 * SettingsRecordingView::kZoomOffsetX) << "made relative through the view";
    EXPECT_DOUBLE_EQ(y, 60.0 - 3.0 * SettingsRecordingView::kZoomOffsetY);
    EXPECT_EQ(ofCt5n.log, (Log{"apply fit", "invalidate"}));

    // The view's own zoom and pan, read from it, go to every image the same way.
    ForgetViews();
    ofCt2.hasZoomAndPan = true;
    ofCt2.shownZoom = 1.5;
    ofCt2.shownPanX = 15.0;
    ofCt2.shownPanY = 30.0;
    segment.OnViewZoomPanChanged(frameView);
    // Under the formula above a pan of zero means that the shown pan equals zoom times offset: 15
    // = 1.5 * 10 and 30 = 1.5 * 20.
    EXPECT_DOUBLE_EQ(zoomAt(8, x, y), 1.5);
    EXPECT_DOUBLE_EQ(x, 0.0);
    EXPECT_DOUBLE_EQ(y, 0.0);
    EXPECT_EQ(subtracting.log, (Log{"apply fit", "invalidate"}));

    // A view without zoom and pan of its own leaves everything.
    ForgetViews();
    ofCt2.hasZoomAndPan = false;
    segment.OnViewZoomPanChanged(frameView);
    EXPECT_TRUE(ofCt5n.log.empty());
    // The zoom from the step before is still there, so a view with nothing to report does not
    // clear what the images have.
    EXPECT_DOUBLE_EQ(zoomAt(8, x, y), 1.5);
}
}
