/*
 * Parses bracketed keyword markup into groups and builds a readable tip from the first one. The
 * parser works on narrowed bytes and gives up at the first departure from the grammar. The tip
 * builder then follows each item's parents through the caller's lookup, drops the items found to
 * be parents, and takes the free text from the original wide string.
 */
#include "ui/dialogs/KeywordMarkup.h"

#include <set>

namespace {

// Descriptions are DICOM text of one byte per character in their original form.
std::string LowBytesOf(std::wstring_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    // Masking is lossy: 0x4E2D becomes 0x2D, a hyphen.
    for (const wchar_t character : text)
        bytes.push_back(static_cast<char>(static_cast<unsigned char>(character & 0xFF)));
    return bytes;
}

std::wstring WidenKeywordBytes(const std::string& bytes)
{
    std::wstring wide;
    wide.reserve(bytes.size());
    // Going through unsigned char stops sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9.
    for (const char byte : bytes)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(byte)));
    return wide;
}

std::wstring_view TrimKeywordFreeText(std::wstring_view text)
{
    constexpr std::wstring_view kBlanks = L" \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::wstring_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

}

std::optional<KeywordMarkup> ParseKeywordMarkup(std::wstring_view description)
{
    const std::string text = LowBytesOf(description);
    KeywordMarkup markup;
    markup.groups.emplace_back();
    // The first character is never looked at; the items start after it.
    std::size_t at = 1;
    // The size test also rejects empty and one-character texts before indexing.
    if (text.size() <= at || text[at] != '[')
        return std::nullopt;
    // "x[A:1][B:2]|[C:3]@ note" gives the groups {A:1, B:2} and {C:3}; each pass consumes one item
    // and the mark after it.
    while (true) {
        // at is on an item's "[".
        const std::size_t close = text.find(']', at + 1);
        if (close == std::string::npos)
            return std::nullopt;
        std::string item = text.substr(at + 1, close - at - 1);
        if (item.find(':') == std::string::npos)
            return std::nullopt;
        markup.groups.back().push_back(std::move(item));
        at = close + 1;
        if (at >= text.size())
            return std::nullopt; // no end mark
        const char next = text[at];
        if (next == '@')
            return markup;
        if (next == '|') {
            // A bar must be followed by an item, so no group is ever left empty.
            ++at;
            if (at >= text.size() || text[at] != '[')
                return std::nullopt;
            markup.groups.emplace_back();
        } else if (next != '[') {
            return std::nullopt;
        }
    }
}

std::optional<std::wstring> KeywordMarkupTip(std::wstring_view description, const KeywordItemLookup& lookup)
{
    const std::optional<KeywordMarkup> markup = ParseKeywordMarkup(description);
    if (!markup.has_value())
        return std::nullopt;
    const std::vector<std::string>& group = markup->groups.front();
    std::set<std::string> shown(group.begin(), group.end());
    for (const std::string& item : group) {
        // The dictionaries are files: a chain of parents that comes back on itself ends where an
        // item comes again.
        std::set<std::string> met{item};
        std::string display;
        std::string parent;
        std::string current = item;
        // An empty parent ends the chain, and a failed insert means the parent was already met.
        // Ancestors outside the group are followed too, so a grandparent in the group is still
        // dropped.
        while (lookup && lookup(current, display, parent) && !parent.empty() && met.insert(parent).second) {
            shown.erase(parent);
            current = parent;
            parent.clear();
        }
    }
    std::wstring tip;
    // Walks the group rather than the set, which keeps the written order; an item written twice
    // gives two lines.
    for (const std::string& item : group) {
        if (shown.count(item) == 0)
            continue;
        std::string display;
        std::string parent;
        const bool known = lookup && lookup(item, display, parent);
        if (!tip.empty())
            tip += L'\n';
        // An unknown item, or one with an empty display text, is shown as written.
        tip += WidenKeywordBytes(known && !display.empty() ? display : item);
    }
    const std::size_t end = description.find(L"]@");
    if (end != std::wstring_view::npos) {
        const std::wstring_view freeText = TrimKeywordFreeText(description.substr(end + 2));
        if (!freeText.empty()) {
            if (!tip.empty())
                tip += L", ";
            tip += freeText;
        }
    }
    return tip;
}
