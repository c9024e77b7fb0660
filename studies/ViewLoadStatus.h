#pragma once
// How far the content of a view has been loaded: the status that a view's load queue reports,
// the two readings of an object's load state (for the loading decision and for the view) and
// the word the view publishes in its state.
#include <cstdint>
#include <utility>

namespace OnDemandLoad::Queue::detail {

// Statuses are combined by taking the largest, so the numeric order matters.
enum class Status : std::int32_t {
    Void = 0,      // nothing to load
    Loaded = 1,    // everything present
    Failed = 2,    // a piece failed to load
    NotLoaded = 3, // loading still to do or under way
};

// An object's (or image's) load state read as a status.
using StatusMap = Status (*)(std::int32_t loadState);

// Is more loading needed? A missing object that has a replacement needs nothing more.
Status ToLoadStatus(std::int32_t loadState);
// Can the view show it? A missing object that has a replacement is not shown yet.
Status ToViewStatus(std::int32_t loadState);

// "VOID", "LOADED", "FAILED", "NOT-LOADED".
const char* StatusWord(Status status);

inline Status Combine(Status first, Status second)
{
    return first < second ? second : first;
}

// (done, total).
using Progress = std::pair<std::uint64_t, std::uint64_t>;

inline Progress Sum(const Progress& left, const Progress& right)
{
    return {left.first + right.first, left.second + right.second};
}

}
