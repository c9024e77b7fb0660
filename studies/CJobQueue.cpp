/*
 * Orders jobs by a linear scan that reads each job under that job's own lock. Add looks for a
 * listed job for the same work and either merges into it or inserts the new one where
 * FindInsertPosition stops. The order is not kept up by itself: after a change of state, priority
 * or time, Reposition must take the job out and insert it again.
 */
#include "studies/CJobQueue.h"

#include <algorithm>
#include <mutex>

namespace {

// 0 waiting, 1 active, 2 ended, 3 beyond the known states.
int JobGroup(std::int32_t state)
{
    // Held (4) lies between the active states 1 to 3 and the ended ones 5 to 7, yet it waits like
    // a queued job.
    if (state == CJob::kQueued || state == CJob::kHeld)
        return 0;
    if (state >= CJob::kRunning && state <= CJob::kInterrupted)
        return 1;
    if (state >= CJob::kCompleted && state <= CJob::kAborted)
        return 2;
    return 3;
}

// Only two valid times compare; an invalid one is never later.
bool IsLater(const CJob::Time& a, const CJob::Time& b)
{
    return a && b && *a > *b;
}

// Copied under one lock, so the sort keys belong to the same moment and no two job locks are held
// while comparing.
struct JobSnapshot {
    std::int32_t state;
    std::int32_t priority;
    CJob::Time queued;
    CJob::Time started;
    CJob::Time changed;
};

JobSnapshot Snapshot(const CJob& job)
{
    std::lock_guard guard(job.lock);
    return {job.state, job.priority, job.queuedTime, job.startedTime, job.changedTime};
}

} // namespace

CJobQueue::Position CJobQueue::FindInsertPosition(const CJob& job, bool ignorePriority)
{
    const JobSnapshot self = Snapshot(job);
    // Replaces only this job's priority in the comparison; listed jobs still count with their own.
    const std::int32_t key = ignorePriority ? 4 : self.priority;
    const int group = JobGroup(self.state);
    auto position = m_jobs.begin();
    for (; position != m_jobs.end(); ++position) {
        if (position->get() == &job)
            continue;
        const JobSnapshot other = Snapshot(**position);
        const int otherGroup = JobGroup(other.state);
        bool passes = false;
        if (group == 0) {
            // With waiting priorities 1, 3, 5, a newer job of priority 3 passes the 1 and stops
            // before the older 3.
            passes = otherGroup == 0 &&
                     (other.priority < key ||
                      (other.priority == key && IsLater(other.queued, self.queued)));
        } else if (group == 1) {
            passes = otherGroup == 0 || (otherGroup == 1 && IsLater(other.started, self.started));
        } else {
            passes = otherGroup < 2 || (otherGroup == 2 && IsLater(other.changed, self.changed));
        }
        // Stopping at the first job not passed is right only while the list is already in order.
        if (!passes)
            break;
    }
    return position;
}

CJobQueue::Position CJobQueue::FindMatch(std::uint32_t type, const std::string& studyUid,
                                         const zodcm::StudiesSource* source)
{
    return std::find_if(m_jobs.begin(), m_jobs.end(), [&](const JobPtr& listed) {
        std::lock_guard guard(listed->lock);
        return listed->GetType() == type && listed->study.studyInstanceUID == studyUid &&
               (source == nullptr || listed->source == *source);
    });
}

CJobQueue::JobPtr CJobQueue::Add(const JobPtr& job, bool allowMerge, bool forceMerge,
                                 bool ignorePriority)
{
    if (!job)
        return {};
    std::string studyUid;
    zodcm::StudiesSource source;
    {
        std::lock_guard guard(job->lock);
        studyUid = job->study.studyInstanceUID;
        source = job->source;
    }
    if (studyUid.empty())
        return {};
    const Position match = FindMatch(job->GetType(), studyUid, forceMerge ? nullptr : &source);
    // Only the first match is considered; if it may not be merged into, the new job is listed
    // beside it.
    if (allowMerge && match != m_jobs.end() &&
        (forceMerge || (*match)->GetState() == CJob::kQueued)) {
        // An own pointer, not a reference into the list: Reposition erases the list element before
        // it inserts the job again.
        JobPtr kept = *match;
        const std::int32_t before = kept->GetPriority();
        // A refused merge drops the job all the same: the listed one stands for the work.
        kept->Merge(*job, forceMerge);
        if (kept->GetPriority() != before)
            Reposition(kept, ignorePriority);
        return kept;
    }
    m_jobs.insert(FindInsertPosition(*job, ignorePriority), job);
    return job;
}

// Compares addresses, so another job for the same study does not match.
bool CJobQueue::Remove(const CJob* job)
{
    const auto found = std::find_if(m_jobs.begin(), m_jobs.end(),
                                    [job](const JobPtr& listed) { return listed.get() == job; });
    if (found == m_jobs.end())
        return false;
    m_jobs.erase(found);
    return true;
}

bool CJobQueue::Reposition(const JobPtr& job, bool ignorePriority)
{
    if (!job || !Remove(job.get()))
        return false;
    m_jobs.insert(FindInsertPosition(*job, ignorePriority), job);
    return true;
}

bool CJobQueue::Contains(const CJob* job) const
{
    return std::any_of(m_jobs.begin(), m_jobs.end(),
                       [job](const JobPtr& listed) { return listed.get() == job; });
}
