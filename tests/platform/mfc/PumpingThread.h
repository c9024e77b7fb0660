#pragma once
// A second thread for the tests of what each thread keeps to itself: it runs `start` (making its
// own windows), and once that is done the constructor returns; the thread then handles its
// messages until Finish(), when it runs `end` and is joined.
#include "platform/window/MessageFunctions.h"

#include <atomic>
#include <functional>
#include <thread>
#include <utility>

namespace mfctest {

class PumpingThread {
public:
    PumpingThread(std::function<void()> start, std::function<void()> end)
        : m_thread([this, start = std::move(start), end = std::move(end)] {
              start();
              m_ready = true;
              MSG message;
              while (!m_done) {
                  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                      DispatchMessageW(&message);
                  std::this_thread::yield();
              }
              end();
          })
    {
        while (!m_ready)
            std::this_thread::yield();
    }
    ~PumpingThread() { Finish(); }
    PumpingThread(const PumpingThread&) = delete;
    PumpingThread& operator=(const PumpingThread&) = delete;

    void Finish()
    {
        m_done = true;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_done{false};
    std::thread m_thread;   // last: it reads the flags above
};

}
