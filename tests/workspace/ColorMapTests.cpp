// Where a colour-map choice made for a view goes, and which views of the frame take their colour
// maps anew: CT5N (base), CT2 (fused) and CT2N (third) imported through the study model, so that
// the settings keys are the series' own modalities.
#include "app/state/Global_C.h"
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/ColorMaps.h"
#include "imagedata/SettingsColorMaps.h"
#include "objectmodel/FusionSettings.h"
#include "settings/FusionSettings.h"
#include "settings/ModalitySettings.h"
#include "settings/SettingsCache.h"
#include "tests/workspace/FrameAreaStandIns.h"
#include "tests/workspace/FusionImportFixture.h"
#include "tests/workspace/PinnedViewStandIns.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/ThreadFrame.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/FrameColorMaps.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace {

using frames::ToKind;
using frames::ViewType;

using workspacetest::FrameWithAreas;
using workspacetest::GridPane;
using workspacetest::StandInArea;

// A fusion image view with the sharing flag the test gives it.
class SharingFusionView : public pinnedtest::FusionImageView {
public:
    bool FollowsSharedColorMap() const override { return follows; }
    // Off by default, so a view behaves as one with maps of its own until a test turns sharing on;
    // the fixture leaves it off for pairFusion.
    bool follows = false;
};

// A 2D-like segment whose two colour maps a test sets.
class ColourSegment : public workspacetest::TestSegment {
public:
    // Assigns the two fields directly, so no view is refreshed and no setting is written. A test
    // can prepare a segment this way and still expect refresh counts of zero before the call it
    // examines.
    void SetMaps(const ColorMaps::ColorMap& base, const ColorMaps::ColorMap& fused)
    {
        m_baseColorMap = base;
        m_fusedColorMap = fused;
    }
};

// The colour-map settings of the given modalities and modality combinations as each test found
// them, written back when it ends.
class ColorMapSettingsScope {
public:
    using Combination = std::array<std::string, 3>;
    // Reads the current maps at construction, so the scope has to exist before the test writes its
    // first setting. The modality getters run before the lock is taken; the lock then covers the
    // loop over the combinations.
    ColorMapSettingsScope(std::vector<std::string> modalities, std::vector<Combination> combinations)
        : m_modalities(std::move(modalities)), m_combinations(std::move(combinations))
    {
        for (const std::string& modality : m_modalities)
            m_modalityMaps.push_back(
                {Settings::GetModalityBaseColorMap(modality), Settings::GetModalityFusionColorMap(modality)});
        std::lock_guard lock(Settings::GetSettingsLock());
        for (const Combination& c : m_combinations) {
            // The record is bound by reference, so its two maps are copied out while the settings
            // lock is still held.
            const Settings::FusionModalitySettings& record = Settings::GetFusionSettings(c[0], c[1], c[2]);
            m_combinationMaps.push_back({record.BaseColorMap, record.FusionColorMap});
        }
    }
    // Writes back by index: entry i of each map list belongs to entry i of the matching name list,
    // with the base map at 0 and the fusion map at 1. The cache is reset last, after all the
    // setters have run.
    ~ColorMapSettingsScope()
    {
        for (std::size_t i = 0; i < m_modalities.size(); ++i) {
            Settings::SetModalityBaseColorMap(m_modalities[i], m_modalityMaps[i][0]);
            Settings::SetModalityFusionColorMap(m_modalities[i], m_modalityMaps[i][1]);
        }
        for (std::size_t i = 0; i < m_combinations.size(); ++i) {
            const Combination& c = m_combinations[i];
            Settings::SetFusionBaseColorMap(c[0], c[1], c[2], m_combinationMaps[i][0]);
            Settings::SetFusionFusionColorMap(c[0], c[1], c[2], m_combinationMaps[i][1]);
        }
        Settings::ResetCache();
    }
    // A copy would write the same settings back a second time when it was destroyed, possibly over
    // newer values.
    ColorMapSettingsScope(const ColorMapSettingsScope&) = delete;
    ColorMapSettingsScope& operator=(const ColorMapSettingsScope&) = delete;

private:
    std::vector<std::string> m_modalities;
    std::vector<Combination> m_combinations;
    // Parallel to m_modalities: the pair at index i holds the base map, then the fusion map.
    // m_combinationMaps follows m_combinations in the same way.
    std::vector<std::array<ColorMaps::ColorMapRef, 2>> m_modalityMaps;
    std::vector<std::array<ColorMaps::ColorMapRef, 2>> m_combinationMaps;
};

// The stored maps, read from the store again rather than from the cache the writers filled.
ColorMaps::ColorMap StoredModalityBaseMap(const std::string& modality)
{
    Settings::ResetCache();
    return ColorMaps::FromSettingsColorMap(Settings::GetModalityBaseColorMap(modality));
}

ColorMaps::ColorMap StoredModalityFusionMap(const std::string& modality)
{
    Settings::ResetCache();
    return ColorMaps::FromSettingsColorMap(Settings::GetModalityFusionColorMap(modality));
}

// Base map (0) or fusion map (1) of a combination; empty when none is stored.
ColorMaps::ColorMap StoredCombinationMap(const ColorMapSettingsScope::Combination& c, int which)
{
    Settings::ResetCache();
    std::lock_guard lock(Settings::GetSettingsLock());
    const Settings::FusionModalitySettings& record = Settings::GetFusionSettings(c[0], c[1], c[2]);
    // The returned map is built before the lock guard is destroyed, so the record is still read
    // under the lock.
    return ColorMaps::FromSettingsColorMap(which == 0 ? record.BaseColorMap : record.FusionColorMap);
}

// Counts of one view: colour-map refreshes and invalidations.
struct Refreshes {
    int colorMaps = 0;
    int invalidations = 0;
    // Lets a whole pair of counts be compared in one EXPECT_EQ; the stream operator below makes a
    // mismatch readable in the test output.
    friend bool operator==(const Refreshes&, const Refreshes&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Refreshes& r)
    {
        return out << "{" << r.colorMaps << " refreshes, " << r.invalidations << " invalidations}";
    }
};

template <typename View>
Refreshes RefreshesOf(const View& view)
{
    return {view.colorMapRefreshes, view.invalidations};
}

// Builds a frame of two working areas and three panes around views that count their refreshes.
// Tests then call a segment or the frame-wide refresh and compare the counts, the segment's own
// maps, the shared map and the stored settings, so a choice that lands in the wrong place shows up
// as well as one that is missing.
class ColorMapChoice : public workspacetest::FusionImportFixture {
protected:
    void SetUp() override
    {
        // Has to come first: the series ct5n, ct2 and ct2n used below belong to the base fixture.
        FusionImportFixture::SetUp();
        ColorMaps::RegisterSettingsColorMapLookup();
        // The three files are all CT; other modalities for the fused and the third series let
        // every settings key show which series it was read from and in which place.
        ct2->SetModality("PT");
        ct2n->SetModality("MR");
        // The names are read after the modalities were changed, because they become the settings
        // keys the tests look up.
        base = ct5n->GetModality();
        fused = ct2->GetModality();
        third = ct2n->GetModality();
        // Created once the three names are final and before any test body writes. Both
        // combinations are saved, with the third modality and with an empty one, since tests write
        // to either.
        settings = std::make_unique<ColorMapSettingsScope>(
            std::vector<std::string>{base, fused, third},
            std::vector<ColorMapSettingsScope::Combination>{{base, fused, third}, {base, fused, ""}});
        frame = std::make_unique<FrameWithAreas>();
        // The shared map lives in a global instance and would carry over from one test to the
        // next, so it is emptied here and again in TearDown.
        Global_C::Instance().SetSharedColorMap({});
        // If two of these names were equal, a map written under the wrong series could not be told
        // from a correct one.
        ASSERT_NE(base, fused);
        ASSERT_NE(fused, third);

        // Two working areas: the first with a pane of two columns (a third view listed past
        // them) and a pane of one cell, the second with one pane of two rows.
        first.columns = 2;
        // With two columns, the views at index 0 and 1 lie in the grid and outsideGrid, at index
        // 2, lies past it. That view also shares the colour map, so its position is what keeps it
        // from being refreshed.
        first.views = {&sharing, &image, &outsideGrid};
        second.views = {&pairFusion};
        // The 3D view gets a base and a fused series without a third; pairFusion below gets all
        // three.
        frame3D.settings = Record(false);
        other.rows = 2;
        other.views = {&sharingElsewhere, &frame3D};
        firstArea.segmentPanes = {&first, &second};
        secondArea.segmentPanes = {&other};
        // The frame refers to areas, panes and views that are members of this fixture, so they
        // must stay alive as long as it does.
        frame->Frame().areas = {&firstArea, &secondArea};

        sharing.follows = true;
        sharingElsewhere.follows = true;
        outsideGrid.follows = true;
        pairFusion.settings = Record(true);
    }
    void TearDown() override
    {
        // The order matters: the frame goes first, with the segments its manager owns, then the
        // saved settings are written back, and the base fixture that supplied the series is torn
        // down last.
        Global_C::Instance().SetSharedColorMap({});
        frame.reset();
        settings.reset();
        FusionImportFixture::TearDown();
    }

    // A segment the frame's manager lists (and deletes), in the update group, with its views.
    ColourSegment& Listed(std::int32_t group, std::initializer_list<ISegmentView*> views)
    {
        auto ownedSegment = std::make_unique<ColourSegment>();
        // The plain pointer is taken before ownership moves to the manager. Moving the unique_ptr
        // does not move the segment, so the returned reference stays usable until the manager
        // deletes it.
        auto* segment = ownedSegment.get();
        segment->SetGroupIndex(group);
        // Views are placed from left to right in row 0: two views land at {0, 0} and {1, 0}. An
        // empty list gives a segment without views.
        std::int32_t column = 0;
        for (ISegmentView* view : views)
            segment->Place(*view, {column++, 0});
        frame->Manager().AddSegment(std::move(ownedSegment));
        return *segment;
    }

    // The frame's views: which of them took their colour maps anew.
    struct FrameRefreshes {
        // The braced expectations in the tests follow this order. {kOnce, kNone, kNone, kNone,
        // kOnce, kNone} therefore means that the sharing views of both areas were refreshed and
        // the other four were not.
        Refreshes sharing, image, outsideGrid, pairFusion, sharingElsewhere, view3D;
        friend bool operator==(const FrameRefreshes&, const FrameRefreshes&) = default;
        friend std::ostream& operator<<(std::ostream& out, const FrameRefreshes& r)
        {
            return out << "sharing " << r.sharing << ", image " << r.image << ", outside the grid " << r.outsideGrid
                       << ", pair fusion " << r.pairFusion << ", sharing elsewhere " << r.sharingElsewhere << ", 3D "
                       << r.view3D;
        }
    };
    // A snapshot by value. The counters are not reset within a test, so a later snapshot includes
    // the refreshes of earlier calls; tests with several steps compare with a snapshot taken
    // before.
    FrameRefreshes Frame() const
    {
        return {RefreshesOf(sharing),          RefreshesOf(image),  RefreshesOf(outsideGrid), RefreshesOf(pairFusion),
                RefreshesOf(sharingElsewhere), RefreshesOf(frame3D)};
    }
    // A refresh is expected to come with one invalidation, so both counts are 1.
    static constexpr Refreshes kOnce{1, 1};
    static constexpr Refreshes kNone{0, 0};

    // These maps are set when the fixture object is constructed, which is before SetUp registers
    // the settings lookup.
    const ColorMaps::ColorMap hotIron = ColorMaps::GetColorMap(2);
    const ColorMaps::ColorMap rainbowInverted = ColorMaps::GetColorMap(7);
    const ColorMaps::ColorMap grey = ColorMaps::GetColorMap(0);
    std::string base;
    std::string fused;
    std::string third;
    // Held by pointer so that it can be created in SetUp, when the modality names are known, and
    // destroyed at a chosen point in TearDown.
    std::unique_ptr<ColorMapSettingsScope> settings;

    // The frame's panes and their views (the views outlive the frame and its segments).
    SharingFusionView sharing;
    pinnedtest::ImageView image;
    SharingFusionView outsideGrid;
    SharingFusionView pairFusion;
    SharingFusionView sharingElsewhere;
    pinnedtest::View3D frame3D;
    GridPane first;
    GridPane second;
    GridPane other;
    StandInArea firstArea;
    StandInArea secondArea;
    // Declared last, so that it would be destroyed before the views, panes and areas above even if
    // TearDown had not reset it.
    std::unique_ptr<FrameWithAreas> frame;
};

TEST_F(ColorMapChoice, EachConditionReachesItsViewsInEveryPaneOfEveryAreaWithinTheGrid)
{
    RefreshFrameColorMaps(FrameColorMapViews::SharedMap);
    EXPECT_TRUE(frame->Frame().embeddedAsked);
    EXPECT_EQ(Frame(), (FrameRefreshes{kOnce, kNone, kNone, kNone, kOnce, kNone}))
        << "the sharing views of both areas, not the one past its pane's grid";

    // The counts add up: the two sharing views still show 1 from the first call, while pairFusion
    // and frame3D gain theirs from this one.
    RefreshFrameColorMaps(FrameColorMapViews::PairMap);
    EXPECT_EQ(Frame(), (FrameRefreshes{kOnce, kNone, kNone, kOnce, kOnce, kOnce}))
        << "then the fusion view with maps of its own and the 3D view showing a fused series";

    // Replacing the settings with empty ones removes the fused series, so the second PairMap call
    // leaves this view at 1 instead of raising it to 2.
    frame3D.settings = FusionSettings{};
    RefreshFrameColorMaps(FrameColorMapViews::PairMap);
    EXPECT_EQ(RefreshesOf(frame3D), kOnce) << "a 3D view without a fused series keeps its maps";
}

TEST_F(ColorMapChoice, AnImageViewGivesEverySegmentOfItsUpdateGroupTheBaseMap)
{
    pinnedtest::ImageView shown;
    pinnedtest::ImageView sameGroup;
    pinnedtest::ImageView otherGroup;
    pinnedtest::ImageView noGroup;
    ColourSegment& segment = Listed(2, {&shown});
    ColourSegment& member = Listed(2, {&sameGroup});
    ColourSegment& outsider = Listed(3, {&otherGroup});
    ColourSegment& loose = Listed(-1, {&noGroup});
    // The member starts with an empty base map and a grey fused map, so the checks can tell a
    // replaced base map from a fused map left alone.
    member.SetMaps({}, grey);

    segment.SetColorMap(&shown, rainbowInverted);
    EXPECT_EQ(segment.GetBaseColorMap(), rainbowInverted);
    EXPECT_EQ(member.GetBaseColorMap(), rainbowInverted);
    EXPECT_EQ(member.GetFusedColorMap(), grey) << "only the base map is chosen";
    EXPECT_FALSE(outsider.GetBaseColorMap());
    EXPECT_FALSE(loose.GetBaseColorMap());
    EXPECT_EQ(RefreshesOf(shown), kOnce);
    EXPECT_EQ(RefreshesOf(sameGroup), kOnce);
    EXPECT_EQ(RefreshesOf(otherGroup), kNone);
    EXPECT_EQ(RefreshesOf(noGroup), kNone);
    // The listed views lie in no pane of the frame, so the frame's own views would show a refresh
    // that went beyond the update group.
    EXPECT_EQ(Frame(), (FrameRefreshes{})) << "no frame-wide refresh";

    // Out of any group only the segment takes it.
    loose.SetColorMap(&noGroup, hotIron);
    EXPECT_EQ(loose.GetBaseColorMap(), hotIron);
    EXPECT_EQ(segment.GetBaseColorMap(), rainbowInverted);
    EXPECT_EQ(RefreshesOf(noGroup), kOnce);
}

TEST_F(ColorMapChoice, AViewOutsideEveryGridRefreshesOnceThroughItsOwnSegmentOnly)
{
    pinnedtest::ImageView asking;
    pinnedtest::ImageView memberView;
    ColourSegment& member = Listed(4, {&memberView});
    // The asking segment has no views in its grid, and the view passed to it below is placed
    // nowhere. Its single refresh must therefore come from being named in the call. The third
    // segment of the group is also empty and would raise the count to 2 if it refreshed the view
    // as well.
    ColourSegment& segment = Listed(4, {});
    Listed(4, {});

    segment.SetColorMap(&asking, hotIron);
    EXPECT_EQ(segment.GetBaseColorMap(), hotIron);
    EXPECT_EQ(member.GetBaseColorMap(), hotIron);
    EXPECT_EQ(RefreshesOf(asking), kOnce) << "the segment refreshes the view it was asked for, the others do not";
    EXPECT_EQ(RefreshesOf(memberView), kOnce);
}

TEST_F(ColorMapChoice, CurvedReformationViewsTakeTheirMapsOnceMoreAfterTheGroup)
{
    struct Case {
        std::int32_t kind;
        int refreshes;
    };
    // All four cases use the same view class and differ in the kind value alone, so the second
    // refresh depends on the kind. It is a refresh of the maps without another invalidation: a
    // curved reformation ends at 2 refreshes and 1 invalidation, a plain image at 1 and 1.
    const Case cases[] = {
        {ToKind(ViewType::CurvedReformation), 2},
        {ToKind(ViewType::CprTransversal), 2},
        {ToKind(ViewType::Image), 1},
        {ToKind(ViewType::Section), 1},
    };
    // The cases use groups 10, 11, 12 and 13. The segments stay listed until TearDown while each
    // view ends with its loop pass, so a reused group would reach segments of earlier cases.
    std::int32_t group = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        pinnedtest::ImageView view;
        view.kind = c.kind;
        // A group of its own: the views of earlier cases are gone.
        ColourSegment& segment = Listed(group++, {&view});
        segment.SetColorMap(&view, hotIron);
        EXPECT_EQ(view.colorMapRefreshes, c.refreshes);
        EXPECT_EQ(view.invalidations, 1);
    }
}

TEST_F(ColorMapChoice, AGroupWithoutTheThreadsFrameChangesNothing)
{
    pinnedtest::ImageView view;
    ColourSegment& segment = Listed(2, {&view});
    {
        // Limited to the inner block, so the checks run after the scope object is gone. The
        // segment is in group 2, and without a frame for the thread even the segment that was
        // asked keeps its empty base map.
        const workspacetest::ThreadFrame noFrame(nullptr);
        segment.SetColorMap(&view, hotIron);
    }
    EXPECT_FALSE(segment.GetBaseColorMap());
    EXPECT_EQ(RefreshesOf(view), kNone);
}

TEST_F(ColorMapChoice, ASharingFusionViewEmptiesTheSegmentMapsAndChangesTheSharedMap)
{
    // The view is both in this segment and in a pane of the frame. The count of 1 expected below
    // shows that emptying the segment's maps does not add a refresh to the frame-wide one.
    ColourSegment& segment = Listed(2, {&sharing});
    segment.SetMaps(hotIron, grey);
    const ColorMaps::ColorMap storedBefore = StoredModalityBaseMap(base);

    segment.SetColorMap(&sharing, rainbowInverted);
    EXPECT_FALSE(segment.GetBaseColorMap());
    EXPECT_FALSE(segment.GetFusedColorMap());
    EXPECT_FALSE(segment.GetBaseColorMap().inverted);
    EXPECT_EQ(Global_C::Instance().GetSharedColorMap(), rainbowInverted);
    EXPECT_EQ(Frame(), (FrameRefreshes{kOnce, kNone, kNone, kNone, kOnce, kNone}));
    EXPECT_EQ(StoredModalityBaseMap(base), storedBefore) << "no setting is written";
}

TEST_F(ColorMapChoice, TheSharedMapIsTheStatesAndOnlyTheSharingViewsRefresh)
{
    // A static call without any segment or view: it changes the global state and refreshes the
    // sharing views of the frame.
    CSegment::SetSharedColorMap(hotIron);
    EXPECT_EQ(Global_C::Instance().GetSharedColorMap(), hotIron);
    EXPECT_EQ(Frame(), (FrameRefreshes{kOnce, kNone, kNone, kNone, kOnce, kNone}));
}

TEST_F(ColorMapChoice, AFusionViewWithAFusedSeriesWritesTheBaseMapOfItsCombination)
{
    struct Case {
        bool withThird;
        const char* what;
    };
    for (const Case& c : {Case{true, "base, fused and third"}, Case{false, "base and fused, third empty"}}) {
        SCOPED_TRACE(c.what);
        SharingFusionView view;
        view.settings = Record(c.withThird);
        ColourSegment& segment = Listed(-1, {&view});
        segment.SetMaps(hotIron, grey);
        // With a third series the map is expected under base, fused and third, and the key with an
        // empty third must stay as it was; without one the two keys swap roles.
        const ColorMapSettingsScope::Combination written{base, fused, c.withThird ? third : ""};
        const ColorMapSettingsScope::Combination untouched{base, fused, c.withThird ? "" : third};
        // Compared with its earlier value, not with empty: in the second case this key is the one
        // the first case has just filled with rainbowInverted.
        const ColorMaps::ColorMap untouchedBefore = StoredCombinationMap(untouched, 0);
        // Taken inside the loop because the fixture's views keep their counts from the case
        // before; the checks look for an increase of 1.
        const FrameRefreshes before = Frame();

        segment.SetColorMap(&view, rainbowInverted);
        EXPECT_EQ(StoredCombinationMap(written, 0), rainbowInverted);
        EXPECT_EQ(StoredCombinationMap(untouched, 0), untouchedBefore);
        EXPECT_FALSE(segment.GetBaseColorMap());
        EXPECT_EQ(segment.GetFusedColorMap(), grey);
        EXPECT_EQ(Frame().pairFusion.colorMaps, before.pairFusion.colorMaps + 1);
        EXPECT_EQ(Frame().view3D.colorMaps, before.view3D.colorMaps + 1);
        EXPECT_EQ(Frame().sharing, before.sharing);
        EXPECT_EQ(Frame().image, before.image);
        EXPECT_FALSE(Global_C::Instance().GetSharedColorMap());
    }
}

TEST_F(ColorMapChoice, AFusionViewWithoutAFusedSeriesWritesTheBaseModalitysMap)
{
    SharingFusionView view;
    // A base series alone, so there is no combination to name and the base modality becomes the
    // key.
    view.settings.SetBaseSeries({ct5n, {}});
    ColourSegment& segment = Listed(-1, {&view});
    segment.SetMaps(hotIron, {});

    segment.SetColorMap(&view, rainbowInverted);
    EXPECT_EQ(StoredModalityBaseMap(base), rainbowInverted);
    EXPECT_FALSE(segment.GetBaseColorMap());
    EXPECT_EQ(Frame(), (FrameRefreshes{kNone, kNone, kNone, kOnce, kNone, kOnce}));

    // Without a base series nothing is written, and the pair-map views still refresh.
    SharingFusionView empty;
    segment.SetColorMap(&empty, hotIron);
    // This call asked for hotIron, so finding rainbowInverted still stored shows that nothing was
    // written.
    EXPECT_EQ(StoredModalityBaseMap(base), rainbowInverted);
    EXPECT_EQ(Frame().pairFusion, (Refreshes{2, 2}));
}

TEST_F(ColorMapChoice, A3DViewWritesItsPairsBaseMapOrKeepsTheChoiceItself)
{
    // Showing a fused series: the pair of its two series, without the third.
    pinnedtest::View3D fused3D;
    // The record includes a third series, yet the map is expected under the key with an empty
    // third; the full combination is compared with its earlier value to prove it was left alone.
    fused3D.settings = Record(true);
    ColourSegment& segment = Listed(2, {&fused3D});
    segment.SetMaps(hotIron, grey);
    const ColorMaps::ColorMap withThirdBefore = StoredCombinationMap({base, fused, third}, 0);
    segment.SetColorMap(&fused3D, rainbowInverted);
    EXPECT_EQ(StoredCombinationMap({base, fused, ""}, 0), rainbowInverted);
    EXPECT_EQ(StoredCombinationMap({base, fused, third}, 0), withThirdBefore);
    EXPECT_FALSE(segment.GetBaseColorMap());
    EXPECT_EQ(segment.GetFusedColorMap(), grey);
    EXPECT_EQ(Frame(), (FrameRefreshes{kNone, kNone, kNone, kOnce, kNone, kOnce}));
    EXPECT_EQ(RefreshesOf(fused3D), kNone) << "it lies in no pane of the frame";

    // Without one: the segment keeps the choice and its views refresh, the frame's do not.
    pinnedtest::View3D plain3D;
    pinnedtest::ImageView neighbour;
    // Put in group 2 like the segment above, so that a choice spread through the update group
    // would appear there as a base map.
    ColourSegment& alone = Listed(2, {&plain3D, &neighbour});
    alone.SetColorMap(&plain3D, hotIron);
    EXPECT_EQ(alone.GetBaseColorMap(), hotIron);
    EXPECT_EQ(RefreshesOf(plain3D), kOnce);
    EXPECT_EQ(RefreshesOf(neighbour), kOnce);
    EXPECT_FALSE(segment.GetBaseColorMap()) << "no update group for a 3D view";
    // Still 1 from the first call, so keeping the choice in the segment did not cause a frame-wide
    // refresh.
    EXPECT_EQ(RefreshesOf(frame3D), kOnce);
}

TEST_F(ColorMapChoice, TheFusedMapOfAPlainImageViewIsOnlyEmptied)
{
    pinnedtest::ImageView view;
    ColourSegment& segment = Listed(2, {&view});
    segment.SetMaps(hotIron, grey);
    const ColorMaps::ColorMap storedBefore = StoredModalityFusionMap(fused);

    // The map passed in is dropped: it reaches neither the segment nor the settings, and the view
    // is not refreshed although its segment's fused map changes.
    segment.SetFusionColorMap(&view, rainbowInverted);
    EXPECT_FALSE(segment.GetFusedColorMap());
    EXPECT_EQ(segment.GetBaseColorMap(), hotIron);
    EXPECT_EQ(RefreshesOf(view), kNone);
    EXPECT_EQ(Frame(), (FrameRefreshes{}));
    EXPECT_EQ(StoredModalityFusionMap(fused), storedBefore);
}

TEST_F(ColorMapChoice, TheFusedMapOfAFusionViewGoesToItsCombinationUnlessItShares)
{
    // In no update group, and its view also lies in a pane of the frame, so the refresh expected
    // below comes from the frame-wide PairMap condition and counts once.
    ColourSegment& segment = Listed(-1, {&pairFusion});
    segment.SetMaps(hotIron, grey);
    segment.SetFusionColorMap(&pairFusion, rainbowInverted);
    EXPECT_EQ(StoredCombinationMap({base, fused, third}, 1), rainbowInverted);
    EXPECT_FALSE(segment.GetFusedColorMap());
    EXPECT_EQ(segment.GetBaseColorMap(), hotIron);
    EXPECT_EQ(Frame(), (FrameRefreshes{kNone, kNone, kNone, kOnce, kNone, kOnce}));

    // A sharing view: emptied, nothing written, nothing refreshed.
    sharing.settings = Record(true);
    segment.SetMaps(hotIron, grey);
    // The sharing view now has the same three series as pairFusion, so the sharing flag is what
    // prevents the write. It asks for hotIron, and the combination must still hold the
    // rainbowInverted of the first call.
    segment.SetFusionColorMap(&sharing, hotIron);
    EXPECT_FALSE(segment.GetFusedColorMap());
    EXPECT_EQ(StoredCombinationMap({base, fused, third}, 1), rainbowInverted);
    EXPECT_EQ(Frame(), (FrameRefreshes{kNone, kNone, kNone, kOnce, kNone, kOnce}));
    EXPECT_FALSE(Global_C::Instance().GetSharedColorMap());
}

TEST_F(ColorMapChoice, TheFusedMapGoesWhereTheViewsSeriesNameIt)
{
    enum class Written { Combination, FusedModality, Nothing };
    struct Case {
        const char* what;
        bool baseSeries;
        bool fusedSeries;
        bool view3D;
        Written written;
    };
    // A combination needs both series. With only a fused series the key falls back to that series'
    // modality; with no fused series nothing is written. The last case has the same series as the
    // first, so its different result comes from the view being 3D.
    const Case cases[] = {
        {"base and fused series", true, true, false, Written::Combination},
        {"a fused series without a base series", false, true, false, Written::FusedModality},
        {"no fused series", true, false, false, Written::Nothing},
        {"a 3D view showing a fused series", true, true, true, Written::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FusionSettings record;
        record.SetSelections(c.baseSeries ? FusionSettings::ImageSelection{ct5n, {}} : FusionSettings::ImageSelection{},
                             c.fusedSeries ? FusionSettings::ImageSelection{ct2, {}} : FusionSettings::ImageSelection{},
                             {}, baseToFused, nullptr);
        // Guards the case itself: the record must really hold, or lack, the fused series the table
        // states, above all when there is no base series.
        ASSERT_EQ(record.GetFusedSeries().series != nullptr, c.fusedSeries);
        SharingFusionView fusionView;
        pinnedtest::View3D view3D;
        fusionView.settings = record;
        view3D.settings = record;
        // The cast gives both branches of the conditional a common type; pointers to the two
        // unrelated view classes would not convert to each other.
        ISegmentView* view = c.view3D ? static_cast<ISegmentView*>(&view3D) : &fusionView;
        ColourSegment& segment = Listed(-1, {view});
        segment.SetMaps(hotIron, grey);
        // All three possible targets start as grey, so a write of rainbowInverted shows wherever
        // it lands. This also clears the previous case: the first one fills the combination, which
        // the second expects to be grey.
        Settings::SetFusionFusionColorMap(base, fused, "", ColorMaps::ToSettingsColorMap(grey));
        Settings::SetModalityFusionColorMap(fused, ColorMaps::ToSettingsColorMap(grey));
        Settings::SetModalityFusionColorMap(base, ColorMaps::ToSettingsColorMap(grey));
        const FrameRefreshes before = Frame();

        segment.SetFusionColorMap(view, rainbowInverted);
        EXPECT_FALSE(segment.GetFusedColorMap());
        EXPECT_EQ(segment.GetBaseColorMap(), hotIron);
        EXPECT_EQ(StoredCombinationMap({base, fused, ""}, 1),
                  c.written == Written::Combination ? rainbowInverted : grey);
        EXPECT_EQ(StoredModalityFusionMap(fused), c.written == Written::FusedModality ? rainbowInverted : grey);
        EXPECT_EQ(StoredModalityFusionMap(base), grey) << "the fused series' modality, never the base's";
        // Refreshing does not depend on writing: the fusion view without a fused series stores
        // nothing but still refreshes the pair-map views once, while the 3D view refreshes none.
        const int pairRefreshes = c.view3D ? 0 : 1;
        EXPECT_EQ(Frame().pairFusion.colorMaps, before.pairFusion.colorMaps + pairRefreshes);
        EXPECT_EQ(Frame().view3D.colorMaps, before.view3D.colorMaps + pairRefreshes);
        EXPECT_EQ(Frame().sharing, before.sharing);
    }
}

TEST_F(ColorMapChoice, ClearingASegmentWithoutMapsStillRefreshesEveryView)
{
    pinnedtest::ImageView a;
    pinnedtest::ImageView b;
    ColourSegment& segment = Listed(-1, {&a, &b});
    // Both maps are empty already, so the refresh follows from the flag and not from a change of
    // map. With a null view, the two placed views are refreshed once each.
    segment.ClearColorMaps(nullptr, true);
    EXPECT_EQ(RefreshesOf(a), kOnce);
    EXPECT_EQ(RefreshesOf(b), kOnce);

    segment.SetMaps(rainbowInverted, rainbowInverted);
    // With the flag off the maps are emptied and the views are left alone, which is why the count
    // checked at the end is still 1 from the first call.
    segment.ClearColorMaps(nullptr, false);
    EXPECT_FALSE(segment.GetBaseColorMap());
    EXPECT_FALSE(segment.GetBaseColorMap().inverted) << "the inverted form goes with the map";
    EXPECT_FALSE(segment.GetFusedColorMap().inverted);
    EXPECT_EQ(RefreshesOf(a), kOnce);
}

}
