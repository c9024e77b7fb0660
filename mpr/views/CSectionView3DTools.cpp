// What a section view does to the 3D view linked to it: the cropping box's faces hit and dragged
// at their edges in the section, the 3D view panned and zoomed by drags in the section, and the 3D
// magic wand that the 2D wand's release starts in the section's volume.
#include "mpr/views/CSectionView.h"

#include "views/base/ClientPoint.h"

#include "app/notify/NotificationManagerHolder.h"
#include "core/geometry/RegionGrowing_C.h"
#include "frames/generic/ViewModes.h"
#include "mpr/neighbours/Structures.h"
#include "mpr/sections/CSection.h"
#include "platform/window/InputFunctions.h"
#include "views/base/ViewMouseHooks.h"
#include "views/drawers/CDrawer.h"
#include "views/neighbours/Sections.h"
#include "views/neighbours/ThreeDViews.h"

#include <cmath>
#include <utility>

CBaseView* CSectionView::FindLinked3DView()
{
    // The views' section facet answers it, as for every other user of a section's 3D view.
    return views::GetSectionServices().GetLinked3DViewOfSection(*this);
}

zolib::Point3 CSectionView::PatientPointAt(const ImagePlaneGeometry& geometry, POINT point)
{
    return geometry.ImageToPatient(ViewToImage(views::ToPoint2(point)));
}

int CSectionView::GetHighlightedCropFace() const
{
    return m_croppingBoxDrawer != nullptr ? m_croppingBoxDrawer->GetSelectedCropFace() : -1;
}

// --- The cropping box ----------------------------------------------------------------------------------

bool CSectionView::HitTestCropBoxEdges(POINT point)
{
    if (!frames::IsViewMode(GetActionCode(0, point), frames::VM_MOVE_CROPPING_CUBE, true))
        return false;
    CBaseView* linked = FindLinked3DView();
    if (linked == nullptr)
        return false;
    const int face = views::GetThreeDViewServices().HitTestCropBoxEdgeOf3DView(*linked, *this, point);
    if (m_croppingBoxDrawer != nullptr)
        m_croppingBoxDrawer->SetSelectedCropFace(face);
    return face != -1;
}

void CSectionView::OnCropButtonDown(UINT /*flags*/, POINT point)
{
    m_actionInProgress = m_viewDragMode == 0;
    if (GetHighlightedCropFace() != -1)
        RecomputeAction(frames::VM_ACTIVE_MOVE_CROPPING_CUBE, point);
    else
        RefreshCursorOfViewUnderMouse();
}

bool CSectionView::MoveCropFace(POINT point)
{
    CBaseView* linked = FindLinked3DView();
    const ImagePlaneGeometry* geometry = GetPlaneGeometry();
    const int face = GetHighlightedCropFace();
    if (linked == nullptr || face == -1 || geometry == nullptr || !geometry->IsValid())
        return false;
    const zolib::Point3 patient = PatientPointAt(*geometry, point);
    double x = patient.x;
    double y = patient.y;
    double z = patient.z;
    views::ThreeDViewServices& threeD = views::GetThreeDViewServices();
    if (!threeD.TransformPointOf3DView(*linked, x, y, z))
        return false;
    const bool wholeBox = platform::KeyHeld(VK_CONTROL);
    if (!threeD.MoveCropFaceOf3DView(*linked, x, y, z, face, wholeBox))
        return false;
    RedrawWindow(nullptr, nullptr, kRedrawNow);
    NotificationManagerHolder::Get().Send(NotificationCode::ViewModeChanged, reinterpret_cast<UINT_PTR>(this),
                                          reinterpret_cast<UINT_PTR>(linked));
    return true;
}

void CSectionView::OnCropButtonUp(UINT /*flags*/, POINT point)
{
    // The drag flag goes, and the action goes back to the crop tool with its cursor.
    EndBaseAction();
    if (!HitTestCropBoxEdges(point)) {
        RefreshCursorOfViewUnderMouse();
        Invalidate(FALSE);
    }
    if (CBaseView* linked = FindLinked3DView())
        views::GetThreeDViewServices().EndCropDragOf3DView(*linked);
}

// --- Pan and zoom of the 3D view -----------------------------------------------------------------------

void CSectionView::Begin3DViewDrag(POINT point, int action)
{
    m_actionInProgress = m_viewDragMode == 0;
    if (FindLinked3DView() == nullptr) {
        RefreshCursorOfViewUnderMouse();
        return;
    }
    m_actionAnchor = point;
    m_lastMousePoint = point;
    RecomputeAction(action, point);
}

void CSectionView::On3DPanButtonDown(UINT /*flags*/, POINT point)
{
    Begin3DViewDrag(point, frames::VM_ACTIVE_3D_VOLUME_MOVE);
}

void CSectionView::On3DPanButtonUp(UINT /*flags*/, POINT /*point*/)
{
    EndBaseAction();
}

void CSectionView::On3DZoomButtonDown(UINT /*flags*/, POINT point)
{
    Begin3DViewDrag(point, frames::VM_ACTIVE_3D_VOLUME_ZOOM);
}

void CSectionView::On3DZoomButtonUp(UINT /*flags*/, POINT /*point*/)
{
    EndBaseAction();
}

bool CSectionView::Pan3DView(POINT point)
{
    CBaseView* linked = FindLinked3DView();
    const ImagePlaneGeometry* geometry = GetPlaneGeometry();
    if (linked == nullptr || geometry == nullptr || !geometry->IsValid())
        return false;
    // Both ends of the move go through the section into the volume: the pan is their distance
    // there, whatever the two views' zooms.
    const zolib::Point3 now = PatientPointAt(*geometry, point);
    const zolib::Point3 before = PatientPointAt(*geometry, m_lastMousePoint);
    double nowX = now.x, nowY = now.y, nowZ = now.z;
    double beforeX = before.x, beforeY = before.y, beforeZ = before.z;
    views::ThreeDViewServices& threeD = views::GetThreeDViewServices();
    if (!threeD.TransformPointOf3DView(*linked, nowX, nowY, nowZ) ||
        !threeD.TransformPointOf3DView(*linked, beforeX, beforeY, beforeZ))
        return false;
    threeD.SetPanOf3DView(*linked, nowX - beforeX, nowY - beforeY, nowZ - beforeZ);
    RedrawWindow(nullptr, nullptr, kRedrawNow);
    NotificationManagerHolder::Get().Send(NotificationCode::ViewModeChanged, reinterpret_cast<UINT_PTR>(this),
                                          reinterpret_cast<UINT_PTR>(linked));
    return true;
}

bool CSectionView::Zoom3DView(POINT point)
{
    CBaseView* linked = FindLinked3DView();
    if (linked == nullptr)
        return false;
    views::GetThreeDViewServices().ZoomByWheelOf3DView(
        *linked, GetKeyStateFlags(), POINT{point.x - m_lastMousePoint.x, point.y - m_lastMousePoint.y});
    RedrawWindow(nullptr, nullptr, kRedrawNow);
    NotificationManagerHolder::Get().Send(NotificationCode::ViewModeChanged, reinterpret_cast<UINT_PTR>(this),
                                          reinterpret_cast<UINT_PTR>(linked));
    return true;
}

// --- The 3D magic wand ---------------------------------------------------------------------------------

void CSectionView::OnMagicWandButtonUp(UINT /*flags*/, POINT /*point*/)
{
    // The drag ends as the bitmap view's does: the frame goes back from 27 to the wand's 26.
    EndBaseAction();
    const ImagePlaneGeometry* geometry = GetPlaneGeometry();
    if (geometry == nullptr || !geometry->IsValid() || !m_section.IsDepthRangeValid())
        return;
    const double current = m_section.GetDepthCurrent();
    mpr::CMagicWandMPR request;
    request.section = &m_section;
    request.seed = ViewToImage(views::ToPoint2(m_wandStart));
    // The request owns the 2D region from here: the view lets go of its grower below, and an
    // engine that keeps the request keeps the region alive with it.
    if (m_wandRegion) {
        const std::shared_ptr<const zolib::RegionGrowing_C> grower(std::move(m_wandRegion));
        request.region = std::shared_ptr<const zolib::Bitmap>(grower, &grower->GetRegion());
    }
    request.preset = GetWindowLevelPreset();
    request.plane = *geometry;
    request.depthAbove = std::floor(m_section.GetDepthMaximum() - current);
    request.depthBelow = std::floor(current - m_section.GetDepthMinimum());
    mpr::StructureServices& structures = mpr::GetStructureServices();
    if (!structures.AcceptsMagicWand(request))
        return;
    structures.StartMagicWand(request);
    m_wandRegion.reset();
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}
