/*
 * Lets a test stop worker threads at a known point, look at what they did and then let them go on.
 * A task that passes a Gate counts its arrival and blocks; the test waits for the number it
 * expects and calls Open, which holds for good. The stored objects carry a status that tells its
 * listeners about changes, and KeyedObject adds the texts used for ordering. CountingServices
 * writes into a ServicesLog owned by the test, which has to outlive it.
 */
#pragma once
// Stand-ins for the loader's tests: a stored object whose status a test controls, a latch that
// holds a worker inside a task, worker services that count association releases, and a clock
// the test moves.
#include "dicom/StoredObjectInterfaces.h"
#include "studies/OnDemandLoaderCore.h"

#include <json/json.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace loadertest {

// A JSON value as one line, members in name order.
inline std::string Compact(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    // An empty indentation makes the writer leave out line breaks, so results can be compared as
    // plain strings.
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

class StatusObject : public LocalStudies::IDicomObject {
public:
    StatusObject(std::string uid, LocalStudies::OnDemandLoadStatus status) : m_uid(std::move(uid)), m_status(status) {}
    bool IsStoredObject() const override { return true; }
    void Reset() override {}
    void AdjustDatasetHold(bool) override {}
    utility::intrusive_ptr<LocalStudies::IDataset> GetDataset(bool) override { return nullptr; }
    bool HasStoredStudy() override { return true; }
    void SetReplacement(utility::intrusive_ptr<IDicomObject> replacement) override { m_replacement = replacement; }
    utility::intrusive_ptr<IDicomObject> GetReplacement() override { return m_replacement; }
    std::string GetStudySourceGUID() override { return {}; }
    std::string GetAccessUri() override { return {}; }
    std::string GetTunnelTokenPath() override { return {}; }
    void SetStudySourceGUID(const std::string&) override {}
    void SetAccessUri(const std::string&) override {}
    void SetTunnelTokenPath(const std::string&) override {}
    std::string GetSOPInstanceUID() override { return m_uid; }
    LocalStudies::OnDemandLoadStatus GetOnDemandLoadStatus() override { return m_status; }
    void SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus status) override
    {
        // The exchange returns the old status, so of two threads setting the same new one just one
        // emits. Loaded set on a Loaded object emits nothing. The signal carries an owning pointer
        // to this object, which therefore has to be held by an intrusive_ptr already.
        if (m_status.exchange(status) != status)
            OnDemandLoadStatusChanged.Emit(utility::intrusive_ptr<IDicomObject>(this), status);
    }

private:
    std::string m_uid;
    std::atomic<LocalStudies::OnDemandLoadStatus> m_status;
    utility::intrusive_ptr<IDicomObject> m_replacement;
};

// A stored object with the texts the member order reads; empty texts stand for a data set that
// could not be read.
class KeyedObject : public StatusObject {
public:
    KeyedObject(std::string source, std::string study, std::string series, std::string uid)
        : StatusObject(uid, LocalStudies::OnDemandLoadStatus::Waiting), m_source(std::move(source)),
          m_study(std::move(study)), m_series(std::move(series))
    {
    }
    void GetStudySourceKey(std::string& guid, std::string& path) override
    {
        // "{A}" gives the guid "{A}" and the path "store"; "/x" gives an empty guid and the path
        // "/x". The size is tested first because front and back need a non-empty string.
        const bool isGuid = m_source.size() >= 2 && m_source.front() == '{' && m_source.back() == '}';
        guid = isGuid ? m_source : std::string();
        path = isGuid ? "store" : m_source;
    }
    std::string GetStudyInstanceUID() override { return m_study; }
    std::string GetSeriesInstanceUID() override { return m_series; }

private:
    std::string m_source;
    std::string m_study;
    std::string m_series;
};

// Counts arrivals; holds them until Open.
class Gate {
public:
    // The arrival is announced before the wait gives up the lock. Threads that pass after Open are
    // still counted but do not stop.
    void Pass()
    {
        std::unique_lock lock(m_lock);
        ++m_arrived;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    // The count runs over the gate's whole life, so a second group of two is awaited as 4. This
    // form waits without limit.
    void WaitForArrivals(int count)
    {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [&] { return m_arrived >= count; });
    }
    // False when fewer than `count` have arrived by then.
    [[nodiscard]] bool WaitForArrivals(int count, std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(m_lock);
        return m_changed.wait_for(lock, timeout, [&] { return m_arrived >= count; });
    }
    void Open()
    {
        std::lock_guard guard(m_lock);
        m_open = true;
        // Arrival waits and held threads share one condition variable, hence notify_all
        // throughout.
        m_changed.notify_all();
    }
    int Arrived()
    {
        std::lock_guard guard(m_lock);
        return m_arrived;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_arrived = 0;
    bool m_open = false;
};

struct ServicesLog {
    // Atomic because releases may come from several workers at once.
    std::atomic<int> releases{0};
};

class CountingServices final : public OnDemandLoad::detail::WorkerServices {
public:
    explicit CountingServices(ServicesLog& log) : m_log(log) {}
    bool IsCancelled() override { return false; }
    void ClearCancel() override {}
    void ReleaseAssociation() override { ++m_log.releases; }
    CDICOMServices* Services() override { return nullptr; }

private:
    ServicesLog& m_log;
};

}
