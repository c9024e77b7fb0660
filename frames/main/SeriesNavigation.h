#pragma once
// The series and studies a view steps through: the series of a study in display order without
// those that hold derived images, the open studies that have series, and the neighbour of an
// entry in such a list, taken as a cycle. The lists are built anew for every step, so studies that
// load or close meanwhile never leave a stale target behind.
#include "core/events/intrusive_ptr.h"

#include <algorithm>
#include <iterator>
#include <vector>

class Study_C;

namespace odm {
class SeriesBase_C;
}

namespace frames {

using NavigationSeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using NavigationStudyPtr = utility::intrusive_ptr<Study_C>;

// The entry after `current` in `list` (the first after the last), searched from the front, or
// the entry before it (the last before the first), searched from the back; null when `current`
// is not in the list.
template <class Pointer>
Pointer NeighbourInCycle(const std::vector<Pointer>& list, const Pointer& current, bool forwards)
{
    if (forwards) {
        const auto found = std::find(list.begin(), list.end(), current);
        if (found == list.end())
            return nullptr;
        const auto next = std::next(found);
        return next != list.end() ? *next : list.front();
    }
    const auto found = std::find(list.rbegin(), list.rend(), current);
    if (found == list.rend())
        return nullptr;
    const auto previous = std::next(found);
    return previous != list.rend() ? *previous : list.back();
}

// The study of the series; null without one.
NavigationStudyPtr NavigationStudyOf(const NavigationSeriesPtr& series);
// The study's series in series display order, without those that hold derived images.
std::vector<NavigationSeriesPtr> NavigableSeriesOfStudy(Study_C& study);
// The open studies, sorted, that have series; empty while no study is open.
std::vector<NavigationStudyPtr> NavigableStudies();
// The series a step from `series` lands on: its neighbour in its study; past the study's last
// (before its first) series, the first series of the next (previous) open study, or the study's
// own first (last) series when it is the only one. Null for a series in no list, and when the
// step would land on the series itself.
NavigationSeriesPtr NextSeriesOrStudy(const NavigationSeriesPtr& series, bool forwards);

}
