/*
 * Turns litehtml elements back into markup text and matches style sheets against a finished tree
 * again. MarkupOf walks the tree recursively through Write, which escapes text and attribute
 * values on the way out. RestyleTree first drops the selectors recorded by earlier matching, then
 * applies both sheets and has litehtml recompute the styles. Both directions need members litehtml
 * does not expose, which TagAccess supplies as member pointers.
 */
#include "platform/html/ElementMarkup.h"

#include "platform/html/StyleElement.h"

#include <array>
#include <string_view>

namespace platform::html {

namespace {

// The engine keeps an element's attributes and the selectors applied to it to itself; these
// reach them through a class of its own kind.
struct TagAccess : litehtml::html_tag {
    // Naming a protected member through the derived class satisfies the access rules, while the
    // pointer still applies to a plain html_tag. No TagAccess object is needed.
    static constexpr auto kAttributes = &TagAccess::m_attrs;
    static constexpr auto kUsedStyles = &TagAccess::m_used_styles;
};

// These elements have no content and no end tag, so Write stops after their start tag.
constexpr std::array<std::string_view, 12> kVoidTags = {"area", "base",  "br",   "col",  "embed", "hr",
                                                        "img",  "input", "link", "meta", "param", "wbr"};

bool IsVoid(std::string_view tag)
{
    for (std::string_view known : kVoidTags)
        if (known == tag)
            return true;
    return false;
}

// Values are written between double quotes, so a quote inside must be escaped or it would end the
// value early. ">" may stay, as it has no meaning there.
std::string EscapeAttribute(const std::string& value)
{
    std::string out;
    for (char c : value) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '<':
            out += "&lt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

void Write(const litehtml::element& element, bool outer, std::string& out)
{
    // litehtml's get_text is not a const method; the cast is only for that call, which reads.
    auto& mutableElement = const_cast<litehtml::element&>(element);
    if (element.is_comment())
        return;
    // A style element is written from its source text without escaping, because character
    // references are not decoded inside a style element.
    if (const auto* style = dynamic_cast<const StyleElement*>(&element)) {
        if (outer)
            out += "<style>";
        out += style->SourceText();
        if (outer)
            out += "</style>";
        return;
    }
    const auto* tag = dynamic_cast<const litehtml::html_tag*>(&element);
    // What is neither comment, style nor tag is text or white space, and is escaped so that
    // parsing it again gives the same characters.
    if (tag == nullptr) {
        std::string text;
        mutableElement.get_text(text);
        out += EscapeText(text);
        return;
    }
    const std::string name = element.get_tagName();
    if (outer) {
        out += '<' + name;
        for (const auto& [attribute, value] : AttributesOf(element))
            out += ' ' + attribute + "=\"" + EscapeAttribute(value) + '"';
        out += '>';
        if (IsVoid(name))
            return;
    }
    // Children are written with their own tags whatever `outer` says; it only drops the tags of
    // the element asked for.
    for (std::size_t i = 0; i < element.get_children_count(); ++i)
        Write(*element.get_child(static_cast<int>(i)), true, out);
    if (outer)
        out += "</" + name + '>';
}

void ClearUsedStyles(litehtml::element& element)
{
    // Text nodes hold no selector list and are passed over. Entries left here would be counted
    // again beside the new matches.
    if (auto* tag = dynamic_cast<litehtml::html_tag*>(&element))
        (tag->*TagAccess::kUsedStyles).clear();
    for (std::size_t i = 0; i < element.get_children_count(); ++i)
        ClearUsedStyles(*element.get_child(static_cast<int>(i)));
}

}

const litehtml::string_map& AttributesOf(const litehtml::element& element)
{
    // Static, so that the returned reference stays valid for elements without attributes.
    static const litehtml::string_map kNone;
    const auto* tag = dynamic_cast<const litehtml::html_tag*>(&element);
    return tag != nullptr ? tag->*TagAccess::kAttributes : kNone;
}

std::string EscapeText(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string MarkupOf(const litehtml::element& element, bool outer)
{
    std::string out;
    Write(element, outer, out);
    return out;
}

void RestyleTree(litehtml::element& root, const litehtml::css& master, const litehtml::css& sheets)
{
    // The selectors are matched again from nothing, in the order a new document applies them;
    // refreshing then rebuilds each element's style from those that match, pseudo-classes
    // included, and parsing reads it with the inline styles.
    ClearUsedStyles(root);
    root.apply_stylesheet(master);
    root.apply_stylesheet(sheets);
    root.refresh_styles();
    root.parse_styles(false);
}

}
