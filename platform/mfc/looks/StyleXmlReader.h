#pragma once
// Reads the text of a look's style: nested elements without attributes. An element is the first
// start tag of its name in its parent's text up to the matching end tag (inner elements of the
// same name balance); its inner text is trimmed, and it is taken out of the parent's text once
// read, so that reading the name again finds the next one. A value that is missing or does not
// parse leaves the caller's default as it is.
#include "platform/base/Types.h"

#include <optional>
#include <string>
#include <string_view>

class StyleXmlReader {
public:
    explicit StyleXmlReader(std::string text) : m_text(std::move(text)) {}

    // The element's inner text, trimmed, taken out of this reader's text; none when the start
    // tag is missing or its end tag is.
    std::optional<std::string> Take(std::string_view name);
    // The element as a reader of its own.
    std::optional<StyleXmlReader> TakeChild(std::string_view name);

    // Value forms. A colour is "red, green, blue" (spaces allowed, channels above 255 clamped to
    // 255); a pair "a, b" (a size); a quadruple "l, t, r, b" (a rectangle); a boolean "TRUE" or
    // "FALSE" (case ignored) or a number; an integer decimal. Each answers false and leaves
    // `value` unchanged when the element is missing or malformed.
    bool ReadColor(std::string_view name, COLORREF& value);
    bool ReadInt(std::string_view name, int& value);
    bool ReadBool(std::string_view name, BOOL& value);
    bool ReadPair(std::string_view name, int& first, int& second);
    bool ReadQuad(std::string_view name, int& left, int& top, int& right, int& bottom);
    bool ReadText(std::string_view name, std::string& value);

private:
    std::string m_text;
};
