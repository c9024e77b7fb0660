// The slab control's drop-down: a popup of the modes tracked by the application's context-menu
// manager, the cine paused while it is open; the choice goes to the segment. The popup loop is
// driven by injected keys.
#include "tests/views/drawers/slabs/SlabControlScene.h"

#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCToolBarButton.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageFunctions.h"
#include "tests/MenuScript.h"
#include "views/drawers/CMouseDrawer.h"
#include "views/image/CImageView.h"

#include <vector>

namespace slabcontroltest {
namespace {

// The frame a pane names: it enables the choices of popup menus, as the program's frames do.
class ChoiceFrame : public CFrameWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    void OnUpdateChoice(CCmdUI* cmdUI) { cmdUI->Enable(TRUE); }
};

const MessageMap* ChoiceFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        UpdateCommandUIRangeEntry<ID_CHOICE_FIRST, ID_CHOICE_LAST, &ChoiceFrame::OnUpdateChoice>(),
    };
    static constexpr MessageMap map{&CFrameWnd::GetThisMessageMap, entries};
    return &map;
}

class SlabsDrawerDropDown : public SlabControlScene {
protected:
    void SetUp() override
    {
        SlabControlScene::SetUp();
        // A frame of an earlier test that was the thread's main window leaves a quit message as
        // it goes, which would end the menu loop at once.
        MSG stale{};
        while (::PeekMessageW(&stale, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE) {
        }
        // The frame the pane names owns the menu.
        // The keys go to the focused window.
        platform::ResetInputState();
        owner = new ChoiceFrame;
        ASSERT_TRUE(owner->Create(nullptr, L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{600, 0, 900, 200}));
        ::SetFocus(owner->GetSafeHwnd());
        a.pane->SetOwnerFrame(owner);
        a.segment->SetSlab(1, 3.0, false);
        Paint(*a.view);
        ASSERT_TRUE(control->IsDropDownShown());
    }

    // The drop-down clicked with the keys pressed in its menu, one at each wait of the loop; the
    // control's answer. Whether the cine ran is recorded at each wait.
    UINT ChooseWithKeys(const std::vector<UINT>& keys)
    {
        std::vector<qvtest::MenuStep> steps;
        steps.reserve(keys.size());
        for (const UINT key : keys)
            steps.emplace_back([this, key](HWND) {
                runningWhileOpen.push_back(a.view->IsCineRunning());
                RecordCheckedItems();
                qvtest::InjectKey(key);
            });
        checked.clear();
        radio.clear();
        const qvtest::MenuScript script(steps);
        const POINT arrow = CentreOf(control->GetDropDownRect());
        PutCursor(arrow);
        EXPECT_EQ(control->OnLButtonDown(MK_LBUTTON, arrow) & (views::MOUSE_HANDLED | views::MOUSE_HOT),
                  views::MOUSE_HANDLED | views::MOUSE_HOT);
        return control->OnLButtonUp(0, arrow);
    }

    void TearDown() override
    {
        if (a.pane != nullptr)
            a.pane->SetOwnerFrame(nullptr);
        if (owner != nullptr && ::IsWindow(owner->GetSafeHwnd()))
            owner->DestroyWindow();
        platform::ResetInputState();
        SlabControlScene::TearDown();
    }

    // The items of the open menu that carry the check mark, and those of the radio type, once.
    void RecordCheckedItems()
    {
        CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
        if (!checked.empty() || popup == nullptr || popup->GetMenuBar() == nullptr)
            return;
        for (int index = 0; index < 4; ++index) {
            const CMFCToolBarButton* button = popup->GetMenuBar()->GetButton(index);
            checked.push_back(button != nullptr && (button->GetStyle() & TBBS_CHECKED) != 0);
            const auto* item = dynamic_cast<const CMFCToolBarMenuButton*>(button);
            radio.push_back(item != nullptr && item->IsRadio());
        }
    }

    CFrameWnd* owner = nullptr; // Deletes itself with its window.
    std::vector<bool> checked;
    std::vector<bool> radio;
    CContextMenuManager manager;
    std::vector<bool> runningWhileOpen;
};

TEST_F(SlabsDrawerDropDown, EachChoiceSetsItsModeOrSwitchesTheSlabOff)
{
    struct Case {
        const char* name;
        std::vector<UINT> keys;
        UINT bits;
        std::int32_t mode;
        double thickness;
    };
    const Case cases[] = {
        {"38803: the minimum intensity",
         {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN},
         views::MOUSE_HANDLED | views::MOUSE_REDRAW,
         2,
         3.0},
        {"38804: the average", {VK_UP, VK_RETURN}, views::MOUSE_HANDLED | views::MOUSE_REDRAW, 3, 3.0},
        {"cancelled: nothing changes", {VK_ESCAPE}, views::MOUSE_HANDLED, 1, 3.0},
        {"38801: off", {VK_DOWN, VK_RETURN}, views::MOUSE_HANDLED | views::MOUSE_REDRAW, 0, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a.segment->SetSlab(1, 3.0, false);
        Paint(*a.view);
        EXPECT_EQ(ChooseWithKeys(c.keys) & ~views::MOUSE_HOT, c.bits);
        // The mode shown carries the mark: 38801 + 1, a radio mark among the four choices.
        EXPECT_EQ(checked, (std::vector<bool>{false, true, false, false}));
        EXPECT_EQ(radio, (std::vector<bool>{true, true, true, true}));
        EXPECT_EQ(Mode(), c.mode);
        EXPECT_DOUBLE_EQ(Thickness(), c.thickness);
        EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    }
}

TEST_F(SlabsDrawerDropDown, TheCinePausesWhileTheMenuIsOpenAndRunsOnAfterwards)
{
    const CinePlaying cine(*a.view);
    ASSERT_TRUE(a.view->IsCineRunning());
    // The buttons of a playing cine are hidden: the drop-down is run as laid out before.
    std::vector<qvtest::MenuStep> steps;
    for (const UINT key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN})
        steps.emplace_back([this, key](HWND) {
            runningWhileOpen.push_back(a.view->IsCineRunning());
            qvtest::InjectKey(key);
        });
    {
        const qvtest::MenuScript script(steps);
        EXPECT_EQ(control->DoAction('v', CentreOf(control->GetDropDownRect())),
                  views::MOUSE_HANDLED | views::MOUSE_REDRAW);
    }
    EXPECT_EQ(Mode(), 2);
    EXPECT_EQ(runningWhileOpen, (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(a.view->IsCineRunning());
    EXPECT_TRUE(a.view->IsCinePlaying());
}

TEST_F(SlabsDrawerDropDown, TheMenuTakesTheMouseFromTheView)
{
    const POINT arrow = CentreOf(control->GetDropDownRect());
    HWND captureWhileOpen = reinterpret_cast<HWND>(1);
    const qvtest::MenuScript script({[&](HWND) {
        captureWhileOpen = ::GetCapture();
        qvtest::InjectKey(VK_ESCAPE);
    }});
    Press(arrow);
    Release(arrow);
    EXPECT_NE(captureWhileOpen, a.view->GetSafeHwnd());
    EXPECT_EQ(Mode(), 1);
}

// The menu loop dispatches messages; one of them rebuilds the view's drawers, which deletes the
// pressed control and its container. The choice still reaches the segment, and the release
// touches nothing of the deleted control or its container (the sanitizers would tell).
TEST_F(SlabsDrawerDropDown, AChoiceMadeAfterTheMenuLoopRebuiltTheViewsDrawersStillReachesTheSegment)
{
    views::CSlabsDrawer* const pressed = control;
    views::CSlabsDrawer* rebuilt = nullptr;
    std::vector<qvtest::MenuStep> steps;
    steps.emplace_back([&](HWND) {
        a.view->OnRebuildDrawersNotification(0, 0);
        rebuilt = SlabControlOf(*a.view);
        qvtest::InjectKey(VK_DOWN);
    });
    for (const UINT key : {VK_DOWN, VK_DOWN, VK_RETURN})
        steps.emplace_back([key](HWND) { qvtest::InjectKey(key); });
    const POINT arrow = CentreOf(pressed->GetDropDownRect());
    PutCursor(arrow);
    ASSERT_NE(pressed->OnLButtonDown(MK_LBUTTON, arrow) & views::MOUSE_HANDLED, 0u);
    {
        const qvtest::MenuScript script(steps);
        // Released through the corner-text container, as the view hands it on: the container
        // goes with the control.
        views::CDrawer* const container = a.view->GetInformationContainer();
        ASSERT_NE(dynamic_cast<views::CMouseDrawer*>(container), nullptr);
        EXPECT_EQ(dynamic_cast<views::CMouseDrawer*>(container)->OnLButtonUp(0, arrow) & ~views::MOUSE_HOT,
                  views::MOUSE_HANDLED | views::MOUSE_REDRAW);
        EXPECT_FALSE(script.UsedUp()) << "the loop ended with the last key";
    }
    control = SlabControlOf(*a.view);
    ASSERT_NE(rebuilt, nullptr);
    ASSERT_EQ(control, rebuilt);
    // The minimum intensity chosen, the thickness kept.
    EXPECT_EQ(Mode(), 2);
    EXPECT_DOUBLE_EQ(Thickness(), 3.0);
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    // The new control knows nothing of the old one's press.
    EXPECT_EQ(control->GetPressedElement(), 0);
    EXPECT_EQ(control->GetRepeatTimer(), 0u);
    Paint(*a.view);
    EXPECT_EQ(views::CSlabsDrawer::BuildTexts(a.view).mode, L"MinIP");
}
}
}
