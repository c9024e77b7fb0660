/*
 * Checks how the analysis settings turn stored values into colours, switches and codes, and how
 * their setters write back. Each test puts values into an empty profile, resets the settings cache
 * and asks the getter. Sorting orders and modes are stored as words but handled as numbers, so the
 * tests follow both directions. A setter's number also goes into the cache, where it can differ
 * from what its stored word gives after the next reset.
 */
#include "settings/AnalysisSettings.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "tests/settings/SettingCatalogue.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace qvtest;

class Analysis : public EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        // The profile is emptied first; without the reset a getter could still answer with a value
        // cached by an earlier test.
        Settings::ResetCache();
    }
};

TEST_F(Analysis, StoredColoursAndSwitches)
{
    // Four bytes are read lowest first, so 10 20 30 00 becomes 0x302010. A value of two bytes is
    // no colour and gives the default, 0xFFFFFF.
    const StoredCase cases[] = {
        {"QAGraphAxisColor", Missing(), std::int64_t(0xFFFFFF)},
        {"QAGraphBackgroundColor", Bytes({0x10, 0x20, 0x30, 0x00}), std::int64_t(0x302010)},
        {"QATableLineColor", Bytes({0x10, 0x20}), std::int64_t(0xFFFFFF)},
        {"SQselectionColorSPLIT2", Missing(), std::int64_t(0x80FFFF)},
        {"SQselectionColorREMOVE", Missing(), std::int64_t(0x8080FF)},
        {"AnalysesCheckSeriesDescription", Dword(0), std::int64_t(0)},
        {"AnalysesShowReference", Missing(), std::int64_t(1)},
    };
    RunStoredCases(cases);
}

TEST_F(Analysis, OrdersAndModesByTheirWords)
{
    // Words are matched by case: "SLICE_POS" gives 4, while "slice_pos" is unknown and gives the
    // default 6, as a missing entry does.
    const struct {
        const wchar_t* entry;
        int (*get)();
        const wchar_t* stored; // null: missing
        int code;
    } cases[] = {
        {L"AnalysesSeriesSorting", Settings::GetAnalysesSeriesSorting, nullptr, 6},
        {L"AnalysesSeriesSorting", Settings::GetAnalysesSeriesSorting, L"slice_pos", 6},
        {L"AnalysesSeriesSorting", Settings::GetAnalysesSeriesSorting, L"SLICE_POS", 4},
        {L"AnalysesSeriesSorting", Settings::GetAnalysesSeriesSorting, L"RELATIVE_TIME", 8},
        {L"AnalysesImagesSorting", Settings::GetAnalysesImagesSorting, nullptr, 5},
        {L"AnalysesImagesSorting", Settings::GetAnalysesImagesSorting, L"INDEX", 1},
        {L"AnalysesMultiSorting", Settings::GetAnalysesMultiSorting, nullptr, 1},
        {L"AnalysesMultiSorting", Settings::GetAnalysesMultiSorting, L"ECHO_TIME", 3},
        {L"AnalysesEvaluationMode", Settings::GetAnalysesEvaluationMode, nullptr, 0},
        {L"AnalysesEvaluationMode", Settings::GetAnalysesEvaluationMode, L"NORMALIZED", 2},
        {L"AnalysesEvaluationMode", Settings::GetAnalysesEvaluationMode, L"DIFFERENTIAL", 1},
        {L"AnalysesEvaluationMode", Settings::GetAnalysesEvaluationMode, L"RELATIVE", 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(test.entry) + L" " + (test.stored ? test.stored : L"(missing)")));
        PutStored(L"Settings", test.entry, test.stored ? Sz(test.stored) : Missing());
        // Several rows share one entry, so without the reset the later ones would be answered from
        // the cache.
        Settings::ResetCache();
        EXPECT_EQ(test.get(), test.code);
    }
}

TEST_F(Analysis, SettersStoreTheWordAndCacheTheNumber)
{
    Settings::SetAnalysesSeriesSorting(0);
    EXPECT_EQ(Profile::ReadString(L"Settings", L"AnalysesSeriesSorting", L"unset"), L"");
    // The 0 comes from the cache alone; once that is reset, the stored form gives the default 6.
    EXPECT_EQ(Settings::GetAnalysesSeriesSorting(), 0);
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetAnalysesSeriesSorting(), 6);

    Settings::SetAnalysesImagesSorting(7);
    EXPECT_EQ(Profile::ReadString(L"Settings", L"AnalysesImagesSorting", L""), L"NORMAL_TIME");
    // 9 is stored as "ABSOLUTE", whose code is 0. The getter therefore answers 9 until the reset
    // and 0 after it, while the 7 above survives the round trip through "NORMAL_TIME".
    Settings::SetAnalysesEvaluationMode(9);
    EXPECT_EQ(Profile::ReadString(L"Settings", L"AnalysesEvaluationMode", L""), L"ABSOLUTE");
    EXPECT_EQ(Settings::GetAnalysesEvaluationMode(), 9);
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetAnalysesEvaluationMode(), 0);
    EXPECT_EQ(Settings::GetAnalysesImagesSorting(), 7);
}

}
