// Where a right click opens the palette's context menu and for which block: the block hit
// (collapsed blocks on their header only), the only block anywhere in the palette, and no menu
// where several blocks leave the point to none or outside the palette.
#include "tests/thumbnails/contextmenu/ContextMenuScene.h"

#include <functional>

namespace contextmenutest {
namespace {

using ContextMenuPlaces = ContextMenuScene;

TEST_F(ContextMenuPlaces, TheMenuIsForTheBlockUnderThePointOrTheOnlyBlock)
{
    struct Case {
        const char* name;
        int blocks;
        // The point, after the case's own changes to the blocks.
        std::function<CPoint(const std::vector<CThmbStudyInfo*>&)> point;
        // The block the menu is for; -1: no menu.
        int target;
    };
    const Case cases[] = {
        {"an item of the only block", 1, [this](const auto& blocks) { return ItemPoint(blocks[0]); }, 0},
        {"an empty point with one block", 1, [](const auto&) { return CPoint(kParentWidth / 2, kParentHeight - 4); },
         0},
        {"an empty point with two blocks", 2, [](const auto&) { return CPoint(kParentWidth / 2, kParentHeight - 4); },
         -1},
        {"the second block's header", 2, [this](const auto& blocks) { return HeaderPoint(blocks[1]); }, 1},
        {"an item of the first of two blocks", 2, [this](const auto& blocks) { return ItemPoint(blocks[0]); }, 0},
        {"a collapsed block's body, laid out before it collapsed", 2,
         [this](const auto& blocks) {
             const CPoint body = ItemPoint(blocks[0]);
             blocks[0]->SetExpanded(false);
             return body;
         },
         -1},
        {"outside the palette with one block", 1, [](const auto&) { return CPoint(-5, 10); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        palette->RemoveStudy();
        const std::vector<CThmbStudyInfo*> blocks = Blocks(c.blocks);
        const CPoint point = c.point(blocks);
        ASSERT_FALSE(palette->m_layoutStale);
        notifications.seen.clear();
        // The reverse entry names the block by the study it is sent for.
        const ShownMenu menu = Open(point, c.target >= 0 ? ID_SORTIMAGESBY_REVERSESORTMODE : 0);
        EXPECT_EQ(menu.shown, c.target >= 0);
        if (c.target < 0) {
            EXPECT_TRUE(notifications.seen.empty());
            continue;
        }
        const CThmbStudyInfo* target = blocks[static_cast<std::size_t>(c.target)];
        const std::string uid = target->m_study->GetStudyInstanceUID();
        EXPECT_EQ(notifications.seen, (std::vector<SeenNotification>{{109, 0, target->m_imagesSortMode ^ 1, uid}}));
    }
}

// A right click that comes while the layout is stale (after a change, before the repaint) finds
// the block where the fresh layout puts it.
TEST_F(ContextMenuPlaces, AStaleLayoutIsLaidOutBeforeThePointIsLookedUp)
{
    const std::vector<CThmbStudyInfo*> blocks = Blocks(2);
    // Where the second block's header lies once the first is collapsed: inside the first
    // block's body while that is expanded.
    blocks[0]->SetExpanded(false);
    palette->RecalcLayout();
    const CPoint point = HeaderPoint(blocks[1]);
    blocks[0]->SetExpanded(true);
    palette->RecalcLayout();
    ASSERT_TRUE(CRect(blocks[0]->GetBlockRectInPalette(false)).PtInRect(point)) << "the old layout";

    blocks[0]->SetExpanded(false);
    palette->InvalidateFrom(0);
    notifications.seen.clear();
    const ShownMenu menu = Open(point, ID_SORTIMAGESBY_REVERSESORTMODE);
    ASSERT_TRUE(menu.shown);
    const std::string uid = blocks[1]->m_study->GetStudyInstanceUID();
    EXPECT_EQ(notifications.seen, (std::vector<SeenNotification>{{109, 0, blocks[1]->m_imagesSortMode ^ 1, uid}}));
    EXPECT_FALSE(palette->m_layoutStale);
}
}
}
