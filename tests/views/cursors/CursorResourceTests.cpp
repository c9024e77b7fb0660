// Every cursor the views' action table names is in the English pack, with its hot spot, and
// the sheet of them all is kept as a picture beside the test program; the play button over a
// video and the views' texts are there too.
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/resources/StringTable.h"
#include "tests/TestProgramPaths.h"
#include "tests/views/cursors/CursorScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace cursortest;

// The views' cursors: those of the action table and of the drop and pane-drag cursors, each
// with the hot spot the English pack's resource script gives its picture.
struct ViewCursor {
    // Number of the cursor resource, handed to PackCursor and shown in the trace of a failing
    // check.
    int id;
    // Pixels from the left edge of the picture; a DWORD like ICONINFO's xHotspot, so the two
    // compare without a sign change.
    DWORD x;
    DWORD y;
};
// The order matters to the sheet below: entry k stands in column k % 12 and row k / 12. The 48
// entries fill four rows exactly, and a 49th would open a fifth.
constexpr ViewCursor kViewCursors[] = {
    {142, 16, 16}, {222, 13, 13}, {224, 16, 16}, {228, 16, 16}, {229, 16, 16}, {231, 6, 6}, {261, 6, 6},
    {342, 6, 6}, {352, 16, 16}, {480, 3, 29}, {772, 6, 6}, {776, 16, 16}, {781, 16, 16}, {782, 16, 16},
    {783, 16, 16}, {784, 16, 16}, {785, 16, 16}, {786, 16, 16}, {787, 16, 16}, {790, 6, 6}, {791, 6, 6},
    {792, 6, 6}, {793, 6, 6}, {794, 6, 6}, {795, 6, 6}, {834, 1, 1}, {835, 13, 13}, {972, 16, 16}, {973, 16, 16},
    {974, 16, 16}, {975, 16, 16}, {976, 16, 16}, {1136, 6, 6}, {1137, 6, 6}, {1259, 16, 16}, {1266, 16, 16},
    {1267, 7, 7}, {17768, 13, 13}, {17769, 16, 16}, {17770, 16, 16}, {17771, 16, 16}, {17772, 16, 16},
    {18024, 16, 16}, {18033, 6, 6}, {18034, 6, 6}, {18035, 6, 6}, {18036, 6, 6}, {33639, 1, 1},
};

// The table gives the expected values and GetIconInfo the loaded ones. A cursor that is missing
// ends the test, while a wrong hot spot lets the loop go on to the next entry.
TEST(ViewCursorResources, EveryCursorLoadsFromTheEnglishPackWithItsHotSpot)
{
    for (const ViewCursor& expected : kViewCursors) {
        SCOPED_TRACE(expected.id);
        // LoadCursorW returns a shared cursor, so the handle is not destroyed here.
        const HCURSOR cursor = PackCursor(expected.id);
        ASSERT_NE(cursor, nullptr);
        ICONINFO info{};
        // GetIconInfo makes new bitmaps for the caller, which are deleted at the end of each
        // round.
        ASSERT_TRUE(::GetIconInfo(cursor, &info));
        // fIcon is FALSE for a cursor; the hot spot has a meaning of its own only then.
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(info.xHotspot, expected.x);
        EXPECT_EQ(info.yHotspot, expected.y);
        // A monochrome cursor has no colour bitmap: its mask holds both halves of the picture.
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr)
            ::DeleteObject(info.hbmMask);
    }
}

TEST(ViewResources, ThePlayButtonIconComesAtEachSizeWithATransparentCornerAndAWhiteTriangle)
{
    for (const int side : {32, 48, 96}) {
        SCOPED_TRACE(side);
        // LR_SHARED leaves the handle to the system, so no DestroyIcon follows.
        const auto icon = static_cast<HICON>(
            ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(856), IMAGE_ICON, side, side, LR_SHARED));
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(icon, &info));
        BITMAP colour{};
        ASSERT_NE(::GetObjectW(info.hbmColor, sizeof colour, &colour), 0);
        EXPECT_EQ(colour.bmWidth, side);
        EXPECT_EQ(colour.bmHeight, side);
        // The buffer below takes one 32-bit value per pixel, so any other depth has to stop the
        // test here.
        ASSERT_EQ(colour.bmBitsPixel, 32);
        std::vector<std::uint32_t> bits(static_cast<std::size_t>(side) * side);
        // For side 32 this is 1024 pixels and 4096 bytes.
        const LONG bytes = static_cast<LONG>(bits.size() * sizeof(std::uint32_t));
        ASSERT_EQ(::GetBitmapBits(info.hbmColor, bytes, bits.data()), bytes);
        // Both probes lie in a corner or on the middle row, whichever way the rows run.
        const auto pixel = [&](int x, int y) { return bits[static_cast<std::size_t>(y) * side + x]; };
        // The top byte is alpha, and 0 is fully transparent.
        EXPECT_EQ(pixel(0, 0) >> 24, 0u);
        // The middle pixel: for side 32, index 16 * 32 + 16 = 528.
        const std::uint32_t triangle = pixel(side / 2, side / 2);
        EXPECT_GT(triangle >> 24, 0xE0u);
        // The low byte is the blue channel.
        EXPECT_GT(triangle & 0xFF, 0xE0u);
        ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
    }
}

// Only the presence of the two texts is checked, not their wording.
TEST(ViewResources, TheEmptyViewAndTheAnalysisRegionTextsAreInTheEnglishPack)
{
    for (const UINT id : {13026u, 19115u}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(LoadStringText(id).empty());
    }
}

TEST(ViewCursorResources, TheSheetOfAllCursorsOnDarkAndLightGroundsIsKept)
{
    // The headless screen has to be in place before the window is created, since the pixels and
    // the picture are read back from it.
    const auto display = qvtest::UseHeadlessScreen();
    // A 32-pixel cursor with a margin of 4 on each side.
    constexpr int kCell = 40;
    constexpr int kColumns = 12;
    // Rounds up so that a part-filled last row still gets its space: (48 + 11) / 12 = 4.
    constexpr int kRows = (std::size(kViewCursors) + kColumns - 1) / kColumns;
    CWnd sheet;
    // 480 x 320 pixels: the dark half above and the light half below, each 160 high.
    ASSERT_TRUE(sheet.CreateEx(0, AfxRegisterWndClass(0), L"Cursors", WS_POPUP | WS_VISIBLE, 0, 0, kColumns * kCell,
                               2 * kRows * kCell, nullptr, nullptr));
    const HDC dc = ::GetDC(sheet.m_hWnd);
    ASSERT_NE(dc, nullptr);
    const HBRUSH dark = ::CreateSolidBrush(RGB(50, 50, 50));
    const HBRUSH light = ::CreateSolidBrush(RGB(215, 215, 215));
    RECT upper{0, 0, kColumns * kCell, kRows * kCell};
    RECT lower{0, kRows * kCell, kColumns * kCell, 2 * kRows * kCell};
    ::FillRect(dc, &upper, dark);
    ::FillRect(dc, &lower, light);
    // Entry 13 falls in column 1 of row 1, so it is drawn at (44, 44) and again at (44, 204).
    for (std::size_t k = 0; k < std::size(kViewCursors); ++k) {
        const int x = static_cast<int>(k % kColumns) * kCell + 4;
        const int y = static_cast<int>(k / kColumns) * kCell + 4;
        const HCURSOR cursor = PackCursor(kViewCursors[k].id);
        EXPECT_TRUE(::DrawIconEx(dc, x, y, cursor, 32, 32, 0, nullptr, DI_NORMAL));
        EXPECT_TRUE(::DrawIconEx(dc, x, y + kRows * kCell, cursor, 32, 32, 0, nullptr, DI_NORMAL));
    }
    ::ReleaseDC(sheet.m_hWnd, dc);
    // Every cursor draws something of its own on the dark ground.
    for (std::size_t k = 0; k < std::size(kViewCursors); ++k) {
        SCOPED_TRACE(kViewCursors[k].id);
        const int x = static_cast<int>(k % kColumns) * kCell + 4;
        const int y = static_cast<int>(k / kColumns) * kCell + 4;
        // Pixels of the 32 x 32 square that no longer have the colour of the dark brush.
        int drawn = 0;
        for (int dy = 0; dy < 32; ++dy)
            for (int dx = 0; dx < 32; ++dx) {
                // Starts as a value that is no colour, to be filled in by the read.
                COLORREF shown = CLR_INVALID;
                ASSERT_TRUE(display->ReadWindowPixel(sheet.m_hWnd, POINT{x + dx, y + dy}, shown));
                drawn += shown != RGB(50, 50, 50) ? 1 : 0;
            }
        // More than 40 of the 1024 pixels must differ, so a blank picture or a few stray dots
        // fail.
        EXPECT_GT(drawn, 40);
    }
    ::DeleteObject(dark);
    ::DeleteObject(light);
    std::string error;
    EXPECT_TRUE(
        display->SaveWindowScreenshot(sheet.m_hWnd, qvtest::BesideThisProgram("views-cursors-sheet.png"), error))
        << error;
    // The window goes while the screen it was made on is still in use; the standard display comes
    // back after it.
    sheet.DestroyWindow();
    qvtest::UseStandardHeadlessDisplay();
}

}
