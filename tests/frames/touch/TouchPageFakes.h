#pragma once
// The touch pages' tests: fake views, fake panes behind the working-area services, a touch
// frame whose active view and pane the test chooses and that records its cine synchronisations,
// and a fixture that makes the frame the thread's main window on a headless screen with a parent
// window for the page.
#include "frames/neighbours/WorkingAreas.h"
#include "frames/touch/CTouchModeFrameWnd.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/CWnd.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/frames/fakes/FakeImageView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace touchpagetest {

struct Pane;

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
    Pane* pane = nullptr;
    bool forward = true;

    CMultipleViewPane* GetFramePane() override { return reinterpret_cast<CMultipleViewPane*>(pane); }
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

struct Pane {
    int columns = 1;
    int rows = 1;
    std::vector<View*> cells;
    int selected = 0;
    std::vector<std::pair<int, int>> grids; // each SetGrid
    int layouts = 0;                        // each UpdateWorkingArea
};

inline CMultipleViewPane* PaneOf(Pane& pane)
{
    return reinterpret_cast<CMultipleViewPane*>(&pane);
}
inline Pane& FakeOf(CMultipleViewPane& pane)
{
    return *reinterpret_cast<Pane*>(&pane);
}
inline View& FakeOf(IFrameImageView& view)
{
    return static_cast<View&>(view);
}

class FakeWorkingAreas final : public WorkingAreaStandIn {
public:
    int GetColumns(CMultipleViewPane& pane) override { return FakeOf(pane).columns; }
    int GetRows(CMultipleViewPane& pane) override { return FakeOf(pane).rows; }
    void SetGrid(CMultipleViewPane& pane, int columns, int rows) override
    {
        Pane& fake = FakeOf(pane);
        fake.columns = columns;
        fake.rows = rows;
        fake.grids.emplace_back(columns, rows);
    }
    void UpdateWorkingArea(CMultipleViewPane& pane) override { ++FakeOf(pane).layouts; }
    IFrameView* GetView(CMultipleViewPane& pane, int index) override
    {
        const auto& cells = FakeOf(pane).cells;
        return index >= 0 && index < static_cast<int>(cells.size()) ? cells[index] : nullptr;
    }
    IFrameView* GetSelectedView(CMultipleViewPane& pane) override { return GetView(pane, FakeOf(pane).selected); }
    std::vector<IFrameView*> GetViews(CMultipleViewPane& pane) override
    {
        std::vector<IFrameView*> views;
        for (View* view : FakeOf(pane).cells)
            views.push_back(view);
        return views;
    }
};

// The touch frame as the pages see it, without a window: the test sets its active view and
// pane; it records the views it synchronised the cine of.
class TestTouchFrame final : public CTouchModeFrameWnd {
public:
    IFrameView* GetActiveView() override { return activeView; }
    CMultipleViewPane* GetActivePane() override { return activePane != nullptr ? PaneOf(*activePane) : nullptr; }
    void SyncLinkedViewsDisplay(IFrameImageView* view) override { synchronised.push_back(&FakeOf(*view)); }

    View* activeView = nullptr;
    Pane* activePane = nullptr;
    std::vector<View*> synchronised;
};

class TouchPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
        SetWorkingAreaServices(std::make_unique<FakeWorkingAreas>());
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
        SetWorkingAreaServices(nullptr);
        qvtest::UseStandardHeadlessDisplay();
    }

    // The view becomes the frame's active view, selected in its pane.
    void Activate(View& view)
    {
        m_frame.activeView = &view;
        m_frame.activePane = view.pane;
    }

    // A pane of `columns` x `rows` cells holding the views, the first selected.
    static void Arrange(Pane& pane, int columns, int rows, std::vector<View*> views)
    {
        pane.columns = columns;
        pane.rows = rows;
        pane.cells = std::move(views);
        for (std::size_t index = 0; index < pane.cells.size(); ++index) {
            pane.cells[index]->pane = &pane;
            if (pane.cells[index]->name.empty())
                pane.cells[index]->name = "v" + std::to_string(index + 1);
        }
    }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    CWinApp m_application{L"Touch Page Tests"};
    TestTouchFrame m_frame;
    CWnd m_parent;
};

}
