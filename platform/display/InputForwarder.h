#pragma once
// A thread of its own that hands the SDL2 host's input to the window manager, in the order it
// came. Delivering input may wait for a window's thread (hit-testing sends WM_NCHITTEST); the
// display thread must not, so that presentation and the other windows go on meanwhile and a
// window's thread may wait for the display thread without a deadlock.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class InputForwarder {
public:
    InputForwarder() = default;
    InputForwarder(const InputForwarder&) = delete;
    InputForwarder& operator=(const InputForwarder&) = delete;
    ~InputForwarder();

    // Runs `work` on the forwarding thread after everything handed in before. The thread starts
    // with the first work. Post and Stop are called by one thread (the display thread).
    void Post(std::function<void()> work);
    // Runs what was handed in, then ends the thread and joins it. Post starts it again.
    void Stop();

private:
    void Run();

    std::mutex m_lock;   // Guards m_work, m_stopping and m_thread.
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_work;
    bool m_stopping = false;
    std::thread m_thread;
};

}
