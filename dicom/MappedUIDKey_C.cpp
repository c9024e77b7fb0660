/*
 * Holds one counted reference in the process-wide UID table for as long as the key carries a UID.
 * Construction, copying and assignment go through SetUID, so each copy takes a reference of its
 * own, and the destructor gives it back.
 */
#include "dicom/MappedUIDKey_C.h"

#include "dicom/MappedUIDTable.h"

namespace odm {

namespace {
bool HoldsNumber(std::uint32_t number)
{
    return number != 0 && number != 0xFFFFFFFFu;
}
}

MappedUIDKey_C::MappedUIDKey_C(const std::string& uid)
{
    SetUID(uid);
}

MappedUIDKey_C::MappedUIDKey_C(const MappedUIDKey_C& other)
{
    SetUID(other.m_uid);
}

MappedUIDKey_C& MappedUIDKey_C::operator=(const MappedUIDKey_C& other)
{
    if (this != &other)
        SetUID(other.m_uid);
    return *this;
}

MappedUIDKey_C::~MappedUIDKey_C()
{
    Release();
}

void MappedUIDKey_C::Release()
{
    if (HoldsNumber(m_mappedNumber))
        MappedUIDTable::Instance().ReleaseMappedNumber(m_mappedNumber);
    m_mappedNumber = 0;
}

void MappedUIDKey_C::SetUID(const std::string& uid)
{
    if (uid == m_uid)
        return;
    Release();
    // Should the copy or the acquisition throw, the key is left empty, holding no number it
    // might release a second time.
    m_uid.clear();
    if (uid.empty())
        return;
    // Copied before the number is acquired: a throw after that would leave a reference that nobody
    // releases.
    std::string copy = uid;
    const std::uint32_t number = MappedUIDTable::Instance().AcquireMappedNumber(copy);
    m_uid = std::move(copy);
    m_mappedNumber = number;
}

}
