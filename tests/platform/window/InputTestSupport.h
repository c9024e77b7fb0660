#pragma once
// Frameless windows that record every message with its parameters, and input injected with
// explicit times, for the input, hook and tree tests. One thread at a time uses it.
#include "platform/window/HookFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace inputtest {

struct Seen {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// An answer of the test for a message; nothing leaves it to DefWindowProc.
using Answer = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A visible pop-up without a frame, of a class with or without double clicks.
    HWND Popup(RECT rect, DWORD exStyle = 0, HWND owner = nullptr, bool doubleClicks = false);
    HWND Child(HWND parent, RECT rect, DWORD style = 0);

    // Injects through the one entry point, at the given time.
    static bool Move(POINT point, DWORD time);
    static bool Press(POINT point, DWORD time, platform::MouseButton button = platform::MouseButton::Left);
    static bool Release(POINT point, DWORD time, platform::MouseButton button = platform::MouseButton::Left);
    static bool Key(UINT key, bool down, DWORD time, const wchar_t* characters = L"", bool repeat = false);
    // Dispatches everything waiting; translates key presses unless told not to.
    static void Pump(bool translate = true);

    // What one window received (WM_NCHITTEST left out), or every window.
    static std::vector<Seen> Of(HWND window);
    static std::vector<UINT> MessagesOf(HWND window);
    static std::vector<Seen> All();
    static void Forget();
    static void SetAnswer(Answer answer);

    std::vector<HWND> m_windows;
};

}
