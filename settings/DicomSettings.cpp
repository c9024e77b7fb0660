/*
 * Serves settings through caches that hold -1 until the first read, and moves the older DICOM keys
 * to their present place. Switches are cached in atomics without a lock; the size, the folder
 * override and the path list share one state under a recursive lock, and the log values have a
 * lock of their own. Functions for entries of the "DICOM" section run the move before they touch
 * cache or store, since a default cached too early would hide the older value. The folder override
 * and the path list live in memory and are not written to the registry.
 */
#include "settings/DicomSettings.h"

#include "settings/Profile.h"

#include <atomic>
#include <cstdio>
#include <cwchar>
#include <mutex>
#include <random>

namespace Settings {
namespace {

struct DicomState {
    std::recursive_mutex lock; // Guards every member below; the migration re-enters it.
    bool folderOverridden = false;
    std::wstring folder;
    std::vector<std::wstring> paths;
    std::int64_t maxSize = -1; // -1: not read
};

DicomState& Dicom()
{
    static auto* state = new DicomState; // Lives until the process ends.
    return *state;
}

std::atomic<int> g_deleteLru1stTime{-1};
std::atomic<int> g_deleteLru{-1};
std::atomic<int> g_flushFileBuffers{-1};
std::atomic<int> g_displayMsrValueUnits{-1};
std::atomic<int> g_valueUnitsSuv{-1};
std::atomic<double> g_imageListSortCorrection{-1.0};

std::mutex g_logLock; // Guards the two log caches.
int g_logRotations = -1;
int g_logMaxSize = -1;

constexpr const wchar_t* kDicom = L"DICOM";
constexpr const wchar_t* kSettings = L"Settings";
constexpr const wchar_t* kTemporary = L"DICOM.$TMP$";
constexpr const wchar_t* kBuiltInSourceKey = L"{00000000-0000-0000-0001-000000000002}";

// Returns the cached number, or reads and caches it when the mark -1 is found. Threads that meet
// the mark together may each read the store. A stored -1 equals the mark, so it is read again on
// every call. `profileRoute` picks which of the two Profile readers is asked.
int CachedInt(std::atomic<int>& cache, const wchar_t* section, const wchar_t* entry, int defaultValue, bool profileRoute)
{
    int value = cache.load();
    if (value == -1) {
        value = static_cast<int>(profileRoute ? Profile::ReadInt(section, entry, defaultValue)
                                              : Profile::ReadRegistryInt(section, entry, defaultValue));
        cache.store(value);
    }
    return value;
}

// Builds a random GUID as text in braces; the move names the device keys with it.
std::wstring NewDeviceKeyName()
{
    std::random_device source;
    std::uint8_t bytes[16];
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(source());
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4: random
    // Forces the two top bits to binary 10, the variant field of a GUID: 0xFF becomes 0xBF and
    // 0x00 becomes 0x80.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    const unsigned data1 = (unsigned(bytes[0]) << 24) | (unsigned(bytes[1]) << 16) | (unsigned(bytes[2]) << 8) | bytes[3];
    const unsigned data2 = (unsigned(bytes[4]) << 8) | bytes[5];
    const unsigned data3 = (unsigned(bytes[6]) << 8) | bytes[7];
    // The text takes 38 characters and a terminator, which fits in 40.
    wchar_t text[40];
    std::swprintf(text, 40, L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1, data2, data3, bytes[8], bytes[9],
                  bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

// Owns one registry handle and closes it on destruction. Copying is barred because two owners
// would close the same handle twice.
class Key {
public:
    Key() = default;
    ~Key()
    {
        if (m_key != nullptr)
            RegCloseKey(m_key);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    // Hands out the raw slot for an API call to fill. A handle already held would be overwritten
    // without being closed, so use this on an empty Key.
    HKEY* Out() { return &m_key; }
    HKEY Get() const { return m_key; }
    void Reset(HKEY key)
    {
        if (m_key != nullptr)
            RegCloseKey(m_key);
        m_key = key;
    }

private:
    HKEY m_key = nullptr;
};

// Opens the key or creates it together with missing keys along the path, so "RemoteDevices\<name>"
// needs no earlier step for its parent.
LSTATUS CreateBelow(HKEY parent, const std::wstring& path, Key& key)
{
    return RegCreateKeyExW(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE,
                           nullptr, key.Out(), nullptr);
}

}

// Builds the new layout in a temporary key and copies it to "DICOM" near the end. The existence of
// "DICOM" is what tells that the move was made, so later calls just open that key and return.
void MigrateDicomSettings()
{
    DicomState& state = Dicom();
    std::lock_guard lock(state.lock);
    {
        Key existing;
        existing.Reset(Profile::OpenRegistrySubKey(kDicom, true, false));
        if (existing.Get() != nullptr)
            return;
    }
    Key root;
    root.Reset(Profile::OpenRootKey(false));
    if (root.Get() == nullptr)
        return;
    // Clears a temporary tree left by a run that ended early; its old entries would otherwise mix
    // with the new copy.
    RegDeleteTreeW(root.Get(), kTemporary);
    Key temporary;
    if (CreateBelow(root.Get(), kTemporary, temporary) == ERROR_SUCCESS) {
        RegCopyTreeW(root.Get(), L"ZODCM", temporary.Get());
        Key devices;
        if (RegOpenKeyExW(root.Get(), L"Remote Devices", 0, KEY_READ, devices.Out()) == ERROR_SUCCESS) {
            std::vector<std::int32_t> order;
            DWORD type = 0;
            DWORD size = 0;
            // Asks for the size alone first. The value is taken as an array of 32-bit numbers, so
            // an empty one, or one whose size is no multiple of 4, is ignored.
            if (RegQueryValueExW(devices.Get(), L"Order", nullptr, &type, nullptr, &size) == ERROR_SUCCESS && size > 0
                && size % 4 == 0) {
                std::vector<BYTE> bytes(size);
                // A size that differs from the first answer means the value changed in between;
                // the order is then left empty.
                if (RegQueryValueExW(devices.Get(), L"Order", nullptr, &type, bytes.data(), &size) == ERROR_SUCCESS && size == bytes.size()) {
                    for (std::size_t i = 0; i < bytes.size(); i += 4) {
                        // The bytes are little-endian: 02 01 00 00 gives 258. The top byte is
                        // shifted as unsigned so that it cannot overflow a signed int.
                        order.push_back(static_cast<std::int32_t>(bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16)
                                                                  | (static_cast<std::uint32_t>(bytes[i + 3]) << 24)));
                    }
                }
            }
            // Collects the names in REG_MULTI_SZ form: a null ends each name and one more null
            // ends the list, so A and B give A, null, B, null, null.
            std::wstring list;
            for (const std::int32_t number : order) {
                // Number 0 gets a fixed key name and other numbers a new random one; the list
                // carries the old order over. The old subkeys are named by the decimal number,
                // such as "3".
                const std::wstring name = number == 0 ? std::wstring(kBuiltInSourceKey) : NewDeviceKeyName();
                list += name;
                list += L'\0';
                Key device;
                if (CreateBelow(temporary.Get(), L"RemoteDevices\\" + name, device) == ERROR_SUCCESS)
                    RegCopyTreeW(devices.Get(), std::to_wstring(number).c_str(), device.Get());
            }
            list += L'\0';
            Key remoteDevices;
            // Opens the parent that the loop created, or creates it when the order was empty. The
            // byte count passed below includes the embedded nulls, because size() counts them.
            if (CreateBelow(temporary.Get(), L"RemoteDevices", remoteDevices) == ERROR_SUCCESS)
                RegSetValueExW(remoteDevices.Get(), L"DevicesOrder", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(list.data()),
                               static_cast<DWORD>(list.size() * sizeof(wchar_t)));
        }
        Key dicom;
        if (CreateBelow(root.Get(), kDicom, dicom) == ERROR_SUCCESS
            && RegCopyTreeW(root.Get(), kTemporary, dicom.Get()) == ERROR_SUCCESS) {
            RegDeleteTreeW(root.Get(), L"ZODCM");
            RegDeleteTreeW(root.Get(), L"Remote Devices");
        }
    }
    // Closes the handle before the tree is deleted, as Windows keeps a deleted key until its last
    // handle is closed.
    temporary.Reset(nullptr);
    RegDeleteTreeW(root.Get(), kTemporary);
}

bool GetLocalStudiesDeleteLRU1stTime()
{
    MigrateDicomSettings();
    return CachedInt(g_deleteLru1stTime, kDicom, L"LocalStudiesDeleteLRU1stTime", 1, false) != 0;
}

void SetLocalStudiesDeleteLRU1stTime(bool value)
{
    MigrateDicomSettings();
    g_deleteLru1stTime.store(value ? 1 : 0);
    Profile::WriteRegistryInt(kDicom, L"LocalStudiesDeleteLRU1stTime", value ? 1 : 0);
}

bool GetLocalStudiesDeleteLRU()
{
    MigrateDicomSettings();
    return CachedInt(g_deleteLru, kDicom, L"LocalStudiesDeleteLRU", 1, false) != 0;
}

void SetLocalStudiesDeleteLRU(bool value)
{
    MigrateDicomSettings();
    g_deleteLru.store(value ? 1 : 0);
    Profile::WriteRegistryInt(kDicom, L"LocalStudiesDeleteLRU", value ? 1 : 0);
}

bool GetLocalStudiesFlushFileBuffers()
{
    MigrateDicomSettings();
    return CachedInt(g_flushFileBuffers, kDicom, L"LocalStudiesFlushFileBuffers", 0, false) != 0;
}

std::uint32_t GetLocalStudiesMaxSize()
{
    DicomState& state = Dicom();
    std::lock_guard lock(state.lock);
    MigrateDicomSettings();
    if (state.maxSize == -1)
        state.maxSize = Profile::ReadRegistryInt(kDicom, L"LocalStudiesMaxSize", 10000);
    return static_cast<std::uint32_t>(state.maxSize);
}

void SetLocalStudiesMaxSize(std::uint32_t mebibytes)
{
    DicomState& state = Dicom();
    std::lock_guard lock(state.lock);
    MigrateDicomSettings();
    // The 64-bit cache keeps large sizes apart from the mark: 4294967295 stays positive here,
    // although it is written as the integer -1.
    state.maxSize = mebibytes;
    Profile::WriteRegistryInt(kDicom, L"LocalStudiesMaxSize", static_cast<int>(mebibytes));
}

bool GetKeywords()
{
    return Profile::ReadRegistryInt(kSettings, L"Keywords", 0) != 0;
}

bool GetPatientIDIsRC()
{
    return Profile::ReadRegistryInt(kSettings, L"PatientIDIsRC", 1) != 0;
}

bool GetDisplayMsrValueUnits()
{
    return CachedInt(g_displayMsrValueUnits, kSettings, L"DisplayMsrValueUnits", 0, true) != 0;
}

void SetDisplayMsrValueUnits(bool value)
{
    g_displayMsrValueUnits.store(value ? 1 : 0);
    Profile::WriteInt(kSettings, L"DisplayMsrValueUnits", value ? 1 : 0);
}

bool GetValueUnitsSUV()
{
    return CachedInt(g_valueUnitsSuv, kSettings, L"ValueUnitsSUV", 0, true) != 0;
}

void SetValueUnitsSUV(bool value)
{
    g_valueUnitsSuv.store(value ? 1 : 0);
    Profile::WriteInt(kSettings, L"ValueUnitsSUV", value ? 1 : 0);
}

void ResetValueUnitsCache()
{
    g_displayMsrValueUnits.store(-1);
    g_valueUnitsSuv.store(-1);
}

double GetImageListSortCorrection()
{
    double value = g_imageListSortCorrection.load();
    // Any negative number counts as unread, so a stored negative correction is returned but read
    // again on each call.
    if (value < 0.0) {
        const std::wstring text = Profile::ReadRegistryString(kSettings, L"ImageListSortCorrection", L"0");
        // The leading decimal number with a point, whatever the user's locale; 0 without one.
        value = 0.0;
        // When no number matches, swscanf leaves the variable alone, which is why it is set to 0
        // first. The text "1.5 mm" gives 1.5.
        std::swscanf(text.c_str(), L"%lf", &value);
        g_imageListSortCorrection.store(value);
    }
    return value;
}

void ResetImageListSortCorrection()
{
    g_imageListSortCorrection.store(-1.0);
}

int GetLogRotations()
{
    std::lock_guard lock(g_logLock);
    // The lock is held across the read, so threads that arrive together wait for one read instead
    // of repeating it.
    if (g_logRotations == -1)
        g_logRotations = static_cast<int>(Profile::ReadRegistryInt(kSettings, L"LogRotations", 3));
    return g_logRotations;
}

int GetLogMaxSize()
{
    std::lock_guard lock(g_logLock);
    if (g_logMaxSize == -1)
        g_logMaxSize = static_cast<int>(Profile::ReadRegistryInt(kSettings, L"LogMaxSize", 50000000));
    return g_logMaxSize;
}

int AuthenticationLevelFromValue(std::int32_t value)
{
    return value == 0 ? 0 : (value == 1 ? 1 : 2);
}

void SetLocalStudiesFolder(const wchar_t* folder)
{
    DicomState& state = Dicom();
    std::lock_guard lock(state.lock);
    state.folderOverridden = true;
    // Null gives an empty folder that still counts as an override: GetLocalStudiesFolder then
    // returns empty text, not the program folder. "D:/studies" becomes "D:/studies/".
    state.folder = folder == nullptr ? std::wstring() : std::wstring(folder);
    if (!state.folder.empty() && state.folder.back() != L'/')
        state.folder += L'/';
}

std::wstring GetLocalStudiesFolder()
{
    DicomState& state = Dicom();
    std::lock_guard lock(state.lock);
    return state.folderOverridden ? state.folder : Profile::GetProgramFolder();
}

std::wstring GetLocalStudiesBaseFolder()
{
    return GetLocalStudiesFolder();
}

void SetLocalStudiesPaths(const std::vector<std::wstring>& paths)
{
    DicomState& state = Dicom();
    std::lock_guard lock(state.lock);
    if (&paths != &state.paths)
        state.paths = paths;
}

std::vector<std::wstring> GetLocalStudiesPaths()
{
    DicomState& state = Dicom();
    std::lock_guard lock(state.lock);
    // Setting an empty list brings the program folder back. The folder override plays no part
    // here.
    if (state.paths.empty())
        return {Profile::GetProgramFolder()};
    return state.paths;
}

}
