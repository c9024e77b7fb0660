// The cell editor over a plain report list in a plain dialog: what it shows when it opens, how
// it widens while the user types, how each way of leaving it ends the edit (and deletes it), and
// that the keys it keeps never reach the dialog's default and cancel buttons.
#include "ui/controls/CInPlaceEdit.h"

#include "platform/controls/EditMessages.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/Text.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "tests/TestProgramPaths.h"
#include "tests/ui/controls/ListDialogFixture.h"
#include "ui/controls/CListCtrlEx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <utility>

namespace inplaceedittest {
namespace {

// Tells when the editor deleted itself.
class WatchedEdit : public CInPlaceEdit {
public:
    WatchedEdit(int item, int column, std::wstring text, bool* deleted)
        : CInPlaceEdit(item, column, std::move(text)), m_deleted(deleted)
    {
    }
    ~WatchedEdit() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

std::wstring TextOf(HWND window)
{
    std::wstring text(1024, L'\0');
    text.resize(static_cast<std::size_t>(std::max(GetWindowTextW(window, text.data(), 1024), 0)));
    return text;
}

// `window`'s rectangle in its parent's client coordinates.
RECT PlaceOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

class InPlaceEdit : public listdialogtest::ListDialogTest {
protected:
    void TearDown() override
    {
        ListDialogTest::TearDown();
        EXPECT_TRUE(m_deleted) << "the editor outlived its window";
    }

    // Opens an editor over the cell as the skinned list does: the cell's bounds, cut at the
    // list's client area, a child of the list with id 1.
    HWND Open(CListCtrl& list, int item, int column)
    {
        RECT cell{};
        EXPECT_TRUE(list.GetSubItemRect(item, column, LVIR_BOUNDS, cell));
        RECT client{};
        ::GetClientRect(list.GetSafeHwnd(), &client);
        cell.right = std::min(cell.right, client.right);
        auto* edit = new WatchedEdit(item, column, list.GetItemText(item, column), &m_deleted);
        m_deleted = false;
        EXPECT_TRUE(edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, cell, &list, 1));
        m_edit = edit->GetSafeHwnd();
        return m_edit;
    }
    HWND Open(int item, int column) { return Open(m_list, item, column); }

    static void Type(const std::wstring& text)
    {
        for (const wchar_t character : text) {
            const wchar_t characters[2] = {character, 0};
            qvtest::PressKey(static_cast<UINT>(std::towupper(character)), characters);
        }
    }
    // The width of `text` in the list's font.
    int TextWidth(const std::wstring& text) const
    {
        const HDC dc = GetDC(m_list.GetSafeHwnd());
        const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(m_list.SendMessage(WM_GETFONT)));
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, previous);
        ReleaseDC(m_list.GetSafeHwnd(), dc);
        return size.cx;
    }

    HWND m_edit = nullptr;
    bool m_deleted = true;
};

}

TEST_F(InPlaceEdit, OpensOverItsCellWithTheCellsTextSelectedInTheListsFont)
{
    const platform::GdiHandle<HFONT> font(CreateFontW(-15, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial"));
    m_list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    const HWND edit = Open(1, 1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(TextOf(edit), L"two");
    const auto selection = static_cast<DWORD>(SendMessageW(edit, EM_GETSEL, 0, 0));
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), 3) << "the whole text selected";
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)), font.Get());
    EXPECT_EQ(GetParent(edit), m_list.GetSafeHwnd());
    DestroyWindow(edit);
    EXPECT_TRUE(m_deleted);
    EXPECT_TRUE(m_dialog.endedEdits.empty()) << "a destroyed editor reports nothing";
}

TEST_F(InPlaceEdit, TypingWidensItUpToTheListsClientAreaAndNeverNarrows)
{
    const HWND edit = Open(0, 1);
    ASSERT_NE(edit, nullptr);
    const RECT start = PlaceOf(edit);
    RECT client{};
    GetClientRect(m_list.GetSafeHwnd(), &client);
    ASSERT_EQ(start.right - start.left, listdialogtest::kColumnWidth);
    ASSERT_GT(client.right - start.right, 60) << "room to widen into";

    std::wstring text;
    int width = start.right - start.left;
    bool sawFit = false;
    bool sawEdge = false;
    for (int typed = 0; typed < 60; ++typed) {
        const wchar_t next = typed < 2 ? L'a' : L'w';
        Type(std::wstring(1, next));
        text += next;
        ASSERT_EQ(TextOf(edit), text);
        // Wide enough for the text and 5 pixels, but only ever wider, and never past the list.
        const int needed = TextWidth(text) + 5;
        if (needed > width) {
            width = std::min<int>(needed, client.right - start.left);
            sawFit = sawFit || width == needed;
            sawEdge = sawEdge || width < needed;
        }
        const RECT now = PlaceOf(edit);
        SCOPED_TRACE(typed);
        EXPECT_EQ(now.right - now.left, width);
        EXPECT_EQ(now.left, start.left);
        EXPECT_EQ(now.top, start.top);
        EXPECT_EQ(now.bottom, start.bottom);
    }
    EXPECT_TRUE(sawFit) << "the text never widened the editor";
    EXPECT_TRUE(sawEdge) << "the text never reached the list's edge";
    EXPECT_EQ(PlaceOf(edit).right, client.right);

    std::string error;
    EXPECT_TRUE(
        m_host->SaveWindowScreenshot(m_dialog.GetSafeHwnd(), qvtest::BesideThisProgram("InPlaceEditWide.png"), error))
        << error;
    // Shortened again: the editor keeps its width.
    for (int i = 0; i < 58; ++i)
        qvtest::PressKey(VK_BACK, L"\b");
    EXPECT_EQ(TextOf(edit), L"aa");
    EXPECT_EQ(PlaceOf(edit).right, client.right);
    DestroyWindow(edit);
}

TEST_F(InPlaceEdit, EachWayOutEndsTheEditAndOnlyEscapeLeavesTheCell)
{
    enum class Way { Enter, Escape, ClickElsewhere };
    struct Case {
        const char* name;
        Way way;
        bool reported;
        const wchar_t* cellAfter;
    };
    const Case cases[] = {
        {"Enter commits", Way::Enter, true, L"xy"},
        {"Esc cancels", Way::Escape, false, L"three"},
        {"a click on another control commits", Way::ClickElsewhere, true, L"xy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_list.SetItemText(2, 1, L"three");
        m_dialog.endedEdits.clear();
        const HWND edit = Open(2, 1);
        ASSERT_NE(edit, nullptr);
        Type(L"xy");
        ASSERT_EQ(TextOf(edit), L"xy");
        switch (c.way) {
        case Way::Enter:
            qvtest::PressKey(VK_RETURN, L"\r");
            break;
        case Way::Escape:
            qvtest::PressKey(VK_ESCAPE, L"\x1b");
            break;
        case Way::ClickElsewhere:
            qvtest::ClickWindow(OtherEdit());
            break;
        }
        EXPECT_FALSE(IsWindow(edit));
        EXPECT_TRUE(m_deleted);
        EXPECT_EQ(GetFocus(), c.way == Way::ClickElsewhere ? OtherEdit() : m_list.GetSafeHwnd());
        EXPECT_EQ(m_list.GetItemText(2, 1), c.cellAfter);
        EXPECT_EQ(m_dialog.okPresses, 0) << "the default button was pressed";
        EXPECT_EQ(m_dialog.cancelPresses, 0) << "the cancel button was pressed";
        ASSERT_EQ(m_dialog.endedEdits.size(), c.reported ? 1u : 0u);
        if (!c.reported)
            continue;
        const listdialogtest::EndedEdit& ended = m_dialog.endedEdits.front();
        EXPECT_EQ(ended.cellText, L"xy") << "the cell holds the text before the report arrives";
        EXPECT_EQ(ended.wParam, listdialogtest::kListId);
        EXPECT_EQ(ended.from, m_list.GetSafeHwnd());
        EXPECT_EQ(ended.fromId, listdialogtest::kListId);
        EXPECT_EQ(ended.mask, LVIF_TEXT);
        EXPECT_EQ(ended.item, 2);
        EXPECT_EQ(ended.subItem, 1);
        EXPECT_EQ(ended.text, L"xy");
        EXPECT_EQ(ended.length, 2);
    }
}

TEST_F(InPlaceEdit, KeepsItsOwnKeysFromTheDialogWhichOtherwiseTakesThem)
{
    // Without an editor, the dialog's keys work on the list: the fixture would see a press.
    qvtest::PressKey(VK_RETURN, L"\r");
    qvtest::PressKey(VK_ESCAPE, L"\x1b");
    ASSERT_EQ(m_dialog.okPresses, 1);
    ASSERT_EQ(m_dialog.cancelPresses, 1);

    struct Case {
        const char* name;
        UINT key;
        bool control;
        bool dialogSees;
    };
    const Case cases[] = {
        {"Delete", VK_DELETE, false, false},
        {"Ctrl+C", 'C', true, false},
        {"a plain letter key", 'Q', false, true},
    };
    const HWND edit = Open(0, 1);
    ASSERT_NE(edit, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dialog.keysSeen.clear();
        if (c.control)
            qvtest::DeliverKey(platform::InputKind::KeyDown, VK_CONTROL);
        qvtest::DeliverKey(platform::InputKind::KeyDown, c.key);
        qvtest::DeliverKey(platform::InputKind::KeyUp, c.key);
        if (c.control)
            qvtest::DeliverKey(platform::InputKind::KeyUp, VK_CONTROL);
        const bool seen =
            std::find(m_dialog.keysSeen.begin(), m_dialog.keysSeen.end(), c.key) != m_dialog.keysSeen.end();
        EXPECT_EQ(seen, c.dialogSees);
        EXPECT_EQ(GetFocus(), edit) << "the editor is still open";
    }
    // The Delete key reached the editor itself: it removed the selected text.
    EXPECT_EQ(TextOf(edit), L"");
    m_dialog.keysSeen.clear();
    qvtest::PressKey(VK_RETURN, L"\r");
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(m_dialog.okPresses, 1) << "Enter in the editor pressed the default button";
    EXPECT_EQ(m_dialog.cancelPresses, 1);
    EXPECT_EQ(std::count(m_dialog.keysSeen.begin(), m_dialog.keysSeen.end(), static_cast<WPARAM>(VK_RETURN)), 0);
}

TEST_F(InPlaceEdit, EndingClearsTheSkinnedListsSuppressEditFlag)
{
    CListCtrlEx list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, RECT{6, 170, 306, 260}, &m_dialog, 102));
    ASSERT_EQ(list.InsertColumn(0, L"Name", LVCFMT_LEFT, 70), 0);
    ASSERT_EQ(list.InsertColumn(1, L"Value", LVCFMT_LEFT, 70), 1);
    ASSERT_EQ(list.InsertItem(0, L"alpha"), 0);
    list.SetItemText(0, 1, L"one");
    list.SetSuppressEdit(true);
    const HWND edit = Open(list, 0, 1);
    ASSERT_NE(edit, nullptr);
    // Esc: the editor itself is all that can clear the flag, since nothing is reported.
    qvtest::PressKey(VK_ESCAPE, L"\x1b");
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_FALSE(list.IsSuppressEdit());
    EXPECT_EQ(list.GetItemText(0, 1), L"one");
    list.DestroyWindow();
}

TEST_F(InPlaceEdit, ClosingTheDialogWhileEditingKeepsTheTextAndDeletesTheEditor)
{
    const HWND edit = Open(0, 1);
    ASSERT_NE(edit, nullptr);
    Type(L"xy");
    // The dialog's window goes first, its focus with it: the editor ends as on any loss of focus,
    // while the list is still there to take the text.
    m_dialog.DestroyWindow();
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_TRUE(m_deleted);
    ASSERT_EQ(m_dialog.endedEdits.size(), 1u);
    EXPECT_EQ(m_dialog.endedEdits.front().cellText, L"xy");
}

TEST_F(InPlaceEdit, SurvivesAnOwnerThatActsOnTheEndOfTheEdit)
{
    enum class Act { DestroyTheList, RefocusTheEditorAndLeaveIt };
    struct Case {
        const char* name;
        Act act;
    };
    const Case cases[] = {
        {"the owner destroys the list, and the editor with it", Act::DestroyTheList},
        {"the owner gives the editor the focus and takes it away again", Act::RefocusTheEditorAndLeaveIt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CListCtrl list;
        ASSERT_TRUE(
            list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, RECT{6, 170, 306, 260}, &m_dialog, 103));
        ASSERT_EQ(list.InsertColumn(0, L"Name", LVCFMT_LEFT, 70), 0);
        ASSERT_EQ(list.InsertColumn(1, L"Value", LVCFMT_LEFT, 70), 1);
        ASSERT_EQ(list.InsertItem(0, L"alpha"), 0);
        list.SetItemText(0, 1, L"one");
        m_dialog.endedEdits.clear();
        const HWND edit = Open(list, 0, 1);
        ASSERT_NE(edit, nullptr);
        Type(L"xy");
        bool acted = false;
        m_dialog.onEndedEdit = [&] {
            if (acted)
                return;
            acted = true;
            if (c.act == Act::DestroyTheList) {
                list.DestroyWindow();
            } else {
                SetFocus(edit);
                SetFocus(OtherEdit());
            }
        };
        qvtest::PressKey(VK_RETURN, L"\r");
        m_dialog.onEndedEdit = nullptr;
        EXPECT_TRUE(acted);
        EXPECT_FALSE(IsWindow(edit));
        EXPECT_TRUE(m_deleted);
        ASSERT_EQ(m_dialog.endedEdits.size(), 1u) << "one edit, one report";
        EXPECT_EQ(m_dialog.endedEdits.front().cellText, L"xy");
        if (list.GetSafeHwnd() != nullptr)
            list.DestroyWindow();
    }
}

}
