#pragma once
// The scene of the shutter-tracker tests: a real image view of 512 x 512 client pixels at the
// screen's top-left corner showing pydicom's CT_small, with the measurements' view rows answering
// the view. Tracking is driven by messages posted to the thread's queue before the call; a script
// window lets the loop, when it dispatches the script's message, do something meanwhile (move the
// cursor, show another image), as a user or another part of the program would.
#include "measurements/manager/MeasurementViewServices.h"
#include "measurements/objects/CShutterRectTracker.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "tests/TestProgramPaths.h"
#include "tests/WindowClassOnce.h"
#include "tests/views/bridge/BridgeScene.h"
#include "views/neighbours/Measurements.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace shuttertrackertest {

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kGrey = RGB(128, 128, 128);
// The shutter the tests track and draw: with the rows' line the box is (99, 99, 301, 251), and
// the handles of 10 are the right middle at (291, 170, 301, 180) and the bottom-right corner at
// (291, 241, 301, 251).
inline constexpr RECT kShutter{100, 100, 300, 250};
using bridgetest::ImagePtr;

// The hatch pattern's set pixels (rows 0x11, 0x22, 0x44, 0x88 from the top, the leftmost pixel
// the highest bit) at device point (x, y).
inline bool IsHatchPixel(LONG x, LONG y)
{
    return (x + y) % 4 == 3;
}

// A window whose posted message runs the next of its actions, on the thread that dispatches it.
class ScriptWindow {
public:
    ScriptWindow()
    {
        const LPCWSTR name = qvtest::WindowClassOnce(L"QvShutterTrackerScript", &ScriptWindow::Procedure);
        m_window = ::CreateWindowExW(0, name, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        s_current = this;
    }
    ~ScriptWindow()
    {
        s_current = nullptr;
        if (m_window != nullptr)
            ::DestroyWindow(m_window);
    }
    ScriptWindow(const ScriptWindow&) = delete;
    ScriptWindow& operator=(const ScriptWindow&) = delete;

    // Posts one step: the action runs when the loop dispatches it, after what was posted before.
    void Post(std::function<void()> action)
    {
        m_actions.push_back(std::move(action));
        ::PostMessageW(m_window, kRunMessage, 0, 0);
    }
    int Ran() const { return m_ran; }

private:
    static constexpr UINT kRunMessage = WM_USER + 17;
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == kRunMessage && s_current != nullptr && s_current->m_ran < int(s_current->m_actions.size()))
            s_current->m_actions[std::size_t(s_current->m_ran++)]();
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    static inline ScriptWindow* s_current = nullptr;
    HWND m_window = nullptr;
    std::vector<std::function<void()>> m_actions;
    int m_ran = 0;
};

class ShutterTrackerScene : public bridgetest::BridgeScene {
protected:
    void SetUp() override
    {
        image = ImportFile("CT_small.dcm");
        ASSERT_TRUE(image);
        view = Show(image);
        ASSERT_NE(view, nullptr);
        display = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
        ASSERT_TRUE(display);
        view->UpdateWindow();
        DrainQueue();
        PlaceCursor(POINT{256, 256});
    }
    void TearDown() override
    {
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
        DrainQueue();
        platform::ResetInputState();
    }

    // The mouse and key messages and the script's steps still queued are taken away undelivered
    // (paints and timers are the view's own, and a paint stays queued while the view is invalid).
    static void DrainQueue()
    {
        const UINT ranges[][2] = {{WM_KEYFIRST, WM_KEYLAST}, {WM_MOUSEFIRST, WM_MOUSELAST}, {WM_USER, 0x7FFF}};
        MSG message{};
        for (const auto& range : ranges)
            while (::PeekMessageW(&message, nullptr, range[0], range[1], PM_REMOVE) != FALSE) {
            }
    }

    POINT ScreenOf(POINT client) const
    {
        POINT screen = client;
        ::ClientToScreen(view->GetSafeHwnd(), &screen);
        return screen;
    }
    void PlaceCursor(POINT client) const
    {
        const POINT screen = ScreenOf(client);
        ::SetCursorPos(screen.x, screen.y);
    }
    void PostMouse(UINT message, POINT client) const
    {
        ::PostMessageW(
            view->GetSafeHwnd(), message, 0,
            static_cast<LPARAM>((static_cast<DWORD>(static_cast<WORD>(client.y)) << 16) | static_cast<WORD>(client.x)));
    }
    void PostMove(POINT client) const { PostMouse(WM_MOUSEMOVE, client); }
    void PostRelease(POINT client) const { PostMouse(WM_LBUTTONUP, client); }
    void PostKey(UINT key) const { ::PostMessageW(view->GetSafeHwnd(), WM_KEYDOWN, key, 0); }

    // A tracker of the view as the view's rows make it (handle size 10, minimum 5 x 5).
    // A tracker of the rows whose rectangle is `rect`, normalised: the rows are given the shutter
    // that lies inside the tracker's line.
    std::unique_ptr<CShutterRectTracker> MakeTracker(const RECT& rect)
    {
        CRect shutter(rect);
        shutter.NormalizeRect();
        shutter.DeflateRect(1, 1);
        return std::unique_ptr<CShutterRectTracker>(services.CreateShutterTracker(*view, shutter));
    }

    // The view's pixel at a client point, as the headless display holds the top-level window.
    COLORREF Pixel(POINT client) const
    {
        POINT at = ScreenOf(client);
        ::ScreenToClient(host->window.GetSafeHwnd(), &at);
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(display->ReadWindowPixel(host->window.GetSafeHwnd(), at, colour));
        return colour;
    }
    void SaveScreenshot(const std::string& name) const
    {
        std::string error;
        EXPECT_TRUE(
            display->SaveWindowScreenshot(host->window.GetSafeHwnd(), qvtest::BesideThisProgram(name.c_str()), error))
            << error;
    }

    // The client point of normalised image point (u, v) on the view.
    POINT ClientOfImage(double u, double v) const
    {
        const zolib::Point2 shown = view->NormalizedToView(zolib::Point2{u, v}, 0);
        return POINT{static_cast<LONG>(std::lround(shown.x)), static_cast<LONG>(std::lround(shown.y))};
    }

    ImagePtr image;
    CImageView* view = nullptr;
    std::shared_ptr<platform::DisplayHeadless> display;
    measurements::MeasurementViewServices services;
    app::ServiceOverride<views::MeasurementServices> servicesOverride = views::OverrideMeasurementServices(services);
};

}
