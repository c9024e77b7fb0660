#pragma once
// A retrieval job: the transfer of one study from a studies source into the viewer, with its
// state, priority, times, the series asked for and the result of every object. The queue
// manager keeps jobs in ordered lists (CJobQueue); an opening study may carry one, and the study
// loader then waits for it. This program makes no job itself: a producer inserts its jobs with
// CJobQueue::Add under the queue manager's job lock and then wakes the queue thread. The queue
// manager makes them for the studies of remote devices it opens: type 1 lists a study for
// on-demand loading, type 2 retrieves a study or some of its series into the local store.
#include "dicom/IStudyJob.h"
#include "dicom/STUDY.h"
#include "dicom/StudiesSource.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CJob : public IStudyJob {
public:
    using Clock = std::chrono::system_clock;
    // A time that may be invalid; invalid times never compare greater.
    using Time = std::optional<Clock::time_point>;
    // Called on the thread that changes the state, with the listener lock held; event 0 is a
    // state change.
    using Listener = std::function<void(CJob& job, std::int32_t event)>;

    enum State : std::int32_t {
        kQueued = 0,
        kRunning = 1,
        kReplyOverdue = 2,
        kInterrupted = 3,
        kHeld = 4,
        kCompleted = 5,
        kFailed = 6,
        kAborted = 7,
    };
    // Result statuses the job itself understands; any other value means received.
    static constexpr std::int32_t kOutstanding = 0;
    static constexpr std::int32_t kFailedObject = 21;
    static constexpr std::int32_t kOutstandingDeferred = 27;
    // Job types.
    static constexpr std::uint32_t kOnDemandListing = 1;
    static constexpr std::uint32_t kStoreRetrieval = 2;
    // Result statuses of the retrieval jobs: the object arrived, or it was in the store already.
    static constexpr std::int32_t kReceivedObject = 1;
    static constexpr std::int32_t kAlreadyStored = 2;
    // Option bit: image views prefetch the rest of a displayed series and the loaded study is fed.
    static constexpr std::uint8_t kPrefetchImages = 0x01;

    // The network side of a transfer, as far as its progress goes. Each answer is read under
    // the loader's own lock; the answers together need not form one snapshot.
    class NetworkLoader {
    public:
        virtual ~NetworkLoader() = default;
        // Whether the loader fetches objects on demand rather than the whole transfer.
        virtual bool IsOnDemand() const = 0;
        virtual std::uint64_t GetReceivedBytes() const = 0;
        virtual std::uint64_t GetReceivedObjects() const = 0;
        // Whether an object has begun to arrive and is not complete yet.
        virtual bool HasPartialObject() const = 0;
        // Negative while the count is not known.
        virtual std::int32_t GetExpectedObjects() const = 0;
    };

    // What a progress display shows of the job: a range, a position in it and a text.
    struct Progress {
        std::int32_t low = 0;
        std::int32_t high = 0;
        std::int32_t position = 0;
        std::wstring text;
    };

    explicit CJob(std::uint32_t type);

    // Above 7 refused; the current state again changes and fires nothing.
    bool SetState(std::int32_t newState);
    std::int32_t GetState() const;
    std::int32_t GetPriority() const;
    std::uint32_t GetType() const { return m_type; }
    std::string GetStudyUID() const;

    // With all three flags: the expected count, or the number of results when not known;
    // otherwise the sum of the chosen categories; no flag gives 0.
    std::int32_t CountObjects(bool remaining, bool received, bool failed) const;
    // With the first three flags set the results are emptied; otherwise the chosen categories
    // are erased (outstanding meaning status 0; status 27 only with `deferred`).
    void ClearResults(bool outstanding, bool received, bool failed, bool deferred);
    void SetResult(const std::string& objectUid, std::int32_t status);
    // The status of one object's result, or none.
    std::optional<std::int32_t> GetResult(const std::string& objectUid) const;
    // The results of exactly this status.
    std::int32_t CountWithStatus(std::int32_t status) const;
    // The objects the transfer expects, as far as it knows; -1 while unknown. An ended job keeps
    // its frozen count.
    void SetExpectedCount(std::int32_t count);

    // Takes `other` into this job when both have the same type and study and either `force` is
    // set or they have the same state and source. Locks both jobs in address order.
    bool Merge(IStudyJob& other, bool force) override;
    bool PrefetchesImages() override;

    void SetRemoteTexts(std::wstring first, std::wstring second, std::wstring third,
                        std::uint8_t byte);
    bool HasRemoteTexts() const;
    bool HasReceivedObjects() const;
    std::uint64_t GetReceivedBytes() const;

    // The loader the job transfers through; none (null) by default.
    void SetNetworkLoader(std::shared_ptr<const NetworkLoader> loader);
    std::shared_ptr<const NetworkLoader> GetNetworkLoader() const;
    // By default the range runs from 0 to the expected count (the number of results while it is
    // not known) and the position is the objects that have ended, received or failed, never
    // past the range; no text. Jobs that know better answer for themselves.
    virtual Progress GetProgress() const;

    std::uint64_t AddListener(Listener listener);
    void RemoveListener(std::uint64_t number);
    // Calls every listener with `event`, under the listener lock.
    void FireEvent(std::int32_t event);

    // Guards the fields below up to the series list. Re-entrant: a listener may read the job.
    mutable std::recursive_mutex lock;
    std::int32_t state = kQueued;
    std::int32_t priority = 0;
    zodcm::StudiesSource source;
    std::wstring remoteText1;
    std::wstring remoteText2;
    std::wstring remoteText3;
    std::uint8_t remoteByte = 0;
    bool continueAfterFailures = false;
    STUDY study;
    Time queuedTime;
    Time startedTime;
    Time changedTime;
    std::vector<std::string> series; // empty: the whole study
    std::uint64_t receivedObjects = 0;
    std::uint64_t receivedBytes = 0;
    std::uint8_t flags = 0;
    // How often a runner has begun to transfer the job.
    std::int32_t runs = 0;

    // The clock the job reads "now" from; tests replace it.
    static std::function<Clock::time_point()> now;

private:
    const std::uint32_t m_type;
    mutable std::recursive_mutex m_listenerLock;
    std::map<std::uint64_t, Listener> m_listeners;
    std::uint64_t m_lastListener = 0;
    mutable std::mutex m_resultsLock; // guards the results and the expected count
    std::map<std::string, std::int32_t> m_results;
    std::int32_t m_expectedCount = -1;
    std::shared_ptr<const NetworkLoader> m_networkLoader; // guarded by `lock`
};
