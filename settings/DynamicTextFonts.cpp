#include "settings/DynamicTextFonts.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace Settings {
namespace {

const wchar_t kFontSection[] = L"Dynamic Text\\Font";
const wchar_t kFontEntry[] = L"LogFont";

LOGFONTW ArialFont(LONG height)
{
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = 400;
    font.lfCharSet = 1;
    const char16_t face[] = u"Arial";
    std::memcpy(font.lfFaceName, face, sizeof face);
    return font;
}

// Touched only under the settings lock; unread while its height is 0.
LOGFONTW& TheFontCache()
{
    static LOGFONTW font{};
    return font;
}

const CacheResetStep g_forgetFont{[] { TheFontCache() = LOGFONTW{}; }};

// Read under the settings lock: a colour is one word, but the getter keeps to the lock the font
// takes.
CachedValue<Colour> g_fontColour{0xFFFFFFFFu};

struct DynamicTextDefaults {
    LOGFONTW font;
    LOGFONTW mammographyFont;
    // Per view kind, the corner texts keyed by column + 4 x row.
    std::map<std::wstring, std::map<int, std::wstring>> lines;
};

// Built once per process under the settings lock, and kept.
const DynamicTextDefaults& BuildDynamicTextDefaults()
{
    std::lock_guard lock(GetSettingsLock());
    static const DynamicTextDefaults* defaults = [] {
        auto* built = new DynamicTextDefaults; // Lives until the process ends.
        built->font = ArialFont(-12);
        built->mammographyFont = ArialFont(-10);
        const std::wstring orientation = L"1:%Patient_Orientation";
        const std::wstring orientationBelow = L"1:%Patient_Orientation|9";
        const std::wstring imageRight = L"18|1:%institution_name|1:%patient_name|1:%patient_id|1:%birth_date|"
                                        L"1:%patient_age_and_sex|1:%accession_number|1:%study_date|1:%study_time|17";
        const std::wstring sectionRight = L"18|1:%institution_name|1:%patient_name|1:%patient_id|1:%birth_date|"
                                          L"1:%patient_age_and_sex|1:%accession_number|1:%study_date|1:%study_time";
        const std::wstring printRight = L"1:%institution_name|1:%patient_name|1:%patient_id|1:%birth_date|"
                                        L"1:%patient_age_and_sex|1:%accession_number|1:%study_date|1:%study_time";
        // Places: 0 left top, 1 middle top, 2 right top, 4 left middle, 6 right middle,
        // 8 left bottom, 9 middle bottom, 10 right bottom.
        auto& lines = built->lines;
        lines[L"Image view"] = {
            {0, L"1:%image_identification|1:%orientation|1:%series_description|1:%body_part_examined|"
                L"1:%contrast_bolus_agent|14"},
            {4, orientation},
            {8, L"1:%numOfDraws|1:%modality_specific|1:%pixel_size|1:%offset|1:%gantry_tilt|1:%window_and_level"},
            {1, orientation},
            {9, orientationBelow},
            {2, imageRight},
            {6, orientationBelow},
            {10, L"6|5|1:%Z|1:%dfov"}};
        lines[L"Section view"] = {{0, L"1:%image_identification|1:%section_T|2|14"},
                                  {4, orientation},
                                  {8, L"1:%section_P|1:%section_L|1:%window_and_level"},
                                  {1, orientation},
                                  {9, orientationBelow},
                                  {2, sectionRight},
                                  {6, orientationBelow},
                                  {10, L"5|1:%section_O|1:%Z|1:%dfov"}};
        lines[L"3D view"] = {{0, L"1:%patient_name|1:%image_identification"}, {2, L"18|3"}, {10, L"5"}};
        lines[L"Reprojection view"] = {{0, L"1:%patient_name|1:%image_identification"},
                                       {8, L"1:%reprojection_info"},
                                       {2, L"18|3"},
                                       {10, L"5|1:%Z"}};
        lines[L"Fusion on image view"] = {
            {0, L"1:%image_identification|1:%fusion_S|1:%orientation|1:%series_description|1:%body_part_examined|"
                L"1:%contrast_bolus_agent|14"},
            {4, orientation},
            {8, L"1:%modality_specific|1:%pixel_size|1:%offset|1:%window_and_level"},
            {1, orientation},
            {9, orientationBelow},
            {2, imageRight},
            {6, orientationBelow},
            {10, L"5|1:%Z|1:%dfov"}};
        lines[L"Fusion on section view"] = {{0, L"1:%image_identification|1:%fusion_S|1:%section_T|2|14"},
                                            {4, orientation},
                                            {8, L"1:%section_P|1:%section_L|1:%window_and_level"},
                                            {1, orientation},
                                            {9, orientationBelow},
                                            {2, sectionRight},
                                            {6, orientationBelow},
                                            {10, L"5|1:%Z|1:%section_O|1:%dfov"}};
        lines[L"DICOM print view"] = {
            {0, L"1:%S|1:%image|1:%frame_number|1:%orientation|1:%series_description|1:%body_part_examined|"
                L"1:%contrast_bolus_agent"},
            {4, orientation},
            {8, L"1:%modality_specific|1:%pixel_size|1:%offset|1:%window_and_level"},
            {1, orientation},
            {9, orientationBelow},
            {2, printRight},
            {6, orientationBelow},
            {10, L"1:%Z|1:%dfov"}};
        lines[L"Exported image"] = {
            {0, L"1:%image_identification|1:%orientation|1:%series_description|1:%body_part_examined|"
                L"1:%contrast_bolus_agent"},
            {4, orientation},
            {8, L"1:%modality_specific|1:%pixel_size|1:%offset|1:%window_and_level"},
            {1, orientation},
            {9, orientationBelow},
            {2, printRight},
            {6, orientationBelow},
            {10, L"6|1:%Z|1:%dfov"}};
        lines[L"CPR view"] = {{0, L"14|1:%CPR_path_length|1:%CPR_transversal_distance"},
                              {8, L"1:%window_and_level"},
                              {10, L"1:%Z|1:%Angle"}};
        lines[L"Mammography view"] = {
            {0, L"8|1:%patient_name|1:%patient_id|1:%birth_date|1:%institution_name|1:%accession_number|"
                L"1:%study_date|11|14|17"},
            {8, L"12|10|1:%acquisition_date_and_time|1:%pixel_size_magnification|1:%true_size_magnification|"
                L"1:%pixel_size_original_displayed|1:%window_and_level|7"}};
        lines[L"Thumbnail view"] = {{0, L"1:%image_number"}};
        return built;
    }();
    return *defaults;
}

}

bool GetDynamicTextFont(LOGFONTW* font)
{
    if (!font)
        return false;
    std::lock_guard lock(GetSettingsLock());
    LOGFONTW& cached = TheFontCache();
    if (cached.lfHeight == 0) {
        LOGFONTW read = ArialFont(-11);
        read.lfOutPrecision = 3;
        read.lfClipPrecision = 2;
        read.lfQuality = 1;
        std::vector<BYTE> data;
        if (Profile::ReadBinary(kFontSection, kFontEntry, data) && data.size() == sizeof(LOGFONTW))
            std::memcpy(&read, data.data(), sizeof(LOGFONTW));
        cached = read;
    }
    *font = cached;
    return true;
}

bool SetDynamicTextFont(const LOGFONTW& font)
{
    std::lock_guard lock(GetSettingsLock());
    TheFontCache() = font;
    return Profile::WriteBinary(kFontSection, kFontEntry, reinterpret_cast<const BYTE*>(&font), sizeof(LOGFONTW));
}

bool GetDynamicTextFontColor(Colour& colour)
{
    std::lock_guard lock(GetSettingsLock());
    if (g_fontColour.IsUnread())
        g_fontColour.Store(ReadColor(kFontSection, L"Color", 0xFFFFFF));
    colour = g_fontColour.Load();
    return true;
}

bool GetDefaultDynamicTextFont(LOGFONTW* font)
{
    if (!font)
        return false;
    *font = BuildDynamicTextDefaults().font;
    return true;
}

bool GetDefaultMammographyFont(LOGFONTW* font)
{
    if (!font)
        return false;
    *font = BuildDynamicTextDefaults().mammographyFont;
    return true;
}

std::wstring GetDefaultDynamicTextLine(const std::wstring& viewKind, int column, int row)
{
    const auto& lines = BuildDynamicTextDefaults().lines;
    if (column < 0 || column > 2 || row < 0 || row > 2)
        return {};
    const auto kind = lines.find(viewKind);
    if (kind == lines.end())
        return {};
    const auto line = kind->second.find(column + 4 * row);
    return line != kind->second.end() ? line->second : std::wstring();
}

}
