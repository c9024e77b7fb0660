// Splitting a 2D segment of CT5N (imported through the study model) at a pane: which panes stay,
// which form the new segment, what the new segment shows, where the MPR segments pinned out of it
// go, and the question a synchronised segment asks first (answered through the message box).
#include "tests/workspace/CellPaneStandIns.h"
#include "tests/workspace/PaneMappingServices.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/SyncQuestionRecorder.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/CSegment_MPR.h"
#include "workspace/segments/ISegmentView.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace splitsegmenttest {

using cellpanetest::ImageView;
using cellpanetest::Pane;
using cellpanetest::SectionView;
using pinnedtest::SeriesPtr;

using PaneNames = std::vector<std::string>;

// The string the question is asked with.
constexpr UINT kSyncWillBeCancelled = 12054;

// Panes A, B and C of one listed 2D segment showing the series, each pane with one image view,
// and pane D with a view of its own, of no segment until a test gives it one.
class Scene {
public:
    explicit Scene(const SeriesPtr& series) : m_series(series)
    {
        for (std::size_t i = 0; i < panes.size(); ++i)
            panes.at(i).Hold(views.at(i), views.at(i).pane);
        segment = ShowInPanes({&panes[0], &panes[1], &panes[2]});
    }

    // A listed 2D segment of the panes, showing the series.
    CSegment* ShowInPanes(const std::vector<ISegmentPane*>& shownPanes)
    {
        CSegment* shown = manager.CreateSegmentForPane(CSegmentManager::kImageSegment, shownPanes.front());
        EXPECT_TRUE(shown);
        if (shown == nullptr)
            return nullptr;
        manager.AssignPanes(shown, shownPanes);
        shown->SetImageSelection(ImageSelection(m_series, {}), false, nullptr, PackedPosition::None(), nullptr, false,
                                 0, -1.0, false);
        return shown;
    }

    PaneNames NamesOf(const CSegment* of) const
    {
        PaneNames names;
        for (const ISegmentPane* pane : of->GetPanes()) {
            std::string name = "?";
            for (std::size_t i = 0; i < panes.size(); ++i)
                if (pane == &panes.at(i))
                    name = std::string(1, static_cast<char>('A' + i));
            names.push_back(name);
        }
        return names;
    }

    // The listed segment other than `segment` that holds panes, or null.
    CSegment* MadeSegment() const
    {
        for (CSegment* listed : manager.GetSegments())
            if (listed != segment && listed->GetSegmentType() == CSegmentManager::kImageSegment &&
                !listed->HasPane(&panes[3]))
                return listed;
        return nullptr;
    }

    // Every pane of A, B and C is held by a listed segment that it points back at.
    void ExpectEveryPaneBound() const
    {
        for (std::size_t i = 0; i < 3; ++i) {
            CSegment* found = manager.FindSegmentOfPane(&panes.at(i));
            ASSERT_NE(found, nullptr) << i;
            EXPECT_EQ(panes.at(i).GetSegment(), found) << i;
        }
    }

    // A section view takes the cell of the pane's image view: its MPR segment, listed by the
    // pane's segment.
    CSegment_MPR* DropSectionView(SectionView& section, std::size_t paneIndex)
    {
        Pane& pane = panes.at(paneIndex);
        section.pane = &pane;
        pane.views.at(0) = &section;
        EXPECT_TRUE(manager.OnViewReplaced(&views.at(paneIndex), &section, true));
        return dynamic_cast<CSegment_MPR*>(section.GetSegment());
    }

    // The MPR segment points back to `source`, which lists it, and no other listed segment does.
    void ExpectOnlySourceOf(const CSegment_MPR* mpr, const CSegment* source) const
    {
        EXPECT_EQ(mpr->GetSourceSegment(), source);
        for (const CSegment* listed : manager.GetSegments())
            EXPECT_EQ(listed->HasMprSegment(mpr), listed == source) << "segment of kind " << listed->GetSegmentType();
    }

    // The panes and views outlive the manager, whose segments let them go when they die.
    std::array<Pane, 4> panes;
    std::array<ImageView, 4> views;
    CSegmentManager manager;
    CSegment* segment = nullptr;

private:
    SeriesPtr m_series;
};

class SplitSegment : public workspacetest::SegmentImportFixture {
protected:
    void SetUp() override
    {
        ct5n = ImportCT5N();
        ASSERT_TRUE(ct5n);
    }

    SeriesPtr ct5n;
};

struct SplitCase {
    std::string title;
    std::size_t clicked = 0;
    bool splits = false;
    PaneNames staying;
    PaneNames leaving;
};

TEST_F(SplitSegment, TheClickedPaneAndThoseAfterItFormANewSegmentThatShowsTheSameSelection)
{
    const std::vector<SplitCase> cases{
        {"the middle pane", 1, true, {"A"}, {"B", "C"}},
        {"the last pane", 2, true, {"A", "B"}, {"C"}},
        {"the first pane: nothing to split", 0, false, {"A", "B", "C"}, {}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.title);
        Scene scene(ct5n);
        ASSERT_TRUE(scene.segment);

        EXPECT_EQ(scene.manager.SplitSegmentAtPane(&scene.panes.at(c.clicked)), c.splits);

        EXPECT_EQ(scene.NamesOf(scene.segment), c.staying);
        CSegment* made = scene.MadeSegment();
        scene.ExpectEveryPaneBound();
        if (!c.splits) {
            EXPECT_EQ(made, nullptr);
            EXPECT_EQ(scene.manager.GetSegments().size(), 1U);
            continue;
        }
        ASSERT_TRUE(made);
        EXPECT_EQ(scene.manager.GetSegments().size(), 2U);
        EXPECT_EQ(scene.manager.GetSegments().back(), made);
        EXPECT_EQ(scene.NamesOf(made), c.leaving);
        EXPECT_EQ(made->GetImageSelection().series, ct5n);
        EXPECT_EQ(made->GetImageSetConst().GetCount(), scene.segment->GetImageSetConst().GetCount());
        // The views of both segments show images of the series again.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_TRUE(scene.views.at(i).shown) << i;
    }
}

TEST_F(SplitSegment, APaneOfNoSegmentChangesNothing)
{
    Scene scene(ct5n);
    ASSERT_TRUE(scene.segment);
    EXPECT_FALSE(scene.manager.SplitSegmentAtPane(&scene.panes[3]));
    EXPECT_FALSE(scene.manager.SplitSegmentAtPane(nullptr));
    EXPECT_EQ(scene.manager.GetSegments().size(), 1U);
    EXPECT_EQ(scene.NamesOf(scene.segment), (PaneNames{"A", "B", "C"}));
}

// The frames' split click reaches the segment of the frame's pane.
TEST_F(SplitSegment, TheFramesSplitClickSplitsAtTheFramesPane)
{
    Scene scene(ct5n);
    ASSERT_TRUE(scene.segment);
    // The frames' panes are opaque to the segments: only their addresses matter here.
    std::array<std::max_align_t, 2> handles{};
    auto* clicked = reinterpret_cast<IFramePane*>(&handles[0]);
    auto* unknown = reinterpret_cast<IFramePane*>(&handles[1]);
    EXPECT_FALSE(scene.manager.SplitSegmentAtPane(*clicked));

    auto services = std::make_shared<workspacetest::PaneMappingServices>();
    services->Map(clicked, &scene.panes[2]);
    workspacetest::UseWorkspaceNeighbours(services);
    struct Unregister {
        ~Unregister() { workspacetest::UseWorkspaceNeighbours(nullptr); }
    } unregister;

    EXPECT_FALSE(scene.manager.SplitSegmentAtPane(*unknown));
    EXPECT_EQ(scene.manager.GetSegments().size(), 1U);
    EXPECT_TRUE(scene.manager.SplitSegmentAtPane(*clicked));
    EXPECT_EQ(scene.NamesOf(scene.segment), (PaneNames{"A", "B"}));
}

// An MPR segment pinned out of the segment goes with the pane its section view stands in.
TEST_F(SplitSegment, EachMprSegmentStaysWithTheSegmentOfItsSectionViewsPane)
{
    for (const std::size_t sectionPane : {std::size_t{0}, std::size_t{2}}) {
        SCOPED_TRACE("section view in pane " + std::to_string(sectionPane));
        Scene scene(ct5n);
        ASSERT_TRUE(scene.segment);
        SectionView section;
        CSegment_MPR* mpr = scene.DropSectionView(section, sectionPane);
        ASSERT_TRUE(mpr);
        scene.ExpectOnlySourceOf(mpr, scene.segment);

        ASSERT_TRUE(scene.manager.SplitSegmentAtPane(&scene.panes[1]));

        CSegment* made = scene.MadeSegment();
        ASSERT_TRUE(made);
        const CSegment* keeper = sectionPane == 0 ? scene.segment : made;
        scene.ExpectOnlySourceOf(mpr, keeper);
        EXPECT_EQ(made->GetMprSegments().size() + scene.segment->GetMprSegments().size(), 1U);
        // It remembers the panes of the segment it now stands in, and only those.
        EXPECT_EQ(mpr->GetPanes(), keeper->GetPanes());
    }
}

// While a magic synchronisation runs, both segments of a split take part in it: the new one of
// two panes follows the two-pane segment that had no partner, and the old one, left with one
// pane, pairs with the one-pane segment that had none.
TEST_F(SplitSegment, TheSegmentsOfASplitTakePartInTheRunningSynchronisation)
{
    // Only segments whose panes lie in a working area take part in a magic synchronisation.
    workspacetest::CountingArea area;
    std::array<Pane, 2> pairPanes;
    std::array<ImageView, 2> pairViews;
    Scene scene(ct5n);
    ASSERT_TRUE(scene.segment);
    for (cellpanetest::Pane& pane : scene.panes)
        pane.area = &area;
    for (std::size_t i = 0; i < pairPanes.size(); ++i) {
        pairPanes.at(i).Hold(pairViews.at(i), pairViews.at(i).pane);
        pairPanes.at(i).area = &area;
    }
    CSegment* lonely = scene.ShowInPanes({&scene.panes[3]});
    CSegment* twoPanes = scene.ShowInPanes({&pairPanes[0], &pairPanes[1]});
    ASSERT_TRUE(lonely);
    ASSERT_TRUE(twoPanes);
    scene.manager.StartMagicSynchronisation(2, true);
    for (const CSegment* listed : scene.manager.GetSegments())
        ASSERT_FALSE(listed->IsSynchronised());
    qvtest::SyncQuestionRecorder question(IDNO);

    ASSERT_TRUE(scene.manager.SplitSegmentAtPane(&scene.panes[1]));

    EXPECT_TRUE(question.boxes.empty());
    CSegment* made = scene.panes[1].GetSegment();
    ASSERT_TRUE(made);
    ASSERT_NE(made, scene.segment);
    EXPECT_TRUE(made->GetPrimarySegment() == twoPanes || twoPanes->GetPrimarySegment() == made);
    EXPECT_TRUE(scene.segment->GetPrimarySegment() == lonely || lonely->GetPrimarySegment() == scene.segment);
}

// ---------------------------------------------------------------------------- a synchronised segment

class SplitSynchronised : public SplitSegment {
protected:
    // The segment follows a primary shown in pane D.
    CSegment* FollowAPrimary(Scene& scene)
    {
        CSegment* primary = scene.ShowInPanes({&scene.panes[3]});
        if (primary != nullptr)
            primary->LeadSyncGroup().RecordLink(*scene.segment, 1, true);
        return primary;
    }
};

TEST_F(SplitSynchronised, AnsweringNoChangesNothing)
{
    Scene scene(ct5n);
    ASSERT_TRUE(scene.segment);
    CSegment* primary = FollowAPrimary(scene);
    ASSERT_TRUE(primary);
    qvtest::SyncQuestionRecorder question(IDNO);
    ASSERT_TRUE(question.HasEnglishPack());

    EXPECT_FALSE(scene.manager.SplitSegmentAtPane(&scene.panes[1]));

    EXPECT_EQ(question.Texts(),
              std::vector<std::wstring>{qvtest::SyncQuestionRecorder::EnglishText(kSyncWillBeCancelled)});
    EXPECT_FALSE(question.Texts().front().empty());
    ASSERT_EQ(question.boxes.size(), 1U);
    EXPECT_EQ(question.boxes.front().style, static_cast<UINT>(MB_YESNO | MB_ICONWARNING));
    EXPECT_EQ(scene.manager.GetSegments().size(), 2U);
    EXPECT_EQ(scene.NamesOf(scene.segment), (PaneNames{"A", "B", "C"}));
    EXPECT_EQ(scene.segment->GetPrimarySegment(), primary);
    ASSERT_TRUE(primary->GetSyncGroup());
    EXPECT_NE(primary->GetSyncGroup()->FindLink(scene.segment), primary->GetSyncGroup()->End());
    scene.ExpectEveryPaneBound();
}

TEST_F(SplitSynchronised, AnsweringYesReleasesTheGroupAndSplits)
{
    Scene scene(ct5n);
    ASSERT_TRUE(scene.segment);
    CSegment* primary = FollowAPrimary(scene);
    ASSERT_TRUE(primary);
    qvtest::SyncQuestionRecorder question(IDYES);

    EXPECT_TRUE(scene.manager.SplitSegmentAtPane(&scene.panes[1]));

    EXPECT_EQ(question.boxes.size(), 1U);
    EXPECT_EQ(scene.segment->GetPrimarySegment(), nullptr);
    EXPECT_EQ(primary->GetSyncGroup(), nullptr);
    CSegment* made = scene.MadeSegment();
    ASSERT_TRUE(made);
    // The new segment copied a segment that no longer took part in the group.
    EXPECT_EQ(made->GetPrimarySegment(), nullptr);
    EXPECT_EQ(made->GetSyncGroup(), nullptr);
    EXPECT_EQ(scene.NamesOf(scene.segment), (PaneNames{"A"}));
    EXPECT_EQ(scene.NamesOf(made), (PaneNames{"B", "C"}));
    scene.ExpectEveryPaneBound();
}

TEST_F(SplitSynchronised, APrimaryAsksAndReleasesItsSecondaries)
{
    Scene scene(ct5n);
    ASSERT_TRUE(scene.segment);
    CSegment* secondary = scene.ShowInPanes({&scene.panes[3]});
    ASSERT_TRUE(secondary);
    scene.segment->LeadSyncGroup().RecordLink(*secondary, 1, true);
    qvtest::SyncQuestionRecorder question(IDYES);

    EXPECT_TRUE(scene.manager.SplitSegmentAtPane(&scene.panes[2]));

    EXPECT_EQ(question.boxes.size(), 1U);
    EXPECT_EQ(scene.segment->GetSyncGroup(), nullptr);
    EXPECT_EQ(secondary->GetPrimarySegment(), nullptr);
}

TEST_F(SplitSynchronised, AnUnsynchronisedSegmentAsksNothing)
{
    Scene scene(ct5n);
    ASSERT_TRUE(scene.segment);
    qvtest::SyncQuestionRecorder question(IDNO);
    EXPECT_TRUE(scene.manager.SplitSegmentAtPane(&scene.panes[1]));
    EXPECT_TRUE(question.boxes.empty());
}

// ---------------------------------------------------------------------------- a new segment that cannot be made

// A segment of a kind code this build has no class for.
class UnmakeableSegment final : public workspacetest::TestSegment {
public:
    std::int32_t GetSegmentType() const override { return 4; }
};

// The new segment is made before the question and before any pane leaves: when it cannot be
// made, no question is asked, the synchronisation stays and no pane is left without a segment.
TEST(SplitUnmakeable, AKindWithoutAClassRefusesWithEveryPaneStillBound)
{
    std::array<workspacetest::StandInPane, 4> panes;
    CSegmentManager manager;
    auto owned = std::make_unique<UnmakeableSegment>();
    UnmakeableSegment* segment = owned.get();
    for (std::size_t i = 0; i < 3; ++i)
        segment->AddPane(panes.at(i));
    manager.AddSegment(std::move(owned));
    auto primary = std::make_unique<workspacetest::TestSegment>();
    primary->AddPane(panes[3]);
    segment->Follow(*primary, true);
    CSegment* primaryPointer = primary.get();
    manager.AddSegment(std::move(primary));
    qvtest::SyncQuestionRecorder question(IDYES);

    EXPECT_FALSE(manager.SplitSegmentAtPane(&panes[1]));

    EXPECT_TRUE(question.boxes.empty());
    EXPECT_EQ(segment->GetPrimarySegment(), primaryPointer);
    EXPECT_EQ(manager.GetSegments().size(), 2U);
    EXPECT_EQ(segment->GetPanes(), (std::vector<ISegmentPane*>{&panes[0], &panes[1], &panes[2]}));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(panes.at(i).GetSegment(), segment) << i;
}

}
