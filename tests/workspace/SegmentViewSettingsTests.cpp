// A segment's view-setting changes as its image set and its views see them: the slot a preset
// lands in, the fused series' preset over every image, the pan made relative through the view,
// the zoom-and-pan reset that fits views without zoom, the full reset marks, and the change of
// one image's subtraction that redraws nothing.
#include "imagedata/SubtractionMasksGroup.h"
#include "objectmodel/FusionSettings.h"
#include "settings/CachedGetters.h"
#include "objectmodel/ImageReferenceKey.h"
#include "tests/objectmodel/IdentityCorrelation.h"
#include "tests/objectmodel/SeriesDimensionTestStudy.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/SettingsRecordingView.h"
#include "tests/workspace/WorkspaceTestImages.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace viewsettingstest {

using ImageData::ViewSettings;
using ImageData::WindowLevelPreset;
using workspacetest::ImagePtr;
using workspacetest::PresetOfKind;
using workspacetest::SeriesPtr;
using workspacetest::SettingsRecordingView;
using Log = std::vector<std::string>;

// Three images of one series in a column, two views over the first two rows.
class ViewSettingsOfASegment : public ::testing::Test {
protected:
    void SetUp() override
    {
        series = keeper.SeriesOf(workspacetest::AxialStack("view settings", 3, 1.0));
        images = workspacetest::ImagesOf(series);
        // A failed check here keeps the test body from running, so the fixed indices 0 to 2 used
        // below stay within the vector.
        ASSERT_EQ(images.size(), 3u);
        ShowEntries({CImageSet::ITEM(images[0]), CImageSet::ITEM(images[1]), CImageSet::ITEM(images[2])});
    }
    // The position table is rebuilt after the new set is shown, because entries are read back by
    // position. The third image has no view, so a change seen in row 2 cannot have come through
    // one.
    void ShowEntries(const std::vector<CImageSet::ITEM>& entries)
    {
        segment.Show(std::make_unique<CImageSet>(entries), series);
        segment.RebuildPositionTable(-1, false);
        first.shown = images[0];
        second.shown = images[1];
        segment.Place(first, {0, 0});
        segment.Place(second, {0, 1});
        segment.SetGrid({1, 2});
    }
    // Reads what the segment stores for the image in a row, as opposed to what a view was handed;
    // the two can differ in zoom, which is adapted to each view's window.
    ViewSettings EntrySettings(std::int32_t row) const
    {
        ViewSettings settings;
        segment.GetViewSettingsAt(settings, {0, row}, false);
        return settings;
    }

    // Declared first and so destroyed last, after the images and the segment that use its series.
    workspacetest::SeriesKeeper keeper;
    SeriesPtr series;
    std::vector<ImagePtr> images;
    workspacetest::TestSegment segment;
    SettingsRecordingView first;
    SettingsRecordingView second;
};

TEST_F(ViewSettingsOfASegment, APresetGoesToTheSlotOfItsKindAndEveryViewTakesItsSettingsAnew)
{
    enum class Slot { Plain, Subtracted, None };
    struct Case {
        std::int32_t kind;
        Slot slot;
    };
    // Kinds 0, 2 and 4 are plain and 1, 3, 5 and 6 subtracted; kind 6 breaks the odd and even
    // pattern, and 7 and 8 lie outside the known kinds and are stored nowhere.
    const Case cases[] = {{0, Slot::Plain},      {1, Slot::Subtracted}, {2, Slot::Plain},
                          {3, Slot::Subtracted}, {4, Slot::Plain},      {5, Slot::Subtracted},
                          {6, Slot::Subtracted}, {7, Slot::None},       {8, Slot::None}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Clears the preset of the previous case, which could otherwise answer for this one. The
        // logs are emptied afterwards, so they hold nothing but the calls of the change under
        // test.
        segment.ResetWindowLevelOfAll(true, ViewSettings::kAbsent);
        first.Forget();
        second.Forget();
        // The width carries the kind, for example 103 for kind 3, so a preset left from another
        // case would not compare equal.
        const WindowLevelPreset preset = PresetOfKind(c.kind, 100.0 + c.kind);
        segment.SetWindowLevelPreset(preset);

        // The segment's defaults, an image with a view and an image without one must agree.
        for (const ViewSettings& settings : {segment.GetDefaultViewSettings(), EntrySettings(0), EntrySettings(2)}) {
            WindowLevelPreset plain;
            WindowLevelPreset subtracted;
            // The getter's result tells whether the slot is filled, so each preset is checked both
            // for being in its slot and for being absent from the other.
            EXPECT_EQ(settings.GetWindowLevelPreset(ViewSettings::Slot::Plain, plain), c.slot == Slot::Plain);
            EXPECT_EQ(settings.GetWindowLevelPreset(ViewSettings::Slot::Subtracted, subtracted),
                      c.slot == Slot::Subtracted);
            if (c.slot == Slot::Plain) {
                EXPECT_EQ(plain, preset);
            }
            if (c.slot == Slot::Subtracted) {
                EXPECT_EQ(subtracted, preset);
            }
        }
        // Also a kind that stores nothing has every view take its settings and redraw.
        for (SettingsRecordingView* view : {&first, &second}) {
            EXPECT_EQ(view->log, (Log{"apply fit", "invalidate"}));
            ASSERT_EQ(view->applied.size(), 1u);
            WindowLevelPreset shown;
            EXPECT_EQ(view->applied[0].GetWindowLevelPreset(ViewSettings::Slot::Plain, shown), c.slot == Slot::Plain);
        }
    }
}

TEST_F(ViewSettingsOfASegment, EachChangeOfTheTableReachesEveryImageAndEveryView)
{
    struct Case {
        const char* name;
        // Each case pairs a change with a predicate, and the same predicate is then put to the
        // defaults, the entries and the settings handed to the views.
        std::function<void(CSegment&)> change;
        std::function<bool(const ViewSettings&)> holds;
    };
    // Two cases pass or capture this by address, so it must outlive the table.
    const bool background = true;
    const Case cases[] = {
        {"invert", [](CSegment& s) { s.SetInverted(true); },
         [](const ViewSettings& v) {
             bool on = false;
             // The getter returns whether a value is present and writes the value itself to its
             // argument; both have to be true for an inverted image.
             return v.GetInverted(on) && on;
         }},
        {"third preset", [](CSegment& s) { s.SetThirdWindowLevelPreset(PresetOfKind(4, 900.0)); },
         [](const ViewSettings& v) {
             WindowLevelPreset third;
             return v.GetThirdPreset(third) && third.width == 900.0;
         }},
        {"a subtracted third preset stores nothing",
         [](CSegment& s) { s.SetThirdWindowLevelPreset(PresetOfKind(5, 900.0)); },
         [](const ViewSettings& v) {
             WindowLevelPreset third;
             return !v.GetThirdPreset(third);
         }},
        {"fusion parameters",
         [](CSegment& s) {
             ViewSettings::Fusion fusion;
             fusion.first = 7;
             fusion.second = 0.25;
             s.SetFusionParameters(fusion);
         },
         [](const ViewSettings& v) {
             ViewSettings::Fusion fusion;
             return v.GetFusionSettings(fusion) && fusion.first == 7 && fusion.second == 0.25;
         }},
        {"filter", [](CSegment& s) { s.SetImageFilter(0x08, 3); },
         [](const ViewSettings& v) {
             std::uint32_t kind = 0;
             std::int32_t level = 0;
             v.processing.GetFilter(kind, level);
             return v.processingPresent && v.processing.filterSet && kind == 0x08 && level == 3;
         }},
        {"subtraction with its option", [&background](CSegment& s) { s.SetSubtraction(true, &background); },
         [](const ViewSettings& v) {
             // No mask group was passed, so subtraction is on with a null masks pointer while the
             // option's flag is set beside it.
             return v.processing.IsSubtracted() && v.processing.masks == nullptr &&
                    (v.processing.flags & ImageData::ImageProcessingType::kAnatomicBackground) != 0;
         }},
        {"subtraction option alone", [](CSegment& s) { s.SetSubtractionFlag(true); },
         [](const ViewSettings& v) {
             // The option can be set without turning subtraction on: backgroundSet marks it as
             // given, and IsSubtracted stays false.
             return !v.processing.IsSubtracted() && v.processing.backgroundSet &&
                    (v.processing.flags & ImageData::ImageProcessingType::kAnatomicBackground) != 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset keeps a subtraction, which goes on its own.
        segment.ResetAllViewSettings(ViewSettings::kAbsent);
        segment.ClearSubtractionOfAll();
        first.Forget();
        second.Forget();
        c.change(segment);
        EXPECT_TRUE(c.holds(segment.GetDefaultViewSettings()));
        // Row 2 has no view, so it proves that the change is written to the entries themselves.
        for (std::int32_t row = 0; row < 3; ++row)
            EXPECT_TRUE(c.holds(EntrySettings(row))) << row;
        for (const SettingsRecordingView* view : {&first, &second}) {
            // Each view takes the settings once and is redrawn once, also for the third preset
            // that stores nothing.
            EXPECT_EQ(view->log, (Log{"apply fit", "invalidate"}));
            ASSERT_EQ(view->applied.size(), 1u);
            EXPECT_TRUE(c.holds(view->applied[0]));
        }
    }
}

TEST_F(ViewSettingsOfASegment, TheStoredPanIsMadeRelativeThroughTheView)
{
    struct Case {
        const char* name;
        bool throughView;
        bool applyToViews;
        double storedX, storedY;
    };
    // Through the view, the stored pan loses zoom times the view's offset: at zoom 2.0 an x of 30
    // becomes 30 - 2 * kZoomOffsetX. Without a view nothing can be taken off, and 30 and 40 are
    // stored as given.
    const Case cases[] = {
        {"through the view", true, true, 30.0 - 2 * SettingsRecordingView::kZoomOffsetX,
         40.0 - 2 * SettingsRecordingView::kZoomOffsetY},
        {"without a view the pan is kept", false, true, 30.0, 40.0},
        {"the views left alone", true, false, 30.0 - 2 * SettingsRecordingView::kZoomOffsetX,
         40.0 - 2 * SettingsRecordingView::kZoomOffsetY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        first.Forget();
        second.Forget();
        // Half a window scale lets the zoom stored in the entries (2.0) be told from the one
        // handed to this view (2.0 * 0.5 = 1.0).
        second.windowScale = 0.5;
        segment.SetZoomAndPan(c.throughView ? &first : nullptr, 2.0, 30.0, 40.0, true, c.applyToViews, nullptr,
                              nullptr);
        for (std::int32_t row = 0; row < 3; ++row) {
            double zoom = 0.0, x = 0.0, y = 0.0;
            ASSERT_TRUE(EntrySettings(row).GetZoomAndPan(zoom, x, y)) << row;
            EXPECT_DOUBLE_EQ(zoom, 2.0);
            EXPECT_DOUBLE_EQ(x, c.storedX);
            EXPECT_DOUBLE_EQ(y, c.storedY);
        }
        // The entries have changed all the same; applyToViews decides just whether the views are
        // told.
        if (!c.applyToViews) {
            EXPECT_TRUE(first.log.empty());
            EXPECT_TRUE(second.log.empty());
            continue;
        }
        ASSERT_EQ(second.applied.size(), 1u);
        double zoom = 0.0;
        ASSERT_TRUE(second.applied[0].GetZoom(zoom));
        EXPECT_DOUBLE_EQ(zoom, 1.0) << "adapted to the view's window";
    }
}

TEST_F(ViewSettingsOfASegment, AZoomAndPanOfAScopeReachesOnlyItsImages)
{
    workspacetest::SeriesKeeper others;
    const SeriesPtr other = others.SeriesOf(workspacetest::AxialStack("other zoom", 1, 1.0));
    // The segment holds no image of this series, so the scope matches no entry.
    segment.SetZoomAndPan(nullptr, 3.0, 1.0, 2.0, false, true, other.get(), nullptr);
    double zoom = 0.0, x = 0.0, y = 0.0;
    // Entries have a zoom of 1.0 from the start, so the getter succeeds either way and the value
    // is what counts.
    ASSERT_TRUE(EntrySettings(0).GetZoomAndPan(zoom, x, y));
    EXPECT_DOUBLE_EQ(zoom, 1.0) << "another series' zoom stays out";

    segment.SetZoomAndPan(nullptr, 3.0, 1.0, 2.0, false, true, series.get(), nullptr);
    // Row 1 is read this time: a series scope covers each image of the series, not just the first.
    ASSERT_TRUE(EntrySettings(1).GetZoomAndPan(zoom, x, y));
    EXPECT_DOUBLE_EQ(zoom, 3.0);
}

TEST_F(ViewSettingsOfASegment, AZoomAndPanResetFitsTheViewsWhoseImagesHaveNoZoomOfTheirOwn)
{
    // The first image was given zoom and pan when its entry was made, the second was not.
    ViewSettings own;
    // The image's own zoom and pan are part of its entry from the beginning, and a reset returns
    // to them instead of clearing them.
    own.SetZoomAndPan(2.0, 5.0, 6.0);
    ShowEntries({CImageSet::ITEM(images[0], own, 0, false, 0), CImageSet::ITEM(images[1], ViewSettings(), 0, false, 0),
                 CImageSet::ITEM(images[2])});
    // Overwrites the zoom of all entries with 4.0, so that the reset has something to undo; the
    // views are not told.
    segment.SetZoomAndPan(nullptr, 4.0, 1.0, 1.0, false, false, nullptr, nullptr);
    first.windowScale = 0.5;
    first.Forget();
    second.Forget();

    segment.ResetZoomAndPan(true);

    // An image with its own zoom is applied without a fit, since a fit would replace that zoom.
    EXPECT_EQ(first.log, (Log{"apply", "zoom and pan mark off", "invalidate"}));
    ASSERT_EQ(first.applied.size(), 1u);
    double zoom = 0.0, x = 0.0, y = 0.0;
    ASSERT_TRUE(first.applied[0].GetZoomAndPan(zoom, x, y));
    // The own zoom of 2.0 times the scale of 0.5 gives 1.0. Unadapted it would be 2.0, and adapted
    // twice 0.5.
    EXPECT_DOUBLE_EQ(zoom, 1.0) << "the image's zoom adapted once to the view's window";
    EXPECT_DOUBLE_EQ(x, 5.0);
    EXPECT_DOUBLE_EQ(y, 6.0);
    // The reset hands the view nothing beyond zoom and pan, so presets, inversion, processing and
    // alignment are empty and the view keeps what it has.
    EXPECT_TRUE(first.applied[0].IsEmptyFor(ViewSettings::kPresets | ViewSettings::kInverted |
                                            ViewSettings::kProcessing | ViewSettings::kAlignment));

    // Without a zoom of its own the image has nothing to apply, so the view is fitted to its
    // window.
    EXPECT_EQ(second.log, (Log{"fit", "invalidate"}));
    ViewSettings reset = EntrySettings(1);
    // The entry is marked as reset rather than left with the 4.0 set above.
    EXPECT_EQ(reset.zoomState, ViewSettings::kReset);
    EXPECT_EQ(reset.panState, ViewSettings::kReset);
}

TEST_F(ViewSettingsOfASegment, AResetOfViewSettingsBringsBackTheImagesOwnAndMarksEveryViewWithAFullReset)
{
    // Gives the reset two kinds of change to undo, a zoom and an inversion.
    segment.SetZoomAndPan(nullptr, 4.0, 1.0, 1.0, false, false, nullptr, nullptr);
    segment.SetInverted(true);
    first.Forget();
    second.Forget();

    segment.ResetViewSettings();

    for (const SettingsRecordingView* view : {&first, &second}) {
        // The colour maps are dropped and taken anew first.
        EXPECT_EQ(view->log, (Log{"invalidate", "apply fit", "full reset mark on", "invalidate"}));
        ASSERT_EQ(view->applied.size(), 1u);
        double zoom = 0.0;
        EXPECT_TRUE(view->applied[0].GetZoom(zoom));
        EXPECT_DOUBLE_EQ(zoom, 1.0);
        // Starts as true, so the check below passes just when the call writes false.
        bool inverted = true;
        view->applied[0].GetInverted(inverted);
        EXPECT_FALSE(inverted);
    }
    // The defaults carry the mark of a full reset too, not just the entries and views.
    EXPECT_TRUE(segment.GetDefaultViewSettings().resetAll);
}

TEST_F(ViewSettingsOfASegment, AResetOfTheViewSettingsOfASeriesReachesOnlyTheViewsThatShowItsImages)
{
    workspacetest::SeriesKeeper others;
    const SeriesPtr other = others.SeriesOf(workspacetest::AxialStack("other reset", 1, 1.0));
    segment.SetInverted(true);
    // Changes what the view shows and not the segment's set, which still holds the three images of
    // the first series.
    second.shown = workspacetest::ImagesOf(other)[0];
    first.Forget();
    second.Forget();

    segment.ResetViewSettingsOf(series.get(), nullptr);

    EXPECT_EQ(first.log, (Log{"apply fit", "full reset mark on", "invalidate"}));
    EXPECT_TRUE(second.log.empty()) << "shows an image of another series";
    bool inverted = true;
    // Either no inversion stored or one stored as false will do. The getter runs first and may
    // overwrite the variable that is then tested.
    EXPECT_FALSE(EntrySettings(2).GetInverted(inverted) && inverted);

    first.Forget();
    // The second view does show an image of this series, but the set has no entry for it. The
    // entries decide whether a reset takes place, so neither view is touched.
    segment.ResetViewSettingsOf(other.get(), nullptr);
    EXPECT_TRUE(first.log.empty()) << "no entry of that series";
    EXPECT_TRUE(second.log.empty());
}

TEST_F(ViewSettingsOfASegment, TheSubtractionOfOneImageChangesOnlyItsEntryAndRedrawsNoView)
{
    // The frame count of 3 is read back from the entry below, to show that the masks passed in are
    // the ones stored there.
    ImageData::SubtractionMasksGroup group(3);
    const bool background = true;
    first.Forget();
    second.Forget();

    // Unlike the changes made to the whole segment, this one goes to the entry of one image and
    // leaves the views to be updated by other means.
    segment.SetImageSubtraction(images[1], true, &group, &background);

    const ViewSettings changed = EntrySettings(1);
    EXPECT_TRUE(changed.processing.IsSubtracted());
    ASSERT_NE(changed.processing.masks, nullptr);
    EXPECT_EQ(changed.processing.masks->frameCount, 3);
    EXPECT_NE(changed.processing.flags & ImageData::ImageProcessingType::kAnatomicBackground, 0u);
    // The neighbours on both sides and the defaults stay without subtraction, so the change is not
    // spread over the set.
    for (const std::int32_t row : {0, 2})
        EXPECT_FALSE(EntrySettings(row).processing.IsSubtracted()) << row;
    EXPECT_FALSE(segment.GetDefaultViewSettings().processing.IsSubtracted());
    EXPECT_TRUE(first.log.empty());
    EXPECT_TRUE(second.log.empty());

    // An image the set does not hold changes nothing.
    workspacetest::SeriesKeeper others;
    const SeriesPtr other = others.SeriesOf(workspacetest::AxialStack("other subtraction", 1, 1.0));
    // Row 0 stands for the set here: an image that is not found must not fall back to the first
    // entry.
    segment.SetImageSubtraction(workspacetest::ImagesOf(other)[0], true, &group, nullptr);
    EXPECT_FALSE(EntrySettings(0).processing.IsSubtracted());

    // The answer is true for an image that has an entry, and false for a foreign image or a null
    // one.
    EXPECT_TRUE(segment.HasImageViewSettings(images[1]));
    EXPECT_FALSE(segment.HasImageViewSettings(workspacetest::ImagesOf(other)[0]));
    EXPECT_FALSE(segment.HasImageViewSettings(nullptr));
}

TEST_F(ViewSettingsOfASegment, AnOrientationReachesEveryImageAndEveryView)
{
    first.Forget();
    second.Forget();
    segment.SetOrientation(2);
    // orientationSet tells that an orientation was given, and it must be on in the row without a
    // view as well.
    for (std::int32_t row = 0; row < 3; ++row)
        EXPECT_TRUE(EntrySettings(row).processing.orientationSet) << row;
    for (const SettingsRecordingView* view : {&first, &second})
        EXPECT_EQ(view->log, (Log{"apply fit", "invalidate"}));
}

// A primary that records the zoom-and-pan calls its secondaries hand it.
class RecordingPrimary : public workspacetest::TestSegment {
public:
    // Records the call without passing it to the base class, so the primary's own settings do not
    // change. Flags appear as words when they are set, and a series or a study both count as a
    // scope.
    void SetZoomAndPan(ISegmentView* view, double zoom, double panX, double panY, bool forwardToPrimary,
                       bool applyToViews, const odm::Series* series, const odm::IStudy* study) override
    {
        calls.push_back("zoom " + std::to_string(zoom) + " " + std::to_string(panX) + " " + std::to_string(panY) +
                        (view != nullptr ? " view" : "") + (forwardToPrimary ? " forward" : "") +
                        (applyToViews ? " apply" : "") + (series != nullptr || study != nullptr ? " scope" : ""));
    }
    void ResetZoomAndPan(bool forwardToPrimary) override
    {
        calls.push_back(std::string("reset zoom") + (forwardToPrimary ? " forward" : ""));
    }
    std::vector<std::string> calls;
};

TEST_F(ViewSettingsOfASegment, ASynchronisedSecondaryHandsZoomAndPanToItsPrimary)
{
    // Zoom and pan are handed on only while this setting is enabled, so the test stops here if it
    // is off.
    ASSERT_TRUE(Settings::GetEnableSyncSequenceZoomPan());
    RecordingPrimary primary;
    // The automatic link is what makes the secondary count as synchronised, which the next check
    // confirms before any call is handed on.
    segment.Follow(primary, true);
    ASSERT_TRUE(segment.IsSynchronised());
    first.Forget();

    // The call asks for forwarding, leaves the views alone and has a series scope. The primary
    // receives it changed: no forwarding flag, the views to be updated and no scope, while the
    // view itself is passed along.
    segment.SetZoomAndPan(&first, 2.0, 30.0, 40.0, true, false, series.get(), nullptr);
    segment.ResetZoomAndPan(true);
    // The numbers are built with to_string as in the recorder, so both sides have the same
    // decimals, such as 2.000000.
    EXPECT_EQ(primary.calls, (std::vector<std::string>{"zoom " + std::to_string(2.0) + " " + std::to_string(30.0) +
                                                           " " + std::to_string(40.0) + " view apply",
                                                       "reset zoom"}));
    double zoom = 0.0, x = 0.0, y = 0.0;
    // Handing the call on replaces the local change: the entry keeps zoom 1.0 and no view is told.
    ASSERT_TRUE(EntrySettings(0).GetZoomAndPan(zoom, x, y));
    EXPECT_DOUBLE_EQ(zoom, 1.0) << "the secondary keeps its own";
    EXPECT_TRUE(first.log.empty());

    // Without forwarding the secondary takes them itself.
    primary.calls.clear();
    segment.SetZoomAndPan(nullptr, 2.0, 30.0, 40.0, false, true, nullptr, nullptr);
    EXPECT_TRUE(primary.calls.empty());
    ASSERT_TRUE(EntrySettings(0).GetZoomAndPan(zoom, x, y));
    EXPECT_DOUBLE_EQ(zoom, 2.0);

    // A reset of every view setting resets the primary's zoom and pan too, and its own.
    segment.ResetViewSettings();
    // The primary's reset arrives without the forwarding flag, so it does not travel further. The
    // secondary's own zoom goes from 2.0 back to 1.0.
    EXPECT_EQ(primary.calls, (std::vector<std::string>{"reset zoom"}));
    ASSERT_TRUE(EntrySettings(0).GetZoomAndPan(zoom, x, y));
    EXPECT_DOUBLE_EQ(zoom, 1.0);
}

// ------------------------------------------------------------------ an image that refers to a series

// Two images of one series and, in another series of the same study, a derived image that refers
// to the first of them: a reset of the first series reaches the derived image's entry and so its
// view too.
TEST(ResetsOfASeries, ReachTheViewsOfTheImagesThatReferToIt)
{
    // Both series are created through one study, which is what lets the derived image find the
    // series it refers to.
    dimensiontest::StudySeries study;
    const SeriesPtr base = study.AddSeries();
    const SeriesPtr derivedSeries = study.AddSeries();
    const auto b0 = seriesstandin::MakeImage(workspacetest::Axial(workspacetest::Uid("refers", 1), 1, 0.0));
    const auto b1 = seriesstandin::MakeImage(workspacetest::Axial(workspacetest::Uid("refers", 2), 2, 1.0));
    dimensiontest::AddAll(base, {b0, b1});
    const auto derived = seriesstandin::MakeImage(workspacetest::Axial(workspacetest::Uid("refers", 3), 1, 2.0));
    derived->AddReferencedInstance({seriesstandin::kCtImageStorage, b0->GetInstanceKey().uid, -1});
    dimensiontest::AddAll(derivedSeries, {derived});
    // The rest of the test depends on this reference being resolved; without it the derived image
    // would simply belong to another series.
    ASSERT_EQ(derived->GetReferencedSeries(), base);

    workspacetest::TestSegment segment;
    const ImagePtr images[] = {seriesstandin::AsImage(b0), seriesstandin::AsImage(b1), seriesstandin::AsImage(derived)};
    segment.Show(std::make_unique<CImageSet>(std::vector<CImageSet::ITEM>{
                     CImageSet::ITEM(images[0]), CImageSet::ITEM(images[1]), CImageSet::ITEM(images[2])}),
                 base);
    segment.RebuildPositionTable(-1, false);
    SettingsRecordingView ofBase;
    SettingsRecordingView ofDerived;
    // This view shows the second base image, which nothing refers to; it is reached as a member of
    // the series, and the other view through the reference.
    ofBase.shown = images[1];
    ofDerived.shown = images[2];
    segment.Place(ofBase, {0, 0});
    segment.Place(ofDerived, {0, 1});
    segment.SetGrid({1, 2});
    // The entry is found by comparing images row by row, so the test does not depend on the order
    // in which the position table arranges the two series.
    const auto settingsOf = [&segment](const ImagePtr& image) {
        ViewSettings settings;
        for (std::int32_t row = 0; row < 3; ++row)
            if (segment.GetImageAtPosition({0, row}) == image)
                segment.GetViewSettingsAt(settings, {0, row}, false);
        return settings;
    };

    // change moves the setting away from its reset state, and reset must bring it back for the
    // entries of the base series and of the image that refers to it.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<void()> reset;
        std::function<bool(const ViewSettings&)> isReset;
        Log log;
    };
    const Case cases[] = {
        {"window/level", [&segment] { segment.SetWindowLevelPreset(PresetOfKind(WindowLevelPreset::kKindUser)); },
         [&segment, &base] { segment.ResetWindowLevel(base.get(), nullptr); },
         [](const ViewSettings& v) { return v.presetPlainState == ViewSettings::kReset; },
         Log{"default window/level", "invalidate"}},
        {"view settings", [&segment] { segment.SetInverted(true); },
         [&segment, &base] { segment.ResetViewSettingsOf(base.get(), nullptr); },
         [](const ViewSettings& v) { return v.invertedState == ViewSettings::kReset; },
         Log{"apply fit", "full reset mark on", "invalidate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // Makes sure that the change took effect on the derived image, since a state that was
        // already reset would prove nothing.
        ASSERT_FALSE(c.isReset(settingsOf(images[2])));
        ofBase.Forget();
        ofDerived.Forget();

        c.reset();

        EXPECT_TRUE(c.isReset(settingsOf(images[2])));
        EXPECT_TRUE(c.isReset(settingsOf(images[1])));
        // The calls differ by the kind of reset: window/level asks the view for its default, while
        // the full one applies settings with a fit and sets the mark. Both views must log the
        // same.
        EXPECT_EQ(ofBase.log, c.log);
        EXPECT_EQ(ofDerived.log, c.log) << "the derived image's entry was reset";
    }
}

// ------------------------------------------------------------------ presets with a fused series

// A segment whose fusion description fuses a chosen series over what it shows.
class FusedSegment : public workspacetest::TestSegment {
public:
    // Returns the member the test fills in, so a series pair can be fused without going through
    // the segment's own description.
    FusionSettings GetFusionSettings() const override { return fusion; }
    FusionSettings fusion;
};

class PresetsWithAFusedSeries : public workspacetest::SegmentImportFixture {};

TEST_F(PresetsWithAFusedSeries, TheFusedSeriesPresetGoesToEveryImageWhenTheScopeCoversIt)
{
    const SeriesPtr ct5n = ImportCT5N();
    const SeriesPtr ct2 = ImportCT2();
    ASSERT_TRUE(ct5n && ct2);
    // The two series must lie in different studies, or a study scope could not tell the shown
    // series from the fused one.
    ASSERT_NE(ct5n->GetStudy(), ct2->GetStudy());
    FusedSegment segment;
    segment.Fill(ct5n);
    segment.RebuildPositionTable(-1, false);
    segment.fusion.SetSeriesPair({ct5n, {}}, {ct2, {}},
                                 correlationtest::Correlate(ct5n->GetSeriesUID(), ct2->GetSeriesUID()));
    // Confirms that the pair was accepted with its correlation; the third slot is filled on behalf
    // of this series.
    ASSERT_EQ(segment.fusion.GetFusedSeries().series, ct2);
    SettingsRecordingView view;
    segment.Place(view, {0, 0});
    segment.SetGrid({1, 1});

    struct Case {
        const char* name;
        const odm::Series* series;
        const odm::IStudy* study;
        bool plainInImages; // the preset itself reaches CT5N's images
        bool third;         // the fused series' preset reaches every image
    };
    // A null scope covers everything. When both are given the study decides: with the fused series
    // and the shown series' study, the preset goes to the shown images and the third slot stays
    // empty.
    const Case cases[] = {
        {"the whole set", nullptr, nullptr, true, true},
        {"the fused series", ct2.get(), nullptr, false, true},
        {"the fused series' study", nullptr, ct2->GetStudy().get(), false, true},
        {"the shown series", ct5n.get(), nullptr, true, false},
        {"the shown series' study", nullptr, ct5n->GetStudy().get(), true, false},
        {"the study wins over the series", ct2.get(), ct5n->GetStudy().get(), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the preset slots of the previous case, so that an expected absence is not hidden
        // by an older value.
        segment.ResetWindowLevelOfAll(true, ViewSettings::kAbsent);
        view.Forget();
        const WindowLevelPreset preset = PresetOfKind(WindowLevelPreset::kKindUser, 1234.0);
        // Only the first preset is given; the second one and its scope are null.
        segment.ApplyWindowLevelPresets(&preset, c.series, c.study, nullptr, nullptr, nullptr);

        ViewSettings entry;
        // Row 3 has no view, as the single one stands in row 0, so the entry was reached through
        // the set.
        segment.GetViewSettingsAt(entry, {0, 3}, false);
        WindowLevelPreset found;
        EXPECT_EQ(entry.GetWindowLevelPreset(ViewSettings::Slot::Plain, found), c.plainInImages);
        // The same variable is filled again here, so the comparison below sees the third preset
        // and not the plain one.
        EXPECT_EQ(entry.GetThirdPreset(found), c.third);
        if (c.third) {
            EXPECT_EQ(found, preset);
        }
        EXPECT_EQ(segment.GetDefaultViewSettings().GetThirdPreset(found), c.third);
        // The view takes its settings in all six cases, also when the scope covers just the fused
        // series.
        EXPECT_EQ(view.log, (Log{"apply fit", "invalidate"}));
    }

    // Two presets, each with its own scope: only the second covers the fused series.
    segment.ResetWindowLevelOfAll(true, ViewSettings::kAbsent);
    const WindowLevelPreset plain = PresetOfKind(WindowLevelPreset::kKindUser, 500.0);
    const WindowLevelPreset subtracted = PresetOfKind(WindowLevelPreset::kKindUserSubtracted, 600.0);
    view.Forget();
    // The plain preset covers the shown images but not the fused series. The subtracted one covers
    // the fused series but no shown image, so the subtracted slot of the entry stays empty as
    // well.
    segment.ApplyWindowLevelPresets(&plain, ct5n.get(), nullptr, &subtracted, ct2.get(), nullptr);
    ViewSettings entry;
    segment.GetViewSettingsAt(entry, {0, 0}, false);
    WindowLevelPreset found;
    EXPECT_TRUE(entry.GetWindowLevelPreset(ViewSettings::Slot::Plain, found));
    EXPECT_FALSE(entry.GetWindowLevelPreset(ViewSettings::Slot::Subtracted, found));
    EXPECT_FALSE(entry.GetThirdPreset(found)) << "a subtracted preset has no third slot";
    EXPECT_EQ(view.log, (Log{"apply fit", "invalidate"})) << "the views take their settings once";
}

}
