// The MPR sub-dialog: its buttons send their commands and mirror the main frame's answers, the
// same-thickness and keep-orthogonal switches appear only where they apply, the orthogonal
// button's arrow drops the orthogonal area's layouts in columns of the monitor's height, and a
// chosen layout is stored and either lays the shown orthogonal area out again or opens one. One
// class serves the Sections page's "Mpr" and the Fusion page's "FusionMpr".
#include "toolspanel/pages/CToolsMprTab.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/neighbours/WorkingAreas.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "settings/ToolBoxState.h"
#include "tests/MenuScript.h"
#include "tests/MessageQueue.h"
#include "tests/frames/fakes/FakeSectionViewServices.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/toolspanel/pages/LayoutPageScene.h"
#include "tests/toolspanel/pages/MeasurementPagesScene.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/MprPagesRegistration.h"
#include "toolspanel/panel/SubDialogMakers.h"
#include "ui/UiStartup.h"
#include "ui/menus/MenuPayloadTable.h"
#include "workspace/embedded/COrthogonalMPRWorkingArea.h"
#include "workspace/layouts/Layouts.h"
#include "workspace/pickers/CLayoutPreviewMenuButton.h"
#include "workspace/pickers/PreviewEntryFont.h"
#include "workspace/segments/CSegment_Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mpr_tab_tests {

using Tab = CToolsMprTab;

// Every command the page sends or asks about.
constexpr UINT kPageCommands[] = {
    ID_MPR_AXIAL,     ID_MPR_SAGITTAL,         ID_MPR_CORONAL,   ID_MPR_ONLINE, ID_MPR_ORTHOGONAL_SHOW_HIDE,
    ID_CPR_SHOW_HIDE, ID_SAME_THICKNESS_CHECK, ID_MAINTAIN_ORTHO};

// The working areas as far as the page asks them: the active view lies in one embedded area of
// the test's kind whose window the test shows or hides; the area's current layout is the stored
// one, as the orthogonal area's is. Each time the area is laid out again is recorded.
class EmbeddedAreas final : public WorkingAreaStandIn {
public:
    struct Layout {
        int index;
        bool withoutSelection;
        bool operator==(const Layout&) const = default;
    };

    CEmbeddedWorkingAreaWnd* GetEmbeddedWorkingAreaOfView(IFrameView& view) override
    {
        return &view == holder ? Area() : nullptr;
    }
    int GetEmbeddedAreaKind(CEmbeddedWorkingAreaWnd& area) override { return &area == Area() ? kind : 0; }
    CWnd* GetEmbeddedAreaWindow(CEmbeddedWorkingAreaWnd& area) override { return &area == Area() ? &window : nullptr; }
    int GetCurrentLayoutIndex(CEmbeddedWorkingAreaWnd&) override { return Settings::GetLastMultiplanarLayoutIdx(); }
    void ShowSelectionContent(CEmbeddedWorkingAreaWnd& area, int index,
                              const std::shared_ptr<CImageSelection>& selection) override
    {
        if (&area == Area())
            layouts.push_back({index, selection == nullptr});
    }

    // The view the area holds (none: no view lies in an embedded area).
    IFrameView* holder = nullptr;
    int kind = 1;
    CWnd window;
    std::vector<Layout> layouts;

private:
    // The area stands for an object of a later folder and is only compared.
    CEmbeddedWorkingAreaWnd* Area() { return reinterpret_cast<CEmbeddedWorkingAreaWnd*>(&m_token); }
    int m_token = 0;
};

// The tooltip text the button shows; empty without a tooltip.
std::wstring TooltipOf(CButtonEx& button)
{
    std::wstring text;
    if (CToolTipCtrl* tip = button.GetToolTip())
        tip->GetText(text, &button);
    return text;
}

bool IsShown(CWnd& control)
{
    return (control.GetStyle() & WS_VISIBLE) != 0;
}

bool IsChecked(CWnd& control)
{
    return control.SendMessage(BM_GETCHECK) == BST_CHECKED;
}

// The headless screen, the main frame whose commands answer from the scene's table with the
// active view of the scene (a view window in a segment of its own), the program's popup menus,
// and fakes of the section views and the working areas.
class MprTab : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        framestest::MainFrameTest::SetUp();
        AfxSetResourceHandle(m_texts);
        frames::RegisterFrameServices();
        toolstest::ClearSettings();
        // The program's popup menus, which make the preview entries of the layout menu.
        RegisterUserInterface();
        menus::MenuPayloadTable::DropAll();
        toolspanel::RegisterMprPages();
    }
    void TearDown() override
    {
        qvtest::CloseOpenPopups();
        // The frame gives its working area back to the frames' fakes that made it.
        m_areasInPlace.reset();
        for (const auto& page : m_pages) {
            if (::IsWindow(page->GetSafeHwnd()) != FALSE)
                page->DestroyWindow();
        }
        m_pages.clear();
        toolspanel::UnregisterSubDialogMaker(toolspanel::kMprSubDialog);
        toolspanel::UnregisterSubDialogMaker(toolspanel::kFusionMprSubDialog);
        if (m_areas.window.GetSafeHwnd() != nullptr)
            m_areas.window.DestroyWindow();
        if (m_view.GetSafeHwnd() != nullptr)
            m_view.DestroyWindow();
        menus::MenuPayloadTable::DropAll();
        framestest::MainFrameTest::TearDown();
        RegisterMainFrameMaker(nullptr);
        toolstest::ClearSettings();
    }

    // The frame on a screen `height` pixels high, its active view the scene's, every command
    // of the page enabled and unchecked.
    ::testing::AssertionResult LoadFrame(int height = 1024)
    {
        UseScreen({{{0, 0, 1280, height}, {0, 0, 1280, height}, true}});
        m_frame = LoadFrameFrom<msrtest::MeasurementFrame>(kMainFrameResourceId);
        if (m_frame == nullptr)
            return ::testing::AssertionFailure() << "no main frame";
        for (const UINT command : kPageCommands)
            m_frame->states[command] = {};
        if (!m_view.Create(AfxRegisterWndClass(0), L"view", WS_CHILD | WS_VISIBLE, CRect(300, 10, 400, 110), m_frame,
                           0xE901))
            return ::testing::AssertionFailure() << "no view window";
        m_fakeView.window = &m_view;
        m_fakeView.frameSegment = &m_segment;
        m_frame->activeView = &m_fakeView;
        if (!m_areas.window.CreateEx(0, AfxRegisterWndClass(0), L"area", WS_POPUP, 500, 200, 200, 100, nullptr,
                                     nullptr))
            return ::testing::AssertionFailure() << "no area window";
        // Only once the frame has its working area: the frame asks the frames' fakes for it.
        m_areasInPlace.emplace(OverrideWorkingAreaServices(m_areas));
        return ::testing::AssertionSuccess();
    }

    // The sub-dialog its registered maker makes under `identifier`, a shown child of the frame
    // near its top left; null when it could not be made.
    Tab* MakePage(int identifier = toolspanel::kMprSubDialog)
    {
        const toolspanel::SubDialogMaker maker = toolspanel::FindSubDialogMaker(identifier);
        std::unique_ptr<CToolsRollUpSubDialog> page = maker ? maker(identifier) : nullptr;
        if (!page || !page->Create(page->GetTemplateId(), m_frame))
            return nullptr;
        page->SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        page->ShowWindow(SW_SHOW);
        qvtest::DrainQueue();
        m_pages.push_back(std::move(page));
        return dynamic_cast<Tab*>(m_pages.back().get());
    }

    // A press and release of the left button at `x` pixels from the orthogonal button's left or,
    // negative, from its right edge, halfway down.
    static void PressOrthogonal(Tab& page, int x)
    {
        CRect button;
        page.Button(Tab::IDC_ORTHOGONAL).GetWindowRect(&button);
        const POINT at{x >= 0 ? button.left + x : button.right + x, button.CenterPoint().y};
        qvtest::InjectMouse(platform::InputKind::ButtonDown, at, platform::MouseButton::Left);
        qvtest::PumpWithPopups();
        qvtest::InjectMouse(platform::InputKind::ButtonUp, at, platform::MouseButton::Left);
        qvtest::PumpWithPopups();
    }

    // For a look at what was drawn: the screen as a PNG in QV_SCREENSHOT_DIR when it is set.
    void SaveScreenWhenAsked(const char* name)
    {
        const char* folder = std::getenv("QV_SCREENSHOT_DIR");
        if (folder == nullptr)
            return;
        std::string error;
        EXPECT_TRUE(m_host->SaveScreenshot(std::filesystem::path(folder) / name, error)) << error;
    }

    msrtest::MeasurementFrame* m_frame = nullptr;
    msrtest::ViewWindow m_view;
    framestest::FakeView m_fakeView;
    CSegment_Image m_segment;
    framefakes::FakeSectionViewServices m_sections;
    app::ServiceOverride<SectionViewServices> m_sectionsInPlace = OverrideSectionViewServices(m_sections);
    EmbeddedAreas m_areas;
    std::optional<app::ServiceOverride<WorkingAreaServices>> m_areasInPlace;
    std::vector<std::unique_ptr<CToolsRollUpSubDialog>> m_pages;
};

TEST_F(MprTab, BothSubDialogsAreMadeUnderTheirNamesAndStoreTheirPlacementsApart)
{
    ASSERT_TRUE(LoadFrame());
    Tab* sections = MakePage(toolspanel::kMprSubDialog);
    Tab* fusion = MakePage(toolspanel::kFusionMprSubDialog);
    ASSERT_NE(sections, nullptr);
    ASSERT_NE(fusion, nullptr);
    EXPECT_EQ(sections->GetName(), "Mpr");
    EXPECT_EQ(fusion->GetName(), "FusionMpr");
    EXPECT_EQ(sections->GetTemplateId(), static_cast<UINT>(IDD_TOOLS_MPR_TAB));
    EXPECT_EQ(fusion->GetTemplateId(), static_cast<UINT>(IDD_TOOLS_MPR_TAB));

    sections->SetOrderNumber(2);
    fusion->SetOrderNumber(5);
    sections->SaveState();
    fusion->SaveState();
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetToolBoxOrderNumber(L"Mpr"), 2);
    EXPECT_EQ(Settings::GetToolBoxOrderNumber(L"FusionMpr"), 5);
}

TEST_F(MprTab, TheOrientationsArePushLikeAndTheTwoAreaButtonsShowTheirPromptsFirstLines)
{
    ASSERT_TRUE(LoadFrame());
    Tab* page = MakePage();
    ASSERT_NE(page, nullptr);
    struct Case {
        UINT control;
        bool pushLike;
        std::wstring tooltip;
    };
    const Case cases[] = {
        {Tab::IDC_AXIAL, true, L""},
        {Tab::IDC_SAGITTAL, true, L""},
        {Tab::IDC_CORONAL, true, L""},
        {Tab::IDC_ON_LINE, false, L""},
        {Tab::IDC_ORTHOGONAL, false, L"Show or hide the orthogonal sections"},
        {Tab::IDC_CPR_SHOW_HIDE, false, L"Show or hide the curved reformation"},
        {Tab::IDC_SAME_THICKNESS_CHECK, false, L""},
        {Tab::IDC_MAINTAIN_ORTHO, false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        CButtonEx& button = page->Button(c.control);
        ASSERT_EQ(static_cast<UINT>(button.GetDlgCtrlID()), c.control);
        EXPECT_EQ((button.GetStyle() & BS_PUSHLIKE) != 0, c.pushLike);
        EXPECT_EQ(TooltipOf(button), c.tooltip);
    }
}

TEST_F(MprTab, EachButtonSendsItsCommandUnlessTheFrameDisablesIt)
{
    ASSERT_TRUE(LoadFrame());
    Tab* page = MakePage();
    ASSERT_NE(page, nullptr);
    const UINT controls[] = {Tab::IDC_AXIAL,
                             Tab::IDC_SAGITTAL,
                             Tab::IDC_CORONAL,
                             Tab::IDC_ON_LINE,
                             Tab::IDC_ORTHOGONAL,
                             Tab::IDC_CPR_SHOW_HIDE,
                             Tab::IDC_SAME_THICKNESS_CHECK,
                             Tab::IDC_MAINTAIN_ORTHO};
    for (std::size_t index = 0; index < std::size(controls); ++index) {
        SCOPED_TRACE(controls[index]);
        for (const bool enabled : {true, false}) {
            m_frame->states[kPageCommands[index]].enabled = enabled;
            m_frame->received.clear();
            layoutpagetest::ClickButton(*page, static_cast<int>(controls[index]));
            EXPECT_EQ(m_frame->received, enabled ? std::vector<UINT>{kPageCommands[index]} : std::vector<UINT>{});
        }
    }
}

TEST_F(MprTab, TheOrthogonalButtonsFaceSendsItsCommandAndOnlyItsArrowDropsTheLayouts)
{
    ASSERT_TRUE(LoadFrame());
    Tab* page = MakePage();
    ASSERT_NE(page, nullptr);
    bool opened = false;
    {
        qvtest::MenuScript script({[&opened](HWND) {
            opened = true;
            EndMenu();
        }});
        PressOrthogonal(*page, 4);
    }
    EXPECT_FALSE(opened) << "the face drops nothing";
    EXPECT_EQ(m_frame->received, std::vector<UINT>{ID_MPR_ORTHOGONAL_SHOW_HIDE});

    m_frame->received.clear();
    {
        qvtest::MenuScript script({[&opened](HWND) {
            opened = true;
            EndMenu();
        }});
        PressOrthogonal(*page, -3);
    }
    EXPECT_TRUE(opened) << "the arrow drops the layouts";
    EXPECT_TRUE(m_frame->received.empty()) << "a dismissed menu sends nothing";
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
}

// Where the columns of the layout menu start on a monitor of each height: every column holds
// (height - 10) / 74 entries, at least one.
TEST_F(MprTab, TheLayoutMenuHoldsAsManyEntriesAColumnAsTheMonitorsWorkAreaTakes)
{
    ASSERT_TRUE(LoadFrame());
    Tab* page = MakePage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(pickers::LayoutPreviewItemHeight(true), 74) << "the test's interface scale or margin changed";
    struct Case {
        int height;
        std::vector<std::size_t> columnStarts;
    };
    const Case cases[] = {
        {1024, {0}}, {454, {0}}, {453, {0, 5}}, {228, {0, 2, 4}}, {100, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        ASSERT_TRUE(m_host->SetMonitors({{{0, 0, 1280, c.height}, {0, 0, 1280, c.height}, true}}));
        std::vector<LONG> lefts;
        {
            qvtest::MenuScript script({[&](HWND) {
                CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
                ASSERT_NE(popup, nullptr);
                for (int index = 0; index < popup->GetMenuBar()->GetCount(); ++index)
                    lefts.push_back(qvtest::ItemRectOf(popup, index).left);
                EndMenu();
            }});
            PressOrthogonal(*page, -3);
        }
        ASSERT_EQ(lefts.size(), 6u);
        std::vector<std::size_t> columnStarts{0};
        for (std::size_t index = 1; index < lefts.size(); ++index) {
            if (lefts[index] != lefts[index - 1])
                columnStarts.push_back(index);
        }
        EXPECT_EQ(columnStarts, c.columnStarts);
        EXPECT_TRUE(m_frame->received.empty()) << "a dismissed menu sends nothing";
    }
}

// The six layouts are show-only previews without a name, each 64 pixels of preview and the margin
// of 10 below it. On a monitor 300 pixels high a column holds (300 - 10) / 74 = 3 of them: the
// fourth starts the second column. Counted at the preview's 64 pixels alone, four would go into a
// column that the monitor cannot hold, and the menu would break it again by itself. Choosing the
// fourth entry stores its index and, with no orthogonal area shown, sends the orthogonal command.
TEST_F(MprTab, OnALowMonitorTheLayoutsWrapIntoColumnsAndTheChosenOneOpensTheOrthogonalArea)
{
    ASSERT_TRUE(LoadFrame(300));
    Tab* page = MakePage();
    ASSERT_NE(page, nullptr);
    const std::vector<const Layouts::LAYOUTINFO*>& layouts = COrthogonalMPRWorkingArea::GetOrthogonalLayouts();
    ASSERT_EQ(layouts.size(), 6u);
    ASSERT_EQ(pickers::LayoutPreviewItemHeight(true), 74) << "the test's interface scale or margin changed";

    std::vector<LONG> lefts;
    std::vector<UINT> commands;
    std::vector<std::wstring> texts;
    // The name of each entry's layout; none for an entry without one.
    std::vector<std::optional<std::wstring>> shown;
    std::vector<bool> choosable;
    CPoint corner;
    qvtest::MenuScript script({[&](HWND popupWindow) {
        CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
        ASSERT_NE(popup, nullptr);
        CRect window;
        ::GetWindowRect(popupWindow, &window);
        corner = window.TopLeft();
        CMFCPopupMenuBar* bar = popup->GetMenuBar();
        for (int index = 0; index < bar->GetCount(); ++index) {
            lefts.push_back(qvtest::ItemRectOf(popup, index).left);
            commands.push_back(bar->GetButton(index)->m_nID);
            texts.push_back(bar->GetButton(index)->m_strText);
            const auto* entry = dynamic_cast<CLayoutPreviewMenuButton*>(bar->GetButton(index));
            shown.push_back(entry != nullptr && entry->GetLayout() != nullptr
                                ? std::optional<std::wstring>(entry->GetLayout()->name)
                                : std::nullopt);
            choosable.push_back(entry == nullptr || entry->IsChoosable());
        }
        SaveScreenWhenAsked("mpr-layout-menu.png");
        qvtest::InjectClick(qvtest::ItemCentreOf(popup, 3));
    }});
    PressOrthogonal(*page, -3);
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);

    ASSERT_EQ(lefts.size(), layouts.size());
    std::vector<std::size_t> columnStarts{0};
    for (std::size_t index = 0; index < layouts.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(commands[index], static_cast<UINT>(ID_CHOICE_FIRST + index));
        EXPECT_EQ(texts[index], L"");
        EXPECT_EQ(shown[index], layouts[index]->name) << "an entry without its layout";
        EXPECT_FALSE(choosable[index]) << "an entry that would apply its layout itself";
        if (index > 0 && lefts[index] != lefts[index - 1]) {
            EXPECT_GT(lefts[index], lefts[index - 1]) << "columns go rightwards";
            columnStarts.push_back(index);
        }
    }
    EXPECT_EQ(columnStarts, (std::vector<std::size_t>{0, 3}));
    CRect button;
    page->Button(Tab::IDC_ORTHOGONAL).GetWindowRect(&button);
    EXPECT_EQ(corner.x, button.right) << "the menu drops from the button's top right corner";

    EXPECT_EQ(Settings::GetLastMultiplanarLayoutIdx(), 3);
    EXPECT_EQ(static_cast<int>(Profile::ReadInt(L"Settings", L"LastMultiplanarLayoutIdx", -1)), 3);
    EXPECT_EQ(m_frame->received, std::vector<UINT>{ID_MPR_ORTHOGONAL_SHOW_HIDE});
    EXPECT_TRUE(m_areas.layouts.empty());
}

TEST_F(MprTab, AChosenLayoutLaysTheShownOrthogonalAreaOutAgainElseOpensOne)
{
    ASSERT_TRUE(LoadFrame());
    Tab* page = MakePage();
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* what;
        bool inArea;
        int kind;
        bool shown;
        bool laidOutAgain;
    };
    const Case cases[] = {
        {"a view in no embedded area", false, 1, true, false},
        {"a shown orthogonal area", true, 1, true, true},
        {"a hidden orthogonal area", true, 1, false, false},
        {"a shown curved-reformation area", true, 4, true, false},
        {"a shown registration area", true, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_areas.holder = c.inArea ? &m_fakeView : nullptr;
        m_areas.kind = c.kind;
        m_areas.window.ShowWindow(c.shown ? SW_SHOWNA : SW_HIDE);
        m_areas.layouts.clear();
        m_frame->received.clear();
        {
            qvtest::MenuScript script({[](HWND) {
                CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
                ASSERT_NE(popup, nullptr);
                qvtest::InjectClick(qvtest::ItemCentreOf(popup, 3));
            }});
            PressOrthogonal(*page, -3);
        }
        EXPECT_EQ(Settings::GetLastMultiplanarLayoutIdx(), 3);
        if (c.laidOutAgain) {
            EXPECT_EQ(m_areas.layouts, (std::vector<EmbeddedAreas::Layout>{{3, true}}));
            EXPECT_TRUE(m_frame->received.empty());
        } else {
            EXPECT_TRUE(m_areas.layouts.empty());
            EXPECT_EQ(m_frame->received, std::vector<UINT>{ID_MPR_ORTHOGONAL_SHOW_HIDE});
        }
        Settings::SetLastMultiplanarLayoutIdx(1);
    }
}

// The page with the menu's answers given by the test, which no menu of it can give.
class AnsweredMprTab final : public CToolsMprTab {
public:
    using CToolsMprTab::ChooseLayout;
    using CToolsMprTab::CToolsMprTab;
};

TEST_F(MprTab, NothingChosenOrAnAnswerOutsideTheMenuChangesNothing)
{
    ASSERT_TRUE(LoadFrame());
    auto page = std::make_unique<AnsweredMprTab>(toolspanel::kMprSubDialog);
    ASSERT_NE(page->Create(page->GetTemplateId(), m_frame), FALSE);
    m_areas.holder = &m_fakeView;
    m_areas.window.ShowWindow(SW_SHOWNA);
    for (const UINT command : {0u, static_cast<UINT>(ID_CHOICE_FIRST - 1), static_cast<UINT>(ID_CHOICE_FIRST + 6)}) {
        SCOPED_TRACE(command);
        page->ChooseLayout(command);
        EXPECT_EQ(Settings::GetLastMultiplanarLayoutIdx(), 1) << "the default stays";
        EXPECT_EQ(Profile::ReadInt(L"Settings", L"LastMultiplanarLayoutIdx", -1), -1) << "nothing written";
        EXPECT_TRUE(m_areas.layouts.empty());
        EXPECT_TRUE(m_frame->received.empty());
    }
    page->DestroyWindow();
}

TEST_F(MprTab, TheButtonsMirrorTheFramesAnswersAndKeepThemWithoutAnActiveView)
{
    ASSERT_TRUE(LoadFrame());
    Tab* page = MakePage();
    ASSERT_NE(page, nullptr);
    const UINT mirrored[] = {Tab::IDC_AXIAL,   Tab::IDC_SAGITTAL,   Tab::IDC_CORONAL,
                             Tab::IDC_ON_LINE, Tab::IDC_ORTHOGONAL, Tab::IDC_CPR_SHOW_HIDE};
    for (std::size_t index = 0; index < std::size(mirrored); ++index) {
        SCOPED_TRACE(mirrored[index]);
        CButtonEx& button = page->Button(mirrored[index]);
        msrtest::MeasurementFrame::CommandState& state = m_frame->states[kPageCommands[index]];
        state = {false, 0, 0};
        page->UpdateFromView();
        EXPECT_FALSE(button.IsWindowEnabled());
        state = {true, 1, 0};
        page->UpdateFromView();
        EXPECT_TRUE(button.IsWindowEnabled());
        EXPECT_TRUE(IsChecked(button));

        // Without an active view the page asks nothing and leaves the buttons as they are.
        m_frame->activeView = nullptr;
        state = {false, 0, 0};
        page->UpdateFromView();
        EXPECT_EQ(state.asks, 0);
        EXPECT_TRUE(button.IsWindowEnabled());
        EXPECT_TRUE(IsChecked(button));
        m_frame->activeView = &m_fakeView;
    }
}

// Same thickness applies to a segment linked to others, keep orthogonal to a section view that is
// one of three orthogonal sections; each shows the frame's check mark while shown.
TEST_F(MprTab, TheSectionSwitchesAreShownOnlyWhereTheyApply)
{
    ASSERT_TRUE(LoadFrame());
    Tab* page = MakePage();
    ASSERT_NE(page, nullptr);
    CButtonEx& sameThickness = page->Button(Tab::IDC_SAME_THICKNESS_CHECK);
    CButtonEx& keepOrthogonal = page->Button(Tab::IDC_MAINTAIN_ORTHO);
    m_frame->states[ID_SAME_THICKNESS_CHECK].check = 1;
    m_frame->states[ID_MAINTAIN_ORTHO].check = 1;
    struct Case {
        const char* what;
        bool segment;
        std::int32_t linkNumber;
        bool section;
        bool orthogonal;
        bool sameThicknessShown;
        bool keepOrthogonalShown;
    };
    const Case cases[] = {
        {"an unlinked segment, no section view", true, -1, false, false, false, false},
        {"a linked segment", true, 4, false, false, true, false},
        {"link number 0", true, 0, false, false, true, false},
        {"a view without a segment", false, 4, false, false, false, false},
        {"a section view without its orthogonaler", true, -1, true, false, false, false},
        {"an orthogonal section view", true, -1, true, true, false, true},
        {"an orthogonal section view of a linked segment", true, 7, true, true, true, true},
        {"the orthogonaler's answer alone is no section view", true, -1, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_segment.SetLinkNumber(c.linkNumber);
        m_fakeView.frameSegment = c.segment ? &m_segment : nullptr;
        m_sections.sections.clear();
        m_sections.orthogonal.clear();
        if (c.section)
            m_sections.sections.insert(&m_fakeView);
        if (c.orthogonal)
            m_sections.orthogonal.insert(&m_fakeView);
        page->UpdateFromView();
        EXPECT_EQ(IsShown(sameThickness), c.sameThicknessShown);
        EXPECT_EQ(IsShown(keepOrthogonal), c.keepOrthogonalShown);
        if (c.sameThicknessShown) {
            EXPECT_TRUE(IsChecked(sameThickness));
        }
        if (c.keepOrthogonalShown) {
            EXPECT_TRUE(IsChecked(keepOrthogonal));
        }
    }
}

TEST_F(MprTab, ItsNotificationsRefreshIt)
{
    ASSERT_TRUE(LoadFrame());
    Tab* page = MakePage();
    ASSERT_NE(page, nullptr);
    CButtonEx& axial = page->Button(Tab::IDC_AXIAL);
    const NotificationCode codes[] = {NotificationCode::ActiveViewChanged,
                                      NotificationCode::SectionChanged,
                                      NotificationCode::SectionParametersChanged,
                                      NotificationCode::MprModeChanged,
                                      NotificationCode::PanesSwapped,
                                      NotificationCode::EmbeddedAreaMenu};
    bool enabled = true;
    for (const NotificationCode code : codes) {
        SCOPED_TRACE(static_cast<int>(code));
        enabled = !enabled;
        m_frame->states[ID_MPR_AXIAL].enabled = enabled;
        NotificationManagerHolder::Get().Send(code, 0);
        qvtest::DrainQueue();
        EXPECT_EQ(axial.IsWindowEnabled() != FALSE, enabled);
    }
    // Another code leaves it alone.
    m_frame->states[ID_MPR_AXIAL].enabled = !enabled;
    NotificationManagerHolder::Get().Send(NotificationCode::LayoutListChanged, 0);
    qvtest::DrainQueue();
    EXPECT_EQ(axial.IsWindowEnabled() != FALSE, enabled);
}

}
