// The fusion segment's own operations over CT5N (base), CT2 (fused, another study) and CT2N
// (third, CT5N's study) imported through the study model: which series and studies it holds,
// its fusion parameters handed to every fusion view, the view update with and without a valid
// registration, the fused and third series taken from a record, images and studies that leave,
// changed registrations, and the fusion tools page told once after an update through the real
// notification manager.
#include "app/notify/CNotificationTarget.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ToolsPanel.h"
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/FusionRegion.h"
#include "objectmodel/FusionSettings.h"
#include "platform/mfc/core/CWnd.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/objectmodel/IdentityCorrelation.h"
#include "tests/workspace/FusionImportFixture.h"
#include "tests/workspace/ListedRegistrations.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/ThreadFrame.h"
#include "workspace/segments/CSegment_Fusion_Image.h"
#include "workspace/segments/IFusionView.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fusionsegmenttest {

using workspacetest::FusionAnswerServices;
using workspacetest::ImagePtr;
using workspacetest::ListedRegistrations;
using workspacetest::SeriesPtr;
using CorrelationPtr = FusionSettings::CorrelationPtr;

// ---------------------------------------------------------------------------- stand-ins

// A fusion image view that keeps the record it is given (unless told not to) and logs every
// fusion call the segment makes.
class FusionView : public workspacetest::StandInView, public IFusionView {
public:
    FusionView() { kind = frames::ToKind(frames::ViewType::FusionImage); }

    const FusionSettings& GetFusionSettings() const override { return record; }
    ImagePtr GetFusedImage() const override { return fusedImage; }
    bool HasCorrelationWithSeriesOf(const ImagePtr&) const override { return false; }

    // The log tells a real record from one that names no fused series: Record(false) logs
    // "record", while a default FusionSettings logs "default record". The callback runs after the
    // log entry and before the record is stored, so during it the view still holds its previous
    // record. The callback must not delete this view, since its members are read afterwards.
    void ApplyFusionSettings(const FusionSettings& settings) override
    {
        log.push_back(settings.GetFusedSeries().series ? "record" : "default record");
        if (onApply)
            onApply();
        // A view that does not keep the record goes on answering its old one from
        // GetFusionSettings. This is how a test gets a view that was given a valid record but
        // holds none itself.
        if (keepsRecord)
            record = settings;
    }
    // The two layer calls are logged without their settings and leave the view's own record as it
    // was, so tests check the order and number of these calls and read the series from the
    // segment's record.
    void ApplyFusedLayer(const FusionSettings&) override { log.emplace_back("fused layer"); }
    void ApplyThirdLayer(const FusionSettings&) override { log.emplace_back("third layer"); }
    // Mode, translucency, region option and the value ranges are logged but not stored. Display
    // type, region and the region editing flag below are also written to the view's record,
    // because the tests expect the segment to skip a view whose record already has the wanted
    // value.
    void SetFusionMode(std::int32_t mode) override { log.push_back("mode " + std::to_string(mode)); }
    void SetFusionDisplayType(std::int32_t type) override
    {
        log.push_back("display type " + std::to_string(type));
        record.SetDisplayType(type);
    }
    void SetFusionTranslucency(std::int32_t percent) override
    {
        log.push_back("translucency " + std::to_string(percent));
    }
    void SetFusionRegion(const FusionRegion& region) override
    {
        log.emplace_back("region");
        record.ApplyRegion(region);
    }
    void SetFusionRegionOption(std::int32_t option) override
    {
        log.push_back("region option " + std::to_string(option));
    }
    void SetFusedValueRange(std::int32_t minimum, std::int32_t maximum) override
    {
        log.push_back("fused range " + std::to_string(minimum) + " " + std::to_string(maximum));
    }
    void SetBaseValueRange(std::int32_t minimum, std::int32_t maximum) override
    {
        log.push_back("base range " + std::to_string(minimum) + " " + std::to_string(maximum));
    }
    void ToggleTrackerOption() override
    {
        // The call flips the flag and carries no target value. A view that already has the wanted
        // state would lose it if it were toggled, which is why the log must show that such a view
        // was left alone.
        log.emplace_back("toggle tracker");
        record.SetRegionEditing(!record.IsRegionEditing());
    }
    // The correlation to the third series comes first and the one from base to fused second. Both
    // have the same type, so swapped arguments would compile; keeping them in separate fields lets
    // a test notice the swap.
    void SetCorrelations(const CorrelationPtr& fusedToThird, const CorrelationPtr& baseToFused) override
    {
        log.emplace_back("correlations");
        givenThird = fusedToThird;
        givenFused = baseToFused;
    }
    bool IsFusedImageShown() const override { return fusedShown; }

    FusionSettings record;
    ImagePtr fusedImage;
    bool fusedShown = true;
    bool keepsRecord = true;
    std::function<void()> onApply;
    std::vector<std::string> log;
    CorrelationPtr givenThird;
    CorrelationPtr givenFused;
};

// The fusion segment with the resets of the third preset counted.
class CountingFusionSegment : public CSegment_Fusion_Image {
public:
    // The count goes up and then the real reset runs, so the segment behaves as it does without
    // the counter. Being an override, it also counts the resets that the segment's own operations
    // start.
    void ResetThirdPresetOfAll(std::int32_t state) override
    {
        ++thirdPresetResets;
        CSegment_Fusion_Image::ResetThirdPresetOfAll(state);
    }
    // Writes the position straight into the segment: no view is updated and no range is checked
    // here, so the caller must pass a position that makes sense for the series shown.
    void SetScroll(PackedPosition position) { m_scrollPosition = position; }
    void InvertBaseColorMap() { m_baseColorMap.inverted = true; }
    bool IsBaseColorMapInverted() const { return m_baseColorMap.inverted; }
    int thirdPresetResets = 0;
};

// A 2D-like segment whose base colour map is inverted.
class InvertedMapSegment : public workspacetest::TestSegment {
public:
    // The flag is set on construction so that a segment copying from this one has an inverted map
    // it could wrongly take over.
    InvertedMapSegment() { m_baseColorMap.inverted = true; }
};

// ---------------------------------------------------------------------------- fixture

class FusionSegment : public workspacetest::FusionImportFixture {
protected:
    void SetUp() override
    {
        // A failed ASSERT in the base SetUp returns from that function alone. Without the check
        // that follows, the set-up would go on with series that were not imported.
        FusionImportFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (FusionView* view : {&first, &second}) {
            view->pane = &pane;
            view->segment = &segment;
            pane.views.push_back(view);
        }
        // The panes are given once the pane lists both views with their links set. A test that
        // adds a view to the pane later has to call SetPanes again.
        segment.SetPanes({&pane});
    }
    // The segment shows `shown` with the record; every log is emptied afterwards.
    void Show(const FusionSettings& record, const SeriesPtr& shown = nullptr)
    {
        // The series shown and the record's base series can differ: Show(Record(false), ct2n)
        // displays CT2N while the record names CT5N and CT2. Without a second argument CT5N is
        // shown.
        segment.SetImageSelection(ImageSelection(shown ? shown : ct5n), false, nullptr, {0, 0}, &record, false, 0, -1.0,
                                  false);
        ClearLogs();
    }
    // Logs, redraw counts and the count of resets go back to empty or zero. The views' records,
    // images, flags and callbacks stay, so a test that depends on them sets them itself.
    void ClearLogs()
    {
        for (FusionView* view : {&first, &second}) {
            view->log.clear();
            view->invalidations = 0;
        }
        segment.thirdPresetResets = 0;
    }
    // The series must have at least one image, since front() on an empty list is undefined.
    ImagePtr FirstImageOf(const SeriesPtr& series) const { return workspacetest::ImagesOf(series).front(); }

    // Members are destroyed in reverse order: the segment first, then the pane, then the views.
    // The pane and the segment refer to the views by address, so the views have to be declared
    // before them.
    FusionView first;
    FusionView second;
    workspacetest::StandInPane pane; // outlives the segment
    CountingFusionSegment segment;
};

using StringList = std::vector<std::string>;

// A region whose corners coincide: the default of the display type.
const FusionRegion kEmptyFusionRegion(0.5, 0.5, 0.5, 0.5);

// ---------------------------------------------------------------------------- content

TEST_F(FusionSegment, HoldsExactlyTheRecordsSeriesAndTheStudiesOfItsImagesAndOfTheFusedAndThirdSeries)
{
    // The image set shows CT2N, which the record does not name.
    Show(Record(false), ct2n);
    ASSERT_EQ(segment.GetSeries(), ct2n);
    // CT2N is the displayed series but has no place in the record, so the answer must come from
    // the record and not from the image set.
    EXPECT_FALSE(segment.ContainsSeries(ct2n.get()));
    EXPECT_TRUE(segment.ContainsSeries(ct5n.get()));
    EXPECT_TRUE(segment.ContainsSeries(ct2.get()));
    // This record has no third series, so a bare pointer comparison with that empty slot would
    // match null. A null series must still be answered with false.
    EXPECT_FALSE(segment.ContainsSeries(nullptr));

    Show(Record(true));
    EXPECT_TRUE(segment.ContainsSeries(ct2n.get()));
    // CT5N and CT2N share this study, so it is found both through the displayed images and through
    // the third series.
    EXPECT_TRUE(segment.ContainsStudy(ct5n->GetStudyInstanceUID()));
    // Only the fused series is of CT2's study.
    EXPECT_TRUE(segment.ContainsStudy(ct2->GetStudyInstanceUID()));
    EXPECT_FALSE(segment.ContainsStudy("1.2.826.0.1.3680043.10.543.141.9"));

    // The index names the slot of the record: 0 is the base series, 1 the fused series and 2 the
    // third series.
    EXPECT_EQ(segment.GetImageSelection(0).series, ct5n);
    EXPECT_EQ(segment.GetImageSelection(1).series, ct2);
    EXPECT_EQ(segment.GetImageSelection(2).series, ct2n);
}

TEST_F(FusionSegment, ASelectionWithoutFusionSettingsChangesNothing)
{
    Show(Record(false));
    // The null among the arguments is the fusion record that Show otherwise passes. Without it
    // even the new series CT2N is not taken, and the log, emptied by Show, proves that the first
    // view was given nothing.
    segment.SetImageSelection(ImageSelection(ct2n), true, nullptr, {0, 0}, nullptr, false, 0, -1.0, false);
    EXPECT_EQ(segment.GetSeries(), ct5n);
    EXPECT_EQ(segment.GetFusionSettings().GetFusedSeries().series, ct2);
    EXPECT_TRUE(first.log.empty());
}

TEST_F(FusionSegment, MakesItsViewsFromItsRecord)
{
    Show(Record(false));
    FusionView made;
    services->made = &made;
    EXPECT_EQ(segment.CreateView(pane, 0), &made);
    // The optional is empty until the services are asked for a fusion view, so this line proves
    // the request was made and also guards the dereferences below.
    ASSERT_TRUE(services->madeFrom);
    EXPECT_EQ(services->madeFrom->GetFusedSeries().series, ct2);
    EXPECT_TRUE(services->madeFrom->IsCorrelationValid());
}

TEST_F(FusionSegment, TakingOverASegmentWithoutAValidFusionDropsTheColourMaps)
{
    const FusionSettings record = Record(true);
    CountingFusionSegment fusion;
    fusion.SetImageSelection(ImageSelection(ct5n), false, nullptr, {0, 0}, &record, false, 0, -1.0, false);
    // The map is inverted on the source after its selection is set. The copy's map is not touched
    // by the test, so it can be inverted there only through CopyFrom.
    fusion.InvertBaseColorMap();
    CountingFusionSegment fromFusion;
    fromFusion.CopyFrom(fusion, false);
    EXPECT_EQ(fromFusion.GetFusionSettings().GetThirdSeries().series, ct2n);
    EXPECT_TRUE(fromFusion.GetFusionSettings().IsCorrelationValid());
    EXPECT_TRUE(fromFusion.IsBaseColorMapInverted());

    // This source has an inverted map as well but no valid fusion. The copy must end with a map
    // that is not inverted, so the result depends on the fusion and not on the flag alone.
    const InvertedMapSegment plain;
    CountingFusionSegment fromPlain;
    fromPlain.CopyFrom(plain, false);
    EXPECT_FALSE(fromPlain.GetFusionSettings().IsCorrelationValid());
    EXPECT_FALSE(fromPlain.IsBaseColorMapInverted());
}

// ---------------------------------------------------------------------------- fusion parameters

TEST_F(FusionSegment, EachParameterGoesIntoTheRecordAndToEveryFusionViewWithARedraw)
{
    // Each case drives the segment with `set`, checks the segment's record with `stored`, and
    // names in `call` the exact text that both views must log.
    struct Case {
        const char* name;
        std::function<void(CSegment&)> set;
        std::function<bool(const FusionSettings&)> stored;
        std::string call;
    };
    const std::vector<Case> cases = {
        {"translucency", [](CSegment& s) { s.SetFusionTranslucency(55); },
         [](const FusionSettings& r) { return r.GetTranslucency() == 55; }, "translucency 55"},
        {"mode", [](CSegment& s) { s.SetFusionMode(2); },
         [](const FusionSettings& r) { return r.GetFusionMethod() == 2; }, "mode 2"},
        {"fused range", [](CSegment& s) { s.SetFusedValueRange(-100, 900); },
         [](const FusionSettings& r) { return r.GetFusedValueRange() == std::make_pair(-100, 900); },
         "fused range -100 900"},
        {"base range (the record's second range)", [](CSegment& s) { s.SetBaseValueRange(3, 40); },
         [](const FusionSettings& r) { return r.GetThirdValueRange() == std::make_pair(3, 40); }, "base range 3 40"},
        {"region option", [](CSegment& s) { s.SetFusionRegionOption(1); },
         [](const FusionSettings& r) { return r.GetAlternateSide(); }, "region option 1"},
    };
    Show(Record(false));
    for (const Case& c : cases) {
        // The segment is the same for all cases and keeps the values of earlier ones. Logs and
        // redraw counts must start empty each time, or the second case would see two calls and two
        // redraws.
        ClearLogs();
        c.set(segment);
        EXPECT_TRUE(c.stored(segment.GetFusionSettings())) << c.name;
        for (FusionView* view : {&first, &second}) {
            // The whole log is compared, so a second call or a call of another kind fails the case
            // just as a missing one does.
            EXPECT_EQ(view->log, StringList{c.call}) << c.name;
            EXPECT_EQ(view->invalidations, 1) << c.name;
        }
    }
}

TEST_F(FusionSegment, TheWholeViewTypeClearsTheTrackerOptionAlsoWithAnEmptyRegion)
{
    Show(Record(false));
    segment.SetFusionTrackerOption(1);
    ASSERT_TRUE(segment.GetFusionSettings().IsRegionEditing());
    // The region passed in has coinciding corners, which might suggest there is nothing to apply.
    // The type change must take effect all the same: editing goes off and the record holds a
    // default-constructed region.
    segment.SetFusionDisplayType(FusionSettings::kTypeWholeView, kEmptyFusionRegion, 0);
    const FusionSettings record = segment.GetFusionSettings();
    EXPECT_FALSE(record.IsRegionEditing());
    EXPECT_EQ(record.GetDisplayType(), FusionSettings::kTypeWholeView);
    EXPECT_EQ(record.GetRegion(), FusionRegion());
}

TEST_F(FusionSegment, ARegionAViewAlreadyHasLeavesThatViewAlone)
{
    Show(Record(false));
    const FusionRegion region(0.25, 0.0, 1.0, 1.0);
    // The first view is given in advance the type and the region that the segment will set, so it
    // has nothing left to take over. The second view keeps its own values and serves as the
    // contrast.
    first.record.SetDisplayType(FusionSettings::kTypeVertical);
    first.record.ApplyRegion(region);
    segment.SetFusionDisplayType(FusionSettings::kTypeVertical, kEmptyFusionRegion, 0);
    // The display type just set was itself sent to views of another type. Those calls are cleared
    // so that the logs show the region step alone.
    ClearLogs();

    segment.SetFusionRegion(region.x0, region.y0, region.x1, region.y1);
    EXPECT_EQ(segment.GetFusionSettings().GetRegion(), region);
    EXPECT_TRUE(first.log.empty());
    EXPECT_EQ(first.invalidations, 0);
    EXPECT_EQ(second.log, StringList{"region"});
    EXPECT_EQ(second.record.GetRegion(), region);
}

TEST_F(FusionSegment, ADisplayTypeReachesOnlyViewsOfAnotherType)
{
    Show(Record(false));
    first.record.SetDisplayType(FusionSettings::kTypeHorizontal);
    second.record.SetDisplayType(FusionSettings::kTypeRectangle);
    // The first view already has the horizontal type and is passed over completely, even for the
    // new region option 1. The second has the rectangle type and gets type, region and option in
    // that order. As the region passed is empty, it receives the horizontal type's default region.
    segment.SetFusionDisplayType(FusionSettings::kTypeHorizontal, kEmptyFusionRegion, 1);
    EXPECT_TRUE(first.log.empty());
    EXPECT_EQ(second.log, (StringList{"display type 2", "region", "region option 1"}));
    EXPECT_EQ(second.record.GetRegion(), MakeFusionRegion(FusionSettings::kTypeHorizontal));
    EXPECT_TRUE(segment.GetFusionSettings().GetAlternateSide());
}

TEST_F(FusionSegment, TypeZeroGivesTheViewsTheTypeOfTheSeriesModalities)
{
    Show(Record(false));
    segment.SetFusionDisplayType(FusionSettings::kTypeNotChosen, kEmptyFusionRegion, 0);
    // The type is read back from the segment instead of being written out here, so the test does
    // not depend on which type the settings give for two CT series. It requires that the choice is
    // made before the views are told.
    const std::int32_t chosen = segment.GetFusionSettings().GetDisplayType();
    ASSERT_NE(chosen, FusionSettings::kTypeNotChosen);
    for (const FusionView* view : {&first, &second}) {
        ASSERT_FALSE(view->log.empty());
        EXPECT_EQ(view->log.front(), "display type " + std::to_string(chosen));
        EXPECT_EQ(view->record.GetDisplayType(), chosen);
    }
}

TEST_F(FusionSegment, TheTrackerOptionIsToggledOnlyInViewsThatShowACellAndDiffer)
{
    Show(Record(false));
    // The second view is already editing its region. Option 1 therefore toggles the first view
    // only; toggling the second would switch its editing off.
    second.record.SetRegionEditing(true);
    segment.SetFusionTrackerOption(1);
    EXPECT_TRUE(segment.GetFusionSettings().IsRegionEditing());
    EXPECT_EQ(first.log, StringList{"toggle tracker"});
    EXPECT_TRUE(second.log.empty());

    // Scrolled to CT5N's last image: the second view stands past the end and keeps its tracker.
    segment.SetScroll({0, 4});
    // CT5N has five images, rows 0 to 4. With the scroll at row 4 the first view shows the last
    // one and the second would need row 5, so it has no position.
    ASSERT_TRUE(segment.GetViewPosition(&second).IsNone());
    ClearLogs();
    // The second view is still editing and so differs from option 0. Its missing position is the
    // one thing that keeps it from being toggled.
    segment.SetFusionTrackerOption(0);
    EXPECT_EQ(first.log, StringList{"toggle tracker"});
    EXPECT_TRUE(second.log.empty());
}

// ---------------------------------------------------------------------------- view update

TEST_F(FusionSegment, AViewIsUpdatedOnlyWithAValidRegistrationAndLosesAFusionItHasNoFusedImageFor)
{
    struct Case {
        const char* name;
        bool validRecord;
        bool hasFusedImage;
        bool keepsRecord;
        StringList expected;
    };
    // In the third case the view takes the record, finds no fused image and still holds a valid
    // fusion, so a default record follows to end it. In the fourth the view did not keep the
    // record, its own has no valid fusion, and the second call is not needed.
    const std::vector<Case> cases = {
        {"no valid registration", false, true, true, {}},
        {"with a fused image", true, true, true, {"record"}},
        {"without a fused image", true, false, true, {"record", "default record"}},
        {"without a fused image and no valid record of its own", true, false, false, {"record"}},
    };
    for (const Case& c : cases) {
        Show(c.validRecord ? Record(false) : FusionSettings());
        first.fusedImage = c.hasFusedImage ? FirstImageOf(ct2) : nullptr;
        // These fields are set after Show, because setting the selection can itself hand the view
        // a record. The view's record is emptied so that a fusion left by the previous case does
        // not count as its own.
        first.keepsRecord = c.keepsRecord;
        first.record = FusionSettings();
        segment.UpdateView(first, false);
        EXPECT_EQ(first.log, c.expected) << c.name;
    }
}

// ---------------------------------------------------------------------------- series from a record

TEST_F(FusionSegment, ANewFusedSeriesResetsTheThirdPresetsAndReachesTheViewsThatShowAFusedImage)
{
    // A record with a base series and an empty fused slot, used below to take the fusion away.
    FusionSettings onlyBase;
    onlyBase.SetSeriesPair({ct5n, {}}, {}, nullptr);
    Show(Record(false));
    first.fusedImage = FirstImageOf(ct2);

    // The same fused series: no reset; the third series is new.
    EXPECT_TRUE(segment.SetFusedSeriesFrom(Record(true)));
    // CT2 is the fused series before and after, so the third presets stay. Both layers are still
    // sent to the first view, while the second has no fused image and hears nothing.
    EXPECT_EQ(segment.thirdPresetResets, 0);
    EXPECT_EQ(first.log, (StringList{"fused layer", "third layer"}));
    EXPECT_TRUE(second.log.empty());
    EXPECT_EQ(segment.GetFusionSettings().GetThirdSeries().series, ct2n);
    EXPECT_EQ(segment.GetFusionSettings().GetThirdCorrelation(), fusedToThird);

    // No fused series any more: the third goes with it.
    ClearLogs();
    EXPECT_TRUE(segment.SetFusedSeriesFrom(onlyBase));
    // The fused series changes from CT2 to none, which counts as a new one: one reset. The first
    // view is told because the test left its fused image in place.
    EXPECT_EQ(segment.thirdPresetResets, 1);
    EXPECT_EQ(first.log, (StringList{"fused layer", "third layer"}));
    EXPECT_FALSE(segment.GetFusionSettings().GetFusedSeries().series);
    EXPECT_FALSE(segment.GetFusionSettings().GetThirdSeries().series);
}

TEST_F(FusionSegment, ATakenThirdSeriesResetsTheThirdPresetsAndReachesTheViewsThatShowAFusedImage)
{
    Show(Record(false));
    second.fusedImage = FirstImageOf(ct2);
    EXPECT_TRUE(segment.SetThirdSeriesFrom(Record(true)));
    EXPECT_EQ(segment.GetFusionSettings().GetThirdSeries().series, ct2n);
    // Taking CT2N through this method resets the third presets once, whereas SetFusedSeriesFrom
    // took the same third series without a reset. The views get the third layer alone, since the
    // fused series is unchanged.
    EXPECT_EQ(segment.thirdPresetResets, 1);
    EXPECT_TRUE(first.log.empty());
    EXPECT_EQ(second.log, StringList{"third layer"});
}

// ---------------------------------------------------------------------------- images and studies leaving

TEST_F(FusionSegment, ALeavingImageOrStudyRenewsTheThirdSeriesOnlyWhenItConcernsIt)
{
    // `resets` is checked twice: it is the expected number of preset resets and also of "third
    // layer" calls to the first view, because renewing or dropping the third series does both
    // once.
    struct Case {
        const char* name;
        bool canFuse;
        std::function<bool(CSegment&)> leave;
        bool thirdKept;
        int resets;
    };
    // With fusing allowed, a loss in CT2 leaves the third series alone, while a loss in CT2N
    // renews it: kept, with one reset. When fused and third cannot be fused, even a loss in CT2
    // drops the third series. The study of CT2N is also that of the base series CT5N.
    const std::vector<Case> cases = {
        {"an image of the fused series", true, [this](CSegment& s) { return s.OnImageRemoved(FirstImageOf(ct2)); },
         true, 0},
        {"an image of the third series", true, [this](CSegment& s) { return s.OnImageRemoved(FirstImageOf(ct2n)); },
         true, 1},
        {"any image while fused and third cannot be fused", false,
         [this](CSegment& s) { return s.OnImageRemoved(FirstImageOf(ct2)); }, false, 1},
        {"the fused series' study", true, [this](CSegment& s) { return s.OnStudyClosing(ct2->GetStudyInstanceUID()); },
         true, 0},
        {"the third series' study", true, [this](CSegment& s) { return s.OnStudyClosing(ct2n->GetStudyInstanceUID()); },
         true, 1},
        {"another study while fused and third cannot be fused", false,
         [this](CSegment& s) { return s.OnStudyClosing(ct2->GetStudyInstanceUID()); }, false, 1},
    };
    for (const Case& c : cases) {
        // The previous case may have left this answer at false. It is restored before the record
        // is shown and changed only afterwards, so each case starts with a third series in place
        // and differs just in what happens on leaving.
        services->selections = true;
        Show(Record(true));
        // A view without a fused image would not be sent the third layer, and the count below
        // would be zero in all cases.
        first.fusedImage = FirstImageOf(ct2);
        services->selections = c.canFuse;
        c.leave(segment);
        EXPECT_EQ(static_cast<bool>(segment.GetFusionSettings().GetThirdSeries().series), c.thirdKept) << c.name;
        EXPECT_EQ(segment.thirdPresetResets, c.resets) << c.name;
        EXPECT_EQ(std::count(first.log.begin(), first.log.end(), "third layer"), c.resets) << c.name;
    }
}

// ---------------------------------------------------------------------------- changed registrations

TEST_F(FusionSegment, ChangedRegistrationsAnswerFalseWithoutAValidFusionOrACorrelation)
{
    Show(FusionSettings());
    EXPECT_FALSE(segment.OnCorrelationsChanged(false));

    Show(Record(false));
    // The correlation is known here but the services refuse the pair; further down the pair is
    // allowed but no correlation is known. Each condition alone is enough for the answer false,
    // and the first view is not called.
    services->withSeries = false;
    ListedRegistrations::known = {{ct5n.get(), ct2.get(), baseToFused}};
    EXPECT_FALSE(segment.OnCorrelationsChanged(false));

    services->withSeries = true;
    ListedRegistrations::known.clear();
    EXPECT_FALSE(segment.OnCorrelationsChanged(false));
    EXPECT_TRUE(first.log.empty());
}

TEST_F(FusionSegment, ChangedRegistrationsReachTheViewsThatShowTheirFusedImageAndDropAThirdSeriesWithout)
{
    Show(Record(true));
    // This correlation joins the same two series as the fixture's baseToFused. Finding it in the
    // record and in the view shows that the registrations were asked again and the old one was not
    // simply passed on.
    const CorrelationPtr renewed = correlationtest::Correlate(ct5n->GetSeriesUID(), ct2->GetSeriesUID());
    // No correlation from CT2 to CT2N is listed, so the third series of the record has nothing to
    // relate it and must go together with its correlation.
    ListedRegistrations::known = {{ct5n.get(), ct2.get(), renewed}};
    first.shown = FirstImageOf(ct5n);
    second.shown = FirstImageOf(ct5n);
    second.fusedShown = false;

    // With true, views that do not show their fused image are left out. Both views show a base
    // image here, so `fusedShown` is the difference that keeps the second one silent.
    EXPECT_TRUE(segment.OnCorrelationsChanged(true));
    const FusionSettings record = segment.GetFusionSettings();
    EXPECT_EQ(record.GetFusedCorrelation(), renewed);
    EXPECT_FALSE(record.GetThirdSeries().series);
    EXPECT_FALSE(record.GetThirdCorrelation());
    EXPECT_EQ(first.log, StringList{"correlations"});
    EXPECT_EQ(first.givenFused, renewed);
    EXPECT_FALSE(first.givenThird);
    EXPECT_TRUE(second.log.empty());

    // Without the restriction every view that shows something takes them; an empty view never.
    ClearLogs();
    first.shown.reset();
    EXPECT_TRUE(segment.OnCorrelationsChanged(false));
    EXPECT_TRUE(first.log.empty());
    // The second view still reports that its fused image is not shown, yet it is called now
    // because the argument is false.
    EXPECT_EQ(second.log, StringList{"correlations"});
}

TEST_F(FusionSegment, ChangedRegistrationsKeepTheThirdSeriesWhileItsCorrelationExists)
{
    Show(Record(true));
    const CorrelationPtr renewedThird = correlationtest::Correlate(ct2->GetSeriesUID(), ct2n->GetSeriesUID());
    // The pairs run in the direction the record uses them: base to fused, then fused to third.
    // With both listed the third series stays and takes the renewed correlation.
    ListedRegistrations::known = {{ct5n.get(), ct2.get(), baseToFused}, {ct2.get(), ct2n.get(), renewedThird}};
    first.shown = FirstImageOf(ct5n);
    EXPECT_TRUE(segment.OnCorrelationsChanged(false));
    EXPECT_EQ(segment.GetFusionSettings().GetThirdCorrelation(), renewedThird);
    EXPECT_EQ(segment.GetFusionSettings().GetThirdSeries().series, ct2n);
    EXPECT_EQ(first.givenThird, renewedThird);
    EXPECT_EQ(first.givenFused, baseToFused);
}

// ---------------------------------------------------------------------------- the fusion tools page

// The fusion page of the tools panel as a receiver of the active-view notification.
class FusionToolsPage final : public CWnd, public CNotificationTarget {
public:
    const NotificationMap& GetNotificationMap() const override
    {
        // The map refers to this table and is returned by reference, so both are static and
        // outlast the call. The map also links to the root map of the base class, and the last
        // entry closes the table.
        static constexpr NotificationMapEntry entries[] = {
            NotificationEntry<&FusionToolsPage::OnActiveViewChanged>(NotificationCode::ActiveViewChanged),
            kEndOfNotificationMap,
        };
        static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
        return map;
    }
    int received = 0;

private:
    INT_PTR OnActiveViewChanged(UINT_PTR, UINT_PTR)
    {
        ++received;
        return 1;
    }
};

// The main frame's tools panel holds the fusion page.
class PanelWithFusionPage final : public ToolsPanelStandIn {
public:
    explicit PanelWithFusionPage(FusionToolsPage& page) : m_page(page) {}
    CToolsGenericDlg* GetToolsPanelOf(CGenericFrameWnd&) override
    {
        return reinterpret_cast<CToolsGenericDlg*>(&m_panelToken); // never dereferenced
    }
    // The page is answered for this one id and null for the others, so the segment reaches the
    // page only by asking for exactly that id.
    CWnd* GetSubDialog(CToolsGenericDlg&, UINT id) override { return id == 0x200001 ? &m_page : nullptr; }

private:
    FusionToolsPage& m_page;
    int m_panelToken = 0;
};

class FusionToolsPageUpdates : public FusionSegment {
protected:
    void SetUp() override
    {
        FusionSegment::SetUp();
        NotificationManagerHolder::Get().Register(page);
        SetToolsPanelServices(std::make_unique<PanelWithFusionPage>(page));
    }
    void TearDown() override
    {
        // The panel goes first because it holds a reference to the page. The page is then taken
        // out of the notification manager, which outlives the fixture and must not keep a receiver
        // that is about to be destroyed.
        SetToolsPanelServices(nullptr);
        NotificationManagerHolder::Get().Unregister(page);
        FusionSegment::TearDown();
    }

    FusionToolsPage page;
    framestest::NotificationRecorder<NotificationCode::ActiveViewChanged> others;
    workspacetest::KindFrame mainFrame{frames::kMainFrameKind};
};

TEST_F(FusionToolsPageUpdates, ThePageAloneHearsOnceAfterTheUpdateWhenTheFirstViewIsSelected)
{
    const workspacetest::ThreadFrame thread(&mainFrame);
    Show(Record(false));
    // A change announced while the views are updated does not reach the page.
    std::size_t announced = 0;
    // The first view sends the notification while it is being updated. `announced` counts these
    // sends, so the test knows how many the other receivers should have heard.
    first.onApply = [&announced] {
        ++announced;
        NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
    };
    first.selected = true;
    segment.UpdateAllViews(false, false);
    // At least one notification was sent during the update and the page heard none of them; the
    // single one it received is the one meant for it afterwards.
    EXPECT_EQ(page.received, 1);
    // The page's notification after the update goes to it alone.
    ASSERT_GT(announced, 0U);
    EXPECT_EQ(others.received.size(), announced);
    const std::size_t heardByOthers = others.received.size();

    // Registered again: the page hears what is sent after the update.
    first.onApply = nullptr;
    first.selected = false;
    NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
    // With the callback gone, the Send above is the one new notification. Reaching 2 proves that
    // the page is registered once more, and exactly once.
    EXPECT_EQ(page.received, 2);
    // The first view is no longer selected, so this update tells the page nothing. The other
    // receivers stay at one more than before, which is the direct Send.
    segment.UpdateAllViews(false, false);
    EXPECT_EQ(page.received, 2);
    EXPECT_EQ(others.received.size(), heardByOthers + 1);
}

TEST_F(FusionToolsPageUpdates, AFirstViewThatLeavesDuringTheUpdateIsNotAskedAfterwards)
{
    const workspacetest::ThreadFrame thread(&mainFrame);
    // A selected view in the first cell, taken out of the grid and deleted while the second
    // view is updated.
    auto* leaving = new FusionView;
    leaving->pane = &pane;
    leaving->segment = &segment;
    leaving->selected = true;
    // Placed before the two fixture views so that it becomes the first view of the grid, the one
    // whose selection decides whether the page is told. SetPanes is called again so that the
    // segment takes it in.
    pane.views.insert(pane.views.begin(), leaving);
    segment.SetPanes({&pane});
    ASSERT_EQ(segment.GetViewAtOrAfter(false, nullptr), leaving);
    // Shown before the callback is set, so that the view cannot leave already while the selection
    // is made.
    Show(Record(false));
    second.onApply = [this, &leaving] {
        if (!leaving)
            return;
        // The segment lets go of the view first, then the pane, and only then is it deleted, so
        // neither keeps the address of a deleted view.
        segment.RemoveViewFromGrid(leaving);
        pane.views.erase(std::find(pane.views.begin(), pane.views.end(), leaving));
        delete leaving;
        leaving = nullptr;
    };
    const int heardBefore = page.received;
    segment.UpdateAllViews(false, false);
    EXPECT_FALSE(leaving);
    // The view was selected when the update began, but it no longer exists at the end. The page is
    // not told, and the deleted view must not be read to find that out.
    EXPECT_EQ(page.received, heardBefore);
    // Registered again all the same.
    NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
    EXPECT_EQ(page.received, heardBefore + 1);
}

TEST_F(FusionToolsPageUpdates, OutsideTheMainFrameThePageIsNotTold)
{
    workspacetest::KindFrame viewer{1};
    const workspacetest::ThreadFrame thread(&viewer);
    Show(Record(false));
    first.selected = true;
    first.onApply = [] { NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged); };
    segment.UpdateAllViews(false, false);
    // The page stays registered and hears only what everyone hears.
    EXPECT_FALSE(others.received.empty());
    // Equal counts show two things: the page was not taken out during the update, or it would have
    // heard fewer, and it got no notification of its own, or it would have heard more. The check
    // above rules out that both counts are zero.
    EXPECT_EQ(page.received, static_cast<int>(others.received.size()));
}

}
