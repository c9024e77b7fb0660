// Drawing on memory DCs, probed at pixels whose values were worked out by hand.
#include "GdiTestSupport.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using gditest::kBlack;
using gditest::kRed;
using gditest::kWhite;
// The fill colour of the shape tests, unlike both the black of the outlines and the white of
// untouched pixels, so a probe can tell the three apart.
constexpr COLORREF kGrey = RGB(128, 128, 128);

// Palette entry i of the test frames: distinct in every channel.
COLORREF Entry(int i)
{
    // Entry 7, for instance, is (75, 130, 21). The frames fill all 256 entries, so the casts wrap
    // the larger ones into a byte: entry 26 gets red 265 - 256 = 9. The probes look only at
    // entries 0 to 7, which don't wrap.
    return RGB(static_cast<BYTE>(10 * i + 5), static_cast<BYTE>(200 - 10 * i), static_cast<BYTE>(3 * i));
}

// An 8-bit frame with a 256-entry colour table, its rows stored top-down or bottom-up.
struct Frame8 {
    // The header with room for the full colour table; `bits` holds the pixel rows separately, as
    // StretchDIBits takes them.
    BITMAPINFO256 info{};
    std::vector<BYTE> bits;

    // Takes `indices` with the top row first whatever the storage order, so the same picture can
    // be drawn from both layouts and must give the same probes. It needs at least width * height
    // indices.
    Frame8(int width, int height, const std::vector<BYTE>& indices, bool topDown,
           const std::function<COLORREF(int)>& palette = Entry)
    {
        // A negative height in the header is what marks a DIB as top-down.
        info.bmiHeader = platform::DibInfo(width, topDown ? -height : height, 8).bmiHeader;
        for (int i = 0; i < 256; ++i) {
            const COLORREF color = palette(i);
            // RGBQUAD stores blue first while a COLORREF has red in its low byte, so the channels
            // are moved one by one.
            info.bmiColors[i] = RGBQUAD{GetBValue(color), GetGValue(color), GetRValue(color), 0};
        }
        // DIB rows start on four-byte boundaries: a width of 3 gives (3 + 3) / 4 * 4 = 4 bytes, a
        // width of 5 gives 8. The padding bytes stay 0.
        const int stride = (width + 3) / 4 * 4;
        bits.assign(static_cast<std::size_t>(stride * height), 0);
        for (int y = 0; y < height; ++y) {
            // In a bottom-up frame of height 2, picture row 0 goes to stored row 1 and row 1 to
            // stored row 0.
            const int stored = topDown ? y : height - 1 - y;
            for (int x = 0; x < width; ++x)
                bits[static_cast<std::size_t>(stored * stride + x)] = indices[static_cast<std::size_t>(y * width + x)];
        }
    }
    // BITMAPINFO declares a single colour, but the API reads as many entries as the header calls
    // for. The cast hands over the header with the whole table behind it.
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(&info); }
    int Draw(HDC dc, int x, int y, int width, int height, int sx, int sy, int sw, int sh, DWORD rop = SRCCOPY) const
    {
        // Destination and source rectangles are independent, so the caller picks scaling by their
        // sizes and mirroring by a negative size. The frame may be a temporary, since it lives
        // until the full expression with this call ends.
        return StretchDIBits(dc, x, y, width, height, sx, sy, sw, sh, bits.data(), Info(), DIB_RGB_COLORS, rop);
    }
};

// The 4 x 2 frame of indices 0..7, row by row.
const std::vector<BYTE> kEight{0, 1, 2, 3, 4, 5, 6, 7};

using gditest::Probe;

// One drawing and what it must leave behind: `draw` runs on a surface of width x height, then each
// probe is compared with the pixel at its position.
struct Case {
    const char* what;
    int width;
    int height;
    std::function<void(HDC)> draw;
    std::vector<Probe> probes;
};

// Turns a frame of indices 0 and 255 into a two-colour picture: 255 shows `masked`, every other
// index black.
COLORREF MaskPalette(int i, COLORREF masked)
{
    return i == 255 ? masked : kBlack;
}

// Leaves both objects selected and drops the previous ones, so the brush must outlive its use in
// the DC. The shared grey brush does, being deleted only after the last case.
void SelectBrushAndPen(HDC dc, HBRUSH brush, HGDIOBJ pen)
{
    SelectObject(dc, brush);
    SelectObject(dc, pen);
}

// An 8 x 8 monochrome checkerboard whose bit at (0, 0) is 0 (the text colour).
HBRUSH CheckerboardBrush()
{
    // Each row is one 16-bit word, of which the first byte in memory holds the eight pixels,
    // leftmost in the high bit. Both bytes of a word are equal, so byte order doesn't matter. 0x55
    // is 01010101, so even rows start with 0, and 0xAA starts odd rows with 1.
    const WORD rows[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    const HBITMAP checker = CreateBitmap(8, 8, 1, 1, rows);
    // A monochrome pattern paints its 0 bits in the DC's text colour and its 1 bits in the
    // background colour, black and white by default. The brush keeps its own copy of the pattern,
    // so the bitmap can be deleted at once.
    const HBRUSH brush = CreatePatternBrush(checker);
    DeleteObject(checker);
    return brush;
}

// A one-pixel source DC over a 32-bit DIB section holding `pixel` as stored (premultiplied
// BGRA), for AlphaBlend.
struct OnePixelSource {
    gditest::MemorySurface surface{1, 1};
    // The alpha is in the top byte: 0x80000000 is black at alpha 128.
    explicit OnePixelSource(std::uint32_t pixel) { surface.Bits()[0] = pixel; }
};

}

TEST(PixelProbes, DrawingMatchesValuesWorkedByHand)
{
    // Shared by the cases that capture it, so it is deleted only after the loop. The black brush
    // is a stock object and needs no deletion.
    const HBRUSH grey = CreateSolidBrush(kGrey);
    const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // Probes that expect white outside the drawn area check that nothing spilled over, and rely on
    // a new surface starting out white.
    const std::vector<Case> cases = {
        {"8-bit frame top-down at 1:1", 8, 4,
         [](HDC dc) { Frame8(4, 2, kEight, true).Draw(dc, 1, 1, 4, 2, 0, 0, 4, 2); },
         {{1, 1, Entry(0)}, {4, 1, Entry(3)}, {1, 2, Entry(4)}, {4, 2, Entry(7)}, {0, 0, kWhite}, {5, 1, kWhite}, {1, 3, kWhite}}},
        {"8-bit frame bottom-up at 1:1", 8, 4,
         [](HDC dc) { Frame8(4, 2, kEight, false).Draw(dc, 1, 1, 4, 2, 0, 0, 4, 2); },
         {{1, 1, Entry(0)}, {4, 1, Entry(3)}, {1, 2, Entry(4)}, {4, 2, Entry(7)}, {0, 0, kWhite}, {5, 1, kWhite}}},
        {"8-bit frame top-down at x2", 10, 6,
         [](HDC dc) { Frame8(4, 2, kEight, true).Draw(dc, 1, 1, 8, 4, 0, 0, 4, 2); },
         {{1, 1, Entry(0)}, {2, 2, Entry(0)}, {3, 1, Entry(1)}, {8, 4, Entry(7)}, {7, 3, Entry(7)}, {2, 3, Entry(4)},
          {9, 1, kWhite}, {1, 5, kWhite}}},
        {"8-bit frame bottom-up at x2", 10, 6,
         [](HDC dc) { Frame8(4, 2, kEight, false).Draw(dc, 1, 1, 8, 4, 0, 0, 4, 2); },
         {{1, 1, Entry(0)}, {3, 1, Entry(1)}, {8, 4, Entry(7)}, {2, 3, Entry(4)}}},
        {"8-bit frame top-down at x0.5 keeps every other pixel", 4, 4,
         [](HDC dc) {
             // This mode drops the skipped rows and columns, so columns 0 and 2 of row 0 survive.
             // The default mode would AND the dropped pixels into the kept ones and mix the
             // colours.
             SetStretchBltMode(dc, COLORONCOLOR);
             Frame8(4, 2, kEight, true).Draw(dc, 0, 0, 2, 1, 0, 0, 4, 2);
         },
         {{0, 0, Entry(0)}, {1, 0, Entry(2)}, {2, 0, kWhite}, {0, 1, kWhite}}},
        {"8-bit frame bottom-up at x0.5", 4, 4,
         [](HDC dc) {
             // The kept row must again be the picture's top one, although it is stored second
             // here.
             SetStretchBltMode(dc, COLORONCOLOR);
             Frame8(4, 2, kEight, false).Draw(dc, 0, 0, 2, 1, 0, 0, 4, 2);
         },
         {{0, 0, Entry(0)}, {1, 0, Entry(2)}, {2, 0, kWhite}}},
        {"24-bit frame bottom-up at 1:1 and mirrored vertically", 4, 6,
         [](HDC dc) {
             // Stored bottom row first, each row padded to 8 bytes: (blue, green, red) triples.
             const BYTE bits[] = {0x30, 0x20, 0x10, 0x60, 0x50, 0x40, 0, 0,    // bottom: 102030, 405060
                                  0x90, 0x80, 0x70, 0xC0, 0xB0, 0xA0, 0, 0};   // top: 708090, A0B0C0
             // The positive height makes the frame bottom-up, matching the order of the rows
             // above.
             const BITMAPINFO info = platform::DibInfo(2, 2, 24);
             StretchDIBits(dc, 0, 0, 2, 2, 0, 0, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY);
             // The negative height runs upwards from row 4, covering rows 3 and 4 and leaving rows
             // 2 and 5 alone. The picture comes out flipped, its bottom row at 3 and its top row
             // at 4.
             StretchDIBits(dc, 0, 4, 2, -2, 0, 0, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY);
         },
         {{0, 0, RGB(0x70, 0x80, 0x90)}, {1, 0, RGB(0xA0, 0xB0, 0xC0)}, {0, 1, RGB(0x10, 0x20, 0x30)},
          {1, 1, RGB(0x40, 0x50, 0x60)}, {0, 2, kWhite}, {0, 3, RGB(0x10, 0x20, 0x30)}, {0, 4, RGB(0x70, 0x80, 0x90)},
          {0, 5, kWhite}}},
        {"a shrunk mask loses a lone pixel with COLORONCOLOR", 4, 4,
         [](HDC dc) {
             std::vector<BYTE> mask(16, 0);
             // The lone pixel is at column 3, row 1. Halving maps columns 2 to 3 and rows 0 to 1
             // to destination (1, 0), where only column 2 of row 0 is kept, so the pixel vanishes.
             mask[1 * 4 + 3] = 255;
             SetStretchBltMode(dc, COLORONCOLOR);
             Frame8(4, 4, mask, true, [](int i) { return MaskPalette(i, kWhite); }).Draw(dc, 0, 0, 2, 2, 0, 0, 4, 4);
         },
         {{0, 0, kBlack}, {1, 0, kBlack}, {0, 1, kBlack}, {1, 1, kBlack}}},
        {"a shrunk mask keeps a lone pixel with WHITEONBLACK", 4, 4,
         [](HDC dc) {
             std::vector<BYTE> mask(16, 0);
             mask[1 * 4 + 3] = 255;
             // This mode ORs the dropped pixels into the kept one, so a single white pixel in a 2
             // x 2 block turns the whole result white, here at (1, 0).
             SetStretchBltMode(dc, WHITEONBLACK);
             Frame8(4, 4, mask, true, [](int i) { return MaskPalette(i, kWhite); }).Draw(dc, 0, 0, 2, 2, 0, 0, 4, 4);
         },
         {{0, 0, kBlack}, {1, 0, kWhite}, {0, 1, kBlack}, {1, 1, kBlack}}},
        {"the mask pair keeps unmasked pixels and paints masked ones exactly", 3, 1,
         [](HDC dc) {
             // The destination is a mid colour whose bits both operations would disturb.
             const RECT all{0, 0, 3, 1};
             const HBRUSH mid = CreateSolidBrush(RGB(0x5A, 0xA5, 0x3C));
             FillRect(dc, &all, mid);
             DeleteObject(mid);
             const std::vector<BYTE> mask{0, 255, 0};
             // The first step computes destination AND NOT source: white clears the masked pixel
             // to 0 and black leaves its neighbours as they are.
             Frame8(3, 1, mask, false, [](int i) { return MaskPalette(i, kWhite); }).Draw(dc, 0, 0, 3, 1, 0, 0, 3, 1, DSna);
             // ORing the colour in gives it exactly only because the pixel is now 0; without the
             // first step red would be 0x5A | 0x12 = 0x5A instead of 0x12. Black changes nothing
             // elsewhere.
             Frame8(3, 1, mask, false, [](int i) { return MaskPalette(i, RGB(0x12, 0x34, 0x56)); })
                 .Draw(dc, 0, 0, 3, 1, 0, 0, 3, 1, SRCPAINT);
         },
         {{0, 0, RGB(0x5A, 0xA5, 0x3C)}, {1, 0, RGB(0x12, 0x34, 0x56)}, {2, 0, RGB(0x5A, 0xA5, 0x3C)}}},
        {"a negative width moved one pixel left covers the positive one's pixels, mirrored", 6, 1,
         [](HDC dc) { Frame8(4, 1, {0, 1, 2, 3}, true).Draw(dc, 1 + 4 - 1, 0, -4, 1, 0, 0, 4, 1); },
         {{0, 0, kWhite}, {1, 0, Entry(3)}, {2, 0, Entry(2)}, {4, 0, Entry(0)}, {5, 0, kWhite}}},
        {"the shutter (image XOR (image AND ellipse)) leaves the ellipse untouched", 21, 21,
         [black](HDC dc) {
             const HRGN image = CreateRectRgn(0, 0, 21, 21);
             const HRGN ellipse = CreateEllipticRgn(0, 0, 21, 21);
             // CombineRgn needs an existing region as its destination; the empty shape given here
             // is replaced.
             const HRGN shutter = CreateRectRgn(0, 0, 0, 0);
             // The destination may also be one of the sources, so the ellipse is clipped to the
             // image in place.
             CombineRgn(ellipse, image, ellipse, RGN_AND);
             // As the ellipse now lies wholly inside the image, XOR amounts to the image minus the
             // ellipse, which is the four corners.
             CombineRgn(shutter, image, ellipse, RGN_XOR);
             FillRgn(dc, shutter, black);
             for (HRGN r : {image, ellipse, shutter})
                 DeleteObject(r);
         },
         {{10, 10, kWhite}, {10, 0, kWhite}, {0, 10, kWhite}, {20, 10, kWhite}, {10, 20, kWhite},
          {0, 0, kBlack}, {20, 20, kBlack}, {2, 2, kBlack}, {20, 0, kBlack}}},
        {"a line excludes its end point", 8, 8,
         [](HDC dc) {
             MoveToEx(dc, 1, 1, nullptr);
             LineTo(dc, 5, 1);
             // Starts where the previous LineTo ended, so it paints the corner (5, 1) that the
             // first line left out. Only the very last point, (5, 6), stays white.
             LineTo(dc, 5, 6);
         },
         {{1, 1, kBlack}, {4, 1, kBlack}, {5, 1, kBlack}, {5, 5, kBlack}, {5, 6, kWhite}, {0, 1, kWhite}, {6, 1, kWhite}}},
        {"Polyline draws every segment but the last point", 8, 8,
         [](HDC dc) {
             const POINT points[] = {{0, 0}, {3, 3}, {6, 3}};
             // Each inner point is painted as the start of the next segment, so (3, 3) is black
             // and only (6, 3) is missing.
             Polyline(dc, points, 3);
         },
         {{0, 0, kBlack}, {1, 1, kBlack}, {2, 2, kBlack}, {3, 3, kBlack}, {5, 3, kBlack}, {6, 3, kWhite}}},
        {"Rectangle outlines its box with the right and bottom edges exclusive", 8, 7,
         [grey](HDC dc) {
             SelectBrushAndPen(dc, grey, GetStockObject(BLACK_PEN));
             // The outline runs along columns 1 and 5 and rows 1 and 4; the brush fills columns 2
             // to 4 of rows 2 and 3.
             Rectangle(dc, 1, 1, 6, 5);
         },
         {{1, 1, kBlack}, {5, 1, kBlack}, {1, 4, kBlack}, {5, 4, kBlack}, {3, 1, kBlack}, {2, 2, kGrey}, {4, 3, kGrey},
          {6, 1, kWhite}, {1, 5, kWhite}, {0, 0, kWhite}}},
        {"Rectangle with the null pen fills one pixel less", 8, 7,
         [grey](HDC dc) {
             SelectBrushAndPen(dc, grey, GetStockObject(NULL_PEN));
             // With no outline to draw, the fill covers columns 1 to 4 and rows 1 to 3, so the
             // column and row where the pen would have drawn the right and bottom edges stay
             // white.
             Rectangle(dc, 1, 1, 6, 5);
         },
         {{1, 1, kGrey}, {4, 3, kGrey}, {5, 1, kWhite}, {1, 4, kWhite}, {5, 4, kWhite}}},
        {"Ellipse with a hollow brush outlines without filling", 12, 12,
         [](HDC dc) {
             SelectBrushAndPen(dc, static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH)), GetStockObject(BLACK_PEN));
             // The box ends before 11, so the outline touches columns and rows 0 and 10, with its
             // centre at (5, 5).
             Ellipse(dc, 0, 0, 11, 11);
         },
         {{5, 0, kBlack}, {0, 5, kBlack}, {10, 5, kBlack}, {5, 10, kBlack}, {5, 5, kWhite}, {0, 0, kWhite}, {11, 5, kWhite}}},
        {"FillRect excludes the right and bottom edges", 6, 5,
         [grey](HDC dc) {
             const RECT rect{1, 1, 4, 3};
             // Covers columns 1 to 3 and rows 1 to 2. The brush is passed in, so nothing has to be
             // selected.
             FillRect(dc, &rect, grey);
         },
         {{1, 1, kGrey}, {3, 2, kGrey}, {4, 1, kWhite}, {1, 3, kWhite}, {0, 0, kWhite}}},
        {"FrameRect paints the border just inside", 6, 6,
         [black](HDC dc) {
             const RECT rect{1, 1, 5, 5};
             // The border is one pixel wide, on columns and rows 1 and 4.
             FrameRect(dc, &rect, black);
         },
         {{1, 1, kBlack}, {4, 4, kBlack}, {4, 2, kBlack}, {2, 2, kWhite}, {5, 5, kWhite}}},
        {"AlphaBlend of 50 % black over white by constant alpha", 2, 1,
         [](HDC dc) {
             OnePixelSource source(0xFF000000u);
             // With no alpha format flag the source's own alpha is ignored and 128 alone counts: 0
             // * 128 / 255 + 255 * 127 / 255 = 127, or 0x7F.
             AlphaBlend(dc, 0, 0, 1, 1, source.surface.Dc(), 0, 0, 1, 1, BLENDFUNCTION{AC_SRC_OVER, 0, 128, 0});
         },
         {{0, 0, RGB(0x7F, 0x7F, 0x7F)}, {1, 0, kWhite}}},
        {"AlphaBlend of 50 % black over white by premultiplied alpha", 2, 1,
         [](HDC dc) {
             OnePixelSource source(0x80000000u);
             // A constant alpha of 255 leaves the pixel's own 128 in charge: 0 + 255 * (255 - 128)
             // / 255 = 127. The single source pixel is stretched over both columns.
             AlphaBlend(dc, 0, 0, 2, 1, source.surface.Dc(), 0, 0, 1, 1, BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
         },
         {{0, 0, RGB(0x7F, 0x7F, 0x7F)}, {1, 0, RGB(0x7F, 0x7F, 0x7F)}}},
        {"the checkerboard pattern starts black at the DC origin", 8, 8,
         [](HDC dc) {
             const HBRUSH brush = CheckerboardBrush();
             const HGDIOBJ previous = SelectObject(dc, brush);
             PatBlt(dc, 0, 0, 8, 4, PATCOPY);
             // Started away from the origin, the pattern still lines up with it.
             PatBlt(dc, 3, 5, 3, 3, PATCOPY);
             // A brush must be out of the DC before it is deleted, hence the order of these two
             // calls.
             SelectObject(dc, previous);
             DeleteObject(brush);
         },
         {{0, 0, kBlack}, {1, 0, kWhite}, {0, 1, kWhite}, {1, 1, kBlack}, {7, 3, kBlack}, {3, 5, kBlack}, {4, 5, kWhite},
          {4, 6, kBlack}, {0, 5, kWhite}}},
        {"PATINVERT XORs the checkerboard in, aligned to the device origin, inside the clip", 8, 8,
         [](HDC dc) {
             const HBRUSH brush = CheckerboardBrush();
             const HGDIOBJ previous = SelectObject(dc, brush);
             const RECT left{0, 0, 4, 8};
             // Done before the origin moves, so these are still device coordinates: columns 0 to 3
             // turn black and 4 to 7 stay white.
             FillRect(dc, &left, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
             SetWindowOrgEx(dc, 1, 0, nullptr);   // logical 1 is device 0
             // Logical 1 to 7 is device 0 to 6, with 6 excluded. PatBlt below spans device columns
             // 0 to 7, so the clip is what protects columns 6 and 7; (6, 1) would otherwise turn
             // black.
             IntersectClipRect(dc, 1, 0, 7, 8);
             PatBlt(dc, 1, 0, 8, 8, PATINVERT);
             SelectObject(dc, previous);
             DeleteObject(brush);
         },
         // White under the pattern's white pixels turns black, black under them white.
         {{0, 0, kBlack}, {1, 0, kWhite}, {0, 1, kWhite}, {4, 0, kWhite}, {5, 0, kBlack}, {4, 1, kBlack},
          {5, 1, kWhite}, {6, 1, kWhite}, {6, 0, kWhite}, {7, 0, kWhite}}},  // column 6 lies outside the clip
        {"PATINVERT twice with a solid brush restores the pixels", 4, 1,
         [](HDC dc) {
             SetPixel(dc, 1, 0, kRed);
             const HBRUSH brush = CreateSolidBrush(RGB(0x0F, 0xF0, 0x33));
             const HGDIOBJ previous = SelectObject(dc, brush);
             PatBlt(dc, 0, 0, 3, 1, PATINVERT);
             // Only columns 0 and 1 are inverted a second time and so restored. Column 2 keeps a
             // single XOR: white with (0x0F, 0xF0, 0x33) gives (0xF0, 0x0F, 0xCC).
             PatBlt(dc, 0, 0, 2, 1, PATINVERT);
             SelectObject(dc, previous);
             DeleteObject(brush);
         },
         {{0, 0, kWhite}, {1, 0, kRed}, {2, 0, RGB(0xF0, 0x0F, 0xCC)}, {3, 0, kWhite}}},
        {"a pixel drawn at the clip box's corner through a shifted memory DC lands at that corner", 20, 20,
         [](HDC dc) {
             IntersectClipRect(dc, 10, 5, 18, 12);
             RECT box{};
             GetClipBox(dc, &box);
             const HDC memory = CreateCompatibleDC(dc);
             // Made compatible with `dc`, not with `memory`: a new memory DC holds a one-pixel
             // monochrome bitmap, and a bitmap compatible with that would lose the red.
             const HBITMAP bitmap = CreateCompatibleBitmap(dc, box.right - box.left, box.bottom - box.top);
             const HGDIOBJ previous = SelectObject(memory, bitmap);
             // Maps logical (10, 5) to the bitmap's pixel (0, 0), so drawing code can go on using
             // the target's coordinates. The BitBlt can then give the same corner for source and
             // destination.
             SetWindowOrgEx(memory, box.left, box.top, nullptr);
             const RECT all = box;
             FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
             SetPixel(memory, box.left, box.top, kRed);
             // The box excludes its right and bottom edges, so its last pixel is (18 - 1, 12 - 1)
             // = (17, 11).
             SetPixel(memory, box.right - 1, box.bottom - 1, kRed);
             BitBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, memory, box.left, box.top, SRCCOPY);
             SelectObject(memory, previous);
             DeleteObject(bitmap);
             DeleteDC(memory);
         },
         {{10, 5, kRed}, {17, 11, kRed}, {11, 5, kWhite}, {9, 5, kWhite}}},
        {"with the client rectangle excluded a fill changes the frame only; after the reset, all", 10, 10,
         [](HDC dc) {
             const RECT all{0, 0, 10, 10};
             // Takes columns and rows 2 to 7 out of the clip, so the black fill reaches only a
             // frame two pixels wide.
             ExcludeClipRect(dc, 2, 2, 8, 8);
             FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
             // A null region removes clipping altogether, so the red corner reaches both the
             // formerly excluded (7, 7) and the black frame at (9, 9).
             SelectClipRgn(dc, nullptr);
             const RECT corner{7, 7, 10, 10};
             const HBRUSH red = CreateSolidBrush(kRed);
             FillRect(dc, &corner, red);
             DeleteObject(red);
         },
         {{0, 0, kBlack}, {1, 9, kBlack}, {2, 2, kWhite}, {6, 6, kWhite}, {8, 1, kBlack}, {7, 7, kRed}, {9, 9, kRed}}},
        {"SetPixel honours the window origin", 4, 4,
         [](HDC dc) {
             SetWindowOrgEx(dc, 10, 20, nullptr);
             // Device position is logical minus window origin: (11 - 10, 22 - 20) = (1, 2).
             SetPixel(dc, 11, 22, kRed);
         },
         {{1, 2, kRed}, {0, 0, kWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new surface for each case, so selected objects, clip regions and origins can't leak
        // into the next one.
        gditest::MemorySurface surface(c.width, c.height);
        c.draw(surface.Dc());
        for (const Probe& probe : c.probes) {
            SCOPED_TRACE(testing::Message() << "at (" << probe.x << ", " << probe.y << ")");
            // EXPECT rather than ASSERT lets the remaining probes and cases run after a mismatch;
            // the two traces name the case and the position.
            EXPECT_EQ(surface.At(probe.x, probe.y), probe.expected) << std::hex;
        }
    }
    DeleteObject(grey);
}
