#pragma once
// The touch pages' tests: fake views and panes behind the view services, a touch frame whose
// active view and pane the test chooses and that records its cine synchronisations, and a
// fixture that makes the frame the thread's main window on a headless screen with a parent
// window for the page.
#include "frames/neighbours/ImageViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/touch/CTouchModeFrameWnd.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/CWnd.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace touchpagetest {

struct Pane;

// A view of the test: an image view unless told otherwise, with its cine state.
struct View {
    std::string name;
    Pane* pane = nullptr;
    bool imageView = true;
    bool empty = false;
    std::uint32_t kind = 0;
    int frameCount = 10;
    int frame = 0;
    int interval = -1;
    int mode = 0;
    bool playing = false;
    bool forward = true;
    bool subtraction = false;
    std::vector<std::string> calls; // "suspend", "resume", "stop <returnToStart>", "speed <ms>", "mode <m>"
};

struct Pane {
    int columns = 1;
    int rows = 1;
    std::vector<View*> cells;
    int selected = 0;
    std::vector<std::pair<int, int>> grids; // each SetGrid
    int layouts = 0;                        // each UpdateWorkingArea
};

inline CBaseView* BaseOf(View& view)
{
    return reinterpret_cast<CBaseView*>(&view);
}
inline View& FakeOf(CBaseView& view)
{
    return *reinterpret_cast<View*>(&view);
}
inline View& FakeOf(CImageView& view)
{
    return *reinterpret_cast<View*>(&view);
}
inline CMultipleViewPane* PaneOf(Pane& pane)
{
    return reinterpret_cast<CMultipleViewPane*>(&pane);
}
inline Pane& FakeOf(CMultipleViewPane& pane)
{
    return *reinterpret_cast<Pane*>(&pane);
}

class FakeImageViews final : public ImageViewStandIn {
public:
    CImageView* AsImageView(CBaseView& view) override
    {
        return FakeOf(view).imageView ? reinterpret_cast<CImageView*>(&view) : nullptr;
    }
    CBaseView* AsBaseView(CImageView& view) override { return reinterpret_cast<CBaseView*>(&view); }
    bool IsCinePlaying(CImageView& view) override { return FakeOf(view).playing; }
    bool IsCineRunning(CImageView& view) override { return FakeOf(view).playing; }
    void SuspendCine(CImageView& view, bool) override { FakeOf(view).calls.emplace_back("suspend"); }
    void ResumeCine(CImageView& view) override { FakeOf(view).calls.emplace_back("resume"); }
    void StopCine(CImageView& view, bool returnToStart) override
    {
        FakeOf(view).playing = false;
        FakeOf(view).calls.push_back(std::string("stop ") + (returnToStart ? "1" : "0"));
    }
    int GetCurrentFrame(CImageView& view) override { return FakeOf(view).frame; }
    void SetCurrentFrame(CImageView& view, int frame) override
    {
        if (frame >= 0 && frame < FakeOf(view).frameCount)
            FakeOf(view).frame = frame;
    }
    int GetCineFrameCount(CImageView& view) override { return FakeOf(view).frameCount; }
    int GetCineInterval(CImageView& view) override { return FakeOf(view).interval; }
    // As the views do: an interval of 0 becomes 1.
    void SetCineSpeed(CImageView& view, int interval) override
    {
        FakeOf(view).interval = interval == 0 ? 1 : interval;
        FakeOf(view).calls.push_back("speed " + std::to_string(interval));
    }
    int GetCineMode(CImageView& view) override { return FakeOf(view).mode; }
    void SetCineMode(CImageView& view, int mode) override
    {
        FakeOf(view).mode = mode;
        FakeOf(view).calls.push_back("mode " + std::to_string(mode));
    }
    void PlayCineForward(CImageView& view) override { Play(FakeOf(view), true); }
    void PlayCineBackward(CImageView& view) override { Play(FakeOf(view), false); }

private:
    static void Play(View& view, bool forward)
    {
        if (view.playing && view.forward == forward)
            return;
        view.playing = true;
        view.forward = forward;
        view.calls.push_back(forward ? "forward" : "backward");
    }
};

class FakeViewBase final : public ViewBaseStandIn {
public:
    CMultipleViewPane* GetPane(CBaseView& view) override
    {
        return FakeOf(view).pane != nullptr ? PaneOf(*FakeOf(view).pane) : nullptr;
    }
    bool IsEmpty(CBaseView& view) override { return FakeOf(view).empty; }
    std::uint32_t GetViewKind(CBaseView& view) override { return FakeOf(view).kind; }
    bool IsSubtractionOn(CBaseView& view) override { return FakeOf(view).subtraction; }
};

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
    CBaseView* GetView(CMultipleViewPane& pane, int index) override
    {
        const auto& cells = FakeOf(pane).cells;
        return index >= 0 && index < static_cast<int>(cells.size()) ? BaseOf(*cells[index]) : nullptr;
    }
    CBaseView* GetSelectedView(CMultipleViewPane& pane) override { return GetView(pane, FakeOf(pane).selected); }
    std::vector<CBaseView*> GetViews(CMultipleViewPane& pane) override
    {
        std::vector<CBaseView*> views;
        for (View* view : FakeOf(pane).cells)
            views.push_back(BaseOf(*view));
        return views;
    }
};

// The touch frame as the pages see it, without a window: the test sets its active view and
// pane; it records the views it synchronised the cine of.
class TestTouchFrame final : public CTouchModeFrameWnd {
public:
    CBaseView* GetActiveView() override { return activeView != nullptr ? BaseOf(*activeView) : nullptr; }
    CMultipleViewPane* GetActivePane() override { return activePane != nullptr ? PaneOf(*activePane) : nullptr; }
    void SyncLinkedViewsDisplay(CImageView* view) override { synchronised.push_back(&FakeOf(*view)); }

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
        SetImageViewServices(std::make_unique<FakeImageViews>());
        SetViewBaseServices(std::make_unique<FakeViewBase>());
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
        SetImageViewServices(nullptr);
        SetViewBaseServices(nullptr);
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
