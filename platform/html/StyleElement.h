#pragma once
// A <style> element whose text gets the style-sheet extensions (imports inlined, constants
// substituted) before the layout engine parses it. The engine reads a <style> element's text
// itself, so the container makes these in place of its own: they are reached in document order
// with the linked sheets, and share their constants.
#include <litehtml.h>

#include <functional>
#include <string>

namespace platform::html {

class StyleElement final : public litehtml::element {
public:
    // `prepare` turns the element's text into the sheet the engine is given.
    StyleElement(const std::shared_ptr<litehtml::document>& document, std::function<std::string(std::string)> prepare);

    void parse_attributes() override;
    bool appendChild(const ptr& child) override;
    const litehtml::tchar_t* get_tagName() const override;
    // The element's text as written, before the extensions.
    std::string SourceText() const;

private:
    litehtml::elements_vector m_children;
    std::function<std::string(std::string)> m_prepare;
};

}
