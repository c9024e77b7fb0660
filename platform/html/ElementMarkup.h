#pragma once
// Reading elements back as markup, and styling a document again after its elements changed.
#include <litehtml.h>

#include <string>

namespace platform::html {

// The element's attributes in name order; empty for text.
const litehtml::string_map& AttributesOf(const litehtml::element& element);
// The element's markup (UTF-8): with its own tags (outer) or its content only.
std::string MarkupOf(const litehtml::element& element, bool outer);
// Text as markup: "&", "<" and ">" as character references.
std::string EscapeText(const std::string& text);

// Applies the master sheet and then `sheets` to every element under `root` afresh, as a new
// document would get them, with pseudo-classes and inline styles.
void RestyleTree(litehtml::element& root, const litehtml::css& master, const litehtml::css& sheets);

}
