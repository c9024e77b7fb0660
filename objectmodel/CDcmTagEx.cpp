/*
 * Builds extended tags, converts their stored numbers back to toolkit tag keys, and defines two
 * orderings. Tags are kept as plain 16-bit numbers so that the header needs only a forward
 * declaration of the toolkit's key class. The orderings differ on purpose in what counts as the
 * same tag, so a container's comparator decides which entries merge.
 */
#include "objectmodel/CDcmTagEx.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctagkey.h"
#include "dcmtk/dcmdata/dcvr.h"

#include <tuple>
#include <utility>

namespace odm {

// The header cannot name the toolkit's enumeration; keep the two in step.
static_assert(CDcmTagEx::kUnspecifiedVr == EVR_UNKNOWN);

// The null test matters because constructing a std::string from a null pointer is undefined.
CDcmTagEx::CDcmTagEx(const DcmTagKey& tag, const DcmTagKey& functionalGroup, const char* privateCreator,
                     std::int32_t vr)
    : m_group(tag.getGroup()),
      m_element(tag.getElement()),
      m_vr(vr),
      m_privateCreator(privateCreator != nullptr ? privateCreator : ""),
      m_functionalGroupGroup(functionalGroup.getGroup()),
      m_functionalGroupElement(functionalGroup.getElement())
{
}

CDcmTagEx::CDcmTagEx(std::uint16_t group, std::uint16_t element, std::string privateCreator, std::int32_t vr,
                     std::uint16_t functionalGroupGroup, std::uint16_t functionalGroupElement)
    : m_group(group),
      m_element(element),
      m_vr(vr),
      m_privateCreator(std::move(privateCreator)),
      m_functionalGroupGroup(functionalGroupGroup),
      m_functionalGroupElement(functionalGroupElement)
{
}

DcmTagKey CDcmTagEx::GetTag() const
{
    return DcmTagKey(m_group, m_element);
}

DcmTagKey CDcmTagEx::GetFunctionalGroup() const
{
    return DcmTagKey(m_functionalGroupGroup, m_functionalGroupElement);
}

bool CDcmTagEx::IsValidVr(std::int32_t vr)
{
    return vr >= 0 && vr <= static_cast<std::int32_t>(EVR_UNKNOWN2B);
}

std::int32_t CDcmTagEx::GetValidVr() const
{
    // For example, -1 reads as 47, while GetVr still returns -1.
    return IsValidVr(m_vr) ? m_vr : kUnspecifiedVr;
}

// Two tags (0010,0010) with creators "A" and "B" are equivalent here, so a set keeps whichever
// came first; with the odd group 0011 they would be two entries.
bool CDcmTagEx::operator<(const CDcmTagEx& other) const
{
    if (m_group != other.m_group)
        return m_group < other.m_group;
    if (m_element != other.m_element)
        return m_element < other.m_element;
    // Public attributes have one meaning whatever creator a caller names.
    if (!IsPrivate())
        return false;
    return m_privateCreator < other.m_privateCreator;
}

// Unlike operator<, this compares the creator for even groups too. Tags that differ only in VR
// share one entry.
bool CDcmTagEx::CacheOrder::operator()(const CDcmTagEx& left, const CDcmTagEx& right) const
{
    return std::tie(left.m_group, left.m_element, left.m_privateCreator, left.m_functionalGroupGroup,
                    left.m_functionalGroupElement) <
           std::tie(right.m_group, right.m_element, right.m_privateCreator, right.m_functionalGroupGroup,
                    right.m_functionalGroupElement);
}

}
