#pragma once
// A DICOM UID paired with its process-wide number (MappedUIDTable). Keys compare and order by
// the number alone: two live keys are equal exactly when their UIDs are equal.
// A key is not locked; its owner serialises access.
#include <compare>
#include <cstdint>
#include <string>

namespace odm {

class MappedUIDKey_C {
public:
    MappedUIDKey_C() = default;
    explicit MappedUIDKey_C(const std::string& uid);
    MappedUIDKey_C(const MappedUIDKey_C& other);
    MappedUIDKey_C& operator=(const MappedUIDKey_C& other);
    virtual ~MappedUIDKey_C();

    // Takes the new UID and its number; nothing happens when the UID is unchanged. The old
    // number is released first. Throws std::bad_alloc; the key is then empty.
    void SetUID(const std::string& uid);

    const std::string& GetUID() const { return m_uid; }
    std::uint32_t GetMappedNumber() const { return m_mappedNumber; }

    friend bool operator==(const MappedUIDKey_C& a, const MappedUIDKey_C& b)
    {
        return a.m_mappedNumber == b.m_mappedNumber;
    }
    friend std::strong_ordering operator<=>(const MappedUIDKey_C& a, const MappedUIDKey_C& b)
    {
        return a.m_mappedNumber <=> b.m_mappedNumber;
    }

private:
    void Release();

    std::string m_uid;
    std::uint32_t m_mappedNumber = 0; // 0 for an empty UID
};

}
