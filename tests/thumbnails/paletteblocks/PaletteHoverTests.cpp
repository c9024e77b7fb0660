// The palette's hover tracking of its blocks' headers: which flags a pointer move sets and
// clears, and which headers it repaints, counted by blocks that count their header paints.
#include "tests/thumbnails/paletteblocks/PaletteBlocksScene.h"

namespace paletteblockstest {
namespace {

// A block whose header paints are counted instead of drawn.
class CountingBlock final : public CThmbStudyInfo {
public:
    CountingBlock(CThumbnailPaletteWnd* palette, CToolTipCtrl* tooltipCtrl)
        : CThmbStudyInfo(nullptr, palette, tooltipCtrl)
    {
    }
    void DrawHeader(CDC&, CFont*, utility::intrusive_ptr<Animate::CWaiting>) override { ++headerPaints; }

    int headerPaints = 0;
};

struct Flags {
    bool studyLines;
    bool reports;
    bool signatures;
    bool inside;
    friend bool operator==(const Flags&, const Flags&) = default;
};

std::ostream& operator<<(std::ostream& out, const Flags& flags)
{
    return out << "{study " << flags.studyLines << ", reports " << flags.reports << ", signatures " << flags.signatures
               << ", inside " << flags.inside << "}";
}

class PaletteHover : public PaletteBlocksScene {
protected:
    void SetUp() override
    {
        PaletteBlocksScene::SetUp();
        // Two blocks one under the other, 100 pixels each, as the layout places them: a 45-pixel
        // header band whose study lines take the top 30 pixels and whose reports row takes the
        // left half of the rest.
        for (CountingBlock*& block : blocks) {
            block = new CountingBlock(palette.get(), palette->m_tooltipCtrl);
            block->m_origin = POINT{0, 100 * static_cast<LONG>(palette->m_blocks.size())};
            block->m_rcBlock = RECT{0, 0, 280, 100};
            block->m_rcHeaderBand = RECT{0, 0, 280, 45};
            block->m_rcStudyHeader = RECT{0, 0, 280, 30};
            block->m_rcReportsHeader = RECT{0, 30, 140, 45};
            block->m_rcGrids = RECT{0, 45, 280, 100};
            block->m_lineHeight = 12;
            palette->m_blocks.push_back(block);
        }
        palette->m_layoutStale = false;
    }
    static Flags FlagsOf(const CThmbStudyInfo& block)
    {
        return {block.m_hotStudyHeader, block.m_hotReportsHeader, block.m_hotSignaturesHeader, block.m_mouseInside};
    }
    std::pair<int, int> TakePaints()
    {
        const std::pair<int, int> paints{blocks[0]->headerPaints, blocks[1]->headerPaints};
        blocks[0]->headerPaints = blocks[1]->headerPaints = 0;
        return paints;
    }

    CountingBlock* blocks[2] = {};
};

TEST_F(PaletteHover, MovingFromOneReportsRowToAnotherBlocksStudyLinesRepaintsEachHeaderOnce)
{
    constexpr Flags none{false, false, false, false};
    palette->UpdateHover(CPoint(10, 40));
    EXPECT_EQ(FlagsOf(*blocks[0]), (Flags{false, true, false, true}));
    EXPECT_EQ(FlagsOf(*blocks[1]), none);
    EXPECT_EQ(TakePaints(), std::make_pair(1, 0));

    palette->UpdateHover(CPoint(10, 110));
    EXPECT_EQ(FlagsOf(*blocks[0]), none);
    EXPECT_EQ(FlagsOf(*blocks[1]), (Flags{true, false, false, true}));
    EXPECT_EQ(TakePaints(), std::make_pair(1, 1));

    palette->UpdateHover(CPoint(20, 115));
    EXPECT_EQ(TakePaints(), std::make_pair(0, 0)) << "nothing changed";

    // After a scroll the block under the pointer repaints although it stays the same.
    palette->m_hoverStale = true;
    palette->UpdateHover(CPoint(20, 115));
    EXPECT_FALSE(palette->m_hoverStale);
    EXPECT_EQ(TakePaints(), std::make_pair(0, 1));

    // Below both blocks.
    palette->UpdateHover(CPoint(10, 350));
    EXPECT_EQ(FlagsOf(*blocks[0]), none);
    EXPECT_EQ(FlagsOf(*blocks[1]), none);
    EXPECT_EQ(TakePaints(), std::make_pair(0, 1));
}

// The pointer's place is in the palette's client area; the blocks lie in its scrolled content.
TEST_F(PaletteHover, APointIsTakenIntoTheScrolledContent)
{
    palette->m_scrollPos = 100;
    palette->UpdateHover(CPoint(10, 10));
    EXPECT_EQ(FlagsOf(*blocks[0]), (Flags{false, false, false, false}));
    EXPECT_EQ(FlagsOf(*blocks[1]), (Flags{true, false, false, true}));
    EXPECT_EQ(TakePaints(), std::make_pair(0, 1));
}

// The pointer over a block's grids makes it the block the mouse is in without a hot header.
TEST_F(PaletteHover, TheGridsAreaCountsForTheMouseInsideOnly)
{
    palette->UpdateHover(CPoint(10, 160));
    EXPECT_EQ(FlagsOf(*blocks[0]), (Flags{false, false, false, false}));
    EXPECT_EQ(FlagsOf(*blocks[1]), (Flags{false, false, false, true}));
    EXPECT_EQ(TakePaints(), std::make_pair(0, 1));

    // A collapsed block is its header only.
    blocks[1]->m_expanded = false;
    palette->UpdateHover(CPoint(10, 170));
    EXPECT_EQ(FlagsOf(*blocks[1]), (Flags{false, false, false, false}));
    EXPECT_EQ(TakePaints(), std::make_pair(0, 1));
}

}
}
