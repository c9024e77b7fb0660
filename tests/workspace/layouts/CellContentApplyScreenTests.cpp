// The content of an applied screen through the whole application of a screen, with the segments
// of the real segment manager: an old view that fits a new cell exactly moves into it, stays
// shown and keeps a live segment after the old panes are gone, and the new view it replaced
// goes with the old pane.
#include "objectmodel/SeriesBase_C.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "tests/workspace/layouts/ApplyScreenScene.h"
#include "tests/workspace/layouts/CellContentStandIns.h"
#include "workspace/CMultipleViewPane.h"
#include "workspace/CSegment.h"
#include "workspace/CSegmentManager.h"
#include "workspace/CWorkingAreaWnd.h"
#include "workspace/layouts/LayoutContent.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using applyscreentest::ApplyScreenScene;
using applyscreentest::Leaf;
using applyscreentest::ScreenOf;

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

    const ISegmentView* shower = nullptr;
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    int projectionsMade = 0;
};

// One leaf whose one slot asks for the content kind.
std::unique_ptr<Layouts::SCREEN> ScreenAskingFor(std::int32_t kind)
{
    auto leaf = Leaf(1, 1, 1);
    leaf->views[0]->contentKind = kind;
    return ScreenOf(std::move(leaf));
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
        WorkspaceServices::Register(services);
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

}
