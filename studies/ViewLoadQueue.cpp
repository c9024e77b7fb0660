/*
 * Runs a view's loading as a chain: StartIfIdle begins it, and each completion calls LoadNext,
 * which asks the elements in order until one issues a request. m_lock guards the elements, the
 * flags and m_current, the one outstanding request of the chain; m_prefetch has its own lock.
 * Reset takes both requests out under their locks and waits for them outside.
 */
#include "studies/ViewLoadQueue.h"

#include "objectmodel/SeriesBase_C.h"
#include "studies/OnDemandLoaderCore.h"

namespace OnDemandLoad::Queue {
namespace detail {

SeriesPtr SeriesOf(const utility::intrusive_ptr<odm::Image>& image)
{
    return image != nullptr ? utility::dynamic_pointer_cast<odm::SeriesBase_C>(image->GetSeries()) : nullptr;
}

bool HasFailedObjects(const SeriesPtr& series) { return series != nullptr && series->GetUnavailableImageCount() != 0; }

void RefreshVolumeList(Elements::ImageList& list, SeriesPtr& kept, const odm::SeriesSubset& subset)
{
    // An empty list is filled again even when it is valid. Returning early leaves `kept` alone, so
    // list and series change together.
    if (!list.IsEmpty() && list.IsValid())
        return;
    if (subset.series != nullptr) {
        list.Set(subset.GetVolumeImageList());
        kept = subset.series;
    } else {
        list.Clear();
        kept = nullptr;
    }
}

}

namespace Elements {

WithElements::WithElements(LoaderAccess loader)
    : m_loader(loader ? std::move(loader) : LoaderAccess([]() -> OnDemandLoad::detail::Loader& {
          return OnDemandLoad::detail::Loader::Instance();
      }))
{
}

WithElements::~WithElements() { StopLoading(); }

void WithElements::StopLoading()
{
    {
        std::lock_guard guard(m_lock);
        m_stopped = true;
        // The pointers go before Reset runs, because in the base destructor the derived queue's
        // elements no longer exist.
        m_elements.clear();
    }
    WithElements::Reset();
}

Status WithElements::GetStatus(bool forView)
{
    std::lock_guard guard(m_lock);
    // m_requested outlasts the request: after the last piece arrives the view still gets NotLoaded
    // until Reset or a forced update clears the flag.
    if (m_current.IsBusy() || (forView && m_requested))
        return Status::NotLoaded;
    const detail::StatusMap map = forView ? detail::ToViewStatus : detail::ToLoadStatus;
    Status status = Status::Void;
    for (Element* element : m_elements)
        status = detail::Combine(status, element->GetStatus(map));
    return status;
}

void WithElements::Reset()
{
    detail::RequestSlot current;
    RequestHandle prefetch;
    {
        std::lock_guard guard(m_lock);
        for (Element* element : m_elements)
            element->Clear();
        m_requested = false;
        current = std::exchange(m_current, detail::RequestSlot());
    }
    {
        std::lock_guard guard(m_prefetchLock);
        prefetch = std::exchange(m_prefetch, RequestHandle());
    }
    // Without either lock: a completion waiting for the queue's lock must be able to finish.
    current.WithdrawAndWait(m_loader);
    if (!prefetch.IsEmpty())
        m_loader().WaitForObject(std::move(prefetch));
}

Progress WithElements::GetProgress()
{
    std::lock_guard guard(m_lock);
    Progress sum{0, 0};
    for (Element* element : m_elements)
        sum = detail::Sum(sum, element->GetProgress());
    return sum;
}

CompletionCallback WithElements::Continuation()
{
    // Captures a bare pointer, so the queue must outlive any running completion; the wait in Reset
    // provides for that.
    return [this] { LoadNext(); };
}

bool WithElements::RequestFrom(Element& element)
{
    m_current = element.LoadNext(m_loader, Continuation(), GetPriority());
    if (m_current.IsIdle())
        return false;
    m_requested = true;
    return true;
}

void WithElements::LoadNext()
{
    std::lock_guard guard(m_lock);
    if (m_stopped)
        return;
    for (Element* element : m_elements) {
        if (RequestFrom(*element))
            return;
    }
    // With no elements the loop assigns nothing, and the finished request would keep GetStatus at
    // NotLoaded.
    m_current = {};
}

void WithElements::BeginUpdate(bool force)
{
    if (force)
        m_requested = false;
}

void WithElements::StartIfIdle()
{
    // GetStatus and LoadNext lock m_lock again under the caller's lock, which needs the recursive
    // mutex.
    if (!m_stopped && m_current.IsIdle() && GetStatus(false) == Status::NotLoaded)
        LoadNext();
}

}
}
