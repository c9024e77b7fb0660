// Drawing on a 24-bit DIB section, whose pixels the platform converts to and from its 32-bit
// drawing surface around each primitive: the result must be the 32-bit section's, pixel for
// pixel, and nothing outside the clip or the primitive's reach may change, even where the
// surface's copy of the bits is stale. Beside, where the bands a primitive is narrowed to come
// from: every pixel cairo inks for a figure lies in them.
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdiplus/CoverBands.h"
#include "platform/gdiplus/GdiplusFlat.h"
#include "tests/platform/gdiplus/GdiplusTestSupport.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using gdiplustest::Check;

// Draws the same primitives on a 24-bit and a 32-bit Section and compares the bits, then checks
// cairo's ink against the regions CoverBands returns. Drawings() supplies the primitives, and
// DrawOn prepares a section and runs one on it. The bits are written and read directly through
// Paint and At, so Noise serves both as the background and as the test of whether a pixel was
// touched. DrawOn's order matters: fill through the DC, repaint the bits, set the clip, then draw.
constexpr int kWidth = 300;
constexpr int kHeight = 200;

// A colour that differs from its neighbours, so that a pixel taken from the wrong place or time
// shows.
COLORREF Noise(int x, int y)
{
    // Unsigned arithmetic wraps, so a large product is well defined and the same coordinates give
    // the same colour on each call. That lets the test recompute the background instead of keeping
    // a copy.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The mask clears the top byte, as RGB() does in At; without it an untouched pixel would not
    // compare equal to its noise.
    return h & 0xFFFFFFu;
}

// A DIB section of the depth selected into a memory DC; 24-bit rows bottom-up, as such
// sections usually are, 32-bit ones top-down.
class Section {
public:
    explicit Section(WORD bits) : m_bits(bits)
    {
        // A positive height makes a DIB bottom-up and a negative one top-down. Pixel relies on
        // this choice to find its row, so the two must change together.
        const BITMAPINFO info = platform::DibInfo(kWidth, bits == 24 ? kHeight : -kHeight, bits);
        void* data = nullptr;
        m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &data, nullptr, 0);
        m_data = static_cast<BYTE*>(data);
        m_dc = CreateCompatibleDC(nullptr);
        // The bitmap the DC came with is kept, so that the destructor can select it back.
        m_previous = SelectObject(m_dc, m_bitmap);
    }
    ~Section()
    {
        // The order counts: a bitmap should not be deleted while a DC has it selected, so the old
        // one goes back first, then the DC goes, then the section's bitmap with its bits.
        SelectObject(m_dc, m_previous);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    // The section owns its DC and bitmap; a copy would delete both a second time.
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    HDC Dc() const { return m_dc; }
    // The pointer stays null when CreateDIBSection fails. Paint and At go through it unchecked, so
    // ask this before either.
    bool IsMade() const { return m_data != nullptr; }
    // Writes the bits themselves, past the DC.
    void Paint(const std::function<COLORREF(int, int)>& colour)
    {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                BYTE* p = Pixel(x, y);
                const COLORREF c = colour(x, y);
                // DIB pixels are stored blue, green, red, the reverse of COLORREF's byte order. At
                // a depth of 32 the fourth byte is left as it was, and At does not read it.
                p[0] = GetBValue(c);
                p[1] = GetGValue(c);
                p[2] = GetRValue(c);
            }
    }
    COLORREF At(int x, int y) const
    {
        const BYTE* p = const_cast<Section*>(this)->Pixel(x, y);
        return RGB(p[2], p[1], p[0]);
    }

private:
    BYTE* Pixel(int x, int y)
    {
        const int bytes = m_bits / 8;
        // DIB rows are padded to a multiple of four bytes. Here 300 pixels take 900 bytes at 24
        // bits and 1200 at 32, so neither needs padding, but another kWidth could.
        const int stride = (kWidth * bytes + 3) / 4 * 4;
        // In the bottom-up section y = 0 is the last row in memory: 199, at byte 199 * 900 =
        // 179100.
        const int row = m_bits == 24 ? kHeight - 1 - y : y;
        return m_data + static_cast<std::ptrdiff_t>(row) * stride + x * bytes;
    }

    WORD m_bits;
    HBITMAP m_bitmap = nullptr;
    BYTE* m_data = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_previous = nullptr;
};

struct Drawing {
    const char* name;
    bool smooth;
    std::function<void(GpGraphics*)> draw;
    // A pixel the drawing cannot reach (null: only the clip is checked).
    std::function<bool(int, int)> beyondReach;
};

// The caller owns the pen and must hand it to GdipDeletePen.
GpPen* MakePen(Gdiplus::ARGB colour, float width, GpUnit unit = Gdiplus::UnitWorld)
{
    GpPen* pen = nullptr;
    Check(GdipCreatePen1(colour, width, unit, &pen));
    return pen;
}

// Farther than `reach` from the segment.
bool FarFromSegment(int x, int y, GpPointF a, GpPointF b, double reach)
{
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    // Projects the point on the line and clamps to the segment, so that past an end the distance
    // is taken to that end. For (10,190) to (290,15), the point (0,190) gives a negative t,
    // clamped to 0, and a distance of 10. The ends must differ, as the divisor is the squared
    // length.
    const double t = std::clamp(((x - a.X) * dx + (y - a.Y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (a.X + t * dx), y - (a.Y + t * dy)) > reach;
}

void DrawLine(GpGraphics* g, Gdiplus::ARGB colour, float width, GpPointF a, GpPointF b,
              const std::function<void(GpPen*)>& style = {})
{
    GpPen* pen = MakePen(colour, width);
    // The style runs on the finished pen before the line is drawn; an empty function leaves the
    // pen plain.
    if (style)
        style(pen);
    Check(GdipDrawLine(g, pen, a.X, a.Y, b.X, b.Y));
    GdipDeletePen(pen);
}

const std::vector<Drawing>& Drawings()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The lambdas capture nothing, and each drawing can run on any number of graphics.
    static const std::vector<Drawing> drawings{
        {"thin antialiased diagonal", true,
         [](GpGraphics* g) {
             DrawLine(g, 0xFF000000u, 1, {10, 190}, {290, 15});
         },
         [](int x, int y) {
             // The reach is measured from the line's middle: half the pen's width, 0.5 here, plus
             // a margin for antialiasing. A wider pen needs a larger reach.
             return FarFromSegment(x, y, {10, 190}, {290, 15}, 3);
         }},
        {"wide translucent line with round caps", true,
         [](GpGraphics* g) {
             // At alpha 0x80 the result depends on the pixel beneath, so a stale background shows
             // inside the line as well as around it.
             DrawLine(g, 0x80FF0000u, 7, {20, 20}, {280, 170}, [](GpPen* pen) {
                 Check(GdipSetPenStartCap(pen, Gdiplus::LineCapRound));
                 Check(GdipSetPenEndCap(pen, Gdiplus::LineCapRound));
             });
         },
         [](int x, int y) {
             return FarFromSegment(x, y, {20, 20}, {280, 170}, 6);
         }},
        {"dashed line at a shallow slope", true,
         [](GpGraphics* g) {
             DrawLine(g, 0xFF0000FFu, 2, {5, 120}, {295, 60},
                      [](GpPen* pen) { Check(GdipSetPenDashStyle(pen, Gdiplus::DashStyleDash)); });
         },
         [](int x, int y) {
             return FarFromSegment(x, y, {5, 120}, {295, 60}, 4);
         }},
        {"steep line, aliased and translucent", false,
         [](GpGraphics* g) {
             DrawLine(g, 0x80008000u, 3, {140, 2}, {170, 198});
         },
         [](int x, int y) {
             return FarFromSegment(x, y, {140, 2}, {170, 198}, 4);
         }},
        {"polyline with mitred sharp corners",
         true,
         [](GpGraphics* g) {
             GpPen* pen = MakePen(0xFF202020u, 4);
             Check(GdipSetPenLineJoin(pen, Gdiplus::LineJoinMiter));
             const GpPointF points[] = {{20, 190}, {150, 12}, {175, 190}, {290, 30}};
             Check(GdipDrawLines(g, pen, points, 4));
             GdipDeletePen(pen);
         },
         {}},
        {"slanted band filled translucent",
         true,
         [](GpGraphics* g) {
             GpSolidFill* brush = nullptr;
             Check(GdipCreateSolidFill(0x6000A0FFu, &brush));
             // The corners lie beyond the section on all four sides, so the fill is also cut by
             // its edges.
             const GpPointF points[] = {{-10, 40}, {30, 0}, {310, 170}, {270, 210}};
             Check(GdipFillPolygon(g, brush, points, 4, Gdiplus::FillModeAlternate));
             GdipDeleteBrush(brush);
         },
         {}},
        {"rotated rectangle in a pixel pen",
         true,
         [](GpGraphics* g) {
             // The turn is about the origin: the corner (100,-50) lands near (112,-3), just above
             // the top row, and (250,70) near (197,169). The transform ends with the graphics,
             // which DrawOn makes anew for each run.
             Check(GdipRotateWorldTransform(g, 25, Gdiplus::MatrixOrderPrepend));
             GpPen* pen = MakePen(0xFF800000u, 2, Gdiplus::UnitPixel);
             Check(GdipDrawRectangle(g, pen, 100, -50, 150, 120));
             GdipDeletePen(pen);
         },
         {}},
        {"ellipse and curve",
         true,
         [](GpGraphics* g) {
             GpPen* pen = MakePen(0xC0004040u, 3);
             Check(GdipDrawEllipse(g, pen, 30, 30, 240, 140));
             const GpPointF points[] = {{10, 100}, {90, 10}, {200, 190}, {290, 100}};
             // The curve crosses the ellipse's outline, and both are translucent, so the second
             // primitive must blend over what the first left.
             Check(GdipDrawCurve(g, pen, points, 4));
             GdipDeletePen(pen);
         },
         {}},
    };
    return drawings;
}

// Two rectangles that leave a gap between them and much of their extents out.
HRGN TwoPartClip()
{
    // A region's right and bottom edges are exclusive, hence the strict comparisons in
    // InTwoPartClip: (139,119) is inside, (140,119) is not. The two functions must be changed
    // together. The caller deletes the region.
    HRGN clip = CreateRectRgn(20, 10, 140, 120);
    HRGN other = CreateRectRgn(160, 60, 290, 195);
    CombineRgn(clip, clip, other, RGN_OR);
    DeleteObject(other);
    return clip;
}

bool InTwoPartClip(int x, int y)
{
    return (x >= 20 && x < 140 && y >= 10 && y < 120) || (x >= 160 && x < 290 && y >= 60 && y < 195);
}

// Draws on the section: the DC drawn on once (its surface then holds the first colours), the
// bits then repainted past the DC, so that a pixel converted from a stale surface shows.
void DrawOn(Section& section, const Drawing& drawing, bool clipped)
{
    // The transposed noise differs from the final background nearly everywhere, so bits read too
    // early can be told apart.
    section.Paint([](int x, int y) { return Noise(y, x); });
    RECT all{0, 0, kWidth, kHeight};
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    FillRect(section.Dc(), &all, brush);
    DeleteObject(brush);
    section.Paint(Noise);
    if (clipped) {
        HRGN clip = TwoPartClip();
        // SelectClipRgn keeps a copy, so the region can be deleted at once. The clip comes after
        // FillRect, which has to cover the whole section.
        SelectClipRgn(section.Dc(), clip);
        DeleteObject(clip);
    }
    gdiplustest::GraphicsOn graphics(section.Dc());
    // A failed assertion leaves only this function; the caller goes on to compare the sections.
    ASSERT_EQ(graphics.status(), Gdiplus::Ok);
    Check(GdipSetSmoothingMode(graphics.get(),
                               drawing.smooth ? Gdiplus::SmoothingModeAntiAlias : Gdiplus::SmoothingModeNone));
    drawing.draw(graphics.get());
}

class PackedBitmapDrawing : public gdiplustest::Started {};

TEST_F(PackedBitmapDrawing, MatchesTheFullDepthSectionAndLeavesTheRestAlone)
{
    for (const bool clipped : {false, true})
        for (const Drawing& drawing : Drawings()) {
            SCOPED_TRACE(std::string(drawing.name) + (clipped ? ", clipped" : ""));
            Section packed(24);
            Section full(32);
            ASSERT_TRUE(packed.IsMade() && full.IsMade());
            DrawOn(packed, drawing, clipped);
            DrawOn(full, drawing, clipped);
            int differing = 0, outsideChanged = 0, beyondChanged = 0, changed = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const COLORREF got = packed.At(x, y);
                    differing += got != full.At(x, y) ? 1 : 0;
                    // A pixel counts as kept when its colour equals the noise, even if the drawing
                    // wrote that same colour.
                    const bool kept = got == Noise(x, y);
                    changed += kept ? 0 : 1;
                    if (clipped && !InTwoPartClip(x, y))
                        outsideChanged += kept ? 0 : 1;
                    if (drawing.beyondReach && drawing.beyondReach(x, y))
                        beyondChanged += kept ? 0 : 1;
                }
            EXPECT_EQ(differing, 0);
            EXPECT_EQ(outsideChanged, 0);
            EXPECT_EQ(beyondChanged, 0);
            // Without this, two sections left untouched would agree and pass.
            EXPECT_GT(changed, 0) << "the drawing painted nothing";
        }
}

// A figure stroked or filled with cairo as a drawing paints it (antialiased, pixel centres at
// half coordinates, on an unclipped surface), and its cover.
struct CoverCase {
    const char* name;
    platform::gdiplus::CoverKind kind;
    std::vector<platform::gdiplus::FlatFigure> figures;
    double width; // of the pen; 0 for a fill
    cairo_line_cap_t cap;
    cairo_line_join_t join;
};

TEST(CoverBands, HoldEveryPixelCairoInks)
{
    using platform::gdiplus::CoverKind;
    using platform::gdiplus::FlatFigure;
    const std::vector<CoverCase> cases{
        {"thin diagonal",
         CoverKind::Stroke,
         {FlatFigure{{{10, 390}, {390, 170}}, false}},
         1,
         CAIRO_LINE_CAP_BUTT,
         CAIRO_LINE_JOIN_MITER},
        {"wide square caps",
         CoverKind::Stroke,
         {FlatFigure{{{40, 40}, {360, 300}}, false}},
         12,
         CAIRO_LINE_CAP_SQUARE,
         CAIRO_LINE_JOIN_MITER},
        {"round dot of no length",
         CoverKind::Stroke,
         {FlatFigure{{{200, 200}, {200, 200}}, false}},
         20,
         CAIRO_LINE_CAP_ROUND,
         CAIRO_LINE_JOIN_ROUND},
        {"near horizontal",
         CoverKind::Stroke,
         {FlatFigure{{{5, 200}, {395, 203.5}}, false}},
         2,
         CAIRO_LINE_CAP_BUTT,
         CAIRO_LINE_JOIN_MITER},
        {"sharp mitre",
         CoverKind::Stroke,
         {FlatFigure{{{100, 380}, {200, 60}, {230, 380}}, false}},
         6,
         CAIRO_LINE_CAP_BUTT,
         CAIRO_LINE_JOIN_MITER},
        {"closed triangle",
         CoverKind::Stroke,
         {FlatFigure{{{30, 30}, {370, 80}, {120, 370}}, true}},
         5,
         CAIRO_LINE_CAP_BUTT,
         CAIRO_LINE_JOIN_MITER},
        {"slanted band",
         CoverKind::Fill,
         {FlatFigure{{{0, 60}, {60, 0}, {400, 330}, {340, 390}}, true}},
         0,
         CAIRO_LINE_CAP_BUTT,
         CAIRO_LINE_JOIN_MITER},
        {"two figures, one open",
         CoverKind::Fill,
         {FlatFigure{{{20, 20}, {120, 40}, {60, 200}}, false}, FlatFigure{{{250, 150}, {390, 390}, {230, 380}}, true}},
         0,
         CAIRO_LINE_CAP_BUTT,
         CAIRO_LINE_JOIN_MITER},
    };
    constexpr int kSide = 400;
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kSide, kSide);
        cairo_t* context = cairo_create(surface);
        cairo_set_antialias(context, CAIRO_ANTIALIAS_GRAY);
        // Puts whole coordinates at pixel centres: the point (200,200) falls in the middle of the
        // pixel that the region calls (200,200).
        cairo_translate(context, 0.5, 0.5);
        for (const FlatFigure& figure : c.figures) {
            cairo_move_to(context, figure.points[0].x, figure.points[0].y);
            for (const auto& p : figure.points)
                cairo_line_to(context, p.x, p.y);
            // Closing gives a stroke a join where an open figure has two caps. A fill treats an
            // open figure as closed anyway.
            if (figure.closed)
                cairo_close_path(context);
        }
        // The reaches a drawing gives its pen: a width about its segments, five at a mitre
        // (cairo's limit of 10).
        double reach = 1, joinReach = 1;
        if (c.kind == CoverKind::Stroke) {
            cairo_set_line_width(context, c.width);
            cairo_set_line_cap(context, c.cap);
            cairo_set_line_join(context, c.join);
            cairo_stroke(context);
            reach = c.width + 2;
            // A mitre's length is at most 10 widths, half of it beyond the join, hence 5. The
            // sharp mitre, 6 wide, gets 6 * 5 + 2 = 32; its corner of about 23 degrees puts the
            // tip some 15 pixels out.
            joinReach = c.width * (c.join == CAIRO_LINE_JOIN_MITER ? 5.0 : 1.0) + 2;
        } else {
            cairo_fill(context);
        }
        cairo_destroy(context);
        // Cairo requires a flush before the surface's bytes are read directly.
        cairo_surface_flush(surface);
        const platform::UniqueRegion cover =
            platform::gdiplus::CoverBands(c.figures, c.kind, reach, joinReach, RECT{-50, -50, kSide + 50, kSide + 50});
        ASSERT_NE(cover, nullptr);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        int inked = 0, outside = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (data[y * stride + x] != 0) {
                    ++inked;
                    outside += cairo_region_contains_point(cover.get(), x, y) ? 0 : 1;
                }
        cairo_surface_destroy(surface);
        EXPECT_GT(inked, 0);
        EXPECT_EQ(outside, 0);
        // The point of the bands: far less than the box for a slanted figure.
        cairo_rectangle_int_t extents;
        cairo_region_get_extents(cover.get(), &extents);
        if (std::string(c.name) == "thin diagonal") {
            long area = 0;
            for (int i = 0; i < cairo_region_num_rectangles(cover.get()); ++i) {
                cairo_rectangle_int_t r;
                cairo_region_get_rectangle(cover.get(), i, &r);
                // A region's rectangles do not overlap, so their areas add up to the area covered.
                area += static_cast<long>(r.width) * r.height;
            }
            EXPECT_LT(area, static_cast<long>(extents.width) * extents.height / 4);
        }
    }
}

TEST(CoverBands, GivesWayToTheBoxForManySegments)
{
    platform::gdiplus::FlatFigure zigzag;
    for (int i = 0; i < 5000; ++i)
        zigzag.points.push_back({static_cast<double>(i % 2) * 300, static_cast<double>(i) * 0.1});
    EXPECT_EQ(platform::gdiplus::CoverBands({zigzag}, platform::gdiplus::CoverKind::Stroke, 3, 3, RECT{0, 0, 400, 600}),
              nullptr);
}

}
