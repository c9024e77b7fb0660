// A CT_small copy written at test time with an overlay plane of group 6000 and a rectangular
// display shutter, imported into the local store and shown by a real image segment in the 512 x
// 512 view of a pane: the picture on the headless screen is the view graph's output inside the
// shutter, black outside it, and magenta wherever the toolkit's own reading of the plane has a set
// bit; the shutter switch of the frame, announced to the views by the notification manager, takes
// the shutter away and leaves the overlay.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/TestProgramPaths.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "tests/views/SegmentServicesScope.h"
#include "tests/views/CornerTextsHidden.h"
#include "tests/views/RulersHidden.h"
#include "tests/views/bridge/BridgeScene.h"
#include "tests/views/displayshutters/DisplayShutterScene.h"
#include "tests/views/overlays/OverlaysScene.h"
#include "settings/GeneralColourSettings.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/Forward.h"
#include "workspace/segments/SegmentManagerCast.h"

#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmimgle/dcmimage.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace overlayshuttere2etest {
namespace {

using bridgetest::ImagePtr;
using displayshuttertest::kImageSize;
using Picture = drawtest::Picture;

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// CT_small fitted to 512 x 512: four view pixels per image pixel.
constexpr int kScale = 4;

// The draw scene's picture of a graph's output, for a scene that is not a draw scene.
struct OutputPicture : drawtest::ImageViewDrawScene {
    using ImageViewDrawScene::BitmapRectOf;
    using ImageViewDrawScene::PictureOf;
};

// Outside the shutter's rectangle (columns 32 to 96, rows 40 to 100), in view pixels.
bool OutsideShutter(int x, int y)
{
    return x < 32 * kScale || x >= 96 * kScale || y < 40 * kScale || y >= 100 * kScale;
}

class OverlayShutterEndToEnd : public bridgetest::BridgeScene {
protected:
    OverlayShutterEndToEnd()
    {
        odm::InstallShutterFactory(std::make_unique<displayshuttertest::DrawingShapeFactory>());
    }
    ~OverlayShutterEndToEnd() override
    {
        // The pane's views go while the frame's segment manager and the services are still there.
        view = nullptr;
        host.reset();
        frame.reset();
        odm::InstallShutterFactory(nullptr);
    }

    // CT_small as a new instance of its own study, changed by `edit`, written to `path`.
    [[nodiscard]] bool WriteCopy(const std::string& path, const std::function<void(DcmDataset&)>& edit)
    {
        DcmFileFormat file;
        if (file.loadFile((std::string(QV_PYDICOM_TEST_FILES) + "/CT_small.dcm").c_str()).bad())
            return false;
        char uid[100];
        DcmDataset& data = *file.getDataset();
        data.putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT));
        file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, uid);
        if (edit)
            edit(data);
        return file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good();
    }

    // The copy changed by `edit` imported, loaded and shown in the view of a pane's own image
    // segment; false when a step failed.
    [[nodiscard]] bool ShowCopy(const std::function<void(DcmDataset&)>& edit)
    {
        copyPath = raw.File("overlay-shutter.dcm");
        if (!WriteCopy(copyPath, edit))
            return false;
        const auto object = Store(copyPath);
        if (!object)
            return false;
        CDICOMServices loader(nullptr, nullptr);
        loader.LoadStudyObjects(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()}, nullptr);
        const std::vector<ImagePtr> images = ImagesOf(object->GetStudyInstanceUID());
        if (images.size() != 1)
            return false;
        image = images.front();
        // The pane's cell keeps a frame of two pixels round its view: the pane is that much
        // larger, so that the view is 512 x 512.
        pane = host->MakePane(0, 0, kCellSize + 4, kCellSize + 4);
        CSegmentManager* manager = AsSegmentManager(frame->GetSegmentManager());
        if (pane == nullptr || manager == nullptr)
            return false;
        segment = manager->CreateSegmentForPane(CSegmentManager::kImageSegment, pane);
        view = ImageViewOfCell(*pane, 0);
        if (view == nullptr)
            return false;
        RECT client{};
        view->GetClientRect(&client);
        if (client.right != kCellSize || client.bottom != kCellSize)
            return false;
        const auto series = utility::downcast<odm::SeriesBase_C>(image->GetSeries());
        if (segment == nullptr || view == nullptr || !series)
            return false;
        segment->SetImageSelection(ImageSelection(series), true, image, {0, 0}, nullptr, false, 0, -1.0, false);
        ::UpdateWindow(view->m_hWnd);
        return view->GetShownObject().image == image;
    }

    // The toolkit's reading of the copy's first overlay plane, one byte per image pixel (row by
    // row), or empty. The toolkit's image frees its overlay buffer with the scalar delete, which
    // the address sanitizer reports against the installed library: the image is kept to the end
    // of the program (reachable, so not a leak).
    std::vector<Uint8> ToolkitPlane() const
    {
        static DicomImage* kept = nullptr;
        if (kept == nullptr)
            kept = new DicomImage(copyPath.c_str());
        unsigned int left = 0, top = 0, width = 0, height = 0;
        EM_Overlay mode = EMO_Default;
        const auto* plane = kept->getStatus() == EIS_Normal
                                ? static_cast<const Uint8*>(kept->getOverlayData(0, left, top, width, height, mode))
                                : nullptr;
        if (plane == nullptr || left != 0 || top != 0 || width != unsigned(kImageSize) ||
            height != unsigned(kImageSize))
            return {};
        return {plane, plane + std::size_t(width) * height};
    }

    // The graph's output; `hidden` view pixels black, view pixels over a set bit magenta.
    Picture Expected(const std::vector<Uint8>& plane, const std::function<bool(int, int)>& hidden)
    {
        ImageData::Graph* graph = view->GetViewGraph();
        EXPECT_NE(graph, nullptr);
        if (graph == nullptr)
            return {};
        Picture picture =
            OutputPicture::PictureOf(*graph, OutputPicture::BitmapRectOf(*graph), kBlack, kCellSize, kCellSize);
        for (int y = 0; y < kCellSize; ++y)
            for (int x = 0; x < kCellSize; ++x) {
                COLORREF& pixel = picture.pixels[std::size_t(y) * kCellSize + std::size_t(x)];
                if (hidden && hidden(x, y))
                    pixel = kBlack;
                if (plane[std::size_t(y / kScale) * kImageSize + std::size_t(x / kScale)] != 0)
                    pixel = kMagenta;
            }
        return picture;
    }

    // Pixels of the view that differ from the picture, read from the host window it lies on.
    int Differences(const Picture& picture, std::string& first) const
    {
        const auto screen = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
        if (!screen)
            return -1;
        POINT origin{0, 0};
        ::MapWindowPoints(view->m_hWnd, host->window.m_hWnd, &origin, 1);
        int count = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                COLORREF shown = CLR_INVALID;
                if (!screen->ReadWindowPixel(host->window.m_hWnd, POINT{origin.x + x, origin.y + y}, shown) ||
                    shown != picture.At(x, y)) {
                    if (count++ == 0)
                        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        return count;
    }

    const viewstest::SegmentServicesScope segmentServices;
    ImageDataTests::ScopedTestSettings plainGrey;
    // The pictures are the bitmap's and the shutter's alone.
    viewstest::CornerTextsHidden noCornerTexts;
    viewstest::RulersHidden noRulers;
    std::string copyPath;
    ImagePtr image;
    CMultipleViewPane* pane = nullptr;
    CSegment* segment = nullptr;
    CImageView* view = nullptr;
};

TEST_F(OverlayShutterEndToEnd, PlaneIsMagentaInsideTheShutterWhichTheFramesSwitchTakesAway)
{
    ASSERT_TRUE(ShowCopy([](DcmDataset& data) {
        displayshuttertest::PutOverlayPlane(data);
        displayshuttertest::PutRectangularShutter(data);
    }));
    ASSERT_TRUE(image->IsOwnShutterApplied());
    ImageData::Graph* graph = view->GetViewGraph();
    ASSERT_NE(graph, nullptr);
    const RECT place = OutputPicture::BitmapRectOf(*graph);
    ASSERT_EQ(place.left, 0);
    ASSERT_EQ(place.right - place.left, kCellSize);
    ASSERT_EQ(place.bottom - place.top, kCellSize);

    const std::vector<Uint8> plane = ToolkitPlane();
    ASSERT_EQ(plane.size(), std::size_t(kImageSize * kImageSize));
    int setBits = 0;
    for (const Uint8 bit : plane)
        setBits += bit != 0 ? 1 : 0;
    ASSERT_GT(setBits, kImageSize * kImageSize / 4);

    // The overlay colour's default, over the image both inside and outside the shutter.
    const Picture shuttered = Expected(plane, OutsideShutter);
    // Image pixel (column 1, row 0) has no bit and lies outside the shutter; (0, 0) has one.
    EXPECT_EQ(shuttered.At(kScale, 0), kBlack);
    EXPECT_EQ(shuttered.At(0, 0), kMagenta);
    std::string first;
    EXPECT_EQ(Differences(shuttered, first), 0) << "first at " << first;
    const std::filesystem::path file = qvtest::BesideThisProgram("views-e2e-overlay-shutter.png");
    const auto screen = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_TRUE(screen);
    std::string error;
    ASSERT_TRUE(screen->SaveWindowScreenshot(host->window.m_hWnd, file, error)) << error;

    // The frame's shutter switch as it announces itself: 46 with the command and the new state.
    NotificationManagerHolder::Get().Send(NotificationCode::ViewOptionChanged, ID_SHUTTER_CHANGED, 0);
    ::UpdateWindow(view->m_hWnd);
    EXPECT_GT(Differences(shuttered, first), 0);
    const Picture open = Expected(plane, nullptr);
    EXPECT_EQ(Differences(open, first), 0) << "first at " << first;
    ASSERT_TRUE(screen->SaveWindowScreenshot(host->window.m_hWnd,
                                             qvtest::BesideThisProgram("views-e2e-overlay-open.png"), error))
        << error;

    // And back on.
    NotificationManagerHolder::Get().Send(NotificationCode::ViewOptionChanged, ID_SHUTTER_CHANGED, 1);
    ::UpdateWindow(view->m_hWnd);
    EXPECT_EQ(Differences(shuttered, first), 0) << "first at " << first;
}

TEST_F(OverlayShutterEndToEnd, AnEcgCurveOfGroup5000IsDrawnInItsBandOnceTheCurveSwitchIsOn)
{
    // Samples 0, -1, 1, 3, 0: the band of rows 432 to 496 from column 16, its zero line at 480.
    ASSERT_TRUE(ShowCopy([](DcmDataset& data) { overlaystest::PutEcgCurve(data, {0, -1, 1, 3, 0}); }));
    ASSERT_EQ(image->GetCurveCount(), 1);
    const auto screen = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_TRUE(screen);
    POINT origin{0, 0};
    ::MapWindowPoints(view->m_hWnd, host->window.m_hWnd, &origin, 1);
    const auto shownAt = [&](int x, int y) {
        COLORREF shown = CLR_INVALID;
        return screen->ReadWindowPixel(host->window.m_hWnd, POINT{origin.x + x, origin.y + y}, shown) ? shown
                                                                                                      : CLR_INVALID;
    };
    const COLORREF colour = Settings::GetCurvesColor();
    constexpr int kLeft = 16, kTop = 432, kBottom = 496, kZero = 480;
    struct Probe {
        int x, y;
    };
    // The cursor down the band's left edge, the trace at the -1 sample's foot, through the 3
    // sample's column and along the zero line.
    const std::vector<Probe> trace = {{kLeft, kTop + 10}, {256, kBottom}, {376, kZero - 16}, {100, kZero}};

    for (const UINT_PTR state : {UINT_PTR(1), UINT_PTR(0), UINT_PTR(1)}) {
        SCOPED_TRACE("curves " + std::to_string(state));
        NotificationManagerHolder::Get().Send(NotificationCode::ViewOptionChanged, ID_CURVE_CHANGED, state);
        ::UpdateWindow(view->m_hWnd);
        for (const Probe& probe : trace)
            EXPECT_EQ(shownAt(probe.x, probe.y) == colour, state != 0) << probe.x << ", " << probe.y;
        EXPECT_NE(shownAt(100, kZero - 3), colour);
        if (state != 0) {
            std::string error;
            EXPECT_TRUE(screen->SaveWindowScreenshot(host->window.m_hWnd,
                                                     qvtest::BesideThisProgram("views-e2e-ecg-curve.png"), error))
                << error;
        }
    }
}

}
}
