// The planned loading of thumbnails: the ordered set of items whose thumbnails wait, fed to the
// on-demand loader one object at a time and one series of placeholders at a time.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "objectmodel/OnDemandLoader.h"
#include "studies/LoaderTestSetup.h"
#include "studies/OnDemandLoad.h"
#include "studies/OnDemandPriority.h"
#include "studies/Study_C.h"
#include "studies/ThumbnailStudyOrder.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/model/ThumbObject.h"
#include "ui/dialogs/animate/Animation.h"
#include "ui/dialogs/animate/Bitmap.h"

#include <atomic>
#include <memory>
#include <utility>

namespace {

using LocalStudies::OnDemandLoadStatus;
using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;

constexpr std::int32_t kLoadPriority = OnDemandLoad::PriorityLow;
// The on-demand status of an object or image still to be loaded, and of a loaded one.
constexpr std::int32_t kStillToLoad = 1;
constexpr std::int32_t kLoaded = 0;

bool ObjectStillToLoad(const ObjectPtr& object)
{
    return object != nullptr && static_cast<std::int32_t>(object->GetOnDemandLoadStatus()) == kStillToLoad;
}

// A loaded image whose object writes its stored thumbnails only after an on-demand load.
bool NeedsStoredThumbnails(odm::Image& image)
{
    if (image.GetOnDemandLoadStatus() != kLoaded)
        return false;
    const ObjectPtr object = image.GetDicomObject();
    return object != nullptr && object->HasDeferredThumbnails();
}

// Set by a completion once it holds the planning lock: a loader that completes inside the call
// that started the load has nothing left for the handle to stand for.
using CompletionMark = std::shared_ptr<std::atomic<bool>>;

// The examined flag does not take part in the order, so it may change inside the set.
void MarkExamined(const CThumbnailPaletteWnd::PlannedTask& key)
{
    const_cast<CThumbnailPaletteWnd::PlannedTask&>(key).m_objectsExamined = true;
}

// Holds m_planLock; when the outermost hold on this thread ends, the images the completions
// left for the writer are queued, outside the lock.
class PlanLockHold {
public:
    explicit PlanLockHold(CThumbnailPaletteWnd& palette) : m_palette(palette), m_lock(palette.m_planLock)
    {
        ++m_palette.m_planDepth;
    }
    ~PlanLockHold() { Release(); }
    PlanLockHold(const PlanLockHold&) = delete;
    PlanLockHold& operator=(const PlanLockHold&) = delete;

    void Release()
    {
        if (!m_lock.owns_lock())
            return;
        std::vector<CThumbnailPaletteWnd::ImagePtr> writes;
        if (--m_palette.m_planDepth == 0)
            writes.swap(m_palette.m_writesAfterPlanLock);
        m_lock.unlock();
        for (const CThumbnailPaletteWnd::ImagePtr& image : writes)
            m_palette.QueueThumbnailWrite(image);
    }

private:
    CThumbnailPaletteWnd& m_palette;
    std::unique_lock<std::recursive_mutex> m_lock;
};

// Under the lock, a completion on another thread waits until the dispatch that started its load
// has stored the load's handle: a cancel then finds the handle and waits for the completion, so
// the palette never goes while a completion still runs in it.
void MarkCompleted(CThumbnailPaletteWnd& palette, const CompletionMark& done)
{
    PlanLockHold hold(palette);
    *done = true;
}
}

bool operator<(const CThumbnailPaletteWnd::PlannedTask& a, const CThumbnailPaletteWnd::PlannedTask& b)
{
    const std::less<const void*> byAddress;
    if (a.m_block == nullptr || b.m_block == nullptr)
        return byAddress(a.m_block, b.m_block);
    const utility::intrusive_ptr<Study_C>& studyA = a.m_block->m_study;
    const utility::intrusive_ptr<Study_C>& studyB = b.m_block->m_study;
    if (studyA != studyB)
        return ThumbnailStudyOrder::Less(studyA, studyB);
    if (a.m_grid == b.m_grid)
        return a.m_index < b.m_index;
    if (a.m_grid == nullptr || b.m_grid == nullptr || a.m_grid->GetGridInfo() == nullptr ||
        b.m_grid->GetGridInfo() == nullptr)
        return byAddress(a.m_grid.get(), b.m_grid.get());
    const CThumbGridInfo& recordA = *a.m_grid->GetGridInfo();
    const CThumbGridInfo& recordB = *b.m_grid->GetGridInfo();
    if (CThumbGridInfo::Less(recordA, recordB))
        return true;
    if (CThumbGridInfo::Less(recordB, recordA))
        return false;
    // Two grids of records that sort alike are still two grids: each keeps its own keys.
    return byAddress(a.m_grid.get(), b.m_grid.get());
}

CThumbnailPaletteWnd::CurrentObjectTask& CThumbnailPaletteWnd::CurrentObjectTask::operator=(
    CurrentObjectTask&& other) noexcept
{
    if (this == &other)
        return *this;
    PlannedTask::operator=(other);
    m_request = other.m_request;
    m_objects = std::move(other.m_objects);
    m_image = std::move(other.m_image);
    return *this;
}

void CThumbnailPaletteWnd::PlanTask(CThmbStudyInfo* block, const utility::intrusive_ptr<CThumbGrid>& grid, int index)
{
    {
        PlanLockHold hold(*this);
        PlannedTask key;
        key.m_block = block;
        key.m_grid = grid;
        key.m_index = index;
        m_plannedTasks.insert(key);
    }
    if (m_frameAnimation != nullptr && m_waiting != nullptr)
        m_frameAnimation->AddClient(m_waiting);
    DispatchPlannedTasks();
}

void CThumbnailPaletteWnd::DispatchPlannedTasks()
{
    {
        PlanLockHold hold(*this);
        if (m_plannedTasks.empty()) {
            // The animation belongs to the interface thread; a dispatch on a loader thread leaves
            // it to the palette's paint, which lets it go once no work is pending.
            if (m_frameAnimation != nullptr && m_waiting != nullptr && std::this_thread::get_id() == m_interfaceThread)
                m_frameAnimation->RemoveClient(*m_waiting);
            return;
        }

        // Object phase: one object load at a time.
        if (m_currentObjectTask.m_request.IsEmpty()) {
            // The image's own object is loaded after its states: the current item is done only
            // once nothing of it is left.
            if (m_currentObjectTask.m_objects.empty() && m_currentObjectTask.m_image == nullptr) {
                m_plannedTasks.erase(m_currentObjectTask);
                m_currentObjectTask = CurrentObjectTask();
                for (const PlannedTask& key : m_plannedTasks) {
                    const ThumbLoadTarget target =
                        key.m_grid != nullptr ? key.m_grid->GetItemLoadTarget(key.m_index) : ThumbLoadTarget();
                    if (target.virtualImage != nullptr)
                        continue;
                    if (target.image != nullptr && target.loadStatus == 1) {
                        if (!key.m_objectsExamined) {
                            if (const utility::intrusive_ptr<Study_C> study = Study_C::OfImage(target.image.get())) {
                                for (const ObjectPtr& state :
                                     study->GetPresentationStates().GetStatesForImage(target.image)) {
                                    if (ObjectStillToLoad(state))
                                        m_currentObjectTask.m_objects.push_back(state);
                                }
                            }
                            if (target.image->GetOnDemandLoadStatus() == kStillToLoad)
                                m_currentObjectTask.m_image = target.image;
                        } else if (NeedsStoredThumbnails(*target.image)) {
                            // The item waits for its stored thumbnail, which only the writer makes.
                            m_writesAfterPlanLock.push_back(target.image);
                        }
                    } else if (!key.m_objectsExamined && target.type == ThumbObjectType::Waveform &&
                               target.loadStatus == 1 && ObjectStillToLoad(target.object)) {
                        m_currentObjectTask.m_objects.push_back(target.object);
                    }
                    if (!m_currentObjectTask.m_objects.empty() || m_currentObjectTask.m_image != nullptr) {
                        static_cast<PlannedTask&>(m_currentObjectTask) = key;
                        break;
                    }
                    MarkExamined(key);
                }
            }

            bool started = false;
            while (!started && !m_currentObjectTask.m_objects.empty()) {
                const ObjectPtr object = std::move(m_currentObjectTask.m_objects.back());
                m_currentObjectTask.m_objects.pop_back();
                if (!ObjectStillToLoad(object))
                    continue;
                const CompletionMark done = std::make_shared<std::atomic<bool>>(false);
                OnDemandLoad::RequestHandle request = OnDemandLoad::LoadObject(
                    object,
                    [this, done] {
                        MarkCompleted(*this, done);
                        OnObjectLoaded();
                    },
                    kLoadPriority);
                if (!*done)
                    m_currentObjectTask.m_request = std::move(request);
                started = true;
            }
            if (!started) {
                if (m_currentObjectTask.m_image != nullptr) {
                    const CompletionMark done = std::make_shared<std::atomic<bool>>(false);
                    OnDemandLoad::RequestHandle request = OnDemandLoad::LoadObjectOfImage(
                        m_currentObjectTask.m_image,
                        [this, done] {
                            MarkCompleted(*this, done);
                            OnImageObjectLoaded();
                        },
                        kLoadPriority);
                    if (!*done)
                        m_currentObjectTask.m_request = std::move(request);
                } else if (!m_plannedTasks.empty() && m_plannedTasks.erase(m_currentObjectTask) != 0) {
                    m_currentObjectTask = CurrentObjectTask();
                }
            }
        }

        // Image phase: the placeholders of one series at a time.
        if (m_imageTasks.empty() && !(OnDemandLoad::TestSetupActive() && OnDemandLoad::AreThumbsDisabled())) {
            const auto placeholderOf = [](const PlannedTask& key) {
                return key.m_grid != nullptr ? key.m_grid->GetItem(key.m_index).GetVirtualImage() : nullptr;
            };
            auto first = m_plannedTasks.begin();
            utility::intrusive_ptr<odm::SeriesBase_C> series;
            for (; first != m_plannedTasks.end(); ++first) {
                const utility::intrusive_ptr<odm::VirtualImage_C> placeholder = placeholderOf(*first);
                if (placeholder != nullptr && !first->m_objectsExamined && placeholder->IsPending()) {
                    series = placeholder->GetSeries();
                    break;
                }
            }
            // Chosen before any request: a loader that completes inside a request re-enters this
            // dispatch, which may change the set.
            std::vector<std::pair<PlannedTask, utility::intrusive_ptr<odm::VirtualImage_C>>> requests;
            for (auto key = first; key != m_plannedTasks.end(); ++key) {
                utility::intrusive_ptr<odm::VirtualImage_C> placeholder = placeholderOf(*key);
                if (placeholder == nullptr || placeholder->GetSeries() != series)
                    continue;
                if (series == nullptr || !placeholder->IsPending())
                    MarkExamined(*key);
                else
                    requests.emplace_back(*key, std::move(placeholder));
            }
            for (auto& [key, placeholder] : requests) {
                if (!m_plannedTasks.contains(key))
                    continue;
                const CompletionMark done = std::make_shared<std::atomic<bool>>(false);
                OnDemandLoad::Image::detail::Task task = OnDemandLoad::LoadImageOfOwner(
                    placeholder,
                    [this, done, key = key] {
                        MarkCompleted(*this, done);
                        OnImageTaskDone(key);
                    },
                    kLoadPriority);
                if (!*done)
                    m_imageTasks[key] = std::move(task);
            }
        }
    }
}

void CThumbnailPaletteWnd::OnImageTaskDone(const PlannedTask& key)
{
    {
        PlanLockHold hold(*this);
        m_imageTasks.erase(key);
    }
    DispatchPlannedTasks();
}

void CThumbnailPaletteWnd::OnObjectLoaded()
{
    {
        PlanLockHold hold(*this);
        m_currentObjectTask.m_request.Clear();
    }
    DispatchPlannedTasks();
}

void CThumbnailPaletteWnd::OnImageObjectLoaded()
{
    ImagePtr image;
    {
        PlanLockHold hold(*this);
        image = std::move(m_currentObjectTask.m_image);
        m_currentObjectTask.m_image = nullptr;
        m_currentObjectTask.m_request.Clear();
        if (image != nullptr && NeedsStoredThumbnails(*image))
            m_writesAfterPlanLock.push_back(image);
    }
    DispatchPlannedTasks();
}

void CThumbnailPaletteWnd::UnplanTasks(const PlannedTaskTest& selects)
{
    std::vector<OnDemandLoad::Image::detail::Task> imageTasks;
    std::vector<ImagePtr> images;
    OnDemandLoad::RequestHandle request;
    {
        PlanLockHold hold(*this);
        for (auto key = m_plannedTasks.begin(); key != m_plannedTasks.end();) {
            if (!selects(*key)) {
                ++key;
                continue;
            }
            if (const auto running = m_imageTasks.find(*key); running != m_imageTasks.end()) {
                imageTasks.push_back(std::move(running->second));
                m_imageTasks.erase(running);
            }
            if (key->m_grid != nullptr) {
                if (ImagePtr image = key->m_grid->GetItem(key->m_index).GetImage())
                    images.push_back(std::move(image));
            }
            key = m_plannedTasks.erase(key);
        }
        if (!m_plannedTasks.contains(m_currentObjectTask)) {
            request = std::move(m_currentObjectTask.m_request);
            m_currentObjectTask = CurrentObjectTask();
        }
    }
    // The cancellations wait for completions that take the planning lock.
    OnDemandLoad::WaitForImages(imageTasks);
    OnDemandLoad::CancelObjectRequest(std::move(request));
    for (const ImagePtr& image : images)
        CancelThumbnailWrite(image);
}

void CThumbnailPaletteWnd::UnplanGrid(const utility::intrusive_ptr<CThumbGrid>& grid)
{
    UnplanTasks([&grid](const PlannedTask& key) { return key.m_grid == grid; });
}

void CThumbnailPaletteWnd::UnplanGridExcept(const utility::intrusive_ptr<CThumbGrid>& grid,
                                            const std::set<std::uint32_t>& keep)
{
    UnplanTasks([&](const PlannedTask& key) {
        return key.m_grid == grid && !keep.contains(static_cast<std::uint32_t>(key.m_index));
    });
}

void CThumbnailPaletteWnd::UnplanGridOutside(const utility::intrusive_ptr<CThumbGrid>& grid, int low, int high)
{
    // -1, "no item", compares as the largest index: a low of -1 takes every task of the grid.
    const auto lowest = static_cast<std::uint32_t>(low);
    const auto highest = static_cast<std::uint32_t>(high);
    UnplanTasks([&](const PlannedTask& key) {
        const auto index = static_cast<std::uint32_t>(key.m_index);
        return key.m_grid == grid && (index >= highest || index <= lowest);
    });
}

void CThumbnailPaletteWnd::UnplanBlock(CThmbStudyInfo* block)
{
    if (block != nullptr)
        block->StopGridAnimations();
    UnplanTasks([block](const PlannedTask& key) { return key.m_block == block; });
}

void CThumbnailPaletteWnd::CancelAllPlannedLoading()
{
    OnDemandLoad::RequestHandle request;
    std::map<PlannedTask, OnDemandLoad::Image::detail::Task> running;
    {
        PlanLockHold hold(*this);
        m_plannedTasks.clear();
        request = std::move(m_currentObjectTask.m_request);
        m_currentObjectTask = CurrentObjectTask();
        running.swap(m_imageTasks);
    }
    // The frame's animation outlives the palette: left registered, it would call the waiting
    // animation's redraw of a palette that is gone.
    if (m_frameAnimation != nullptr && m_waiting != nullptr && std::this_thread::get_id() == m_interfaceThread)
        m_frameAnimation->RemoveClient(*m_waiting);
    OnDemandLoad::CancelObjectRequest(std::move(request));
    std::vector<OnDemandLoad::Image::detail::Task> imageTasks;
    for (auto& entry : running)
        imageTasks.push_back(std::move(entry.second));
    OnDemandLoad::WaitForImages(imageTasks);
}

void CThumbnailPaletteWnd::StopPlannedLoading()
{
    CancelAllPlannedLoading();
    {
        std::lock_guard guard(m_writerMutex);
        m_writerQueue.clear();
        m_writerIndex.clear();
    }
    for (CThmbStudyInfo* block : m_blocks)
        block->StopGridAnimations();
}
