// A grid of the viewer's main frame tells every thumbnail palette of the frame when a gesture
// ends and when a band selection starts, so that they clear the selections of their other grids.
#include "tests/thumbnails/gridinput/GridInputScene.h"
#include "tests/thumbnails/services/MainFramePaletteScene.h"

#include "platform/window/HookFunctions.h"

#include <gtest/gtest.h>

#include <vector>

namespace gridinputtest {
namespace {

// The clearing messages sent to a window while the watch lives, with the grid each names.
class ClearingWatch {
public:
    explicit ClearingWatch(HWND palette) : m_palette(palette)
    {
        s_current = this;
        m_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &ClearingWatch::Hook, nullptr, ::GetCurrentThreadId());
        EXPECT_NE(m_hook, nullptr);
    }
    ~ClearingWatch()
    {
        ::UnhookWindowsHookEx(m_hook);
        s_current = nullptr;
    }
    ClearingWatch(const ClearingWatch&) = delete;
    ClearingWatch& operator=(const ClearingWatch&) = delete;

    std::vector<WPARAM> grids;

private:
    static LRESULT Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        ClearingWatch* watch = s_current;
        if (watch != nullptr && code >= 0 && sent != nullptr && sent->hwnd == watch->m_palette &&
            sent->message == CThumbnailPaletteWnd::kClearOtherSelectionsMessage)
            watch->grids.push_back(sent->wParam);
        return ::CallNextHookEx(watch != nullptr ? watch->m_hook : nullptr, code, wParam, lParam);
    }

    inline static ClearingWatch* s_current = nullptr;
    HWND m_palette;
    HHOOK m_hook = nullptr;
};

class GridOfTheMainFrame : public servicestest::MainFramePaletteScene {
protected:
    void SetUp() override
    {
        MainFramePaletteScene::SetUp();
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(frame->GetThumbnailPalettes(), std::vector<CThumbnailPaletteWnd*>{shown});
        grid = gridtest::MakeGrid(CThumbGrid::kImageModeAll);
        ASSERT_TRUE(
            grid->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 140, 140}, shown, CThumbGrid::kControlId));
        gridtest::Fill(*grid, gridtest::CountedItems(4), gridtest::GroupsOf({4}));
        RECT strip{0, 0, 140, 0};
        grid->Layout(strip, true);
        grid->SetColumnMajor(false);
        ::SetWindowPos(grid->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        qvtest::DrainQueue();
    }
    void TearDown() override
    {
        if (grid)
            grid->Close();
        grid.reset();
        MainFramePaletteScene::TearDown();
    }

    POINT Cell(int cell) const
    {
        POINT point{(cell % 2) * 66 + 33, (cell / 2) * 66 + 33};
        ::ClientToScreen(grid->m_hWnd, &point);
        return point;
    }

    gridtest::UnitScale scale;
    gridtest::GridPtr grid;
};

TEST_F(GridOfTheMainFrame, AClickAndABandTellTheFramesPalettes)
{
    ASSERT_EQ(grid->GetColumns(), 2);
    ASSERT_EQ(::WindowFromPoint(Cell(0)), grid->m_hWnd);
    const auto named = reinterpret_cast<WPARAM>(grid->m_hWnd);
    {
        ClearingWatch watch(shown->m_hWnd);
        InjectMouse(platform::InputKind::ButtonDown, Cell(0), platform::MouseButton::Left);
        InjectMouse(platform::InputKind::ButtonUp, Cell(0), platform::MouseButton::Left);
        qvtest::DrainQueue();
        EXPECT_EQ(watch.grids, std::vector<WPARAM>{named});
    }
    {
        ClearingWatch watch(shown->m_hWnd);
        InjectMouse(platform::InputKind::ButtonDown, Cell(0), platform::MouseButton::Right);
        qvtest::DrainQueue();
        EXPECT_TRUE(watch.grids.empty());
        // The band starts: the palettes hear of it before its first cells join.
        InjectMouse(platform::InputKind::MouseMove, Cell(3), platform::MouseButton::None);
        qvtest::DrainQueue();
        EXPECT_EQ(watch.grids, std::vector<WPARAM>{named});
        InjectMouse(platform::InputKind::ButtonUp, Cell(3), platform::MouseButton::Right);
        qvtest::DrainQueue();
    }
    EXPECT_EQ(grid->GetSelectedCount(), 4);
}

}
}

namespace gridinputtest {
namespace {

// A pane of the main frame beside its palettes whose view lies in a waveform working area.
class WaveformAreaOfTheMainFrame : public GridOfTheMainFrame {
protected:
    void SetUp() override
    {
        GridOfTheMainFrame::SetUp();
        workspacetest::UseViewAnswers(viewServices);
        RECT gridRect{};
        ::GetWindowRect(grid->m_hWnd, &gridRect);
        // Left of the grid when there is room, else right of it.
        const int left = gridRect.left >= 420 ? 0 : gridRect.right + 20;
        host->window.MoveWindow(left, 0, 400, 300);
        // Over the main frame, which came after it.
        ::SetWindowPos(host->window.m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        pane = host->MakePane(0, 0, 400, 300);
        ASSERT_NE(pane, nullptr);
        pane->SetSegment(segment.get());
        pane->SetOwnerFrame(frame);
        view = pane->GetView(0);
        ASSERT_NE(view, nullptr);
        viewCentre = POINT{left + 200, 150};
        drops.ownerAreaKind = 5;
        drops.closeGives = view;
    }
    void TearDown() override
    {
        if (pane != nullptr)
            pane->SetSegment(nullptr);
        host.reset();
        qvtest::DrainQueue();
        workspacetest::UseViewAnswers(nullptr);
        GridOfTheMainFrame::TearDown();
    }

    std::shared_ptr<views::ViewWorkspaceServices> viewServices = std::make_shared<views::ViewWorkspaceServices>();
    RecordingDrops drops;
    app::ServiceOverride<workspace::ThumbnailDropServices> dropsInUse = workspace::OverrideThumbnailDropServices(drops);
    std::unique_ptr<CSegment> segment = CSegmentManager::CreateSegment(CSegmentManager::kImageSegment);
    std::unique_ptr<workspacetest::PaneHost> host = std::make_unique<workspacetest::PaneHost>();
    CMultipleViewPane* pane = nullptr;
    ISegmentView* view = nullptr;
    POINT viewCentre{};
};

TEST_F(WaveformAreaOfTheMainFrame, TheDropAfterTheAreaClosedTellsTheFramesPalettes)
{
    ASSERT_EQ(::WindowFromPoint(Cell(0)), grid->m_hWnd);
    ASSERT_NE(FindViewAtPoint(viewCentre), nullptr) << ::WindowFromPoint(viewCentre) << " " << host->window.m_hWnd;
    ClearingWatch watch(shown->m_hWnd);
    InjectMouse(platform::InputKind::ButtonDown, Cell(0), platform::MouseButton::Left);
    qvtest::DrainQueue();
    ASSERT_EQ(grid->GetPressedItem(), 0);
    InjectMouse(platform::InputKind::MouseMove, viewCentre, platform::MouseButton::None);
    InjectMouse(platform::InputKind::ButtonUp, viewCentre, platform::MouseButton::Left);
    qvtest::DrainQueue();

    EXPECT_EQ(drops.calls, std::vector<std::string>{"close embedded area"});
    EXPECT_EQ(watch.grids, std::vector<WPARAM>{reinterpret_cast<WPARAM>(grid->m_hWnd)});
    EXPECT_EQ(grid->GetPressedItem(), -1);
}

}
}
