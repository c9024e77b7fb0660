// Where the image view finds the application's selected point in its own image, how a click of
// the point-selection tool sets it, and the geometry answers of the shown image.
#include "views/image/CImageView.h"

#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/Series.h"
#include "views/neighbours/ProjectionPointSource.h"
#include "views/neighbours/Sections.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegmentManager.h"

#include <limits>
#include <mutex>
#include <utility>

namespace {

using views::ProjectionPointSource;

// A registration can carry a point only when both of its series are named: a key without a
// number (0) or with the table's "none" number stands for no series.
bool IsUsableCorrelation(const utility::intrusive_ptr<odm::CorrelationBase_C>& correlation)
{
    if (!correlation)
        return false;
    const auto valid = [](std::uint32_t number) {
        return number != 0 && number != std::numeric_limits<std::uint32_t>::max();
    };
    return valid(correlation->GetSourceSeriesKey().GetMappedNumber()) &&
           valid(correlation->GetTargetSeriesKey().GetMappedNumber());
}

bool IsValidPlane(const ImagePlaneGeometry* geometry)
{
    return geometry != nullptr && geometry->IsValid();
}

// The plane a click on a projection frame falls back to: the frame's own record, else - for a
// single frame whose data set does not describe it on its own - the image's plane, which is then
// the frame's.
const ImagePlaneGeometry* ClickedFramePlane(CImageView& view, const odm::Image& image)
{
    if (const ImagePlaneGeometry* frame = view.GetFramePlaneGeometry())
        return frame;
    return image.GetFrameCount(false) < 2 ? image.GetPlaneGeometry() : nullptr;
}

}

// --- Setting the point -----------------------------------------------------------------------------

void CImageView::OnPointAction(UINT flags, POINT point)
{
    const zolib::Point2 normalized = ToImagePoint(point);
    const ImagePtr image = GetCurrentImage();
    if (!image || image->IsLocalizer())
        return;
    Global_C* global = Global_C::Existing();
    if (global == nullptr)
        return;
    if (views::GetSectionServices().ShowsProjectionImage(*this)) {
        const auto frame = static_cast<std::int32_t>(GetFrameIndex(false));
        ProjectionPointSource source;
        if (views::GetSectionServices().LocateProjectionPoint(*this, frame, normalized.x, normalized.y, source)) {
            if (source.image)
                global->SetImagePointSelection(normalized, source.point, source.image);
            else
                global->SetPointSelection(normalized, source.point, source.series);
            if (CMultipleViewPane* pane = GetPane())
                if (CSegmentManager* manager = pane->GetSegmentManager())
                    manager->GoToSelectedPointInAll();
        } else if (const ImagePlaneGeometry* plane = ClickedFramePlane(*this, *image); IsValidPlane(plane)) {
            // The projection cannot tell the voxel: the point on the frame's own plane stands
            // for it, in the series the projection was made of.
            const zolib::Point3 onPlane = plane->GetPlane().ProjectPoint(plane->ImageToPatient(normalized));
            ProjectionPointSource series;
            views::GetSectionServices().GetProjectionSourceSeries(*this, series);
            global->SetPointSelection(normalized, onPlane, series.series);
        }
        CBaseView::OnActionStarted(flags, point);
        return;
    }
    const ImagePlaneGeometry* plane = image->HasPlaneGeometry() ? GetPlaneGeometry() : nullptr;
    if (!IsValidPlane(plane))
        return;
    // The image travels with the point, and through it its series.
    global->SetImagePointSelection(normalized, plane->ImageToPatient(normalized), image);
    CBaseView::OnActionStarted(flags, point);
}

// --- Finding the point in this view ----------------------------------------------------------------

CImageView::SelectionCursor& CImageView::GetSelectedPoint(SelectionCursor& cursor, zolib::Point3& point)
{
    point = zolib::Point3{};
    cursor = SelectionCursor{0, 0.0};
    Global_C* global = Global_C::Existing();
    const ImagePtr image = GetCurrentImage();
    if (global == nullptr || !image || !global->IsPointSelectionVisible())
        return cursor;
    // A copy taken under the state's lock: its counted references keep image and series alive
    // while the view works with them.
    const Global_C::PointSelection selection = global->GetPointSelection();
    if ((selection.flags & (Global_C::PointSelection::kPoint2Valid | Global_C::PointSelection::kPoint3Valid)) == 0)
        return cursor;

    const bool projection = views::GetSectionServices().ShowsProjectionImage(*this);
    if (projection ? !HasFramePlaneGeometry() : !image->HasPlaneGeometry())
        return cursor;
    utility::intrusive_ptr<odm::Series> viewSeries;
    if (projection) {
        ProjectionPointSource source;
        if (views::GetSectionServices().GetProjectionSourceSeries(*this, source))
            viewSeries = source.series;
    } else {
        viewSeries = image->GetSeries();
    }

    zolib::Point3 located = selection.point3;
    if (selection.series != viewSeries) {
        state::Registrations* registrations = global->GetRegistrations();
        if (registrations == nullptr || !selection.series || !viewSeries)
            return cursor;
        const utility::intrusive_ptr<odm::CorrelationBase_C> correlation =
            registrations->FindCorrelation(selection.series.get(), viewSeries.get());
        if (!IsUsableCorrelation(correlation))
            return cursor;
        located = correlation->MapPoint(located);
    }
    cursor = GetPointSelectionState(located);
    point = located;
    return cursor;
}

void CImageView::GetSelectedPoint(zolib::Point3& point)
{
    SelectionCursor cursor;
    GetSelectedPoint(cursor, point);
}

CImageView::SelectionCursor& CImageView::GetPointSelectionCursor(SelectionCursor& cursor, POINT& viewPoint)
{
    viewPoint = POINT{-1, -1};
    zolib::Point3 selected;
    GetSelectedPoint(cursor, selected);
    if (cursor.first == 0) {
        cursor = SelectionCursor{0, 0.0};
        return cursor;
    }
    const ImagePtr image = GetCurrentImage();
    const ImagePlaneGeometry* plane = nullptr;
    if (views::GetSectionServices().ShowsProjectionImage(*this))
        plane = GetPlaneGeometry();
    else if (image)
        plane = image->GetPlaneGeometry();
    if (!IsValidPlane(plane)) {
        cursor = SelectionCursor{0, 0.0};
        return cursor;
    }
    viewPoint = ToViewPoint(plane->PatientToImage(plane->GetPlane().ProjectPoint(selected)));
    RECT client{0, 0, 0, 0};
    if (::IsWindow(m_hWnd) != FALSE)
        GetClientRect(&client);
    // One line of the cross-hair is enough: a centre beside the view at a visible row still
    // shows its horizontal line.
    const bool rowVisible = client.top <= viewPoint.y && viewPoint.y < client.bottom;
    const bool columnVisible = client.left <= viewPoint.x && viewPoint.x < client.right;
    if (!rowVisible && !columnVisible)
        cursor = SelectionCursor{0, 0.0};
    return cursor;
}

CBitmapView::PointSelectionCursor CImageView::GetPointSelectionCursor()
{
    SelectionCursor pair;
    POINT at{-1, -1};
    GetPointSelectionCursor(pair, at);
    PointSelectionCursor cursor;
    cursor.kind = pair.first;
    cursor.point = at;
    cursor.distance = pair.second;
    return cursor;
}

// --- Geometry of the shown image -------------------------------------------------------------------

const ImagePlaneGeometry* CImageView::GetPlaneGeometry()
{
    // The view keeps the image, and with it the record, while it shows it.
    const ImagePtr image = GetCurrentImage();
    return image ? image->GetPlaneGeometry() : nullptr;
}

const ImagePlaneGeometry* CImageView::GetFramePlaneGeometry()
{
    const ImagePtr image = GetCurrentImage();
    if (!image)
        return nullptr;
    // Only a record of the frame's own counts: an image whose data set does not describe its
    // frames one by one has none, and its frames lie in its plane.
    const std::int32_t frame = image->GetFrameCount(false) >= 2 ? static_cast<std::int32_t>(GetFrameIndex(false)) : 0;
    return image->GetFramePlaneGeometry(frame);
}

bool CImageView::GetPixelSize(int size[2], zolib::Point2* spacing)
{
    const ImagePtr image = GetCurrentImage();
    if (!image) {
        SIZE bitmapSize{0, 0};
        zolib::Point2 bitmapSpacing;
        const bool answer = CBitmapView::GetPixelSize(bitmapSize, bitmapSpacing);
        size[0] = static_cast<int>(bitmapSize.cx);
        size[1] = static_cast<int>(bitmapSize.cy);
        if (spacing != nullptr)
            *spacing = bitmapSpacing;
        return answer;
    }
    size[0] = image->GetColumns();
    size[1] = image->GetRows();
    // A calibration by the user is kept in the image's own spacing, which therefore comes first.
    zolib::Point2 result{image->GetHorizontalSpacing(), image->GetVerticalSpacing()};
    if ((m_processing.orientation & 2) != 0) {
        std::swap(result.x, result.y);
        std::swap(size[0], size[1]);
    }
    if (spacing != nullptr)
        *spacing = result;
    return true;
}

bool CImageView::GetPixelSize(SIZE& size, zolib::Point2& spacing)
{
    int columnsAndRows[2] = {0, 0};
    const bool answer = GetPixelSize(columnsAndRows, &spacing);
    size = SIZE{columnsAndRows[0], columnsAndRows[1]};
    return answer;
}

void CImageView::GetInitialPan(double& x, double& y)
{
    x = 0;
    y = 0;
    if (const ImagePtr image = GetCurrentImage())
        image->GetPan(x, y);
}

bool CImageView::GetPatientOrientation(::PatientOrientation& record)
{
    const ImagePtr image = GetCurrentImage();
    if (!image)
        return false;
    const std::lock_guard lock(image->GetLock());
    record = image->GetPatientOrientation();
    return true;
}

bool CImageView::GetPatientOrientation(std::wstring& text)
{
    text.clear();
    ::PatientOrientation record;
    if (!GetPatientOrientation(record))
        return false;
    text = record.ToLetters();
    return true;
}
