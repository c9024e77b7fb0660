#pragma once
// Folded forms of names and other texts for searching: lower case, and ASCII transliteration
// (accented letters, ligatures and symbols replaced by plain letters and sequences).
#include <string>
#include <string_view>

namespace TextFolding {

// Simple lower case, character by character; the length stays the same. Characters outside the
// Latin, Greek, Cyrillic, Armenian, Latin extended additional, Greek extended, letterlike,
// enclosed alphanumeric and full-width blocks stay unchanged.
std::wstring LowerCase(std::wstring_view text);

// The same lower case on UTF-8 text (one- to three-byte sequences). Malformed, overlong and
// four-byte sequences are copied unchanged.
std::string LowerCaseUtf8(std::string_view text);

// Latin-to-ASCII transliteration: "Müller" becomes "Muller", "ß" "ss", "©" "(C)". ASCII and
// characters without a transliteration (CJK ideographs) stay unchanged.
std::wstring Transliterate(std::wstring_view text);

}  // namespace TextFolding
