#pragma once
// Style-sheet extensions the pages rely on, applied before a sheet is given to the layout
// engine: imports inlined, and constants ("@const NAME: value;") substituted where later values
// name them ("@NAME").
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::html {

// Style sheets beyond this many bytes are refused.
inline constexpr std::size_t kMaxStyleSheetBytes = 1 << 20;

// Answers the text of an absolute style-sheet URL, or none when it cannot be had.
using StyleSheetFetch = std::function<std::optional<std::string>(const std::string& url)>;

// `sheet` (from `url`) with each "@import" rule replaced by the imported sheet, itself with its
// imports inlined, to a depth of 8. A failed import is left out, and so, with its reason on
// standard error, is an import of a sheet already on the chain of imports that leads to it (a
// sheet importing itself would otherwise grow without end) and one that would take the
// inlined text past kMaxInlinedSheetBytes.
inline constexpr std::size_t kMaxInlinedSheetBytes = 4u << 20;
std::string InlineImports(std::string_view sheet, const std::string& url, const StyleSheetFetch& fetch);

// Collects the "@const NAME: value;" rules in order (removing them) and replaces each "@NAME"
// in a later declaration with the value. A declaration naming an unknown constant is dropped,
// so that it cannot override an earlier valid one. At-rules of CSS ("@media" and the like) stay.
std::string ApplyStyleConstants(std::string_view sheet, std::map<std::string, std::string>& constants);

}
