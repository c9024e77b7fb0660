// Moving the layouts of older versions to "Layouts", once, before the store has its own key.
// Nothing old is deleted; values of newer layout versions in the oldest key are overwritten so
// that the versions still reading it do not misread them.
#include "workspace/layouts/CLayoutInfoManager.h"

#include "settings/Profile.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kOldLayouts = L"Settings\\Layouts";
constexpr const wchar_t* kOldLayoutsList = L"Settings\\LayoutsList";
constexpr const wchar_t* kMigratedLayoutsList = L"Layouts\\List";
// The oldest key's readers know layouts up to this version.
constexpr std::uint32_t kOldestKeyVersion = 7;

bool MigrationKeyExists(const wchar_t* path)
{
    HKEY key = Profile::OpenAppSubKey(path, true, false);
    if (key == nullptr)
        return false;
    RegCloseKey(key);
    return true;
}

std::vector<std::wstring> BinaryValueNames(const wchar_t* section)
{
    std::set<std::u16string> names;
    Profile::EnumValues(section, names, REG_BINARY);
    std::vector<std::wstring> wide;
    for (const std::u16string& name : names)
        wide.emplace_back(name.begin(), name.end());
    return wide;
}

// Copies every binary value; the number copied.
std::size_t CopyBinaryValues(const wchar_t* from, const wchar_t* to)
{
    std::size_t copied = 0;
    for (const std::wstring& name : BinaryValueNames(from)) {
        std::vector<BYTE> bytes;
        if (!Profile::ReadBinary(from, name.c_str(), bytes))
            continue;
        if (Profile::WriteBinary(to, name.c_str(), bytes.data(), static_cast<UINT>(bytes.size())))
            ++copied;
    }
    return copied;
}

// "ver", then the version as an unsigned little-endian 32-bit number.
bool IsNewerThanOldestKey(const std::vector<BYTE>& bytes)
{
    if (bytes.size() <= 7 || bytes[0] != 'v' || bytes[1] != 'e' || bytes[2] != 'r')
        return false;
    std::uint32_t version = 0;
    for (int index = 0; index < 4; ++index)
        version |= static_cast<std::uint32_t>(bytes[3 + static_cast<std::size_t>(index)]) << (8 * index);
    return version > kOldestKeyVersion;
}

void OverwriteNewerValues()
{
    const BYTE zero = 0;
    for (const std::wstring& name : BinaryValueNames(kOldLayouts)) {
        std::vector<BYTE> bytes;
        if (!Profile::ReadBinary(kOldLayouts, name.c_str(), bytes) || !IsNewerThanOldestKey(bytes))
            continue;
        Profile::WriteBinary(kOldLayouts, name.c_str(), &zero, 1);
        Profile::DeleteSubKey(kOldLayouts, name.c_str());
    }
}

void CopyOldNameList(const wchar_t* name)
{
    DWORD length = 0;
    if (!Profile::ReadMultiString(L"Settings", name, nullptr, length) || length == 0)
        return;
    // Two more zeros, so that the copy is a terminated list whatever the value held.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 2, L'\0');
    DWORD capacity = length;
    if (!Profile::ReadMultiString(L"Settings", name, buffer.data(), capacity))
        return;
    Profile::WriteMultiString(L"Layouts", name, buffer.data());
}

}

void CLayoutInfoManager::MigrateOldKeys()
{
    if (MigrationKeyExists(kMigratedLayoutsList))
        return;
    if (!MigrationKeyExists(kOldLayoutsList) && CopyBinaryValues(kOldLayouts, kOldLayoutsList) > 0)
        OverwriteNewerValues();
    CopyBinaryValues(kOldLayoutsList, kMigratedLayoutsList);
    for (const wchar_t* name : {L"DeletedDefaultLayouts", L"RecentLayouts", L"FavouriteLayouts"})
        CopyOldNameList(name);
}
