/*
 * Drives CComboBox on a real child window under a parent supplied by the fixture. The first test
 * subclasses the box and follows the owner-draw path: creation asks for heights, painting asks for
 * items, and both requests must arrive at the C++ object's overrides. The second leaves drawing
 * alone and checks the wrappers in sequence, with later expectations resting on the twelve rows
 * added at its start and on the selection made along the way.
 */
#include "platform/mfc/controls/CComboBox.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/ParentWindowTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kComboBoxId = 0x630;

// An owner-drawn box whose field is 22 pixels high and its items 16, drawing every item red and
// noting each call of its overridables.
class CRedComboBox : public CComboBox {
public:
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;

    void MeasureItem(MEASUREITEMSTRUCT* item) override
    {
        // Copied before itemHeight is written, so the log holds the request as it came in.
        measured.push_back(*item);
        // An itemID of -1 asks for the height of the selection field, not of a list item.
        item->itemHeight = item->itemID == static_cast<UINT>(-1) ? 22 : 16;
    }
    void DrawItem(DRAWITEMSTRUCT* item) override
    {
        drawn.push_back(*item);
        mfctest::FillSolid(item->hDC, item->rcItem, mfctest::kRed);
    }
};

class CComboBoxObject : public mfctest::ParentWindowTest {};

TEST_F(CComboBoxObject, AnOwnerDrawnBoxIsMeasuredAndDrawnThroughItsObject)
{
    CRedComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, RECT{10, 10, 160, 200},
                             &parent, kComboBoxId));
    // With CBS_OWNERDRAWFIXED both requests come while Create runs, one for the field and one
    // shared by all items, so no item need exist yet.
    ASSERT_EQ(combo.measured.size(), 2u);
    EXPECT_EQ(combo.measured[0].itemID, static_cast<UINT>(-1));
    EXPECT_EQ(combo.measured[0].CtlType, ODT_COMBOBOX);
    EXPECT_EQ(combo.GetItemHeight(-1), 22);
    EXPECT_EQ(combo.GetItemHeight(0), 16);
    for (const wchar_t* text : {L"one", L"two"})
        combo.AddString(text);
    combo.SetCurSel(1);
    // Drops what creation and selection drew; the last entry then stems from the repaint that
    // UpdateWindow forces at once.
    combo.drawn.clear();
    combo.Invalidate();
    combo.UpdateWindow();
    ASSERT_FALSE(combo.drawn.empty());
    const DRAWITEMSTRUCT& field = combo.drawn.back();
    EXPECT_EQ(field.hwndItem, combo.m_hWnd);
    EXPECT_EQ(field.itemID, 1u);
    EXPECT_NE(field.itemState & ODS_COMBOBOXEDIT, 0u);
    // The field lies inside the box's edge, at 10, 10 of the parent.
    EXPECT_EQ(mfctest::BackBufferPixel(parent.m_hWnd, POINT{20, 10 + 28 / 2}), mfctest::kRed);
    std::wstring text;
    combo.GetLBText(1, text);
    EXPECT_EQ(text, L"two");
}

TEST_F(CComboBoxObject, MembersReadAndSetTheBox)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN | CBS_AUTOHSCROLL, RECT{10, 10, 160, 200}, &parent, kComboBoxId));
    for (int i = 0; i < 12; ++i)
        combo.AddString((L"row " + std::to_wstring(i)).c_str());
    EXPECT_EQ(combo.GetCount(), 12);
    // Index 10 holds "row 10": six characters, terminator not counted.
    EXPECT_EQ(combo.GetLBTextLen(10), 6);
    int payload = 5;
    combo.SetItemDataPtr(3, &payload);
    EXPECT_EQ(combo.GetItemDataPtr(3), &payload);
    EXPECT_EQ(combo.FindStringExact(-1, L"ROW 7"), 7);
    // The search starts after index 7. Rows 8 and 9 lack the prefix "row 1", so row 10 is the
    // first match.
    EXPECT_EQ(combo.FindString(7, L"row 1"), 10);
    EXPECT_EQ(combo.SelectString(-1, L"row 4"), 4);
    EXPECT_EQ(combo.GetCurSel(), 4);
    std::wstring shown;
    combo.GetWindowText(shown);
    EXPECT_EQ(shown, L"row 4");

    EXPECT_TRUE(combo.SetEditSel(1, 3));
    // Start sits in the low word and end in the high word: 0x00030001.
    EXPECT_EQ(combo.GetEditSel(), static_cast<DWORD>(MAKELONG(1, 3)));
    EXPECT_TRUE(combo.LimitText(2));

    EXPECT_TRUE(combo.SetMinVisibleItems(7));
    EXPECT_EQ(combo.GetMinVisible(), 7);
    combo.SetHorizontalExtent(400);
    EXPECT_EQ(combo.GetHorizontalExtent(), 400u);
    combo.ShowDropDown();
    EXPECT_TRUE(combo.GetDroppedState());
    combo.ShowDropDown(FALSE);
    EXPECT_FALSE(combo.GetDroppedState());

    // Twelve rows have indices 0 to 11, so 12 is just past the end.
    EXPECT_EQ(combo.SetCurSel(12), CB_ERR);
    EXPECT_EQ(combo.DeleteString(12), CB_ERR);
    // Index -1 appends, and the new row gets the old count as its index.
    EXPECT_EQ(combo.InsertString(-1, L"end"), 12);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
}

}
