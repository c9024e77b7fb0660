// Fitting an owner's embedded area over its host window: the area takes the host's window
// rectangle, given in the host's client coordinates, and is left alone once it covers it.
#include "frames/main/CEmbeddedWorkingAreaGenericOwner.h"
#include "frames/neighbours/WorkingAreas.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/CWnd.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/frames/ViewServiceFakes.h"

#include <gtest/gtest.h>

#include <memory>

namespace embedded_owner_fit_tests {

// The one area window every embedded area answers.
class FitAreas final : public viewfakes::FakeWorkingAreas {
public:
    explicit FitAreas(CWnd*& window) : m_window(window) {}
    CWnd* GetEmbeddedAreaWindow(CEmbeddedWorkingAreaWnd&) override { return m_window; }

private:
    CWnd*& m_window;
};

class FitOwner final : public CEmbeddedWorkingAreaGenericOwner {
public:
    explicit FitOwner(CWnd& host) : m_host(host) {}
    CWnd* GetHostWindow() override { return &m_host; }
    CFrameWnd* GetFrame() override { return nullptr; }
    void OnEmbeddedWorkingAreaClosed() override {}
    IFrameWorkingArea* GetMainWorkingArea() override { return nullptr; }

private:
    CWnd& m_host;
};

class EmbeddedOwnerFit : public framestest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        SetWorkingAreaServices(std::make_unique<FitAreas>(m_areaWindow));
        ASSERT_NE(m_top.CreateEx(0, AfxRegisterWndClass(0), L"Top", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                 CRect(50, 40, 650, 520), nullptr, 0),
                  FALSE);
        // A bordered host inside the top window, so that its window and client rectangles differ.
        ASSERT_NE(m_host.CreateEx(0, AfxRegisterWndClass(0), L"Host", WS_CHILD | WS_VISIBLE | WS_BORDER,
                                  CRect(30, 20, 430, 320), &m_top, 1),
                  FALSE);
        ASSERT_NE(
            m_area.CreateEx(0, AfxRegisterWndClass(0), L"Area", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), &m_host, 2),
            FALSE);
    }
    void TearDown() override
    {
        SetWorkingAreaServices(nullptr);
        if (m_top.GetSafeHwnd() != nullptr)
            m_top.DestroyWindow();
        FrameTest::TearDown();
    }

    static CRect ScreenRect(CWnd& window)
    {
        CRect rect;
        ::GetWindowRect(window.GetSafeHwnd(), &rect);
        return rect;
    }

    CWnd m_top;
    CWnd m_host;
    CWnd m_area;
    CWnd* m_areaWindow = &m_area;
};

TEST_F(EmbeddedOwnerFit, TheAreaTakesTheHostsWindowRectangle)
{
    FitOwner owner(m_host);
    int token = 0;
    owner.SetEmbeddedWorkingArea(reinterpret_cast<CEmbeddedWorkingAreaWnd*>(&token));
    owner.FitEmbeddedWorkingArea();
    EXPECT_EQ(ScreenRect(m_area), ScreenRect(m_host));
    // In the host's client coordinates the area starts one border out.
    CRect inHost = ScreenRect(m_area);
    ::MapWindowPoints(nullptr, m_host.GetSafeHwnd(), reinterpret_cast<POINT*>(&inHost), 2);
    EXPECT_EQ(inHost.left, -1);
    EXPECT_EQ(inHost.top, -1);

    // The host grows: the area follows it.
    m_host.SetWindowPos(nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    owner.FitEmbeddedWorkingArea();
    EXPECT_EQ(ScreenRect(m_area), ScreenRect(m_host));
}

TEST_F(EmbeddedOwnerFit, NothingMovesWithoutAnAreaOrItsWindow)
{
    FitOwner owner(m_host);
    owner.FitEmbeddedWorkingArea();
    EXPECT_EQ(ScreenRect(m_area).Width(), 1);
    int token = 0;
    owner.SetEmbeddedWorkingArea(reinterpret_cast<CEmbeddedWorkingAreaWnd*>(&token));
    m_areaWindow = nullptr;
    owner.FitEmbeddedWorkingArea();
    EXPECT_EQ(ScreenRect(m_area).Width(), 1);
}

}
