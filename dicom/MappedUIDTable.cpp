#include "dicom/MappedUIDTable.h"

namespace odm {

namespace {
// Built during static initialisation; keys of other translation units that are themselves
// static reach it through Instance(), which constructs it on first use if needed.
MappedUIDTable& g_table = MappedUIDTable::Instance();
}

MappedUIDTable& MappedUIDTable::Instance()
{
    // Never destroyed: static keys of other translation units may release numbers at exit.
    static MappedUIDTable* const table = new MappedUIDTable();
    return *table;
}

std::uint32_t MappedUIDTable::AcquireMappedNumber(const std::string& uid)
{
    const std::lock_guard guard(m_lock);
    if (auto found = m_numbersByUid.find(uid); found != m_numbersByUid.end()) {
        ++m_referenceCounts[found->second];
        return found->second;
    }
    std::uint32_t number = m_cursor;
    while (number == 0 || number == 0xFFFFFFFFu || m_uidsByNumber.contains(number)) {
        m_cursor = number + 1; // wraps from 0xFFFFFFFF to 0
        number = m_cursor;
    }
    // Entered so that a failure part way leaves no half-made entry behind.
    auto byUid = m_numbersByUid.emplace(uid, number).first;
    try {
        auto byNumber = m_uidsByNumber.emplace(number, uid).first;
        try {
            ++m_referenceCounts[number];
        } catch (...) {
            m_uidsByNumber.erase(byNumber);
            throw;
        }
    } catch (...) {
        m_numbersByUid.erase(byUid);
        throw;
    }
    return number;
}

bool MappedUIDTable::ReleaseMappedNumber(std::uint32_t number)
{
    const std::lock_guard guard(m_lock);
    auto byNumber = m_uidsByNumber.find(number);
    if (byNumber == m_uidsByNumber.end())
        return false;
    auto count = m_referenceCounts.find(number);
    if (count == m_referenceCounts.end() || --count->second <= 0) {
        if (count != m_referenceCounts.end())
            m_referenceCounts.erase(count);
        m_numbersByUid.erase(byNumber->second);
        m_uidsByNumber.erase(byNumber);
    }
    return true;
}

std::string MappedUIDTable::GetUID(std::uint32_t number) const
{
    const std::lock_guard guard(m_lock);
    auto found = m_uidsByNumber.find(number);
    return found == m_uidsByNumber.end() ? std::string() : found->second;
}

}
