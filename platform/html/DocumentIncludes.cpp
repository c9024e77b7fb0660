#include "platform/html/DocumentIncludes.h"

#include "platform/html/TableNesting.h"
#include "platform/html/ElementSelector.h"
#include "platform/html/FrameElement.h"

#include <cstdio>
#include <map>
#include <set>

namespace platform::html {

namespace {

constexpr int kMaxIncludeDepth = 8;

}

std::vector<litehtml::element::ptr> AppendFragmentTo(litehtml::document& document, litehtml::element& parent,
                                                     const std::string& markup)
{
    const std::size_t before = parent.get_children_count();
    document.append_children_from_utf8(parent, FlattenDeepTables(KeepFrameElements(markup)).c_str());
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

namespace {

// Whether `source` was expanded by an include that holds `include`.
bool IsOnTheChain(const litehtml::element::ptr& include, const std::string& source,
                  const std::map<const litehtml::element*, std::string>& expanded)
{
    for (litehtml::element::ptr above = include->parent(); above; above = above->parent()) {
        const auto found = expanded.find(above.get());
        if (found != expanded.end() && found->second == source)
            return true;
    }
    return false;
}

}

void ExpandIncludesUnder(litehtml::document& document, const litehtml::element::ptr& under, const IncludeFetch& fetch)
{
    if (!under)
        return;
    std::set<const litehtml::element*> done;
    // The source each expanded include took its markup from.
    std::map<const litehtml::element*, std::string> expanded;
    std::size_t included = 0;
    // Each round expands the includes the last one brought in: nested includes stop at the
    // depth limit and keep their fallback content.
    for (int depth = 0; depth < kMaxIncludeDepth; ++depth) {
        bool expandedAny = false;
        // The engine's search includes the element it starts from.
        for (const litehtml::element::ptr& include : under->select_all("include")) {
            if (!done.insert(include.get()).second)
                continue;
            const char* source = include->get_attr("src");
            if (source == nullptr || *source == 0)
                continue;
            if (IsOnTheChain(include, source, expanded)) {
                std::fprintf(stderr, "HTML engine: the include of %s inside itself is refused\n", source);
                continue;
            }
            const std::optional<std::string> markup = fetch(source);
            if (!markup)
                continue;
            if (included + markup->size() > kMaxDocumentBytes) {
                std::fprintf(stderr, "HTML engine: the include of %s is refused: the included markup would pass %zu bytes\n",
                             source, kMaxDocumentBytes);
                continue;
            }
            included += markup->size();
            while (include->get_children_count() > 0)
                include->removeChild(include->get_child(0));
            AppendFragmentTo(document, *include, *markup);
            expanded.emplace(include.get(), source);
            expandedAny = true;
        }
        if (!expandedAny)
            break;
    }
}

}
