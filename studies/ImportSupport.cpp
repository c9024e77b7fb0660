/*
 * Sorts SOP classes into documents and reports, compares modality lists, moves dates back by a
 * span and gathers frame indexes under a key. The list comparison splits both texts, looks up a
 * category for each value in the modality settings, and lets the smallest category decide which
 * values count. Date shifts by months or years go from a Julian day to calendar parts and back.
 * The only shared state is the settings, read under their lock; results otherwise go to the caller
 * or into the map it fills.
 */
#include "studies/ImportSupport.h"

#include "core/dicomtext/DicomDateTime.h"
#include "dicom/SopClassUids.h"
#include "settings/ModalitySettings.h"
#include "settings/SettingsCache.h"

#include <algorithm>
#include <array>
#include <limits>
#include <mutex>

namespace {

// Structured reports, documents and audio, as text.
constexpr std::array<std::string_view, 14> kDocumentSopClasses = {
    "1.2.840.10008.5.1.4.1.1.88.50",  // Mammography CAD SR
    "1.2.840.10008.5.1.4.1.1.88.11",  // Basic Text SR
    "1.2.840.10008.5.1.4.1.1.88.22",  // Enhanced SR
    "1.2.840.10008.5.1.4.1.1.88.33",  // Comprehensive SR
    "1.2.840.10008.5.1.4.1.1.88.34",  // Comprehensive 3D SR
    "1.2.840.10008.5.1.4.1.1.88.65",  // Chest CAD SR
    "1.2.840.10008.5.1.4.1.1.88.69",  // Colon CAD SR
    "1.2.840.10008.5.1.4.1.1.88.40",  // Procedure Log
    "1.2.840.10008.5.1.4.1.1.88.67",  // X-Ray Radiation Dose SR
    "1.2.840.10008.5.1.4.1.1.88.68",  // Radiopharmaceutical Radiation Dose SR
    "1.2.840.10008.5.1.4.1.1.104.1",  // Encapsulated PDF
    "1.2.840.10008.5.1.4.1.1.9.4.1",  // Basic Voice Audio Waveform
    "1.2.840.10008.5.1.4.1.1.9.4.2",  // General Audio Waveform
    "1.2.840.10008.5.1.4.1.1.88.59",  // Key Object Selection Document
};
// Ties the first entry to the constant declared elsewhere: moving it from the front or changing
// either text stops the build.
static_assert(kDocumentSopClasses[0] == MammoCadSrSopClass);

std::int32_t CategoryOf(const std::string& modality)
{
    // The record reference is valid only under the settings lock.
    const std::lock_guard<std::recursive_mutex> guard(Settings::GetSettingsLock());
    // The category is copied into the return value before the guard lets go of the lock, so
    // callers need no lock of their own.
    return Settings::GetModalitySettings(modality).Category;
}

}

// Presentation states count as documents here but not in IsReportClass, which consults the table
// alone. UIDs are compared as whole texts, so a padded UID does not match the table.
bool IsDocumentSopClass(std::string_view sopClassUid) noexcept
{
    return std::ranges::find(kDocumentSopClasses, sopClassUid) != kDocumentSopClasses.end()
           || IsPresentationStateSopClass(sopClassUid);
}

bool IsReportClass(std::string_view sopClassUid) noexcept
{
    return std::ranges::find(kDocumentSopClasses, sopClassUid) != kDocumentSopClasses.end();
}

// Fills `values` with each backslash-separated modality and its category, in order and with
// duplicates kept, and returns the smallest category. An empty text gives no values and the
// largest 32-bit integer.
std::int32_t ModalityText::Split(const std::string& modalities, std::vector<std::pair<std::string, std::int32_t>>& values)
{
    values.clear();
    std::int32_t smallest = std::numeric_limits<std::int32_t>::max();
    if (modalities.empty())
        return smallest;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = modalities.find('\\', start);
        // A separator at the end yields one more, empty value, which is looked up like the others.
        const std::string value = modalities.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::int32_t category = CategoryOf(value);
        values.emplace_back(value, category);
        smallest = std::min(smallest, category);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return smallest;
}

// Both lists must have the same smallest category and share a modality within it. If CT and MR had
// category 1 and SR category 5, CT with SR against MR with SR would fail: SR is common but not in
// category 1. Two empty lists do not match either.
bool MatchModalityLists(const std::string& first, const std::string& second)
{
    std::vector<std::pair<std::string, std::int32_t>> firstValues;
    std::vector<std::pair<std::string, std::int32_t>> secondValues;
    const std::int32_t category = ModalityText::Split(first, firstValues);
    if (ModalityText::Split(second, secondValues) != category)
        return false;
    for (const auto& [value, valueCategory] : firstValues) {
        if (valueCategory != category)
            continue;
        const bool shared = std::ranges::any_of(secondValues, [&](const auto& other) {
            return other.second == category && other.first == value;
        });
        if (shared)
            return true;
    }
    return false;
}

// An unknown unit returns the day unchanged. 31 March 2024 less one month would be 31 February, so
// the result is 1 March 2024. The step to the next month cannot leave the year, as December has 31
// days.
std::int32_t ShiftDateBack(std::int32_t day, std::int32_t unit, std::int32_t count)
{
    if (unit == kPriorsWeeks)
        return day - 7 * count;
    if (unit != kPriorsMonths && unit != kPriorsYears)
        return day;
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    DicomDateTime::JulianToDate(day, year, month, dayOfMonth);
    if (unit == kPriorsYears) {
        year -= count;
    } else {
        // Counts months from year 0. March 2024 less 5 gives 24290 - 5 = 24285, which is year 2023
        // with 9 left over, so month 10.
        const int months = year * 12 + (month - 1) - count;
        // Integer division rounds towards zero, so negative counts are shifted to round down: -1
        // gives year -1 and month 12.
        year = months >= 0 ? months / 12 : (months - 11) / 12;
        month = months - year * 12 + 1;
    }
    // The converter rolls a day beyond the month's end forward; the rule wants the first day of
    // the month after whatever the overshoot.
    if (dayOfMonth > DicomDateTime::DaysInMonth(month, year))
        return DicomDateTime::DateToJulian(year, month + 1, 1);
    return DicomDateTime::DateToJulian(year, month, dayOfMonth);
}

bool TagTripleEqual(const TagTriple& first, const TagTriple& second) noexcept
{
    return first.group == second.group && first.element == second.element && first.value == second.value;
}

void FrameSetMap::Add(const std::string& key, const std::string& text, std::int32_t frameIndex)
{
    // try_emplace leaves an existing entry alone, so the first text given for a key stays. An
    // index of -1 registers the key without a frame, and the set absorbs repeated indexes.
    auto [entry, inserted] = entries.try_emplace(key, text, std::set<std::int32_t>());
    if (frameIndex != -1)
        entry->second.second.insert(frameIndex);
}

bool IsResultCode21(std::int32_t code) noexcept
{
    return code == 21;
}
