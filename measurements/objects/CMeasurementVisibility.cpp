// Where a measurement shows: the kinds of view, the visible-point masks and the preparation
// before a view draws it.
#include "measurements/objects/CMeasurement.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "frames/neighbours/ViewTypes.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/MeasurementStepCodes.h"
#include "measurements/objects/SectionGroupMatch.h"
#include "measurements/objects/VisiblePointMask.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/IsSameImage.h"
#include "objectmodel/SeriesBase_C.h"
#include "views/base/CBaseView.h"
#include "views/bitmap/CBitmapView.h"
#include "views/image/CImageView.h"
#include "views/neighbours/CurvedReformation.h"
#include "workspace/segments/ISection.h"
#include "workspace/segments/CSegment.h"

#include <cmath>

namespace {

// How far, in millimetres, a section's corners may lie from a plane group's plane.
constexpr double kCornerTolerance = 0.05;

// A measurement of this type fails each visible-point and shown-on test below, whatever the view.
bool IsNoneType(std::int32_t type)
{
    return type == frames::NONE;
}

// Tells whether the view's current action is scrolling or browsing, asked at the client origin
// without flags. The two change handlers at the end use it to tell the user's stepping from other
// changes.
bool IsStepping(CBaseView* view)
{
    if (view == nullptr)
        return false;
    const int action = view->GetActionCode(0, POINT{0, 0});
    return action == measurements::kScrollActionCode || action == measurements::kBrowseActionCode;
}

// A curved-reformation view, or the transversal view beside one, before its data is computed.
bool IsCurvedViewWithoutData(CBaseView* view)
{
    if (view == nullptr)
        return false;
    const std::uint32_t type = view->GetViewType();
    if (!frames::HasViewTypeBits(type, frames::ViewType::CurvedReformation) &&
        !frames::HasViewTypeBits(type, frames::ViewType::CprTransversal))
        return false;
    return !views::GetCurvedReformationServices().HasCprData(*view);
}

// Both conditions are needed: the image may have no geometry to copy, or may have one that is not
// usable.
bool HasValidPlaneGeometry(const odm::Image& image)
{
    ImagePlaneGeometry geometry;
    return image.CopyPlaneGeometry(geometry) && geometry.IsValid();
}

}

// ------------------------------------------------------------------ kinds of view

MeasurementViewKind CMeasurement::ClassifyView(CBaseView* view) const
{
    if (view == nullptr)
        return MeasurementViewKind::Other;
    // Tested first, and either side is enough: a measurement that belongs to a transversal view
    // gets this kind on each non-null view, so IsBoundToView must still decide whether it is the
    // right one.
    if (view->GetTransversalId() > 0 || m_transversalId > 0)
        return MeasurementViewKind::Transversal;
    if (dynamic_cast<CImageView*>(view) != nullptr)
        return MeasurementViewKind::Image;
    if (frames::HasViewTypeBits(view->GetViewType(), frames::ViewType::Section))
        return MeasurementViewKind::Section;
    if (dynamic_cast<CBitmapView*>(view) != nullptr)
        return MeasurementViewKind::OtherBitmap;
    return MeasurementViewKind::Other;
}

bool CMeasurement::IsBoundToView(CBaseView* view) const
{
    // The cast also guards the call on view, since casting null gives null. Requiring a positive
    // id keeps a measurement without a transversal view from matching views whose id is 0 as well.
    return dynamic_cast<CBitmapView*>(view) != nullptr && m_transversalId > 0 &&
           view->GetTransversalId() == m_transversalId;
}

// ------------------------------------------------------------------ visible points

std::int32_t CMeasurement::GetVisiblePointsOnTransversal(std::int32_t transversalId)
{
    if (IsNoneType(m_type) || m_transversalId <= 0 || m_transversalId != transversalId)
        return VisiblePointMask::kNotShown;
    // A measurement without groups has no points to report yet, but still counts as shown, since
    // callers treat values below 1 as not shown.
    if (m_groups.empty())
        return 1;
    return VisiblePointMask::OrNotShown(VisiblePointMask::AllPoints(GetPointCount()));
}

std::int32_t CMeasurement::GetVisiblePointsOnImage(const odm::Image* image, std::int32_t frame, std::int32_t)
{
    if (IsNoneType(m_type) || image == nullptr)
        return VisiblePointMask::kNotShown;
    if (m_groups.empty())
        return 1;
    const CMeasurementPointGroup& first = *m_groups.front();
    const utility::intrusive_ptr<odm::Image> own = first.GetImage();
    // Only the first group decides. Frame -1 stands for any frame, which the slab search in
    // GetVisiblePoints relies on.
    if (!odm::IsSameImage(own.get(), image) || (frame != -1 && frame != first.GetFrame()))
        return VisiblePointMask::kNotShown;
    return VisiblePointMask::OrNotShown(VisiblePointMask::AllPoints(GetPointCount()));
}

std::int32_t CMeasurement::GetVisiblePointsOnSection(const ISection* section, double slab, std::int32_t)
{
    // Without groups the answer is not shown, unlike on transversal and image views, where an
    // empty measurement returns 1.
    if (IsNoneType(m_type) || section == nullptr || m_groups.empty())
        return VisiblePointMask::kNotShown;
    const measurements::SectionGroupMatch match(*this, *section, slab);
    // Masks of the matching groups are added up, while the images of a slab are combined with OR
    // in GetVisiblePoints.
    std::int32_t sum = 0;
    for (const std::unique_ptr<CMeasurementPointGroup>& group : m_groups)
        if (match.Shows(*group))
            sum = VisiblePointMask::AddCapped(sum, VisiblePointMask::AllPoints(group->GetPointCount()));
    return VisiblePointMask::OrNotShown(sum);
}

std::int32_t CMeasurement::GetVisiblePoints(CBaseView* view, std::int32_t flags)
{
    // The central query: it sorts the view by kind and hands over to the matching method above.
    // Callers test for a value below 1 rather than for one particular code.
    if (IsNoneType(m_type) || view == nullptr || IsCurvedViewWithoutData(view))
        return VisiblePointMask::kNotShown;
    switch (ClassifyView(view)) {
    case MeasurementViewKind::Transversal:
        return IsBoundToView(view) ? GetVisiblePointsOnTransversal(view->GetTransversalId())
                                   : VisiblePointMask::kNotShown;
    case MeasurementViewKind::Image: {
        auto& imageView = static_cast<CImageView&>(*view);
        if (!imageView.GetSeriesObject())
            return VisiblePointMask::kNotShown;
        const utility::intrusive_ptr<odm::Image> shown = imageView.GetCurrentImage();
        // A missing image passes this test and is turned away later by GetVisiblePointsOnImage.
        if (shown && shown->GetStoredObjectState() == odm::Image::kNoObject)
            return VisiblePointMask::kNotShown;
        // In a slab the measurement is shown as soon as one of the images carries it, so each
        // image is asked with frame -1 and not with the view's current frame.
        if (LabelView::GetShownSlabThickness(view) > 0) {
            std::int32_t mask = 0;
            for (const utility::intrusive_ptr<odm::Image>& image : view->GetSegment()->GetImageEntryOfView(view)) {
                const std::int32_t visible = GetVisiblePointsOnImage(image.get(), -1, flags);
                // Only positive answers are merged, so the bits of kNotShown never get into the
                // mask.
                if (visible > 0)
                    mask |= visible;
            }
            return VisiblePointMask::OrNotShown(mask);
        }
        return GetVisiblePointsOnImage(shown.get(), static_cast<const CImageView&>(imageView).GetCurrentFrame(), flags);
    }
    case MeasurementViewKind::Section:
        // A view without a section gives null here, which GetVisiblePointsOnSection answers with
        // not shown.
        return GetVisiblePointsOnSection(measurements::GetSectionServices().GetSectionOfView(*view),
                                         LabelView::GetShownSlabThickness(view), flags);
    case MeasurementViewKind::OtherBitmap:
    case MeasurementViewKind::Other:
        break;
    }
    return VisiblePointMask::kNotShown;
}

// ------------------------------------------------------------------ shown on a view

bool CMeasurement::IsShownOnView(CBaseView* view)
{
    // Looser than GetVisiblePoints: slab thickness and missing curved-reformation data are not
    // considered, and on an image view another image of the same series can be enough.
    if (IsNoneType(m_type))
        return false;
    switch (ClassifyView(view)) {
    case MeasurementViewKind::Transversal:
        return IsBoundToView(view);
    case MeasurementViewKind::Image:
        return IsShownOnImageView(view, nullptr);
    case MeasurementViewKind::Section:
        return IsShownOnSectionView(view);
    case MeasurementViewKind::OtherBitmap:
    case MeasurementViewKind::Other:
        break;
    }
    return false;
}

bool CMeasurement::IsShownOnImageView(CBaseView* view, const odm::Image* image)
{
    auto* imageView = dynamic_cast<CImageView*>(view);
    utility::intrusive_ptr<odm::Image> shown;
    // A given image takes precedence over the view's current one. The local pointer keeps the
    // fetched image alive while the raw pointer is used below.
    if (image == nullptr && imageView != nullptr) {
        shown = imageView->GetCurrentImage();
        image = shown.get();
    }
    if (IsNoneType(m_type) || image == nullptr)
        return false;
    if (m_groups.empty())
        return true;
    std::vector<utility::intrusive_ptr<odm::Image>> groupImages;
    groupImages.reserve(m_groups.size());
    // This loop finishes before any match is accepted, because one group on the other kind of
    // image, localizer against non-localizer, rules the whole measurement out. The images are kept
    // for the second loop.
    for (const std::unique_ptr<CMeasurementPointGroup>& group : m_groups) {
        groupImages.push_back(group->GetImage());
        if (groupImages.back() && groupImages.back()->IsLocalizer() != image->IsLocalizer())
            return false;
    }
    // Without an image view, frame 0 is assumed.
    const std::int32_t frame = imageView != nullptr ? static_cast<const CImageView*>(imageView)->GetCurrentFrame() : 0;
    for (std::size_t i = 0; i < m_groups.size(); ++i)
        if (odm::IsSameImage(groupImages[i].get(), image) && m_groups[i]->GetFrame() == frame)
            return true;
    // Even when no group lies on this image, it counts if it belongs to the first group's series
    // and has a usable plane geometry. The null test keeps two missing series from being taken as
    // equal.
    const odm::Series* groupSeries = m_groups.front()->GetSeries().get();
    return groupSeries != nullptr && groupSeries == image->GetSeries().get() && HasValidPlaneGeometry(*image);
}

bool CMeasurement::IsShownOnSectionView(CBaseView* view)
{
    if (IsNoneType(m_type) || view == nullptr)
        return false;
    if (m_groups.empty())
        return true;
    const ISection* section = measurements::GetSectionServices().GetSectionOfView(*view);
    // Only the first group's source is asked about. Neither the slab nor the distance to the
    // section matters here, so this can be true where GetVisiblePoints reports nothing.
    return section != nullptr && measurements::SectionGroupMatch::IsFromSource(*section, *m_groups.front());
}

// ------------------------------------------------------------------ before a view draws it

bool CMeasurement::PrepareForView(CBaseView* view, std::int32_t flags)
{
    // False means there is nothing to draw on this view. True does not mean that values were
    // recomputed: that happens only for a loaded measurement on the kind of view it is stored for.
    if (IsCurvedViewWithoutData(view))
        return false;
    // A measurement the view does not show has nothing to prepare there.
    if (GetVisiblePoints(view, flags) < 1)
        return false;
    switch (ClassifyView(view)) {
    case MeasurementViewKind::Transversal:
        return true;
    case MeasurementViewKind::Image: {
        const utility::intrusive_ptr<odm::Image> shown = static_cast<CImageView*>(view)->GetCurrentImage();
        if (shown) {
            if (!m_loaded || m_storageMode != kStoredOnImages)
                return true;
            // Has to come before RecomputeValues, so that the values are worked out with the
            // measurement's own spacing set on the image.
            if (m_hasOwnCalibration)
                shown->SetUserCalibration(m_ownSpacingX, m_ownSpacingY);
        }
        break;
    }
    case MeasurementViewKind::Section:
        if (!m_loaded || m_storageMode != kStoredOnPlanes)
            return true;
        break;
    case MeasurementViewKind::OtherBitmap:
    case MeasurementViewKind::Other:
        break;
    }
    // The mark is cleared only on success, so a failed recomputation is tried again the next time
    // a view prepares the measurement.
    if (RecomputeValues(view, flags))
        m_loaded = false;
    return true;
}

// ------------------------------------------------------------------ what a view changed

void CMeasurement::OnImageChanged(CBaseView* view, const utility::intrusive_ptr<odm::Image>& image, std::int32_t flags,
                                  std::int32_t& code)
{
    using namespace measurements;
    code = kStepTaken;
    // The step counts as taken when the view is not being scrolled or browsed, or when the
    // measurement still shows on the new image. A null image makes the test use the view's current
    // one.
    if (!IsStepping(view) || IsShownOnImageView(view, image.get()))
        return;
    // When the measurement has left the view, one being created ends its edit, any other nonzero
    // flags report an edit off the view, and zero flags report only that this is not its view.
    if ((flags & kHitCreating) != 0)
        code = kStepNotThisView | kStepEditEnds;
    else
        code = flags != 0 ? kStepNotThisView | kStepEditOffView : kStepNotThisView;
}

void CMeasurement::OnPlaneChanged(CBaseView* view, const zolib::Plane&, std::int32_t flags, std::int32_t& code)
{
    using namespace measurements;
    // The starting answer differs from OnImageChanged: a plane change that does not come from
    // stepping reports kStepNotThisView, not kStepTaken.
    code = kStepNotThisView;
    if (!IsStepping(view))
        return;
    code = kStepTaken;
    if (IsShownOnSectionView(view))
        return;
    // With zero flags kStepTaken stands, although the section does not show the measurement.
    if ((flags & kHitCreating) != 0)
        code = kStepEditEnds;
    else if (flags != 0)
        code = kStepEditOffView;
}

// ------------------------------------------------------------------ section geometry

std::array<zolib::Point3, 4> CMeasurement::GetSectionCorners(const ImagePlaneGeometry& section)
{
    // The order is (0,0), (0,1), (1,0), (1,1), so entries 0 and 3 are opposite corners and not
    // neighbours. Code that walks the outline must not take them in sequence.
    return {section.ImageToPatient(zolib::Point2{0, 0}), section.ImageToPatient(zolib::Point2{0, 1}),
            section.ImageToPatient(zolib::Point2{1, 0}), section.ImageToPatient(zolib::Point2{1, 1})};
}

bool CMeasurement::AreCornersOnPlane(const std::array<zolib::Point3, 4>& corners, const zolib::Plane& plane)
{
    // One corner too far off is enough to fail. The distance is taken without its sign, so both
    // sides of the plane count alike, and the negated comparison also fails a distance that is not
    // a number.
    for (const zolib::Point3& corner : corners)
        if (!(std::abs(plane.SignedDistance(corner)) <= kCornerTolerance))
            return false;
    return true;
}

bool CMeasurement::IsPlaneInSlab(const zolib::Plane& plane, const zolib::Plane& section, double slab)
{
    // Tolerance 0 is passed, so planes that are only nearly parallel are not meant to pass; an
    // offset along the section's normal would mean little for them.
    if (!zolib::IsSameOrOppositeDirection(plane.GetNormal(), section.GetNormal(), 0))
        return false;
    // The plane's offset along the section's normal, whichever way the plane's own normal points.
    const bool opposite = zolib::Point3::Dot(plane.GetNormal(), section.GetNormal()) < 0;
    // A plane's offset along its own normal is -D. For a section with normal (0, 0, 1) and D -10
    // the centre is 10; a plane with normal (0, 0, -1) and D 12 is opposite, so its offset is 12.
    const double offset = opposite ? plane.D() : -plane.D();
    const double centre = -section.D();
    // The upper end is excluded, so slabs that touch never share a plane: with thickness 5 and
    // centres 10 and 15, offset 12.5 belongs to the second only. A thickness of 0 contains
    // nothing, not even the section's own plane.
    return offset >= centre - slab / 2 && offset < centre + slab / 2;
}
