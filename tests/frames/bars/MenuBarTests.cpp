// The frame's menu bar: its full-screen placements through the frame's display modes (into and
// out of the real top auto-hide strip, its minimise and close buttons), a bar that refuses to
// float, the system buttons' commands in docking and plain frames, and the bar as accessibility
// clients see it.
#include "frames/bars/CQuenryMenuBar.h"
#include "frames/bars/CQuenryToolBar.h"
#include "frames/docking/CAutoHidePaneFrameWnd.h"
#include "platform/access/Variant.h"
#include "platform/media/MessageBeep.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/bars/CMFCToolBarMenuButtonsButton.h"
#include "platform/mfc/docking/CDockSite.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "tests/AccessibleChild.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/app/automation/TakenText.h"
#include "tests/frames/docking/DockingTestSupport.h"
#include "ui/menus/CQuenryToolBarMenuButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace menu_bar_frame_tests {

using automationtest::TakeText;

using qvtest::Child;

// The window commands of the bar's system buttons, in order along the bar.
std::vector<UINT> SystemCommandsOf(CMFCToolBar& bar)
{
    std::vector<UINT> commands;
    for (int i = 0; i < bar.GetCount(); ++i) {
        if (const auto* system = dynamic_cast<const CMFCToolBarMenuButtonsButton*>(bar.GetButton(i)))
            commands.push_back(system->m_uiSystemCommand);
    }
    return commands;
}

// The texts of the bar's menu items.
std::vector<std::wstring> ItemTextsOf(CMFCToolBar& bar)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < bar.GetCount(); ++i) {
        if (dynamic_cast<const CMFCToolBarMenuButton*>(bar.GetButton(i)) != nullptr)
            texts.push_back(bar.GetButton(i)->m_strText);
    }
    return texts;
}

CRect ClientOnScreen(const CWnd& window)
{
    CRect client;
    window.GetClientRect(&client);
    window.ClientToScreen(&client);
    return client;
}

// The frame of the main kind with the program's docking classes and bars services: its menu bar
// is the program's, its top auto-hide strip real.
class MenuBarInFrame : public dockingtest::ProgramBarsTest {
protected:
    void SetUp() override
    {
        ProgramBarsTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Bar().GetCount(), 2) << "the test frame's menu: File and View";
    }
    CQuenryMenuBar& Bar() { return m_frame->GetMenuBar(); }
    CAutoHidePaneFrameWnd* Strip() { return FindAutoHideFrame(CBRS_ALIGN_TOP, m_frame); }
    // The bar lies across the top of the frame's client area, a child of the frame.
    void ExpectDockedAtTheTop()
    {
        EXPECT_FALSE(IsInAutoHidePaneFrame(&Bar()));
        EXPECT_EQ(Bar().GetParent(), static_cast<CWnd*>(m_frame));
        EXPECT_TRUE(Bar().IsWindowVisible());
        const CRect client = ClientOnScreen(*m_frame);
        const CRect bar = framestest::WindowRectOf(Bar());
        EXPECT_EQ(bar.top, client.top);
        EXPECT_EQ(bar.left, client.left);
        EXPECT_EQ(bar.right, client.right) << "stretched across the frame";
    }
};

TEST_F(MenuBarInFrame, ItsItemsAreTheProgramsMenuItems)
{
    for (int i = 0; i < Bar().GetCount(); ++i)
        EXPECT_NE(dynamic_cast<CQuenryToolBarMenuButton*>(Bar().GetButton(i)), nullptr) << i;
    EXPECT_TRUE(Bar().IsLocked());
    EXPECT_EQ(Bar().GetSystemButtonCount(), 0);
}

TEST_F(MenuBarInFrame, FullScreenOnAndOffTwiceMovesItIntoTheStripAndBackWithTwoSystemButtonsAtMost)
{
    ExpectDockedAtTheTop();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(m_frame->SetFullScreenMode(2));
        qvtest::DrainQueue();
        CAutoHidePaneFrameWnd* strip = Strip();
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(GetAutoHidePaneFrame(&Bar()), strip);
        EXPECT_EQ(Bar().GetParent(), static_cast<CWnd*>(strip));
        EXPECT_EQ(Bar().GetParentDockSite(), nullptr) << "the top dock site let it go";
        const auto& listed = strip->GetListedPanes();
        EXPECT_NE(std::find(listed.begin(), listed.end(), &Bar()), listed.end());
        EXPECT_EQ(SystemCommandsOf(Bar()), (std::vector<UINT>{SC_MINIMIZE, SC_CLOSE}));
        EXPECT_EQ(Bar().GetSystemButtonCount(), 2);
        ASSERT_EQ(Bar().GetCount(), 4);
        EXPECT_NE(dynamic_cast<CMFCToolBarMenuButtonsButton*>(Bar().GetButton(3)), nullptr) << "at the end";
        EXPECT_TRUE(GetBarsPaneServices().IsMenuBarInAutoHideArea(Bar()));

        // Laid out as a strip of its own: the close button at the right end, the minimise
        // button just before it, each a row high (and as wide: menu items have no column).
        CRect inside;
        Bar().GetClientRect(&inside);
        const CRect close = Bar().GetButton(3)->Rect();
        const CRect minimise = Bar().GetButton(2)->Rect();
        EXPECT_GT(close.left, Bar().GetButton(1)->Rect().right);
        EXPECT_EQ(minimise.right, close.left);
        EXPECT_EQ(close.Width(), Bar().GetRowHeight());
        EXPECT_EQ(minimise.Width(), Bar().GetRowHeight());
        EXPECT_EQ(close.Height(), Bar().GetRowHeight());
        EXPECT_GE(inside.right - close.right, 0);
        EXPECT_LE(inside.right - close.right, 8);

        ASSERT_TRUE(m_frame->SetFullScreenMode(0));
        qvtest::DrainQueue();
        ExpectDockedAtTheTop();
        EXPECT_TRUE(SystemCommandsOf(Bar()).empty());
        EXPECT_EQ(Bar().GetSystemButtonCount(), 0);
        EXPECT_EQ(ItemTextsOf(Bar()), (std::vector<std::wstring>{L"&File", L"&View"}));
        EXPECT_FALSE(GetBarsPaneServices().IsMenuBarInAutoHideArea(Bar()));
        const auto& left = strip->GetListedPanes();
        EXPECT_EQ(std::find(left.begin(), left.end(), &Bar()), left.end());
    }
}

TEST_F(MenuBarInFrame, ModeOneKeepsItDockedWithItsSystemButtons)
{
    ASSERT_TRUE(m_frame->SetFullScreenMode(1));
    qvtest::DrainQueue();
    ExpectDockedAtTheTop();
    EXPECT_EQ(SystemCommandsOf(Bar()), (std::vector<UINT>{SC_MINIMIZE, SC_CLOSE}));
    // Stretched although docked, so that the buttons lie at the frame's right edge.
    const CRect close = Bar().GetButton(3)->Rect();
    CRect inside;
    Bar().GetClientRect(&inside);
    EXPECT_LE(inside.right - close.right, 8);

    // Saving the screenshot of the docked bar with its buttons, to look at.
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(m_frame->m_hWnd, qvtest::BesideThisProgram("menu-bar-mode-1.png"), error))
        << error;

    ASSERT_TRUE(m_frame->SetFullScreenMode(0));
    EXPECT_TRUE(SystemCommandsOf(Bar()).empty());
}

TEST_F(MenuBarInFrame, AMenuFilledAgainInFullScreenKeepsItsItemsWhenTheButtonsGo)
{
    ASSERT_TRUE(m_frame->SetFullScreenMode(2));
    // The frame fills its bar again when its menu changes; the old items and buttons go with it.
    ASSERT_TRUE(Bar().CreateFromMenu(Bar().GetHMenu(), FALSE, TRUE));
    ASSERT_TRUE(m_frame->SetFullScreenMode(0));
    EXPECT_EQ(ItemTextsOf(Bar()), (std::vector<std::wstring>{L"&File", L"&View"}));
    EXPECT_EQ(Bar().GetSystemButtonCount(), 0);

    ASSERT_TRUE(m_frame->SetFullScreenMode(2));
    EXPECT_EQ(SystemCommandsOf(Bar()), (std::vector<UINT>{SC_MINIMIZE, SC_CLOSE}));
}

TEST_F(MenuBarInFrame, TheSamePlacementAgainOnlyShowsOrHidesTheStrip)
{
    ASSERT_TRUE(Bar().SetFullScreenPlacement(true, true, false));
    CAutoHidePaneFrameWnd* strip = Strip();
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->IsWindowVisible());
    EXPECT_TRUE(Bar().SetFullScreenPlacement(true, true, true));
    EXPECT_TRUE(strip->IsWindowVisible());
    EXPECT_EQ(Bar().GetSystemButtonCount(), 2);
    // Saving the screenshot of the bar sliding in from the strip, to look at.
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(strip->m_hWnd, qvtest::BesideThisProgram("menu-bar-in-strip.png"), error))
        << error;
    EXPECT_TRUE(Bar().SetFullScreenPlacement(true, true, false));
    EXPECT_FALSE(strip->IsWindowVisible());
    EXPECT_EQ(Bar().GetParent(), static_cast<CWnd*>(strip));
    EXPECT_TRUE(Bar().SetFullScreenPlacement(false, false, false));
    ExpectDockedAtTheTop();
}

TEST_F(MenuBarInFrame, InModeThreeTheToolbarsKeepTheirOwnRowsBelowItInTheStrip)
{
    std::vector<std::unique_ptr<CQuenryToolBar>> toolbars;
    for (UINT id : {701U, 702U}) {
        auto& bar = *toolbars.emplace_back(std::make_unique<CQuenryToolBar>());
        ASSERT_TRUE(bar.CreateEx(m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), id));
        const UINT commands[] = {57665, 57665};
        ASSERT_TRUE(bar.SetButtons(commands, 2, FALSE));
        bar.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_frame->DockPane(&bar, AFX_IDW_DOCKBAR_TOP));
        m_frame->RecalcLayout();
    }
    ASSERT_NE(toolbars[0]->GetPaneRow(), toolbars[1]->GetPaneRow());

    ASSERT_TRUE(m_frame->SetFullScreenMode(3));
    qvtest::DrainQueue();
    ASSERT_NE(Strip(), nullptr);
    ASSERT_EQ(Strip()->CountToolbars(), 2);
    const CRect menu = framestest::WindowRectOf(Bar());
    const CRect first = framestest::WindowRectOf(*toolbars[0]);
    const CRect second = framestest::WindowRectOf(*toolbars[1]);
    EXPECT_GE(first.top, menu.bottom);
    EXPECT_GE(second.top, first.bottom) << "a row of its own, as in the frame";
    EXPECT_EQ(second.left, first.left);

    ASSERT_TRUE(m_frame->SetFullScreenMode(0));
    qvtest::DrainQueue();
    ExpectDockedAtTheTop();
    for (auto& bar : toolbars)
        bar->DestroyWindow();
}

// A menu bar that refuses to float while `refuse` is set.
class RefusingMenuBar : public CQuenryMenuBar {
public:
    BOOL OnBeforeFloat(CRect&, AFX_DOCK_METHOD) override
    {
        ++asked;
        return refuse ? FALSE : TRUE;
    }
    int asked = 0;
    bool refuse = true;
};

TEST_F(MenuBarInFrame, ABarThatRefusesToFloatAnswersFalseAndStaysWhereItLies)
{
    RefusingMenuBar bar;
    ASSERT_TRUE(bar.Create(m_frame, AFX_DEFAULT_MENUBAR_STYLE, 0xE900));
    bar.EnableDocking(CBRS_ALIGN_TOP);
    ASSERT_TRUE(m_frame->DockPane(&bar));
    m_frame->RecalcLayout();
    qvtest::DrainQueue();
    CDockSite* site = bar.GetParentDockSite();
    ASSERT_NE(site, nullptr);
    const CRect before = framestest::WindowRectOf(bar);

    EXPECT_FALSE(bar.SetFullScreenPlacement(true, false, true));
    EXPECT_EQ(bar.asked, 1);
    EXPECT_EQ(bar.GetParent(), static_cast<CWnd*>(m_frame));
    EXPECT_EQ(bar.GetParentDockSite(), site);
    EXPECT_EQ(framestest::WindowRectOf(bar), before);
    CAutoHidePaneFrameWnd* strip = Strip();
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->IsWindowVisible());
    bar.DestroyWindow();
}

TEST_F(MenuBarInFrame, AFloatingBarThatRefusesStaysInItsMiniFrame)
{
    RefusingMenuBar bar;
    ASSERT_TRUE(bar.Create(m_frame, AFX_DEFAULT_MENUBAR_STYLE, 0xE900));
    bar.SetControlBarStyle(AFX_CBRS_FLOAT);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(m_frame->DockPane(&bar));
    bar.refuse = false;
    ASSERT_TRUE(bar.FloatPane(CRect{200, 200, 500, 240}, DM_RECT));
    qvtest::DrainQueue();
    CPaneFrameWnd* floating = bar.GetParentMiniFrame(TRUE);
    ASSERT_NE(floating, nullptr);
    ASSERT_EQ(floating->GetPane(), &bar);
    const CRect before = framestest::WindowRectOf(bar);

    bar.refuse = true;
    EXPECT_FALSE(bar.SetFullScreenPlacement(true, false, true));
    EXPECT_EQ(bar.GetParentMiniFrame(TRUE), floating);
    EXPECT_EQ(floating->GetPane(), &bar) << "its mini frame still holds it";
    EXPECT_EQ(bar.GetParent(), static_cast<CWnd*>(floating));
    EXPECT_EQ(framestest::WindowRectOf(bar), before);
    EXPECT_EQ(GetAutoHidePaneFrame(&bar), nullptr);
    bar.DestroyWindow();
}

// --- The system buttons' commands ------------------------------------------------------------------

// A frame of the class `Base` that records the window commands it gets and carries none of them
// out.
template <class Base>
class RecordingFrame : public Base {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SYSCOMMAND) {
            systemCommands.push_back(static_cast<UINT>(wParam & 0xFFF0));
            return 0;
        }
        return Base::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> systemCommands;
};
using RecordingDockingFrame = RecordingFrame<CFrameWndEx>;
using RecordingPlainFrame = RecordingFrame<CFrameWnd>;

class MenuBarSystemButtons : public framestest::FrameTest {
protected:
    template <class Frame>
    Frame* MakeFrame()
    {
        auto* frame = new Frame;
        EXPECT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 600, 400}));
        m_frames.push_back(frame);
        EXPECT_TRUE(m_bar.Create(frame, AFX_DEFAULT_MENUBAR_STYLE, AFX_IDW_MENUBAR));
        EXPECT_TRUE(m_bar.SetFullScreenPlacement(false, true, false));
        return frame;
    }
    // Sends the command of each system button as a click on it would.
    void PressSystemButtons()
    {
        for (int i = 0; i < m_bar.GetCount(); ++i) {
            const CMFCToolBarButton* button = m_bar.GetButton(i);
            if (dynamic_cast<const CMFCToolBarMenuButtonsButton*>(button) != nullptr) {
                EXPECT_TRUE(m_bar.OnSendCommand(button)) << "handled in any frame";
            }
        }
    }
    CQuenryMenuBar m_bar;
};

TEST_F(MenuBarSystemButtons, ADockingFrameGetsMinimiseAndCloseAsWindowCommands)
{
    auto* frame = MakeFrame<RecordingDockingFrame>();
    ASSERT_EQ(m_bar.GetSystemButtonCount(), 2);
    platform::ClearRecordedBeeps();
    PressSystemButtons();
    EXPECT_EQ(frame->systemCommands, (std::vector<UINT>{SC_MINIMIZE, SC_CLOSE}));
    EXPECT_TRUE(platform::RecordedBeeps().empty());
}

TEST_F(MenuBarSystemButtons, APlainFrameGetsNoCommandAndTheBarBeeps)
{
    auto* frame = MakeFrame<RecordingPlainFrame>();
    ASSERT_EQ(m_bar.GetSystemButtonCount(), 2);
    platform::ClearRecordedBeeps();
    PressSystemButtons();
    EXPECT_TRUE(frame->systemCommands.empty());
    EXPECT_EQ(platform::RecordedBeeps(), (std::vector<UINT>{0xFFFFFFFFu, 0xFFFFFFFFu}));
}

// --- Accessibility -------------------------------------------------------------------------------------

TEST_F(MenuBarInFrame, ClientsSeeAMenuBarOfItemsThatOpenPopups)
{
    BSTR text = nullptr;
    ASSERT_EQ(Bar().get_accName(Child(CHILDID_SELF), &text), S_OK);
    EXPECT_EQ(TakeText(text), L"MenuBar");
    LONG count = 0;
    ASSERT_EQ(Bar().get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 2);

    VARIANT answer;
    VariantInit(&answer);
    ASSERT_EQ(Bar().get_accRole(Child(CHILDID_SELF), &answer), S_OK);
    EXPECT_EQ(answer.lVal, 2) << "ROLE_SYSTEM_MENUBAR";
    for (LONG child = 1; child <= count; ++child) {
        SCOPED_TRACE(child);
        ASSERT_EQ(Bar().get_accRole(Child(child), &answer), S_OK);
        EXPECT_EQ(answer.lVal, ROLE_SYSTEM_MENUITEM);
        ASSERT_EQ(Bar().get_accState(Child(child), &answer), S_OK);
        EXPECT_EQ(answer.lVal & STATE_SYSTEM_HASPOPUP, STATE_SYSTEM_HASPOPUP);
        EXPECT_EQ(answer.lVal & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE),
                  STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE);
        ASSERT_EQ(Bar().get_accValue(Child(child), &text), S_OK);
        EXPECT_EQ(TakeText(text), child == 1 ? L"&File" : L"&View");
        ASSERT_EQ(Bar().get_accDefaultAction(Child(child), &text), S_OK);
        EXPECT_EQ(TakeText(text), L"Execute");
        // Items that open popups have no command to name.
        EXPECT_EQ(Bar().get_accName(Child(child), &text), S_FALSE);
        IDispatch* popup = nullptr;
        EXPECT_EQ(Bar().get_accChild(Child(child), &popup), S_FALSE) << "no popup is open";
        EXPECT_EQ(popup, nullptr);
    }
    // A disabled frame makes every item unavailable, still opening a popup.
    m_frame->EnableWindow(FALSE);
    ASSERT_EQ(Bar().get_accState(Child(1), &answer), S_OK);
    EXPECT_EQ(answer.lVal, STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_HASPOPUP);
    EXPECT_EQ(Bar().accSelect(SELFLAG_NONE, Child(1)), S_FALSE);
    m_frame->EnableWindow(TRUE);

    ASSERT_EQ(Bar().accNavigate(NAVDIR_NEXT, Child(1), &answer), S_FALSE);
    EXPECT_EQ(answer.vt, VT_EMPTY);
    ASSERT_EQ(Bar().get_accSelection(&answer), S_FALSE);
}

TEST_F(MenuBarInFrame, ClientsGetTheTableErrors)
{
    VARIANT notANumber;
    VariantInit(&notANumber);
    notANumber.vt = VT_BSTR;
    notANumber.bstrVal = nullptr;
    BSTR text = nullptr;
    VARIANT answer;
    VariantInit(&answer);
    LONG left = 0, top = 0, width = 0, height = 0;
    const struct {
        const char* name;
        VARIANT child;
    } children[] = {{"not a number", notANumber}, {"below 0", Child(-1)}, {"above the count", Child(3)}};
    for (const auto& c : children) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Bar().get_accName(c.child, &text), E_INVALIDARG);
        EXPECT_EQ(Bar().get_accRole(c.child, &answer), E_INVALIDARG);
        EXPECT_EQ(Bar().get_accState(c.child, &answer), E_INVALIDARG);
        EXPECT_EQ(Bar().get_accDefaultAction(c.child, &text), E_INVALIDARG);
        EXPECT_EQ(Bar().accSelect(SELFLAG_NONE, c.child), E_INVALIDARG);
        EXPECT_EQ(Bar().accLocation(&left, &top, &width, &height, c.child), E_INVALIDARG);
        EXPECT_EQ(Bar().accDoDefaultAction(c.child), E_INVALIDARG);
    }
    EXPECT_EQ(Bar().get_accValue(notANumber, &text), E_INVALIDARG);
    EXPECT_EQ(Bar().get_accName(Child(1), nullptr), E_INVALIDARG);
    EXPECT_EQ(Bar().get_accParent(nullptr), E_INVALIDARG);
    EXPECT_EQ(Bar().accSelect(SELFLAG_TAKEFOCUS, Child(1)), S_FALSE) << "only selecting nothing";
}

TEST_F(MenuBarInFrame, TheParentIsTheFrameInAndOutOfTheStripAndSelectingTheBarShowsTheStrip)
{
    IDispatch* parent = nullptr;
    ASSERT_EQ(Bar().get_accParent(&parent), S_OK);
    EXPECT_EQ(framestest::AccessibleLocationOf(parent), ClientOnScreen(*m_frame));
    parent->Release();

    ASSERT_TRUE(m_frame->SetFullScreenMode(2));
    qvtest::DrainQueue();
    CAutoHidePaneFrameWnd* strip = Strip();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(Bar().GetParent(), static_cast<CWnd*>(strip));
    ASSERT_EQ(Bar().get_accParent(&parent), S_OK);
    EXPECT_EQ(framestest::AccessibleLocationOf(parent), ClientOnScreen(*m_frame)) << "the frame, not the strip";
    parent->Release();

    strip->ShowStrip(false);
    ASSERT_FALSE(strip->IsWindowVisible());
    EXPECT_EQ(Bar().accSelect(SELFLAG_NONE, Child(CHILDID_SELF)), S_OK);
    EXPECT_TRUE(strip->IsWindowVisible());
    LONG left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(Bar().accLocation(&left, &top, &width, &height, Child(CHILDID_SELF)), S_OK);
    EXPECT_EQ((CRect{left, top, left + width, top + height}), framestest::WindowRectOf(Bar()));
    ASSERT_EQ(Bar().accLocation(&left, &top, &width, &height, Child(4)), S_OK);
    CRect close = Bar().GetButton(3)->Rect();
    Bar().ClientToScreen(&close);
    EXPECT_EQ((CRect{left, top, left + width, top + height}), close);

    ASSERT_TRUE(m_frame->SetFullScreenMode(0));
    ASSERT_EQ(Bar().get_accParent(&parent), S_OK);
    EXPECT_EQ(framestest::AccessibleLocationOf(parent), ClientOnScreen(*m_frame));
    parent->Release();
}

TEST_F(MenuBarInFrame, TheDefaultActionOpensAnItemsPopupWhichClientsReachAndSelectingNothingCloses)
{
    ASSERT_EQ(Bar().accDoDefaultAction(Child(1)), S_OK);
    qvtest::DrainQueue();
    auto* item = dynamic_cast<CMFCToolBarMenuButton*>(Bar().GetButton(0));
    ASSERT_NE(item, nullptr);
    CMFCPopupMenu* popup = item->GetPopupMenu();
    ASSERT_NE(popup, nullptr);
    IDispatch* object = nullptr;
    ASSERT_EQ(Bar().get_accChild(Child(1), &object), S_OK);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(framestest::AccessibleLocationOf(object), ClientOnScreen(*popup->GetMenuBar()));
    object->Release();
    VARIANT answer;
    VariantInit(&answer);
    ASSERT_EQ(Bar().get_accState(Child(1), &answer), S_OK);
    EXPECT_EQ(answer.lVal & STATE_SYSTEM_FOCUSED, STATE_SYSTEM_FOCUSED);

    EXPECT_EQ(Bar().accSelect(SELFLAG_NONE, Child(1)), S_OK);
    qvtest::DrainQueue();
    EXPECT_EQ(item->GetPopupMenu(), nullptr);
    EXPECT_EQ(Bar().GetDroppedDownIndex(), -1);
}

}
