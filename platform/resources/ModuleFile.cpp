#include "platform/resources/ModuleFile.h"

#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"
#include "platform/resources/ResourceModule.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <cwchar>
#include <dlfcn.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

// Multibyte file names are taken as UTF-8, whatever the locale says.
std::wstring WidenUtf8(const std::string& text)
{
    std::wstring wide;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        char32_t code = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            wide.push_back(L'\xFFFD');
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            wide.push_back(L'\xFFFD');
            ++i;
            continue;
        }
        wide.push_back(static_cast<wchar_t>(code));
        i += static_cast<std::size_t>(extra) + 1;
    }
    return wide;
}

}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size)
{
    std::string path;
    if (const std::optional<std::wstring> pack = platform::PackModulePath(module)) {
        path = platform::WideToUtf8(*pack);
    } else if (module == nullptr) {
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        if (length < 0) {
            SetLastError(ERROR_GEN_FAILURE);
            return 0;
        }
        path.assign(buffer, static_cast<std::size_t>(length));
    } else {
        Dl_info info{};
        if (::dladdr(module, &info) == 0 || info.dli_fname == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return 0;
        }
        path = info.dli_fname;
    }
    if (size == 0 || fileName == nullptr) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const std::wstring wide = WidenUtf8(path);
    if (wide.size() >= size) {
        std::wmemcpy(fileName, wide.data(), size - 1);
        fileName[size - 1] = L'\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size - 1;
    }
    std::wmemcpy(fileName, wide.data(), wide.size());
    fileName[wide.size()] = L'\0';
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(wide.size());
}
