/*
 * Collects the text of a style element's children, passes it through the supplied function and
 * adds the result to the document as a style sheet. The text is read when parse_attributes runs,
 * so children appended later do not reach the sheet.
 */
#include "platform/html/StyleElement.h"

namespace platform::html {

StyleElement::StyleElement(const std::shared_ptr<litehtml::document>& document,
                           std::function<std::string(std::string)> prepare)
    : litehtml::element(document), m_prepare(std::move(prepare))
{
}

std::string StyleElement::SourceText() const
{
    std::string text;
    for (const ptr& child : m_children)
        child->get_text(text);
    return text;
}

void StyleElement::parse_attributes()
{
    std::string text = SourceText();
    const std::string sheet = m_prepare(std::move(text));
    // As the engine's own element: no base URL of its own and no media attribute kept.
    get_document()->add_stylesheet(sheet.c_str(), nullptr, nullptr);
}

bool StyleElement::appendChild(const ptr& child)
{
    m_children.push_back(child);
    return true;
}

const litehtml::tchar_t* StyleElement::get_tagName() const
{
    return "style";
}

}
