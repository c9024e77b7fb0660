/*
 * Parses a comma-separated selector list and tests elements against it with litehtml's own
 * matching. Parse either yields a complete, immutable selector object or nothing, so Matches and
 * Below need no error path. The two free functions help callers tell tags from text and climb from
 * a hit element to an enclosing tag.
 */
#include "platform/html/ElementSelector.h"

namespace platform::html {

namespace {

// A child is tested before its own children are visited, which gives document order. A child that
// does not match is still searched.
void CollectBelow(const litehtml::element& at, const ElementSelector& selector, litehtml::elements_vector& out)
{
    for (std::size_t i = 0; i < at.get_children_count(); ++i) {
        const litehtml::element::ptr child = at.get_child(static_cast<int>(i));
        if (!child || !IsTag(*child))
            continue;
        if (selector.Matches(*child))
            out.push_back(child);
        CollectBelow(*child, selector, out);
    }
}

}

bool IsTag(const litehtml::element& element)
{
    return dynamic_cast<const litehtml::html_tag*>(&element) != nullptr;
}

litehtml::element::ptr NearestWithTag(const litehtml::element::ptr& element, const char* tag, const char* attribute)
{
    // The climb starts at the element itself, and a null start gives null. Tag names are compared
    // without regard to case.
    for (litehtml::element::ptr at = element; at; at = at->parent()) {
        if (IsTag(*at) && litehtml::t_strcasecmp(at->get_tagName(), tag) == 0 &&
            (attribute == nullptr || at->get_attr(attribute) != nullptr))
            return at;
    }
    return nullptr;
}

std::shared_ptr<const ElementSelector> ElementSelector::Parse(const std::string& text)
{
    auto made = std::make_shared<ElementSelector>();
    std::size_t start = 0;
    // Commas split the list outside brackets, quotes and parentheses.
    int depth = 0;
    char quote = 0;
    // The loop runs one step past the text with an assumed comma, which closes the last part. For
    // "a, b" the commas are seen at 1 and 4, giving "a" and "b" after trimming.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ',';
        if (quote != 0) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[' || c == '(') {
            ++depth;
        } else if (c == ']' || c == ')') {
            --depth;
        } else if (c == ',' && depth == 0) {
            std::string part = text.substr(start, i - start);
            const auto first = part.find_first_not_of(" \t\r\n");
            // An empty part, as in "a,,b" or an empty text, makes the whole list invalid.
            if (first == std::string::npos)
                return nullptr;
            part = part.substr(first, part.find_last_not_of(" \t\r\n") - first + 1);
            auto selector = std::make_shared<litehtml::css_selector>(nullptr, "");
            if (!selector->parse(part))
                return nullptr;
            made->m_selectors.push_back(std::move(selector));
            start = i + 1;
        }
    }
    // An open quote or bracket hides the closing comma, so its part was never stored; accepting
    // the list would silently lose a selector.
    if (quote != 0 || depth != 0 || made->m_selectors.empty())
        return nullptr;
    return made;
}

bool ElementSelector::Matches(const litehtml::element& element) const
{
    // litehtml's select is not const. One matching selector of the list is enough.
    auto& matched = const_cast<litehtml::element&>(element);
    for (const auto& selector : m_selectors)
        if (matched.select(*selector) != litehtml::select_no_match)
            return true;
    return false;
}

litehtml::elements_vector ElementSelector::Below(const litehtml::element& under) const
{
    litehtml::elements_vector out;
    CollectBelow(under, *this, out);
    return out;
}

}
