#pragma once
// What the series-building tests need besides the common series stand-ins: a signature
// container that records the objects whose signatures it is asked to read again, and a watch on
// series locks with a study and application services that forward to the recording ones and
// note every call made while a watched series' lock was held.
#include "objectmodel/ApplicationServices.h"
#include "objectmodel/DatasetAdapter.h"
#include "objectmodel/DicomObjectDatasetAdapter.h"
#include "objectmodel/IStudy.h"
#include "objectmodel/SignatureContainer.h"
#include "tests/objectmodel/SeriesStandIns.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace buildingtest {

// Notes each probed call, and separately the calls made while some thread (normally the caller)
// held the lock of one of the watched series.
class LockWatch {
public:
    // Keeps a bare pointer and no reference, so the series must outlive the watch or be dropped
    // with Stop first.
    void Watch(const odm::Series* series)
    {
        std::lock_guard guard(m_lock);
        m_watched.push_back(series);
    }
    // Forgets the watched series (before they may go).
    void Stop()
    {
        std::lock_guard guard(m_lock);
        // The recorded calls are kept, so they can still be read after the watch has ended.
        m_watched.clear();
    }
    void Probe(const std::string& call)
    {
        // Works on a copy so that m_lock is free during the check; other threads may call Probe,
        // Watch or a getter meanwhile. A Stop in that time does not reach the copy, so the series
        // must live until Probe returns.
        std::vector<const odm::Series*> watched;
        {
            std::lock_guard guard(m_lock);
            watched = m_watched;
        }
        // With nothing watched the call is not recorded at all, so calls made before the first
        // Watch or after Stop do not show up in Calls.
        if (watched.empty())
            return;
        // Another thread can take a lock that nobody holds; the caller's own recursive lock
        // would let the caller in again, so the test asks from outside.
        bool held = false;
        // Capturing the locals by reference is sound because join waits for the thread before they
        // go. The join also makes its write to `held` visible here without an atomic.
        std::thread([&] {
            for (const odm::Series* series : watched) {
                // Must not block: the caller waits in join, so waiting here for a lock the caller
                // holds would be a deadlock.
                if (!series->GetLock().try_lock()) {
                    held = true;
                    // Skips the unlock, since this thread did not get the lock.
                    continue;
                }
                series->GetLock().unlock();
            }
        }).join();
        std::lock_guard guard(m_lock);
        // Names are kept in order and with duplicates. A call made under a lock stands in both
        // lists, so CallsUnderLock is a subset of Calls.
        m_calls.push_back(call);
        if (held)
            m_callsUnderLock.push_back(call);
    }
    std::vector<std::string> Calls() const
    {
        std::lock_guard guard(m_lock);
        return m_calls;
    }
    std::vector<std::string> CallsUnderLock() const
    {
        std::lock_guard guard(m_lock);
        return m_callsUnderLock;
    }

private:
    // Mutable because the const getters lock it too.
    mutable std::mutex m_lock;
    std::vector<const odm::Series*> m_watched;
    std::vector<std::string> m_calls;
    std::vector<std::string> m_callsUnderLock;
};

class UpdateRecordingContainer final : public sig::Container {
public:
    // What one call of UpdateObjects was given, with the objects in the order of the adapters.
    struct Update {
        std::vector<utility::intrusive_ptr<LocalStudies::IDicomObject>> objects;
        std::string reference;
    };

    // Accepts the object without recording or probing; the tests here look at updates.
    bool AddObject(utility::intrusive_ptr<sig::DatasetAdapter>) override { return true; }
    void UpdateObjects(const std::vector<utility::intrusive_ptr<sig::DatasetAdapter>>& adapters,
                       const std::string& reference) override
    {
        // The local shared_ptr keeps the watch alive during the probe, even if SetWatch swaps it
        // meanwhile. Without a watch the container just records. The probe runs before m_lock is
        // taken, so the container's own lock is not held during it.
        if (const std::shared_ptr<LockWatch> watch = Watch())
            watch->Probe("UpdateObjects");
        Update update;
        update.reference = reference;
        for (const auto& adapter : adapters) {
            const auto* objectAdapter = dynamic_cast<const sig::DicomObjectDatasetAdapter*>(adapter.get());
            // An adapter of another type leaves a null entry instead of being skipped, so
            // positions still match the list passed in.
            update.objects.push_back(objectAdapter != nullptr ? objectAdapter->GetObject() : nullptr);
        }
        std::lock_guard guard(m_lock);
        m_updates.push_back(std::move(update));
    }

    std::vector<Update> Updates() const
    {
        std::lock_guard guard(m_lock);
        return m_updates;
    }
    void SetWatch(std::shared_ptr<LockWatch> watch)
    {
        std::lock_guard guard(m_lock);
        // A null watch turns probing off again.
        m_watch = std::move(watch);
    }

private:
    std::shared_ptr<LockWatch> Watch() const
    {
        std::lock_guard guard(m_lock);
        return m_watch;
    }

    mutable std::mutex m_lock;
    std::vector<Update> m_updates;
    std::shared_ptr<LockWatch> m_watch;
};

// A study that probes the watched locks at every call and then lets the recording study answer.
class LockProbingStudy final : public odm::IStudy {
public:
    using Recording = seriesstandin::RecordingStudy;

    static utility::intrusive_ptr<LockProbingStudy> Make(utility::intrusive_ptr<Recording> inner,
                                                         std::shared_ptr<LockWatch> watch)
    {
        // The constructor is private, so a study made from outside starts out in an intrusive_ptr.
        return utility::intrusive_ptr<LockProbingStudy>(new LockProbingStudy(std::move(inner), std::move(watch)));
    }

    std::int32_t GetStudyNumber() const override
    {
        m_watch->Probe("GetStudyNumber");
        return m_inner->GetStudyNumber();
    }
    std::string GetStudyInstanceUID() const override
    {
        m_watch->Probe("GetStudyInstanceUID");
        return m_inner->GetStudyInstanceUID();
    }
    utility::intrusive_ptr<LocalStudies::IDicomObject> FindObject(const std::string& sopInstanceUid) override
    {
        m_watch->Probe("FindObject");
        return m_inner->FindObject(sopInstanceUid);
    }
    bool AddObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object, bool overwrite) override
    {
        m_watch->Probe("AddObject");
        return m_inner->AddObject(object, overwrite);
    }
    bool ForgetObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object) override
    {
        m_watch->Probe("ForgetObject");
        return m_inner->ForgetObject(object);
    }
    void RegisterVirtualObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object) override
    {
        m_watch->Probe("RegisterVirtualObject");
        m_inner->RegisterVirtualObject(object);
    }
    void IndexImage(const utility::intrusive_ptr<odm::Image>& image) override
    {
        m_watch->Probe("IndexImage");
        m_inner->IndexImage(image);
    }
    void UnindexImage(const utility::intrusive_ptr<odm::Image>& image) override
    {
        m_watch->Probe("UnindexImage");
        m_inner->UnindexImage(image);
    }
    void ApplyPresentationStates(const utility::intrusive_ptr<odm::Image>& image) override
    {
        m_watch->Probe("ApplyPresentationStates");
        m_inner->ApplyPresentationStates(image);
    }
    void EmitNewImageAdded(const utility::intrusive_ptr<odm::Image>& image) override
    {
        m_watch->Probe("EmitNewImageAdded");
        m_inner->EmitNewImageAdded(image);
    }
    void AttachImageToMammoCADReports(const utility::intrusive_ptr<odm::Image>& image) override
    {
        m_watch->Probe("AttachImageToMammoCADReports");
        m_inner->AttachImageToMammoCADReports(image);
    }
    std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> GetSeriesList(bool withoutDerived) override
    {
        m_watch->Probe("GetSeriesList");
        return m_inner->GetSeriesList(withoutDerived);
    }
    utility::intrusive_ptr<odm::Image> FindImage(const std::string& uid, std::int32_t frame) override
    {
        m_watch->Probe("FindImage");
        return m_inner->FindImage(uid, frame);
    }
    void VisitAnalysesWhile(const std::function<bool(odm::QuantitativeAnalysis&)>& visitor) override
    {
        m_watch->Probe("VisitAnalysesWhile");
        m_inner->VisitAnalysesWhile(visitor);
    }

private:
    LockProbingStudy(utility::intrusive_ptr<Recording> inner, std::shared_ptr<LockWatch> watch)
        : m_inner(std::move(inner)), m_watch(std::move(watch))
    {
    }

    // Shared with the test, which goes on reading the records from its own pointer to the
    // recording study.
    utility::intrusive_ptr<Recording> m_inner;
    std::shared_ptr<LockWatch> m_watch;
};

// Application services that probe the watched locks at every call and then let the recording
// services answer.
class LockProbingServices final : public odm::ApplicationServices {
public:
    // Neither pointer may be null, as the methods use both without a check.
    LockProbingServices(std::shared_ptr<seriesstandin::RecordingServices> inner, std::shared_ptr<LockWatch> watch)
        : m_inner(std::move(inner)), m_watch(std::move(watch))
    {
    }

    bool IsPointSelectionSeries(const odm::Series* series) override
    {
        m_watch->Probe("IsPointSelectionSeries");
        return m_inner->IsPointSelectionSeries(series);
    }
    void ClearPointSelection() override
    {
        m_watch->Probe("ClearPointSelection");
        m_inner->ClearPointSelection();
    }
    void ClearSeriesMeasurements(const odm::Series* series) override
    {
        m_watch->Probe("ClearSeriesMeasurements");
        m_inner->ClearSeriesMeasurements(series);
    }
    void SendNotification(std::int32_t code, const utility::intrusive_ptr<odm::Series>& sender, std::int64_t payload,
                          std::int32_t last) override
    {
        // The code is part of the name, so a test can look for one notification: code 126 is
        // recorded as "SendNotification 126".
        m_watch->Probe("SendNotification " + std::to_string(code));
        m_inner->SendNotification(code, sender, payload, last);
    }
    void LinkNewImage(const utility::intrusive_ptr<odm::Image>& image) override
    {
        m_watch->Probe("LinkNewImage");
        m_inner->LinkNewImage(image);
    }
    void RetainObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object) override
    {
        m_watch->Probe("RetainObject");
        m_inner->RetainObject(object);
    }
    // Answered here with false; the call reaches neither the watch nor the recording services.
    bool IsActiveCorrelation(std::uint32_t, std::uint32_t, const odm::CorrelationBase_C*) override { return false; }

private:
    std::shared_ptr<seriesstandin::RecordingServices> m_inner;
    std::shared_ptr<LockWatch> m_watch;
};

}
