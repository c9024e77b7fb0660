/*
 * Lets the frames recognise section views, put one in place of another view, move its plane and
 * read its state. Both replacement methods settle the selection and colour map first, call the
 * free function ReplaceWithSectionView, and let WithColorMap put the choice on the new view's
 * segment. Most other methods pass straight on to the view or to its section object, and take a
 * CSectionView that the caller already has, for example from AsSectionView.
 */
#include "mpr/views/SectionViewServicesImpl.h"

#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "imagedata/ColorMap.h"
#include "imagedata/ColorMaps.h"
#include "imagedata/ViewSettings.h"
#include "mpr/sections/CSection.h"
#include "mpr/sections/SectionLineRegistry.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/CWorkerThread.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageSelection.h"
#include "workspace/segments/CSegment.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace mpr {

namespace {

// The selection a replacement shows: the given one, or the series whole when it names none.
odm::SeriesSubset SelectionToShow(const std::shared_ptr<CImageSelection>& selection,
                                  const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    // A selection without a series counts as no selection. With no series either, the result is an
    // empty subset, which ReplaceWithSectionView detects by its null series.
    if (selection && selection->series)
        return *selection;
    return series ? odm::SeriesSubset(series) : odm::SeriesSubset();
}

std::uint32_t SegmentFlagsOf(const CBaseView& view)
{
    const CSegment* segment = view.GetSegment();
    return segment != nullptr ? static_cast<std::uint32_t>(segment->GetLinkFlags()) : 0;
}

// The segment of the view that took a cell keeps the colour-map choice the old view showed with;
// no choice leaves the modality's default.
CSectionView* WithColorMap(CSectionView* made, const ColorMaps::ColorMap& choice)
{
    // A failed replacement arrives here as null and is passed back as null.
    CSegment* segment = made != nullptr ? made->GetSegment() : nullptr;
    if (choice && segment != nullptr && !(segment->GetBaseColorMap() == choice))
        segment->SetColorMap(made, choice);
    return made;
}

bool IsUsableNormal(const zolib::Plane& plane)
{
    // Infinite components would pass the length test, so they are refused separately. The limit
    // applies to the squared length: a normal of length 1e-7 has the square 1e-14 and is refused,
    // one of length 1e-5 has 1e-10 and is accepted.
    const zolib::Point3 normal = plane.GetNormal();
    return std::isfinite(normal.x) && std::isfinite(normal.y) && std::isfinite(normal.z) && std::isfinite(plane.D()) &&
           normal.LengthSquared() > 1e-12;
}

}

CSectionView* SectionViewServicesImpl::AsSectionView(IFrameView& view)
{
    return dynamic_cast<CSectionView*>(&view);
}

bool SectionViewServicesImpl::ShowsSeries(CSectionView& view, const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    const utility::intrusive_ptr<odm::Series> source = view.GetSectionObject().GetSourceSeries();
    // Compares identity, not content, after bringing both pointers to the same base type. The null
    // test matters: without it a null series would match a view that has no source.
    return series && source.get() == static_cast<odm::Series*>(series.get());
}

void SectionViewServicesImpl::SetStandardOrientation(CSectionView& view, int number)
{
    // A linked view turns through its group's centre, so that the group stays where the user put
    // it; an unlinked one through the centre of its volume.
    view.SetStandardOrientation(number, false);
}

IFrameView* SectionViewServicesImpl::ReplaceWithSectionView(IFrameView& view,
                                                            const std::shared_ptr<CImageSelection>& selection,
                                                            const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                                            const ImageData::ViewSettings* settings, int orientation)
{
    auto* old = dynamic_cast<CBaseView*>(&view);
    const odm::SeriesSubset shown = SelectionToShow(selection, series);
    if (old == nullptr || !shown.series)
        return nullptr;
    // Declared at this level because settings may point to it until the replacement below has
    // returned.
    ImageData::ViewSettings kept;
    const CSegment* segment = old->GetSegment();
    // Settings from the caller win; the old view's are read only when none were given. With
    // neither settings nor a segment, null goes on to the replacement.
    if (settings == nullptr && segment != nullptr) {
        segment->GetViewSettingsOfView(kept, old, false);
        settings = &kept;
    }
    // Taken from the old view's segment before the replacement is made, since WithColorMap later
    // compares it with the new view's segment.
    const ColorMaps::ColorMap choice = segment != nullptr ? segment->GetBaseColorMap() : ColorMaps::ColorMap{};
    return WithColorMap(
        ::ReplaceWithSectionView(old, shown, settings, nullptr, orientation, 0, SegmentFlagsOf(*old), nullptr), choice);
}

void SectionViewServicesImpl::SetPlane(CSectionView& view, const zolib::Plane& plane, bool update)
{
    // An unusable plane is dropped silently: the view keeps its present one and the registry is
    // not told.
    if (!IsUsableNormal(plane))
        return;
    const zolib::Plane normalised(plane.A(), plane.B(), plane.C(), plane.D());
    view.RequestPlane(normalised, false);
    // The registry hears of the view only after the new plane has been requested, and only if the
    // caller wants the update.
    if (update)
        GetSectionLineRegistry().SetSectionView(&view, false);
}

void SectionViewServicesImpl::RecalculatePlainSection(CSectionView& view)
{
    CSection& section = view.GetSectionObject();
    // Both directions are copied before the section is marked dirty and recalculated, so that the
    // new picture can keep the present up and right.
    zolib::Point3 up = section.GetUp();
    zolib::Point3 right = section.GetRight();
    // The hints go in as a pair or not at all: a zero vector has no direction and cannot be
    // normalised.
    const bool hints = up.LengthSquared() > 0 && right.LengthSquared() > 0;
    if (hints) {
        up.Normalize();
        right.Normalize();
    }
    section.MarkDirty();
    // When the calculation fails, the view is not refreshed.
    if (!section.Calculate(0, 0.0, hints ? &up : nullptr, hints ? &right : nullptr))
        return;
    // The graph's source node holds a copy of the old pixels: the view takes the new ones.
    view.Refresh(false);
}

odm::SeriesSubset SectionViewServicesImpl::GetSectionSource(CSectionView& view)
{
    return odm::SeriesSubset(view.GetSeriesObject(), view.GetImageKey(false));
}

utility::intrusive_ptr<odm::Image> SectionViewServicesImpl::GetSectionSourceImage(CSectionView& view)
{
    return view.GetReferenceImage();
}

void SectionViewServicesImpl::SetOnline(CSectionView& view, bool online, bool updateNow)
{
    view.SetOnline(online, updateNow);
}

bool SectionViewServicesImpl::HasValidSection(CSectionView& view)
{
    return view.GetSectionObject().GetPlaneGeometry().IsValid();
}

bool SectionViewServicesImpl::HasSectionImage(CSectionView& view)
{
    const CSection& section = view.GetSectionObject();
    // After MarkDirty an image item may still be there, but it no longer counts until the section
    // has been recalculated.
    return section.GetImageItem() && !section.IsDirty();
}

utility::intrusive_ptr<odm::Image> SectionViewServicesImpl::GetFirstSlice(CSectionView& view)
{
    return view.GetSectionObject().GetSlice(0);
}

void SectionViewServicesImpl::RebuildImageGraph(CSectionView& view)
{
    // A view without a graph has nothing to rebuild and is left as it is.
    if (view.GetGraph(false) != nullptr)
        view.RebuildGraph(0, 0);
}

int SectionViewServicesImpl::GetOrientation(CSectionView& view)
{
    const std::int32_t orientation = view.GetSectionObject().GetStandardOrientation();
    // Callers get a number from axial to coronal or 0, so any other value the section reports
    // reads as no standard orientation. The test relies on these two constants being the ends of
    // the range.
    return orientation >= kOrientationAxial && orientation <= kOrientationCoronal ? orientation : 0;
}

bool SectionViewServicesImpl::IsOnline(CSectionView& view)
{
    return view.IsOnline();
}

IFrameView* SectionViewServicesImpl::ReplaceWithOrientedSectionView(
    IFrameView& view, const std::shared_ptr<CImageSelection>& selection, const ImageData::ViewSettings& settings,
    const std::vector<std::int32_t>& colourMaps, int orientation, std::uint32_t markBits,
    const utility::intrusive_ptr<odm::Image>& currentObject)
{
    auto* old = dynamic_cast<CBaseView*>(&view);
    // Unlike ReplaceWithSectionView, there is no separate series to fall back on: a selection
    // without one ends in null, and the old view stays.
    if (old == nullptr || !selection || !selection->series)
        return nullptr;
    // The first number is the base colour map; a section view shows no fused one.
    const ColorMaps::ColorMap choice =
        colourMaps.empty() ? ColorMaps::ColorMap{} : ColorMaps::GetColorMap(colourMaps.front());
    // The mark bits and the current object come from the caller here, where ReplaceWithSectionView
    // passes the old segment's link flags and no object.
    return WithColorMap(
        ::ReplaceWithSectionView(old, *selection, &settings, nullptr, orientation, 0, markBits, currentObject), choice);
}

bool SectionViewServicesImpl::HasOrthogonaler(CSectionView& view)
{
    return view.GetOrthogonalGroup() != nullptr;
}
}
