// Every cursor the views' action table names is in the English pack, with its hot spot inside
// the picture, and the sheet of them all is kept as a picture beside the test program; the play
// button over a video and the views' texts are there too.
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

// The numbers of the views' cursors: the action table's, and those of the drop and pane-drag
// cursors.
constexpr int kViewCursors[] = {142,  222,   224,   228,   229,   231,   261,   342,   352,   480,   772,   776,
                                781,  782,   783,   784,   785,   786,   787,   790,   791,   792,   793,   794,
                                795,  834,   835,   972,   973,   974,   975,   976,   1136,  1137,  1259,  1266,
                                1267, 17768, 17769, 17770, 17771, 17772, 18024, 18033, 18034, 18035, 18036, 33639};

TEST(ViewCursorResources, EveryCursorLoadsFromTheEnglishPackWithItsHotSpotInside)
{
    for (const int id : kViewCursors) {
        SCOPED_TRACE(id);
        const HCURSOR cursor = PackCursor(id);
        ASSERT_NE(cursor, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(cursor, &info));
        EXPECT_FALSE(info.fIcon);
        EXPECT_GE(info.xHotspot, 0u);
        EXPECT_LT(info.xHotspot, 32u);
        EXPECT_GE(info.yHotspot, 0u);
        EXPECT_LT(info.yHotspot, 32u);
        if (info.hbmColor != nullptr)
            (void)::DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr)
            (void)::DeleteObject(info.hbmMask);
    }
}

TEST(ViewResources, ThePlayButtonIconComesAtEachSizeWithATransparentCornerAndAWhiteTriangle)
{
    for (const int side : {32, 48, 96}) {
        SCOPED_TRACE(side);
        const auto icon = static_cast<HICON>(
            ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(856), IMAGE_ICON, side, side, LR_SHARED));
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(icon, &info));
        BITMAP colour{};
        ASSERT_NE(::GetObjectW(info.hbmColor, sizeof colour, &colour), 0);
        EXPECT_EQ(colour.bmWidth, side);
        EXPECT_EQ(colour.bmHeight, side);
        ASSERT_EQ(colour.bmBitsPixel, 32);
        std::vector<std::uint32_t> bits(static_cast<std::size_t>(side) * side);
        const LONG bytes = static_cast<LONG>(bits.size() * sizeof(std::uint32_t));
        ASSERT_EQ(::GetBitmapBits(info.hbmColor, bytes, bits.data()), bytes);
        // Both probes lie in a corner or on the middle row, whichever way the rows run.
        const auto pixel = [&](int x, int y) { return bits[static_cast<std::size_t>(y) * side + x]; };
        EXPECT_EQ(pixel(0, 0) >> 24, 0u);
        const std::uint32_t triangle = pixel(side / 2, side / 2);
        EXPECT_GT(triangle >> 24, 0xE0u);
        EXPECT_GT(triangle & 0xFF, 0xE0u);
        (void)::DeleteObject(info.hbmColor);
        (void)::DeleteObject(info.hbmMask);
    }
}

TEST(ViewResources, TheEmptyViewAndTheAnalysisRegionTextsAreInTheEnglishPack)
{
    for (const UINT id : {13026u, 19115u}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(LoadStringText(id).empty());
    }
}

TEST(ViewCursorResources, TheSheetOfAllCursorsOnDarkAndLightGroundsIsKept)
{
    const auto display = qvtest::UseHeadlessScreen();
    constexpr int kCell = 40;
    constexpr int kColumns = 12;
    constexpr int kRows = (std::size(kViewCursors) + kColumns - 1) / kColumns;
    CWnd sheet;
    ASSERT_TRUE(sheet.CreateEx(0, AfxRegisterWndClass(0), L"Cursors", WS_POPUP | WS_VISIBLE, 0, 0, kColumns * kCell,
                               2 * kRows * kCell, nullptr, nullptr));
    const HDC dc = ::GetDC(sheet.m_hWnd);
    ASSERT_NE(dc, nullptr);
    const HBRUSH dark = ::CreateSolidBrush(RGB(50, 50, 50));
    const HBRUSH light = ::CreateSolidBrush(RGB(215, 215, 215));
    RECT upper{0, 0, kColumns * kCell, kRows * kCell};
    RECT lower{0, kRows * kCell, kColumns * kCell, 2 * kRows * kCell};
    (void)::FillRect(dc, &upper, dark);
    (void)::FillRect(dc, &lower, light);
    for (std::size_t k = 0; k < std::size(kViewCursors); ++k) {
        const int x = static_cast<int>(k % kColumns) * kCell + 4;
        const int y = static_cast<int>(k / kColumns) * kCell + 4;
        const HCURSOR cursor = PackCursor(kViewCursors[k]);
        EXPECT_TRUE(::DrawIconEx(dc, x, y, cursor, 32, 32, 0, nullptr, DI_NORMAL));
        EXPECT_TRUE(::DrawIconEx(dc, x, y + kRows * kCell, cursor, 32, 32, 0, nullptr, DI_NORMAL));
    }
    (void)::ReleaseDC(sheet.m_hWnd, dc);
    // Every cursor draws something of its own on the dark ground.
    for (std::size_t k = 0; k < std::size(kViewCursors); ++k) {
        SCOPED_TRACE(kViewCursors[k]);
        const int x = static_cast<int>(k % kColumns) * kCell + 4;
        const int y = static_cast<int>(k / kColumns) * kCell + 4;
        int drawn = 0;
        for (int dy = 0; dy < 32; ++dy)
            for (int dx = 0; dx < 32; ++dx) {
                COLORREF shown = CLR_INVALID;
                ASSERT_TRUE(display->ReadWindowPixel(sheet.m_hWnd, POINT{x + dx, y + dy}, shown));
                drawn += shown != RGB(50, 50, 50) ? 1 : 0;
            }
        EXPECT_GT(drawn, 40);
    }
    (void)::DeleteObject(dark);
    (void)::DeleteObject(light);
    std::string error;
    EXPECT_TRUE(
        display->SaveWindowScreenshot(sheet.m_hWnd, qvtest::BesideThisProgram("views-cursors-sheet.png"), error))
        << error;
    (void)sheet.DestroyWindow();
    qvtest::UseStandardHeadlessDisplay();
}

}
