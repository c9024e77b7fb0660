// The loading state of a study: what the loads asked for, whether it is loading or loaded, the job
// that finished it and the jobs still queued for it, and whether the loaded study is fed to the
// background loader object by object.
#include "studies/Study_C.h"

#include "dicom/STUDY.h"
#include "dicom/StudiesSource.h"
#include "studies/OnDemandFeeders.h"
#include "studies/StudiesSourceRegistry.h"

#include <algorithm>
#include <utility>

void Study_C::BeginLoading(const std::vector<std::string>& uids, bool fullLoad)
{
    std::lock_guard guard(m_lock);
    m_loading = true;
    if (!uids.empty()) {
        for (const std::string& uid : uids) {
            if (fullLoad)
                m_requestedUIDs.try_emplace(uid, true);
            else
                m_requestedUIDs[uid] = false;
        }
        return;
    }
    if (fullLoad) {
        m_requestedUIDs.clear();
        m_requestedUIDs.emplace(std::string(), true);
        return;
    }
    // What only an on-demand load asked for is covered by the whole study now; what a full load
    // asked for stays asked for in full.
    std::erase_if(m_requestedUIDs, [](const auto& entry) { return !entry.second; });
    m_requestedUIDs[std::string()] = false;
}

void Study_C::FinishLoading(JobPtr job)
{
    bool feed = false;
    if (job) {
        feed = job->PrefetchesImages();
    } else {
        std::vector<std::pair<std::string, std::string>> identities;
        {
            std::lock_guard guard(m_lock);
            for (const auto& [uid, object] : m_objects) {
                if (!object)
                    continue;
                std::pair<std::string, std::string> identity;
                object->GetStudySourceKey(identity.first, identity.second);
                if (identity.first.empty() && identity.second.empty())
                    continue;
                if (std::find(identities.begin(), identities.end(), identity) == identities.end())
                    identities.push_back(std::move(identity));
            }
        }
        // The registry's lock comes before a study's: it is asked without ours.
        for (const auto& identity : identities) {
            zodcm::StudiesSource source;
            if (StudiesSourceRegistry::FindSourceByIdentity(identity, source) &&
                StudiesSourceRegistry::PrefetchesImages(source.key)) {
                feed = true;
                break;
            }
        }
    }
    if (feed)
        OnDemandLoad::AddStudyToObjectFeeder(utility::intrusive_ptr<Study_C>(this));

    JobPtr previous;
    {
        std::lock_guard guard(m_lock);
        m_loading = false;
        m_loaded = true;
        previous = std::exchange(m_loadJob, std::move(job));
    }
}

bool Study_C::IsLoadedFromStore()
{
    {
        std::lock_guard guard(m_lock);
        if (!m_loaded)
            return false;
    }
    STUDY stored;
    return GetStoredStudy(stored);
}

Study_C::JobPtr Study_C::GetLoadJob() const
{
    std::lock_guard guard(m_lock);
    return m_loadJob;
}

void Study_C::AddPendingJob(JobPtr job)
{
    if (!job)
        return;
    std::lock_guard guard(m_lock);
    for (const JobPtr& listed : m_pendingJobs) {
        if (listed == job || listed->Merge(*job, false))
            return;
    }
    m_pendingJobs.push_back(std::move(job));
}

std::size_t Study_C::GetPendingJobCount() const
{
    std::lock_guard guard(m_lock);
    return m_pendingJobs.size();
}

std::vector<Study_C::JobPtr> Study_C::GetPendingJobs() const
{
    std::lock_guard guard(m_lock);
    return m_pendingJobs;
}

std::vector<std::string> Study_C::GetRequestedUIDs() const
{
    std::lock_guard guard(m_lock);
    std::vector<std::string> uids;
    if (m_requestedUIDs.count(std::string()) != 0)
        return uids;
    uids.reserve(m_requestedUIDs.size());
    for (const auto& entry : m_requestedUIDs)
        uids.push_back(entry.first);
    return uids;
}
