/*
 * Drives one rich edit field, created as a child of a popup parent, through its wrapper's members
 * and through raw messages sent to the same handle. Two stream callbacks carry text in and out of
 * std::string objects, so the round trip can be compared byte for byte. The test is one long
 * sequence: the selection, undo and limit steps build on the text the stream left behind, so their
 * order matters.
 */
#include "platform/mfc/controls/CRichEditCtrl.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr UINT kFieldId = 0x622;

// Copies the smaller of size and the bytes left, then erases them from the front so the next call
// continues there. Once the string is empty it reports 0 bytes, which ends the stream.
DWORD TakeText(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* done)
{
    auto& bytes = *reinterpret_cast<std::string*>(cookie);
    const auto count = static_cast<LONG>(std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(size)));
    std::copy_n(bytes.begin(), count, buffer);
    bytes.erase(0, static_cast<std::size_t>(count));
    *done = count;
    return 0;
}

DWORD GiveText(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* done)
{
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(size));
    *done = size;
    return 0;
}

class CRichEditCtrlObject : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(field.Create(WS_VISIBLE | WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL, RECT{10, 10, 250, 150}, &parent,
                                 kFieldId));
    }
    CWnd parent;
    CRichEditCtrl field;
};

TEST_F(CRichEditCtrlObject, MembersReachTheField)
{
    EXPECT_EQ(field.SetEventMask(ENM_CHANGE | ENM_REQUESTRESIZE), ENM_NONE);
    EXPECT_EQ(field.GetEventMask(), ENM_CHANGE | ENM_REQUESTRESIZE);

    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR | CFM_SIZE;
    format.crTextColor = RGB(0, 128, 0);
    format.yHeight = 180;
    EXPECT_TRUE(field.SetDefaultCharFormat(format));
    CHARFORMATW read{};
    EXPECT_NE(field.GetDefaultCharFormat(read) & CFM_COLOR, 0u);
    EXPECT_EQ(read.crTextColor, RGB(0, 128, 0));
    EXPECT_EQ(read.yHeight, 180);

    // "ab\r\ncd" in UTF-16 through the stream, and back.
    std::string in("a\0b\0\r\0\n\0c\0d\0", 12);
    // TakeText empties its source string, so a copy is kept for the comparison after StreamOut.
    const std::string sent = in;
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&in), 0, &TakeText};
    // 12 bytes at two per character make 6, with \r and \n counted separately; index 5 is
    // therefore the d on the second line.
    EXPECT_EQ(field.StreamIn(SF_TEXT | SF_UNICODE, stream), 6);
    EXPECT_EQ(field.GetLineCount(), 2);
    EXPECT_EQ(field.LineFromChar(5), 1);
    std::string out;
    EDITSTREAM back{reinterpret_cast<DWORD_PTR>(&out), 0, &GiveText};
    EXPECT_EQ(field.StreamOut(SF_TEXT | SF_UNICODE, back), 6);
    EXPECT_EQ(out, sent);

    field.SetSel(0, -1);
    long start = -1;
    long end = -1;
    field.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 6);
    const POINT second = field.PosFromChar(4);
    EXPECT_EQ(field.CharFromPos(second), 4);

    field.SetSel(6, 6);
    // The TRUE makes the replacement undoable, which the following Undo (back to 6) and Redo (7
    // again) depend on.
    SendMessageW(field.GetSafeHwnd(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"!"));
    EXPECT_TRUE(field.CanUndo());
    EXPECT_TRUE(field.Undo());
    EXPECT_EQ(SendMessageW(field.GetSafeHwnd(), WM_GETTEXTLENGTH, 0, 0), 6);
    EXPECT_TRUE(field.Redo());
    EXPECT_EQ(SendMessageW(field.GetSafeHwnd(), WM_GETTEXTLENGTH, 0, 0), 7);
    field.LimitText(3);
    EXPECT_EQ(SendMessageW(field.GetSafeHwnd(), EM_GETLIMITTEXT, 0, 0), 3);

    const RECT rect{3, 0, 200, 100};
    field.SetRect(&rect);
    RECT readRect{};
    field.GetRect(&readRect);
    EXPECT_EQ(readRect.left, 3);
    EXPECT_EQ(readRect.right, 200);
    EXPECT_TRUE(field.SetReadOnly());
    EXPECT_NE(GetWindowLongPtrW(field.GetSafeHwnd(), GWL_STYLE) & ES_READONLY, 0);
}

}
