#include "thumbnails/windows/CThumbnailsTabCtrl.h"

#include "thumbnails/windows/CThumbGrid.h"

#include "tests/thumbnails/tabs/TabStripScene.h"
#include "tests/workspace/ProfileSettingScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace tabstest {
namespace {

constexpr int kKeyObjects = CThumbnailsTabCtrl::TabParamKeyObjects;
constexpr int kValid = CThumbnailsTabCtrl::TabParamSignatureValid;
constexpr int kFailed = CThumbnailsTabCtrl::TabParamSignatureFailed;
constexpr int kNotSigned = CThumbnailsTabCtrl::TabParamNotSigned;

using TabRecords = TabStripScene;

TEST_F(TabRecords, SignatureTabsStandValidFailedNotSignedEachWithItsFirstRecord)
{
    const studytest::SeriesPtr one = Series(1);
    const studytest::SeriesPtr two = Series(2);
    struct Step {
        int series;
        std::int32_t subKind;
        int answer;
        std::vector<int> params;
    };
    const Step steps[] = {
        {1, 3, 0, {kNotSigned}},
        {1, 1, 0, {kValid, kNotSigned}},
        {2, 3, -1, {kValid, kNotSigned}}, // a second not-signed record: no second tab
        {1, 3, -1, {kValid, kNotSigned}}, // an equal record is not stored again
        {2, 2, 1, {kValid, kFailed, kNotSigned}},
        {2, 1, -1, {kValid, kFailed, kNotSigned}},
        {1, -1, -1, {kValid, kFailed, kNotSigned}}, // in signature mode a series gets no tab
    };
    int number = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(number++);
        EXPECT_EQ(Tabs().AddGrid(SeriesRecord(step.series == 1 ? one : two, step.subKind)), step.answer);
        EXPECT_EQ(Params(), step.params);
    }
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"Valid", L"Failed", L"Not signed"}));
    EXPECT_EQ(Tabs().m_validSignatureGrids.size(), 2u);
    EXPECT_EQ(Tabs().m_failedSignatureGrids.size(), 1u);
    EXPECT_EQ(Tabs().m_unsignedGrids.size(), 2u);
    EXPECT_TRUE(Tabs().m_seriesGrids.empty());
    EXPECT_EQ(Tabs().AddGrid(KeyObjectRecord(20240101)), -1);
    EXPECT_EQ(Tabs().AddGrid(WaveformsRecord()), -1);

    // The first inserted tab was selected and moved along with the insertions before it.
    const std::pair<std::int32_t, std::int32_t> notSigned{0, 3};
    EXPECT_EQ(Tabs().GetCurrentKind(), notSigned);
    EXPECT_EQ(Tabs().GetCurrentGrid(), nullptr);
    // Removing one of two records keeps the tab; the last one removes it and selects tab 0.
    Tabs().RemoveGrid(SeriesRecord(two, 3));
    EXPECT_EQ(Params(), (std::vector<int>{kValid, kFailed, kNotSigned}));
    Tabs().RemoveGrid(SeriesRecord(one, 3));
    EXPECT_EQ(Params(), (std::vector<int>{kValid, kFailed}));
    EXPECT_EQ(Send(TCM_GETCURSEL), 0);
    // Removing a status that is not selected leaves the selection on the tab it was on, which
    // moves down with the tabs after the removed one.
    ASSERT_EQ(Tabs().AddGrid(SeriesRecord(one, 3)), 2);
    Send(TCM_SETCURSEL, 2);
    Tabs().RemoveGrid(SeriesRecord(one, 1));
    Tabs().RemoveGrid(SeriesRecord(two, 1));
    EXPECT_EQ(Params(), (std::vector<int>{kFailed, kNotSigned}));
    EXPECT_EQ(Send(TCM_GETCURSEL), 1);
}

TEST_F(TabRecords, RemovingKeyObjectRecordsKeepsTheTabUntilTheLast)
{
    const RecordPtr series = SeriesRecord(Series(1));
    const RecordPtr first = KeyObjectRecord(20240101);
    const RecordPtr second = KeyObjectRecord(20240202);
    Tabs().AddGrid(series);
    Tabs().AddGrid(first);
    Tabs().AddGrid(second);
    const std::vector<int> params = Params();
    const int keyObjectTab = static_cast<int>(std::find(params.begin(), params.end(), kKeyObjects) - params.begin());
    ASSERT_LT(keyObjectTab, 2);
    Send(TCM_SETCURSEL, static_cast<WPARAM>(keyObjectTab));

    Tabs().RemoveGrid(second);
    EXPECT_EQ(Send(TCM_GETITEMCOUNT), 2);
    EXPECT_EQ(Tabs().m_keyObjectGrids.size(), 1u);
    // A record of another selection is not there: nothing changes.
    Tabs().RemoveGrid(KeyObjectRecord(20240303));
    EXPECT_EQ(Send(TCM_GETITEMCOUNT), 2);
    Tabs().RemoveGrid(first);
    EXPECT_EQ(Params(), std::vector<int>{Tabs().m_seriesGrids.begin()->first});
    EXPECT_EQ(Send(TCM_GETCURSEL), 0);
    EXPECT_EQ(Tabs().GetCurrentGrid(), series);
}

TEST_F(TabRecords, RemovingTheCurrentSeriesSelectsTheFirstTab)
{
    const RecordPtr records[] = {SeriesRecord(Series(1)), SeriesRecord(Series(2)), SeriesRecord(Series(3)),
                                 SeriesRecord(Series(4))};
    for (const RecordPtr& record : records)
        Tabs().AddGrid(record);
    struct Case {
        int selected;
        int removed;
        std::vector<std::wstring> texts;
        int selection;
    };
    // Removing another tab moves the selection with the tabs; removing the current one selects
    // tab 0 whatever was before it, where the deletion alone would select the tab before it.
    const Case cases[] = {
        {3, 1, {L"CT 1", L"CT 3", L"CT 4"}, 2},
        {2, 3, {L"CT 1", L"CT 3"}, 0},
        {1, 2, {L"CT 1"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        Send(TCM_SETCURSEL, static_cast<WPARAM>(c.selected));
        Tabs().RemoveGrid(records[c.removed]);
        EXPECT_EQ(Texts(), c.texts);
        EXPECT_EQ(Send(TCM_GETCURSEL), c.selection);
    }
    // A record that is not stored changes nothing.
    Tabs().RemoveGrid(records[2]);
    EXPECT_EQ(Texts(), std::vector<std::wstring>{L"CT 1"});
    EXPECT_EQ(Tabs().m_seriesGrids.size(), 1u);
}

TEST_F(TabRecords, UpdateAddsAnUnknownRecordAndRefreshesASeriesLabel)
{
    const studytest::SeriesPtr series = Series(1);
    Tabs().UpdateGrid(SeriesRecord(series));
    Tabs().UpdateGrid(SeriesRecord(series));
    EXPECT_EQ(Texts(), std::vector<std::wstring>{L"CT 1"});
    const int key = Tabs().m_items[0].param;
    series->SetSeriesNumber(7);
    Tabs().UpdateGrid(SeriesRecord(series));
    EXPECT_EQ(Texts(), std::vector<std::wstring>{L"CT 7"});
    EXPECT_EQ(Params(), std::vector<int>{key});
    EXPECT_EQ(Tabs().m_seriesGrids.size(), 1u);

    const RecordPtr keyObjects = KeyObjectRecord(20240101);
    Tabs().UpdateGrid(keyObjects);
    Tabs().UpdateGrid(keyObjects);
    EXPECT_EQ(Tabs().m_keyObjectGrids.size(), 1u);
    EXPECT_EQ(Send(TCM_GETITEMCOUNT), 2);
}

TEST_F(TabRecords, RemoveAllForgetsEveryTabAndRecord)
{
    Tabs().AddGrid(SeriesRecord(Series(1)));
    Tabs().AddGrid(KeyObjectRecord(20240101));
    Tabs().AddGrid(WaveformsRecord());
    Tabs().RemoveAll();
    EXPECT_EQ(Send(TCM_GETITEMCOUNT), 0);
    EXPECT_EQ(Send(TCM_GETCURSEL), -1);
    EXPECT_TRUE(Tabs().m_seriesGrids.empty());
    EXPECT_TRUE(Tabs().m_keyObjectGrids.empty());
    // Keys go on from where they were, so that no key is ever handed out twice.
    EXPECT_EQ(Tabs().AddGrid(SeriesRecord(Series(2))), 0);
    EXPECT_EQ(Params(), std::vector<int>{4});
    // Signature records are forgotten too.
    Tabs().AddGrid(SeriesRecord(Series(3), 2));
    Tabs().RemoveAll();
    EXPECT_TRUE(Tabs().m_failedSignatureGrids.empty());
    EXPECT_EQ(Tabs().AddGrid(SeriesRecord(Series(4))), 0);
}

TEST_F(TabRecords, SelectGridTabFindsTheTabOfTheGridsRecordAndTellsNobody)
{
    const RecordPtr first = SeriesRecord(Series(1));
    const RecordPtr second = SeriesRecord(Series(2));
    const RecordPtr keyObjects = KeyObjectRecord(20240101);
    Tabs().AddGrid(first);
    Tabs().AddGrid(second);
    Tabs().AddGrid(keyObjects);
    const auto grid = [&](const RecordPtr& record) {
        return CThumbGrid::CreateThumbGrid(block.get(), record, CThumbGrid::kImageModeAll);
    };
    const auto secondGrid = grid(second);
    const auto keyObjectGrid = grid(KeyObjectRecord(20240202));
    const auto strangerGrid = grid(SeriesRecord(Series(3)));
    ASSERT_NE(secondGrid, nullptr);
    palette.notes.clear();

    Tabs().SelectGridTab(secondGrid);
    EXPECT_EQ(Tabs().GetCurrentGrid(), second);
    // Any key-object grid's tab is the one key-object tab.
    Tabs().SelectGridTab(keyObjectGrid);
    EXPECT_EQ(Tabs().GetCurrentKind(), std::make_pair(6, -1));
    const int selection = static_cast<int>(Send(TCM_GETCURSEL));
    Tabs().SelectGridTab(strangerGrid);
    Tabs().SelectGridTab(nullptr);
    EXPECT_EQ(Send(TCM_GETCURSEL), selection);
    EXPECT_TRUE(palette.notes.empty());
    for (const auto& made : {secondGrid, keyObjectGrid, strangerGrid})
        made->Close();
}

// Without a window the strip keeps its records but has no tabs, and removal does nothing.
TEST(TabRecordsWithoutWindow, RecordsAreKeptAndNoTabIsClaimed)
{
    CThumbnailsTabCtrl tabs(nullptr);
    RecordPtr record(new CThumbGridInfo(nullptr, CThumbGridInfo::kWaveformsGrid, -1));
    EXPECT_EQ(tabs.AddGrid(record), -1);
    EXPECT_EQ(tabs.m_seriesGrids.size(), 1u);
    tabs.RemoveGrid(record);
    EXPECT_EQ(tabs.m_seriesGrids.size(), 1u);
    EXPECT_TRUE(tabs.m_items.empty());
    EXPECT_EQ(tabs.GetCurrentKind(), std::make_pair(0, -1));
}

// "ThumbnailsKOTabFirst" is read once per run, so each value is tried in a process of its own
// that stores it before anything reads it; the exit code has a bit per wrong answer.
class KeyObjectTabPlace : public TabStripScene, public ::testing::WithParamInterface<bool> {
protected:
    int PlaceFaults(bool first)
    {
        const workspacetest::ProfileSettingScope setting(L"ThumbnailsKOTabFirst", first);
        int faults = 0;
        const auto expect = [&](bool good, int bit) { faults |= good ? 0 : bit; };
        // Two series tabs, then the key-object tab, then series before and after those.
        expect(Tabs().AddGrid(SeriesRecord(Series(2))) == 0, 1);
        expect(Tabs().AddGrid(SeriesRecord(Series(4))) == 1, 2);
        expect(Tabs().AddGrid(KeyObjectRecord(20240101)) == (first ? 0 : 2), 4);
        const int one = Tabs().AddGrid(SeriesRecord(Series(1)));
        const int five = Tabs().AddGrid(SeriesRecord(Series(5)));
        expect(one == (first ? 1 : 0), 8);
        expect(five == (first ? 4 : 3), 16);
        const std::vector<std::wstring> expected =
            first ? std::vector<std::wstring>{L"KOS", L"CT 1", L"CT 2", L"CT 4", L"CT 5"}
                  : std::vector<std::wstring>{L"CT 1", L"CT 2", L"CT 4", L"CT 5", L"KOS"};
        expect(Texts() == expected, 32);
        return faults;
    }
};

TEST_P(KeyObjectTabPlace, FirstOrAfterTheSeriesThatExist)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(PlaceFaults(GetParam())), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(On, KeyObjectTabPlace, ::testing::Values(true));
INSTANTIATE_TEST_SUITE_P(Off, KeyObjectTabPlace, ::testing::Values(false));

}
}
