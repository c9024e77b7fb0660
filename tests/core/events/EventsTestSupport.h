#pragma once
// A thread that owns an event domain and keeps running the calls queued for it until stopped.
#include "core/events/AllertableWait.h"
#include "core/events/domain.h"
#include "platform/base/SystemInfo.h"
#include "platform/threads/Synchronization.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace eventstest {

constexpr DWORD kLongEnough = 10000;

class DomainThread {
public:
    DomainThread()
    {
        HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_thread = std::thread([this, ready] {
            m_domain = events::detail::domain::Current();
            m_id = GetCurrentThreadId();
            m_wait = new events::detail::_AllertableWait([this] { return m_stop.load(); });
            SetEvent(ready);
            m_wait->Wait();
            m_wait.reset();
            m_domain.reset();
        });
        EXPECT_EQ(WaitForSingleObject(ready, kLongEnough), WAIT_OBJECT_0);
        CloseHandle(ready);
        m_domainCopy = m_domain;
    }
    ~DomainThread() { Stop(); }

    void Stop()
    {
        if (!m_thread.joinable())
            return;
        m_stop = true;
        m_domainCopy->WaitEvent()->Signal();
        m_thread.join();
    }

    const utility::intrusive_ptr<events::detail::domain>& Domain() const { return m_domainCopy; }
    DWORD Id() const { return m_id; }

private:
    std::atomic<bool> m_stop{false};
    utility::intrusive_ptr<events::detail::domain> m_domain;
    utility::intrusive_ptr<events::detail::domain> m_domainCopy;
    utility::intrusive_ptr<events::detail::_AllertableWait> m_wait;
    DWORD m_id = 0;
    std::thread m_thread;
};

}
