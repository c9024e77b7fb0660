#pragma once
// An ordered list of retrieval jobs in three groups: waiting jobs (queued, held) by priority and
// then newest queued first; active jobs newest started first; ended jobs newest changed first.
// It has no lock of its own: the queue manager's job lock guards it.
#include "core/events/intrusive_ptr.h"
#include "studies/CJob.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>

class CJobQueue {
public:
    using JobPtr = utility::intrusive_ptr<CJob>;
    using List = std::list<JobPtr>;
    using Position = List::iterator;

    virtual ~CJobQueue() = default;

    // A job without study UID adds nothing. A job matching a listed one (same type, study and,
    // unless forced, source) is merged into it when merging is allowed and the listed one is
    // still queued (or forced); the listed job then moves when its priority changed. Answers the
    // job kept in the list, or empty.
    JobPtr Add(const JobPtr& job, bool allowMerge, bool forceMerge, bool ignorePriority);
    bool Remove(const CJob* job);
    // Puts a listed job at its current place in the order; false when it is not listed.
    bool Reposition(const JobPtr& job, bool ignorePriority);
    Position FindInsertPosition(const CJob& job, bool ignorePriority);
    // The first job of that type and study, and of that source when one is given; end() if none.
    Position FindMatch(std::uint32_t type, const std::string& studyUid,
                       const zodcm::StudiesSource* source);
    std::size_t GetCount() const { return m_jobs.size(); }
    bool Contains(const CJob* job) const;

    const List& Jobs() const { return m_jobs; }
    Position End() { return m_jobs.end(); }

private:
    List m_jobs;
};
