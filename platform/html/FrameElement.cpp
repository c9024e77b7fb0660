#include "platform/html/FrameElement.h"

#include <cctype>

namespace platform::html {

namespace {

bool EndsTagName(char c)
{
    return c == '>' || c == '/' || std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool IsFrameTagAt(std::string_view markup, std::size_t nameAt)
{
    constexpr std::string_view kName = "frame";
    if (markup.size() < nameAt + kName.size() + 1)
        return false;
    for (std::size_t i = 0; i < kName.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(markup[nameAt + i])) != kName[i])
            return false;
    return EndsTagName(markup[nameAt + kName.size()]);
}

}

std::string KeepFrameElements(std::string_view markup)
{
    std::string kept;
    kept.reserve(markup.size());
    std::size_t from = 0;
    for (std::size_t at = markup.find('<'); at != std::string_view::npos; at = markup.find('<', at + 1)) {
        const std::size_t nameAt = at + 1 < markup.size() && markup[at + 1] == '/' ? at + 2 : at + 1;
        if (!IsFrameTagAt(markup, nameAt))
            continue;
        kept.append(markup.substr(from, nameAt - from));
        kept.append(kParsedFrameTag);
        from = nameAt + 5;
    }
    kept.append(markup.substr(from));
    return kept;
}

FrameElement::FrameElement(const std::shared_ptr<litehtml::document>& document) : litehtml::html_tag(document) {}

void FrameElement::set_tagName(const litehtml::tchar_t*)
{
    litehtml::html_tag::set_tagName("frame");
}

}
