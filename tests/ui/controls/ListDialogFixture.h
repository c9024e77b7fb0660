#pragma once
// A plain dialog with a report list of three columns (left, left and right aligned, 70 pixels
// each) and three items, another edit, a default OK button and a Cancel button; the dialog
// counts its button presses and records every end of label editing it hears of, with what the
// cell held when the report arrived, and the key presses that reach it; a test may have it act
// on each end it hears of.
#include "platform/controls/DialogFunctions.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/mfc/controls/CListCtrl.h"
#include "platform/mfc/dialogs/CDialog.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/ui/controls/TemplateDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace listdialogtest {

inline constexpr WORD kListId = 100;
inline constexpr WORD kOtherEditId = 101;
inline constexpr int kColumnWidth = 70;
// The list's place in the dialog's client area, in pixels.
inline constexpr RECT kListRect{6, 6, 306, 156};

struct EndedEdit {
    WPARAM wParam = 0;
    HWND from = nullptr;
    UINT_PTR fromId = 0;
    UINT mask = 0;
    int item = -1;
    int subItem = -1;
    std::wstring text;
    int length = -1;
    // The cell's text when the report arrived.
    std::wstring cellText;
};

class RecordingDialog : public CDialog {
public:
    void OnOK() override { ++okPresses; }
    void OnCancel() override { ++cancelPresses; }
    // Every key press that reaches the dialog's own keys (and so its accelerators).
    BOOL PreTranslateMessage(MSG* message) override
    {
        if (message != nullptr && message->message == WM_KEYDOWN)
            keysSeen.push_back(message->wParam);
        return CDialog::PreTranslateMessage(message);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY && lParam != 0) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->code == LVN_ENDLABELEDITW) {
                const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(lParam);
                EndedEdit ended;
                ended.wParam = wParam;
                ended.from = header->hwndFrom;
                ended.fromId = header->idFrom;
                ended.mask = info->item.mask;
                ended.item = info->item.iItem;
                ended.subItem = info->item.iSubItem;
                ended.text = info->item.pszText != nullptr ? info->item.pszText : L"(null)";
                ended.length = info->item.cchTextMax;
                wchar_t cell[256] = {};
                LVITEMW read{};
                read.iSubItem = info->item.iSubItem;
                read.pszText = cell;
                read.cchTextMax = 256;
                ::SendMessageW(header->hwndFrom, LVM_GETITEMTEXTW, static_cast<WPARAM>(info->item.iItem),
                               reinterpret_cast<LPARAM>(&read));
                ended.cellText = cell;
                endedEdits.push_back(ended);
                if (onEndedEdit)
                    onEndedEdit();
            }
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }

    int okPresses = 0;
    int cancelPresses = 0;
    std::vector<WPARAM> keysSeen;
    std::vector<EndedEdit> endedEdits;
    // What the owner does once it has heard of an end, as an owner may: close, rebuild, refocus.
    std::function<void()> onEndedEdit;
};

class ListDialogTest : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        using Builder = qvtest::DialogTemplateBuilder;
        Builder builder(WS_POPUP | WS_VISIBLE, 10, 10, 260, 160, L"List", 8, L"MS Shell Dlg");
        builder.Add({L"SysListView32", L"", kListId, LVS_REPORT | WS_BORDER | WS_TABSTOP, 4, 4, 150, 80});
        builder.Add({Builder::ClassAtom(0x0081), L"", kOtherEditId, WS_BORDER | WS_TABSTOP, 4, 130, 60, 12});
        builder.Add({Builder::ClassAtom(0x0080), L"OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 200, 4, 50, 14});
        builder.Add({Builder::ClassAtom(0x0080), L"Cancel", IDCANCEL, WS_TABSTOP, 200, 22, 50, 14});
        ASSERT_NO_FATAL_FAILURE(uitest::OpenTemplateDialog(m_dialog, builder, kListId, m_list));
        m_list.MoveWindow(kListRect.left, kListRect.top, kListRect.right - kListRect.left,
                          kListRect.bottom - kListRect.top);
        ASSERT_EQ(m_list.InsertColumn(0, L"Name", LVCFMT_LEFT, kColumnWidth), 0);
        ASSERT_EQ(m_list.InsertColumn(1, L"Value", LVCFMT_LEFT, kColumnWidth), 1);
        ASSERT_EQ(m_list.InsertColumn(2, L"Size", LVCFMT_RIGHT, kColumnWidth), 2);
        const wchar_t* const rows[3][3] = {
            {L"alpha", L"one", L"10"}, {L"beta", L"two", L"20"}, {L"gamma", L"three", L"30"}};
        for (int row = 0; row < 3; ++row) {
            ASSERT_EQ(m_list.InsertItem(row, rows[row][0]), row);
            m_list.SetItemText(row, 1, rows[row][1]);
            m_list.SetItemText(row, 2, rows[row][2]);
        }
        m_list.SetFocus();
        qvtest::PumpDialogInput();
    }
    void TearDown() override
    {
        uitest::CloseTemplateDialog(m_dialog);
        HeadlessDialogTest::TearDown();
    }

    // The cell's rectangle of `kind` (LVIR_*) in the list's client coordinates.
    RECT CellRect(int item, int column, int kind) const
    {
        RECT cell{};
        EXPECT_TRUE(m_list.GetSubItemRect(item, column, kind, cell));
        return cell;
    }
    HWND OtherEdit() const { return ::GetDlgItem(m_dialog.GetSafeHwnd(), kOtherEditId); }

    RecordingDialog m_dialog;
    CListCtrl m_list;
};

}
