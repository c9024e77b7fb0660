/*
 * Builds the text of a user-defined corner label afresh on every GetText call. The definition
 * names a group and element; the element is looked up in the image shown in the view, turned into
 * a string, converted to wide text and merged into the format. Each stage can yield nothing, and
 * GetText then returns an empty string instead of a half-filled format. The character set has to
 * be given to the converter before the value is converted.
 */
#include "views/drawers/CCustomTextDrawer.h"

#include "core/dicomtext/ConvertFromIR.h"
#include "core/dicomtext/DicomDateTime.h"
#include "objectmodel/CDcmTagEx.h"
#include "objectmodel/Image.h"
#include "settings/CustomTexts.h"
#include "views/drawers/PlaceholderDates.h"
#include "views/drawers/PlaceholderSources.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcelem.h"
#include "dcmtk/dcmdata/dcitem.h"
#include "dcmtk/dcmdata/dcsequen.h"

#include <optional>
#include <string>

namespace views {

namespace {

using Converter = dcmcs::ConvertIRToUTF16x<wchar_t>;

// Every value of the element, padding removed, joined by backslashes; nothing when the element
// holds no text form (a sequence).
std::optional<std::string> StringValue(DcmElement& element)
{
    OFString text;
    if (element.getOFStringArray(text, OFTrue).bad())
        return std::nullopt;
    return std::string(text.c_str(), text.length());
}

// The element of the image's own data set at the top level, as the stored object holds it.
DcmElement* FindTopLevelElement(odm::Image& image, std::uint16_t group, std::uint16_t element)
{
    const odm::CDcmTagEx tag(group, element, {}, odm::CDcmTagEx::kUnspecifiedVr, odm::CDcmTagEx::kNoFunctionalGroup,
                             odm::CDcmTagEx::kNoFunctionalGroup);
    return image.GetTagValue(tag, nullptr);
}

// Dates and times in the user's form; a value the parser rejects stays as it is.
std::wstring ShownValue(std::wstring value, DcmEVR vr)
{
    // The parsers report failure with -1, so a result of 0 still counts as parsed. A rejected
    // value leaves the switch and is returned unchanged below.
    switch (vr) {
    case EVR_DA:
        if (const int day = DicomDateTime::ParseDAW(value.c_str()); day != -1)
            return ShortDateText(day);
        break;
    case EVR_TM:
        if (const int time = DicomDateTime::ParseTMW(value.c_str()); time != -1)
            return ClockTimeText(time);
        break;
    case EVR_DT:
        if (const double dateTime = DicomDateTime::ParseDTW(value.c_str()); dateTime != -1.0)
            return DateTimeText(dateTime);
        break;
    default:
        break;
    }
    return value;
}

// The first item's Code Meaning, else its Code Value; nothing when the sequence has no item or
// the item names neither.
std::optional<std::wstring> CodeOfSequence(DcmSequenceOfItems& sequence, Converter& converter)
{
    // The item count is checked first, so an empty sequence ends here without asking for item 0.
    DcmItem* item = sequence.card() > 0 ? sequence.getItem(0) : nullptr;
    if (item == nullptr)
        return std::nullopt;
    const auto nonEmpty = [item](const DcmTagKey& key) -> std::optional<std::string> {
        DcmElement* element = nullptr;
        // OFFalse keeps the search in this item: a code nested in a deeper sequence is not taken
        // for the item's own.
        if (item->findAndGetElement(key, element, OFFalse).bad() || element == nullptr)
            return std::nullopt;
        std::optional<std::string> text = StringValue(*element);
        // An empty Code Meaning counts as absent, which lets the Code Value take its place.
        if (!text || text->empty())
            return std::nullopt;
        return text;
    };
    if (const std::optional<std::string> meaning = nonEmpty(DCM_CodeMeaning))
        return std::wstring(converter.Convert(meaning->c_str(), EVR_LO));
    if (const std::optional<std::string> code = nonEmpty(DCM_CodeValue))
        return std::wstring(converter.Convert(code->c_str(), EVR_SH));
    return std::nullopt;
}

std::optional<std::wstring> ValueOf(DcmElement& element, Converter& converter)
{
    const DcmEVR vr = element.ident();
    // Text is tried first, and a sequence gets its turn only when that fails. The cast below
    // relies on the EVR_SQ test before it.
    if (const std::optional<std::string> text = StringValue(element))
        return ShownValue(converter.Convert(text->c_str(), vr), vr);
    if (vr == EVR_SQ)
        return CodeOfSequence(static_cast<DcmSequenceOfItems&>(element), converter);
    return std::nullopt;
}

// Each "$" becomes the value, "$$" one "$"; everything else stays.
std::wstring FillFormat(const std::wstring& format, const std::wstring& value)
{
    // One pass over the format, so dollars inside the inserted value are not expanded again. With
    // the value "7", "A$$B$" gives "A$B7", and "$$$" gives "$7" because pairs are taken from the
    // left.
    std::wstring text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != L'$') {
            text += format[i];
        } else if (i + 1 < format.size() && format[i + 1] == L'$') {
            text += L'$';
            ++i;
        } else {
            text += value;
        }
    }
    return text;
}

}

// Only the identifier is kept; the definition is looked up at each GetText, so no copy here can go
// stale.
CCustomTextDrawer::CCustomTextDrawer(const std::wstring& identifier) : m_identifier(identifier)
{
    TakeCornerTextLook();
}

std::wstring CCustomTextDrawer::GetText()
{
    const Settings::CustomText definition = Settings::GetCustomText(m_identifier);
    // Group and element both 0xFFFF stand for no usable definition; one of them alone does not
    // stop the lookup.
    if (definition.Group == 0xFFFF && definition.Element == 0xFFFF)
        return {};
    // This reference is held to the end of the method, because the element pointers below are raw
    // and come from the image.
    const utility::intrusive_ptr<odm::Image> image = ImageShownIn(m_view);
    if (!image)
        return {};

    Converter converter;
    // An image without this element leaves the converter in its initial state. Several character
    // sets arrive as one string joined by backslashes and are passed on whole.
    if (DcmElement* characterSet = FindTopLevelElement(*image, 0x0008, 0x0005)) {
        if (const std::optional<std::string> value = StringValue(*characterSet))
            converter.SetCharacterSet(value->c_str());
    }
    DcmElement* element = FindTopLevelElement(*image, definition.Group, definition.Element);
    if (element == nullptr)
        return {};
    const std::optional<std::wstring> value = ValueOf(*element, converter);
    if (!value)
        return {};
    return FillFormat(definition.Format, *value);
}

}
