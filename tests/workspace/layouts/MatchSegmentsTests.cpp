// Matching a former screen's leaves to the leaves of a new screen: which new leaf gets which
// former pane (containment before overlap, ties to the lower leaves), the orientations handed on,
// the default orientation of what stays unmatched, and former panes that show nothing.
#include "tests/HeadlessScreen.h"
#include "tests/workspace/WindowCellViews.h"
#include "tests/workspace/WorkingAreaWindows.h"

#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A leaf with the pane id, its own orientation and one view per given view orientation.
std::unique_ptr<Layouts::SEGMENT> MatchLeaf(std::int32_t paneId, std::int32_t orientation = 17,
                                            const std::vector<std::int32_t>& viewOrientations = {})
{
    auto leaf = std::make_unique<Layouts::SEGMENT>();
    leaf->paneId = paneId;
    leaf->orientation = orientation;
    for (const std::int32_t viewOrientation : viewOrientations) {
        leaf->views.push_back(std::make_unique<Layouts::VIEW>());
        leaf->views.back()->orientation = viewOrientation;
    }
    return leaf;
}

// A root of side-by-side columns whose right edges are `rights` (the last 1.0).
std::unique_ptr<Layouts::SEGMENT> MatchColumns(const std::vector<double>& rights,
                                               std::vector<std::unique_ptr<Layouts::SEGMENT>> leaves)
{
    auto root = std::make_unique<Layouts::SEGMENT>();
    root->columns = static_cast<std::int32_t>(leaves.size());
    root->rows = 1;
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        leaves[i]->splitX = rights[i];
        leaves[i]->splitY = 1.0;
        root->children.push_back(std::move(leaves[i]));
    }
    return root;
}

// A tree of n equal columns whose leaves carry the pane ids (-1 for a new tree).
std::unique_ptr<Layouts::SEGMENT> MatchTree(const std::vector<std::int32_t>& paneIds)
{
    if (paneIds.size() == 1)
        return MatchLeaf(paneIds[0]);
    std::vector<double> rights;
    std::vector<std::unique_ptr<Layouts::SEGMENT>> leaves;
    for (std::size_t i = 0; i < paneIds.size(); ++i) {
        rights.push_back(i + 1 == paneIds.size() ? 1.0 : static_cast<double>(i + 1) / paneIds.size());
        leaves.push_back(MatchLeaf(paneIds[i]));
    }
    return MatchColumns(rights, std::move(leaves));
}

std::vector<std::int32_t> MatchedPaneIds(const Layouts::SEGMENT& root)
{
    std::vector<std::int32_t> ids;
    if (root.children.empty())
        ids.push_back(root.paneId);
    for (const auto& child : root.children)
        ids.push_back(child->paneId);
    return ids;
}

struct MatchSegmentsCase {
    std::string name;
    std::vector<std::int32_t> formerPanes; // one equal column per pane
    std::size_t freshColumns;
    std::vector<std::int32_t> expected;
    bool matched;
};

void PrintTo(const MatchSegmentsCase& value, std::ostream* out)
{
    *out << value.name;
}

class MatchSegmentsGeometryTest : public ::testing::TestWithParam<MatchSegmentsCase> {
protected:
    // The former pane ids are not in the area's pane map, so that none of them counts as empty.
    CWorkingAreaWnd m_area{0, 0};
};

TEST_P(MatchSegmentsGeometryTest, HandsEachNewLeafTheFormerPaneItOverlapsMost)
{
    const MatchSegmentsCase& scenario = GetParam();
    auto former = MatchTree(scenario.formerPanes);
    auto fresh = MatchTree(std::vector<std::int32_t>(scenario.freshColumns, 7));
    EXPECT_EQ(m_area.MatchSegments(former.get(), fresh.get()), scenario.matched);
    EXPECT_EQ(MatchedPaneIds(*fresh), scenario.expected);
}

INSTANTIATE_TEST_SUITE_P(MatchSegments, MatchSegmentsGeometryTest,
                         ::testing::Values(
                             // Both new leaves lie inside the former one (10100 and 10050): the left one wins it.
                             MatchSegmentsCase{"OneLeafIntoTwoColumns", {101}, 2, {101, -1}, true},
                             // Two overlaps of 5000: the tie goes to the former left leaf.
                             MatchSegmentsCase{"TwoColumnsIntoOneLeaf", {101, 102}, 1, {101}, true},
                             // Thirds into halves: 33 x 100 on the left, 34 x 100 on the right, the middle left out.
                             MatchSegmentsCase{"ThreeColumnsIntoTwo", {101, 102, 103}, 2, {101, 103}, true},
                             // Same columns: each lies inside its counterpart.
                             MatchSegmentsCase{"TwoColumnsIntoTwo", {101, 102}, 2, {101, 102}, true},
                             // Halves into thirds: the outer thirds lie inside the halves, the middle one gets none.
                             MatchSegmentsCase{"TwoColumnsIntoThree", {101, 102}, 3, {101, -1, 102}, true}),
                         [](const ::testing::TestParamInfo<MatchSegmentsCase>& caseInfo) {
                             return caseInfo.param.name;
                         });

class MatchSegmentsOrientationTest : public ::testing::Test {
protected:
    CWorkingAreaWnd m_area{0, 0};
};

TEST_F(MatchSegmentsOrientationTest, AMatchedLeafWithoutOrientationTakesTheFormerOnes)
{
    auto former = MatchLeaf(101, 5, {6, 9});
    std::vector<std::unique_ptr<Layouts::SEGMENT>> leaves;
    leaves.push_back(MatchLeaf(-1, 0, {0, 3}));
    leaves.push_back(MatchLeaf(-1, 0, {0, 0}));
    auto fresh = MatchColumns({0.5, 1.0}, std::move(leaves));

    ASSERT_TRUE(m_area.MatchSegments(former.get(), fresh.get()));
    const Layouts::SEGMENT& matched = *fresh->children[0];
    EXPECT_EQ(matched.paneId, 101);
    EXPECT_EQ(matched.orientation, 5);
    // A view that names its own orientation keeps it.
    EXPECT_EQ(matched.views[0]->orientation, 6);
    EXPECT_EQ(matched.views[1]->orientation, 3);
    // Unmatched, every orientation left open becomes the default.
    const Layouts::SEGMENT& unmatched = *fresh->children[1];
    EXPECT_EQ(unmatched.paneId, -1);
    EXPECT_EQ(unmatched.orientation, Layouts::kNoRotationOrientation);
    EXPECT_EQ(unmatched.views[0]->orientation, Layouts::kNoRotationOrientation);
    EXPECT_EQ(unmatched.views[1]->orientation, Layouts::kNoRotationOrientation);
}

TEST_F(MatchSegmentsOrientationTest, ADifferentNumberOfViewsHandsOnThePaneOnly)
{
    auto former = MatchLeaf(101, 5, {6});
    auto fresh = MatchLeaf(-1, 0, {0, 0});

    ASSERT_TRUE(m_area.MatchSegments(former.get(), fresh.get()));
    EXPECT_EQ(fresh->paneId, 101);
    EXPECT_EQ(fresh->orientation, Layouts::kNoRotationOrientation);
    EXPECT_EQ(fresh->views[0]->orientation, Layouts::kNoRotationOrientation);
    EXPECT_EQ(fresh->views[1]->orientation, Layouts::kNoRotationOrientation);
}

TEST_F(MatchSegmentsOrientationTest, OneTreeMatchedWithItselfChangesNothing)
{
    auto tree = MatchLeaf(101, 0, {0});
    EXPECT_TRUE(m_area.MatchSegments(tree.get(), tree.get()));
    EXPECT_EQ(tree->paneId, 101);
    EXPECT_EQ(tree->orientation, 0);
    EXPECT_EQ(tree->views[0]->orientation, 0);
}

// Former panes of a real working area: one shows nothing, one shows an image.
class MatchSegmentsEmptyPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_screen = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_area.created);
        m_empty = m_area.AddPane();
        m_shown = m_area.AddPane();
        ASSERT_NE(m_empty.pane, nullptr);
        ASSERT_NE(m_shown.pane, nullptr);
        ASSERT_TRUE(m_shown.pane->SetGrid(1, 1));
        auto* view = workspacetest::WindowCellView::MakeIn(*m_shown.pane, m_journal);
        ASSERT_NE(view, nullptr);
        view->empty = false;
        ASSERT_TRUE(m_shown.pane->ReplaceView(0, view, true, false));
        ASSERT_FALSE(m_shown.pane->IsEmpty());
        ASSERT_TRUE(m_empty.pane->IsEmpty());
    }
    void TearDown() override { qvtest::UseStandardHeadlessDisplay(); }

    std::shared_ptr<platform::DisplayHeadless> m_screen;
    workspacetest::CellViewJournal m_journal;
    workspacetest::WorkingAreaWindow<> m_area;
    workspacetest::WorkingAreaWindow<>::MadePane m_empty;
    workspacetest::WorkingAreaWindow<>::MadePane m_shown;
};

TEST_F(MatchSegmentsEmptyPaneTest, APaneThatShowsNothingIsNeverHandedOn)
{
    // Left of the shown pane, the empty one would win the tie.
    auto former = MatchTree({m_empty.id, m_shown.id});
    auto fresh = MatchLeaf(-1, 0);
    EXPECT_TRUE(m_area->MatchSegments(former.get(), fresh.get()));
    EXPECT_EQ(fresh->paneId, m_shown.id);
}

TEST_F(MatchSegmentsEmptyPaneTest, OnlyEmptyFormerPanesLeaveEveryLeafWithout)
{
    auto former = MatchLeaf(m_empty.id, 5);
    auto fresh = MatchTree({-1, -1});
    fresh->children[0]->orientation = 0;
    EXPECT_FALSE(m_area->MatchSegments(former.get(), fresh.get()));
    EXPECT_EQ(MatchedPaneIds(*fresh), (std::vector<std::int32_t>{-1, -1}));
    EXPECT_EQ(fresh->children[0]->orientation, Layouts::kNoRotationOrientation);
}

}
