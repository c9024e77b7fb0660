// A skinned dialog with a control of every kind, drawn on the headless screen and saved as a PNG
// beside the test program; its pixels probed against the shipped styles' frames and colours.
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/controls/ProgressMessages.h"
#include "platform/controls/TreeViewMessages.h"
#include "platform/controls/UpDownMessages.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/ui/controls/ControlPixels.h"
#include "tests/ui/dialogs/SkinnedDialogFixture.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CListCtrlEx.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/CSubclassComboBox.h"
#include "ui/controls/CTabCtrlEx.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/controls/SkinnedControlRendererCache.h"
#include "ui/controls/SkinnedStyleChoice.h"

#include <gtest/gtest.h>

#include <string>

namespace skinneddialogtest {

namespace {

// The ids run on from 700 without gaps, so kGroup is 700, kFirstRadio 701 and kPlain 717. They
// must stay distinct, because RecordingDialog::children is keyed by id and a repeated one would
// replace the earlier child's handle. The default button uses IDOK instead, which lies outside
// this range.
enum : WORD {
    kGroup = 700,
    kFirstRadio,
    kSecondRadio,
    kCheck,
    kLabel,
    kEdit,
    kSpin,
    kDropDown,
    kDropDownList,
    kSlider,
    kProgress,
    kScrollBar,
    kPicker,
    kList,
    kListBox,
    kTree,
    kTabs,
    kPlain,
};

// The order of the items matters. An up-down control with UDS_AUTOBUDDY takes the window just
// before it as its buddy, so kSpin has to follow kEdit directly. WS_GROUP on the first radio
// button opens the radio group, and WS_GROUP on the check box closes it after the second.
Builder EveryKindTemplate()
{
    return Template(WS_POPUP | WS_VISIBLE, 360, 230)
        .Add({L"Button", L"Options", kGroup, BS_GROUPBOX, 7, 7, 120, 46})
        .Add({L"Button", L"First", kFirstRadio, BS_AUTORADIOBUTTON | WS_GROUP, 14, 20, 60, 10})
        .Add({L"Button", L"Second", kSecondRadio, BS_AUTORADIOBUTTON, 14, 34, 60, 10})
        .Add({L"Button", L"Check", kCheck, BS_AUTOCHECKBOX | WS_GROUP, 14, 60, 80, 10})
        .Add({L"Static", L"Value:", kLabel, 0, 14, 78, 36, 10})
        .Add({L"Edit", L"12", kEdit, WS_BORDER, 52, 76, 60, 12})
        .Add({L"msctls_updown32", L"", kSpin, UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS, 0, 0,
              10, 12})
        .Add({L"ComboBox", L"", kDropDown, CBS_DROPDOWN, 14, 96, 100, 60})
        .Add({L"ComboBox", L"", kDropDownList, 0x0003 /* CBS_DROPDOWNLIST */, 14, 114, 100, 60})
        .Add({L"msctls_trackbar32", L"", kSlider, 0, 14, 134, 100, 16})
        .Add({L"msctls_progress32", L"", kProgress, 0, 14, 156, 100, 10})
        .Add({L"ScrollBar", L"", kScrollBar, 0 /* SBS_HORZ */, 14, 172, 100, 10})
        .Add({L"SysDateTimePick32", L"", kPicker, 0, 14, 188, 100, 14})
        .Add({L"SysListView32", L"", kList, 0x0001 /* LVS_REPORT */ | WS_BORDER, 135, 7, 130, 66})
        .Add({L"ListBox", L"", kListBox, WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 135, 80, 60, 50})
        .Add({L"SysTreeView32", L"", kTree, WS_BORDER | TVS_HASLINES | 0x0001 /* TVS_HASBUTTONS */ | 0x0004, 205, 80,
              60, 50})
        .Add({L"SysTabControl32", L"", kTabs, 0, 135, 138, 130, 64})
        .Add({L"Button", L"OK", IDOK, BS_DEFPUSHBUTTON, 290, 7, 56, 14})
        .Add({L"Button", L"Plain", kPlain, BS_PUSHBUTTON, 290, 26, 56, 14});
}

// Needs a dialog already created, since Child looks up handles recorded while the dialog
// initialises. It must run before painting so that the picture shows the contents. It returns void
// because the ASSERT macros used here leave with a plain return.
void Fill(RecordingDialog& dialog)
{
    // The client edge a compiled template gives its edit fields, which the templates here cannot
    // carry.
    const HWND edit = dialog.Child(kEdit);
    ::SetWindowLongPtrW(edit, GWL_EXSTYLE, ::GetWindowLongPtrW(edit, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    ::SetWindowPos(edit, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // FromHandlePermanent makes no temporary wrapper, so a non-null result proves that creating
    // the dialog attached a CListCtrlEx to the list's window.
    auto* list = dynamic_cast<CListCtrlEx*>(CWnd::FromHandlePermanent(dialog.Child(kList)));
    ASSERT_NE(list, nullptr);
    // The widths 70 and 50 are repeated as kColumns in the header probe, which looks to the right
    // of both columns. Change them together.
    list->InsertColumn(0, L"Name", LVCFMT_LEFT, 70);
    list->InsertColumn(1, L"Size", LVCFMT_RIGHT, 50);
    list->InsertItem(0, L"alpha");
    list->SetItemText(0, 1, L"10");
    list->InsertItem(1, L"beta");
    list->SetItemText(1, 1, L"20");
    for (const wchar_t* text : {L"red", L"green", L"blue"})
        ::SendMessageW(dialog.Child(kListBox), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // Without CBS_SORT the strings keep the order they are added in, so selecting index 0 shows
    // Axial in both combo boxes.
    for (const HWND combo : {dialog.Child(kDropDown), dialog.Child(kDropDownList)}) {
        for (const wchar_t* text : {L"Axial", L"Coronal"})
            ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        ::SendMessageW(combo, CB_SETCURSEL, 0, 0);
    }
    // One structure serves both insertions; only the parent and the text change between them. The
    // mask tells the tree that the text is the only item field filled in. The texts are local
    // arrays because pszText points to non-const characters.
    TVINSERTSTRUCTW insert{};
    insert.hParent = TVI_ROOT;
    insert.item.mask = TVIF_TEXT;
    wchar_t root[] = L"Study";
    insert.item.pszText = root;
    const auto study = reinterpret_cast<HTREEITEM>(
        ::SendMessageW(dialog.Child(kTree), TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    // The child goes in before TVM_EXPAND is sent, because an item without children has nothing to
    // expand.
    insert.hParent = study;
    wchar_t child[] = L"Series";
    insert.item.pszText = child;
    ::SendMessageW(dialog.Child(kTree), TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
    ::SendMessageW(dialog.Child(kTree), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(study));
    auto* tabs = dynamic_cast<CTabCtrlEx*>(CWnd::FromHandlePermanent(dialog.Child(kTabs)));
    ASSERT_NE(tabs, nullptr);
    tabs->InsertItem(0, L"General");
    tabs->InsertItem(1, L"Display");
    // The pane probe relies on tab 0 being the selected one and tab 1 the other.
    tabs->SetCurSel(0);
    ::SendMessageW(dialog.Child(kProgress), PBM_SETPOS, 50, 0);
    ::SendMessageW(dialog.Child(kFirstRadio), BM_SETCHECK, BST_CHECKED, 0);
    ::SendMessageW(dialog.Child(kCheck), BM_SETCHECK, BST_CHECKED, 0);
}

// The style's frame drawn at `size` on white and on black: a pixel that is the same on both is
// opaque, and shows as it is wherever the frame is drawn.
struct StyleFrame {
    // Both surfaces get the same drawing call and differ only in what lies beneath. A
    // half-transparent black pixel comes out mid-grey on white and black on black, and an
    // untouched pixel stays white and black, so both count as not opaque.
    StyleFrame(CSkinnedControlRenderer& renderer, UINT state, CSize size)
        : onWhite(size.cx, size.cy, mfctest::kWhite), onBlack(size.cx, size.cy, mfctest::kBlack)
    {
        const CRect rect(0, 0, size.cx, size.cy);
        renderer.DrawState(&onWhite.dc, rect, state, true, true, true, true, 255);
        renderer.DrawState(&onBlack.dc, rect, state, true, true, true, true, 255);
    }
    bool Opaque(int x, int y) const { return onWhite.surface.At(x, y) == onBlack.surface.At(x, y); }
    // Meaningful only where Opaque is true; elsewhere the value still contains some of the white
    // backdrop.
    COLORREF At(int x, int y) const { return onWhite.surface.At(x, y); }

    mfctest::SurfaceDC onWhite;
    mfctest::SurfaceDC onBlack;
};

CSize ClientSize(HWND window)
{
    RECT client{};
    ::GetClientRect(window, &client);
    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    return CSize(client.right, client.bottom);
}

}

// The dialog is created, filled and painted once; each block then redraws one style off screen
// through its renderer, or takes a known colour, and compares it with pixels of that one painting.
// The blocks change nothing the later ones need, but a failed ASSERT in any of them ends the whole
// test.
TEST_F(SkinnedDialogTest, ADialogOfEveryKindShowsTheShippedStyles)
{
    RecordingDialog dialog;
    ASSERT_TRUE(Make(dialog, EveryKindTemplate()));
    Fill(dialog);
    const HWND top = dialog.GetSafeHwnd();
    uitest::PaintWhole(top);
    std::string error;
    // Only an EXPECT, so the pixel probes still run when the picture cannot be saved.
    EXPECT_TRUE(m_host->SaveWindowScreenshot(top, qvtest::BesideThisProgram("skinned-dialog.png"), error)) << error;
    // Coordinates are those of the given window's client area, so each probe can use positions
    // local to its own control.
    const auto shown = [top](HWND window, int x, int y) { return uitest::ClientPixel(top, window, POINT{x, y}); };

    {
        SCOPED_TRACE("the default button's fifth state");
        auto* button = dynamic_cast<CButtonEx*>(CWnd::FromHandlePermanent(dialog.Child(IDOK)));
        ASSERT_NE(button, nullptr);
        const SkinnedStyleChoice choice = ChooseSkinnedStyle(button);
        CSkinnedControlRenderer* renderer =
            GetSkinnedControlRenderer(JoinStyleName({L"BUTTON_THRESHOLD", choice.colour}).c_str(), choice.parameters);
        ASSERT_NE(renderer, nullptr);
        const CSize size = ClientSize(button->GetSafeHwnd());
        // States count from zero, so 4 is the fifth.
        const StyleFrame frame(*renderer, 4, size);
        int compared = 0;
        for (int y = 0; y < size.cy; ++y) {
            // Only the outermost columns are compared, because the frame is drawn without the
            // caption that the real button shows in its middle.
            for (const int x : {0, 1, size.cx - 1}) {
                if (!frame.Opaque(x, y))
                    continue;
                ++compared;
                EXPECT_EQ(shown(button->GetSafeHwnd(), x, y), frame.At(x, y)) << x << "," << y;
            }
        }
        // More matches than one column can supply are required. With a height of 23, three columns
        // offer 69 pixels and at least 24 must be opaque, so no single column is enough.
        EXPECT_GT(compared, size.cy);
    }
    {
        SCOPED_TRACE("the group box line");
        const HWND group = dialog.Child(kGroup);
        CSkinnedControlRenderer* renderer =
            GetSkinnedControlRenderer(L"GROUP_BOX_METRO", ChooseSkinnedStyle(CWnd::FromHandle(group)).parameters);
        ASSERT_NE(renderer, nullptr);
        const CSize size = ClientSize(group);
        const StyleFrame frame(*renderer, 0, size);
        // Two thirds down is well below the caption. The radio buttons start 7 units to the right
        // of the box, so the first three columns hold only its left edge.
        const int y = size.cy * 2 / 3;
        int compared = 0;
        for (int x = 0; x < 3; ++x) {
            if (!frame.Opaque(x, y))
                continue;
            ++compared;
            EXPECT_EQ(shown(group, x, y), frame.At(x, y)) << x;
        }
        EXPECT_GT(compared, 0);
        // Guards against a match that proves nothing: the line must also differ from the dialog's
        // background.
        EXPECT_NE(shown(group, 0, y), RGB(240, 240, 240));
    }
    {
        SCOPED_TRACE("the edit's normal edge, continued by the spin");
        const HWND edit = dialog.Child(kEdit);
        const HWND spin = dialog.Child(kSpin);
        const CRect editPlace = PlaceOf(edit, top);
        const CRect spinPlace = PlaceOf(spin, top);
        // A rectangle's right side is exclusive, so equal values mean the two windows touch
        // without a gap or an overlap.
        EXPECT_EQ(spinPlace.left, editPlace.right) << "the spin stands against the edit";
        EXPECT_EQ(spinPlace.top, editPlace.top);
        SkinnedParameterSet parameters = ChooseSkinnedStyle(CWnd::FromHandle(spin)).parameters;
        // The set is a copy, so replacing entry 1 with the spin's background colour affects only
        // the renderer requested here.
        parameters[WORD{1}] = GetControlBackgroundColor(CWnd::FromHandle(spin));
        CSkinnedControlRenderer* renderer = GetSkinnedControlRenderer(L"EDIT_EDGE_METRO", parameters);
        ASSERT_NE(renderer, nullptr);
        const StyleFrame frame(*renderer, 0, editPlace.Size());
        const int middle = editPlace.Width() / 2;
        // All four probes below compare with this one pixel, so it has to be independent of the
        // backdrop.
        ASSERT_TRUE(frame.Opaque(middle, 0));
        const COLORREF edge = frame.At(middle, 0);
        // Read through the dialog with window rectangles, because the edit's edge lies outside its
        // client area. The last row is bottom - 1, as bottom is exclusive.
        EXPECT_EQ(shown(top, editPlace.left + middle, editPlace.top), edge);
        EXPECT_EQ(shown(top, editPlace.left + middle, editPlace.bottom - 1), edge);
        EXPECT_EQ(shown(top, spinPlace.left + spinPlace.Width() / 2, spinPlace.top), edge);
        EXPECT_EQ(shown(top, spinPlace.left + spinPlace.Width() / 2, spinPlace.bottom - 1), edge);
    }
    {
        SCOPED_TRACE("the combo box button");
        const HWND combo = dialog.Child(kDropDownList);
        CSubclassComboBox* skin = CSubclassComboBox::Subclass(combo);
        ASSERT_NE(skin, nullptr);
        const CRect button = skin->GetButtonRect();
        ASSERT_FALSE(button.IsRectEmpty());
        const SkinnedStyleChoice choice = ChooseSkinnedStyle(CWnd::FromHandle(combo));
        CSkinnedControlRenderer* renderer = GetSkinnedControlRenderer(
            JoinStyleName({L"COMBOBOX_DROPDOWNBUTTON", L"METRO", choice.colour}).c_str(), choice.parameters);
        ASSERT_NE(renderer, nullptr);
        const StyleFrame frame(*renderer, static_cast<UINT>(skin->ButtonState()), button.Size());
        // Beside the arrow in the middle.
        int compared = 0;
        // One pixel in from two opposite corners: for a button 17 by 20 these are 1,1 and 15,18.
        // The button's own offset within the combo box is added only when reading the screen.
        for (const POINT point : {POINT{1, 1}, POINT{button.Width() - 2, button.Height() - 2}}) {
            if (!frame.Opaque(point.x, point.y))
                continue;
            ++compared;
            EXPECT_EQ(shown(combo, button.left + point.x, button.top + point.y), frame.At(point.x, point.y))
                << point.x << "," << point.y;
        }
        EXPECT_GT(compared, 0);
    }
    {
        SCOPED_TRACE("the progress bar's green half");
        const HWND progress = dialog.Child(kProgress);
        const CSize size = ClientSize(progress);
        // Position 50 in the default range of 0 to 100 fills half the bar. At a width of 160 the
        // fill ends near 80, so the probes at 40 and 120 fall clearly on either side.
        const COLORREF filled = shown(progress, size.cx / 4, size.cy / 2);
        // Green has to lead red and blue by more than 40, which accepts any clearly green shade
        // rather than one exact colour.
        EXPECT_GT(GetGValue(filled), GetRValue(filled) + 40) << std::hex << filled;
        EXPECT_GT(GetGValue(filled), GetBValue(filled) + 40) << std::hex << filled;
        const COLORREF empty = shown(progress, size.cx * 3 / 4, size.cy / 2);
        EXPECT_FALSE(GetGValue(empty) > GetRValue(empty) + 40 && GetGValue(empty) > GetBValue(empty) + 40)
            << std::hex << empty;
    }
    {
        SCOPED_TRACE("the header background");
        // The header is a child of the list, not of the dialog, so the recorded children do not
        // include it and the list is asked for it.
        const auto header = reinterpret_cast<HWND>(::SendMessageW(dialog.Child(kList), LVM_GETHEADER, 0, 0));
        ASSERT_NE(header, nullptr);
        CSkinnedControlRenderer* renderer = GetSkinnedControlRenderer(L"HEADER_BACKGROUND_METRO_BLUE", {});
        ASSERT_NE(renderer, nullptr);
        const CSize size = ClientSize(header);
        // Past the last column, where only the background is drawn.
        constexpr int kColumns = 70 + 50;
        ASSERT_GT(size.cx, kColumns + 8);
        // This surface stands for the part right of the columns, so its x is the header's kColumns
        // + x. For a header 200 wide it is 80 wide, x is 40, and the header is read at 160.
        mfctest::SurfaceDC expected(size.cx - kColumns, size.cy);
        renderer->Draw(&expected.dc, CRect(0, 0, size.cx - kColumns, size.cy), 0);
        const int x = (size.cx - kColumns) / 2;
        EXPECT_EQ(shown(header, kColumns + x, size.cy / 2), expected.surface.At(x, size.cy / 2));
        EXPECT_EQ(shown(header, kColumns + x, size.cy - 1), expected.surface.At(x, size.cy - 1));
    }
    {
        SCOPED_TRACE("the selected tab's pane");
        auto* tabs = dynamic_cast<CTabCtrlEx*>(CWnd::FromHandlePermanent(dialog.Child(kTabs)));
        ASSERT_NE(tabs, nullptr);
        const HWND window = tabs->GetSafeHwnd();
        const COLORREF pane = tabs->GetPaneColor();
        const CSize size = ClientSize(window);
        EXPECT_EQ(shown(window, size.cx / 2, size.cy * 3 / 4), pane);
        ASSERT_EQ(tabs->GetCurSel(), 0);
        CRect selected;
        CRect other;
        ASSERT_TRUE(tabs->GetItemRect(0, &selected));
        ASSERT_TRUE(tabs->GetItemRect(1, &other));
        // The selected tab is drawn in the pane's colour and over the pane's top edge, which
        // still runs under the other tab.
        EXPECT_EQ(shown(window, selected.left + 1, selected.CenterPoint().y), pane);
        // Since bottom is exclusive, this is the first row beneath the tab, where the pane's top
        // edge would show.
        EXPECT_EQ(shown(window, selected.left + 2, selected.bottom), pane);
        EXPECT_NE(shown(window, other.left + 2, other.bottom), pane);
    }
    {
        SCOPED_TRACE("the dialog's background where no child lies");
        const CSize size = ClientSize(top);
        EXPECT_EQ(shown(top, size.cx - 10, size.cy - 10), RGB(240, 240, 240));
        const CRect ok = PlaceOf(dialog.Child(IDOK), top);
        // The probe must clear the Plain button, which ends 19 dialog units below OK, so the
        // distance of 70 pixels depends on the template's layout.
        EXPECT_EQ(shown(top, ok.left + ok.Width() / 2, ok.bottom + 70), RGB(240, 240, 240));
    }
    // The window goes while the dialog object is still complete; TearDown then drains the message
    // queue.
    dialog.DestroyWindow();
}

}
