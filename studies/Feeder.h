#pragma once
// A feeder of open studies: keeps the on-demand loader busy in the background with the studies
// it lists, one request at a time at the lowest priority. Its provider chooses and issues the
// next request; when there is nothing to ask for while studies remain listed, the feeder waits
// for one of them to replace a placeholder and looks again.
//
// Locks: the feeder's lock comes before its subscriptions' locks, a study's lock, a series' lock
// and the loader's mutex. A request is withdrawn only after the lock is left, so that its
// completion, which takes the lock, can run meanwhile.
#include "core/events/handler_pack.h"
#include "studies/OnDemandLoaderCore.h"
#include "studies/Study_C.h"

#include <json/value.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace OnDemandLoad::detail {

// `Provider` offers Next(studies, callback) -> Handle (it may drop studies with nothing left to
// ask for), Withdraw(Handle&) and StudyUidOf(const Handle&).
template <class Handle, class Provider>
class Feeder final : public Singleton<Feeder<Handle, Provider>>, public events::handler_pack {
public:
    using StudyPtr = utility::intrusive_ptr<Study_C>;

    // The process's feeder, built on the first call and never destroyed (the process ends
    // without static destructors, after Shutdown has stopped it).
    static Feeder& Instance()
    {
        static Feeder* const feeder = [] {
            s_constructed = true;
            return new Feeder(nullptr);
        }();
        return *feeder;
    }
    // True once Instance has begun to build the process's feeder.
    static bool IsConstructed() { return s_constructed; }

    // Asks `loader` for its loads; null: the process's loader.
    explicit Feeder(Loader* loader) : m_provider(loader) {}
    // A feeder that is destroyed must be stopped first: a request it still held is let go
    // without waiting for it.
    ~Feeder() override
    {
        DisconnectEmitters();
        Handle current;
        {
            std::lock_guard guard(m_lock);
            current = std::exchange(m_current, Handle{});
            m_studies.clear();
        }
    }

    // Lists the study (once) and looks for something to ask for.
    void Add(const StudyPtr& study)
    {
        if (!study)
            return;
        {
            std::lock_guard guard(m_lock);
            if (std::find(m_studies.begin(), m_studies.end(), study) != m_studies.end())
                return;
            m_studies.push_back(study);
        }
        Refresh(false);
    }

    // Drops the study and withdraws the outstanding request when it belongs to a study of the
    // same Study Instance UID. Issues nothing new.
    void Remove(const StudyPtr& study)
    {
        if (!study)
            return;
        DisconnectEmitter(study.get());
        const std::string uid = study->GetStudyInstanceUID();
        Handle withdrawn;
        {
            std::lock_guard guard(m_lock);
            std::erase(m_studies, study);
            if (!m_current.IsEmpty() && m_provider.StudyUidOf(m_current) == uid)
                withdrawn = std::exchange(m_current, Handle{});
        }
        m_provider.Withdraw(withdrawn);
    }

    // Issues the next request when none is outstanding. With nothing to ask for while studies
    // remain listed, subscribes to their placeholder replacements; otherwise, unless
    // `keepSubscriptions`, ends every subscription.
    void Refresh(bool keepSubscriptions)
    {
        {
            std::lock_guard guard(m_lock);
            if (!m_current.IsEmpty())
                return;
            const std::uint64_t generation = ++m_generation;
            m_current = m_provider.Next(m_studies, [this, generation] { Complete(generation); });
            if (m_current.IsEmpty() && !m_studies.empty()) {
                for (const StudyPtr& study : m_studies) {
                    if (IsConnected(study.get()))
                        continue;
                    // Without a delivery domain: the refresh runs on the thread that raises.
                    Connect(static_cast<const void*>(study.get()), study->VirtualImageReplaced,
                            [this] { Refresh(true); }, nullptr);
                }
                keepSubscriptions = true;
            }
        }
        if (!keepSubscriptions)
            DisconnectEmitters();
    }

    // Drops every study, subscription and the outstanding request (waiting while it calls
    // back). A later Add lists studies again.
    void Stop() override
    {
        DisconnectEmitters();
        Handle withdrawn;
        {
            std::lock_guard guard(m_lock);
            m_studies.clear();
            withdrawn = std::exchange(m_current, Handle{});
        }
        m_provider.Withdraw(withdrawn);
    }

    // {"currentUID": the outstanding request's Study Instance UID or "", "list": [listed
    // studies' UIDs]}
    Json::Value GetStatusJson()
    {
        std::lock_guard guard(m_lock);
        Json::Value status(Json::objectValue);
        Json::Value list(Json::arrayValue);
        for (const StudyPtr& study : m_studies)
            list.append(study->GetStudyInstanceUID());
        status["list"] = list;
        status["currentUID"] = m_current.IsEmpty() ? std::string() : m_provider.StudyUidOf(m_current);
        return status;
    }

private:
    // Runs on the worker that ran the request. Only the request issued last is cleared: one
    // withdrawn by Remove may still call back after a newer one was issued.
    void Complete(std::uint64_t generation)
    {
        Handle finished;
        {
            std::lock_guard guard(m_lock);
            if (generation == m_generation)
                finished = std::exchange(m_current, Handle{});
        }
        Refresh(false);
    }

    static inline std::atomic<bool> s_constructed{false};

    std::mutex m_lock;  // Guards the members below.
    std::vector<StudyPtr> m_studies;
    Handle m_current;
    std::uint64_t m_generation = 0;
    Provider m_provider;
};

}
