#pragma once
// The study loader control of the main frame's queue manager.
#include "app/state/StudyLoaderControl.h"

class CQueueManager;

namespace state {

class QueueManagerLoaderControl final : public StudyLoaderControl {
public:
    // The queue manager outlives this control.
    explicit QueueManagerLoaderControl(CQueueManager& manager) : m_manager(manager) {}

    void Suspend() override;
    void Resume() override;
    void StopLoader() override;
    void CancelStudy(const utility::intrusive_ptr<Study_C>& study) override;
    bool IsLoading() override;

private:
    CQueueManager& m_manager;
};

}
