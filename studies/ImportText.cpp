/*
 * Fetches an element from a data set item, joins its values into one byte string and decodes it
 * with a converter built once from the character set. The lookup by tag ends in the element
 * overload, which ends in Convert.
 */
#include "studies/ImportText.h"

#include <dcmtk/dcmdata/dcelem.h>
#include <dcmtk/dcmdata/dcitem.h>

ImportText::ImportText(const std::string& characterSet)
    : m_characterSet(characterSet), m_converter(characterSet.empty() ? nullptr : characterSet.c_str())
{
}

std::optional<std::wstring> ImportText::Read(const DcmItem* item, const DcmTagKey& tag)
{
    if (item == nullptr)
        return std::nullopt;
    DcmElement* element = nullptr;
    if (const_cast<DcmItem*>(item)->findAndGetElement(tag, element).bad() || element == nullptr)
        return std::nullopt;
    return Read(*element);
}

std::optional<std::wstring> ImportText::Read(DcmElement& element)
{
    OFString value;
    // Answered before the fetch, so a present but empty element gives an empty text and not
    // nullopt.
    if (element.getLength() == 0)
        return std::wstring();
    if (element.getOFStringArray(value).bad())
        return std::nullopt;
    return Convert(std::string(value.c_str(), value.length()), element.getVR());
}

std::wstring ImportText::Convert(const std::string& bytes, int evr)
{
    return std::wstring(m_converter.Convert(bytes.c_str(), evr));
}
