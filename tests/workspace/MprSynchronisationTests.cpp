// MPR segments in synchronisation: kept out while the experimental setting is off, taking part
// with it on when their section view took a 2D cell, matched by their section plane, moved to
// the primary's plane (through the registration, or along a manual link), leading the group
// when their view moves, and leaving their cells unfilled when they follow one another.
#include "settings/AnalysisSettings.h"
#include "settings/BehaviourSettings.h"
#include "settings/Profile.h"
#include "tests/RunThisProgramFor.h"
#include "tests/workspace/MprSettingRun.h"
#include "tests/workspace/MprStandIns.h"
#include "tests/workspace/OneCorrelationRegistrations.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/ShiftUpCorrelation.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/CSegment_Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace mprsynctest {

using mprtest::ExpectPlane;
using mprtest::MprSectionView;
using mprtest::MprSegment;
using workspacetest::AxialPlane;
using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;

// ------------------------------------------------------------------ the setting in a second run
// The setting is read once per run and only in a pre-release build, so the cases with it on run
// in a second run of this program, whose profile belongs to an application of a pre-release build.
workspacetest::MprSettingRun& SettingRun()
{
    static workspacetest::MprSettingRun run("QV_MPR_SYNCHRONISATION_ON", L"Quenry Vada\\MPR Synchronisation Tests");
    return run;
}

// The suites of the second run. A second run that selects nothing passes, so the suites must
// be there under these names.
constexpr const char* kSuitesWithTheSettingOn[] = {"MprSynchronisationOn", "MprLeadOn"};

int CasesIn(std::string_view suiteName)
{
    const ::testing::UnitTest& program = *::testing::UnitTest::GetInstance();
    for (int index = 0; index < program.total_test_suite_count(); ++index)
        if (const ::testing::TestSuite* suite = program.GetTestSuite(index); suite->name() == suiteName)
            return suite->total_test_count();
    return 0;
}

TEST(MprSynchronisation, WithTheExperimentalSettingOnSectionViewsThatTookACellTakePart)
{
    if (SettingRun().IsThisRun())
        GTEST_SKIP() << "the second run holds only the cases with the setting on";
    std::string filter;
    for (const char* suite : kSuitesWithTheSettingOn) {
        EXPECT_GT(CasesIn(suite), 0) << suite;
        filter += (filter.empty() ? "" : ":") + std::string(suite) + ".*";
    }
    EXPECT_EQ(qvtest::RunThisProgramFor(filter, SettingRun().GetMarker()), 0);
}

// Cases of the second run: the application is registered and the setting stored before the
// setting is first read; the stored value goes again at the end.
class MprSynchronisationOn : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SettingRun().TurnOn(); }
    static void TearDownTestSuite() { SettingRun().TurnOff(); }
    void SetUp() override
    {
        if (!SettingRun().IsThisRun())
            GTEST_SKIP() << "runs in the second run of MprSynchronisation";
        ASSERT_TRUE(Settings::GetExperimentalMprSynchronization());
    }
};

// ------------------------------------------------------------------ series and segments
// A 2D segment showing axial images at the given heights, one view at (0, 0) showing the first.
class AxialSegment : public workspacetest::TestSegment {
public:
    void Show(const SeriesPtr& series)
    {
        m_selection = ImageSelection(series, {});
        ReplaceImageSet(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)));
        RebuildPositionTable(-1, false);
        Place(view, {0, 0});
        SetGrid({1, 1});
        view.selected = true;
        view.shown = GetImageAtPosition({0, 0});
    }
    workspacetest::StandInView view;
};

// A 2D follower whose slice order a test can build, with one view at (0, 0) when asked.
class AxialFollower : public CSegment_Image {
public:
    void Show(const SeriesPtr& series)
    {
        m_selection = ImageSelection(series, {});
        ReplaceImageSet(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)));
        GetImageSet().UpdateSingleSeries(true);
        RebuildPositionTable(-1, false);
    }
    // The view shows the image at row `row` of the stack.
    void PlaceViewAtRow(std::int32_t row)
    {
        m_viewGrid.emplace(&view, PackedPosition{0, 0});
        m_gridSize = {1, 1};
        SetScrollOffset({0, row}, {0, 0});
        view.shown = GetImageAtPosition({0, row});
    }
    double HeightAtCell(PackedPosition cell) const
    {
        const std::int32_t index = GetPositionTable().At(cell.column, cell.row).imageIndex;
        zolib::Plane plane;
        if (index < 0 || !GetImagePlane(GetCurrentImageSetConst().GetImage(static_cast<std::uint32_t>(index)), plane))
            return -1000.0;
        return -plane.D();
    }
    workspacetest::StandInView view;
};

// A 2D segment of one pane that MPR segments can be pinned out of, listed by a manager.
class PaneImageSegment : public CSegment_Image {
public:
    explicit PaneImageSegment(workspacetest::StandInPane& pane)
    {
        m_panes.push_back(&pane);
        pane.SetSegment(this);
    }
};

// ------------------------------------------------------------------ the setting off
TEST(MprSynchronisation, WithTheSettingOffAnMprSegmentIsNeverLinked)
{
    ASSERT_FALSE(Settings::GetExperimentalMprSynchronization());
    for (const PinState pinState : {PinState::ByUser, PinState::ByOtherView}) {
        SCOPED_TRACE(static_cast<int>(pinState));
        MprSectionView section;
        workspacetest::TestSegment primary;
        MprSegment mpr;
        mpr.PlaceView(section, pinState);
        for (const std::int32_t type : {SyncLink::kAutomatic, SyncLink::kManual})
            EXPECT_TRUE(mpr.RefusesSynchronisation(type));

        EXPECT_FALSE(primary.LinkSecondary(SyncLink::kAutomatic, &mpr));
        EXPECT_EQ(mpr.GetPrimarySegment(), nullptr);
        EXPECT_EQ(primary.GetSyncGroup(), nullptr);
    }
}

TEST(MprSynchronisation, WithTheSettingOffPlacingAPlaneIsLeftToTheView)
{
    ASSERT_FALSE(Settings::GetExperimentalMprSynchronization());
    MprSectionView section;
    MprSectionView primarySection;
    MprSegment primary;
    MprSegment mpr;
    primary.PlaceView(primarySection);
    mpr.PlaceView(section);
    EXPECT_FALSE(mpr.PlaceSectionPlane(AxialPlane(3.0), false, nullptr, nullptr)) << "leads no group";
    EXPECT_EQ(section.placedPlanes, 0);

    // A follower that may not take the lead leaves the plane to its view as well.
    primary.LeadSyncGroup().RecordLink(mpr, SyncLink::kAutomatic, true);
    EXPECT_FALSE(mpr.PlaceSectionPlane(AxialPlane(3.0), false, nullptr, nullptr));
    EXPECT_EQ(mpr.GetPrimarySegment(), &primary);
    EXPECT_EQ(section.placedPlanes, 0);
}

// ------------------------------------------------------------------ the setting on
TEST_F(MprSynchronisationOn, APinByTheUserKeepsTheSegmentOutAndAViewThatTookACellTakesPart)
{
    MprSectionView section;
    MprSegment segment;
    EXPECT_TRUE(segment.RefusesSynchronisation(SyncLink::kAutomatic)) << "no section view";

    struct Case {
        PinState pinState;
        std::int32_t linkFlags;
        std::int32_t orientation;
        std::int32_t syncType;
        bool refused;
    };
    for (const Case c : {Case{PinState::ByUser, 0, 1, 1, true}, Case{PinState::ByUser, 0, 1, 2, true},
                         Case{PinState::ByOtherView, 0, 1, 1, false}, Case{PinState::ByOtherView, 0, 1, 2, false},
                         // A curved-reformation pair follows a manual link only in orientation 3.
                         Case{PinState::ByOtherView, 7, 1, 2, true}, Case{PinState::ByUser, 7, 3, 2, false},
                         Case{PinState::ByOtherView, 7, 1, 1, false}, Case{PinState::ByUser, 7, 3, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "pin " << static_cast<int>(c.pinState) << " flags " << c.linkFlags
                                        << " orientation " << c.orientation << " type " << c.syncType);
        segment.PlaceView(section, c.pinState);
        segment.SetLinkFlags(c.linkFlags);
        section.orientation = c.orientation;
        EXPECT_EQ(segment.RefusesSynchronisation(c.syncType), c.refused);
    }
}

TEST_F(MprSynchronisationOn, AnMprSegmentWhoseViewTookACellIsLinkedAndMatchedByItsSectionPlane)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("mprlink", 5, 2.0));
    AxialSegment primary;
    primary.Show(series);
    MprSectionView section;
    section.section.plane = AxialPlane(3.0);
    MprSegment mpr;
    mpr.PlaceView(section);
    mpr.ShowSeries(series);

    ASSERT_TRUE(primary.LinkSecondary(SyncLink::kAutomatic, &mpr));
    EXPECT_EQ(mpr.GetPrimarySegment(), &primary);
    EXPECT_TRUE(primary.GetSyncGroup()->IsLinkSynced(&mpr));
    ExpectPlane(primary.GetSyncGroup()->GetLinkPlane(&mpr), AxialPlane(3.0));

    // Matched at a cell: parallel planes for an automatic link; a sagittal section is refused.
    CSegmentSyncGroup& group = *primary.GetSyncGroup();
    zolib::Plane plane;
    SeriesPtr linkSeries;
    EXPECT_TRUE(
        group.MatchLink(&primary, &primary.view, {0, 1}, &mpr, SyncLink::kAutomatic, plane, linkSeries, nullptr));
    ExpectPlane(group.referencePlane, AxialPlane(2.0));
    section.section.plane = zolib::Plane(1.0, 0.0, 0.0, -4.0);
    EXPECT_FALSE(
        group.MatchLink(&primary, &primary.view, {0, 1}, &mpr, SyncLink::kAutomatic, plane, linkSeries, nullptr));
    // The section's plane is read before the test.
    ExpectPlane(plane, zolib::Plane(1.0, 0.0, 0.0, -4.0));
    // Manual between two series the orientations need not agree; within one series they must.
    const SeriesPtr other = keeper.SeriesOf(workspacetest::AxialStack("mprother", 3, 1.0));
    mpr.ShowSeries(other);
    EXPECT_TRUE(group.MatchLink(&primary, &primary.view, {0, 1}, &mpr, SyncLink::kManual, plane, linkSeries, nullptr));
    mpr.ShowSeries(series);
    EXPECT_FALSE(group.MatchLink(&primary, &primary.view, {0, 1}, &mpr, SyncLink::kManual, plane, linkSeries, nullptr));
}

// An MPR segment following another automatically, both of one series.
class MprLeadOn : public MprSynchronisationOn {
protected:
    MprLeadOn()
    {
        primary.PlaceView(primarySection);
        mpr.PlaceView(section);
        primary.ShowSeries(series);
        mpr.ShowSeries(series);
        primary.LeadSyncGroup().RecordLink(mpr, SyncLink::kAutomatic, true);
    }

    workspacetest::SeriesKeeper keeper;
    SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("mprlead", 3, 1.0));
    MprSectionView primarySection;
    MprSectionView section;
    MprSegment primary;
    MprSegment mpr;
};

TEST_F(MprLeadOn, MovingTheSectionOfAFollowerMakesItThePrimaryFirst)
{
    ASSERT_TRUE(mpr.PlaceSectionPlane(AxialPlane(6.0), false, nullptr, nullptr));
    ASSERT_NE(mpr.GetSyncGroup(), nullptr);
    EXPECT_EQ(mpr.GetPrimarySegment(), nullptr);
    EXPECT_EQ(primary.GetPrimarySegment(), &mpr);
    EXPECT_EQ(section.placedPlanes, 1);
    EXPECT_EQ(section.ledWhenMoved, std::vector<bool>{true}) << "the lead is taken before the plane moves";
    ExpectPlane(section.GetSectionPlane(), AxialPlane(6.0));
    // The former primary follows the new one's plane.
    ASSERT_FALSE(primarySection.handed.empty());
    ExpectPlane(primarySection.handed.back().plane, AxialPlane(6.0));
}

TEST_F(MprLeadOn, ScrollingTheSectionOfAFollowerMakesItThePrimaryAndMovesTheSection)
{
    const double before = section.GetSectionPosition();
    mpr.Scroll(1, 0, 1);
    EXPECT_EQ(primary.GetPrimarySegment(), &mpr);
    EXPECT_NE(mpr.GetSyncGroup(), nullptr);
    EXPECT_NE(section.GetSectionPosition(), before);
    EXPECT_EQ(section.ledWhenMoved, std::vector<bool>{true}) << "the lead is taken before the section moves";
}

TEST_F(MprLeadOn, ABeforeMoveHandsTheLeadToTheFollowerExceptInMatrixMode)
{
    mpr.SetMode(SegmentDisplayMode::Matrix);
    mpr.OnBeforeMove(false);
    EXPECT_EQ(mpr.GetPrimarySegment(), &primary);

    mpr.SetMode(SegmentDisplayMode::Stack);
    mpr.OnBeforeMove(false);
    EXPECT_NE(mpr.GetSyncGroup(), nullptr);
    EXPECT_EQ(primary.GetPrimarySegment(), &mpr);
    // The new primary moving again changes nothing more.
    mpr.OnBeforeMove(false);
    EXPECT_EQ(primary.GetPrimarySegment(), &mpr);
}

TEST_F(MprSynchronisationOn, AManual2DFollowerOfAnMprPrimaryShowsTheSliceAsFarFromItsLinkAsTheSectionMoved)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr primarySeries = keeper.SeriesOf(workspacetest::AxialStack("mprmanualp", 4, 1.0));
    const SeriesPtr followerSeries = keeper.SeriesOf(workspacetest::AxialStack("mprmanualf", 8, 1.0));
    MprSectionView section;
    section.section.plane = AxialPlane(1.0);
    MprSegment primary;
    primary.PlaceView(section);
    primary.ShowSeries(primarySeries);
    primary.WaitingTable(1);
    AxialFollower follower;
    follower.Show(followerSeries);
    follower.PlaceViewAtRow(2);

    // Linked with the section at z = 1 and the follower's view at z = 2.
    ASSERT_TRUE(primary.LinkSecondary(SyncLink::kManual, &follower));
    ASSERT_TRUE(follower.IsSynchronised());
    ExpectPlane(primary.GetSyncGroup()->GetLinkPlane(&follower), AxialPlane(2.0));
    ExpectPlane(primary.GetSyncGroup()->referencePlane, AxialPlane(1.0));

    // The section moves by 3.2: the follower's cell holds its slice at 5.2, that is z = 5.
    section.section.plane = AxialPlane(4.2);
    follower.RebuildPositionTable(-1, true);
    ASSERT_EQ(follower.GetTableRows(), 1);
    EXPECT_TRUE(follower.FillLinkedCell({0, 0}));
    EXPECT_DOUBLE_EQ(follower.HeightAtCell({0, 0}), 5.0);
    primary.StopSynchronisation(false);
}

TEST(MprSyncLabels, ASegmentFollowingItsOwnMprSegmentSpeaksForTheMprSegment)
{
    // A's view was pinned into M, which leads A and B.
    workspacetest::StandInPane paneA;
    workspacetest::StandInPane paneB;
    MprSectionView section;
    CSegmentManager manager;
    auto ownedA = std::make_unique<PaneImageSegment>(paneA);
    auto* a = ownedA.get();
    auto ownedB = std::make_unique<PaneImageSegment>(paneB);
    auto* b = ownedB.get();
    auto ownedMpr = std::make_unique<MprSegment>();
    auto* mpr = ownedMpr.get();
    manager.AddSegment(std::move(ownedA));
    manager.AddSegment(std::move(ownedB));
    manager.AddSegment(std::move(ownedMpr));
    mpr->PlaceView(section);
    mpr->SetPanes(a->GetPanes());
    mpr->SetSourceSegment(a);
    a->AddMprSegment(mpr);
    mpr->LeadSyncGroup().RecordLink(*a, SyncLink::kAutomatic, true);
    mpr->LeadSyncGroup().RecordLink(*b, SyncLink::kAutomatic, true);

    const auto described = [](const std::vector<SyncPaneLabel>& labels, const workspacetest::StandInPane& first) {
        std::vector<std::wstring> texts;
        for (const SyncPaneLabel& label : labels)
            texts.push_back((label.pane == &first ? L"A " : L"B ") + std::to_wstring(label.colour) + L" " + label.text);
        return texts;
    };
    const std::wstring base = std::to_wstring(Settings::GetSQselectionColorBASE());
    const std::wstring remove = std::to_wstring(Settings::GetSQselectionColorREMOVE());
    const std::wstring link = std::to_wstring(Settings::GetSQselectionColorLINK());
    // Releasing at A releases M's group: A, attached to M, is not numbered among its secondaries.
    EXPECT_EQ(described(manager.GetDeleteSyncLabels(&paneA), paneA),
              (std::vector<std::wstring>{L"A " + remove + L" Pri.", L"B " + remove + L" Sec.1"}));
    // Linking from A to B: M is the primary; taking B away would leave M only A.
    EXPECT_EQ(described(manager.GetCreateSyncLabels(&paneA, &paneB), paneA),
              (std::vector<std::wstring>{L"A " + base + L" Pri.", L"A " + remove + L"  X ", L"B " + link + L" Sec."}));
    mpr->StopSynchronisation(false);
    a->RemoveMprSegment(mpr);
}

TEST(MprFollowerGrid, AViewFacingAViewOfAnMprSegmentKeepsItsPlaceInTheGrid)
{
    workspacetest::StandInPane primaryPane;
    workspacetest::StandInPane followerPane;
    MprSectionView pinnedAway;
    workspacetest::StandInView primaryView;
    workspacetest::StandInView followerViews[2];
    pinnedAway.pane = primaryView.pane = &primaryPane;
    primaryPane.views = {&pinnedAway, &primaryView};
    for (workspacetest::StandInView& view : followerViews) {
        view.pane = &followerPane;
        followerPane.views.push_back(&view);
    }
    workspacetest::TestSegment primary;
    workspacetest::TestSegment follower;
    MprSegment mpr;
    mpr.PlaceView(pinnedAway);
    primary.AddPane(primaryPane);
    follower.AddPane(followerPane);
    primary.RebuildViewMap(false);
    follower.Follow(primary, true);

    follower.RebuildViewMap(false);
    EXPECT_EQ(follower.GetGridSize(), PackedPosition(1, 2));
    EXPECT_EQ(follower.GetViewGridPosition(&followerViews[0]), PackedPosition(0, 0));
    EXPECT_EQ(follower.GetViewGridPosition(&followerViews[1]), PackedPosition(0, 1));
    primary.StopSynchronisation(false);
}

// ------------------------------------------------------------------ following the primary
// An MPR primary and an MPR follower, each in its own series, CT-like axial stacks.
class MprFollowing : public ::testing::Test {
protected:
    MprFollowing()
    {
        primary.PlaceView(primarySection);
        follower.PlaceView(section);
        primary.ShowSeries(primarySeries);
        follower.ShowSeries(followerSeries);
        section.series = followerSeries;
    }
    ~MprFollowing() override { workspacetest::OneCorrelationRegistrations::Uninstall(); }

    void Register(double shift)
    {
        workspacetest::OneCorrelationRegistrations::Install(
            primarySeries.get(), followerSeries.get(),
            utility::intrusive_ptr<odm::CorrelationBase_C>(new workspacetest::ShiftUpCorrelation(
                primarySeries->GetSeriesUID(), followerSeries->GetSeriesUID(), shift)));
    }
    // The link as the group holds it, with the plane it was matched at.
    SyncLink LinkAt(std::int32_t type, const zolib::Plane& plane)
    {
        SyncLink link = *primary.GetSyncGroup()->FindLink(&follower);
        link.syncType = type;
        link.plane = plane;
        return link;
    }

    workspacetest::SeriesKeeper keeper;
    SeriesPtr primarySeries = keeper.SeriesOf(workspacetest::AxialStack("mprprimary", 4, 1.0));
    SeriesPtr followerSeries = keeper.SeriesOf(workspacetest::AxialStack("mprfollower", 4, 1.0));
    MprSectionView primarySection;
    MprSectionView section;
    MprSegment primary;
    MprSegment follower;
};

TEST_F(MprFollowing, AnAutomaticFollowerTakesThePrimarysPlaneThroughTheRegistration)
{
    Register(100.0);
    primary.LeadSyncGroup().RecordLink(follower, SyncLink::kAutomatic, true);
    primarySection.section.plane = AxialPlane(10.0);

    primary.GetSyncGroup()->ApplyPrimaryPosition(LinkAt(SyncLink::kAutomatic, AxialPlane(0.0)));
    ASSERT_EQ(section.handed.size(), 1u);
    ExpectPlane(section.handed[0].plane, AxialPlane(110.0));
    EXPECT_FALSE(section.handed[0].force);
    // Both are MPR segments: the primary's corners come along, carried too.
    ASSERT_TRUE(section.handed[0].withCorners);
    EXPECT_NEAR(section.handed[0].firstCorner.z, 103.0, 1e-9);

    // With an orthogonal group the group places the plane.
    const utility::intrusive_ptr<mprtest::RecordingOrthogonaler> group(new mprtest::RecordingOrthogonaler);
    section.group = group.get();
    primary.GetSyncGroup()->ApplyPrimaryPosition(LinkAt(SyncLink::kAutomatic, AxialPlane(0.0)));
    EXPECT_EQ(section.handed.size(), 1u);
    ASSERT_EQ(group->placed.size(), 1u);
    ExpectPlane(group->placed[0].plane, AxialPlane(110.0));
    section.group = nullptr;
}

TEST_F(MprFollowing, AnAutomaticFollowerOfA2DPrimaryTakesThePlaneOfItsFirstShownImage)
{
    Register(-20.0);
    AxialSegment imagePrimary;
    imagePrimary.Show(primarySeries);
    imagePrimary.LeadSyncGroup().RecordLink(follower, SyncLink::kAutomatic, true);

    SyncLink link = *imagePrimary.GetSyncGroup()->FindLink(&follower);
    imagePrimary.GetSyncGroup()->ApplyPrimaryPosition(link);
    ASSERT_EQ(section.handed.size(), 1u);
    ExpectPlane(section.handed[0].plane, AxialPlane(-20.0));
    EXPECT_FALSE(section.handed[0].withCorners) << "corners only from a section primary";
    imagePrimary.StopSynchronisation(false);
}

TEST_F(MprFollowing, AManualFollowerMovesAsFarAsThePrimaryAndKeepsItsOrientation)
{
    primary.LeadSyncGroup().RecordLink(follower, SyncLink::kManual, true);
    CSegmentSyncGroup& group = *primary.GetSyncGroup();
    // Linked with the primary at z = 10 and the follower on a tilted plane 20 from the origin.
    const zolib::Plane tilted(0.0, 0.6, 0.8, -20.0);
    group.referencePlane = AxialPlane(10.0);
    section.section.plane = tilted;
    primarySection.section.plane = AxialPlane(15.0);

    group.ApplyPrimaryPosition(LinkAt(SyncLink::kManual, tilted));
    ASSERT_EQ(section.handed.size(), 1u);
    ExpectPlane(section.handed[0].plane, zolib::Plane(0.0, 0.6, 0.8, -25.0));
    EXPECT_FALSE(section.handed[0].withCorners);
    EXPECT_TRUE(group.IsLinkSynced(&follower));

    // A primary turned away from the plane of the link breaks it.
    primarySection.section.plane = zolib::Plane(1.0, 0.0, 0.0, -15.0);
    group.ApplyPrimaryPosition(LinkAt(SyncLink::kManual, tilted));
    EXPECT_EQ(section.handed.size(), 1u);
    EXPECT_FALSE(group.IsLinkSynced(&follower));
}

TEST_F(MprFollowing, PlacingThePrimarysPlaneMovesItsFollowers)
{
    primary.LeadSyncGroup().RecordLink(follower, SyncLink::kAutomatic, true);
    ASSERT_TRUE(primary.PlaceSectionPlane(AxialPlane(7.0), true, nullptr, nullptr));
    EXPECT_EQ(primarySection.placedPlanes, 1);
    ExpectPlane(primarySection.GetSectionPlane(), AxialPlane(7.0));
    ASSERT_EQ(section.handed.size(), 1u);
    // Without a registration the plane goes as it is.
    ExpectPlane(section.handed[0].plane, AxialPlane(7.0));
}

TEST_F(MprFollowing, TwoLinkedMprSegmentsLeaveTheirWaitingCellsWaiting)
{
    primary.LeadSyncGroup().RecordLink(follower, SyncLink::kAutomatic, true);
    follower.WaitingTable(2);
    EXPECT_TRUE(follower.FillLinkedCell({0, 1}));
    EXPECT_EQ(follower.GetPositionTable().At(0, 1).imageIndex, PositionCell::kNotFilled);
    EXPECT_EQ(follower.GetPositionTable().At(0, 0).imageIndex, PositionCell::kNotFilled);
}

TEST_F(MprFollowing, A2DFollowerOfAnMprPrimaryShowsTheSliceAtTheSectionThroughTheRegistration)
{
    Register(1.0);
    primary.WaitingTable(1);
    AxialFollower imageFollower;
    imageFollower.Show(followerSeries);
    primary.LeadSyncGroup().RecordLink(imageFollower, SyncLink::kAutomatic, true);
    imageFollower.UpdateSliceOrder();
    imageFollower.RebuildPositionTable(-1, true);
    // The section at z = 1.1 lies at 2.1 in the follower's series: its slice at z = 2.
    primarySection.section.plane = AxialPlane(1.1);
    imageFollower.RebuildPositionTable(-1, true);
    ASSERT_GT(imageFollower.GetTableRows(), 0);
    ASSERT_TRUE(imageFollower.FillLinkedCell({0, 0}));
    const std::int32_t index = imageFollower.GetPositionTable().At(0, 0).imageIndex;
    ASSERT_GE(index, 0);
    zolib::Plane plane;
    ASSERT_TRUE(CSegment::GetImagePlane(
        imageFollower.GetCurrentImageSetConst().GetImage(static_cast<std::uint32_t>(index)), plane));
    EXPECT_NEAR(-plane.D(), 2.0, 1e-9);
    primary.StopSynchronisation(false);
}

}
