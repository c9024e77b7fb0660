// The content of an applied screen through the whole application of a screen, with the segments
// of the real segment manager: an old view that fits a new cell exactly moves into it, stays
// shown and keeps a live segment after the old panes are gone, and the new view it replaced
// goes with the old pane.
#include "objectmodel/SeriesBase_C.h"
#include "frames/neighbours/ViewTypes.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "tests/workspace/layouts/ApplyScreenScene.h"
#include "tests/workspace/layouts/CellContentStandIns.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/CSegment_Image.h"
#include "workspace/segments/IColorPaletteView.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/layouts/LayoutContent.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using applyscreentest::ApplyScreenScene;
using applyscreentest::Children;
using applyscreentest::Leaf;
using applyscreentest::ScreenOf;
using applyscreentest::Split;

// The scene's views, one of which shows the content's series; the projection views a cell would
// get instead of a moved view are counted.
class ContentApplyServices : public applyscreentest::ApplyScreenServices {
public:
    using ApplyScreenServices::ApplyScreenServices;

    utility::intrusive_ptr<odm::SeriesBase_C> GetViewSeriesObject(const ISegmentView& view, bool) override
    {
        return &view == shower ? series : nullptr;
    }
    ImageSelection GetViewImageSelection(const ISegmentView& view) override
    {
        return &view == shower ? ImageSelection{series} : ImageSelection{};
    }
    ISegmentView* OpenMIPViewInCell(ISegmentView&, const LayoutContent&) override
    {
        ++projectionsMade;
        return nullptr;
    }
    std::int32_t GetSectionOrthogonalRole(const ISegmentView& view) override
    {
        const auto* section = dynamic_cast<const contenttest::ContentSectionView*>(&view);
        return section != nullptr ? section->role : 0;
    }

    const ISegmentView* shower = nullptr;
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    int projectionsMade = 0;
};

// One leaf whose one slot asks for the content kind.
std::unique_ptr<Layouts::SEGMENT> LeafAskingFor(std::int32_t id, std::int32_t kind, double splitX = 1.0)
{
    auto leaf = Leaf(id, 1, 1, splitX);
    leaf->views[0]->contentKind = kind;
    return leaf;
}

std::unique_ptr<Layouts::SCREEN> ScreenAskingFor(std::int32_t kind)
{
    return ScreenOf(LeafAskingFor(1, kind));
}

struct ContentApplyCase {
    const char* name;
    std::int32_t hostMode;
    std::int32_t flags; // of the segment that shows the moved view
};

TEST(CellContentApplyScreen, AnOldImageViewOfTheSeriesMovesIntoAProjectionCellAndOutlivesItsOldPane)
{
    const ContentApplyCase cases[] = {
        {"an ordinary area", 0, 0},
        {"an embedded area: the segments of the views it builds", 2, 7},
    };
    for (const ContentApplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        contenttest::ContentMainFrame mainFrame;
        ApplyScreenScene scene;
        ASSERT_TRUE(scene.created);
        scene.area.SetHostMode(c.hostMode);
        auto services = std::make_shared<ContentApplyServices>(scene.journal);
        workspacetest::UseWorkspaceNeighbours(services);
        workspacetest::SeriesKeeper keeper;
        services->series = keeper.NewSeries();
        Layouts::PaneGroupTable table;
        const auto first = ScreenOf(Leaf(1, 1, 1));
        ASSERT_TRUE(scene.area.ApplyScreen(first.get(), table, nullptr));
        ASSERT_EQ(scene.Panes().size(), 1U);
        ISegmentView* old = scene.Panes()[0]->GetView(0);
        ASSERT_NE(old, nullptr);
        services->shower = old;
        LayoutContent content;
        content.primary = ImageSelection{services->series};

        // Applied twice: the second time the view moves on from the pane it moved into.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            const auto next = ScreenAskingFor(5);
            Layouts::PaneGroupTable nextTable;
            ASSERT_TRUE(scene.area.ApplyScreen(next.get(), nextTable, &content));

            const std::vector<CMultipleViewPane*> panes = scene.Panes();
            ASSERT_EQ(panes.size(), 1U);
            ASSERT_EQ(panes[0]->GetView(0), old) << "moved, not made";
            EXPECT_EQ(services->projectionsMade, 0) << "an exact fit is left as it is";
            EXPECT_EQ(old->GetPane(), panes[0]);
            const auto* window = dynamic_cast<const workspacetest::WindowCellView*>(old);
            ASSERT_NE(window, nullptr);
            EXPECT_NE(window->GetStyle() & WS_VISIBLE, 0U) << "the moved view is shown in its new cell";
            EXPECT_EQ(scene.journal.alive.size(), 1U) << "the new view it replaced went with the old pane";
            EXPECT_TRUE(scene.journal.alive.contains(old));
            CSegment* segment = panes[0]->GetSegment();
            ASSERT_NE(segment, nullptr);
            EXPECT_EQ(old->GetSegment(), segment);
            EXPECT_TRUE(segment->HasView(old)) << "the cell's segment took the moved view";
            CSegmentManager* manager = panes[0]->GetSegmentManager();
            ASSERT_NE(manager, nullptr);
            EXPECT_TRUE(manager->ContainsSegment(segment));
            EXPECT_EQ(segment->GetLinkFlags(), c.flags);
        }
    }
}

TEST(CellContentApplyScreen, TheThreeLinkedSectionPanesOfAnEmbeddedAreaTakeTheNewPlaces)
{
    CSegment_Image linkedPair; // outlives the views that show it
    linkedPair.SetLinkFlags(3);
    ApplyScreenScene scene;
    ASSERT_TRUE(scene.created);
    scene.area.SetHostMode(2);
    auto services = std::make_shared<ContentApplyServices>(scene.journal);
    workspacetest::UseWorkspaceNeighbours(services);
    Layouts::PaneGroupTable table;
    const auto first = ScreenOf(Split(1, 3, 1, Children(Leaf(2, 1, 1, 0.25), Leaf(3, 1, 1, 0.5), Leaf(4, 1, 1, 1.0))));
    ASSERT_TRUE(scene.area.ApplyScreen(first.get(), table, nullptr));
    const std::vector<CMultipleViewPane*> oldPanes = scene.Panes();
    ASSERT_EQ(oldPanes.size(), 3U);
    std::vector<IColorPaletteView*> oldPalettes;
    std::vector<contenttest::ContentSectionView*> sections;
    for (std::size_t index = 0; index < oldPanes.size(); ++index) {
        auto* section = contenttest::MakeContentView<contenttest::ContentSectionView>(*oldPanes[index], scene.journal);
        ASSERT_NE(section, nullptr);
        // Shown as an image view of the pane's segment, then told it shows the linked pair.
        section->kind = frames::ToKind(frames::ViewType::Image);
        ASSERT_TRUE(oldPanes[index]->ReplaceView(0, section, true, false));
        section->segment = &linkedPair;
        section->role = static_cast<std::int32_t>(index) + 1;
        sections.push_back(section);
        oldPalettes.push_back(scene.area.GetColorPalette(oldPanes[index], false));
    }
    LayoutContent content;
    workspacetest::SeriesKeeper keeper;
    content.primary = ImageSelection{keeper.NewSeries()};

    // Orientation 3 (role 3) left, 1 in the middle, 2 right, in other widths than before; the
    // three leaves form one pane group.
    std::vector<std::unique_ptr<Layouts::SEGMENT>> leaves =
        Children(LeafAskingFor(2, 8, 0.5), LeafAskingFor(3, 7, 0.75), LeafAskingFor(4, 9));
    std::vector<Layouts::SEGMENT*> leafRecords;
    for (std::size_t index = 0; index < leaves.size(); ++index) {
        leaves[index]->groupIndex = 0;
        leaves[index]->groupPart = static_cast<std::int32_t>(index);
        leafRecords.push_back(leaves[index].get());
    }
    const auto second = ScreenOf(Split(1, 3, 1, std::move(leaves)));
    Layouts::PaneGroupTable secondTable;
    ASSERT_TRUE(scene.area.ApplyScreen(second.get(), secondTable, &content));
    // The records the panes are united and linked by name the panes that stay, not the new
    // panes that went with the old ones.
    const std::vector<CMultipleViewPane*> expectedGroup{oldPanes[2], oldPanes[0], oldPanes[1]};
    ASSERT_EQ(secondTable.size(), 1U);
    EXPECT_EQ(secondTable[0], expectedGroup);
    for (std::size_t index = 0; index < leafRecords.size(); ++index)
        EXPECT_EQ(leafRecords[index]->pane, expectedGroup[index]) << index;

    std::vector<CMultipleViewPane*> placed;
    scene.area.GetPanesInLayoutOrder(placed);
    ASSERT_EQ(placed.size(), 3U);
    EXPECT_EQ(placed[0], oldPanes[2]);
    EXPECT_EQ(placed[1], oldPanes[0]);
    EXPECT_EQ(placed[2], oldPanes[1]);
    std::vector<RECT> rects(placed.size());
    for (std::size_t index = 0; index < placed.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(placed[index]->IsWindowVisible());
        placed[index]->GetWindowRect(&rects[index]);
        EXPECT_EQ(placed[index]->GetWorkingAreaWnd(), &scene.area);
    }
    // Half, a quarter and a quarter of the width now.
    EXPECT_GT(rects[0].right - rects[0].left, 3 * (rects[1].right - rects[1].left) / 2);
    EXPECT_LT(rects[0].right, rects[1].left + 8);
    for (std::size_t index = 0; index < oldPanes.size(); ++index) {
        EXPECT_EQ(oldPanes[index]->GetView(0), sections[index]);
        EXPECT_EQ(scene.area.GetColorPalette(oldPanes[index], false), oldPalettes[index]) << "palettes stay with panes";
    }
    EXPECT_EQ(scene.journal.alive.size(), 3U) << "the new panes went with their views";
    EXPECT_EQ(services->projectionsMade, 0);
}

}
