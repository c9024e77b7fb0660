// The slab controls of the view context menu against a segment whose limits the test sets: a
// typed thickness kept within the limits, Return with the slab off switching it on, the mode
// chosen with the slab off only remembered, and spin steps that stop at the maximum.
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/mfc/bars/CMFCRibbonButtonsGroup.h"
#include "platform/mfc/bars/CMFCRibbonPanelMenuBar.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/controls/UpDownMessages.h"
#include "platform/mfc/bars/CMFCRibbonRichEditCtrl.h"
#include "platform/mfc/controls/CSpinButtonCtrl.h"
#include "platform/window/MessageFunctions.h"
#include "tests/TestProgramPaths.h"
#include "tests/views/contextmenu/ContextMenuScene.h"
#include "views/menus/CSlabModeComboBox.h"
#include "views/services/ViewWorkspaceServices.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"
#include "views/menus/CSlabThicknessEdit.h"
#include "ui/controls/CRibbonChoiceButton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace contextmenutest {
namespace {

class SlabControls : public ContextMenuScene {
protected:
    void SetUp() override
    {
        ContextMenuScene::SetUp();
        if (HasFatalFailure())
            return;
        // The segment manager reaches the view's segment through the view's segment side.
        workspacetest::UseViewAnswers(m_services);
        const imageviewtest::ImagePtr image = ImportFile("CT_small.dcm");
        ASSERT_TRUE(image);
        view->ShowObject(At(image), 0, false, false);
        // A series of its own only so that the segment answers its slab thickness.
        UseSlabPane(odm::SeriesBase_C::Create(nullptr));
        ASSERT_TRUE(view->IsSlabAvailable());
        MakePopup();
    }

    void TearDown() override
    {
        ContextMenuScene::TearDown();
        workspacetest::UseViewAnswers(nullptr);
    }

    // A menu of the view shown with its toolbar; null when it failed.
    CViewContextMenu* ShowMenu()
    {
        CViewContextMenu* menu = BuildMenu();
        if (menu == nullptr || !menu->ShowWithMenu(200, 300, popup.GetSafeHmenu(), menuFrame))
            return nullptr;
        return menu;
    }

    // Types `text` into the shown thickness edit and presses Return as the thread's message
    // loop hands the key to the edit window.
    void TypeAndReturn(CViewContextMenu& menu, const wchar_t* text)
    {
        CMFCRibbonRichEditCtrl* edit = menu.GetShownThicknessEdit()->GetEditCtrl();
        ASSERT_NE(edit, nullptr);
        edit->SetWindowText(text);
        MSG key{edit->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
        EXPECT_TRUE(edit->PreTranslateMessage(&key));
        qvtest::PumpWithPopups();
    }

private:
    std::shared_ptr<views::ViewWorkspaceServices> m_services = std::make_shared<views::ViewWorkspaceServices>();
};

TEST_F(SlabControls, ReturnKeepsATypedThicknessWithinTheLimitsAndSwitchesTheSlabOnWhenOff)
{
    using SetCall = SlabSegment::SetCall;
    struct Case {
        const char* what;
        std::int32_t mode;      // the slab's mode before, 0 off
        std::int32_t preferred; // the mode kept for the next switch-on
        const wchar_t* typed;
        std::vector<SetCall> calls;
    };
    const Case cases[] = {
        {"below the minimum", 1, 0, L"0.4", {{1, 0.8}}},      {"above the maximum", 2, 0, L"100 mm", {{2, 40}}},
        {"infinity is the maximum", 1, 0, L"inf", {{1, 40}}}, {"not a number", 1, 0, L"abc", {}},
        {"the thickness shown already", 1, 0, L"3.0 mm", {}}, {"off, no preferred mode", 0, 0, L"5", {{1, 5}}},
        {"off, average preferred", 0, 3, L"5", {{3, 5}}},     {"off, not a number", 0, 3, L"-2", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slabSegment.calls.clear();
        slabSegment.preferred = c.preferred;
        slabSegment.SwitchOn(c.mode, c.mode != 0 ? 3.0 : -1.0);
        CViewContextMenu* menu = ShowMenu();
        ASSERT_NE(menu, nullptr);
        const HWND window = menu->GetSafeHwnd();
        TypeAndReturn(*menu, c.typed);
        ASSERT_EQ(slabSegment.calls.size(), c.calls.size());
        for (std::size_t index = 0; index < c.calls.size(); ++index) {
            EXPECT_EQ(slabSegment.calls[index].mode, c.calls[index].mode);
            EXPECT_DOUBLE_EQ(slabSegment.calls[index].thickness, c.calls[index].thickness);
        }
        // Return ends the toolbar, and with it the menu object.
        EXPECT_FALSE(::IsWindow(window));
        EXPECT_EQ(CViewContextMenu::GetCurrent(), nullptr);
        // The user would have closed the popup menu by clicking into the toolbar.
        qvtest::CloseOpenPopups();
    }
}

TEST_F(SlabControls, EscapeClosesTheToolbarAndKeepsTheSlabAsItWas)
{
    for (const std::int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        slabSegment.calls.clear();
        slabSegment.prepared = 3;
        slabSegment.SwitchOn(mode, mode != 0 ? 5.0 : -1.0);
        CViewContextMenu* menu = ShowMenu();
        ASSERT_NE(menu, nullptr);
        const HWND window = menu->GetSafeHwnd();
        CMFCRibbonRichEditCtrl* edit = menu->GetShownThicknessEdit()->GetEditCtrl();
        ASSERT_NE(edit, nullptr);
        ::SetFocus(edit->GetSafeHwnd());
        edit->SetWindowText(L"7");
        MSG key{edit->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
        EXPECT_TRUE(edit->PreTranslateMessage(&key));
        qvtest::PumpWithPopups();
        EXPECT_TRUE(slabSegment.calls.empty());
        EXPECT_DOUBLE_EQ(slabSegment.prepared, 3);
        EXPECT_FALSE(::IsWindow(window));
        EXPECT_EQ(CViewContextMenu::GetCurrent(), nullptr);
        qvtest::CloseOpenPopups();
    }
}

TEST_F(SlabControls, LeavingTheEditForTheToolbarOnlyStoresTheThicknessWhileTheSlabIsOff)
{
    slabSegment.SwitchOn(0, -1);
    CViewContextMenu* menu = ShowMenu();
    ASSERT_NE(menu, nullptr);
    CMFCRibbonRichEditCtrl* edit = menu->GetShownThicknessEdit()->GetEditCtrl();
    ASSERT_NE(edit, nullptr);
    struct Case {
        const char* what;
        const wchar_t* typed;
        bool toToolbar;  // the focus goes to the toolbar's panel bar, else to the frame
        double prepared; // afterwards
        const wchar_t* shown;
    };
    const Case cases[] = {
        {"to the toolbar", L"7", true, 7, L"7.0 mm"},
        {"to the toolbar, below the minimum", L"0.5", true, 0.8, L"0.8 mm"},
        {"to the toolbar, not a number", L"x", true, 0.8, L"0.8 mm"},
        {"out of the toolbar", L"12", false, 0.8, L"12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::SetFocus(edit->GetSafeHwnd());
        edit->SetWindowText(c.typed);
        ::SetFocus(c.toToolbar ? menu->GetPanelBar()->GetSafeHwnd() : menuFrame->GetSafeHwnd());
        EXPECT_TRUE(slabSegment.calls.empty());
        EXPECT_DOUBLE_EQ(slabSegment.prepared, c.prepared);
        EXPECT_EQ(menu->GetShownThicknessEdit()->GetEditText(), c.shown);
    }
}

TEST_F(SlabControls, TheAverageModeChosenWithTheSlabOffOnlyBecomesPreferred)
{
    slabSegment.SwitchOn(0, -1);
    CViewContextMenu* menu = ShowMenu();
    ASSERT_NE(menu, nullptr);
    CSlabModeComboBox* combo = menu->GetShownModeComboBox();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 3);
    EXPECT_EQ(combo->GetItem(0), L"MIP");
    EXPECT_EQ(combo->GetItemData(2), 3u);
    combo->OnSelectItem(2);
    EXPECT_EQ(slabSegment.preferred, 3);
    EXPECT_EQ(slabSegment.GetSlabMode(), 0);
    EXPECT_TRUE(slabSegment.calls.empty());
    // With the slab on, the choice changes the slab's mode.
    slabSegment.SwitchOn(1, 3);
    combo->OnSelectItem(1);
    EXPECT_EQ(slabSegment.GetSlabMode(), 2);
    EXPECT_EQ(combo->GetCurSel(), 1);
}

TEST_F(SlabControls, SpinStepsByTheMinimumAndStopAtTheMaximum)
{
    struct Case {
        const char* what;
        std::int32_t mode;
        double thickness; // the slab's, or the prepared one while off
        int delta;
        std::size_t calls;
        double after; // the current thickness afterwards
    };
    const Case cases[] = {
        {"on, at the maximum", 1, 40, 1, 0, 40},         {"on, one step up", 1, 3, 1, 1, 3.8},
        {"on, down to the minimum", 1, 0.8, -1, 0, 0.8}, {"off, one step up", 0, 3, 1, 0, 3.8},
        {"off, at the maximum", 0, 40, 1, 0, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slabSegment.calls.clear();
        slabSegment.SwitchOn(c.mode, c.mode != 0 ? c.thickness : -1.0);
        slabSegment.prepared = c.mode == 0 ? c.thickness : 3;
        CViewContextMenu* menu = ShowMenu();
        ASSERT_NE(menu, nullptr);
        menu->GetShownThicknessEdit()->OnSpin(c.delta);
        EXPECT_EQ(slabSegment.calls.size(), c.calls);
        const double current = c.mode != 0 ? slabSegment.GetSlabThickness() : slabSegment.prepared;
        EXPECT_NEAR(current, c.after, 1e-9);
        // Closing the menu closes the toolbar with it.
        qvtest::CloseOpenPopups();
        EXPECT_EQ(CViewContextMenu::GetCurrent(), nullptr);
    }
}

TEST_F(SlabControls, EachPresetChoiceAppliesItsThicknessWithTheSlabsModeOrThePreferredOne)
{
    struct Case {
        const char* what;
        std::int32_t mode;      // the slab's mode before, 0 off
        std::int32_t preferred; // the mode kept for the next switch-on
        std::int32_t applied;   // the mode the presets apply
    };
    const Case cases[] = {{"on", 2, 3, 2}, {"off, average preferred", 0, 3, 3}, {"off, none preferred", 0, 0, 1}};
    const std::pair<const wchar_t*, double> presets[] = {
        {L"2 mm slab", 2}, {L"3 mm slab", 3}, {L"5 mm slab", 5}, {L"10 mm slab", 10}, {L"20 mm slab", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slabSegment.preferred = c.preferred;
        CViewContextMenu* menu = ShowMenu();
        ASSERT_NE(menu, nullptr);
        // The choices of the toolbar's own copy of the preset button.
        auto* group = dynamic_cast<CMFCRibbonButtonsGroup*>(menu->GetPanelBar()->GetElement(1));
        ASSERT_NE(group, nullptr);
        auto* button = dynamic_cast<CRibbonChoiceButton*>(group->GetButton(0));
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button->GetSubItems().size(), std::size(presets));
        for (std::size_t index = 0; index < std::size(presets); ++index) {
            SCOPED_TRACE(index);
            slabSegment.SwitchOn(c.mode, c.mode != 0 ? 7.0 : -1.0);
            slabSegment.calls.clear();
            auto* choice = dynamic_cast<CRibbonChoicePopupMenuButton*>(button->GetSubItems()[index].get());
            ASSERT_NE(choice, nullptr);
            EXPECT_EQ(choice->GetText(), presets[index].first);
            EXPECT_EQ(choice->GetID(), 0u);
            choice->OnClick(CPoint{0, 0});
            ASSERT_EQ(slabSegment.calls.size(), 1u);
            EXPECT_EQ(slabSegment.calls[0].mode, c.applied);
            EXPECT_DOUBLE_EQ(slabSegment.calls[0].thickness, presets[index].second);
        }
        qvtest::CloseOpenPopups();
        ASSERT_EQ(CViewContextMenu::GetCurrent(), nullptr);
    }
}

TEST_F(SlabControls, ThePresetsAndTheEditShowTheSlabOfTheSegment)
{
    slabSegment.SwitchOn(2, 12.5);
    CViewContextMenu* menu = ShowMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetShownThicknessEdit()->GetEditText(), L"12.5 mm");
    EXPECT_EQ(menu->GetShownModeComboBox()->GetCurSel(), 1);
    // The spin never writes its position into the thickness text.
    ASSERT_NE(menu->GetShownThicknessEdit()->GetSpinCtrl(), nullptr);
    EXPECT_EQ(menu->GetShownThicknessEdit()->GetSpinCtrl()->GetStyle() & UDS_SETBUDDYINT, 0u);
    menu->ApplySlabThickness(20);
    ASSERT_EQ(slabSegment.calls.size(), 1u);
    EXPECT_EQ(slabSegment.calls[0].mode, 2);
    EXPECT_EQ(menu->GetShownThicknessEdit()->GetEditText(), L"20.0 mm");
}

}
}

namespace contextmenutest {
namespace {

TEST_F(SlabControls, TheToolbarWithItsSlabGroupIsSavedAsAScreenshot)
{
    slabSegment.SwitchOn(1, 5);
    CViewContextMenu* menu = ShowMenu();
    ASSERT_NE(menu, nullptr);
    // The view's switches, then the slab group: the presets, the edit, the modes and the switch
    // for each slice.
    ASSERT_EQ(menu->GetPanelBar()->GetCount(), 2);
    auto* slab = dynamic_cast<CMFCRibbonButtonsGroup*>(menu->GetPanelBar()->GetElement(1));
    ASSERT_NE(slab, nullptr);
    ASSERT_EQ(slab->GetCount(), 4);
    EXPECT_EQ(slab->GetButton(0)->GetID(), UINT(ID_SLAB));
    EXPECT_EQ(slab->GetButton(3)->GetID(), UINT(ID_SLAB_EACH_SLICE_MODE));
    // The commands the toolbar resource lists after the status bar's.
    EXPECT_EQ(menu->GetImageIndex(ID_REFERENCELINE_CURRENT), 32);
    EXPECT_EQ(menu->GetImageIndex(ID_SLAB), 35);
    EXPECT_EQ(menu->GetImageIndex(ID_SLAB_EACH_SLICE_MODE), 36);
    view->UpdateWindow();
    menu->UpdateWindow();
    menu->GetPanelBar()->UpdateWindow();
    if (CMFCPopupMenu* shown = CMFCPopupMenu::GetActiveMenu())
        shown->UpdateWindow();
    auto host = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_TRUE(host);
    std::string error;
    EXPECT_TRUE(host->SaveScreenshot(qvtest::BesideThisProgram("view-context-menu-slab.png"), error)) << error;
}

}
}
