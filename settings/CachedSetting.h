#pragma once
// Single-value settings described by a row of data instead of a hand-written body: where the
// value is stored, its default, the route it is read through, the rule applied to what was read,
// the mark of its unread cache, whether the cache survives ResetCache and whether the settings
// lock is held. The catalogue tables (*.def) list such rows; the Load... functions below are the
// one body of every getter, the Store... functions the one body of every setter.
//
// A getter reads its value once, applies its rule and keeps the result in its cache (a
// CachedValue of SettingsCache.h) until the cache holds its unread mark again. A setter stores
// the new value into that cache before it writes the store; it never applies the getter's rule.
#include "settings/CachedGetters.h"
#include "settings/SettingsCache.h"

#include <atomic>
#include <climits>
#include <limits>
#include <mutex>
#include <span>
#include <string>

namespace Settings {

enum class ReadRoute {
    Profile, // the section is created on demand, also by a read
    Root,    // read without creating anything; written below the root directly
};

// What an integer cache holds while its setting is unread.
enum class UnreadMark {
    MinusOne, // -1
    Negative, // any negative value: a stored negative value is returned and read again
    Zero,     // 0: a stored 0 is returned and read again
    Lowest,   // INT_MIN, for settings whose stored values may be negative
    NoCache,  // read on every call
};

// How a switch turns its stored integer into a truth value.
enum class Truth { NonZero, ExactlyOne, AboveZero };

using IntRule = int (*)(int);
using RealRule = double (*)(double);

// An integer or a switch stored as a 32-bit integer value.
struct IntSetting {
    const wchar_t* section;
    const wchar_t* entry;
    int defaultValue;
    IntRule rule = nullptr;       // applied once to what was read; the cache holds its result
    IntRule returnRule = nullptr; // applied on every return; the cache holds what was read
    UnreadMark mark = UnreadMark::MinusOne;
    ReadRoute route = ReadRoute::Profile;
    CacheLifetime lifetime = CacheLifetime::UntilReset;
    bool locked = false;
    Truth truth = Truth::NonZero; // switches
    bool cachesTruth = false;     // switches: the cache holds 0 or 1 instead of the stored number
    bool (*gate)() = nullptr;     // while it answers false the setting reads as 0 without a read

    constexpr IntSetting Rule(IntRule value) const { IntSetting s = *this; s.rule = value; return s; }
    constexpr IntSetting OnReturn(IntRule value) const { IntSetting s = *this; s.returnRule = value; return s; }
    constexpr IntSetting Mark(UnreadMark value) const { IntSetting s = *this; s.mark = value; return s; }
    constexpr IntSetting Uncached() const { return Mark(UnreadMark::NoCache); }
    constexpr IntSetting Direct() const { IntSetting s = *this; s.route = ReadRoute::Root; return s; }
    constexpr IntSetting Kept() const { IntSetting s = *this; s.lifetime = CacheLifetime::Process; return s; }
    constexpr IntSetting Locked() const { IntSetting s = *this; s.locked = true; return s; }
    constexpr IntSetting TrueWhen(Truth value) const { IntSetting s = *this; s.truth = value; return s; }
    constexpr IntSetting CachedAsTruth() const { IntSetting s = *this; s.cachesTruth = true; return s; }
    constexpr IntSetting GatedBy(bool (*value)()) const { IntSetting s = *this; s.gate = value; return s; }
    constexpr IntSetting Via(ReadRoute value) const { IntSetting s = *this; s.route = value; return s; }
};

constexpr IntSetting Integer(const wchar_t* section, const wchar_t* entry, int defaultValue)
{
    return IntSetting{section, entry, defaultValue};
}
constexpr IntSetting Switch(const wchar_t* section, const wchar_t* entry, int defaultValue)
{
    return IntSetting{section, entry, defaultValue};
}

// A colour: a 4-byte binary value holding 0x00BBGGRR. Its unread mark is 0xFFFFFFFF, so a stored
// 0xFFFFFFFF is read again on every call.
struct ColourSetting {
    const wchar_t* section;
    const wchar_t* entry;
    Colour defaultColour;
    CacheLifetime lifetime = CacheLifetime::UntilReset;
    bool locked = false;

    constexpr ColourSetting Kept() const { ColourSetting s = *this; s.lifetime = CacheLifetime::Process; return s; }
    constexpr ColourSetting Locked() const { ColourSetting s = *this; s.locked = true; return s; }
};

constexpr ColourSetting ColourValue(const wchar_t* section, const wchar_t* entry, Colour defaultColour)
{
    return ColourSetting{section, entry, defaultColour};
}

inline constexpr Colour kUnreadColourMark = 0xFFFFFFFFu;

// A number with a fraction stored as text and converted like wcstod (the longest leading
// number, 0 when there is none). The cache is unread while it holds exactly its reset value
// (-1.0 unless said otherwise), or, for the settings that say so, while it lies outside
// [lowestKept, highestKept].
struct RealSetting {
    const wchar_t* section;
    const wchar_t* entry;
    const wchar_t* defaultText;
    RealRule rule = nullptr;
    double resetValue = -1.0;
    bool unreadOutsideRange = false;
    double lowestKept = 0.0;
    double highestKept = std::numeric_limits<double>::infinity();
    CacheLifetime lifetime = CacheLifetime::UntilReset;
    bool locked = false;

    constexpr RealSetting Rule(RealRule value) const { RealSetting s = *this; s.rule = value; return s; }
    // Unread while below `lowest` or above `highest`; the reset stores `reset`.
    constexpr RealSetting UnreadOutside(double lowest, double highest, double reset = -1.0) const
    {
        RealSetting s = *this;
        s.unreadOutsideRange = true;
        s.lowestKept = lowest;
        s.highestKept = highest;
        s.resetValue = reset;
        return s;
    }
    constexpr RealSetting UnreadBelow(double lowest, double reset = -1.0) const
    {
        return UnreadOutside(lowest, std::numeric_limits<double>::infinity(), reset);
    }
    constexpr RealSetting Kept() const { RealSetting s = *this; s.lifetime = CacheLifetime::Process; return s; }
    constexpr RealSetting Locked() const { RealSetting s = *this; s.locked = true; return s; }
};

constexpr RealSetting Real(const wchar_t* section, const wchar_t* entry, const wchar_t* defaultText)
{
    return RealSetting{section, entry, defaultText};
}

// A text. A cached text is unread while it is empty, so a stored empty text is read again on
// every call; text caches are touched only under the settings lock.
struct TextSetting {
    const wchar_t* section;
    const wchar_t* entry;
    const wchar_t* defaultText;
    ReadRoute route = ReadRoute::Profile;
    bool cached = true;

    constexpr TextSetting Direct() const { TextSetting s = *this; s.route = ReadRoute::Root; return s; }
    constexpr TextSetting Uncached() const { TextSetting s = *this; s.cached = false; return s; }
};

constexpr TextSetting Text(const wchar_t* section, const wchar_t* entry, const wchar_t* defaultText)
{
    return TextSetting{section, entry, defaultText};
}

// Rules, applied in the order written.
template <int Lowest, int Highest>
constexpr int Clamp(int value)
{
    return value < Lowest ? Lowest : value > Highest ? Highest : value;
}
template <int From, int To>
constexpr int Replace(int value)
{
    return value == From ? To : value;
}
template <int Limit, int Result>
constexpr int AboveGives(int value)
{
    return value > Limit ? Result : value;
}
template <int Limit, int Result>
constexpr int BelowGives(int value)
{
    return value < Limit ? Result : value;
}
template <int Lowest, int Highest, int Result>
constexpr int OutsideGives(int value)
{
    return value < Lowest || value > Highest ? Result : value;
}
template <int Fallback, int... Allowed>
constexpr int OneOf(int value)
{
    return ((value == Allowed) || ...) ? value : Fallback;
}
template <IntRule First, IntRule Second>
constexpr int Then(int value)
{
    return Second(First(value));
}
template <double Lowest, double Highest>
constexpr double ClampReal(double value)
{
    return value < Lowest ? Lowest : value > Highest ? Highest : value;
}
template <double Limit, double Result>
constexpr double RealBelowGives(double value)
{
    return value < Limit ? Result : value;
}
// A text without a leading number reads as 0, and "nan" or "inf" read as values no setting can
// use: each of them gives Result.
template <double Result>
constexpr double NoNumberGives(double value)
{
    const bool finite = value - value == 0.0; // false for NaN and both infinities
    return value == 0.0 || !finite ? Result : value;
}
// A percentage as an opacity of 0 to 255.
constexpr int PercentToOpacity(int percent)
{
    const double opacity = percent * 2.55 + 0.5;
    return opacity < 0.0 ? 0 : opacity > 255.0 ? 255 : static_cast<int>(opacity);
}

// The caches of the rows: single values are the CachedValue words of SettingsCache.h, each made
// with the unread mark and lifetime its descriptor gives.
using IntCache = CachedValue<int>;
using ColourCache = CachedValue<Colour>;
using RealCache = CachedValue<double>;

int UnreadValueOf(UnreadMark mark);
inline IntCache CacheOf(const IntSetting& setting)
{
    return IntCache(UnreadValueOf(setting.mark), setting.lifetime);
}
inline ColourCache CacheOf(const ColourSetting& setting)
{
    return ColourCache(kUnreadColourMark, setting.lifetime);
}
inline RealCache CacheOf(const RealSetting& setting)
{
    return RealCache(setting.resetValue, setting.lifetime);
}

// Guarded by the settings lock.
class TextCache final : public ResettableCache {
public:
    TextCache() : ResettableCache(CacheLifetime::UntilReset) {}
    std::wstring& Value() { return m_value; }
    void Reset() override { m_value.clear(); }

private:
    std::wstring m_value;
};

// Whether a setter of the setting reports its write: the unlocked integer and switch setters and
// the setters of uncached texts do; setters of colours, numbers with a fraction, cached texts
// and locked settings do not.
constexpr bool SetterMustReport(const IntSetting& setting) { return !setting.locked; }
constexpr bool SetterMayReport(const IntSetting& setting) { return !setting.locked; }
constexpr bool SetterMustReport(const ColourSetting&) { return false; }
constexpr bool SetterMayReport(const ColourSetting&) { return false; }
constexpr bool SetterMustReport(const RealSetting&) { return false; }
constexpr bool SetterMayReport(const RealSetting&) { return false; }
constexpr bool SetterMustReport(const TextSetting&) { return false; }
constexpr bool SetterMayReport(const TextSetting& setting) { return !setting.cached; }

inline TextCache CacheOf(const TextSetting&)
{
    return TextCache();
}

// The bodies of the getters.
int LoadInt(IntCache& cache, const IntSetting& setting);
bool LoadSwitch(IntCache& cache, const IntSetting& setting);
Colour LoadColour(ColourCache& cache, const ColourSetting& setting);
double LoadReal(RealCache& cache, const RealSetting& setting);
std::wstring LoadText(TextCache& cache, const TextSetting& setting);

// The bodies of the setters; the result is the write's.
bool StoreInt(IntCache& cache, const IntSetting& setting, int value);
bool StoreSwitch(IntCache& cache, const IntSetting& setting, bool value);
bool StoreColour(ColourCache& cache, const ColourSetting& setting, Colour value);
bool StoreReal(RealCache& cache, const RealSetting& setting, double value);
bool StoreText(TextCache& cache, const TextSetting& setting, const std::wstring& value);

// A text of a fixed set and its number; compared exactly, the first equal one wins.
struct TextCode {
    const wchar_t* text;
    int code;
};
int CodeOfText(const std::wstring& text, std::span<const TextCode> codes, int fallback);
// The first text of `code` in the set; null when none has it.
const wchar_t* TextOfCode(int code, std::span<const TextCode> codes);

// The truth value of a stored integer.
bool IsTrue(Truth truth, int value);
// wcstod of a text: its longest leading number, 0 when there is none.
double TextToReal(const std::wstring& text);

}
