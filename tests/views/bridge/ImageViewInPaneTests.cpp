// The image views the views' factory makes in a pane's cells, as the segments reach them: found
// back both ways, showing what a segment hands them, and gone without a trace when given up.
#include "imagedata/Graph.h"
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/ViewSettings.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/views/SegmentServicesScope.h"
#include "tests/views/bridge/BridgeScene.h"
#include "frames/neighbours/ViewBase.h"
#include "views/services/FrameViewServices.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"

#include "objectmodel/ImagePlaneGeometry.h"
#include "workspace/segments/SegmentManagerCast.h"

#include <gtest/gtest.h>

namespace bridgetest {
namespace {

using ImageViewInPane = BridgeScene;

TEST_F(ImageViewInPane, TheCellsViewIsFoundBackBothWays)
{
    CMultipleViewPane* pane = MakePane();
    ASSERT_NE(pane, nullptr);
    ISegmentView* side = pane->GetView(0);
    ASSERT_NE(side, nullptr);
    CBaseView* view = services->AsBaseView(*side);
    ASSERT_NE(dynamic_cast<CImageView*>(view), nullptr);
    EXPECT_EQ(services->AsSegmentView(*view), side);
    EXPECT_EQ(side, view);
    EXPECT_EQ(pane->FindView(side), 0);
    // A child window of the pane with the image views' control id, which knows its pane.
    EXPECT_EQ(side->GetWnd(), view);
    EXPECT_EQ(view->GetParent(), pane);
    EXPECT_EQ(view->GetDlgCtrlID(), static_cast<int>(CImageView::kImageViewControlId));
    EXPECT_EQ(view->GetPane(), pane);
    EXPECT_EQ(side->GetPane(), pane);
    // What the segments ask of an image view is there too.
    EXPECT_NE(dynamic_cast<ISegmentImageView*>(side), nullptr);
    EXPECT_EQ(side->GetViewKind(), frames::ToKind(frames::ViewType::Image));
    EXPECT_TRUE(side->IsEmpty());
}

// CT_small imported and a pane whose one cell holds the factory's image view.
class CtSmallInPane : public BridgeScene {
protected:
    void SetUp() override
    {
        image = ImportFile("CT_small.dcm");
        ASSERT_TRUE(image);
        pane = MakePane();
        ASSERT_NE(pane, nullptr);
        view = ImageViewOfCell(*pane, 0);
        ASSERT_NE(view, nullptr);
        imageSide = dynamic_cast<ISegmentImageView*>(pane->GetView(0));
        ASSERT_NE(imageSide, nullptr);
    }

    ImagePtr image;
    CMultipleViewPane* pane = nullptr;
    CImageView* view = nullptr;
    ISegmentImageView* imageSide = nullptr;
};

// The views' answers to the frames, registered as the program registers them, for one test.
struct FrameServicesOfViews {
    FrameServicesOfViews() { views::RegisterFrameViewServices(); }
    ~FrameServicesOfViews() { SetViewBaseServices(nullptr); }
    FrameServicesOfViews(const FrameServicesOfViews&) = delete;
    FrameServicesOfViews& operator=(const FrameServicesOfViews&) = delete;
};

TEST_F(CtSmallInPane, TheFramesContourCopyMapsPatientPointsIntoTheShownImage)
{
    // The frame copies a selected contour as points of the view's image: a patient point of the
    // image's plane comes back as the image point it was made from; an empty view has no plane.
    IFrameView& frames = *view;
    EXPECT_FALSE(frames.ToViewCoordinates(zolib::Point3{0, 0, 0}).has_value());

    imageSide->ShowObject(image, PackedPosition{0, 0}, 0);
    const ImagePlaneGeometry* plane = image->GetPlaneGeometry();
    ASSERT_NE(plane, nullptr);
    ASSERT_TRUE(plane->IsValid());
    for (const zolib::Point2 expected : {zolib::Point2{0.25, 0.75}, zolib::Point2{1.0, 0.0}}) {
        const std::optional<zolib::Point2> mapped = frames.ToViewCoordinates(plane->ImageToPatient(expected));
        ASSERT_TRUE(mapped.has_value());
        EXPECT_NEAR(mapped->x, expected.x, 1e-9);
        EXPECT_NEAR(mapped->y, expected.y, 1e-9);
    }
}

TEST_F(CtSmallInPane, ShowsTheObjectASegmentHandsIt)
{
    const PackedPosition cell{0, 0};
    imageSide->ShowObject(image, cell, 0);

    EXPECT_EQ(view->GetShownObject().image, image);
    EXPECT_EQ(view->GetShownObject().row, 0);
    EXPECT_EQ(view->GetShownObject().column, 0);
    EXPECT_EQ(imageSide->GetShownImage(), image);
    EXPECT_EQ(imageSide->GetShownFramePosition(), cell);
    EXPECT_FALSE(pane->GetView(0)->IsEmpty());
    // The view's graph is built over the shown image's source and computes its frame.
    ImageData::Graph* graph = view->GetGraph(true);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph, view->GetViewGraph());
    ASSERT_NE(view->GetImageSource(), nullptr);
    EXPECT_EQ(graph->GetSource(), view->GetImageSource().get());
    EXPECT_TRUE(graph->GetOutputFrame().IsValid());
    EXPECT_EQ(imageSide->GetFrameCount(), 1);

    // Forgotten, the object is no longer shown, so that the next update shows the cell's anew.
    imageSide->ForgetShownObject();
    EXPECT_EQ(imageSide->GetShownImage(), nullptr);
    EXPECT_TRUE(imageSide->GetShownFramePosition().IsNone());
}

TEST_F(CtSmallInPane, AsksTheViewWhetherItsModeCanShowASelection)
{
    ISegmentView& side = *pane->GetView(0);
    const auto series = utility::downcast<odm::SeriesBase_C>(image->GetSeries());
    ASSERT_TRUE(series);
    EXPECT_TRUE(side.CanShowSelection(ImageSelection(series, {})));
    // No series: nothing a view could show.
    EXPECT_FALSE(side.CanShowSelection(ImageSelection()));
}

TEST_F(CtSmallInPane, TheFramesReachTheViewThroughTheirServices)
{
    const FrameServicesOfViews registered;
    ViewBaseServices& frames = GetViewBaseServices();
    IFrameView& frameView = *view;
    IFrameImageView& imageView = *view;
    EXPECT_EQ(frames.GetViewOfWindow(view->GetSafeHwnd()), &frameView);
    EXPECT_EQ(frames.GetViewOfWindow(pane->GetSafeHwnd()), nullptr);
    EXPECT_EQ(frames.ViewFromMessageValue(frames.ViewToMessageValue(&frameView)), &frameView);
    EXPECT_EQ(frames.ViewToMessageValue(&frameView), reinterpret_cast<UINT_PTR>(static_cast<CBaseView*>(view)))
        << "the notifications of the views name a view by its CBaseView";
    EXPECT_EQ(frameView.GetFramePane(), pane);
    EXPECT_EQ(frameView.GetViewType(), frames::ToKind(frames::ViewType::Image));
    EXPECT_EQ(frameView.AsFrameImageView(), &imageView);
    EXPECT_EQ(frameView.AsFrameBitmapView(), static_cast<IFrameBitmapView*>(view));
    EXPECT_EQ(imageView.AsFrameView(), &frameView);
    EXPECT_TRUE(frameView.IsEmpty());
    EXPECT_EQ(frameView.GetCurrentSeriesBase(), nullptr);
    // An image view can draw a magnified picture; the view base cannot.
    EXPECT_TRUE(frameView.DrawMagnifiedImage(nullptr, nullptr));

    imageSide->ShowObject(image, PackedPosition{0, 0}, 0);
    EXPECT_FALSE(frameView.IsEmpty());
    EXPECT_EQ(frameView.GetCurrentSeriesBase(), image->GetSeries());
    EXPECT_EQ(imageView.GetDataSourceImage(), image);
    // One image in a pane without segment: nothing for cine to play.
    EXPECT_EQ(imageView.GetCineFrameCount(), 0u);
    // A frame outside the one-frame image is ignored.
    for (const int frame : {1, -1, 5}) {
        SCOPED_TRACE(frame);
        imageView.SetFrameNumber(frame);
        EXPECT_EQ(imageView.GetFrameNumber(), 0);
    }
}

TEST_F(CtSmallInPane, TheFramesPresetsReachTheViewAndItsSegmentAsTheCallerAsks)
{
    const FrameServicesOfViews registered;
    const viewstest::SegmentServicesScope segmentServices;
    CSegmentManager* manager = AsSegmentManager(frame->GetSegmentManager());
    ASSERT_NE(manager, nullptr);
    CSegment* segment = manager->CreateSegmentForPane(CSegmentManager::kImageSegment, pane);
    ASSERT_NE(segment, nullptr);
    imageSide->ShowObject(image, PackedPosition{0, 0}, 0);
    ImageData::Graph* graph = view->GetGraph(true);
    ASSERT_NE(graph, nullptr);
    const auto preset = [](double width, double centre) {
        ImageData::WindowLevelPreset made;
        made.width = width;
        made.centre = centre;
        made.shape = ImageData::WindowLevelPreset::kShapeLinear;
        made.kind = ImageData::WindowLevelPreset::kKindUser;
        return made;
    };
    // What the segment keeps for the view's cell: set only by a preset handed to the scope.
    const auto segmentKeeps = [&](ImageData::WindowLevelPreset& kept) {
        ImageData::ViewSettings settings;
        segment->GetViewSettingsAt(settings, PackedPosition{0, 0}, false);
        return settings.GetWindowLevelPreset(ImageData::ViewSettings::Slot::Plain, kept);
    };
    const struct {
        const char* name;
        bool imageViews;
        bool toScope;
        ImageData::WindowLevelPreset preset;
    } cases[] = {
        {"view base, the view alone", false, false, preset(400, 40)},
        {"view base, to the scope", false, true, preset(1000, 300)},
        {"image views, always to the scope", true, false, preset(200, 60)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImageData::WindowLevelPreset before;
        const bool keptBefore = segmentKeeps(before);
        // As the frames' commands hand a preset on: to an image view always for its scope.
        IFrameView& target = *view;
        target.ApplyWindowLevelPreset(c.preset, c.imageViews || c.toScope, true);
        const ImageData::WindowLevelPreset shown = graph->GetWindowLevelPreset(-1);
        EXPECT_DOUBLE_EQ(shown.width, c.preset.width);
        EXPECT_DOUBLE_EQ(shown.centre, c.preset.centre);
        ImageData::WindowLevelPreset kept;
        const bool keptNow = segmentKeeps(kept);
        if (c.imageViews || c.toScope) {
            ASSERT_TRUE(keptNow);
            EXPECT_DOUBLE_EQ(kept.width, c.preset.width);
        } else {
            EXPECT_EQ(keptNow, keptBefore);
            if (keptNow) {
                EXPECT_EQ(kept, before);
            }
        }
    }
    // The pane and the frame's manager go while the services that made the segment are there.
    host.reset();
    frame.reset();
}

using viewstest::SegmentServicesScope;

TEST_F(CtSmallInPane, APinnedImageViewGivesItsPinBackWhileStillAnImageView)
{
    const SegmentServicesScope segmentServices;
    CSegmentManager* manager = AsSegmentManager(frame->GetSegmentManager());
    ASSERT_NE(manager, nullptr);
    // The pane's segment shows CT_small; the user pins the cell's view into a segment of its
    // own.
    ASSERT_NE(manager->CreateSegmentForPane(CSegmentManager::kImageSegment, pane), nullptr);
    ISegmentView* side = pane->GetView(0);
    imageSide->ShowObject(image, PackedPosition{0, 0}, 0);
    ASSERT_TRUE(manager->PinView(side, PinState::ByUser, PinRedraw::No, CSegmentManager::kPinnedSegment));
    ASSERT_TRUE(view->IsPinned());
    CSegment* pinned = view->GetSegment();
    ASSERT_NE(pinned, pane->GetSegment());
    ASSERT_TRUE(manager->ContainsSegment(pinned));

    // The pane goes with its views. The segment manager takes the pin back, asking the view what
    // it is and shows; the view must still be whole then.
    host.reset();
    EXPECT_FALSE(manager->ContainsSegment(pinned));

    // The frame's manager goes while the services that made it are still there.
    frame.reset();
}

TEST_F(CtSmallInPane, TheFramesPinGoesThroughTheSegmentManagerAndTheDescriptionTellsIt)
{
    const SegmentServicesScope segmentServices;
    IFrameView& frames = *view;
    const auto pinWord = [this] {
        Json::Value state;
        EXPECT_TRUE(view->BuildViewStateJson(state));
        return state["viewPinned"].asString();
    };
    // A view whose pane has no segment has nothing to be pinned to.
    frames.PinView(2, true);
    EXPECT_EQ(view->GetPinState(), PinState::NotPinned);

    CSegmentManager* manager = AsSegmentManager(frame->GetSegmentManager());
    ASSERT_NE(manager, nullptr);
    CSegment* paneSegment = manager->CreateSegmentForPane(CSegmentManager::kImageSegment, pane);
    ASSERT_NE(paneSegment, nullptr);
    const auto series = utility::downcast<odm::SeriesBase_C>(image->GetSeries());
    ASSERT_TRUE(series);
    paneSegment->SetImageSelection(ImageSelection(series), true, image, {0, 0}, nullptr, false, 0, -1.0, false);
    ASSERT_EQ(view->GetCurrentImage(), image);
    struct Step {
        const char* name;
        int state;
        PinState pin;
        const char* word;
    };
    const Step steps[] = {
        {"kept for what it shows", 2, PinState::ByOtherView, "AUTO"},
        {"a state the views do not know changes nothing", 3, PinState::ByOtherView, "AUTO"},
        {"let go", 0, PinState::NotPinned, "NO"},
        {"a negative state changes nothing", -1, PinState::NotPinned, "NO"},
        {"the user's pin", 1, PinState::ByUser, "MANUAL"},
        {"let go again", 0, PinState::NotPinned, "NO"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        frames.PinView(step.state, true);
        EXPECT_EQ(view->GetPinState(), step.pin);
        EXPECT_EQ(pinWord(), step.word);
        // A pinned view has a segment of its own that the manager lists; a free one its pane's.
        CSegment* segment = view->GetSegment();
        if (step.pin == PinState::NotPinned) {
            EXPECT_EQ(segment, paneSegment);
        } else {
            EXPECT_NE(segment, paneSegment);
            EXPECT_TRUE(manager->ContainsSegment(segment));
        }
        EXPECT_EQ(view->GetCurrentImage(), image);
    }

    // As a projection is shown: the view kept for what it shows is handed a series, and gives its
    // cell back to its pane's segment, which shows the series there.
    frames.PinView(2, true);
    ASSERT_EQ(view->GetPinState(), PinState::ByOtherView);
    pane->ShowObjectInView(frames, series, 0);
    EXPECT_EQ(ImageViewOfCell(*pane, 0), view);
    EXPECT_EQ(view->GetPinState(), PinState::NotPinned);
    EXPECT_EQ(pinWord(), "NO");
    EXPECT_EQ(view->GetSegment(), paneSegment);
    EXPECT_EQ(view->GetCurrentImage(), image);

    // The pane and the frame's manager go while the services that made the segment are there.
    host.reset();
    frame.reset();
}

TEST_F(ImageViewInPane, AViewGivenUpGoesWithItsWindow)
{
    CMultipleViewPane* pane = MakePane();
    ASSERT_NE(pane, nullptr);
    // A second view for the cell, as a segment makes one that the pane may refuse.
    ISegmentView* made = services->CreateImageViewInPane(*pane, nullptr);
    ASSERT_NE(made, nullptr);
    const CBaseView* view = services->AsBaseView(*made);
    ASSERT_NE(view, nullptr);
    const HWND window = view->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(window));

    services->DestroyView(*made);
    EXPECT_FALSE(::IsWindow(window));
    // The cell's own view is untouched.
    ASSERT_NE(pane->GetView(0), nullptr);
    EXPECT_NE(services->AsBaseView(*pane->GetView(0)), nullptr);
}

TEST_F(ImageViewInPane, TheEdgeControlsScrollTheFramesOfAMultiFrameImageOnly)
{
    struct Case {
        const char* file;
        int frames;    // as the file holds them
        bool scrolled; // the frame query answers
    };
    const Case cases[] = {
        {"CT_small.dcm", 1, false},
        {"SC_rgb_rle_2frame.dcm", 2, true},
    };
    CMultipleViewPane* pane = MakePane();
    ASSERT_NE(pane, nullptr);
    auto* imageSide = dynamic_cast<ISegmentImageView*>(pane->GetView(0));
    ASSERT_NE(imageSide, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const ImagePtr image = ImportFile(c.file);
        ASSERT_TRUE(image);
        imageSide->ShowObjectAtFrame(image, 0, false, false);
        ASSERT_EQ(imageSide->GetShownImage(), image);
        EXPECT_EQ(imageSide->GetFrameCount(), c.frames);
        SCROLLINFO frames{};
        frames.nMax = -7; // left alone without frames to scroll
        ASSERT_EQ(pane->GetView(0)->GetFrameScrollInfo(frames), c.scrolled);
        if (!c.scrolled) {
            EXPECT_EQ(frames.nMax, -7);
            continue;
        }
        EXPECT_EQ(frames.nMin, 0);
        EXPECT_EQ(frames.nMax, c.frames - 1);
        EXPECT_EQ(frames.nPage, 1u);
        EXPECT_EQ(frames.nPos, 0);
        imageSide->SelectFrame(c.frames - 1, false, false);
        EXPECT_EQ(imageSide->GetCurrentFrame(), c.frames - 1);
        ASSERT_TRUE(pane->GetView(0)->GetFrameScrollInfo(frames));
        EXPECT_EQ(frames.nPos, c.frames - 1);
    }
}

}
}
