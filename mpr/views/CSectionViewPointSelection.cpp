// The section view and the application's selected point: the point in the view's series, the
// plane following it, the switch of the following, and the point set from a click in the view.
#include "mpr/views/CSectionView.h"

#include "app/state/Global_C.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/Series.h"
#include "workspace/embedded/COrthogonaler.h"

bool CSectionView::GetPointSelectionInSeries(const Global_C::PointSelection& selection, zolib::Point3& point) const
{
    const utility::intrusive_ptr<odm::Series> source = m_section.GetSourceSeries();
    if (!source || !selection.series)
        return false;
    if (selection.series.get() == source.get()) {
        if ((selection.flags & Global_C::PointSelection::kPoint3Valid) == 0)
            return false;
        point = selection.point3;
        return true;
    }
    if ((selection.flags & (Global_C::PointSelection::kPoint2Valid | Global_C::PointSelection::kPoint3Valid)) == 0)
        return false;
    return MapPointSelection(selection.point3, selection.series, point);
}

void CSectionView::FollowPointSelection()
{
    if (!m_section.GetFollowPoint() || IsCPRTransversalView())
        return;
    Global_C* global = Global_C::Existing();
    if (global == nullptr)
        return;
    const Global_C::PointSelection selection = global->GetPointSelection();
    zolib::Point3 point;
    if ((selection.flags & Global_C::PointSelection::kPoint3Valid) != 0 &&
        GetPointSelectionInSeries(selection, point)) {
        zolib::Plane plane = m_section.GetPlane();
        plane.PassThrough(point);
        // In a group the axes travel with the plane, so that the group turns nothing.
        if (m_orthogonaler != nullptr) {
            const Axes axes{m_section.GetUp(), m_section.GetRight()};
            SetPlane(plane, false, &axes);
        } else {
            SetPlane(plane, false, static_cast<const Axes*>(nullptr));
        }
    }
    RedrawIfWindow();
}

void CSectionView::OnPointSelectionChanged()
{
    FollowPointSelection();
    // The mark of the selected point moves whether the plane follows or not.
    CBitmapView::OnPointSelectionChanged();
}

void CSectionView::SetFollowPointSelection(bool enable, bool apply)
{
    if (const utility::intrusive_ptr<COrthogonaler> group = m_orthogonaler) {
        group->SetOnline(enable, apply);
        return;
    }
    m_section.SetFollowPoint(enable);
    if (enable && apply)
        FollowPointSelection();
    SendViewNotification(NotificationCode::SectionParametersChanged);
    if (AreTextsVisibleBySettings())
        RedrawIfWindow();
}

void CSectionView::SetPointSelection(UINT /*keyState*/, POINT point)
{
    // The graph is only asked after, never built: a click must not make the section's pipeline
    // (nor send what making it sends).
    Global_C* global = Global_C::Existing();
    if (global == nullptr || GetGraph(false) == nullptr)
        return;
    const zolib::Point2 image = ViewToImage(zolib::Point2{double(point.x), double(point.y)});
    const ImagePlaneGeometry* geometry = GetImagePlaneGeometry();
    if (geometry != nullptr && geometry->IsValid())
        global->SetPointSelection(image, geometry->ImageToPatient(image), m_section.GetSourceSeries());
    else
        global->ClearPointSelection();
}

void CSectionView::OnButtonAction(UINT flags, POINT point)
{
    SetPointSelection(flags, point);
    // The view base starts the point-selection drag and carries the point to the other views.
    CBitmapView::OnButtonAction(flags, point);
    RefreshCursorOfViewUnderMouse();
}
