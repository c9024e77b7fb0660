/*
 * Keeps the stored custom fields in one process-wide map that is filled on first use and compared
 * with, or replaced by, the maps callers pass in. An atomic mark tells whether the map is filled;
 * the cache reset empties the map and clears the mark, so the next call reads the store again.
 * Saving writes just the differences and then takes over the given map. The getters load while
 * they hold the settings lock and so take it twice, which needs a lock that can be re-entered.
 */
#include "settings/CustomTexts.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace Settings {
namespace {

const wchar_t kSection[] = L"Custom Text";

// Touched only under the settings lock.
CustomTextMap& TheCustomTexts()
{
    static auto* texts = new CustomTextMap; // Lives until the process ends.
    return *texts;
}

// Set under the settings lock once the map holds the stored fields; tested first without it.
std::atomic<bool> g_customTextsLoaded{false};

const CacheResetStep g_forgetCustomTexts{[] {
    TheCustomTexts().clear();
    g_customTextsLoaded.store(false);
}};

std::wstring FieldSection(const std::wstring& identifier)
{
    return std::wstring(kSection) + L"\\" + identifier;
}

bool SameField(const CustomText& a, const CustomText& b)
{
    return a.Name == b.Name && a.Group == b.Group && a.Element == b.Element && a.Format == b.Format;
}

// Packs the tag with the group first: group 0x0008 and element 0x0060 are stored as 0x00080060.
void WriteField(const std::wstring& identifier, const CustomText& field)
{
    const std::wstring section = FieldSection(identifier);
    // The group lies in the high half: a group of 0x8000 or more gives a negative integer,
    // which reads back as the same 32 bits.
    const std::uint32_t tag = (static_cast<std::uint32_t>(field.Group) << 16) | field.Element;
    Profile::WriteString(section.c_str(), L"Name", field.Name.c_str());
    Profile::WriteInt(section.c_str(), L"Tag", static_cast<int>(tag));
    Profile::WriteString(section.c_str(), L"Format", field.Format.c_str());
}

}

void LoadCustomTexts()
{
    if (g_customTextsLoaded.load())
        return;
    std::lock_guard lock(GetSettingsLock());
    // Tested again because another thread may have filled the map while this one waited for the
    // lock.
    if (g_customTextsLoaded.load())
        return;
    auto& texts = TheCustomTexts();
    std::vector<std::wstring> identifiers;
    Profile::EnumSubKeys(kSection, identifiers);
    for (const std::wstring& identifier : identifiers) {
        const std::wstring section = FieldSection(identifier);
        // A missing tag reads as 0 and gives group 0 and element 0, not the 0xFFFF pair of an
        // unknown field.
        const std::uint32_t tag = Profile::ReadInt(section.c_str(), L"Tag", 0);
        CustomText field;
        field.Group = static_cast<std::uint16_t>(tag >> 16);
        field.Element = static_cast<std::uint16_t>(tag & 0xFFFF);
        field.Name = Profile::ReadString(section.c_str(), L"Name");
        field.Format = Profile::ReadString(section.c_str(), L"Format");
        texts[identifier] = field;
    }
    // Set last: the unlocked test above must not succeed before the fields are in the map.
    g_customTextsLoaded.store(true);
}

CustomText GetCustomText(const std::wstring& name)
{
    std::lock_guard lock(GetSettingsLock());
    LoadCustomTexts();
    const auto& texts = TheCustomTexts();
    const auto found = texts.find(name);
    return found != texts.end() ? found->second : CustomText{};
}

void GetCustomTexts(CustomTextMap& texts)
{
    std::lock_guard lock(GetSettingsLock());
    LoadCustomTexts();
    texts = TheCustomTexts();
}

bool CustomTextsDiffer(const CustomTextMap& texts)
{
    LoadCustomTexts();
    std::lock_guard lock(GetSettingsLock());
    const auto& loaded = TheCustomTexts();
    if (loaded.size() != texts.size())
        return true;
    // Both maps iterate in key order and have equal size, so the iterators stay paired and end
    // together.
    for (auto a = loaded.begin(), b = texts.begin(); a != loaded.end(); ++a, ++b) {
        if (a->first != b->first || !SameField(a->second, b->second))
            return true;
    }
    return false;
}

void SaveCustomTexts(const CustomTextMap& texts)
{
    LoadCustomTexts();
    std::lock_guard lock(GetSettingsLock());
    auto& loaded = TheCustomTexts();
    for (const auto& [identifier, field] : texts) {
        const auto found = loaded.find(identifier);
        const bool unchanged = found != loaded.end() && SameField(found->second, field);
        // Given fields leave the loaded map, so what remains after the loop is what the caller
        // dropped. With A and B loaded, and a changed B and a new C given, B and C are written and
        // A is deleted.
        if (found != loaded.end())
            loaded.erase(found);
        if (!unchanged)
            WriteField(identifier, field);
    }
    for (const auto& gone : loaded)
        Profile::DeleteSubKey(kSection, gone.first.c_str());
    loaded = texts;
}

}
