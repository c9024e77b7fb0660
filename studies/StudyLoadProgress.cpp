#include "studies/StudyLoadProgress.h"

#include "studies/CJob.h"
#include "studies/Study_C.h"

#include <map>
#include <utility>

namespace {

// The process-wide subscriber table. Made on first use, so it exists before any window
// subscribes from a static initialiser, and never destroyed, so a late unsubscribe at exit is safe.
struct LoadProgressSubscribers {
    std::recursive_mutex lock; // re-entrant: a subscriber may (un)subscribe while it is called
    std::map<std::uint64_t, StudyLoadProgress::Subscriber> entries;
    std::uint64_t lastNumber = 0;
};

LoadProgressSubscribers& Subscribers()
{
    static auto* table = new LoadProgressSubscribers;
    return *table;
}

} // namespace

StudyLoadProgress::StudyLoadProgress() = default;
StudyLoadProgress::~StudyLoadProgress() = default;

std::uint64_t StudyLoadProgress::Subscribe(Subscriber subscriber)
{
    LoadProgressSubscribers& table = Subscribers();
    std::lock_guard guard(table.lock);
    const std::uint64_t number = ++table.lastNumber;
    table.entries.emplace(number, std::move(subscriber));
    return number;
}

void StudyLoadProgress::Unsubscribe(std::uint64_t number)
{
    if (number == 0)
        return;
    LoadProgressSubscribers& table = Subscribers();
    std::lock_guard guard(table.lock);
    table.entries.erase(number);
}

void StudyLoadProgress::Notify(const StudyLoadProgress& progress)
{
    LoadProgressSubscribers& table = Subscribers();
    std::lock_guard guard(table.lock);
    auto next = table.entries.upper_bound(0);
    while (next != table.entries.end()) {
        const std::uint64_t number = next->first;
        // A copy: the subscriber may erase its own entry while it runs.
        Subscriber call = next->second;
        if (call)
            call(progress);
        next = table.entries.upper_bound(number);
    }
}

void StudyLoadProgress::GetRange(std::uint32_t& start, std::uint32_t& end, std::uint32_t& pos,
                                 std::wstring& statusText) const
{
    start = rangeStart;
    end = rangeEnd;
    pos = position;
    statusText = text;
}

void StudyLoadProgress::SetStudyState(std::int32_t newState, StudyPtr newStudy)
{
    std::lock_guard guard(lock);
    state = newState;
    study = std::move(newStudy);
    job.reset();
}

void StudyLoadProgress::SetJobState(std::int32_t newState, JobPtr newJob)
{
    std::lock_guard guard(lock);
    state = newState;
    job = std::move(newJob);
    study.reset();
}
