#pragma once
// A window class whose procedure records what it receives, for the window tests.
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"

#include <functional>
#include <mutex>
#include <vector>

namespace windowtest {

struct Received {
    HWND window;
    UINT message;
};

// Every message any recording window gets, in order, from every thread.
class Journal {
public:
    void Add(HWND window, UINT message)
    {
        std::lock_guard guard(m_lock);
        m_entries.push_back({window, message});
    }
    std::vector<UINT> MessagesOf(HWND window)
    {
        std::lock_guard guard(m_lock);
        std::vector<UINT> result;
        for (const Received& entry : m_entries) {
            if (entry.window == window)
                result.push_back(entry.message);
        }
        return result;
    }
    std::vector<Received> All()
    {
        std::lock_guard guard(m_lock);
        return m_entries;
    }
    void Clear()
    {
        std::lock_guard guard(m_lock);
        m_entries.clear();
    }

private:
    std::mutex m_lock;
    std::vector<Received> m_entries;
};

Journal& TheJournal();

// Messages a test wants answered specially, by window procedure hook.
using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)>;
void SetHandler(Handler handler);

// Registers (once) and returns the recording class name.
LPCWSTR RecordingClass();

HWND CreateMessageWindow();

inline bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}
