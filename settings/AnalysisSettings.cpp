/*
 * Keeps four analysis settings as words in the profile and as numbers in memory. A getter goes
 * through LoadCode, which reads and translates the word only while the cache holds -1; a setter
 * goes through StoreCode, which updates the cache and then writes the word. Each CodeSetting ties
 * an entry to its word table and fallback, so both directions use the same table.
 */
#include "settings/AnalysisSettings.h"

#include "settings/Profile.h"

namespace Settings {

#include "settings/CatalogueDefinitions.inc"
#include "settings/AnalysisSettings.def"
#include "settings/CatalogueEnd.inc"

namespace {

constexpr TextCode kEvaluationModes[] = {{L"ABSOLUTE", 0}, {L"DIFFERENTIAL", 1}, {L"NORMALIZED", 2}};
// Shared by the three sorting settings, which differ only in entry name and fallback.
constexpr TextCode kSortingOrders[] = {
    {L"INDEX", 1},     {L"TRIGGER_TIME", 2}, {L"ECHO_TIME", 3},   {L"SLICE_POS", 4},
    {L"IMAGE_NO", 5}, {L"SERIES_NO", 6},    {L"NORMAL_TIME", 7}, {L"RELATIVE_TIME", 8},
};

// A setting stored as a word of a fixed set; the cache holds the number.
struct CodeSetting {
    const wchar_t* entry;
    std::span<const TextCode> codes;
    int fallback;
};

constexpr CodeSetting kEvaluationMode{L"AnalysesEvaluationMode", kEvaluationModes, 0};
constexpr CodeSetting kImagesSorting{L"AnalysesImagesSorting", kSortingOrders, 5};
constexpr CodeSetting kMultiSorting{L"AnalysesMultiSorting", kSortingOrders, 1};
constexpr CodeSetting kSeriesSorting{L"AnalysesSeriesSorting", kSortingOrders, 6};

// -1 marks a value not read yet; no code in the tables is negative, so none can be mistaken for
// it.
CachedValue<int> g_evaluationMode{-1};
CachedValue<int> g_imagesSorting{-1};
CachedValue<int> g_multiSorting{-1};
CachedValue<int> g_seriesSorting{-1};

int LoadCode(CachedValue<int>& cache, const CodeSetting& setting)
{
    int code = cache.Load();
    if (code == -1) {
        // The fallback is cached like a real code: with no word stored, the images' sorting
        // becomes 5 and later calls do not read again.
        code = CodeOfText(Profile::ReadString(L"Settings", setting.entry, L""), setting.codes, setting.fallback);
        cache.Store(code);
    }
    return code;
}

void StoreCode(CachedValue<int>& cache, const CodeSetting& setting, int code, const wchar_t* unknownWord)
{
    cache.Store(code);
    // Order 4 is written as SLICE_POS; a code without a word is written as unknownWord, which a
    // later read turns into the fallback.
    const wchar_t* word = TextOfCode(code, setting.codes);
    Profile::WriteString(L"Settings", setting.entry, word != nullptr ? word : unknownWord);
}

}

int GetAnalysesEvaluationMode() { return LoadCode(g_evaluationMode, kEvaluationMode); }
int GetAnalysesImagesSorting() { return LoadCode(g_imagesSorting, kImagesSorting); }
int GetAnalysesMultiSorting() { return LoadCode(g_multiSorting, kMultiSorting); }
int GetAnalysesSeriesSorting() { return LoadCode(g_seriesSorting, kSeriesSorting); }

void SetAnalysesEvaluationMode(int mode) { StoreCode(g_evaluationMode, kEvaluationMode, mode, L"ABSOLUTE"); }
void SetAnalysesImagesSorting(int order) { StoreCode(g_imagesSorting, kImagesSorting, order, L""); }
void SetAnalysesMultiSorting(int order) { StoreCode(g_multiSorting, kMultiSorting, order, L""); }
void SetAnalysesSeriesSorting(int order) { StoreCode(g_seriesSorting, kSeriesSorting, order, L""); }

}
