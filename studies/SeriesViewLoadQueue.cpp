/*
 * Drives the loading of a fusion view's three volume lists through the shared element queue.
 * Update refreshes lists and series together from the view's settings, and GetStatus and LoadNext
 * check them for failures before handing over to the base class.
 */
#include "studies/SeriesViewLoadQueue.h"

namespace OnDemandLoad::Queue {

ForFusionView::ForFusionView(FusionView& view, LoaderAccess loader) : WithElements(std::move(loader)), m_view(view)
{
    m_elements = {&m_baseList, &m_fusedList, &m_thirdList};
}

// Loading stops here, while the three lists that m_elements points to still exist; they are
// destroyed before the base class destructor runs.
ForFusionView::~ForFusionView() { StopLoading(); }

void ForFusionView::Update(bool force)
{
    std::lock_guard guard(m_lock);
    BeginUpdate(force);
    const FusionSeriesSelection settings = m_view.GetFusionSettings();
    detail::RefreshVolumeList(m_baseList, m_baseSeries, settings.base);
    detail::RefreshVolumeList(m_fusedList, m_fusedSeries, settings.fused);
    detail::RefreshVolumeList(m_thirdList, m_thirdSeries, settings.third);
    StartIfIdle();
}

void ForFusionView::Reset()
{
    {
        std::lock_guard guard(m_lock);
        m_baseSeries = nullptr;
        m_fusedSeries = nullptr;
        m_thirdSeries = nullptr;
    }
    // Called after the block above has released the lock.
    WithElements::Reset();
}

Status ForFusionView::GetStatus(bool forView)
{
    std::lock_guard guard(m_lock);
    if (detail::HasFailedObjects(m_baseSeries) || detail::HasFailedObjects(m_fusedSeries) ||
        detail::HasFailedObjects(m_thirdSeries))
        return Status::Failed;
    const detail::StatusMap map = forView ? detail::ToViewStatus : detail::ToLoadStatus;
    for (Elements::ImageList* list : {&m_baseList, &m_fusedList, &m_thirdList}) {
        if (list->GetStatus(map) == Status::Failed)
            return Status::Failed;
    }
    return WithElements::GetStatus(forView);
}

void ForFusionView::LoadNext()
{
    std::lock_guard guard(m_lock);
    if (IsStopped())
        return;
    // One failed list stops the loading of all three, and clearing the current element leaves
    // nothing selected to load.
    for (Elements::ImageList* list : {&m_baseList, &m_fusedList, &m_thirdList}) {
        if (list->GetStatus(detail::ToLoadStatus) == Status::Failed) {
            m_current = {};
            return;
        }
    }
    WithElements::LoadNext();
}

}
