#include "studies/DatasetValues.h"

#include <dcmtk/dcmdata/dcelem.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcsequen.h>

#include <cmath>
#include <cstdio>

namespace DatasetValues {
namespace {

DcmElement* FindElement(const DcmItem* item, const DcmTagKey& tag)
{
    if (item == nullptr)
        return nullptr;
    DcmElement* element = nullptr;
    if (const_cast<DcmItem*>(item)->findAndGetElement(tag, element, OFFalse).bad())
        return nullptr;
    return element;
}

bool IsBinaryNumber(DcmEVR vr)
{
    switch (vr) {
    case EVR_US:
    case EVR_SS:
    case EVR_UL:
    case EVR_SL:
    case EVR_FL:
    case EVR_FD:
    case EVR_OB:
    case EVR_OW:
    case EVR_AT:
        return true;
    default:
        return false;
    }
}

std::optional<double> BinaryValue(DcmElement& element, unsigned long index)
{
    if (index >= element.getVM())
        return std::nullopt;
    switch (element.getVR()) {
    case EVR_US:
    case EVR_OW: {
        Uint16 value = 0;
        if (element.getUint16(value, index).good())
            return value;
        break;
    }
    case EVR_SS: {
        Sint16 value = 0;
        if (element.getSint16(value, index).good())
            return value;
        break;
    }
    case EVR_UL: {
        Uint32 value = 0;
        if (element.getUint32(value, index).good())
            return value;
        break;
    }
    case EVR_SL: {
        Sint32 value = 0;
        if (element.getSint32(value, index).good())
            return value;
        break;
    }
    case EVR_FL: {
        Float32 value = 0;
        if (element.getFloat32(value, index).good())
            return value;
        break;
    }
    case EVR_FD: {
        Float64 value = 0;
        if (element.getFloat64(value, index).good())
            return value;
        break;
    }
    case EVR_OB: {
        Uint8 value = 0;
        if (element.getUint8(value, index).good())
            return value;
        break;
    }
    default:
        break;
    }
    return std::nullopt;
}

}

std::optional<std::string> ReadText(const DcmItem* item, const DcmTagKey& tag)
{
    DcmElement* element = FindElement(item, tag);
    if (element == nullptr)
        return std::nullopt;
    if (element->getLength() == 0)
        return std::string();
    OFString value;
    if (element->getOFStringArray(value).bad())
        return std::nullopt;
    return std::string(value.c_str(), value.length());
}

std::optional<std::string> ReadTextValue(const DcmItem* item, const DcmTagKey& tag, unsigned long index)
{
    DcmElement* element = FindElement(item, tag);
    if (element == nullptr || index >= element->getVM())
        return std::nullopt;
    OFString value;
    if (element->getOFString(value, index, OFTrue).bad())
        return std::nullopt;
    std::string text(value.c_str(), value.length());
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<double> ReadNumber(const DcmItem* item, const DcmTagKey& tag, unsigned long index)
{
    DcmElement* element = FindElement(item, tag);
    if (element == nullptr)
        return std::nullopt;
    if (IsBinaryNumber(element->getVR()))
        return BinaryValue(*element, index);
    const auto text = ReadTextValue(item, tag, index);
    double value = 0;
    if (!text || std::sscanf(text->c_str(), "%lf", &value) != 1 || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> ReadInteger(const DcmItem* item, const DcmTagKey& tag, unsigned long index)
{
    const auto value = ReadNumber(item, tag, index);
    if (!value || *value < -2147483648.0 || *value > 2147483647.0)
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::vector<double> ReadNumbers(const DcmItem* item, const DcmTagKey& tag)
{
    std::vector<double> values;
    for (unsigned long index = 0;; ++index) {
        const auto value = ReadNumber(item, tag, index);
        if (!value)
            break;
        values.push_back(*value);
    }
    return values;
}

bool Has(const DcmItem* item, const DcmTagKey& tag)
{
    return item != nullptr && const_cast<DcmItem*>(item)->tagExists(tag, OFFalse);
}

DcmItem* Item(const DcmItem* item, const DcmTagKey& tag, unsigned long index)
{
    if (item == nullptr)
        return nullptr;
    DcmItem* found = nullptr;
    if (const_cast<DcmItem*>(item)->findAndGetSequenceItem(tag, found, static_cast<signed long>(index)).bad())
        return nullptr;
    return found;
}

unsigned long ItemCount(const DcmItem* item, const DcmTagKey& tag)
{
    if (item == nullptr)
        return 0;
    DcmSequenceOfItems* sequence = nullptr;
    if (const_cast<DcmItem*>(item)->findAndGetSequence(tag, sequence).bad() || sequence == nullptr)
        return 0;
    return sequence->card();
}

std::vector<std::string> SplitValues(const std::string& text)
{
    std::vector<std::string> values;
    std::size_t start = 0;
    for (;;) {
        const auto end = text.find('\\', start);
        values.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return values;
}

}
