/*
 * Keeps one study's attributes as pairs of a value and a presence flag, and copies, reads, writes
 * and merges them. The public getters and setters pass through the Get and Set templates, which
 * take the record lock themselves. Merge and assignment take that lock once and then touch the
 * fields of both records directly. FromStudy builds a record from a catalogue entry, and Merge
 * later fills the gaps from another record of the same study. Presence rests on the flag and not
 * on the value, so an empty text can be present.
 */
#include "localstudies/StudyInfo.h"

#include "dicom/STUDY.h"

#include <mutex>

namespace LocalStudies {

namespace {
// Re-entrant: Merge reads the other record while it holds the lock for this one.
std::recursive_mutex& RecordLock()
{
    // Created on first use, so a record built during static initialisation of another source file
    // still finds a constructed lock.
    static std::recursive_mutex lock;
    return lock;
}

// A caller may preset value with a default, since an absent field returns before the copy.
template <typename F, typename T>
bool Get(const F& field, T& value)
{
    std::lock_guard guard(RecordLock());
    if (!field.present)
        return false;
    if (&field.value != &value)
        value = field.value;
    return true;
}

// Whatever is set counts as present, even "" or -1, and Merge will then not replace it. No setter
// makes a field absent again; only assigning a whole record can do that.
template <typename F, typename T>
void Set(F& field, const T& value)
{
    std::lock_guard guard(RecordLock());
    field.value = value;
    field.present = true;
}

// Takes no lock itself, so the caller must hold the record lock, as Merge does. Copying the whole
// field brings the presence flag along with the value.
template <typename F>
bool Take(F& field, const F& other)
{
    if (field.present || !other.present)
        return false;
    field = other;
    return true;
}
}  // namespace

StudyInfo::StudyInfo(std::string studyInstanceUID) : m_studyInstanceUID(std::move(studyInstanceUID)) {}

// Goes through the assignment because that takes the lock first; copying in an initialiser list
// would read the other record unlocked.
StudyInfo::StudyInfo(const StudyInfo& other) { *this = other; }

// The one lock covers both records, so two threads assigning a = b and b = a cannot deadlock. The
// members are listed by hand: a field added to the class must be added here too, or copies
// silently lose it.
StudyInfo& StudyInfo::operator=(const StudyInfo& other)
{
    std::lock_guard guard(RecordLock());
    if (this != &other) {
        m_studyInstanceUID = other.m_studyInstanceUID;
        m_specificCharacterSet = other.m_specificCharacterSet;
        m_studyID = other.m_studyID;
        m_accessionNumber = other.m_accessionNumber;
        m_studyDescription = other.m_studyDescription;
        m_referringPhysician = other.m_referringPhysician;
        m_patientID = other.m_patientID;
        m_patientName = other.m_patientName;
        m_patientSex = other.m_patientSex;
        m_modality = other.m_modality;
        m_studyDate = other.m_studyDate;
        m_studyTime = other.m_studyTime;
        m_birthDate = other.m_birthDate;
        m_sequenceNumber = other.m_sequenceNumber;
    }
    return *this;
}

// Needs no lock for info, which no other thread can see before it is returned. The specific
// character set is not filled here and stays absent, so a later Merge can still supply it. For
// example, a studyDate of -1 makes GetStudyDate answer false, while a studyTime of 0 is present.
StudyInfo StudyInfo::FromStudy(const STUDY& study, std::int64_t sequenceNumber)
{
    StudyInfo info(study.studyInstanceUID);
    const auto text = [](Field<std::string>& field, const std::string& value) {
        field.value = value;
        field.present = !value.empty();
    };
    const auto number = [](Field<std::int32_t>& field, std::int32_t value) {
        field.value = value;
        field.present = value != -1;
    };
    text(info.m_studyID, study.studyID);
    text(info.m_accessionNumber, study.accessionNumber);
    text(info.m_studyDescription, study.studyDescription);
    text(info.m_referringPhysician, study.referringPhysician);
    text(info.m_patientID, study.patientID);
    text(info.m_patientName, study.patientName);
    text(info.m_patientSex, study.patientSex);
    text(info.m_modality, study.modality);
    number(info.m_studyDate, study.studyDate);
    number(info.m_studyTime, study.studyTime);
    number(info.m_birthDate, study.birthDate);
    info.m_sequenceNumber = sequenceNumber;
    return info;
}

// Returns a copy, made before the guard releases the lock; a reference would let callers read the
// text unlocked.
std::string StudyInfo::GetStudyInstanceUID() const
{
    std::lock_guard guard(RecordLock());
    return m_studyInstanceUID;
}

bool StudyInfo::GetSpecificCharacterSet(std::string& value) const { return Get(m_specificCharacterSet, value); }
bool StudyInfo::GetStudyID(std::string& value) const { return Get(m_studyID, value); }
bool StudyInfo::GetAccessionNumber(std::string& value) const { return Get(m_accessionNumber, value); }
bool StudyInfo::GetStudyDescription(std::string& value) const { return Get(m_studyDescription, value); }
bool StudyInfo::GetReferringPhysician(std::string& value) const { return Get(m_referringPhysician, value); }
bool StudyInfo::GetPatientID(std::string& value) const { return Get(m_patientID, value); }
bool StudyInfo::GetPatientName(std::string& value) const { return Get(m_patientName, value); }
bool StudyInfo::GetPatientSex(std::string& value) const { return Get(m_patientSex, value); }
bool StudyInfo::GetModality(std::string& value) const { return Get(m_modality, value); }
bool StudyInfo::GetStudyDate(std::int32_t& value) const { return Get(m_studyDate, value); }
bool StudyInfo::GetStudyTime(std::int32_t& value) const { return Get(m_studyTime, value); }
bool StudyInfo::GetBirthDate(std::int32_t& value) const { return Get(m_birthDate, value); }

void StudyInfo::SetSpecificCharacterSet(const std::string& value) { Set(m_specificCharacterSet, value); }
void StudyInfo::SetStudyID(const std::string& value) { Set(m_studyID, value); }
void StudyInfo::SetAccessionNumber(const std::string& value) { Set(m_accessionNumber, value); }
void StudyInfo::SetStudyDescription(const std::string& value) { Set(m_studyDescription, value); }
void StudyInfo::SetReferringPhysician(const std::string& value) { Set(m_referringPhysician, value); }
void StudyInfo::SetPatientID(const std::string& value) { Set(m_patientID, value); }
void StudyInfo::SetPatientName(const std::string& value) { Set(m_patientName, value); }
void StudyInfo::SetPatientSex(const std::string& value) { Set(m_patientSex, value); }
void StudyInfo::SetModality(const std::string& value) { Set(m_modality, value); }
void StudyInfo::SetStudyDate(std::int32_t value) { Set(m_studyDate, value); }
void StudyInfo::SetStudyTime(std::int32_t value) { Set(m_studyTime, value); }
void StudyInfo::SetBirthDate(std::int32_t value) { Set(m_birthDate, value); }

std::int64_t StudyInfo::GetSequenceNumber() const
{
    std::lock_guard guard(RecordLock());
    return m_sequenceNumber;
}

void StudyInfo::SetSequenceNumber(std::int64_t value)
{
    std::lock_guard guard(RecordLock());
    m_sequenceNumber = value;
}

// With a record holding only a patient ID and another holding a different patient ID and a
// modality, only the modality is taken and the answer is true; a second call answers false. The
// sequence number is never taken over.
bool StudyInfo::Merge(const StudyInfo& other)
{
    std::lock_guard guard(RecordLock());
    if (this == &other || m_studyInstanceUID != other.m_studyInstanceUID)
        return false;
    bool taken = false;
    // Using |= runs every Take; a short-circuiting || would stop after the first field taken.
    taken |= Take(m_specificCharacterSet, other.m_specificCharacterSet);
    taken |= Take(m_studyID, other.m_studyID);
    taken |= Take(m_accessionNumber, other.m_accessionNumber);
    taken |= Take(m_studyDescription, other.m_studyDescription);
    taken |= Take(m_referringPhysician, other.m_referringPhysician);
    taken |= Take(m_patientID, other.m_patientID);
    taken |= Take(m_patientName, other.m_patientName);
    taken |= Take(m_patientSex, other.m_patientSex);
    taken |= Take(m_modality, other.m_modality);
    taken |= Take(m_studyDate, other.m_studyDate);
    taken |= Take(m_studyTime, other.m_studyTime);
    taken |= Take(m_birthDate, other.m_birthDate);
    return taken;
}

}  // namespace LocalStudies
