#include "app/state/QueueManagerLoaderControl.h"

#include "studies/CQueueManager.h"
#include "studies/Study_C.h"

namespace state {

void QueueManagerLoaderControl::Suspend()
{
    m_manager.suspendCount.fetch_add(1);
}

// The loader thread reads the count before it takes a study and otherwise sleeps on the loader
// wake event, so the resume that brings the count back to zero sets that event.
void QueueManagerLoaderControl::Resume()
{
    if (m_manager.suspendCount.fetch_sub(1) == 1)
        m_manager.SetLoaderWakeEvent();
}

void QueueManagerLoaderControl::StopLoader()
{
    m_manager.StopLoader();
}

void QueueManagerLoaderControl::CancelStudy(const utility::intrusive_ptr<Study_C>& study)
{
    m_manager.CancelStudy(study);
}

bool QueueManagerLoaderControl::IsLoading()
{
    return m_manager.IsLoading();
}

}
