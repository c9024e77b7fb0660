#include "app/state/QueueManagerLoaderControl.h"

#include "studies/CQueueManager.h"
#include "studies/Study_C.h"

namespace state {

void QueueManagerLoaderControl::Suspend()
{
    m_manager.suspendCount.fetch_add(1);
}

void QueueManagerLoaderControl::Resume()
{
    if (m_manager.suspendCount.fetch_sub(1) == 1)
        m_manager.SetWakeEvent();
}

// LOADER WIRING: the three calls below reach the queue manager's study loader once the queue
// thread and its loader are part of the queue manager; until then the queue manager loads
// nothing, so there is nothing to stop, withdraw or report.
void QueueManagerLoaderControl::StopLoader() {}

void QueueManagerLoaderControl::CancelStudy(const utility::intrusive_ptr<Study_C>& /*study*/) {}

bool QueueManagerLoaderControl::IsLoading()
{
    return false;
}

}
