// Applying a layout screen to a working area: the panes and the tree a screen builds, what a
// leaf's view slots give the pane, its segment and its views, the selection and the old panes
// afterwards, and the tree exported back as segments.
#include "app/notify/NotificationCode.h"
#include "imagedata/ViewSettings.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/workspace/layouts/ApplyScreenScene.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using applyscreentest::ApplyScreenScene;
using applyscreentest::Children;
using applyscreentest::Leaf;
using applyscreentest::ScreenOf;
using applyscreentest::Slot;
using applyscreentest::Split;
using AreasChangedRecorder = framestest::NotificationRecorder<NotificationCode::WorkingAreasChanged>;

// The orientation the segment's views share (0 when none was set).
std::int32_t SharedOrientationOf(const CSegment* segment)
{
    if (segment == nullptr)
        return -1;
    const ImageData::ViewSettings common = segment->GetImageSetConst().GetCommonSettings();
    return common.processing.orientationSet ? common.processing.orientation : 0;
}

TEST(ApplyScreen, LeafOfFourSlotsGivesTwoByTwoPaneAndOnlyTheFirstUnpinnedOrientationReachesTheSegment)
{
    ApplyScreenScene scene;
    ASSERT_TRUE(scene.created);
    auto root = std::make_unique<Layouts::SEGMENT>();
    root->id = 7;
    root->groupIndex = 1;
    root->groupPart = 0;
    root->columnMajor = 1;
    root->stepMode1 = 0;
    root->stepMultiplier1 = 3;
    root->stepMode2 = 2;
    root->stepMultiplier2 = 4;
    root->views.push_back(Slot(0, 0, /*orientation*/ 4, /*pinned*/ 1));
    root->views.push_back(Slot(1, 0, 2));
    root->views.push_back(Slot(0, 1, 5));
    root->views.push_back(Slot(1, 1, 6));
    const auto screen = ScreenOf(std::move(root));
    Layouts::PaneGroupTable table;
    AreasChangedRecorder changes;

    EXPECT_TRUE(scene.area.ApplyScreen(screen.get(), table, nullptr));

    const std::vector<CMultipleViewPane*> panes = scene.Panes();
    ASSERT_EQ(panes.size(), 1U);
    CMultipleViewPane* pane = panes.front();
    EXPECT_EQ(pane->GetColumns(), 2);
    EXPECT_EQ(pane->GetRows(), 2);
    const Layouts::SEGMENT& leaf = *screen->root;
    EXPECT_EQ(leaf.pane, pane);
    EXPECT_EQ(scene.area.FindPane(leaf.paneId), pane);
    const CWorkingAreaWnd::LayoutNode& rootNode = scene.area.GetNode(scene.area.GetRootNodeId());
    EXPECT_EQ(rootNode.paneId, leaf.paneId);
    EXPECT_TRUE(rootNode.cells.empty());

    // The pinned slot's view keeps its orientation for itself; the pane's segment takes the first
    // unpinned slot's, and the later unpinned slots give none.
    applyscreentest::OrientedCellView* pinned = scene.ViewOf(pane, 0);
    ASSERT_NE(pinned, nullptr);
    EXPECT_EQ(pinned->GetPinState(), PinState::ByUser);
    EXPECT_NE(pinned->GetSegment(), pane->GetSegment());
    EXPECT_EQ(pinned->ownOrientation, 4);
    ASSERT_NE(pane->GetSegment(), nullptr);
    EXPECT_EQ(SharedOrientationOf(pane->GetSegment()), 2);
    for (std::int32_t cell = 1; cell < 4; ++cell) {
        ASSERT_NE(scene.ViewOf(pane, cell), nullptr);
        EXPECT_EQ(scene.ViewOf(pane, cell)->GetPinState(), PinState::NotPinned) << cell;
        // The segment's own layout of its views may centre them, never turn them as their slots say.
        EXPECT_NE(scene.ViewOf(pane, cell)->ownOrientation,
                  screen->root->views[static_cast<std::size_t>(cell)]->orientation)
            << cell;
        EXPECT_EQ(scene.ViewOf(pane, cell)->GetLayoutSegmentId(), 7) << cell;
        EXPECT_EQ(scene.ViewOf(pane, cell)->GetLayoutSegmentGroup(), 1) << cell;
    }

    // The pane settings, the group table, the selection and the announcement.
    EXPECT_TRUE(pane->IsColumnMajor());
    EXPECT_EQ(pane->GetScrollStepRecord(true).stepMode, 0);
    EXPECT_EQ(pane->GetScrollStepRecord(true).stepMultiplier, 3);
    EXPECT_EQ(pane->GetScrollStepRecord(false).stepMode, 2);
    EXPECT_EQ(pane->GetScrollStepRecord(false).stepMultiplier, 4);
    ASSERT_EQ(table.size(), 2U);
    EXPECT_TRUE(table[0].empty());
    EXPECT_EQ(table[1], (std::vector<CMultipleViewPane*>{pane}));
    EXPECT_EQ(pane->GetSelectedCell(), 0);
    EXPECT_EQ(scene.services->measurementsEnded, 1);
    EXPECT_EQ(scene.services->lastEndedFor, nullptr);
    EXPECT_EQ(changes.received, (std::vector<std::pair<UINT_PTR, UINT_PTR>>{{0, 0}}));
}

TEST(ApplyScreen, TwoByOneNodeGivesTheFirstChildsRightEdgeAsColumnSplit)
{
    ApplyScreenScene scene;
    ASSERT_TRUE(scene.created);
    const auto screen = ScreenOf(Split(1, 2, 1, Children(Leaf(2, 1, 1, 0.3), Leaf(3, 1, 1, 1.0))));
    Layouts::PaneGroupTable table;

    ASSERT_TRUE(scene.area.ApplyScreen(screen.get(), table, nullptr));

    const CWorkingAreaWnd::LayoutNode& root = scene.area.GetNode(scene.area.GetRootNodeId());
    EXPECT_EQ(root.columnSplits, (std::vector<double>{0.3}));
    EXPECT_TRUE(root.rowSplits.empty());
    ASSERT_EQ(root.cells.size(), 1U);
    ASSERT_EQ(root.cells[0].size(), 2U);
    const std::vector<CMultipleViewPane*> panes = scene.Panes();
    ASSERT_EQ(panes.size(), 2U);
    EXPECT_EQ(scene.area.GetNode(root.cells[0][0]).paneId, screen->root->children[0]->paneId);
    EXPECT_EQ(scene.area.GetNode(root.cells[0][1]).paneId, screen->root->children[1]->paneId);
    EXPECT_EQ(screen->root->children[0]->pane, panes[0]);
    EXPECT_EQ(screen->root->children[1]->pane, panes[1]);
    // Only the first pane with a view in cell 0 is selected.
    EXPECT_EQ(panes[0]->GetSelectedCell(), 0);
    EXPECT_EQ(panes[1]->GetSelectedCell(), -1);
    // No group asked for, no group registered.
    EXPECT_TRUE(table.empty());
}

TEST(ApplyScreen, ThreeByTwoNodeTakesItsChildrenRowByRowAndExportsThemInTheSamePlaces)
{
    ApplyScreenScene scene;
    ASSERT_TRUE(scene.created);
    // Child j is a pane of j + 1 columns. The column splits are the first row's right edges, the
    // row split the first child's bottom edge; the other children's edges are not read.
    std::vector<std::unique_ptr<Layouts::SEGMENT>> children;
    const double rights[] = {0.2, 0.5, 1.0, 0.1, 0.6, 1.0};
    const double bottoms[] = {0.4, 0.9, 0.7, 1.0, 0.3, 1.0};
    for (std::int32_t child = 0; child < 6; ++child)
        children.push_back(Leaf(child + 2, child + 1, 1, rights[child], bottoms[child]));
    const auto screen = ScreenOf(Split(1, 3, 2, std::move(children)));
    Layouts::PaneGroupTable table;

    ASSERT_TRUE(scene.area.ApplyScreen(screen.get(), table, nullptr));

    const CWorkingAreaWnd::LayoutNode& root = scene.area.GetNode(scene.area.GetRootNodeId());
    EXPECT_EQ(root.columnSplits, (std::vector<double>{0.2, 0.5}));
    EXPECT_EQ(root.rowSplits, (std::vector<double>{0.4}));
    ASSERT_EQ(root.cells.size(), 2U);
    std::vector<CRect> placed;
    for (std::size_t row = 0; row < 2; ++row) {
        ASSERT_EQ(root.cells[row].size(), 3U);
        for (std::size_t column = 0; column < 3; ++column) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
            CMultipleViewPane* pane = scene.area.FindPane(scene.area.GetNode(root.cells[row][column]).paneId);
            ASSERT_NE(pane, nullptr);
            EXPECT_EQ(pane->GetColumns(), static_cast<std::int32_t>(column + 3 * row + 1));
            EXPECT_EQ(pane, screen->root->children[column + 3 * row]->pane);
            CRect rect;
            pane->GetWindowRect(&rect);
            placed.push_back(rect);
        }
    }
    // The panes are laid out over the splits: columns left to right, the first row above.
    EXPECT_GT(placed[0].Width(), 0);
    EXPECT_LE(placed[0].right, placed[1].left);
    EXPECT_LE(placed[1].right, placed[2].left);
    EXPECT_LE(placed[0].bottom, placed[3].top);
    EXPECT_LT(placed[0].Width(), placed[1].Width());

    Layouts::SEGMENT exported;
    std::int32_t counter = 0;
    scene.area.ExportNodeToSegment(&exported, scene.area.GetRootNodeId(), counter, false);
    EXPECT_EQ(exported.columns, 3);
    EXPECT_EQ(exported.rows, 2);
    ASSERT_EQ(exported.children.size(), 6U);
    const double columnBounds[] = {0.2, 0.5, 1.0};
    const double rowBounds[] = {0.4, 1.0};
    for (std::size_t child = 0; child < 6; ++child) {
        SCOPED_TRACE(child);
        const Layouts::SEGMENT& out = *exported.children[child];
        EXPECT_EQ(out.views.size(), child + 1);
        EXPECT_EQ(out.paneId, screen->root->children[child]->paneId);
        EXPECT_DOUBLE_EQ(out.splitX, columnBounds[child % 3]);
        EXPECT_DOUBLE_EQ(out.splitY, rowBounds[child / 3]);
    }
}

// A stored tree whose pane ids were written while the layout was shown in another working area.
struct StalePaneIdCase {
    const char* name;
    bool inFrame;
};

TEST(ApplyScreen, AStalePaneIdNeverPutsOnePaneIntoTwoLeaves)
{
    const StalePaneIdCase cases[] = {{"rebuilding the area", false}, {"in an extra frame", true}};
    for (const StalePaneIdCase& c : cases) {
        SCOPED_TRACE(c.name);
        ApplyScreenScene scene;
        ASSERT_TRUE(scene.created);
        const auto first = ScreenOf(Split(1, 2, 1, Children(Leaf(2, 1, 1, 0.5), Leaf(3, 1, 1, 1.0))));
        Layouts::PaneGroupTable table;
        ASSERT_TRUE(scene.area.ApplyScreen(first.get(), table, nullptr));
        // The fresh area's own pane 1 went with it; the leaves took panes 2 and 3.
        ASSERT_EQ(scene.area.FindPane(3), scene.Panes().back());
        // The area's next pane is 4; the third leaf names it before it exists.
        const auto screen =
            ScreenOf(Split(1, 3, 1, Children(Leaf(2, 1, 1, 0.3), Leaf(3, 1, 1, 0.6), Leaf(4, 1, 1, 1.0))));
        screen->root->children[0]->paneId = 7;
        screen->root->children[1]->paneId = 8;
        screen->root->children[2]->paneId = 4;
        std::vector<CMultipleViewPane*> kept;
        if (c.inFrame)
            scene.area.ApplyScreenInFrame(screen.get(), nullptr, table, kept, {}, false);
        else
            ASSERT_TRUE(scene.area.ApplyScreen(screen.get(), table, nullptr));

        const std::vector<CMultipleViewPane*> panes = scene.Panes();
        ASSERT_EQ(panes.size(), 3U);
        EXPECT_TRUE(kept.empty());
        for (std::size_t leaf = 0; leaf < 3; ++leaf)
            EXPECT_EQ(screen->root->children[leaf]->pane, panes[leaf]) << leaf;
        EXPECT_NE(screen->root->children[2]->paneId, screen->root->children[0]->paneId);
    }
}

TEST(ApplyScreen, FormerPanesAndTheirPalettesGoAndTheNewTreeTakesNewPanes)
{
    ApplyScreenScene scene;
    ASSERT_TRUE(scene.created);
    const auto first = ScreenOf(Split(1, 2, 1, Children(Leaf(2, 1, 1, 0.5), Leaf(3, 2, 1, 1.0))));
    Layouts::PaneGroupTable table;
    ASSERT_TRUE(scene.area.ApplyScreen(first.get(), table, nullptr));
    const std::vector<CMultipleViewPane*> former = scene.Panes();
    ASSERT_EQ(former.size(), 2U);
    const std::size_t formerViews = scene.journal.alive.size();
    EXPECT_EQ(formerViews, 3U);

    // The same layout object again: its pane ids name live panes, but the area empties its pane
    // map first and so builds every pane afresh.
    ASSERT_TRUE(scene.area.ApplyScreen(first.get(), table, nullptr));

    const std::vector<CMultipleViewPane*> panes = scene.Panes();
    ASSERT_EQ(panes.size(), 2U);
    EXPECT_EQ(scene.area.FindPane(2), nullptr);
    EXPECT_EQ(scene.area.FindPane(3), nullptr);
    EXPECT_EQ(first->root->children[0]->paneId, 4);
    EXPECT_EQ(first->root->children[1]->paneId, 5);
    EXPECT_EQ(scene.journal.alive.size(), 3U); // the former views went with their panes
    for (CMultipleViewPane* pane : panes) {
        EXPECT_NE(scene.area.GetColorPalette(pane, false), nullptr);
        EXPECT_EQ(pane->GetWorkingAreaWnd(), &scene.area);
    }
    EXPECT_EQ(scene.services->measurementsEnded, 2);
}

TEST(ApplyScreen, TheSlotsContentKindsEnterTheContentMap)
{
    ApplyScreenScene scene;
    ASSERT_TRUE(scene.created);
    auto leaf = std::make_unique<Layouts::SEGMENT>();
    leaf->views.push_back(Slot(0, 0, 17, 0, /*contentKind*/ 3));
    leaf->views.push_back(Slot(1, 0, 17, 0, 0));
    leaf->views.push_back(Slot(2, 0, 17, 0, 12));
    const std::int32_t root = scene.area.SetEmptyNode(-1);
    scene.area.SetRootNodeId(root);
    Layouts::PaneGroupTable table;
    std::vector<CMultipleViewPane*> kept;
    CWorkingAreaWnd::ContentMap contents;
    ISegmentView* const stale = reinterpret_cast<ISegmentView*>(8);
    contents[stale] = CWorkingAreaWnd::CellContent{5, {}};

    EXPECT_TRUE(scene.area.ApplySegmentNode(leaf.get(), root, table, kept, &contents, false));

    ASSERT_NE(leaf->pane, nullptr);
    ASSERT_EQ(contents.size(), 3U);
    EXPECT_EQ(contents.at(leaf->pane->GetView(0)).kind, 3);
    EXPECT_TRUE(contents.at(leaf->pane->GetView(0)).candidates.empty());
    EXPECT_FALSE(contents.contains(leaf->pane->GetView(1)));
    EXPECT_EQ(contents.at(leaf->pane->GetView(2)).kind, 12);
    EXPECT_TRUE(kept.empty()); // a new pane is not a kept one
}

TEST(ApplyScreen, NewPanesOfAnEmbeddedAreaMarkTheirSegments)
{
    ApplyScreenScene scene;
    ASSERT_TRUE(scene.created);
    scene.area.SetHostMode(2);
    const auto screen = ScreenOf(Leaf(1, 1, 1));
    Layouts::PaneGroupTable table;

    ASSERT_TRUE(scene.area.ApplyScreen(screen.get(), table, nullptr));

    ASSERT_NE(screen->root->pane, nullptr);
    ASSERT_NE(screen->root->pane->GetSegment(), nullptr);
    EXPECT_EQ(screen->root->pane->GetSegment()->GetLinkFlags(), 1);
}

TEST(ApplyScreen, DisplayModesComeFromTheSlotsOnlyWhenKept)
{
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "slot modes kept" : "default mode");
        ApplyScreenScene scene;
        ASSERT_TRUE(scene.created);
        auto leaf = std::make_unique<Layouts::SEGMENT>();
        const std::int32_t other = Settings::GetDefaultSegmentDisplayMode() == 2 ? 1 : 2;
        leaf->views.push_back(std::make_unique<Layouts::VIEW>(0, 0, 0, 17, 0, other));
        const std::int32_t root = scene.area.SetEmptyNode(-1);
        scene.area.SetRootNodeId(root);
        Layouts::PaneGroupTable table;
        std::vector<CMultipleViewPane*> kept;

        scene.area.ApplySegmentNode(leaf.get(), root, table, kept, nullptr, keep);

        ASSERT_NE(leaf->pane, nullptr);
        ASSERT_NE(leaf->pane->GetSegment(), nullptr);
        EXPECT_EQ(static_cast<std::int32_t>(leaf->pane->GetSegment()->GetDisplayMode()),
                  keep ? other : Settings::GetDefaultSegmentDisplayMode());
    }
}

// Two panes side by side, ids 2 (left) and 3 (right), as an applied screen leaves them.
struct SideBySidePanes {
    CMultipleViewPane* left = nullptr;
    CMultipleViewPane* right = nullptr;
    CSegmentManager* manager = nullptr;
};

void ApplySideBySidePanes(ApplyScreenScene& scene, Layouts::PaneGroupTable& table, SideBySidePanes& panes)
{
    ASSERT_TRUE(scene.created);
    const auto first = ScreenOf(Split(1, 2, 1, Children(Leaf(2, 1, 1, 0.5), Leaf(3, 1, 1, 1.0))));
    ASSERT_TRUE(scene.area.ApplyScreen(first.get(), table, nullptr));
    panes.left = scene.area.FindPane(2);
    panes.right = scene.area.FindPane(3);
    ASSERT_NE(panes.left, nullptr);
    ASSERT_NE(panes.right, nullptr);
    panes.manager = panes.right->GetSegmentManager();
    ASSERT_NE(panes.manager, nullptr);
}

// Rebuilds the area as the one leaf, which names the right pane; the panes the leaf kept.
std::vector<CMultipleViewPane*> ApplyLeafNamingTheRightPane(ApplyScreenScene& scene, Layouts::PaneGroupTable& table,
                                                            Layouts::SEGMENT& leaf)
{
    scene.area.RemoveSubtree(-1, false);
    scene.area.SetRootNodeId(scene.area.SetEmptyNode(-1));
    leaf.paneId = 3;
    std::vector<CMultipleViewPane*> kept;
    EXPECT_TRUE(scene.area.ApplySegmentNode(&leaf, scene.area.GetRootNodeId(), table, kept, nullptr, false));
    return kept;
}

TEST(ApplyScreen, ALeafNamingALivePaneKeepsItOutOfItsFormerSegmentGroup)
{
    ApplyScreenScene scene;
    Layouts::PaneGroupTable table;
    SideBySidePanes panes;
    ASSERT_NO_FATAL_FAILURE(ApplySideBySidePanes(scene, table, panes));
    ASSERT_TRUE(panes.manager->LinkPanes(panes.right, panes.left));
    ASSERT_EQ(panes.right->GetSegment(), panes.left->GetSegment());
    const SegmentDisplayMode other =
        Settings::GetDefaultSegmentDisplayMode() == 2 ? SegmentDisplayMode::Matrix : SegmentDisplayMode::All;
    panes.manager->SetDisplayMode(panes.right->GetView(0), other);

    auto leaf = Leaf(8, 1, 1);
    const std::vector<CMultipleViewPane*> kept = ApplyLeafNamingTheRightPane(scene, table, *leaf);

    EXPECT_EQ(kept, (std::vector<CMultipleViewPane*>{panes.right}));
    EXPECT_EQ(leaf->pane, panes.right);
    EXPECT_EQ(leaf->paneId, 3);
    EXPECT_EQ(scene.area.GetNode(scene.area.GetRootNodeId()).paneId, 3);
    EXPECT_EQ(scene.area.FindPane(2), panes.left); // not in the tree, still the area's
    ASSERT_NE(panes.right->GetSegment(), nullptr);
    EXPECT_NE(panes.right->GetSegment(), panes.left->GetSegment());
    // A kept pane keeps its display mode unless the layout's modes are kept.
    EXPECT_EQ(panes.right->GetSegment()->GetDisplayMode(), other);
}

TEST(ApplyScreen, ALeafNamingASynchronisedPaneTakesItOutOfTheSynchronisation)
{
    ApplyScreenScene scene;
    Layouts::PaneGroupTable table;
    SideBySidePanes panes;
    ASSERT_NO_FATAL_FAILURE(ApplySideBySidePanes(scene, table, panes));
    ASSERT_TRUE(panes.manager->SynchronisePanes(1, panes.left, panes.right, false));
    ASSERT_NE(panes.right->GetSegment(), nullptr);
    ASSERT_TRUE(panes.right->GetSegment()->IsPrimaryOrSecondary());

    // The pane is alone in its segment, so only leaving the synchronisation unlinks it.
    auto leaf = Leaf(8, 1, 1);
    const std::vector<CMultipleViewPane*> kept = ApplyLeafNamingTheRightPane(scene, table, *leaf);

    EXPECT_EQ(kept, (std::vector<CMultipleViewPane*>{panes.right}));
    ASSERT_NE(panes.right->GetSegment(), nullptr);
    EXPECT_FALSE(panes.right->GetSegment()->IsPrimaryOrSecondary());
    ASSERT_NE(panes.left->GetSegment(), nullptr);
    EXPECT_FALSE(panes.left->GetSegment()->IsPrimaryOrSecondary());
}

// Compares two trees field by field; empty when they are the same but for the ids and the groups
// (the segment manager numbers those).
std::string TreeDifference(const Layouts::SEGMENT& expected, const Layouts::SEGMENT& actual, const std::string& at)
{
    if (expected.columns != actual.columns || expected.rows != actual.rows)
        return at + ": grid " + std::to_string(actual.columns) + "x" + std::to_string(actual.rows);
    if (expected.splitX != actual.splitX || expected.splitY != actual.splitY)
        return at + ": splits " + std::to_string(actual.splitX) + "," + std::to_string(actual.splitY);
    if (expected.columnMajor != actual.columnMajor || expected.stepMode1 != actual.stepMode1 ||
        expected.stepMultiplier1 != actual.stepMultiplier1 || expected.stepMode2 != actual.stepMode2 ||
        expected.stepMultiplier2 != actual.stepMultiplier2)
        return at + ": pane settings";
    if (expected.paneId != actual.paneId)
        return at + ": pane " + std::to_string(actual.paneId);
    if (expected.views.size() != actual.views.size())
        return at + ": " + std::to_string(actual.views.size()) + " views";
    for (std::size_t i = 0; i < expected.views.size(); ++i) {
        const Layouts::VIEW& e = *expected.views[i];
        const Layouts::VIEW& a = *actual.views[i];
        if (e.column != a.column || e.row != a.row || e.pinned != a.pinned || e.orientation != a.orientation ||
            e.displayMode != a.displayMode || a.contentKind != 0)
            return at + ": view " + std::to_string(i);
    }
    if (expected.children.size() != actual.children.size())
        return at + ": " + std::to_string(actual.children.size()) + " children";
    for (std::size_t i = 0; i < expected.children.size(); ++i) {
        std::string difference =
            TreeDifference(*expected.children[i], *actual.children[i], at + "/" + std::to_string(i));
        if (!difference.empty())
            return difference;
    }
    return {};
}

void CollectIds(const Layouts::SEGMENT& node, std::vector<std::int32_t>& ids)
{
    ids.push_back(node.id);
    for (const auto& child : node.children)
        CollectIds(*child, ids);
}

TEST(ApplyScreen, ExportingAnAppliedTreeGivesTheSameTreeWithIdsRenumbered)
{
    ApplyScreenScene scene;
    ASSERT_TRUE(scene.created);
    // Two columns; the right one split into two rows, its lower cell a pinned 2 x 1 pane.
    auto lower = Leaf(40, 0, 0, 1.0, 1.0);
    lower->views.push_back(Slot(0, 0, 4, /*pinned*/ 1));
    lower->views.push_back(Slot(1, 0));
    lower->columnMajor = 1;
    lower->stepMode1 = 2;
    lower->stepMultiplier2 = 5;
    auto right = Split(30, 1, 2, Children(Leaf(35, 1, 2, 1.0, 0.4), std::move(lower)), 1.0, 1.0);
    const auto screen = ScreenOf(Split(10, 2, 1, Children(Leaf(20, 2, 2, 0.25, 1.0), std::move(right))));
    Layouts::PaneGroupTable table;
    ASSERT_TRUE(scene.area.ApplyScreen(screen.get(), table, nullptr));

    Layouts::SEGMENT exported;
    std::int32_t counter = 100;
    scene.area.ExportNodeToSegment(&exported, scene.area.GetRootNodeId(), counter, true);

    EXPECT_EQ(TreeDifference(*screen->root, exported, "root"), "");
    std::vector<std::int32_t> ids;
    CollectIds(exported, ids);
    // The root first, then each node's children as a row before their own subtrees.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{101, 102, 103, 104, 105}));
    EXPECT_EQ(counter, 105);
    // The run-time links of a capture.
    const Layouts::SEGMENT& left = *exported.children[0];
    EXPECT_EQ(left.segment, screen->root->children[0]->pane->GetSegment());
    EXPECT_EQ(left.views[3]->view, screen->root->children[0]->pane->GetView(3));
    EXPECT_NE(left.groupIndex, -1); // the segment manager knows the pane's group
    EXPECT_EQ(left.groupPart, 0);
}

TEST(ApplyScreen, ExportWithoutLinksAndOfAMissingPane)
{
    ApplyScreenScene scene;
    ASSERT_TRUE(scene.created);
    const auto screen = ScreenOf(Leaf(1, 2, 1));
    Layouts::PaneGroupTable table;
    ASSERT_TRUE(scene.area.ApplyScreen(screen.get(), table, nullptr));

    Layouts::SEGMENT unlinked;
    unlinked.id = 9; // numbered already: kept
    std::int32_t counter = 0;
    scene.area.ExportNodeToSegment(&unlinked, scene.area.GetRootNodeId(), counter, false);
    EXPECT_EQ(unlinked.id, 9);
    EXPECT_EQ(counter, 0);
    ASSERT_EQ(unlinked.views.size(), 2U);
    EXPECT_EQ(unlinked.views[0]->view, nullptr);

    // A node the map does not hold: an empty leaf without views.
    Layouts::SEGMENT missing;
    scene.area.ExportNodeToSegment(&missing, 12345, counter, true);
    EXPECT_EQ(missing.id, 1);
    EXPECT_EQ(missing.paneId, -1);
    EXPECT_TRUE(missing.views.empty());
    EXPECT_TRUE(missing.children.empty());
}

}
