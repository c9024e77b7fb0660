#pragma once
// The resource texts that the overlay texts fill in. A text comes from the interface language's
// pack, a data file beside the program that a translator writes, so it may hold any conversion
// in any order: every conversion is checked against the argument it would take, and one that
// does not match it (or finds no argument left) is shown as written and reads nothing.
//
// Two forms. Format texts are printf-style: %d and %i (also u, x, X, o) take an integer, %f and
// %lf (also F, e, E, g, G) a number, %s and %ls a text, each with the flags - + space 0 #, a
// width and a precision given as digits or as '*' (which takes an integer argument first);
// "%%" is "%". Message texts take their arguments, all texts, by position: %1 to %9; "%%" is
// "%".
#include "platform/base/Types.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace views::resourcetext {

// One argument of a format text: an integer, a number or a text. It refers to the caller's text
// without copying it, so it lives only for the call it is passed to.
class Argument {
public:
    enum class Kind { Integer, Number, Text };

    Argument(int value) : m_kind(Kind::Integer), m_integer(value) {}
    Argument(double value) : m_kind(Kind::Number), m_number(value) {}
    Argument(std::wstring_view text) : m_kind(Kind::Text), m_text(text) {}
    Argument(const std::wstring& text) : m_kind(Kind::Text), m_text(text) {}
    Argument(const wchar_t* text) : m_kind(Kind::Text), m_text(text != nullptr ? text : L"") {}

    Kind GetKind() const { return m_kind; }
    int GetInteger() const { return m_integer; }
    double GetNumber() const { return m_number; }
    std::wstring_view GetText() const { return m_text; }

private:
    Kind m_kind;
    int m_integer = 0;
    double m_number = 0.0;
    std::wstring_view m_text;
};

// The format text filled with the arguments in order: each conversion takes the next arguments
// it needs ('*' first, then its value); when one of them is missing or of another kind, the
// conversion is shown as written and the arguments it would have taken are passed over unread.
// A '%' that starts no conversion (a lone one at the end, or an unknown letter) stays as it is.
// Widths and precisions are capped at 1024, so that no text can ask for a huge result.
std::wstring FormatText(std::wstring_view format, std::initializer_list<Argument> arguments);
// The message text with %1 to %9 replaced by those arguments; an insert beyond the arguments
// given is shown as written.
std::wstring FormatMessageText(std::wstring_view format, std::initializer_list<std::wstring_view> arguments);

// The resource text of `id` (empty for an unknown identifier).
std::wstring LoadString(UINT id);
// The resource text of `id` formatted as FormatText does.
std::wstring Format(UINT id, std::initializer_list<Argument> arguments);
// The resource text of `id` filled as FormatMessageText does.
std::wstring FormatMessage(UINT id, std::initializer_list<std::wstring_view> arguments);
}
