#pragma once
// <frame> elements in a page's body, where the pages put their pager. The HTML parser drops a
// frame outside a frameset, so the markup carries them under another tag name to the parser
// and the container makes them back into elements named "frame", which style sheets and
// selectors then match as written.
#include <litehtml.h>

#include <string>
#include <string_view>

namespace platform::html {

// The tag name a frame goes by while the markup is parsed.
inline constexpr const char* kParsedFrameTag = "qv-parsed-frame";

// The markup with each <frame> and </frame> tag renamed to kParsedFrameTag.
std::string KeepFrameElements(std::string_view markup);

// An element whose tag name is "frame" whatever the parser named it.
class FrameElement final : public litehtml::html_tag {
public:
    explicit FrameElement(const std::shared_ptr<litehtml::document>& document);
    void set_tagName(const litehtml::tchar_t* tag) override;
};

}
