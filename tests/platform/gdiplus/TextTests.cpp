// Font families, fonts, string formats, strings and text paths, drawn on white 32-bit DIB
// sections. Glyph shapes come from the installed fonts (fonts-liberation, fonts-dejavu), so the
// checks are about where ink lies and how layouts relate, not exact glyph pixels.
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/FaceName.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/StockObjects.h"
#include "platform/base/Utf8.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Text.h"
#include "platform/gdiplus/Gdiplus.h"
#include "platform/gdiplus/GdiplusTextObjects.h"
#include "tests/platform/gdiplus/GdiplusTestSupport.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace texttests {

using Gdiplus::Status;
using gdiplustest::Check;
using gdiplustest::Owned;
using gditest::kWhite;

using Family = Owned<GpFontFamily, GdipDeleteFontFamily>;
using Font = Owned<GpFont, GdipDeleteFont>;
using Format = Owned<GpStringFormat, GdipDeleteStringFormat>;
using Path = Owned<GpPath, GdipDeletePath>;

// Owned takes a deleter for the exact pointer type, while GdipDeleteBrush takes the base brush
// type. This wrapper does the conversion.
inline GpStatus DeleteSolidFill(GpSolidFill* brush)
{
    return GdipDeleteBrush(brush);
}
using Brush = Owned<GpSolidFill, DeleteSolidFill>;

// Fixture for the text tests. Its helpers are static functions that check their own calls. An
// ASSERT in a helper returns from that helper only, so after a failure the calling test goes on
// with whatever the helper had made by then.
class StringDrawing : public gdiplustest::Started {
protected:
    // A font of the family in pixels.
    static void MakeFont(Font& font, const wchar_t* name, float em, INT style = 0, GpUnit unit = Gdiplus::UnitPixel)
    {
        // The family is released when this helper returns, while the font lives on in the caller.
        // The tests therefore rely on a font staying usable without its family object.
        Family family;
        ASSERT_EQ(GdipCreateFontFamilyFromName(name, nullptr, family.out()), Gdiplus::Ok);
        ASSERT_EQ(GdipCreateFont(family.get(), em, style, unit, font.out()), Gdiplus::Ok);
    }
    static void MakeFormat(Format& format, Gdiplus::StringAlignment align, Gdiplus::StringAlignment lineAlign)
    {
        ASSERT_EQ(GdipCreateStringFormat(0, 0, format.out()), Gdiplus::Ok);
        // Align places each line across the layout rectangle; the line alignment below places the
        // block of lines from top to bottom.
        Check(GdipSetStringFormatAlign(format.get(), align));
        Check(GdipSetStringFormatLineAlign(format.get(), lineAlign));
    }
    // Draws black text on a fresh white surface and answers its ink box.
    static RECT DrawnInk(gditest::MemorySurface& surface, const wchar_t* text, GpFont* font, const GpRectF& layout,
                         GpStringFormat* format = nullptr)
    {
        // Ink of an earlier drawing would widen the box, so the surface is cleared first. The new
        // pixels stay there after the return, and callers go on to count them or save them as a
        // picture.
        surface.Fill(kWhite);
        {
            // The inner block ends the graphics before the pixels are read.
            const gdiplustest::GraphicsOn graphics(surface.Dc());
            GpSolidFill* brush = nullptr;
            Check(GdipCreateSolidFill(gdiplustest::kBlackArgb, &brush));
            // A length of -1 means the text runs to its terminating null. A null format asks for
            // the default layout.
            Check(GdipDrawString(graphics.get(), text, -1, font, &layout, format, brush));
            Check(GdipDeleteBrush(brush));
        }
        return surface.InkedBox(kWhite);
    }
};

// Names match whatever their case, as the lower-case rows show. A core name gives a family that
// carries the installed face's name, so "Arial" comes back as "Liberation Sans".
TEST_F(StringDrawing, FamiliesResolveToInstalledFacesOrAreNotFound)
{
    struct Case {
        const wchar_t* name;
        Status status;
        const char* family;
    };
    // The core names draw with the faces the drawing module gives them.
    const Case cases[] = {
        {L"Arial", Gdiplus::Ok, "Liberation Sans"},
        {L"Times New Roman", Gdiplus::Ok, "Liberation Serif"},
        {L"courier new", Gdiplus::Ok, "Liberation Mono"},
        {L"Microsoft Sans Serif", Gdiplus::Ok, "Liberation Sans"},
        {L"DejaVu Sans", Gdiplus::Ok, "DejaVu Sans"},
        {L"dejavu sans mono", Gdiplus::Ok, "DejaVu Sans Mono"},
        {L"MS Shell Dlg", Gdiplus::FontFamilyNotFound, nullptr},
        {L"NoSuchFamily", Gdiplus::FontFamilyNotFound, nullptr},
        {L"", Gdiplus::InvalidParameter, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.name));
        Family family;
        ASSERT_EQ(GdipCreateFontFamilyFromName(c.name, nullptr, family.out()), c.status);
        // A refused lookup must also leave the output pointer null, not only answer its status.
        if (c.family != nullptr)
            EXPECT_EQ(family.get()->family, c.family);
        else
            EXPECT_EQ(family.get(), nullptr);
    }
    Family generic;
    ASSERT_EQ(GdipGetGenericFontFamilySansSerif(generic.out()), Gdiplus::Ok);
    EXPECT_EQ(generic.get()->family, "Liberation Sans");
}

// Liberation Sans's tables: 2048 units per em, Windows ascent 1854 and descent 434, line gap 67.
TEST_F(StringDrawing, FamilyMetricsComeFromTheFaceTables)
{
    Family arial;
    ASSERT_EQ(GdipCreateFontFamilyFromName(L"Arial", nullptr, arial.out()), Gdiplus::Ok);
    // Style 0 is regular and 1 is bold; both must report the same four numbers.
    for (const INT style : {0, 1}) {
        SCOPED_TRACE(style);
        UINT16 em = 0, ascent = 0, descent = 0, spacing = 0;
        Check(GdipGetEmHeight(arial.get(), style, &em));
        Check(GdipGetCellAscent(arial.get(), style, &ascent));
        Check(GdipGetCellDescent(arial.get(), style, &descent));
        Check(GdipGetLineSpacing(arial.get(), style, &spacing));
        EXPECT_EQ(em, 2048);
        EXPECT_EQ(ascent, 1854);
        EXPECT_EQ(descent, 434);
        // The spacing is the sum of ascent, descent and line gap: 1854 + 434 + 67 = 2355.
        EXPECT_EQ(spacing, 2355);
    }
}

TEST_F(StringDrawing, GdiAndThisLayerDrawACoreNameWithOneFace)
{
    gditest::MemorySurface surface(200, 60);
    LOGFONTW description{};
    // A negative height asks GDI for an em of 24 pixels rather than a cell of that height, which
    // matches the em of 24 given to MakeFont below.
    description.lfHeight = -24;
    description.lfWeight = FW_NORMAL;
    platform::SetFaceName(description, "Times New Roman");
    const HFONT gdiFont = CreateFontIndirectW(&description);
    const HGDIOBJ previous = SelectObject(surface.Dc(), gdiFont);
    SetBkMode(surface.Dc(), TRANSPARENT);
    const std::wstring text = L"Hamburg";
    ASSERT_TRUE(TextOutW(surface.Dc(), 10, 10, text.c_str(), static_cast<int>(text.size())));
    // GDI does not delete a font properly while it is selected into a DC, so the previous font
    // goes back first.
    SelectObject(surface.Dc(), previous);
    DeleteObject(gdiFont);
    // This box has to be taken now, because DrawnInk clears the same surface before it draws.
    const RECT gdiInk = surface.InkedBox(kWhite);

    Font font;
    MakeFont(font, L"Times New Roman", 24);
    // The empty rectangle acts as a bare origin: nothing wraps, and the text starts at the same
    // (10, 10) that TextOutW was given.
    const RECT ink = DrawnInk(surface, text.c_str(), font.get(), GpRectF(10, 10, 0, 0));
    EXPECT_NEAR(ink.right - ink.left, gdiInk.right - gdiInk.left, 1);
    EXPECT_NEAR(ink.bottom - ink.top, gdiInk.bottom - gdiInk.top, 1);
    EXPECT_NEAR(ink.left, gdiInk.left, 1);
    // A serif face it is: DejaVu Sans or Liberation Sans would be far wider or narrower.
    EXPECT_GT(ink.right - ink.left, 60);
}

// At 96 pixels an inch, 11 points are 11 x 96 / 72 = 14.667 pixels, so both fonts must ink the
// same box to the pixel.
TEST_F(StringDrawing, PointSizesBecomePixelsThroughTheResolution)
{
    Font points;
    MakeFont(points, L"Arial", 11, 0, Gdiplus::UnitPoint);
    Gdiplus::REAL size = 0;
    Check(GdipGetFontSize(points.get(), &size));
    // The font reports the size it was made with, in its own unit, not the converted pixels.
    EXPECT_EQ(size, 11);
    Font pixels;
    MakeFont(pixels, L"Arial", 14.667f);
    gditest::MemorySurface surface(200, 60);
    const RECT fromPoints = DrawnInk(surface, L"Quality", points.get(), GpRectF(5, 5, 0, 0));
    const RECT fromPixels = DrawnInk(surface, L"Quality", pixels.get(), GpRectF(5, 5, 0, 0));
    EXPECT_EQ(fromPoints.left, fromPixels.left);
    EXPECT_EQ(fromPoints.top, fromPixels.top);
    EXPECT_EQ(fromPoints.right, fromPixels.right);
    EXPECT_EQ(fromPoints.bottom, fromPixels.bottom);
    // Two empty boxes would also be equal, so this makes sure that text was really drawn.
    EXPECT_GT(fromPixels.right - fromPixels.left, 30);
}

TEST_F(StringDrawing, AlignmentPlacesTheInkInTheRectangle)
{
    Font font;
    MakeFont(font, L"Arial", 20, Gdiplus::FontStyleBold);
    gditest::MemorySurface surface(110, 110);
    // The square covers 10 to 100 both ways. Its centre is therefore 10 + 90 / 2 = 55, and its far
    // edge is 100; the checks below use these numbers.
    const GpRectF square(10, 10, 90, 90);
    struct Case {
        const char* name;
        Gdiplus::StringAlignment align;
        std::function<void(const RECT&)> check;
    };
    const Case cases[] = {
        {"centre", Gdiplus::StringAlignmentCenter,
         [](const RECT& ink) {
             // Dividing by 2.0 keeps the half pixel when the two edges add up to an odd number.
             EXPECT_NEAR((ink.left + ink.right) / 2.0, 55, 1);
             EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 55, 1);
         }},
        // Side bearings of a pixel or two lie between the line's box and its ink.
        {"near", Gdiplus::StringAlignmentNear, [](const RECT& ink) { EXPECT_NEAR(ink.left, 10, 2.5); }},
        {"far", Gdiplus::StringAlignmentFar, [](const RECT& ink) { EXPECT_NEAR(ink.right, 100, 2.5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Format format;
        // Only the alignment along the line varies; all the rows are centred from top to bottom.
        MakeFormat(format, c.align, Gdiplus::StringAlignmentCenter);
        const RECT ink = DrawnInk(surface, L"DCM", font.get(), square, format.get());
        gdiplustest::SavePicture(surface, std::string("text-") + c.name);
        // A blank drawing stops the test here, before its empty box is compared with a position.
        ASSERT_GT(ink.right, ink.left);
        c.check(ink);
    }
}

TEST_F(StringDrawing, MeasuringAndWrappingFollowTheLineSpacing)
{
    Font font;
    MakeFont(font, L"Arial", 16);
    // Nothing is drawn in this test. The surface only supplies a DC to measure on, so its size
    // does not matter.
    const gditest::MemorySurface surface(10, 10);
    const gdiplustest::GraphicsOn graphics(surface.Dc());
    // With no width and no height the rectangle sets no limits, so only the newline can break the
    // text. Its origin is not zero, so that the boxes can be seen to start there.
    const GpRectF open(3, 4, 0, 0);
    GpRectF one, two;
    INT characters = 0, lines = 0;
    Check(GdipMeasureString(graphics.get(), L"a", -1, font.get(), &open, nullptr, &one, &characters, &lines));
    EXPECT_EQ(lines, 1);
    Check(GdipMeasureString(graphics.get(), L"a\nb", -1, font.get(), &open, nullptr, &two, &characters, &lines));
    // Height grows by whole lines: at about 18.4 pixels a line, two lines measure about 36.8.
    EXPECT_EQ(two.Height, 2 * one.Height);
    EXPECT_EQ(lines, 2);
    // The newline is counted as a character fitted, along with the two letters.
    EXPECT_EQ(characters, 3);
    // 16 x 2355 / 2048 pixels a line; no padding at the origin.
    EXPECT_NEAR(one.Height, 16 * 2355 / 2048.0, 1e-3);
    EXPECT_EQ(one.X, 3);
    EXPECT_EQ(one.Y, 4);

    GpRectF none;
    // Empty text is measured with success. Its box keeps the layout's origin but has no size, and
    // no characters are counted.
    Check(GdipMeasureString(graphics.get(), L"", 0, font.get(), &open, nullptr, &none, &characters, &lines));
    EXPECT_EQ(none.X, 3);
    EXPECT_EQ(none.Y, 4);
    EXPECT_EQ(none.Width, 0);
    EXPECT_EQ(none.Height, 0);
    EXPECT_EQ(characters, 0);
}

TEST_F(StringDrawing, WrappedTextStaysInsideItsRectangle)
{
    Font font;
    MakeFont(font, L"Arial", 14);
    gditest::MemorySurface surface(200, 200);
    const wchar_t* text = L"Tomosynthesis projections reconstructed overnight";
    // The rectangle spans 20 to 80 across and 20 to 180 down, which gives the four limits checked
    // below. The surface is larger on every side, so ink that strays outside would be seen.
    const GpRectF narrow(20, 20, 60, 160);
    const RECT ink = DrawnInk(surface, text, font.get(), narrow);
    gdiplustest::SavePicture(surface, "text-wrapped");
    EXPECT_GE(ink.left, 20);
    EXPECT_LE(ink.right, 80);
    EXPECT_GE(ink.top, 20);
    EXPECT_LE(ink.bottom, 180);
    // Several lines deep.
    EXPECT_GT(ink.bottom - ink.top, 3 * 14);

    const gdiplustest::GraphicsOn graphics(surface.Dc());
    GpRectF box;
    INT lines = 0;
    Check(GdipMeasureString(graphics.get(), text, -1, font.get(), &narrow, nullptr, &box, nullptr, &lines));
    // The text has four words, and measuring in the same rectangle has to find at least a line for
    // each. The width must keep to the 60 pixels that the drawing kept to.
    EXPECT_GE(lines, 4);
    EXPECT_LE(box.Width, 60);
}

TEST_F(StringDrawing, ABoldCopyOfTheInterfaceFontInksMore)
{
    gditest::MemorySurface surface(200, 60);
    LOGFONTW description{};
    // The stock font's description is the starting point and only its weight changes in the loop,
    // so both fonts share face and size and any difference in ink comes from the weight.
    ASSERT_NE(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description), 0);
    int inked[2] = {};
    for (const LONG weight : {FW_NORMAL, FW_BOLD}) {
        description.lfWeight = weight;
        Font font;
        ASSERT_EQ(GdipCreateFontFromLogfontW(surface.Dc(), &description, font.out()), Gdiplus::Ok);
        // A LOGFONT has a numeric weight while the font here has a style bit, so FW_BOLD must set
        // the bit and FW_NORMAL must leave it clear.
        EXPECT_EQ(font.get()->style & Gdiplus::FontStyleBold, weight == FW_BOLD ? Gdiplus::FontStyleBold : 0);
        DrawnInk(surface, L"DCM ?", font.get(), GpRectF(5, 5, 0, 0));
        // Every pixel that is not pure white counts as ink, the grey ones at glyph edges included.
        // The total is 200 * 60 = 12000.
        inked[weight == FW_BOLD ? 1 : 0] = 200 * 60 - surface.Count(kWhite);
    }
    // This lower limit keeps the comparison below from passing on a blank regular drawing.
    EXPECT_GT(inked[0], 20);
    EXPECT_GT(inked[1], inked[0]);

    // A face that is no family here falls back to the generic sans-serif family.
    platform::SetFaceName(description, "No Such Face");
    Font fallback;
    // Creating from a LOGFONT answers Ok for an unknown face, whereas GdipCreateFontFamilyFromName
    // answers FontFamilyNotFound.
    ASSERT_EQ(GdipCreateFontFromLogfontW(surface.Dc(), &description, fallback.out()), Gdiplus::Ok);
    EXPECT_EQ(fallback.get()->family, "Liberation Sans");
}

TEST_F(StringDrawing, ATextPathInksWhatTheStringInks)
{
    Family family;
    ASSERT_EQ(GdipCreateFontFamilyFromName(L"Arial", nullptr, family.out()), Gdiplus::Ok);
    Font font;
    ASSERT_EQ(GdipCreateFont(family.get(), 40, 0, Gdiplus::UnitPixel, font.out()), Gdiplus::Ok);
    gditest::MemorySurface surface(100, 100);
    const GpRectF layout(20, 20, 60, 60);
    const RECT drawn = DrawnInk(surface, L"T", font.get(), layout);

    Path path;
    ASSERT_EQ(GdipCreatePath(Gdiplus::FillModeWinding, path.out()), Gdiplus::Ok);
    // The path gets the same family, style, em size and layout as the font above, so the filled
    // outline can be compared with the drawn string edge by edge.
    Check(GdipAddPathString(path.get(), L"T", -1, family.get(), 0, 40, &layout, nullptr));
    INT points = 0;
    Check(GdipGetPointCount(path.get(), &points));
    // The outline of a T has eight corners, four on the bar and stem ends at the top and bottom
    // and four more where they meet, so fewer points could not describe it.
    EXPECT_GE(points, 8);
    Brush black;
    Check(GdipCreateSolidFill(gdiplustest::kBlackArgb, black.out()));
    // Clears the surface, fills the path in black and, for a width above 0, strokes it in red as
    // well. Each call therefore leaves a picture of its own, and the boxes taken after the two
    // calls can be compared.
    const auto fillAndOutline = [&](float penWidth) {
        surface.Fill(kWhite);
        const gdiplustest::GraphicsOn graphics(surface.Dc());
        Check(GdipSetSmoothingMode(graphics.get(), Gdiplus::SmoothingModeAntiAlias));
        Check(GdipFillPath(graphics.get(), black.get(), path.get()));
        if (penWidth > 0) {
            const gdiplustest::PenOf pen(0xFFFF0000u, penWidth);
            Check(GdipDrawPath(graphics.get(), pen.get(), path.get()));
        }
    };
    fillAndOutline(0);
    const RECT filled = surface.InkedBox(kWhite);
    // One pixel of difference is allowed at each edge, since text drawing and path filling may
    // cover edge pixels differently.
    EXPECT_NEAR(filled.left, drawn.left, 1);
    EXPECT_NEAR(filled.top, drawn.top, 1);
    EXPECT_NEAR(filled.right, drawn.right, 1);
    EXPECT_NEAR(filled.bottom, drawn.bottom, 1);

    fillAndOutline(2);
    gdiplustest::SavePicture(surface, "text-outlined-path");
    const RECT outlined = surface.InkedBox(kWhite);
    // A pen is centred on the outline, so a width of 2 adds about one pixel outside the filled
    // shape on each side.
    EXPECT_LT(outlined.left, filled.left);
    EXPECT_LT(outlined.top, filled.top);
    EXPECT_GT(outlined.right, filled.right);
}

// Measure, then draw in the measured box, as text annotations place their text: the ink lies in
// the box, the box is no taller than its lines, and drawing it again there moves nothing.
TEST_F(StringDrawing, TextDrawnInItsMeasuredBoxStaysThere)
{
    gditest::MemorySurface surface(200, 100);
    RECT inks[2] = {};
    // Declared outside the loop because the first pass measures the box and the second draws in
    // it. The graphics, font and format are made anew in each pass.
    Gdiplus::RectF measured;
    for (int pass = 0; pass < 2; ++pass) {
        surface.Fill(kWhite);
        Gdiplus::Graphics graphics(surface.Dc());
        const Gdiplus::FontFamily family(L"Times New Roman");
        const Gdiplus::Font font(&family, 18, Gdiplus::FontStyleItalic, Gdiplus::UnitPixel);
        Gdiplus::StringFormat format(0, 0);
        // Far alignment sets the lines against the right edge, so the measured box has to end at
        // 10 + 150 = 160, whatever the width of the text.
        Check(format.SetAlignment(Gdiplus::StringAlignmentFar));
        const Gdiplus::SolidBrush brush(Gdiplus::Color(255, 0, 0, 0));
        // The carriage return and newline together make one line break; the height checked below
        // is that of two lines, not three.
        const std::wstring text = L"Left\r\nbreast";
        if (pass == 0) {
            // The layout is 150 wide but has height 0, which leaves the height open: the measured
            // box takes the height of its lines.
            Check(graphics.MeasureString(text.c_str(), -1, &font, Gdiplus::RectF(10, 10, 150, 0), &format, &measured));
            Check(graphics.DrawString(text.c_str(), -1, &font, Gdiplus::RectF(10, 10, 150, 0), &format, &brush));
        } else {
            Check(graphics.DrawString(text.c_str(), -1, &font, measured, &format, &brush));
        }
        EXPECT_EQ(graphics.GetLastStatus(), Gdiplus::Ok);
        inks[pass] = surface.InkedBox(kWhite);
    }
    // Two lines at 18 pixels come to 2 x 18 x 2355 / 2048, about 41.4.
    EXPECT_NEAR(measured.Height, 2 * 18 * 2355 / 2048.0, 0.5); // Liberation Serif's spacing is Arial's
    EXPECT_NEAR(measured.X + measured.Width, 160, 1e-3);
    // The box has fractional edges while ink lies on whole pixels, so the limits are rounded
    // outwards before the comparison.
    EXPECT_GE(inks[0].left, std::floor(measured.X) - 1);
    EXPECT_GE(inks[0].top, std::floor(measured.Y));
    EXPECT_LE(inks[0].right, std::ceil(measured.X + measured.Width) + 2); // the italic overhang
    EXPECT_LE(inks[0].bottom, std::ceil(measured.Y + measured.Height));
    EXPECT_EQ(inks[1].left, inks[0].left);
    EXPECT_EQ(inks[1].top, inks[0].top);
    EXPECT_EQ(inks[1].bottom, inks[0].bottom);
}

TEST_F(StringDrawing, RefusesBadArguments)
{
    Family family;
    ASSERT_EQ(GdipCreateFontFamilyFromName(L"Arial", nullptr, family.out()), Gdiplus::Ok);
    Font font;
    MakeFont(font, L"Arial", 12);
    const gditest::MemorySurface surface(10, 10);
    const gdiplustest::GraphicsOn graphics(surface.Dc());
    Brush brush;
    Check(GdipCreateSolidFill(gdiplustest::kBlackArgb, brush.out()));
    const GpRectF layout(0, 0, 10, 10);
    const GpRectF notANumber(0, NAN, 10, 10);
    // Shared by all the creation rows and never reset. It must still be null after each row, so a
    // refused call may not store anything in it.
    GpFont* made = nullptr;
    struct Case {
        const char* name;
        std::function<Status()> call;
    };
    const Case cases[] = {
        {"size 0", [&] { return GdipCreateFont(family.get(), 0, 0, Gdiplus::UnitPixel, &made); }},
        {"size below 0", [&] { return GdipCreateFont(family.get(), -3, 0, Gdiplus::UnitPixel, &made); }},
        {"size not a number", [&] { return GdipCreateFont(family.get(), NAN, 0, Gdiplus::UnitPixel, &made); }},
        {"size infinite", [&] { return GdipCreateFont(family.get(), INFINITY, 0, Gdiplus::UnitPixel, &made); }},
        {"null family", [&] { return GdipCreateFont(nullptr, 12, 0, Gdiplus::UnitPixel, &made); }},
        {"null text to its end",
         [&] { return GdipDrawString(graphics.get(), nullptr, -1, font.get(), &layout, nullptr, brush.get()); }},
        {"length -2",
         [&] { return GdipDrawString(graphics.get(), L"abc", -2, font.get(), &layout, nullptr, brush.get()); }},
        {"rectangle not a number",
         [&] { return GdipDrawString(graphics.get(), L"abc", 3, font.get(), &notANumber, nullptr, brush.get()); }},
        {"null font",
         [&] { return GdipDrawString(graphics.get(), L"abc", 3, nullptr, &layout, nullptr, brush.get()); }},
        {"bad alignment",
         [&] {
             GpStringFormat* format = nullptr;
             Check(GdipCreateStringFormat(0, 0, &format));
             // The alignments run from 0 for near to 2 for far, so 3 is the first value past the
             // end. The status is held until the format is deleted.
             const Status status = GdipSetStringFormatAlign(format, static_cast<GpStringAlignment>(3));
             Check(GdipDeleteStringFormat(format));
             return status;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), Gdiplus::InvalidParameter);
        EXPECT_EQ(made, nullptr);
    }
    // Length 0 is no error, unlike -2: the call succeeds and draws nothing.
    EXPECT_EQ(GdipDrawString(graphics.get(), L"abc", 0, font.get(), &layout, nullptr, brush.get()), Gdiplus::Ok);
    // The surface is never cleared in this test, so 10 x 10 = 100 white pixels show that the
    // refused drawing calls above left no ink either.
    EXPECT_EQ(surface.Count(kWhite), 100);
}

}
