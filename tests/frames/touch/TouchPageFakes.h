#pragma once
// The touch pages' tests: fake views behind the view services in the frames' fake panes, a
// touch frame whose
// active view and pane the test chooses and that records its cine synchronisations, and a
// fixture that makes the frame the thread's main window on a headless screen with a parent
// window for the page.
#include "frames/neighbours/ImageViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/touch/CTouchModeFrameWnd.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/CWnd.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/frames/fakes/FakePane.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace touchpagetest {

using framestest::FakePane;

// A view of the test: an image view unless told otherwise, with its cine state.
struct View {
    std::string name;
    FakePane* pane = nullptr;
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
    IFramePane* GetPane(CBaseView& view) override { return FakeOf(view).pane; }
    bool IsEmpty(CBaseView& view) override { return FakeOf(view).empty; }
    std::uint32_t GetViewKind(CBaseView& view) override { return FakeOf(view).kind; }
    bool IsSubtractionOn(CBaseView& view) override { return FakeOf(view).subtraction; }
};

// The touch frame as the pages see it, without a window: the test sets its active view and
// pane; it records the views it synchronised the cine of.
class TestTouchFrame final : public CTouchModeFrameWnd {
public:
    CBaseView* GetActiveView() override { return activeView != nullptr ? BaseOf(*activeView) : nullptr; }
    IFramePane* GetActivePane() override { return activePane; }
    void SyncLinkedViewsDisplay(CImageView* view) override { synchronised.push_back(&FakeOf(*view)); }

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
        SetImageViewServices(std::make_unique<FakeImageViews>());
        SetViewBaseServices(std::make_unique<FakeViewBase>());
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
            pane.views.push_back(BaseOf(*views[index]));
        }
    }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    CWinApp m_application{L"Touch Page Tests"};
    TestTouchFrame m_frame;
    CWnd m_parent;
};

}
