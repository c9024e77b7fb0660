/*
 * Keeps one record of display defaults per modality in memory, filled from the profile when the
 * modality is first asked for. The field getters and the setters reach it through
 * GetModalitySettings: a getter copies one field out, a setter changes the field and then writes
 * it to the store, so no re-read is needed. Slab modes follow the same pattern in a cache of their
 * own. The settings lock guards both caches and is taken again in nested calls, so it has to be
 * recursive.
 */
#include "settings/ModalitySettings.h"

#include "settings/CachedGetters.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "settings/WindowLevelPresets.h"

#include "platform/base/Utf8.h"

#include <cstdio>
#include <cwchar>
#include <mutex>

namespace Settings {
namespace {

constexpr const wchar_t* kSlabs = L"Settings\\Slabs";

// Both caches are touched only under the settings lock.
std::map<std::string, ModalitySettings>& TheModalityCache()
{
    // The map is never deleted, so no destructor runs at exit while other static objects may still
    // use the cache. Creating it on first use also makes it independent of the order in which
    // source files are initialised.
    static auto* cache = new std::map<std::string, ModalitySettings>; // Lives until the process ends.
    return *cache;
}

std::map<std::string, int>& TheSlabModes()
{
    static auto* modes = new std::map<std::string, int>; // Lives until the process ends.
    return *modes;
}

// Clearing destroys the records, so a pointer from FindCachedModalitySettings is as unusable after
// a reset as a reference from GetModalitySettings.
const CacheResetStep g_forgetModalities{[] {
    TheModalityCache().clear();
    TheSlabModes().clear();
}};

std::string CacheName(const std::string& modality)
{
    return modality.empty() ? std::string("???") : modality;
}

// Compares whole texts and minds the case: "pt" does not match "PT".
bool IsOneOf(const std::string& modality, std::initializer_list<const char*> list)
{
    for (const char* item : list) {
        if (modality == item)
            return true;
    }
    return false;
}

int ReadProfileInt(const std::wstring& section, const wchar_t* entry, int defaultValue)
{
    return static_cast<int>(Profile::ReadInt(section.c_str(), entry, defaultValue));
}

std::string ReadProfileText(const std::wstring& section, const wchar_t* entry, const wchar_t* defaultValue)
{
    return platform::WideToUtf8(Profile::ReadString(section.c_str(), entry, defaultValue));
}

// Accepts a text that begins with a number and ignores what follows, so "40 HU" gives 40. An empty
// text, the default used for a missing entry, gives false.
bool ScanNumber(const std::wstring& text, double& value)
{
    return std::swscanf(text.c_str(), L"%lf", &value) == 1;
}

// The presets below "<section>\Presets"; a preset whose numbers do not parse is skipped.
void ReadPresets(const std::wstring& section, ModalityPresets& presets, bool& anySubkey)
{
    std::vector<std::wstring> names;
    Profile::EnumSubKeys((section + L"\\Presets").c_str(), names);
    // Reports subkeys, not presets that could be read: a CT section whose presets are all skipped
    // still counts as having some and does not receive the built-in ones.
    anySubkey = !names.empty();
    for (const std::wstring& name : names) {
        std::wstring presetSection = section + L"\\Presets\\";
        presetSection += name;
        // Opened only to test that the preset's key is there; the values below are read by section
        // name, so the handle is closed at once.
        HKEY key = Profile::OpenAppSubKey(presetSection.c_str(), true, false);
        if (key == nullptr)
            continue;
        RegCloseKey(key);
        auto text = [&](const wchar_t* entry) { return Profile::ReadRegistryString(presetSection.c_str(), entry, L""); };
        ModalityPreset preset;
        preset.Name = name;
        // All three numbers are required: a preset with a good level and window but no shape is
        // left out of the record.
        if (!ScanNumber(text(L"Level"), preset.Level) || !ScanNumber(text(L"Window"), preset.Window)
            || !ScanNumber(text(L"Shape"), preset.Shape))
            continue;
        // "F4" gives 4. Any other form, such as "4" or an empty text, leaves Key at 0, and the
        // preset is kept without a function key.
        int keyNumber = 0;
        if (std::swscanf(text(L"Key").c_str(), L"F%d", &keyNumber) == 1)
            preset.Key = keyNumber;
        preset.Type = WindowLevelTypeFromText(text(L"WLType"));
        presets[name] = preset;
    }
}

struct BuiltInPreset {
    const wchar_t* name;
    double window;
    double level;
    int key;
};

// Each row has the window before the level: "Bone" is 1000 wide around 200, so it spans -300 to
// 700. The keys 2 to 9 are each used once, and 0 stands for no key.
constexpr BuiltInPreset kBuiltInCtPresets[] = {
    {L"Abdomen", 350, 40, 4},        {L"Bone", 1000, 200, 5},     {L"Brain", 80, 40, 0},
    {L"Foramen magnum", 1200, 250, 7}, {L"Larynx", 180, 80, 0},   {L"Lung", 1250, -500, 2},
    {L"Mediastinum", 400, 50, 3},    {L"Os petrosum", 1800, 250, 6}, {L"Pelvis", 450, 50, 8},
    {L"Sinus", 4000, 400, 9},
};

// Builds a record from the store without touching the cache; the caller inserts it. Some defaults
// depend on the modality: with nothing stored, "PT" gets colour map 10 and "Min,Max", while "MG"
// gets colour map 0, "WL", air suppression and smart invert.
ModalitySettings ReadModalitySettings(const std::string& modality, bool& anyPreset)
{
    const std::wstring section = GetModalitySection(modality);
    const std::wstring gray = section + L"\\Gray";
    const std::wstring cine = section + L"\\Cine";
    const bool petOrNm = IsOneOf(modality, {"PT", "NM"});
    const bool projection = IsOneOf(modality, {"MG", "CR", "DX"});

    ModalitySettings record;
    record.InterpolationMode = ReadProfileInt(section, L"InterpolationMode", 1);
    record.Supersampling = ReadProfileInt(section, L"Supersampling", 1) != 0;
    record.DefaultColorMap = ColorMaps::LookUpColorMap(ReadProfileInt(section, L"DefaultColorMap", petOrNm ? 10 : 0));
    // A number that finds no colour map falls back to map 0. The base and fusion maps below have
    // no such fallback and keep whatever the lookup returns.
    if (!record.DefaultColorMap)
        record.DefaultColorMap = ColorMaps::LookUpColorMap(0);
    record.ColorMapBaseModality = ColorMaps::LookUpColorMap(ReadProfileInt(section, L"ColorMapBaseModality", -1));
    record.ColorMapFusionModality = ColorMaps::LookUpColorMap(ReadProfileInt(section, L"ColorMapFusionModality", -1));
    // The rate is stored as text; one that does not begin with a number reads as 0, because 25.0
    // stands in only for a missing entry.
    record.DefaultFrameRate = std::wcstod(Profile::ReadString(cine.c_str(), L"DefaultFrameRate", L"25.0").c_str(), nullptr);
    record.TypeGrayScale = ReadProfileText(gray, L"TypeGrayScale", L"Linear");
    // Only these exact spellings pass, so "sigmoid" reads as "Linear". AdjustGrayScale below is
    // taken as stored, without such a check.
    if (!IsOneOf(record.TypeGrayScale, {"Linear", "Sigmoid", "Exponential", "Histogram"}))
        record.TypeGrayScale = "Linear";
    record.DefaultShapeVal = ReadProfileInt(gray, L"DefaultShapeVal", 0);
    record.UseImageFrameRate = ReadProfileInt(cine, L"UseImageFrameRate", 1) != 0;
    record.AdjustGrayScale = ReadProfileText(gray, L"AdjustGrayScale", petOrNm ? L"Min,Max" : L"WL");
    record.AirSuppression = ReadProfileInt(section, L"AirSuppression", projection ? 1 : 0) != 0;
    record.SmartInvert = ReadProfileInt(section, L"SmartInvert", projection ? 1 : 0) != 0;
    record.Category = ReadProfileInt(section, L"Category", GetModalityDefaultCategory(modality));
    ReadPresets(section, record.Presets, anyPreset);
    return record;
}

// The field is copied while the lock is held, so the caller can keep the result without the lock
// and across a cache reset.
template <typename T>
T ReadField(const std::string& modality, T ModalitySettings::*field)
{
    std::lock_guard lock(GetSettingsLock());
    return GetModalitySettings(modality).*field;
}

// Stores into the cached record and writes one integer of the modality's section.
template <typename T>
void WriteIntField(const std::string& modality, T ModalitySettings::*field, T value, const wchar_t* subkey,
                   const wchar_t* entry, int stored)
{
    // Held over both steps, so two threads that set the same field cannot leave one value in the
    // cache and the other in the store.
    std::lock_guard lock(GetSettingsLock());
    // `value` has the type of the field and `stored` is its integer form: a switch caches true and
    // writes 1, a colour map caches the reference and writes its number.
    GetModalitySettings(modality).*field = value;
    Profile::WriteInt((GetModalitySection(modality) + subkey).c_str(), entry, stored);
}

// Serves the two text fields, which both live in the "Gray" subkey; the text is cached and written
// without a check.
void WriteTextField(const std::string& modality, std::string ModalitySettings::*field, const std::string& value,
                    const wchar_t* entry)
{
    std::lock_guard lock(GetSettingsLock());
    GetModalitySettings(modality).*field = value;
    Profile::WriteString((GetModalitySection(modality) + L"\\Gray").c_str(), entry, platform::Utf8ToWide(value).c_str());
}

// An empty reference stores `whenEmpty`, a form without an identifier stores 0.
void WriteColorMap(const std::string& modality, ColorMaps::ColorMapRef ModalitySettings::*field,
                   const ColorMaps::ColorMapRef& map, const wchar_t* entry, int whenEmpty)
{
    // For an empty reference the default map stores 0, the base and fusion maps -1. A map whose
    // identifier is negative is stored as 0, which keeps it apart from the -1 of an empty base or
    // fusion map.
    const int identifier = map.GetIdentifier();
    WriteIntField(modality, field, map, L"", entry, !map ? whenEmpty : identifier < 0 ? 0 : identifier);
}

}

bool PresetNameLess::operator()(const std::wstring& left, const std::wstring& right) const
{
    // With a 32-bit wchar_t a plain comparison would order by code point. U+1F600 would then
    // follow U+FF21, but as UTF-16 it begins with D83D and comes first.
    return Profile::ToUtf16(left) < Profile::ToUtf16(right);
}

std::wstring GetModalitySection(const std::string& modality)
{
    return L"Modality Settings\\" + platform::Utf8ToWide(CacheName(modality));
}

ModalitySettings& GetModalitySettings(const std::string& modality)
{
    // This lock ends with the call, so a caller that uses the returned reference has to take the
    // settings lock before calling.
    std::lock_guard lock(GetSettingsLock());
    const std::string name = CacheName(modality);
    auto& cache = TheModalityCache();
    const auto found = cache.find(name);
    if (found != cache.end())
        return found->second;

    bool anyPreset = false;
    // The record enters the map before the built-in presets are saved, so a lookup of "CT" during
    // the save finds it and does not start a second read. Inserting into a std::map moves no
    // elements, so `record` stays valid.
    ModalitySettings& record = cache.emplace(name, ReadModalitySettings(name, anyPreset)).first->second;
    // Tests the normalised name and applies only on the read that creates the record; a cached
    // "CT" record returns earlier.
    if (name == "CT" && !anyPreset) {
        for (const BuiltInPreset& builtIn : kBuiltInCtPresets) {
            StoredWindowLevelPreset preset;
            preset.name = builtIn.name;
            preset.window = builtIn.window;
            preset.level = builtIn.level;
            preset.key = builtIn.key;
            SaveWindowLevelPreset(name, preset, KeyScan::Skip);
        }
    }
    return record;
}

// Uses find alone, so asking for a modality neither reads the store nor adds a record. The pointer
// leads into the cache, so the caller should hold the settings lock while using it.
ModalitySettings* FindCachedModalitySettings(const std::string& modality)
{
    std::lock_guard lock(GetSettingsLock());
    auto& cache = TheModalityCache();
    const auto found = cache.find(CacheName(modality));
    return found != cache.end() ? &found->second : nullptr;
}

int GetModalityInterpolationMode(const std::string& modality)
{
    return ReadField(modality, &ModalitySettings::InterpolationMode);
}

int GetModalityCategory(const std::string& modality)
{
    return ReadField(modality, &ModalitySettings::Category);
}

bool GetModalitySupersampling(const std::string& modality)
{
    return ReadField(modality, &ModalitySettings::Supersampling);
}

bool GetModalityUseImageFrameRate(const std::string& modality)
{
    return ReadField(modality, &ModalitySettings::UseImageFrameRate);
}

std::string GetModalityTypeGrayScale(const std::string& modality)
{
    return ReadField(modality, &ModalitySettings::TypeGrayScale);
}

std::string GetModalityAdjustGrayScale(const std::string& modality)
{
    return ReadField(modality, &ModalitySettings::AdjustGrayScale);
}

double GetModalityDefaultFrameRate(const std::string& modality)
{
    return ReadField(modality, &ModalitySettings::DefaultFrameRate);
}

int GetModalityDefaultShapeVal(const std::string& modality)
{
    return ReadField(modality, &ModalitySettings::DefaultShapeVal);
}

bool GetModalityAirSuppression(const std::string& modality)
{
    return ReadField(modality, &ModalitySettings::AirSuppression);
}

bool GetModalitySmartInvert(const std::string& modality)
{
    return ReadField(modality, &ModalitySettings::SmartInvert);
}

ColorMaps::ColorMapRef GetModalityDefaultColorMap(const std::string& modality)
{
    return ReadField(modality, &ModalitySettings::DefaultColorMap);
}

// The reference is empty when the lookup found no map for the stored number, so callers have to
// test it.
ColorMaps::ColorMapRef GetModalityBaseColorMap(const std::string& modality)
{
    return ReadField(modality, &ModalitySettings::ColorMapBaseModality);
}

ColorMaps::ColorMapRef GetModalityFusionColorMap(const std::string& modality)
{
    return ReadField(modality, &ModalitySettings::ColorMapFusionModality);
}

ModalityPreset& GetWindowLevelPreset(ModalityPreset& result, const std::string& modality, const std::wstring& name,
                                     int* curve)
{
    std::lock_guard lock(GetSettingsLock());
    const ModalitySettings& record = GetModalitySettings(modality);
    const auto found = record.Presets.find(name);
    // A name that is not found overwrites `result` with defaults, so nothing of the caller's
    // earlier content remains.
    result = found != record.Presets.end() ? found->second : ModalityPreset{};
    // The curve belongs to the modality and not to the preset, so it is set even when the name was
    // not found.
    if (curve != nullptr) {
        const std::string& type = record.TypeGrayScale;
        *curve = type == "Exponential" ? 2 : type == "Sigmoid" ? 3 : type == "Histogram" ? 4 : 1;
    }
    return result;
}

std::size_t GetWindowLevelPresetNames(const std::string& modality, std::vector<std::wstring>* names)
{
    if (names == nullptr)
        return 0;
    std::lock_guard lock(GetSettingsLock());
    // The list is not cleared first: 2 names already in it and 3 presets give a result of 5.
    for (const auto& [name, preset] : GetModalitySettings(modality).Presets)
        names->push_back(name);
    return names->size();
}

std::set<std::string>& GetKnownModalities(std::set<std::string>& result, KnownModalities which)
{
    static const std::set<std::string> kBuiltIn = {
        "AS", "BI", "CD", "CF", "CP", "CR", "CS", "CT", "DD", "DF", "DG", "DM", "DS", "DX",
        "ES", "FA", "FS", "GM", "HC", "IO", "IVUS", "LP", "LS", "MA", "MG", "MR", "MS", "NM",
        "OT", "PT", "PX", "RF", "RG", "RTIMAGE", "SM", "ST", "TG", "US", "VF", "XA", "XC"};
    std::lock_guard lock(GetSettingsLock());
    // Adds to what `result` already holds; being a set, it merges duplicates.
    result.insert(kBuiltIn.begin(), kBuiltIn.end());
    if (which == KnownModalities::WithCached) {
        for (const auto& [name, record] : TheModalityCache())
            result.insert(name);
    }
    return result;
}

void SetModalitySupersampling(const std::string& modality, bool on)
{
    WriteIntField(modality, &ModalitySettings::Supersampling, on, L"", L"Supersampling", on ? 1 : 0);
}

void SetModalityInterpolationMode(const std::string& modality, int mode)
{
    WriteIntField(modality, &ModalitySettings::InterpolationMode, mode, L"", L"InterpolationMode", mode);
}

void SetModalityDefaultColorMap(const std::string& modality, const ColorMaps::ColorMapRef& map)
{
    WriteColorMap(modality, &ModalitySettings::DefaultColorMap, map, L"DefaultColorMap", 0);
}

void SetModalityBaseColorMap(const std::string& modality, const ColorMaps::ColorMapRef& map)
{
    WriteColorMap(modality, &ModalitySettings::ColorMapBaseModality, map, L"ColorMapBaseModality", -1);
}

void SetModalityFusionColorMap(const std::string& modality, const ColorMaps::ColorMapRef& map)
{
    WriteColorMap(modality, &ModalitySettings::ColorMapFusionModality, map, L"ColorMapFusionModality", -1);
}

void SetModalityAirSuppression(const std::string& modality, bool on)
{
    WriteIntField(modality, &ModalitySettings::AirSuppression, on, L"", L"AirSuppression", on ? 1 : 0);
}

void SetModalitySmartInvert(const std::string& modality, bool on)
{
    WriteIntField(modality, &ModalitySettings::SmartInvert, on, L"", L"SmartInvert", on ? 1 : 0);
}

void SetModalityTypeGrayScale(const std::string& modality, const std::string& curve)
{
    WriteTextField(modality, &ModalitySettings::TypeGrayScale, curve, L"TypeGrayScale");
}

void SetModalityDefaultShapeVal(const std::string& modality, int value)
{
    WriteIntField(modality, &ModalitySettings::DefaultShapeVal, value, L"\\Gray", L"DefaultShapeVal", value);
}

void SetModalityAdjustGrayScale(const std::string& modality, const std::string& value)
{
    WriteTextField(modality, &ModalitySettings::AdjustGrayScale, value, L"AdjustGrayScale");
}

void SetModalityDefaultFrameRate(const std::string& modality, double framesPerSecond)
{
    std::lock_guard lock(GetSettingsLock());
    // The cache keeps the full value, the store six decimals: 23.9760239 is written as
    // "23.976024", and that is what a read after a reset returns.
    GetModalitySettings(modality).DefaultFrameRate = framesPerSecond;
    wchar_t text[64];
    std::swprintf(text, std::size(text), L"%f", framesPerSecond);
    Profile::WriteString((GetModalitySection(modality) + L"\\Cine").c_str(), L"DefaultFrameRate", text);
}

void SetModalityUseImageFrameRate(const std::string& modality, bool on)
{
    WriteIntField(modality, &ModalitySettings::UseImageFrameRate, on, L"\\Cine", L"UseImageFrameRate", on ? 1 : 0);
}

void DeleteModalityPreset(const std::string& modality, const std::wstring& name)
{
    std::lock_guard lock(GetSettingsLock());
    // Erasing an unknown name does nothing. The cached preset goes even when the store has no
    // "Presets" key and the method returns early.
    GetModalitySettings(modality).Presets.erase(name);
    const std::wstring presets = GetModalitySection(modality) + L"\\Presets";
    HKEY key = Profile::OpenAppSubKey(presets.c_str(), false, false);
    if (key == nullptr)
        return;
    RegCloseKey(key);
    // With the last CT preset deleted, "Presets" has no subkey left, so the first read of "CT"
    // after a reset stores the built-in presets again.
    Profile::DeleteSubKey(presets.c_str(), name.c_str());
}

int GetModalitySlabMode(const std::string& modality)
{
    std::lock_guard lock(GetSettingsLock());
    auto& modes = TheSlabModes();
    const auto found = modes.find(modality);
    if (found != modes.end())
        return found->second;
    // The default 1 is cached as well, so a modality without a stored mode is looked up once and
    // not at each call.
    const int mode = static_cast<int>(Profile::ReadInt(kSlabs, platform::Utf8ToWide(modality).c_str(), 1));
    modes[modality] = mode;
    return mode;
}

void SetModalitySlabMode(const std::string& modality, int mode)
{
    std::lock_guard lock(GetSettingsLock());
    // The getter loads the stored mode into the cache if needed. With nothing stored, setting 1
    // therefore writes nothing, while setting 2 writes the value and then updates the cache.
    if (GetModalitySlabMode(modality) == mode)
        return;
    Profile::WriteInt(kSlabs, platform::Utf8ToWide(modality).c_str(), mode);
    TheSlabModes()[modality] = mode;
}

}
