// Metafile pictures played onto a graphics: the shapes' pixels worked by hand at a fifth of the
// picture's size, the colour remap, the clip to the destination, and the records skipped.
#include "platform/gdi/EnhMetaFileFunctions.h"
#include "platform/gdi/PenFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdiplus/MetafileObject.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/gdiplus/GdiplusTestSupport.h"
#include "tools/emfwrite/EmfWriter.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <unistd.h>

// Named, as the unity build puts this file beside others that name the same colours.
namespace metafiletest {

using gdiplustest::ExpectProbes;
using gdiplustest::GraphicsOn;
using gdiplustest::Probe;
using Bytes = std::vector<BYTE>;
using Gdiplus::REAL;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
// The same grey as the 0xFFC8C8C8 that the remap tests write. A COLORREF holds red in its low byte
// and an ARGB value holds it in the third, but equal channels read alike in both.
constexpr COLORREF kLightGrey = RGB(0xC8, 0xC8, 0xC8);

// A file that cannot be opened gives an empty vector and no error, so a missing picture shows up
// later, where its bytes are used.
Bytes ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The picture of pictures/shapes.txt, written by the build.
Bytes ShapesPicture()
{
    return ReadFile(qvtest::BesideThisProgram(QV_TEST_PICTURES) / "shapes.emf");
}

// Gives GdipDisposeImage, which takes any image, the metafile's own pointer type, as `Owned` is
// instantiated for GpMetafile.
GpStatus DisposeMetafile(GpMetafile* metafile)
{
    return GdipDisposeImage(metafile);
}

// A picture made from bytes, owning its handle, disposed of when it goes.
class Picture {
public:
    // TRUE hands the GDI handle to the metafile, so nothing here deletes it. The checks are
    // EXPECTs because an ASSERT returns from its function in a way a constructor does not allow.
    explicit Picture(const Bytes& bytes)
    {
        const HENHMETAFILE emf = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
        EXPECT_NE(emf, nullptr);
        EXPECT_EQ(GdipCreateMetafileFromEmf(emf, TRUE, m_metafile.out()), Gdiplus::Ok);
    }
    GpMetafile* get() const { return m_metafile.get(); }
    // The records the latest drawing skipped, as the module counts them.
    int SkippedRecords() const
    {
        // Reaches past the flat functions into the module's own class. The cast holds because the
        // handle came from GdipCreateMetafileFromEmf.
        return static_cast<platform::gdiplus::MetafileImage*>(m_metafile.get())->SkippedRecords();
    }

private:
    gdiplustest::Owned<GpMetafile, DisposeMetafile> m_metafile;
};

// Image attributes with one remap table switched on for the default kind. The map must not be
// empty, as a table of no entries is refused.
class Attributes {
public:
    explicit Attributes(const std::vector<Gdiplus::ColorMap>& map)
    {
        EXPECT_EQ(GdipCreateImageAttributes(m_attributes.out()), Gdiplus::Ok);
        EXPECT_EQ(GdipSetImageAttributesRemapTable(m_attributes.get(), Gdiplus::ColorAdjustTypeDefault, TRUE,
                                                   static_cast<UINT>(map.size()), map.data()),
                  Gdiplus::Ok);
    }
    GpImageAttributes* get() const { return m_attributes.get(); }

private:
    gdiplustest::Owned<GpImageAttributes, GdipDisposeImageAttributes> m_attributes;
};

// Draws pictures onto a 220 x 120 surface. Most drawings fill 200 x 100 of it, which leaves a
// margin of 20 pixels to the right and below where a spill would show. Tests that do not call
// Fill() count on the surface starting white.
class Metafile : public gdiplustest::Started {
protected:
    // Takes source before destination, whereas the flat call wants the destination first. The
    // status is returned unchecked, so tests of refusals can use this; Draw() insists on Ok. The
    // last two nulls are the abort callback and its data.
    static Gdiplus::Status DrawOn(GpGraphics* graphics, GpImage* image, const Gdiplus::RectF& source,
                                  const Gdiplus::RectF& destination, const GpImageAttributes* attributes = nullptr,
                                  GpUnit unit = Gdiplus::UnitPixel)
    {
        return GdipDrawImageRectRect(graphics, image, destination.X, destination.Y, destination.Width,
                                     destination.Height, source.X, source.Y, source.Width, source.Height, unit,
                                     attributes, nullptr, nullptr);
    }

    // Draws the bytes' picture from `source` into `destination` on the surface; the records
    // skipped.
    int Draw(const Bytes& bytes, const Gdiplus::RectF& source, const Gdiplus::RectF& destination,
             const std::vector<Gdiplus::ColorMap>& remap = {},
             Gdiplus::SmoothingMode smoothing = Gdiplus::SmoothingModeNone)
    {
        const Picture picture(bytes);
        GraphicsOn graphics(m_surface.Dc());
        EXPECT_EQ(GdipSetSmoothingMode(graphics.get(), smoothing), Gdiplus::Ok);
        // Stays empty without a remap, and the drawing then gets null attributes; building one
        // from an empty map would fail.
        std::optional<Attributes> attributes;
        if (!remap.empty())
            attributes.emplace(remap);
        EXPECT_EQ(DrawOn(graphics.get(), picture.get(), source, destination, attributes ? attributes->get() : nullptr),
                  Gdiplus::Ok);
        // Read after the drawing, as the count belongs to the latest one.
        return picture.SkippedRecords();
    }

    gditest::MemorySurface m_surface{220, 120};
};

// 1000 x 500 logical units onto 200 x 100 pixels, a scale of 0.2 both ways: the picture's (725,
// 250) lands on (145, 50).
const Gdiplus::RectF kWholePicture{0, 0, 1000, 500};
const Gdiplus::RectF kFifth{0, 0, 200, 100};

// Logical units to pixels at 0.2: the rectangle (10, 10)-(90, 50); the outline's edges on
// x = 100, 190 and y = 10, 90, each covering the pixel on it and half its neighbours; the
// ellipse in (120, 30)-(170, 70) about (145, 50); the path's top edge on y = 60 from x = 10 to
// 90, its Bezier reaching down to (50, 87) and passing (12.2, 69.7) near its end.
const std::vector<Probe> kShapeProbes = {
    {50, 30, kBlack}, {11, 11, kBlack},  {89, 49, kBlack},  {50, 5, kWhite},   {95, 30, kWhite},  {100, 50, kRed},
    {190, 50, kRed},  {145, 10, kRed},   {145, 90, kRed},   {104, 50, kWhite}, {186, 50, kWhite}, {145, 20, kWhite},
    {145, 50, kBlue}, {122, 32, kWhite}, {168, 68, kWhite}, {150, 65, kBlue},  {50, 62, kGreen},  {50, 84, kGreen},
    {88, 62, kGreen}, {50, 90, kWhite},  {12, 80, kWhite},  {50, 57, kWhite},  {205, 50, kWhite}, {50, 105, kWhite},
};

TEST_F(Metafile, DrawsEachShapeOnItsHandWorkedPixels)
{
    EXPECT_EQ(Draw(ShapesPicture(), kWholePicture, kFifth), 0);
    gdiplustest::SavePicture(m_surface, "metafile-shapes");
    ExpectProbes(m_surface, kShapeProbes);
}

// The table is written in ARGB and the probes in COLORREF. Black turns grey right into the corner
// pixel (11, 11), while red, blue and green match no entry and stay as they were.
TEST_F(Metafile, RemapsOpaqueBlackAndLeavesOtherColours)
{
    EXPECT_EQ(
        Draw(ShapesPicture(), kWholePicture, kFifth, {{Gdiplus::Color(0xFF000000u), Gdiplus::Color(0xFFC8C8C8u)}}), 0);
    ExpectProbes(m_surface, {{50, 30, kLightGrey},
                             {11, 11, kLightGrey},
                             {100, 50, kRed},
                             {145, 50, kBlue},
                             {50, 70, kGreen},
                             {50, 5, kWhite}});
}

// The table applies to the pen's colour as to the brush's: a black outline and a black fill.
TEST_F(Metafile, RemapsPenColoursAsBrushColours)
{
    // The writer's bounds are inclusive, so 0 to 199 and 0 to 99 make a picture of 200 x 100
    // units, which is drawn one unit to a pixel.
    emfwrite::EmfWriter writer({0, 0, 199, 99});
    writer.SelectStockObject(BLACK_PEN);
    // Without a brush the first box shows the pen alone: its edges at x = 10 and x = 50 turn grey
    // and (30, 30) inside stays white. The second box has no pen, so its grey can come from the
    // brush alone.
    writer.SelectStockObject(NULL_BRUSH);
    writer.Box(EMR_RECTANGLE, {10, 10, 50, 50});
    writer.SelectStockObject(NULL_PEN);
    writer.SelectStockObject(BLACK_BRUSH);
    writer.Box(EMR_RECTANGLE, {100, 10, 140, 50});
    EXPECT_EQ(Draw(writer.Finish(), {0, 0, 200, 100}, {0, 0, 200, 100},
                   {{Gdiplus::Color(0xFF000000u), Gdiplus::Color(0xFFC8C8C8u)}}),
              0);
    ExpectProbes(m_surface, {{10, 30, kLightGrey}, {50, 30, kLightGrey}, {30, 30, kWhite}, {120, 30, kLightGrey}});
}

TEST_F(Metafile, DrawsSmoothEdgesWithTheGraphicsSmoothing)
{
    EXPECT_EQ(Draw(ShapesPicture(), kWholePicture, kFifth, {}, Gdiplus::SmoothingModeAntiAlias), 0);
    // The rectangle's left edge lies on the centre of column 10: half covered. Inside and
    // outside are as without smoothing.
    const COLORREF edge = m_surface.At(10, 30);
    // Half black over white comes to about 0x80; the limits leave room for rounding and for the
    // rasteriser's way of counting coverage. The colour is a grey, so one channel is enough.
    EXPECT_GT(GetRValue(edge), 0x60);
    EXPECT_LT(GetRValue(edge), 0xA0);
    ExpectProbes(m_surface, {{50, 30, kBlack}, {100, 50, kRed}, {145, 50, kBlue}, {50, 70, kGreen}, {95, 30, kWhite}});
}

// The left half of the picture into a 100 x 100 square: the outline and the ellipse lie outside
// the source and leave the pixels beyond the destination alone.
TEST_F(Metafile, DrawsOnlyWithinTheDestination)
{
    // The scale is still 100 / 500 = 0.2. The outline's left edge is centred on x = 100 and
    // reaches over its neighbours, so (99, 50) is red inside the destination, while (100, 50), the
    // first column beyond it, must stay white.
    EXPECT_EQ(Draw(ShapesPicture(), {0, 0, 500, 500}, {0, 0, 100, 100}), 0);
    ExpectProbes(
        m_surface,
        {{50, 30, kBlack}, {99, 50, kRed}, {100, 50, kWhite}, {101, 50, kWhite}, {145, 50, kWhite}, {145, 10, kWhite}});
}

// The source's origin moves to the destination's: the picture's (500, 50) lands on (20, 20).
TEST_F(Metafile, MapsTheSourceOriginOntoTheDestination)
{
    // Each point goes through (x - 500) * 0.2 + 20 and y * 0.2 + 10. The outline's right edge at
    // 950 lands on 110, its top at 50 on 20. At (19, 40) the outline's outer half would show if
    // the clip did not cut it off.
    EXPECT_EQ(Draw(ShapesPicture(), {500, 0, 500, 500}, {20, 10, 100, 100}), 0);
    ExpectProbes(
        m_surface,
        {{20, 50, kRed}, {110, 50, kRed}, {65, 20, kRed}, {65, 50, kBlue}, {10, 40, kWhite}, {19, 40, kWhite}});
}

// A picture of two black squares with one record between them that the player cannot use.
Bytes TwoSquaresAround(const std::function<void(emfwrite::EmfWriter&)>& middle)
{
    // The pen draws nothing and sits in slot 1, the highest used, so the cases below can name 7
    // and 9 as slots beyond the count. `middle` has to write a single record, as the test expects
    // a skip count of 1.
    emfwrite::EmfWriter writer({0, 0, 199, 99});
    writer.CreatePen(1, PS_NULL, 0, 0);
    writer.SelectObject(1);
    writer.SelectStockObject(BLACK_BRUSH);
    writer.Box(EMR_RECTANGLE, {10, 10, 50, 50});
    middle(writer);
    // Drawn after the odd record with the pen and brush chosen before it, so it shows that playing
    // went on and that the selections were not disturbed.
    writer.Box(EMR_RECTANGLE, {100, 10, 140, 50});
    return writer.Finish();
}

TEST_F(Metafile, SkipsAndCountsRecordsItCannotUseAndDrawsTheRest)
{
    struct Case {
        const char* record;
        std::function<void(emfwrite::EmfWriter&)> write;
    };
    const Case cases[] = {
        {"a record type outside the played ones", [](emfwrite::EmfWriter& w) { w.Record(EMR_SETBKMODE, {1}); }},
        {"a text record", [](emfwrite::EmfWriter& w) { w.Record(84, std::vector<DWORD>(19, 0)); }},
        {"a polygon claiming 10^9 points",
         [](emfwrite::EmfWriter& w) {
             // Four values of bounds, the point count, then one packed point, (5, 5). The count
             // has to be held against the record's length before anything is read or allocated by
             // it.
             w.Record(EMR_POLYGON16, {0, 0, 10, 10, 1000000000u, 0x00050005u});
         }},
        {"a polypolygon claiming 10^9 polygons",
         [](emfwrite::EmfWriter& w) {
             // After the bounds come the number of polygons, the total of points, one count per
             // polygon and the points. Here the number of polygons alone outruns the record,
             // though the total of 3 looks harmless.
             w.Record(EMR_POLYPOLYGON16, {0, 0, 10, 10, 1000000000u, 3, 3, 0, 0});
         }},
        {"a polypolygon whose counts add up to more points than it holds",
         [](emfwrite::EmfWriter& w) {
             // The total and the one count agree at 1000, so comparing them finds nothing wrong;
             // the record simply ends before the first point.
             w.Record(EMR_POLYPOLYGON16, {0, 0, 10, 10, 1, 1000, 1000});
         }},
        {"a polypolygon whose counts do not add up",
         [](emfwrite::EmfWriter& w) {
             // Three points are promised and present, but the single polygon claims 2 of them, so
             // the sum of the counts, 2, misses the total, 3.
             w.Record(EMR_POLYPOLYGON16, {0, 0, 10, 10, 1, 3, 2, 0, 0, 0});
         }},
        {"a selection of a slot beyond the handle count", [](emfwrite::EmfWriter& w) { w.SelectObject(7); }},
        {"a pen made in a slot beyond the handle count",
         [](emfwrite::EmfWriter& w) {
             w.Record(EMR_CREATEPEN, {9, PS_SOLID, 1, 0, 0xFF});
         }},
        {"a selection of an empty slot", [](emfwrite::EmfWriter& w) { w.Record(EMR_SELECTOBJECT, {0}); }},
        {"a stock object not played", [](emfwrite::EmfWriter& w) { w.SelectStockObject(17); }},
        {"a pen record cut short",
         [](emfwrite::EmfWriter& w) {
             // Ends after the style, with neither width nor colour, though its slot is a valid
             // one.
             w.Record(EMR_CREATEPEN, {1, PS_SOLID});
         }},
        {"a Bezier of a point count that is no curve",
         [](emfwrite::EmfWriter& w) {
             // A Bezier takes a start point and three more for each curve, so 4, 7 or 10 points;
             // three fit no number of curves.
             w.Poly16(EMR_POLYBEZIER16, {{0, 0}, {5, 5}, {9, 0}});
         }},
        {"a restore with nothing saved", [](emfwrite::EmfWriter& w) { w.RestoreDC(-1); }},
        {"a path filled that was never begun", [](emfwrite::EmfWriter& w) { w.PaintPath(EMR_FILLPATH); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // The surface is shared by the cases; without the refill, squares left by the case before
        // would satisfy the probes.
        m_surface.Fill(kWhite);
        EXPECT_EQ(Draw(TwoSquaresAround(c.write), {0, 0, 200, 100}, {0, 0, 200, 100}), 1);
        // Both squares are there, and the white at (80, 30) between them shows that the faulty
        // record left no ink of its own there.
        ExpectProbes(m_surface, {{30, 30, kBlack}, {120, 30, kBlack}, {80, 30, kWhite}});
    }
}

// What the state records change: the fill mode, and the saved pen and brush coming back.
TEST_F(Metafile, KeepsAndRestoresTheDrawingState)
{
    emfwrite::EmfWriter writer({0, 0, 199, 99});
    writer.SelectStockObject(NULL_PEN);
    writer.SelectStockObject(BLACK_BRUSH);
    // Saves the null pen and the black brush. The red brush selected next must give way to the
    // black one at RestoreDC.
    writer.SaveDC();
    writer.CreateBrush(1, 0, RGB(255, 0, 0));
    writer.SelectObject(1);
    writer.DeleteObject(1); // the selection stays in force
    // Two overlapping squares as one polypolygon: their overlap is a hole unless winding.
    writer.SetPolyFillMode(2);
    // Both squares run the same way round, so their overlap is wound twice. Winding mode fills
    // whatever is not zero, which makes (40, 40) red.
    writer.PolyPolygon16({{{10, 10}, {50, 10}, {50, 50}, {10, 50}}, {{30, 30}, {70, 30}, {70, 70}, {30, 70}}});
    writer.SetPolyFillMode(1);
    // The same shapes 100 units to the right in alternate mode: a ray from (140, 40) crosses an
    // even number of edges, so the overlap stays white.
    writer.PolyPolygon16({{{110, 10}, {150, 10}, {150, 50}, {110, 50}}, {{130, 30}, {170, 30}, {170, 70}, {130, 70}}});
    // -1 means the latest save. The box that follows selects no brush itself, so its black at (85,
    // 85) can come from the restored state alone.
    writer.RestoreDC(-1);
    writer.Box(EMR_RECTANGLE, {80, 80, 90, 90});
    EXPECT_EQ(Draw(writer.Finish(), {0, 0, 200, 100}, {0, 0, 200, 100}), 0);
    ExpectProbes(m_surface, {{40, 40, kRed},
                             {20, 20, kRed},
                             {60, 60, kRed},
                             {140, 40, kWhite},
                             {120, 20, kRed},
                             {160, 60, kRed},
                             {85, 85, kBlack}});
}

// Lines from the current position, open figures stroked and a path stroked and filled.
TEST_F(Metafile, DrawsLinesFromTheCurrentPosition)
{
    emfwrite::EmfWriter writer({0, 0, 199, 99});
    writer.CreatePen(1, PS_SOLID, 0, RGB(0, 0, 255));
    writer.SelectObject(1);
    writer.MoveTo(10, 20);
    writer.LineTo(60, 20);
    // Continues from (60, 20), where LineTo ended, so its first segment is the side through (60,
    // 30). The figure stays open: (10, 30), where a closing side would run, is white.
    writer.Poly16(EMR_POLYLINETO16, {{60, 40}, {10, 40}});
    // Begins at its own first point and not at the current position.
    writer.Poly16(EMR_POLYLINE16, {{100, 10}, {100, 60}});
    writer.SelectStockObject(BLACK_BRUSH);
    writer.Bare(EMR_BEGINPATH);
    writer.MoveTo(120, 10);
    writer.Poly16(EMR_POLYLINETO16, {{180, 10}, {180, 50}});
    // Adds the side from (180, 50) back to (120, 10). That makes a triangle with (170, 20) inside
    // and (130, 40) below its slanting side; the stroke gives the top edge its blue at (150, 10).
    writer.Bare(EMR_CLOSEFIGURE);
    writer.Bare(EMR_ENDPATH);
    writer.PaintPath(EMR_STROKEANDFILLPATH);
    EXPECT_EQ(Draw(writer.Finish(), {0, 0, 200, 100}, {0, 0, 200, 100}), 0);
    ExpectProbes(m_surface, {{30, 20, kBlue},
                             {60, 30, kBlue},
                             {30, 40, kBlue},
                             {10, 30, kWhite},
                             {30, 30, kWhite},
                             {100, 35, kBlue},
                             {170, 20, kBlack},
                             {150, 10, kBlue},
                             {130, 40, kWhite}});
}

// A Bezier of its own points, and a dashed pen 2 units wide: its row has both ink and gaps.
TEST_F(Metafile, DrawsFreeBeziersAndDashedPens)
{
    emfwrite::EmfWriter writer({0, 0, 199, 99});
    writer.SelectStockObject(BLACK_PEN);
    // At its middle the curve passes (100, 80 / 8 + 3 * 20 / 8 + 3 * 20 / 8 + 80 / 8) = (100, 35).
    writer.Poly16(EMR_POLYBEZIER16, {{10, 80}, {10, 20}, {190, 20}, {190, 80}});
    // A dash is three pen widths and a gap one, so a width of 2 repeats every 8 pixels. Over 180
    // pixels that is about 135 inked and 45 blank; the limits of 90 and 20 further down leave room
    // for how the ends and edges round.
    writer.CreatePen(1, PS_DASH, 2, RGB(0, 0, 255));
    writer.SelectObject(1);
    writer.Poly16(EMR_POLYLINE16, {{10, 90}, {190, 90}});
    EXPECT_EQ(Draw(writer.Finish(), {0, 0, 200, 100}, {0, 0, 200, 100}), 0);
    ExpectProbes(m_surface, {{100, 35, kBlack}, {100, 34, kWhite}, {100, 36, kWhite}, {100, 80, kWhite}});
    // Dashes of 6 pixels and gaps of 2.
    int inked = 0;
    int gaps = 0;
    for (int x = 10; x < 190; ++x) {
        const COLORREF pixel = m_surface.At(x, 90);
        inked += pixel == kBlue ? 1 : 0;
        gaps += pixel == kWhite ? 1 : 0;
    }
    EXPECT_GT(inked, 90);
    EXPECT_GT(gaps, 20);
    // A blended pixel would be neither blue nor white and would leave the sum short of 180.
    EXPECT_EQ(inked + gaps, 180) << "an aliased dash inks in its own colour or not at all";
}

// A dashed pen of width 0 draws one device pixel wide, 3 on and 1 off: every fourth pixel of
// its row is a gap, whatever join the picture's pens take.
TEST_F(Metafile, KeepsTheGapsOfAOnePixelDashedPen)
{
    // Pixels 10, 11 and 12 are inked and 13 is a gap, as (13 - 10) % 4 == 3. The check stops at
    // 186 after 44 whole periods, leaving out the end of the line.
    emfwrite::EmfWriter writer({0, 0, 199, 99});
    writer.CreatePen(1, PS_DASH, 0, RGB(0, 0, 255));
    writer.SelectObject(1);
    writer.Poly16(EMR_POLYLINE16, {{10, 50}, {190, 50}});
    EXPECT_EQ(Draw(writer.Finish(), {0, 0, 200, 100}, {0, 0, 200, 100}), 0);
    gdiplustest::SavePicture(m_surface, "metafile-one-pixel-dashes");
    for (int x = 10; x < 186; ++x) {
        SCOPED_TRACE(testing::Message() << "pixel (" << x << ", 50)");
        EXPECT_EQ(m_surface.At(x, 50), (x - 10) % 4 == 3 ? kWhite : kBlue);
    }
}

// Shapes go into the path begun last; the brush in force when the path is filled paints it.
TEST_F(Metafile, FillsThePathBegunLast)
{
    emfwrite::EmfWriter writer({0, 0, 199, 99});
    writer.SelectStockObject(NULL_PEN);
    // With neither pen nor brush chosen while the boxes are recorded, any ink must come from the
    // later fill.
    writer.SelectStockObject(NULL_BRUSH);
    writer.Bare(EMR_BEGINPATH);
    writer.Box(EMR_RECTANGLE, {10, 10, 50, 50});
    writer.Bare(EMR_ENDPATH);
    // Beginning again throws away the finished path that was never painted, which is why the first
    // square stays white.
    writer.Bare(EMR_BEGINPATH);
    writer.Box(EMR_RECTANGLE, {100, 10, 140, 50});
    writer.Bare(EMR_ENDPATH);
    writer.SelectStockObject(BLACK_BRUSH);
    writer.PaintPath(EMR_FILLPATH);
    EXPECT_EQ(Draw(writer.Finish(), {0, 0, 200, 100}, {0, 0, 200, 100}), 0);
    ExpectProbes(m_surface, {{30, 30, kWhite}, {120, 30, kBlack}});
}

TEST_F(Metafile, ReportsTheBoundsAsAWidthAndHeight)
{
    const Bytes bytes = ShapesPicture();
    const Picture picture(bytes);
    Gdiplus::MetafileHeader header;
    ASSERT_EQ(GdipGetMetafileHeaderFromMetafile(picture.get(), &header), Gdiplus::Ok);
    // The kind is named through the separate EmfType enumeration, hence the cast to the header's
    // own type.
    EXPECT_EQ(header.Type, static_cast<Gdiplus::MetafileType>(Gdiplus::EmfTypeEmfOnly));
    EXPECT_EQ(header.Size, bytes.size());
    EXPECT_EQ(header.Version, 0x10000u);
    // The writer's reference device: 960 pixels over 254 mm both ways.
    EXPECT_FLOAT_EQ(header.DpiX, 96.0f);
    // 254 mm is ten inches, so 960 pixels make 96 to the inch.
    EXPECT_FLOAT_EQ(header.DpiY, 96.0f);
    // (0, 0)-(999, 499) inclusive.
    EXPECT_EQ(header.X, 0);
    EXPECT_EQ(header.Y, 0);
    // Inclusive bounds count both ends: 999 - 0 + 1 = 1000. This is the size kWholePicture relies
    // on.
    EXPECT_EQ(header.Width, 1000);
    EXPECT_EQ(header.Height, 500);

    EXPECT_EQ(GdipGetMetafileHeaderFromMetafile(picture.get(), nullptr), Gdiplus::InvalidParameter);
    EXPECT_EQ(GdipGetMetafileHeaderFromMetafile(nullptr, &header), Gdiplus::InvalidParameter);
}

TEST_F(Metafile, DeletesTheHandleOnlyWhenAskedTo)
{
    const Bytes bytes = ShapesPicture();
    for (const BOOL deleteEmf : {TRUE, FALSE}) {
        SCOPED_TRACE(deleteEmf ? "owning the handle" : "leaving the handle to the caller");
        const HENHMETAFILE emf = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
        ASSERT_NE(emf, nullptr);
        // A bare pointer and not a Picture, as that class always gives the handle away and
        // disposes by itself.
        GpMetafile* metafile = nullptr;
        ASSERT_EQ(GdipCreateMetafileFromEmf(emf, deleteEmf, &metafile), Gdiplus::Ok);
        if (!deleteEmf) {
            // The caller's handle goes first; the picture keeps what it drew from.
            EXPECT_TRUE(DeleteEnhMetaFile(emf));
            m_surface.Fill(kWhite);
            GraphicsOn graphics(m_surface.Dc());
            EXPECT_EQ(DrawOn(graphics.get(), metafile, kWholePicture, kFifth), Gdiplus::Ok);
            ExpectProbes(m_surface, {{50, 30, kBlack}, {145, 50, kBlue}});
        }
        EXPECT_EQ(GdipDisposeImage(metafile), Gdiplus::Ok);
        // False either way, for different reasons: with TRUE, disposing of the picture has deleted
        // the handle; with FALSE, the test deleted it above and it cannot be deleted twice.
        EXPECT_FALSE(DeleteEnhMetaFile(emf));
    }
}

TEST_F(Metafile, RefusesAHandleThatNamesNoMetafile)
{
    GpMetafile* metafile = nullptr;
    EXPECT_EQ(GdipCreateMetafileFromEmf(nullptr, TRUE, &metafile), Gdiplus::InvalidParameter);
    const Bytes bytes = ShapesPicture();
    const HENHMETAFILE emf = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    // TRUE asks for the handle to be taken over, but without a place for the result the call
    // fails, and a failed call must not take it.
    EXPECT_EQ(GdipCreateMetafileFromEmf(emf, TRUE, nullptr), Gdiplus::InvalidParameter);
    // Refused, the handle stays the caller's.
    EXPECT_TRUE(DeleteEnhMetaFile(emf));
    // The handle is no longer null but stale, so it has to be looked up to be refused.
    EXPECT_EQ(GdipCreateMetafileFromEmf(emf, TRUE, &metafile), Gdiplus::InvalidParameter);
}

TEST_F(Metafile, RefusesDrawingsItCannotMake)
{
    const Picture picture(ShapesPicture());
    GraphicsOn graphics(m_surface.Dc());
    // Every ordered comparison with a NaN is false, so a check such as `width <= 0` would let it
    // through; it has to be ruled out separately.
    const REAL nan = std::nanf("");
    struct Case {
        const char* fault;
        GpGraphics* graphics;
        GpImage* image;
        Gdiplus::RectF source;
        GpUnit unit;
        Gdiplus::Status expected;
    };
    // Each row spoils one argument. A unit other than pixels is a valid request that is not
    // supported, hence NotImplemented where the others answer InvalidParameter.
    const Case cases[] = {
        {"no graphics", nullptr, picture.get(), kWholePicture, Gdiplus::UnitPixel, Gdiplus::InvalidParameter},
        {"no image", graphics.get(), nullptr, kWholePicture, Gdiplus::UnitPixel, Gdiplus::InvalidParameter},
        {"a source without width",
         graphics.get(),
         picture.get(),
         {0, 0, 0, 500},
         Gdiplus::UnitPixel,
         Gdiplus::InvalidParameter},
        {"a source of negative height",
         graphics.get(),
         picture.get(),
         {0, 0, 1000, -5},
         Gdiplus::UnitPixel,
         Gdiplus::InvalidParameter},
        {"a source width that is no number",
         graphics.get(),
         picture.get(),
         {0, 0, nan, 500},
         Gdiplus::UnitPixel,
         Gdiplus::InvalidParameter},
        {"a source height that is no number",
         graphics.get(),
         picture.get(),
         {0, 0, 1000, nan},
         Gdiplus::UnitPixel,
         Gdiplus::InvalidParameter},
        {"a source in points", graphics.get(), picture.get(), kWholePicture, Gdiplus::UnitPoint,
         Gdiplus::NotImplemented},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        EXPECT_EQ(DrawOn(c.graphics, c.image, c.source, kFifth, nullptr, c.unit), c.expected);
    }
    // Each pixel of the surface is still white, so a refusal comes before any drawing.
    EXPECT_EQ(m_surface.Count(kWhite), 220 * 120);
}

// Bitmaps go to GDI or into texture brushes; none is drawn as an image.
TEST_F(Metafile, LeavesBitmapsUndrawn)
{
    using Stand = platform::gdiplus::ImageOf<GpBitmap, platform::gdiplus::ImageObject>;
    // Built from the module's own classes with nothing but a kind and a size of 4 x 4. Registering
    // it yields a handle that the flat functions accept, and GdipDisposeImage below ends it.
    GpBitmap* bitmap =
        platform::gdiplus::RegisterImage(std::make_unique<Stand>(platform::gdiplus::ObjectKind::Bitmap, 4, 4));
    GraphicsOn graphics(m_surface.Dc());
    // The handle is a valid image, so the answer is NotImplemented and not the InvalidParameter
    // that a null image gets.
    EXPECT_EQ(DrawOn(graphics.get(), bitmap, {0, 0, 4, 4}, {0, 0, 4, 4}), Gdiplus::NotImplemented);
    EXPECT_EQ(GdipDisposeImage(bitmap), Gdiplus::Ok);
}

// A box whose corners lie at the ends of the coordinate range: no arithmetic leaves its type,
// and the drawing answers that it could not be made.
TEST_F(Metafile, AnswersValueOverflowForShapesBeyondTheDevice)
{
    emfwrite::EmfWriter writer({0, 0, 99, 99});
    writer.SelectStockObject(BLACK_BRUSH);
    writer.Box(EMR_RECTANGLE, {10, 10, 20, 20});
    // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int.
    // The box is 4294967295 wide, so right minus left cannot be computed in 32 bits.
    writer.Box(EMR_ELLIPSE, {-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647});
    writer.Box(EMR_RECTANGLE, {-2147483647 - 1, 30, 2147483647, 40});
    const Picture picture(writer.Finish());
    GraphicsOn graphics(m_surface.Dc());
    // Calls DrawOn() directly, as Draw() would report any status but Ok as a failure.
    EXPECT_EQ(DrawOn(graphics.get(), picture.get(), {0, 0, 100, 100}, {0, 0, 100, 100}), Gdiplus::ValueOverflow);
    // The first box stays on the surface although the call fails: shapes already drawn are not
    // undone. The wide rectangle is dropped whole, even the stretch across (50, 35) that lies on
    // the surface.
    ExpectProbes(m_surface, {{15, 15, kBlack}, {50, 35, kWhite}});
}

TEST_F(Metafile, RemapTableTakesTheDefaultKindAndCanBeSwitchedOff)
{
    GpImageAttributes* attributes = nullptr;
    ASSERT_EQ(GdipCreateImageAttributes(&attributes), Gdiplus::Ok);
    const Gdiplus::ColorMap map[] = {{Gdiplus::Color(0xFF000000u), Gdiplus::Color(0xFFC8C8C8u)}};
    // The brush kind is a real one that is not supported, while ColorAdjustTypeAny, tried next, is
    // no kind a table can be set for; the two answers differ accordingly.
    EXPECT_EQ(GdipSetImageAttributesRemapTable(attributes, Gdiplus::ColorAdjustTypeBrush, TRUE, 1, map),
              Gdiplus::NotImplemented);
    EXPECT_EQ(GdipSetImageAttributesRemapTable(attributes, Gdiplus::ColorAdjustTypeAny, TRUE, 1, map),
              Gdiplus::InvalidParameter);
    EXPECT_EQ(GdipSetImageAttributesRemapTable(attributes, Gdiplus::ColorAdjustTypeDefault, TRUE, 0, map),
              Gdiplus::InvalidParameter);
    EXPECT_EQ(GdipSetImageAttributesRemapTable(attributes, Gdiplus::ColorAdjustTypeDefault, TRUE, 1, nullptr),
              Gdiplus::InvalidParameter);
    ASSERT_EQ(GdipSetImageAttributesRemapTable(attributes, Gdiplus::ColorAdjustTypeDefault, TRUE, 1, map), Gdiplus::Ok);

    const Picture picture(ShapesPicture());
    {
        GraphicsOn graphics(m_surface.Dc());
        EXPECT_EQ(DrawOn(graphics.get(), picture.get(), kWholePicture, kFifth, attributes), Gdiplus::Ok);
    }
    ExpectProbes(m_surface, {{50, 30, kLightGrey}});
    // Switching off needs no table: the zero count and null map refused above with TRUE are
    // accepted with FALSE.
    ASSERT_EQ(GdipSetImageAttributesRemapTable(attributes, Gdiplus::ColorAdjustTypeDefault, FALSE, 0, nullptr),
              Gdiplus::Ok);
    {
        GraphicsOn graphics(m_surface.Dc());
        EXPECT_EQ(DrawOn(graphics.get(), picture.get(), kWholePicture, kFifth, attributes), Gdiplus::Ok);
    }
    // The second drawing covers the grey of the first, so black here proves that the same
    // attributes object no longer remaps.
    ExpectProbes(m_surface, {{50, 30, kBlack}});
    EXPECT_EQ(GdipDisposeImageAttributes(attributes), Gdiplus::Ok);
    // A second disposal is answered with an error, so a handle already disposed of has to be
    // recognised as such.
    EXPECT_EQ(GdipDisposeImageAttributes(attributes), Gdiplus::InvalidParameter);
}

TEST_F(Metafile, LogsSkippedRecordsOncePerPicture)
{
    // Made before the capture starts, so that the log holds what the drawings write and nothing
    // from the making.
    const Picture picture(TwoSquaresAround([](emfwrite::EmfWriter& w) { w.Record(EMR_SETBKMODE, {1}); }));
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        GraphicsOn graphics(m_surface.Dc());
        EXPECT_EQ(DrawOn(graphics.get(), picture.get(), {0, 0, 200, 100}, {0, 0, 200, 100}), Gdiplus::Ok);
        // The count starts afresh with each drawing and stays at 1, while the log line below
        // appears once for all three.
        EXPECT_EQ(picture.SkippedRecords(), 1);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    // Type 18 is EMR_SETBKMODE. The whole text is compared, so a second line or any other output
    // to stderr fails the test.
    EXPECT_EQ(log, "metafile picture: skipped 1 record(s), the first of type 18\n");
}

// The command-line writer run twice on the shipped description, and on a faulty one.
TEST(MetafileWriter, WritesTheSameBytesEveryRunAndRefusesFaultyDescriptions)
{
    char pattern[] = "/tmp/qv-emfwrite-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    const std::string tool = qvtest::BesideThisProgram(QV_EMFWRITE).string();
    const std::string description = (qvtest::BesideThisProgram(QV_PICTURE_SOURCES) / "shapes.txt").string();
    // Runs the tool through the shell, with the paths quoted against spaces. Each run overwrites
    // errors.txt, so at the end it holds the messages of the last, faulty run alone.
    const auto run = [&](const std::string& source, const std::string& output) {
        const std::string command = "'" + tool + "' '" + source + "' '" + (folder / output).string() + "' 2> '" +
                                    (folder / "errors.txt").string() + "'";
        return std::system(command.c_str());
    };
    EXPECT_EQ(run(description, "first.emf"), 0);
    EXPECT_EQ(run(description, "second.emf"), 0);
    const Bytes first = ReadFile(folder / "first.emf");
    // Sizes first, so that a difference in length is reported as two numbers before the bytes are
    // compared.
    EXPECT_EQ(first.size(), ShapesPicture().size());
    EXPECT_EQ(first, ReadFile(folder / "second.emf"));
    EXPECT_EQ(first, ShapesPicture());

    std::ofstream(folder / "faulty.txt") << "bounds 0 0 99 99\npolygon 1 2 3\n";
    EXPECT_NE(run((folder / "faulty.txt").string(), "faulty.emf"), 0);
    // The tool must leave no output file behind when it refuses a description.
    EXPECT_FALSE(std::filesystem::exists(folder / "faulty.emf"));
    std::ifstream errors(folder / "errors.txt");
    // The extra parentheses keep this from being read as the declaration of a function.
    const std::string message((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
    EXPECT_NE(message.find("line 2: 'polygon' takes pairs of coordinates"), std::string::npos) << message;
    std::filesystem::remove_all(folder);
}

}
