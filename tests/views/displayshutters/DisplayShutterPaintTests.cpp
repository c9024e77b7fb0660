// CT_small with a display shutter and an overlay plane of group 6000 in an image view of 512 x 512:
// the picture pixel for pixel on the headless screen and in its screenshot, the overlay against
// the toolkit's plane at one view pixel per image pixel, the shutters switched off, a mirrored
// view, the shutter colour under a colour map and when inverted, and files whose shapes cannot be
// drawn.
#include "tests/TestProgramPaths.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/views/displayshutters/DisplayShutterScene.h"

#include "frames/viewing/CMagnifierInfo.h"
#include "imagedata/ColorMaps.h"
#include "objectmodel/COverlayPRObject.h"
#include "objectmodel/CPresentationStateOverlay.h"
#include "objectmodel/Image.h"
#include "objectmodel/Slice_C.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/mfc/core/CClientDC.h"
#include "settings/ViewKindSettings.h"
#include "tests/objectmodel/FakeDicomObject.h"

#include <dcmtk/dcmimgle/dcmimage.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace displayshutterpainttests {

using displayshuttertest::DisplayShutterScene;
using displayshuttertest::kImageSize;
using displayshuttertest::OverlayBit;
using displayshuttertest::OwningOverlayModule;
using displayshuttertest::PutCircularShutter;
using displayshuttertest::PutOverlayPlane;
using displayshuttertest::PutOverlayPlaneOf;
using displayshuttertest::PutRectangularShutter;
using drawtest::Picture;
using imageviewtest::ImagePtr;

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// CT_small fitted to 512 x 512: four view pixels per image pixel.
constexpr int kScale = 4;

void WithShutterAndOverlay(DcmDataset& data)
{
    PutRectangularShutter(data);
    PutOverlayPlane(data);
}

class DisplayShutterPaint : public DisplayShutterScene {
protected:
    // The graph's output through its palette; `hidden` pixels take the shutter colour, view
    // pixels where `overlayAt` answers true magenta.
    Picture ExpectedWithOverlay(ImageData::Graph& graph, const std::function<bool(int, int)>& hidden, COLORREF shutter,
                                const std::function<bool(int, int)>& overlayAt)
    {
        const RECT place = BitmapRectOf(graph);
        Picture picture = PictureOf(graph, place, kWhite, kCellSize, kCellSize);
        for (int y = 0; y < kCellSize; ++y)
            for (int x = 0; x < kCellSize; ++x) {
                COLORREF& pixel = picture.pixels[std::size_t(y) * kCellSize + std::size_t(x)];
                if (hidden(x, y))
                    pixel = shutter;
                if (overlayAt && overlayAt(x, y))
                    pixel = kMagenta;
            }
        return picture;
    }
    // The same with the plane unturned (or without it).
    Picture Expected(ImageData::Graph& graph, const std::function<bool(int, int)>& hidden, COLORREF shutter,
                     bool overlay)
    {
        if (!overlay)
            return ExpectedWithOverlay(graph, hidden, shutter, std::function<bool(int, int)>());
        return ExpectedWithOverlay(graph, hidden, shutter,
                                   [](int x, int y) { return OverlayBit(y / kScale, x / kScale); });
    }

    // The host window's pixel (the view lies at its origin).
    COLORREF ShownAt(int x, int y) const
    {
        COLORREF shown = CLR_INVALID;
        return screen->ReadWindowPixel(host.window.m_hWnd, POINT{x, y}, shown) ? shown : CLR_INVALID;
    }

    // Outside the rectangle of columns 32 to 96 and rows 40 to 100, four view pixels each.
    static bool OutsideRectangle(int x, int y)
    {
        return x < 32 * kScale || x >= 96 * kScale || y < 40 * kScale || y >= 100 * kScale;
    }
};

TEST_F(DisplayShutterPaint, RectangleHidesTheRestOfTheBitmapAndTheOverlayIsMagentaOnScreenAndInTheScreenshot)
{
    const ImagePtr image = ImportCtSmall(WithShutterAndOverlay);
    ASSERT_TRUE(image);
    ASSERT_TRUE(image->IsOwnShutterApplied());
    auto* view = ShowInView(image);
    ASSERT_NE(view, nullptr);
    ImageData::Graph* graph = view->GetViewGraph();
    ASSERT_NE(graph, nullptr);
    const RECT place = BitmapRectOf(*graph);
    ASSERT_EQ(place.right - place.left, kCellSize);

    // The shape names no colour: the lowest entry of the normal window is black.
    const odm::CShutterBase& shape = *image->GetShutter()->GetShapes().front();
    EXPECT_EQ(view->GetShutterColor(&shape), kBlack);
    const Picture picture = Expected(*graph, OutsideRectangle, kBlack, true);
    std::string first;
    EXPECT_EQ(CountDifferences(picture, first), 0) << "first at " << first;

    const std::filesystem::path file = qvtest::BesideThisProgram("views-display-shutter-overlay.png");
    std::string error;
    ASSERT_TRUE(screen->SaveWindowScreenshot(host.window.m_hWnd, file, error)) << error;
    EXPECT_EQ(CountDifferences(file, picture, error), 0) << error;
}

TEST_F(DisplayShutterPaint, InvertedWindowFillsTheShutterWhite)
{
    const ImagePtr image = ImportCtSmall(PutRectangularShutter);
    ASSERT_TRUE(image);
    auto* view = ShowInView(image);
    ASSERT_NE(view, nullptr);
    view->SetInvert(true, false);
    Paint(*view);
    ImageData::Graph* graph = view->GetViewGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(view->GetShutterColor(image->GetShutter()->GetShapes().front().get()), kWhite);
    std::string first;
    EXPECT_EQ(CountDifferences(Expected(*graph, OutsideRectangle, kWhite, false), first), 0) << "first at " << first;
}

TEST_F(DisplayShutterPaint, CircleHidesWhatLiesOutsideItsEllipse)
{
    const ImagePtr image = ImportCtSmall(PutCircularShutter);
    ASSERT_TRUE(image);
    auto* view = ShowInView(image);
    ASSERT_NE(view, nullptr);
    ImageData::Graph* graph = view->GetViewGraph();
    ASSERT_NE(graph, nullptr);
    // Centre column 60, row 64, radius 40: the box of columns 20 to 100 and rows 24 to 104.
    CRgn ellipse;
    ASSERT_TRUE(ellipse.CreateEllipticRgn(20 * kScale, 24 * kScale, 100 * kScale, 104 * kScale));
    const auto outside = [&ellipse](int x, int y) {
        return ::PtInRegion(HRGN(ellipse.GetSafeHandle()), x, y) == FALSE;
    };
    const Picture picture = Expected(*graph, outside, kBlack, false);
    // Both sides are there to compare.
    EXPECT_EQ(picture.At(0, 0), kBlack);
    EXPECT_NE(picture.At(60 * kScale, 64 * kScale), kMagenta);
    std::string first;
    EXPECT_EQ(CountDifferences(picture, first), 0) << "first at " << first;
}

TEST_F(DisplayShutterPaint, AtOneViewPixelPerImagePixelTheMagentaPixelsAreTheToolkitsPlane)
{
    // The same copy written to a file of its own for the toolkit.
    DcmFileFormat file;
    ASSERT_TRUE(file.loadFile(imageviewtest::PydicomFile("CT_small.dcm").c_str()).good());
    PutOverlayPlane(*file.getDataset());
    const std::string path = raw.File("overlay-for-the-toolkit.dcm");
    ASSERT_TRUE(file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good());
    // The toolkit's monochrome image frees its overlay buffer with the scalar delete, which the
    // address sanitizer reports against the installed library: the image is kept to the end of
    // the program instead (reachable, so not a leak). Asking it for the plane again frees the
    // buffer of the first answer, so the plane is asked for once and kept too: a repeated run of
    // the test in the same process compares with the same copy.
    struct ToolkitPlane {
        unsigned int left = 0, top = 0, width = 0, height = 0;
        std::vector<Uint8> bits;
    };
    static DicomImage* kept = nullptr;
    static std::optional<ToolkitPlane> keptPlane;
    if (kept == nullptr)
        kept = new DicomImage(path.c_str());
    DicomImage& toolkit = *kept;
    ASSERT_EQ(toolkit.getStatus(), EIS_Normal);
    if (!keptPlane) {
        ToolkitPlane asked;
        EM_Overlay mode = EMO_Default;
        const auto* plane = static_cast<const Uint8*>(
            toolkit.getOverlayData(0, asked.left, asked.top, asked.width, asked.height, mode));
        ASSERT_NE(plane, nullptr);
        asked.bits.assign(plane, plane + std::size_t(asked.width) * asked.height);
        keptPlane = std::move(asked);
    }
    const unsigned int left = keptPlane->left, top = keptPlane->top;
    const unsigned int width = keptPlane->width, height = keptPlane->height;
    ASSERT_EQ(width, unsigned(kImageSize));
    ASSERT_EQ(height, unsigned(kImageSize));
    const std::vector<Uint8>& bits = keptPlane->bits;

    const ImagePtr image = ImportCtSmall(PutOverlayPlane);
    ASSERT_TRUE(image);
    auto* view = ShowInView(image, kImageSize, kImageSize);
    ASSERT_NE(view, nullptr);
    int setBits = 0, mismatches = 0;
    for (int y = 0; y < kImageSize; ++y)
        for (int x = 0; x < kImageSize; ++x) {
            const bool set = bits[std::size_t(y - int(top)) * width + std::size_t(x - int(left))] != 0;
            setBits += set ? 1 : 0;
            const bool magenta = ShownAt(x, y) == kMagenta;
            if (set != magenta && ++mismatches <= 5)
                ADD_FAILURE() << "at " << x << ", " << y << ": plane " << set << ", magenta " << magenta;
        }
    EXPECT_GT(setBits, kImageSize * kImageSize / 4);
    EXPECT_EQ(mismatches, 0);
}

TEST_F(DisplayShutterPaint, ShuttersOffDrawNeitherShuttersNorStateOverlaysWhileImageOverlaysFollowTheirSetting)
{
    const ImagePtr image = ImportCtSmall(WithShutterAndOverlay);
    ASSERT_TRUE(image);
    auto* view = ShowInView(image);
    ASSERT_NE(view, nullptr);
    view->SetShuttersShown(false);
    Paint(*view);
    ImageData::Graph* graph = view->GetViewGraph();
    ASSERT_NE(graph, nullptr);
    const auto nothingHidden = [](int, int) { return false; };
    std::string first;
    // The image's own plane is an image overlay: still drawn.
    EXPECT_EQ(CountDifferences(Expected(*graph, nothingHidden, kBlack, true), first), 0) << "first at " << first;

    // With the overlays switched off as well, the bare bitmap.
    Settings::SetOverlaysVisibile(false, nullptr, Settings::TouchMode::AsMainFrame);
    Paint(*view);
    EXPECT_EQ(CountDifferences(Expected(*graph, nothingHidden, kBlack, false), first), 0) << "first at " << first;
    Settings::SetOverlaysVisibile(true, nullptr, Settings::TouchMode::AsMainFrame);

    // Shutters on again, overlays on: both.
    view->SetShuttersShown(true);
    Paint(*view);
    EXPECT_EQ(CountDifferences(Expected(*graph, OutsideRectangle, kBlack, true), first), 0) << "first at " << first;
}

TEST_F(DisplayShutterPaint, AStatesLayerPlaneFollowsTheShuttersAndItsSeparatePlaneTheImageOverlays)
{
    // A presentation state with two planes of its own: 6000 stays in its layer, 6002 takes a
    // colour of its own. They split the pattern at row 64.
    constexpr COLORREF kGreen = RGB(0, 200, 0);
    const auto upper = [](int row, int column) { return row < 64 && OverlayBit(row, column); };
    const auto lower = [](int row, int column) { return row >= 64 && OverlayBit(row, column); };
    DcmDataset state;
    state.putAndInsertString(DCM_SOPClassUID, UID_GrayscaleSoftcopyPresentationStateStorage);
    PutOverlayPlaneOf(state, 0x6000, upper);
    PutOverlayPlaneOf(state, 0x6002, lower);
    utility::intrusive_ptr<objectmodeltest::FakeDicomObject> object(new objectmodeltest::FakeDicomObject(state));
    ASSERT_TRUE(object->IsReady());
    auto overlays = std::make_unique<odm::COverlayPRObject>(object);
    ASSERT_TRUE(overlays->Load());
    overlays->MovePlaneToSeparateSet(0x6002, std::nullopt, kGreen);

    const ImagePtr image = ImportCtSmall(nullptr);
    ASSERT_TRUE(image);
    auto* slice = dynamic_cast<Slice_C*>(image.get());
    ASSERT_NE(slice, nullptr);
    slice->InsertOverlayModule(
        utility::intrusive_ptr<CPresentationStateOverlay>(new OwningOverlayModule(std::move(overlays))));
    auto* view = ShowInView(image);
    ASSERT_NE(view, nullptr);
    ImageData::Graph* graph = view->GetViewGraph();
    ASSERT_NE(graph, nullptr);

    struct Case {
        bool shutters;
        bool overlays;
        bool layerShown;
        bool separateShown;
    };
    const Case cases[] = {
        {true, true, true, true}, {false, true, false, true}, {true, false, true, false}, {false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shutters " << c.shutters << ", overlays " << c.overlays);
        view->SetShuttersShown(c.shutters);
        Settings::SetOverlaysVisibile(c.overlays, nullptr, Settings::TouchMode::AsMainFrame);
        Paint(*view);
        Picture picture = Expected(
            *graph, [](int, int) { return false; }, kBlack, false);
        for (int y = 0; y < kCellSize; ++y)
            for (int x = 0; x < kCellSize; ++x) {
                COLORREF& pixel = picture.pixels[std::size_t(y) * kCellSize + std::size_t(x)];
                if (c.layerShown && upper(y / kScale, x / kScale))
                    pixel = kMagenta;
                if (c.separateShown && lower(y / kScale, x / kScale))
                    pixel = kGreen;
            }
        std::string first;
        EXPECT_EQ(CountDifferences(picture, first), 0) << "first at " << first;
    }
    Settings::SetOverlaysVisibile(true, nullptr, Settings::TouchMode::AsMainFrame);
}

// Where image pixel (column, row) of CT_small lands in a view turned by `code`: the turn of
// normalised coordinates the zoom/pan stage applies (worked out per code by hand).
POINT TurnedBlock(std::int32_t code, int column, int row)
{
    const int last = kImageSize - 1;
    switch (code) {
    case 1:
        return {column, last - row};
    case 2:
        return {last - row, column};
    case 3:
        return {row, column};
    case 4:
        return {last - column, last - row};
    case 5:
        return {last - column, row};
    case 6:
        return {row, last - column};
    case 7:
        return {last - row, last - column};
    default:
        return {column, row};
    }
}

TEST_F(DisplayShutterPaint, MirroredAndTurnedViewsCoverTheSamePixelsWithTheirTiles)
{
    const ImagePtr image = ImportCtSmall(PutOverlayPlane);
    ASSERT_TRUE(image);
    auto* view = ShowInView(image);
    ASSERT_NE(view, nullptr);
    // 5 mirrors left and right (a negative blit width), 1 top and bottom, 4 both; the others
    // exchange rows and columns and draw the store's transposed copies.
    for (const std::int32_t code : {5, 1, 4, 2, 3, 6, 7}) {
        SCOPED_TRACE(code);
        view->SetOrientationCode(code);
        view->RebuildGraph(0, 0);
        Paint(*view);
        ImageData::Graph* graph = view->GetViewGraph();
        ASSERT_NE(graph, nullptr);
        std::int32_t shown = -1;
        ASSERT_TRUE(graph->GetOrientation(shown));
        ASSERT_EQ(shown, code);
        std::vector<bool> blocks(std::size_t(kImageSize * kImageSize), false);
        for (int row = 0; row < kImageSize; ++row)
            for (int column = 0; column < kImageSize; ++column) {
                const POINT block = TurnedBlock(code, column, row);
                blocks[std::size_t(block.y * kImageSize + block.x)] = OverlayBit(row, column);
            }
        const auto overlayAt = [&blocks](int x, int y) {
            return blocks[std::size_t((y / kScale) * kImageSize + x / kScale)];
        };
        std::string first;
        EXPECT_EQ(CountDifferences(ExpectedWithOverlay(
                                       *graph, [](int, int) { return false; }, kBlack, overlayAt),
                                   first),
                  0)
            << "first at " << first;
        if (code == 5) {
            std::string error;
            EXPECT_TRUE(screen->SaveWindowScreenshot(
                host.window.m_hWnd, qvtest::BesideThisProgram("views-display-shutter-mirrored.png"), error))
                << error;
        }
    }
}

TEST_F(DisplayShutterPaint, UnderAColourMapTheShutterHasTheBackgroundsColour)
{
    const ImagePtr image = ImportCtSmall(PutRectangularShutter);
    ASSERT_TRUE(image);
    // A view wider than the bitmap, with the automatic background beside it.
    auto* view = ShowInView(image, kCellSize, 384, 1);
    ASSERT_NE(view, nullptr);
    // Blue-to-red: the lowest entry has blue and no red.
    std::vector<std::uint32_t> entries(256);
    for (std::uint32_t i = 0; i < 256; ++i)
        entries[i] = RGB(i, 40, 255 - i);
    view->SetColorMap(ColorMaps::CreateColorMap(256, entries.data()));
    Paint(*view);
    ImageData::Graph* graph = view->GetViewGraph();
    ASSERT_NE(graph, nullptr);
    const BITMAPINFO256* table = graph->GetDisplayBitmapInfo(false);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->bmiColors[0].rgbRed, table->bmiColors[0].rgbBlue);

    const COLORREF background = view->GetBackgroundColor();
    const COLORREF shutter = view->GetShutterColor(image->GetShutter()->GetShapes().front().get());
    EXPECT_EQ(shutter, background);
    EXPECT_EQ(GetRValue(shutter), table->bmiColors[0].rgbRed);
    EXPECT_EQ(GetBValue(shutter), table->bmiColors[0].rgbBlue);
    // On screen: beside the bitmap and in its shuttered corner the same colour.
    const RECT place = BitmapRectOf(*graph);
    ASSERT_GT(place.left, 2);
    EXPECT_EQ(ShownAt(1, 1), background);
    EXPECT_EQ(ShownAt(place.left + 1, place.top + 1), background);
}

TEST_F(DisplayShutterPaint, WithoutAShapeFactoryTheViewDrawsNoShutterAndNoError)
{
    odm::InstallShutterFactory(nullptr);
    const ImagePtr image = ImportCtSmall(PutRectangularShutter);
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->IsOwnShutterApplied());
    auto* view = ShowInView(image);
    ASSERT_NE(view, nullptr);
    ImageData::Graph* graph = view->GetViewGraph();
    ASSERT_NE(graph, nullptr);
    CClientDC dc(view);
    EXPECT_EQ(view->DrawContent(&dc, views::kDrawStateReady), S_OK);
    std::string first;
    EXPECT_EQ(CountDifferences(Expected(
                                   *graph, [](int, int) { return false; }, kBlack, false),
                               first),
              0)
        << "first at " << first;
}

// The magnifier's picture of the view, its bitmap moved by `corner`, on a `side` x `side` surface
// of `unpainted`. The magnifier builds its graph from the view as its own data provider.
std::unique_ptr<gditest::MemorySurface> Magnify(displayshuttertest::ShutterView& view, bool shutters, POINT corner,
                                                int side, COLORREF unpainted)
{
    view.SetShuttersShown(shutters);
    auto surface = std::make_unique<gditest::MemorySurface>(side, side, unpainted);
    CMagnifierInfo info;
    CRect area;
    view.GetClientRect(&area);
    view.ClientToScreen(&area);
    info.m_area = area;
    info.m_corner = corner;
    CDC dc;
    dc.Attach(surface->Dc());
    EXPECT_TRUE(view.PaintMagnifier(&dc, &info));
    dc.Detach();
    return surface;
}

// The magnifier paints the shown image's shutter in its own graph, over the bitmap's rectangle
// moved by the magnifier's corner, and none with the shutters switched off.
TEST_F(DisplayShutterPaint, TheMagnifierPaintsTheShutterOverTheBitmapMovedByItsCorner)
{
    const ImagePtr image = ImportCtSmall(PutRectangularShutter);
    ASSERT_TRUE(image);
    auto* view = ShowInView(image);
    ASSERT_NE(view, nullptr);
    constexpr COLORREF kUnpainted = RGB(1, 2, 3);
    const auto magnify = [&](bool shutters, POINT corner) {
        return Magnify(*view, shutters, corner, kCellSize + 16, kUnpainted);
    };
    const POINT moved{9, 6};
    const auto bare = magnify(false, POINT{0, 0});
    const auto shuttered = magnify(true, POINT{0, 0});
    const auto shifted = magnify(true, moved);
    view->SetShuttersShown(true);
    // The magnifier's graph fits CT_small to the view's 512 x 512 as the view's does: the
    // shutter's opening lies where it lies in the view.
    int hidden = 0;
    std::string first;
    const auto note = [&first](const char* what, int x, int y) {
        if (first.empty())
            first = std::string(what) + " at " + std::to_string(x) + ", " + std::to_string(y);
    };
    for (int y = 0; y < kCellSize; ++y)
        for (int x = 0; x < kCellSize; ++x) {
            if (!OutsideRectangle(x, y)) {
                if (shuttered->At(x, y) != bare->At(x, y))
                    note("the opening painted over", x, y);
            } else if (shuttered->At(x, y) == kBlack) {
                ++hidden;
            } else {
                note("not the shutter colour", x, y);
            }
            // The bitmap's rectangle moves with the corner: nothing above it or left of it.
            if ((x < moved.x || y < moved.y) && shifted->At(x, y) != kUnpainted)
                note("painted outside the moved bitmap", x, y);
            // The opening moves with the picture: the shifted paint is the unshifted one moved.
            if (shifted->At(x + moved.x, y + moved.y) != shuttered->At(x, y))
                note("the moved paint differs from the unmoved one", x, y);
        }
    EXPECT_GT(hidden, 0);
    EXPECT_EQ(shifted->At(moved.x, moved.y), kBlack);
    EXPECT_EQ(shifted->At(kCellSize - 1 + moved.x, kCellSize - 1 + moved.y), kBlack);
    EXPECT_EQ(shifted->At(kCellSize + moved.x, kCellSize + moved.y), kUnpainted);
    EXPECT_TRUE(first.empty()) << first;
    // With the shutters off nothing of the shutter is painted.
    int bareBlack = 0;
    for (int y = 0; y < kCellSize; ++y)
        for (int x = 0; x < kCellSize; ++x)
            if (OutsideRectangle(x, y) && bare->At(x, y) == kBlack)
                ++bareBlack;
    EXPECT_LT(bareBlack, hidden);
}
// A presentation state's layer plane, drawn with the shutters, moves with the magnifier's picture.
TEST_F(DisplayShutterPaint, TheMagnifierMovesAStatesLayerPlaneWithItsPicture)
{
    DcmDataset state;
    state.putAndInsertString(DCM_SOPClassUID, UID_GrayscaleSoftcopyPresentationStateStorage);
    PutOverlayPlaneOf(state, 0x6000, OverlayBit);
    utility::intrusive_ptr<objectmodeltest::FakeDicomObject> object(new objectmodeltest::FakeDicomObject(state));
    ASSERT_TRUE(object->IsReady());
    auto overlays = std::make_unique<odm::COverlayPRObject>(object);
    ASSERT_TRUE(overlays->Load());
    const ImagePtr image = ImportCtSmall(nullptr);
    ASSERT_TRUE(image);
    auto* slice = dynamic_cast<Slice_C*>(image.get());
    ASSERT_NE(slice, nullptr);
    slice->InsertOverlayModule(
        utility::intrusive_ptr<CPresentationStateOverlay>(new OwningOverlayModule(std::move(overlays))));
    auto* view = ShowInView(image);
    ASSERT_NE(view, nullptr);
    constexpr COLORREF kUnpainted = RGB(1, 2, 3);
    const POINT moved{9, 6};
    const auto still = Magnify(*view, true, POINT{0, 0}, kCellSize + 16, kUnpainted);
    const auto shifted = Magnify(*view, true, moved, kCellSize + 16, kUnpainted);
    int magenta = 0;
    std::string first;
    for (int y = 0; y < kCellSize; ++y)
        for (int x = 0; x < kCellSize; ++x) {
            magenta += still->At(x, y) == kMagenta ? 1 : 0;
            if (first.empty() && shifted->At(x + moved.x, y + moved.y) != still->At(x, y))
                first = std::to_string(x) + ", " + std::to_string(y);
        }
    EXPECT_GT(magenta, 0);
    EXPECT_TRUE(first.empty()) << "the moved paint differs from the unmoved one at " << first;
}
}
