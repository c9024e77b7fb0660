#pragma once
// The scene of the widget tests: two owners on the headless screen, a plain window and a base
// view, each counting the background erasures it is sent; widgets whose state the test holds and
// whose clicks it counts; and a 32-bit target to paint them into.
#include "platform/window/PaintFunctions.h"
#include "settings/DynamicTextFonts.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/HeadlessScreen.h"
#include "tests/views/base/BaseViewStandIn.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "views/drawers/CWidget.h"
#include "views/drawers/CWidgetContainer.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

namespace widgettest {

// A window that counts the WM_ERASEBKGND it is sent.
template <class Window>
class ErasureCounting : public Window {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ERASEBKGND)
            ++erasures;
        return Window::WindowProc(message, wParam, lParam);
    }
    int erasures = 0;
};

using PlainOwner = ErasureCounting<CWnd>;
using ViewOwner = ErasureCounting<viewstest::BaseViewStandIn>;

// Whether the window waits for a repaint, and whether that repaint would erase its background;
// both are cleared.
template <class Window>
bool TakeRepaint(ErasureCounting<Window>& window, bool& erase)
{
    const int before = window.erasures;
    const bool asked = ::GetUpdateRect(window.GetSafeHwnd(), nullptr, TRUE) != FALSE;
    erase = window.erasures != before;
    ::ValidateRect(window.GetSafeHwnd(), nullptr);
    return asked;
}

// What one test widget answers and how often it was clicked and asked.
struct WidgetProbe {
    views::CWidget::STATE state;
    int clicks = 0;
    int asked = 0;
};

class WidgetScene : public ::testing::Test {
protected:
    static constexpr int kOwnerWidth = 200;
    static constexpr int kOwnerHeight = 120;

    WidgetScene() : m_screen(qvtest::UseHeadlessScreen())
    {
        EXPECT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), L"Widgets", WS_POPUP | WS_VISIBLE, 0, 0, kOwnerWidth,
                                   kOwnerHeight, nullptr, nullptr));
        EXPECT_TRUE(view.CreateEx(0, nullptr, L"Widget view", WS_POPUP | WS_VISIBLE, 0, 0, kOwnerWidth, kOwnerHeight,
                                  nullptr, nullptr));
        Settle(plain);
        Settle(view);
    }
    ~WidgetScene() override
    {
        view.DestroyWindow();
        plain.DestroyWindow();
        Profile::WriteString(L"Dynamic Text\\Font", L"LogFont", nullptr);
        Settings::ResetCache();
        qvtest::UseStandardHeadlessDisplay();
    }

    // A widget over `rect` answering the probe's state and counting its clicks and questions.
    std::unique_ptr<views::CWidget> MakeWidget(const char* name, const RECT& rect, WidgetProbe& probe)
    {
        auto widget = std::make_unique<views::CWidget>(name);
        widget->SetRect(rect);
        widget->SetStateFunction([&probe] {
            ++probe.asked;
            return probe.state;
        });
        widget->SetOnClick([&probe] { ++probe.clicks; });
        return widget;
    }
    WidgetProbe& NewProbe()
    {
        m_probes.emplace_back();
        return m_probes.back();
    }

    // The font the containers are made with from now on.
    static void UseTextFontHeight(LONG height)
    {
        LOGFONTW font{};
        ASSERT_TRUE(Settings::GetDynamicTextFont(&font));
        font.lfHeight = height;
        ASSERT_TRUE(Settings::SetDynamicTextFont(font));
    }

    PlainOwner plain;
    ViewOwner view;

private:
    template <class Window>
    static void Settle(ErasureCounting<Window>& window)
    {
        bool erase = false;
        TakeRepaint(window, erase);
    }

    std::shared_ptr<platform::DisplayHeadless> m_screen;
    std::deque<WidgetProbe> m_probes;
};

}
