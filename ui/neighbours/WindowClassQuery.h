#pragma once
// The form of the neighbour services' type tests: whether a window object is of a class that a
// later subsystem defines. That subsystem registers the test at start-up; until then no window
// is of its class.
#include <atomic>

class CWnd;

// Called with a window object that is never null; answers whether it is of the class.
using WindowClassQuery = bool (*)(CWnd* window);

// One registered test, asked from any interface thread.
class RegisteredWindowClassQuery {
public:
    // Null takes the test away again.
    void Register(WindowClassQuery query) { m_query.store(query); }
    // False for null and while no test is registered.
    [[nodiscard]] bool Ask(CWnd* window) const
    {
        const WindowClassQuery query = m_query.load();
        return query != nullptr && window != nullptr && query(window);
    }

private:
    std::atomic<WindowClassQuery> m_query{nullptr};
};
