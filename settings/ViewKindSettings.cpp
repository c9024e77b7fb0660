/*
 * Resolves a frame window to its frame kind name and keeps one record per kind in two maps, one
 * for layer switches and one for measurement looks. A getter fills a record's field from the store
 * at first use, falling back to the built-in value of the frame kind, and later calls answer from
 * the map. A setter changes the record and the store under the same hold of the settings lock, so
 * the two agree for the next reader. Recent labels bypass the maps and go to the store on each
 * call.
 */
#include "settings/ViewKindSettings.h"

#include "settings/DynamicTextFonts.h"
#include "settings/MeasurementKindNames.h"
#include "settings/MultiStringList.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "platform/base/Utf8.h"

#include <cstring>
#include <map>
#include <mutex>

namespace Settings {
namespace {

// The one measurement kind whose default colour is white whatever the frame kind.
constexpr int kCtrKind = 11;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kGreen = 0x00FF00;

// The maps below are touched only under the settings lock.
std::map<std::wstring, ViewKindSettings>& TheViewKindCache()
{
    // Never destroyed, so code running during process exit can still reach it. Map nodes do not
    // move, so a record pointer stays valid while other kinds are added.
    static auto* cache = new std::map<std::wstring, ViewKindSettings>; // Lives until the process ends.
    return *cache;
}

// Doubles as the list of frame kinds that have layer switches: a kind not found here has none. The
// values follow the field order of the struct, so the 0 in fourth place means curves start hidden
// and the other layers start shown.
const std::map<std::wstring, ViewKindSettings>& TheViewKindDefaults()
{
    static const auto* defaults = [] {
        constexpr ViewKindSettings kBuiltIn{1, 1, 1, 0, 1, 1};
        return new std::map<std::wstring, ViewKindSettings>{
            {L"Main", kBuiltIn}, {L"DICOMPrint", kBuiltIn}, {L"Mammo", kBuiltIn}}; // Lives until the process ends.
    }();
    return *defaults;
}

using MeasurementCache = std::map<std::wstring, std::map<int, MeasurementKindSettings>>;

// Keyed by frame kind, then by measurement kind. Being built on first use, it does not depend on
// the order in which static objects are initialised.
MeasurementCache& TheMeasurementCache()
{
    static auto* cache = new MeasurementCache; // Lives until the process ends.
    return *cache;
}

// Only the measurement records get a reset step here; the layer records have none and so outlive a
// reset.
const CacheResetStep g_forgetMeasurements{[] { TheMeasurementCache().clear(); }};

// Gives the base font of the measurement defaults. The structure is zeroed again after a failed
// call so that nothing the call may have put there mixes with the Arial fallback. The byte copy
// includes the terminating zero of the name.
LOGFONTW OverlayFontOrArial()
{
    LOGFONTW font{};
    if (GetDynamicTextFont(&font))
        return font;
    font = LOGFONTW{};
    const char16_t face[] = u"Arial";
    std::memcpy(font.lfFaceName, face, sizeof face);
    return font;
}

// Built on the first request that asks for defaults and kept for the run; the caller holds the
// settings lock.
const std::map<std::wstring, MeasurementKindDefaults>& TheMeasurementDefaults()
{
    // The overlay font is taken once, here. A later change of that font, or a cache reset, does
    // not alter these defaults during the run.
    static const auto* defaults = [] {
        const LOGFONTW font = OverlayFontOrArial();
        return new std::map<std::wstring, MeasurementKindDefaults>{
            {L"Main", {kGreen, font, {1, 1, 1, 1, 1, 1}}},
            {L"DICOMPrint", {kWhite, font, {1, 1, 1, 1, 1, 1}}},
            {L"Mammo", {kWhite, font, {1, 1, 1, 1, 1, 1}}}}; // Lives until the process ends.
    }();
    return *defaults;
}

// Shared body of the six layer getters; the member pointer picks the field and `entry` names the
// same switch in the store. The lock is held to the end because `record` points into the shared
// map.
bool GetVisible(int ViewKindSettings::*field, const wchar_t* entry, const IFrameWindow* frame, TouchMode touchMode)
{
    std::lock_guard lock(GetSettingsLock());
    std::wstring section;
    ViewKindSettings* record = nullptr;
    const ViewKindSettings* defaults = nullptr;
    if (!FindViewKindSettings(frame, touchMode, section, &record, &defaults))
        return true;
    // Only -1 triggers a read. For "Main" with nothing stored, CurvesVisibile takes the default 0
    // and the result is false; the next call finds 0 and skips the store.
    if (record->*field == -1)
        record->*field = static_cast<int>(Profile::ReadInt(section.c_str(), entry, defaults->*field));
    return record->*field != 0;
}

// Shared body of the six layer setters. Passing `defaults` is what makes the lookup refuse a frame
// kind without these settings, so no record or entry is created for it.
void SetVisible(int ViewKindSettings::*field, const wchar_t* entry, bool visible, const IFrameWindow* frame,
                TouchMode touchMode)
{
    std::lock_guard lock(GetSettingsLock());
    std::wstring section;
    ViewKindSettings* record = nullptr;
    const ViewKindSettings* defaults = nullptr;
    if (!FindViewKindSettings(frame, touchMode, section, &record, &defaults))
        return;
    // Updating the record as well as the store matters: a getter that has already read the field
    // does not look at the store again.
    record->*field = visible ? 1 : 0;
    Profile::WriteInt(section.c_str(), entry, record->*field);
}

// Ties a statistic's cached field to its entry name, so that reading and writing can loop over the
// same table.
struct StatisticsSwitch {
    int MeasurementKindSettings::*field;
    const wchar_t* entry;
};

// The position is a contract: index i here is also index i of the defaults' Visible array and of
// the array callers pass. Reordering the rows would silently swap switches, for example index 2 is
// the mean for all three.
constexpr StatisticsSwitch kStatistics[6] = {
    {&MeasurementKindSettings::VisibleSize, L"VisibleSize"},
    {&MeasurementKindSettings::VisiblePerimeter, L"VisiblePerimeter"},
    {&MeasurementKindSettings::VisibleMean, L"VisibleMean"},
    {&MeasurementKindSettings::VisibleMin, L"VisibleMin"},
    {&MeasurementKindSettings::VisibleMax, L"VisibleMax"},
    {&MeasurementKindSettings::VisibleDev, L"VisibleDev"},
};

// Kind names come as UTF-8 and are widened for the store. The result has the form "Measurements
// settings\Main\<kind name>".
std::wstring MeasurementSectionName(const std::wstring& frameKind, int kind)
{
    return L"Measurements settings\\" + frameKind + L"\\" + platform::Utf8ToWide(GetMeasurementKindName(kind));
}

// The section of a measurement kind's record, named the first time a body reads or writes the
// store: once a record is cached, a measurement made from the settings (thousands of them when a
// stored object is read) needs no name at all.
class MeasurementSection {
public:
    MeasurementSection(const std::wstring& frameKind, int kind) : m_frameKind(frameKind), m_kind(kind) {}
    const wchar_t* c_str()
    {
        // An empty name can stand for "not built yet" because a built one begins with a fixed
        // prefix. Later calls return the same text, which stays valid as long as this object.
        if (m_name.empty())
            m_name = MeasurementSectionName(m_frameKind, m_kind);
        return m_name.c_str();
    }

private:
    // A reference, not a copy: the frame kind string must outlive this object. In
    // WithMeasurementRecord both are locals and the string is declared first.
    const std::wstring& m_frameKind;
    int m_kind;
    std::wstring m_name;
};

// Runs `body` on the frame kind's record of the measurement kind under the settings lock; false
// without running it when the frame kind has no measurement settings.
template <typename Body>
bool WithMeasurementRecord(const IFrameWindow* frame, int kind, Body body)
{
    std::lock_guard lock(GetSettingsLock());
    // The touch-screen frame is mapped to the main window's name here, so both share one record.
    const std::wstring frameKind = GetFrameTypeName(frame, TouchMode::AsMainFrame);
    const auto& table = TheMeasurementDefaults();
    // Checked before the cache is indexed, since indexing creates a missing record and an
    // unsupported frame kind must not get one.
    const auto found = table.find(frameKind);
    if (found == table.end())
        return false;
    MeasurementSection section(frameKind, kind);
    // The record reference is good only during the body: after the lock is released a reset may
    // clear the map. The body's result becomes the caller's result.
    return body(section, TheMeasurementCache()[frameKind][kind], found->second);
}

// "All" stands where other measurement sections have the frame kind, which is how the labels come
// to be shared between frames.
std::wstring RecentLabelsSection(int kind)
{
    return L"Measurements settings\\All\\" + platform::Utf8ToWide(GetMeasurementKindName(kind));
}

}

// `section` is set even when the result is false. A caller passing null for `defaults` skips the
// check of the frame kind, so a record is then created for any kind, with its fields at -1.
bool FindViewKindSettings(const IFrameWindow* frame, TouchMode touchMode, std::wstring& section,
                          ViewKindSettings** record, const ViewKindSettings** defaults)
{
    const std::wstring kind = GetFrameTypeName(frame, touchMode);
    section = L"Windows\\" + kind + L"\\Settings";
    if (defaults != nullptr) {
        const auto& table = TheViewKindDefaults();
        const auto found = table.find(kind);
        if (found == table.end())
            return false;
        *defaults = &found->second;
    }
    if (record != nullptr)
        *record = &TheViewKindCache()[kind];
    return true;
}

bool GetShuttersVisible(const IFrameWindow* frame, TouchMode touchMode)
{
    return GetVisible(&ViewKindSettings::ShuttersVisible, L"ShuttersVisible", frame, touchMode);
}
// The entry text is the name under which the switch is stored. It must stay spelled exactly alike
// in getter and setter, or values already stored are no longer found.
bool GetTextsVisibile(const IFrameWindow* frame, TouchMode touchMode)
{
    return GetVisible(&ViewKindSettings::TextsVisibile, L"TextsVisibile", frame, touchMode);
}
bool GetRulersVisibile(const IFrameWindow* frame, TouchMode touchMode)
{
    return GetVisible(&ViewKindSettings::RulersVisibile, L"RulersVisibile", frame, touchMode);
}
bool GetCurvesVisibile(const IFrameWindow* frame, TouchMode touchMode)
{
    return GetVisible(&ViewKindSettings::CurvesVisibile, L"CurvesVisibile", frame, touchMode);
}
bool GetOverlaysVisibile(const IFrameWindow* frame, TouchMode touchMode)
{
    return GetVisible(&ViewKindSettings::OverlaysVisibile, L"OverlaysVisibile", frame, touchMode);
}
bool GetMeasurementsVisibile(const IFrameWindow* frame, TouchMode touchMode)
{
    return GetVisible(&ViewKindSettings::MeasurementsVisibile, L"MeasurementsVisibile", frame, touchMode);
}

void SetShuttersVisible(bool visible, const IFrameWindow* frame, TouchMode touchMode)
{
    SetVisible(&ViewKindSettings::ShuttersVisible, L"ShuttersVisible", visible, frame, touchMode);
}
void SetTextsVisibile(bool visible, const IFrameWindow* frame, TouchMode touchMode)
{
    SetVisible(&ViewKindSettings::TextsVisibile, L"TextsVisibile", visible, frame, touchMode);
}
void SetRulersVisibile(bool visible, const IFrameWindow* frame, TouchMode touchMode)
{
    SetVisible(&ViewKindSettings::RulersVisibile, L"RulersVisibile", visible, frame, touchMode);
}
void SetCurvesVisibile(bool visible, const IFrameWindow* frame, TouchMode touchMode)
{
    SetVisible(&ViewKindSettings::CurvesVisibile, L"CurvesVisibile", visible, frame, touchMode);
}
void SetOverlaysVisibile(bool visible, const IFrameWindow* frame, TouchMode touchMode)
{
    SetVisible(&ViewKindSettings::OverlaysVisibile, L"OverlaysVisibile", visible, frame, touchMode);
}
void SetMeasurementsVisibile(bool visible, const IFrameWindow* frame, TouchMode touchMode)
{
    SetVisible(&ViewKindSettings::MeasurementsVisibile, L"MeasurementsVisibile", visible, frame, touchMode);
}

// The lookup for callers that work on the record themselves. Unlike WithMeasurementRecord it takes
// no lock and builds the section name on each call. Use the record pointer only within the same
// hold of the lock, because a reset destroys the records.
bool FindMeasurementSettings(const IFrameWindow* frame, int kind, std::wstring& section,
                             MeasurementKindSettings** record, const MeasurementKindDefaults** defaults)
{
    const std::wstring frameKind = GetFrameTypeName(frame, TouchMode::AsMainFrame);
    section = MeasurementSectionName(frameKind, kind);
    if (defaults != nullptr) {
        const auto& table = TheMeasurementDefaults();
        const auto found = table.find(frameKind);
        if (found == table.end())
            return false;
        *defaults = &found->second;
    }
    if (record != nullptr)
        *record = &TheMeasurementCache()[frameKind][kind];
    return true;
}

bool GetMeasurementColor(int kind, Colour& colour, const IFrameWindow* frame)
{
    return WithMeasurementRecord(
        frame, kind,
        [&](MeasurementSection& section, MeasurementKindSettings& record, const MeasurementKindDefaults& defaults) {
            // The default depends on both kinds: kind 11 in "Main" gives white, another kind in
            // "Main" gives green, and any kind in "DICOMPrint" or "Mammo" gives white.
            if (record.Color == kUnreadMeasurementColor)
                record.Color = ReadColor(section.c_str(), L"Color", kind == kCtrKind ? kWhite : defaults.Color);
            colour = record.Color;
            return true;
        });
}

bool GetMeasurementFont(int kind, LOGFONTW& font, const IFrameWindow* frame)
{
    return WithMeasurementRecord(
        frame, kind,
        [&](MeasurementSection& section, MeasurementKindSettings& record, const MeasurementKindDefaults& defaults) {
            // No font value can mark itself as unread, so a separate flag does. It is set for the
            // fallback font too, which keeps a missing or wrongly sized entry from being read
            // again on each call.
            if (!record.FontLoaded) {
                std::vector<BYTE> data;
                // The size must match before the copy, because the bytes go straight into the
                // structure: shorter data would be read past its end and longer data would be cut.
                if (Profile::ReadBinary(section.c_str(), L"LogFont", data) && data.size() == sizeof(LOGFONTW))
                    std::memcpy(&record.Font, data.data(), sizeof(LOGFONTW));
                else
                    record.Font = defaults.Font;
                record.FontLoaded = true;
            }
            font = record.Font;
            return true;
        });
}

bool GetMeasurementStatisticsVisibility(int kind, std::array<bool, 6>& visible, const IFrameWindow* frame)
{
    return WithMeasurementRecord(
        frame, kind,
        [&](MeasurementSection& section, MeasurementKindSettings& record, const MeasurementKindDefaults& defaults) {
            for (std::size_t i = 0; i < std::size(kStatistics); ++i) {
                int& value = record.*kStatistics[i].field;
                // Each switch is tested by itself, so a record with some switches known reads only
                // the others. With just VisibleMean stored as 0, the result is shown for five
                // statistics and hidden for index 2.
                if (value == -1)
                    value =
                        static_cast<int>(Profile::ReadInt(section.c_str(), kStatistics[i].entry, defaults.Visible[i]));
                visible[i] = value != 0;
            }
            return true;
        });
}

bool SetMeasurementColor(int kind, Colour colour, const IFrameWindow* frame)
{
    return WithMeasurementRecord(
        frame, kind, [&](MeasurementSection& section, MeasurementKindSettings& record, const MeasurementKindDefaults&) {
            // Set before the write, so this run uses the new colour even if WriteColor reports
            // failure.
            record.Color = colour;
            return WriteColor(section.c_str(), L"Color", colour);
        });
}

bool SetMeasurementFont(int kind, const LOGFONTW& font, const IFrameWindow* frame)
{
    return WithMeasurementRecord(
        frame, kind, [&](MeasurementSection& section, MeasurementKindSettings& record, const MeasurementKindDefaults&) {
            record.Font = font;
            // Without the flag the next getter would take the record as unread and replace the new
            // font with what the store gives.
            record.FontLoaded = true;
            return Profile::WriteBinary(section.c_str(), L"LogFont", reinterpret_cast<const BYTE*>(&font),
                                        sizeof(LOGFONTW));
        });
}

bool SetMeasurementStatisticsVisibility(int kind, const std::array<bool, 6>& visible, const IFrameWindow* frame)
{
    return WithMeasurementRecord(
        frame, kind, [&](MeasurementSection& section, MeasurementKindSettings& record, const MeasurementKindDefaults&) {
            bool written = true;
            for (std::size_t i = 0; i < std::size(kStatistics); ++i) {
                record.*kStatistics[i].field = visible[i] ? 1 : 0;
                // The write stands left of && so that it runs even when `written` is already
                // false; swapped, the first failure would skip the remaining entries.
                written = Profile::WriteInt(section.c_str(), kStatistics[i].entry, visible[i] ? 1 : 0) && written;
            }
            return written;
        });
}

// Not cached, so a change in the store is seen at the next call. The lock keeps the read apart
// from a save on another thread.
void GetRecentMeasurementLabels(int kind, std::vector<std::wstring>& labels)
{
    std::lock_guard lock(GetSettingsLock());
    ReadMultiStringList(ProfileRoute::Profile, RecentLabelsSection(kind).c_str(), L"Recent Labels", labels);
}

void SaveRecentMeasurementLabels(int kind, const std::vector<std::wstring>& labels)
{
    std::lock_guard lock(GetSettingsLock());
    const std::wstring list = JoinMultiString(labels);
    if (!list.empty())
        Profile::WriteMultiString(RecentLabelsSection(kind).c_str(), L"Recent Labels", list.c_str());
}

// Record pointers obtained from FindMeasurementSettings dangle after this. The built-in defaults
// are untouched, and the next getter creates the records anew and reads the store.
void ClearMeasurementSettingsCache()
{
    std::lock_guard lock(GetSettingsLock());
    TheMeasurementCache().clear();
}

}
