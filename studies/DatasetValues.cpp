/*
 * Turns elements of a DICOM item into texts, numbers and nested items, with a failed lookup or
 * conversion coming back as an empty optional, null or 0. The value readers find their element
 * through FindElement and then go by its value representation: binary kinds through the toolkit's
 * typed getters, the rest as trimmed text through strict parsers that must consume every
 * character. ReadNumbers repeats ReadNumber until it gives nothing. No state is kept between
 * calls, and returned items stay owned by the data set.
 */
#include "studies/DatasetValues.h"

#include "core/dicomtext/TextPadding.h"

#include <dcmtk/dcmdata/dcelem.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcsequen.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

namespace DatasetValues {
namespace {

// Looks in the item itself only, not inside its nested sequences (OFFalse). The cast is needed
// because the toolkit's lookup is not const; the element is still owned by the item.
DcmElement* FindElement(const DcmItem* item, const DcmTagKey& tag)
{
    if (item == nullptr)
        return nullptr;
    DcmElement* element = nullptr;
    if (const_cast<DcmItem*>(item)->findAndGetElement(tag, element, OFFalse).bad())
        return nullptr;
    return element;
}

// Tells the readers which elements must not go through text parsing. AT is listed although
// BinaryInteger has no case for it, so a tag-valued element gives nothing.
bool IsBinaryNumber(DcmEVR vr)
{
    switch (vr) {
    case EVR_US:
    case EVR_SS:
    case EVR_UL:
    case EVR_SL:
    case EVR_SV:
    case EVR_UV:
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

// Value `index` of a binary integer element (US, OW, SS, UL, SL, SV, UV, OB), exactly.
std::optional<std::int64_t> BinaryInteger(DcmElement& element, unsigned long index)
{
    if (index >= element.getVM())
        return std::nullopt;
    switch (element.getVR()) {
    case EVR_US:
    case EVR_OW: {
        Uint16 value = 0;
        return element.getUint16(value, index).good() ? std::optional<std::int64_t>(value) : std::nullopt;
    }
    case EVR_SS: {
        Sint16 value = 0;
        return element.getSint16(value, index).good() ? std::optional<std::int64_t>(value) : std::nullopt;
    }
    case EVR_UL: {
        Uint32 value = 0;
        return element.getUint32(value, index).good() ? std::optional<std::int64_t>(value) : std::nullopt;
    }
    case EVR_SL: {
        Sint32 value = 0;
        return element.getSint32(value, index).good() ? std::optional<std::int64_t>(value) : std::nullopt;
    }
    case EVR_SV: {
        Sint64 value = 0;
        return element.getSint64(value, index).good() ? std::optional<std::int64_t>(value) : std::nullopt;
    }
    case EVR_UV: {
        Uint64 value = 0;
        // An unsigned value above the signed 64-bit maximum is refused, as the cast would turn it
        // negative.
        if (element.getUint64(value, index).bad() || value > Uint64(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    case EVR_OB: {
        Uint8 value = 0;
        return element.getUint8(value, index).good() ? std::optional<std::int64_t>(value) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// A leading "+" taken off; false when what follows begins with another sign.
bool DropPlus(std::string_view& text)
{
    if (text.empty() || text.front() != '+')
        return true;
    text.remove_prefix(1);
    return text.empty() || (text.front() != '+' && text.front() != '-');
}

// An integer string's text: an optional sign and decimal digits, nothing else.
std::optional<std::int64_t> ParseIntegerText(std::string_view text)
{
    std::int64_t value = 0;
    if (!DropPlus(text) || text.empty())
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it cannot use: "2.5" yields 2 with the end
    // at the point, which this comparison rejects. A number too large for 64 bits arrives as an
    // error.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A decimal string's text: a finite number in fixed or exponent notation, nothing else.
std::optional<double> ParseDecimalText(std::string_view text)
{
    // from_chars also reads "inf" and "nan", which no decimal string is.
    if (!DropPlus(text) || text.empty() || text.find_first_not_of("+-.0123456789eE") != std::string_view::npos)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The character filter still lets through texts such as "1.5.2" or "1e"; they fail here
    // because parsing ends before the text does.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A finite number truncated toward zero, when a 64-bit integer holds it.
std::optional<std::int64_t> Truncated(double value)
{
    // The limits are -2^63, which fits, and 2^63, which does not. They are tested before the cast
    // because converting a double outside the range is undefined behaviour.
    if (!std::isfinite(value) || value < -9223372036854775808.0 || value >= 9223372036854775808.0)
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

// Floats are widened unchanged. Other binary kinds pass through BinaryInteger, so integers beyond
// 2^53 may be rounded to the nearest double.
std::optional<double> BinaryValue(DcmElement& element, unsigned long index)
{
    if (index >= element.getVM())
        return std::nullopt;
    switch (element.getVR()) {
    case EVR_FL: {
        Float32 value = 0;
        if (element.getFloat32(value, index).good())
            return value;
        return std::nullopt;
    }
    case EVR_FD: {
        Float64 value = 0;
        if (element.getFloat64(value, index).good())
            return value;
        return std::nullopt;
    }
    default: {
        const auto integer = BinaryInteger(element, index);
        return integer ? std::optional<double>(static_cast<double>(*integer)) : std::nullopt;
    }
    }
}

}

std::optional<std::string> ReadText(const DcmItem* item, const DcmTagKey& tag)
{
    DcmElement* element = FindElement(item, tag);
    if (element == nullptr)
        return std::nullopt;
    // Present but empty is kept apart from absent: the caller gets "" here and nothing when the
    // element is missing.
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
    // An empty element has no values, so even index 0 gives nothing, where ReadText would answer
    // "".
    if (element == nullptr || index >= element->getVM())
        return std::nullopt;
    OFString value;
    if (element->getOFString(value, index, OFTrue).bad())
        return std::nullopt;
    return TextPadding::TrimSpaces(std::string_view(value.c_str(), value.length()));
}

std::optional<double> ReadNumber(const DcmItem* item, const DcmTagKey& tag, unsigned long index)
{
    DcmElement* element = FindElement(item, tag);
    if (element == nullptr)
        return std::nullopt;
    // Binary elements branch off before any text is made. For the others the index picks one value
    // of the backslash-separated list: "3\4.5" in a DS gives 4.5 at index 1.
    if (IsBinaryNumber(element->getVR()))
        return BinaryValue(*element, index);
    const auto text = ReadTextValue(item, tag, index);
    if (!text)
        return std::nullopt;
    if (element->getVR() == EVR_IS) {
        const auto integer = ParseIntegerText(*text);
        return integer ? std::optional<double>(static_cast<double>(*integer)) : std::nullopt;
    }
    return ParseDecimalText(*text);
}

std::optional<std::int32_t> ReadInteger(const DcmItem* item, const DcmTagKey& tag, unsigned long index)
{
    DcmElement* element = FindElement(item, tag);
    if (element == nullptr)
        return std::nullopt;
    std::optional<std::int64_t> value;
    const DcmEVR vr = element->getVR();
    // Floats are tested before IsBinaryNumber, which also accepts them; BinaryInteger has no case
    // for FL or FD and would give nothing.
    if (vr == EVR_FL || vr == EVR_FD) {
        const auto number = BinaryValue(*element, index);
        value = number ? Truncated(*number) : std::nullopt;
    } else if (IsBinaryNumber(vr)) {
        value = BinaryInteger(*element, index);
    } else if (const auto text = ReadTextValue(item, tag, index); !text) {
        return std::nullopt;
    } else if (vr == EVR_IS) {
        value = ParseIntegerText(*text);
    } else {
        // Truncation drops the fraction without rounding: a DS of "2.9" gives 2 and "-2.9" gives
        // -2.
        const auto number = ParseDecimalText(*text);
        value = number ? Truncated(*number) : std::nullopt;
    }
    // Refused rather than clamped: a clamped count or size would be read as a real one.
    if (!value || *value < std::numeric_limits<std::int32_t>::min() || *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::vector<double> ReadNumbers(const DcmItem* item, const DcmTagKey& tag)
{
    std::vector<double> values;
    // The loop has no count of its own; it ends because ReadNumber gives nothing past the last
    // value. Stopping at a bad value instead of skipping it keeps each result at its original
    // index: "1\x\3" gives just 1.
    for (unsigned long index = 0;; ++index) {
        const auto value = ReadNumber(item, tag, index);
        if (!value)
            break;
        values.push_back(*value);
    }
    return values;
}

// True for an element that is present but empty, so a value may still be missing. Nested sequences
// are not searched.
bool Has(const DcmItem* item, const DcmTagKey& tag)
{
    return item != nullptr && const_cast<DcmItem*>(item)->tagExists(tag, OFFalse);
}

// The returned item is no copy: it belongs to the data set and must not be deleted or used after
// its sequence is gone.
DcmItem* Item(const DcmItem* item, const DcmTagKey& tag, unsigned long index)
{
    if (item == nullptr)
        return nullptr;
    DcmItem* found = nullptr;
    if (const_cast<DcmItem*>(item)->findAndGetSequenceItem(tag, found, static_cast<signed long>(index)).bad())
        return nullptr;
    return found;
}

// A sequence that is present without items also answers 0; Has tells it from an absent one.
unsigned long ItemCount(const DcmItem* item, const DcmTagKey& tag)
{
    if (item == nullptr)
        return 0;
    DcmSequenceOfItems* sequence = nullptr;
    if (const_cast<DcmItem*>(item)->findAndGetSequence(tag, sequence).bad() || sequence == nullptr)
        return 0;
    return sequence->card();
}

// Gives one value more than there are backslashes, so the result is never empty: "A\B" gives "A"
// and "B", "A\\B" has an empty value between them, and "" gives one empty value.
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
