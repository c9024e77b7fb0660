#pragma once
// The scene of the caption-drag and caption-menu tests: the real main frame on two headless
// monitors with an embedded area of a test kind laid over its working area (which is hidden, as
// while an area is shown), and an extra frame on the second monitor. Mouse messages reach the
// area as the window manager sends them: the caption's in screen coordinates, the others in the
// area's client coordinates.
#include "platform/window/InputFunctions.h"
#include "tests/MessageQueue.h"
#include "tests/workspace/layouts/MainFrameScene.h"
#include "tests/workspace/embedded/EmbeddedWindowTestArea.h"
#include "workspace/areas/CWorkingAreaFrameWnd.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/areas/WorkingAreaWndCast.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include <cstdint>
#include <memory>

namespace embeddeddragtest {

// A point packed as the mouse messages carry it: x in the low word, y in the high one.
inline LPARAM DragPointParam(CPoint point)
{
    const auto low = static_cast<std::uint32_t>(static_cast<std::uint16_t>(point.x));
    const auto high = static_cast<std::uint32_t>(static_cast<std::uint16_t>(point.y));
    return static_cast<LPARAM>(low | high << 16);
}

// A test kind whose caption menu the case chooses (0: none).
class DragTestArea : public embeddedwindowtest::WindowTestArea {
public:
    UINT GetContextMenuId() override { return menuId; }
    UINT menuId = 0;
};

class EmbeddedDragScene : public layoutscene::MainFrameScene {
protected:
    void SetUp() override
    {
        layoutscene::MainFrameScene::SetUp();
        UseTwoMonitors();
        ASSERT_NE(LoadMainFrame(CRect(0, 0, 1024, 768)), nullptr);
        ASSERT_NE(MainWorkingArea(), nullptr);
        m_extra = MakeExtraFrame(CRect(2000, 100, 2800, 700));
        ASSERT_NE(m_extra, nullptr);
        ASSERT_NE(ExtraWorkingArea(), nullptr);
        m_area = std::make_unique<DragTestArea>();
        ASSERT_TRUE(m_area->CreateInOwner(&MainFrame()));
        // Shown over the main working area, as its owner shows it.
        MainWorkingArea()->ShowWorkingArea(false);
        m_area->ShowWindow(SW_HIDE);
        m_area->ShowWindow(SW_SHOW);
        qvtest::DrainQueue();
    }

    void TearDown() override
    {
        if (m_area != nullptr && m_area->GetSafeHwnd() != nullptr)
            m_area->DestroyWindow();
        m_area.reset();
        // Whichever owner holds the area now, it is gone.
        if (m_extra != nullptr)
            m_extra->SetEmbeddedWorkingArea(nullptr);
        if (CMainFrame* frame = FindFrame())
            frame->SetEmbeddedWorkingArea(nullptr);
        qvtest::DrainQueue();
        layoutscene::MainFrameScene::TearDown();
    }

    DragTestArea& Area() const { return *m_area; }
    CWorkingAreaWnd* ExtraWorkingArea() const
    {
        return ToWorkingAreaWnd(GetWorkingAreaServices().GetFrameWorkingArea(*m_extra));
    }
    CWorkingAreaFrameWnd& Extra() const { return *m_extra; }

    // A screen point on the area's caption, left of its buttons.
    CPoint CaptionPoint() const
    {
        CRect window;
        m_area->GetWindowRect(&window);
        return CPoint{window.left + 40, window.top + m_area->GetCaptionHeight() / 2 + 1};
    }
    // The centre of a window, in screen coordinates.
    static CPoint CentreOf(const CWnd& window)
    {
        CRect rect;
        window.GetWindowRect(&rect);
        return rect.CenterPoint();
    }

    // The caption pressed at the screen point (the pointer first moved there, so that the window
    // manager does not report it leaving the caption).
    void PressCaption(CPoint screen) const
    {
        ::SetCursorPos(screen.x, screen.y);
        m_area->SendMessage(WM_NCMOUSEMOVE, HTCAPTION, DragPointParam(screen));
        m_area->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, DragPointParam(screen));
    }
    // A move with the left button down, and the release, at a screen point.
    void MoveTo(CPoint screen) const
    {
        const CPoint client = ToClient(screen);
        m_area->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, DragPointParam(client));
    }
    void ReleaseAt(CPoint screen) const
    {
        const CPoint client = ToClient(screen);
        m_area->SendMessage(WM_LBUTTONUP, 0, DragPointParam(client));
        qvtest::DrainQueue();
    }

    // Where the area is: its parent window and the owner that holds it.
    HWND AreaParent() const { return ::GetParent(m_area->GetSafeHwnd()); }

private:
    CPoint ToClient(CPoint screen) const
    {
        CPoint client = screen;
        m_area->ScreenToClient(&client);
        return client;
    }
    CMainFrame* FindFrame() const
    {
        return m_application.m_pMainWnd != nullptr ? dynamic_cast<CMainFrame*>(m_application.m_pMainWnd) : nullptr;
    }

    std::unique_ptr<DragTestArea> m_area;
    CWorkingAreaFrameWnd* m_extra = nullptr;
};

}
