/*
 * Decides which image selections a view type can show, and builds, tests and lists selections on
 * that basis. CanShowSelectionInViewMode is the root test: BuildImageSelection tries the candidate
 * selections of one series against it, and the fusion tests and listings combine both with a
 * lookup of registrations between series. GetVolumeSelectionForView goes the other way, from what
 * a view shows to a selection its type accepts. The code keeps no state of its own; it asks the
 * series, the open studies and the registrations each time, and missing data counts as a refusal.
 */
#include "views/base/ViewSelection.h"

#include "app/core/CViewContext.h"
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/DICOM.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Volume_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "objectmodel/VirtualSlice.h"
#include "platform/mfc/core/CWinApp.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "views/base/BaseViewCast.h"
#include "views/base/CBaseView.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/SegmentCorrelation.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace views {
namespace {

using PositionKey = std::vector<std::int32_t>;

// A series of another class comes out null, so callers test the result before they use it.
SeriesRef AsSeriesBase(const utility::intrusive_ptr<odm::Series>& series)
{
    return utility::dynamic_pointer_cast<odm::SeriesBase_C>(series);
}

// A missing list counts as an empty one, so callers need only compare the count with the number
// they require.
std::size_t ListedImageCount(const utility::intrusive_ptr<odm::ImageList_C>& images)
{
    return images ? images->size() : 0;
}

// A lookup never makes the application state: without one there are no registrations.
state::Registrations* FindRegistrations()
{
    Global_C* global = Global_C::Existing();
    return global != nullptr ? global->GetRegistrations() : nullptr;
}

// Asks whether the series has a correlation at all, with no partner named; FindsCorrelation below
// asks about one pair.
bool HasCorrelation(const SeriesRef& series)
{
    state::Registrations* registrations = FindRegistrations();
    return registrations != nullptr && registrations->HasCorrelation(series.get());
}

bool FindsCorrelation(const SeriesRef& from, const SeriesRef& to)
{
    return FindSegmentCorrelation(from.get(), to.get()) != nullptr;
}

// The volume test of the types that resample a volume. A series still waiting for images is
// judged by its whole volume list (its stacks are not complete yet); the volume asked is always
// the whole series' volume.
bool CanBuildVolume(const odm::SeriesSubset& selection)
{
    odm::SeriesBase_C& series = *selection.series;
    // The series' own answer follows its delegate, each series under its own lock.
    const bool waiting = series.HasVirtualImages();
    const utility::intrusive_ptr<odm::ImageList_C> images =
        waiting ? series.GetVolumeImageList() : selection.GetVolumeImageList();
    // Without listed images the test ends here, and the series is not asked for its volume.
    if (ListedImageCount(images) == 0)
        return false;
    const utility::intrusive_ptr<odm::Volume_C> volume = series.GetVolume();
    return volume && volume->HasBounds();
}

// The samples per pixel and the allocated bits (a multiple of 8) of the decoded pixels of the
// selection's first volume image; false without pixel data.
bool GetPixelLayout(const odm::SeriesSubset& selection, std::int32_t& samples, std::uint32_t& bits)
{
    // Each link of this chain may be missing, so a null is passed along and tested once, at the
    // source.
    const utility::intrusive_ptr<odm::ImageList_C> images = selection.GetVolumeImageList();
    const utility::intrusive_ptr<odm::Image> first = images ? images->GetFirst() : nullptr;
    const utility::intrusive_ptr<ImageData::DICOM> source = first ? first->GetFrameSource() : nullptr;
    if (!source)
        return false;
    // The outputs are written only on success; after a false answer they still hold what the
    // caller put there.
    samples = source->geometry.samplesPerPixel;
    // Integer division rounds up to whole bytes: 12 bits give 19 / 8 = 2 bytes, so 16, while 8
    // bits give 15 / 8 = 1 byte and stay 8.
    bits = (source->geometry.bitsAllocated + 7) / 8 * 8;
    return true;
}

CViewContext* ViewContextOf(CBaseView& view)
{
    return dynamic_cast<CViewContext*>(&view);
}

// The image an image view shows; null for other views and for an image view showing none.
utility::intrusive_ptr<odm::Image> ShownImageOf(CBaseView& view)
{
    // The type bits are tested before the cast, so a view context of another kind answers null
    // even if it has a current image.
    if (!frames::HasViewTypeBits(view.GetViewType(), frames::ViewType::Image))
        return nullptr;
    CViewContext* context = ViewContextOf(view);
    return context != nullptr ? context->GetCurrentImage() : nullptr;
}

SeriesRef SeriesOfImage(const utility::intrusive_ptr<odm::Image>& image)
{
    return image ? AsSeriesBase(image->GetSeries()) : nullptr;
}

SeriesDict_C::SeriesList OpenSeriesList()
{
    return OpenStudies().GetAllSeries(true);
}

}

bool CanShowSelectionInViewMode(std::uint32_t viewType, const odm::SeriesSubset& selection)
{
    // The cases below dereference the series without a further test, so the empty selection has to
    // leave here.
    if (!selection.series)
        return false;
    switch (frames::ToViewType(viewType)) {
    case frames::ViewType::Print:
    case frames::ViewType::Image:
    case frames::ViewType::ExportedImage:
        return true;
    case frames::ViewType::Reprojection:
        return ListedImageCount(selection.GetGeometricImageList()) >= 2;
    case frames::ViewType::ThreeD:
    case frames::ViewType::Section:
    case frames::ViewType::CurvedReformation:
    case frames::ViewType::CprTransversal:
        return CanBuildVolume(selection);
    // Needs no volume: one image with plane geometry is enough, provided the series' geometry is
    // consistent and it has a correlation. The fusion section below does need the volume.
    case frames::ViewType::FusionImage:
        return ListedImageCount(selection.GetGeometricImageList()) != 0 &&
               selection.series->GetGeometryStatus() == odm::SeriesBase_C::kGeometryConsistent &&
               HasCorrelation(selection.series);
    case frames::ViewType::FusionSection:
        return CanBuildVolume(selection) && HasCorrelation(selection.series);
    default:
        return false;
    }
}

odm::SeriesSubset BuildImageSelection(std::uint32_t viewType, const SeriesRef& series, const PositionKey& partial)
{
    if (!series)
        return {};
    const std::vector<std::int32_t> dimensions = series->GetSplittingDimensions();
    // Walks the dimensions in the series' order and answers the first position the view type
    // accepts. The key goes through to the series as a pointer; null asks for a position without
    // one to match.
    const auto firstAccepted = [&](const PositionKey* key) -> odm::SeriesSubset {
        for (const std::int32_t dimension : dimensions) {
            PositionKey position = series->GetDimensionPosition(dimension, key);
            // An empty position means this dimension offers nothing for the key, so the next one
            // is tried.
            if (position.empty())
                continue;
            odm::SeriesSubset candidate(series, std::move(position));
            if (CanShowSelectionInViewMode(viewType, candidate))
                return candidate;
        }
        return {};
    };
    // All dimensions are tried with the partial key before any is tried without it. With two
    // dimensions, a match in the second therefore wins over the first position of the first.
    if (!dimensions.empty()) {
        if (odm::SeriesSubset matching = firstAccepted(&partial); matching.series)
            return matching;
        if (odm::SeriesSubset first = firstAccepted(nullptr); first.series)
            return first;
    }
    odm::SeriesSubset whole(series);
    if (CanShowSelectionInViewMode(viewType, whole))
        return whole;
    return {};
}

bool CanShowSeriesInViewMode(std::uint32_t viewType, const odm::SeriesSubset& selection)
{
    if (!selection.series)
        return false;
    const SeriesRef& series = selection.series;
    // Stops at the first position that passes. The whole series is tested last, so a series
    // without splitting dimensions is judged by that test alone.
    for (const std::int32_t dimension : series->GetSplittingDimensions()) {
        std::vector<PositionKey> positions;
        series->GetDimensionPositions(dimension, positions, false);
        for (PositionKey& position : positions)
            if (CanShowSelectionInViewMode(viewType, odm::SeriesSubset(series, std::move(position))))
                return true;
    }
    return CanShowSelectionInViewMode(viewType, odm::SeriesSubset(series));
}

bool CanFuseWithSeries(const SeriesRef& other, const odm::SeriesSubset& selection)
{
    if (!other || !selection.series || other == selection.series)
        return false;
    // The section type stands for "has a usable volume" here; it asks for no registration, which
    // is why the pair is looked up separately.
    return CanShowSelectionInViewMode(frames::ToKind(frames::ViewType::Section), selection) &&
           FindsCorrelation(other, selection.series);
}

bool CanFuseSelections(const odm::SeriesSubset& first, const odm::SeriesSubset& second)
{
    if (!first.series || !second.series || first.series == second.series)
        return false;
    if (!CanShowSelectionInViewMode(frames::ToKind(frames::ViewType::Section), first) ||
        !CanShowSelectionInViewMode(frames::ToKind(frames::ViewType::Section), second))
        return false;
    if (!FindsCorrelation(second.series, first.series))
        return false;
    std::int32_t firstSamples = 0;
    std::int32_t secondSamples = 0;
    std::uint32_t firstBits = 0;
    std::uint32_t secondBits = 0;
    // A selection whose pixel layout cannot be read is refused, since there is nothing to compare.
    if (!GetPixelLayout(first, firstSamples, firstBits) || !GetPixelLayout(second, secondSamples, secondBits))
        return false;
    // The bits were rounded to whole bytes, so 12 and 16 allocated bits match, while 8 and 16 do
    // not.
    return firstSamples == secondSamples && firstBits == secondBits;
}

SeriesRef GetViewSeriesObject(CBaseView& view, bool source, bool askSegment)
{
    // A shown object that is not a SeriesBase_C falls through to the segment, just as a view
    // showing nothing does.
    if (CViewContext* context = ViewContextOf(view))
        if (SeriesRef series = AsSeriesBase(context->GetShownObject(source)))
            return series;
    if (askSegment)
        if (CSegment* segment = view.GetSegment())
            return segment->GetSeries();
    return nullptr;
}

SeriesRef GetViewSeriesObjectOrSlice(CBaseView& view, bool source, bool askSegment)
{
    if (SeriesRef series = GetViewSeriesObject(view, source, askSegment))
        return series;
    const odm::VirtualSlice slice = view.GetVirtualSlice();
    // An existing image settles the answer, even a null one; the placeholder is asked only when
    // the slice has no image.
    if (const utility::intrusive_ptr<odm::Image> image = slice.GetImage())
        return SeriesOfImage(image);
    if (const utility::intrusive_ptr<odm::VirtualImage_C> placeholder = slice.GetVirtualImage())
        return placeholder->GetSeries();
    return nullptr;
}

odm::SeriesSubset GetViewImageSelection(CBaseView& view, bool resolveMarked)
{
    CViewContext* context = ViewContextOf(view);
    SeriesRef shown = context != nullptr ? AsSeriesBase(context->GetShownObject(false)) : nullptr;
    if (resolveMarked && shown && shown->HasDerivedImages()) {
        // A series of derived images stands for the series (or stack) its first image was made
        // from.
        odm::SeriesSubset source;
        utility::intrusive_ptr<odm::Image> firstImage;
        utility::intrusive_ptr<odm::Image> sourceImage;
        // Only the selection is used; the two images are further outputs of the call. The result
        // is returned as it is, without falling back to the segment.
        shown->GetDerivationSource(source, firstImage, sourceImage);
        return source;
    }
    // A segment's selection is final even when it is empty; the shown series counts only for a
    // view without a segment.
    if (CSegment* segment = view.GetSegment())
        return segment->GetImageSelection();
    return odm::SeriesSubset(std::move(shown));
}

odm::SeriesSubset GetVolumeSelectionForView(std::uint32_t viewType, CBaseView* view)
{
    if (view == nullptr) {
        auto* frame = dynamic_cast<CGenericFrameWnd*>(AfxGetMainWnd());
        view = frame != nullptr ? views::BaseViewOf(frame->GetActiveView()) : nullptr;
    }
    if (view == nullptr)
        return {};

    odm::SeriesSubset selection = GetViewImageSelection(*view, true);
    const utility::intrusive_ptr<odm::Image> shownImage = ShownImageOf(*view);
    // The image's dimension position, copied under its lock.
    const PositionKey shownPosition = shownImage ? shownImage->GetDimensionIndexValues() : PositionKey{};

    // The embedded working area is asked unless the view shows an image and has no segment in a
    // linked pair. In that excepted case the shown image itself supplies the series below.
    if (!selection.series) {
        CSegment* segment = view->GetSegment();
        const bool freeSegment = segment == nullptr || !segment->IsLinkedPair();
        if (!(shownImage && freeSegment))
            if (CEmbeddedWorkingAreaWnd* area = CEmbeddedWorkingAreaWnd::GetEmbeddedWorkingAreaOfView(view))
                selection = area->GetImageSelection();
    }
    // Last source: the shown image's series, narrowed by the image's own position where the view
    // type accepts that.
    if (!selection.series && shownImage)
        selection = BuildImageSelection(viewType, SeriesOfImage(shownImage), shownPosition);
    if (!selection.series)
        return {};
    if (CanShowSelectionInViewMode(viewType, selection))
        return selection;

    // The type refused the selection's own key, so another is sought in the same series, starting
    // from the shown image's position. If none is found the key is empty, and the test below
    // decides on the series without one.
    const odm::SeriesSubset rebuilt = BuildImageSelection(viewType, selection.series, shownPosition);
    odm::SeriesSubset candidate(selection.series, rebuilt.key);
    if (CanShowSelectionInViewMode(viewType, candidate))
        return candidate;
    return {};
}

bool IsFusableWith(const SeriesRef& series, const SeriesRef& candidate)
{
    // The tests run from left to right, so a selection is built only for a candidate that has a
    // correlation with the series.
    return series && candidate && candidate != series && FindsCorrelation(series, candidate) &&
           BuildImageSelection(frames::ToKind(frames::ViewType::Section), candidate).series;
}

bool ListFusableSeries(const SeriesRef& series, SeriesRefList& out)
{
    out.clear();
    if (!series)
        return false;
    for (const SeriesRef& candidate : OpenSeriesList()) {
        if (IsFusableWith(series, candidate))
            out.push_back(candidate);
    }
    return !out.empty();
}

bool ListSeriesForViewType(std::uint32_t viewType, SeriesRefList& out)
{
    out.clear();
    for (const SeriesRef& candidate : OpenSeriesList()) {
        if (!candidate)
            continue;
        // A series still waiting for images is listed untested, whatever the view type, so being
        // listed does not mean that a view can show it yet.
        if (candidate->HasVirtualImages() || CanShowSeriesInViewMode(viewType, odm::SeriesSubset(candidate)))
            out.push_back(candidate);
    }
    return !out.empty();
}

namespace {

// A series correlated with `series` already: the rest of the partner test.
bool IsCorrelatedPartner(const SeriesRef& series, const odm::SeriesSubset& base, const SeriesRef& candidate)
{
    // CanFuseSelections looks the pair up again in the opposite order, so both orders must find a
    // correlation. An empty base or an empty built selection is refused there too.
    return candidate && candidate != series && FindsCorrelation(series, candidate) &&
           CanFuseSelections(base, BuildImageSelection(frames::ToKind(frames::ViewType::Section), candidate));
}

}

bool IsFusionPartnerOf(const SeriesRef& series, const SeriesRef& candidate)
{
    state::Registrations* registrations = FindRegistrations();
    if (!series || !candidate || registrations == nullptr)
        return false;
    const auto correlated = registrations->GetCorrelatedSeries(series.get());
    // Compares object addresses, as the list holds the series under their base type. An empty list
    // refuses every candidate.
    if (std::none_of(correlated.begin(), correlated.end(),
                     [&candidate](const auto& other) { return other.get() == candidate.get(); }))
        return false;
    return IsCorrelatedPartner(series, BuildImageSelection(frames::ToKind(frames::ViewType::Section), series),
                               candidate);
}

bool ListFusionPartners(const SeriesRef& series, SeriesRefList& out)
{
    out.clear();
    state::Registrations* registrations = FindRegistrations();
    if (!series || registrations == nullptr)
        return false;
    // Built once before the loop, as it depends only on the series and serves each candidate.
    const odm::SeriesSubset base = BuildImageSelection(frames::ToKind(frames::ViewType::Section), series);
    for (const utility::intrusive_ptr<odm::Series>& correlated : registrations->GetCorrelatedSeries(series.get())) {
        // A correlated series of another class becomes null here, and IsCorrelatedPartner turns
        // null away.
        const SeriesRef candidate = AsSeriesBase(correlated);
        if (IsCorrelatedPartner(series, base, candidate))
            out.push_back(candidate);
    }
    return !out.empty();
}

}
