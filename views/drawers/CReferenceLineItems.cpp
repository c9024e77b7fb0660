// The reference lines of the two kinds of source: the images of an image view's stack, met with
// this view's plane, and the planes of a section view's volume, met with this view's plane and
// limited to that volume's box.
#include "views/drawers/CReferenceLineDrawer.h"

#include "app/core/CViewContext.h"
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "platform/mfc/core/CDC.h"
#include "views/bitmap/BitmapViewPlanes.h"
#include "views/bitmap/CBitmapView.h"
#include "views/drawers/ImagePlaneCrossing.h"
#include "views/neighbours/CurvedReformation.h"
#include "views/neighbours/Sections.h"
#include "workspace/segments/CSegment.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace views {

namespace {

using ImageRef = utility::intrusive_ptr<odm::Image>;

// The background mode of the DC set to TRANSPARENT while the object lives.
class TransparentBackground {
public:
    // SetBkMode returns the mode it replaces, so one call both sets the new mode and saves the old
    // one. The destructor puts it back however the scope is left.
    explicit TransparentBackground(CDC& dc) : m_dc(dc), m_before(dc.SetBkMode(TRANSPARENT)) {}
    ~TransparentBackground() { m_dc.SetBkMode(m_before); }
    // A copy would restore the mode a second time, and the first restore would come while the
    // other object still needs the transparent mode.
    TransparentBackground(const TransparentBackground&) = delete;
    TransparentBackground& operator=(const TransparentBackground&) = delete;

private:
    CDC& m_dc;
    int m_before;
};

// A null correlation stands for two views of the same series, where the plane needs no mapping.
zolib::Plane Carried(const zolib::Plane& plane, const odm::CorrelationBase_C* correlation)
{
    return correlation != nullptr ? correlation->MapPlane(plane) : plane;
}

}

// The items carry only their image here; DrawImageItems works out the ends. The selected line is
// added last and therefore painted over a first or last line at the same place, as when the
// current image is the first of the stack.
void CReferenceLineDrawer::DrawFromImageView(CDC& dc, const Source& source, bool selected, bool firstLast)
{
    std::vector<ReferenceItem> items;
    items.reserve(3);
    if (firstLast) {
        CSegment* segment = source.sourceView->GetSegment();
        ImageRef first;
        ImageRef last;
        // A stack whose ends the segment cannot name shows no lines at all, not even the selected
        // one: the user asked for the extent of the stack and would read a lone line as it.
        if (segment == nullptr || !segment->GetColumnEndImages(source.sourceView, first, last))
            return;
        for (const ImageRef& end : {first, last})
            if (end)
                items.push_back(ReferenceItem{{}, FirstLast, {}, end});
    }
    if (selected) {
        auto* context = dynamic_cast<CViewContext*>(source.sourceView);
        const ImageRef current = context != nullptr ? context->GetCurrentImage() : nullptr;
        // The end images above are added without this test; DrawImageItems applies it to each item
        // before it looks at the image's geometry.
        if (IsCrossableImage(current.get()))
            items.push_back(ReferenceItem{{}, SelectedLine, {}, current});
    }
    DrawImageItems(dc, items, *source.view, source.correlation.get());
}

void CReferenceLineDrawer::DrawFromSectionView(CDC& dc, const Source& source, bool selected, bool firstLast)
{
    CBitmapView& sourceView = *source.sourceView;
    // This view type depends on the data of its curved reformation; without them no section is
    // looked up.
    if (frames::HasViewTypeBits(sourceView.GetViewType(), frames::ViewType::CprTransversal) &&
        !GetCurvedReformationServices().HasCprData(sourceView))
        return;
    SectionServices& sections = GetSectionServices();
    const std::optional<std::array<zolib::Point3, 8>> box = sections.GetSectionVolumeBox(sourceView);
    double a = 0, b = 0, c = 0, d = 0;
    if (!box || !sections.GetSectionPlane(sourceView, a, b, c, d))
        return;
    const zolib::Plane sectionPlane(a, b, c, d);
    const zolib::Point3 normal = sectionPlane.GetNormal();
    double nearest = std::numeric_limits<double>::infinity();
    double farthest = -std::numeric_limits<double>::infinity();
    // Depth is the position of a corner along the section's normal, so the smallest and largest
    // depth give the two planes parallel to the section that just enclose the volume.
    for (const zolib::Point3& corner : *box) {
        const double depth = zolib::Point3::Dot(normal, corner);
        nearest = std::min(nearest, depth);
        farthest = std::max(farthest, depth);
    }
    if (!std::isfinite(nearest) || !std::isfinite(farthest))
        return;
    const odm::CorrelationBase_C* correlation = source.correlation.get();
    const zolib::Plane carried = Carried(sectionPlane, correlation);
    // Parallel planes share no single line to draw. The outermost planes are built with the
    // section's normal, so this one test stands for them too.
    if (AreParallel(GetImagePlane(*source.view), carried))
        return;
    std::vector<ReferenceItem> items;
    items.reserve(3);
    if (firstLast) {
        // The depths belong to the source's space, so each plane is built there and carried
        // afterwards. A plane at depth t has -t as its last coefficient: with normal (0, 0, 1) and
        // corners from z = -40 to z = 60, the planes are (0, 0, 1, 40) and (0, 0, 1, -60).
        for (const double depth : {nearest, farthest})
            items.push_back(ReferenceItem{
                {}, FirstLast, Carried(zolib::Plane(normal.x, normal.y, normal.z, -depth), correlation), nullptr});
    }
    // Either object may be absent; then there is no tracker line to collide with and the selected
    // line is drawn.
    const Global_C* global = Global_C::Existing();
    const state::SectionLines* tracker = global != nullptr ? global->GetSectionLines() : nullptr;
    // The tracker's own line of this section already marks it here.
    if (selected && (tracker == nullptr || !tracker->IsSectionLineShownInView(source.view, &sourceView)))
        items.push_back(ReferenceItem{{}, SelectedLine, carried, nullptr});
    // The box must be carried just like the planes, because DrawSectionItems clips the lines to it
    // after they have been found in this view's space.
    std::vector<zolib::Point3> corners(box->begin(), box->end());
    if (correlation != nullptr)
        for (zolib::Point3& corner : corners)
            corner = correlation->MapPoint(corner);
    DrawSectionItems(dc, items, *source.view, corners);
}

// The part common to both kinds of source. `endsOf` supplies two patient positions, which the
// view's plane geometry turns into image positions and the view into client pixels. An item
// without ends is skipped and the others are still drawn.
void CReferenceLineDrawer::DrawItemsInView(CDC& dc, std::vector<ReferenceItem>& items, CBitmapView& view,
                                           const EndsOfItem& endsOf)
{
    const ImagePlaneGeometry* viewGeometry = view.GetPlaneGeometry();
    if (viewGeometry == nullptr)
        return;
    const zolib::Plane viewPlane = GetImagePlane(view);
    const TransparentBackground transparent(dc);
    for (ReferenceItem& item : items) {
        const PatientEnds ends = endsOf(item, viewPlane);
        if (!ends)
            continue;
        // DrawReferenceLine reads the segment from the item, so it has to be set before that call.
        item.segment = zolib::Line2(view.NormalizedToView(viewGeometry->PatientToImage(ends->first), 0),
                                    view.NormalizedToView(viewGeometry->PatientToImage(ends->second), 0));
        DrawReferenceLine(dc, item);
    }
}

void CReferenceLineDrawer::DrawImageItems(CDC& dc, std::vector<ReferenceItem>& items, CBitmapView& view,
                                          const odm::CorrelationBase_C* correlation)
{
    // The image's corners are carried into this view's space first, since the view plane they are
    // crossed with lies there. Either step may yield nothing, which leaves out this item only.
    DrawItemsInView(dc, items, view, [correlation](const ReferenceItem& item, const zolib::Plane& viewPlane) {
        if (!IsCrossableImage(item.image.get()))
            return PatientEnds{};
        const auto corners = ImageCornersInView(*item.image->GetPlaneGeometry(), correlation);
        return corners ? CrossCornersWithPlane(*corners, viewPlane) : PatientEnds{};
    });
}

void CReferenceLineDrawer::DrawSectionItems(CDC& dc, std::vector<ReferenceItem>& items, CBitmapView& view,
                                            const std::vector<zolib::Point3>& boxCorners)
{
    // The corners are captured by reference, which holds because DrawItemsInView calls the
    // function only during its own run and does not keep it.
    DrawItemsInView(dc, items, view, [&boxCorners](const ReferenceItem& item, const zolib::Plane& viewPlane) {
        zolib::Line3 line;
        zolib::Point3 from;
        zolib::Point3 to;
        // The order matters: `line` has a meaning only once the planes are known to meet, and ||
        // keeps the clipping from running before that. Two planes meet in an endless line, so the
        // box gives it its ends.
        if (viewPlane.IntersectPlane(item.plane, line) == zolib::Plane::kNone || !ClipLineToBox(line, boxCorners, from, to))
            return PatientEnds{};
        return PatientEnds{std::pair{from, to}};
    });
}

}
