#pragma once
// The loading order of the studies the user asked for: the studies of one patient stay together,
// the latest first, while studies of different patients keep the order in which they came.
#include "core/events/intrusive_ptr.h"

#include <cstdint>
#include <iterator>

struct STUDY;
class Study_C;

// 0 unless both records name one patient: the same non-empty patient ID and sex and the same
// known birth date. Otherwise the sign of a's study time minus b's (a missing time counts as the
// end of the day, a missing date as before every date), then the Study Instance UIDs in byte
// order.
std::int32_t CompareStudyRecords(const STUDY& a, const STUDY& b);
// 0 unless both studies name one patient (as above); otherwise 1 when a loads before b by the
// order of open studies (the later study first, then the patient names without regard to case,
// then the study opened first), -1 when b loads before a. Each field is read under its study's
// lock.
std::int32_t CompareStudiesForLoading(const utility::intrusive_ptr<Study_C>& a,
                                      const utility::intrusive_ptr<Study_C>& b);

// Inserts `value` into `list` by `compare` (of the value and an element): before the first
// element it compares greater with; when it first compares less, after that element's group,
// that is before the first following element it does not belong with; at the end when it
// belongs with none.
template <class List, class Value, class Compare>
void InsertGrouped(List& list, Value value, Compare compare)
{
    auto position = list.begin();
    std::int32_t order = 0;
    for (; position != list.end(); ++position) {
        order = compare(value, *position);
        if (order != 0)
            break;
    }
    if (position != list.end() && order < 0) {
        ++position;
        while (position != list.end() && compare(value, *position) != 0)
            ++position;
    }
    list.insert(position, std::move(value));
}
