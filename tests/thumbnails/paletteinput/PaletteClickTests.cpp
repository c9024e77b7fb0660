// Clicks on the palette's block headers, injected as the host hands them over: expanding and
// collapsing, the header popups of a study, collapse-all by a double click and its restore, and
// the annotations filter box.
#include "tests/thumbnails/paletteinput/PaletteInputScene.h"

#include "measurements/objects/CMeasurement.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/window/ControlMessages.h"
#include "tests/measurements/groups/PointGroupTestSupport.h"
#include "tests/measurements/manager/RegisteredMeasurements.h"
#include "tests/MenuScript.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"

#include <gtest/gtest.h>

#include <vector>

namespace paletteinputtest {
namespace {

using PaletteClicks = PaletteInputScene;

TEST_F(PaletteClicks, OneBlockNeverCollapsesAndASingleCollapsedBlockExpands)
{
    CThmbStudyInfo* block = BlocksWithOneSeries(1).front();
    mouse.Click(StudyLinesOf(*block));
    EXPECT_TRUE(block->m_expanded);
    EXPECT_EQ(palette->m_lastClickedBlock, nullptr) << "nothing was expanded or collapsed";

    block->SetExpanded(false);
    LayOut();
    mouse.Click(StudyLinesOf(*block));
    EXPECT_TRUE(block->m_expanded);
    EXPECT_EQ(palette->m_lastClickedBlock, block);
}

TEST_F(PaletteClicks, OfTwoBlocksAClickTogglesTheOneClicked)
{
    const std::vector<CThmbStudyInfo*> blocks = BlocksWithOneSeries(2);
    mouse.Click(StudyLinesOf(*blocks[1]));
    EXPECT_TRUE(blocks[0]->m_expanded);
    EXPECT_FALSE(blocks[1]->m_expanded);
    LayOut();
    mouse.Click(StudyLinesOf(*blocks[1]));
    EXPECT_TRUE(blocks[1]->m_expanded);
}

// A study without grids has nothing to expand: its whole header opens the reports popup, which
// remembers the block; a study with grids opens it from its reports row only. Neither click
// expands or collapses anything.
TEST_F(PaletteClicks, AHeaderWithoutGridsOpensTheReportsPopupWhereverItIsClicked)
{
    const StudyPtr withoutGrids = LoadedStudy("1");
    const StudyPtr withGrids = LoadedStudy("2");
    AddSeries(withGrids, 1);
    const std::vector<CThmbStudyInfo*> blocks = Blocks({withoutGrids, withGrids});
    for (CThmbStudyInfo* block : blocks)
        block->m_reportsCount = 1;
    LayOut();
    ASSERT_EQ(blocks[0]->CountShownGrids(), 0);
    ASSERT_TRUE(blocks[0]->HasReportsRow());
    ASSERT_TRUE(blocks[1]->HasReportsRow());
    struct Case {
        const char* where;
        CThmbStudyInfo* block;
        POINT point;
    };
    const Case cases[] = {
        {"the study lines of the study without grids", blocks[0], StudyLinesOf(*blocks[0])},
        {"the reports row of the study without grids", blocks[0], ReportsRowOf(*blocks[0])},
        {"the reports row of the study with grids", blocks[1], ReportsRowOf(*blocks[1])},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        palette->m_lastClickedBlock = nullptr;
        mouse.Click(c.point);
        EXPECT_EQ(palette->m_lastClickedBlock, c.block);
        EXPECT_TRUE(blocks[0]->m_expanded);
        EXPECT_TRUE(blocks[1]->m_expanded);
        EXPECT_FALSE(palette->m_layoutStale) << "a popup leaves the layout as it is";
    }
    // The study lines of a study with grids toggle it, as any block's.
    mouse.Click(StudyLinesOf(*blocks[1]));
    EXPECT_FALSE(blocks[1]->m_expanded);
}

// The first click of a double click toggles its block; the double click then collapses every
// block, remembering those it collapsed, and the next double click on the same header expands
// exactly those: a block collapsed before stays so.
TEST_F(PaletteClicks, ADoubleClickCollapsesAllAndTheNextRestoresExactlyThose)
{
    const std::vector<CThmbStudyInfo*> blocks = BlocksWithOneSeries(3);
    mouse.Click(StudyLinesOf(*blocks[2]));
    ASSERT_FALSE(blocks[2]->m_expanded);
    LayOut();

    mouse.DoubleClick(StudyLinesOf(*blocks[0]));
    for (const CThmbStudyInfo* block : blocks)
        EXPECT_FALSE(block->m_expanded);
    EXPECT_EQ(palette->m_collapsedBlocks, (std::list<CThmbStudyInfo*>{blocks[0], blocks[1]}));
    EXPECT_EQ(palette->m_lastClickedBlock, blocks[0]);
    LayOut();

    mouse.DoubleClick(StudyLinesOf(*blocks[0]));
    EXPECT_TRUE(blocks[0]->m_expanded);
    EXPECT_TRUE(blocks[1]->m_expanded);
    EXPECT_FALSE(blocks[2]->m_expanded) << "collapsed before the first double click";
    EXPECT_TRUE(palette->m_collapsedBlocks.empty());
    EXPECT_EQ(palette->m_lastClickedBlock, nullptr);
}

TEST_F(PaletteClicks, ADoubleClickAfterAClickOnAnotherBlockCollapsesAgain)
{
    const std::vector<CThmbStudyInfo*> blocks = BlocksWithOneSeries(2);
    mouse.DoubleClick(StudyLinesOf(*blocks[0]));
    LayOut();
    // A click on the other block forgets the collapse-all: its own double click collapses all.
    mouse.DoubleClick(StudyLinesOf(*blocks[1]));
    EXPECT_FALSE(blocks[0]->m_expanded);
    EXPECT_FALSE(blocks[1]->m_expanded);
    EXPECT_EQ(palette->m_collapsedBlocks, (std::list<CThmbStudyInfo*>{blocks[1]}));
}

// Two blocks side by side, the first with an annotation of its study: its box lies at the start
// of its study lines, clear of the scroll bar.
class AnnotationsBox : public PaletteClicks {
protected:
    void SetUp() override
    {
        PaletteClicks::SetUp();
        ASSERT_NE(registered.manager, nullptr);
        palette->SetVertical(false);
        blocks = BlocksWithOneSeries(2);
        const utility::intrusive_ptr<CMeasurement> measurement(
            new grouptest::GroupOwner(frames::DISTANCE, blocks[0]->m_study));
        measurement->SetLinkState(kMeasurementLinked);
        registered.manager->AddMeasurement(measurement);
        ASSERT_TRUE(blocks[0]->HasAnnotations());
    }

    managertest::RegisteredMeasurements registered;
    std::vector<CThmbStudyInfo*> blocks;
};

TEST_F(AnnotationsBox, TheBoxTogglesTheFilter)
{
    const POINT box = CentreOf(blocks[0]->GetAnnotationsBoxRect(true));
    for (const bool expected : {true, false}) {
        SCOPED_TRACE(expected ? "on" : "off again");
        palette->m_lastClickedBlock = blocks[1];
        mouse.Click(box);
        EXPECT_EQ(blocks[0]->m_annotationsFilter, expected);
        EXPECT_TRUE(blocks[0]->m_expanded) << "the box does not toggle the block";
        EXPECT_EQ(palette->m_lastClickedBlock, nullptr);
        LayOut();
    }
    // The box of a study without annotations is part of its study lines.
    palette->m_lastClickedBlock = nullptr;
    mouse.Click(CentreOf(blocks[1]->GetAnnotationsBoxRect(true)));
    EXPECT_FALSE(blocks[1]->m_annotationsFilter);
    EXPECT_FALSE(blocks[1]->m_expanded);
}

// The box takes a click only 3 pixels in from its edge; nearer the edge the click is one on the
// study lines, which toggles the block.
TEST_F(AnnotationsBox, AClickNearTheBoxEdgeTogglesTheBlockInstead)
{
    const CRect box = blocks[0]->GetAnnotationsBoxRect(true);
    ASSERT_GT(box.Width(), 8);
    ASSERT_GT(box.Height(), 8);
    const POINT centre = CentreOf(box);
    struct Case {
        const char* name;
        POINT point;
        bool filters;
    };
    const Case cases[] = {
        {"2 pixels inside the left edge", {box.left + 2, centre.y}, false},
        {"4 pixels inside the left edge", {box.left + 4, centre.y}, true},
        {"2 pixels inside the top edge", {centre.x, box.top + 2}, false},
        {"4 pixels inside the top edge", {centre.x, box.top + 4}, true},
        {"2 pixels inside the right edge", {box.right - 1 - 2, centre.y}, false},
        {"4 pixels inside the right edge", {box.right - 1 - 4, centre.y}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        blocks[0]->SetAnnotationsFilter(false);
        blocks[0]->SetExpanded(true);
        palette->m_lastClickedBlock = nullptr;
        LayOut();
        ASSERT_EQ(blocks[0]->GetAnnotationsBoxRect(true), box);
        mouse.Click(c.point);
        EXPECT_EQ(blocks[0]->m_annotationsFilter, c.filters);
        EXPECT_EQ(blocks[0]->m_expanded, c.filters) << "a click beside the box toggles the block";
    }
}

// Leaving the palette clears every header's hover marks; a right release updates them for its
// point first. The background is never erased, and a tooltip request no block answers stays
// empty.
TEST_F(PaletteClicks, LeavingClearsTheHoverAndTheOtherMessagesAnswerAsTheyShould)
{
    const std::vector<CThmbStudyInfo*> blocks = BlocksWithOneSeries(2);
    blocks[0]->SetHeaderHot(true);
    blocks[1]->SetReportsHot(true);
    blocks[1]->SetSignaturesHot(true);
    palette->SendMessage(WM_MOUSELEAVE, 0, 0);
    for (const CThmbStudyInfo* block : blocks) {
        EXPECT_FALSE(block->m_hotStudyHeader);
        EXPECT_FALSE(block->m_hotReportsHeader);
        EXPECT_FALSE(block->m_hotSignaturesHeader);
    }

    // The right release opens the context menu, which the script closes at its first wait.
    bool menuShown = false;
    {
        qvtest::MenuScript script({[&menuShown](HWND) {
            menuShown = CMFCPopupMenu::GetActiveMenu() != nullptr;
            ::EndMenu();
        }});
        mouse.RightClick(StudyLinesOf(*blocks[1]));
    }
    EXPECT_TRUE(menuShown);
    EXPECT_TRUE(blocks[1]->m_hotStudyHeader);
    EXPECT_FALSE(blocks[0]->m_hotStudyHeader);

    EXPECT_EQ(palette->SendMessage(WM_ERASEBKGND, 0, 0), 1);

    NMTTDISPINFOW request{};
    request.hdr = NMHDR{palette->m_tooltipCtrl->m_hWnd, 7, TTN_NEEDTEXTW};
    request.szText[0] = L'x';
    request.hinst = reinterpret_cast<HINSTANCE>(1);
    EXPECT_EQ(palette->SendMessage(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&request)), 0);
    EXPECT_EQ(request.szText[0], L'\0');
    EXPECT_EQ(request.hinst, nullptr);
}
}
}
