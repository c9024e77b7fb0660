#include "app/tools/ExternalToolMessage.h"

#include "platform/mfc/core/CWinApp.h"
#include "platform/window/MessageBox.h"

void ShowExternalToolMessage(const std::wstring& text)
{
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONINFORMATION);
}

std::wstring FillTextArgument(const std::wstring& format, const std::wstring& argument)
{
    std::wstring text = format;
    if (const std::size_t at = text.find(L"%s"); at != std::wstring::npos)
        text.replace(at, 2, argument);
    return text;
}
