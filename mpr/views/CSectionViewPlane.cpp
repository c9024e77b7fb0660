// The section view's plane: setting and requesting it, the standard orientations, the slab of the
// segment, the linked 3D view and the patient orientation of the image edges.
#include "mpr/views/CSectionView.h"

void CSectionView::RequestPlane(const zolib::Plane& plane, bool force, const zolib::Point3* up,
                                const zolib::Point3* right)
{
    SetPlane(plane, force, up, right);
}

void CSectionView::SetPlane(const zolib::Plane& /*plane*/, bool /*force*/, const zolib::Point3* /*up*/,
                            const zolib::Point3* /*right*/)
{
}

void CSectionView::GetSlabSettings(std::int32_t& mode, double& thickness) const
{
    mode = 0;
    thickness = -1.0;
}

void CSectionView::PlacePlane(const zolib::Plane& /*plane*/, bool /*force*/, const zolib::Point3* /*up*/,
                              const zolib::Point3* /*right*/)
{
}

void CSectionView::SetPlane(const zolib::Plane& /*plane*/, bool /*force*/, const Axes* /*axes*/) {}

void CSectionView::SetPlaneInSegment(const zolib::Plane& /*plane*/) {}

void CSectionView::SetSectionPlane(const zolib::Plane& /*plane*/, bool /*force*/, const zolib::Point3* /*firstCorner*/,
                                   const zolib::Point3* /*secondCorner*/)
{
}

void CSectionView::SetStandardOrientation(std::int32_t /*orientation*/, bool /*keepVolumeCentre*/) {}

void CSectionView::ResetOrientation() {}

bool CSectionView::IsStandardOrientation() const
{
    const std::int32_t kind = m_section.GetSectionKind();
    return kind >= 1 && kind <= 3;
}

void CSectionView::SetSectionKind(std::int32_t kind)
{
    m_section.SetSectionKind(kind);
}

IFrameView* CSectionView::GetLinked3DView()
{
    return nullptr;
}

bool CSectionView::IsSlabAvailable()
{
    return false;
}

void CSectionView::OnActivate()
{
    CBitmapView::OnActivate();
}

void CSectionView::OnDeactivate()
{
    CBitmapView::OnDeactivate();
}

bool CSectionView::GetPatientOrientation(std::wstring& text)
{
    return CBitmapView::GetPatientOrientation(text);
}

bool CSectionView::GetPatientOrientation(std::int32_t& rowCode, std::int32_t& columnCode)
{
    rowCode = 0;
    columnCode = 0;
    return false;
}
