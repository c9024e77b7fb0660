#pragma once
// The fixture of the skinned-control window tests: a headless screen, and a shown parent window
// that decides the colours of the controls inside it (a colour provider of its own, so that each
// test chooses its surface, background and text colours) and records what its controls tell it.
// Colours a test sets that no other test uses give renderer-cache keys of that test alone, so a
// style loaded from another test's resource module is never handed out.
#include "platform/controls/ControlClasses.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/ui/controls/ControlInput.h"
#include "tests/ui/controls/ControlPixels.h"
#include "ui/controls/CSkinnedControlColors.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace skintest {

// A rectangle's sides, for comparisons that print what differs.
using Sides = std::array<LONG, 4>;
inline Sides SidesOf(const RECT& rect)
{
    return Sides{rect.left, rect.top, rect.right, rect.bottom};
}

struct Command {
    WORD id;
    WORD code;
    HWND from;
};

class ColourParent : public CWnd, public CSkinnedControlColors {
public:
    explicit ColourParent(COLORREF background) { SetBackground(background); }

    void SetBackground(COLORREF colour)
    {
        m_backgroundColour = colour;
        m_background.Reset(CreateSolidBrush(colour));
    }
    COLORREF Background() const { return m_backgroundColour; }

    HBRUSH GetBackgroundBrush(CWnd*) override { return m_background.Get(); }
    COLORREF GetSurfaceColor(CWnd*, bool& alternativeAccent) override
    {
        alternativeAccent = false;
        return surface;
    }
    COLORREF GetFrameColor(CWnd*, int state) override { return state == 4 ? disabledText : enabledText; }
    bool IsDarkLook(CWnd*) override { return dark; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_COMMAND:
            if (lParam != 0)
                commands.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
            break;
        case WM_CTLCOLORSTATIC:
            if (ctlColorStatic)
                return ctlColorStatic(reinterpret_cast<HDC>(wParam));
            break;
        case WM_ERASEBKGND:
            if (erase)
                erase(reinterpret_cast<HDC>(wParam));
            else
                EraseWithBackground(reinterpret_cast<HDC>(wParam));
            return 1;
        case WM_LBUTTONDOWN:
            ++clicks;
            break;
        default:
            break;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    // Answered to the controls; kNoControlColor leaves the look's or the DC's colour.
    COLORREF surface = kNoControlColor;
    COLORREF enabledText = kNoControlColor;
    COLORREF disabledText = kNoControlColor;
    bool dark = false;
    // The answer to WM_CTLCOLORSTATIC when set, else the default.
    std::function<LRESULT(HDC)> ctlColorStatic;
    // Paints the parent's background when set; else the background colour fills it.
    std::function<void(HDC)> erase;
    std::vector<Command> commands;
    int clicks = 0;

private:
    void EraseWithBackground(HDC dc) const
    {
        RECT client{};
        ::GetClientRect(GetSafeHwnd(), &client);
        ::FillRect(dc, &client, m_background.Get());
    }

    COLORREF m_backgroundColour = 0;
    platform::GdiHandle<HBRUSH> m_background;
};

class SkinnedControlTest : public ::testing::Test {
protected:
    static constexpr int kParentLeft = 20;
    static constexpr int kParentTop = 20;

    void SetUp() override
    {
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
        platform::RegisterControlClasses();
        m_parent = std::make_unique<ColourParent>(RGB(255, 255, 255));
        ASSERT_TRUE(m_parent->CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, kParentLeft, kParentTop,
                                       400, 300, nullptr, nullptr));
        SetActiveWindow(m_parent->GetSafeHwnd());
    }
    void TearDown() override
    {
        if (m_parent && m_parent->GetSafeHwnd() != nullptr)
            m_parent->DestroyWindow();
        m_parent.reset();
        qvtest::DrainQueue();
        qvtest::UseStandardHeadlessDisplay();
    }

    // The shared parent replaced by `parent` (one that also records what it is sent), made at the
    // same place and activated; null when it cannot be made.
    template <class Parent>
    Parent* ReplaceParent(std::unique_ptr<Parent> parent)
    {
        m_parent->DestroyWindow();
        Parent* const replacement = parent.get();
        m_parent = std::move(parent);
        if (!m_parent->CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, kParentLeft, kParentTop, 400,
                                300, nullptr, nullptr))
            return nullptr;
        SetActiveWindow(m_parent->GetSafeHwnd());
        return replacement;
    }

    // A child of the parent with id 50; hidden ones are shown by the test.
    HWND Child(LPCWSTR className, DWORD style, const RECT& rect, LPCWSTR text = L"") const
    {
        const HWND child = CreateWindowExW(0, className, text, WS_CHILD | style, rect.left, rect.top,
                                           rect.right - rect.left, rect.bottom - rect.top, m_parent->GetSafeHwnd(),
                                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kChildId)), nullptr, nullptr);
        EXPECT_NE(child, nullptr);
        return child;
    }

    // Paints whatever waits to be painted.
    void Paint() const { UpdateWindow(m_parent->GetSafeHwnd()); }
    // Moves the pointer to a client point of `window`, as the host reports a move, and pumps.
    static void MoveTo(HWND window, POINT client)
    {
        uitest::MovePointerTo(window, client);
        qvtest::DrainQueue();
    }

    // The pixel of the parent's back buffer at a point of `window`'s client area, as drawn so far.
    COLORREF Pixel(HWND window, POINT client) const
    {
        return uitest::ClientPixel(m_parent->GetSafeHwnd(), window, client);
    }
    // Every pixel of `window`'s client area, row by row.
    std::vector<COLORREF> Pixels(HWND window) const { return uitest::ClientPixels(m_parent->GetSafeHwnd(), window); }
    // Saves the parent as a PNG beside the test program, for a look at what was drawn.
    void Save(const char* name) const
    {
        Paint();
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(m_parent->GetSafeHwnd(), qvtest::BesideThisProgram(name), error))
            << error;
    }

    static constexpr int kChildId = 50;
    std::shared_ptr<platform::DisplayHeadless> m_host;
    std::unique_ptr<ColourParent> m_parent;
};

}
