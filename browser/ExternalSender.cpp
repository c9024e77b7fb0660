#include "browser/ExternalSender.h"

#include "core/dicomtext/TextFolding.h"
#include "platform/base/FileAttributes.h"
#include "platform/base/GuidText.h"
#include "platform/base/Utf8.h"
#include "platform/registry/Registry.h"
#include "studies/ExternalSenderDetector.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The registered server's command line: the default value of its class's LocalServer32 key.
// Only a plain string is taken; an empty or unreadable value gives nothing.
bool ReadServerCommand(std::wstring& command)
{
    const std::wstring keyPath =
        std::wstring(L"WOW6432Node\\CLSID\\") + externalsender::kClassIdString + L"\\LocalServer32";
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = REG_NONE;
    DWORD size = 0;
    LSTATUS status = RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size);
    // The registry counts string bytes as wchar_t bytes. A value holding no character is no
    // command line (taking one character off for its terminator would go below zero).
    const std::size_t characters = size / sizeof(wchar_t);
    if (status != ERROR_SUCCESS || type != REG_SZ || characters == 0) {
        RegCloseKey(key);
        return false;
    }
    std::vector<wchar_t> buffer(characters);
    size = static_cast<DWORD>(characters * sizeof(wchar_t));
    status = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
    RegCloseKey(key);
    // The value may have changed between the two reads: only the string of the first is taken.
    if (status != ERROR_SUCCESS || type != REG_SZ)
        return false;
    command.assign(buffer.data(), size / sizeof(wchar_t));
    // A value stored without its terminator keeps every character.
    if (!command.empty() && command.back() == L'\0')
        command.pop_back();
    return !command.empty();
}

// The program file of a server command line: inside the leading quotes when it has them,
// otherwise up to the first space.
bool ServerPath(const std::wstring& command, std::wstring& path)
{
    if (command.front() == L'"') {
        const std::size_t closing = command.find(L'"', 1);
        if (closing == std::wstring::npos)
            return false;
        path = command.substr(1, closing - 1);
        return true;
    }
    path = command.substr(0, command.find(L' '));
    return true;
}

class ExternalSenderNames : public ExternalSenderDetector {
public:
    std::string GetDisplayName() override { return platform::WideToUtf8(GetExternalSenderInfo().displayName); }
};

}

const ExternalSenderInfo& GetExternalSenderInfo()
{
    static std::mutex lock; // Guards the descriptor's detection.
    static ExternalSenderInfo info{GUID_NULL, false, false, externalsender::kDefaultDisplayName};
    std::lock_guard guard(lock);
    if (!info.detected)
        DetectExternalSender(info);
    return info;
}

void DetectExternalSender(ExternalSenderInfo& info)
{
    // Once per process, whatever comes of it: an application installed later is not looked for.
    info.detected = true;
    if (FAILED(CLSIDFromString(externalsender::kClassIdString, &info.classId)))
        return;
    std::wstring command;
    if (!ReadServerCommand(command))
        return;
    std::wstring path;
    if (!ServerPath(command, path))
        return;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return;
    info.found = true;
    info.displayName = externalsender::kDefaultDisplayName;
    if (TextFolding::LowerCase(path).find(externalsender::kServerFileName) != std::wstring::npos)
        info.displayName = externalsender::kSecondDisplayName;
}

void RegisterExternalSenderDetector()
{
    ExternalSenderDetector::Register(std::make_shared<ExternalSenderNames>());
}
