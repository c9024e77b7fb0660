#pragma once
// A CSS selector list ("a, b") matched against single elements, as element searches and page
// behaviours' subscriptions use it.
#include <litehtml.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::html {

class ElementSelector {
public:
    // None when any selector of the list does not parse.
    static std::shared_ptr<const ElementSelector> Parse(const std::string& text);

    bool Matches(const litehtml::element& element) const;
    // The elements below `under` (not itself) that match, in document order.
    litehtml::elements_vector Below(const litehtml::element& under) const;

private:
    std::vector<std::shared_ptr<litehtml::css_selector>> m_selectors;
};

// Whether the element is a tag (not text, spaces or a comment).
bool IsTag(const litehtml::element& element);
// The element or the nearest element around it with the tag (and, when given, the attribute).
litehtml::element::ptr NearestWithTag(const litehtml::element::ptr& element, const char* tag,
                                      const char* attribute = nullptr);
}
