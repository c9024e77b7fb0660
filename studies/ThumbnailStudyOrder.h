#pragma once
// The order of open studies in the thumbnail palette and the other lists that share it, by the
// settings "ThumbnailsStudiesGroupByPatientID", "ThumbnailsStudiesSortingByDate" and
// "ThumbnailsStudiesReverseSorting" (read at every comparison).
#include "core/events/intrusive_ptr.h"

#include <utility>

class Study_C;

class ThumbnailStudyOrder {
public:
    explicit ThumbnailStudyOrder(utility::intrusive_ptr<Study_C> study) : m_study(std::move(study)) {}

    // Whether the held study is placed before `other`; false for the same study.
    bool operator()(const utility::intrusive_ptr<Study_C>& other) const;
    // The by-date part: the later study first, then the patient names without regard to case,
    // then the study opened first.
    bool ByDate(const utility::intrusive_ptr<Study_C>& other) const;

    // As a two-argument order for sorting: a before b.
    static bool Less(const utility::intrusive_ptr<Study_C>& a, const utility::intrusive_ptr<Study_C>& b)
    {
        return ThumbnailStudyOrder(a)(b);
    }

private:
    utility::intrusive_ptr<Study_C> m_study;
};
