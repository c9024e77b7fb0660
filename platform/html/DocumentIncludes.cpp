#include "platform/html/DocumentIncludes.h"

#include "platform/html/ElementSelector.h"
#include "platform/html/FrameElement.h"

#include <set>

namespace platform::html {

namespace {

constexpr int kMaxIncludeDepth = 8;

}

std::vector<litehtml::element::ptr> AppendFragmentTo(litehtml::document& document, litehtml::element& parent,
                                                     const std::string& markup)
{
    const std::size_t before = parent.get_children_count();
    document.append_children_from_utf8(parent, KeepFrameElements(markup).c_str());
    // The parser makes a whole document of the markup: its head's and body's elements are the
    // fragment's, in that order.
    std::vector<litehtml::element::ptr> made;
    for (std::size_t i = before; i < parent.get_children_count(); ++i)
        made.push_back(parent.get_child(static_cast<int>(i)));
    for (const auto& element : made)
        parent.removeChild(element);
    std::vector<litehtml::element::ptr> added;
    for (const auto& element : made) {
        if (!IsTag(*element) || litehtml::t_strcasecmp(element->get_tagName(), "html") != 0) {
            added.push_back(element);
            continue;
        }
        for (std::size_t part = 0; part < element->get_children_count(); ++part) {
            const litehtml::element::ptr section = element->get_child(static_cast<int>(part));
            for (std::size_t i = 0; i < section->get_children_count(); ++i)
                added.push_back(section->get_child(static_cast<int>(i)));
        }
    }
    for (const auto& element : added) {
        if (const litehtml::element::ptr old = element->parent())
            old->removeChild(element);
        parent.appendChild(element);
    }
    return added;
}

void ExpandIncludesUnder(litehtml::document& document, const litehtml::element::ptr& under, const IncludeFetch& fetch)
{
    if (!under)
        return;
    std::set<const litehtml::element*> done;
    // Each round expands the includes the last one brought in: nested includes stop at the
    // depth limit and keep their fallback content.
    for (int depth = 0; depth < kMaxIncludeDepth; ++depth) {
        bool expanded = false;
        // The engine's search includes the element it starts from.
        for (const litehtml::element::ptr& include : under->select_all("include")) {
            if (!done.insert(include.get()).second)
                continue;
            const char* source = include->get_attr("src");
            if (source == nullptr || *source == 0)
                continue;
            const std::optional<std::string> markup = fetch(source);
            if (!markup || markup->size() > kMaxDocumentBytes)
                continue;
            while (include->get_children_count() > 0)
                include->removeChild(include->get_child(0));
            AppendFragmentTo(document, *include, *markup);
            expanded = true;
        }
        if (!expanded)
            break;
    }
}

}
