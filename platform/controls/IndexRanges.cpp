#include "platform/controls/IndexRanges.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

namespace platform {

bool IndexRanges::Contains(int index) const
{
    auto run = m_runs.upper_bound(index);
    if (run == m_runs.begin())
        return false;
    --run;
    return index <= run->second;
}

int IndexRanges::NextFrom(int from) const
{
    auto run = m_runs.upper_bound(from);
    if (run != m_runs.begin()) {
        const auto before = std::prev(run);
        if (from <= before->second)
            return from;
    }
    return run == m_runs.end() ? -1 : run->first;
}

void IndexRanges::Add(int first, int last)
{
    if (first > last)
        return;
    Remove(first, last);
    // Join the runs that touch the new one.
    auto after = m_runs.find(last == std::numeric_limits<int>::max() ? last : last + 1);
    if (after != m_runs.end()) {
        last = after->second;
        m_count -= static_cast<std::int64_t>(after->second) - after->first + 1;
        m_runs.erase(after);
    }
    auto run = m_runs.lower_bound(first);
    if (run != m_runs.begin()) {
        const auto before = std::prev(run);
        if (before->second + 1 == first) {
            first = before->first;
            m_count -= static_cast<std::int64_t>(before->second) - before->first + 1;
            m_runs.erase(before);
        }
    }
    m_runs[first] = last;
    m_count += static_cast<std::int64_t>(last) - first + 1;
}

void IndexRanges::Remove(int first, int last)
{
    if (first > last)
        return;
    auto run = m_runs.upper_bound(first);
    if (run != m_runs.begin())
        --run;
    while (run != m_runs.end() && run->first <= last) {
        const int runFirst = run->first;
        const int runLast = run->second;
        if (runLast < first) {
            ++run;
            continue;
        }
        m_count -= static_cast<std::int64_t>(runLast) - runFirst + 1;
        run = m_runs.erase(run);
        if (runFirst < first) {
            m_runs[runFirst] = first - 1;
            m_count += static_cast<std::int64_t>(first) - runFirst;
        }
        if (runLast > last) {
            m_runs[last + 1] = runLast;
            m_count += static_cast<std::int64_t>(runLast) - last;
            break;
        }
    }
}

void IndexRanges::Clear()
{
    m_runs.clear();
    m_count = 0;
}

void IndexRanges::Insert(int index)
{
    std::vector<std::pair<int, int>> moved;
    for (auto run = m_runs.begin(); run != m_runs.end();) {
        if (run->second < index) {
            ++run;
            continue;
        }
        if (run->first < index) {
            // The new index splits the run: the part from it onwards moves up.
            moved.emplace_back(index + 1, run->second + 1);
            run->second = index - 1;
            ++run;
        } else {
            moved.emplace_back(run->first + 1, run->second + 1);
            run = m_runs.erase(run);
        }
    }
    for (const auto& [first, last] : moved)
        m_runs[first] = last;
}

void IndexRanges::Erase(int index)
{
    const bool held = Contains(index);
    if (held)
        Remove(index, index);
    std::vector<std::pair<int, int>> moved;
    for (auto run = m_runs.lower_bound(index); run != m_runs.end();) {
        moved.emplace_back(run->first - 1, run->second - 1);
        run = m_runs.erase(run);
    }
    const std::int64_t count = m_count;
    for (const auto& [first, last] : moved) {
        m_count -= static_cast<std::int64_t>(last) - first + 1;
        Add(first, last);
    }
    m_count = count;
}

void IndexRanges::Truncate(int count)
{
    Remove(std::max(count, 0), std::numeric_limits<int>::max());
}

}
