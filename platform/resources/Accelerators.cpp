#include "platform/resources/Accelerators.h"

#include "platform/base/LastError.h"
#include "platform/resources/PackBytes.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <memory>
#include <mutex>
#include <vector>

namespace {

struct AcceleratorTable {
    std::vector<ACCEL> entries;
};

class AcceleratorTables {
public:
    static AcceleratorTables& Instance()
    {
        static AcceleratorTables tables;
        return tables;
    }

    HACCEL Add(std::vector<ACCEL> entries)
    {
        auto table = std::make_unique<AcceleratorTable>();
        table->entries = std::move(entries);
        const auto handle = reinterpret_cast<HACCEL>(table.get());
        std::lock_guard lock(m_mutex);
        m_tables.emplace(handle, std::move(table));
        return handle;
    }

    bool Remove(HACCEL handle)
    {
        std::lock_guard lock(m_mutex);
        return m_tables.erase(handle) != 0;
    }

    std::optional<std::vector<ACCEL>> Entries(HACCEL handle)
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_tables.find(handle);
        if (found == m_tables.end())
            return std::nullopt;
        return found->second->entries;
    }

private:
    std::mutex m_mutex;
    std::map<HACCEL, std::unique_ptr<AcceleratorTable>> m_tables;
};

constexpr BYTE kKnownFlags = FVIRTKEY | FNOINVERT | FSHIFT | FCONTROL | FALT;

bool IsDown(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

}

HACCEL LoadAcceleratorsW(HINSTANCE module, LPCWSTR name)
{
    if (module == nullptr)
        module = AfxGetResourceHandle();
    const HRSRC found = FindResourceW(module, name, RT_ACCELERATOR);
    if (found == nullptr)
        return nullptr;
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, found)));
    const DWORD size = SizeofResource(module, found);
    if (bytes == nullptr || size == 0 || size % 8 != 0) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    const std::span<const std::uint8_t> data(bytes, size);
    std::vector<ACCEL> entries;
    for (std::size_t offset = 0; offset < size; offset += 8) {
        const std::uint32_t first = platform::GetU32(data, offset);
        const std::uint32_t second = platform::GetU32(data, offset + 4);
        const auto flags = static_cast<WORD>(first);
        if ((flags & ~kKnownFlags) != 0 || (second >> 16) != 0) {
            SetLastError(ERROR_INVALID_DATA);
            return nullptr;
        }
        entries.push_back({static_cast<BYTE>(flags), static_cast<WORD>(first >> 16), static_cast<WORD>(second)});
    }
    return AcceleratorTables::Instance().Add(std::move(entries));
}

HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count)
{
    if (entries == nullptr || count <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return AcceleratorTables::Instance().Add(std::vector<ACCEL>(entries, entries + count));
}

BOOL DestroyAcceleratorTable(HACCEL table)
{
    if (!AcceleratorTables::Instance().Remove(table)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

int CopyAcceleratorTableW(HACCEL table, ACCEL* entries, int count)
{
    const auto known = AcceleratorTables::Instance().Entries(table);
    if (!known) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (entries == nullptr)
        return static_cast<int>(known->size());
    const int copied = std::min(count, static_cast<int>(known->size()));
    std::copy_n(known->begin(), std::max(copied, 0), entries);
    return std::max(copied, 0);
}

int TranslateAcceleratorW(HWND window, HACCEL table, MSG* message)
{
    if (window == nullptr || message == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const auto entries = AcceleratorTables::Instance().Entries(table);
    if (!entries) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    const bool keyDown = message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN;
    const bool character = message->message == WM_CHAR || message->message == WM_SYSCHAR;
    if (!keyDown && !character)
        return 0;
    const bool shift = IsDown(VK_SHIFT);
    const bool control = IsDown(VK_CONTROL);
    const bool alt = IsDown(VK_MENU);
    for (const ACCEL& entry : *entries) {
        bool match;
        if ((entry.fVirt & FVIRTKEY) != 0) {
            match = keyDown && entry.key == static_cast<WORD>(message->wParam) &&
                    ((entry.fVirt & FSHIFT) != 0) == shift && ((entry.fVirt & FCONTROL) != 0) == control &&
                    ((entry.fVirt & FALT) != 0) == alt;
        } else {
            // A character entry matches the typed character; Alt must agree, as it decides
            // between WM_CHAR and WM_SYSCHAR.
            match = character && entry.key == static_cast<WORD>(message->wParam) &&
                    ((entry.fVirt & FALT) != 0) == (message->message == WM_SYSCHAR);
        }
        if (match) {
            SendMessageW(window, WM_COMMAND, static_cast<WPARAM>(MAKELONG(entry.cmd, 1)), 0);
            return 1;
        }
    }
    return 0;
}
