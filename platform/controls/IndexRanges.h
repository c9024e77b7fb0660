#pragma once
// A set of indexes kept as disjoint runs, so that selecting a million rows costs one entry: the
// selection of a list that may be owner data.
#include <cstdint>
#include <map>

namespace platform {

class IndexRanges {
public:
    bool Contains(int index) const;
    // Total indexes held.
    std::int64_t Count() const { return m_count; }
    bool Empty() const { return m_runs.empty(); }
    // The first index held at or after `from`; -1 when none.
    int NextFrom(int from) const;

    void Add(int first, int last);
    void Remove(int first, int last);
    void Clear();
    // A new index at `index`: those at or after it move up one.
    void Insert(int index);
    // Index `index` goes: it leaves the set and those after it move down one.
    void Erase(int index);
    // Every index at or beyond `count` leaves the set.
    void Truncate(int count);

private:
    std::map<int, int> m_runs;   // first -> last, inclusive, disjoint and not touching
    std::int64_t m_count = 0;
};

}
