#pragma once
// Study descriptions written in keyword markup: after one leading character, groups of items
// "[key:value]" separated by "|", ended by "@" and free text ("x[A:1][B:2]|[C:3]@ note"). Each
// item names a keyword of a dictionary ("dictionary:keyword"); the tip of the description shows
// the most specific items of the first group in the dictionaries' words.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct KeywordMarkup {
    // Each group is the ordered list of its item texts ("key:value"), 8-bit.
    std::vector<std::vector<std::string>> groups;
};

// The groups of `description`; nothing when it does not follow the markup: then it is plain
// text. Every character keeps only its low 8 bits.
[[nodiscard]] std::optional<KeywordMarkup> ParseKeywordMarkup(std::wstring_view description);

// Resolves an item: its display text and the item of its parent (empty for none); false for an
// item the dictionaries do not know.
using KeywordItemLookup = std::function<bool(const std::string& item, std::string& display, std::string& parent)>;

// The tip of a description: one line per item of the first group that is no parent of another
// item of that group (parents found through `lookup`), the item's display text or the item
// itself, then the free text after the first "]@", trimmed, after ", ". Nothing for plain text.
std::optional<std::wstring> KeywordMarkupTip(std::wstring_view description, const KeywordItemLookup& lookup);
