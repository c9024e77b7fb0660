#include "views/drawers/CDynamicTextDrawer.h"

#include "platform/base/Utf8.h"

namespace views {

namespace {

// Runs of two or more line feeds become one; a single one, leading or trailing, stays. One walk
// gives what replacing "\n\n" until none is left gives.
std::wstring WithSingleLineFeeds(std::wstring text)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\n' && kept > 0 && text[kept - 1] == L'\n')
            continue;
        text[kept++] = text[i];
    }
    text.resize(kept);
    return text;
}

}

CDynamicTextDrawer::CDynamicTextDrawer(const wchar_t* text)
{
    TakeCornerTextLook();
    SetPlaceholder(text != nullptr ? std::wstring(text) : std::wstring());
}

bool CDynamicTextDrawer::WriteJson(Json::Value& object)
{
    object["format"] = platform::WideToUtf8(m_placeholder);
    return CTextDrawer::WriteJson(object);
}

std::wstring CDynamicTextDrawer::GetText()
{
    if (m_formatter == nullptr)
        return {};
    // A detached drawer asks with no view, and every formatter then gives the empty text.
    return WithSingleLineFeeds(m_formatter(m_view));
}

void CDynamicTextDrawer::SetPlaceholder(const std::wstring& name)
{
    m_placeholder = name;
    m_formatter = FindDynamicTextFormatter(name);
}

}
