/*
 * Drives a multi-line edit control through its wrapper on a real child window, with one test that
 * carries text and selection from step to step. Each expected value therefore depends on the edits
 * before it, so moving a step changes the later numbers.
 */
#include "platform/mfc/controls/CEdit.h"
#include "platform/window/ClipboardFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/platform/mfc/ParentWindowTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr UINT kEditId = 0x621;

class CEditObject : public mfctest::ParentWindowTest {
protected:
    static std::wstring TextOf(const CEdit& edit)
    {
        wchar_t buffer[128] = {};
        GetWindowTextW(edit.GetSafeHwnd(), buffer, 128);
        return buffer;
    }
};

TEST_F(CEditObject, MembersSelectReplaceUndoAndReachTheClipboard)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_CHILD | ES_MULTILINE | ES_WANTRETURN, RECT{10, 10, 200, 100}, &parent,
                            kEditId));
    SetWindowTextW(edit.GetSafeHwnd(), L"first\r\nsecond");
    edit.SetSel(0, 5);
    int start = -1;
    int end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
    EXPECT_EQ(edit.GetSel(), static_cast<DWORD>(MAKELONG(0, 5)));
    edit.Copy();
    edit.ReplaceSel(L"1st", TRUE);
    EXPECT_EQ(TextOf(edit), L"1st\r\nsecond");
    EXPECT_EQ(edit.GetLineCount(), 2);
    EXPECT_EQ(edit.LineIndex(1), 5);
    EXPECT_EQ(edit.LineFromChar(6), 1);
    EXPECT_EQ(edit.LineLength(5), 6);
    EXPECT_TRUE(edit.CanUndo());
    EXPECT_TRUE(edit.Undo());
    EXPECT_EQ(TextOf(edit), L"first\r\nsecond");

    // A start of -1 drops the selection; 0 to -1 then selects the whole text for Cut.
    edit.SetSel(-1, 0);
    edit.SetSel(0, -1);
    edit.Cut();
    EXPECT_EQ(TextOf(edit), L"");
    edit.Paste();
    EXPECT_EQ(TextOf(edit), L"first\r\nsecond");
    edit.SetSel(0, 5);
    edit.Clear();
    EXPECT_EQ(TextOf(edit), L"\r\nsecond");

    edit.LimitText(8);
    EXPECT_EQ(edit.GetLimitText(), 8u);
    // Zero restores the control's large default limit instead of forbidding input.
    edit.SetLimitText(0);
    EXPECT_GT(edit.GetLimitText(), 30000u);
    edit.SetMargins(3, 5);
    EXPECT_EQ(edit.GetMargins(), static_cast<DWORD>(MAKELONG(3, 5)));
    // Index 2 is the "s" after "\r\n".
    const POINT second = edit.PosFromChar(2);
    EXPECT_EQ(LOWORD(static_cast<DWORD>(edit.CharFromPos(POINT{second.x, second.y + 1}))), 2);
    EXPECT_TRUE(edit.SetReadOnly(TRUE));
    EXPECT_NE(edit.GetStyle() & ES_READONLY, 0u);
}

}
