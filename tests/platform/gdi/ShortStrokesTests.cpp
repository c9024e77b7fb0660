// Strokes onto bitmaps kept in 24 bits take their own paths: short wide segments paint pixels
// kept from an earlier stroke of the same segment, and pixels known as runs (one-pixel lines,
// those kept segments) are written into the bitmap's bits in place. On 32-bit bitmaps cairo
// strokes every wide segment and the runs go through the surface. Each case draws the same
// lines on both, over the same pattern, and wants the same colours everywhere and the 24-bit
// rows' padding untouched: pens of several widths, caps and dash styles (their gaps opaque),
// segments of every direction up to the longest kept and past it, a polyline, strokes leaving
// the bitmap, a clip of two rectangles, and a mix that reads the destination.
#include "platform/gdi/PenFunctions.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "tests/platform/gdi/PatternSection.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using gditest::SameColours;
using gditest::Section;

// The width leaves padding at the end of each 24-bit row.
constexpr int kWidth = 95;
constexpr int kHeight = 96;
constexpr COLORREF kPenColour = RGB(200, 30, 90);

struct PenCase {
    int width;
    DWORD style; // a dash style for one-pixel pens, an end cap for wider ones
};

struct Segment {
    int dx;
    int dy;
};

HPEN MakePen(const PenCase& pen)
{
    if (pen.width == 1)
        return CreatePen(static_cast<int>(pen.style), 1, kPenColour);
    const LOGBRUSH brush{BS_SOLID, kPenColour, 0};
    return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | pen.style | PS_JOIN_ROUND, static_cast<DWORD>(pen.width), &brush, 0,
                        nullptr);
}

// Draws the segment from each start with the pen under the mix and clip, the gaps of a dashed
// pen in an opaque background colour; a null segment draws a polyline instead.
void Draw(const Section& section, const PenCase& pen, int mix, bool clipped, const Segment* segment)
{
    const HPEN made = MakePen(pen);
    ASSERT_NE(made, nullptr);
    const HDC dc = section.Dc();
    const HGDIOBJ previous = SelectObject(dc, made);
    SetROP2(dc, mix);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(10, 220, 40));
    if (clipped) {
        // Two rectangles whose extents hold pixels outside both.
        const HRGN clip = CreateRectRgn(0, 0, kWidth, 40);
        const HRGN lower = CreateRectRgn(0, 50, 50, kHeight);
        CombineRgn(clip, clip, lower, RGN_OR);
        SelectClipRgn(dc, clip);
        DeleteObject(lower);
        DeleteObject(clip);
    }
    if (segment == nullptr) {
        const std::array<POINT, 5> zigzag{POINT{-4, 30}, POINT{20, 44}, POINT{23, 45}, POINT{60, 10},
                                          POINT{kWidth + 3, 90}};
        Polyline(dc, zigzag.data(), static_cast<int>(zigzag.size()));
    } else {
        // Inside, across the top-left corner and across the bottom-right one.
        for (const POINT start : {POINT{40, 40}, POINT{1, 2}, POINT{kWidth - 2, kHeight - 6}}) {
            MoveToEx(dc, start.x, start.y, nullptr);
            LineTo(dc, start.x + segment->dx, start.y + segment->dy);
        }
    }
    SelectClipRgn(dc, nullptr);
    SetROP2(dc, R2_COPYPEN);
    SelectObject(dc, previous);
    DeleteObject(made);
}

TEST(ShortStrokes, TwentyFourBitStrokesMatchCairoAndTheSurfaceOnAThirtyTwoBitTwin)
{
    const std::array pens{PenCase{1, PS_SOLID},         PenCase{1, PS_DASH},         PenCase{1, PS_DOT},
                          PenCase{2, PS_ENDCAP_ROUND},  PenCase{3, PS_ENDCAP_ROUND}, PenCase{3, PS_ENDCAP_SQUARE},
                          PenCase{4, PS_ENDCAP_FLAT},   PenCase{5, PS_ENDCAP_ROUND}, PenCase{7, PS_ENDCAP_SQUARE},
                          PenCase{16, PS_ENDCAP_ROUND}, PenCase{17, PS_ENDCAP_ROUND}};
    // The diamond's four sides, a point, the axes, odd slopes, the longest kept and longer.
    const std::array segments{Segment{-5, -5}, Segment{5, -5},   Segment{5, 5},     Segment{-5, 5},  Segment{0, 0},
                              Segment{6, 0},   Segment{0, -7},   Segment{7, 3},     Segment{-3, 11}, Segment{2, 1},
                              Segment{1, 48},  Segment{48, -17}, Segment{-48, -48}, Segment{49, 0},  Segment{-60, 37}};
    for (const PenCase& pen : pens) {
        for (const int mix : {R2_COPYPEN, R2_XORPEN}) {
            for (const bool clipped : {false, true}) {
                SCOPED_TRACE("width " + std::to_string(pen.width) + ", style " + std::to_string(pen.style) + ", mix " +
                             std::to_string(mix) + (clipped ? ", clipped" : ""));
                // Bottom-up like the views' sections.
                const Section packed(kWidth, kHeight, 24, false, 7);
                const Section surface(kWidth, kHeight, 32, true, 7);
                ASSERT_TRUE(packed.IsReady() && surface.IsReady());
                for (const Segment& segment : segments) {
                    SCOPED_TRACE("segment (" + std::to_string(segment.dx) + ", " + std::to_string(segment.dy) + ")");
                    Draw(packed, pen, mix, clipped, &segment);
                    Draw(surface, pen, mix, clipped, &segment);
                    ASSERT_TRUE(SameColours(packed, surface, kWidth, kHeight));
                }
                SCOPED_TRACE("polyline");
                Draw(packed, pen, mix, clipped, nullptr);
                Draw(surface, pen, mix, clipped, nullptr);
                EXPECT_TRUE(SameColours(packed, surface, kWidth, kHeight));
                EXPECT_TRUE(packed.PaddingKept());
            }
        }
    }
}

}
