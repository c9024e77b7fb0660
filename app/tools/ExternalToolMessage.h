#pragma once
// The reports of the external tools: the application's message box with the information icon.
#include <string>

void ShowExternalToolMessage(const std::wstring& text);

// `format` with its first "%s" replaced by `argument` (no other directive is read).
std::wstring FillTextArgument(const std::wstring& format, const std::wstring& argument);
