#include "frames/generic/UserManual.h"

#include "app/core/CQuenryApp.h"
#include "platform/base/FormatMessage.h"
#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/shell/ShellExecute.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowGeometry.h"
#include "settings/GeneralTextSettings.h"

#include <cerrno>
#include <cstdint>
#include <fstream>

namespace {

constexpr const wchar_t* kEnglishManual = L"Quenry_enu.pdf";

// Whether the file can be opened for reading; the last error says why not.
bool CanReadManual(const std::wstring& path)
{
    std::ifstream file(platform::WideToUtf8(path), std::ios::binary);
    if (file.is_open())
        return true;
    SetLastError(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND);
    return false;
}

}

namespace frames {

std::wstring FindUserManual()
{
    const std::wstring folder = GetModuleFolder();
    std::wstring name = L"Quenry_" + Settings::GetLanguage(L"enu") + L".pdf";
    if (CanReadManual(folder + name))
        return folder + name;
    if (name == kEnglishManual)
        return {};
    name = kEnglishManual;
    return CanReadManual(folder + name) ? folder + name : std::wstring();
}

void OpenUserManual(HWND owner)
{
    const std::wstring manual = FindUserManual();
    if (manual.empty()) {
        const DWORD error = GetLastError();
        wchar_t text[512] = L"";
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, 512,
                       nullptr);
        // The system's text alone does not say which file is missing: the last one looked for
        // goes above it, so that the user can put the manual where the program looks.
        const std::wstring message = GetModuleFolder() + kEnglishManual + L"\n\n" + text;
        MessageBoxW(owner, message.c_str(), nullptr, MB_OK);
        return;
    }
    const HINSTANCE result = ShellExecuteW(owner, L"open", manual.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    if (reinterpret_cast<std::intptr_t>(result) <= 32) {
        const std::wstring hint = LoadStringText(IDS_INSTALL_ACRO_READER_FOR_XQV_MAN);
        MessageBoxW(owner, hint.c_str(), nullptr, MB_OK | MB_ICONWARNING);
    }
}

}
