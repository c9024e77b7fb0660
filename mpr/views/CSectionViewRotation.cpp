// The rotate tool of a section view: the orbit's handles under the mouse, the rotation centre and
// axes taken at the press, the plane tilted and turned by the drag, and the end of the drag.
#include "mpr/views/CSectionView.h"

#include "views/base/ClientPoint.h"

#include "app/notify/NotificationManagerHolder.h"
#include "core/geometry/Point3.h"
#include "frames/generic/ViewModes.h"
#include "mpr/sections/CSection.h"
#include "views/neighbours/Sections.h"
#include "workspace/embedded/COrthogonaler.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegment_MPR.h"

#include <cmath>
#include <numbers>

namespace {

// Turns the vector about the axis through the origin, right-handed.
zolib::Point3 Turned(zolib::Point3 vector, const zolib::Point3& axis, double angle)
{
    return zolib::RotateAboutAxis(vector, zolib::Point3{}, axis, angle);
}

}

void CSectionView::OnRotateHover(POINT point)
{
    // The lines' hover runs first: a line under the mouse takes it from the orbit.
    views::SectionServices& lines = views::GetSectionServices();
    const bool linesChanged = lines.HitTestSectionLines(*this, point);
    if (lines.HitsSectionLine(*this, point)) {
        Invalidate(FALSE);
        return;
    }
    if (linesChanged)
        Invalidate(FALSE);
    const zolib::Point2 at = views::ToPoint2(point);
    m_verticalHandleHovered = m_orbit.HitsVerticalHandle(at);
    m_horizontalHandleHovered = !m_verticalHandleHovered && m_orbit.HitsHorizontalHandle(at);
}

void CSectionView::OnRotateButtonDown(UINT flags, POINT point)
{
    m_lastMousePoint = point;
    const ImagePlaneGeometry* geometry = GetPlaneGeometry();
    if (geometry == nullptr || !geometry->IsValid()) {
        // Without a plane there is no centre or axes to turn about: a drag must not reuse the
        // previous press's.
        m_tiltActive = false;
        m_turnActive = false;
        return;
    }
    {
        const zolib::Point2 middle = NormalizedToImage(zolib::Point2{0.5, 0.5});
        const zolib::Point2 right = NormalizedToImage(zolib::Point2{1.5, 0.5});
        const zolib::Point2 below = NormalizedToImage(zolib::Point2{0.5, 1.5});
        const zolib::Point3 imageCentre = geometry->ImageToPatient(middle);
        m_rotationCentre = imageCentre;
        // The two views of a linked pair in a group turn about the group's centre, as their
        // lines cross there.
        const CSegment* segment = GetSegment();
        if (segment != nullptr && segment->IsLinkedPair() && m_orthogonaler != nullptr)
            m_rotationCentre = m_orthogonaler->GetCentre();
        m_firstAxis = (geometry->ImageToPatient(right) - imageCentre).Normalized();
        m_secondAxis = (geometry->ImageToPatient(below) - imageCentre).Normalized();
    }
    const zolib::Plane plane = m_section.GetPlane();
    m_dragNormal = plane.GetNormal();
    m_dragUp = m_section.GetUp();
    m_dragRight = m_section.GetRight();
    m_dragPoint = plane.ProjectPoint(m_rotationCentre);
    const zolib::Point2 at = views::ToPoint2(point);
    const bool vertical = m_orbit.HitsVerticalHandle(at);
    const bool horizontal = !vertical && m_orbit.HitsHorizontalHandle(at);
    m_tiltActive = !horizontal;
    m_turnActive = !vertical;
    CBitmapView::OnRotateButtonDown(flags, point);
}

void CSectionView::OnRotateDrag(POINT point)
{
    if (m_section.GetVolume() == nullptr)
        return;
    if (auto* mpr = dynamic_cast<CSegment_MPR*>(GetSegment()))
        mpr->OnBeforeMove(false);
    const double dx = static_cast<double>(point.x - m_lastMousePoint.x);
    const double dy = static_cast<double>(point.y - m_lastMousePoint.y);
    if (!m_tiltActive && !m_turnActive)
        return;
    const double diameter = m_orbit.GetDiameter();
    if (diameter <= 0.0)
        return;

    // The drag turns its own copy of the plane and its vectors from the press on: the section may
    // face its plane either way once it takes it, and a drag that read the plane back would turn
    // backwards after it flipped.
    const auto turn = [&](const zolib::Point3& axis, double angle) {
        if (angle == 0.0 || axis.LengthSquared() < 1e-12)
            return;
        m_dragNormal = Turned(m_dragNormal, axis, angle);
        m_dragUp = Turned(m_dragUp, axis, angle);
        m_dragRight = Turned(m_dragRight, axis, angle);
        zolib::RotateAboutAxis(m_dragPoint, m_rotationCentre, axis, angle);
    };
    if (m_tiltActive)
        turn(m_firstAxis, -dy / diameter * std::numbers::pi);
    if (m_turnActive)
        turn(m_secondAxis, -dx / diameter * std::numbers::pi);
    const zolib::Point3 normal = m_dragNormal;
    const zolib::Point3 up = m_dragUp;
    const zolib::Point3 right = m_dragRight;
    const zolib::Point3 onPlane = m_dragPoint;
    if (normal.LengthSquared() < 1e-12)
        return;

    const zolib::Plane turned(onPlane, normal);
    if (m_orthogonaler != nullptr)
        RequestPlane(turned, false, &up, &right);
    else
        RequestPlane(turned, false);
    RedrawWindow(nullptr, nullptr, kRedrawNow);
}

void CSectionView::OnRotateButtonUp(UINT flags, POINT point)
{
    m_tiltActive = false;
    m_turnActive = false;
    OnRotateHover(point);
    NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
    CBitmapView::OnRotateButtonUp(flags, point);
}
