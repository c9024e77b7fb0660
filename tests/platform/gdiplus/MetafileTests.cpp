// Metafile pictures played onto a graphics: the shapes' pixels worked by hand at a fifth of the
// picture's size, the colour remap, the clip to the destination, and the records skipped.
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/PenFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdiplus/MetafilePlayer.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/gdiplus/GdiplusTestSupport.h"
#include "tools/emfwrite/EmfWriter.h"

#include <fstream>
#include <iterator>

// Named, as the unity build puts this file beside others that name the same colours.
namespace metafiletest {

using gdiplustest::ExpectProbes;
using gdiplustest::GraphicsOn;
using gdiplustest::Probe;
using Bytes = std::vector<BYTE>;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kLightGrey = RGB(0xC8, 0xC8, 0xC8);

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

class Metafile : public gdiplustest::Started {
protected:
    // Plays the bytes from `source` into `destination` on the surface; the records skipped.
    int Draw(const Bytes& bytes, const Gdiplus::RectF& source, const Gdiplus::RectF& destination,
             const platform::gdiplus::ColorRemap& remap = {},
             Gdiplus::SmoothingMode smoothing = Gdiplus::SmoothingModeNone)
    {
        const auto metafile = platform::EnhMetaFile::FromBytes(bytes);
        EXPECT_TRUE(metafile);
        if (!metafile)
            return -1;
        GraphicsOn graphics(m_surface.Dc());
        EXPECT_EQ(GdipSetSmoothingMode(graphics.get(), smoothing), Gdiplus::Ok);
        const platform::gdiplus::MetafilePlay play =
            platform::gdiplus::PlayMetafile(*graphics.get(), *metafile, source, destination, remap);
        EXPECT_EQ(play.status, Gdiplus::Ok);
        return play.skippedRecords;
    }

    gditest::MemorySurface m_surface{220, 120};
};

const Gdiplus::RectF kWholePicture{0, 0, 1000, 500};
const Gdiplus::RectF kFifth{0, 0, 200, 100};

// Logical units to pixels at 0.2: the rectangle (10, 10)-(90, 50); the outline's edges on
// x = 100, 190 and y = 10, 90, each covering the pixel on it and half its neighbours; the
// ellipse in (120, 30)-(170, 70) about (145, 50); the path's top edge on y = 60 from x = 10 to
// 90, its Bezier reaching down to (50, 87) and passing (12.2, 69.7) near its end.
const std::vector<Probe> kShapeProbes = {
    {50, 30, kBlack},  {11, 11, kBlack},  {89, 49, kBlack},  {50, 5, kWhite},   {95, 30, kWhite},
    {100, 50, kRed},   {190, 50, kRed},   {145, 10, kRed},   {145, 90, kRed},   {104, 50, kWhite},
    {186, 50, kWhite}, {145, 20, kWhite}, {145, 50, kBlue},  {122, 32, kWhite}, {168, 68, kWhite},
    {150, 65, kBlue},  {50, 62, kGreen},  {50, 84, kGreen},  {88, 62, kGreen},  {50, 90, kWhite},
    {12, 80, kWhite},  {50, 57, kWhite},  {205, 50, kWhite}, {50, 105, kWhite},
};

TEST_F(Metafile, DrawsEachShapeOnItsHandWorkedPixels)
{
    EXPECT_EQ(Draw(ShapesPicture(), kWholePicture, kFifth), 0);
    gdiplustest::SavePicture(m_surface, "metafile-shapes");
    ExpectProbes(m_surface, kShapeProbes);
}

TEST_F(Metafile, RemapsOpaqueBlackAndLeavesOtherColours)
{
    EXPECT_EQ(Draw(ShapesPicture(), kWholePicture, kFifth, {{0xFF000000u, 0xFFC8C8C8u}}), 0);
    ExpectProbes(m_surface, {{50, 30, kLightGrey}, {11, 11, kLightGrey}, {100, 50, kRed}, {145, 50, kBlue},
                             {50, 70, kGreen}, {50, 5, kWhite}});
}

TEST_F(Metafile, DrawsSmoothEdgesWithTheGraphicsSmoothing)
{
    EXPECT_EQ(Draw(ShapesPicture(), kWholePicture, kFifth, {}, Gdiplus::SmoothingModeAntiAlias), 0);
    // The rectangle's left edge lies on the centre of column 10: half covered. Inside and
    // outside are as without smoothing.
    const COLORREF edge = m_surface.At(10, 30);
    EXPECT_GT(GetRValue(edge), 0x60);
    EXPECT_LT(GetRValue(edge), 0xA0);
    ExpectProbes(m_surface, {{50, 30, kBlack}, {100, 50, kRed}, {145, 50, kBlue}, {50, 70, kGreen}, {95, 30, kWhite}});
}

// The left half of the picture into a 100 x 100 square: the outline and the ellipse lie outside
// the source and leave the pixels beyond the destination alone.
TEST_F(Metafile, DrawsOnlyWithinTheDestination)
{
    EXPECT_EQ(Draw(ShapesPicture(), {0, 0, 500, 500}, {0, 0, 100, 100}), 0);
    ExpectProbes(m_surface, {{50, 30, kBlack}, {99, 50, kRed}, {100, 50, kWhite}, {101, 50, kWhite},
                             {145, 50, kWhite}, {145, 10, kWhite}});
}

// The source's origin moves to the destination's: the picture's (500, 50) lands on (20, 20).
TEST_F(Metafile, MapsTheSourceOriginOntoTheDestination)
{
    EXPECT_EQ(Draw(ShapesPicture(), {500, 0, 500, 500}, {20, 10, 100, 100}), 0);
    ExpectProbes(m_surface, {{20, 50, kRed}, {110, 50, kRed}, {65, 20, kRed}, {65, 50, kBlue}, {10, 40, kWhite},
                             {19, 40, kWhite}});
}

// A picture of two black squares with one record between them that the player cannot use.
Bytes TwoSquaresAround(const std::function<void(emfwrite::EmfWriter&)>& middle)
{
    emfwrite::EmfWriter writer({0, 0, 199, 99});
    writer.CreatePen(1, PS_NULL, 0, 0);
    writer.SelectObject(1);
    writer.SelectStockObject(BLACK_BRUSH);
    writer.Box(EMR_RECTANGLE, {10, 10, 50, 50});
    middle(writer);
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
         [](emfwrite::EmfWriter& w) { w.Record(EMR_POLYGON16, {0, 0, 10, 10, 1000000000u, 0x00050005u}); }},
        {"a polypolygon claiming 10^9 polygons",
         [](emfwrite::EmfWriter& w) { w.Record(EMR_POLYPOLYGON16, {0, 0, 10, 10, 1000000000u, 3, 3, 0, 0}); }},
        {"a polypolygon whose counts do not add up",
         [](emfwrite::EmfWriter& w) { w.Record(EMR_POLYPOLYGON16, {0, 0, 10, 10, 1, 3, 2, 0, 0, 0}); }},
        {"a selection of a slot beyond the handle count", [](emfwrite::EmfWriter& w) { w.SelectObject(7); }},
        {"a pen made in a slot beyond the handle count",
         [](emfwrite::EmfWriter& w) { w.Record(EMR_CREATEPEN, {9, PS_SOLID, 1, 0, 0xFF}); }},
        {"a selection of an empty slot", [](emfwrite::EmfWriter& w) { w.Record(EMR_SELECTOBJECT, {0}); }},
        {"a stock object not played", [](emfwrite::EmfWriter& w) { w.SelectStockObject(17); }},
        {"a pen record cut short", [](emfwrite::EmfWriter& w) { w.Record(EMR_CREATEPEN, {1, PS_SOLID}); }},
        {"a Bezier of a point count that is no curve",
         [](emfwrite::EmfWriter& w) { w.Poly16(EMR_POLYBEZIER16, {{0, 0}, {5, 5}, {9, 0}}); }},
        {"a restore with nothing saved", [](emfwrite::EmfWriter& w) { w.RestoreDC(-1); }},
        {"a path filled that was never begun", [](emfwrite::EmfWriter& w) { w.PaintPath(EMR_FILLPATH); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        m_surface.Fill(kWhite);
        EXPECT_EQ(Draw(TwoSquaresAround(c.write), {0, 0, 200, 100}, {0, 0, 200, 100}), 1);
        ExpectProbes(m_surface, {{30, 30, kBlack}, {120, 30, kBlack}, {80, 30, kWhite}});
    }
}

// What the state records change: the fill mode, and the saved pen and brush coming back.
TEST_F(Metafile, KeepsAndRestoresTheDrawingState)
{
    emfwrite::EmfWriter writer({0, 0, 199, 99});
    writer.SelectStockObject(NULL_PEN);
    writer.SelectStockObject(BLACK_BRUSH);
    writer.SaveDC();
    writer.CreateBrush(1, 0, RGB(255, 0, 0));
    writer.SelectObject(1);
    writer.DeleteObject(1);   // the selection stays in force
    // Two overlapping squares as one polypolygon: their overlap is a hole unless winding.
    writer.SetPolyFillMode(2);
    writer.PolyPolygon16({{{10, 10}, {50, 10}, {50, 50}, {10, 50}}, {{30, 30}, {70, 30}, {70, 70}, {30, 70}}});
    writer.SetPolyFillMode(1);
    writer.PolyPolygon16({{{110, 10}, {150, 10}, {150, 50}, {110, 50}}, {{130, 30}, {170, 30}, {170, 70}, {130, 70}}});
    writer.RestoreDC(-1);
    writer.Box(EMR_RECTANGLE, {80, 80, 90, 90});
    EXPECT_EQ(Draw(writer.Finish(), {0, 0, 200, 100}, {0, 0, 200, 100}), 0);
    ExpectProbes(m_surface, {{40, 40, kRed}, {20, 20, kRed}, {60, 60, kRed}, {140, 40, kWhite}, {120, 20, kRed},
                             {160, 60, kRed}, {85, 85, kBlack}});
}

// Lines from the current position, open figures stroked and a path stroked and filled.
TEST_F(Metafile, DrawsLinesFromTheCurrentPosition)
{
    emfwrite::EmfWriter writer({0, 0, 199, 99});
    writer.CreatePen(1, PS_SOLID, 0, RGB(0, 0, 255));
    writer.SelectObject(1);
    writer.MoveTo(10, 20);
    writer.LineTo(60, 20);
    writer.Poly16(EMR_POLYLINETO16, {{60, 40}, {10, 40}});
    writer.Poly16(EMR_POLYLINE16, {{100, 10}, {100, 60}});
    writer.SelectStockObject(BLACK_BRUSH);
    writer.Bare(EMR_BEGINPATH);
    writer.MoveTo(120, 10);
    writer.Poly16(EMR_POLYLINETO16, {{180, 10}, {180, 50}});
    writer.Bare(EMR_CLOSEFIGURE);
    writer.Bare(EMR_ENDPATH);
    writer.PaintPath(EMR_STROKEANDFILLPATH);
    EXPECT_EQ(Draw(writer.Finish(), {0, 0, 200, 100}, {0, 0, 200, 100}), 0);
    ExpectProbes(m_surface, {{30, 20, kBlue}, {60, 30, kBlue}, {30, 40, kBlue}, {10, 30, kWhite}, {30, 30, kWhite},
                             {100, 35, kBlue}, {170, 20, kBlack}, {150, 10, kBlue}, {130, 40, kWhite}});
}

}
