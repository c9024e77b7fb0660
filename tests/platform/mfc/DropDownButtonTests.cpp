// A drop-down button on a toolbar: a split button sends its own command from its face and
// opens its popup only from its arrow part; a picker button (a popup with a bar of its own
// drawing and size, no menu of its own) opens from anywhere on it.
#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/bars/CMenuImages.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/display/Monitors.h"
#include "platform/window/InputFunctions.h"
#include "tests/MessageQueue.h"
#include "tests/MenuScript.h"
#include "tests/platform/mfc/DockingFrameTest.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/platform/mfc/PaneDragInput.h"
#include "tests/platform/mfc/ToolBarFixture.h"

#include <memory>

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
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    PickerButton() = default;
    PickerButton(UINT command, LPCWSTR text) : CMFCToolBarMenuButton(command, nullptr, -1, text) { m_bMenuOnly = TRUE; }
    CMFCPopupMenu* CreatePopupMenu() override { return new PickerPopup; }
    BOOL IsEmptyMenuAllowed() const override { return TRUE; }
    BOOL IsExclusive() const override { return TRUE; }
};
const CRuntimeClass PickerButton::kRuntimeClass =
    CreatableRuntimeClassFor<PickerButton, CMFCToolBarMenuButton>("DropDownTestsPickerButton");


// A toolbar button that owns a menu of its own and shows it in a popup whose bar imports that
// menu, opening from its arrow part, with nothing to show when it owns no menu.
class OwnedMenuButton : public CMFCToolBarMenuButton {
public:
    OwnedMenuButton(UINT command, HMENU owned, LPCWSTR text) : CMFCToolBarMenuButton(command, nullptr, -1, text), m_owned(owned) {}
    CMFCPopupMenu* CreatePopupMenu() override
    {
        if (m_owned == nullptr)
            return nullptr;
        auto* popup = new CMFCPopupMenu;
        popup->GetMenuBar()->ImportFromMenu(m_owned);
        return popup;
    }
    void OnChangeParentWnd(CWnd* parent) override
    {
        CMFCToolBarMenuButton::OnChangeParentWnd(parent);
        m_bDrawDownArrow = TRUE;
    }
    BOOL IsEmptyMenuAllowed() const override { return TRUE; }
    BOOL IsExclusive() const override { return TRUE; }

private:
    HMENU m_owned;
};

// A window, not a frame, that the bar's commands go to: it handles "Open" and disables "Save".
class HandlingOwner : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    void OnOpen() {}
    void OnUpdateSave(CCmdUI* item) { item->Enable(FALSE); }
};

const MessageMap* HandlingOwner::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        CommandEntry<kOpen, &HandlingOwner::OnOpen>(),
        UpdateCommandUIEntry<kSave, &HandlingOwner::OnUpdateSave>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

// A look that draws no drop-down arrow and records what the button asked it to draw.
class CArrowRecordingManager : public CMFCVisualManager {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    struct Call {
        CRect rect;
        BOOL highlighted;
        BOOL pushed;
        BOOL disabled;
        CMFCToolBarMenuButton* button;
    };
    void OnDrawToolBarDropDownArrow(CDC*, CRect rect, BOOL highlighted, BOOL pushed, BOOL disabled,
                                    CMFCToolBarMenuButton* button) override
    {
        calls.push_back(Call{rect, highlighted, pushed, disabled, button});
    }
    static inline std::vector<Call> calls;
};
const CRuntimeClass CArrowRecordingManager::kRuntimeClass =
    CreatableRuntimeClassFor<CArrowRecordingManager, CMFCVisualManager>("DropDownTestsArrowRecordingManager");

// A toolbar drop-down button drawn on its own on a memory surface, at the scale a case names.
class DropDownArrow : public testing::Test {
protected:
    static constexpr CRect kButton{4, 3, 4 + 40, 3 + 23};
    void TearDown() override
    {
        CMFCVisualManager::SetDefaultManager(nullptr);
        GetGlobalData().SetInterfaceScale(0);
        CArrowRecordingManager::calls.clear();
    }
    static void Draw(CMFCToolBarMenuButton& button, mfctest::SurfaceDC& target, BOOL highlighted = FALSE)
    {
        button.OnDraw(&target.dc, kButton, nullptr, TRUE, FALSE, highlighted);
    }
};

// The look now draws the arrow; the plain look's hook must leave every pixel as the button's
// own drawing left it: the down arrow centred in the arrow part, grey when disabled.
TEST_F(DropDownArrow, ThePlainLookDrawsTheArrowTheButtonDrewItself)
{
    const struct {
        double scale;
        bool disabled;
    } cases[] = {{1.0, false}, {1.0, true}, {1.25, false}, {1.5, true}, {2.0, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << test.scale << (test.disabled ? " disabled" : ""));
        GetGlobalData().SetInterfaceScale(test.scale);
        CMFCToolBarMenuButton button(kOpen, nullptr, -1, L"Open");
        button.m_bDrawDownArrow = TRUE;
        if (test.disabled)
            button.SetStyle(button.GetStyle() | TBBS_DISABLED);

        CMFCVisualManager::SetDefaultManager(nullptr);
        mfctest::SurfaceDC drawn(64, 32);
        Draw(button, drawn);

        // The same face without an arrow, then the arrow as the button used to draw it.
        CMFCVisualManager::SetDefaultManager(&CArrowRecordingManager::kRuntimeClass);
        mfctest::SurfaceDC expected(64, 32);
        Draw(button, expected);
        mfctest::SurfaceDC faceOnly(64, 32);
        Draw(button, faceOnly);
        CMenuImages::Draw(&expected.dc, CMenuImages::IdArrowDown, button.GetArrowRect(),
                          test.disabled ? CMenuImages::ImageGray : CMenuImages::ImageBlack);

        int differing = 0;
        int arrowPixels = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                differing += drawn.surface.At(x, y) != expected.surface.At(x, y) ? 1 : 0;
                arrowPixels += expected.surface.At(x, y) != faceOnly.surface.At(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(arrowPixels, 0);
    }
}

// The hook is given the whole button, its states and the button; a button without its arrow
// and a menu item never ask for it.
TEST_F(DropDownArrow, TheButtonHandsTheLookItsRectangleAndStates)
{
    CMFCVisualManager::SetDefaultManager(&CArrowRecordingManager::kRuntimeClass);
    const struct {
        const char* what;
        UINT style;
        BOOL highlighted;
        CArrowRecordingManager::Call expected;
    } cases[] = {
        {"at rest", TBBS_BUTTON, FALSE, {kButton, FALSE, FALSE, FALSE, nullptr}},
        {"hot", TBBS_BUTTON, TRUE, {kButton, TRUE, FALSE, FALSE, nullptr}},
        {"pressed", TBBS_BUTTON | TBBS_PRESSED, TRUE, {kButton, TRUE, TRUE, FALSE, nullptr}},
        {"disabled", TBBS_BUTTON | TBBS_DISABLED, FALSE, {kButton, FALSE, FALSE, TRUE, nullptr}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        CArrowRecordingManager::calls.clear();
        CMFCToolBarMenuButton button(kOpen, nullptr, -1, L"Open");
        button.m_bDrawDownArrow = TRUE;
        button.SetStyle(test.style);
        mfctest::SurfaceDC target(64, 32);
        Draw(button, target, test.highlighted);
        ASSERT_EQ(CArrowRecordingManager::calls.size(), 1U);
        const auto& call = CArrowRecordingManager::calls.front();
        EXPECT_EQ(call.rect, test.expected.rect);
        EXPECT_EQ(call.highlighted, test.expected.highlighted);
        EXPECT_EQ(call.pushed, test.expected.pushed);
        EXPECT_EQ(call.disabled, test.expected.disabled);
        EXPECT_EQ(call.button, &button);
    }

    CArrowRecordingManager::calls.clear();
    CMFCToolBarMenuButton plain(kOpen, nullptr, -1, L"Open");
    mfctest::SurfaceDC target(64, 32);
    Draw(plain, target);
    CMFCToolBarMenuButton item(kOpen, nullptr, -1, L"Open");
    item.m_bDrawDownArrow = TRUE;
    item.m_bMenuMode = TRUE;
    Draw(item, target);
    EXPECT_TRUE(CArrowRecordingManager::calls.empty());
}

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
        qvtest::DrainQueue();
        ToolBarTest::TearDown();
        DestroyMenu(m_menu);
        platform::ResetInputState();
    }
    void Show()
    {
        PlaceBar();
        bar.RedrawWindow();
        bar.UpdateWindow();
        qvtest::DrainQueue();
    }
    void ClickAt(POINT client)
    {
        POINT screen = client;
        bar.ClientToScreen(&screen);
        m_input.Move(screen);
        m_input.Press(screen);
        m_input.Release(screen);
        qvtest::DrainQueue();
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

TEST_F(DropDownButton, ThePopupOfABarOwnedByAWindowThatIsNoFrameTakesItsStatesFromThatWindow)
{
    HandlingOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    bar.SetOwner(&owner);
    AppendMenuW(m_menu, MF_STRING, kClose, L"&Close");
    CMFCToolBarMenuButton menu(kZoom, m_menu, -1, L"Zoom");
    menu.m_bDrawDownArrow = TRUE;
    ASSERT_GE(bar.InsertButton(menu, 0), 0);
    Show();
    auto* button = dynamic_cast<CMFCToolBarMenuButton*>(bar.GetButton(0));
    ASSERT_NE(button, nullptr);
    ClickAt(button->GetArrowRect().CenterPoint());
    ASSERT_TRUE(button->IsDroppedDown());
    CMFCPopupMenuBar* shown = button->GetPopupMenu()->GetMenuBar();
    ASSERT_EQ(shown->GetCount(), 3);
    struct Item {
        UINT command;
        bool disabled;
    };
    const Item items[] = {
        {kOpen, false},   // the owner handles it
        {kSave, true},    // the owner's update handler disables it
        {kClose, true},   // no handler: greyed, as a frame greys it
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CMFCToolBarButton* item = shown->GetButton(i);
        EXPECT_EQ(item->m_nID, items[i].command);
        EXPECT_EQ((item->GetStyle() & TBBS_DISABLED) != 0, items[i].disabled);
    }
    button->GetPopupMenu()->CloseMenu();
    qvtest::DrainQueue();
    bar.SetOwner(&parent);
    owner.DestroyWindow();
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
    qvtest::DrainQueue();
    // The bar's own drawing fills its inside.
    CPoint middle{PickerBar::kWidth / 2, PickerBar::kHeight / 2};
    popup->bar.ClientToScreen(&middle);
    popup->ScreenToClient(&middle);
    EXPECT_EQ(mfctest::BackBufferPixel(popup->GetSafeHwnd(), middle), PickerBar::kColour);

    // A second press on the button closes it.
    ClickAt(ItemRect(0).CenterPoint());
    EXPECT_FALSE(button->IsDroppedDown());
}


TEST_F(DropDownButton, AButtonWhosePopupImportsItsOwnMenuShowsThatMenu)
{
    // The button's own items, which the popup does not show.
    auto* owner = new OwnedMenuButton(kZoom, m_menu, L"Zoom");
    owner->AddSubItem(std::make_unique<CMFCToolBarMenuButton>(kClose, nullptr, -1, L"&Close"));
    ASSERT_GE(bar.InsertButton(owner, 0), 0);
    ASSERT_GE(bar.InsertButton(new OwnedMenuButton(kSend, nullptr, L"Send"), 1), 0);
    Show();
    ClickAt(owner->GetArrowRect().CenterPoint());
    EXPECT_TRUE(parent.commands.empty());
    ASSERT_TRUE(owner->IsDroppedDown());
    CMFCPopupMenuBar* shown = owner->GetPopupMenu()->GetMenuBar();
    ASSERT_EQ(shown->GetCount(), 2);
    EXPECT_EQ(shown->GetButton(0)->m_nID, kOpen);
    EXPECT_EQ(shown->GetButton(1)->m_nID, kSave);
    owner->GetPopupMenu()->CloseMenu();
    qvtest::DrainQueue();
    EXPECT_FALSE(owner->IsDroppedDown());
    // Without a menu of its own it opens nothing.
    auto* empty = dynamic_cast<OwnedMenuButton*>(bar.GetButton(1));
    ASSERT_NE(empty, nullptr);
    ClickAt(empty->GetArrowRect().CenterPoint());
    EXPECT_FALSE(empty->IsDroppedDown());
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
}

// On a vertical bar a menu button opens its popup beside it, level with its top, and on its
// left when the work area ends on its right.
TEST_F(DropDownButton, OnAVerticalBarThePopupOpensBesideTheButtonInsideTheWorkArea)
{
    CRect work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, static_cast<RECT*>(&work), 0);
    const struct {
        const char* what;
        int parentLeft;
        bool onTheLeft;
    } cases[] = {
        {"room on the right", 100, false},
        {"at the right edge of the work area", work.right - 40, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        parent.MoveWindow(test.parentLeft, 100, 400, 200);
        CMFCToolBar side;
        ASSERT_TRUE(side.CreateEx(&parent, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, CRect(1, 1, 1, 1), 501));
        ASSERT_FALSE(side.IsHorizontal());
        ASSERT_GE(side.InsertButton(CMFCToolBarMenuButton(0, m_menu, -1, L"More")), 0);
        const CSize size = side.CalcFixedLayout(FALSE, FALSE);
        side.MoveWindow(0, 0, size.cx, size.cy);
        side.AdjustLocations();
        auto* button = dynamic_cast<CMFCToolBarMenuButton*>(side.GetButton(0));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->OpenPopupMenu(&side));
        CRect item = button->Rect();
        side.ClientToScreen(&item);
        CRect placed;
        button->GetPopupMenu()->GetWindowRect(&placed);
        EXPECT_EQ(placed.top, item.top);
        if (test.onTheLeft)
            EXPECT_EQ(placed.right, item.left);
        else
            EXPECT_EQ(placed.left, item.right);
        EXPECT_GE(placed.left, work.left);
        EXPECT_LE(placed.right, work.right);
        button->GetPopupMenu()->CloseMenu();
        qvtest::DrainQueue();
        side.DestroyWindow();
    }
}

// A bar docked at the left edge of a docking frame, for floating.
class FloatingBarDropDown : public mfctest::DockingFrameTest {
protected:
    void SetUp() override
    {
        DockingFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        m_menu.CreatePopupMenu();
        m_menu.AppendMenu(MF_STRING, kOpen, L"&Open the selected series");
        m_menu.AppendMenu(MF_STRING, kSave, L"&Save");
        ASSERT_TRUE(m_bar.CreateEx(m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, CRect(1, 1, 1, 1),
                                   AFX_IDW_TOOLBAR));
        ASSERT_GE(m_bar.InsertButton(CMFCToolBarButton(kPrint, -1, L"Print")), 0);
        ASSERT_GE(m_bar.InsertButton(CMFCToolBarMenuButton(0, m_menu, -1, L"More")), 0);
        m_bar.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_frame->DockPane(&m_bar, AFX_IDW_DOCKBAR_LEFT));
        m_frame->RecalcLayout();
        qvtest::DrainQueue();
    }
    void TearDown() override
    {
        if (CMFCPopupMenu* open = CMFCPopupMenu::GetActiveMenu())
            open->CloseMenu(TRUE);
        DockingFrameTest::TearDown();
    }

    CMenu m_menu;
    CMFCToolBar m_bar;
};

// Floated, the bar keeps its left alignment but lies in a row: its menu buttons open their
// popups below them, as on any horizontal bar, also where the popup must move left to stay
// inside the work area.
TEST_F(FloatingBarDropDown, ABarFloatedFromTheLeftEdgeOpensItsPopupsBelowTheButton)
{
    ASSERT_EQ(m_bar.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    const struct {
        const char* what;
        int left;
        bool atTheRightEdge;
    } cases[] = {
        {"room on the right", 200, false},
        {"at the right edge of the work area", 800 - 60, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_TRUE(m_bar.FloatPane(CRect{test.left, 300, test.left + 10, 310}, DM_RECT));
        qvtest::DrainQueue();
        ASSERT_NE(m_bar.GetParentMiniFrame(TRUE), nullptr);
        ASSERT_FALSE(m_bar.IsHorizontal());
        // One row: the menu button lies beside the first.
        ASSERT_EQ(m_bar.GetButton(1)->Rect().top, m_bar.GetButton(0)->Rect().top);
        auto* button = dynamic_cast<CMFCToolBarMenuButton*>(m_bar.GetButton(1));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->OpenPopupMenu(&m_bar));
        CRect item = button->Rect();
        m_bar.ClientToScreen(&item);
        CRect placed;
        button->GetPopupMenu()->GetWindowRect(&placed);
        EXPECT_EQ(placed.top, item.bottom);
        if (test.atTheRightEdge)
            EXPECT_EQ(placed.right, 800);
        else
            EXPECT_EQ(placed.left, item.left);
        button->GetPopupMenu()->CloseMenu();
        qvtest::DrainQueue();
        ASSERT_TRUE(m_bar.DockToRecentPosition());
        qvtest::DrainQueue();
        ASSERT_EQ(m_bar.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    }
}

}
