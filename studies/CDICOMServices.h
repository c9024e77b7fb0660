#pragma once
// The application's implementation of the DICOM layer's callback interface. Every thread or
// dialog that talks to the DICOM layer owns one: it files delivered objects into the open
// studies, runs image loads on its own small work queue, and carries the state of one DICOM
// association (its network, the association, the per-association object and its cancellation).
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "core/threads/CWorkQueue.h"
#include "dicom/Services.h"
#include "dicom/StudiesSource.h"
#include "dicom/StudiesSourceKey.h"
#include "studies/CPACSAuthentication.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DcmItem;
class DcmTagKey;
struct PriorsRule;
struct SERIES;
struct STUDY;
struct StudyQuery;
struct T_ASC_Association;
struct T_ASC_Network;

namespace odm {
class Image;
}
namespace LocalStudies {
class Studies;
class Study;
}
namespace DicomServices {
class StudiesList;
class Study;
}
class CEventHandler;
class CWnd;
struct ImportObjectValues;
struct StudyImportContext;

class CDICOMServices : public zodcm::Services {
public:
    // Three texts and a value of the network state.
    struct TextRecord {
        std::wstring first;
        std::wstring second;
        std::wstring third;
        std::int32_t value = 0;
    };

    // What the DICOM layer keeps for the life of one association.
    class PerAssociationObject : public counted_base<PerAssociationObject> {
    public:
        ~PerAssociationObject() override = default;
    };

    // What the DICOM layer hands over with an association.
    struct AssociationParameters {
        bool tokenAccess = false;  // object access tokens are accepted on it
        std::string originPath;    // stored on objects that come with an access token
    };

    // Both may be null. The progress sink outlives the services.
    CDICOMServices(CWnd* ownerWindow, CEventHandler* progressSink);
    // Waits for the queued loads, then drops a held association without a release request.
    ~CDICOMServices() override;

    // --- zodcm::Services.
    bool ImportObject(utility::intrusive_ptr<LocalStudies::IDicomObject> object, bool stored, bool importFlag) override;
    // Records the request in the process-wide registry of requested studies and series.
    void RegisterJobTexts(const std::string& studyInstanceUid, const std::vector<std::string>& seriesInstanceUids) override;
    bool EnqueueLoad(std::unique_ptr<zodcm::LoadJob>& job) override;
    void WaitForLoads() override;
    // The current source's choice.
    [[nodiscard]] bool AcceptFirstTransferSyntax() override;
    // Only releases the object: loads of this application are queued by their callers.
    void LoadStoredObject(utility::intrusive_ptr<LocalStudies::IDicomObject> object, const std::string& firstText,
                          const std::string& secondText) override;
    // The application's local store; null when there is none.
    utility::intrusive_ptr<LocalStudies::IStudies> GetLocalStudies() override;
    // A new object bound to GetLocalStudies() (no store when that is null).
    utility::intrusive_ptr<LocalStudies::IDicomObject> CreateDicomObject() override;

    // --- Import of one object.
    // The context of the object's study from the attached or the detached map, with one more
    // reference; a new one over the open study of that UID or, when none is open, over a new
    // study made from the store's record (pending insert). Null when the object has no study UID
    // or no stored study to make one from.
    [[nodiscard]] static StudyImportContext* OpenImportContext(
        const utility::intrusive_ptr<LocalStudies::IDicomObject>& object, bool studySource, bool detached);
    // Drops one reference. Unless `skip` (or detached), a pending study first enters the open
    // studies. The last reference removes the map entry; a study still pending is cleared.
    static void ReleaseImportContext(StudyImportContext* context, bool skip);
    // The five softcopy presentation-state classes.
    static bool IsPresentationStateSOPClass(std::string_view sopClassUid) noexcept;

    // --- Listed objects from the local store.
    // Imports the listed objects of the study one by one from the store, on a work queue of its
    // own (capacity 3), or adds placeholders for objects whose data is to be fetched later. An
    // instance listed more than once is imported once.
    // `owner` (may be null) is attached to objects whose data-access state is 1 or 3. Returns
    // when every queued import has run; always true.
    bool LoadStudyObjects(const std::string& studyInstanceUid, const std::vector<std::string>& sopInstanceUids,
                          std::shared_ptr<zodcm::StudiesSource> owner);

    // --- Requests.
    // Takes back one registration of RegisterJobTexts (none or an empty list: the whole study).
    static void UnregisterRequest(const std::string& studyInstanceUid, const std::vector<std::string>* seriesInstanceUids);
    static bool IsRequested(const std::string& studyInstanceUid, const std::string& seriesInstanceUid);

    // --- Association.
    // Takes over the network (made with ASC_initializeNetwork), the association on it and the
    // per-association object; a held association is dropped first (with its key and IV). Any
    // may be null.
    void AttachAssociation(T_ASC_Network* network, T_ASC_Association* association,
                           utility::intrusive_ptr<PerAssociationObject> perAssociationObject,
                           const AssociationParameters& parameters);
    // Ends a held association: dropped (the connection just closes) or released (A-RELEASE,
    // its answer awaited for at most "NetworkAcseTimeout", then the connection is cut), then
    // destroyed; drops the network and releases the per-association object. Always true.
    bool ReleaseAssociation(bool drop);
    // Stores `cancel` in the cancel flag (false clears a pending cancel); with both set, also
    // cuts a held association's connection so that a blocked read or write returns. Then does
    // the same to every child services, in order.
    void CancelNetwork(bool cancel, bool closeNow);
    // Further services that work for this one; they outlive it or are removed first.
    void AddChildServices(CDICOMServices& child);
    void RemoveChildServices(CDICOMServices& child);
    bool IsCancelled() const { return m_cancel.load(); }
    const std::atomic<bool>& GetCancelFlag() const { return m_cancel; }
    bool HasAssociation();
    // The held association, or null: for the operations of the thread that uses these services,
    // valid until it ends the association. Never kept.
    T_ASC_Association* GetAssociation();
    bool GetTokenAccess();
    std::string GetOriginPath();

    // --- Study lists.
    // Fills `result` with the prior studies of `current` that `source` holds, by the rule; the
    // list is sorted newest first. With `useDates`, a current study without a date has none.
    // False only without a result list or a current study.
    bool FindPriorStudies(const zodcm::StudiesSource& source, const utility::intrusive_ptr<DicomServices::Study>& current,
                          const utility::intrusive_ptr<DicomServices::StudiesList>& result, const PriorsRule& rule,
                          bool useDates);
    // What FindRelatedStudies leaves in its status.
    static constexpr std::int32_t kRelatedSearched = 0;
    static constexpr std::int32_t kRelatedNoQuery = 1;      // the record has no patient ID and no name
    static constexpr std::int32_t kRelatedSearchFailed = 2; // the source could not be searched
    // Fills `result` with the studies of the patient of `study` that `source` holds: those with
    // the record's patient ID (the birth-number rule of the settings applies), or, when the ID is
    // empty, with its patient name. The local store is searched; a DICOMDIR's or the worklist's
    // current list is filtered; no other kind of source can be searched here. With
    // `leaveOutStudy` the study itself (same UID and source key) is not listed. False, with the
    // list left empty and the reason in `status`, when no query can be formed or the search
    // fails; `status` is kRelatedSearched otherwise.
    bool FindRelatedStudies(const zodcm::StudiesSource& source,
                            const utility::intrusive_ptr<DicomServices::Study>& study,
                            const utility::intrusive_ptr<DicomServices::StudiesList>& result, std::int32_t& status,
                            bool leaveOutStudy);
    // The series of a listed study, from the local store, the record itself (DICOMDIR) or, by a
    // series-level C-FIND, the remote device that listed it (false, with the reason in the
    // status, when the query fails).
    virtual bool GetStudySeries(const STUDY& record, std::vector<SERIES>& series);
    // Appends the local store's studies that match `query` to `result`; stops early when the
    // services are cancelled. False when the source is not the local store or the store is not
    // ready, or the search fails.
    bool SearchLocalStudies(const zodcm::StudiesSource& source,
                            const utility::intrusive_ptr<DicomServices::StudiesList>& result, const StudyQuery& query);
    // What a search of a remote device leaves in the status (state, the reason as its text, the
    // device's key); kSearchComplete leaves no text.
    static constexpr std::int32_t kSearchComplete = 0;
    static constexpr std::int32_t kSearchCut = 1;    // more answers than "MaxQueryAnswers": the first are listed
    static constexpr std::int32_t kSearchFailed = 2; // refused unsent, no association, a failure status, cancelled
    // Appends the studies of the remote device `source` that match `query` to `result`, by a
    // study-level C-FIND (see RemoteFind). True when the device answered, also when the answers
    // were cut at the cap; false for a source that is no device, a refused query, a failure or
    // the services' cancel, with nothing appended. The status tells which.
    bool SearchRemoteStudies(const zodcm::StudiesSource& source,
                             const utility::intrusive_ptr<DicomServices::StudiesList>& result, const StudyQuery& query);

    // --- Object access tokens.
    // The association's key and IV that decode access tokens; wiped when the association goes,
    // so they are set after AttachAssociation.
    void SetAuthentication(const std::uint8_t (&key)[CPACSAuthentication::kKeySize],
                           const std::uint8_t (&iv)[CPACSAuthentication::kKeySize]);
    // Decodes "<hex>:<hex>": the first part as bytes into `first`, the second (at most 16 bytes)
    // zero-padded to 16 and decrypted with the association's key and IV into `second`. False
    // for an empty token, one without a colon or with an empty first part, bad hex, or a failed
    // decryption. The outputs are secrets: the caller wipes them (SecretText::Wipe).
    bool DecodeAccessToken(const std::string& token, std::string& first, std::string& second);
    // Keeps a decoded token, a fresh random value and this association's origin in the object
    // (token access on, a stored object only); always releases the object.
    void ObjectAccessReceived(utility::intrusive_ptr<LocalStudies::IDicomObject> object, const std::string& token,
                              std::string& firstOutput, std::string& secondOutput) override;
    // Records the location under this services' source and under the object's own origin; the
    // first location recorded for a key stays.
    void ObjectLocationReceived(utility::intrusive_ptr<LocalStudies::IDicomObject> object,
                                const std::string& firstText, const std::string& secondText) override;

    // --- Image planes of the import.
    // The first item of the macro `sequence` in the per-frame item, else in the shared item,
    // else `fallback` (the data set where the macro has one, else null).
    static DcmItem* FindFunctionalGroup(DcmItem* perFrame, DcmItem* shared, const DcmTagKey& sequence,
                                        DcmItem* fallback);
    // Parses the orientation and position keys into the image's label, position and plane.
    static void ParseImagePlane(odm::Image& image, const std::string& orientationKey, const std::string& positionKey);

    // --- Status and state.
    void ClearTextRecord();
    TextRecord GetSecondTextRecord();
    void SetStatus(std::int32_t state, const wchar_t* text, const zodcm::StudiesSourceKey& key);
    void GetStatus(std::int32_t& state, std::optional<std::wstring>& text, zodcm::StudiesSourceKey& key);
    void SetCurrentSource(const zodcm::StudiesSource& source);
    zodcm::StudiesSource GetCurrentSource();
    CEventHandler* GetProgressSink() const { return m_progressSink; }
    CWnd* GetOwnerWindow() const { return m_ownerWindow; }

    // The two progress counters of the loader of listed objects.
    std::atomic<std::uint32_t> m_objectTotal{0};
    std::atomic<std::uint32_t> m_objectNumber{0};

private:
    struct NetworkDropper {
        void operator()(T_ASC_Network* network) const noexcept;
    };

    struct ImagePath;
    struct ImportJob;
    // The work-queue body of LoadStudyObjects: imports the job's object through its services.
    static void ImportObjectJob(void* argument);
    // A placeholder image for an object whose data comes later, in the open study's series of
    // the object (made from the store's series record when the study has none).
    static void AddPlaceholder(const utility::intrusive_ptr<LocalStudies::Studies>& store,
                               const utility::intrusive_ptr<LocalStudies::Study>& storedStudy,
                               const utility::intrusive_ptr<LocalStudies::IDicomObject>& object, bool onDemand);
    // Steps of ImportObject: the signature check, the progress text with the processed count,
    // the image path, one image of it and its placement in a series.
    void CheckSignatures(const ImportObjectValues& values);
    void ReportProgress();
    bool ImportImages(ImportObjectValues& values, ImagePath& path);
    bool ImportFrame(ImportObjectValues& values, ImagePath& path, std::int32_t frameIndex);
    static void PlaceImage(const ImportObjectValues& values, ImagePath& path,
                           const utility::intrusive_ptr<odm::Image>& image);

    // Switches on, once per process, what the toolkit must do for every association.
    static void PrepareToolkitOnce();
    // The series of a study of a remote device by a series-level C-FIND; the status as the
    // device's search leaves it.
    bool FindRemoteSeries(const zodcm::StudiesSource& source, const std::string& studyInstanceUid,
                          std::vector<SERIES>& series);

    std::recursive_mutex m_servicesLock; // Guards the association members below and m_children.
    T_ASC_Association* m_association = nullptr; // owned; destroyed by ReleaseAssociation
    std::unique_ptr<T_ASC_Network, NetworkDropper> m_network;
    utility::intrusive_ptr<PerAssociationObject> m_perAssociationObject;
    bool m_associationFlag = false;
    bool m_tokenAccess = false;
    std::string m_originPath;
    CPACSAuthentication m_authentication;

    std::mutex m_statusLock; // Guards the status.
    std::int32_t m_statusState = 0;
    std::optional<std::wstring> m_statusText;
    zodcm::StudiesSourceKey m_statusSourceKey;

    std::mutex m_recordLock; // Guards the second text record and its flag.
    TextRecord m_secondTextRecord;
    bool m_recordFlag = false;

    std::vector<CDICOMServices*> m_children; // Under m_servicesLock; children outlive their listing.

    std::mutex m_sourceLock; // Guards m_currentSource.
    zodcm::StudiesSource m_currentSource;

    std::atomic<bool> m_cancel{false};
    CWnd* m_ownerWindow;           // Not read here; outlives the services.
    CEventHandler* m_progressSink; // May be null; outlives the services.

    // Last, so that it dies first: its destructor waits for the jobs, which use the members above.
    CWorkQueue m_workQueue;
};
