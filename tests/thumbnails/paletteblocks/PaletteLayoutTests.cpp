// The palette's layout pass: the scroll bar of the arrangement along its edge, the content up to
// it, the other one hidden, and the blocks one after the other from the content's start.
#include "tests/thumbnails/paletteblocks/PaletteBlocksScene.h"
#include "tests/ui/controls/InterfaceScale.h"

namespace paletteblockstest {
namespace {

class PaletteLayout : public PaletteBlocksScene {
protected:
    // Where a child window lies in the palette's client area; empty while it is hidden.
    CRect PlaceOf(CWnd& child) const
    {
        if (child.m_hWnd == nullptr || child.IsWindowVisible() == FALSE)
            return CRect();
        CRect rect;
        child.GetWindowRect(&rect);
        palette->ScreenToClient(&rect);
        return rect;
    }
};

TEST_F(PaletteLayout, TheScrollBarOfTheArrangementRunsAlongItsEdge)
{
    struct Case {
        const char* what;
        bool vertical;
        double scale;
        CRect verticalBar;
        CRect horizontalBar;
        CRect content;
    };
    // The system's bars are 17 pixels thick; the vertical one is as wide as the interface scale
    // makes it, and the content ends where the bar begins.
    const Case cases[] = {
        {"vertical", true, 1.0, CRect(283, 0, 300, 400), CRect(), CRect(0, 0, 283, 400)},
        {"vertical at twice the size", true, 2.0, CRect(266, 0, 300, 400), CRect(), CRect(0, 0, 266, 400)},
        {"horizontal", false, 1.0, CRect(), CRect(0, 383, 300, 400), CRect(0, 0, 300, 383)},
    };
    ASSERT_NE(palette->GetOrCreateBlock(Study("1")), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uitest::InterfaceScale scale(c.scale);
        palette->SetVertical(c.vertical);
        palette->m_layoutStale = true;
        palette->RecalcLayout();
        EXPECT_FALSE(palette->m_layoutStale);
        EXPECT_EQ(PlaceOf(palette->m_vScrollBar), c.verticalBar);
        EXPECT_EQ(PlaceOf(palette->m_hScrollBar), c.horizontalBar);
        EXPECT_EQ(palette->GetContentRect(), c.content);
    }
}

TEST_F(PaletteLayout, BlocksFollowOneAnotherAlongTheArrangement)
{
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        palette->SetVertical(vertical);
        std::vector<StudyPtr> studies;
        for (const int number : {1, 2, 3}) {
            studies.push_back(LoadedStudy(std::to_string(vertical ? number : 10 + number)));
            AddSeries(studies.back(), 1, number);
        }
        palette->SyncBlocks(Listed(studies), false);
        EXPECT_EQ(palette->m_blocks.size(), 3u);
        palette->RecalcLayout();
        LONG along = 0;
        for (const CThmbStudyInfo* block : palette->m_blocks) {
            const CRect extent(block->m_rcBlock);
            EXPECT_EQ(block->m_origin.x, vertical ? 0 : along);
            EXPECT_EQ(block->m_origin.y, vertical ? along : 0);
            EXPECT_GT(vertical ? extent.Height() : extent.Width(), 0);
            along += vertical ? extent.Height() : extent.Width();
        }
        for (CThmbStudyInfo* block : palette->m_blocks)
            block->DestroyBlock();
        palette->m_blocks.clear();
    }
}

}
}
