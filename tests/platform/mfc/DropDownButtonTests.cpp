// A drop-down button on a toolbar: a split button sends its own command from its face and
// opens its popup only from its arrow part; a picker button (a popup with a bar of its own
// drawing and size, no menu of its own) opens from anywhere on it.
#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CMFCPopupMenu.h"
#include "platform/mfc/CMFCPopupMenuBar.h"
#include "platform/mfc/CMFCToolBarMenuButton.h"
#include "platform/window/InputFunctions.h"
#include "tests/MenuScript.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/PaneDragInput.h"
#include "tests/platform/mfc/ToolBarFixture.h"

namespace drop_down_button_tests {

using namespace toolbartest;

// The picker's bar: no buttons, a fixed size, filled with one colour.
class PickerBar : public CMFCPopupMenuBar {
public:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 80;
    static constexpr COLORREF kColour = RGB(40, 160, 90);
    CSize CalcSize(BOOL) override { return CSize{kWidth, kHeight}; }
    void AdjustLocations() override { ++adjusted; }
    void DoPaint(CDC* dc) override
    {
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, kColour);
    }
    int adjusted = 0;
};

class PickerPopup : public CMFCPopupMenu {
public:
    CMFCPopupMenuBar* GetMenuBar() override { return &bar; }
    PickerBar bar;
};

class PickerButton : public CMFCToolBarMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    PickerButton() = default;
    PickerButton(UINT command, LPCWSTR text) : CMFCToolBarMenuButton(command, nullptr, -1, text) { m_bMenuOnly = TRUE; }
    CMFCPopupMenu* CreatePopupMenu() override { return new PickerPopup; }
    [[nodiscard]] BOOL IsEmptyMenuAllowed() const override { return TRUE; }
    [[nodiscard]] BOOL IsExclusive() const override { return TRUE; }
};
const CRuntimeClass PickerButton::kRuntimeClass =
    CreatableRuntimeClassFor<PickerButton, CMFCToolBarMenuButton>("DropDownTestsPickerButton");

class DropDownButton : public ToolBarTest {
protected:
    void SetUp() override
    {
        platform::ResetInputState();
        ToolBarTest::SetUp();
        MakeBar();
        m_menu = CreatePopupMenu();
        AppendMenuW(m_menu, MF_STRING, kOpen, L"&Open");
        AppendMenuW(m_menu, MF_STRING, kSave, L"&Save");
    }
    void TearDown() override
    {
        if (CMFCPopupMenu* open = CMFCPopupMenu::GetActiveMenu())
            open->CloseMenu(TRUE);
        mfctest::PumpMessages();
        ToolBarTest::TearDown();
        DestroyMenu(m_menu);
        platform::ResetInputState();
    }
    void Show()
    {
        PlaceBar();
        bar.RedrawWindow();
        bar.UpdateWindow();
        mfctest::PumpMessages();
    }
    void ClickAt(POINT client)
    {
        POINT screen = client;
        bar.ClientToScreen(&screen);
        m_input.Move(screen);
        m_input.Press(screen);
        m_input.Release(screen);
        mfctest::PumpMessages();
    }

    HMENU m_menu = nullptr;
    qvtest::UserInput m_input;
};

TEST_F(DropDownButton, ASplitButtonOpensItsPopupOnlyFromItsArrowPart)
{
    CMFCToolBarMenuButton split(kZoom, m_menu, -1, L"Zoom");
    split.m_bDrawDownArrow = TRUE;
    ASSERT_GE(bar.InsertButton(split, 0), 0);
    Show();
    auto* button = dynamic_cast<CMFCToolBarMenuButton*>(bar.GetButton(0));
    ASSERT_NE(button, nullptr);
    const CRect rect = ItemRect(0);
    ASSERT_FALSE(button->GetArrowRect().IsRectEmpty());
    EXPECT_EQ(button->GetArrowRect().right, rect.right);

    // The face: the button's own command, no popup.
    ClickAt(POINT{rect.left + 3, rect.CenterPoint().y});
    EXPECT_EQ(parent.commands, std::vector<UINT>{kZoom});
    EXPECT_FALSE(button->IsDroppedDown());

    // The arrow: the popup below the button, no command.
    parent.commands.clear();
    ClickAt(button->GetArrowRect().CenterPoint());
    EXPECT_TRUE(parent.commands.empty());
    ASSERT_TRUE(button->IsDroppedDown());
    CRect popupRect;
    button->GetPopupMenu()->GetWindowRect(&popupRect);
    CRect screenButton = rect;
    bar.ClientToScreen(&screenButton);
    EXPECT_EQ(popupRect.top, screenButton.bottom);
    EXPECT_EQ(popupRect.left, screenButton.left);
    EXPECT_EQ(button->GetPopupMenu()->GetMenuBar()->GetCount(), 2);
}

TEST_F(DropDownButton, APickerShowsItsOwnBarAtItsOwnSizeFromAnywhereOnTheButton)
{
    PickerButton picker(kPrint, L"Layouts");
    ASSERT_GE(bar.InsertButton(picker, 0), 0);
    Show();
    auto* button = dynamic_cast<PickerButton*>(bar.GetButton(0));
    ASSERT_NE(button, nullptr);
    ClickAt(ItemRect(0).CenterPoint());
    EXPECT_TRUE(parent.commands.empty());
    ASSERT_TRUE(button->IsDroppedDown());
    auto* popup = dynamic_cast<PickerPopup*>(button->GetPopupMenu());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->bar.GetCount(), 0);
    CRect barRect;
    popup->bar.GetClientRect(&barRect);
    const CSize border = popup->bar.InsideRectDifference(TRUE);
    EXPECT_EQ(barRect.Size(), (CSize{PickerBar::kWidth + border.cx, PickerBar::kHeight + border.cy}));
    popup->bar.UpdateWindow();
    mfctest::PumpMessages();
    // The bar's own drawing fills its inside.
    CPoint middle{PickerBar::kWidth / 2, PickerBar::kHeight / 2};
    popup->bar.ClientToScreen(&middle);
    popup->ScreenToClient(&middle);
    EXPECT_EQ(mfctest::BackBufferPixel(popup->GetSafeHwnd(), middle), PickerBar::kColour);

    // A second press on the button closes it.
    ClickAt(ItemRect(0).CenterPoint());
    EXPECT_FALSE(button->IsDroppedDown());
}

}
