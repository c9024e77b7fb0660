/*
 * Runs queued work on one lazily started thread, in order; stopping drains the queue before the
 * join.
 */
#include "platform/display/InputForwarder.h"

namespace platform {

InputForwarder::~InputForwarder()
{
    Stop();
}

void InputForwarder::Post(std::function<void()> work)
{
    std::lock_guard guard(m_lock);
    m_work.push_back(std::move(work));
    if (!m_thread.joinable()) {
        // A restart after Stop must clear the flag, or the new thread would end as soon as its
        // queue ran empty.
        m_stopping = false;
        m_thread = std::thread([this] { Run(); });
    }
    m_wake.notify_one();
}

void InputForwarder::Stop()
{
    std::thread ending;
    {
        std::lock_guard guard(m_lock);
        m_stopping = true;
        ending = std::move(m_thread);
        m_wake.notify_one();
    }
    // Joined outside the lock, since Run needs it to finish.
    if (ending.joinable())
        ending.join();
}

void InputForwarder::Run()
{
    std::unique_lock guard(m_lock);
    for (;;) {
        m_wake.wait(guard, [this] { return m_stopping || !m_work.empty(); });
        if (m_work.empty())
            return;
        std::function<void()> work = std::move(m_work.front());
        m_work.pop_front();
        // Unlocked while working, so Post needn't wait.
        guard.unlock();
        work();
        guard.lock();
    }
}

}

