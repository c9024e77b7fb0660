#pragma once
// The places (or sizes) the on-screen host asked the desktop for whose answers may still come.
// A window manager can answer later than SDL waits for it, and its answers come in order: an
// answer to an earlier request, or a report of the geometry from before the requests, may arrive
// after a later request was made. Such reports are the host's own, not the user's doing; they
// are told apart by their geometry and order, never by how late they come. A request is pending
// until its geometry is seen, or a later request's is; one the server had already carried out
// when it was made is not pending at all.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <optional>

namespace platform {

template <class Geometry, class Same>
class PendingAnswers {
public:
    // The host asked for `asked`; the server held `current` after the request returned.
    void Asked(const Geometry& asked, const Geometry& current)
    {
        if (Same{}(asked, current)) {
            // Carried out at once: what is still pending was replaced by it.
            m_asked.clear();
            m_before.reset();
            return;
        }
        if (m_asked.empty())
            m_before = current;
        m_asked.push_back(asked);
        if (m_asked.size() > kMostPending)
            m_asked.pop_front();
    }

    // Whether `seen`, reported by the desktop, is an answer to the host's requests (or the
    // geometry from before them, reported on the way); an answer settles its request and every
    // earlier one.
    bool IsAnswer(const Geometry& seen)
    {
        const auto found = std::find_if(m_asked.begin(), m_asked.end(), [&](const Geometry& asked) { return Same{}(asked, seen); });
        if (found != m_asked.end()) {
            m_asked.erase(m_asked.begin(), found + 1);
            if (m_asked.empty())
                m_before.reset();
            else
                m_before = seen;
            return true;
        }
        return m_before && Same{}(*m_before, seen);
    }

    bool IsEmpty() const { return m_asked.empty(); }

private:
    // A program that keeps asking (a drag) replaces its requests faster than they are answered.
    static constexpr std::size_t kMostPending = 16;
    std::deque<Geometry> m_asked;      // oldest first
    std::optional<Geometry> m_before;  // the server's geometry before the oldest pending request
};

}
