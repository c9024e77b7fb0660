/*
 * Gives each test of a derived fixture a window of its own, sized by the arguments the fixture
 * passes to the constructor. googletest runs SetUp before the test body and TearDown after it. The
 * headless screen has to be in use before the window is created, and the window is destroyed
 * before the standard display comes back.
 */
#pragma once
// A plain top-level window of the headless screen, of a size the test gives, for the back-ends
// to draw for; its update region starts empty.
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/HeadlessScreen.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <memory>

namespace rendererstest {

inline LRESULT PlainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(window, message, wParam, lParam);
}

class PlainWindowScene : public ::testing::Test {
protected:
    PlainWindowScene(int width, int height) : m_width(width), m_height(height) {}
    void SetUp() override
    {
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
        const LPCWSTR className = qvtest::WindowClassOnce(L"RenderersTestWindow", &PlainWindowProcedure);
        m_window = ::CreateWindowExW(0, className, L"", WS_POPUP | WS_VISIBLE, 0, 0, m_width, m_height, nullptr,
                                     nullptr, nullptr, nullptr);
        ASSERT_NE(m_window, nullptr);
        ::ValidateRect(m_window, nullptr);
    }
    void TearDown() override
    {
        // googletest calls TearDown even when an assertion in SetUp failed, so there may be no
        // window to destroy.
        if (m_window != nullptr)
            ::DestroyWindow(m_window);
        qvtest::UseStandardHeadlessDisplay();
    }

    int m_width;
    int m_height;
    std::shared_ptr<platform::DisplayHeadless> m_host;
    HWND m_window = nullptr;
};

}
