#include "platform/gl/GlContext.h"

#include "platform/base/LastError.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gl/GlState.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/platform/gl/GlTestSupport.h"

#include <GL/glew.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <cstdint>

namespace {

using WindowDrawable = gltest::GlTest;

constexpr std::array<int, 4> kRedBgra{0, 0, 255, 255};
constexpr std::array<int, 4> kBlueBgra{255, 0, 0, 255};

// Blue, with a red triangle over the centre (its corners stay blue).
void DrawTriangle()
{
    glViewport(0, 0, 64, 48);
    glClearColor(0.0F, 0.0F, 1.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1.0F, 0.0F, 0.0F);
    glBegin(GL_TRIANGLES);
    glVertex2f(-0.5F, -0.5F);
    glVertex2f(0.5F, -0.5F);
    glVertex2f(0.0F, 0.6F);
    glEnd();
}

// A paint of the window as a view does it: make current on the paint DC, draw, swap, release.
void PaintWithGl(HWND window, HGLRC context)
{
    InvalidateRect(window, nullptr, FALSE);
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window, &paint);
    ASSERT_NE(dc, nullptr);
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    DrawTriangle();
    EXPECT_TRUE(SwapBuffers(dc));
    // What SwapBuffers read is still there to read.
    EXPECT_EQ(gltest::ReadBgra(32, 24), kRedBgra);
    EXPECT_EQ(gltest::ReadBgra(0, 0), kBlueBgra);
    EXPECT_EQ(gltest::ReadBgra(32, 36), kRedBgra);
    EXPECT_EQ(gltest::ReadBgra(32, 11), kBlueBgra);
    EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EndPaint(window, &paint);
}

// Writes the headless screen as the PNG `name` where QV_SCREENSHOT_DIR points, for a look at what
// was drawn; nothing without it.
void SaveScreenWhenAsked(const platform::DisplayHeadless& host, const char* name)
{
    const char* folder = std::getenv("QV_SCREENSHOT_DIR");
    if (folder == nullptr)
        return;
    std::string error;
    EXPECT_TRUE(host.SaveScreenshot(std::filesystem::path(folder) / name, error)) << error;
}

}

TEST_F(WindowDrawable, SwapCopiesTheDrawableIntoTheVisiblePartOfTheWindow)
{
    const HWND top = TopLevel(200, 150);
    const HWND view = Child(top, 20, 10, 64, 48);
    // A sibling over the view's right part, from the view's x = 40 on.
    GreenChild(top, 60, 10, 40, 48);
    const HGLRC context = ContextOn(view);
    DrawTriangle();
    EXPECT_EQ(gltest::ReadBgra(32, 24), kRedBgra);
    EXPECT_EQ(gltest::ReadBgra(0, 0), kBlueBgra);
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));

    PaintWithGl(view, context);
    SaveScreenWhenAsked(*m_host, "gl-view-with-sibling.png");
    // The view's centre (GL row 24 of 48 is the DIB's row 23), its top left corner, the
    // sibling's part, and the parent around them.
    EXPECT_EQ(Screen(20 + 32, 10 + 23), RGB(255, 0, 0));
    EXPECT_EQ(Screen(20, 10), RGB(0, 0, 255));
    // Near the apex (GL row 36) and just below the base (GL row 11): the picture is upright.
    EXPECT_EQ(Screen(20 + 32, 10 + 47 - 36), RGB(255, 0, 0));
    EXPECT_EQ(Screen(20 + 32, 10 + 47 - 11), RGB(0, 0, 255));
    EXPECT_EQ(Screen(20 + 45, 10 + 23), RGB(0, 255, 0));
    EXPECT_EQ(Screen(19, 10), RGB(255, 255, 255));
    EXPECT_EQ(Screen(20, 10 + 48), RGB(255, 255, 255));
}

TEST_F(WindowDrawable, AHiddenWindowDrawsButShowsNothing)
{
    const HWND top = TopLevel(200, 150);
    const HWND view = Child(top, 20, 10, 64, 48, 0);
    const HGLRC context = ContextOn(view);
    DrawTriangle();
    EXPECT_TRUE(SwapBuffers(m_dcs.back()));
    EXPECT_EQ(gltest::ReadBgra(32, 24), kRedBgra);
    EXPECT_EQ(Screen(20 + 32, 10 + 23), RGB(255, 255, 255));
    EXPECT_EQ(Screen(20, 10), RGB(255, 255, 255));
    EXPECT_NE(context, nullptr);
}

TEST_F(WindowDrawable, TheDrawableFollowsTheClientSizeAtTheNextMakeCurrent)
{
    const HWND view = Hidden(64, 48);
    const HGLRC context = ContextOn(view);
    ASSERT_TRUE(SetWindowPos(view, nullptr, 0, 0, 128, 96, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    ASSERT_TRUE(wglMakeCurrent(m_dcs.back(), context));
    glClearColor(0.0F, 1.0F, 0.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(gltest::ReadBgra(127, 95), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(platform::gl::CountWindowDrawables(), 1u);
}

TEST_F(WindowDrawable, SwapNeedsTheDrawableCurrentOnTheCallingThread)
{
    const HWND view = Hidden(16, 16);
    const HGLRC context = ContextOn(view);
    const HDC dc = m_dcs.back();
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    SetLastError(0);
    EXPECT_FALSE(SwapBuffers(dc));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    EXPECT_TRUE(SwapBuffers(dc));
}

// A view that nothing covers is read straight into the window's surface, in bands of rows: a
// view taller than one band, in three colours from top to bottom, must come out upright, every
// band in its place, and with the pixels' top bytes clear as every other copy leaves them.
TEST_F(WindowDrawable, AWhollyVisibleViewIsCopiedUprightBandByBand)
{
    constexpr int kWidth = 70;
    constexpr int kHeight = 150;
    const HWND top = TopLevel(200, 200);
    const HWND view = Child(top, 20, 10, kWidth, kHeight);
    const HGLRC context = ContextOn(view);
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));

    InvalidateRect(view, nullptr, FALSE);
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(view, &paint);
    ASSERT_NE(dc, nullptr);
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.0F, 0.0F, 1.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, kHeight - 50, kWidth, 50);   // the top 50 rows red
    glClearColor(1.0F, 0.0F, 0.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 0, kWidth, 10);   // the bottom 10 rows green
    glClearColor(0.0F, 1.0F, 0.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    EXPECT_TRUE(SwapBuffers(dc));
    EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EndPaint(view, &paint);
    SaveScreenWhenAsked(*m_host, "gl-view-in-bands.png");

    const struct {
        int row;
        COLORREF color;
    } rows[] = {{0, RGB(255, 0, 0)},   {49, RGB(255, 0, 0)},  {50, RGB(0, 0, 255)}, {63, RGB(0, 0, 255)},
                {64, RGB(0, 0, 255)},  {139, RGB(0, 0, 255)}, {140, RGB(0, 255, 0)}, {149, RGB(0, 255, 0)}};
    for (const auto& probe : rows) {
        SCOPED_TRACE(probe.row);
        EXPECT_EQ(Screen(20, 10 + probe.row), probe.color);
        EXPECT_EQ(Screen(20 + kWidth - 1, 10 + probe.row), probe.color);
    }
    EXPECT_EQ(Screen(19, 10), RGB(255, 255, 255));
    EXPECT_EQ(Screen(20 + kWidth, 10), RGB(255, 255, 255));
    EXPECT_EQ(Screen(20, 10 + kHeight), RGB(255, 255, 255));

    // The window's pixels as a 32-bit copy of them holds them.
    const HDC windowDc = GetDC(view);
    ASSERT_NE(windowDc, nullptr);
    const HDC memory = CreateCompatibleDC(windowDc);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HBITMAP copy = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(copy, nullptr);
    const HGDIOBJ old = SelectObject(memory, copy);
    ASSERT_TRUE(BitBlt(memory, 0, 0, kWidth, kHeight, windowDc, 0, 0, SRCCOPY));
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    EXPECT_EQ(pixels[0], 0x00FF0000u);
    EXPECT_EQ(pixels[static_cast<std::size_t>(100) * kWidth + 5], 0x000000FFu);
    EXPECT_EQ(pixels[static_cast<std::size_t>(kHeight - 1) * kWidth + kWidth - 1], 0x0000FF00u);
    SelectObject(memory, old);
    DeleteObject(copy);
    DeleteDC(memory);
    ReleaseDC(view, windowDc);
}
