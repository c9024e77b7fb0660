// The image view and a linked 3D view (stand-in): the cropping box's face under the pointer as
// the cube drawer's highlight, the press and release of the box's drag, and moving and zooming
// the 3D view by dragging over CT_small.
#include "frames/generic/ViewModes.h"
#include "tests/frames/NotificationRecorder.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/views/AddNewDrawer.h"
#include "tests/views/window/ImageViewWindowScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace imageviewwindowtest {

namespace {

class ImageViewLinked3D : public ImageViewWindowScene {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShowCtSmall());
        cube = viewstest::AddNewDrawer<StandInCubeDrawer>(*view);
        ASSERT_NE(cube, nullptr);
        ASSERT_EQ(windowView->CubeDrawer(), cube);
    }
    ~ImageViewLinked3D() override
    {
        if (windowView != nullptr)
            windowView->linked = nullptr;
    }
    void Link() { windowView->linked = &linked3D; }
    void SetMode(int mode) { frame->SetFrameViewMode(mode); }
    int Mode() const { return frame->GetViewMode(); }

    imageviewtest::ImageViewUnderTest linked3D;
    StandInCubeDrawer* cube = nullptr; // the view's drawer list owns it
};

struct HitCase {
    const char* what;
    int mode;
    bool linked;
    int x;
    bool hit;
    int face;
};

TEST_F(ImageViewLinked3D, TheFaceUnderThePointerBecomesTheHighlightOnlyInTheCroppingBoxModes)
{
    const HitCase cases[] = {
        {"on the edge in 82", frames::VM_MOVE_CROPPING_CUBE, true, 101, true, 2},
        {"three pixels off in 83", frames::VM_ACTIVE_MOVE_CROPPING_CUBE, true, 97, true, 2},
        {"away from every edge: the highlight goes", frames::VM_MOVE_CROPPING_CUBE, true, 150, false, -1},
        {"another mode leaves it", frames::VM_UNKNOWN, true, 100, false, 4},
        {"no linked 3D view leaves it", frames::VM_MOVE_CROPPING_CUBE, false, 100, false, 4},
    };
    for (const HitCase& test : cases) {
        SCOPED_TRACE(test.what);
        windowView->linked = test.linked ? &linked3D : nullptr;
        SetMode(test.mode);
        cube->face = 4;
        EXPECT_EQ(view->HitTestCroppingCube(POINT{test.x, 200}), test.hit);
        EXPECT_EQ(cube->face, test.face);
    }
}

TEST_F(ImageViewLinked3D, APressOnAFaceStartsTheBoxDragAndTheReleaseEndsItInTheLinkedView)
{
    Link();
    SetMode(frames::VM_MOVE_CROPPING_CUBE);
    ASSERT_TRUE(view->HitTestCroppingCube(POINT{150, 200}) == false);
    view->OnCroppingCubeButtonDown(MK_LBUTTON, POINT{150, 200});
    EXPECT_TRUE(windowView->ActionInProgress());
    EXPECT_EQ(Mode(), frames::VM_MOVE_CROPPING_CUBE) << "no face, no drag";

    ASSERT_TRUE(view->HitTestCroppingCube(POINT{100, 200}));
    view->OnCroppingCubeButtonDown(MK_LBUTTON, POINT{100, 200});
    EXPECT_EQ(Mode(), frames::VM_ACTIVE_MOVE_CROPPING_CUBE);

    // Released away from the edges: the highlight goes. The 3D view has no window: it is not told.
    view->OnCroppingCubeButtonUp(0, POINT{150, 200});
    EXPECT_FALSE(windowView->ActionInProgress());
    EXPECT_EQ(cube->face, -1);
    EXPECT_TRUE(journal.linkedCalls.empty());

    ASSERT_TRUE(linked3D.Create(nullptr, L"", WS_CHILD, RECT{0, 0, 64, 64}, &host.window, 7));
    view->OnCroppingCubeButtonUp(0, POINT{100, 200});
    EXPECT_EQ(cube->face, 2) << "released on an edge, the face stays highlighted";
    EXPECT_EQ(journal.linkedCalls, std::vector<std::string>{"end crop drag"});
    linked3D.DestroyWindow();
}

TEST_F(ImageViewLinked3D, DraggingPansTheLinkedViewByTheDistanceInPatientSpaceAndZoomsByThePointersMove)
{
    Link();
    SetMode(frames::VM_3D_VOLUME_MOVE);
    const POINT press{200, 200};
    view->OnLinked3DMoveButtonDown(MK_LBUTTON, press);
    EXPECT_TRUE(windowView->ActionInProgress());
    EXPECT_EQ(Mode(), frames::VM_ACTIVE_3D_VOLUME_MOVE);
    EXPECT_EQ(windowView->ActionAnchor().x, press.x);
    EXPECT_EQ(windowView->LastMousePoint().y, press.y);

    // CT_small's 128 x 128 pixels of 0.661468 mm fill the 512 x 512 view: 40 view pixels along a
    // row are 10 image pixels, 6.61468 mm in the image plane; the volume's offset cancels out.
    // Each move and zoom is announced with the image view and the 3D view, as the views that
    // show the 3D view's series or link to it listen for.
    framestest::NotificationRecorder<NotificationCode::ViewModeChanged> announced;
    const std::pair<UINT_PTR, UINT_PTR> views{reinterpret_cast<UINT_PTR>(static_cast<CImageView*>(view.get())),
                                              reinterpret_cast<UINT_PTR>(static_cast<CBaseView*>(&linked3D))};
    ASSERT_TRUE(view->MoveLinked3DView(POINT{240, 200}));
    EXPECT_EQ(journal.linkedCalls, std::vector<std::string>{"pan"});
    EXPECT_EQ(announced.received, (std::vector<std::pair<UINT_PTR, UINT_PTR>>{views}));
    const double length = std::sqrt(view3D.panX * view3D.panX + view3D.panY * view3D.panY + view3D.panZ * view3D.panZ);
    EXPECT_NEAR(length, 6.61468, 1e-3);
    const ImagePlaneGeometry* plane = image->GetPlaneGeometry();
    ASSERT_NE(plane, nullptr);
    const zolib::Point3 from = plane->ImageToPatient(view->ToImagePoint(press));
    const zolib::Point3 to = plane->ImageToPatient(view->ToImagePoint(POINT{240, 200}));
    EXPECT_NEAR(view3D.panX, to.x - from.x, 1e-9);
    EXPECT_NEAR(view3D.panY, to.y - from.y, 1e-9);
    EXPECT_NEAR(view3D.panZ, to.z - from.z, 1e-9);

    SetMode(frames::VM_3D_VOLUME_ZOOM);
    view->OnLinked3DZoomButtonDown(MK_LBUTTON, press);
    EXPECT_EQ(Mode(), frames::VM_ACTIVE_3D_VOLUME_ZOOM);
    ASSERT_TRUE(view->ZoomLinked3DView(MK_LBUTTON | MK_CONTROL, POINT{190, 230}));
    EXPECT_EQ(view3D.zoomFlags, static_cast<UINT>(MK_LBUTTON | MK_CONTROL));
    EXPECT_EQ(view3D.zoomMove.x, -10);
    EXPECT_EQ(view3D.zoomMove.y, 30);
    EXPECT_EQ(announced.received, (std::vector<std::pair<UINT_PTR, UINT_PTR>>{views, views}));
}

TEST_F(ImageViewLinked3D, WithoutALinkedViewThePressesKeepTheModeAndTheDragsDoNothing)
{
    SetMode(frames::VM_3D_VOLUME_MOVE);
    windowView->SetLastMousePoint(POINT{5, 5});
    view->OnLinked3DMoveButtonDown(MK_LBUTTON, POINT{200, 200});
    EXPECT_EQ(Mode(), frames::VM_3D_VOLUME_MOVE);
    EXPECT_EQ(windowView->LastMousePoint().x, 5);
    SetMode(frames::VM_3D_VOLUME_ZOOM);
    view->OnLinked3DZoomButtonDown(MK_LBUTTON, POINT{200, 200});
    EXPECT_EQ(Mode(), frames::VM_3D_VOLUME_ZOOM);
    EXPECT_FALSE(view->MoveLinked3DView(POINT{240, 200}));
    EXPECT_FALSE(view->ZoomLinked3DView(0, POINT{240, 200}));
    EXPECT_TRUE(journal.linkedCalls.empty());
}

}

}
