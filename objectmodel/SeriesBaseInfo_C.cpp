/*
 * Stores the values of a series behind one re-entrant lock and keeps the shared frame-of-reference
 * map in step with the record's two UID keys. Plain values pass through two small locking
 * templates that copy them in or out. The UID setters and Assign do more: they note the mapped
 * numbers, change the keys, then move the record's map reference from the old pair to the new one
 * while still holding the lock. The destructor gives back whatever reference is left, so a key
 * changed without that move would unbalance the map.
 */
#include "objectmodel/SeriesBaseInfo_C.h"

#include "objectmodel/SeriesFrameOfReferenceMap.h"

#include <functional>

namespace odm {

namespace {

// Moves a record's reference in the frame-of-reference map from its previous pair of numbers
// to its current one, so that a record holds exactly one reference while both of its numbers
// are valid. Releasing first keeps a record that is assigned again and again from piling up
// references that would keep its old entries alive after it is gone.
void MoveFrameOfReferenceReference(std::uint32_t oldSeries, std::uint32_t oldFrameOfReference,
                                   std::uint32_t newSeries, std::uint32_t newFrameOfReference)
{
    // An unchanged pair keeps the reference it already has. Without this exit, setting the same
    // UID again would release and re-add it, and the entry could briefly lose its last reference.
    if (oldSeries == newSeries && oldFrameOfReference == newFrameOfReference)
        return;
    // A reference exists just for a pair in which both numbers are valid, so an incomplete old
    // pair has nothing to give back. Going from a series without a frame of reference to a
    // complete pair therefore makes no Release call and one Add call.
    if (SeriesFrameOfReferenceMap::IsValidNumber(oldSeries) && SeriesFrameOfReferenceMap::IsValidNumber(oldFrameOfReference))
        SeriesFrameOfReferenceMap::Release(oldSeries);
    // The new numbers are passed on unchecked. The count balances because an incomplete pair is
    // expected to take no reference in Add, matching the check on the releasing side.
    SeriesFrameOfReferenceMap::Add(newSeries, newFrameOfReference);
}

// Returns by value on purpose: a reference would let the caller read a text while another thread
// is replacing it.
template <class T>
T ReadLocked(std::recursive_mutex& lock, const T& field)
{
    const std::lock_guard guard(lock);
    // The returned copy is built before the guard is destroyed, so the whole copy happens under
    // the lock.
    return field;
}

// Suits values that nothing else depends on. The two UID keys must not be written through it,
// because it leaves the frame-of-reference map untouched.
template <class T>
void WriteLocked(std::recursive_mutex& lock, T& field, const T& value)
{
    const std::lock_guard guard(lock);
    field = value;
}

}

SeriesBaseInfo_C::SeriesBaseInfo_C() = default;

// Delegating to the default constructor gives Assign an empty record to move away from. It also
// means the object counts as constructed before Assign runs, so if Assign throws, the destructor
// still runs and drops a reference already taken. The lock itself is never copied.
SeriesBaseInfo_C::SeriesBaseInfo_C(const SeriesBaseInfo_C& other) : SeriesBaseInfo_C()
{
    Assign(other);
}

SeriesBaseInfo_C& SeriesBaseInfo_C::operator=(const SeriesBaseInfo_C& other)
{
    Assign(other);
    return *this;
}

// Applies the same both-numbers-valid test as the move helper, so a record that never had a
// complete pair releases nothing. The keys are still readable here because members are destroyed
// after the body, and the guard lets go of the lock before the lock itself is destroyed.
SeriesBaseInfo_C::~SeriesBaseInfo_C()
{
    const std::lock_guard guard(m_lock);
    const std::uint32_t series = m_seriesUID.GetMappedNumber();
    if (SeriesFrameOfReferenceMap::IsValidNumber(series) &&
        SeriesFrameOfReferenceMap::IsValidNumber(m_frameOfReferenceUID.GetMappedNumber()))
        SeriesFrameOfReferenceMap::Release(series);
}

void SeriesBaseInfo_C::Assign(const SeriesBaseInfo_C& other)
{
    if (&other == this)
        return;
    // Two series locks are always taken in ascending address order.
    const bool thisFirst = std::less<const SeriesBaseInfo_C*>{}(this, &other);
    // With records at 0x1000 and 0x2000, a.Assign(b) and b.Assign(a) running together both lock
    // 0x1000 first, so neither can hold one lock while waiting for the other. std::less is used
    // because a plain < on unrelated pointers has no guaranteed order.
    std::unique_lock first(thisFirst ? m_lock : other.m_lock);
    std::unique_lock second(thisFirst ? other.m_lock : m_lock);

    // Read before the keys change, since afterwards the numbers whose reference must be released
    // can no longer be obtained from them.
    const std::uint32_t oldSeries = m_seriesUID.GetMappedNumber();
    const std::uint32_t oldFrameOfReference = m_frameOfReferenceUID.GetMappedNumber();
    // Stays outside the try block: if a text copy throws here, the keys and the map still agree
    // and need no repair, though some values may already be the new ones.
    CopyValuesFrom(other);
    try {
        // If this first call throws, the second key still has its previous UID. The handler
        // therefore asks both keys for their present numbers instead of assuming those of the
        // source.
        m_seriesUID.SetUID(other.m_seriesUID.GetUID());
        m_frameOfReferenceUID.SetUID(other.m_frameOfReferenceUID.GetUID());
    } catch (...) {
        // A key that failed is left empty; the map follows what the keys now hold.
        MoveFrameOfReferenceReference(oldSeries, oldFrameOfReference, m_seriesUID.GetMappedNumber(),
                                      m_frameOfReferenceUID.GetMappedNumber());
        // The caller sees the failure with the map already matching the keys, but the plain values
        // copied earlier are not rolled back.
        throw;
    }
    // Updated before the locks go, so that a UID set on this record from another thread in
    // between cannot release a reference the record does not hold yet.
    MoveFrameOfReferenceReference(oldSeries, oldFrameOfReference, m_seriesUID.GetMappedNumber(),
                                  m_frameOfReferenceUID.GetMappedNumber());
}

// A member added to the class must be added here too, or copies silently lose it. The UID keys are
// left out because changing them has to be paired with a move of the map reference.
void SeriesBaseInfo_C::CopyValuesFrom(const SeriesBaseInfo_C& other)
{
    m_characterSet = other.m_characterSet;
    m_studyInstanceUID = other.m_studyInstanceUID;
    m_modality = other.m_modality;
    m_seriesNumber = other.m_seriesNumber;
    m_seriesDate = other.m_seriesDate;
    m_seriesTime = other.m_seriesTime;
    m_seriesDescription = other.m_seriesDescription;
    m_patientName = other.m_patientName;
    m_patientID = other.m_patientID;
    m_patientSex = other.m_patientSex;
    m_patientBirthDate = other.m_patientBirthDate;
    m_studyDate = other.m_studyDate;
    m_studyTime = other.m_studyTime;
    m_studyDescription = other.m_studyDescription;
    m_studyID = other.m_studyID;
    m_accessionNumber = other.m_accessionNumber;
    m_institutionName = other.m_institutionName;
    m_institutionAddress = other.m_institutionAddress;
    m_referringPhysicianName = other.m_referringPhysicianName;
    m_performingPhysicianName = other.m_performingPhysicianName;
    m_operatorsName = other.m_operatorsName;
    m_patientComments = other.m_patientComments;
    m_patientAge = other.m_patientAge;
    m_admittingDiagnosesDescription = other.m_admittingDiagnosesDescription;
    m_patientPosition = other.m_patientPosition;
}

// The frame of reference does not change, so its one number serves for both the old and the new
// pair. With frame of reference 9 and the series going from 4 to 7, the helper calls Release(4)
// and then Add(7, 9).
void SeriesBaseInfo_C::SetSeriesUID(const std::string& uid)
{
    const std::lock_guard guard(m_lock);
    const std::uint32_t oldSeries = m_seriesUID.GetMappedNumber();
    const std::uint32_t frameOfReference = m_frameOfReferenceUID.GetMappedNumber();
    try {
        m_seriesUID.SetUID(uid);
    } catch (...) {
        // A failed set has still changed the key, so the reference held under the old number has
        // to be settled before the exception leaves.
        MoveFrameOfReferenceReference(oldSeries, frameOfReference, m_seriesUID.GetMappedNumber(), frameOfReference);
        throw;
    }
    MoveFrameOfReferenceReference(oldSeries, frameOfReference, m_seriesUID.GetMappedNumber(), frameOfReference);
}

// The mirror case, with the series number fixed: for series 4 and a frame of reference going from
// 9 to 12, the calls are Release(4) and Add(4, 12). Release names the series alone, so it has to
// come before Add.
void SeriesBaseInfo_C::SetFrameOfReferenceUID(const std::string& uid)
{
    const std::lock_guard guard(m_lock);
    const std::uint32_t series = m_seriesUID.GetMappedNumber();
    const std::uint32_t oldFrameOfReference = m_frameOfReferenceUID.GetMappedNumber();
    try {
        m_frameOfReferenceUID.SetUID(uid);
    } catch (...) {
        MoveFrameOfReferenceReference(series, oldFrameOfReference, series, m_frameOfReferenceUID.GetMappedNumber());
        throw;
    }
    MoveFrameOfReferenceReference(series, oldFrameOfReference, series, m_frameOfReferenceUID.GetMappedNumber());
}

// The text is taken from the key while the lock is held, so a concurrent SetSeriesUID cannot
// change it halfway through.
std::string SeriesBaseInfo_C::GetSeriesUID() const
{
    const std::lock_guard guard(m_lock);
    return m_seriesUID.GetUID();
}

std::string SeriesBaseInfo_C::GetFrameOfReferenceUID() const
{
    const std::lock_guard guard(m_lock);
    return m_frameOfReferenceUID.GetUID();
}

// Hands out the UID and its mapped number as one copy from a single moment; fetching them in
// separate calls could mix the values before and after a set.
MappedUIDKey_C SeriesBaseInfo_C::GetUIDKey() const { return ReadLocked(m_lock, m_seriesUID); }
// A caller that needs this key to match the one from GetUIDKey should hold GetLock() across both
// calls, which the re-entrant lock allows.
MappedUIDKey_C SeriesBaseInfo_C::GetFrameOfReferenceKey() const { return ReadLocked(m_lock, m_frameOfReferenceUID); }

// Each accessor from here on locks for its own call alone. Reading or writing several values as
// one consistent group takes GetLock() around the whole group.
std::string SeriesBaseInfo_C::GetCharacterSet() const { return ReadLocked(m_lock, m_characterSet); }
void SeriesBaseInfo_C::SetCharacterSet(const std::string& value) { WriteLocked(m_lock, m_characterSet, value); }
std::string SeriesBaseInfo_C::GetStudyInstanceUID() const { return ReadLocked(m_lock, m_studyInstanceUID); }
void SeriesBaseInfo_C::SetStudyInstanceUID(const std::string& value) { WriteLocked(m_lock, m_studyInstanceUID, value); }
std::string SeriesBaseInfo_C::GetModality() const { return ReadLocked(m_lock, m_modality); }
void SeriesBaseInfo_C::SetModality(const std::string& value) { WriteLocked(m_lock, m_modality, value); }

// The number is stored without a range check, and -1 is an ordinary stored value that stands for
// no number.
std::int32_t SeriesBaseInfo_C::GetSeriesNumber() const { return ReadLocked(m_lock, m_seriesNumber); }
void SeriesBaseInfo_C::SetSeriesNumber(std::int32_t value) { WriteLocked(m_lock, m_seriesNumber, value); }

// Dates and times are separate fields with separate locking, so a reader that comes between
// SetSeriesDate and SetSeriesTime sees the new date with the old time.
DateTimeRecord SeriesBaseInfo_C::GetSeriesDate() const { return ReadLocked(m_lock, m_seriesDate); }
void SeriesBaseInfo_C::SetSeriesDate(const DateTimeRecord& value) { WriteLocked(m_lock, m_seriesDate, value); }
DateTimeRecord SeriesBaseInfo_C::GetSeriesTime() const { return ReadLocked(m_lock, m_seriesTime); }
void SeriesBaseInfo_C::SetSeriesTime(const DateTimeRecord& value) { WriteLocked(m_lock, m_seriesTime, value); }
DateTimeRecord SeriesBaseInfo_C::GetPatientBirthDate() const { return ReadLocked(m_lock, m_patientBirthDate); }
void SeriesBaseInfo_C::SetPatientBirthDate(const DateTimeRecord& value) { WriteLocked(m_lock, m_patientBirthDate, value); }
DateTimeRecord SeriesBaseInfo_C::GetStudyDate() const { return ReadLocked(m_lock, m_studyDate); }
void SeriesBaseInfo_C::SetStudyDate(const DateTimeRecord& value) { WriteLocked(m_lock, m_studyDate, value); }
DateTimeRecord SeriesBaseInfo_C::GetStudyTime() const { return ReadLocked(m_lock, m_studyTime); }
void SeriesBaseInfo_C::SetStudyTime(const DateTimeRecord& value) { WriteLocked(m_lock, m_studyTime, value); }

// Wide texts are stored exactly as given; the character set kept in the record is not consulted
// here, so any conversion has to be done before the setter is called.
std::wstring SeriesBaseInfo_C::GetSeriesDescription() const { return ReadLocked(m_lock, m_seriesDescription); }
void SeriesBaseInfo_C::SetSeriesDescription(const std::wstring& value) { WriteLocked(m_lock, m_seriesDescription, value); }
std::wstring SeriesBaseInfo_C::GetPatientName() const { return ReadLocked(m_lock, m_patientName); }
void SeriesBaseInfo_C::SetPatientName(const std::wstring& value) { WriteLocked(m_lock, m_patientName, value); }
std::wstring SeriesBaseInfo_C::GetPatientID() const { return ReadLocked(m_lock, m_patientID); }
void SeriesBaseInfo_C::SetPatientID(const std::wstring& value) { WriteLocked(m_lock, m_patientID, value); }
std::wstring SeriesBaseInfo_C::GetPatientSex() const { return ReadLocked(m_lock, m_patientSex); }
void SeriesBaseInfo_C::SetPatientSex(const std::wstring& value) { WriteLocked(m_lock, m_patientSex, value); }
std::wstring SeriesBaseInfo_C::GetStudyDescription() const { return ReadLocked(m_lock, m_studyDescription); }
void SeriesBaseInfo_C::SetStudyDescription(const std::wstring& value) { WriteLocked(m_lock, m_studyDescription, value); }
std::wstring SeriesBaseInfo_C::GetStudyID() const { return ReadLocked(m_lock, m_studyID); }
void SeriesBaseInfo_C::SetStudyID(const std::wstring& value) { WriteLocked(m_lock, m_studyID, value); }
std::wstring SeriesBaseInfo_C::GetAccessionNumber() const { return ReadLocked(m_lock, m_accessionNumber); }
void SeriesBaseInfo_C::SetAccessionNumber(const std::wstring& value) { WriteLocked(m_lock, m_accessionNumber, value); }
std::wstring SeriesBaseInfo_C::GetInstitutionName() const { return ReadLocked(m_lock, m_institutionName); }
void SeriesBaseInfo_C::SetInstitutionName(const std::wstring& value) { WriteLocked(m_lock, m_institutionName, value); }
std::wstring SeriesBaseInfo_C::GetInstitutionAddress() const { return ReadLocked(m_lock, m_institutionAddress); }
void SeriesBaseInfo_C::SetInstitutionAddress(const std::wstring& value) { WriteLocked(m_lock, m_institutionAddress, value); }
std::wstring SeriesBaseInfo_C::GetReferringPhysicianName() const { return ReadLocked(m_lock, m_referringPhysicianName); }
void SeriesBaseInfo_C::SetReferringPhysicianName(const std::wstring& value) { WriteLocked(m_lock, m_referringPhysicianName, value); }
std::wstring SeriesBaseInfo_C::GetPerformingPhysicianName() const { return ReadLocked(m_lock, m_performingPhysicianName); }
void SeriesBaseInfo_C::SetPerformingPhysicianName(const std::wstring& value) { WriteLocked(m_lock, m_performingPhysicianName, value); }
std::wstring SeriesBaseInfo_C::GetOperatorsName() const { return ReadLocked(m_lock, m_operatorsName); }
void SeriesBaseInfo_C::SetOperatorsName(const std::wstring& value) { WriteLocked(m_lock, m_operatorsName, value); }
std::wstring SeriesBaseInfo_C::GetPatientComments() const { return ReadLocked(m_lock, m_patientComments); }
void SeriesBaseInfo_C::SetPatientComments(const std::wstring& value) { WriteLocked(m_lock, m_patientComments, value); }
std::wstring SeriesBaseInfo_C::GetPatientAge() const { return ReadLocked(m_lock, m_patientAge); }
void SeriesBaseInfo_C::SetPatientAge(const std::wstring& value) { WriteLocked(m_lock, m_patientAge, value); }
std::wstring SeriesBaseInfo_C::GetAdmittingDiagnosesDescription() const { return ReadLocked(m_lock, m_admittingDiagnosesDescription); }
void SeriesBaseInfo_C::SetAdmittingDiagnosesDescription(const std::wstring& value) { WriteLocked(m_lock, m_admittingDiagnosesDescription, value); }
std::wstring SeriesBaseInfo_C::GetPatientPosition() const { return ReadLocked(m_lock, m_patientPosition); }
void SeriesBaseInfo_C::SetPatientPosition(const std::wstring& value) { WriteLocked(m_lock, m_patientPosition, value); }

}
