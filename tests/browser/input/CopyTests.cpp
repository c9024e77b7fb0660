// Ctrl+C and Ctrl+Insert copy the selected rows as tab-separated text: a line of the shown
// titles, each followed by a tab, then one line per selected row with its cells in the header's
// order, a line feed after every row but the list's last. The studies are the Doe studies of a
// local store of pydicom's dicomdirtests files.
#include "tests/browser/input/InputScene.h"

#include "app/core/LanguagePacks.h"
#include "platform/controls/HeaderMessages.h"
#include "platform/window/ClipboardFunctions.h"
#include "tests/browser/DoeStudiesStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace inputtest;

// Newest first, as a "goes before" function written here from the dates and times.
bool NewerFirst(const STUDY& x, const STUDY& y)
{
    if (x.studyDate != y.studyDate)
        return x.studyDate > y.studyDate;
    if (x.studyTime != y.studyTime)
        return x.studyTime > y.studyTime;
    return x.studyInstanceUID < y.studyInstanceUID;
}

// The rows, newest first: 0 Doe^Peter MR "Carotids", 1 "Brain-MRA", 2 "Brain" (2003-05-05), 3 his
// CT and 4 Doe^Archibald's CR (2001-01-01), 5 Doe^Archibald's CT (1995-09-03).
class CopiedRows : public InputScene {
protected:
    void SetUp() override
    {
        InputScene::SetUp();
        ASSERT_NO_FATAL_FAILURE(m_doe.Open(owner.services));
        m_doe.Studies()->SetSortFunction(&NewerFirst);
        ShowStudies(m_doe.Studies(), m_doe.Source());
        ASSERT_EQ(list->m_rows.size(), 6u);
        ASSERT_EQ(list->GetCellText(0, browser::kDescriptionColumn), L"Carotids");
        FocusList();
    }

    void Select(const std::vector<int>& rows) const
    {
        list->ClearSelection();
        for (const int row : rows)
            SelectRow(row);
        qvtest::PumpDialogInput();
    }
    static std::wstring Clipboard() { return platform::TakeClipboardText(nullptr).value_or(L"<none>"); }

    // The text worked out from the header as it stands: its items in display order, each the
    // column of a kind whose title and cells are shown.
    std::wstring ExpectedText(const std::vector<int>& rows) const
    {
        const HWND header = list->GetHeaderCtrl()->GetSafeHwnd();
        const int count = static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
        std::vector<int> order(static_cast<std::size_t>(count));
        ::SendMessageW(header, HDM_GETORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order.data()));
        std::vector<int> kinds;
        for (const int item : order)
            if (item != 0)
                kinds.push_back(list->m_visibleToColumn[static_cast<std::size_t>(item)]);
        std::wstring text;
        for (const int kind : kinds)
            text +=
                LoadResourceStringPart(static_cast<UINT>(list->m_columns[static_cast<std::size_t>(kind)].title), -1) +
                L"\t";
        text += L"\n";
        for (const int row : rows) {
            for (std::size_t cell = 0; cell < kinds.size(); ++cell)
                text += (cell == 0 ? L"" : L"\t") + list->GetCellText(row, kinds[cell]);
            if (row != 5)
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
    ASSERT_NE(expected.find(L"Brain-MRA"), std::wstring::npos);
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
    EXPECT_EQ(text, ExpectedText({0}));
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

    // The clipboard held open by another thread's window until this one has tried.
    std::promise<void> opened;
    std::promise<void> tried;
    std::thread holder([&] {
        const BOOL open = OpenClipboard(nullptr);
        opened.set_value();
        tried.get_future().wait();
        if (open != FALSE)
            CloseClipboard();
    });
    opened.get_future().wait();
    EXPECT_FALSE(OfferWithControl('C'));
    EXPECT_FALSE(OfferWithControl(VK_INSERT));
    tried.set_value();
    holder.join();

    // A header with an item that no column record knows.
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
