#pragma once
// The corner text of one placeholder ("%patient_name", "%LEFT", ...): the text drawer whose text
// is whatever the placeholder's formatter gives for the attached view at the moment it is asked.
// It keeps no text of its own, so every measurement, paint and description follows the current
// image, frame, window/level and zoom without being told; the rendered bitmap is cached by the
// text drawer, keyed by the text.
#include "views/drawers/CTextDrawer.h"
#include "views/drawers/DynamicTextFormatters.h"

#include <string>

namespace views {

class CDynamicTextDrawer : public CTextDrawer {
public:
    // The style and colour of the corner-text settings, then the placeholder; a null text is the
    // empty placeholder.
    explicit CDynamicTextDrawer(const wchar_t* text);
    explicit CDynamicTextDrawer(const std::wstring& text) : CDynamicTextDrawer(text.c_str()) {}

    std::wstring GetTypeName() const override { return L"DynamicTextDrawer"; }
    // "format" (the placeholder in UTF-8), then the text drawer's keys.
    bool WriteJson(Json::Value& object) override;
    int GetType() const override { return static_cast<int>(InformationType::TextDrawer); }
    // The formatter's text for the view, every run of line feeds made one; empty without a
    // formatter.
    std::wstring GetText() override;

    // Looks the name up exactly (case-sensitive, the whole name); a name that is no placeholder
    // leaves the drawer without formatter, showing nothing and taking no room.
    void SetPlaceholder(const std::wstring& name);
    const std::wstring& GetPlaceholder() const { return m_placeholder; }

private:
    std::wstring m_placeholder;
    DynamicTextFormatter m_formatter = nullptr;
};

}
