// The view context menu's toolbar: its buttons by what the view shows, with their images from
// the command toolbar; the reference-line choice; one menu at a time, also after a toolbar that
// could not be made; the toolbar's place beside a menu that opened upwards; the floating
// toolbar's opacity by the cursor's distance; and the screenshot of a view with both open.
#include "app/notify/CNotificationManager.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/neighbours/ViewTypes.h"
#include "platform/mfc/bars/CMFCRibbonButtonsGroup.h"
#include "platform/mfc/bars/CMFCRibbonPanelMenuBar.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/ResourceModule.h"
#include "settings/CachedGetters.h"
#include "settings/GeneralTextSettings.h"
#include "platform/window/HookFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "tests/MenuScript.h"
#include "tests/TestProgramPaths.h"
#include "tests/views/base/BaseViewStandIn.h"
#include "tests/views/contextmenu/ContextMenuScene.h"
#include "tests/views/displayshutters/DisplayShutterScene.h"
#include "tests/views/overlays/OverlaysScene.h"
#include "views/image/DPView.h"
#include "ui/controls/CRibbonChoiceButton.h"
#include "views/image/CImageView.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace contextmenutest {
namespace {

using frames::ToKind;
using frames::ViewType;

// The buttons of the toolbar's first group, as the toolbar shows them.
std::vector<std::pair<UINT, int>> ViewGroupOf(CViewContextMenu& menu)
{
    std::vector<std::pair<UINT, int>> buttons;
    auto* group = dynamic_cast<CMFCRibbonButtonsGroup*>(menu.GetPanelBar()->GetElement(0));
    if (group == nullptr)
        return buttons;
    for (int index = 0; index < group->GetCount(); ++index) {
        auto* button = dynamic_cast<CMFCRibbonButton*>(group->GetButton(index));
        buttons.emplace_back(button->GetID(), button->GetImageIndex());
    }
    return buttons;
}

using ViewContextMenuToolbar = ContextMenuScene;

TEST_F(ViewContextMenuToolbar, AnImageViewGetsItsSwitchesWithImagesFromTheCommandToolbar)
{
    const imageviewtest::ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    view->ShowObject(At(image), 0, false, false);
    std::unique_ptr<CViewContextMenu> menu(BuildMenu());
    ASSERT_NE(menu, nullptr);
    // Positions in toolbar 402 of the English pack, counted by hand; CT_small has no curve,
    // shutter or overlay, and no section exists. The reference-line button comes last, showing
    // the selected line (the stored default).
    const std::vector<std::pair<UINT, int>> expected{
        {ID_SHOW_POINT_SELECTION, 21}, {ID_SHOW_TEXT, 22},          {ID_SHOW_RULER, 23},
        {ID_SHOW_MSR_ANNOT, 26},       {ID_SHOW_COLOR_PALETTE, 29}, {ID_REFERENCELINE_CURRENT, 32},
    };
    EXPECT_EQ(ViewGroupOf(*menu), expected);
    EXPECT_EQ(menu->GetImageIndex(ID_SHOW_CURVE), 24);
    EXPECT_EQ(menu->GetImageIndex(0xFFF0), -1);
    menu.reset();
    EXPECT_EQ(CViewContextMenu::GetCurrent(), nullptr);
}

// Answers a section count.
class SectionCountServices final : public viewstest::ViewNeighbours {
public:
    int GetSectionCacheCount() override { return sections; }
    int sections = 0;
};

// A view of a later folder, known by the type it reports.
class TypedView final : public viewstest::BaseViewStandIn {
public:
    std::uint32_t GetViewType() override { return type; }
    std::uint32_t type = 1;
};

// A copy of CT_small with an ECG curve, a rectangular shutter and an overlay plane.
void WithCurveShutterAndOverlay(DcmDataset& data)
{
    overlaystest::PutEcgCurve(data, {0, 10, 20, 10});
    displayshuttertest::PutRectangularShutter(data);
    displayshuttertest::PutOverlayPlane(data);
}

TEST_F(ViewContextMenuToolbar, TheSwitchesFollowTheViewsKindAndWhatItsImageHolds)
{
    odm::InstallShutterFactory(std::make_unique<displayshuttertest::DrawingShapeFactory>());
    struct RestoreFactory {
        ~RestoreFactory() { odm::InstallShutterFactory(nullptr); }
    } restoreFactory;
    // The plain file first: the study's first image is what the import answers.
    const imageviewtest::ImagePtr plain = ImportFile("CT_small.dcm");
    ASSERT_TRUE(plain);
    const std::vector<imageviewtest::ImagePtr> rich = ImportCopies("CT_small.dcm", 1, WithCurveShutterAndOverlay);
    ASSERT_EQ(rich.size(), 1u);
    DPView printCell;
    TypedView otherView;
    SectionCountServices answers;
    const viewstest::ViewNeighboursScope neighbours(answers);

    struct Case {
        const char* what;
        CBaseView* shown;
        imageviewtest::ImagePtr image; // shown in the image view first
        std::uint32_t type;            // the other view's type
        int sections;
        std::vector<UINT> buttons;
    };
    const UINT line = ID_REFERENCELINE_CURRENT;
    const Case cases[] = {
        {"image view, curve, shutter and overlay",
         view.get(),
         rich.front(),
         1,
         0,
         {ID_SHOW_POINT_SELECTION, ID_SHOW_TEXT, ID_SHOW_RULER, ID_SHOW_CURVE, ID_SHOW_SHUTTER, ID_SHOW_MSR_ANNOT,
          ID_SHOW_OVERLAY, ID_SHOW_COLOR_PALETTE, line}},
        {"image view, plain, one section",
         view.get(),
         plain,
         1,
         1,
         {ID_SHOW_POINT_SELECTION, ID_SHOW_TEXT, ID_SHOW_RULER, ID_SHOW_MSR_ANNOT, ID_SHOW_SECTION_LINES,
          ID_SHOW_COLOR_PALETTE, line}},
        {"print cell without image", &printCell, nullptr, 1, 1, {ID_SHOW_TEXT, ID_SHOW_RULER, ID_SHOW_MSR_ANNOT}},
        {"section view, one section",
         &otherView,
         nullptr,
         ToKind(ViewType::Section),
         1,
         {ID_SHOW_POINT_SELECTION, ID_SHOW_TEXT, ID_SHOW_RULER, ID_SHOW_MSR_ANNOT, ID_SHOW_COLOR_PALETTE, line}},
        {"section view, two sections",
         &otherView,
         nullptr,
         ToKind(ViewType::Section),
         2,
         {ID_SHOW_POINT_SELECTION, ID_SHOW_TEXT, ID_SHOW_RULER, ID_SHOW_MSR_ANNOT, ID_SHOW_SECTION_LINES,
          ID_SHOW_COLOR_PALETTE, line}},
        {"fusion section view, two sections",
         &otherView,
         nullptr,
         ToKind(ViewType::FusionSection),
         2,
         {ID_SHOW_POINT_SELECTION, ID_SHOW_TEXT, ID_SHOW_RULER, ID_SHOW_MSR_ANNOT, ID_SHOW_SECTION_LINES,
          ID_SHOW_COLOR_PALETTE, line}},
        {"transversal view of a curved reformation",
         &otherView,
         nullptr,
         ToKind(ViewType::CprTransversal),
         2,
         {ID_SHOW_POINT_SELECTION, ID_SHOW_TEXT, ID_SHOW_MSR_ANNOT, ID_SHOW_COLOR_PALETTE}},
        {"curved reformation, no section",
         &otherView,
         nullptr,
         ToKind(ViewType::CurvedReformation),
         0,
         {ID_SHOW_POINT_SELECTION, ID_SHOW_TEXT, ID_SHOW_MSR_ANNOT, ID_SHOW_SECTION_LINES, ID_SHOW_COLOR_PALETTE}},
        {"3D view",
         &otherView,
         nullptr,
         ToKind(ViewType::ThreeD),
         0,
         {ID_SHOW_POINT_SELECTION, ID_SHOW_TEXT, ID_TB_VOLUME, ID_TB_CROP_VOLUME, ID_TB_ORBIT, ID_TB_ROI}},
        {"analysis view", &otherView, nullptr, ToKind(ViewType::Analysis), 0, {ID_CLEAR_VIEW, ID_SHOW_COLOR_PALETTE}},
        {"any other view",
         &otherView,
         nullptr,
         1,
         0,
         {ID_SHOW_POINT_SELECTION, ID_SHOW_TEXT, ID_SHOW_RULER, ID_SHOW_CURVE, ID_SHOW_SHUTTER, ID_SHOW_MSR_ANNOT,
          ID_SHOW_OVERLAY, ID_SHOW_COLOR_PALETTE, line}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.image) {
            view->ShowObject(At(c.image), 0, false, false);
            ASSERT_EQ(view->GetCurrentImage(), c.image);
        }
        otherView.type = c.type;
        answers.sections = c.sections;
        const auto menu = std::make_unique<CViewContextMenu>(c.shown, 236);
        ASSERT_TRUE(menu->BuildToolBar());
        std::vector<UINT> ids;
        for (const auto& [id, image] : ViewGroupOf(*menu)) {
            ids.push_back(id);
            // Every command of the toolbar has its image in the command toolbar.
            EXPECT_GE(image, 0) << id;
        }
        EXPECT_EQ(ids, c.buttons);
    }
}

// Sees the command toolbars looked up; can hide them, or hand out a copy whose item count runs
// past the resource's end.
class ToolBarFilter final : public platform::ResourceFilter {
public:
    ToolBarFilter() { platform::AddResourceFilter(this); }
    ~ToolBarFilter() override { platform::RemoveResourceFilter(this); }
    ToolBarFilter(const ToolBarFilter&) = delete;
    ToolBarFilter& operator=(const ToolBarFilter&) = delete;

    HRSRC Found(HMODULE, LPCWSTR type, LPCWSTR name, HRSRC found) override
    {
        if (type != RT_TOOLBAR || !IS_INTRESOURCE(name))
            return found;
        looked.push_back(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name)));
        return hide ? nullptr : found;
    }
    HGLOBAL Loaded(HMODULE module, HRSRC resource, LPCWSTR type, HGLOBAL loaded) override
    {
        if (type != RT_TOOLBAR || !overcount || loaded == nullptr)
            return loaded;
        const auto* bytes = static_cast<const std::uint8_t*>(loaded);
        copy.assign(bytes, bytes + SizeofResource(module, resource));
        const unsigned count = copy[6] | (copy[7] << 8);
        copy[6] = static_cast<std::uint8_t>((count + 50) & 0xFF);
        copy[7] = static_cast<std::uint8_t>((count + 50) >> 8);
        return copy.data();
    }

    std::vector<UINT> looked;
    bool hide = false;
    bool overcount = false;
    std::vector<std::uint8_t> copy;
};

TEST_F(ViewContextMenuToolbar, TheCommandImagesComeFromTheLooksToolbarAndBadResourcesLoseNothingElse)
{
    const int look = Settings::GetApplicationLook();
    struct RestoreLook {
        int look;
        ~RestoreLook() { Settings::SetApplicationLook(look); }
    } restoreLook{look};
    struct Case {
        const char* what;
        int look;
        bool hide, overcount;
        UINT looked;
        int textImage; // position of ID_SHOW_TEXT, 22 in both toolbars
        int lastImage; // position of ID_TB_ROI, the last entry
    };
    const Case cases[] = {
        {"blue look", 1, false, false, 402, 22, 41},
        {"dark look", 5, false, false, 404, 22, 41},
        {"missing toolbar", 1, true, false, 402, -1, -1},
        {"count past the end", 1, false, true, 402, 22, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings::SetApplicationLook(c.look);
        ToolBarFilter filter;
        filter.hide = c.hide;
        filter.overcount = c.overcount;
        std::unique_ptr<CViewContextMenu> menu(BuildMenu());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(filter.looked, std::vector<UINT>{c.looked});
        EXPECT_EQ(menu->GetImageIndex(ID_SHOW_TEXT), c.textImage);
        EXPECT_EQ(menu->GetImageIndex(ID_TB_ROI), c.lastImage);
        // The buttons are there, with or without images.
        EXPECT_EQ(ViewGroupOf(*menu).size(), 6u);
    }
}

TEST_F(ViewContextMenuToolbar, TheReferenceLineButtonOffersTwoChoicesAndItsMainPartSendsTheCurrentOne)
{
    std::unique_ptr<CViewContextMenu> menu(BuildMenu());
    ASSERT_NE(menu, nullptr);
    CRibbonChoiceButton* button = menu->GetReferenceLineButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsDefaultCommand());
    ASSERT_EQ(button->GetSubItems().size(), 2u);
    EXPECT_EQ(button->GetSubItems()[0]->GetID(), UINT(ID_REFERENCELINE_CURRENT));
    EXPECT_EQ(button->GetSubItems()[1]->GetID(), UINT(ID_REFERENCELINE_FIRSTLAST));
    EXPECT_FALSE(button->GetSubItems()[0]->GetText().empty());
    // The main part carries out the button's command, which goes to the thread's frame.
    EXPECT_EQ(button->GetID(), CViewContextMenu::GetReferenceLineCommand());
    EXPECT_TRUE(button->NotifyCommand());
    EXPECT_EQ(menuFrame->commands, std::vector<UINT>{CViewContextMenu::GetReferenceLineCommand()});
}

TEST_F(ViewContextMenuToolbar, AChangedReferenceLineModeReachesTheButtonAndItsShownCopy)
{
    const bool selected = Settings::GetReferenceLineVisibleSelected();
    const bool firstLast = Settings::GetReferenceLineVisibleFirstLast();
    struct Restore {
        bool selected, firstLast;
        ~Restore()
        {
            Settings::SetReferenceLineVisibleSelected(selected);
            Settings::SetReferenceLineVisibleFirstLast(firstLast);
        }
    } restore{selected, firstLast};
    ASSERT_TRUE(Settings::SetReferenceLineVisibleSelected(true));
    ASSERT_TRUE(Settings::SetReferenceLineVisibleFirstLast(false));
    MakePopup();
    CViewContextMenu* menu = BuildMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->ShowWithMenu(200, 300, popup.GetSafeHmenu(), menuFrame));
    ASSERT_EQ(menu->GetReferenceLineButton()->GetID(), UINT(ID_REFERENCELINE_CURRENT));
    const auto shownLine = [menu] { return ViewGroupOf(*menu).back(); };
    EXPECT_EQ(shownLine(), std::make_pair(UINT(ID_REFERENCELINE_CURRENT), 32));

    struct Case {
        bool selected, firstLast;
        UINT sent;
        std::pair<UINT, int> shown;
    };
    const Case cases[] = {
        {false, true, ID_REFERENCELINE_FIRSTLAST, {ID_REFERENCELINE_FIRSTLAST, 33}},
        {true, true, ID_REFERENCELINE_CURRENTFIRSTLAST, {ID_REFERENCELINE_CURRENTFIRSTLAST, 34}},
        // Another command of the same code leaves the button as it is.
        {true, false, ID_SHOW_TEXT, {ID_REFERENCELINE_CURRENTFIRSTLAST, 34}},
        {true, false, ID_REFERENCELINE_CURRENT, {ID_REFERENCELINE_CURRENT, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        ASSERT_TRUE(Settings::SetReferenceLineVisibleSelected(c.selected));
        ASSERT_TRUE(Settings::SetReferenceLineVisibleFirstLast(c.firstLast));
        NotificationManagerHolder::Get().Send(NotificationCode::ViewOptionChanged, c.sent, 0);
        EXPECT_EQ(shownLine(), c.shown);
        EXPECT_EQ(menu->GetReferenceLineButton()->GetID(), c.shown.first);
    }
}

// Counts the windows made on the thread while it is set.
HHOOK g_countHook = nullptr;
int g_windowsMade = 0;
LRESULT CountWindows(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND)
        ++g_windowsMade;
    return CallNextHookEx(g_countHook, code, wParam, lParam);
}

TEST_F(ViewContextMenuToolbar, ASecondRightClickWhileAMenuIsOpenOpensNothing)
{
    std::unique_ptr<CViewContextMenu> first(BuildMenu());
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(CViewContextMenu::GetCurrent(), first.get());
    // Nothing of a second menu is made: not even its hidden ribbon bar.
    g_windowsMade = 0;
    g_countHook = SetWindowsHookExW(WH_CBT, &CountWindows, nullptr, GetCurrentThreadId());
    ASSERT_NE(g_countHook, nullptr);
    CViewContextMenu::Open(100, 100, 236, view.get());
    UnhookWindowsHookEx(g_countHook);
    EXPECT_EQ(g_windowsMade, 0);
    EXPECT_EQ(CViewContextMenu::GetCurrent(), first.get());
    first.reset();
    EXPECT_EQ(CViewContextMenu::GetCurrent(), nullptr);
    // Once the first has gone, a right click opens a menu again; closing its popup closes it.
    CViewContextMenu::Open(100, 100, 236, view.get());
    EXPECT_NE(CViewContextMenu::GetCurrent(), nullptr);
    qvtest::CloseOpenPopups();
    EXPECT_EQ(CViewContextMenu::GetCurrent(), nullptr);
}

// A view that keeps the base view's context command opens the views' own context menu, 235.
TEST_F(ViewContextMenuToolbar, AFreshViewsContextCommandOpensTheViewMenu)
{
    viewstest::BaseViewStandIn fresh;
    ASSERT_TRUE(fresh.CreateEx(0, nullptr, L"view", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr));
    ASSERT_EQ(CViewContextMenu::GetCurrent(), nullptr);
    fresh.OnContextCommand(POINT{10, 10});
    CViewContextMenu* opened = CViewContextMenu::GetCurrent();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetMenuId(), 235u);
    qvtest::CloseOpenPopups();
    EXPECT_EQ(CViewContextMenu::GetCurrent(), nullptr);
    fresh.DestroyWindow();
}

// Refuses every window made while it is set with the mini toolbar's window class of pop-ups.
HHOOK g_refuseHook = nullptr;
LRESULT RefusePopups(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const auto* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
        if (create != nullptr && create->lpcs != nullptr && (create->lpcs->style & WS_CHILD) == 0)
            return 1;
    }
    return CallNextHookEx(g_refuseHook, code, wParam, lParam);
}

TEST_F(ViewContextMenuToolbar, AToolbarThatCannotBeMadeLeavesNoCurrentMenu)
{
    MakePopup();
    CViewContextMenu* menu = BuildMenu();
    ASSERT_NE(menu, nullptr);
    g_refuseHook = SetWindowsHookExW(WH_CBT, &RefusePopups, nullptr, GetCurrentThreadId());
    ASSERT_NE(g_refuseHook, nullptr);
    // The class library deletes the object whose window could not be made.
    EXPECT_FALSE(menu->ShowWithMenu(200, 300, popup.GetSafeHmenu(), menuFrame));
    UnhookWindowsHookEx(g_refuseHook);
    EXPECT_EQ(CViewContextMenu::GetCurrent(), nullptr);
    // Later right clicks build menus again.
    CViewContextMenu* again = BuildMenu();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(CViewContextMenu::GetCurrent(), again);
    EXPECT_TRUE(again->ShowWithMenu(200, 300, popup.GetSafeHmenu(), menuFrame));
    EXPECT_EQ(CViewContextMenu::GetCurrent(), again);
}

TEST_F(ViewContextMenuToolbar, AViewThatGoesTakesItsToolbarWithIt)
{
    MakePopup();
    CViewContextMenu* menu = BuildMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->ShowWithMenu(200, 300, popup.GetSafeHmenu(), menuFrame));
    ASSERT_EQ(CViewContextMenu::GetCurrent(), menu);
    ASSERT_NE(view->GetSafeHwnd(), nullptr);
    // The slab controls of a toolbar left open would act on the gone view.
    view->DestroyWindow();
    EXPECT_EQ(CViewContextMenu::GetCurrent(), nullptr);
}

TEST_F(ViewContextMenuToolbar, ShownAboveTheClickWithTheMenuBelowAndSavedAsAScreenshot)
{
    const imageviewtest::ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    view->ShowObject(At(image), 0, false, false);
    MakePopup();
    CViewContextMenu* menu = BuildMenu();
    ASSERT_NE(menu, nullptr);
    const POINT click{200, 300};
    ASSERT_TRUE(menu->ShowWithMenu(click.x, click.y, popup.GetSafeHmenu(), menuFrame));
    CRect bar;
    menu->GetWindowRect(&bar);
    EXPECT_EQ(bar.bottom, click.y - 15);
    EXPECT_EQ(bar.left, click.x);
    CMFCPopupMenu* shown = CMFCPopupMenu::GetActiveMenu();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetConnectedToolBar(), menu->GetSafeHwnd());
    std::wstring text;
    shown->GetWindowText(text);
    EXPECT_EQ(text, L"IDR_VIEW_POPUPMENU");
    EXPECT_TRUE(menu->IsInContextMenuMode());

    view->UpdateWindow();
    menu->UpdateWindow();
    menu->GetPanelBar()->UpdateWindow();
    shown->UpdateWindow();
    auto host = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_TRUE(host);
    std::string error;
    EXPECT_TRUE(host->SaveScreenshot(qvtest::BesideThisProgram("view-context-menu.png"), error)) << error;
}

TEST_F(ViewContextMenuToolbar, AMenuOpenedUpwardsPutsTheToolbarBelowItWhenItFitsElseAbove)
{
    MakePopup();
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int limit = 2 * GetSystemMetrics(SM_CYMAXIMIZED) - GetSystemMetrics(SM_CYSCREEN);
    // Clicks a few pixels above the screen's bottom: the menu opens upwards over the toolbar.
    // The toolbar goes below the menu while its lower edge stays above the limit the maximised
    // height gives, else above the menu.
    struct Case {
        int aboveBottom; // the click's distance from the screen's bottom
        bool below;
    };
    const Case cases[] = {{20, true}, {5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aboveBottom);
        CViewContextMenu* menu = BuildMenu();
        ASSERT_NE(menu, nullptr);
        const int y = screenHeight - c.aboveBottom;
        ASSERT_TRUE(menu->ShowWithMenu(300, y, popup.GetSafeHmenu(), menuFrame));
        CMFCPopupMenu* shown = CMFCPopupMenu::GetActiveMenu();
        ASSERT_NE(shown, nullptr);
        CRect menuRect;
        shown->GetWindowRect(&menuRect);
        ASSERT_LT(menuRect.top, y);
        CRect bar;
        menu->GetWindowRect(&bar);
        ASSERT_EQ(menuRect.bottom + 15 + bar.Height() < limit, c.below);
        if (c.below)
            EXPECT_EQ(bar.top, menuRect.bottom + 15);
        else
            EXPECT_EQ(bar.bottom, menuRect.top - 15);
        EXPECT_EQ(bar.left, menuRect.left);
        qvtest::CloseOpenPopups();
        ASSERT_EQ(CViewContextMenu::GetCurrent(), nullptr);
    }
}

// A press into the toolbar's border while its menu is open closes the menu alone: the toolbar
// floats.
void PressTheBorder(CViewContextMenu& menu)
{
    CRect bar;
    menu.GetWindowRect(&bar);
    const POINT border{bar.left + 1, bar.top + 1};
    qvtest::InjectMouse(platform::InputKind::ButtonDown, border, platform::MouseButton::Left);
    qvtest::PumpWithPopups();
    qvtest::InjectMouse(platform::InputKind::ButtonUp, border, platform::MouseButton::Left);
    qvtest::PumpWithPopups();
}

TEST_F(ViewContextMenuToolbar, TheFloatingToolbarFadesWithTheCursorsDistanceAndClosesFarAway)
{
    MakePopup();
    CViewContextMenu* menu = BuildMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->ShowWithMenu(200, 300, popup.GetSafeHmenu(), menuFrame));
    const HWND window = menu->GetSafeHwnd();
    CRect bar;
    menu->GetWindowRect(&bar);
    PressTheBorder(*menu);
    ASSERT_TRUE(::IsWindow(window));
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_FALSE(menu->IsInContextMenuMode());
    EXPECT_NE(::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    EXPECT_EQ(menu->GetOpacity(), 255);
    // At the standard scale the fade runs over 22 pixels and the toolbar closes beyond 40;
    // the distance of a point right of the window is counted from its last column.
    struct Case {
        int beyond; // pixels right of the window's last column
        int opacity;
    };
    const Case cases[] = {{0, 255}, {11, 127}, {21, 11}, {30, 0}, {40, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beyond);
        SetCursorPos(bar.right - 1 + c.beyond, bar.CenterPoint().y);
        ::SendMessageW(window, WM_TIMER, 1, 0);
        ASSERT_TRUE(::IsWindow(window));
        EXPECT_EQ(menu->GetOpacity(), c.opacity);
    }
    SetCursorPos(bar.right - 1 + 41, bar.CenterPoint().y);
    ::SendMessageW(window, WM_TIMER, 1, 0);
    qvtest::PumpWithPopups();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(CViewContextMenu::GetCurrent(), nullptr);
}

TEST_F(ViewContextMenuToolbar, AfterAnElementWasDroppedDownTheNextDistanceIsTheFloatingToolbarsReference)
{
    MakePopup();
    CViewContextMenu* menu = BuildMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->ShowWithMenu(200, 300, popup.GetSafeHmenu(), menuFrame));
    const HWND window = menu->GetSafeHwnd();
    CRect bar;
    menu->GetWindowRect(&bar);
    PressTheBorder(*menu);
    ASSERT_TRUE(::IsWindow(window));
    ASSERT_FALSE(menu->IsInContextMenuMode());
    const auto beyond = [&bar](int pixels) { SetCursorPos(bar.right - 1 + pixels, bar.CenterPoint().y); };
    // The reference-line button's list is open while the cursor wanders off (to its list, say).
    CMFCRibbonBaseElement* dropped = menu->GetPanelBar()->FindByID(menu->GetReferenceLineButton()->GetID());
    ASSERT_NE(dropped, nullptr);
    dropped->SetDroppedDown(TRUE);
    beyond(35);
    ::SendMessageW(window, WM_TIMER, 1, 0);
    EXPECT_EQ(menu->GetOpacity(), 255);
    // Closed again: the cursor's distance then is the nearest one; the fade and the closing
    // distance count from there.
    dropped->SetDroppedDown(FALSE);
    struct Case {
        int beyond;
        int opacity;
    };
    const Case cases[] = {{35, 255}, {46, 127}, {75, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beyond);
        beyond(c.beyond);
        ::SendMessageW(window, WM_TIMER, 1, 0);
        ASSERT_TRUE(::IsWindow(window));
        EXPECT_EQ(menu->GetOpacity(), c.opacity);
    }
    beyond(76);
    ::SendMessageW(window, WM_TIMER, 1, 0);
    qvtest::PumpWithPopups();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(CViewContextMenu::GetCurrent(), nullptr);
}
}
}
