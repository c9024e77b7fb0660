#pragma once
#include <cstdint>
#include <string>

class DcmTagKey;

namespace odm {

// An attribute as custom texts and hanging protocols name it: the tag, the private creator
// its block must carry (odd groups only), the functional-group sequence in which an enhanced
// multi-frame object holds it, and the value representation in which to read it.
class CDcmTagEx {
public:
    // The toolkit's code of an unspecified VR: the element keeps its own.
    static constexpr std::int32_t kUnspecifiedVr = 47;
    // (FFFF,FFFF): no functional group, the attribute lies at the top level.
    static constexpr std::uint16_t kNoFunctionalGroup = 0xFFFF;

    CDcmTagEx() = default;
    // A null creator gives an empty one. vr is the toolkit's VR code.
    CDcmTagEx(const DcmTagKey& tag, const DcmTagKey& functionalGroup, const char* privateCreator,
              std::int32_t vr = kUnspecifiedVr);
    CDcmTagEx(std::uint16_t group, std::uint16_t element, std::string privateCreator = {},
              std::int32_t vr = kUnspecifiedVr, std::uint16_t functionalGroupGroup = kNoFunctionalGroup,
              std::uint16_t functionalGroupElement = kNoFunctionalGroup);
    virtual ~CDcmTagEx() = default;
    CDcmTagEx(const CDcmTagEx&) = default;
    CDcmTagEx& operator=(const CDcmTagEx&) = default;
    CDcmTagEx(CDcmTagEx&&) = default;
    CDcmTagEx& operator=(CDcmTagEx&&) = default;

    DcmTagKey GetTag() const;
    std::uint16_t GetGroup() const { return m_group; }
    std::uint16_t GetElement() const { return m_element; }
    bool IsPrivate() const { return (m_group & 1u) != 0; }
    const std::string& GetPrivateCreator() const { return m_privateCreator; }

    DcmTagKey GetFunctionalGroup() const;
    std::uint16_t GetFunctionalGroupGroup() const { return m_functionalGroupGroup; }
    std::uint16_t GetFunctionalGroupElement() const { return m_functionalGroupElement; }
    bool HasFunctionalGroup() const
    {
        return m_functionalGroupGroup != kNoFunctionalGroup || m_functionalGroupElement != kNoFunctionalGroup;
    }

    // The code as given, and the code to read with: a code outside the toolkit's range of VR
    // codes reads as unspecified.
    std::int32_t GetVr() const { return m_vr; }
    std::int32_t GetValidVr() const;
    static bool IsValidVr(std::int32_t vr);

    // The order of sets and maps of extended tags: group, element, and for odd groups the
    // creator text (bytewise, a prefix first). VR and functional group take no part.
    bool operator<(const CDcmTagEx& other) const;
    bool operator==(const CDcmTagEx& other) const { return !(*this < other) && !(other < *this); }

    // The order of the image's tag-value caches: group, element, creator text, then the
    // functional-group tag, since one attribute holds different values in different groups.
    struct CacheOrder {
        bool operator()(const CDcmTagEx& left, const CDcmTagEx& right) const;
    };

private:
    std::uint16_t m_group = 0;
    std::uint16_t m_element = 0;
    std::int32_t m_vr = kUnspecifiedVr;
    std::string m_privateCreator;
    std::uint16_t m_functionalGroupGroup = kNoFunctionalGroup;
    std::uint16_t m_functionalGroupElement = kNoFunctionalGroup;
};

}
