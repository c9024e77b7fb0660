#pragma once
// The touch pages' tests: fake views in the frames' fake panes, a touch frame whose active view
// and pane the test chooses and that records its cine synchronisations, and a fixture that makes
// the frame the thread's main window on a headless screen with a parent
// window for the page.
#include "frames/touch/CTouchModeFrameWnd.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/CWnd.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/frames/fakes/FakeImageView.h"
#include "tests/frames/fakes/FakePane.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace touchpagetest {

using framestest::FakePane;

// A view of the test: an image view unless told otherwise, showing something, in a pane of the
// test, with its cine state. Its cine calls are "suspend", "resume", "stop <adopt>",
// "speed <ms>", "mode <m>", "forward" and "backward"; a play in the direction it plays already
// is none.
struct View final : framestest::FakeImageView {
    View()
    {
        empty = false;
        frameCount = 10;
    }
    FakePane* pane = nullptr;
    bool forward = true;

    IFramePane* GetFramePane() override { return pane; }
    void SuspendCine(bool) override { cineCalls.emplace_back("suspend"); }
    void StopCine(bool adopt) override
    {
        cinePlaying = false;
        cineCalls.push_back(std::string("stop ") + (adopt ? "1" : "0"));
    }
    void PlayCineForward(bool) override { Play(true); }
    void PlayCineBackward(bool) override { Play(false); }

private:
    void Play(bool forwards)
    {
        if (cinePlaying && forward == forwards)
            return;
        cinePlaying = true;
        forward = forwards;
        cineCalls.push_back(forwards ? "forward" : "backward");
    }
};

inline View& FakeOf(IFrameImageView& view)
{
    return static_cast<View&>(view);
}

// The touch frame as the pages see it, without a window: the test sets its active view and
// pane; it records the views it synchronised the cine of.
class TestTouchFrame final : public CTouchModeFrameWnd {
public:
    IFrameView* GetActiveView() override { return activeView; }
    IFramePane* GetActivePane() override { return activePane; }
    void SyncLinkedViewsDisplay(IFrameImageView* view) override { synchronised.push_back(&FakeOf(*view)); }

    View* activeView = nullptr;
    FakePane* activePane = nullptr;
    std::vector<View*> synchronised;
};

class TouchPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
        m_application.m_pMainWnd = &m_frame;
        ASSERT_TRUE(
            m_parent.CreateEx(0, nullptr, L"Touch panel", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 600), nullptr, 0));
    }
    void TearDown() override
    {
        if (::IsWindow(m_parent.GetSafeHwnd()) != FALSE)
            m_parent.DestroyWindow();
        m_application.m_pMainWnd = nullptr;
        qvtest::DrainQueue();
        qvtest::UseStandardHeadlessDisplay();
    }

    // The view becomes the frame's active view, selected in its pane.
    void Activate(View& view)
    {
        m_frame.activeView = &view;
        m_frame.activePane = view.pane;
    }

    // A pane of `columns` x `rows` cells holding the views, the first selected.
    static void Arrange(FakePane& pane, int columns, int rows, const std::vector<View*>& views)
    {
        pane.columns = columns;
        pane.rows = rows;
        pane.selected = 0;
        pane.views.clear();
        for (std::size_t index = 0; index < views.size(); ++index) {
            views[index]->pane = &pane;
            if (views[index]->name.empty())
                views[index]->name = "v" + std::to_string(index + 1);
            pane.views.push_back(views[index]);
        }
    }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    CWinApp m_application{L"Touch Page Tests"};
    TestTouchFrame m_frame;
    CWnd m_parent;
};

}
