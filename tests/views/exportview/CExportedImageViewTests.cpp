// The export view: its drawers by option, the export font, its identity and notification map,
// the fixed zoom, and what it renders after copying a view, against the screen and against
// DCMTK's own rendering of the same window.
#include "tests/views/exportview/ExportViewScene.h"

#include "imagedata/Graph.h"
#include "platform/gdi/FaceName.h"
#include "platform/gdi/LogFont.h"
#include "settings/ViewKindNames.h"
#include "tests/app/ReceiverMapTable.h"
#include "tests/views/displayshutters/DisplayShutterScene.h"
#include "tests/views/frames/FramePhantom.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmimgle/dcmimage.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using exportviewtest::AllOptions;
using exportviewtest::DrawerKind;
using exportviewtest::ExportViewUnderTest;
using exportviewtest::KindDrawer;
using exportviewtest::OptionsWith;
using exportviewtest::RecordingServicesScope;
using Option = CExportedImageView::Option;

// Keeps the length and order of the list, so a comparison with an expected vector also checks the
// painting order. Drawers() yields null for a drawer that is not a KindDrawer; it becomes Unknown
// here, and the test reports a mismatch instead of reading through a null pointer.
std::vector<DrawerKind> KindsOf(const std::vector<KindDrawer*>& drawers)
{
    std::vector<DrawerKind> kinds;
    kinds.reserve(drawers.size());
    for (const KindDrawer* drawer : drawers)
        kinds.push_back(drawer != nullptr ? drawer->kind : DrawerKind::Unknown);
    return kinds;
}

// CreateDrawers needs no window, so the view is built bare. Each case checks two lists: what the
// factory was asked for, and what the view holds after attaching.
TEST(ExportViewDrawers, TheOptionsChooseTheDrawersInPaintingOrder)
{
    // Twelve kinds for fifteen options: the three overlay options have no drawer behind them.
    const std::vector<DrawerKind> every{
        DrawerKind::Ruler,
        DrawerKind::CutLines,
        DrawerKind::CroppingCube,
        DrawerKind::Section,
        DrawerKind::Structure,
        DrawerKind::Margin,
        DrawerKind::GraphicAnnotations,
        DrawerKind::Measurements,
        DrawerKind::SectionLines,
        DrawerKind::RoiConstrain,
        DrawerKind::InformationContainer,
        DrawerKind::QuantitativeAnalyses,
    };
    struct Case {
        const char* name;
        CExportedImageView::Options options;
        std::vector<DrawerKind> expected;
    };
    // The last case names its options in reverse, yet expects the ruler first. OptionsWith only
    // sets slots in an array, so the order of the result has to come from the view.
    const Case cases[] = {
        {"none", CExportedImageView::Options{}, {}},
        {"all fifteen (the export dialogs)", AllOptions(), every},
        {"the report page's", OptionsWith({Option::kGraphicAnnotationsOption}), {DrawerKind::GraphicAnnotations}},
        // Options 11 to 13 choose overlays the view draws itself, not drawers.
        {"overlays only",
         OptionsWith({Option::kShuttersAndStateOverlaysOption, Option::kImageOverlaysOption, Option::kCurvesOption}),
         {}},
        {"texts, ruler and analyses",
         OptionsWith({Option::kQuantitativeAnalysesOption, Option::kInformationContainerOption, Option::kRulerOption}),
         {DrawerKind::Ruler, DrawerKind::InformationContainer, DrawerKind::QuantitativeAnalyses}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scope for each case starts with an empty request list. It is declared before the
        // view and so outlives it, which matters because a dying KindDrawer increments a counter
        // stored inside the scope.
        RecordingServicesScope scope;
        ExportViewUnderTest view(c.options);
        view.CreateDrawers();
        // The request list also holds refused kinds, while Drawers() shows only what was kept. No
        // kind is refused here, so both must equal the expected list.
        EXPECT_EQ(scope.services->asked, c.expected);
        EXPECT_EQ(KindsOf(view.Drawers()), c.expected);
        view.RemoveAllDrawers();
    }
}

// The factory does hand over a Margin drawer, but one whose Attach returns false. The view owns it
// by then and has to drop it without giving up on the kinds that follow.
TEST(ExportViewDrawers, ARefusedDrawerIsDeletedAtOnceAndTheOthersStay)
{
    RecordingServicesScope scope;
    scope.services->refusedKinds = {DrawerKind::Margin};
    ExportViewUnderTest view(OptionsWith({Option::kMarginOption, Option::kMeasurementsOption}));
    view.CreateDrawers();
    // One death straight after CreateDrawers shows that the refused drawer was not kept until the
    // clean-up. Removing the Measurements drawer later brings the count to 2.
    EXPECT_EQ(scope.services->deaths, 1);
    EXPECT_EQ(KindsOf(view.Drawers()), std::vector<DrawerKind>{DrawerKind::Measurements});
    view.RemoveAllDrawers();
    EXPECT_EQ(scope.services->deaths, 2);
}

TEST(ExportView, NamesItsKindAndTypeAndCopiesTheImageViewsNotificationMap)
{
    CExportedImageView view;
    EXPECT_EQ(view.GetViewType(), 43u);
    EXPECT_EQ(view.GetTitle(), Settings::kExportedImageViewKind);
    EXPECT_EQ(view.GetViewKindName(), Settings::kExportedImageViewKind);
    EXPECT_EQ(view.GetViewKindName(), L"Exported image");
    qvtest::ExpectOwnNotificationCodes("CExportedImageView", view.GetNotificationMap());
    CImageView plain;
    // Addresses are compared, not contents: the base must be the very map that another, plain
    // CImageView instance returns, so that map is shared between instances and not built for each
    // one.
    EXPECT_EQ(view.GetNotificationMap().base, &plain.GetNotificationMap());
    // Every option starts off; a non-zero byte of the record counts as on.
    EXPECT_EQ(view.GetOptions(), CExportedImageView::Options{});
    CExportedImageView::Options given{};
    // OptionsWith stores 1 and the whole records are compared, so the 7 must come back from
    // GetOptions as 1. Keeping the byte as given would fail here.
    given[Option::kCurvesOption] = 7;
    EXPECT_EQ(CExportedImageView(given).GetOptions(), OptionsWith({Option::kCurvesOption}));
}

class ExportViewWindowTest : public exportviewtest::ExportViewScene {};

TEST_F(ExportViewWindowTest, TheExportFontFollowsTheShorterSide)
{
    struct Case {
        int width;
        int height;
        // Negative because GDI reads a negative lfHeight as the character height, and a positive
        // one as the cell height. The 37 x 37 case gives 0, which GDI takes as its default height.
        LONG expected;
    };
    // min / 37.5, truncated toward zero: 375 / 37.5 = 10; 74 / 37.5 = 1.97; 37 / 37.5 = 0.99.
    const Case cases[] = {{375, 500, -10}, {500, 375, -10}, {74, 600, -1}, {37, 37, 0}, {1024, 1024, -27}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ASSERT_TRUE(MakeExportView(CExportedImageView::Options{}, c.width, c.height));
        LOGFONTW font;
        // Set beforehand so that the 0 checked below proves that GetExportTextFont writes the
        // field and does not leave it as it found it.
        font.lfItalic = 1;
        exportView->GetExportTextFont(font);
        EXPECT_EQ(font.lfHeight, c.expected);
        EXPECT_EQ(font.lfWeight, FW_NORMAL);
        EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
        EXPECT_EQ(font.lfItalic, 0);
        EXPECT_EQ(platform::FaceNameToUtf8(font), "Arial");
        // The window goes before the next round, where MakeExportView replaces exportView and so
        // destroys the object behind this window.
        exportView->DestroyWindow();
    }
}

TEST_F(ExportViewWindowTest, TextsAndRulersShowInTheExportLookAndASizeChangeKeepsTheirVisibility)
{
    // Must stand before MakeExportView: without a scope ExportViewUnderTest::CreateDrawer returns
    // null, and the window's creation would leave the view with no drawers to inspect.
    RecordingServicesScope scope;
    // The window's creation makes the drawers and applies their settings.
    ASSERT_TRUE(MakeExportView(OptionsWith({Option::kRulerOption, Option::kInformationContainerOption}), 375, 500));
    // These pointers do not own the drawers. The references taken from them are used again after
    // MoveWindow, so the test also relies on a size change keeping the same drawer objects.
    const std::vector<KindDrawer*> drawers = exportView->Drawers();
    ASSERT_EQ(KindsOf(drawers), (std::vector<DrawerKind>{DrawerKind::Ruler, DrawerKind::InformationContainer}));
    KindDrawer& ruler = *drawers[0];
    KindDrawer& texts = *drawers[1];
    EXPECT_TRUE(ruler.visible);
    EXPECT_EQ(ruler.rulerColour, 0xFFFFFFu);
    // SetTextLook of KindDrawer only records the look. The flag can therefore be true only because
    // the view also called SetVisible.
    EXPECT_TRUE(texts.visible);
    ASSERT_FALSE(texts.looks.empty());
    const views::ContainerTextLook applied = texts.looks.back();
    // The shorter side is 375, and 375 / 37.5 = 10. The weight 400 and character set 1 below are
    // FW_NORMAL and DEFAULT_CHARSET as plain numbers.
    EXPECT_EQ(applied.fontHeight, -10);
    EXPECT_EQ(applied.fontWeight, 400);
    EXPECT_EQ(applied.fontCharSet, 1);
    EXPECT_EQ(applied.fontFaceName, "Arial");
    EXPECT_EQ(applied.textColour, 0xFFFFFFu);
    EXPECT_EQ(applied.shadowColour, 0u);
    EXPECT_TRUE(applied.setVisibility && applied.visible);

    // Hidden by the user, the texts stay hidden when the view is sized: only font and colours.
    texts.visible = false;
    // Emptied so that the look read after the move can only be one applied by the size change. The
    // check for an empty list then guards back().
    texts.looks.clear();
    // The shorter side doubles to 750, and 750 / 37.5 = 20, so the new height is -20.
    exportView->MoveWindow(0, 0, 750, 1000, FALSE);
    ASSERT_FALSE(texts.looks.empty());
    EXPECT_EQ(texts.looks.back().fontHeight, -20);
    EXPECT_FALSE(texts.looks.back().setVisibility);
    EXPECT_FALSE(texts.visible);
    exportView->DestroyWindow();
}

TEST_F(ExportViewWindowTest, WithoutAShownImageRenderingFailsAndTheAnnotationsReachTheFirstAnnotationsDrawer)
{
    RecordingServicesScope scope;
    ASSERT_TRUE(MakeExportView(OptionsWith({Option::kGraphicAnnotationsOption}), 64, 64));
    exportviewtest::DibTarget target(64, 64);
    ASSERT_TRUE(target.IsValid());
    // Only the address matters: KindDrawer stores it as a const void* and the test compares it.
    const auto* annotations = reinterpret_cast<const CImageGraphicAnnotations*>(&target);
    // The render fails for want of an image, yet the set must still have reached the drawer, as
    // the check below shows. A failed call is therefore not without effect.
    EXPECT_EQ(exportView->RenderWithAnnotations(&target.dc, annotations), E_FAIL);
    const std::vector<KindDrawer*> drawers = exportView->Drawers();
    ASSERT_EQ(drawers.size(), 1u);
    EXPECT_EQ(drawers[0]->annotations, annotations);
    // Nothing was drawn by the drawers without an image.
    EXPECT_EQ(drawers[0]->paints, 0);
    // A copy of a view that shows nothing (no image, no graph) leaves the export view so.
    CImageView* empty = MakeFactoryView(64, 64);
    ASSERT_NE(empty, nullptr);
    ASSERT_EQ(empty->GetViewGraph(), nullptr);
    // Copying from an empty view is allowed and does not invent a graph, so the render after it
    // fails just as the first one did.
    exportView->CopyFromView(*empty);
    EXPECT_EQ(exportView->GetViewGraph(), nullptr);
    EXPECT_EQ(exportView->RenderWithAnnotations(&target.dc, nullptr), E_FAIL);
    EXPECT_EQ(drawers[0]->paints, 0);
    // Both views' drawers go while the recording factory still counts.
    DestroyFactoryView();
    exportView->DestroyWindow();
}

// --- Against the screen and against DCMTK ---------------------------------------------------------

class ExportViewRenderTest : public exportviewtest::ExportViewScene {};

// Source, export view and DIB all have the side kCellSize, so pixels can be compared one to one
// without any scaling between them.
TEST_F(ExportViewRenderTest, ACopyOfTheCtSmallViewRendersTheScreensPixels)
{
    ImageData::Graph* graph = ShowCtSmall();
    ASSERT_NE(graph, nullptr);
    CImageView& source = *factoryView;
    const std::vector<COLORREF> shown = ScreenPixels(kCellSize, kCellSize);

    ASSERT_TRUE(MakeExportView(CExportedImageView::Options{}, kCellSize, kCellSize));
    exportView->CopyFromView(source);
    ASSERT_NE(exportView->GetViewGraph(), nullptr);
    // The image and series are shared with the source but the graph is not: the copy has one of
    // its own.
    EXPECT_NE(exportView->GetViewGraph(), source.GetViewGraph());
    EXPECT_EQ(exportView->ShownPosition().image, source.GetShownObject().image);
    EXPECT_EQ(exportView->GetShownSeries(), source.GetShownObject(false));
    EXPECT_EQ(exportView->FrameIndexField(), 0);

    exportviewtest::DibTarget target(kCellSize, kCellSize);
    ASSERT_TRUE(target.IsValid());
    ASSERT_EQ(exportView->RenderWithAnnotations(&target.dc, nullptr), S_OK);
    // Counts every differing pixel, while the text keeps only the first position. The increment
    // stands after && and so runs on a mismatch alone, and its old value is 0 just once.
    int differences = 0;
    std::string first;
    for (int y = 0; y < kCellSize; ++y)
        for (int x = 0; x < kCellSize; ++x)
            if (target.At(x, y) != shown[std::size_t(y) * kCellSize + std::size_t(x)] && differences++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    EXPECT_EQ(differences, 0) << "first at " << first;
    // The picture is CT_small's, not an empty one: the body and the air around it differ.
    EXPECT_NE(target.At(kCellSize / 2, kCellSize / 2), target.At(2, 2));
}

TEST_F(ExportViewRenderTest, TheCopyTakesTheSourcesStateAtZoomOneWithoutPanAndKeepsItsZoomFixed)
{
    ASSERT_NE(ShowCtSmall(), nullptr);
    CImageView& source = *factoryView;
    source.SetWindowLevelMark(true);
    source.SetInvertMark(false);
    ASSERT_TRUE(MakeExportView(CExportedImageView::Options{}, kCellSize, kCellSize));
    // The opposite of the source's mark, so the false expected after the copy proves that the copy
    // overwrites the export view's own state.
    exportView->SetInvertMark(true);
    exportView->CopyFromView(source);

    const ImageData::DataProperties& properties = exportView->Properties();
    EXPECT_EQ(properties.zoom, 1.0);
    EXPECT_EQ(properties.pan.x, 0.0);
    EXPECT_EQ(properties.pan.y, 0.0);
    EXPECT_EQ(properties.alignment, ImageData::kAlignCentred);
    EXPECT_EQ(properties.scale, 1.0);
    EXPECT_EQ(properties.anchorShift.x, 0.0);
    EXPECT_EQ(properties.anchorShift.y, 0.0);
    // The zoom and pan stage is present even though its values are neutral (zoom 1, pan 0),
    // whereas the fusion stage must be absent.
    EXPECT_TRUE(properties.HasStage(ImageData::kStageZoomPan));
    EXPECT_FALSE(properties.HasStage(ImageData::kStageFusion));
    EXPECT_EQ(properties.viewRect.right, kCellSize);
    EXPECT_EQ(properties.viewRect.bottom, kCellSize);
    EXPECT_TRUE(exportView->IsWindowLevelMarked());
    EXPECT_FALSE(exportView->IsInvertMarked());

    // Whatever is asked, zoom mode 0 and magnification 1.
    exportView->SetZoomMode(views::kNativeSizeZoomMode);
    EXPECT_EQ(exportView->GetZoomMode(), 0);
    exportView->SetMagnification(3.5);
    EXPECT_EQ(exportView->GetScale(), 1.0);
}

// MR_small at one view pixel per image pixel with the file's own first window (600 / 1600), as a
// 24-bit bottom-up DIB, against DCMTK's DIB of the same frame and window.
TEST_F(ExportViewRenderTest, MrSmallAtItsOwnSizeEqualsDcmtksWindowsDibWithinOneGreyLevel)
{
    constexpr int kSide = 64;
    const imageviewtest::ImagePtr image = ImportFile("MR_small.dcm");
    ASSERT_TRUE(image);
    CImageView* source = MakeFactoryView(kSide, kSide);
    ASSERT_NE(source, nullptr);
    source->ShowObject(At(image), 0, false, false);
    // Painted before the graph and the window preset are read; both are preconditions for the
    // comparison below.
    Paint(*source);
    ASSERT_NE(source->GetViewGraph(), nullptr);
    const ImageData::WindowLevelPreset window = source->GetWindowLevelPreset();
    // Pins the window the source really shows, since DCMTK is later told to use the file's first
    // window. If the two differed, the byte comparison would mean nothing.
    ASSERT_EQ(window.centre, 600);
    ASSERT_EQ(window.width, 1600);

    // All options are on, but no recording scope is active, so CreateDrawer returns null and no
    // drawer paints over the pixels to be compared.
    ASSERT_TRUE(MakeExportView(AllOptions(), kSide, kSide));
    exportView->CopyFromView(*source);
    exportviewtest::DibTarget target(kSide, kSide);
    ASSERT_TRUE(target.IsValid());
    ASSERT_EQ(exportView->RenderWithAnnotations(&target.dc, nullptr), S_OK);
    ::GdiFlush();

    DicomImage dicom(imageviewtest::PydicomFile("MR_small.dcm").c_str());
    ASSERT_EQ(dicom.getStatus(), EIS_Normal) << DicomImage::getString(dicom.getStatus());
    // The index counts from zero: this is the first window stored in the file.
    ASSERT_TRUE(dicom.setWindow(0));
    void* dib = nullptr;
    // With a null pointer and size 0 DCMTK allocates the buffer itself. The rest asks for frame 0,
    // 24 bits, bottom-up rows and padding to 4 bytes, which is the layout of DibTarget, so equal
    // offsets mean equal pixels.
    const unsigned long size = dicom.createWindowsDIB(dib, 0, 0, 24, 1, 1);
    ASSERT_NE(dib, nullptr);
    // The loop below runs to this size over both buffers, so they must be equally long. A row
    // takes 64 * 3 = 192 bytes, already a multiple of 4, and 64 rows make 12288.
    ASSERT_EQ(size, target.Size());
    const auto* expected = static_cast<const std::uint8_t*>(dib);
    int worst = 0;
    std::size_t worstAt = 0;
    // Bits() does not flush GDI as At() does, so this loop depends on the GdiFlush after the
    // render.
    for (std::size_t i = 0; i < size; ++i) {
        const int difference = std::abs(int(target.Bits()[i]) - int(expected[i]));
        // Strictly greater, so the offset reported is the first one with the largest difference.
        if (difference > worst) {
            worst = difference;
            worstAt = i;
        }
    }
    // The buffer belongs to the caller, because DCMTK allocated it as an array.
    delete[] static_cast<std::uint8_t*>(dib);
    EXPECT_LE(worst, 1) << "at byte " << worstAt;
}

}

namespace {

TEST_F(ExportViewRenderTest, OverBurnedInAnnotationsTheTextsFollowTheirOwnSettingAndEveryDrawerPaints)
{
    ASSERT_NE(ShowCtSmall(), nullptr);
    CImageView& source = *factoryView;
    // The export view shows this same image object after the copy, so changing its flag affects
    // the next render without another CopyFromView.
    const imageviewtest::ImagePtr image = source.GetShownObject().image;
    ASSERT_TRUE(image);
    RecordingServicesScope scope;
    ASSERT_TRUE(
        MakeExportView(OptionsWith({Option::kRulerOption, Option::kInformationContainerOption}), kCellSize, kCellSize));
    exportView->CopyFromView(source);
    const std::vector<KindDrawer*> drawers = exportView->Drawers();
    ASSERT_EQ(drawers.size(), 2u);
    // Index 1 because the ruler comes before the information container in painting order.
    KindDrawer& texts = *drawers[1];
    exportviewtest::DibTarget target(kCellSize, kCellSize);
    ASSERT_TRUE(target.IsValid());

    // A plain image keeps the texts the settings showed.
    ASSERT_EQ(exportView->RenderWithAnnotations(&target.dc, nullptr), S_OK);
    EXPECT_TRUE(texts.visible);
    // One render means exactly one Draw for each drawer.
    EXPECT_EQ(drawers[0]->paints, 1);
    EXPECT_EQ(texts.paints, 1);
    // "Show Text On Burned Annotations" is off by default.
    image->SetBurnedInAnnotation(true);
    ASSERT_EQ(exportView->RenderWithAnnotations(&target.dc, nullptr), S_OK);
    EXPECT_FALSE(texts.visible);
    image->SetBurnedInAnnotation(false);
    // The drawers go with the window, while the recording factory still counts.
    exportView->DestroyWindow();
    // Reset here and not left to the fixture's destructor, which runs after the local scope and
    // its death counter are gone.
    exportView.reset();
}

}

namespace {

// The screen view draws the image's overlay plane; the export view only with option 12.
TEST_F(ExportViewRenderTest, TheOverlayPlaneOfTheImageIsDrawnOnlyWithItsOption)
{
    // The overlay plane is put into the copy's data set before the image is loaded, so both views
    // find it in the image itself.
    const std::vector<imageviewtest::ImagePtr> copies =
        ImportCopies("CT_small.dcm", 1, [](DcmDataset& data) { displayshuttertest::PutOverlayPlane(data); });
    ASSERT_EQ(copies.size(), 1u);
    CImageView* source = MakeFactoryView();
    ASSERT_NE(source, nullptr);
    source->ShowObject(At(copies.front()), 0, false, false);
    Paint(*source);
    ASSERT_NE(source->GetViewGraph(), nullptr);
    const std::vector<COLORREF> shown = ScreenPixels(kCellSize, kCellSize);

    struct Case {
        const char* name;
        CExportedImageView::Options options;
        bool equalsScreen;
    };
    // The two cases are complements: option 12 alone must match the screen, and the other fourteen
    // together must not bring the plane back.
    const Case cases[] = {
        {"option 12", OptionsWith({Option::kImageOverlaysOption}), true},
        {"every option but 12",
         [] {
             CExportedImageView::Options options = AllOptions();
             options[Option::kImageOverlaysOption] = 0;
             return options;
         }(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(MakeExportView(c.options, kCellSize, kCellSize));
        exportView->CopyFromView(*source);
        exportviewtest::DibTarget target(kCellSize, kCellSize);
        ASSERT_TRUE(target.IsValid());
        ASSERT_EQ(exportView->RenderWithAnnotations(&target.dc, nullptr), S_OK);
        int differences = 0;
        for (int y = 0; y < kCellSize; ++y)
            for (int x = 0; x < kCellSize; ++x)
                if (target.At(x, y) != shown[std::size_t(y) * kCellSize + std::size_t(x)])
                    ++differences;
        // Without the option more than 1000 pixels must differ, so a few stray ones cannot pass
        // for a missing plane.
        if (c.equalsScreen)
            EXPECT_EQ(differences, 0);
        else
            EXPECT_GT(differences, 1000);
        exportView->DestroyWindow();
    }
}

}

namespace {

// A four-frame phantom whose frames are four greys under its own window: the copy shows the
// source's frame, and the dialog's own frame choice afterwards shows that frame through the
// copied state, each equal to the source view showing the same frame on the screen.
TEST_F(ExportViewRenderTest, TheCopyShowsTheSourcesFrameAndThenTheFrameChosenForIt)
{
    framestest::PhantomSpec spec;
    // By DICOM's linear window function, centre 150 and width 300 run from black at 0 (149.5 -
    // 149.5) to white at 299 (149.5 + 149.5).
    spec.windowCentre = "150";
    spec.windowWidth = "300";
    const std::string path = framestest::WritePhantom(raw, "four-greys.dcm", spec);
    ASSERT_FALSE(path.empty());
    const auto object = raw.Add(path);
    ASSERT_TRUE(object);
    const std::vector<imageviewtest::ImagePtr> images =
        Load(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()});
    // The four frames arrive as one image with a frame count of 4, not as four images.
    ASSERT_EQ(images.size(), 1u);
    CImageView* source = MakeFactoryView();
    ASSERT_NE(source, nullptr);
    source->ShowObject(At(images.front()), 0, false, false);
    ASSERT_EQ(source->GetFrameCount(), 4u);
    // Leaves the source on the frame it was asked for, so the last call decides what the copy
    // takes. With frame 2 captured last, the export view must start at index 2.
    const auto screenAt = [&](std::int32_t frame) {
        source->SetFrameIndex(frame, true, false);
        Paint(*source);
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // cannot be used in a lambda that returns one.
        EXPECT_EQ(source->GetFrameIndex(false), static_cast<unsigned>(frame));
        return ScreenPixels(kCellSize, kCellSize);
    };
    const std::vector<COLORREF> frame1 = screenAt(1);
    const std::vector<COLORREF> frame2 = screenAt(2);
    // The frames must differ at the centre, otherwise a render of the wrong frame could pass the
    // comparisons below.
    ASSERT_NE(frame1[std::size_t(kCellSize / 2) * kCellSize + kCellSize / 2],
              frame2[std::size_t(kCellSize / 2) * kCellSize + kCellSize / 2]);

    ASSERT_TRUE(MakeExportView(CExportedImageView::Options{}, kCellSize, kCellSize));
    exportView->CopyFromView(*source);
    EXPECT_EQ(exportView->FrameIndexField(), 2);
    // Each call renders into a new DIB, so no pixels of an earlier frame can hide a render that
    // drew nothing.
    const auto differencesFrom = [&](const std::vector<COLORREF>& shown) {
        exportviewtest::DibTarget target(kCellSize, kCellSize);
        EXPECT_TRUE(target.IsValid());
        EXPECT_EQ(exportView->RenderWithAnnotations(&target.dc, nullptr), S_OK);
        int differences = 0;
        for (int y = 0; y < kCellSize; ++y)
            for (int x = 0; x < kCellSize; ++x)
                if (target.At(x, y) != shown[std::size_t(y) * kCellSize + std::size_t(x)])
                    ++differences;
        return differences;
    };
    EXPECT_EQ(differencesFrom(frame2), 0);
    // Chosen on the export view alone, with no second copy. The source stays on frame 2, and
    // frame1 was captured from the screen beforehand.
    exportView->SetFrameIndex(1, true, false);
    EXPECT_EQ(exportView->FrameIndexField(), 1);
    EXPECT_EQ(differencesFrom(frame1), 0);
}

}

namespace {

// The load queue asks a view for its shown object from its own threads: a copy changes that
// object under the lock it is read under, so a reader never sees it half written.
TEST_F(ExportViewRenderTest, AThreadAskingForTheShownObjectMeanwhileSeesTheOldOrTheCopiedImage)
{
    ASSERT_NE(ShowCtSmall(), nullptr);
    CImageView& source = *factoryView;
    const imageviewtest::ImagePtr image = source.GetShownObject().image;
    ASSERT_TRUE(image);
    // Has no image, so copying from it clears the shown object and gives the reader a second
    // legitimate state.
    CImageView empty;
    ASSERT_TRUE(MakeExportView(CExportedImageView::Options{}, 64, 64));
    std::atomic<bool> done{false};
    std::atomic<int> strange{0};
    // From here to join() no ASSERT may return early: destroying a std::thread that is still
    // joinable ends the process.
    std::thread reader([&] {
        while (!done.load()) {
            const imageviewtest::ImagePtr shown = exportView->GetShownObject().image;
            // Null is a valid answer, before the first copy and after each copy of the empty view.
            // Only a third value counts as strange.
            if (shown && shown != image)
                ++strange;
        }
    });
    // Even rounds copy the CT image and odd ones the empty view. The last round is 39, which is
    // odd, so the export view ends without an image, as checked at the end.
    for (int copy = 0; copy < 40; ++copy)
        exportView->CopyFromView(copy % 2 == 0 ? source : empty);
    // Stops the reader's loop; without it join() would wait forever. The counter is read only
    // after the join, when it can no longer change.
    done = true;
    reader.join();
    EXPECT_EQ(strange.load(), 0);
    EXPECT_FALSE(exportView->GetShownObject().image);
}

}
