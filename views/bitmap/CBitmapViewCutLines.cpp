// Owner: the bitmap view's window/level. The cut-line plane of bitmap views: the plane of the
// active view that this view shows as a reference line.
#include "views/bitmap/CBitmapView.h"

#include "app/core/CViewContext.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "views/base/BaseViewCast.h"
#include "views/bitmap/BitmapViewPlanes.h"
#include "views/neighbours/Sections.h"
#include "workspace/segments/SegmentCorrelation.h"

#include <algorithm>

namespace {

// Tracks which series cuts this view and in which plane. Notifications about the active view or
// the correlations end in one update, which reads the active view's series and plane and stores
// them as a pair, the held series and its plane. A view with nothing to show holds a null series
// and a plane far from any image. The series is accepted either automatically, by correlation or
// by angle, or because it is in the view's list of sources. Repaints follow changes of the pair.
constexpr double kParallelTolerance = 1e-4;

using SeriesRef = CBaseView::SeriesRef;

// The series a view shows, as the application reads it of any view; null for a view of no
// series objects.
SeriesRef SeriesOf(CBaseView& view)
{
    auto* context = dynamic_cast<CViewContext*>(&view);
    return context != nullptr ? utility::dynamic_pointer_cast<odm::SeriesBase_C>(context->GetCurrentSeries()) : nullptr;
}

bool HasCorrelation(const SeriesRef& from, const SeriesRef& to)
{
    return FindSegmentCorrelation(from.get(), to.get()) != nullptr;
}
}

namespace views {

// With a unit normal along x, the plane lies 1e10 from the origin, so it meets no image and stands
// for "no cut line" without a separate flag.
zolib::Plane FarPlane()
{
    return zolib::Plane(1, 0, 0, 1e10);
}

// Tries the view's own geometry, then that of its current image, then the section plane; an image
// view without valid geometry still reaches the section test. The last resort is the plane through
// the origin with normal x, which a caller cannot tell from a real result.
zolib::Plane GetImagePlane(CBitmapView& view)
{
    const std::uint32_t type = view.GetViewType();
    if (frames::HasViewTypeBits(type, frames::ViewType::Image)) {
        if (const ImagePlaneGeometry* geometry = view.GetImagePlaneGeometry();
            geometry != nullptr && geometry->IsValid())
            return geometry->GetPlane();
        auto* context = dynamic_cast<CViewContext*>(&view);
        if (const utility::intrusive_ptr<odm::Image> image = context != nullptr ? context->GetCurrentImage() : nullptr)
            if (const ImagePlaneGeometry* geometry = image->GetPlaneGeometry();
                geometry != nullptr && geometry->IsValid())
                return geometry->GetPlane();
    }
    if (frames::HasViewTypeBits(type, frames::ViewType::Section)) {
        double a = 0, b = 0, c = 0, d = 0;
        if (views::GetSectionServices().GetSectionPlane(view, a, b, c, d))
            return zolib::Plane(a, b, c, d);
    }
    return zolib::Plane(1, 0, 0, 0);
}

// Compares directions only, not positions: normals (0,0,1) and (0,0,-1) count as parallel, (0,0,1)
// and (1,0,0) do not.
bool AreParallel(const zolib::Plane& first, const zolib::Plane& second)
{
    return zolib::IsSameOrOppositeDirection(first.GetNormal(), second.GetNormal(), kParallelTolerance);
}

}

INT_PTR CBitmapView::OnActiveViewNotification(UINT_PTR /*first*/, UINT_PTR /*second*/)
{
    return UpdateCutLinePlane();
}

// Does nothing when no series is held, so repeated notifications cause no repaint.
void CBitmapView::DropHeldCutLineSeries()
{
    if (!m_cutLineSourceObject)
        return;
    m_cutLineSourceObject = nullptr;
    m_cutLinePlane = views::FarPlane();
    RedrawIfWindow();
}

// Returns 1 when it leaves before judging the active view's series, 0 once an active view has been
// handled, whether or not a line results.
INT_PTR CBitmapView::UpdateCutLinePlane()
{
    // The base's answer to the active view's change, the load priority, comes first.
    UpdateLoadPriority();
    // Runs ahead of the early returns, so views that show no cut lines get it too.
    UpdateStructureTooltip();
    // The print composer's cells and the views built on them show no cut lines.
    if (frames::HasViewTypeBits(GetViewType(), frames::ViewType::Print)) {
        m_cutLineSourceObject = nullptr;
        return 1;
    }
    if (m_cutLineSources.empty() && !m_autoCutLines)
        return 1;
    CGenericFrameWnd* frame = GetFrame();
    CBaseView* active = frame != nullptr ? views::BaseViewOf(frame->GetActiveView()) : nullptr;
    if (active == nullptr)
        return 1;
    if (active == this) {
        DropHeldCutLineSeries();
        return 0;
    }
    auto* activeBitmap = dynamic_cast<CBitmapView*>(active);
    const SeriesRef source = SeriesOf(*active);
    const SeriesRef own = SeriesOf(*this);
    if (!source || !own || activeBitmap == nullptr) {
        DropHeldCutLineSeries();
        return 0;
    }
    const zolib::Plane activePlane = views::GetImagePlane(*activeBitmap);
    // The series is already accepted, so only its plane is followed, for instance while the active
    // view moves through its images.
    if (source == m_cutLineSourceObject) {
        // Equal coefficients: the same plane with the same orientation.
        if (!activePlane.IsEqual(m_cutLinePlane, 0.0)) {
            m_cutLinePlane = activePlane;
            RedrawIfWindow();
        }
        return 0;
    }
    // In automatic mode the list of sources is not consulted.
    if (m_autoCutLines) {
        // A series cuts itself only where its two views show planes at an angle.
        const bool shows = HasCorrelation(source, own) ||
                           (source == own && !views::AreParallel(activePlane, views::GetImagePlane(*this)));
        if (shows) {
            m_cutLineSourceObject = source;
            m_cutLinePlane = activePlane;
        } else {
            m_cutLineSourceObject = nullptr;
            m_cutLinePlane = views::FarPlane();
        }
        RedrawIfWindow();
        return 0;
    }
    if (std::find(m_cutLineSources.begin(), m_cutLineSources.end(), source) != m_cutLineSources.end()) {
        m_cutLineSourceObject = source;
        m_cutLinePlane = activePlane;
        RedrawIfWindow();
        return 0;
    }
    // Remembered before the reset, which would otherwise hide whether a line has to leave the
    // screen.
    const bool held = m_cutLineSourceObject != nullptr;
    m_cutLineSourceObject = nullptr;
    m_cutLinePlane = views::FarPlane();
    if (held)
        RedrawIfWindow();
    return 0;
}

INT_PTR CBitmapView::OnCorrelationsNotification(UINT_PTR /*first*/, UINT_PTR /*second*/)
{
    return OnCorrelationsChanged();
}

// Removes from the sources each open series that no longer correlates with this view's own, then
// updates the plane, since automatic mode depends on correlations as well. The own series is
// spared, as it needs no correlation with itself.
INT_PTR CBitmapView::OnCorrelationsChanged()
{
    const SeriesRef own = SeriesOf(*this);
    if (!own)
        return 1;
    for (const SeriesRef& series : OpenStudies().GetAllSeries(false)) {
        if (!series || series == own || HasCorrelation(series, own))
            continue;
        m_cutLineSources.erase(std::remove(m_cutLineSources.begin(), m_cutLineSources.end(), series),
                               m_cutLineSources.end());
    }
    return UpdateCutLinePlane();
}

INT_PTR CBitmapView::OnCutLineSourcesNotification(UINT_PTR /*first*/, UINT_PTR /*second*/)
{
    OnCutLineSourcesChanged();
    return 1;
}

// Picks no new source or plane; the held pair stays until the next update.
void CBitmapView::OnCutLineSourcesChanged()
{
    CheckContourToolForStructure();
    if (HasPlaneGeometry())
        RedrawIfWindow();
}
