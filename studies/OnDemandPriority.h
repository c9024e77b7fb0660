#pragma once
// The loader's seven priorities and the order in which a request queue hands its entries to the
// workers.
#include <cstdint>
#include <iterator>
#include <string>

namespace OnDemandLoad {

// A smaller value is served first.
enum Priority : std::int32_t {
    PriorityTop = 0,
    PriorityHigh = 1,
    PriorityMiddle = 2,
    PriorityLow = 3,
    PriorityCurrentIdle = 4,
    PriorityDisplayedIdle = 5,
    PriorityIdle = 6,
};

// "top" ... "idle"; empty for any other value.
std::string PriorityToText(std::int32_t priority);

namespace detail {

// Where a new entry of `priority` goes in `entries`, a list kept in request order, so that
// "top" and "high" requests are taken newest first and the others first come, first served.
// `priorityOf` reads an entry's priority.
template <class List, class PriorityOf>
typename List::iterator RequestOrderPosition(List& entries, std::int32_t priority, PriorityOf priorityOf)
{
    if (priority <= PriorityTop)
        return entries.begin();
    auto position = entries.begin();
    if (priority == PriorityHigh) {
        while (position != entries.end() && priorityOf(*position) < PriorityHigh)
            ++position;
        return position;
    }
    // From the back: the first entry whose priority is not above the new one is the one to follow.
    position = entries.end();
    while (position != entries.begin()) {
        auto previous = std::prev(position);
        if (priorityOf(*previous) <= priority)
            break;
        position = previous;
    }
    return position;
}

}
}
