// The fusion operations of a pinned segment over CT5N (base), CT2 (fused) and CT2N (third)
// imported through the study model: the record and selections read from the view, the fused
// and third series handed to it, the parameter setters by view class, and changed
// registrations with the application state's registrations knowing the correlations a case lists.
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/FusionRegion.h"
#include "objectmodel/FusionSettings.h"
#include "settings/CachedGetters.h"
#include "tests/objectmodel/IdentityCorrelation.h"
#include "tests/workspace/FusionImportFixture.h"
#include "tests/workspace/HoldingPinnedSegment.h"
#include "tests/workspace/ListedRegistrations.h"
#include "tests/workspace/PinnedViewStandIns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pinnedfusiontest {

using CorrelationPtr = FusionSettings::CorrelationPtr;
using workspacetest::HoldingPinnedSegment;
using workspacetest::ListedRegistrations;
using StringList = std::vector<std::string>;
using workspacetest::SeriesPtr;

// A fusion image view that keeps the correlations it is given.
class CorrelatedImageView : public pinnedtest::FusionImageView {
public:
    // The base class is still called, so the call is recorded there as for other fusion views. The
    // fused-to-third correlation comes first and the base-to-fused one second; both have the same
    // type, so the compiler would not notice them swapped.
    void SetCorrelations(const CorrelationPtr& fusedToThird, const CorrelationPtr& baseToFused) override
    {
        FusionImageView::SetCorrelations(fusedToThird, baseToFused);
        givenThird = fusedToThird;
        givenFused = baseToFused;
    }
    // Both stay null until the segment hands something over, so a null third correlation can mean
    // either that none was given or that a null one was.
    CorrelationPtr givenThird;
    CorrelationPtr givenFused;
};

// Keeps "ShowVoisFromCorrelatedSeries" as a case sets it and restores it afterwards.
class ShowVoisScope {
public:
    // The old value is read in the initialiser, before the body overwrites the setting.
    explicit ShowVoisScope(bool on) : m_old(Settings::Get3DViewShowVoisFromCorrelatedSeries())
    {
        Settings::Set3DViewShowVoisFromCorrelatedSeries(on);
    }
    // A copy would restore the setting a second time, perhaps after a later scope has changed it.
    ShowVoisScope(const ShowVoisScope&) = delete;
    ShowVoisScope& operator=(const ShowVoisScope&) = delete;
    ~ShowVoisScope() { Settings::Set3DViewShowVoisFromCorrelatedSeries(m_old); }

private:
    bool m_old;
};

// An embedding working area of a chosen kind, and the inner area it holds.
class KindArea : public workspacetest::CountingArea {
public:
    // Answers with whatever the test stored in the field, 0 unless a case sets another kind.
    std::int32_t GetKind() const override { return kind; }
    std::int32_t kind = 0;
};
class EmbeddedArea : public workspacetest::CountingArea {
public:
    // The embedding area is only pointed to, not owned; null stands for an area that is not
    // embedded.
    ISegmentWorkingArea* GetEmbeddingArea() const override { return embedding; }
    ISegmentWorkingArea* embedding = nullptr;
};

class PinnedFusion : public workspacetest::FusionImportFixture {
protected:
    void SetUp() override
    {
        FusionImportFixture::SetUp();
        // A fatal failure in the base class's SetUp leaves only that function, so it has to be
        // asked for here. Otherwise the next line would use series that may not have been
        // imported.
        if (HasFatalFailure())
            return;
        // The list is static and shared by the tests. Setting it for each test keeps a longer
        // list, such as the one with the third series, from reaching the next test. A row names
        // the series the correlation leads from, the one it leads to, and the correlation.
        ListedRegistrations::known = {{ct5n.get(), ct2.get(), baseToFused}};
    }

    // The same series with a correlation the wrong way round: kept, but not valid.
    FusionSettings InvalidRecord() const
    {
        FusionSettings record;
        // The pair leads from ct5n to ct2, but this correlation starts at ct2 and ends at a series
        // that is neither. The fused series is therefore present while the record's correlation is
        // not valid.
        record.SetSeriesPair({ct5n, {}}, {ct2, {}}, correlationtest::Correlate(ct2->GetSeriesUID(), "elsewhere"));
        return record;
    }
};

// ---------------------------------------------------------------------------- the record and selections

TEST_F(PinnedFusion, TheRecordAndTheFusedSelectionsAreTheViewsWhileItsCorrelationsAreValid)
{
    // These three checks secure the ground for the test: the invalid record does carry a fused
    // series, so an empty selection further down comes from the validity and not from a missing
    // series.
    ASSERT_TRUE(Record(true).IsCorrelationValid());
    ASSERT_FALSE(InvalidRecord().IsCorrelationValid());
    ASSERT_TRUE(InvalidRecord().GetFusedSeries().series);

    pinnedtest::FusionImageView view;
    HoldingPinnedSegment segment;
    segment.Show(ct5n);
    segment.Hold(view);

    // The settings change after the view was handed over. The segment has to read them from the
    // view at each call, since a copy taken in Hold would miss both this record and the invalid
    // one below.
    view.settings = Record(true);
    EXPECT_EQ(segment.GetFusionSettings().GetFusedSeries().series, ct2);
    EXPECT_EQ(segment.GetFusionSettings().GetThirdSeries().series, ct2n);
    EXPECT_EQ(segment.GetImageSelection(0).series, ct5n);
    EXPECT_EQ(segment.GetImageSelection(1).series, ct2);
    EXPECT_EQ(segment.GetImageSelection(2).series, ct2n);

    // Without valid correlations the base answers: nothing for the fused and third selections.
    view.settings = InvalidRecord();
    // The record itself is passed on even when it is not valid; only the selections 1 and 2 depend
    // on the validity. Selection 0 is ct5n either way.
    EXPECT_EQ(segment.GetFusionSettings().GetFusedSeries().series, ct2);
    EXPECT_FALSE(segment.GetImageSelection(1).series);
    EXPECT_FALSE(segment.GetImageSelection(2).series);
    EXPECT_EQ(segment.GetImageSelection(0).series, ct5n);
}

TEST_F(PinnedFusion, AViewWithoutFusionSettingsOrNoViewGivesTheDefaultRecord)
{
    pinnedtest::ImageView plain;
    pinnedtest::View3D view3D;
    // Filled from the start but held only at the end, so the empty answers before that show that
    // the segment asks the view it holds.
    view3D.settings = Record(false);
    HoldingPinnedSegment segment;
    segment.Show(ct5n);

    EXPECT_FALSE(segment.GetFusionSettings().GetBaseSeries().series);
    EXPECT_FALSE(segment.GetImageSelection(1).series);
    segment.Hold(plain);
    EXPECT_FALSE(segment.GetFusionSettings().GetBaseSeries().series);
    EXPECT_FALSE(segment.GetImageSelection(1).series);
    // A 3D view's fusion settings count as the view's record.
    segment.Hold(view3D);
    EXPECT_EQ(segment.GetFusionSettings().GetFusedSeries().series, ct2);
    EXPECT_EQ(segment.GetImageSelection(1).series, ct2);
}

// ---------------------------------------------------------------------------- fused and third series

TEST_F(PinnedFusion, TheFusedSeriesGoesToTheViewByItsClassAndTheValidityOfTheRecord)
{
    struct Case {
        const char* name;
        // Picks the view of the case by its class. The views are made anew for each case, so the
        // table can't hold pointers to them and takes them as arguments instead.
        std::function<pinnedtest::BareView*(pinnedtest::View3D&, pinnedtest::FusionSectionView&, pinnedtest::CPRView&,
                                            pinnedtest::SectionView&)>
            pick;
        // Chooses the record handed over: Record(true) when set, InvalidRecord() otherwise.
        bool valid;
        bool result;
        StringList calls;
    };
    const std::vector<Case> cases = {
        {"3D view, invalid record", [](auto& v, auto&, auto&, auto&) { return &v; }, false, true, {"fused"}},
        {"fusion view, invalid record", [](auto&, auto& f, auto&, auto&) { return &f; }, false, true, {}},
        {"curved reformation, valid record", [](auto&, auto&, auto& c, auto&) { return &c; }, true, true, {}},
        {"section view without fusion", [](auto&, auto&, auto&, auto& s) { return &s; }, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The views are declared before the segment, so the segment is destroyed first, while the
        // view it holds still exists.
        pinnedtest::View3D view3D;
        pinnedtest::FusionSectionView fusionSection;
        pinnedtest::CPRView cpr;
        pinnedtest::SectionView section;
        HoldingPinnedSegment segment;
        segment.Hold(*c.pick(view3D, fusionSection, cpr, section));
        // True does not mean that the view was told anything: the fusion view with an invalid
        // record and the curved reformation both give true without a call. Only the section view
        // without fusion gives false.
        EXPECT_EQ(segment.SetFusedSeriesFrom(c.valid ? Record(true) : InvalidRecord()), c.result);
        EXPECT_EQ(view3D.calls, c.calls); // only the 3D case holds that view
        EXPECT_TRUE(fusionSection.calls.empty());
        // Holds for the 3D view as well, which did take the fused series.
        EXPECT_EQ(segment.thirdPresetResets, 0);
    }
}

TEST_F(PinnedFusion, ANewFusedSeriesResetsTheThirdPresetAndAFirstOneDropsTheColourMaps)
{
    pinnedtest::FusionImageView view;
    HoldingPinnedSegment segment;
    segment.Show(ct5n);
    segment.Hold(view);
    // Gives the segment a colour map state to lose; without it the check that the map is not
    // inverted would pass even if nothing had been dropped.
    segment.InvertBaseColorMap();

    // The view had no fused series: both the fused and the third layer, the preset reset and
    // the colour maps dropped.
    EXPECT_TRUE(segment.SetFusedSeriesFrom(Record(true)));
    EXPECT_EQ(view.calls, (StringList{"fused", "third"}));
    EXPECT_EQ(segment.thirdPresetResets, 1);
    EXPECT_FALSE(segment.IsBaseColorMapInverted());
    EXPECT_EQ(view.settings.GetThirdSeries().series, ct2n);

    // The same series again: the fused layer only, nothing reset.
    view.calls.clear();
    segment.InvertBaseColorMap();
    // The view kept the settings of the first call, so ct2 now meets ct2 and counts as no change.
    // The reset count stays at 1 and the inversion made just before survives.
    EXPECT_TRUE(segment.SetFusedSeriesFrom(Record(true)));
    EXPECT_EQ(view.calls, (StringList{"fused"}));
    EXPECT_EQ(segment.thirdPresetResets, 1);
    EXPECT_TRUE(segment.IsBaseColorMapInverted());
}

TEST_F(PinnedFusion, WithoutAViewNoFusedSeriesIsTaken)
{
    HoldingPinnedSegment segment;
    EXPECT_FALSE(segment.SetFusedSeriesFrom(Record(true)));
    EXPECT_FALSE(segment.SetFusedSeriesFrom(InvalidRecord()));
    EXPECT_EQ(segment.thirdPresetResets, 0);
}

TEST_F(PinnedFusion, TheThirdSeriesGoesOnlyToAViewWithFusionSettings)
{
    pinnedtest::FusionImageView fusion;
    pinnedtest::ImageView plain;
    HoldingPinnedSegment segment;
    // The same record is offered three times, to no view, to a plain image view and to a fusion
    // view, so the view alone decides the answer.
    EXPECT_FALSE(segment.SetThirdSeriesFrom(Record(true)));
    segment.Hold(plain);
    EXPECT_FALSE(segment.SetThirdSeriesFrom(Record(true)));
    segment.Hold(fusion);
    EXPECT_TRUE(segment.SetThirdSeriesFrom(Record(true)));
    EXPECT_EQ(fusion.calls, (StringList{"third"}));
}

// ---------------------------------------------------------------------------- parameter setters

TEST_F(PinnedFusion, EachParameterReachesTheViewClassesThatHoldIt)
{
    // Declared outside the table because the "display type" case captures it by reference and runs
    // after the table is built.
    const FusionRegion region(0.1, 0.2, 0.7, 0.8);
    struct Case {
        const char* name;
        // Works on the base class, so a case calls the setters as any user of a segment would.
        std::function<void(CSegment&)> set;
        StringList fusionCalls; // a fusion image view
        bool reaches3D;         // the same calls on a 3D view, which renders anew
    };
    const std::vector<Case> cases = {
        {"translucency", [](CSegment& s) { s.SetFusionTranslucency(40); }, {"translucency 40"}, true},
        {"mode", [](CSegment& s) { s.SetFusionMode(2); }, {"mode 2"}, true},
        {"fused range", [](CSegment& s) { s.SetFusedValueRange(1, 9); }, {"fused range 1 9"}, true},
        {"base range", [](CSegment& s) { s.SetBaseValueRange(-5, 5); }, {"base range -5 5"}, true},
        {"region option", [](CSegment& s) { s.SetFusionRegionOption(1); }, {"option 1"}, true},
        {"region", [](CSegment& s) { s.SetFusionRegion(0.1, 0.2, 0.7, 0.8); }, {"region"}, false},
        {"display type",
         [&](CSegment& s) { s.SetFusionDisplayType(2, region, 1); },
         {"type 2", "option 1", "region"},
         false},
        {"tracker on", [](CSegment& s) { s.SetFusionTrackerOption(1); }, {"tracker"}, false},
        {"tracker already off", [](CSegment& s) { s.SetFusionTrackerOption(0); }, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pinnedtest::FusionImageView fusion;
        pinnedtest::View3D view3D;
        pinnedtest::ImageView plain;
        HoldingPinnedSegment segment;
        c.set(segment); // no view: nothing

        segment.Hold(fusion);
        c.set(segment);
        EXPECT_EQ(fusion.calls, c.fusionCalls);
        // One setter repaints at most once, however many values it passes on: "display type" makes
        // three calls and one repaint, "tracker already off" makes neither.
        EXPECT_EQ(fusion.invalidations, c.fusionCalls.empty() ? 0 : 1);

        segment.Hold(view3D);
        c.set(segment);
        // The 3D view takes the place of the fusion view in the same segment. For a parameter it
        // does not hold, such as the region, it must get no call, no new rendering and no repaint.
        EXPECT_EQ(view3D.calls, c.reaches3D ? c.fusionCalls : StringList());
        EXPECT_EQ(view3D.newRenderings, c.reaches3D ? 1 : 0);
        EXPECT_EQ(view3D.invalidations, c.reaches3D ? 1 : 0);

        segment.Hold(plain);
        c.set(segment);
        // A plain image view takes none of the parameters, so a repaint here would be for nothing.
        EXPECT_EQ(plain.invalidations, 0);
    }
}

TEST_F(PinnedFusion, TheTrackerTogglesOnlyWhenItDiffersFromTheView)
{
    pinnedtest::FusionImageView view;
    // The tracker option is compared with this flag. Option 1 agrees with it and does nothing;
    // option 0 differs and causes a single toggle.
    view.settings.SetRegionEditing(true);
    HoldingPinnedSegment segment;
    segment.Hold(view);
    segment.SetFusionTrackerOption(1);
    EXPECT_TRUE(view.calls.empty());
    segment.SetFusionTrackerOption(0);
    EXPECT_EQ(view.calls, (StringList{"tracker"}));
}

// ---------------------------------------------------------------------------- changed registrations

TEST_F(PinnedFusion, AFusionViewTakesTheRegistrationsCorrelationAndRedrawsWhenOnlyFusedImagesCount)
{
    CorrelatedImageView view;
    view.settings = Record(false);
    view.fusedShown = true;
    HoldingPinnedSegment segment;
    segment.Show(ct5n);
    segment.Hold(view);

    // The argument says whether only views that show fused images count. With false the view gets
    // the correlation but no redraw; with true, as below, it gets one redraw as well.
    EXPECT_TRUE(segment.OnCorrelationsChanged(false));
    EXPECT_EQ(view.givenFused, baseToFused);
    // The record was made without a third series, so there is no pair to look up for it.
    EXPECT_FALSE(view.givenThird);
    EXPECT_TRUE(view.redraws.empty());

    EXPECT_TRUE(segment.OnCorrelationsChanged(true));
    EXPECT_EQ(view.redraws, (std::vector<std::uint32_t>{0x105}));

    // A view that does not show its fused image is left alone when only those count.
    view.fusedShown = false;
    view.calls.clear();
    // Being left alone still counts as success, so the answer is true although the view gets no
    // call.
    EXPECT_TRUE(segment.OnCorrelationsChanged(true));
    EXPECT_TRUE(view.calls.empty());

    // Without a correlation for the pair a fusion view answers false and keeps its record.
    services->SetFuses(false);
    // The argument has to be false here: the view no longer shows its fused image, so with true it
    // would be passed over with the answer true before the missing correlation mattered.
    EXPECT_FALSE(segment.OnCorrelationsChanged(false));
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(view.settings.GetFusedSeries().series, ct2);
}

TEST_F(PinnedFusion, AThirdSeriesTakesTheFusedToThirdCorrelationOnlyWhenTheSelectionsFuse)
{
    const CorrelationPtr registeredThird = correlationtest::Correlate(ct2->GetSeriesUID(), ct2n->GetSeriesUID());
    // The pair of ct2 and ct2n is listed in both directions with a different correlation for each.
    // A lookup made the wrong way round would return fusedToThird and fail the comparison with
    // registeredThird.
    ListedRegistrations::known = {{ct5n.get(), ct2.get(), baseToFused},
                                  {ct2.get(), ct2n.get(), registeredThird},
                                  {ct2n.get(), ct2.get(), fusedToThird}};
    struct Case {
        const char* name;
        bool selectionsFuse;
        bool withThird;
        bool expectThird;
    };
    const std::vector<Case> cases = {
        {"third series that fuses", true, true, true},
        {"third series that does not fuse", false, true, false},
        {"no third series", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in each pass, because the services outlive the case and the second row would
        // otherwise leave its false to the third.
        services->selections = c.selectionsFuse;
        CorrelatedImageView view;
        view.settings = Record(c.withThird);
        HoldingPinnedSegment segment;
        segment.Show(ct5n);
        segment.Hold(view);
        EXPECT_TRUE(segment.OnCorrelationsChanged(false));
        // The base-to-fused correlation arrives in all three cases; whether the selections fuse
        // decides about the third one only.
        EXPECT_EQ(view.givenFused, baseToFused);
        EXPECT_EQ(view.givenThird, c.expectThird ? registeredThird : nullptr);
    }
}

TEST_F(PinnedFusion, A3DViewWithoutACorrelationSwitchesFusionOffOrDropsItsCorrelations)
{
    // From here on no pair fuses, so the cases differ only in whether the view has a fused series
    // and in the setting for regions.
    services->SetFuses(false);
    struct Case {
        const char* name;
        bool withFused;
        bool showVois;
        StringList calls;
    };
    const std::vector<Case> cases = {
        {"fused series", true, false, {"fused"}},
        {"no fused series, regions of correlated series shown", false, true, {"correlations"}},
        {"no fused series", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop, so the setting is back at its old value before the next
        // case reads it.
        const ShowVoisScope vois(c.showVois);
        pinnedtest::View3D view;
        // A view with the base series alone. A case with a fused series replaces these settings as
        // a whole with Record(false).
        view.settings.SetBaseSeries({ct5n, {}});
        if (c.withFused)
            view.settings = Record(false);
        HoldingPinnedSegment segment;
        segment.Hold(view);
        // Unlike a fusion image view, which answers false when its pair has no correlation, a 3D
        // view answers true in all three cases.
        EXPECT_TRUE(segment.OnCorrelationsChanged(true));
        EXPECT_EQ(view.calls, c.calls);
        // In the first case the series was there and has to be gone; in the other two there was
        // none and none may appear.
        EXPECT_FALSE(view.settings.GetFusedSeries().series);
    }
}

TEST_F(PinnedFusion, AViewWithoutFusionSettingsRepaintsForRegionsOfCorrelatedSeries)
{
    struct Case {
        const char* name;
        // With the setting on, the view repaints unless only fused images count. An embedding area
        // of kind 4 repaints it even with the setting off and only fused images counting, as the
        // last row shows.
        bool showVois;
        bool onlyFusedShown;
        std::int32_t areaKind;
        int invalidations;
    };
    const std::vector<Case> cases = {
        {"setting on", true, false, 0, 1},
        {"setting on, only fused images", true, true, 0, 0},
        {"setting off", false, false, 0, 0},
        {"area of kind 4", false, true, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShowVoisScope vois(c.showVois);
        // Builds the chain the segment follows: the view knows its pane, the pane its inner area,
        // and the inner area the one that embeds it, which holds the kind. The links are plain
        // pointers, so each object is declared before the one that points to it and outlives it.
        KindArea embedding;
        embedding.kind = c.areaKind;
        EmbeddedArea inner;
        inner.embedding = &embedding;
        workspacetest::AreaPane pane;
        pane.area = &inner;
        pinnedtest::SectionView view;
        view.pane = &pane;
        HoldingPinnedSegment segment;
        segment.Hold(view);
        // The answer is true whether or not the view repaints, so only the count of repaints tells
        // the cases apart.
        EXPECT_TRUE(segment.OnCorrelationsChanged(c.onlyFusedShown));
        EXPECT_EQ(view.invalidations, c.invalidations);
    }
}

}
