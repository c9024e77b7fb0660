#pragma once
// Signatures as the tests give them: an on-demand signature whose source fetch tells when it is
// first waited on and ends when the test says so, and a signature index that answers one study's signatures and the states the test set.
#include "thumbnails/neighbours/Signatures.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace thumbnailstest {

// The fetch of a source: it tells the test when it is first waited on, and ends when the test
// says so.
class SourceWait final : public sig::SignatureSourceWait {
public:
    bool WaitFor(std::chrono::milliseconds patience) override
    {
        std::call_once(m_entered, [this] { waiting.set_value(); });
        std::unique_lock lock(m_mutex);
        return m_ended.wait_for(lock, patience, [this] { return m_done; });
    }
    void End()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_all();
    }

    // Set when the first wait begins.
    std::promise<void> waiting;

private:
    std::once_flag m_entered;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
};

// A signature verified on demand whose source is in the status the test set; it counts the
// times its source's wait was asked for.
class OnDemandSignature final : public sig::SignatureFromOnDemand {
public:
    OnDemandSignature() = default;
    explicit OnDemandSignature(int sourceStatus) : status(sourceStatus) {}
    int GetSourceLoadStatus() const override { return status.load(); }
    std::shared_ptr<sig::SignatureSourceWait> GetSourceWait() const override
    {
        ++waitsAsked;
        return wait;
    }
    std::atomic<int> status{kSourceBeingFetched};
    std::shared_ptr<SourceWait> wait = std::make_shared<SourceWait>();
    mutable std::atomic<int> waitsAsked{0};
};

// The study's signatures as the test gives them, each in the state the test set (0 unless set).
class StudySignatures final : public sig::SignatureIndex {
public:
    sig::SignatureList GetStudySignatures(const std::string& studyInstanceUid) override
    {
        return studyInstanceUid == study ? signatures : sig::SignatureList{};
    }
    int GetSignatureState(const sig::Signature& signature) override
    {
        const auto found = states.find(&signature);
        return found != states.end() ? found->second : 0;
    }
    std::string study;
    sig::SignatureList signatures;
    std::map<const sig::Signature*, int> states;
};

}
