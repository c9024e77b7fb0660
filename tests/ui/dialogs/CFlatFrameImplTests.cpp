#include "ui/dialogs/CFlatFrameImpl.h"

#include "platform/display/SystemInformation.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/frames/CMDIFrameWndEx.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowTree.h"
#include "tests/ui/dialogs/FlatShadowFixture.h"
#include "tests/ui/controls/InterfaceScale.h"
#include "ui/UiStartup.h"
#include "ui/dialogs/CFlatWindowShadow.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace flatshadowtest;

// A look that draws the frames' captions, as the program's looks do.
class CCaptionLook : public CMFCVisualManager {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    BOOL IsOwnerDrawCaption() override { return TRUE; }
    BOOL OnNcPaint(CWnd*, const std::vector<CMFCCaptionButton*>&, CRect) override { return TRUE; }
};
const CRuntimeClass CCaptionLook::kRuntimeClass =
    CreatableRuntimeClassFor<CCaptionLook, CMFCVisualManager>("CCaptionLook");

using uitest::InterfaceScale;

class FlatFrame : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        RegisterUserInterface();
        CMFCVisualManager::SetDefaultManager(&CCaptionLook::kRuntimeClass);
    }
    void TearDown() override
    {
        DestroyFrame();
        if (m_mdiFrame != nullptr && IsWindow(m_mdiFrame->m_hWnd))
            m_mdiFrame->DestroyWindow();
        CMFCVisualManager::SetDefaultManager(nullptr);
        SetReplaceableClass(ReplaceableClass::FrameImplementation, nullptr);
        qvtest::DrainQueue();
        HeadlessDialogTest::TearDown();
    }

    CFlatFrameImpl* MakeFrame(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT rect = kFrameRect)
    {
        m_frame = new CFrameWndEx;
        EXPECT_TRUE(m_frame->Create(nullptr, L"Flat", style, rect));
        qvtest::DrainQueue();
        auto* impl = dynamic_cast<CFlatFrameImpl*>(m_frame->GetFrameImpl());
        EXPECT_NE(impl, nullptr);
        return impl;
    }
    // The frame deletes itself with its window.
    void DestroyFrame()
    {
        if (m_frame != nullptr && IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
        m_frame = nullptr;
    }
    CRect WindowRect() const
    {
        CRect rect;
        m_frame->GetWindowRect(&rect);
        return rect;
    }
    CRect ClientOnScreen() const
    {
        CRect client;
        m_frame->GetClientRect(&client);
        m_frame->ClientToScreen(&client);
        return client;
    }

    // The four shadows of `impl` shown around `window` and owned by `frame` itself.
    static void ExpectShadowsAround(const CFlatFrameImpl& impl, HWND frame, const CRect& window)
    {
        for (const Side side : {Side::Left, Side::Top, Side::Right, Side::Bottom}) {
            SCOPED_TRACE(static_cast<int>(side));
            const CFlatWindowShadow* shadow = impl.GetShadow(side);
            ASSERT_NE(shadow, nullptr);
            EXPECT_TRUE(IsWindowVisible(shadow->m_hWnd));
            CRect rect;
            ::GetWindowRect(shadow->m_hWnd, &rect);
            EXPECT_EQ(rect, CRect(CFlatWindowShadow::GetPlacement(side, window, 9)));
            EXPECT_EQ(::GetWindow(shadow->m_hWnd, GW_OWNER), frame);
        }
    }

    static constexpr RECT kFrameRect{100, 100, 500, 400};
    CFrameWndEx* m_frame = nullptr;
    CMDIFrameWndEx* m_mdiFrame = nullptr;
};

TEST_F(FlatFrame, TheBorderIsTheWholeScaleAndTheCaptionScalesWithIt)
{
    const struct {
        double scale;
        int border;
        int caption;
        SIZE button;
    } cases[] = {
        {1.0, 1, 31, {45, 30}},
        {1.5, 1, 46, {67, 45}},
        {2.0, 2, 62, {90, 60}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.scale);
        const InterfaceScale scale(test.scale);
        CFlatFrameImpl* impl = MakeFrame();
        ASSERT_NE(impl, nullptr);
        EXPECT_EQ(impl->GetCaptionHeight(), test.caption);
        EXPECT_EQ(impl->GetFrameSize(), CSize(test.border, test.border));
        EXPECT_EQ(impl->GetCaptionButtonSize(), CSize(test.button.cx, test.button.cy));
        const CRect client = ClientOnScreen();
        EXPECT_EQ(client.left, kFrameRect.left + test.border);
        EXPECT_EQ(client.top, kFrameRect.top + test.border + test.caption);
        EXPECT_EQ(client.right, kFrameRect.right - test.border);
        EXPECT_EQ(client.bottom, kFrameRect.bottom - test.border);
        DestroyFrame();
    }
}

TEST_F(FlatFrame, TheThreeCaptionButtonsAreMadeOnceFromTheRight)
{
    CFlatFrameImpl* impl = MakeFrame();
    ASSERT_NE(impl, nullptr);
    impl->UpdateCaption();
    const auto buttons = impl->GetCaptionButtons();
    ASSERT_EQ(buttons.size(), 3U);
    const struct {
        UINT hit;
        int left;
    } expected[] = {{HTCLOSE, 400 - 1 - 45}, {HTMAXBUTTON, 400 - 1 - 90}, {HTMINBUTTON, 400 - 1 - 135}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i]->GetHit(), expected[i].hit);
        EXPECT_EQ(buttons[i]->m_ptOrg, CPoint(expected[i].left, 1));
        EXPECT_FALSE(buttons[i]->m_bHidden);
    }
    // A new size lays the same buttons out again.
    ASSERT_TRUE(SetWindowPos(m_frame->m_hWnd, nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER));
    impl->UpdateCaption();
    EXPECT_EQ(impl->GetCaptionButtons(), buttons);
    EXPECT_EQ(buttons[0]->m_ptOrg, CPoint(500 - 1 - 45, 1));
    // The hit test finds each at its place.
    const CRect window = WindowRect();
    EXPECT_EQ(impl->OnNcHitTest({window.left + 500 - 1 - 20, window.top + 15}), static_cast<UINT>(HTCLOSE));
    EXPECT_EQ(impl->OnNcHitTest({window.left + 500 - 1 - 130, window.top + 15}), static_cast<UINT>(HTMINBUTTON));
}

TEST_F(FlatFrame, AFrameWithoutMaximiseBoxGetsCloseAndMinimise)
{
    CFlatFrameImpl* impl = MakeFrame((WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX) | WS_VISIBLE);
    ASSERT_NE(impl, nullptr);
    const auto buttons = impl->GetCaptionButtons();
    ASSERT_EQ(buttons.size(), 2U);
    EXPECT_EQ(buttons[0]->GetHit(), static_cast<UINT>(HTCLOSE));
    EXPECT_EQ(buttons[1]->GetHit(), static_cast<UINT>(HTMINBUTTON));
    EXPECT_EQ(buttons[1]->m_ptOrg, CPoint(400 - 1 - 90, 1));
}

TEST_F(FlatFrame, TheTopOfTheCaptionResizes)
{
    CFlatFrameImpl* impl = MakeFrame();
    ASSERT_NE(impl, nullptr);
    const CRect window = WindowRect();
    const int band = GetSystemMetrics(SM_CYFRAME);
    const int corner = GetSystemMetrics(SM_CXFRAME);
    ASSERT_GT(band, 1);
    ASSERT_LT(band, impl->GetCaptionHeight());
    const struct {
        POINT point;
        LRESULT hit;
    } cases[] = {
        {{window.left + 200, window.top + 1}, HTTOP},        {{window.left + 200, window.top + band - 1}, HTTOP},
        {{window.left + 200, window.top + band}, HTCAPTION}, {{window.left + 1, window.top + 1}, HTTOPLEFT},
        {{window.left + corner, window.top + 1}, HTTOP},     {{window.right - 2, window.top + 1}, HTCLOSE},
        {{window.left + 200, window.top + 20}, HTCAPTION},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.point.x - window.left << "," << test.point.y - window.top);
        EXPECT_EQ(impl->OnNcHitTest(test.point), static_cast<UINT>(test.hit));
        const LRESULT sent = SendMessageW(
            m_frame->m_hWnd, WM_NCHITTEST, 0,
            static_cast<LPARAM>(MAKELONG(static_cast<WORD>(test.point.x), static_cast<WORD>(test.point.y))));
        EXPECT_EQ(sent, test.hit);
    }
    DestroyFrame();

    // Without caption buttons the right end of the top band gives the top-right code.
    impl = MakeFrame(WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE);
    ASSERT_NE(impl, nullptr);
    EXPECT_TRUE(impl->GetCaptionButtons().empty());
    EXPECT_EQ(impl->OnNcHitTest({window.right - 2, window.top + 1}), static_cast<UINT>(HTTOPRIGHT));
}

TEST_F(FlatFrame, MaximisedOnTheSecondMonitorItFillsThatWorkAreaWithoutBorder)
{
    const RECT secondWork{800, 0, 1824, 728};
    ASSERT_TRUE(
        m_host->SetMonitors({{{0, 0, 800, 600}, {0, 0, 800, 560}, true}, {{800, 0, 1824, 768}, secondWork, false}}));
    CFlatFrameImpl* impl = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {900, 100, 1300, 400});
    ASSERT_NE(impl, nullptr);
    m_frame->ShowWindow(SW_MAXIMIZE);
    qvtest::DrainQueue();
    ASSERT_TRUE(m_frame->IsZoomed());
    EXPECT_EQ(WindowRect(), CRect(secondWork));
    EXPECT_EQ(impl->GetCaptionHeight(), 23);
    EXPECT_EQ(ClientOnScreen(), CRect(800, 23, 1824, 728));
    EXPECT_EQ(impl->GetCaptionButtonSize(), CSize(45, 23));
    EXPECT_EQ(impl->GetCaptionButtons()[0]->m_ptOrg, CPoint(1024 - 45, 0));
    // The top of a maximised caption moves the window rather than resizing it.
    EXPECT_EQ(impl->OnNcHitTest({1000, 1}), static_cast<UINT>(HTCAPTION));
    // No shadow around a maximised frame.
    ASSERT_NE(impl->GetShadow(Side::Left), nullptr);
    EXPECT_FALSE(IsWindowVisible(impl->GetShadow(Side::Left)->m_hWnd));

    // At 1.5 the maximised caption is int(1.5 x 23).
    const InterfaceScale scale(1.5);
    EXPECT_EQ(impl->GetCaptionHeight(), 34);
}

TEST_F(FlatFrame, TheShadowsFollowTheFrame)
{
    CFlatFrameImpl* impl = MakeFrame();
    ASSERT_NE(impl, nullptr);
    // A frame owns its shadows itself.
    ExpectShadowsAround(*impl, m_frame->m_hWnd, kFrameRect);
    ASSERT_TRUE(SetWindowPos(m_frame->m_hWnd, nullptr, 150, 120, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE));
    ExpectShadowsAround(*impl, m_frame->m_hWnd, CRect(150, 120, 450, 320));
    m_frame->ShowWindow(SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(impl->GetShadow(Side::Right)->m_hWnd));
    const HWND right = impl->GetShadow(Side::Right)->m_hWnd;
    DestroyFrame();
    EXPECT_FALSE(IsWindow(right));
}

TEST_F(FlatFrame, TheShadowsFollowAnMdiFrame)
{
    // The MDI frame handles its own position changes: they must reach the shadows as well.
    m_mdiFrame = new CMDIFrameWndEx;
    ASSERT_TRUE(m_mdiFrame->Create(nullptr, L"Flat", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kFrameRect));
    qvtest::DrainQueue();
    const auto* impl = dynamic_cast<CFlatFrameImpl*>(m_mdiFrame->GetFrameImpl());
    ASSERT_NE(impl, nullptr);
    ExpectShadowsAround(*impl, m_mdiFrame->m_hWnd, kFrameRect);
    ASSERT_TRUE(SetWindowPos(m_mdiFrame->m_hWnd, nullptr, 150, 120, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE));
    ExpectShadowsAround(*impl, m_mdiFrame->m_hWnd, CRect(150, 120, 450, 320));
    m_mdiFrame->ShowWindow(SW_MAXIMIZE);
    EXPECT_FALSE(IsWindowVisible(impl->GetShadow(Side::Left)->m_hWnd));
}

TEST_F(FlatFrame, ADragOnTheRightShadowWidensTheFrame)
{
    CFlatFrameImpl* impl = MakeFrame();
    ASSERT_NE(impl, nullptr);
    const POINT onRight{kFrameRect.right + 4, 250};
    Drag(onRight, {onRight.x + 60, onRight.y + 10});
    EXPECT_EQ(WindowRect(), CRect(100, 100, 560, 400));
    EXPECT_FALSE(impl->IsResizing());
    EXPECT_EQ(GetCapture(), nullptr);
    // The shadows were placed around the new size.
    CRect shadow;
    ::GetWindowRect(impl->GetShadow(Side::Right)->m_hWnd, &shadow);
    EXPECT_EQ(shadow.left, 560);
    // Far to the left the frame stops at its minimum track width.
    const POINT again{560 + 4, 250};
    Drag(again, {again.x - 1000, again.y});
    EXPECT_EQ(WindowRect().Width(), GetSystemMetrics(SM_CXMINTRACK));
}

// Each stores "FlatWindow" before its first read.
class FlatFrameSwitchedOff : public FlatFrame {};

TEST_F(FlatFrameSwitchedOff, KeepsTheSystemFrameAndMakesNoShadows)
{
    const StoredSetting switchedOff(L"FlatWindow", 0);
    ASSERT_TRUE(switchedOff.Written());
    CFlatFrameImpl* impl = MakeFrame();
    ASSERT_NE(impl, nullptr);
    EXPECT_EQ(impl->GetCaptionHeight(), GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(impl->GetFrameSize(), CSize(GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)));
    const CRect client = ClientOnScreen();
    EXPECT_EQ(client.left, kFrameRect.left + GetSystemMetrics(SM_CXFRAME));
    EXPECT_EQ(impl->GetShadow(Side::Left), nullptr);
    impl->UpdateShadows();
    EXPECT_EQ(impl->GetShadow(Side::Left), nullptr);
}

}

namespace {

// Stores "FlatWindowBorderSize" before its first read.
class FlatFrameBorderSetting : public FlatFrame {};

TEST_F(FlatFrameBorderSetting, TheBorderIsTheWholeScaleTimesTheSetting)
{
    const StoredSetting border(L"FlatWindowBorderSize", 3);
    ASSERT_TRUE(border.Written());
    const struct {
        double scale;
        int border;
    } cases[] = {{1.0, 3}, {1.5, 3}, {2.0, 6}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.scale);
        const InterfaceScale scale(test.scale);
        CFlatFrameImpl* impl = MakeFrame();
        ASSERT_NE(impl, nullptr);
        EXPECT_EQ(impl->GetFrameSize(), CSize(test.border, test.border));
        EXPECT_EQ(impl->GetCaptionHeight(), static_cast<int>(test.scale * 30) + test.border);
        EXPECT_EQ(ClientOnScreen().left, kFrameRect.left + test.border);
        DestroyFrame();
    }
}

}
