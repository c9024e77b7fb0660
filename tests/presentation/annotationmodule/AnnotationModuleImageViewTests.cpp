// A presentation state's polyline in image pixels, read by the module and applied to the image a
// real image view shows, is painted by the view's graphic annotations drawer over the image
// pixels it names, at zoom 1 and 2 and turned a quarter either way. The image is a phantom made
// from CT_small (128 columns by 64 rows, so that a quarter turn exchanges unequal sides), black
// but for two white marker pixels in column 40 at rows 6 and 58; the line runs down column 40
// from row 10 to row 54, in red. Where the view shows the markers tells where the line belongs.
#include "objectmodel/Slice_C.h"
#include "tests/WindowScreenshot.h"
#include "tests/presentation/PresentationAnswers.h"
#include "tests/presentation/annotationmodule/AnnotationModuleFixture.h"
#include "tests/views/draw/ImageViewDrawScene.h"
#include "ui/controls/drawing/CUseGDIPlus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace annotationmoduletest {

using Turn = ImageData::ImageProcessingType::OrientationOperation;

constexpr int kColumns = 128;
constexpr int kRows = 64;
constexpr int kLineColumn = 40;
constexpr int kTopMarkerRow = 6;
constexpr int kBottomMarkerRow = 58;
constexpr double kLineTop = 10.5; // pixel centres
constexpr double kLineBottom = 54.5;

struct Spot {
    double x = 0;
    double y = 0;
};

class AnnotationModuleImageView : public drawtest::ImageViewDrawScene {
protected:
    // The phantom written, filed and shown at one view pixel per image pixel; the view, or null.
    CImageView* ShowPhantom()
    {
        DcmFileFormat file;
        if (file.loadFile(imageviewtest::PydicomFile("CT_small.dcm").c_str()).bad())
            return nullptr;
        DcmDataset& data = *file.getDataset();
        const char* uid = "1.2.826.0.1.3680043.8.498.7.190.1";
        data.putAndInsertString(DCM_SOPInstanceUID, uid);
        file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, uid);
        std::vector<Uint16> pixels(std::size_t(kColumns) * kRows, 0);
        for (const int row : {kTopMarkerRow, kBottomMarkerRow})
            pixels[std::size_t(row) * kColumns + kLineColumn] = 3000;
        data.putAndInsertUint16(DCM_Rows, kRows);
        data.putAndInsertUint16(DCM_Columns, kColumns);
        data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
        // A fixed window: the markers white, every other pixel black.
        data.putAndInsertString(DCM_WindowCenter, "500");
        data.putAndInsertString(DCM_WindowWidth, "1000");
        phantomPath = raw.File("annotation-phantom.dcm");
        if (file.saveFile(phantomPath.c_str(), EXS_LittleEndianExplicit).bad())
            return nullptr;
        const auto object = Store(phantomPath);
        if (!object)
            return nullptr;
        const std::vector<imageviewtest::ImagePtr> images = Load(object->GetStudyInstanceUID(), {uid});
        CImageView* shown = images.size() == 1 ? MakeFactoryView() : nullptr;
        if (shown == nullptr)
            return nullptr;
        shown->ShowObject(At(images.front()), 0, false, false);
        Paint(*shown);
        graph = shown->GetViewGraph();
        return graph != nullptr ? shown : nullptr;
    }

    // dcmpsmk's state of the phantom with the line in a red layer, read as a module.
    ModulePtr ReadLineModule()
    {
        const editedstates::EditedState state = folder.Make("phantom-line", phantomPath, [](DcmDataset& data) {
            DcmItem* annotation = AddAnnotation(data, "LINE");
            return AddLayer(data, {"LINE", "1", std::nullopt, kRedLab}) && annotation != nullptr &&
                   AddGraphic(*annotation, {"POLYLINE",
                                            {kLineColumn + 0.5F, float(kLineTop), kLineColumn + 0.5F,
                                             float(kLineBottom)}}) != nullptr;
        });
        EXPECT_EQ(state.problem, "");
        if (!state.problem.empty())
            return nullptr;
        const auto object = raw.Add(state.path);
        if (!object)
            return nullptr;
        ModulePtr module(new CPresentationStateGraphicAnnots(PresentationState_C::ObjectPtr(object.get()),
                                                             "1.2.826.0.1.3680043.8.498.7.190.1", "",
                                                             UID_GrayscaleSoftcopyPresentationStateStorage, {}, 0));
        return module->Read() ? module : nullptr;
    }

    void Show(CImageView& shown, Turn turn, double zoom)
    {
        shown.Rotate(Turn::Reset, false);
        if (turn != Turn::Reset)
            shown.Rotate(turn, false);
        graph->SetZoom(zoom * graph->GetUnitZoom());
        Paint(shown);
    }

    COLORREF Pixel(LONG x, LONG y) const
    {
        COLORREF shown = CLR_INVALID;
        if (!screen->ReadWindowPixel(host.window.m_hWnd, POINT{x, y}, shown))
            return CLR_INVALID;
        return shown;
    }
    static bool IsWhite(COLORREF colour)
    {
        return colour != CLR_INVALID && GetRValue(colour) > 200 && GetGValue(colour) > 200 && GetBValue(colour) > 200;
    }
    static bool IsRed(COLORREF colour)
    {
        return colour != CLR_INVALID && GetRValue(colour) > 100 && GetGValue(colour) < 60 && GetBValue(colour) < 60;
    }

    // The centres of the two white blocks the markers show as inside the shown image (the
    // view's background is white too), and the red pixels there.
    std::vector<Spot> Markers(std::vector<POINT>& red) const
    {
        std::vector<POINT> white;
        red.clear();
        const RECT place = BitmapRectOf(*graph);
        for (LONG y = std::max<LONG>(place.top, 0); y < std::min<LONG>(place.bottom, kCellSize); ++y)
            for (LONG x = std::max<LONG>(place.left, 0); x < std::min<LONG>(place.right, kCellSize); ++x) {
                const COLORREF colour = Pixel(x, y);
                if (IsWhite(colour))
                    white.push_back({x, y});
                else if (IsRed(colour))
                    red.push_back({x, y});
            }
        // Two blocks, far apart: split at the widest gap along the axis they are spread on.
        std::vector<Spot> spots;
        if (white.empty())
            return spots;
        LONG minX = white[0].x, maxX = white[0].x, minY = white[0].y, maxY = white[0].y;
        for (const POINT& p : white) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        const bool alongX = maxX - minX > maxY - minY;
        const double middle = alongX ? (minX + maxX) / 2.0 : (minY + maxY) / 2.0;
        Spot low, high;
        int lowCount = 0, highCount = 0;
        for (const POINT& p : white) {
            const bool isLow = (alongX ? p.x : p.y) < middle;
            Spot& spot = isLow ? low : high;
            (isLow ? lowCount : highCount) += 1;
            spot.x += p.x + 0.5;
            spot.y += p.y + 0.5;
        }
        if (lowCount == 0 || highCount == 0)
            return spots;
        spots = {{low.x / lowCount, low.y / lowCount}, {high.x / highCount, high.y / highCount}};
        return spots;
    }

    presentationviewtest::PresentationAnswers answers;
    emf_utils::CUseGDIPlus gdiplus;
    editedstates::StateFolder folder{"annotationmodule-view"};
    std::string phantomPath;
    ImageData::Graph* graph = nullptr;
};

TEST_F(AnnotationModuleImageView, ThePolylineLiesOverTheImagePixelsItNamesAtEveryZoomAndTurn)
{
    CImageView* shown = ShowPhantom();
    ASSERT_NE(shown, nullptr);
    const ModulePtr module = ReadLineModule();
    ASSERT_NE(module, nullptr);
    auto* slice = dynamic_cast<Slice_C*>(shown->GetCurrentImage().get());
    ASSERT_NE(slice, nullptr);
    ASSERT_TRUE(module->ApplyToImage(shown->GetCurrentImage(), nullptr));

    struct Case {
        const char* name;
        Turn turn;
        double zoom;
        const char* screenshot;
    };
    const Case cases[] = {
        {"as stored", Turn::Reset, 1.0, "annotation-module-line.png"},
        {"zoom 2", Turn::Reset, 2.0, "annotation-module-line-zoom-2.png"},
        {"a quarter turn right at zoom 2", Turn::TurnRight, 2.0, "annotation-module-line-turned-right.png"},
        {"a quarter turn left", Turn::TurnLeft, 1.0, "annotation-module-line-turned-left.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(*shown, c.turn, c.zoom);
        qvtest::SaveWhenAsked(shown->m_hWnd, c.screenshot);
        std::vector<POINT> red;
        const std::vector<Spot> markers = Markers(red);
        ASSERT_EQ(markers.size(), 2U);
        // Along the markers' axis, from marker to marker: 52 image pixels.
        const double dx = markers[1].x - markers[0].x;
        const double dy = markers[1].y - markers[0].y;
        const double length = std::hypot(dx, dy);
        ASSERT_NEAR(length, 52 * c.zoom, 1.0);
        // The line's ends as fractions of the way from the top marker's pixel centre to the
        // bottom one's; which of the two white blocks is the top marker the turn decides, so
        // the fractions hold from either end.
        const double start = (kLineTop - (kTopMarkerRow + 0.5)) / (kBottomMarkerRow - kTopMarkerRow);
        const double end = (kLineBottom - (kTopMarkerRow + 0.5)) / (kBottomMarkerRow - kTopMarkerRow);
        ASSERT_DOUBLE_EQ(start, 1.0 - end);
        const double slack = 1.5 / length; // a pixel and a half, as a fraction
        int onLine = 0;
        for (const POINT& p : red) {
            const double px = p.x + 0.5 - markers[0].x;
            const double py = p.y + 0.5 - markers[0].y;
            const double along = (px * dx + py * dy) / (length * length);
            const double across = std::abs(px * dy - py * dx) / length;
            EXPECT_LE(across, 1.5) << "red at (" << p.x << ", " << p.y << ") beside the line";
            EXPECT_GE(along, start - slack) << "red at (" << p.x << ", " << p.y << ") before the line's start";
            EXPECT_LE(along, end + slack) << "red at (" << p.x << ", " << p.y << ") past the line's end";
            ++onLine;
        }
        // The whole run is drawn: at least one red pixel per client pixel of its length.
        EXPECT_GE(onLine, static_cast<int>((end - start) * length));
        // Probes: halfway between the markers the line is red (in the 3 x 3 pixels around); three pixels across it is black.
        const double midX = (markers[0].x + markers[1].x) / 2;
        const double midY = (markers[0].y + markers[1].y) / 2;
        bool redAtMiddle = false;
        for (int ox = -1; ox <= 1; ++ox)
            for (int oy = -1; oy <= 1; ++oy)
                redAtMiddle = redAtMiddle || IsRed(Pixel(static_cast<LONG>(midX) + ox, static_cast<LONG>(midY) + oy));
        EXPECT_TRUE(redAtMiddle);
        const double acrossX = -dy / length * 3;
        const double acrossY = dx / length * 3;
        EXPECT_EQ(Pixel(static_cast<LONG>(midX + acrossX), static_cast<LONG>(midY + acrossY)), RGB(0, 0, 0));
        EXPECT_EQ(Pixel(static_cast<LONG>(midX - acrossX), static_cast<LONG>(midY - acrossY)), RGB(0, 0, 0));
    }
}

}
