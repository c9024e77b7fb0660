/*
 * Cuts named elements out of a style text and turns their inner text into colours, numbers, flags
 * or plain text. The readers all go through Take, which removes the element from m_text and hands
 * back its trimmed content; the numeric forms then pass that to Numbers. The caller's variables
 * are written only after the whole value has parsed. The element is gone even when its value is
 * malformed, so a second call with that name looks at the next one.
 */
#include "platform/mfc/looks/StyleXmlReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace {

// The result is a view into the caller's characters and must not outlive them.
std::string_view Trimmed(std::string_view text)
{
    // std::isspace is undefined for negative values, which a plain char above 127 can be; hence
    // the cast.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Comma-separated decimal numbers, each trimmed; none when any part is no whole number in range
// or the count differs.
std::optional<std::vector<long>> Numbers(std::string_view text, std::size_t count)
{
    std::vector<long> numbers;
    while (true) {
        const std::size_t comma = text.find(',');
        // On the last part comma is npos, and substr then takes all that is left.
        const std::string_view part = Trimmed(text.substr(0, comma));
        long value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character it can't use, so the end check is what refuses
        // "12px". A trailing comma fails as an empty part: "10, 20," with a count of 3 gives none.
        // The size check stops a surplus part before it is stored.
        if (part.empty() || error != std::errc{} || end != part.data() + part.size() || numbers.size() == count)
            return std::nullopt;
        numbers.push_back(value);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    if (numbers.size() != count)
        return std::nullopt;
    return numbers;
}

// The limits fit an int, and so does the sum of two such values.
int ClampedInt(long value)
{
    return static_cast<int>(std::clamp<long>(value, -1'000'000'000L, 1'000'000'000L));
}

}

// Tags match exactly, case included. For "A" in "<A><A>x</A></A>" the depth goes 1, 2, 1, 0 and
// the result is "<A>x</A>", with nothing left in m_text.
std::optional<std::string> StyleXmlReader::Take(std::string_view name)
{
    if (name.empty())
        return std::nullopt;
    // Built by appending: GCC 12 misreads "<" + std::string as an overflow in optimised builds.
    std::string open(1, '<');
    open.append(name).push_back('>');
    std::string close("</");
    close.append(name).push_back('>');
    // Finds the first tag at any depth. In "<B><C>1</C></B><C>2</C>" taking C gives "1", unless B
    // was taken before.
    const std::size_t start = m_text.find(open);
    if (start == std::string::npos)
        return std::nullopt;
    // The matching end tag: inner start tags of the same name each need one of their own. The
    // next start and end tag found stay the next ones until the position passes them, so each is
    // searched for again only then and the text is read once, however deep the nesting.
    std::size_t position = start + open.size();
    std::size_t nextOpen = m_text.find(open, position);
    std::size_t nextClose = m_text.find(close, position);
    int depth = 1;
    while (true) {
        if (nextOpen != std::string::npos && nextOpen < position)
            nextOpen = m_text.find(open, position);
        if (nextClose != std::string::npos && nextClose < position)
            nextClose = m_text.find(close, position);
        // An unclosed element leaves m_text untouched.
        if (nextClose == std::string::npos)
            return std::nullopt;
        if (nextOpen != std::string::npos && nextOpen < nextClose) {
            ++depth;
            position = nextOpen + open.size();
            continue;
        }
        if (--depth == 0) {
            const std::size_t innerStart = start + open.size();
            // Copied before the erase, which would shift the characters under the view.
            std::string inner(Trimmed(std::string_view(m_text).substr(innerStart, nextClose - innerStart)));
            m_text.erase(start, nextClose + close.size() - start);
            return inner;
        }
        position = nextClose + close.size();
    }
}

std::optional<StyleXmlReader> StyleXmlReader::TakeChild(std::string_view name)
{
    auto inner = Take(name);
    if (!inner)
        return std::nullopt;
    return StyleXmlReader(std::move(*inner));
}

bool StyleXmlReader::ReadColor(std::string_view name, COLORREF& value)
{
    const auto text = Take(name);
    if (!text)
        return false;
    const auto numbers = Numbers(*text, 3);
    if (!numbers)
        return false;
    // Clamped before the cast, which would otherwise wrap 300 to 44.
    const auto channel = [](long v) { return static_cast<BYTE>(std::clamp<long>(v, 0, 255)); };
    value = RGB(channel((*numbers)[0]), channel((*numbers)[1]), channel((*numbers)[2]));
    return true;
}

bool StyleXmlReader::ReadInt(std::string_view name, int& value)
{
    const auto text = Take(name);
    if (!text)
        return false;
    const auto numbers = Numbers(*text, 1);
    if (!numbers)
        return false;
    value = ClampedInt((*numbers)[0]);
    return true;
}

// The words are tried first, then a whole number: "2" gives TRUE, "yes" answers false.
bool StyleXmlReader::ReadBool(std::string_view name, BOOL& value)
{
    const auto text = Take(name);
    if (!text)
        return false;
    std::string lower(*text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true") {
        value = TRUE;
        return true;
    }
    if (lower == "false") {
        value = FALSE;
        return true;
    }
    const auto numbers = Numbers(*text, 1);
    if (!numbers)
        return false;
    value = (*numbers)[0] != 0 ? TRUE : FALSE;
    return true;
}

bool StyleXmlReader::ReadPair(std::string_view name, int& first, int& second)
{
    const auto text = Take(name);
    if (!text)
        return false;
    const auto numbers = Numbers(*text, 2);
    if (!numbers)
        return false;
    first = ClampedInt((*numbers)[0]);
    second = ClampedInt((*numbers)[1]);
    return true;
}

bool StyleXmlReader::ReadQuad(std::string_view name, int& left, int& top, int& right, int& bottom)
{
    const auto text = Take(name);
    if (!text)
        return false;
    const auto numbers = Numbers(*text, 4);
    if (!numbers)
        return false;
    left = ClampedInt((*numbers)[0]);
    top = ClampedInt((*numbers)[1]);
    right = ClampedInt((*numbers)[2]);
    bottom = ClampedInt((*numbers)[3]);
    return true;
}

// An empty element counts as found and sets an empty text, where the numeric forms refuse it.
bool StyleXmlReader::ReadText(std::string_view name, std::string& value)
{
    auto text = Take(name);
    if (!text)
        return false;
    value = std::move(*text);
    return true;
}
