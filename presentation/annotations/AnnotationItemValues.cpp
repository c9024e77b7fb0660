/*
 * Reads typed values from DICOM items through DCMTK or DatasetValues and turns a failed read into
 * an empty optional, or -1 for identifiers, so callers need not handle DCMTK conditions. The
 * keyword functions match text without regard to the locale.
 */
#include "presentation/annotations/AnnotationItemValues.h"

#include "measurements/AnsiText.h"
#include "objectmodel/CIELabToColor.h"
#include "studies/DatasetValues.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcitem.h>

#include <algorithm>
#include <cmath>

namespace presentation {

bool IsAnnotationKeyword(std::string_view value, std::string_view keyword)
{
    // Only the value is folded, so "pixel" matches "PIXEL" but nothing matches a keyword written
    // "Pixel". The size comparison comes first because std::equal would otherwise run past a
    // shorter keyword.
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return value.size() == keyword.size() &&
           std::equal(value.begin(), value.end(), keyword.begin(), [&](char a, char b) { return upper(a) == b; });
}

int LookupAnnotationKeyword(std::string_view value, std::initializer_list<std::pair<std::string_view, int>> keywords,
                            int otherwise)
{
    for (const auto& [keyword, result] : keywords)
        if (IsAnnotationKeyword(value, keyword))
            return result;
    return otherwise;
}

std::optional<std::uint32_t> ReadAnnotationBits(const DcmItem& item, const DcmTagKey& tag)
{
    Uint32 value = 0;
    // The cast is needed because DCMTK's find functions are not const.
    if (const_cast<DcmItem&>(item).findAndGetUint32(tag, value, 0, OFFalse).bad())
        return std::nullopt;
    return value;
}

std::int32_t ReadAnnotationId(const DcmItem& item, const DcmTagKey& tag)
{
    const std::optional<std::uint32_t> bits = ReadAnnotationBits(item, tag);
    // A stored 0xFFFFFFFF also becomes -1 and cannot be told from an absent identifier.
    return bits ? static_cast<std::int32_t>(*bits) : -1;
}

std::optional<COLORREF> ReadAnnotationLabColour(const DcmItem& item, const DcmTagKey& tag)
{
    const Uint16* values = nullptr;
    unsigned long count = 0;
    // The count check guards the three reads below; the array still belongs to the item and must
    // not be freed here.
    if (const_cast<DcmItem&>(item).findAndGetUint16Array(tag, values, &count, OFFalse).bad() || values == nullptr ||
        count != 3)
        return std::nullopt;
    return odm::CIELabToColor(values[0], values[1], values[2]);
}

std::optional<std::vector<std::uint8_t>> ReadAnnotationBytes(const DcmItem& item, const DcmTagKey& tag)
{
    const Uint8* bytes = nullptr;
    unsigned long count = 0;
    if (const_cast<DcmItem&>(item).findAndGetUint8Array(tag, bytes, &count, OFFalse).bad())
        return std::nullopt;
    // An element that is present but empty gives an empty vector, unlike an absent one, which
    // gives nothing.
    if (bytes == nullptr)
        return std::vector<std::uint8_t>();
    return std::vector<std::uint8_t>(bytes, bytes + count);
}

std::optional<std::wstring> ReadAnnotationAnsiText(const DcmItem& item, const DcmTagKey& tag)
{
    const std::optional<std::string> text = DatasetValues::ReadTextValue(&item, tag);
    if (!text)
        return std::nullopt;
    return measurements::WidenAnsiText(*text);
}

std::optional<double> ReadAnnotationFinite(const DcmItem& item, const DcmTagKey& tag)
{
    const std::optional<double> value = DatasetValues::ReadNumber(&item, tag);
    // Infinities and NaN stop here, so callers can calculate with the result without testing it
    // again.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

}
