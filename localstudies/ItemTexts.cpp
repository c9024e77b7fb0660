/*
 * Reads attributes of a DICOM item as plain strings, as numeric dates and times, or as UTF-8 text;
 * an attribute that cannot be read yields an empty string or -1.
 */
#include "localstudies/ItemTexts.h"

#include "core/dicomtext/DicomDateTime.h"

#include "dcmtk/dcmdata/dcdeftag.h"

namespace LocalStudies {

// Gives the first value only, whereas ItemValues gives all of them joined by backslashes.
std::string ItemValue(DcmItem& item, const DcmTagKey& tag)
{
    OFString value;
    if (item.findAndGetOFString(tag, value).bad())
        return {};
    return std::string(value.c_str(), value.length());
}

std::string ItemValues(DcmItem& item, const DcmTagKey& tag)
{
    OFString value;
    if (item.findAndGetOFStringArray(tag, value).bad())
        return {};
    return std::string(value.c_str(), value.length());
}

std::int32_t ItemDate(DcmItem& item, const DcmTagKey& tag)
{
    const std::string text = ItemValue(item, tag);
    // Find relies on a negative date meaning that there is none.
    return text.empty() ? -1 : DicomDateTime::ParseDA(text.c_str());
}

std::int32_t ItemTime(DcmItem& item, const DcmTagKey& tag)
{
    const std::string text = ItemValue(item, tag);
    return text.empty() ? -1 : DicomDateTime::ParseTM(text.c_str());
}

// Keeps a reference, so the item must outlive this object. The character set is read once, here,
// and applies to every later Utf8 call.
ItemTexts::ItemTexts(DcmItem& item) : m_item(item)
{
    const std::string characterSet = ItemValues(item, DCM_SpecificCharacterSet);
    m_decoder.SetCharacterSet(characterSet.empty() ? nullptr : characterSet.c_str());
}

std::string ItemTexts::Utf8(const DcmTagKey& tag, DcmEVR vr)
{
    const std::string raw = ItemValues(m_item, tag);
    if (raw.empty())
        return {};
    const char* converted = m_decoder.Convert(raw.c_str(), vr);
    return converted != nullptr ? std::string(converted) : std::string();
}

}
