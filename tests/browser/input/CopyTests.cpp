// Ctrl+C and Ctrl+Insert copy the selected rows as tab-separated text: a line of the shown
// titles, each followed by a tab, then one line per selected row with its cells in the header's
// order, a line feed after every row but the list's last. The studies are the Doe studies of a
// local store of pydicom's dicomdirtests files.
#include "tests/browser/input/InputScene.h"

#include "platform/window/ClipboardFunctions.h"
#include "tests/browser/DoeStudiesStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <cwchar>
#include <iterator>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using namespace inputtest;

// A Julian day number as a calendar day, for wcsftime.
std::tm CalendarDay(int julianDay)
{
    int l = julianDay + 68569;
    const int n = 4 * l / 146097;
    l -= (146097 * n + 3) / 4;
    const int i = 4000 * (l + 1) / 1461001;
    l -= 1461 * i / 4 - 31;
    const int j = 80 * l / 2447;
    std::tm day{};
    day.tm_mday = l - 2447 * j / 80;
    l = j / 11;
    day.tm_mon = j + 2 - 12 * l - 1;
    day.tm_year = 100 * (n - 49) + i + l - 1900;
    return day;
}

std::wstring Formatted(const std::tm& moment, const wchar_t* pattern)
{
    wchar_t text[64] = {};
    const std::size_t length = std::wcsftime(text, std::size(text), pattern, &moment);
    return std::wstring(text, length);
}

// The Doe values are plain ASCII.
std::wstring Widened(const std::string& value)
{
    return std::wstring(value.begin(), value.end());
}

// A column of the fixture's layout: its title and its cell worked out here from the record.
struct CopiedColumn {
    int kind;
    const wchar_t* title;
    std::wstring (*cell)(const STUDY&);
};

// The fixture's layout in the header's order: description, patient name, study date, patient ID
// and study time after the state column, none in the order of its kind.
const CopiedColumn kShownColumns[] = {
    {browser::kDescriptionColumn, L"Description", [](const STUDY& r) { return Widened(r.studyDescription); }},
    {browser::kPatientNameColumn, L"Patient Name", [](const STUDY& r) { return Widened(r.patientName); }},
    {browser::kStudyDateColumn, L"Study Date",
     [](const STUDY& r) { return r.studyDate < 0 ? std::wstring() : Formatted(CalendarDay(r.studyDate), L"%x"); }},
    {browser::kPatientIdColumn, L"Patient ID", [](const STUDY& r) { return Widened(r.patientID); }},
    {browser::kStudyTimeColumn, L"Study Time",
     [](const STUDY& r) {
         if (r.studyTime < 0)
             return std::wstring();
         std::tm moment{};
         const int seconds = r.studyTime / 10000;
         moment.tm_hour = seconds / 3600;
         moment.tm_min = seconds / 60 % 60;
         moment.tm_sec = seconds % 60;
         return Formatted(moment, L"%H:%M:%S");
     }},
};

// The rows, newest first: 0 Doe^Peter MR "Carotids", 1 "Brain-MRA", 2 "Brain" (2003-05-05), 3 his
// CT and 4 Doe^Archibald's CR (2001-01-01), 5 Doe^Archibald's CT (1995-09-03).
class CopiedRows : public InputScene {
protected:
    void SetUp() override
    {
        InputScene::SetUp();
        ASSERT_NO_FATAL_FAILURE(m_doe.Open(owner.services));
        m_doe.Studies()->SetSortFunction(&browsertest::NewerFirst);
        ShowStudies(m_doe.Studies(), m_doe.Source());
        ASSERT_EQ(list->m_rows.size(), 6u);
        ASSERT_EQ(Record(0).studyDescription, "Carotids");
        const std::tm day = CalendarDay(Record(0).studyDate);
        ASSERT_EQ(std::make_tuple(day.tm_year, day.tm_mon, day.tm_mday), std::make_tuple(103, 4, 5)) << "2003-05-05";

        std::vector<std::int32_t> positions(static_cast<std::size_t>(list->m_columnCount));
        std::vector<std::int32_t> widths;
        for (int kind = 0, next = static_cast<int>(std::size(kShownColumns)) + 1; kind < list->m_columnCount; ++kind) {
            int shownAt = kind == 0 ? 0 : -1;
            for (std::size_t column = 0; column < std::size(kShownColumns); ++column)
                if (kShownColumns[column].kind == kind)
                    shownAt = static_cast<int>(column) + 1;
            positions[static_cast<std::size_t>(kind)] = shownAt >= 0 ? shownAt : next++;
            widths.push_back(shownAt >= 0 ? 60 : 0);
            widths.push_back(60);
        }
        list->SetupColumns(positions.data(), widths.data(), true);
        FocusList();
    }

    STUDY Record(int row) const
    {
        STUDY record;
        list->m_rows[static_cast<std::size_t>(row)].study->Read([&record](const STUDY& shown) { record = shown; });
        return record;
    }

    void Select(const std::vector<int>& rows) const
    {
        list->ClearSelection();
        for (const int row : rows)
            SelectRow(row);
        qvtest::PumpDialogInput();
    }
    static std::wstring Clipboard() { return platform::TakeClipboardText(nullptr).value_or(L"<none>"); }

    // The text worked out from the studies' records: the titles of the layout's columns but
    // `leftOut`, each followed by a tab, then the rows' cells, a line feed after every row but
    // the list's last.
    std::wstring ExpectedText(const std::vector<int>& rows, int leftOut = -1) const
    {
        std::wstring text;
        for (const CopiedColumn& column : kShownColumns)
            if (column.kind != leftOut)
                text += std::wstring(column.title) + L"\t";
        text += L"\n";
        for (const int row : rows) {
            const STUDY record = Record(row);
            bool first = true;
            for (const CopiedColumn& column : kShownColumns) {
                if (column.kind == leftOut)
                    continue;
                text += (first ? L"" : L"\t") + column.cell(record);
                first = false;
            }
            if (static_cast<std::size_t>(row) + 1 != list->m_rows.size())
                text += L"\n";
        }
        return text;
    }

    // The key's WM_KEYDOWN offered to the list as the message loop offers it, with Ctrl held.
    BOOL OfferWithControl(UINT key)
    {
        m_time += kApart;
        qvtest::DeliverKey(platform::InputKind::KeyDown, VK_CONTROL, L"", m_time);
        MSG message{ListWindow(), WM_KEYDOWN, key, 1, m_time, {}};
        const BOOL handled = list->PreTranslateMessage(&message);
        qvtest::DeliverKey(platform::InputKind::KeyUp, VK_CONTROL, L"", m_time);
        return handled;
    }

    DoeStudiesStore m_doe;
};

TEST_F(CopiedRows, CtrlCAndCtrlInsertCopyTheSelectedRowsInTheHeadersOrder)
{
    Select({1, 3});
    const std::wstring expected = ExpectedText({1, 3});
    ASSERT_NE(expected.find(L"Brain-MRA\tDoe^Peter\t"), std::wstring::npos);
    for (const UINT key : {static_cast<UINT>('C'), static_cast<UINT>(VK_INSERT)}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(platform::PutClipboardText(nullptr, L"before"));
        PressWithControl(key);
        EXPECT_EQ(Clipboard(), expected);
    }
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 3})) << "copying chooses nothing";
    EXPECT_TRUE(list->m_typedText.empty()) << "no character of the key reached the type-ahead";
}

TEST_F(CopiedRows, TheTitlesGoByPositionAndTheCellsByTheHeadersOrder)
{
    // Shown: the state column, then description, patient name and patient ID, in that order.
    std::vector<std::int32_t> positions(13);
    std::vector<std::int32_t> widths;
    const int shown[] = {0, 3, 2, -1, -1, -1, -1, -1, -1, 1, -1, -1, -1};
    for (int kind = 0, next = 4; kind < 13; ++kind) {
        positions[static_cast<std::size_t>(kind)] = shown[kind] >= 0 ? shown[kind] : next++;
        widths.push_back(shown[kind] >= 0 ? 60 : 0);
        widths.push_back(60);
    }
    list->SetupColumns(positions.data(), widths.data(), true);
    Select({0, 5});
    PressWithControl('C');
    EXPECT_EQ(Clipboard(), L"Description\tPatient Name\tPatient ID\t\n"
                           L"Carotids\tDoe^Peter\t98890234\n"
                           L"CT, HEAD/BRAIN WO CONTRAST\tDoe^Archibald\t77654033");
}

TEST_F(CopiedRows, OnlyTheListsLastRowEndsWithoutALineFeed)
{
    struct Case {
        std::vector<int> rows;
        bool lineFeedAtTheEnd;
    };
    const Case cases[] = {
        {{5}, false},
        {{4}, true},
        {{0, 5}, false},
        {{2, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.rows));
        Select(c.rows);
        PressWithControl('C');
        const std::wstring text = Clipboard();
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back() == L'\n', c.lineFeedAtTheEnd);
        EXPECT_EQ(text, ExpectedText(c.rows));
        // The title line ends with a tab before its line feed; no cell line ends with one.
        const std::size_t firstLine = text.find(L'\n');
        ASSERT_NE(firstLine, std::wstring::npos);
        EXPECT_EQ(text[firstLine - 1], L'\t');
        EXPECT_EQ(text.find(L"\t\n", firstLine + 1), std::wstring::npos);
    }
}

TEST_F(CopiedRows, AColumnTheHidingMaskTookOutIsLeftOutOfTitlesAndCells)
{
    list->m_columns[browser::kDescriptionColumn].hidingMask = 4;
    list->SetHiddenColumnMask(4);
    ASSERT_TRUE(list->m_columns[browser::kDescriptionColumn].visible) << "its record still counts as shown";
    Select({0});
    PressWithControl('C');
    const std::wstring text = Clipboard();
    EXPECT_EQ(text.find(L"Description"), std::wstring::npos);
    EXPECT_EQ(text.find(L"Carotids"), std::wstring::npos);
    EXPECT_EQ(text, ExpectedText({0}, browser::kDescriptionColumn));
}

TEST_F(CopiedRows, TheKeyGoesOnWhenNothingCanBeCopied)
{
    ASSERT_TRUE(platform::PutClipboardText(nullptr, L"kept"));
    // Nothing selected.
    Select({});
    EXPECT_FALSE(OfferWithControl('C'));

    // Without Ctrl.
    Select({2});
    MSG plain{ListWindow(), WM_KEYDOWN, 'C', 1, m_time, {}};
    EXPECT_FALSE(list->PreTranslateMessage(&plain));

    // The clipboard held open by another window, made on a thread of its own, until this one
    // has tried.
    std::promise<bool> opened;
    std::promise<void> tried;
    std::future<bool> openedFuture = opened.get_future();
    std::future<void> triedFuture = tried.get_future();
    {
        std::jthread holder([&opened, &triedFuture] {
            const HWND window =
                ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
            const bool open = window != nullptr && OpenClipboard(window) != FALSE;
            opened.set_value(open);
            // Bounded: a test that fails before it has tried lets the window go all the same.
            triedFuture.wait_for(std::chrono::seconds(10));
            if (open)
                CloseClipboard();
            if (window != nullptr)
                ::DestroyWindow(window);
        });
        ASSERT_EQ(openedFuture.wait_for(std::chrono::seconds(10)), std::future_status::ready)
            << "the holder thread never opened the clipboard";
        ASSERT_TRUE(openedFuture.get());
        EXPECT_FALSE(OfferWithControl('C'));
        EXPECT_FALSE(OfferWithControl(VK_INSERT));
        tried.set_value();
    }

    // A header with more items than there are column records: every column shown, then one more.
    list->SetupColumns(nullptr, nullptr, false);
    ASSERT_EQ(list->GetColumnCount(), list->m_columnCount);
    list->InsertColumn(list->GetColumnCount(), L"extra", LVCFMT_LEFT, 40);
    EXPECT_FALSE(OfferWithControl('C'));

    EXPECT_EQ(Clipboard(), L"kept");
}

// Hand-made studies whose description holds a tab and a line feed, as a DICOM value may.
using CopiedValues = InputScene;

TEST_F(CopiedValues, TabsAndLineFeedsInsideACellAreCopiedAsTheyAre)
{
    STUDY record = NamedRecord("7.1", "Doe^Peter");
    record.studyDescription = "two\tparts\nand a line";
    m_shown = MakeStudiesList({record, NamedRecord("7.2", "Doe^Archibald")});
    ShowStudies(m_shown, m_source);
    // Only the description and the patient name are shown.
    for (int kind = 1; kind < list->m_columnCount; ++kind)
        if (kind != browser::kDescriptionColumn && kind != browser::kPatientNameColumn)
            list->ToggleColumn(kind);
    FocusList();
    SelectRow(0);
    PressWithControl('C');
    EXPECT_EQ(platform::TakeClipboardText(nullptr).value_or(L"<none>"),
              L"Patient Name\tDescription\t\nDoe^Peter\ttwo\tparts\nand a line\n");
}

}
