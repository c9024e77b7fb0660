#pragma once
// The process-wide table that gives each DICOM UID in use a small number, so that keys holding
// the same UID compare as integers. A UID keeps its number while at least one key holds it.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace odm {

class MappedUIDTable {
public:
    // The one table of the process, built during static initialisation before any key.
    static MappedUIDTable& Instance();

    MappedUIDTable(const MappedUIDTable&) = delete;
    MappedUIDTable& operator=(const MappedUIDTable&) = delete;

    // The UID's number with one more reference; a new UID gets the next free number at or
    // above the one handed out last. Never 0 nor 0xFFFFFFFF. Throws std::bad_alloc.
    std::uint32_t AcquireMappedNumber(const std::string& uid);

    // Drops one reference; the UID is forgotten with its last one. False for an unknown number.
    bool ReleaseMappedNumber(std::uint32_t number);

    // The UID recorded for the number, empty when it has none.
    std::string GetUID(std::uint32_t number) const;

private:
    MappedUIDTable() = default;

    mutable std::mutex m_lock; // Guards the three maps and the cursor.
    std::map<std::string, std::uint32_t> m_numbersByUid;
    std::map<std::uint32_t, std::int32_t> m_referenceCounts;
    std::map<std::uint32_t, std::string> m_uidsByNumber;
    std::uint32_t m_cursor = 0; // The number handed out last.
};

}
