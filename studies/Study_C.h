#pragma once
// One open study: the patient and study attributes taken from the local study store, the
// objects loaded for it, its series and the per-study containers of reports, presentation
// states, structures, waveforms, analyses, key object selections and derived images. Everything
// that works on a study holds it counted; the open studies live in StudiesContainer_C.
//
// Locks: the study lock guards every field below it; the containers (series dictionary, reports,
// structures, waveforms, presentation states, analyses) carry their own locks, taken after the
// study's. The study's lock is never held while an event is raised or while the key-object
// registry, the signature service or the local study store is called.
#include "core/events/Event.h"
#include "core/events/SplicedList.h"
#include "core/events/intrusive_ptr.h"
#include "dicom/IStudyJob.h"
#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/DateTimeRecord.h"
#include "objectmodel/IStudy.h"
#include "studies/SeriesDict_C.h"
#include "studies/StudyContainers.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct STUDY;
class CDICOMServices;
class Slice_C;
class SignatureRegistry;

namespace odm {
class VirtualImage_C;
}

namespace kos {
class ObjectSelection;
}

class Study_C final : public utility::intrusive_ptr_downcastable<odm::IStudy>,
                      public odm::IStudy,
                      public events::emitter {
public:
    using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;
    using ImagePtr = utility::intrusive_ptr<odm::Image>;
    using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
    using SelectionPtr = utility::intrusive_ptr<kos::ObjectSelection>;
    using SelectionList = SplicedList<SelectionPtr>;

    // One entry of the signature list of the study.
    struct SignatureObject {
        static constexpr std::int32_t kImage = 0;
        static constexpr std::int32_t kReport = 1;
        static constexpr std::int32_t kWaveform = 2;
        static constexpr std::int32_t kOtherObject = 3;
        static constexpr std::int32_t kMissingObject = 4;
        // The status of a kMissingObject entry; every other entry has a status of the registry.
        static constexpr std::int32_t kNoStatus = 0;

        std::int32_t kind = kMissingObject;
        // SignatureRegistry::kValid, kInvalid or kNotSigned (also without an entry in the
        // registry); kNoStatus for a missing object. A plain number, as the registry's map holds it.
        std::int32_t status = kNoStatus;
        std::variant<std::monostate, ImagePtr, utility::intrusive_ptr<IReport>, utility::intrusive_ptr<IWaveform>, ObjectPtr>
            reference;

        // Valid first, not signed last, every other status between; then by kind; images by their
        // series' display order, then address; reports, waveforms and objects by address.
        // Compares the series, so it is called without a series lock held.
        static bool Less(const SignatureObject& left, const SignatureObject& right);
        // The series of the image of an image entry; null for any other entry, and for an image
        // outside a series of the study model.
        SeriesPtr GetSeries() const;
    };
    using SignatureList = SplicedList<SignatureObject>;

    // A study made from the record; `onDemand` is the on-demand capability of its source.
    Study_C(const STUDY& record, bool onDemand);
    static utility::intrusive_ptr<Study_C> Create(const STUDY& record, bool onDemand);
    // The open study that holds the series, or the image's series; null for none (also for a
    // series made outside the study model).
    static utility::intrusive_ptr<Study_C> OfSeries(const odm::Series* series);
    static utility::intrusive_ptr<Study_C> OfImage(const odm::Image* image);
    ~Study_C() override;

    // ------------------------------------------------------------------ record
    // Replaces the attributes from the record (texts from UTF-8, dates and time as records).
    void SetAttributes(const STUDY& record);
    std::string GetStudyInstanceUID() const override;
    std::wstring GetPatientName() const;
    std::wstring GetPatientID() const;
    odm::DateTimeRecord GetBirthDate() const;
    std::wstring GetPatientSex() const;
    odm::DateTimeRecord GetStudyDate() const;
    odm::DateTimeRecord GetStudyTime() const;
    std::wstring GetReferringPhysician() const;
    std::wstring GetStudyID() const;
    std::wstring GetAccessionNumber() const;
    std::wstring GetStudyDescription() const;
    std::wstring GetStatus() const;
    // The process-wide number the study got when it was made (the first study gets 1).
    std::int32_t GetOpeningNumber() const { return m_openingNumber; }
    std::int32_t GetStudyNumber() const override { return m_openingNumber; }
    bool IsOnDemand() const;
    bool IsLoading() const;

    // ------------------------------------------------------------------ loading state
    using JobPtr = utility::intrusive_ptr<IStudyJob>;
    // Marks the study loading and records what was asked: the UIDs, or the whole study for an
    // empty list. `fullLoad` is false when the study's source loads images on demand.
    void BeginLoading(const std::vector<std::string>& uids, bool fullLoad);
    // Marks the study loaded and keeps the job (null: none). The study is fed to the object
    // feeder when the job prefetches images or, without a job, when the studies source of one
    // of its objects has "PrefetchImages" on. Called without the study lock.
    void FinishLoading(JobPtr job);
    // Loaded, and its first object belongs to a study of the local store.
    bool IsLoadedFromStore();
    JobPtr GetLoadJob() const;
    // Merges the job into a listed one that accepts it, else lists it. Null is ignored.
    void AddPendingJob(JobPtr job);
    std::size_t GetPendingJobCount() const;
    // The jobs listed for the study, in the order they came.
    std::vector<JobPtr> GetPendingJobs() const;
    // Empty when the whole study was asked for; otherwise the UIDs asked for, in byte order.
    std::vector<std::string> GetRequestedUIDs() const;

    // Closing: drops the analyses, derived images, containers, series, objects and caches. The
    // attributes, key object selections, requested UIDs, jobs and loading flags stay.
    void Clear();

    // ------------------------------------------------------------------ containers
    SeriesDict_C& GetSeriesDict() { return m_series; }
    IReportsContainer& GetReports() { return *m_reports; }
    IPresentationStatesContainer& GetPresentationStates() { return *m_presentationStates; }
    IStructuresContainer& GetStructures() { return *m_structures; }
    IWaveformContainer& GetWaveforms() { return *m_waveforms; }
    IQuantitativeAnalyses& GetAnalyses() { return *m_analyses; }

    // ------------------------------------------------------------------ key object selections
    // The selections, the same list until one is added or removed.
    SelectionList GetObjectSelections();
    // Each answers whether the set changed: the selection was new, or it was there.
    bool AddObjectSelection(const SelectionPtr& selection);
    bool RemoveObjectSelection(const SelectionPtr& selection);

    // Whether the study holds changes not stored yet: a modified key object selection, a
    // series, the structures, the reports or the analyses, asked in that order.
    bool HasUnsavedChanges();
    // The study's own modified flag, which an edit of something it holds sets (a structure's
    // properties, for one); read and written under the study's lock. A new study is unmodified.
    void SetModified(bool modified);
    bool IsModified() const;
    // Gives every series the image sorting mode, then sends notification 109 (study UID, mode).
    void SetSeriesSortingMode(std::int32_t mode);
    // The order of sets of studies: opening number, then address; null pointers by address.
    static bool LessByOpeningOrder(const utility::intrusive_ptr<Study_C>& a, const utility::intrusive_ptr<Study_C>& b);
    void AttachSeriesToReports();
    void ApplyPresentationStates();
    void ApplyPresentationStatesToImage(const ImagePtr& image);

    // ------------------------------------------------------------------ objects
    ObjectPtr FindObject(const std::string& sopInstanceUid) override;
    // Every object of the study's object registry, in registry order, taken under the lock.
    std::vector<ObjectPtr> GetObjectList() const;
    // The SOP Instance UIDs the registry files its objects under, in registry order; no object
    // is read for them.
    std::vector<std::string> GetObjectUids() const;
    // Whether `other` is a prior study of this one: the same patient (ID, sex, birth date), a
    // shared modality of the lowest category, and not later than this study.
    bool IsPriorStudyOf(utility::intrusive_ptr<Study_C> other);
    // Registers the object under its SOP Instance UID (read from the object, loading its data
    // set when needed; empty when that fails). True when the study now holds this object under
    // its UID: always with `replace`, without it only when the UID was new.
    bool AddObject(const ObjectPtr& object, bool replace) override;
    // The same for the object of an image or of a placeholder of the study's series: it is no
    // other object of the study, so no selection marks its references as such.
    bool AddImageObject(const ObjectPtr& object, bool replace) override;
    // Removes the object when it is the one registered under its UID; whether it did.
    bool RemoveObject(const ObjectPtr& object);
    // The removal count, the change count and the number of registered objects, read together.
    struct ObjectCounts {
        std::uint64_t removalCount = 0;
        std::uint64_t changeCount = 0;
        std::uint64_t objectCount = 0;
    };
    ObjectCounts GetObjectCounts() const;
    // The local-store record of the study that holds the first registered object; false when
    // the registry is empty or the object has none.
    [[nodiscard]] bool GetStoredStudy(STUDY& study);

    // Frames per stored object: which frames of each object have images.
    void AddObjectFrame(const ImagePtr& image);
    void RemoveObjectFrame(const ImagePtr& image);
    // The frames recorded for the object; empty when it has no entry.
    std::set<std::int32_t> GetObjectFrames(const ObjectPtr& object) const;

    // Derived images: images the program computed from other images of the study.
    void AddDerivedImage(const ImagePtr& image);
    // The complete derived images whose source series is `series`.
    std::vector<ImagePtr> GetDerivedImages(const SeriesPtr& series);
    // Promotes incomplete derived images whose referenced images are all present.
    void UpdateDerivedImageStates();
    // Supersedes the complete derived images of the new image's source series whose references
    // overlap the new image's but differ from them, and deletes their stored objects.
    void SupersedeDerivedImages(const ImagePtr& image);

    // Raises NewImageAdded with the image, then the process-wide OnDemandLoad::Image::NewImageAdded
    // with the image's series (not for an image without a series).
    void NotifyNewImageAdded(const utility::intrusive_ptr<Slice_C>& image);
    // Every series replaces the placeholder waiting for the object (or the image); the
    // virtual-image event is raised once when one did. Whether one did.
    bool ResolveVirtualImagesForObject(const ObjectPtr& object);
    bool ResolveVirtualImagesForImage(const ImagePtr& image);
    // The image's series puts a new image of the same object in its place (marking the object
    // failed); then the virtual-image event is raised. The new image, or null.
    ImagePtr ReplaceImage(const ImagePtr& image);
    // Reads the placeholder's stored object and imports it through `services`, so that its
    // series replaces the placeholder with what was read. An object that cannot be read (or is
    // read but fills no placeholder) is marked failed; the series then retires the placeholder
    // with an unavailable image and the virtual-image event is raised. Nothing happens for a
    // placeholder that was already replaced. Called without the study lock.
    void LoadVirtualImage(const utility::intrusive_ptr<odm::VirtualImage_C>& image, CDICOMServices& services);
    // Merges the series into the dictionary; the dictionary's series it was merged into
    // (announced with the virtual-series event), or null.
    SeriesPtr AddVirtualSeries(const SeriesPtr& series);

    // ------------------------------------------------------------------ texts and order
    // The patient name, then prefix, the date ("%x") and time ("%H:%M:%S") and suffix when the
    // study has a date or time. Empty without a study.
    static std::wstring FormatPatientDateTime(const Study_C* study, const std::wstring& prefix,
                                              const std::wstring& separator, const std::wstring& suffix);
    // Name, ID and date (and time) of the study, or of the series' copy of them.
    static std::wstring FormatDescription(const Study_C& study, const SeriesPtr& series = nullptr);
    // The study in a window title: patient name, patient ID, study description, then the study
    // date and time, joined by ", " and each left out when empty.
    std::wstring GetTitleText() const;
    // -1, 0 or 1 as this study's date-time is smaller, equal or greater; a study without a date
    // is the earliest.
    std::int32_t CompareDateTime(const Study_C& other) const;
    // The study's date-time value: day * 86400 + time in seconds (+0.00001 without a time); 0
    // without a date.
    double GetDateTimeValue() const;

    // ------------------------------------------------------------------ signatures
    // The entries of the study's objects with their signature status in the registry, sorted,
    // and the revision they belong to. Cached per registry until the registry or the study's
    // objects change.
    std::pair<SignatureList, std::uint64_t> GetSignatureObjects(
        const utility::intrusive_ptr<SignatureRegistry>& registry);

    // ------------------------------------------------------------------ the object model's view
    bool ForgetObject(const ObjectPtr& object) override { return RemoveObject(object); }
    void RegisterVirtualObject(const ObjectPtr& object) override;
    void IndexImage(const ImagePtr& image) override { AddObjectFrame(image); }
    void UnindexImage(const ImagePtr& image) override { RemoveObjectFrame(image); }
    void ApplyPresentationStates(const ImagePtr& image) override { ApplyPresentationStatesToImage(image); }
    void EmitNewImageAdded(const ImagePtr& image) override;
    void AttachImageToMammoCADReports(const ImagePtr& image) override;
    std::vector<SeriesPtr> GetSeriesList(bool withoutDerived) override;
    ImagePtr FindImage(const std::string& uid, std::int32_t frame) override;
    void VisitAnalysesWhile(const std::function<bool(odm::QuantitativeAnalysis&)>& visitor) override;

    // ------------------------------------------------------------------ events
    // Raised after the study's lock is released; each subscriber is called on its own thread.
    struct event_VirtualSeriesUpdated;
    struct event_VirtualImageReplaced;
    struct event_NewImageAdded;

private:
    // The key of an object: its SOP Instance UID (the data set is loaded when needed); empty
    // when it cannot be read. Called without the study lock.
    static std::string KeyOf(const ObjectPtr& object);
    // Files the object under `key` in the object registry (AddObject's answer).
    bool FileObject(const ObjectPtr& object, const std::string& key, bool replace);
    std::vector<ImagePtr> GetDerivedImagesLocked(const SeriesPtr& series);
    void RaiseVirtualImageReplaced();
    // A copy of one of the fields m_lock guards, taken under the lock.
    template <class Field>
    Field ReadLocked(const Field& field) const
    {
        std::lock_guard guard(m_lock);
        return field;
    }

    const std::int32_t m_openingNumber;

    mutable std::recursive_mutex m_lock; // Guards every field below it but the containers and events.
    std::wstring m_patientName;
    std::wstring m_patientID;
    odm::DateTimeRecord m_birthDate;
    std::wstring m_patientSex;
    std::string m_studyInstanceUID;
    odm::DateTimeRecord m_studyDate;
    odm::DateTimeRecord m_studyTime;
    std::wstring m_referringPhysician;
    std::wstring m_studyID;
    std::wstring m_accessionNumber;
    std::wstring m_studyDescription;
    std::wstring m_status;
    bool m_modified = false;

    // Own locks.
    std::unique_ptr<IReportsContainer> m_reports;
    std::unique_ptr<IPresentationStatesContainer> m_presentationStates;
    SeriesDict_C m_series;
    std::unique_ptr<IStructuresContainer> m_structures;
    std::unique_ptr<IWaveformContainer> m_waveforms;

    std::map<std::string, ObjectPtr> m_objects; // by SOP Instance UID, byte order
    std::uint64_t m_removalCount = 0;
    std::uint64_t m_changeCount = 0;
    std::map<ObjectPtr, std::set<std::int32_t>> m_objectFrames; // by object address

    std::unique_ptr<IQuantitativeAnalyses> m_analyses; // own lock
    std::vector<ImagePtr> m_derivedImages;
    std::map<std::string, bool> m_requestedUIDs; // the empty key: the whole study
    bool m_loading = false;
    bool m_loaded = false;
    JobPtr m_loadJob;
    std::vector<JobPtr> m_pendingJobs;
    std::set<SelectionPtr> m_objectSelections; // by address
    std::optional<SelectionList> m_objectSelectionsCache; // empty: not built
    const bool m_onDemand;

public:
    events::event<event_VirtualSeriesUpdated, SeriesPtr> VirtualSeriesUpdated;
    events::event<event_VirtualImageReplaced> VirtualImageReplaced;
    events::event<event_NewImageAdded, utility::intrusive_ptr<Slice_C>> NewImageAdded;

private:
    struct SignatureCacheEntry {
        SignatureList list;
        std::uint64_t revision = 0;
    };
    // Guarded by m_lock. Declared last, so it goes first.
    std::map<utility::intrusive_ptr<SignatureRegistry>, SignatureCacheEntry> m_signatureCache;
};
