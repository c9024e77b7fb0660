// Building a screen in an extra frame's working area, keeping panes of the former screen: the
// one-pane screen with and without a former screen, a failed matching, the screen without a
// working area, and trees of several panes.
#include "app/notify/NotificationCode.h"
#include "imagedata/ViewSettings.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/workspace/layouts/ApplyScreenScene.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace {

using applyscreentest::ApplyScreenScene;
using applyscreentest::Children;
using applyscreentest::Leaf;
using applyscreentest::ScreenOf;
using applyscreentest::Slot;
using applyscreentest::Split;
using FrameAreasChangedRecorder = framestest::NotificationRecorder<NotificationCode::WorkingAreasChanged>;

// An empty map, for calls that have no segment counts per group to pass.
const std::map<std::int32_t, std::int32_t> kNoSegmentsPerGroup;

// The area shows three panes side by side (ids 2, 3, 4; the area's own pane 1 went with the first
// screen); the cells of the last two show images.
class InFrameScene : public ApplyScreenScene {
public:
    // Applies a first screen so that the tests start from a populated area. Pane 4 has two cells,
    // so the three panes hold four views. Pane 2 keeps its empty view, which makes it the one pane
    // that counts as empty. Ids 1 to 4 are used up afterwards, so the next new pane gets 5.
    InFrameScene()
    {
        const auto screen =
            ScreenOf(Split(1, 3, 1, Children(Leaf(2, 1, 1, 0.3), Leaf(3, 1, 1, 0.6), Leaf(4, 2, 1, 1.0))));
        Layouts::PaneGroupTable table;
        area.ApplyScreen(screen.get(), table, nullptr);
        for (CMultipleViewPane* pane : Panes()) {
            if (pane != area.FindPane(2)) {
                for (std::int32_t cell = 0; cell < pane->GetColumns() * pane->GetRows(); ++cell)
                    ViewOf(pane, cell)->empty = false;
            }
        }
    }
};

TEST(ApplyScreenInFrame, AFailedMatchingKeepsTheFirstPaneThatShowsAnImage)
{
    InFrameScene scene;
    ASSERT_TRUE(scene.created);
    ASSERT_EQ(scene.Panes().size(), 3U);
    // Panes 3 and 4 both show images; pane 3 comes first in the area's order, so it is the one
    // expected to stay.
    CMultipleViewPane* const showing = scene.area.FindPane(3);
    ASSERT_NE(showing, nullptr);
    ASSERT_TRUE(scene.area.FindPane(2)->IsEmpty());
    // The former screen's only leaf holds the pane that shows nothing: it is never handed on, so
    // the matching finds no candidate.
    auto formerRoot = Leaf(1, 1, 1);
    // A former leaf names its pane through paneId. The leaf's own id, 1, plays no part in finding
    // it.
    formerRoot->paneId = 2;
    const auto former = ScreenOf(std::move(formerRoot));
    const auto screen = ScreenOf(Leaf(1, 1, 1));
    Layouts::PaneGroupTable table;
    std::vector<CMultipleViewPane*> kept;
    // Made after the scene, so the notifications from building the first screen are not counted.
    FrameAreasChangedRecorder changes;

    scene.area.ApplyScreenInFrame(screen.get(), former.get(), table, kept, kNoSegmentsPerGroup, false);

    // The comparison is by pointer: the same pane object must survive, not a new one with an equal
    // layout.
    EXPECT_EQ(scene.Panes(), (std::vector<CMultipleViewPane*>{showing}));
    EXPECT_EQ(kept, (std::vector<CMultipleViewPane*>{showing}));
    EXPECT_EQ(screen->workingArea, &scene.area);
    EXPECT_EQ(screen->root->pane, showing);
    // The call writes the kept pane back into the new screen's leaf, and the pane keeps its old
    // id.
    EXPECT_EQ(screen->root->paneId, 3);
    const CWorkingAreaWnd::LayoutNode& root = scene.area.GetNode(scene.area.GetRootNodeId());
    EXPECT_EQ(root.paneId, 3);
    EXPECT_TRUE(root.cells.empty());
    // The former split node and its cells are gone; the root is now a plain leaf and the only
    // node.
    EXPECT_EQ(scene.area.GetNodes().size(), 1U);
    EXPECT_EQ(showing->GetColumns(), 1);
    EXPECT_EQ(showing->GetRows(), 1);
    // Removing panes and rebuilding the tree is announced once, not once per pane.
    EXPECT_EQ(changes.received.size(), 1U);
}

TEST(ApplyScreenInFrame, WithoutAFormerScreenTheOnePaneIsNewAndAllPinnedSlotsLeaveTheScreensOrientation)
{
    InFrameScene scene;
    ASSERT_TRUE(scene.created);
    // Built by hand because Leaf makes unpinned slots and leaves the segment's orientation alone.
    // The segment gets 6 and its pinned slot 4, so the checks can tell which value went where.
    auto root = std::make_unique<Layouts::SEGMENT>();
    root->orientation = 6;
    root->views.push_back(Slot(0, 0, 4, /*pinned*/ 1));
    const auto screen = ScreenOf(std::move(root));
    Layouts::PaneGroupTable table;
    std::vector<CMultipleViewPane*> kept;

    scene.area.ApplyScreenInFrame(screen.get(), nullptr, table, kept, kNoSegmentsPerGroup, false);

    const std::vector<CMultipleViewPane*> panes = scene.Panes();
    ASSERT_EQ(panes.size(), 1U);
    EXPECT_TRUE(kept.empty());
    // The scene has used the ids up to 4, so 5 shows that the pane is new.
    EXPECT_EQ(screen->root->paneId, 5);
    EXPECT_EQ(screen->root->pane, panes.front());
    ASSERT_NE(panes.front()->GetSegment(), nullptr);
    const ImageData::ViewSettings common = panes.front()->GetSegment()->GetImageSetConst().GetCommonSettings();
    EXPECT_TRUE(common.processing.orientationSet);
    // With every slot pinned, no slot supplies the common orientation, so the segment's 6 is used.
    // The pinned view still gets its own 4, as checked below.
    EXPECT_EQ(common.processing.orientation, 6);
    ASSERT_NE(scene.ViewOf(panes.front(), 0), nullptr);
    EXPECT_EQ(scene.ViewOf(panes.front(), 0)->ownOrientation, 4);
}

TEST(ApplyScreenInFrame, AScreenWithoutAWorkingAreaOrTreeChangesNothing)
{
    InFrameScene scene;
    ASSERT_TRUE(scene.created);
    const std::vector<CMultipleViewPane*> before = scene.Panes();
    Layouts::PaneGroupTable table;
    std::vector<CMultipleViewPane*> kept;
    FrameAreasChangedRecorder changes;

    Layouts::SCREEN monitorOnly;
    monitorOnly.kind = Layouts::SCREEN::kNoWorkingAreaKind;
    // Set beforehand so that the null check after the call proves the pointer is cleared, not
    // merely left unset.
    monitorOnly.workingArea = &scene.area;
    scene.area.ApplyScreenInFrame(&monitorOnly, nullptr, table, kept, kNoSegmentsPerGroup, false);
    EXPECT_EQ(monitorOnly.workingArea, nullptr);

    // A default screen has no root segment. It must be turned away before it is tied to the area.
    Layouts::SCREEN treeless;
    scene.area.ApplyScreenInFrame(&treeless, nullptr, table, kept, kNoSegmentsPerGroup, false);
    EXPECT_EQ(treeless.workingArea, nullptr);
    // A null screen is accepted and does nothing.
    scene.area.ApplyScreenInFrame(nullptr, nullptr, table, kept, kNoSegmentsPerGroup, false);

    EXPECT_EQ(scene.Panes(), before);
    EXPECT_TRUE(changes.received.empty());
}

TEST(ApplyScreenInFrame, ATreeOfSeveralPanesWithoutAMatchIsBuiltAfresh)
{
    InFrameScene scene;
    ASSERT_TRUE(scene.created);
    auto left = Leaf(2, 1, 1, 0.5);
    // Picks a mode that differs from the default: 1 when the default is 2, otherwise 2. With the
    // default itself, the check at the end would pass even if the slot's mode were ignored.
    left->views.front()->displayMode = Settings::GetDefaultSegmentDisplayMode() == 2 ? 1 : 2;
    // Read before the leaf is moved into the tree, after which left is null.
    const std::int32_t slotMode = left->views.front()->displayMode;
    const auto screen = ScreenOf(Split(1, 2, 1, Children(std::move(left), Leaf(3, 1, 1, 1.0))));
    Layouts::PaneGroupTable table;
    std::vector<CMultipleViewPane*> kept;

    scene.area.ApplyScreenInFrame(screen.get(), nullptr, table, kept, kNoSegmentsPerGroup, true);

    const std::vector<CMultipleViewPane*> panes = scene.Panes();
    ASSERT_EQ(panes.size(), 2U);
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(scene.area.FindPane(1), nullptr);
    // The new tree has leaves with the ids 2 and 3, yet no pane carries these numbers: a leaf's id
    // does not name a pane.
    EXPECT_EQ(scene.area.FindPane(2), nullptr);
    EXPECT_EQ(scene.area.FindPane(3), nullptr);
    EXPECT_EQ(scene.area.FindPane(4), nullptr);
    // The area lists its panes in cell order, left to right, so the indexes match those of the
    // children.
    EXPECT_EQ(screen->root->children[0]->pane, panes[0]);
    EXPECT_EQ(screen->root->children[1]->pane, panes[1]);
    EXPECT_EQ(scene.area.GetNode(scene.area.GetRootNodeId()).columnSplits, (std::vector<double>{0.5}));
    // A hanging protocol's layout keeps the slots' display modes.
    ASSERT_NE(panes[0]->GetSegment(), nullptr);
    EXPECT_EQ(static_cast<std::int32_t>(panes[0]->GetSegment()->GetDisplayMode()), slotMode);
    // Only the two new panes' views are left.
    EXPECT_EQ(scene.journal.alive.size(), 2U);
}

}

TEST(ApplyScreenInFrame, PanesOutsideTheTreeGoUnlessALeafOfTheNewTreeTakesThem)
{
    InFrameScene scene;
    ASSERT_TRUE(scene.created);
    // Only pane 2 is in the tree; panes 3 and 4 are the area's but placed nowhere.
    scene.area.RemoveSubtree(-1, false);
    // Makes a fresh leaf node for pane 2 and sets it as the root, since the old tree's nodes were
    // removed without their panes.
    scene.area.SetRootNodeId(scene.area.SetLeafNode(2, -1));
    CMultipleViewPane* const named = scene.area.FindPane(4);
    ASSERT_NE(named, nullptr);
    // Pane 3 must still exist here, or its absence after the call would prove nothing.
    ASSERT_NE(scene.area.FindPane(3), nullptr);
    const auto screen = ScreenOf(Split(1, 2, 1, Children(Leaf(2, 2, 1, 0.5), Leaf(3, 1, 1, 1.0))));
    // This claims pane 4 for the left leaf. The right leaf names no pane, so its id of 3 does not
    // save pane 3.
    screen->root->children[0]->paneId = 4;
    Layouts::PaneGroupTable table;
    std::vector<CMultipleViewPane*> kept;

    scene.area.ApplyScreenInFrame(screen.get(), nullptr, table, kept, kNoSegmentsPerGroup, false);

    EXPECT_EQ(kept, (std::vector<CMultipleViewPane*>{named}));
    EXPECT_EQ(scene.area.FindPane(2), nullptr); // the tree's pane went with the tree
    EXPECT_EQ(scene.area.FindPane(3), nullptr); // listed, not taken: destroyed
    const std::vector<CMultipleViewPane*> panes = scene.Panes();
    ASSERT_EQ(panes.size(), 2U);
    EXPECT_EQ(panes[0], named);
    EXPECT_EQ(screen->root->children[0]->pane, named);
    EXPECT_EQ(screen->root->children[1]->pane, panes[1]);
    // The unclaimed leaf gets a new pane with the next id, 5; the freed ids 2 and 3 are not used
    // again.
    EXPECT_EQ(screen->root->children[1]->paneId, 5);
    const CWorkingAreaWnd::LayoutNode& root = scene.area.GetNode(scene.area.GetRootNodeId());
    ASSERT_EQ(root.cells.size(), 1U);
    ASSERT_EQ(root.cells[0].size(), 2U);
    // The claimed pane is placed under its old id in the first cell of the new root.
    EXPECT_EQ(scene.area.GetNode(root.cells[0][0]).paneId, 4);
}
