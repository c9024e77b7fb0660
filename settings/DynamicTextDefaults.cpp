/*
 * Keeps the default corner texts of each view kind and two default fonts in one table, filled from
 * constants on first use. The setters call the builder first, and the builder fills the table
 * through those same setters, so the order of its steps matters. Texts and fonts are read and
 * changed under the settings lock, which the builder holds while the setters take it again; this
 * needs a lock that can be re-entered. Replaced defaults last until the cache reset empties the
 * table, after which the next call builds from the constants anew.
 */
#include "settings/DynamicTextDefaults.h"

#include "settings/SettingsCache.h"
#include "settings/ViewKindNames.h"

#include "platform/gdi/Fonts.h"

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>

namespace Settings {
namespace {

// Guarded by the settings lock; the mark is also read without it, then again under it.
struct DefaultsTable {
    std::atomic<bool> built{false};
    LOGFONTW font{};
    LOGFONTW mammographyFont{};
    // Per view kind, the corner texts keyed by column + 4 x row.
    std::map<std::wstring, std::map<int, std::wstring>> lines;
};

DefaultsTable& TheTable()
{
    static auto* table = new DefaultsTable; // Lives until the process ends.
    return *table;
}

// Clearing the mark alone would not be enough: the build overwrites the cells of the built-in
// kinds only, so lines that callers added for other kinds would survive the reset.
const CacheResetStep g_forgetDefaults{[] {
    DefaultsTable& table = TheTable();
    table.built = false;
    table.font = table.mammographyFont = LOGFONTW{};
    table.lines.clear();
}};

// The description as the font system keeps it: a font made from it and read back.
LOGFONTW AsCreated(const LOGFONTW& description)
{
    LOGFONTW font = description;
    if (HFONT created = CreateFontIndirectW(&description)) {
        // A failed read may leave the structure without a full description, so the given one is
        // put back. The same description is returned when no font could be created.
        if (GetObjectW(created, sizeof font, &font) != sizeof font)
            font = description;
        DeleteObject(created);
    }
    return font;
}

// The limits also keep places unique: column 4 of row 0 would give place 4, which belongs to
// column 0 of row 1.
bool IsCell(int column, int row)
{
    return column >= 0 && column <= 2 && row >= 0 && row <= 2;
}

// The last place is 2 + 4 x 2 = 10, hence 11 pointers. Places left out of an initializer are null,
// so a kind may list just its first texts.
struct BuiltInKind {
    const wchar_t* kind;
    // Indexed by column + 4 x row; places 3 and 7 are outside the grid.
    const wchar_t* lines[11];
};

// Places: 0 left top, 1 middle top, 2 right top, 4 left middle, 5 centre, 6 right middle,
// 8 left bottom, 9 middle bottom, 10 right bottom.
#define QV_ORIENTATION L"1:%Patient_Orientation"
#define QV_ORIENTATION_BELOW L"1:%Patient_Orientation|9"
// Has no bar at either end, so each use adds its own when it joins more entries: L"18|" QV_PATIENT
// L"|17" becomes one literal.
#define QV_PATIENT                                                                                                   \
    L"1:%institution_name|1:%patient_name|1:%patient_id|1:%birth_date|1:%patient_age_and_sex|1:%accession_number|"   \
    L"1:%study_date|1:%study_time"
// Texts longer than a line are split into adjacent literals on purpose.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
constexpr BuiltInKind kBuiltIn[] = {
    {k3DViewKind, {L"1:%patient_name|1:%image_identification", nullptr, L"18|3", nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr, L"5"}},
    {kDicomPrintViewKind,
     {L"1:%S|1:%image|1:%frame_number|1:%orientation|1:%series_description|1:%body_part_examined|"
      L"1:%contrast_bolus_agent",
      QV_ORIENTATION, QV_PATIENT, nullptr, QV_ORIENTATION, nullptr, QV_ORIENTATION_BELOW, nullptr,
      L"1:%modality_specific|1:%pixel_size|1:%offset|1:%window_and_level", QV_ORIENTATION_BELOW, L"1:%Z|1:%dfov"}},
    {kFusionOnImageViewKind,
     {L"1:%image_identification|1:%fusion_S|1:%orientation|1:%series_description|1:%body_part_examined|"
      L"1:%contrast_bolus_agent|14",
      QV_ORIENTATION, L"18|" QV_PATIENT L"|17", nullptr, QV_ORIENTATION, nullptr, QV_ORIENTATION_BELOW, nullptr,
      L"1:%modality_specific|1:%pixel_size|1:%offset|1:%window_and_level", QV_ORIENTATION_BELOW,
      L"5|1:%Z|1:%dfov"}},
    {kFusionOnSectionViewKind,
     {L"1:%image_identification|1:%fusion_S|1:%section_T|2|14", QV_ORIENTATION, L"18|" QV_PATIENT, nullptr,
      QV_ORIENTATION, nullptr, QV_ORIENTATION_BELOW, nullptr, L"1:%section_P|1:%section_L|1:%window_and_level",
      QV_ORIENTATION_BELOW, L"5|1:%Z|1:%section_O|1:%dfov"}},
    {kImageViewKind,
     {L"1:%image_identification|1:%orientation|1:%series_description|1:%body_part_examined|"
      L"1:%contrast_bolus_agent|14",
      QV_ORIENTATION, L"18|" QV_PATIENT L"|17", nullptr, QV_ORIENTATION, nullptr, QV_ORIENTATION_BELOW, nullptr,
      L"1:%numOfDraws|1:%modality_specific|1:%pixel_size|1:%offset|1:%gantry_tilt|1:%window_and_level",
      QV_ORIENTATION_BELOW, L"6|5|1:%Z|1:%dfov"}},
    {kExportedImageViewKind,
     {L"1:%image_identification|1:%orientation|1:%series_description|1:%body_part_examined|"
      L"1:%contrast_bolus_agent",
      QV_ORIENTATION, QV_PATIENT, nullptr, QV_ORIENTATION, nullptr, QV_ORIENTATION_BELOW, nullptr,
      L"1:%modality_specific|1:%pixel_size|1:%offset|1:%window_and_level", QV_ORIENTATION_BELOW,
      L"6|1:%Z|1:%dfov"}},
    {kReprojectionViewKind, {L"1:%patient_name|1:%image_identification", nullptr, L"18|3", nullptr, nullptr, nullptr,
                             nullptr, nullptr, L"1:%reprojection_info", nullptr, L"5|1:%Z"}},
    {kSectionViewKind,
     {L"1:%image_identification|1:%section_T|2|14", QV_ORIENTATION, L"18|" QV_PATIENT, nullptr, QV_ORIENTATION,
      nullptr, QV_ORIENTATION_BELOW, nullptr, L"1:%section_P|1:%section_L|1:%window_and_level",
      QV_ORIENTATION_BELOW, L"5|1:%section_O|1:%Z|1:%dfov"}},
    {kCprViewKind, {L"14|1:%CPR_path_length|1:%CPR_transversal_distance", nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr, L"1:%window_and_level", nullptr, L"1:%Z|1:%Angle"}},
    {kMammographyViewKind,
     {L"8|1:%patient_name|1:%patient_id|1:%birth_date|1:%institution_name|1:%accession_number|1:%study_date|"
      L"11|14|17",
      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
      L"12|10|1:%acquisition_date_and_time|1:%pixel_size_magnification|1:%true_size_magnification|"
      L"1:%pixel_size_original_displayed|1:%window_and_level|7",
      nullptr, nullptr}},
    {kThumbnailViewKind, {L"1:%image_number"}},
};
// NOLINTEND(bugprone-suspicious-missing-comma)
#undef QV_ORIENTATION
#undef QV_ORIENTATION_BELOW
#undef QV_PATIENT

}

// A negative height asks Windows for a character height; a positive one would be taken as the cell
// height, which includes the internal leading.
LOGFONTW MakeArialFont(LONG height)
{
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = 400;
    font.lfCharSet = 1;
    const char16_t face[] = u"Arial";
    // Copies six 16-bit units, 12 bytes with the terminator. This relies on the face name having
    // units of the same width.
    std::memcpy(font.lfFaceName, face, sizeof face);
    return font;
}

// Fills the table once per cache generation. The mark is tested without the lock for speed and
// again under it, because another thread may have built the table during the wait.
void BuildDefaultDynamicTexts()
{
    DefaultsTable& table = TheTable();
    if (table.built)
        return;
    std::lock_guard lock(GetSettingsLock());
    if (table.built)
        return;
    // Set before the filling, because AddDefaultDynamicTextLine and the font setters call this
    // function again and would otherwise recurse without end. A thread that sees the mark this
    // early still has to wait: the getters read the table under the lock, which is held here until
    // both fonts are set.
    table.built = true;
    for (const BuiltInKind& builtIn : kBuiltIn) {
        for (int column = 0; column <= 2; ++column) {
            for (int row = 0; row <= 2; ++row) {
                // Null places are stored as empty text, so each built-in kind has an entry for all
                // nine cells.
                const wchar_t* line = builtIn.lines[column + 4 * row];
                AddDefaultDynamicTextLine(builtIn.kind, column, row, line != nullptr ? line : L"");
            }
        }
    }
    const LOGFONTW font = AsCreated(MakeArialFont(-12));
    SetDefaultDynamicTextFont(&font);
    const LOGFONTW mammographyFont = AsCreated(MakeArialFont(-10));
    SetDefaultDynamicTextMammographyFont(&mammographyFont);
}

// Searches without adding entries. An unknown kind or a cell outside the grid gives empty text,
// which a caller cannot tell from an empty cell. Column 2 of row 1, the right middle, is place 6.
std::wstring GetDefaultDynamicTextLine(const std::wstring& viewKind, int column, int row)
{
    BuildDefaultDynamicTexts();
    if (!IsCell(column, row))
        return {};
    std::lock_guard lock(GetSettingsLock());
    const auto& lines = TheTable().lines;
    const auto kind = lines.find(viewKind);
    if (kind == lines.end())
        return {};
    const auto line = kind->second.find(column + 4 * row);
    return line != kind->second.end() ? line->second : std::wstring();
}

// False means that the pointer was null; otherwise the table is built if needed and the font
// copied out under the lock.
bool GetDefaultDynamicTextFont(LOGFONTW* font)
{
    if (font == nullptr)
        return false;
    BuildDefaultDynamicTexts();
    std::lock_guard lock(GetSettingsLock());
    *font = TheTable().font;
    return true;
}

bool GetDefaultMammographyFont(LOGFONTW* font)
{
    if (font == nullptr)
        return false;
    BuildDefaultDynamicTexts();
    std::lock_guard lock(GetSettingsLock());
    *font = TheTable().mammographyFont;
    return true;
}

// Building first matters: a line added to an unbuilt table would be overwritten by the built-in
// one later. An existing text is replaced, a view kind not yet in the table is added, and a cell
// outside the grid is ignored.
void AddDefaultDynamicTextLine(const std::wstring& viewKind, int column, int row, const std::wstring& text)
{
    BuildDefaultDynamicTexts();
    if (!IsCell(column, row))
        return;
    std::lock_guard lock(GetSettingsLock());
    TheTable().lines[viewKind][column + 4 * row] = text;
}

// Stores the font exactly as given; the builder passes its own fonts through AsCreated before it
// calls this. Null leaves the present font in place.
void SetDefaultDynamicTextFont(const LOGFONTW* font)
{
    BuildDefaultDynamicTexts();
    if (font == nullptr)
        return;
    std::lock_guard lock(GetSettingsLock());
    TheTable().font = *font;
}

// Works like SetDefaultDynamicTextFont but on the separate mammography font, so setting one leaves
// the other unchanged.
void SetDefaultDynamicTextMammographyFont(const LOGFONTW* font)
{
    BuildDefaultDynamicTexts();
    if (font == nullptr)
        return;
    std::lock_guard lock(GetSettingsLock());
    TheTable().mammographyFont = *font;
}

}
