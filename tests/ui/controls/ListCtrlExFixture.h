#pragma once
// A plain dialog whose template holds a report list that a CListCtrlEx takes over, between two
// buttons, with test styles whose states are solid known colours under the names the list and
// its header ask for. The dialog is the list's owner: it records every notification that reaches
// it and answers the custom-draw stages as the test tells it.
#include "platform/controls/ListViewMessages.h"
#include "platform/mfc/dialogs/CDialog.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/ui/controls/ControlInput.h"
#include "tests/ui/controls/ControlPixels.h"
#include "tests/ui/controls/SolidStateStyle.h"
#include "tests/ui/controls/TemplateDialog.h"
#include "ui/controls/CHeaderCtrlEx.h"
#include "ui/controls/CListCtrlEx.h"
#include "ui/controls/CListCtrlWrapper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace listextest {

inline constexpr WORD kListId = 100;
inline constexpr WORD kBeforeId = 101;
inline constexpr WORD kAfterId = 102;

inline const wchar_t* const kItemBackground = L"LIST_ITEM_BACKGROUND_METRO";
inline const wchar_t* const kCheckBox13 = L"CHECK_BOX_THRESHOLD_BLUE_13x13";
inline const wchar_t* const kCheckBox16 = L"CHECK_BOX_THRESHOLD_BLUE_16x16";
inline const wchar_t* const kHeaderBackground = L"HEADER_BACKGROUND_METRO_BLUE";
inline const wchar_t* const kSortArrow = L"HEADER_SORT_THRESHOLD_100";

// The same set in every test of a process, so that the thread's renderer cache holds these.
inline std::vector<styletest::SolidStyle> ListStyles()
{
    return {{kItemBackground, 5, 4, 4},
            {kCheckBox13, 12, 13, 13},
            {kCheckBox16, 12, 16, 16},
            {kHeaderBackground, 12, 4, 4},
            {kSortArrow, 2, 7, 4}};
}

// MixColor(white, black, w) by hand: c = w·256 truncated, 255·c / 256 truncated.
inline constexpr COLORREF kGridLine = RGB(237, 237, 237);   // 0.93: c = 238
inline constexpr COLORREF kSortedTint = RGB(249, 249, 249); // 0.98: c = 250

// One notification as the owner heard it.
struct Heard {
    UINT code;
    DWORD stage;   // custom draw only
    int item;      // custom draw: dwItemSpec; else -1
    int subItem;   // custom draw only
    RECT rect;     // custom draw only
    WPARAM wParam; // the message's; 0 for custom draw
    HWND from;
    UINT_PTR fromId;
};

class OwnerDialog : public CDialog {
public:
    // Custom-draw stages are heard where an owner's handlers hear them, in the command routing:
    // the stages the list hands on, and the cell stages it sends as messages. The list view's own
    // stages, which the list consumes, are not the owner's.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override
    {
        if (extra != nullptr && handlerInfo == nullptr && HIWORD(static_cast<DWORD>(code)) == WM_NOTIFY) {
            auto* notify = static_cast<AFX_NOTIFY*>(extra);
            if (notify->pNMHDR != nullptr && notify->pNMHDR->code == NM_CUSTOMDRAW) {
                auto* record = reinterpret_cast<NMLVCUSTOMDRAW*>(notify->pNMHDR);
                Record(*notify->pNMHDR, 0);
                const LRESULT answer = customDraw ? customDraw(*record) : CDRF_DODEFAULT;
                if (notify->pResult != nullptr)
                    *notify->pResult = answer;
                return TRUE;
            }
        }
        return CDialog::OnCmdMsg(id, code, extra, handlerInfo);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY && lParam != 0 && reinterpret_cast<NMHDR*>(lParam)->code != NM_CUSTOMDRAW)
            Record(*reinterpret_cast<NMHDR*>(lParam), wParam);
        return CDialog::WindowProc(message, wParam, lParam);
    }

    void OnOK() override {}
    void OnCancel() override {}

    std::vector<Heard> Of(UINT code) const
    {
        std::vector<Heard> found;
        for (const Heard& heard : heard)
            if (heard.code == code)
                found.push_back(heard);
        return found;
    }

    // The answer to each custom-draw stage; none: CDRF_DODEFAULT.
    std::function<LRESULT(NMLVCUSTOMDRAW&)> customDraw;
    // Called for every LVN_GETDISPINFOW (owner data).
    std::function<void(NMLVDISPINFOW&)> dispInfo;
    std::vector<Heard> heard;

private:
    void Record(NMHDR& header, WPARAM wParam)
    {
        Heard entry{header.code, 0, -1, 0, RECT{}, wParam, header.hwndFrom, header.idFrom};
        if (header.code == NM_CUSTOMDRAW) {
            const auto& record = reinterpret_cast<const NMLVCUSTOMDRAW&>(header);
            entry.stage = record.nmcd.dwDrawStage;
            entry.item = static_cast<int>(record.nmcd.dwItemSpec);
            entry.subItem = record.iSubItem;
            entry.rect = record.nmcd.rc;
        }
        if (header.code == LVN_GETDISPINFOW && dispInfo)
            dispInfo(reinterpret_cast<NMLVDISPINFOW&>(header));
        heard.push_back(entry);
    }
};

class ListCtrlExTest : public qvtest::HeadlessDialogTest {
protected:
    // The list's place in the template (dialog units) and its style.
    virtual DWORD ListStyle() const { return LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP; }

    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        ASSERT_TRUE(m_styles.Check());
        using Builder = qvtest::DialogTemplateBuilder;
        Builder builder(WS_POPUP | WS_VISIBLE, 10, 10, 300, 190, L"List", 8, L"MS Shell Dlg");
        builder.Add({Builder::ClassAtom(0x0080), L"Before", kBeforeId, WS_TABSTOP, 250, 4, 40, 14});
        builder.Add({L"SysListView32", L"", kListId, ListStyle(), 4, 4, 200, 100});
        builder.Add({Builder::ClassAtom(0x0080), L"After", kAfterId, WS_TABSTOP, 250, 22, 40, 14});
        ASSERT_NO_FATAL_FAILURE(uitest::OpenTemplateDialog(m_dialog, builder, kListId, m_list, &m_templateRect));
    }
    void TearDown() override
    {
        uitest::CloseTemplateDialog(m_dialog);
        HeadlessDialogTest::TearDown();
    }

    // Three columns of 80 pixels (the last right-aligned) and `rows` items "item N", "sub N",
    // "N".
    void Fill(int rows, int width = 80)
    {
        ASSERT_EQ(m_list.InsertColumn(0, L"Name", LVCFMT_LEFT, width), 0);
        ASSERT_EQ(m_list.InsertColumn(1, L"Value", LVCFMT_LEFT, width), 1);
        ASSERT_EQ(m_list.InsertColumn(2, L"Size", LVCFMT_RIGHT, width), 2);
        for (int row = 0; row < rows; ++row) {
            const std::wstring number = std::to_wstring(row);
            ASSERT_EQ(m_list.InsertItem(row, (L"item " + number).c_str()), row);
            m_list.SetItemText(row, 1, (L"sub " + number).c_str());
            m_list.SetItemText(row, 2, number.c_str());
        }
        qvtest::PumpDialogInput();
    }

    // Paints everything that waits, frames included.
    void Paint() const { uitest::PaintWhole(m_dialog.GetSafeHwnd()); }
    COLORREF Pixel(HWND window, POINT client) const
    {
        return uitest::ClientPixel(m_dialog.GetSafeHwnd(), window, client);
    }
    COLORREF ListPixel(int x, int y) const { return Pixel(m_list.GetSafeHwnd(), POINT{x, y}); }
    HWND Wrapper() const { return ::GetParent(m_list.GetSafeHwnd()); }
    RECT Bounds(int item, int kind = LVIR_BOUNDS) const
    {
        RECT rect{};
        EXPECT_TRUE(m_list.GetItemRect(item, &rect, kind));
        return rect;
    }
    RECT Cell(int item, int column) const
    {
        RECT rect{};
        EXPECT_TRUE(m_list.GetSubItemRect(item, column, LVIR_BOUNDS, rect));
        return rect;
    }
    // A point of the list's client area on the screen.
    POINT OnScreen(POINT client) const { return uitest::ClientOnScreen(m_list.GetSafeHwnd(), client); }
    void MoveTo(POINT client) const
    {
        uitest::MovePointerTo(m_list.GetSafeHwnd(), client);
        qvtest::PumpDialogInput();
    }
    void ClickAt(POINT client, DWORD time) const { qvtest::ClickOnScreen(OnScreen(client), time); }
    // The open cell editor, a child of the list with id 1; null when none.
    HWND Editor() const { return ::GetDlgItem(m_list.GetSafeHwnd(), 1); }

    COLORREF StateColour(const wchar_t* style, int state) const { return m_styles.Colour(style, state); }

    styletest::SolidStateStyles m_styles{ListStyles()};
    OwnerDialog m_dialog;
    CListCtrlEx m_list;
    RECT m_templateRect{};
};

}
