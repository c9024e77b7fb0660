// Update-group numbers of the section-view segments of a working area after a layout was applied:
// two orthogonal MPR displays on two screens (two working areas), a section view alone, the
// smallest number the other areas leave free, the curved-reformation pairs, the section
// notification naming each section view, and the search for the section view of a section.
#include "app/notify/NotificationCode.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/workspace/AddressBridge.h"
#include "tests/workspace/PinnedViewStandIns.h"
#include "tests/workspace/SegmentStandIns.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace sectiongrouptest {

using SectionChanges = framestest::NotificationRecorder<NotificationCode::SectionChanged>;

// While it lives, every view stands for its frame view with its own address.
class BridgeScope {
public:
    BridgeScope() : m_previous(workspacetest::CurrentWorkspaceNeighbours())
    {
        workspacetest::UseWorkspaceNeighbours(std::make_shared<workspacetest::AddressBridgeServices>());
    }
    ~BridgeScope() { workspacetest::UseWorkspaceNeighbours(m_previous); }
    BridgeScope(const BridgeScope&) = delete;
    BridgeScope& operator=(const BridgeScope&) = delete;

private:
    std::shared_ptr<workspacetest::WorkspaceNeighbours> m_previous;
};

// One screen: a working area whose panes each hold one view of a pinned segment of its own.
template <class View, std::size_t Count>
struct Screen {
    workspacetest::CountingArea area;
    std::array<workspacetest::AreaPane, Count> panes;
    std::array<View, Count> views;
    std::array<CSegment*, Count> segments{};

    std::vector<std::int32_t> Numbers() const
    {
        std::vector<std::int32_t> numbers;
        for (const CSegment* segment : segments)
            numbers.push_back(segment->GetGroupIndex());
        return numbers;
    }
    std::vector<std::uint8_t> Flags() const
    {
        std::vector<std::uint8_t> flags;
        for (const CSegment* segment : segments)
            flags.push_back(segment->GetGroupFlag());
        return flags;
    }
    void ClearFlags()
    {
        for (CSegment* segment : segments)
            segment->SetGroupFlag(0);
    }
};

using OrthogonalScreen = Screen<pinnedtest::SectionView, 3>;
using OneSectionScreen = Screen<pinnedtest::SectionView, 1>;

class SectionGroups : public ::testing::Test {
protected:
    // Each view in a pane of the screen's area, held by a listed segment of the kind.
    template <class View, std::size_t Count>
    void Show(Screen<View, Count>& screen, std::int32_t kind = CSegmentManager::kMprSegment)
    {
        for (std::size_t index = 0; index < Count; ++index) {
            workspacetest::AreaPane& pane = screen.panes[index];
            View& view = screen.views[index];
            pane.area = &screen.area;
            pane.views.push_back(&view);
            view.pane = &pane;
            std::unique_ptr<CSegment> ownedSegment = CSegmentManager::CreateSegment(kind);
            CSegment* segment = ownedSegment.get();
            ASSERT_TRUE(segment);
            segment->AdoptView(&view);
            view.SetPinState(PinState::ByOtherView, segment);
            manager.AddSegment(std::move(ownedSegment));
            screen.segments[index] = segment;
        }
    }

    const BridgeScope bridge;
    OrthogonalScreen first;
    OrthogonalScreen second;
    // Declared last: the segments go before the views and panes they refer to.
    CSegmentManager manager;
};

TEST_F(SectionGroups, TwoOrthogonalDisplaysOnTwoScreensGetTwoNumbers)
{
    Show(first);
    Show(second);
    for (std::size_t index = 0; index < 3; ++index)
        first.views[index].orientation = second.views[index].orientation = static_cast<std::int32_t>(index) + 1;

    manager.NumberSectionViewGroups(&first.area, false);
    manager.NumberSectionViewGroups(&second.area, false);
    EXPECT_EQ(first.Numbers(), (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(second.Numbers(), (std::vector<std::int32_t>{1, 1, 1}));
    // Each numbering changed (from none), so every segment takes its group's slab.
    EXPECT_EQ(first.Flags(), (std::vector<std::uint8_t>{1, 1, 1}));
    EXPECT_EQ(second.Flags(), (std::vector<std::uint8_t>{1, 1, 1}));

    // A layout applied to either screen again changes no number and turns no flag on.
    first.ClearFlags();
    second.ClearFlags();
    manager.NumberSectionViewGroups(&first.area, false);
    manager.NumberSectionViewGroups(&second.area, false);
    EXPECT_EQ(first.Numbers(), (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(second.Numbers(), (std::vector<std::int32_t>{1, 1, 1}));
    EXPECT_EQ(first.Flags(), (std::vector<std::uint8_t>{0, 0, 0}));
    EXPECT_EQ(second.Flags(), (std::vector<std::uint8_t>{0, 0, 0}));
}

TEST_F(SectionGroups, ASectionViewAloneGetsTheFirstNumberAndItsFlagTheFirstTime)
{
    OneSectionScreen alone;
    Show(alone);
    manager.NumberSectionViewGroups(&alone.area, false);
    EXPECT_EQ(alone.Numbers(), std::vector<std::int32_t>{0});
    EXPECT_EQ(alone.Flags(), std::vector<std::uint8_t>{1});

    alone.ClearFlags();
    manager.NumberSectionViewGroups(&alone.area, false);
    EXPECT_EQ(alone.Numbers(), std::vector<std::int32_t>{0});
    EXPECT_EQ(alone.Flags(), std::vector<std::uint8_t>{0});
}

TEST_F(SectionGroups, TheAreaTakesTheSmallestNumberNoOtherAreaUses)
{
    OneSectionScreen numbered;
    OneSectionScreen otherA;
    OneSectionScreen otherB;
    Show(numbered);
    Show(otherA);
    Show(otherB);
    struct Case {
        const char* name;
        std::int32_t a;
        std::int32_t b;
        std::int32_t expected;
    };
    // The other areas are listed after the numbered one: each taken number sends the search back
    // to the start of the list.
    const Case cases[] = {
        {"0 and 1 taken", 0, 1, 2},
        {"1 and 0 taken", 1, 0, 2},
        {"only 1 taken", 1, -1, 0},
        {"0 and 2 taken", 2, 0, 1},
        {"the area's own number free", 3, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        otherA.segments[0]->SetGroupIndex(c.a);
        otherB.segments[0]->SetGroupIndex(c.b);
        numbered.segments[0]->SetGroupIndex(0);
        numbered.ClearFlags();
        manager.NumberSectionViewGroups(&numbered.area, false);
        EXPECT_EQ(numbered.Numbers(), std::vector<std::int32_t>{c.expected});
        EXPECT_EQ(numbered.Flags(), std::vector<std::uint8_t>{c.expected != 0 ? std::uint8_t{1} : std::uint8_t{0}});
        // The other areas keep theirs.
        EXPECT_EQ(otherA.Numbers(), std::vector<std::int32_t>{c.a});
        EXPECT_EQ(otherB.Numbers(), std::vector<std::int32_t>{c.b});
    }
}

TEST_F(SectionGroups, TheSectionNotificationNamesEachSectionViewOfTheArea)
{
    Show(first);
    Show(second);
    const SectionChanges changes;
    manager.NumberSectionViewGroups(&first.area, false);
    std::vector<std::pair<UINT_PTR, UINT_PTR>> expected;
    for (pinnedtest::SectionView& view : first.views)
        expected.emplace_back(reinterpret_cast<UINT_PTR>(workspacetest::AsBridgedView(view)), 0);
    EXPECT_EQ(changes.received, expected);
}

TEST_F(SectionGroups, CurvedReformationPairsAloneAndTheirViewsWithoutNotification)
{
    // The inner area of a curved-reformation display: a transversal pair (a section view and a
    // curved view), and a section view of no pair.
    OneSectionScreen pairSection;
    Screen<pinnedtest::CPRView, 1> pairCurved;
    OneSectionScreen unpaired;
    Show(pairSection);
    Show(pairCurved, CSegmentManager::kPinnedSegment);
    Show(unpaired);
    unpaired.panes[0].area = pairCurved.panes[0].area = pairSection.panes[0].area = &first.area;
    pairSection.segments[0]->SetLinkFlags(7);
    pairCurved.segments[0]->SetLinkFlags(7);
    unpaired.segments[0]->SetLinkFlags(3);
    // The section view of another screen keeps 0 in use.
    OneSectionScreen elsewhere;
    Show(elsewhere);
    elsewhere.segments[0]->SetGroupIndex(0);

    const SectionChanges changes;
    manager.NumberSectionViewGroups(&first.area, true);
    EXPECT_EQ(pairSection.Numbers(), std::vector<std::int32_t>{1});
    EXPECT_EQ(pairCurved.Numbers(), std::vector<std::int32_t>{1});
    EXPECT_EQ(unpaired.Numbers(), std::vector<std::int32_t>{-1});
    // Only the section view takes the group's slab and is announced.
    EXPECT_EQ(pairSection.Flags(), std::vector<std::uint8_t>{1});
    EXPECT_EQ(pairCurved.Flags(), std::vector<std::uint8_t>{0});
    EXPECT_EQ(changes.received,
              (std::vector<std::pair<UINT_PTR, UINT_PTR>>{
                  {reinterpret_cast<UINT_PTR>(workspacetest::AsBridgedView(pairSection.views[0])), 0}}));

    // Without the pair restriction the unpaired section view is numbered too.
    manager.NumberSectionViewGroups(&first.area, false);
    EXPECT_EQ(unpaired.Numbers(), std::vector<std::int32_t>{1});
}

TEST_F(SectionGroups, ViewsOfOtherSegmentKindsAndNoAreaAreLeftAlone)
{
    // A section view that a 2D segment holds is no section-view segment.
    OneSectionScreen inImageSegment;
    Show(inImageSegment, CSegmentManager::kImageSegment);
    Show(first);
    manager.NumberSectionViewGroups(&inImageSegment.area, false);
    EXPECT_EQ(inImageSegment.Numbers(), std::vector<std::int32_t>{-1});

    const SectionChanges changes;
    manager.NumberSectionViewGroups(nullptr, false);
    EXPECT_EQ(first.Numbers(), (std::vector<std::int32_t>{-1, -1, -1}));
    EXPECT_TRUE(changes.received.empty());
}

TEST_F(SectionGroups, ASectionViewOfA2DSegmentsFirstCellIsNeitherNumberedNorFound)
{
    // The pane's segment holds the section view at grid position (0, 0); the pane and the view
    // outlive the manager.
    workspacetest::AreaPane& pane = first.panes[0];
    pinnedtest::SectionView& view = first.views[0];
    pane.area = &first.area;
    pane.views.push_back(&view);
    view.pane = &pane;
    CSegment* segment = manager.CreateSegmentForPane(CSegmentManager::kImageSegment, &pane);
    ASSERT_NE(segment, nullptr);
    ASSERT_EQ(segment->FindView(PackedPosition(0, 0)), &view);

    const SectionChanges changes;
    manager.NumberSectionViewGroups(&first.area, false);
    EXPECT_EQ(segment->GetGroupIndex(), -1);
    EXPECT_EQ(segment->GetGroupFlag(), 0);
    EXPECT_TRUE(changes.received.empty());
    EXPECT_EQ(manager.FindSectionViewOfSection(&view.section), nullptr);
}

TEST_F(SectionGroups, TheSectionViewOfASectionIsFoundAmongThePinnedSegments)
{
    Show(first);
    for (const pinnedtest::SectionView& view : first.views) {
        SCOPED_TRACE(view.orientation);
        EXPECT_EQ(manager.FindSectionViewOfSection(&view.section), &view);
    }
    // A section no listed segment's view computes with, and none.
    pinnedtest::SectionView loose;
    EXPECT_EQ(manager.FindSectionViewOfSection(&loose.section), nullptr);
    EXPECT_EQ(manager.FindSectionViewOfSection(nullptr), nullptr);
}

}
