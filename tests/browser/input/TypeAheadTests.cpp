// Type-ahead on the patient name: typed letters extend a prefix that is looked for from the
// focused row on, in any case; the type-ahead timer forgets it; Backspace shortens it; rows
// without a study never match.
#include "tests/browser/input/InputScene.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <vector>

namespace {

using namespace inputtest;

// Rows: 0 Olsen, 1 Doe^Archibald (expanded over rows 2 and 3), 4 Dixon, 5 Doe^Peter, 6 dorn.
class TypeAhead : public InputScene {
protected:
    void SetUp() override
    {
        InputScene::SetUp();
        ASSERT_NO_FATAL_FAILURE(
            ShowRows({{"Olsen^Bo"}, {"Doe^Archibald", true, 2}, {"Dixon^Uma"}, {"Doe^Peter"}, {"dorn^ida"}}));
        ASSERT_EQ(list->m_rows.size(), 7u);
        FocusList();
    }
    void Type(wchar_t character)
    {
        const wchar_t text[2] = {character, 0};
        Press(static_cast<UINT>(std::towupper(character)), text);
    }
    void SendTimer(UINT_PTR id) const
    {
        ::SendMessageW(ListWindow(), WM_TIMER, id, 0);
        qvtest::PumpDialogInput();
    }
};

TEST_F(TypeAhead, LettersTypedQuicklyExtendThePrefixLookedForFromTheFocusedRowOn)
{
    Choose(4);
    struct Step {
        wchar_t typed;
        int row;
        const char* why;
    };
    const Step steps[] = {
        {L'd', 4, "the focused row itself is looked at first"},
        {L'o', 5, "\"do\": not Doe^Archibald above, but the next from Dixon on"},
        {L'r', 6, "\"dor\" in another case"},
    };
    std::wstring typed;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.why);
        Type(step.typed);
        typed += step.typed;
        EXPECT_EQ(list->m_typedText, typed);
        EXPECT_EQ(SelectedRows(), std::vector<int>{step.row});
        EXPECT_EQ(FocusedRow(), step.row);
        EXPECT_EQ(list->m_typeAheadTimer, CStudiesListCtrl::kTypeAheadTimerId);
    }
}

TEST_F(TypeAhead, OnlyTheTypeAheadTimerForgetsTheTypedText)
{
    Choose(4);
    Type(L'd');
    Type(L'o');
    ASSERT_EQ(SelectedRows(), std::vector<int>{5});

    SendTimer(2);
    EXPECT_EQ(list->m_typedText, L"do") << "another timer of the list";
    EXPECT_EQ(list->m_typeAheadTimer, CStudiesListCtrl::kTypeAheadTimerId);

    SendTimer(CStudiesListCtrl::kTypeAheadTimerId);
    EXPECT_EQ(list->m_typedText, L"");
    EXPECT_EQ(list->m_typeAheadTimer, 0u);

    // A new prefix, looked for from Doe^Peter on round to the top.
    Type(L'o');
    EXPECT_EQ(list->m_typedText, L"o");
    EXPECT_EQ(SelectedRows(), std::vector<int>{0});
}

TEST_F(TypeAhead, BackspaceShortensTheTextAndTheSearchRunsAgain)
{
    struct Case {
        const char* what;
        std::vector<int> selected; // before typing; the last one has the focus
        std::wstring typed;        // sent as characters; 8 is Backspace
        std::wstring text;
        std::vector<int> found;
    };
    const Case cases[] = {
        {"Backspace with nothing typed searches with the empty text from the focused row", {0, 5}, L"\b", L"", {5}},
        {"a prefix that matches nothing selects nothing", {4}, L"z", L"z", {}},
        {"Backspace after a failed letter: nothing was selected, so from row 0", {4}, L"dx\b", L"d", {1}},
        {"a control character is taken as it comes", {4}, L"d\x1b", L"d\x1b", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SendTimer(CStudiesListCtrl::kTypeAheadTimerId);
        list->ClearSelection();
        for (const int row : c.selected)
            Choose(row);
        for (const wchar_t character : c.typed) {
            // Characters arrive as the page lets them through; Escape and Backspace come as such.
            ::SendMessageW(ListWindow(), WM_CHAR, character, 0);
            qvtest::PumpDialogInput();
        }
        EXPECT_EQ(list->m_typedText, c.text);
        EXPECT_EQ(SelectedRows(), c.found);
    }
}

TEST_F(TypeAhead, TheListsWindowTakesTheTypedTextItsTimerAndItsRowsWithIt)
{
    Type(L'd');
    ASSERT_EQ(list->m_typeAheadTimer, CStudiesListCtrl::kTypeAheadTimerId);
    const HWND lines = Lines(1).GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(lines));

    page.DestroyWindow();
    EXPECT_EQ(list->m_typeAheadTimer, 0u);
    EXPECT_TRUE(list->m_typedText.empty());
    EXPECT_TRUE(list->m_rows.empty());
    EXPECT_FALSE(::IsWindow(lines));
    qvtest::DrainQueue();
}

using TypeAheadOverOneRow = InputScene;

TEST_F(TypeAheadOverOneRow, FindsItsRowWithNothingSelectedOrFocused)
{
    ASSERT_NO_FATAL_FAILURE(ShowRows({{"Doe^Peter"}}));
    FocusList();
    ASSERT_EQ(FocusedRow(), -1);
    Press('D', L"d");
    EXPECT_EQ(SelectedRows(), std::vector<int>{0});
    EXPECT_EQ(FocusedRow(), 0);
}

}
