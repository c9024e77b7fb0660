#pragma once
// Receivers that record what reaches them, and threads with a message loop, for the tests of
// the notification manager.
#include "app/notify/CNotificationManager.h"
#include "platform/base/SystemInfo.h"
#include "platform/window/MessageFunctions.h"
#include "tests/MessageQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qvtest {

inline constexpr auto kPatience = std::chrono::seconds(10);

// What reached the receivers: "name/code" and the thread it ran on, in order.
class DeliveryLog {
public:
    void Add(const std::string& what)
    {
        std::lock_guard guard(m_lock);
        m_entries.push_back(what);
        m_threads.push_back(GetCurrentThreadId());
    }
    std::vector<std::string> Entries() const
    {
        std::lock_guard guard(m_lock);
        return m_entries;
    }
    std::vector<DWORD> Threads() const
    {
        std::lock_guard guard(m_lock);
        return m_threads;
    }
    DWORD ThreadOf(const std::string& what) const
    {
        std::lock_guard guard(m_lock);
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i] == what)
                return m_threads[i];
        }
        return 0;
    }

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_entries;
    std::vector<DWORD> m_threads;
};

// Handles 3, 15 (answering `keyAnswer`), 62, 63 and 109, each logged as "name/code"; `during`
// runs inside every handler. Unregisters itself from its manager.
class Probe : public CNotificationTarget {
public:
    Probe() = default;
    Probe(CNotificationManager& manager, DeliveryLog& log, std::string name) { Attach(manager, log, std::move(name)); }
    ~Probe() override
    {
        if (m_manager != nullptr)
            m_manager->Unregister(*this);
    }
    void Attach(CNotificationManager& manager, DeliveryLog& log, std::string name)
    {
        m_manager = &manager;
        m_log = &log;
        m_name = std::move(name);
    }

    const NotificationMap& GetNotificationMap() const override;
    static const NotificationMap kMap;

    INT_PTR OnActiveViewChanged(UINT_PTR, UINT_PTR) { return Record(3); }
    INT_PTR OnKeyPressed(UINT_PTR, UINT_PTR)
    {
        Record(15);
        return keyAnswer;
    }
    INT_PTR OnCode62(UINT_PTR, UINT_PTR) { return Record(62); }
    INT_PTR OnCode63(UINT_PTR, UINT_PTR) { return Record(63); }
    // The study model's text comes as a pointer to its string, valid while the send lasts.
    void OnImageSortOrderChanged(UINT_PTR first, UINT_PTR second)
    {
        lastText = first != 0 ? *reinterpret_cast<const std::string*>(first) : std::string();
        lastSecond = second;
        Record(109);
    }

    std::function<void()> during;
    INT_PTR keyAnswer = 1;
    std::string lastText;
    UINT_PTR lastSecond = 0;

protected:
    INT_PTR Record(int code)
    {
        m_log->Add(m_name + "/" + std::to_string(code));
        if (during)
            during();
        return 1;
    }
    const std::string& Name() const { return m_name; }

private:
    CNotificationManager* m_manager = nullptr;
    DeliveryLog* m_log = nullptr;
    std::string m_name;
};

inline const NotificationMapEntry kProbeEntries[] = {
    NotificationEntry<&Probe::OnActiveViewChanged>(NotificationCode::ActiveViewChanged),
    NotificationEntry<&Probe::OnKeyPressed>(NotificationCode::KeyPressed),
    NotificationEntry<&Probe::OnCode62>(62),
    NotificationEntry<&Probe::OnCode63>(63),
    NotificationEntry<&Probe::OnImageSortOrderChanged>(NotificationCode::ImageSortOrderChanged),
    kEndOfNotificationMap,
};
inline const NotificationMap Probe::kMap{&CNotificationTarget::RootNotificationMap(), kProbeEntries};
inline const NotificationMap& Probe::GetNotificationMap() const
{
    return kMap;
}

// Maps code 3 itself, before its base.
class DerivedProbe : public Probe {
public:
    using Probe::Probe;
    const NotificationMap& GetNotificationMap() const override;
    INT_PTR OnDerivedActiveViewChanged(UINT_PTR, UINT_PTR) { return Record(1003); }
};

inline const NotificationMapEntry kDerivedProbeEntries[] = {
    NotificationEntry<&DerivedProbe::OnDerivedActiveViewChanged>(NotificationCode::ActiveViewChanged),
    kEndOfNotificationMap,
};
inline const NotificationMap kDerivedProbeMap{&Probe::kMap, kDerivedProbeEntries};
inline const NotificationMap& DerivedProbe::GetNotificationMap() const
{
    return kDerivedProbeMap;
}

// Dispatches what is queued for the calling thread now.
inline void PumpQueued()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

// A thread bound to the manager that runs a message loop until destroyed. Work reaches it
// through the manager's PostToThread.
class LoopThread {
public:
    explicit LoopThread(CNotificationManager& manager) : m_manager(manager)
    {
        std::promise<DWORD> started;
        auto id = started.get_future();
        m_thread = std::thread([this, &started] {
            m_manager.BindCurrentThread();
            started.set_value(GetCurrentThreadId());
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0)
                DispatchMessageW(&message);
            m_manager.UnbindCurrentThread();
        });
        m_id = id.get();
    }
    ~LoopThread()
    {
        PostThreadMessageW(m_id, WM_QUIT, 0, 0);
        m_thread.join();
    }
    LoopThread(const LoopThread&) = delete;
    LoopThread& operator=(const LoopThread&) = delete;

    DWORD Id() const { return m_id; }
    // Runs `work` on the thread and waits for it.
    void Run(const std::function<void()>& work) { m_manager.PostToThread(m_id, work, false); }

private:
    CNotificationManager& m_manager;
    std::thread m_thread;
    DWORD m_id = 0;
};

}
