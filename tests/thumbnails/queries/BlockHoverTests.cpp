/*
 * Drives one study block through its hover and selection entry points, and checks what changes in
 * the block, in its grids and in the palette's shared tooltip control. The tests write the block's
 * layout and hover fields directly, call a single setter or query, then compare the outcome with a
 * table row. Requests for a mouse-leave notification are seen through the palette's message queue,
 * so that queue has to be emptied before the call under test. MakeGrids replaces the block, so a
 * test places or seeds the block only after calling it.
 */
#include "tests/thumbnails/queries/QueryScene.h"

#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace queriestest {
namespace {

using CToolTipInfo = CThmbStudyInfo::CToolTipInfo;

class BlockHover : public QueryScene {
protected:
    BlockHover()
    {
        // The pointer lies off the palette: a leave request is answered at once.
        ::SetCursorPos(790, 590);
        // Building the scene or moving the pointer may already have queued a leave message; one
        // left over would count as a request made by the first setter tested.
        DropLeaveMessages();
    }
    // Takes the palette's leave notifications out of its queue; whether there was one.
    bool DropLeaveMessages()
    {
        bool any = false;
        MSG message{};
        // The filter names WM_MOUSELEAVE as both first and last message, so other messages stay
        // queued. The loop runs until none is left, which makes several notifications count as one
        // answer and leaves the queue empty for the next check.
        while (::PeekMessageW(&message, palette.GetSafeHwnd(), WM_MOUSELEAVE, WM_MOUSELEAVE, PM_REMOVE) != FALSE)
            any = true;
        return any;
    }
    // Lays the block out by hand: origin (0, 100), a 45-pixel header band across the 300-pixel
    // palette, the grids area below it down to 400.
    void PlaceBlock()
    {
        block->m_origin = POINT{0, 100};
        block->m_rcHeaderBand = RECT{0, 0, 300, 45};
        block->m_rcStudyHeader = RECT{0, 0, 300, 28};
        block->m_rcGrids = RECT{0, 45, 300, 400};
        block->m_rcBlock = RECT{0, 0, 300, 400};
    }
};

// The band hits whatever the two flags say; the flags only widen the hit area to the whole block
// or to the grids area.
TEST_F(BlockHover, TheHeaderHitTestTakesTheBandThenTheBlockOrItsGridsArea)
{
    MakeGrids(false);
    PlaceBlock();
    // The grids area stops short of the block's end.
    block->m_rcGrids.bottom = 300;
    struct Case {
        const char* name;
        POINT point; // Palette content.
        bool wholeBlock;
        bool gridsArea;
        bool hit;
    };
    const Case cases[] = {
        {"the band", {10, 110}, false, false, true},
        {"the band's last line", {299, 144}, false, false, true},
        {"the grids area, neither asked", {10, 200}, false, false, false},
        {"the grids area, as the block", {10, 200}, true, false, true},
        {"the grids area, as grids area", {10, 200}, false, true, true},
        {"the block below the grids area", {10, 450}, true, false, true},
        {"the block below the grids area, as grids area", {10, 450}, false, true, false},
        {"above the block", {10, 99}, true, true, false},
        {"below the block", {10, 500}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both start as true so that the checks below fail unless HitTestHeader writes false
        // itself, on a miss as well as on a hit.
        bool overReports = true;
        bool overSignatures = true;
        EXPECT_EQ(block->HitTestHeader(c.point, c.wholeBlock, c.gridsArea, overReports, overSignatures), c.hit);
        // The block has neither row.
        EXPECT_FALSE(overReports);
        EXPECT_FALSE(overSignatures);
    }
}

// Each case is run once for each zone, with that zone's tooltip showing, so the table pins down
// both the zones a setter hides and those it must leave alone.
TEST_F(BlockHover, TheHotFlagsHideTheirTooltipZonesAndAskForTheLeave)
{
    using Setter = void (CThmbStudyInfo::*)(bool);
    const Setter header = &CThmbStudyInfo::SetHeaderHot;
    const Setter reports = &CThmbStudyInfo::SetReportsHot;
    const Setter signatures = &CThmbStudyInfo::SetSignaturesHot;
    const Setter inside = &CThmbStudyInfo::SetMouseInside;
    struct Case {
        const char* name;
        bool headerHot;
        bool reportsHot;
        bool mouseInside;
        Setter set;
        bool on;
        std::set<std::int32_t> hidden; // Of the zones 1, 2, 4, 8, 16, 32.
        bool leaveAsked;
    };
    // These go when the header turns cold, and also when a row turns hot inside a hot header.
    // Zones 4 and 8 survive both and go only when the mouse leaves the block.
    const std::set<std::int32_t> headerZones{1, 2, 16, 32};
    // A setter acts on a change only: setting the value already held hides nothing and asks for no
    // leave. Turning a flag hot asks for the leave; turning it cold, or entering the block, does
    // not.
    const Case cases[] = {
        {"the header going cold", true, false, false, header, false, headerZones, false},
        {"the header staying cold", false, false, false, header, false, {}, false},
        {"the header turning hot", false, false, false, header, true, {}, true},
        {"the header staying hot", true, false, false, header, true, {}, false},
        {"the reports row turning hot in a hot header", true, false, false, reports, true, headerZones, true},
        {"the reports row turning hot in a cold header", false, false, false, reports, true, {}, true},
        {"the reports row set again", true, true, false, reports, true, {}, false},
        {"the reports row going cold", true, true, false, reports, false, {}, false},
        {"the signatures row turning hot in a hot header", true, false, false, signatures, true, headerZones, true},
        {"leaving the block", true, false, true, inside, false, {4, 8}, false},
        {"outside the block still", true, false, false, inside, false, {}, false},
        {"entering the block", true, false, false, inside, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::int32_t zone : {1, 2, 4, 8, 16, 32}) {
            SCOPED_TRACE(zone);
            MakeGrids(false);
            CToolTipCtrl& tooltips = *palette.m_tooltipCtrl;
            // Counted after MakeGrids and before Show, because the tooltip control belongs to the
            // palette and outlives the block of a single pass.
            const int toolsBefore = tooltips.GetToolCount();
            block->m_toolTip.Show(zone, RECT{0, 0, 10, 10}, [] { return std::wstring(L"tip"); });
            ASSERT_EQ(tooltips.GetToolCount(), toolsBefore + 1);
            // Written straight to the fields, since going through the setters would hide zones and
            // request leaves before the call being tested.
            block->m_hotStudyHeader = c.headerHot;
            block->m_hotReportsHeader = c.reportsHot;
            block->m_mouseInside = c.mouseInside;
            DropLeaveMessages();

            (block.get()->*c.set)(c.on);
            const bool hidden = c.hidden.count(zone) != 0;
            // Zone 0 means no tooltip is showing. The tool count is checked as well, so a zone
            // that is reset without removing its tool from the control is caught.
            EXPECT_EQ(block->m_toolTip.m_zone, hidden ? 0 : zone);
            EXPECT_EQ(tooltips.GetToolCount(), hidden ? toolsBefore : toolsBefore + 1);
            EXPECT_EQ(DropLeaveMessages(), c.leaveAsked);
        }
    }
}

TEST_F(BlockHover, LeavingTheBlockTakesTheTabStripsToolAway)
{
    MakeGrids(true);
    block->m_tabs.MoveWindow(0, 0, 300, 40);
    RECT tab{};
    ASSERT_TRUE(block->m_tabs.GetTabRect(0, &tab));
    CToolTipCtrl& tooltips = *palette.m_tooltipCtrl;
    const int toolsBefore = tooltips.GetToolCount();
    // The middle of the first tab's rectangle makes that tab hot, which registers one tool;
    // without it the checks after the leave would pass trivially.
    block->m_tabs.UpdateHotTab(CPoint((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2));
    ASSERT_NE(block->m_tabs.m_toolId, 0u);
    ASSERT_EQ(tooltips.GetToolCount(), toolsBefore + 1);

    // Leaving has an effect only when the block believes the mouse is inside, so the flag has to
    // be set first.
    block->m_mouseInside = true;
    block->SetMouseInside(false);
    EXPECT_EQ(block->m_tabs.m_toolId, 0u);
    EXPECT_EQ(block->m_tabs.m_hotTab, -1);
    EXPECT_EQ(tooltips.GetToolCount(), toolsBefore);
}

TEST_F(BlockHover, SelectionCommandsReachTheShownGridsButTheExceptedOne)
{
    enum class Command { SelectAll, Invert, Clear };
    struct Case {
        const char* name;
        std::int32_t mode;
        bool filter;
        bool signature;
        Tab tab;
        Command command;
        const char* excepted;               // The grid whose window is left out; null: none.
        std::map<std::string, int> changed; // Selected counts that differ from the start.
    };
    // Grids start with these selected counts: annotations 1, all images 2, series A 3, key objects
    // 1 has 1, key objects 2 and series B 0, both signed grids 1. Selecting all in Separated mode
    // thus changes only the two that were at 0, while inverting the key-object tab swaps its two
    // grids from 1 and 0 to 0 and 1.
    const Case cases[] = {
        // The key-object grids of All mode keep their selections.
        {"All, select all", CThmbStudyInfo::kAllMode, false, false, Tab::None, Command::SelectAll, nullptr, {}},
        {"All, clear", CThmbStudyInfo::kAllMode, false, false, Tab::None, Command::Clear, nullptr, {{"all images", 0}}},
        // The command looks beneath the filter.
        {"All, filter on, clear",
         CThmbStudyInfo::kAllMode,
         true,
         false,
         Tab::None,
         Command::Clear,
         nullptr,
         {{"all images", 0}}},
        {"Separated, clear but series A",
         CThmbStudyInfo::kSeparatedMode,
         false,
         false,
         Tab::None,
         Command::Clear,
         "series A",
         {{"key objects 1", 0}}},
        {"Separated, clear",
         CThmbStudyInfo::kSeparatedMode,
         false,
         false,
         Tab::None,
         Command::Clear,
         nullptr,
         {{"series A", 0}, {"key objects 1", 0}}},
        {"Separated, select all",
         CThmbStudyInfo::kSeparatedMode,
         false,
         false,
         Tab::None,
         Command::SelectAll,
         nullptr,
         {{"key objects 2", 1}, {"series B", 1}}},
        {"Tabbed, the key-object tab, invert",
         CThmbStudyInfo::kTabbedMode,
         false,
         false,
         Tab::KeyObjects,
         Command::Invert,
         nullptr,
         {{"key objects 1", 0}, {"key objects 2", 1}}},
        {"Tabbed, series A's tab, clear",
         CThmbStudyInfo::kTabbedMode,
         false,
         false,
         Tab::SeriesA,
         Command::Clear,
         nullptr,
         {{"series A", 0}}},
        {"Tabbed, series A's tab, clear but series A",
         CThmbStudyInfo::kTabbedMode,
         false,
         false,
         Tab::SeriesA,
         Command::Clear,
         "series A",
         {}},
        {"Tabbed, no tab, clear", CThmbStudyInfo::kTabbedMode, false, false, Tab::None, Command::Clear, nullptr, {}},
        {"signature mode, clear but the valid ones",
         CThmbStudyInfo::kTabbedMode,
         false,
         true,
         Tab::None,
         Command::Clear,
         "signed valid",
         {{"signed failed", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arrange(c.mode, c.filter, c.signature, c.tab);
        // Taken after Arrange and before the command, so a grid the row does not name must keep
        // its count.
        std::map<std::string, int> expected = SelectedCounts();
        for (const auto& [name, count] : c.changed)
            expected[name] = count;

        const HWND excepted = c.excepted != nullptr ? grids[c.excepted]->GetSafeHwnd() : nullptr;
        // A named grid without a window would pass null, which excepts nothing, and the row would
        // then test a different case.
        ASSERT_TRUE(c.excepted == nullptr || excepted != nullptr);
        // The first argument inverts and the second selects: select all is (false, true), invert
        // (true, true) and clear (false, false).
        block->ApplySelection(c.command == Command::Invert, c.command != Command::Clear, excepted);
        EXPECT_EQ(SelectedCounts(), expected);
    }
}

// In the table above the all-images grid starts fully selected, so selecting all shows no change
// there. Here it starts with none of its three items selected and must reach 3.
TEST_F(BlockHover, SelectAllInAllModeSelectsTheAllImagesGrid)
{
    MakeGrids(false);
    block->m_seriesDisplayMode = CThmbStudyInfo::kAllMode;
    Fill(grids["all images"], {1, 2, 3}, false);
    Fill(grids["key objects 2"], {7}, false);
    block->ApplySelection(false, true, nullptr);
    EXPECT_EQ(grids["all images"]->GetSelectedCount(), 3);
    // Key-object grids are left out in All mode in both directions: the unselected one stays at 0
    // and the selected one keeps its 1.
    EXPECT_EQ(grids["key objects 2"]->GetSelectedCount(), 0);
    EXPECT_EQ(grids["key objects 1"]->GetSelectedCount(), 1);
}

}
}
