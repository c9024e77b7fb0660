#pragma once
// The form of the neighbour services' type tests: whether a window object is of a class that a
// later subsystem defines. That subsystem registers the test at start-up; until then no window
// is of its class. Also the form of its lookups that answer something about a window object.
#include <atomic>
#include <optional>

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

// One registered lookup of what a later subsystem knows about a window object, asked from any
// interface thread.
template <typename Answer>
class RegisteredWindowLookup {
public:
    // Called with a window object that is never null; answers nothing when it has no answer.
    using Lookup = std::optional<Answer> (*)(CWnd* window);

    // Null takes the lookup away again.
    void Register(Lookup lookup) { m_lookup.store(lookup); }
    // Nothing for null and while no lookup is registered.
    [[nodiscard]] std::optional<Answer> Ask(CWnd* window) const
    {
        const Lookup lookup = m_lookup.load();
        if (lookup == nullptr || window == nullptr)
            return std::nullopt;
        return lookup(window);
    }

private:
    std::atomic<Lookup> m_lookup{nullptr};
};
