// Owner: the image view's window handlers. The cropping box of a linked 3D view and moving and
// zooming that view from the image view.
#include "views/image/CImageView.h"

#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/ViewModes.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "views/drawers/CDrawer.h"
#include "views/neighbours/ThreeDViews.h"

namespace {

bool IsCroppingCubeMode(int mode)
{
    return mode == frames::VM_MOVE_CROPPING_CUBE || mode == frames::VM_ACTIVE_MOVE_CROPPING_CUBE;
}

}

// Returns whether a face of the box lies under the point. The face found is also left in the
// drawer, and OnCroppingCubeButtonDown reads it from there instead of testing again.
bool CImageView::HitTestCroppingCube(POINT point)
{
    if (!IsCroppingCubeMode(GetActionCode(0, point)))
        return false;
    CBaseView* linked = FindLinkedView();
    if (linked == nullptr)
        return false;
    const int face = views::GetThreeDViewServices().HitTestCropBoxEdgeOf3DView(*linked, *this, point);
    // A miss is stored too: -1 clears the face that an earlier test selected.
    if (m_croppingCubeDrawer != nullptr)
        m_croppingCubeDrawer->SetSelectedCropFace(face);
    return face != -1;
}

void CImageView::OnCroppingCubeButtonDown(UINT /*flags*/, POINT point)
{
    m_actionInProgress = m_viewDragMode == 0;
    if (m_croppingCubeDrawer != nullptr && m_croppingCubeDrawer->GetSelectedCropFace() != -1)
        RecomputeAction(frames::VM_ACTIVE_MOVE_CROPPING_CUBE, point);
    else
        RefreshCursorOfViewUnderMouse();
}

void CImageView::OnCroppingCubeButtonUp(UINT /*flags*/, POINT point)
{
    m_actionInProgress = false;
    RefreshCursor();
    // Tested again because the pointer may have left the face during the drag. The test also
    // updates the drawer's selected face, so on a miss the repaint shows the box without the old
    // selection.
    if (!HitTestCroppingCube(point)) {
        RefreshCursorOfViewUnderMouse();
        Invalidate(FALSE);
    }
    CBaseView* linked = FindLinkedView();
    // The linked view can exist without a window, and then there is neither a drag to end nor
    // anything to repaint.
    if (linked != nullptr && linked->GetSafeHwnd() != nullptr) {
        views::GetThreeDViewServices().EndCropDragOf3DView(*linked);
        linked->Invalidate(FALSE);
    }
}

void CImageView::OnLinked3DMoveButtonDown(UINT /*flags*/, POINT point)
{
    m_actionInProgress = m_viewDragMode == 0;
    if (FindLinkedView() == nullptr) {
        RefreshCursorOfViewUnderMouse();
        return;
    }
    // MoveLinked3DView measures from the last mouse point, so it is set to the press before the
    // action code changes; otherwise the first step would start at an older position.
    m_actionAnchor = point;
    m_lastMousePoint = point;
    RecomputeAction(frames::VM_ACTIVE_3D_VOLUME_MOVE, point);
}

void CImageView::OnLinked3DZoomButtonDown(UINT /*flags*/, POINT point)
{
    m_actionInProgress = m_viewDragMode == 0;
    if (FindLinkedView() == nullptr) {
        RefreshCursorOfViewUnderMouse();
        return;
    }
    m_actionAnchor = point;
    m_lastMousePoint = point;
    RecomputeAction(frames::VM_ACTIVE_3D_VOLUME_ZOOM, point);
}

// False means there is no linked view. Missing or invalid plane geometry and a failed transform
// still return true, but leave the pan and both views untouched.
bool CImageView::MoveLinked3DView(POINT point)
{
    CBaseView* linked = FindLinkedView();
    if (linked == nullptr)
        return false;
    const ImagePtr image = GetCurrentImage();
    const ImagePlaneGeometry* plane = image ? image->GetPlaneGeometry() : nullptr;
    if (plane == nullptr || !plane->IsValid())
        return true;
    // Both ends of the move go from the view through the image plane into the volume: the pan
    // is their distance there, whatever the two views' zooms.
    const zolib::Point3 now = plane->ImageToPatient(ToImagePoint(point));
    const zolib::Point3 before = plane->ImageToPatient(ToImagePoint(m_lastMousePoint));
    double nowX = now.x, nowY = now.y, nowZ = now.z;
    double beforeX = before.x, beforeY = before.y, beforeZ = before.z;
    // Each call overwrites its three coordinates in place, so both must succeed before the
    // difference means anything. Transformed points (10, 4, 0) before and (13, 4, 0) now give a
    // pan of (3, 0, 0).
    if (!views::GetThreeDViewServices().TransformPointOf3DView(*linked, nowX, nowY, nowZ) ||
        !views::GetThreeDViewServices().TransformPointOf3DView(*linked, beforeX, beforeY, beforeZ))
        return true;
    views::GetThreeDViewServices().SetPanOf3DView(*linked, nowX - beforeX, nowY - beforeY, nowZ - beforeZ);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // The second word names the 3D view that changed, not this view; OnLinked3DViewChanged
    // compares it with its own linked view to decide on a redraw.
    NotificationManagerHolder::Get().Send(NotificationCode::ViewModeChanged, reinterpret_cast<UINT_PTR>(this),
                                          reinterpret_cast<UINT_PTR>(linked));
    return true;
}

bool CImageView::ZoomLinked3DView(UINT flags, POINT point)
{
    CBaseView* linked = FindLinkedView();
    if (linked == nullptr)
        return false;
    // The zoom gets the step since the last mouse point, not a position: from (100, 80) to (100,
    // 74) it is (0, -6).
    views::GetThreeDViewServices().ZoomByWheelOf3DView(
        *linked, flags, POINT{point.x - m_lastMousePoint.x, point.y - m_lastMousePoint.y});
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    NotificationManagerHolder::Get().Send(NotificationCode::ViewModeChanged, reinterpret_cast<UINT_PTR>(this),
                                          reinterpret_cast<UINT_PTR>(linked));
    return true;
}
