#pragma once
// Windows with pixel formats on the headless host, for the GL tests.
#include "platform/display/DisplayHeadless.h"
#include "platform/gl/GlContext.h"
#include "platform/gl/PixelFormat.h"
#include "platform/window/WindowFunctions.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace gltest {

// The request of a view on a desktop of that depth: 32 bits ask for 24 colour, 8 alpha, 24 depth
// and 8 stencil bits, any other depth for 16 colour and 16 depth bits.
PIXELFORMATDESCRIPTOR ViewRequest(int desktopBits);

// A screen of 400 x 300 whose windows are torn down after each test.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A shown pop-up at the screen's origin, white, clipping its children.
    HWND TopLevel(int width, int height);
    // A child with no background of its own; shown unless told.
    HWND Child(HWND parent, int x, int y, int width, int height, DWORD extraStyle = WS_VISIBLE);
    // A green child, painted at once.
    HWND GreenChild(HWND parent, int x, int y, int width, int height);
    // A hidden top-level window of the tests' own class.
    HWND Hidden(int width, int height, LPCWSTR title = L"");

    // GetDC of the window, given format `format` and a context made current on it.
    HGLRC ContextOn(HWND window, int format = 1);

    COLORREF Screen(int x, int y) const;

    std::shared_ptr<platform::DisplayHeadless> m_host;
    std::vector<HWND> m_windows;
    std::vector<HDC> m_dcs;   // with their windows, released at the end
    std::vector<HWND> m_dcWindows;
    std::vector<HGLRC> m_contexts;
};

// The BGRA bytes at (x, y) of the current drawable, read back with glReadPixels.
std::array<int, 4> ReadBgra(int x, int y);

void Pump();

}
