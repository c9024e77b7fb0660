#include "platform/window/WindowProperties.h"

#include "platform/base/LastError.h"
#include "platform/window/WindowRecord.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace {

// Atoms travel in the pointer's place as values below 0x10000.
ATOM AtomOf(LPCWSTR name)
{
    const auto value = reinterpret_cast<std::uintptr_t>(name);
    return value < 0x10000 ? static_cast<ATOM>(value) : 0;
}

std::vector<platform::WindowProperty>::iterator Find(std::vector<platform::WindowProperty>& properties,
                                                     LPCWSTR name)
{
    const ATOM atom = AtomOf(name);
    return std::find_if(properties.begin(), properties.end(), [&](const platform::WindowProperty& property) {
        if (atom != 0 || property.atom != 0)
            return property.atom == atom;
        return platform::SameNameIgnoringCase(property.name, name);
    });
}

}

BOOL SetPropW(HWND window, LPCWSTR name, HANDLE value)
{
    const auto record = platform::LookUpWindow(window);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::unique_lock guard(platform::WindowLock());
    const auto found = Find(record->properties, name);
    if (found != record->properties.end()) {
        found->value = value;
        return TRUE;
    }
    platform::WindowProperty property;
    property.atom = AtomOf(name);
    if (property.atom == 0)
        property.name = name;
    property.value = value;
    record->properties.push_back(std::move(property));
    return TRUE;
}

HANDLE GetPropW(HWND window, LPCWSTR name)
{
    const auto record = platform::LookUpWindow(window);
    if (!record || name == nullptr)
        return nullptr;
    std::shared_lock guard(platform::WindowLock());
    const auto found = Find(record->properties, name);
    return found != record->properties.end() ? found->value : nullptr;
}

HANDLE RemovePropW(HWND window, LPCWSTR name)
{
    const auto record = platform::LookUpWindow(window);
    if (!record || name == nullptr)
        return nullptr;
    std::unique_lock guard(platform::WindowLock());
    const auto found = Find(record->properties, name);
    if (found == record->properties.end())
        return nullptr;
    HANDLE value = found->value;
    record->properties.erase(found);
    return value;
}
