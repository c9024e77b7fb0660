// The graphics object on other device contexts (24-bit DIB sections, window DCs on back
// buffers) and its world transform.
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdiplus/Gdiplus.h"
#include "tests/platform/gdiplus/GdiplusTestSupport.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Gives the tests of the flat functions a running layer, started before each test and shut down
// after it. The tests draw through a graphics on some device context and then read the pixels or
// transformed points back.
class GdiplusGraphics : public gdiplustest::Started {};


// A diagonal and a horizontal line, anti-aliased, so that partial coverage is compared too.
void DrawLines(HDC dc)
{
    // The graphics and the pen end with this function, so they are gone before the caller reads
    // pixels or deletes the DC. A failed ASSERT here leaves only this helper, and the calling test
    // goes on.
    gdiplustest::GraphicsOn graphics(dc);
    ASSERT_EQ(graphics.status(), Gdiplus::Ok);
    ASSERT_EQ(GdipSetSmoothingMode(graphics.get(), Gdiplus::SmoothingModeAntiAlias), Gdiplus::Ok);
    // Pixel centres lie on whole coordinates, so the horizontal line at y = 10 spans 9.25 to
    // 10.75: row 10 is covered fully, rows 9 and 11 by a quarter.
    gdiplustest::PenOf pen(gdiplustest::kBlackArgb, 1.5f);
    EXPECT_EQ(GdipDrawLine(graphics.get(), pen.get(), 2, 3, 37, 17), Gdiplus::Ok);
    EXPECT_EQ(GdipDrawLine(graphics.get(), pen.get(), 2, 10, 37, 10), Gdiplus::Ok);
}

TEST_F(GdiplusGraphics, TwentyFourBitBottomUpSectionReadsBackTheSamePixels)
{
    constexpr int kWidth = 40, kHeight = 20;
    gditest::MemorySurface reference(kWidth, kHeight);
    DrawLines(reference.Dc());

    const BITMAPINFO info = platform::DibInfo(kWidth, kHeight, 24);
    void* bits = nullptr;
    const HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    // DIB rows are padded to a multiple of 4 bytes. 40 pixels take 120 bytes, which already fits;
    // 41 would take 123 and be rounded up to 124.
    const int stride = (kWidth * 3 + 3) & ~3;
    // A new section is zeroed, which is black. It is filled with white so that both drawings blend
    // onto the same ground.
    std::memset(bits, 0xFF, static_cast<std::size_t>(stride * kHeight));
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, section);
    DrawLines(dc);
    // GDI may batch its drawing, so it is flushed before the section's memory is read directly.
    GdiFlush();
    const auto* bytes = static_cast<const BYTE*>(bits);
    int inked = 0;
    for (int y = 0; y < kHeight; ++y) {
        // The last picture row comes first in memory: y = 0 is stored as row 19, at byte 19 * 120
        // = 2280.
        const BYTE* row = bytes + static_cast<std::ptrdiff_t>(kHeight - 1 - y) * stride;
        for (int x = 0; x < kWidth; ++x) {
            // A 24-bit pixel is stored as blue, green, red, so red is the third byte.
            const COLORREF got = RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
            ASSERT_EQ(got, reference.At(x, y)) << "pixel (" << x << ", " << y << ")";
            inked += got != gditest::kWhite ? 1 : 0;
        }
    }
    // Without this count two blank surfaces would agree and the comparison would prove nothing.
    EXPECT_GT(inked, 35);
    // The section is deselected first, since it cannot be deleted while a DC holds it.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(section);
}

TEST_F(GdiplusGraphics, WindowDcTakesThePolylineAtTheChildsPlaceWithinItsSystemClip)
{
    // A child at (50, 20) of its top-level window's back buffer, 60 x 40 of it visible.
    constexpr int kWidth = 200, kHeight = 100;
    gditest::MemorySurface buffer(kWidth, kHeight);
    const HRGN visible = CreateRectRgn(0, 0, 60, 40);
    // The region is given in the child's own coordinates, while the origin places the child in the
    // buffer. Client (0, 0) is therefore buffer (50, 20).
    const HDC dc = platform::CreateWindowSurfaceDC(buffer.Bitmap(), POINT{50, 20}, visible);
    ASSERT_NE(dc, nullptr);
    {
        // The inner scope ends the graphics before its DC is deleted.
        gdiplustest::GraphicsOn graphics(dc);
        ASSERT_EQ(graphics.status(), Gdiplus::Ok);
        ASSERT_EQ(GdipSetSmoothingMode(graphics.get(), Gdiplus::SmoothingModeAntiAlias), Gdiplus::Ok);
        gdiplustest::PenOf pen(gdiplustest::kBlackArgb, 2.0f);
        // Client points less half a pixel: a 2-pixel line then covers two whole rows.
        const GpPointF points[] = {{5 - 0.5f, 10 - 0.5f}, {90 - 0.5f, 10 - 0.5f}, {30 - 0.5f, 70 - 0.5f}};
        // The second and third points lie outside the 60 x 40 clip but inside the buffer, near
        // (140, 30) and (80, 90). Ink that escaped the clip would therefore land where the scan
        // below finds it.
        EXPECT_EQ(GdipDrawLines(graphics.get(), pen.get(), points, 3), Gdiplus::Ok);
    }
    DeleteDC(dc);
    DeleteObject(visible);
    gdiplustest::SavePicture(buffer, "window dc");
    // Client rows 9 and 10 at client x = 20 lie at (70, 29) and (70, 30) of the buffer.
    EXPECT_EQ(buffer.At(70, 28), gditest::kWhite);
    // The pen spans client y 8.5 to 10.5, exactly rows 9 and 10. Even with anti-aliasing these two
    // are solid black and rows 28 and 31 stay pure white.
    EXPECT_EQ(buffer.At(70, 29), gditest::kBlack);
    EXPECT_EQ(buffer.At(70, 30), gditest::kBlack);
    EXPECT_EQ(buffer.At(70, 31), gditest::kWhite);
    // The visible region moved to the child's place: 50 + 60 = 110 and 20 + 40 = 60, right and
    // bottom exclusive.
    const RECT clip{50, 20, 110, 60};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) {
                ASSERT_EQ(buffer.At(x, y), gditest::kWhite) << "pixel (" << x << ", " << y << ")";
            }
}

TEST_F(GdiplusGraphics, WorldTransformComposesInTheOrderAsked)
{
    struct Case {
        const char* name;
        GpMatrixOrder order;
        GpPointF expected;
    };
    // (10, 0) turned a quarter (+x towards +y) is (0, 10); moved by (100, 0) it is (110, 0).
    const Case cases[] = {
        {"rotation prepended: turned, then moved", Gdiplus::MatrixOrderPrepend, {100, 10}},
        {"rotation appended: moved, then turned", Gdiplus::MatrixOrderAppend, {0, 110}},
    };
    gditest::MemorySurface surface(8, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new graphics for each case starts from the identity transform, so nothing carries over
        // from the previous order.
        gdiplustest::GraphicsOn graphics(surface.Dc());
        ASSERT_EQ(GdipTranslateWorldTransform(graphics.get(), 100, 0, c.order), Gdiplus::Ok);
        // Prepended, the rotation acts on the point first: (10, 0) to (0, 10) to (100, 10).
        // Appended, it acts last: (10, 0) to (110, 0) to (0, 110).
        ASSERT_EQ(GdipRotateWorldTransform(graphics.get(), 90, c.order), Gdiplus::Ok);
        GpPointF point(10, 0);
        ASSERT_EQ(GdipTransformPoints(graphics.get(), Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld,
                                      &point, 1),
                  Gdiplus::Ok);
        // The tolerance allows for the rounding of a quarter turn's sine and cosine in floats.
        EXPECT_NEAR(point.X, c.expected.X, 1e-4);
        EXPECT_NEAR(point.Y, c.expected.Y, 1e-4);
        GpPoint whole(static_cast<INT>(c.expected.X), static_cast<INT>(c.expected.Y));
        // The spaces are swapped here, so this runs the inverse transform through the integer
        // version and must come back to the starting point.
        ASSERT_EQ(GdipTransformPointsI(graphics.get(), Gdiplus::CoordinateSpaceWorld, Gdiplus::CoordinateSpaceDevice,
                                       &whole, 1),
                  Gdiplus::Ok);
        EXPECT_EQ(whole.X, 10);
        EXPECT_EQ(whole.Y, 0);
        ASSERT_EQ(GdipResetWorldTransform(graphics.get()), Gdiplus::Ok);
        point = GpPointF(10, 0);
        ASSERT_EQ(GdipTransformPoints(graphics.get(), Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld,
                                      &point, 1),
                  Gdiplus::Ok);
        // After the reset the transform is the identity, so the comparison can be exact.
        EXPECT_EQ(point.X, 10);
    }
}

TEST_F(GdiplusGraphics, SquareTurnedByTheWorldTransformStandsOnItsCorner)
{
    // Turned 45 degrees about its centre, then moved to (30, 30): corners 14.14 from the
    // centre along the axes.
    gditest::MemorySurface surface(60, 60);
    gdiplustest::GraphicsOn graphics(surface.Dc());
    // Both steps are appended, so the turn is about the origin, where the square is centred, and
    // the move follows. In the opposite order the move itself would be turned.
    ASSERT_EQ(GdipRotateWorldTransform(graphics.get(), 45, Gdiplus::MatrixOrderAppend), Gdiplus::Ok);
    ASSERT_EQ(GdipTranslateWorldTransform(graphics.get(), 30, 30, Gdiplus::MatrixOrderAppend), Gdiplus::Ok);
    GpSolidFill* brush = nullptr;
    ASSERT_EQ(GdipCreateSolidFill(gdiplustest::kBlackArgb, &brush), Gdiplus::Ok);
    EXPECT_EQ(GdipFillRectangle(graphics.get(), brush, -10, -10, 20, 20), Gdiplus::Ok);
    EXPECT_EQ(GdipDeleteBrush(brush), Gdiplus::Ok);
    gdiplustest::SavePicture(surface, "turned square");
    EXPECT_EQ(surface.At(30, 30), gditest::kBlack);
    EXPECT_EQ(surface.At(30, 17), gditest::kBlack);   // 13 above the centre, towards a corner
    EXPECT_EQ(surface.At(43, 30), gditest::kBlack);
    EXPECT_EQ(surface.At(20, 20), gditest::kWhite);   // 14.1 from the centre along a diagonal: outside the side at 10
    // 16 above the centre, past the corner at 14.14.
    EXPECT_EQ(surface.At(30, 14), gditest::kWhite);
}

TEST_F(GdiplusGraphics, APenWiderThanAnyDeviceIsDrawnWithoutLeavingTheDeviceRange)
{
    // Widths come from files too. A pen beyond every device coordinate still answers, and what
    // it reaches stays within the surface: the pixels beyond the line's flat ends keep theirs.
    gditest::MemorySurface surface(20, 20);
    gdiplustest::GraphicsOn graphics(surface.Dc());
    // The largest float is included because doubling it, or adding an equal amount, already
    // overflows to infinity.
    for (const float width : {1.0e9F, std::numeric_limits<float>::max()}) {
        GpPen* pen = nullptr;
        ASSERT_EQ(GdipCreatePen1(gdiplustest::kBlackArgb, width, Gdiplus::UnitPixel, &pen), Gdiplus::Ok);
        // The width extends up and down only, so the ink may fill whole columns between x = 6 and
        // 14 but must not pass the flat ends.
        EXPECT_EQ(GdipDrawLine(graphics.get(), pen, 6, 10, 14, 10), Gdiplus::Ok) << width;
        EXPECT_EQ(GdipDeletePen(pen), Gdiplus::Ok);
    }
    // Checked after both pens have drawn, 4 pixels beyond either end, so a spill from one or the
    // other would show.
    EXPECT_EQ(surface.At(2, 10), gditest::kWhite);
    EXPECT_EQ(surface.At(18, 10), gditest::kWhite);
}
}

namespace {

// The same started layer, for tests that go through the C++ classes instead of the flat functions.
class GdiplusClasses : public gdiplustest::Started {};

TEST_F(GdiplusClasses, ObjectsKeepTheirLastFailingStatusUntilAsked)
{
    gditest::MemorySurface surface(40, 20);
    Gdiplus::Graphics graphics(surface.Dc());
    const Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), 1.0f);
    const Gdiplus::SolidBrush brush(Gdiplus::Color(0x28, 0, 0, 0));
    const Gdiplus::PointF one[] = {{5, 5}};
    // One point makes no line, so the call fails and the graphics remembers that status.
    EXPECT_EQ(graphics.DrawLines(&pen, one, 1), Gdiplus::InvalidParameter);
    EXPECT_EQ(graphics.FillRectangle(&brush, Gdiplus::RectF(-0.5f, -0.5f, 10, 10)), Gdiplus::Ok);
    // The successful fill in between has not overwritten the failure. Asking returns it and resets
    // it, so the second call answers Ok.
    EXPECT_EQ(graphics.GetLastStatus(), Gdiplus::InvalidParameter);
    EXPECT_EQ(graphics.GetLastStatus(), Gdiplus::Ok);
    // Black at alpha 0x28 over white leaves 255 - 40 = 215 = 0xD7.
    EXPECT_EQ(surface.At(5, 5), RGB(0xD7, 0xD7, 0xD7));

    Gdiplus::LinearGradientBrush gradient(Gdiplus::PointF(0, 0), Gdiplus::PointF(10, 0), Gdiplus::Color(0xFF000000u),
                                          Gdiplus::Color(0xFFFFFFFFu));
    // A linear gradient refuses clamping. The brush both returns the failure and keeps it for
    // GetLastStatus.
    EXPECT_EQ(gradient.SetWrapMode(Gdiplus::WrapModeClamp), Gdiplus::InvalidParameter);
    EXPECT_EQ(gradient.GetLastStatus(), Gdiplus::InvalidParameter);
    const Gdiplus::Pen gradientPen(&gradient, 2.0f);
    // The refused wrap mode leaves the brush usable, and the pen draws with its colours: x = 0 is
    // the gradient's black start.
    EXPECT_EQ(graphics.DrawLine(&gradientPen, 0.0f, 15.0f, 30.0f, 15.0f), Gdiplus::Ok);
    EXPECT_EQ(surface.At(0, 15), gditest::kBlack);
}

}
