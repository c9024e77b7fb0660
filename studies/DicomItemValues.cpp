/*
 * Reads single values from a toolkit data set, searching only the item itself and not its nested
 * sequences. ReadDecimal tries a floating-point read first and falls back on ReadInteger.
 */
#include "studies/DicomItemValues.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcelem.h>
#include <dcmtk/dcmdata/dcitem.h>

namespace StudyImport {

std::optional<std::int64_t> ReadInteger(DcmItem& item, const DcmTagKey& key, unsigned long position)
{
    DcmElement* element = nullptr;
    // The position is checked against the number of values, so an empty element gives nothing even
    // at position 0.
    if (item.findAndGetElement(key, element, OFFalse).bad() || element == nullptr || element->getVM() <= position)
        return std::nullopt;
    switch (element->ident()) {
    case EVR_US: {
        Uint16 value = 0;
        return element->getUint16(value, position).good() ? std::optional<std::int64_t>(value) : std::nullopt;
    }
    case EVR_SS: {
        Sint16 value = 0;
        return element->getSint16(value, position).good() ? std::optional<std::int64_t>(value) : std::nullopt;
    }
    case EVR_UL: {
        Uint32 value = 0;
        return element->getUint32(value, position).good() ? std::optional<std::int64_t>(value) : std::nullopt;
    }
    default: {
        // Integer strings and the remaining kinds are tried as signed first, which keeps negative
        // values. The unsigned attempt follows for an element that refuses the signed read; the
        // 64-bit result holds either range.
        Sint32 value = 0;
        if (element->getSint32(value, position).good())
            return value;
        Uint32 unsignedValue = 0;
        if (element->getUint32(unsignedValue, position).good())
            return unsignedValue;
        return std::nullopt;
    }
    }
}

std::optional<double> ReadDecimal(DcmItem& item, const DcmTagKey& key, unsigned long position)
{
    Float64 value = 0;
    if (item.findAndGetFloat64(key, value, position, OFFalse).good())
        return value;
    // Integer strings (IS) and the binary integers answer as integers.
    if (const auto integer = ReadInteger(item, key, position))
        return static_cast<double>(*integer);
    return std::nullopt;
}

std::optional<std::string> ReadTrimmedText(DcmItem& item, const DcmTagKey& key)
{
    OFString value;
    if (item.findAndGetOFStringArray(key, value, OFFalse).bad())
        return std::nullopt;
    std::string text(value.c_str(), value.length());
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}
