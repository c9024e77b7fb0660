#pragma once
// An interface thread made by a test: it runs a message loop (so that windows made on it answer
// messages sent from other threads) and runs the test's tasks on itself, one at a time, each
// waited for. Its visual manager, style and look are its own, as every interface thread's are.
//
//     uitest::ThemeThread thread;
//     thread.Install(5);
//     thread.Run([] { EXPECT_TRUE(IsDarkVisualManager()); });
//
// A task that does not end within the time limit fails the test and stops the program: the
// task may still be using the caller's objects, so going on would be unsafe.
#include "app/core/CQuenryApp.h"
#include "app/core/DialogFramework.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/base/SystemInfo.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/Messages.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

namespace uitest {

class ThemeThread {
public:
    static constexpr std::chrono::seconds kTaskLimit{30};

    ThemeThread()
    {
        std::promise<DWORD> started;
        std::future<DWORD> id = started.get_future();
        m_thread = std::thread([this, &started] { Loop(started); });
        m_threadId = id.get();
    }
    ~ThemeThread()
    {
        Run([] {
            // The thread's windows and manager go before the thread, as an interface thread's do
            // when it ends.
            CMFCVisualManager::DestroyInstance();
        });
        PostThreadMessageW(m_threadId, WM_QUIT, 0, 0);
        m_thread.join();
    }
    ThemeThread(const ThemeThread&) = delete;
    ThemeThread& operator=(const ThemeThread&) = delete;

    DWORD Id() const { return m_threadId; }
    // The thread's object, whose main window (m_pMainWnd) a test may set on the thread.
    CWinThread& Object() { return m_object; }

    // Runs `task` on the thread and waits for it; its result is handed back.
    template <class Task>
    auto Run(Task task) -> decltype(task())
    {
        using Result = decltype(task());
        std::packaged_task<Result()> packaged(std::move(task));
        std::future<Result> done = packaged.get_future();
        {
            const std::lock_guard lock(m_tasksLock);
            m_tasks.emplace_back([&packaged] { packaged(); });
        }
        PostThreadMessageW(m_threadId, kRunTasks, 0, 0);
        if (done.wait_for(kTaskLimit) != std::future_status::ready) {
            ADD_FAILURE() << "a task on the theme thread did not end";
            std::fprintf(stderr, "a task on the theme thread did not end within %lld s\n",
                         static_cast<long long>(kTaskLimit.count()));
            std::abort();
        }
        return done.get();
    }

    // Installs the theme of `look` on the thread through the application core, which skips a
    // look the thread shows already.
    void Install(int look)
    {
        Run([look] { ApplyVisualLook(look); });
    }

private:
    static constexpr UINT kRunTasks = WM_APP + 0x3A1;

    void Loop(std::promise<DWORD>& started)
    {
        // The queue exists once a message was asked for, so that the first post is not lost.
        platform::SetCurrentThreadObject(&m_object);
        MSG message{};
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
        started.set_value(GetCurrentThreadId());
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (message.hwnd == nullptr && message.message == kRunTasks) {
                RunPending();
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        platform::SetCurrentThreadObject(nullptr);
    }

    void RunPending()
    {
        for (;;) {
            std::function<void()> task;
            {
                const std::lock_guard lock(m_tasksLock);
                if (m_tasks.empty())
                    return;
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            task();
        }
    }

    CWinThread m_object;
    std::thread m_thread;
    DWORD m_threadId = 0;
    std::mutex m_tasksLock; // guards m_tasks
    std::deque<std::function<void()>> m_tasks;
};

} // namespace uitest
