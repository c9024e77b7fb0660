/*
 * Works out which stored objects an image view needs, groups them into elements and has them
 * requested one after another. Update refills the elements that are empty or stale, by separate
 * rules for a still image and for cine, then starts loading if nothing runs; UpdateCine only adds
 * images. Behind that, Prefetch walks the rest of the shown series, its completion asking for the
 * next object. The fusion variant puts two volume lists after the image view's elements. Nested
 * calls take m_lock again on the same thread, so it has to be recursive; where both locks are
 * held, m_prefetchLock is taken second.
 */
#include "studies/ImageViewLoadQueue.h"

#include "imagedata/DICOM.h"
#include "objectmodel/ImageList_C.h"
#include "settings/ModalitySettings.h"
#include "studies/OnDemandLoaderCore.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudyContainers.h"

#include <algorithm>

namespace OnDemandLoad::Queue {
namespace {

using Images = ImageView::Images;

// An image without a frame source counts as single-frame, so cine over it gathers the whole loop.
bool IsMultiFrame(const ImagePtr& image)
{
    const utility::intrusive_ptr<ImageData::DICOM> source = image->GetFrameSource();
    return source != nullptr && source->IsMultiFrame();
}

std::vector<ObjectPtr> ResolvedSources(const std::set<std::string>& uids)
{
    std::vector<ObjectPtr> objects;
    for (const std::string& uid : uids) {
        // UIDs that resolve to nothing are dropped, so a result shorter than the set, even an
        // empty one, is normal.
        if (ObjectPtr object = ResolveAnnotationSource(uid); object != nullptr)
            objects.push_back(std::move(object));
    }
    return objects;
}

}

ObjectPtr ResolveAnnotationSource(const std::string& uid)
{
    const utility::intrusive_ptr<IReport> report = OpenStudies().FindReport(uid);
    if (report == nullptr)
        return nullptr;
    ObjectPtr object = report->GetDicomObject();
    // A loaded object gives null just like a missing one, so callers collect only objects that are
    // not loaded yet.
    if (object == nullptr || object->GetOnDemandLoadStatus() == LocalStudies::OnDemandLoadStatus::Loaded)
        return nullptr;
    return object;
}

// ------------------------------------------------------------------ ForImageView

ForImageView::ForImageView(ImageView& view, LoaderAccess loader) : WithElements(std::move(loader)), m_view(view)
{
    // The order is the order of requests: the shown image first, the cine loop last. The pointers
    // refer to members of this object, so an element added to the class must also be listed here
    // to be loaded.
    m_elements = {&m_slice, &m_rangeLists, &m_entryImages, &m_presentationStates, &m_annotationSources, &m_cineImages};
}

// Completions such as Prefetch's capture `this`, so loading is stopped while the members they use
// still exist.
ForImageView::~ForImageView() { StopLoading(); }

// A range is needed only while the modality's grey scale setting is "%" and the series has no
// value range yet for this position. Once the range is known the answer turns false, and the next
// refill leaves the list out.
bool ForImageView::NeedsRangeList(const detail::SeriesPtr& series, const odm::SeriesBase_C::PositionKey& key,
                                  bool viewTests)
{
    if (series == nullptr || Settings::GetModalityAdjustGrayScale(series->GetModality()) != "%")
        return false;
    if (viewTests && (m_view.HasValueRangeOverride() || m_view.CompanionHasRangeSource()))
        return false;
    return !series->GetPositionValueRange(key).has_value();
}

void ForImageView::Update(bool force)
{
    const ImagePtr current = m_view.GetCurrentImage();
    if (current == nullptr) {
        // Reset is called before m_lock is taken, because it waits for a completion that may
        // itself need the lock.
        Reset();
        return;
    }
    std::lock_guard guard(m_lock);
    BeginUpdate(force);
    // A valid slice is kept along with its state; one whose image has a linked image is set again
    // on each update.
    if (m_slice.Get() == nullptr || !m_slice.IsValid() || m_slice.Get()->HasLinkedImage())
        m_slice.Set(current);
    if (!m_view.IsCinePlaying())
        UpdateStill(current);
    else
        UpdatePlaying(current);
    StartIfIdle();
    if (m_view.PrefetchesSeriesOf(current)) {
        bool idle = false;
        {
            // The inner scope gives m_prefetchLock back before Prefetch takes it. A handle in the
            // slot means a chain is already running and continues through its own completions, so
            // a second one is not started.
            std::lock_guard prefetchGuard(m_prefetchLock);
            idle = m_prefetch.task == nullptr;
        }
        if (idle)
            Prefetch();
    }
}

void ForImageView::UpdateStill(const ImagePtr& current)
{
    // Coming back from cine, the loop's images are dropped so that they no longer count towards
    // status and progress.
    if (m_cineImages.IsCounted())
        m_cineImages.Clear();
    if (!m_entryImages.IsCounted() || !m_entryImages.IsValid()) {
        if (m_view.IsImageEntryModeOn())
            m_entryImages.SetImages(m_view.GetImageEntryOfView());
        else
            m_entryImages.Clear();
    }
    if (m_rangeLists.IsEmpty() || !m_rangeLists.IsValid()) {
        odm::SeriesSubset selection = m_view.GetViewImageSelection();
        // Without a selection of its own the view falls back to the series of the current image,
        // and an empty key to the default position of the series, so at most one list is added
        // here.
        if (selection.series == nullptr)
            selection = odm::SeriesSubset(detail::SeriesOf(current));
        if (selection.series != nullptr && selection.key.empty())
            selection.key = selection.series->GetDefaultPosition();
        m_rangeLists.Clear();
        if (NeedsRangeList(selection.series, selection.key, true))
            m_rangeLists.Add(selection.GetImageList());
    }
    if (!m_presentationStates.IsCounted() || !m_presentationStates.IsValid())
        m_presentationStates.Assign(m_view.GetPresentationStates(current));
    if (!m_annotationSources.IsCounted() || !m_annotationSources.IsValid())
        m_annotationSources.SetFromKeys(m_view.GetAnnotationSourceUIDs(current), ResolveAnnotationSource);
}

void ForImageView::UpdatePlaying(const ImagePtr& current)
{
    if (m_entryImages.IsCounted())
        m_entryImages.Clear();
    // Staleness is read once, before anything is refilled, because the multi-frame branch and the
    // loop branch both decide by it.
    const bool rangesStale = m_rangeLists.IsEmpty() || !m_rangeLists.IsValid();
    const bool statesStale = !m_presentationStates.IsCounted() || !m_presentationStates.IsValid();
    const bool sourcesStale = !m_annotationSources.IsCounted() || !m_annotationSources.IsValid();
    if (IsMultiFrame(current)) {
        // The loop runs inside one object: nothing beyond it is needed.
        if (rangesStale)
            m_rangeLists.Clear();
        if (statesStale)
            m_presentationStates.Assign({});
        if (sourcesStale)
            m_annotationSources.Assign({});
        m_cineImages.Clear();
        return;
    }

    const bool cineStale = !m_cineImages.IsCounted() || !m_cineImages.IsValid();
    Images images;
    // The entries are copied out because the ranges, states and sources below still need them
    // after the visit has ended. They are gathered even when the cine list itself is fresh.
    const bool inSegment = m_view.VisitImageSet([&](Images& entries) {
        if (cineStale)
            m_cineImages.SetImageEntries(entries);
        images = entries;
    });
    // Outside an image-set segment the loop is the whole series of the current image. Without a
    // series, `images` stays empty and the stale lists are filled with nothing.
    if (!inSegment) {
        if (const detail::SeriesPtr series = detail::SeriesOf(current); series != nullptr) {
            const utility::intrusive_ptr<odm::ImageList_C> list = series->GetImageList();
            images.assign(list->begin(), list->end());
        }
        if (cineStale)
            m_cineImages.SetImages(images);
    }

    if (rangesStale) {
        m_rangeLists.Clear();
        std::vector<detail::SeriesPtr> met;
        for (const ImagePtr& image : images) {
            const detail::SeriesPtr series = detail::SeriesOf(image);
            if (series == nullptr || std::find(met.begin(), met.end(), series) != met.end())
                continue;
            // The series is noted before the range test, so one that needs no range is not tested
            // again. Images of series A, A, B lead to two tests and at most two lists.
            met.push_back(series);
            const odm::SeriesBase_C::PositionKey key = series->GetDefaultPosition();
            if (NeedsRangeList(series, key, false))
                m_rangeLists.Add(odm::SeriesSubset(series, key).GetImageList());
        }
    }
    if (statesStale) {
        std::vector<ObjectPtr> states;
        for (const ImagePtr& image : images) {
            if (image == nullptr)
                continue;
            const std::vector<ObjectPtr> ofImage = m_view.GetPresentationStates(image);
            states.insert(states.end(), ofImage.begin(), ofImage.end());
        }
        m_presentationStates.Assign(std::move(states));
    }
    if (sourcesStale) {
        std::vector<ObjectPtr> sources;
        for (const ImagePtr& image : images) {
            if (image == nullptr)
                continue;
            const std::vector<ObjectPtr> ofImage = ResolvedSources(m_view.GetAnnotationSourceUIDs(image));
            sources.insert(sources.end(), ofImage.begin(), ofImage.end());
        }
        m_annotationSources.Assign(std::move(sources));
    }
}

// Adds images that joined the loop or the entry since the last Update. The cine list is extended
// only after Update has filled it and while it is valid; a stale one is left for Update to
// rebuild.
void ForImageView::UpdateCine()
{
    std::lock_guard guard(m_lock);
    const ImagePtr current = m_view.GetCurrentImage();
    if (current != nullptr && m_view.IsCinePlaying() && m_cineImages.IsCounted() && m_cineImages.IsValid()) {
        const bool inSegment = m_view.VisitImageSet([this](Images& entries) { m_cineImages.AddImageEntries(entries); });
        if (!inSegment) {
            if (const detail::SeriesPtr series = detail::SeriesOf(current); series != nullptr) {
                const utility::intrusive_ptr<odm::ImageList_C> list = series->GetImageList();
                m_cineImages.AddImages(Images(list->begin(), list->end()));
            }
        }
    } else if (m_view.IsImageEntryModeOn()) {
        m_entryImages.AddImages(m_view.GetImageEntryOfView());
    }
}

void ForImageView::Prefetch()
{
    std::lock_guard guard(m_lock);
    // A completion that arrives after loading was stopped ends the chain here.
    if (IsStopped())
        return;
    const ImagePtr shown = m_slice.Get();
    ImagePtr next;
    if (const detail::SeriesPtr series = detail::SeriesOf(shown); series != nullptr) {
        const utility::intrusive_ptr<odm::ImageList_C> list = series->GetImageList();
        const auto found = std::find_if(list->begin(), list->end(), [&](const ImagePtr& image) {
            return image != nullptr && image != shown && image->GetOnDemandLoadStatus() == 1;
        });
        if (found != list->end())
            next = *found;
    }
    // With nothing left the slot empties, so that a later Update may start again.
    RequestHandle handle;
    if (next != nullptr) {
        // The priority is chosen anew for each object, so a change of the selected view takes
        // effect with the next request.
        const std::int32_t priority = m_view.IsSelectedViewOfPane() ? PriorityCurrentIdle : PriorityDisplayedIdle;
        handle = detail::LoadObjectOfImage(m_loader(), next, [this] { Prefetch(); }, priority);
    }
    // m_lock is held from the request until its handle is stored. A completion on another thread
    // therefore waits, and its newer handle cannot be overwritten by this older one.
    std::lock_guard prefetchGuard(m_prefetchLock);
    m_prefetch = std::move(handle);
}

Status ForImageView::GetStatus(bool forView)
{
    std::lock_guard guard(m_lock);
    if (m_view.ShowsNothing())
        return Status::Void;
    // While the loop runs, only the shown image decides the status, so loop images still on their
    // way do not make the view look unloaded. GetProgress has no such exception and counts them.
    if (m_view.IsCinePlaying() && m_view.IsCineRunning())
        return m_slice.GetStatus(forView ? detail::ToViewStatus : detail::ToLoadStatus);
    return WithElements::GetStatus(forView);
}

Progress ForImageView::GetProgress()
{
    std::lock_guard guard(m_lock);
    if (m_view.ShowsNothing())
        return {0, 0};
    return WithElements::GetProgress();
}

// ------------------------------------------------------------------ ForFusionImageView

ForFusionImageView::ForFusionImageView(FusionImageView& view, LoaderAccess loader)
    : ForImageView(view, std::move(loader)), m_fusionView(view)
{
}

// Stops again at this level because LoadNext is overridden here and reads the fused lists, which
// are destroyed before the base destructor runs.
ForFusionImageView::~ForFusionImageView() { StopLoading(); }

void ForFusionImageView::Update(bool force)
{
    {
        std::lock_guard guard(m_lock);
        BeginUpdate(force);
        const FusionSeriesSelection settings = m_fusionView.GetFusionSettings();
        // The volume lists are refreshed before the base update, so they are current when that
        // starts loading.
        detail::RefreshVolumeList(m_fusedList, m_fusedSeries, settings.fused);
        detail::RefreshVolumeList(m_thirdList, m_thirdSeries, settings.third);
    }
    // Without the lock: without a current image the image part resets, which waits for a
    // completion that needs the lock.
    ForImageView::Update(force);
}

// Empties the fusion lists first, so a completion that comes in during the wait finds nothing
// there to request. The lock is released before the base reset, which does the waiting.
void ForFusionImageView::Reset()
{
    {
        std::lock_guard guard(m_lock);
        m_fusedSeries = nullptr;
        m_thirdSeries = nullptr;
        m_fusedList.Clear();
        m_thirdList.Clear();
    }
    WithElements::Reset();
}

// The order of the tests matters: a failed volume is reported even when the view shows nothing or
// cine runs, and a pending request gives NotLoaded before the parts are combined.
Status ForFusionImageView::GetStatus(bool forView)
{
    std::lock_guard guard(m_lock);
    const detail::StatusMap map = forView ? detail::ToViewStatus : detail::ToLoadStatus;
    if (detail::HasFailedObjects(m_fusedSeries) || detail::HasFailedObjects(m_thirdSeries))
        return Status::Failed;
    const Status fused = m_fusedList.GetStatus(map);
    const Status third = m_thirdList.GetStatus(map);
    if (fused == Status::Failed || third == Status::Failed)
        return Status::Failed;
    if (m_fusionView.FusionShowsNothing())
        return Status::Void;
    if (m_view.IsCinePlaying() && m_view.IsCineRunning())
        return m_slice.GetStatus(map);
    if (m_current.IsBusy() || (forView && m_requested))
        return Status::NotLoaded;
    return detail::Combine(detail::Combine(fused, third), ForImageView::GetStatus(forView));
}

Progress ForFusionImageView::GetProgress()
{
    std::lock_guard guard(m_lock);
    if (m_fusionView.FusionShowsNothing())
        return {0, 0};
    return detail::Sum(detail::Sum(ForImageView::GetProgress(), m_fusedList.GetProgress()), m_thirdList.GetProgress());
}

// Makes at most one request per call: the image view's elements come first, then the fused list,
// then the third. A failed volume ends loading for the image elements too, since the fusion cannot
// be completed.
void ForFusionImageView::LoadNext()
{
    std::lock_guard guard(m_lock);
    if (IsStopped())
        return;
    if (m_fusedList.GetStatus(detail::ToLoadStatus) == Status::Failed ||
        m_thirdList.GetStatus(detail::ToLoadStatus) == Status::Failed) {
        m_current = {};
        return;
    }
    for (Elements::Element* element : m_elements) {
        if (RequestFrom(*element))
            return;
    }
    if (RequestFrom(m_fusedList) || RequestFrom(m_thirdList))
        return;
    m_current = {};
}

}
