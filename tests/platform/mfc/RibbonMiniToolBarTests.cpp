// The mini toolbar: copies of a hidden ribbon bar's elements (made by the program's own element
// classes) shown above a click point with a context menu below it; the menu closing the
// toolbar, a click into the toolbar while the menu is open keeping it; its buttons' commands
// reaching the frame, its spin reporting steps to the copy's OnSpin; its tip from the ribbon
// kind of the tooltip manager, and the ribbon kind's look switched around one creation.
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCRibbonBar.h"
#include "platform/mfc/bars/CMFCRibbonButton.h"
#include "platform/mfc/bars/CMFCRibbonButtonsGroup.h"
#include "platform/mfc/bars/CMFCRibbonCategory.h"
#include "platform/mfc/bars/CMFCRibbonComboBox.h"
#include "platform/mfc/bars/CMFCRibbonEdit.h"
#include "platform/mfc/bars/CMFCRibbonMiniToolBar.h"
#include "platform/mfc/bars/CMFCRibbonPanel.h"
#include "platform/mfc/bars/CMFCRibbonRichEditCtrl.h"
#include "platform/mfc/bars/CMFCToolTipCtrl.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/controls/CSpinButtonCtrl.h"
#include "platform/mfc/bars/RibbonListPopup.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "tests/MenuScript.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/BarTestSupport.h"
#include "tests/platform/mfc/PopupMenuInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ribbon_mini_toolbar_tests {

constexpr UINT kRuler = 33101;   // three toggles: 33101 to 33103, images 0 to 2
constexpr UINT kThickness = 33110;
constexpr UINT kProjection = 33111;
constexpr UINT kMenuFirst = 33120;
constexpr UINT kMenuSecond = 33121;
constexpr UINT kHiddenBarId = 236;
// The test program's strip of four 8 x 8 images: red, green, blue and white, each framed black.
constexpr UINT kImageStrip = 210;
// The click point: the toolbar above it, the menu below.
constexpr POINT kClick{200, 300};

// Records the commands it routes, then runs `onCommand` when set.
class CommandFrame : public CFrameWndEx {
public:
    QV_DECLARE_MESSAGE_MAP()
    void OnCommand(UINT id)
    {
        commands.push_back(id);
        if (onCommand)
            onCommand(id);
    }
    std::vector<UINT> commands;
    std::function<void(UINT)> onCommand;
};

const MessageMap* CommandFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        CommandRangeEntry<kRuler, kRuler + 2, &CommandFrame::OnCommand>(),
        CommandRangeEntry<kProjection, kProjection, &CommandFrame::OnCommand>(),
        CommandRangeEntry<kMenuFirst, kMenuSecond, &CommandFrame::OnCommand>(),
    };
    static constexpr MessageMap map{&CFrameWndEx::GetThisMessageMap, entries};
    return &map;
}

// What the program's slab controls share: the spin steps their copies report.
struct SlabOwner {
    std::vector<int> steps;
};

// A thickness edit as a program makes it: its owner must reach the toolbar's copy.
class ThicknessEdit : public CMFCRibbonEdit {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    ThicknessEdit() = default;
    ThicknessEdit(SlabOwner* slabOwner) : CMFCRibbonEdit(kThickness, 60), owner(slabOwner) {}
    void CopyFrom(const CMFCRibbonBaseElement& source) override
    {
        CMFCRibbonEdit::CopyFrom(source);
        if (const auto* edit = dynamic_cast<const ThicknessEdit*>(&source))
            owner = edit->owner;
    }
    void OnSpin(int delta) override
    {
        if (owner != nullptr)
            owner->steps.push_back(delta);
    }
    SlabOwner* owner = nullptr;
};
const CRuntimeClass ThicknessEdit::kRuntimeClass =
    CreatableRuntimeClassFor<ThicknessEdit, CMFCRibbonEdit>("MiniToolBarTestThicknessEdit");

// Records that the user clicked into it while its menu was open, and the timers it heard.
class ProgramMiniToolBar : public CMFCRibbonMiniToolBar {
public:
    QV_DECLARE_MESSAGE_MAP()
    void EnterFloatingMode() override
    {
        ++floated;
        CMFCRibbonMiniToolBar::EnterFloatingMode();
    }
    void OnTimer(UINT_PTR id)
    {
        timers.push_back(id);
        Default();
    }
    int floated = 0;
    std::vector<UINT_PTR> timers;
};

const MessageMap* ProgramMiniToolBar::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_TIMER, &ProgramMiniToolBar::OnTimer>(),
    };
    static constexpr MessageMap map{&CMFCRibbonMiniToolBar::GetThisMessageMap, entries};
    return &map;
}

// A choice of a split button's list as a program makes it: it keeps its own look in the list
// (the menu-look flag cleared when made, when copied and when it gets a category), and without
// an image it reports an image room of no width, so that the list reserves no image column.
class ChoiceItem : public CMFCRibbonButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    ChoiceItem() { SetDefaultMenuLook(FALSE); }
    ChoiceItem(UINT id, LPCWSTR text, int image) : CMFCRibbonButton(id, text, image) { SetDefaultMenuLook(FALSE); }
    void CopyFrom(const CMFCRibbonBaseElement& source) override
    {
        CMFCRibbonButton::CopyFrom(source);
        SetDefaultMenuLook(FALSE);
    }
    void SetParentCategory(CMFCRibbonCategory* category) override
    {
        CMFCRibbonButton::SetParentCategory(category);
        SetDefaultMenuLook(FALSE);
    }
    CSize GetImageSize() const override
    {
        if (GetImageIndex() == -1)
            return CSize{0, static_cast<int>(GetGlobalData().GetInterfaceScale())};
        return CMFCRibbonButton::GetImageSize();
    }
};
const CRuntimeClass ChoiceItem::kRuntimeClass =
    CreatableRuntimeClassFor<ChoiceItem, CMFCRibbonButton>("MiniToolBarTestChoiceItem");

class CMiniToolBarTestTip : public CMFCToolTipCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
const CRuntimeClass CMiniToolBarTestTip::kRuntimeClass =
    CreatableRuntimeClassFor<CMiniToolBarTestTip, CMFCToolTipCtrl>("CMiniToolBarTestTip");
const bool g_miniToolBarTestTipListed = AfxClassInit(&CMiniToolBarTestTip::kRuntimeClass);

// A frame with a hidden ribbon bar whose one category and panel hold a group of three image-only
// toggles, a thickness edit with spin buttons and a projection combo without edit field; a
// context menu of two items.
class MiniToolBar : public testing::Test {
protected:
    void SetUp() override
    {
        host = platform::UseHeadlessDisplay({{{0, 0, 1024, 768}, {0, 0, 1024, 728}, true}});
        ASSERT_TRUE(host);
        platform::ResetInputState();
        mfctest::UseLibraryFrameClasses();
        AfxInitTooltipManager();
        AfxGetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_RIBBON, &CMiniToolBarTestTip::kRuntimeClass, nullptr);
        frame = new CommandFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 600, 500}));
        ::SetFocus(frame->GetSafeHwnd());
        ASSERT_TRUE(hidden.Create(frame, WS_CHILD, kHiddenBarId));
        CMFCRibbonCategory* category =
            hidden.AddCategory(L"Context Menu", kImageStrip, kImageStrip, CSize{8, 8}, CSize{8, 8});
        CMFCRibbonPanel* panel = category->AddPanel(L"Context Menu");

        auto group = std::make_unique<CMFCRibbonButtonsGroup>();
        for (int image = 0; image < 3; ++image) {
            auto button = std::make_unique<CMFCRibbonButton>(kRuler + static_cast<UINT>(image), L"", image);
            button->SetToolTipText(L"Ruler");
            button->SetDescription(L"Shows the ruler at the view's edge");
            group->AddButton(std::move(button));
        }
        toggles = group.get();
        panel->Add(std::move(group));
        auto edit = std::make_unique<ThicknessEdit>(&slab);
        edit->EnableSpinButtons(0, 1);
        edit->SetEditText(L"3.0 mm");
        thickness = edit.get();
        panel->Add(std::move(edit));
        auto combo = std::make_unique<CMFCRibbonComboBox>(kProjection, FALSE, 70);
        for (const wchar_t* mode : {L"MIP", L"MinIP", L"AvgIP"})
            combo->AddItem(mode, static_cast<DWORD_PTR>(combo->GetCount() + 1));
        projection = combo.get();
        panel->Add(std::move(combo));

        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, kMenuFirst, L"&First");
        menu.AppendMenu(MF_STRING, kMenuSecond, L"&Second");
    }
    void TearDown() override
    {
        if (CMFCPopupMenu* active = CMFCPopupMenu::GetActiveMenu())
            active->CloseMenu(TRUE);
        if (CMFCRibbonMiniToolBar* current = manager.GetCurrentMiniToolBar())
            current->DestroyWindow();
        if (hidden.m_hWnd != nullptr)
            hidden.DestroyWindow();
        if (frame != nullptr && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        qvtest::PumpWithPopups();
        AfxGetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_ALL, nullptr, nullptr);
        platform::ResetInputState();
    }

    // A toolbar fed with the panel's three elements, shown with the menu at the click point.
    ProgramMiniToolBar* ShowWithMenu()
    {
        auto* toolBar = new ProgramMiniToolBar;
        toolBar->SetCommands(&hidden, {toggles, thickness, projection});
        EXPECT_TRUE(toolBar->ShowWithContextMenu(kClick.x, kClick.y, menu, frame));
        return toolBar;
    }
    static CRect ScreenRect(CWnd& window)
    {
        CRect rect;
        window.GetWindowRect(&rect);
        return rect;
    }
    // A click whose press the menu takes: the release comes after the press was handled, as a
    // hand's does, and goes where the pointer is held then.
    static void ClickIntoToolBar(POINT screen)
    {
        qvtest::InjectMouse(platform::InputKind::ButtonDown, screen, platform::MouseButton::Left);
        qvtest::PumpWithPopups();
        qvtest::InjectMouse(platform::InputKind::ButtonUp, screen, platform::MouseButton::Left);
        qvtest::PumpWithPopups();
    }
    // The screen centre of a copy on the toolbar's panel bar.
    static CPoint CentreOf(CMFCRibbonMiniToolBar& toolBar, const CMFCRibbonBaseElement& element)
    {
        CPoint point = element.GetRect().CenterPoint();
        toolBar.GetPanelBar()->ClientToScreen(&point);
        return point;
    }

    std::shared_ptr<platform::DisplayHeadless> host;
    CommandFrame* frame = nullptr;   // Deletes itself with its window.
    CMFCRibbonBar hidden;
    CContextMenuManager manager;
    CMenu menu;
    SlabOwner slab;
    CMFCRibbonButtonsGroup* toggles = nullptr;
    ThicknessEdit* thickness = nullptr;
    CMFCRibbonComboBox* projection = nullptr;
};

TEST_F(MiniToolBar, ItLiesAboveTheClickPointWithItsMenuBelowAndShowsCopiesSideBySide)
{
    ProgramMiniToolBar* toolBar = ShowWithMenu();
    ASSERT_TRUE(::IsWindow(toolBar->GetSafeHwnd()));
    CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(manager.GetCurrentMiniToolBar(), toolBar);
    EXPECT_TRUE(toolBar->IsContextMenuMode());
    EXPECT_EQ(popup->GetConnectedToolBar(), toolBar->GetSafeHwnd());

    // Three 22-pixel buttons (16 of image room and 3 either side), the 60-pixel edit with 3
    // either side, the combo; 2 between elements, 3 of padding and 2 of border around them:
    // 22 + 2 x 3 + 2 x 2 = 32 pixels high, its lower edge 15 pixels above the point.
    CMFCRibbonPanelMenuBar* panel = toolBar->GetPanelBar();
    ASSERT_EQ(panel->GetCount(), 3);
    const CRect shown = ScreenRect(*toolBar);
    EXPECT_EQ(shown.left, kClick.x);
    EXPECT_EQ(shown.bottom, kClick.y - 15);
    EXPECT_EQ(shown.Height(), 32);
    EXPECT_EQ(panel->GetElement(0)->GetRect(), CRect(3, 3, 69, 25));
    EXPECT_EQ(panel->GetElement(1)->GetRect(), CRect(71, 3, 137, 25));
    EXPECT_EQ(panel->GetElement(2)->GetRect().left, 139);
    EXPECT_EQ(shown.Width(), panel->GetElement(2)->GetRect().right + 3 + 2 * 2);
    EXPECT_EQ(ScreenRect(*popup).top, kClick.y);
    EXPECT_EQ(ScreenRect(*popup).left, kClick.x);

    // The copies are the toolbar's own, of the elements' classes, with their members.
    auto* group = dynamic_cast<CMFCRibbonButtonsGroup*>(panel->GetElement(0));
    ASSERT_NE(group, nullptr);
    EXPECT_NE(group, toggles);
    EXPECT_EQ(group->GetButton(2)->GetID(), kRuler + 2);
    EXPECT_EQ(group->GetButton(2)->GetParentRibbonBar(), panel);
    EXPECT_EQ(group->GetButton(2)->GetParentCategory(), toggles->GetParentCategory());
    auto* edit = dynamic_cast<ThicknessEdit*>(panel->GetElement(1));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->owner, &slab);
    EXPECT_EQ(edit->GetEditText(), L"3.0 mm");
    auto* combo = dynamic_cast<CMFCRibbonComboBox*>(panel->GetElement(2));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 3);
    EXPECT_EQ(combo->GetItemData(2), 3u);
    EXPECT_EQ(panel->GetRibbonBar(), &hidden);

    // What the user sees, saved beside the test program.
    toolBar->UpdateWindow();
    panel->UpdateWindow();
    popup->UpdateWindow();
    popup->GetMenuBar()->UpdateWindow();
    std::string error;
    EXPECT_TRUE(host->SaveScreenshot(qvtest::BesideThisProgram("mini-toolbar.png"), error)) << error;
    // The first toggle's red image, centred in its 16-pixel room.
    COLORREF colour = 0;
    const CRect first = group->GetButton(0)->GetRect();
    CPoint red{first.left + 3 + 8, first.top + 3 + 8};
    panel->ClientToScreen(&red);
    ASSERT_TRUE(host->ReadScreenPixel(red, colour));
    EXPECT_EQ(colour, mfctest::kRed);
}

TEST_F(MiniToolBar, ClosingTheMenuClosesTheToolbar)
{
    // However the menu closes: cancelled, an item chosen, a press elsewhere.
    struct Case {
        const char* what;
        std::function<void()> close;
        std::vector<UINT> commands;
    };
    const Case table[] = {
        {"Escape", [] { qvtest::InjectKey(VK_ESCAPE); }, {}},
        {"an item chosen", [] { qvtest::InjectClick(qvtest::ItemCentreOf(CMFCPopupMenu::GetActiveMenu(), 1)); },
         {kMenuSecond}},
        {"a press outside both", [] { qvtest::InjectClick(POINT{500, 450}); }, {}},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.what);
        frame->commands.clear();
        ProgramMiniToolBar* toolBar = ShowWithMenu();
        const HWND window = toolBar->GetSafeHwnd();
        ASSERT_TRUE(::IsWindow(window));
        row.close();
        qvtest::PumpWithPopups();
        EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
        EXPECT_FALSE(::IsWindow(window));
        EXPECT_EQ(manager.GetCurrentMiniToolBar(), nullptr);
        EXPECT_EQ(frame->commands, row.commands);
    }
}

TEST_F(MiniToolBar, AClickIntoTheToolbarWhileTheMenuIsOpenClosesTheMenuAndKeepsTheToolbar)
{
    ProgramMiniToolBar* toolBar = ShowWithMenu();
    const HWND window = toolBar->GetSafeHwnd();
    CMFCRibbonButtonsGroup* group = dynamic_cast<CMFCRibbonButtonsGroup*>(toolBar->GetPanelBar()->GetElement(0));
    ASSERT_NE(group, nullptr);
    // The press reaches the button under it, so the click is the button's: its command goes to
    // the frame.
    ClickIntoToolBar(CentreOf(*toolBar, *group->GetButton(1)));
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    ASSERT_TRUE(::IsWindow(window));
    EXPECT_EQ(toolBar->floated, 1);
    EXPECT_TRUE(toolBar->IsFloating());
    EXPECT_FALSE(toolBar->IsContextMenuMode());
    EXPECT_EQ(frame->commands, std::vector<UINT>{kRuler + 1});

    // Floating, its buttons go on working; WM_CLOSE closes it as any window.
    qvtest::InjectClick(CentreOf(*toolBar, *group->GetButton(2)));
    qvtest::PumpWithPopups();
    EXPECT_EQ(frame->commands, (std::vector<UINT>{kRuler + 1, kRuler + 2}));
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    qvtest::PumpWithPopups();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_TRUE(::IsWindow(frame->GetSafeHwnd()));
    EXPECT_EQ(manager.GetCurrentMiniToolBar(), nullptr);
}

TEST_F(MiniToolBar, TheSpinOfTheEditsCopyReportsUpAndDownToTheProgramsOnSpin)
{
    ProgramMiniToolBar* toolBar = ShowWithMenu();
    auto* edit = dynamic_cast<ThicknessEdit*>(toolBar->GetPanelBar()->GetElement(1));
    ASSERT_NE(edit, nullptr);
    CSpinButtonCtrl* spin = edit->GetSpinCtrl();
    ASSERT_NE(spin, nullptr);
    ASSERT_NE(edit->GetEditCtrl(), nullptr);
    EXPECT_EQ(::GetParent(spin->GetSafeHwnd()), toolBar->GetPanelBar()->GetSafeHwnd());
    // The original in the hidden bar made no windows.
    EXPECT_EQ(thickness->GetSpinCtrl(), nullptr);

    CRect rect;
    spin->GetWindowRect(&rect);
    // The first press, while the menu is open, closes the menu and still steps.
    ClickIntoToolBar(POINT{rect.CenterPoint().x, rect.top + 2});
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    qvtest::InjectClick(POINT{rect.CenterPoint().x, rect.bottom - 3});
    qvtest::PumpWithPopups();
    EXPECT_EQ(slab.steps, (std::vector<int>{1, -1}));

    // Typed into, the floating toolbar's edit takes the keys.
    CRect box;
    edit->GetEditCtrl()->GetWindowRect(&box);
    qvtest::InjectClick(box.CenterPoint());
    qvtest::PumpWithPopups();
    EXPECT_EQ(::GetFocus(), edit->GetEditCtrl()->GetSafeHwnd());
    edit->GetEditCtrl()->SetSel(0, -1);
    qvtest::InjectKey('5', L"5");
    qvtest::PumpWithPopups();
    EXPECT_EQ(edit->GetEditText(), L"5");
}

TEST_F(MiniToolBar, ShownAloneItClosesOnlyWhenAskedAndNoMenuIsConnected)
{
    auto* toolBar = new ProgramMiniToolBar;
    toolBar->SetCommands(&hidden, {toggles});
    ASSERT_TRUE(toolBar->Show(kClick.x, kClick.y));
    const HWND window = toolBar->GetSafeHwnd();
    EXPECT_EQ(ScreenRect(*toolBar).bottom, kClick.y - 15);
    // A context menu shown later without it being current is not connected to it.
    ASSERT_TRUE(manager.ShowPopupMenu(menu, 400, 400, frame));
    CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetConnectedToolBar(), nullptr);
    qvtest::InjectKey(VK_ESCAPE);
    qvtest::PumpWithPopups();
    EXPECT_TRUE(::IsWindow(window));
    toolBar->DestroyWindow();
}

// The program's toolbar switches the ribbon kind's look around its own creation and restores it.
class LookSwitchingToolBar : public CMFCRibbonMiniToolBar {
public:
    QV_DECLARE_MESSAGE_MAP()
    int OnCreate(CREATESTRUCTW* create)
    {
        CMFCToolTipInfo plain;
        plain.m_bDrawDescription = FALSE;
        plain.m_bDrawIcon = FALSE;
        plain.m_bDrawSeparator = FALSE;
        AfxGetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_RIBBON, &CMiniToolBarTestTip::kRuntimeClass, &plain);
        const int result = CMFCRibbonMiniToolBar::OnCreate(create);
        if (auto* tip = dynamic_cast<CMFCToolTipCtrl*>(GetPanelBar()->GetToolTip()))
            describedDuringCreation = tip->GetParams().m_bDrawDescription != FALSE;
        CMFCToolTipInfo full;
        full.m_nMaxDescrWidth = 200;
        AfxGetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_RIBBON, &CMiniToolBarTestTip::kRuntimeClass, &full);
        return result;
    }
    bool describedDuringCreation = true;
};

const MessageMap* LookSwitchingToolBar::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &LookSwitchingToolBar::OnCreate>(),
    };
    static constexpr MessageMap map{&CMFCRibbonMiniToolBar::GetThisMessageMap, entries};
    return &map;
}

TEST_F(MiniToolBar, ItsTipIsOfTheRibbonKindAndShowsTheHoveredElementsTexts)
{
    ProgramMiniToolBar* toolBar = ShowWithMenu();
    CMFCRibbonPanelMenuBar* panel = toolBar->GetPanelBar();
    ASSERT_NE(panel->GetToolTip(), nullptr);
    EXPECT_TRUE(panel->GetToolTip()->IsKindOf(&CMiniToolBarTestTip::kRuntimeClass));

    // Floating, the toolbar follows the pointer: the hovered copy's texts are the tip's.
    auto* group = dynamic_cast<CMFCRibbonButtonsGroup*>(panel->GetElement(0));
    ASSERT_NE(group, nullptr);
    // A right press into the toolbar hands over to it without clicking anything.
    qvtest::InjectClick(CentreOf(*toolBar, *group->GetButton(0)), platform::MouseButton::Right);
    qvtest::PumpWithPopups();
    ASSERT_TRUE(toolBar->IsFloating());
    EXPECT_TRUE(frame->commands.empty());
    qvtest::InjectMouse(platform::InputKind::MouseMove, CentreOf(*toolBar, *group->GetButton(0)));
    qvtest::PumpWithPopups();
    EXPECT_EQ(panel->GetHighlighted(), group->GetButton(0));
    std::wstring label;
    panel->GetToolTip()->GetText(label, panel, 1);
    EXPECT_EQ(label, L"Ruler");
    EXPECT_EQ(static_cast<CMFCToolTipCtrl*>(panel->GetToolTip())->GetDescription(), L"Shows the ruler at the view's edge");
}

TEST_F(MiniToolBar, TheRibbonKindsLookSwitchedAroundOneCreationReachesOnlyThatCreation)
{
    auto* toolBar = new LookSwitchingToolBar;
    toolBar->SetCommands(&hidden, {toggles});
    ASSERT_TRUE(toolBar->Show(kClick.x, kClick.y));
    EXPECT_FALSE(toolBar->describedDuringCreation);
    // Restored, the look reaches the toolbar's tip again and every ribbon bar made later.
    auto* tip = dynamic_cast<CMFCToolTipCtrl*>(toolBar->GetPanelBar()->GetToolTip());
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->GetParams().m_bDrawDescription);
    EXPECT_EQ(tip->GetParams().m_nMaxDescrWidth, 200);
    CMFCRibbonBar later;
    ASSERT_TRUE(later.Create(frame, WS_CHILD, kHiddenBarId + 1));
    auto* laterTip = dynamic_cast<CMFCToolTipCtrl*>(later.GetToolTip());
    ASSERT_NE(laterTip, nullptr);
    EXPECT_TRUE(laterTip->GetParams().m_bDrawDescription);
    later.DestroyWindow();
    toolBar->DestroyWindow();
}

// The toolbar's window belongs to the hidden bar; timers and WM_CLOSE reach it as any window's.
TEST_F(MiniToolBar, ItsWindowIsOwnedByTheHiddenBarAndTakesTimersAndCloseAsAnyWindow)
{
    auto* toolBar = new ProgramMiniToolBar;
    toolBar->SetCommands(&hidden, {toggles});
    ASSERT_TRUE(toolBar->Show(kClick.x, kClick.y));
    const HWND window = toolBar->GetSafeHwnd();
    EXPECT_EQ(toolBar->GetOwner(), &hidden);
    // A child owns no window in the window layer: there the frame above the bar is the owner.
    EXPECT_EQ(::GetWindow(window, GW_OWNER), frame->GetSafeHwnd());

    ASSERT_NE(toolBar->SetTimer(1, 50, nullptr), 0u);
    ::SendMessageW(window, WM_TIMER, 1, 0);
    ::PostMessageW(window, WM_TIMER, 7, 0);
    qvtest::PumpWithPopups();
    EXPECT_EQ(toolBar->timers, (std::vector<UINT_PTR>{1, 7}));
    EXPECT_TRUE(toolBar->KillTimer(1));
    EXPECT_TRUE(::IsWindow(window));

    ::PostMessageW(window, WM_CLOSE, 0, 0);
    qvtest::PumpWithPopups();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_TRUE(::IsWindow(hidden.GetSafeHwnd()));
}

// A split button whose choices keep their own look: the toolbar's copy drops down copies of the
// choices made by their class, all in menu mode; a choice draws itself in its row (its image in
// an image room at its left, or, without an image, its text from the left margin), while a
// plain sub-item is a menu item with its text after the image column.
TEST_F(MiniToolBar, ChoicesKeepingTheirOwnLookDrawThemselvesInTheDroppedList)
{
    auto made = std::make_unique<CMFCRibbonButton>(kRuler, L"", 0);
    made->SetDefaultCommand(TRUE);
    made->AddSubItem(std::make_unique<ChoiceItem>(kRuler + 1, L"Current", 1));
    made->AddSubItem(std::make_unique<ChoiceItem>(kRuler + 2, L"First and last", -1));
    made->AddSubItem(std::make_unique<CMFCRibbonButton>(kMenuFirst, L"Plain", -1));
    CMFCRibbonButton* split = made.get();
    hidden.GetCategory(0)->GetPanel(0)->Add(std::move(made));
    EXPECT_FALSE(split->GetSubItems()[0]->IsDefaultMenuLook());

    auto* toolBar = new ProgramMiniToolBar;
    toolBar->SetCommands(&hidden, {split});
    ASSERT_TRUE(toolBar->Show(kClick.x, kClick.y));
    auto* copy = dynamic_cast<CMFCRibbonButton*>(toolBar->GetPanelBar()->GetElement(0));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetSubItems().size(), 3u);
    CPoint arrow = copy->GetArrowRect().CenterPoint();
    toolBar->GetPanelBar()->ClientToScreen(&arrow);
    qvtest::InjectClick(arrow);
    qvtest::PumpWithPopups();
    RibbonListPopup* list = copy->GetPopupList();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(copy->IsMenuMode());
    for (const auto& item : copy->GetSubItems())
        EXPECT_TRUE(item->IsMenuMode());
    const auto* choice = dynamic_cast<const ChoiceItem*>(copy->GetSubItems()[1].get());
    ASSERT_NE(choice, nullptr);
    EXPECT_FALSE(choice->IsDefaultMenuLook());
    EXPECT_TRUE(copy->GetSubItems()[2]->IsDefaultMenuLook());

    CMFCPopupMenuBar* rows = list->GetMenuBar();
    CRect client;
    rows->GetClientRect(&client);
    mfctest::SurfaceDC surface(client.Width(), client.Height());
    rows->DoPaint(&surface.dc);
    const CRect current = rows->GetButton(0)->Rect();
    const CRect firstLast = rows->GetButton(1)->Rect();
    const CRect plain = rows->GetButton(2)->Rect();
    // The green image centred in the 16-pixel room 3 pixels in; the choice without an image as
    // high as its text with the margins, not as its image room would make it.
    const int margin = CMFCRibbonButton::kMargin;
    surface.ExpectProbes({{current.left + margin + 8, current.CenterPoint().y, mfctest::kGreen}});
    EXPECT_EQ(current.Height(), CMFCRibbonButton::kSmallImageSize + 2 * margin);
    CClientDC dc(rows);
    const HGDIOBJ old = dc.SelectObject(static_cast<HFONT>(GetGlobalData().fontRegular));
    const int textHeight = dc.GetTextExtent(std::wstring(L"First and last")).cy;
    dc.SelectObject(old);
    EXPECT_EQ(firstLast.Height(), std::max(textHeight, 1) + 2 * margin);
    // A row's text: the darkest pixels in it.
    const int choiceText = mfctest::LeftmostColumnOf(surface, firstLast, mfctest::DarkestPixelIn(surface, firstLast));
    const int plainText = mfctest::LeftmostColumnOf(surface, plain, mfctest::DarkestPixelIn(surface, plain));
    ASSERT_GE(choiceText, 0);
    ASSERT_GE(plainText, 0);
    EXPECT_LE(choiceText - firstLast.left, margin + 2);
    EXPECT_GE(plainText - plain.left, rows->GetGutterWidth());
    // No image side bar behind rows that draw themselves.
    EXPECT_TRUE(rows->GetSideBarRects().empty());
    list->UpdateWindow();
    rows->UpdateWindow();
    std::string error;
    EXPECT_TRUE(host->SaveScreenshot(qvtest::BesideThisProgram("mini-toolbar-choices.png"), error)) << error;

    // A choice clicked in the list sends its command to the frame.
    qvtest::InjectClick(qvtest::ItemCentreOf(list, 1));
    qvtest::PumpWithPopups();
    EXPECT_EQ(frame->commands, std::vector<UINT>{kRuler + 2});
    toolBar->DestroyWindow();
}

// The projection's handler closes the toolbar, taking the combo's copy with it: nothing touches
// the copy after the handler returns.
TEST_F(MiniToolBar, AComboCopyWhoseCommandClosesTheToolbarIsNotTouchedAfterwards)
{
    auto* toolBar = new ProgramMiniToolBar;
    toolBar->SetCommands(&hidden, {projection});
    ASSERT_TRUE(toolBar->Show(kClick.x, kClick.y));
    const HWND window = toolBar->GetSafeHwnd();
    frame->onCommand = [window](UINT id) {
        if (id == kProjection)
            ::DestroyWindow(window);
    };
    auto* combo = dynamic_cast<CMFCRibbonComboBox*>(toolBar->GetPanelBar()->GetElement(0));
    ASSERT_NE(combo, nullptr);
    qvtest::InjectClick(CentreOf(*toolBar, *combo));
    qvtest::PumpWithPopups();
    RibbonListPopup* list = combo->GetPopupList();
    ASSERT_NE(list, nullptr);
    qvtest::InjectClick(qvtest::ItemCentreOf(list, 1));
    qvtest::PumpWithPopups();
    EXPECT_EQ(frame->commands, std::vector<UINT>{kProjection});
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
}

// A floating toolbar's window belongs to the frame, so it outlives the hidden bar its copies came
// from: the copies let go of that bar's images, and the toolbar goes on drawing and working.
TEST_F(MiniToolBar, AFloatingToolbarOutlivesTheBarItsCopiesCameFrom)
{
    auto source = std::make_unique<CMFCRibbonBar>();
    ASSERT_TRUE(source->Create(frame, WS_CHILD, kHiddenBarId + 1));
    CMFCRibbonCategory* category =
        source->AddCategory(L"Context Menu", kImageStrip, kImageStrip, CSize{8, 8}, CSize{8, 8});
    auto made = std::make_unique<CMFCRibbonButton>(kRuler, L"", 0);
    CMFCRibbonButton* ruler = made.get();
    category->AddPanel(L"Context Menu")->Add(std::move(made));
    auto* toolBar = new ProgramMiniToolBar;
    toolBar->SetCommands(source.get(), {ruler});
    ASSERT_TRUE(toolBar->ShowWithContextMenu(kClick.x, kClick.y, menu, frame));
    CMFCRibbonPanelMenuBar* panel = toolBar->GetPanelBar();
    CMFCRibbonBaseElement* copy = panel->GetElement(0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetParentCategory(), category);
    ClickIntoToolBar(CentreOf(*toolBar, *copy));
    ASSERT_TRUE(toolBar->IsFloating());
    const HWND window = toolBar->GetSafeHwnd();

    source->DestroyWindow();
    source.reset();
    ASSERT_TRUE(::IsWindow(window));
    EXPECT_EQ(panel->GetRibbonBar(), nullptr);
    EXPECT_EQ(copy->GetParentCategory(), nullptr);
    panel->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    qvtest::InjectClick(CentreOf(*toolBar, *copy));
    qvtest::PumpWithPopups();
    EXPECT_EQ(frame->commands, (std::vector<UINT>{kRuler, kRuler}));
    toolBar->DestroyWindow();
}

}
