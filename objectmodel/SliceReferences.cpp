// The images an image refers to, found among the series of its study, and the spacing of an
// image to its neighbours in its series.
#include "objectmodel/Slice_C.h"

#include "core/geometry/Point2.h"
#include "core/geometry/Point3.h"
#include "objectmodel/IStudy.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/ImageReferenceKey.h"
#include "objectmodel/SeriesBase_C.h"

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

namespace {

// Results below this many millimetres mean the neighbours share the image's position.
constexpr double kSmallestSpacing = 1e-6;

utility::intrusive_ptr<odm::SeriesBase_C> AsConcrete(const utility::intrusive_ptr<odm::Series>& series)
{
    return utility::dynamic_pointer_cast<odm::SeriesBase_C>(series);
}

// The key by which other objects refer to the image: its SOP class with its instance UID and
// frame, or, when the image is filed under a concatenation UID, its SOP Instance UID and frame.
odm::ImageReferenceKey OwnReferenceKey(const odm::Image& image)
{
    const std::lock_guard guard(image.GetLock());
    const odm::ImageInstanceKey& primary = image.GetInstanceKey();
    const odm::ImageInstanceKey& identity = primary.kind == 3 ? image.GetSopInstanceKey() : primary;
    return {image.GetSopClassUid(), identity.uid, identity.frame};
}

// The candidates of a reference lookup: for each key, the first image that carries it, walking
// the series of the study in list order and each series in its current order.
using CandidateMap = std::map<odm::ImageReferenceKey, utility::intrusive_ptr<odm::Image>>;

CandidateMap CollectCandidates(odm::IStudy& study)
{
    CandidateMap candidates;
    for (const utility::intrusive_ptr<odm::SeriesBase_C>& series : study.GetSeriesList(true)) {
        if (!series)
            continue;
        const utility::intrusive_ptr<odm::ImageList_C> images = series->GetImageList();
        if (!images)
            continue;
        for (const utility::intrusive_ptr<odm::Image>& image : *images) {
            if (image)
                candidates.try_emplace(OwnReferenceKey(*image), image);
        }
    }
    return candidates;
}

// The reference point of an image: the centre of its plane in patient space.
std::optional<zolib::Point3> ReferencePoint(const odm::Image& image)
{
    if (image.IsLocalizer())
        return std::nullopt;
    ImagePlaneGeometry geometry;
    if (!image.CopyPlaneGeometry(geometry) || !geometry.IsValid())
        return std::nullopt;
    return geometry.ImageToPatient(zolib::Point2(0.5, 0.5));
}

// The image's references and the candidates they may name; no references when the image has
// none, no concrete series or no study.
struct ReferenceLookup {
    std::set<odm::ImageReferenceKey> references;
    CandidateMap candidates;
};

ReferenceLookup PrepareLookup(const odm::Image& image)
{
    ReferenceLookup lookup;
    {
        const std::lock_guard guard(image.GetLock());
        lookup.references = image.GetReferencedInstances();
    }
    if (lookup.references.empty())
        return lookup;
    const utility::intrusive_ptr<odm::SeriesBase_C> series = AsConcrete(image.GetSeries());
    const utility::intrusive_ptr<odm::IStudy> study = series ? series->GetStudy() : nullptr;
    if (!study) {
        lookup.references.clear();
        return lookup;
    }
    lookup.candidates = CollectCandidates(*study);
    return lookup;
}

// The first candidate for the references in set order.
utility::intrusive_ptr<odm::Image> FirstReferenced(const ReferenceLookup& lookup)
{
    for (const odm::ImageReferenceKey& reference : lookup.references) {
        const auto found = lookup.candidates.find(reference);
        if (found != lookup.candidates.end())
            return found->second;
    }
    return nullptr;
}

}

utility::intrusive_ptr<odm::Image> Slice_C::FindReferencedImage()
{
    return FirstReferenced(PrepareLookup(*this));
}

utility::intrusive_ptr<odm::SeriesBase_C> Slice_C::GetReferencedSeries()
{
    const utility::intrusive_ptr<odm::Image> referenced = FindReferencedImage();
    return referenced ? AsConcrete(referenced->GetSeries()) : nullptr;
}

std::set<utility::intrusive_ptr<odm::Image>> Slice_C::GetReferencedImages()
{
    const ReferenceLookup lookup = PrepareLookup(*this);
    std::set<utility::intrusive_ptr<odm::Image>> images;
    for (const odm::ImageReferenceKey& reference : lookup.references) {
        const auto found = lookup.candidates.find(reference);
        if (found != lookup.candidates.end())
            images.insert(found->second);
    }
    return images;
}

odm::SeriesSubset Slice_C::GetReferencedSeriesSubset()
{
    const ReferenceLookup lookup = PrepareLookup(*this);
    const utility::intrusive_ptr<odm::Image> first = FirstReferenced(lookup);
    if (!first)
        return {};
    // The second image is the first other image of the referenced series that is referenced too;
    // the dimension the two differ in is the stack the references span.
    utility::intrusive_ptr<odm::Image> second;
    const utility::intrusive_ptr<odm::SeriesBase_C> series = AsConcrete(first->GetSeries());
    const utility::intrusive_ptr<odm::ImageList_C> images = series ? series->GetImageList() : nullptr;
    if (images) {
        for (const utility::intrusive_ptr<odm::Image>& image : *images) {
            if (!image || image == first)
                continue;
            if (lookup.references.contains(OwnReferenceKey(*image))) {
                second = image;
                break;
            }
        }
    }
    return odm::SeriesSubset::FromImagePair(first, second);
}

double Slice_C::GetSliceSpacing()
{
    const utility::intrusive_ptr<odm::SeriesBase_C> series = AsConcrete(GetSeries());
    if (!series)
        return -1.0;
    const std::optional<zolib::Point3> own = ReferencePoint(*this);
    if (!own)
        return -1.0;
    const utility::intrusive_ptr<odm::ImageList_C> images = series->GetImageList();
    if (!images || images->size() < 2)
        return -1.0;
    // An image that was replaced stands where its replacement stands.
    std::int64_t position = images->IndexOf(this);
    if (HasLinkedImage())
        position = images->IndexOf(GetLinkedImage());
    if (position < 0)
        return -1.0;

    std::optional<zolib::Point3> before;
    std::optional<zolib::Point3> after;
    if (position > 0)
        if (const utility::intrusive_ptr<odm::Image> neighbour = images->GetAt(position - 1))
            before = ReferencePoint(*neighbour);
    if (const utility::intrusive_ptr<odm::Image> neighbour = images->GetAt(position + 1))
        after = ReferencePoint(*neighbour);

    double spacing = -1.0;
    if (before && after)
        spacing = zolib::Point3::Distance(*before, *after) / 2.0;
    else if (before)
        spacing = zolib::Point3::Distance(*before, *own);
    else if (after)
        spacing = zolib::Point3::Distance(*after, *own);
    return spacing < kSmallestSpacing ? -1.0 : spacing;
}
