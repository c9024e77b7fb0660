// Joining the clicked pane's segment to the chosen pane's in the link mode, over real segments
// showing CT5N and CT2 imported through the study model: which segment keeps its series, the
// joined pane order, a change of kind first, the question a synchronised segment asks, and the
// refusals that leave every segment and pane as they were.
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageBox.h"
#include "tests/workspace/MammographyFixture.h"
#include "tests/workspace/PaneMappingServices.h"
#include "tests/workspace/PaneSegmentScene.h"
#include "tests/workspace/SyncQuestionRecorder.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/CSegment_MPR.h"
#include "workspace/segments/SyncPaneLabel.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace linkpanestest {

using workspacetest::SeriesPtr;

class LinkPanes : public workspacetest::PaneSegmentScene {};

// ---------------------------------------------------------------------- which segment survives

struct SurvivorCase {
    std::string title;
    bool clickShowing; // the clicked pane's segment shows CT5N, else the chosen pane's does
};

class LinkPanesSurvivor : public LinkPanes, public ::testing::WithParamInterface<SurvivorCase> {};

TEST_P(LinkPanesSurvivor, TheSegmentShowingASeriesKeepsItWhicheverPaneWasChosenFirst)
{
    const SurvivorCase& c = GetParam();
    CSegment* showing = MakeSegment(CSegmentManager::kImageSegment, 1, ct5n);
    CSegment* empty = MakeSegment(CSegmentManager::kImageSegment, 1, nullptr);
    ASSERT_TRUE(ShowsImages(showing));
    ASSERT_FALSE(ShowsImages(empty));
    ISegmentPane* clicked = PaneOf(c.clickShowing ? showing : empty);
    ISegmentPane* chosen = PaneOf(c.clickShowing ? empty : showing);
    // Neither takes part in a synchronisation: nothing is asked.
    const qvtest::SyncQuestionRecorder question(IDNO);

    ASSERT_TRUE(manager.LinkPanes(clicked, chosen));
    EXPECT_TRUE(question.boxes.empty());

    ASSERT_EQ(manager.GetSegments().size(), 1u);
    EXPECT_EQ(manager.GetSegments().front(), showing);
    EXPECT_EQ(showing->GetSeries(), ct5n);
    // The clicked pane comes right after the chosen one.
    ExpectBound(showing, {chosen, clicked});
    EXPECT_TRUE(ShowsImages(showing));
}

INSTANTIATE_TEST_SUITE_P(BothOrders, LinkPanesSurvivor,
                         ::testing::Values(SurvivorCase{"ClickedShows", true}, SurvivorCase{"ChosenShows", false}),
                         [](const auto& entry) { return entry.param.title; });

TEST_F(LinkPanes, TheClickedPanesGoRightAfterTheChosenPaneAndTheChosenSegmentWinsWhenBothShow)
{
    CSegment* chosenSegment = MakeSegment(CSegmentManager::kImageSegment, 3, ct5n);
    CSegment* clickedSegment = MakeSegment(CSegmentManager::kImageSegment, 2, ct2);
    ASSERT_TRUE(ShowsImages(chosenSegment));
    ASSERT_TRUE(ShowsImages(clickedSegment));
    const std::vector<ISegmentPane*> chosenPanes = chosenSegment->GetPanes();
    const std::vector<ISegmentPane*> clickedPanes = clickedSegment->GetPanes();

    ASSERT_TRUE(manager.LinkPanes(clickedPanes[1], chosenPanes[1]));

    ASSERT_EQ(manager.GetSegments(), CSegmentManager::SegmentList{chosenSegment});
    EXPECT_EQ(chosenSegment->GetSeries(), ct5n);
    ExpectBound(chosenSegment, {chosenPanes[0], chosenPanes[1], clickedPanes[0], clickedPanes[1], chosenPanes[2]});
    // The views of the joined panes show nothing but the chosen segment's series now.
    const std::vector<workspacetest::ImagePtr> images = workspacetest::ImagesOf(ct5n);
    for (const auto& [view, position] : chosenSegment->GetViewGrid()) {
        const auto* imageView = dynamic_cast<const workspacetest::PaneImageView*>(view);
        ASSERT_NE(imageView, nullptr);
        if (imageView->shown) {
            EXPECT_NE(std::find(images.begin(), images.end(), imageView->shown), images.end());
        }
    }
}

// The dropped segment's MPR segments are the survivor's afterwards, so that none points at a
// deleted segment.
TEST_F(LinkPanes, TheDroppedSegmentsMprSegmentsGoToTheSurvivor)
{
    CSegment* survivor = MakeSegment(CSegmentManager::kImageSegment, 1, ct5n);
    CSegment* dropped = MakeSegment(CSegmentManager::kImageSegment, 1, nullptr);
    std::unique_ptr<CSegment> made = CSegmentManager::CreateSegment(CSegmentManager::kMprSegment);
    auto* mpr = dynamic_cast<CSegment_MPR*>(made.get());
    ASSERT_NE(mpr, nullptr);
    manager.AddSegment(std::move(made));
    dropped->AddMprSegment(mpr);
    mpr->SetSourceSegment(dropped);
    ASSERT_TRUE(dropped->HasMprSegment(mpr));

    ASSERT_TRUE(manager.LinkPanes(PaneOf(dropped), PaneOf(survivor)));

    EXPECT_EQ(manager.GetSegments(), (CSegmentManager::SegmentList{survivor, mpr}));
    EXPECT_EQ(mpr->GetSourceSegment(), survivor);
    EXPECT_TRUE(survivor->HasMprSegment(mpr));
}

// The link mode's labels number the panes in the order the click then joins them, wherever the
// chosen pane stands among its segment's.
TEST_F(LinkPanes, TheLinkLabelsPreviewTheOrderTheLinkJoinsThePanesIn)
{
    for (const std::size_t chosenIndex : {0u, 1u, 2u}) {
        SCOPED_TRACE(chosenIndex);
        workspacetest::PaneSegments scene;
        CSegment* chosenSegment = scene.MakeSegment(CSegmentManager::kImageSegment, 3, ct5n);
        CSegment* clickedSegment = scene.MakeSegment(CSegmentManager::kImageSegment, 2, ct2);
        ISegmentPane* chosen = PaneOf(chosenSegment, chosenIndex);
        ISegmentPane* clicked = PaneOf(clickedSegment, 1);

        const std::vector<SyncPaneLabel> labels = scene.manager.GetLinkLabels(chosen, clicked);
        std::vector<ISegmentPane*> previewed;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i].text, std::to_wstring(i + 1));
            previewed.push_back(labels[i].pane);
        }
        ASSERT_EQ(previewed.size(), 5u);

        ASSERT_TRUE(scene.manager.LinkPanes(clicked, chosen));

        ASSERT_EQ(scene.manager.GetSegments(), CSegmentManager::SegmentList{chosenSegment});
        ExpectBound(chosenSegment, previewed);
    }
}

// The clicked segment's analysis view lets it go before the link; the dropped segment's lets it
// go before it is deleted; the chosen segment keeps its own when it survives.
TEST_P(LinkPanesSurvivor, TheAnalysisViewsOfTheClickedAndTheDroppedSegmentLetThemGo)
{
    const SurvivorCase& c = GetParam();
    CSegment* clickedSegment = MakeSegment(CSegmentManager::kImageSegment, 1, c.clickShowing ? ct5n : nullptr);
    CSegment* chosenSegment = MakeSegment(CSegmentManager::kImageSegment, 1, c.clickShowing ? nullptr : ct5n);
    pinnedtest::AnalysisView clickedAnalysis;
    pinnedtest::AnalysisView chosenAnalysis;
    manager.SetQuantitativeAnalysisView(&clickedAnalysis, clickedSegment);
    manager.SetQuantitativeAnalysisView(&chosenAnalysis, chosenSegment);
    ASSERT_EQ(clickedAnalysis.attached, clickedSegment);
    ASSERT_EQ(chosenAnalysis.attached, chosenSegment);

    ASSERT_TRUE(manager.LinkPanes(PaneOf(clickedSegment), PaneOf(chosenSegment)));

    CSegment* survivor = c.clickShowing ? clickedSegment : chosenSegment;
    ASSERT_EQ(manager.GetSegments(), CSegmentManager::SegmentList{survivor});
    EXPECT_EQ(clickedAnalysis.attached, nullptr);
    EXPECT_EQ(chosenAnalysis.attached, c.clickShowing ? nullptr : chosenSegment);
    EXPECT_EQ(manager.FindQuantitativeAnalysisView(survivor), c.clickShowing ? nullptr : &chosenAnalysis);
}

// ---------------------------------------------------------------------- a change of kind first

struct KindCase {
    std::string title;
    std::int32_t clickedKind; // shows the mammograms
    std::int32_t chosenKind;  // empty
};

class LinkPanesKind : public workspacetest::MammographyFixture,
                      public workspacetest::PaneSegments,
                      public ::testing::WithParamInterface<KindCase> {};

// The clicked segment becomes a segment of the chosen one's kind with what it showed, and that
// segment, which shows the series, takes the joined panes.
TEST_P(LinkPanesKind, TheClickedSegmentTakesTheChosenKindBeforeTheSegmentsJoin)
{
    const KindCase& c = GetParam();
    ImportMammographyStudy();
    ASSERT_FALSE(HasFatalFailure());
    CSegment* clickedSegment = MakeSegment(c.clickedKind, 1, mammo.singleSeries, true);
    CSegment* chosenSegment = MakeSegment(c.chosenKind, 1, nullptr, true);
    ASSERT_TRUE(ShowsImages(clickedSegment));
    ISegmentPane* clicked = PaneOf(clickedSegment);
    ISegmentPane* chosen = PaneOf(chosenSegment);

    ASSERT_TRUE(manager.LinkPanes(clicked, chosen));

    ASSERT_EQ(manager.GetSegments().size(), 1u);
    CSegment* joined = manager.GetSegments().front();
    // Made while both old segments lived, the new segment has an address of its own.
    EXPECT_NE(joined, clickedSegment);
    EXPECT_NE(joined, chosenSegment);
    EXPECT_EQ(joined->GetSegmentType(), c.chosenKind);
    EXPECT_EQ(joined->GetSeries(), mammo.singleSeries);
    EXPECT_TRUE(ShowsImages(joined));
    ExpectBound(joined, {chosen, clicked});
}

INSTANTIATE_TEST_SUITE_P(
    BothWays, LinkPanesKind,
    ::testing::Values(KindCase{"ImageIntoMammography", CSegmentManager::kImageSegment, CSegmentManager::kMammoSegment},
                      KindCase{"MammographyIntoImage", CSegmentManager::kMammoSegment, CSegmentManager::kImageSegment}),
    [](const auto& entry) { return entry.param.title; });

// ---------------------------------------------------------------------- the synchronisation question

// The chosen segment leads the clicked one and a third; the boxes answered.
class LinkPanesSynchronised : public LinkPanes {
protected:
    void SetUp() override
    {
        LinkPanes::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        leader = MakeSegment(CSegmentManager::kImageSegment, 1, ct5n);
        follower = MakeSegment(CSegmentManager::kImageSegment, 1, ct5n);
        other = MakeSegment(CSegmentManager::kImageSegment, 1, ct2);
        ASSERT_TRUE(leader && follower && other);
        Follow(*follower, *leader);
        Follow(*other, *leader);
        ASSERT_TRUE(follower->IsSynchronised());
        ASSERT_TRUE(other->IsSynchronised());
    }

    // The one box asked: the English question with Yes and No and a warning icon.
    static void ExpectAskedOnce(const qvtest::SyncQuestionRecorder& question)
    {
        ASSERT_EQ(question.boxes.size(), 1u);
        const std::wstring english = qvtest::SyncQuestionRecorder::EnglishText(IDS_SYNC_WILL_BE_CANCELED);
        EXPECT_FALSE(english.empty());
        EXPECT_EQ(question.boxes.front().text, english);
        EXPECT_EQ(question.boxes.front().style, MB_YESNO | MB_ICONWARNING);
    }

    CSegment* leader = nullptr;
    CSegment* follower = nullptr;
    CSegment* other = nullptr;
};

TEST_F(LinkPanesSynchronised, AnythingButYesKeepsTheSegmentsAndTheirSynchronisation)
{
    // No, and 0 for a box that could not be shown.
    for (const int answer : {IDNO, 0}) {
        SCOPED_TRACE(answer);
        const qvtest::SyncQuestionRecorder question(answer);
        ASSERT_TRUE(question.HasEnglishPack());

        EXPECT_FALSE(manager.LinkPanes(PaneOf(follower), PaneOf(leader)));

        ExpectAskedOnce(question);
        EXPECT_EQ(manager.GetSegments(), (CSegmentManager::SegmentList{leader, follower, other}));
        for (CSegment* segment : {leader, follower, other})
            ExpectBound(segment, {PaneOf(segment)});
        ASSERT_NE(leader->GetSyncGroup(), nullptr);
        EXPECT_TRUE(leader->GetSyncGroup()->IsLinkSynced(follower));
        EXPECT_TRUE(leader->GetSyncGroup()->IsLinkSynced(other));
    }
}

TEST_F(LinkPanesSynchronised, YesReleasesTheGroupBeforeTheSegmentsJoin)
{
    const qvtest::SyncQuestionRecorder question(IDYES);
    ASSERT_TRUE(question.HasEnglishPack());
    ISegmentPane* clicked = PaneOf(follower);
    ISegmentPane* chosen = PaneOf(leader);

    ASSERT_TRUE(manager.LinkPanes(clicked, chosen));

    ExpectAskedOnce(question);
    EXPECT_EQ(manager.GetSegments(), (CSegmentManager::SegmentList{leader, other}));
    ExpectBound(leader, {chosen, clicked});
    // The leader left: its whole group went, the third segment too follows nobody.
    EXPECT_FALSE(TakesPartInSynchronisation(leader));
    EXPECT_FALSE(TakesPartInSynchronisation(other));
}

// A clicked segment that leads a group, joining a chosen one that follows another: both leave.
TEST_F(LinkPanes, YesMakesEachSynchronisedSegmentOfTheTwoLeave)
{
    CSegment* clickedSegment = MakeSegment(CSegmentManager::kImageSegment, 1, nullptr);
    CSegment* itsFollower = MakeSegment(CSegmentManager::kImageSegment, 1, ct2);
    CSegment* chosenSegment = MakeSegment(CSegmentManager::kImageSegment, 1, ct5n);
    CSegment* itsLeader = MakeSegment(CSegmentManager::kImageSegment, 1, ct5n);
    Follow(*itsFollower, *clickedSegment);
    Follow(*chosenSegment, *itsLeader);
    const qvtest::SyncQuestionRecorder question(IDYES);

    ASSERT_TRUE(manager.LinkPanes(PaneOf(clickedSegment), PaneOf(chosenSegment)));

    EXPECT_EQ(question.boxes.size(), 1u);
    EXPECT_EQ(manager.GetSegments(), (CSegmentManager::SegmentList{itsFollower, chosenSegment, itsLeader}));
    for (const CSegment* segment : manager.GetSegments())
        EXPECT_FALSE(TakesPartInSynchronisation(segment));
}

// ---------------------------------------------------------------------- refusals

// The new segment of the chosen kind is made before the synchronisation is cancelled: a kind
// without a class refuses with nothing asked and nothing changed.
TEST_F(LinkPanes, AKindThatCannotBeMadeRefusesWithTheSynchronisationAndEveryPaneKept)
{
    CSegment* leader = MakeSegment(CSegmentManager::kImageSegment, 1, ct2);
    CSegment* clickedSegment = MakeSegment(CSegmentManager::kImageSegment, 2, ct5n);
    Follow(*clickedSegment, *leader);
    workspacetest::KindlessSegment* chosenSegment = MakeKindlessSegment();
    ASSERT_EQ(CSegmentManager::CreateSegment(chosenSegment->GetSegmentType()), nullptr);
    const std::vector<ISegmentPane*> clickedPanes = clickedSegment->GetPanes();
    const qvtest::SyncQuestionRecorder question(IDYES);

    EXPECT_FALSE(manager.LinkPanes(clickedPanes[0], PaneOf(chosenSegment)));

    EXPECT_TRUE(question.boxes.empty());
    EXPECT_EQ(manager.GetSegments(), (CSegmentManager::SegmentList{leader, clickedSegment, chosenSegment}));
    ExpectBound(clickedSegment, clickedPanes);
    EXPECT_EQ(PaneOf(chosenSegment)->GetSegment(), chosenSegment);
    ASSERT_NE(leader->GetSyncGroup(), nullptr);
    EXPECT_TRUE(leader->GetSyncGroup()->IsLinkSynced(clickedSegment));
    EXPECT_EQ(clickedSegment->GetSeries(), ct5n);
}

TEST_F(LinkPanes, PanesWithoutTwoListedSegmentsAreRefused)
{
    CSegment* first = MakeSegment(CSegmentManager::kImageSegment, 2, ct5n);
    CSegment* second = MakeSegment(CSegmentManager::kImageSegment, 1, nullptr);
    workspacetest::StandInPane loose;
    workspacetest::StandInPane unlistedPane;
    const std::unique_ptr<CSegment> unlisted(CSegmentManager::CreateSegment(CSegmentManager::kImageSegment));
    manager.AssignPanes(unlisted.get(), {&unlistedPane});
    ASSERT_EQ(unlistedPane.GetSegment(), unlisted.get());
    // Panes that name a listed segment which does not list them.
    workspacetest::StandInPane strayOfFirst;
    workspacetest::StandInPane strayOfSecond;
    strayOfFirst.SetSegment(first);
    strayOfSecond.SetSegment(second);
    const std::vector<ISegmentPane*> firstPanes = first->GetPanes();

    struct Case {
        std::string title;
        ISegmentPane* clicked;
        ISegmentPane* chosen;
    };
    const std::vector<Case> cases = {
        {"no clicked pane", nullptr, PaneOf(second)},
        {"no chosen pane", PaneOf(second), nullptr},
        {"two panes of one segment", firstPanes[1], firstPanes[0]},
        {"a clicked pane without a segment", &loose, PaneOf(second)},
        {"a chosen pane without a segment", PaneOf(second), &loose},
        {"a clicked pane of an unlisted segment", &unlistedPane, PaneOf(second)},
        {"a chosen pane of an unlisted segment", PaneOf(second), &unlistedPane},
        {"a clicked pane its segment does not list", &strayOfSecond, PaneOf(first)},
        {"a chosen pane its segment does not list", PaneOf(first), &strayOfSecond},
        {"a clicked pane the showing segment does not list", &strayOfFirst, PaneOf(second)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_FALSE(manager.LinkPanes(c.clicked, c.chosen));
        EXPECT_EQ(manager.GetSegments(), (CSegmentManager::SegmentList{first, second}));
        ExpectBound(first, firstPanes);
        ExpectBound(second, {PaneOf(second)});
        ExpectBound(unlisted.get(), {&unlistedPane});
        EXPECT_EQ(loose.GetSegment(), nullptr);
        EXPECT_EQ(strayOfFirst.GetSegment(), first);
        EXPECT_EQ(strayOfSecond.GetSegment(), second);
    }
}

// ---------------------------------------------------------------------- a running magic synchronisation

// The segments pair anew after the link: the joined segment's new pane count finds a partner.
TEST_F(LinkPanes, ARunningMagicSynchronisationPairsTheSegmentsAgain)
{
    constexpr std::int32_t kAutomaticMode = 1;
    CSegment* chosenSegment = MakeSegment(CSegmentManager::kImageSegment, 1, ct5n);
    CSegment* clickedSegment = MakeSegment(CSegmentManager::kImageSegment, 1, nullptr);
    CSegment* twoPanes = MakeSegment(CSegmentManager::kImageSegment, 2, ct2);
    manager.StartMagicSynchronisation(kAutomaticMode, true);
    ASSERT_TRUE(TakesPartInSynchronisation(chosenSegment));
    ASSERT_FALSE(TakesPartInSynchronisation(twoPanes));
    const qvtest::SyncQuestionRecorder question(IDYES);

    ASSERT_TRUE(manager.LinkPanes(PaneOf(clickedSegment), PaneOf(chosenSegment)));

    EXPECT_EQ(question.boxes.size(), 1u);
    EXPECT_EQ(manager.GetSynchronisationMode(), static_cast<std::uint32_t>(kAutomaticMode));
    EXPECT_EQ(manager.GetSegments(), (CSegmentManager::SegmentList{chosenSegment, twoPanes}));
    EXPECT_TRUE(chosenSegment->IsSynchronised());
    EXPECT_TRUE(twoPanes->IsSynchronised());
}

// ---------------------------------------------------------------------- the frames' link mode

TEST_F(LinkPanes, TheFramesLinkModeJoinsTheClickedPanesSequenceToTheChosenOnes)
{
    CSegment* chosenSegment = MakeSegment(CSegmentManager::kImageSegment, 1, ct5n);
    CSegment* clickedSegment = MakeSegment(CSegmentManager::kImageSegment, 1, nullptr);
    ISegmentPane* chosen = PaneOf(chosenSegment);
    ISegmentPane* clicked = PaneOf(clickedSegment);
    // The frames' panes are opaque here: only their addresses matter.
    // Aligned as a pane would be: a reference to a pane is bound to each of them.
    std::array<std::max_align_t, 3> handles{};
    const auto framePane = [&handles](std::size_t index) -> IFramePane& {
        return *reinterpret_cast<IFramePane*>(&handles.at(index));
    };

    // Without the workspace services no frame pane has a segment pane.
    EXPECT_FALSE(manager.LinkPanes(framePane(1), framePane(0)));

    auto services = std::make_shared<workspacetest::PaneMappingServices>();
    services->Map(&framePane(0), chosen);
    services->Map(&framePane(1), clicked);
    workspacetest::UseWorkspaceNeighbours(services);
    struct Unregister {
        ~Unregister() { workspacetest::UseWorkspaceNeighbours(nullptr); }
    } unregister;

    EXPECT_TRUE(manager.HasSeveralSegmentsWithPanes());
    EXPECT_FALSE(manager.HasMultiPaneSegment());
    // A frame pane the segments do not know links nothing.
    EXPECT_FALSE(manager.LinkPanes(framePane(2), framePane(0)));
    EXPECT_EQ(manager.GetSegments().size(), 2u);

    EXPECT_TRUE(manager.LinkPanes(framePane(1), framePane(0)));

    EXPECT_EQ(manager.GetSegments(), CSegmentManager::SegmentList{chosenSegment});
    ExpectBound(chosenSegment, {chosen, clicked});
    // One segment is left, with two panes: nothing more to link, something to edit.
    EXPECT_FALSE(manager.HasSeveralSegmentsWithPanes());
    EXPECT_TRUE(manager.HasMultiPaneSegment());
}

}
