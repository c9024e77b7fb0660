#include "platform/shell/TempPath.h"

#include "platform/base/KnownFolders.h"
#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"

#include <string>

DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer)
{
    std::error_code error;
    const std::filesystem::path folder = platform::PrivateTempFolder(error);
    if (folder.empty() || error) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    std::wstring text = platform::Utf8ToWide(folder.string());
    if (!text.ends_with(L'/'))
        text += L'/';
    const auto needed = static_cast<DWORD>(text.size() + 1);
    if (buffer == nullptr || bufferLength < needed)
        return needed;
    text.copy(buffer, text.size());
    buffer[text.size()] = L'\0';
    return needed - 1;
}
