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
