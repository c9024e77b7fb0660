#pragma once
// Markup added to a document after it was made: fragments appended to an element, and the
// content of its <include> elements fetched and put in their place.
#include <litehtml.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::html {

// Documents beyond this many bytes are refused, and so are includes.
inline constexpr std::size_t kMaxDocumentBytes = 32u << 20;

// Parses the markup as a fragment and appends its elements to `parent`; answers them.
std::vector<litehtml::element::ptr> AppendFragmentTo(litehtml::document& document, litehtml::element& parent,
                                                     const std::string& markup);

// The markup of an include's "src" attribute as written; none when it cannot be had.
using IncludeFetch = std::function<std::optional<std::string>(const char* source)>;

// Replaces the content of each <include> under `under` (itself included) that has a source with
// the markup fetched for it. Includes that markup brings in are expanded in turn, to a depth of
// 8; deeper ones, those whose fetch fails, those of a source already expanded above them (a
// document including itself would otherwise grow without end) and those that would take the
// included markup of one expansion past kMaxDocumentBytes keep their fallback content, each
// with its reason on standard error.
void ExpandIncludesUnder(litehtml::document& document, const litehtml::element::ptr& under, const IncludeFetch& fetch);

}
