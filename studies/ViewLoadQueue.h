#pragma once
// The load queue a view owns: it knows what the view needs before it can show its content
// completely, asks the on-demand loader for one piece at a time, goes on with the next piece
// when the loader reports one done, and tells the view whether everything is loaded, whether
// something failed and how far loading has come. What a view kind needs is decided by the queue
// class its kind gets (ViewLoadQueueFactory); this is the machinery they share.
#include "studies/OnDemandPriority.h"
#include "objectmodel/SeriesSubset.h"
#include "studies/ViewLoadElements.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace OnDemandLoad::Queue {

using detail::Progress;
using detail::Status;

class Instance {
public:
    Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // The combined status: in the view's sense with `forView`, else in the loading sense.
    virtual Status GetStatus(bool forView) = 0;
    virtual ~Instance() = default;
    // Forgets all content and gives up the outstanding requests.
    virtual void Reset() = 0;
    // Brings the content in line with what the view shows now and starts loading when needed.
    virtual void Update(bool force) = 0;
    // Brings the content in line with a running cine loop.
    virtual void UpdateCine() = 0;
    virtual Progress GetProgress() = 0;

    // The loader priority of the next requests; the view changes it whenever its own priority
    // changes. Returns the priority before.
    std::int32_t ExchangePriority(std::int32_t priority) { return m_priority.exchange(priority); }
    std::int32_t GetPriority() const { return m_priority.load(); }

private:
    std::atomic<std::int32_t> m_priority{PriorityMiddle};
};

namespace Elements {

// The queue of views that load nothing.
class EmptyQueue : public Instance {
public:
    Status GetStatus(bool /*forView*/) override { return Status::Void; }
    void Reset() override {}
    void Update(bool /*force*/) override {}
    void UpdateCine() override {}
    Progress GetProgress() override { return {0, 0}; }
};

// A queue over a set of elements, asked in their order: at most one request is outstanding,
// and its completion asks for the next piece, until no element has anything left to request.
class WithElements : public Instance {
public:
    Status GetStatus(bool forView) override;
    void Reset() override;
    void UpdateCine() override {}
    Progress GetProgress() override;
    // Requests the first waiting piece of the first element that has one.
    virtual void LoadNext();

protected:
    // An empty `loader` asks the process loader.
    explicit WithElements(LoaderAccess loader);
    // Builders call StopLoading in their destructors, before their elements go.
    ~WithElements() override;

    // Empties the elements and gives up the requests; later completions find nothing to do.
    void StopLoading();
    // The first part of every Update: the caller holds m_lock.
    void BeginUpdate(bool force);
    // The last part of every Update, under m_lock: loading starts when nothing is outstanding
    // and something is still to load.
    void StartIfIdle();
    // Asks `element` for its next request; true when one is outstanding now.
    bool RequestFrom(Element& element);
    CompletionCallback Continuation();
    bool IsStopped() const { return m_stopped; }

    std::vector<Element*> m_elements;
    detail::RequestSlot m_current;
    RequestHandle m_prefetch;
    bool m_requested = false;
    // Recursive: builders call the shared operations while they hold it.
    std::recursive_mutex m_lock;
    std::mutex m_prefetchLock;
    LoaderAccess m_loader;

private:
    bool m_stopped = false;
};

}

namespace detail {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// The series the image belongs to; null when it has none.
SeriesPtr SeriesOf(const utility::intrusive_ptr<odm::Image>& image);
// The series holds objects that failed to load.
bool HasFailedObjects(const SeriesPtr& series);
// Fills a stale (empty or not valid) list with the volume list of `subset` and keeps its
// series; without a series, empties both.
void RefreshVolumeList(Elements::ImageList& list, SeriesPtr& kept, const odm::SeriesSubset& subset);

}

// The queue of reprojection views, which show what they have.
class ForReprojectionView final : public Elements::EmptyQueue {
public:
    Status GetStatus(bool /*forView*/) override { return Status::Loaded; }
};

}
