#include "settings/LayoutStoreValues.h"

#include "settings/Profile.h"
#include "settings/ViewToolSettings.h"

#include <climits>
#include <cstdint>
#include <cwchar>

namespace Settings {
namespace {

constexpr const wchar_t* kLayouts = L"Layouts";
constexpr const wchar_t* kLayoutsList = L"Layouts\\List";
constexpr const wchar_t* kQAWorkingArea = L"QAWorkingArea";

static_assert(sizeof(RECT) == 16, "the stored working area is four 32-bit integers");

void PutLittleEndian(BYTE* bytes, LONG value)
{
    const auto number = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<BYTE>(number >> (8 * i));
}

LONG GetLittleEndian(const BYTE* bytes)
{
    std::uint32_t number = 0;
    for (int i = 0; i < 4; ++i)
        number |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return static_cast<LONG>(number);
}

int MonitorNumber(const std::wstring& token)
{
    const long number = std::wcstol(token.c_str(), nullptr, 10);
    return number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : static_cast<int>(number);
}

}

bool ReadLayoutsList(std::map<std::wstring, std::vector<BYTE>>& layouts)
{
    HKEY key = Profile::OpenAppSubKey(kLayoutsList, false, true);
    if (key == nullptr)
        return false;
    std::vector<wchar_t> name(kRegistryMaxValueNameLength + 1);
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD size = 0;
        if (RegEnumValueW(key, index, name.data(), &nameLength, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
            break;
        std::vector<BYTE> record(size);
        nameLength = static_cast<DWORD>(name.size());
        if (RegEnumValueW(key, index, name.data(), &nameLength, nullptr, nullptr, record.empty() ? nullptr : record.data(), &size) ==
            ERROR_SUCCESS) {
            record.resize(size);
            layouts[std::wstring(name.data(), nameLength)] = std::move(record);
        }
    }
    RegCloseKey(key);
    return true;
}

void WriteLayoutsListValue(const BYTE* record, UINT size, const std::wstring& name)
{
    Profile::WriteBinary(kLayoutsList, name.c_str(), record, size);
}

void DeleteLayoutsListValue(const std::wstring& name)
{
    Profile::DeleteValue(kLayoutsList, name.c_str());
}

void ReplaceLayoutsListValue(const BYTE* record, UINT size, const std::wstring& newName, const std::wstring& oldName)
{
    RenameLayoutsListValue(record, size, newName, oldName);
}

bool ReadLayoutsValue(wchar_t* buffer, DWORD& length, const wchar_t* name)
{
    return Profile::ReadMultiString(kLayouts, name, buffer, length);
}

bool WriteLayoutsValue(const wchar_t* list, const wchar_t* name)
{
    return Profile::WriteMultiString(kLayouts, name, list);
}

bool GetLayoutsQAWorkingArea(RECT& area)
{
    std::vector<BYTE> data;
    if (!Profile::ReadBinary(kLayouts, kQAWorkingArea, data) || data.size() != 16)
        return false;
    area = {GetLittleEndian(&data[0]), GetLittleEndian(&data[4]), GetLittleEndian(&data[8]), GetLittleEndian(&data[12])};
    return true;
}

bool SetLayoutsQAWorkingArea(const RECT& area)
{
    BYTE data[16];
    PutLittleEndian(&data[0], area.left);
    PutLittleEndian(&data[4], area.top);
    PutLittleEndian(&data[8], area.right);
    PutLittleEndian(&data[12], area.bottom);
    return Profile::WriteBinary(kLayouts, kQAWorkingArea, data, 16);
}

void GetSkipLayoutMonitors(std::vector<int>& monitors)
{
    const std::wstring text = Profile::ReadString(L"Settings", L"SkipLayoutMonitors", L"");
    std::wstring token;
    for (const wchar_t character : text) {
        if ((character >= L'0' && character <= L'9') || character == L'-') {
            token += character;
        } else if (!token.empty()) {
            monitors.push_back(MonitorNumber(token));
            token.clear();
        }
    }
    if (!token.empty())
        monitors.push_back(MonitorNumber(token));
}

}
