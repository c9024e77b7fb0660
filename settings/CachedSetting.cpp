/*
 * Reads and writes single settings from a descriptor and a cache that the caller passes in
 * together. A load looks for the unread mark in the cache; only when it finds it does it go to the
 * Profile functions, convert the result and keep it. A store fills the cache before it writes, so
 * the cache has the new value even if the write fails. The descriptor decides the route, the
 * conversion and whether the settings lock is held throughout. A cache must have been made from
 * the same descriptor, because the mark is interpreted by that descriptor's rules.
 */
#include "settings/CachedSetting.h"

#include "settings/Profile.h"

#include <cwchar>

namespace Settings {
namespace {

bool IsUnread(UnreadMark mark, int value)
{
    switch (mark) {
    case UnreadMark::MinusOne:
        return value == -1;
    case UnreadMark::Negative:
        return value < 0;
    case UnreadMark::Zero:
        return value == 0;
    case UnreadMark::Lowest:
        return value == INT_MIN;
    case UnreadMark::NoCache:
        break;
    }
    return true;
}

}

// Must return a value that IsUnread accepts for the same mark, otherwise a fresh or reset cache
// would pass for a value already read.
int UnreadValueOf(UnreadMark mark)
{
    switch (mark) {
    case UnreadMark::Zero:
        return 0;
    case UnreadMark::Lowest:
        return INT_MIN;
    default:
        return -1;
    }
}

namespace {

int ReadConverted(const IntSetting& setting, bool asSwitch)
{
    const UINT stored = setting.route == ReadRoute::Root
                            ? Profile::ReadRegistryInt(setting.section, setting.entry, setting.defaultValue)
                            : Profile::ReadInt(setting.section, setting.entry, setting.defaultValue);
    int value = static_cast<int>(stored);
    // The rule runs before the truth test, so the test sees the corrected number.
    if (setting.rule != nullptr)
        value = setting.rule(value);
    // Reducing to 0 or 1 also keeps stored numbers clear of the mark: with NonZero, a stored -1 is
    // cached as 1 and not taken for unread under MinusOne.
    if (asSwitch && setting.cachesTruth)
        value = IsTrue(setting.truth, value) ? 1 : 0;
    return value;
}

// The returned object owns the lock, so callers must keep it in a named variable until they are
// done. The mutex is recursive, so a thread that already holds it can enter again.
std::unique_lock<std::recursive_mutex> LockWhen(bool locked)
{
    std::unique_lock<std::recursive_mutex> lock(GetSettingsLock(), std::defer_lock);
    if (locked)
        lock.lock();
    return lock;
}

int LoadCachedInt(IntCache& cache, const IntSetting& setting, bool asSwitch)
{
    const auto lock = LockWhen(setting.locked);
    if (setting.mark == UnreadMark::NoCache)
        return setting.gate != nullptr && !setting.gate() ? 0 : ReadConverted(setting, asSwitch);
    int value = cache.Load();
    if (IsUnread(setting.mark, value)) {
        // A closed gate caches its 0 like a read value. Under MinusOne, opening the gate later has
        // no effect until the cache is unread again.
        value = setting.gate != nullptr && !setting.gate() ? 0 : ReadConverted(setting, asSwitch);
        cache.Store(value);
    }
    return value;
}

bool IsRealUnread(const RealSetting& setting, double value)
{
    // NaN fails both comparisons and therefore counts as already read.
    if (setting.unreadOutsideRange)
        return value < setting.lowestKept || value > setting.highestKept;
    return value == setting.resetValue;
}

}

bool IsTrue(Truth truth, int value)
{
    switch (truth) {
    case Truth::ExactlyOne:
        return value == 1;
    case Truth::AboveZero:
        return value > 0;
    case Truth::NonZero:
        break;
    }
    return value != 0;
}

int CodeOfText(const std::wstring& text, std::span<const TextCode> codes, int fallback)
{
    for (const TextCode& entry : codes) {
        if (text == entry.text)
            return entry.code;
    }
    return fallback;
}

const wchar_t* TextOfCode(int code, std::span<const TextCode> codes)
{
    for (const TextCode& entry : codes) {
        if (entry.code == code)
            return entry.text;
    }
    // Callers must test for null before making a string of the result.
    return nullptr;
}

double TextToReal(const std::wstring& text)
{
    return std::wcstod(text.c_str(), nullptr);
}

int LoadInt(IntCache& cache, const IntSetting& setting)
{
    const int value = LoadCachedInt(cache, setting, false);
    // The cache keeps the number from before returnRule, so the rule is evaluated anew on each
    // call.
    return setting.returnRule != nullptr ? setting.returnRule(value) : value;
}

bool LoadSwitch(IntCache& cache, const IntSetting& setting)
{
    const int value = LoadCachedInt(cache, setting, true);
    return setting.cachesTruth ? value != 0 : IsTrue(setting.truth, value);
}

Colour LoadColour(ColourCache& cache, const ColourSetting& setting)
{
    const auto lock = LockWhen(setting.locked);
    Colour value = cache.Load();
    if (value == kUnreadColourMark) {
        value = ReadColor(setting.section, setting.entry, setting.defaultColour);
        cache.Store(value);
    }
    return value;
}

double LoadReal(RealCache& cache, const RealSetting& setting)
{
    const auto lock = LockWhen(setting.locked);
    double value = cache.Load();
    if (IsRealUnread(setting, value)) {
        value = TextToReal(Profile::ReadString(setting.section, setting.entry, setting.defaultText));
        if (setting.rule != nullptr)
            value = setting.rule(value);
        cache.Store(value);
    }
    return value;
}

std::wstring LoadText(TextCache& cache, const TextSetting& setting)
{
    const auto read = [&setting] {
        return setting.route == ReadRoute::Root ? Profile::ReadRegistryString(setting.section, setting.entry, setting.defaultText)
                                                : Profile::ReadString(setting.section, setting.entry, setting.defaultText);
    };
    if (!setting.cached)
        return read();
    std::lock_guard lock(GetSettingsLock());
    // The lock covers the test, the read and the copy made for the return value, since the string
    // itself is shared.
    if (cache.Value().empty())
        cache.Value() = read();
    return cache.Value();
}

bool StoreInt(IntCache& cache, const IntSetting& setting, int value)
{
    const auto lock = LockWhen(setting.locked);
    // Storing the mark itself, such as -1 under MinusOne, leaves the setting unread, and the next
    // load goes to the store.
    if (setting.mark != UnreadMark::NoCache)
        cache.Store(value);
    // A setting read directly is written directly too, so that both name the same value even
    // where the two routes lead to different places.
    return setting.route == ReadRoute::Root ? Profile::WriteRegistryInt(setting.section, setting.entry, value)
                                            : Profile::WriteInt(setting.section, setting.entry, value);
}

bool StoreSwitch(IntCache& cache, const IntSetting& setting, bool value)
{
    return StoreInt(cache, setting, value ? 1 : 0);
}

bool StoreColour(ColourCache& cache, const ColourSetting& setting, Colour value)
{
    const auto lock = LockWhen(setting.locked);
    cache.Store(value);
    // Low byte first, whatever the machine's byte order: 0x00112233 is written as 33 22 11 00.
    const BYTE bytes[4] = {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
    return Profile::WriteBinary(setting.section, setting.entry, bytes, 4);
}

bool StoreReal(RealCache& cache, const RealSetting& setting, double value)
{
    const auto lock = LockWhen(setting.locked);
    cache.Store(value);
    wchar_t text[512];
    // Six decimals: 2.5 becomes "2.500000". The longest finite double takes 317 characters with
    // its sign, so 512 are enough. The cache keeps the unrounded number, while a later read from
    // the store gets the rounded one.
    std::swprintf(text, 512, L"%f", value);
    return Profile::WriteString(setting.section, setting.entry, text);
}

bool StoreText(TextCache& cache, const TextSetting& setting, const std::wstring& value)
{
    std::lock_guard lock(GetSettingsLock());
    if (setting.cached)
        cache.Value() = value;
    return Profile::WriteString(setting.section, setting.entry, value.c_str());
}

}
