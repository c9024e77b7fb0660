// The image view's notifications: which ones redraw it (counted by its paints), what they ask of
// the presentation states, the zoom manager and the analyses' ROI editor, and its map.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "frames/viewing/CZoomManager.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/app/ReceiverMapTable.h"
#include "tests/views/AddNewDrawer.h"
#include "tests/views/notifications/ImageViewNotificationScene.h"

#include <functional>
#include <string>

namespace notificationtest {
namespace {

using ImageSet = CImageView::PresentationImageSet;

class ImageViewNotificationTest : public ImageViewNotificationScene {};

TEST_F(ImageViewNotificationTest, OwnMapHoldsTheImageViewRowOverTheBitmapViewMap)
{
    CImageView plain;
    qvtest::ExpectOwnNotificationCodes("CImageView", plain.GetNotificationMap());
    // The qualified call bypasses virtual dispatch and yields the bitmap view's own map. Comparing
    // addresses shows that the chain continues into that very table, not into one with equal
    // entries.
    EXPECT_EQ(plain.GetNotificationMap().base, &plain.CBitmapView::GetNotificationMap());
}

TEST_F(ImageViewNotificationTest, RedrawsOnlyForWhatTheViewShows)
{
    ShowFirstCopy();
    const ImageSet shown{images[0].get()};
    const ImageSet other{images[1].get()};
    const ImageSet both{images[0].get(), images[1].get()};
    // The word is the set's address, not a copy, so the three sets must live until the last
    // delivery of the loop.
    const auto word = [](const ImageSet& set) { return reinterpret_cast<UINT_PTR>(&set); };
    struct Case {
        std::string name;
        std::uint32_t code;
        UINT_PTR first;
        UINT_PTR second;
        bool redraws;
    };
    // A batch counts when the shown image is anywhere in it: code 77 with both images repaints,
    // with only images[1] it does not. For code 79 a first word of 0 means no set and must pass
    // without a paint.
    const std::vector<Case> cases{
        {"state overlays of the shown image", 76, word(shown), 0, true},
        {"state overlays of an image shown elsewhere", 76, word(other), 0, false},
        {"image overlays of a batch with the shown image", 77, word(both), 0, true},
        {"image overlays of an image shown elsewhere", 77, word(other), 0, false},
        {"displayed area of the shown image", 78, word(shown), 0, true},
        {"displayed area of an image shown elsewhere", 78, word(other), 0, false},
        {"presentation of the shown image", 79, word(shown), 0, true},
        {"presentation of an image shown elsewhere", 79, word(other), 0, false},
        {"presentation without a set", 79, 0, 0, false},
        {"overlay option", 46, CImageView::kOverlayOptionCommand, 1, true},
        {"shutter option off", 46, CImageView::kShutterOptionCommand, 0, true},
        {"curve option off", 46, CImageView::kCurveOptionCommand, 0, true},
        {"an edited analysis ROI", 87, 0, 0, true},
        {"an analysis the view does not show", 130, 0x1234, 0, false},
        {"a removed analysis ROI", 90, 7, 0, true},
    };
    // The journal is not cleared between cases. Codes 76 and 77 each add the shown image once,
    // codes 78 and 79 add nothing, so the comparison after the loop expects exactly two equal
    // entries.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Redraws(c.code, c.first, c.second), c.redraws);
    }
    // The overlay batches that hold the shown image bring its presentation state up to date.
    EXPECT_EQ(journal.presentationUpdates, (std::vector<const void*>{images[0].get(), images[0].get()}));
}

TEST_F(ImageViewNotificationTest, Linked3DChangesRedrawTheViewsTheyConcern)
{
    ShowFirstCopy();
    imageviewtest::ImageViewUnderTest linked3D;
    imageviewtest::ImageViewUnderTest unrelated;
    notified->linked = &linked3D;
    // Callers cast views to CBaseView* before they get here. Once a pointer has become const void*
    // no base adjustment is possible, and the address of the derived object need not be that of
    // its CBaseView part.
    const auto word = [](const void* pointer) { return reinterpret_cast<UINT_PTR>(pointer); };
    int senderObject = 0;
    const void* shownSeries = view->GetShownObject(false).get();
    // A null series would turn the case "the shown series itself" into two zero words, which tests
    // something else.
    ASSERT_NE(shownSeries, nullptr);
    struct Case {
        std::string name;
        UINT_PTR object;
        UINT_PTR sender;
        bool redraws;
    };
    // The first word decides how the second is read in these cases: with an object given, the
    // second is the sending view; with 0, it is the changed thing itself, such as the shown
    // series.
    const std::vector<Case> cases{
        {"the linked view changed", word(&senderObject), word(static_cast<CBaseView*>(&linked3D)), true},
        {"a view of the same series changed", word(&senderObject), word(static_cast<CBaseView*>(view.get())), true},
        {"an unrelated view changed", word(&senderObject), word(static_cast<CBaseView*>(&unrelated)), false},
        {"no sender view", word(&senderObject), 0, false},
        {"the shown series itself", 0, word(shownSeries), true},
        {"something else", 0, word(&senderObject), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Redraws(23, c.object, c.sender), c.redraws);
    }
    // The linked view is a local that dies with this test body, while the shown view lives on in
    // the fixture and would still return its address from FindLinkedView.
    notified->linked = nullptr;
}

TEST_F(ImageViewNotificationTest, ViewWithoutImageIgnoresPresentationBatches)
{
    // ShowFirstCopy is not used because it would put the image into the view. The set below still
    // holds a real image, so the lack of a paint comes from the view having none, not from an
    // empty batch.
    images = ImportCopies("CT_small.dcm", 1);
    ASSERT_EQ(images.size(), 1U);
    ASSERT_TRUE(MakeView());
    PaintPending();
    const ImageSet set{images[0].get()};
    for (const std::uint32_t code : {76U, 77U, 78U, 79U}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(Redraws(code, reinterpret_cast<UINT_PTR>(&set)));
    }
    EXPECT_TRUE(journal.presentationUpdates.empty());
}

TEST_F(ImageViewNotificationTest, DisplayedAreaInRoamingModesGoesToTheZoomManager)
{
    ShowFirstCopy();
    CZoomManager* zoom = frame->GetZoomManager();
    ASSERT_NE(zoom, nullptr);
    const ImageSet shown{images[0].get()};
    struct Case {
        int mode;
        bool roams;
    };
    for (const Case c : {Case{CZoomManager::kFitToView, false}, Case{CZoomManager::kOneToOne, false},
                         Case{CZoomManager::kRoaming, true}, Case{CZoomManager::kRightSizeRoaming, true}}) {
        SCOPED_TRACE(c.mode);
        // The frame's zoom manager is put in the mode first: once the views answer it (as they do
        // in the program, after the views are registered), it puts every view it is told of
        // changing back into its own mode.
        zoom->ApplyZoomAction(c.mode, false);
        view->SetZoomMode(c.mode, false);
        PaintPending();
        // Had the manager put the view back into another mode, the expectations below would be
        // checked against the wrong mode.
        ASSERT_EQ(view->GetZoomMode(), c.mode);
        // Restarting the roaming layouts starts their maxima again.
        zoom->UpdateRoamingMaxima(7, 9);
        // The two outcomes exclude each other. In a roaming mode the view does not repaint and the
        // maxima fall from (7, 9) to (0, 0); in the other two modes it repaints and (7, 9) stays.
        EXPECT_EQ(Redraws(78, reinterpret_cast<UINT_PTR>(&shown)), !c.roams);
        EXPECT_EQ(zoom->GetRoamingMaxima(), c.roams ? std::make_pair(0, 0) : std::make_pair(7, 9));
    }
}

TEST_F(ImageViewNotificationTest, CurveAndShutterSwitchesSetWhatTheNextPaintDraws)
{
    ShowFirstCopy();
    // The sequence 0, 1, 0 switches in both directions and ends with both switches off, so the
    // overlay option, delivered afterwards with state 1, would show up if it reached either of
    // them.
    for (const UINT_PTR state : {UINT_PTR{0}, UINT_PTR{1}, UINT_PTR{0}}) {
        SCOPED_TRACE(state);
        Deliver(46, CImageView::kCurveOptionCommand, state);
        EXPECT_EQ(notified->CurvesShown(), state != 0);
        Deliver(46, CImageView::kShutterOptionCommand, state);
        EXPECT_EQ(notified->ShuttersShown(), state != 0);
    }
    // The overlay option leaves both switches alone.
    Deliver(46, CImageView::kOverlayOptionCommand, 1);
    EXPECT_FALSE(notified->CurvesShown());
    EXPECT_FALSE(notified->ShuttersShown());
}

TEST_F(ImageViewNotificationTest, LeavingTheViewDropsWhatFollowedTheMouse)
{
    ShowFirstCopy();
    auto* information = viewstest::AddNewDrawer<StandInDrawer>(*view, views::DrawerKind::InformationContainer);
    auto* cube = viewstest::AddNewDrawer<StandInDrawer>(*view, views::DrawerKind::CroppingCube);
    ASSERT_NE(information, nullptr);
    ASSERT_NE(cube, nullptr);
    struct Case {
        std::string name;
        int mode;
        std::uint32_t informationState;
        bool redraws;
        int face;
    };
    // With the mode unknown, information state 1 causes no paint and 2 does, while the face stays
    // 3. The cropping rows use state 0, so their repaint comes from the highlight alone, which
    // SetSelectedCropFace takes from 3 to -1.
    const std::vector<Case> cases{
        {"nothing follows the mouse", frames::VM_UNKNOWN, 1, false, 3},
        {"the information shows hover content", frames::VM_UNKNOWN, 2, true, 3},
        {"the cropping box's highlight in 82", frames::VM_MOVE_CROPPING_CUBE, 0, true, -1},
        {"the cropping box's highlight in 83", frames::VM_ACTIVE_MOVE_CROPPING_CUBE, 0, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->SetFrameViewMode(c.mode);
        information->state = c.informationState;
        cube->face = 3;
        // This paints whatever the new frame mode left pending, so that a higher count afterwards
        // is due to OnMouseLeave alone.
        const std::uint32_t before = PaintPending();
        view->OnMouseLeave();
        EXPECT_EQ(PaintPending() != before, c.redraws);
        EXPECT_EQ(cube->face, c.face);
    }
    frame->SetFrameViewMode(frames::VM_UNKNOWN);
}

TEST_F(ImageViewNotificationTest, DeactivationEndsTheRoiEdit)
{
    ShowFirstCopy();
    journal.editing = true;
    view->OnDeactivate();
    EXPECT_EQ(journal.roiEditEnds, 1);
    EXPECT_FALSE(journal.editing);
}

}
}
