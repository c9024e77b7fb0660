/*
 * Keeps each window's named values as a plain list in its record and searches that list from the
 * front. Every call first resolves the handle with LookUpWindow, which takes and releases
 * WindowLock() itself, then takes the lock again for the list: shared to read, exclusive to
 * change. The shared_ptr from the lookup keeps the record alive between the two steps.
 */
#include "platform/window/WindowProperties.h"

#include "platform/base/LastError.h"
#include "platform/window/WindowRecord.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace {

ATOM AtomOf(LPCWSTR name)
{
    return platform::IsAtom(name) ? static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name)) : 0;
}

std::vector<platform::WindowProperty>::iterator FindProperty(std::vector<platform::WindowProperty>& properties,
                                                             LPCWSTR name)
{
    const ATOM atom = AtomOf(name);
    return std::find_if(properties.begin(), properties.end(), [&](const platform::WindowProperty& property) {
        // An atom on either side decides by number alone, so a string never matches an entry
        // stored under an atom. This also keeps an atom passed as `name` from being read as a
        // string pointer below.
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
    // Null passes IsAtom and yields atom 0, which means "no atom" here, so it would go on to be
    // read as a string.
    if (name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::unique_lock guard(platform::WindowLock());
    const auto found = FindProperty(record->properties, name);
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
    const auto found = FindProperty(record->properties, name);
    return found != record->properties.end() ? found->value : nullptr;
}

HANDLE RemovePropW(HWND window, LPCWSTR name)
{
    const auto record = platform::LookUpWindow(window);
    if (!record || name == nullptr)
        return nullptr;
    std::unique_lock guard(platform::WindowLock());
    const auto found = FindProperty(record->properties, name);
    if (found == record->properties.end())
        return nullptr;
    HANDLE value = found->value;
    record->properties.erase(found);
    return value;
}
