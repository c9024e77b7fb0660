/*
 * Keeps the state, times and request data of one retrieval under `lock`, the per-object results
 * and expected count under m_resultsLock, and the listeners under a third lock. SetState drives
 * the life cycle: it stamps the times, resets or freezes the expected count, then fires event 0
 * after giving back both locks it took. SetResult and SetExpectedCount feed the numbers that
 * CountObjects sums and GetProgress turns into a range and position. Merge folds a second request
 * for the same study into this job without touching the results.
 */
#include "studies/CJob.h"

#include <algorithm>
#include <utility>

// Must hold a callable: the constructor, SetState and Merge call it unchecked, and an empty
// std::function throws.
std::function<CJob::Clock::time_point()> CJob::now = [] { return Clock::now(); };

CJob::CJob(std::uint32_t type) : queuedTime(now()), m_type(type) {}

bool CJob::SetState(std::int32_t newState)
{
    if (newState > kAborted || newState < kQueued)
        return false;
    {
        std::lock_guard guard(lock);
        if (state == newState)
            return true;
        state = newState;
        changedTime = now();
        // Set on every entry into kRunning, so a job that runs again gets a new start time.
        if (newState == kRunning)
            startedTime = changedTime;
    }
    {
        // Taken only after `lock` is given back. With 3 results and no known count, ending freezes
        // the count at 3; a change to a state below kCompleted discards it, so a count set earlier
        // must be set again.
        std::lock_guard guard(m_resultsLock);
        // An ended job keeps its count; a job still working learns it again.
        if (newState >= kCompleted)
            m_expectedCount = m_expectedCount >= 0 ? m_expectedCount
                                                   : static_cast<std::int32_t>(m_results.size());
        else
            m_expectedCount = -1;
    }
    FireEvent(0);
    return true;
}

std::int32_t CJob::GetState() const
{
    std::lock_guard guard(lock);
    return state;
}

std::int32_t CJob::GetPriority() const
{
    std::lock_guard guard(lock);
    return priority;
}

std::string CJob::GetStudyUID() const
{
    std::lock_guard guard(lock);
    return study.studyInstanceUID;
}

namespace {

bool IsOutstandingStatus(std::int32_t status)
{
    return status == CJob::kOutstanding || status == CJob::kOutstandingDeferred;
}

} // namespace

std::int32_t CJob::CountObjects(bool remaining, bool received, bool failed) const
{
    std::lock_guard guard(m_resultsLock);
    std::int32_t outstanding = 0;
    std::int32_t failedCount = 0;
    std::int32_t receivedCount = 0;
    for (const auto& [uid, status] : m_results) {
        if (IsOutstandingStatus(status))
            ++outstanding;
        else if (status == kFailedObject)
            ++failedCount;
        else
            ++receivedCount;
    }
    if (remaining && received && failed)
        return m_expectedCount >= 0 ? m_expectedCount : static_cast<std::int32_t>(m_results.size());
    std::int32_t sum = 0;
    // With a known count this includes objects that have no entry yet: 10 expected, 2 received and
    // 1 failed leave 7, even if the map lists just those three.
    if (remaining)
        sum += m_expectedCount >= 0 ? m_expectedCount - failedCount - receivedCount : outstanding;
    if (received)
        sum += receivedCount;
    if (failed)
        sum += failedCount;
    return sum;
}

// The expected count stays as it was, so after a full clear with 10 expected CountObjects reports
// 10 remaining again.
void CJob::ClearResults(bool outstanding, bool received, bool failed, bool deferred)
{
    std::lock_guard guard(m_resultsLock);
    if (outstanding && received && failed) {
        m_results.clear();
        return;
    }
    std::erase_if(m_results, [&](const auto& entry) {
        const std::int32_t status = entry.second;
        if (status == kOutstanding)
            return outstanding;
        if (status == kOutstandingDeferred)
            return deferred;
        if (status == kFailedObject)
            return failed;
        return received;
    });
}

void CJob::SetResult(const std::string& objectUid, std::int32_t status)
{
    std::lock_guard guard(m_resultsLock);
    // Overwrites an earlier status, so an object reported twice still counts once.
    m_results[objectUid] = status;
}

std::optional<std::int32_t> CJob::GetResult(const std::string& objectUid) const
{
    std::lock_guard guard(m_resultsLock);
    const auto found = m_results.find(objectUid);
    if (found == m_results.end())
        return std::nullopt;
    return found->second;
}

// Unlike CountObjects this does not group statuses: asking for kOutstanding leaves out the
// deferred ones.
std::int32_t CJob::CountWithStatus(std::int32_t status) const
{
    std::lock_guard guard(m_resultsLock);
    return static_cast<std::int32_t>(std::count_if(m_results.begin(), m_results.end(),
                                                   [status](const auto& entry) { return entry.second == status; }));
}

void CJob::SetExpectedCount(std::int32_t count)
{
    {
        std::lock_guard guard(lock);
        if (state >= kCompleted)
            return;
    }
    std::lock_guard guard(m_resultsLock);
    m_expectedCount = count < 0 ? -1 : count;
}

bool CJob::Merge(IStudyJob& otherJob, bool force)
{
    auto* other = dynamic_cast<CJob*>(&otherJob);
    if (other == nullptr || other == this)
        return false;
    // Address order, so that two threads merging the same pair both ways cannot deadlock.
    CJob* first = std::less<CJob*>()(this, other) ? this : other;
    CJob* second = first == this ? other : this;
    // Both jobs stay locked from the comparison to the last copied field, so neither can change
    // state or source in between.
    std::scoped_lock guard(first->lock, second->lock);
    if (m_type != other->m_type || study.studyInstanceUID != other->study.studyInstanceUID)
        return false;
    if (!force && (state != other->state || !(source == other->source)))
        return false;
    priority = std::max(priority, other->priority);
    // The three texts and the byte are taken as one set, decided by the first text alone, so that
    // values of two jobs never mix.
    if (remoteText1.empty() && !other->remoteText1.empty()) {
        remoteText1 = other->remoteText1;
        remoteText2 = other->remoteText2;
        remoteText3 = other->remoteText3;
        remoteByte = other->remoteByte;
    }
    // An empty list means the whole study, so it wins from either side: this job's empty list
    // stays empty, and the other's empties this one. Otherwise the lists are united without
    // duplicates: A, B with B, C gives A, B, C.
    if (!series.empty()) {
        if (other->series.empty()) {
            series.clear();
        } else {
            for (const std::string& uid : other->series)
                if (std::find(series.begin(), series.end(), uid) == series.end())
                    series.push_back(uid);
        }
    }
    flags = static_cast<std::uint8_t>(flags | other->flags);
    changedTime = now();
    return true;
}

bool CJob::PrefetchesImages()
{
    std::lock_guard guard(lock);
    return (flags & kPrefetchImages) != 0;
}

void CJob::SetRemoteTexts(std::wstring first, std::wstring second, std::wstring third,
                          std::uint8_t byte)
{
    std::lock_guard guard(lock);
    remoteText1 = std::move(first);
    remoteText2 = std::move(second);
    remoteText3 = std::move(third);
    remoteByte = byte;
}

bool CJob::HasRemoteTexts() const
{
    std::lock_guard guard(lock);
    return !remoteText1.empty();
}

bool CJob::HasReceivedObjects() const
{
    std::lock_guard guard(lock);
    return receivedObjects > 0;
}

std::uint64_t CJob::GetReceivedBytes() const
{
    std::lock_guard guard(lock);
    return receivedBytes;
}

void CJob::SetNetworkLoader(std::shared_ptr<const NetworkLoader> loader)
{
    std::lock_guard guard(lock);
    m_networkLoader = std::move(loader);
}

// The returned pointer shares ownership, so the loader stays alive for the caller even if
// SetNetworkLoader replaces it meanwhile.
std::shared_ptr<const CJob::NetworkLoader> CJob::GetNetworkLoader() const
{
    std::lock_guard guard(lock);
    return m_networkLoader;
}

CJob::Progress CJob::GetProgress() const
{
    Progress progress;
    // The two counts are taken under separate locks, so results may arrive in between; the clamp
    // keeps the position inside the range. With 5 expected and 6 ended, it shows 5 of 5.
    progress.high = std::max(CountObjects(true, true, true), 0);
    progress.position = std::clamp(CountObjects(false, true, true), 0, progress.high);
    return progress;
}

std::uint64_t CJob::AddListener(Listener listener)
{
    std::lock_guard guard(m_listenerLock);
    // Numbers start at 1 and are not reused after a removal; FireEvent relies on their rising
    // order.
    const std::uint64_t number = ++m_lastListener;
    m_listeners.emplace(number, std::move(listener));
    return number;
}

void CJob::RemoveListener(std::uint64_t number)
{
    std::lock_guard guard(m_listenerLock);
    m_listeners.erase(number);
}

void CJob::FireEvent(std::int32_t event)
{
    std::lock_guard guard(m_listenerLock);
    auto next = m_listeners.begin();
    while (next != m_listeners.end()) {
        const std::uint64_t number = next->first;
        // A copy, because the listener may remove itself and so destroy the map entry while it is
        // still running.
        Listener call = next->second;
        if (call)
            call(*this, event);
        // Searches again by number instead of advancing the iterator, which a removal during the
        // call could have invalidated. If listener 2 of 1, 2, 3 removes itself, the next one found
        // is 3; one added during the call has a higher number and is still reached in this pass.
        next = m_listeners.upper_bound(number);
    }
}
