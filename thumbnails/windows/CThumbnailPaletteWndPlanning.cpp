// The planned loading of thumbnails: the ordered set of items whose thumbnails wait, fed to the
// on-demand loader one object at a time and one series of placeholders at a time.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "objectmodel/OnDemandLoader.h"
#include "platform/window/MessageFunctions.h"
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

#include <algorithm>
#include <atomic>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using LocalStudies::OnDemandLoadStatus;
using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;
using GridPtr = utility::intrusive_ptr<CThumbGrid>;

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
// that started the load has nothing left for the handle to stand for. A completion on another
// thread waits for the lock until the dispatch that started its load has stored the handle, so
// a cancel finds the handle and waits for the completion. Once a completion on another thread
// has left the lock it touches the palette no more: the palette never goes while a completion
// still runs in it.
using CompletionMark = std::shared_ptr<std::atomic<bool>>;

// The examined flag does not take part in the order, so it may change inside the set.
void MarkExamined(const CThumbnailPaletteWnd::PlannedTask& key)
{
    const_cast<CThumbnailPaletteWnd::PlannedTask&>(key).m_objectsExamined = true;
}

bool OnInterfaceThread(const CThumbnailPaletteWnd& palette)
{
    return std::this_thread::get_id() == palette.m_interfaceThread;
}

// Holds m_planLock; when the outermost hold of the interface thread ends, the images left for the
// writer are queued, outside the lock. A completion on another thread leaves them for the dispatch
// it posts: after its unlock nothing stands between it and a cancel that frees the palette.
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
        if (--m_palette.m_planDepth == 0 && OnInterfaceThread(m_palette))
            writes.swap(m_palette.m_writesAfterPlanLock);
        m_lock.unlock();
        for (const CThumbnailPaletteWnd::ImagePtr& image : writes)
            m_palette.QueueThumbnailWrite(image);
    }

private:
    CThumbnailPaletteWnd& m_palette;
    std::unique_lock<std::recursive_mutex> m_lock;
};

// Whether the grid `a` of a place shows before the grid `b` by the live study and grid orders
// (which read settings): used only to rank a grid among the grids already planned.
bool ShowsBefore(const CThumbnailPaletteWnd::GridPlace& a, const CThumbGrid* gridA,
                 const CThumbnailPaletteWnd::GridPlace& b, const CThumbGrid* gridB)
{
    if (a.study != b.study)
        return ThumbnailStudyOrder::Less(a.study, b.study);
    if (a.record == nullptr || b.record == nullptr)
        return std::less<const void*>()(gridA, gridB);
    return CThumbGridInfo::Less(*a.record, *b.record);
}

using GridId = std::pair<const CThmbStudyInfo*, const CThumbGrid*>;

// The ranks of the nearest planned grids that show before and after the grid of `place` (which
// is one of m_gridPlaces); 0 and the largest rank where there is none.
std::pair<std::uint64_t, std::uint64_t> NeighbourRanks(const CThumbnailPaletteWnd& palette,
                                                       const CThumbnailPaletteWnd::GridPlace& place,
                                                       const GridId& placeId)
{
    std::uint64_t low = 0;
    std::uint64_t high = std::numeric_limits<std::uint64_t>::max();
    for (const auto& [id, other] : palette.m_gridPlaces) {
        if (&other == &place || id.first == nullptr || placeId.first == nullptr)
            continue;
        if (ShowsBefore(other, id.second, place, placeId.second))
            low = std::max(low, other.rank);
        else if (ShowsBefore(place, placeId.second, other, id.second))
            high = std::min(high, other.rank);
    }
    return {low, high};
}

// Spreads the ranks of the planned grids but `skipped` evenly over the whole range, in the
// order the keys have now, and gives the keys of both task containers and the current object
// task their grid's new rank. Keys whose grid has no place any more keep their rank. Under
// m_planLock on the interface thread.
void RenumberGridPlaces(CThumbnailPaletteWnd& palette, const CThumbnailPaletteWnd::GridPlace& skipped)
{
    struct Ranked {
        bool inBlock;
        std::uint64_t rank;
        std::uintptr_t block;
        std::uintptr_t grid;
        CThumbnailPaletteWnd::GridPlace* place;
    };
    std::vector<Ranked> order;
    order.reserve(palette.m_gridPlaces.size());
    for (auto& [id, place] : palette.m_gridPlaces) {
        if (&place != &skipped)
            order.push_back({id.first != nullptr, place.rank, reinterpret_cast<std::uintptr_t>(id.first),
                             reinterpret_cast<std::uintptr_t>(id.second), &place});
    }
    std::sort(order.begin(), order.end(), [](const Ranked& a, const Ranked& b) {
        return std::tie(a.inBlock, a.rank, a.block, a.grid) < std::tie(b.inBlock, b.rank, b.block, b.grid);
    });
    const std::uint64_t step = std::numeric_limits<std::uint64_t>::max() / (order.size() + 1);
    for (std::size_t at = 0; at < order.size(); ++at)
        order[at].place->rank = step * (at + 1);

    const auto rerank = [&palette](CThumbnailPaletteWnd::PlannedTask& key) {
        const auto found = palette.m_gridPlaces.find({key.m_block, key.m_grid.get()});
        if (found != palette.m_gridPlaces.end())
            key.m_rank = found->second.rank;
    };
    // The nodes move between the containers without copying a key or letting a grid go.
    std::set<CThumbnailPaletteWnd::PlannedTask, std::less<>> planned;
    while (!palette.m_plannedTasks.empty()) {
        auto node = palette.m_plannedTasks.extract(palette.m_plannedTasks.begin());
        rerank(node.value());
        planned.insert(std::move(node));
    }
    palette.m_plannedTasks.swap(planned);
    std::map<CThumbnailPaletteWnd::PlannedTask, OnDemandLoad::Image::detail::Task, std::less<>> running;
    while (!palette.m_imageTasks.empty()) {
        auto node = palette.m_imageTasks.extract(palette.m_imageTasks.begin());
        rerank(node.key());
        running.insert(std::move(node));
    }
    palette.m_imageTasks.swap(running);
    rerank(palette.m_currentObjectTask);
}

// The place of the grid's keys: the one its planned keys have, or else a new rank between the
// ranks of the planned grids that show before it and after it; when no rank is left between
// them, the planned grids are ranked afresh first. Under m_planLock on the interface thread.
CThumbnailPaletteWnd::GridPlace& PlaceOfGrid(CThumbnailPaletteWnd& palette, CThmbStudyInfo* block, const GridPtr& grid)
{
    const GridId id{block, grid.get()};
    auto [entry, added] = palette.m_gridPlaces.try_emplace(id);
    CThumbnailPaletteWnd::GridPlace& place = entry->second;
    if (!added)
        return place;
    place.study = block != nullptr ? block->m_study : nullptr;
    place.record = grid != nullptr ? grid->GetGridInfo() : nullptr;
    auto [low, high] = NeighbourRanks(palette, place, id);
    if (high > low && high - low < 2) {
        RenumberGridPlaces(palette, place);
        std::tie(low, high) = NeighbourRanks(palette, place, id);
    }
    // Once a setting changed the live order the neighbours may leave no room, whatever the
    // ranks: the rank is shared then, and the addresses decide.
    place.rank = high > low ? low + (high - low) / 2 : low;
    return place;
}

// A key left m_plannedTasks: its grid's place goes with the grid's last key.
void ForgetPlannedKey(CThumbnailPaletteWnd& palette, const CThumbnailPaletteWnd::PlannedTask& key)
{
    const auto entry = palette.m_gridPlaces.find({key.m_block, key.m_grid.get()});
    if (entry != palette.m_gridPlaces.end() && --entry->second.keys == 0)
        palette.m_gridPlaces.erase(entry);
}

// Erases the key equivalent to `key` from m_plannedTasks; whether there was one.
bool ErasePlannedKey(CThumbnailPaletteWnd& palette, const CThumbnailPaletteWnd::PlannedTask& key)
{
    const auto found = palette.m_plannedTasks.find(key);
    if (found == palette.m_plannedTasks.end())
        return false;
    ForgetPlannedKey(palette, *found);
    palette.m_plannedTasks.erase(found);
    return true;
}

// After a completion recorded its result under the lock. On another thread the dispatch is
// posted to the palette's window, once until it is handled; whether the caller, on the interface
// thread, dispatches itself.
bool AskForDispatch(CThumbnailPaletteWnd& palette)
{
    if (OnInterfaceThread(palette))
        return true;
    if (palette.m_planWindow != nullptr && !palette.m_dispatchPosted)
        palette.m_dispatchPosted =
            PostMessageW(palette.m_planWindow, CThumbnailPaletteWnd::kPlanDispatchMessage, 0, 0) != FALSE;
    return false;
}

// Whether the two places name the same item of the same grid, whatever their ranks: a grid's keys
// are ranked afresh when the ranks run out, while completions still name the old place.
bool SameItem(const CThumbnailPaletteWnd::PlannedTaskPlace& a, const CThumbnailPaletteWnd::PlannedTaskPlace& b)
{
    return std::tie(a.inBlock, a.block, a.grid, a.index) == std::tie(b.inBlock, b.block, b.grid, b.index);
}

// Clears the flag when the dispatch ends, however it ends: a flag left set would turn every
// later dispatch into a request for another pass that nobody makes.
class DispatchingFlag {
public:
    explicit DispatchingFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~DispatchingFlag() { m_flag = false; }
    DispatchingFlag(const DispatchingFlag&) = delete;
    DispatchingFlag& operator=(const DispatchingFlag&) = delete;

private:
    bool& m_flag;
};
}

CThumbnailPaletteWnd::PlannedTaskPlace CThumbnailPaletteWnd::PlannedTask::Place() const
{
    return {m_block != nullptr, m_rank, reinterpret_cast<std::uintptr_t>(m_block),
            reinterpret_cast<std::uintptr_t>(m_grid.get()), m_index};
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
        GridPlace& place = PlaceOfGrid(*this, block, grid);
        PlannedTask key;
        key.m_block = block;
        key.m_grid = grid;
        key.m_index = index;
        key.m_rank = place.rank;
        if (m_plannedTasks.insert(key).second)
            ++place.keys;
        else if (place.keys == 0)
            m_gridPlaces.erase({block, grid.get()});
    }
    if (m_frameAnimation != nullptr && m_waiting != nullptr)
        m_frameAnimation->AddClient(m_waiting);
    DispatchPlannedTasks();
}

void CThumbnailPaletteWnd::DispatchPlannedTasks()
{
    // Let go after the lock: the last reference of a grid destroys its window.
    std::vector<GridPtr> released;
    PlanLockHold hold(*this);
    m_planWindow = GetSafeHwnd();
    // A completion inside a loader call of this dispatch asks for one more pass rather than
    // running a dispatch inside the one that is half done.
    if (m_dispatching) {
        m_dispatchAgain = true;
        return;
    }
    {
        const DispatchingFlag dispatching(m_dispatching);
        do {
            m_dispatchAgain = false;
            DispatchOnce();
        } while (m_dispatchAgain);
    }
    released.swap(m_gridsToRelease);
}

void CThumbnailPaletteWnd::DispatchOnce()
{
    if (m_plannedTasks.empty()) {
        if (m_frameAnimation != nullptr && m_waiting != nullptr && OnInterfaceThread(*this))
            m_frameAnimation->RemoveClient(*m_waiting);
        return;
    }

    // Object phase: one object load at a time.
    if (m_currentObjectTask.m_request.IsEmpty()) {
        // The image's own object is loaded after its states: the current item is done only
        // once nothing of it is left.
        if (m_currentObjectTask.m_objects.empty() && m_currentObjectTask.m_image == nullptr) {
            ErasePlannedKey(*this, m_currentObjectTask);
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
                object, [this, done] { OnObjectLoaded(done); }, kLoadPriority);
            if (!*done)
                m_currentObjectTask.m_request = std::move(request);
            started = true;
        }
        if (!started) {
            if (m_currentObjectTask.m_image != nullptr) {
                const CompletionMark done = std::make_shared<std::atomic<bool>>(false);
                OnDemandLoad::RequestHandle request = OnDemandLoad::LoadObjectOfImage(
                    m_currentObjectTask.m_image, [this, done] { OnImageObjectLoaded(done); }, kLoadPriority);
                if (!*done)
                    m_currentObjectTask.m_request = std::move(request);
            } else if (!m_plannedTasks.empty() && ErasePlannedKey(*this, m_currentObjectTask)) {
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
        // Chosen before any request: a loader that completes inside a request may change what
        // the keys stand for before the next one is made.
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
            // A request that completed inside its call may have fetched what a later key shows.
            if (!m_plannedTasks.contains(key) || m_imageTasks.contains(key) || !placeholder->IsPending())
                continue;
            const CompletionMark done = std::make_shared<std::atomic<bool>>(false);
            // The completion names its key by place alone: it holds no grid on the loader's thread.
            OnDemandLoad::CompletionCallback completion = [this, done, place = key.Place()] {
                OnImageTaskDone(place, done);
            };
            OnDemandLoad::Image::detail::Task task =
                m_imageRequester ? m_imageRequester(placeholder, std::move(completion), kLoadPriority)
                                 : OnDemandLoad::LoadImageOfOwner(placeholder, std::move(completion), kLoadPriority);
            if (!*done)
                m_imageTasks[key] = std::move(task);
        }
    }
}

void CThumbnailPaletteWnd::OnImageTaskDone(const PlannedTaskPlace& place, const CompletionMark& done)
{
    bool dispatch = false;
    {
        PlanLockHold hold(*this);
        *done = true;
        // The grid goes back to the interface thread, which lets it go after the lock.
        if (const auto exact = m_imageTasks.find(place); exact != m_imageTasks.end()) {
            auto entry = m_imageTasks.extract(exact);
            m_gridsToRelease.push_back(std::move(entry.key().m_grid));
        } else {
            // The grids were ranked afresh since the task started: its item is found by block, grid
            // and index.
            for (auto running = m_imageTasks.begin(); running != m_imageTasks.end();) {
                if (!SameItem(running->first.Place(), place)) {
                    ++running;
                    continue;
                }
                auto entry = m_imageTasks.extract(running++);
                m_gridsToRelease.push_back(std::move(entry.key().m_grid));
            }
        }
        dispatch = AskForDispatch(*this);
    }
    if (dispatch)
        DispatchPlannedTasks();
}

void CThumbnailPaletteWnd::OnObjectLoaded(const CompletionMark& done)
{
    bool dispatch = false;
    {
        PlanLockHold hold(*this);
        *done = true;
        m_currentObjectTask.m_request.Clear();
        dispatch = AskForDispatch(*this);
    }
    if (dispatch)
        DispatchPlannedTasks();
}

void CThumbnailPaletteWnd::OnImageObjectLoaded(const CompletionMark& done)
{
    bool dispatch = false;
    {
        PlanLockHold hold(*this);
        *done = true;
        ImagePtr image = std::move(m_currentObjectTask.m_image);
        m_currentObjectTask.m_image = nullptr;
        m_currentObjectTask.m_request.Clear();
        if (image != nullptr && NeedsStoredThumbnails(*image))
            m_writesAfterPlanLock.push_back(std::move(image));
        dispatch = AskForDispatch(*this);
    }
    if (dispatch)
        DispatchPlannedTasks();
}

LRESULT CThumbnailPaletteWnd::OnPlanDispatch(WPARAM, LPARAM)
{
    {
        PlanLockHold hold(*this);
        m_dispatchPosted = false;
    }
    DispatchPlannedTasks();
    return 0;
}

void CThumbnailPaletteWnd::UnplanTasks(const PlannedTaskTest& selects)
{
    std::vector<OnDemandLoad::Image::detail::Task> imageTasks;
    std::vector<ImagePtr> images;
    OnDemandLoad::RequestHandle request;
    {
        PlanLockHold hold(*this);
        // Every running image task the test selects, also one whose key the object phase has
        // erased since (its item showed an image by then) and whose grid was planned again under
        // another rank.
        for (auto running = m_imageTasks.begin(); running != m_imageTasks.end();) {
            if (!selects(running->first)) {
                ++running;
                continue;
            }
            imageTasks.push_back(std::move(running->second));
            running = m_imageTasks.erase(running);
        }
        for (auto key = m_plannedTasks.begin(); key != m_plannedTasks.end();) {
            if (!selects(*key)) {
                ++key;
                continue;
            }
            if (key->m_grid != nullptr) {
                if (ImagePtr image = key->m_grid->GetItem(key->m_index).GetImage())
                    images.push_back(std::move(image));
            }
            ForgetPlannedKey(*this, *key);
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
    std::map<PlannedTask, OnDemandLoad::Image::detail::Task, std::less<>> running;
    std::vector<GridPtr> released;
    {
        PlanLockHold hold(*this);
        m_plannedTasks.clear();
        m_gridPlaces.clear();
        request = std::move(m_currentObjectTask.m_request);
        m_currentObjectTask = CurrentObjectTask();
        running.swap(m_imageTasks);
        // The loads that still call back are withdrawn below: nothing is left to post for. A post
        // still on its way may be dropped with the window, so the next completion posts anew.
        m_planWindow = nullptr;
        m_dispatchPosted = false;
        m_writesAfterPlanLock.clear();
    }
    // The frame's animation outlives the palette: left registered, it would call the waiting
    // animation's redraw of a palette that is gone.
    if (m_frameAnimation != nullptr && m_waiting != nullptr && OnInterfaceThread(*this))
        m_frameAnimation->RemoveClient(*m_waiting);
    OnDemandLoad::CancelObjectRequest(std::move(request));
    std::vector<OnDemandLoad::Image::detail::Task> imageTasks;
    for (auto& entry : running)
        imageTasks.push_back(std::move(entry.second));
    OnDemandLoad::WaitForImages(imageTasks);
    // The completions that ran meanwhile may have handed grids back, and left images for the
    // writer of loads that were cancelled.
    PlanLockHold hold(*this);
    released.swap(m_gridsToRelease);
    m_writesAfterPlanLock.clear();
    hold.Release();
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
