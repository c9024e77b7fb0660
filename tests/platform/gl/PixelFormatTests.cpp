/*
 * Pins down a table of three pixel formats, numbered from 1: which one a request picks, which ones
 * a window accepts, and which DCs have formats at all. The tests work on hidden windows, and each
 * DC from GetDC goes back through ReleaseDC. A refusal shows in the return value, mostly checked
 * together with GetLastError, so the last error is set to 0 first wherever a stale code could pass
 * for the expected one.
 */
#include "platform/gl/PixelFormat.h"

#include "platform/base/LastError.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "tests/platform/gl/GlTestSupport.h"

namespace {

using PixelFormat = gltest::GlTest;

}

TEST_F(PixelFormat, RequestsChooseTheFormatOfTheirSizes)
{
    const HWND window = Hidden(32, 32);
    const HDC dc = GetDC(window);
    struct Case {
        const char* what;
        PIXELFORMATDESCRIPTOR request;
        int color, alpha, depth, stencil;
        bool doubleBuffered;
    };
    // Valid except for nSize: 36 is less than the 40 bytes of a full descriptor, so only the size
    // can be the reason for a refusal.
    PIXELFORMATDESCRIPTOR shortRequest = gltest::ViewRequest(32);
    shortRequest.nSize = 36;
    const Case cases[] = {
        {"32-bit desktop", gltest::ViewRequest(32), 24, 8, 24, 8, true},
        {"16-bit desktop", gltest::ViewRequest(16), 16, 0, 16, 0, true},
        {"descriptor of 36 bytes", shortRequest, -1, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int format = ChoosePixelFormat(dc, &c.request);
        // A negative colour count marks a request that must be refused. Format 0 has nothing to
        // describe, so the other columns go unread.
        if (c.color < 0) {
            EXPECT_EQ(format, 0);
            EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
            continue;
        }
        ASSERT_NE(format, 0);
        PIXELFORMATDESCRIPTOR described{};
        // Success returns the highest format number, here 3, whichever format was asked for.
        EXPECT_EQ(DescribePixelFormat(dc, format, sizeof described, &described), 3);
        EXPECT_EQ(described.cColorBits, c.color);
        EXPECT_EQ(described.cAlphaBits, c.alpha);
        EXPECT_EQ(described.cDepthBits, c.depth);
        EXPECT_EQ(described.cStencilBits, c.stencil);
        EXPECT_EQ((described.dwFlags & PFD_DOUBLEBUFFER) != 0, c.doubleBuffered);
        EXPECT_NE(described.dwFlags & PFD_DRAW_TO_WINDOW, 0u);
        EXPECT_NE(described.dwFlags & PFD_SUPPORT_OPENGL, 0u);
    }
    // Without a buffer the call still answers with the count, which is how a caller learns the
    // range.
    EXPECT_EQ(DescribePixelFormat(dc, 1, 0, nullptr), 3);
    PIXELFORMATDESCRIPTOR described{};
    SetLastError(0);
    // 4 is the first number past the table.
    EXPECT_EQ(DescribePixelFormat(dc, 4, sizeof described, &described), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PIXEL_FORMAT);
    ReleaseDC(window, dc);
}

TEST_F(PixelFormat, AWindowKeepsItsFirstFormat)
{
    const HWND window = Hidden(32, 32);
    const HDC dc = GetDC(window);
    EXPECT_TRUE(SetPixelFormat(dc, 1, nullptr));
    // Setting the same number again succeeds; only a change to another one is refused.
    EXPECT_TRUE(SetPixelFormat(dc, 1, nullptr));
    SetLastError(0);
    EXPECT_FALSE(SetPixelFormat(dc, 2, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PIXEL_FORMAT);
    // Another DC of the same window sees the same format.
    const HDC again = GetDC(window);
    EXPECT_TRUE(SetPixelFormat(again, 1, nullptr));
    EXPECT_FALSE(SetPixelFormat(again, 2, nullptr));
    ReleaseDC(window, again);
    // The format for pbuffers alone is no window's.
    const HWND other = Hidden(32, 32);
    const HDC otherDc = GetDC(other);
    EXPECT_FALSE(SetPixelFormat(otherDc, 3, nullptr));
    EXPECT_TRUE(SetPixelFormat(otherDc, 2, nullptr));
    ReleaseDC(other, otherDc);
    ReleaseDC(window, dc);
}

TEST_F(PixelFormat, OnlyWindowDcsHaveWindowsAndFormats)
{
    const HWND window = Hidden(32, 32);
    const HDC dc = GetDC(window);
    EXPECT_EQ(WindowFromDC(dc), window);
    ReleaseDC(window, dc);
    // The released handle is used here only as a value that must no longer lead to the window.
    EXPECT_EQ(WindowFromDC(dc), nullptr);

    const HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_EQ(WindowFromDC(memory), nullptr);
    SetLastError(0);
    EXPECT_FALSE(SetPixelFormat(memory, 1, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    const PIXELFORMATDESCRIPTOR request = gltest::ViewRequest(32);
    EXPECT_EQ(ChoosePixelFormat(memory, &request), 0);
    EXPECT_EQ(ChoosePixelFormat(nullptr, &request), 0);
    DeleteDC(memory);
}
