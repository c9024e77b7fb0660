// Short wide strokes on bitmaps kept in 24 bits paint pixels kept from an earlier stroke of the
// same segment; on 32-bit bitmaps cairo strokes every one. Each case draws the same segments on
// both, over the same pattern, and wants the same colours everywhere: across pens of several
// widths and caps, segments of every direction up to the longest kept and past it, strokes
// leaving the bitmap, a clip of two rectangles, and a mix that reads the destination.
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

constexpr int kSide = 96;

struct PenCase {
    int width;
    DWORD cap;
};

struct Segment {
    int dx;
    int dy;
};

// Draws the segment from each start with the pen under the mix and clip.
void DrawSegment(const Section& section, const PenCase& pen, int mix, bool clipped, const Segment& segment)
{
    const LOGBRUSH brush{BS_SOLID, RGB(200, 30, 90), 0};
    const HPEN made = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | pen.cap | PS_JOIN_ROUND, static_cast<DWORD>(pen.width),
                                   &brush, 0, nullptr);
    ASSERT_NE(made, nullptr);
    const HDC dc = section.Dc();
    const HGDIOBJ previous = SelectObject(dc, made);
    SetROP2(dc, mix);
    if (clipped) {
        // Two rectangles whose extents hold pixels outside both.
        const HRGN clip = CreateRectRgn(0, 0, kSide, 40);
        const HRGN lower = CreateRectRgn(0, 50, 50, kSide);
        CombineRgn(clip, clip, lower, RGN_OR);
        SelectClipRgn(dc, clip);
        DeleteObject(lower);
        DeleteObject(clip);
    }
    // Inside, across the top-left corner and across the bottom-right one.
    for (const POINT start : {POINT{40, 40}, POINT{1, 2}, POINT{kSide - 2, kSide - 6}}) {
        MoveToEx(dc, start.x, start.y, nullptr);
        LineTo(dc, start.x + segment.dx, start.y + segment.dy);
    }
    SelectClipRgn(dc, nullptr);
    SetROP2(dc, R2_COPYPEN);
    SelectObject(dc, previous);
    DeleteObject(made);
}

TEST(ShortStrokes, KeptPixelsMatchCairosStrokeEverywhere)
{
    const std::array pens{PenCase{2, PS_ENDCAP_ROUND}, PenCase{3, PS_ENDCAP_ROUND}, PenCase{3, PS_ENDCAP_SQUARE},
                          PenCase{4, PS_ENDCAP_FLAT},  PenCase{5, PS_ENDCAP_ROUND}, PenCase{7, PS_ENDCAP_SQUARE},
                          PenCase{16, PS_ENDCAP_ROUND}, PenCase{17, PS_ENDCAP_ROUND}};
    // The diamond's four sides, a point, the axes, odd slopes, the longest kept and one longer.
    const std::array segments{Segment{-5, -5}, Segment{5, -5}, Segment{5, 5},   Segment{-5, 5},
                              Segment{0, 0},   Segment{6, 0},  Segment{0, -7},  Segment{7, 3},
                              Segment{-3, 11}, Segment{2, 1},  Segment{1, 48},  Segment{48, -17},
                              Segment{-48, -48}, Segment{49, 0}};
    for (const PenCase& pen : pens) {
        for (const int mix : {R2_COPYPEN, R2_XORPEN}) {
            for (const bool clipped : {false, true}) {
                SCOPED_TRACE("width " + std::to_string(pen.width) + ", cap " + std::to_string(pen.cap) + ", mix " +
                             std::to_string(mix) + (clipped ? ", clipped" : ""));
                // Bottom-up like the views' sections; the 32-bit one strokes through cairo.
                const Section kept(kSide, kSide, 24, false, 7);
                const Section stroked(kSide, kSide, 32, true, 7);
                ASSERT_TRUE(kept.IsReady() && stroked.IsReady());
                for (const Segment& segment : segments) {
                    SCOPED_TRACE("segment (" + std::to_string(segment.dx) + ", " + std::to_string(segment.dy) + ")");
                    DrawSegment(kept, pen, mix, clipped, segment);
                    DrawSegment(stroked, pen, mix, clipped, segment);
                    ASSERT_TRUE(SameColours(kept, stroked, kSide, kSide));
                }
            }
        }
    }
}

}
