#include "platform/shell/ShellExecute.h"

#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"
#include "platform/ipc/Process.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Answers above 32 mean success.
constexpr int kStarted = 42;

HINSTANCE Answer(int value)
{
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(value));
}

bool IsGiven(LPCWSTR text)
{
    return text != nullptr && *text != L'\0';
}

}

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int)
{
    if (IsGiven(verb) && std::wstring_view(verb) != L"open")
        return Answer(SE_ERR_NOASSOC);
    if (IsGiven(parameters) || IsGiven(directory))
        return Answer(SE_ERR_ACCESSDENIED);
    if (!IsGiven(file))
        return Answer(static_cast<int>(ERROR_FILE_NOT_FOUND));
    std::error_code error;
    // Made absolute, so that the opener can never read the name as one of its options.
    const std::filesystem::path path = std::filesystem::absolute(platform::WideToUtf8(file), error).lexically_normal();
    if (error || !std::filesystem::exists(path, error))
        return Answer(static_cast<int>(ERROR_FILE_NOT_FOUND));
    if (!platform::StartProcess({"xdg-open", path.string()}, platform::ProcessLifetime::Detached)) {
        const DWORD cause = GetLastError();
        if (cause == ERROR_ACCESS_DENIED)
            return Answer(SE_ERR_ACCESSDENIED);
        return Answer(SE_ERR_NOASSOC);
    }
    return Answer(kStarted);
}
