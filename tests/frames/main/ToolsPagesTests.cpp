// The tools-page commands of the main frame: each brings its sub-dialog of the tools panel into
// view, showing the tools pane only for a sub-dialog that lies in it, and ID_VIEW_PROPERTY picks
// the page for the kind of the selected view.
#include "frames/generic/CTCmdUI.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/ToolsPanel.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/main/PaneFakes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// Named, so that the fakes brought in here stay out of the other tests of a unity batch.
namespace toolspages_tests {

using namespace panefakes;

// Drives a loaded main frame through window messages. The frame's one pane holds one view, whose
// kind and selection a test sets, and the fake world lists which sub-dialogs exist, which of them
// float and which were activated. SetUp fills the world before it loads the frame. Its fatal
// assertions keep a test body from running with a null frame or tools pane.
class ToolsPages : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        Hold(pane, {&view});
        TheWorld().framePanes = {&pane};
        frame = LoadMainFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->GetToolsDialog(), nullptr);
        toolsPane = GetToolsPanelServices().GetPaneOf(*frame->GetToolsPane());
        ASSERT_NE(toolsPane, nullptr);
    }

    // SendMessageW returns only after the frame has handled the command, so a test can check the
    // results on the next line.
    void Command(UINT id) { ::SendMessageW(frame->GetSafeHwnd(), WM_COMMAND, id, 0); }
    void HideToolsPane()
    {
        frame->ShowToolsPane(false);
        ASSERT_EQ(toolsPane->IsVisible(), FALSE);
    }

    PaneFakes m_paneFakes;
    View view{"view"};
    FakePane pane{"pane"};
    CWnd subDialog;
    CMainFrame* frame = nullptr;
    CDockablePane* toolsPane = nullptr;
};

TEST_F(ToolsPages, EachCommandActivatesItsSubDialogAndShowsTheHiddenPaneWhenTheSubDialogLiesInIt)
{
    struct Case {
        UINT command;
        UINT subDialog;
    };
    const Case cases[] = {
        {ID_TUNE_IMG, 0x10001},         {ID_ZOOM_IMG, 0x10002}, {ID_PLAY_IMG, 0x10005},
        {ID_SECTION_SER, 0x80001},      {ID_MIP, 0x80002},      {ID_REPROJECTION, 0x80003},
        {ID_PLANNING_FUSION, 0x200001}, {ID_3D, 0x400001},      {ID_IMAGE_DSA_DIALOG, 0x800001},
        {ID_PLANNING_VOI, 0x2000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Only the sub-dialog of this case exists. A command that looked for another id would find
        // none, and the pane would stay hidden.
        TheWorld().subDialogs = {{c.subDialog, &subDialog}};
        TheWorld().activated.clear();
        HideToolsPane();
        Command(c.command);
        EXPECT_NE(toolsPane->IsVisible(), FALSE);
        // Comparing the whole list also catches a second activation or one of a wrong page.
        EXPECT_EQ(TheWorld().activated, (std::vector<UINT>{c.subDialog}));
        CTCmdUI probe;
        probe.m_nID = c.command;
        probe.DoUpdate(frame, TRUE);
        EXPECT_TRUE(probe.IsEnabled()) << "always enabled";
    }
}

TEST_F(ToolsPages, AFloatingOrMissingSubDialogIsActivatedWithoutShowingThePane)
{
    TheWorld().subDialogs = {{0x400001, &subDialog}};
    // The id still resolves to the window, but the window now counts as floating, so it does not
    // lie in the pane.
    TheWorld().floating = {&subDialog};
    HideToolsPane();
    Command(ID_3D);
    EXPECT_EQ(toolsPane->IsVisible(), FALSE);
    TheWorld().subDialogs.clear();
    Command(ID_3D);
    EXPECT_EQ(toolsPane->IsVisible(), FALSE);
    // The log is not cleared between the two commands: the second entry shows that the id is
    // activated even when no sub-dialog is there.
    EXPECT_EQ(TheWorld().activated, (std::vector<UINT>{0x400001, 0x400001}));
}

TEST_F(ToolsPages, ViewPropertyOpensThePageOfTheSelectedViewsKindAndIsEnabledOnlyForThoseKinds)
{
    TheWorld().subDialogs = {{0x80001, &subDialog}, {0x400001, &subDialog}, {0x200001, &subDialog}};
    struct Case {
        const char* what;
        std::uint32_t kind;
        bool selected;
        UINT page; // 0: none, and the command is disabled
    };
    // 0x93 is 0x13 with 0x80 added and keeps the page 0x80001. 0x4b is 0xb with 0x40 added, and
    // that one bit takes it from no page to 0x200001.
    const Case cases[] = {
        {"section view", 0x13, true, 0x80001},
        {"fusion section view: its section bits count first", 0x93, true, 0x80001},
        {"3D view", 0x5, true, 0x400001},
        {"fusion image view", 0x4b, true, 0x200001},
        {"image view", 0xb, true, 0},
        {"reprojection view", 0x203, true, 0},
        {"analysis view", 0x401, true, 0},
        {"no selected view", 0x13, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.kind = c.kind;
        // The selection is an index into the pane: 0 is its only view, -1 is none.
        pane.selected = c.selected ? 0 : -1;
        TheWorld().activated.clear();
        CTCmdUI probe;
        probe.m_nID = ID_VIEW_PROPERTY;
        EXPECT_TRUE(probe.DoUpdate(frame, FALSE));
        EXPECT_EQ(probe.IsEnabled(), c.page != 0);
        // Sent for the disabled kinds too, so the handler itself has to refuse and not rely on the
        // disabled state.
        Command(ID_VIEW_PROPERTY);
        EXPECT_EQ(TheWorld().activated, c.page != 0 ? std::vector<UINT>{c.page} : std::vector<UINT>{});
    }
}

TEST(ToolsPagesWithoutPanel, WithoutAToolsPanelTheCommandsDoNothing)
{
    PaneFakes fakes;
    FakePane pane{"pane"};
    View view{"view", 0x13};
    Hold(pane, {&view});
    pane.selected = 0;
    TheWorld().framePanes = {&pane};
    CWnd subDialog;
    TheWorld().subDialogs = {{0x80001, &subDialog}};
    CMainFrame frame;
    ASSERT_EQ(frame.GetToolsDialog(), nullptr);
    // This frame is only constructed, not loaded, so the commands go straight to OnCmdMsg instead
    // of through a window. The selected view of kind 0x13 and the listed sub-dialog 0x80001 give
    // both commands a target, which leaves the absent panel as the reason that nothing is
    // activated.
    for (const UINT command : {ID_SECTION_SER, ID_VIEW_PROPERTY})
        frame.OnCmdMsg(command, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(TheWorld().activated.empty());
}

}
