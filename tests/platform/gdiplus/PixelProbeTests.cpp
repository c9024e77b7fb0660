// Pixels drawn on a white 32-bit DIB section, probed against values worked by hand. Integer
// coordinates are pixel centres: a figure edge at k - 0.5 runs between pixels k - 1 and k.
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdiplus/GdiplusFlat.h"
#include "tests/platform/gdiplus/GdiplusTestSupport.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using gdiplustest::Check;
using gdiplustest::Probe;
using gditest::kBlack;
using gditest::kWhite;
using Gdiplus::Status;

constexpr Gdiplus::ARGB kOpaqueBlack = 0xFF000000u;

struct Case {
    const char* name;
    // Runs on the DC before the graphics is made, and on it afterwards (null: nothing).
    std::function<void(HDC)> before;
    std::function<void(HDC)> after;
    std::function<void(GpGraphics*)> draw;
    std::vector<Probe> probes;
    int tolerance = 0;   // per channel
};

void Line(GpGraphics* g, Gdiplus::ARGB color, float width, float x1, float y1, float x2, float y2,
          const std::function<void(GpPen*)>& style = {})
{
    GpPen* pen = nullptr;
    Check(GdipCreatePen1(color, width, Gdiplus::UnitWorld, &pen));
    if (style)
        style(pen);
    Check(GdipDrawLine(g, pen, x1, y1, x2, y2));
    Check(GdipDeletePen(pen));
}

void Fill(GpGraphics* g, GpBrush* brush, float x, float y, float width, float height)
{
    Check(GdipFillRectangle(g, brush, x, y, width, height));
}

void SolidRectangle(GpGraphics* g, Gdiplus::ARGB color, float x, float y, float width, float height)
{
    GpSolidFill* brush = nullptr;
    Check(GdipCreateSolidFill(color, &brush));
    Fill(g, brush, x, y, width, height);
    Check(GdipDeleteBrush(brush));
}

// Runs `draw` with an opaque black pen of the width.
void Outlined(float width, const std::function<Status(GpPen*)>& draw)
{
    GpPen* pen = nullptr;
    Check(GdipCreatePen1(kOpaqueBlack, width, Gdiplus::UnitWorld, &pen));
    Check(draw(pen));
    Check(GdipDeletePen(pen));
}

void GreyBackground(HDC dc)
{
    const HBRUSH grey = CreateSolidBrush(RGB(100, 100, 100));
    const RECT all{0, 0, 120, 100};
    FillRect(dc, &all, grey);
    DeleteObject(grey);
}

void Smooth(GpGraphics* g)
{
    Check(GdipSetSmoothingMode(g, Gdiplus::SmoothingModeAntiAlias));
}

void Dashes(GpPen* pen, std::vector<float> lengths)
{
    Check(GdipSetPenDashArray(pen, lengths.data(), static_cast<INT>(lengths.size())));
}

// Pixels x = first .. last of row y, each inked (black) or not (white).
std::vector<Probe> RowProbes(int y, int first, int last, const std::function<bool(int)>& inked)
{
    std::vector<Probe> probes;
    for (int x = first; x <= last; ++x)
        probes.push_back({x, y, inked(x) ? kBlack : kWhite});
    return probes;
}

// The pattern of one byte 0xF0 repeated, bit 7 first: four on, four off.
bool FourOnFourOff(int x)
{
    return x % 8 < 4;
}

void Polygon(GpGraphics* g, GpFillMode mode)
{
    const std::vector<GpPointF> star = gdiplustest::Pentagram();
    GpSolidFill* brush = nullptr;
    Check(GdipCreateSolidFill(kOpaqueBlack, &brush));
    Check(GdipFillPolygon(g, brush, star.data(), 5, mode));
    Check(GdipDeleteBrush(brush));
}

void Gradient(GpGraphics* g, Gdiplus::ARGB from, Gdiplus::ARGB to)
{
    const GpPointF start(0, 0), end(10, 0);
    GpLineGradient* brush = nullptr;
    Check(GdipCreateLineBrush(&start, &end, from, to, Gdiplus::WrapModeTile, &brush));
    Check(GdipSetLineWrapMode(brush, Gdiplus::WrapModeTileFlipXY));
    Fill(g, brush, -0.5f, -0.5f, 40, 4);
    Check(GdipDeleteBrush(brush));
}

void Hatch(GpGraphics* g)
{
    GpHatch* brush = nullptr;
    Check(GdipCreateHatchBrush(Gdiplus::HatchStyleDiagonalCross, kOpaqueBlack, 0x00000000u, &brush));
    // Two fills side by side: pixels 0-15 and 16-31.
    Fill(g, brush, -0.5f, -0.5f, 16, 8);
    Fill(g, brush, 15.5f, -0.5f, 16, 8);
    Check(GdipDeleteBrush(brush));
}

// The diagonal cross of an 8 x 8 cell: lines through its corners.
bool HatchInked(int x, int y)
{
    return x % 8 == y % 8 || x % 8 + y % 8 == 7;
}

void RightAngle(GpGraphics* g, GpLineJoin join)
{
    GpPen* pen = nullptr;
    Check(GdipCreatePen1(kOpaqueBlack, 6, Gdiplus::UnitWorld, &pen));
    Check(GdipSetPenLineJoin(pen, join));
    const GpPointF points[] = {{10.5f, 30.5f}, {30.5f, 30.5f}, {30.5f, 10.5f}};
    Check(GdipDrawLines(g, pen, points, 3));
    Check(GdipDeletePen(pen));
}

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    cases.push_back({"aliased 1-pixel line at y = 10", {}, {},
                     [](GpGraphics* g) { Line(g, kOpaqueBlack, 1, 2, 10, 30, 10); },
                     {{10, 9, kWhite}, {10, 10, kBlack}, {10, 11, kWhite}, {29, 10, kBlack}}});
    cases.push_back({"anti-aliased 1-pixel line at y = 10", {}, {},
                     [](GpGraphics* g) {
                         Smooth(g);
                         Line(g, kOpaqueBlack, 1, 2, 10, 30, 10);
                     },
                     {{10, 9, kWhite}, {10, 10, kBlack}, {10, 11, kWhite}, {20, 9, kWhite}, {20, 10, kBlack}}});
    // Source-over of black at alpha a on white: 255 - a, exactly.
    cases.push_back({"pen at half alpha", {}, {}, [](GpGraphics* g) { Line(g, 0x80000000u, 1, 2, 10, 30, 10); },
                     {{10, 10, RGB(0x7F, 0x7F, 0x7F)}, {10, 9, kWhite}}});
    // Over grey 100 the drawing module's AlphaBlend keeps 100 * 127 / 255 = 49.8 as 49.
    cases.push_back({"pen at half alpha over grey", GreyBackground, {},
                     [](GpGraphics* g) { Line(g, 0x80000000u, 1, 2, 10, 30, 10); },
                     {{10, 10, RGB(49, 49, 49)}, {10, 9, RGB(100, 100, 100)}}});
    cases.push_back({"rectangle at alpha 40", {}, {},
                     [](GpGraphics* g) { SolidRectangle(g, 0x28000000u, 4.5f, 4.5f, 10, 10); },
                     {{5, 5, RGB(0xD7, 0xD7, 0xD7)}, {14, 14, RGB(0xD7, 0xD7, 0xD7)}, {4, 5, kWhite}, {15, 14, kWhite}}});
    // A 1-pixel outline of the box from (10, 10) to (30, 30): its edges run through pixel
    // centres and its corners are inked.
    cases.push_back({"rectangle outline", {}, {},
                     [](GpGraphics* g) {
                         Outlined(1, [g](GpPen* pen) { return GdipDrawRectangle(g, pen, 10, 10, 20, 20); });
                     },
                     {{10, 10, kBlack}, {10, 20, kBlack}, {30, 20, kBlack}, {20, 30, kBlack}, {9, 20, kWhite},
                      {11, 20, kWhite}, {20, 20, kWhite}}});
    // The circle of radius 10 about (19.5, 19.5), stroked 3 wide: pixels between 8.5 and 11.5
    // from the centre. (9, 19) lies 10.5 out, (12, 12) 10.6, (14, 14) 7.8; the box's corner
    // (9, 9) lies 14.8 out, where a rectangle's outline would ink it.
    cases.push_back({"ellipse outline", {}, {},
                     [](GpGraphics* g) {
                         Outlined(3, [g](GpPen* pen) { return GdipDrawEllipse(g, pen, 9.5f, 9.5f, 20, 20); });
                     },
                     {{9, 19, kBlack}, {19, 9, kBlack}, {12, 12, kBlack}, {14, 14, kWhite}, {19, 19, kWhite},
                      {6, 19, kWhite}, {9, 9, kWhite}}});
    // The same circle filled: (10, 19) lies 9.5 from the centre, (9, 19) 10.5, (13, 13) 9.2 and
    // (12, 12) 10.6.
    cases.push_back({"ellipse filled", {}, {},
                     [](GpGraphics* g) {
                         GpSolidFill* brush = nullptr;
                         Check(GdipCreateSolidFill(kOpaqueBlack, &brush));
                         Check(GdipFillEllipse(g, brush, 9.5f, 9.5f, 20, 20));
                         Check(GdipDeleteBrush(brush));
                     },
                     {{19, 19, kBlack}, {10, 19, kBlack}, {29, 19, kBlack}, {13, 13, kBlack}, {9, 19, kWhite},
                      {30, 19, kWhite}, {12, 12, kWhite}}});
    // The window origin counts as it was when the graphics was made.
    cases.push_back({"window origin (100, 50)", [](HDC dc) { SetWindowOrgEx(dc, 100, 50, nullptr); },
                     [](HDC dc) { SetWindowOrgEx(dc, 0, 0, nullptr); },
                     [](GpGraphics* g) { SolidRectangle(g, kOpaqueBlack, 99.5f, 49.5f, 1, 1); },
                     {{0, 0, kBlack}, {1, 0, kWhite}, {0, 1, kWhite}, {100, 50, kWhite}}});
    cases.push_back({"a clip that excludes a band", [](HDC dc) { ExcludeClipRect(dc, 0, 8, 40, 12); },
                     [](HDC dc) { SelectClipRgn(dc, nullptr); },
                     [](GpGraphics* g) { SolidRectangle(g, kOpaqueBlack, -0.5f, -0.5f, 40, 20); },
                     {{5, 7, kBlack}, {5, 8, kWhite}, {5, 11, kWhite}, {5, 12, kBlack}}});
    // Dash: 3 on, 1 off in widths.
    cases.push_back({"Dash at width 2", {}, {},
                     [](GpGraphics* g) {
                         Line(g, kOpaqueBlack, 2, 0, 10, 60, 10,
                              [](GpPen* pen) { Check(GdipSetPenDashStyle(pen, Gdiplus::DashStyleDash)); });
                     },
                     RowProbes(10, 0, 15, [](int x) { return x <= 5 || (x >= 8 && x <= 13); })});
    cases.push_back({"custom pattern of fours", {}, {},
                     [](GpGraphics* g) {
                         Line(g, kOpaqueBlack, 1, 0, 10, 60, 10, [](GpPen* pen) { Dashes(pen, {4, 4, 4, 4, 4, 4, 4, 4}); });
                     },
                     RowProbes(10, 0, 40, FourOnFourOff)});
    cases.push_back({"custom pattern of fours, off first", {}, {},
                     [](GpGraphics* g) {
                         Line(g, kOpaqueBlack, 1, 0, 10, 60, 10, [](GpPen* pen) {
                             Dashes(pen, {0.001f, 3.999f, 4, 4, 4, 4, 4, 4, 3.999f, 0.001f});
                         });
                     },
                     RowProbes(10, 0, 40, [](int x) { return !FourOnFourOff(x); })});
    // Width 4 from x = 10.5: the start square reaches back to 8.5; the first dash (12 long)
    // ends at 22.5 in a disc of radius 2. (9, 19) lies in the square but 2.12 from the line's
    // start; (24, 19) lies 2.12 from the dash's end.
    cases.push_back({"square ends and round dash ends", {}, {},
                     [](GpGraphics* g) {
                         Line(g, kOpaqueBlack, 4, 10.5f, 20.5f, 60.5f, 20.5f, [](GpPen* pen) {
                             Check(GdipSetPenDashStyle(pen, Gdiplus::DashStyleDash));
                             Check(GdipSetPenStartCap(pen, Gdiplus::LineCapSquare));
                             Check(GdipSetPenEndCap(pen, Gdiplus::LineCapSquare));
                             Check(GdipSetPenDashCap197819(pen, Gdiplus::DashCapRound));
                         });
                     },
                     {{9, 19, kBlack}, {8, 20, kWhite}, {24, 19, kWhite}, {23, 20, kBlack}, {24, 20, kBlack}}});
    // Where a dash and its cap overlap, a translucent pen still blends once.
    cases.push_back({"translucent dash and its cap", {}, {},
                     [](GpGraphics* g) {
                         Line(g, 0x80000000u, 4, 10.5f, 20.5f, 60.5f, 20.5f, [](GpPen* pen) {
                             Check(GdipSetPenDashStyle(pen, Gdiplus::DashStyleDash));
                             Check(GdipSetPenDashCap197819(pen, Gdiplus::DashCapRound));
                         });
                     },
                     {{22, 20, RGB(0x7F, 0x7F, 0x7F)}, {23, 20, RGB(0x7F, 0x7F, 0x7F)}, {15, 20, RGB(0x7F, 0x7F, 0x7F)}}});
    // A stadium of radius 3 around (20, 20)-(21, 20): (18, 20) lies 2 from its end point,
    // (18, 17) 3.6 away, where a square cap would ink it.
    cases.push_back({"a dot of width 6 with round caps", {}, {},
                     [](GpGraphics* g) {
                         Line(g, kOpaqueBlack, 6, 20, 20, 21, 20, [](GpPen* pen) {
                             Check(GdipSetPenStartCap(pen, Gdiplus::LineCapRound));
                             Check(GdipSetPenEndCap(pen, Gdiplus::LineCapRound));
                         });
                     },
                     {{18, 20, kBlack}, {23, 20, kBlack}, {20, 18, kBlack}, {18, 17, kWhite}, {24, 23, kWhite}}});
    // The outer corner (33, 33) lies 3.54 from the corner point: outside a round join of
    // radius 3, inside the miter's square.
    cases.push_back({"round join", {}, {}, [](GpGraphics* g) { RightAngle(g, Gdiplus::LineJoinRound); },
                     {{33, 33, kWhite}, {32, 32, kBlack}, {20, 30, kBlack}}});
    cases.push_back({"miter join", {}, {}, [](GpGraphics* g) { RightAngle(g, Gdiplus::LineJoinMiter); },
                     {{33, 33, kBlack}, {32, 32, kBlack}, {20, 30, kBlack}}});
    {
        std::vector<Probe> probes;
        for (const int y : {0, 3, 7})
            for (const Probe& p : RowProbes(y, 0, 31, [y](int x) { return HatchInked(x, y); }))
                probes.push_back(p);
        cases.push_back({"diagonal cross over two fills", {}, {}, Hatch, probes});
    }
    // Pixel 5 is half way: premultiplied black at alpha (255 + 83) / 2 = 169 leaves 86 of the
    // white. Pixel 15 lies in a mirrored repeat, pixel 25 in a plain one.
    cases.push_back({"mirrored line gradient", {}, {},
                     [](GpGraphics* g) { Gradient(g, 0xFF000000u, 0x53000000u); },
                     {{5, 1, RGB(86, 86, 86)}, {15, 1, RGB(86, 86, 86)}, {25, 1, RGB(86, 86, 86)},
                      {0, 1, kBlack}, {10, 1, RGB(172, 172, 172)}, {20, 1, kBlack}},
                     1});
    // Opaque red to clear blue, premultiplied: half way is (127.5, 0, 0) at alpha 127.5, over
    // white (255, 127.5, 127.5); straight colours would give (191, 127.5, 191).
    cases.push_back({"gradient between premultiplied colours", {}, {},
                     [](GpGraphics* g) { Gradient(g, 0xFFFF0000u, 0x000000FFu); },
                     {{5, 1, RGB(255, 128, 128)}}, 1});
    cases.push_back({"pentagram, alternate", {}, {}, [](GpGraphics* g) { Polygon(g, Gdiplus::FillModeAlternate); },
                     {{50, 50, kWhite}, {50, 15, kBlack}}});
    cases.push_back({"pentagram, winding", {}, {}, [](GpGraphics* g) { Polygon(g, Gdiplus::FillModeWinding); },
                     {{50, 50, kBlack}, {50, 15, kBlack}}});
    return cases;
}

class GdiplusPixels : public gdiplustest::Started {};

TEST_F(GdiplusPixels, ProbesMatchTheHandWorkedValues)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        gditest::MemorySurface surface(120, 100);
        if (c.before)
            c.before(surface.Dc());
        gdiplustest::GraphicsOn graphics(surface.Dc());
        ASSERT_EQ(graphics.status(), Gdiplus::Ok);
        if (c.after)
            c.after(surface.Dc());
        c.draw(graphics.get());
        gdiplustest::SavePicture(surface, c.name);
        gdiplustest::ExpectProbes(surface, c.probes, c.tolerance);
    }
}

}

namespace {

// A dashed pen of one or two pixels, 3 on and 1 off in widths, along the row y = 10 from x = 0
// and along the diagonal (x, 20 + x) from x = 0.
struct DashGapCase {
    const char* name;
    float width;
    bool smooth;
    bool diagonal;
    std::vector<Probe> probes;
    int tolerance = 0;
};

COLORREF Grey(int level)
{
    return RGB(level, level, level);
}

// Pixel x of the case's line.
Probe At(bool diagonal, int x, COLORREF expected)
{
    return diagonal ? Probe{x, 20 + x, expected} : Probe{x, 10, expected};
}

std::vector<Probe> LineProbes(bool diagonal, int first, int last, const std::function<COLORREF(int)>& colour)
{
    std::vector<Probe> probes;
    for (int x = first; x <= last; ++x)
        probes.push_back(At(diagonal, x, colour(x)));
    return probes;
}

std::vector<DashGapCase> DashGapCases()
{
    const auto inked = [](bool on) { return on ? kBlack : kWhite; };
    std::vector<DashGapCase> cases;
    // Along the row the dashes lie over [4k, 4k + 3) in widths; a dash's ends lie on pixel
    // centres: the pixel at its start is inked, the one at its end is not.
    cases.push_back({"1 pixel, aliased, row", 1, false, false,
                     LineProbes(false, 0, 15, [&](int x) { return inked(x % 4 != 3); })});
    cases.push_back({"2 pixels, aliased, row", 2, false, false,
                     LineProbes(false, 0, 15, [&](int x) { return inked(x % 8 < 6); })});
    // Smoothed, a pixel with a dash's end at its centre is half covered.
    cases.push_back({"1 pixel, smoothed, row", 1, true, false,
                     LineProbes(false, 0, 15, [](int x) { return x % 4 == 0 || x % 4 == 3 ? Grey(127) : kBlack; }), 1});
    cases.push_back({"2 pixels, smoothed, row", 2, true, false,
                     LineProbes(false, 0, 15,
                                [](int x) {
                                    return x % 8 == 7 ? kWhite : (x % 8 == 0 || x % 8 == 6 ? Grey(127) : kBlack);
                                }),
                     1});
    // Along the diagonal pixel x lies x * 1.414 from the start: pixels 5, 8, 11 and 14 (7.07,
    // 11.31, 15.56, 19.80) fall in the 1-pixel pen's gaps, 5, 10 and 11 (7.07, 14.14, 15.56) in
    // the 2-pixel pen's.
    cases.push_back({"1 pixel, aliased, diagonal", 1, false, true,
                     LineProbes(true, 1, 15, [&](int x) { return inked(x != 5 && x != 8 && x != 11 && x != 14); })});
    cases.push_back({"2 pixels, aliased, diagonal", 2, false, true,
                     LineProbes(true, 1, 15, [&](int x) { return inked(x != 5 && x != 10 && x != 11); })});
    // Smoothed, a pixel's square about a point of the diagonal reaches 0.707 either way along
    // it. Its part over a dash, s beyond the dash's end, is (0.707 - s)^2; the 1-pixel pen also
    // leaves out the corners outside its band, 0.086 of the square where it lies in a dash
    // whole (left 22), less nearer an end: pixel 5, 0.07 past an end, keeps 0.406 - 0.019.
    cases.push_back({"1 pixel, smoothed, diagonal", 1, true, true,
                     {At(true, 5, Grey(156)), At(true, 7, Grey(22)), At(true, 8, Grey(215)), At(true, 9, Grey(22)),
                      At(true, 11, Grey(231)), At(true, 14, Grey(190))},
                     2});
    // Pixel 10 lies 0.14 past a dash's end, pixel 11 0.44 before the next one's start.
    cases.push_back({"2 pixels, smoothed, diagonal", 2, true, true,
                     {At(true, 2, kBlack), At(true, 5, kWhite), At(true, 8, kBlack), At(true, 10, Grey(173)),
                      At(true, 11, Grey(237))},
                     2});
    return cases;
}

// The join of a pen must not matter to a straight line's dashes, nor may the gaps between them
// fill in where the line is drawn aliased.
TEST_F(GdiplusPixels, DashGapsStayOpenWithEveryJoin)
{
    for (const DashGapCase& c : DashGapCases()) {
        for (const GpLineJoin join : {Gdiplus::LineJoinMiter, Gdiplus::LineJoinRound, Gdiplus::LineJoinBevel}) {
            SCOPED_TRACE(testing::Message() << c.name << ", join " << join);
            gditest::MemorySurface surface(80, 40);
            gdiplustest::GraphicsOn graphics(surface.Dc());
            ASSERT_EQ(graphics.status(), Gdiplus::Ok);
            if (c.smooth)
                Smooth(graphics.get());
            gdiplustest::PenOf pen(kOpaqueBlack, c.width, Gdiplus::UnitPixel);
            Check(GdipSetPenDashStyle(pen.get(), Gdiplus::DashStyleDash));
            Check(GdipSetPenLineJoin(pen.get(), join));
            if (c.diagonal)
                Check(GdipDrawLine(graphics.get(), pen.get(), 0, 20, 16, 36));
            else
                Check(GdipDrawLine(graphics.get(), pen.get(), 0, 10, 60, 10));
            gdiplustest::SavePicture(surface, std::string(c.name) + ", join " + std::to_string(join));
            gdiplustest::ExpectProbes(surface, c.probes, c.tolerance);
        }
    }
}

}
