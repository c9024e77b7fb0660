// The study record: construction, attributes, clearing, key object selections, unsaved changes,
// the sorting mode of its series and the calls it passes on to its containers.
#include "studies/Study_C.h"

#include "dicom/STUDY.h"
#include "dicom/Utf8Conversion.h"
#include "objectmodel/Image.h"
#include "objectmodel/ObjectSelection.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Slice_C.h"
#include "studies/GlobalState.h"
#include "studies/OnDemandImageEvents.h"
#include "studies/StudyContainerFactory.h"

#include <atomic>
#include <functional>

namespace {

// Incremented before use, so the first study gets 1. Being atomic, it gives studies made on
// different threads different numbers.
std::atomic<std::int32_t> g_openingCounter{0};

std::wstring WideFromUtf8(const std::string& text)
{
    std::wstring wide;
    Utf8ToWide(text.data(), text.size(), wide);
    return wide;
}

}

// Members are built in the order the class declares them, not in the order of this list. The
// containers receive the study while later fields, such as the object registry, do not exist yet,
// so a factory must not use the study beyond keeping the reference. The attributes are set in the
// body, once every member exists.
Study_C::Study_C(const STUDY& record, bool onDemand)
    : m_openingNumber(++g_openingCounter),
      m_reports(StudyContainerFactory::MakeReports(*this)),
      m_presentationStates(StudyContainerFactory::MakePresentationStates(*this)),
      m_structures(StudyContainerFactory::MakeStructures(*this)),
      m_waveforms(StudyContainerFactory::MakeWaveforms(*this)),
      m_analyses(StudyContainerFactory::MakeAnalyses(*this)),
      m_onDemand(onDemand)
{
    SetAttributes(record);
}

utility::intrusive_ptr<Study_C> Study_C::Create(const STUDY& record, bool onDemand)
{
    return utility::intrusive_ptr<Study_C>(new Study_C(record, onDemand));
}

Study_C::~Study_C()
{
    // Cleared while all members are still alive. Left to member destruction, the object registry
    // would go before the series dictionary, and images dying with their series would call
    // RemoveObject on a destroyed map.
    Clear();
}

void Study_C::SetAttributes(const STUDY& record)
{
    // One lock spans all the assignments, so a reader that copies several fields under the lock
    // gets them from a single record.
    std::lock_guard guard(m_lock);
    m_studyInstanceUID = record.studyInstanceUID;
    m_patientName = WideFromUtf8(record.patientName);
    m_patientID = WideFromUtf8(record.patientID);
    m_birthDate = odm::DateRecordFromDay(record.birthDate);
    m_patientSex = WideFromUtf8(record.patientSex);
    m_studyDate = odm::DateRecordFromDay(record.studyDate);
    m_studyTime = odm::TimeRecordFromTime(record.studyTime);
    m_referringPhysician = WideFromUtf8(record.referringPhysician);
    m_studyID = WideFromUtf8(record.studyID);
    m_accessionNumber = WideFromUtf8(record.accessionNumber);
    m_studyDescription = WideFromUtf8(record.studyDescription);
    m_status = WideFromUtf8(record.status);
}

// Each getter locks for its own copy only. Two calls in a row can straddle a SetAttributes, so
// code that needs matching values copies them under one lock, as GetTitleText does.
std::string Study_C::GetStudyInstanceUID() const { return ReadLocked(m_studyInstanceUID); }
std::wstring Study_C::GetPatientName() const { return ReadLocked(m_patientName); }
std::wstring Study_C::GetPatientID() const { return ReadLocked(m_patientID); }
odm::DateTimeRecord Study_C::GetBirthDate() const { return ReadLocked(m_birthDate); }
std::wstring Study_C::GetPatientSex() const { return ReadLocked(m_patientSex); }
odm::DateTimeRecord Study_C::GetStudyDate() const { return ReadLocked(m_studyDate); }
odm::DateTimeRecord Study_C::GetStudyTime() const { return ReadLocked(m_studyTime); }
std::wstring Study_C::GetReferringPhysician() const { return ReadLocked(m_referringPhysician); }
std::wstring Study_C::GetStudyID() const { return ReadLocked(m_studyID); }
std::wstring Study_C::GetAccessionNumber() const { return ReadLocked(m_accessionNumber); }
std::wstring Study_C::GetStudyDescription() const { return ReadLocked(m_studyDescription); }
std::wstring Study_C::GetStatus() const { return ReadLocked(m_status); }
bool Study_C::IsOnDemand() const { return ReadLocked(m_onDemand); }
bool Study_C::IsLoading() const { return ReadLocked(m_loading); }

// Can be called again: a second call, such as the destructor's after closing, finds the maps and
// lists already empty.
void Study_C::Clear()
{
    m_analyses->Clear();
    // What the registry and lists held is released after the lock.
    std::vector<ImagePtr> derivedImages;
    // These locals must stay outside the locked block. They are destroyed on return, when the
    // guard is gone, so destructors they trigger do not run under this function's lock.
    std::map<std::string, ObjectPtr> objects;
    std::map<ObjectPtr, std::set<std::int32_t>> objectFrames;
    std::map<utility::intrusive_ptr<SignatureRegistry>, SignatureCacheEntry> signatureCache;
    {
        std::lock_guard guard(m_lock);
        // The registry is emptied first: images that die while their series are cleared let go
        // of their objects through RemoveObject, which then finds nothing and so never calls the
        // key-object registry or the signature service under this lock.
        objects.swap(m_objects);
        derivedImages.swap(m_derivedImages);
        m_reports->Clear();
        m_structures->Clear();
        m_series.Clear();
        m_waveforms->Clear();
        m_presentationStates->Clear();
        signatureCache.swap(m_signatureCache);
        objectFrames.swap(m_objectFrames);
    }
}

Study_C::SelectionList Study_C::GetObjectSelections()
{
    std::lock_guard guard(m_lock);
    // An unset cache means not built yet, while a set but empty list means the study has no
    // selections. So an empty result is also built only once.
    if (!m_objectSelectionsCache)
        m_objectSelectionsCache.emplace(std::vector<SelectionPtr>(m_objectSelections.begin(), m_objectSelections.end()));
    return *m_objectSelectionsCache;
}

bool Study_C::AddObjectSelection(const SelectionPtr& selection)
{
    if (!selection)
        return false;
    std::lock_guard guard(m_lock);
    // The set compares addresses: the same selection is refused a second time, but two separate
    // selections with equal content are both kept. The cache is dropped only on a real change.
    if (!m_objectSelections.insert(selection).second)
        return false;
    m_objectSelectionsCache.reset();
    return true;
}

bool Study_C::RemoveObjectSelection(const SelectionPtr& selection)
{
    std::lock_guard guard(m_lock);
    // Null needs no check of its own: AddObjectSelection never lets it in, so erase finds nothing
    // and the answer is false.
    if (m_objectSelections.erase(selection) == 0)
        return false;
    m_objectSelectionsCache.reset();
    return true;
}

// Stops at the first change found. The study's lock is not held across the checks, so the answer
// is no snapshot of one moment. The flag set by SetModified is not consulted; ask IsModified for
// it.
bool Study_C::HasUnsavedChanges()
{
    for (const SelectionPtr& selection : GetObjectSelections()) {
        if (selection && selection->IsModified())
            return true;
    }
    for (const SeriesPtr& series : m_series.GetSeriesList(false)) {
        if (series->HasUnsavedChanges())
            return true;
    }
    if (m_structures->IsChanged())
        return true;
    if (m_reports->IsChanged())
        return true;
    return m_analyses->HasUnsavedChanges();
}

void Study_C::SetModified(bool modified)
{
    const std::lock_guard guard(m_lock);
    m_modified = modified;
}

bool Study_C::IsModified() const
{
    return ReadLocked(m_modified);
}

void Study_C::SetSeriesSortingMode(std::int32_t mode)
{
    // The series are reordered before the notification goes out, so its receivers find the new
    // mode in place. The study keeps no copy of the mode, so a series added later does not get it
    // from here.
    for (const SeriesPtr& series : m_series.GetSeriesList(false))
        series->SetOrdering(mode);
    // The shared pointer keeps the sender alive during the call. Without a sender the mode is
    // still set, just not announced.
    if (const std::shared_ptr<NotificationSender> sender = NotificationSender::Get())
        sender->Send(NotificationSender::kSeriesSortingModeChanged, GetStudyInstanceUID(), mode);
}

bool Study_C::LessByOpeningOrder(const utility::intrusive_ptr<Study_C>& a, const utility::intrusive_ptr<Study_C>& b)
{
    // std::less orders unrelated pointers consistently, which a plain < does not promise.
    if (!a || !b)
        return std::less<const Study_C*>{}(a.get(), b.get());
    if (a == b)
        return false;
    // Studies numbered 3 and 7 give true for (3, 7) and false for (7, 3). The address decides only
    // between equal numbers, so that a set never takes two different studies for duplicates.
    if (a->m_openingNumber != b->m_openingNumber)
        return a->m_openingNumber < b->m_openingNumber;
    return std::less<const Study_C*>{}(a.get(), b.get());
}

void Study_C::AttachSeriesToReports()
{
    m_reports->AttachSeriesToMammoCADReports(*this);
}

void Study_C::ApplyPresentationStates()
{
    m_presentationStates->ApplyToAllSeries(*this);
}

void Study_C::ApplyPresentationStatesToImage(const ImagePtr& image)
{
    if (image)
        m_presentationStates->ApplyToImage(image);
}

void Study_C::EmitNewImageAdded(const ImagePtr& image)
{
    // Only concrete images are announced; every image the object model builds is one.
    if (const utility::intrusive_ptr<Slice_C> slice(dynamic_cast<Slice_C*>(image.get())); slice)
        NotifyNewImageAdded(slice);
}

void Study_C::NotifyNewImageAdded(const utility::intrusive_ptr<Slice_C>& image)
{
    // The study's own subscribers are told first, and even of a null image, so they must be ready
    // for one.
    NewImageAdded.Emit(image);
    // Those that follow all studies at once hear of the series; an image without one tells
    // them nothing.
    if (!image)
        return;
    // A series that is not a SeriesBase_C turns into null in the cast and is treated like a
    // missing one.
    if (utility::intrusive_ptr<odm::SeriesBase_C> series =
            utility::dynamic_pointer_cast<odm::SeriesBase_C>(image->GetSeries()))
        OnDemandLoad::Image::NewImageAdded.Emit(std::move(series));
}

void Study_C::AttachImageToMammoCADReports(const ImagePtr& image)
{
    if (image)
        m_reports->AttachImageToMammoCADReports(image);
}

std::vector<Study_C::SeriesPtr> Study_C::GetSeriesList(bool withoutDerived)
{
    // The dictionary hands out its own list type; the object model's interface wants a vector, so
    // the pointers are copied and the caller may change its vector freely.
    const SeriesDict_C::SeriesList list = m_series.GetSeriesList(withoutDerived);
    return std::vector<SeriesPtr>(list.begin(), list.end());
}

Study_C::ImagePtr Study_C::FindImage(const std::string& uid, std::int32_t frame)
{
    return m_series.FindImage(uid, frame);
}

void Study_C::VisitAnalysesWhile(const std::function<bool(odm::QuantitativeAnalysis&)>& visitor)
{
    m_analyses->VisitWhile(visitor);
}
