#pragma once
// Reads the text values of one imported object: each value is turned into wide text with the
// object's Specific Character Set and the value representation of its element. One thread at a
// time, like the decoder it holds.
#include "core/dicomtext/ConvertFromIR.h"

#include <optional>
#include <string>

class DcmElement;
class DcmItem;
class DcmTagKey;

class ImportText {
public:
    // `characterSet`: the (0008,0005) value of the object, empty for the default repertoire.
    explicit ImportText(const std::string& characterSet = {});

    const std::string& GetCharacterSet() const { return m_characterSet; }

    // The whole value (all values, backslashes kept) as wide text; nothing when `item` is null or
    // lacks the element. An empty element gives an empty text.
    [[nodiscard]] std::optional<std::wstring> Read(const DcmItem* item, const DcmTagKey& tag);
    // The same, with the value representation of `element` itself.
    [[nodiscard]] std::optional<std::wstring> Read(DcmElement& element);
    // Bytes of any value representation, decoded as the given one (a DcmEVR).
    std::wstring Convert(const std::string& bytes, int evr);

private:
    std::string m_characterSet;
    dcmcs::ConvertIRToUTF16x<wchar_t> m_converter;
};
