// A pane's share of the idle command-state pass: the application's idle pass reaches every pane
// of its main window, and a visible pane is asked for its states through the frame whose
// handlers decide; a hidden one is not asked.
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "tests/MessageQueue.h"
#include "tests/platform/mfc/DockingTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace pane_idle_update_tests {

// Records each time the idle pass asks it, with the frame it was given.
class RecordingPane : public CDockablePane {
public:
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override
    {
        targets.push_back(target);
        flags.push_back(disableIfNoHandler);
        CDockablePane::OnUpdateCmdUI(target, disableIfNoHandler);
    }
    std::vector<CFrameWnd*> targets;
    std::vector<BOOL> flags;
};

class PaneIdleUpdate : public ::testing::Test {
protected:
    void SetUp() override { qvtest::UseLibraryDockingClasses(); }
    void TearDown() override
    {
        for (CFrameWndEx* frame : {m_other, m_frame}) {
            if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
                frame->DestroyWindow();
        }
        qvtest::DrainQueue();
    }
    CFrameWndEx* MakeFrame(const wchar_t* title, int left)
    {
        auto* frame = new CFrameWndEx;
        EXPECT_TRUE(frame->Create(nullptr, title, WS_POPUP | WS_VISIBLE, RECT{left, 0, left + 600, 400}));
        EXPECT_TRUE(frame->EnableDocking(CBRS_ALIGN_ANY));
        return frame;
    }

    CFrameWndEx* m_frame = nullptr;
    CFrameWndEx* m_other = nullptr;
};

TEST_F(PaneIdleUpdate, AVisiblePaneIsAskedThroughItsOwnerFrameOrTheFrameAboveIt)
{
    struct Case {
        const char* name;
        bool hidden;
        bool ownedByOtherFrame;
        std::size_t calls;
    };
    const Case cases[] = {
        {"docked and shown", false, false, 1},
        {"owned by another frame", false, true, 1},
        {"hidden", true, false, 0},
    };
    CWinApp application(L"Idle panes");
    m_frame = MakeFrame(L"Main", 0);
    m_other = MakeFrame(L"Other", 620);
    application.m_pMainWnd = m_frame;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPane pane;
        ASSERT_TRUE(pane.Create(L"Tools", m_frame, RECT{0, 0, 200, 300}, TRUE, 701, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        pane.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_frame->DockPane(&pane));
        if (c.ownedByOtherFrame)
            pane.SetOwner(m_other);
        if (c.hidden)
            pane.ShowPane(FALSE, FALSE, FALSE);

        EXPECT_TRUE(application.OnIdle(0));
        EXPECT_EQ(pane.targets.size(), c.calls);
        if (!pane.targets.empty()) {
            EXPECT_EQ(pane.targets[0], c.ownedByOtherFrame ? m_other : m_frame);
            EXPECT_EQ(pane.flags[0], TRUE);
        }
        pane.UndockPane();
        pane.DestroyWindow();
    }
    application.m_pMainWnd = nullptr;
}

// The library's pane keeps its active flag at idle time: set while the focus lies in it.
TEST_F(PaneIdleUpdate, TheIdlePassNotesWhetherTheFocusLiesInThePane)
{
    m_frame = MakeFrame(L"Main", 0);
    CDockablePane pane;
    ASSERT_TRUE(pane.Create(L"Tools", m_frame, RECT{0, 0, 200, 300}, TRUE, 702, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    pane.EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(m_frame->DockPane(&pane));
    CWnd inside;
    ASSERT_TRUE(inside.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, &pane, 1));

    inside.SetFocus();
    EXPECT_FALSE(pane.IsActive()) << "not before the idle pass";
    pane.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_TRUE(pane.IsActive());
    m_frame->SetFocus();
    pane.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_FALSE(pane.IsActive());
    inside.DestroyWindow();
    pane.DestroyWindow();
}

}
