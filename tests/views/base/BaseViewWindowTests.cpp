#include "tests/HeadlessScreen.h"
#include "tests/views/base/BaseViewStandIn.h"

#include <gtest/gtest.h>

namespace {

TEST(BaseViewWindowSmoke, MakesAndDestroysItsWindowOnTheHeadlessScreen)
{
    const auto screen = qvtest::UseHeadlessScreen();
    viewstest::BaseViewStandIn view;
    ASSERT_TRUE(view.CreateEx(0, nullptr, L"view", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr));
    EXPECT_TRUE(::IsWindow(view.m_hWnd));
    // The view clips its children and siblings.
    EXPECT_EQ(view.GetStyle() & (WS_CLIPCHILDREN | WS_CLIPSIBLINGS), DWORD{WS_CLIPCHILDREN | WS_CLIPSIBLINGS});
    std::int32_t width = 0;
    std::int32_t height = 0;
    view.GetClientSize(width, height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
    ::UpdateWindow(view.m_hWnd);
    // Copied while the window exists, so that the last check asks about this handle whatever the
    // view's member holds after DestroyWindow.
    const HWND window = view.m_hWnd;
    EXPECT_TRUE(view.DestroyWindow());
    EXPECT_FALSE(::IsWindow(window));
    qvtest::UseStandardHeadlessDisplay();
}

}
