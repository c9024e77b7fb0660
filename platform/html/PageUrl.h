#pragma once
// URLs of a document's resources. Hierarchical URLs ("this://app/styles/a.css") resolve relative
// references against the document's; references with a scheme of their own ("str:...",
// "extra:mixin.css") are opaque and stay as written.
#include <string>
#include <string_view>

namespace platform::html {

// The scheme: the text before the first ":", when that text is a scheme name; empty otherwise.
std::string_view UrlScheme(std::string_view url);

// `reference` made absolute against `base`.
std::string ResolveUrl(std::string_view base, std::string_view reference);

}
