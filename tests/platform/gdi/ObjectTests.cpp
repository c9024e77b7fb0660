/*
 * Checks GDI objects through the calls that make, describe, draw and free them: bitmaps, icons and
 * cursors, stock objects, system colours, device capabilities and the object count. The drawing
 * tests build an image from known bits, draw it into a MemorySurface and probe pixels on both
 * sides of its edges. Small helpers read a bitmap's description, copy out its rows and make DIB
 * sections of a chosen depth. A bitmap has to be selected into a memory DC before it can be
 * blitted, and is taken out again before it is deleted. The screen format and the object count
 * outlive a single object, so their tests note the starting value and end by checking against it
 * or restoring it.
 */
#include "GdiTestSupport.h"
#include "platform/base/LastError.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/SystemCursors.h"
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using gditest::kBlack;
using gditest::kWhite;

// GetObjectW returns the number of bytes it filled in, and BITMAP takes 32 with 64-bit pointers.
// The check is an EXPECT because ASSERT macros cannot be used in a function that returns a value.
// The zero initialisation gives callers defined fields if the call writes nothing.
BITMAP DescriptionOf(HGDIOBJ bitmap)
{
    BITMAP description{};
    EXPECT_EQ(GetObjectW(bitmap, sizeof description, &description), 32);
    return description;
}

// Sizes the buffer from the bitmap's own row width, padding included. A 16 x 32 monochrome bitmap
// has 2 bytes a row, so 64 bytes come back.
std::vector<BYTE> BitsOf(HBITMAP bitmap)
{
    const BITMAP description = DescriptionOf(bitmap);
    std::vector<BYTE> bits(static_cast<std::size_t>(description.bmWidthBytes * description.bmHeight));
    EXPECT_EQ(GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data()), static_cast<LONG>(bits.size()));
    return bits;
}

// A DIB section of the depth, rows bottom-up unless told, with a grey-ramp colour table for
// 4 and 8 bits.
HBITMAP MakeSection(int width, int height, int depth, void** bits, bool topDown = false)
{
    // BITMAPINFO has room for a single colour entry; this variant holds the table that up to 8
    // bits need.
    BITMAPINFO256 info{};
    // A negative height in the header is how a DIB says that its first row in memory is the top
    // one.
    info.bmiHeader = platform::DibInfo(width, topDown ? -height : height, static_cast<WORD>(depth)).bmiHeader;
    const int entries = depth <= 8 ? 1 << depth : 0;
    for (int i = 0; i < entries; ++i) {
        // Spreads the entries evenly from black to white: with 4 bits, entry 1 is 255 / 15 = 17
        // and entry 15 is 255; with 8 bits, the level equals the index. The divisor is at least 1,
        // since even 1 bit has two entries.
        const auto level = static_cast<BYTE>(i * 255 / (entries - 1));
        info.bmiColors[i] = RGBQUAD{level, level, level, 0};
    }
    // The memory returned through bits belongs to the section, so it must not be used after the
    // bitmap is deleted.
    return CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, bits, nullptr, 0);
}

}

TEST(Bitmaps, BitsWrittenIntoADibSectionAreWhatBitBltCopies)
{
    // Each case stores the same 2 x 2 picture in a different layout, so one set of pixel checks
    // serves them all.
    struct Case {
        const char* what;
        int depth;
        bool topDown;
        // Writes the 2 x 2 pixels white, black / black, white (top row first) into the bits.
        void (*write)(BYTE* bits);
    };
    const Case cases[] = {
        {"32 bits top-down", 32, true,
         [](BYTE* bits) {
             const std::uint32_t pixels[] = {0xFFFFFF, 0, 0, 0xFFFFFF};
             std::memcpy(bits, pixels, sizeof pixels);
         }},
        {"24 bits bottom-up, rows padded to 4 bytes", 24, false,
         [](BYTE* bits) {
             // Two pixels take 6 bytes and are padded to 8, so the two rows fill 16 bytes and the
             // top row starts at byte 8.
             std::memset(bits, 0, 16);
             std::memset(bits + 3, 0xFF, 3);   // bottom row: black, white
             std::memset(bits + 8, 0xFF, 3);   // top row: white, black
         }},
        {"8 bits bottom-up with a colour table", 8, false,
         [](BYTE* bits) {
             // The bytes are indices into the grey ramp, 0 for black and 255 for white. Each row
             // holds two of them and two bytes of padding, bottom row first.
             const BYTE rows[] = {0, 255, 0, 0, 255, 0, 0, 0};
             std::memcpy(bits, rows, sizeof rows);
         }},
        {"4 bits top-down, the left pixel in the high half", 4, true,
         [](BYTE* bits) {
             // One byte holds both pixels of a row: 0xF0 is index 15, white, on the left and index
             // 0, black, on the right. Three padding bytes follow.
             const BYTE rows[] = {0xF0, 0, 0, 0, 0x0F, 0, 0, 0};
             std::memcpy(bits, rows, sizeof rows);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        void* bits = nullptr;
        const HBITMAP section = MakeSection(2, 2, c.depth, &bits, c.topDown);
        ASSERT_NE(section, nullptr);
        const BITMAP description = DescriptionOf(section);
        EXPECT_EQ(description.bmBits, bits);
        EXPECT_EQ(description.bmBitsPixel, c.depth);
        // DIB rows are rounded up to whole 32-bit units. At 24 bits, (48 + 31) / 32 = 2 units, so
        // 8 bytes; at 4 bits, (8 + 31) / 32 = 1 unit, so 4 bytes.
        EXPECT_EQ(description.bmWidthBytes, 4 * ((2 * c.depth + 31) / 32));
        const HDC memory = CreateCompatibleDC(nullptr);
        const HGDIOBJ previous = SelectObject(memory, section);
        // The pixels are written after the section went into the DC, so the blit has to read the
        // live memory and not a copy taken at selection.
        c.write(static_cast<BYTE*>(bits));
        EXPECT_TRUE(GdiFlush());
        // The surface is one pixel larger each way and has a colour of its own, so the corner at
        // (0, 0) shows whether the blit kept to its offset.
        gditest::MemorySurface surface(3, 3, RGB(9, 9, 9));
        EXPECT_TRUE(BitBlt(surface.Dc(), 1, 1, 2, 2, memory, 0, 0, SRCCOPY));
        EXPECT_EQ(surface.At(1, 1), kWhite);
        EXPECT_EQ(surface.At(2, 1), kBlack);
        EXPECT_EQ(surface.At(1, 2), kBlack);
        EXPECT_EQ(surface.At(2, 2), kWhite);
        EXPECT_EQ(surface.At(0, 0), RGB(9, 9, 9));

        // Drawing goes back into the bits in their own format: the top-left pixel turned black.
        const RECT first{0, 0, 1, 1};
        FillRect(memory, &first, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EXPECT_TRUE(BitBlt(surface.Dc(), 0, 0, 2, 2, memory, 0, 0, SRCCOPY));
        EXPECT_EQ(surface.At(0, 0), kBlack);
        EXPECT_EQ(surface.At(1, 1), kWhite);
        // The DC gives up the section first, as a bitmap still selected into a DC is not to be
        // deleted.
        SelectObject(memory, previous);
        DeleteDC(memory);
        EXPECT_TRUE(DeleteObject(section));
    }
}

TEST(Bitmaps, MonochromeBitmapsBlitInTheDestinationsColours)
{
    // 1 bits are white: in colour they take the background colour, 0 bits the text colour.
    const BYTE rows[4] = {0x80, 0, 0x40, 0};   // (0, 0) and (1, 1) set; rows of two bytes
    // The highest bit of a byte is the leftmost pixel: 0x80 sets column 0 and 0x40 sets column 1.
    const HBITMAP mask = CreateBitmap(2, 2, 1, 1, rows);
    EXPECT_EQ(DescriptionOf(mask).bmWidthBytes, 2);
    EXPECT_EQ(BitsOf(mask), (std::vector<BYTE>{0x80, 0x00, 0x40, 0x00}));
    const HDC memory = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(memory, mask);
    gditest::MemorySurface surface(2, 2);
    // The colours are set on the DC being drawn to. The memory DC that holds the mask keeps its
    // defaults, so taking them from the wrong side would fail the checks.
    SetTextColor(surface.Dc(), RGB(255, 0, 0));
    SetBkColor(surface.Dc(), RGB(0, 0, 255));
    BitBlt(surface.Dc(), 0, 0, 2, 2, memory, 0, 0, SRCCOPY);
    EXPECT_EQ(surface.At(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(surface.At(1, 0), RGB(255, 0, 0));
    EXPECT_EQ(surface.At(1, 1), RGB(0, 0, 255));
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(mask);
}

TEST(Icons, PartsComeBackThroughGetIconInfo)
{
    // A monochrome cursor: the AND mask above the XOR mask, 16 x 16 each.
    std::vector<WORD> masks(32);
    // Each WORD is one row of 16 pixels. The upper half shifts a band of eight ones, 0x00FF to
    // 0x7F80, and the lower half counts up from 0x1234, so swapped halves or misplaced rows would
    // show.
    for (int y = 0; y < 16; ++y) {
        masks[static_cast<std::size_t>(y)] = static_cast<WORD>(0x00FF << (y % 8));
        masks[static_cast<std::size_t>(16 + y)] = static_cast<WORD>(0x1234 + y);
    }
    const HBITMAP doubleMask = CreateBitmap(16, 32, 1, 1, masks.data());
    // Read before the bitmap is deleted, to compare with what the cursor returns later.
    const std::vector<BYTE> maskBits = BitsOf(doubleMask);
    // FALSE makes it a cursor, so the hot spot 3, 4 counts. With no colour bitmap, the mask has to
    // carry both halves.
    ICONINFO cursorInfo{FALSE, 3, 4, doubleMask, nullptr};
    const HCURSOR cursor = CreateIconIndirect(&cursorInfo);
    ASSERT_NE(cursor, nullptr);
    DeleteObject(doubleMask);   // the cursor keeps its own copy

    ICONINFO read{};
    ASSERT_TRUE(GetIconInfo(cursor, &read));
    EXPECT_FALSE(read.fIcon);
    EXPECT_EQ(read.xHotspot, 3u);
    EXPECT_EQ(read.yHotspot, 4u);
    EXPECT_EQ(read.hbmColor, nullptr);
    const BITMAP maskDescription = DescriptionOf(read.hbmMask);
    EXPECT_EQ(maskDescription.bmWidth, 16);
    EXPECT_EQ(maskDescription.bmHeight, 32);
    EXPECT_EQ(maskDescription.bmBitsPixel, 1);
    EXPECT_EQ(BitsOf(read.hbmMask), maskBits);
    // GetIconInfo hands out new bitmaps that the caller has to delete, whatever happens to the
    // cursor.
    DeleteObject(read.hbmMask);
    EXPECT_TRUE(DestroyCursor(cursor));
    // The handle is dead after the first call, so destroying it again fails.
    EXPECT_FALSE(DestroyCursor(cursor));

    // A 32-bit colour icon with alpha.
    void* bits = nullptr;
    const HBITMAP color = MakeSection(4, 4, 32, &bits, true);
    // Each pixel gets its own alpha and colour. The last is 0xF00F1E2D: alpha 15 * 16 = 0xF0 and
    // colour 15 * 0x010203 = 0x0F1E2D, so the colour never reaches the alpha byte.
    for (std::uint32_t i = 0; i < 16; ++i)
        static_cast<std::uint32_t*>(bits)[i] = (i * 16u) << 24 | i * 0x010203u;
    const HBITMAP mask = CreateBitmap(4, 4, 1, 1, nullptr);
    // An icon's hot spot is its centre, whatever the description says.
    ICONINFO iconInfo{TRUE, 3, 1, mask, color};
    const HICON icon = CreateIconIndirect(&iconInfo);
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(GetIconInfo(icon, &read));
    EXPECT_TRUE(read.fIcon);
    // Half of 4 in both directions; the 3 and 1 passed in are dropped.
    EXPECT_EQ(read.xHotspot, 2u);
    EXPECT_EQ(read.yHotspot, 2u);
    const BITMAP colorDescription = DescriptionOf(read.hbmColor);
    EXPECT_EQ(colorDescription.bmBitsPixel, 32);
    EXPECT_EQ(colorDescription.bmPlanes, 1);
    const std::vector<BYTE> colorBits = BitsOf(read.hbmColor);
    ASSERT_EQ(colorBits.size(), 64u);
    // The section was made top-down, so its memory has the row order that GetBitmapBits delivers
    // and the bytes can be compared directly.
    EXPECT_EQ(std::memcmp(colorBits.data(), bits, 64), 0);
    // Four rows of two bytes, with no pixel masked out.
    EXPECT_EQ(BitsOf(read.hbmMask), std::vector<BYTE>(8, 0));
    DeleteObject(read.hbmMask);
    DeleteObject(read.hbmColor);
    DeleteObject(color);
    DeleteObject(mask);
    // Icons are not drawing objects.
    EXPECT_FALSE(DeleteObject(icon));
    EXPECT_EQ(GetObjectType(icon), 0u);
    // The refused DeleteObject must have left the icon alive, or this would fail.
    EXPECT_TRUE(DestroyIcon(icon));
}

TEST(Icons, DrawIconExInksTheImageThroughItsMaskAtAnySize)
{
    // 2 x 2: red, green / blue, and a masked-out pixel that leaves the destination.
    void* bits = nullptr;
    const HBITMAP color = MakeSection(2, 2, 32, &bits, true);
    // The top byte of each pixel is 0, so there is no alpha to go by and the mask decides what
    // shows.
    const std::uint32_t pixels[] = {0xFF0000, 0x00FF00, 0x0000FF, 0};
    std::memcpy(bits, pixels, sizeof pixels);
    // 0x40 in the second row sets the bit of pixel (1, 1), the one to be left out.
    const BYTE maskRows[] = {0x00, 0, 0x40, 0};
    const HBITMAP mask = CreateBitmap(2, 2, 1, 1, maskRows);
    ICONINFO info{TRUE, 0, 0, mask, color};
    const HICON icon = CreateIconIndirect(&info);
    // The icon is drawn after its source bitmaps are gone, so it must hold copies of them.
    DeleteObject(color);
    DeleteObject(mask);

    struct Case {
        const char* what;
        int size;       // 0: native
        int quadrant;   // side of one source pixel once drawn
    };
    // A size of 0 draws the 2 x 2 image as it is, so a source pixel stays one pixel wide. At 96,
    // each becomes 96 / 2 = 48 wide.
    const Case cases[] = {{"native size", 0, 1}, {"96 x 96", 96, 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gditest::MemorySurface surface(100, 100, RGB(50, 60, 70));
        ASSERT_TRUE(DrawIconEx(surface.Dc(), 1, 1, icon, c.size, c.size, 0, nullptr, DI_NORMAL));
        // The image starts at (1, 1). With q = 48, red covers 1 to 48, green starts at x = 49 and
        // blue at y = 49. (96, 96) is the last pixel of the masked quadrant, and (97, 1) is just
        // past the right edge.
        const int q = c.quadrant;
        EXPECT_EQ(surface.At(1, 1), RGB(255, 0, 0));
        EXPECT_EQ(surface.At(q, q), RGB(255, 0, 0));
        EXPECT_EQ(surface.At(1 + q, 1), RGB(0, 255, 0));
        EXPECT_EQ(surface.At(1, 1 + q), RGB(0, 0, 255));
        EXPECT_EQ(surface.At(2 * q, 2 * q), RGB(50, 60, 70));
        EXPECT_EQ(surface.At(1 + 2 * q, 1), RGB(50, 60, 70));
        EXPECT_EQ(surface.At(0, 0), RGB(50, 60, 70));
    }
    DestroyIcon(icon);
}

TEST(Icons, TheSystemCursorsAreSharedMonochromeCursors)
{
    const LPCWSTR identifiers[] = {IDC_ARROW, IDC_WAIT, IDC_SIZENS, IDC_SIZEWE, IDC_SIZEALL, IDC_SIZENESW, IDC_SIZENWSE, IDC_NO,
                                    IDC_HAND};
    std::vector<HCURSOR> seen;
    for (const LPCWSTR identifier : identifiers) {
        // The identifiers are small integers in pointer form, so they are traced as numbers;
        // reading them as strings would follow a bad pointer.
        SCOPED_TRACE(reinterpret_cast<std::uintptr_t>(identifier));
        const HCURSOR cursor = platform::GetSystemCursor(identifier);
        ASSERT_NE(cursor, nullptr);
        // Asking twice gives the same handle, while the search below makes sure that no two
        // identifiers share one.
        EXPECT_EQ(platform::GetSystemCursor(identifier), cursor);
        EXPECT_EQ(std::find(seen.begin(), seen.end(), cursor), seen.end());
        seen.push_back(cursor);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(info.hbmColor, nullptr);
        // Twice 32: the AND mask with the XOR mask below it.
        EXPECT_EQ(DescriptionOf(info.hbmMask).bmHeight, 64);
        // Drawn on grey, each shows black outline and white inside, and its hot spot lies on it.
        gditest::MemorySurface surface(32, 32, RGB(128, 128, 128));
        DrawIconEx(surface.Dc(), 0, 0, cursor, 0, 0, 0, nullptr, DI_NORMAL);
        EXPECT_GT(surface.Count(kBlack), 20);
        EXPECT_GT(surface.Count(kWhite), 20);
        EXPECT_NE(surface.At(static_cast<int>(info.xHotspot), static_cast<int>(info.yHotspot)), RGB(128, 128, 128));
        DeleteObject(info.hbmMask);
        // A shared cursor refuses to be destroyed, so its handle stays good for later callers.
        EXPECT_FALSE(DestroyCursor(cursor));
    }
    // An identifier without a cursor of its own gives null, not a substitute.
    EXPECT_EQ(platform::GetSystemCursor(reinterpret_cast<LPCWSTR>(32513)), nullptr);
}

TEST(Icons, TheHandCursorPointsWithItsHotSpotAtTheFingerTip)
{
    const HCURSOR hand = platform::GetSystemCursor(IDC_HAND);
    ASSERT_NE(hand, nullptr);
    EXPECT_NE(hand, platform::GetSystemCursor(IDC_ARROW));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(hand, &info));
    // Just the hot spot is needed here, and its fields stay readable once the mask is gone.
    DeleteObject(info.hbmMask);
    EXPECT_EQ(info.xHotspot, 11u);
    EXPECT_EQ(info.yHotspot, 0u);
    const COLORREF grey = RGB(128, 128, 128);
    gditest::MemorySurface surface(32, 32, grey);
    DrawIconEx(surface.Dc(), 0, 0, hand, 0, 0, 0, nullptr, DI_NORMAL);
    std::string error;
    // The picture is saved before the probes run, so it is there to look at when one of them
    // fails.
    EXPECT_TRUE(platform::WritePng(surface.Bitmap(), qvtest::BesideThisProgram("hand-cursor.png"), platform::PngAlpha::Opaque, error)) << error;
    struct Probe {
        const char* where;
        POINT at;
        COLORREF colour;
    };
    // Points inside the hand expect black or white, and points beside it expect the grey
    // background, so a shape that is shifted or too wide fails as well as one with holes.
    const Probe probes[] = {
        {"the tip, the hot spot's pixel", {11, 0}, kBlack},
        {"beside the tip", {10, 0}, grey},
        {"inside the raised finger", {11, 6}, kWhite},
        {"left of the raised finger", {5, 6}, grey},
        {"above the folded fingers", {17, 6}, grey},
        {"the gap between the raised and the next finger", {14, 15}, kBlack},
        {"inside the next finger", {16, 15}, kWhite},
        {"inside the palm", {18, 25}, kWhite},
        {"inside the thumb", {5, 19}, kWhite},
        {"below the wrist", {18, 31}, grey},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.where);
        EXPECT_EQ(surface.At(probe.at.x, probe.at.y), probe.colour);
    }
}

TEST(StockObjects, SurviveDeleteObject)
{
    const int indices[] = {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, HOLLOW_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN,
                           DEFAULT_GUI_FONT};
    for (const int index : indices) {
        SCOPED_TRACE(index);
        const HGDIOBJ object = GetStockObject(index);
        ASSERT_NE(object, nullptr);
        // Deleting a stock object reports success but does nothing: the handle keeps its type and
        // is handed out again.
        EXPECT_TRUE(DeleteObject(object));
        EXPECT_NE(GetObjectType(object), 0u);
        EXPECT_EQ(GetStockObject(index), object);
    }
    EXPECT_EQ(GetStockObject(NULL_BRUSH), GetStockObject(HOLLOW_BRUSH));
    EXPECT_EQ(GetStockObject(3), nullptr);

    LOGFONTW font{};
    // LOGFONTW is 92 bytes: five 4-byte fields, eight single bytes and a face name of 32 two-byte
    // characters.
    ASSERT_EQ(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font), 92);
    // A negative height asks for the height of the characters themselves, without the leading
    // inside the cell.
    EXPECT_EQ(font.lfHeight, -11);
    EXPECT_EQ(std::u16string(font.lfFaceName), u"MS Shell Dlg");

    const HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    EXPECT_TRUE(DeleteObject(face));
    gditest::MemorySurface surface(2, 2);
    const RECT all{0, 0, 2, 2};
    // Painting with the brush after DeleteObject shows that system colour brushes survive it just
    // as stock objects do.
    EXPECT_TRUE(FillRect(surface.Dc(), &all, face));
    EXPECT_EQ(surface.At(1, 1), 0xF0F0F0u);
    // A class brush given as a colour index + 1 paints that colour.
    EXPECT_TRUE(FillRect(surface.Dc(), &all, reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1)));
    // The + 1 keeps colour index 0 from looking like a null brush handle.
    EXPECT_EQ(surface.At(0, 0), GetSysColor(COLOR_HIGHLIGHT));
}

TEST(SystemColors, AreAStandardDesktopsAndHaveBrushes)
{
    const int indices[] = {COLOR_BTNFACE, COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT, COLOR_GRAYTEXT,
                           COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_APPWORKSPACE, COLOR_MENU,
                           COLOR_ACTIVECAPTION, COLOR_INACTIVECAPTION, COLOR_CAPTIONTEXT,
                           COLOR_INACTIVECAPTIONTEXT, COLOR_BTNTEXT, COLOR_HIGHLIGHTTEXT, COLOR_3DDKSHADOW,
                           COLOR_3DLIGHT};
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0xF0F0F0u);
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHTTEXT), 0xFFFFFFu);
    // The four lines of a raised edge, lightest to darkest.
    EXPECT_GT(GetSysColor(COLOR_3DHIGHLIGHT) & 0xFF, GetSysColor(COLOR_3DLIGHT) & 0xFF);
    // The low byte of a COLORREF is red, so the shades are ranked by that channel. Two equal
    // shades would fail too.
    EXPECT_GT(GetSysColor(COLOR_3DLIGHT) & 0xFF, GetSysColor(COLOR_3DSHADOW) & 0xFF);
    EXPECT_GT(GetSysColor(COLOR_3DSHADOW) & 0xFF, GetSysColor(COLOR_3DDKSHADOW) & 0xFF);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0xFFFFFFu);
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), 0u);
    for (const int index : indices) {
        SCOPED_TRACE(index);
        const HBRUSH brush = GetSysColorBrush(index);
        ASSERT_NE(brush, nullptr);
        // The brush is kept per colour, so repeated calls return one handle and callers have
        // nothing to delete.
        EXPECT_EQ(GetSysColorBrush(index), brush);
        LOGBRUSH description{};
        ASSERT_EQ(GetObjectW(brush, sizeof description, &description), static_cast<int>(sizeof description));
        EXPECT_EQ(description.lbColor, GetSysColor(index));
    }
}

TEST(ScreenFormat, GetDeviceCapsFollowsIt)
{
    // The format is shared by whatever reads it later, so it is put back below. The checks in
    // between are EXPECTs, which do not leave the test early and skip that step.
    const platform::ScreenFormat saved = platform::GetScreenFormat();
    const HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    platform::ScreenFormat reduced = saved;
    reduced.bitsPerPixel = 16;
    reduced.width = 1024;
    reduced.height = 768;
    platform::SetScreenFormat(reduced);
    // The DC was made before the change, so its capabilities are looked up at each call and not
    // fixed at creation.
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 16);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1024);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 768);
    platform::SetScreenFormat(saved);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    // A null DC gives 0 and does not stand for the screen.
    EXPECT_EQ(GetDeviceCaps(nullptr, BITSPIXEL), 0);
    DeleteDC(dc);
}

TEST(GdiObjectCount, FollowsTheObjectsMadeAndDeletedAndCountsNothingElse)
{
    // Fetched before the baseline is taken, so that making it on first use cannot shift the count.
    const HGDIOBJ stock = GetStockObject(BLACK_BRUSH);
    // The first DC makes the stock objects a DC starts with, which stay.
    EXPECT_TRUE(DeleteDC(CreateCompatibleDC(nullptr)));
    const DWORD start = GetGuiResources(nullptr, GR_GDIOBJECTS);
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), start + 1);
    // A memory DC counts, with the one-pixel bitmap it starts with.
    const HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    // The check asks for more than the brush alone and leaves open how many objects a DC brings
    // with it.
    EXPECT_GT(GetGuiResources(nullptr, GR_GDIOBJECTS), start + 1);
    // Deleting gives every one back; a stock object stays when deleted.
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(stock));
    // An exact match: a leaked bitmap of the DC would leave the count higher, and a stock object
    // really deleted would leave it lower.
    EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), start);
    EXPECT_EQ(GetGuiResources(nullptr, GR_USEROBJECTS), 0u);
}
