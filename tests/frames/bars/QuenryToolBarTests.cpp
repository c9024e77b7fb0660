// The toolbar base as accessibility clients see it (children, names, roles, states, navigation,
// hit test, the JSON description) and the buttons a bar takes from a toolbar resource.
#include "app/tables/ResourceSymbols.h"
#include "frames/bars/CQuenryToolBar.h"
#include "frames/docking/CDockSiteEx.h"
#include "platform/access/Bstr.h"
#include "platform/access/Variant.h"
#include "platform/mfc/bars/CMFCToolBarButton.h"
#include "platform/mfc/docking/CDockSite.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "tests/AccessibleChild.h"
#include "tests/app/automation/TakenText.h"
#include "tests/frames/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using automationtest::TakeText;
using framestest::FrameTest;

// The bar's buttons in order: a disabled push button, a separator, a pressed check button, a
// drop-down and a group button; commands without symbolic names except the first.
constexpr UINT kExitCommand = 57665;
constexpr UINT kUnnamedCheck = 33999;
constexpr UINT kUnnamedDropDown = 33998;
constexpr UINT kUnnamedGroup = 33997;
constexpr LONG kButtons = 5;

using qvtest::Child;

VARIANT NotANumber()
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = nullptr;
    return value;
}

class QuenryToolBar : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_frame = LoadTestFrame();
        ASSERT_NE(m_frame, nullptr);
        ASSERT_TRUE(
            m_bar.CreateEx(m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 700));
        const UINT commands[] = {kExitCommand, 0, kUnnamedCheck, kUnnamedDropDown, kUnnamedGroup};
        ASSERT_TRUE(m_bar.SetButtons(commands, kButtons, FALSE));
        m_bar.SetButtonStyle(0, m_bar.GetButtonStyle(0) | TBBS_DISABLED);
        m_bar.SetButtonStyle(2, TBBS_CHECKBOX | TBBS_PRESSED);
        m_bar.SetButtonStyle(3, TBBS_DROPDOWN);
        m_bar.SetButtonStyle(4, TBBS_GROUP);
        m_bar.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_frame->DockPane(&m_bar, AFX_IDW_DOCKBAR_TOP));
        m_frame->RecalcLayout();
        qvtest::DrainQueue();
    }
    void TearDown() override
    {
        if (::IsWindow(m_bar.GetSafeHwnd()) != FALSE)
            m_bar.DestroyWindow();
        FrameTest::TearDown();
    }

    LONG Number(HRESULT (CQuenryToolBar::*query)(VARIANT, VARIANT*), LONG child)
    {
        VARIANT answer;
        VariantInit(&answer);
        EXPECT_EQ((m_bar.*query)(Child(child), &answer), S_OK);
        EXPECT_EQ(answer.vt, VT_I4);
        return answer.lVal;
    }
    std::wstring Text(HRESULT (CQuenryToolBar::*query)(VARIANT, BSTR*), LONG child)
    {
        BSTR text = nullptr;
        EXPECT_EQ((m_bar.*query)(Child(child), &text), S_OK);
        return TakeText(text);
    }
    // The centre of button `index` on the screen.
    CPoint ButtonCentre(int index)
    {
        CRect item;
        m_bar.GetItemRect(index, &item);
        CPoint centre = item.CenterPoint();
        m_bar.ClientToScreen(&centre);
        return centre;
    }

    framestest::TestFrame* m_frame = nullptr;
    CQuenryToolBar m_bar;
};

TEST_F(QuenryToolBar, ButtonsAnswerTheirNamesRolesStatesAndActions)
{
    ASSERT_EQ(LookupCommandName(static_cast<std::int32_t>(kUnnamedCheck)), nullptr);
    ASSERT_EQ(LookupCommandName(static_cast<std::int32_t>(kUnnamedDropDown)), nullptr);
    ASSERT_NE(LookupCommandName(static_cast<std::int32_t>(kExitCommand)), nullptr);
    LONG count = -1;
    ASSERT_EQ(m_bar.get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, kButtons);

    const struct {
        LONG child;
        const wchar_t* name;
        LONG role;
        LONG state;
    } cases[] = {
        {1, L"ID_APP_EXIT", ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_UNAVAILABLE},
        {2, L"Button_0", ROLE_SYSTEM_SEPARATOR, 0},
        {3, L"Button_33999", ROLE_SYSTEM_CHECKBUTTON, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_PRESSED},
        {4, L"Button_33998", ROLE_SYSTEM_BUTTONDROPDOWN, STATE_SYSTEM_FOCUSABLE},
        {5, L"Button_33997", ROLE_SYSTEM_GROUPING, STATE_SYSTEM_FOCUSABLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.child);
        EXPECT_EQ(Text(&CQuenryToolBar::get_accName, c.child), c.name);
        EXPECT_EQ(Number(&CQuenryToolBar::get_accRole, c.child), c.role);
        EXPECT_EQ(Number(&CQuenryToolBar::get_accState, c.child), c.state);
        EXPECT_EQ(Text(&CQuenryToolBar::get_accDefaultAction, c.child), L"Push");
        BSTR description = nullptr;
        ASSERT_EQ(m_bar.CMFCToolBar::get_accDescription(Child(c.child), &description), S_OK);
        EXPECT_EQ(Text(&CQuenryToolBar::get_accDescription, c.child), TakeText(description));
        wchar_t leftOver[] = L"left over";
        BSTR value = leftOver;
        ASSERT_EQ(m_bar.get_accValue(Child(c.child), &value), S_OK);
        EXPECT_EQ(value, nullptr);
        IDispatch* object = nullptr;
        EXPECT_EQ(m_bar.get_accChild(Child(c.child), &object), S_FALSE);
        EXPECT_EQ(object, nullptr);

        LONG left = 0, top = 0, width = 0, height = 0;
        ASSERT_EQ(m_bar.accLocation(&left, &top, &width, &height, Child(c.child)), S_OK);
        CRect item;
        m_bar.GetItemRect(static_cast<int>(c.child - 1), &item);
        m_bar.ClientToScreen(&item);
        EXPECT_EQ(CRect(left, top, left + width, top + height), item);
    }
    EXPECT_EQ(Number(&CQuenryToolBar::get_accRole, 0), ROLE_SYSTEM_TOOLBAR);
}

TEST_F(QuenryToolBar, TheBarIsNamedByItsStoredNameElseByItsText)
{
    m_bar.SetWindowText(L"Bar text");
    EXPECT_EQ(Text(&CQuenryToolBar::get_accName, 0), L"Bar text");
    m_bar.SetControlName(L"MainToolBar");
    EXPECT_EQ(Text(&CQuenryToolBar::get_accName, 0), L"MainToolBar");
}

TEST_F(QuenryToolBar, EveryButtonIsUnavailableWhileItsFrameIsDisabled)
{
    m_frame->EnableWindow(FALSE);
    for (const LONG child : {1, 3, 4, 5}) {
        SCOPED_TRACE(child);
        EXPECT_NE(Number(&CQuenryToolBar::get_accState, child) & STATE_SYSTEM_UNAVAILABLE, 0);
    }
    EXPECT_EQ(Number(&CQuenryToolBar::get_accState, 2), 0) << "a separator has no state";
    m_frame->EnableWindow(TRUE);
    EXPECT_EQ(Number(&CQuenryToolBar::get_accState, 4), STATE_SYSTEM_FOCUSABLE);
}

TEST_F(QuenryToolBar, InvalidChildrenAndMissingOutputsAreRefusedAndChangeNothing)
{
    VARIANT number;
    BSTR text = nullptr;
    IDispatch* object = nullptr;
    LONG place = 0;
    const struct {
        const char* what;
        HRESULT result;
    } cases[] = {
        {"count without output", m_bar.get_accChildCount(nullptr)},
        {"child of another type", m_bar.get_accChild(NotANumber(), &object)},
        {"child beyond the buttons", m_bar.get_accChild(Child(kButtons + 1), &object)},
        {"name without output", m_bar.get_accName(Child(1), nullptr)},
        {"value of another type", m_bar.get_accValue(NotANumber(), &text)},
        {"value beyond the buttons", m_bar.get_accValue(Child(kButtons + 1), &text)},
        {"description without output", m_bar.get_accDescription(Child(0), nullptr)},
        {"role of another type", m_bar.get_accRole(NotANumber(), &number)},
        {"role below 0", m_bar.get_accRole(Child(-1), &number)},
        {"role beyond the buttons", m_bar.get_accRole(Child(kButtons + 1), &number)},
        {"state beyond the buttons", m_bar.get_accState(Child(kButtons + 1), &number)},
        {"state below 0", m_bar.get_accState(Child(-1), &number)},
        {"action beyond the buttons", m_bar.get_accDefaultAction(Child(kButtons + 1), &text)},
        {"location without output", m_bar.accLocation(&place, &place, nullptr, &place, Child(1))},
        {"location beyond the buttons", m_bar.accLocation(&place, &place, &place, &place, Child(kButtons + 1))},
        {"navigation without output", m_bar.accNavigate(NAVDIR_NEXT, Child(1), nullptr)},
        {"navigation beyond the buttons", m_bar.accNavigate(NAVDIR_NEXT, Child(kButtons + 1), &number)},
        {"navigation of another type", m_bar.accNavigate(NAVDIR_NEXT, NotANumber(), &number)},
        {"hit test without output", m_bar.accHitTest(0, 0, nullptr)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result, E_INVALIDARG);
    }
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(object, nullptr);

    // A direction no client may ask for still leaves the answer empty.
    number = Child(3);
    EXPECT_EQ(m_bar.accNavigate(9, Child(1), &number), E_INVALIDARG);
    EXPECT_EQ(number.vt, VT_EMPTY);
    // A name of another type or out of range is the window's own answer, not a refusal.
    EXPECT_EQ(m_bar.get_accName(Child(kButtons + 1), &text),
              m_bar.CMFCToolBar::get_accName(Child(kButtons + 1), &text));
    SysFreeString(text);
}

TEST_F(QuenryToolBar, NavigationStaysAmongTheButtonsAndUpOrDownGoesNowhere)
{
    const LONG nothing = -100;
    const struct {
        LONG from;
        LONG direction;
        LONG to;
    } cases[] = {
        {0, NAVDIR_UP, nothing},
        {0, NAVDIR_DOWN, nothing},
        {0, NAVDIR_FIRSTCHILD, 1},
        {0, NAVDIR_LASTCHILD, kButtons},
        {1, NAVDIR_PREVIOUS, nothing},
        {1, NAVDIR_LEFT, nothing},
        {2, NAVDIR_PREVIOUS, 1},
        {2, NAVDIR_LEFT, 1},
        {2, NAVDIR_NEXT, 3},
        {2, NAVDIR_RIGHT, 3},
        {kButtons, NAVDIR_NEXT, nothing},
        {kButtons, NAVDIR_RIGHT, nothing},
        {3, NAVDIR_UP, nothing},
        {3, NAVDIR_DOWN, nothing},
        {3, NAVDIR_FIRSTCHILD, nothing},
        {3, NAVDIR_LASTCHILD, nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " direction " << c.direction);
        VARIANT end = Child(77);
        ASSERT_EQ(m_bar.accNavigate(c.direction, Child(c.from), &end), S_OK);
        if (c.to == nothing) {
            EXPECT_EQ(end.vt, VT_EMPTY);
        } else {
            ASSERT_EQ(end.vt, VT_I4);
            EXPECT_EQ(end.lVal, c.to);
        }
    }
}

TEST_F(QuenryToolBar, AHitTestNamesTheButtonUnderThePointSeparatorsIncluded)
{
    const struct {
        const char* what;
        CPoint point;
        LONG child; // -1: nothing
    } cases[] = {
        {"the first button", ButtonCentre(0), 1},
        {"the separator", ButtonCentre(1), 2},
        {"the last button", ButtonCentre(4), kButtons},
        {"outside the bar", CPoint(-50, -50), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VARIANT hit = Child(77);
        ASSERT_EQ(m_bar.accHitTest(c.point.x, c.point.y, &hit), S_OK);
        if (c.child < 0) {
            EXPECT_EQ(hit.vt, VT_EMPTY);
        } else {
            ASSERT_EQ(hit.vt, VT_I4);
            EXPECT_EQ(hit.lVal, c.child);
        }
    }
    // On the bar's border, beside every button: the bar itself.
    CRect window;
    m_bar.GetWindowRect(&window);
    VARIANT hit = Child(77);
    ASSERT_EQ(m_bar.accHitTest(window.left, window.top, &hit), S_OK);
    ASSERT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, CHILDID_SELF);
}

TEST_F(QuenryToolBar, ABarWithoutButtonsCountsNoneAndHasNoFirstChild)
{
    m_bar.RemoveAllButtons();
    LONG count = -1;
    ASSERT_EQ(m_bar.get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    VARIANT role;
    EXPECT_EQ(m_bar.get_accRole(Child(1), &role), E_INVALIDARG);
    VARIANT end = Child(77);
    ASSERT_EQ(m_bar.accNavigate(NAVDIR_FIRSTCHILD, Child(0), &end), S_OK);
    EXPECT_EQ(end.vt, VT_EMPTY);
}

TEST_F(QuenryToolBar, TheDescriptionSaysWhetherTheBarIsDocked)
{
    EXPECT_EQ(Text(&CQuenryToolBar::get_accDescription, 0), L"{\"docked\":true}\n");
    ASSERT_TRUE(m_bar.FloatPane(CRect{200, 200, 400, 240}, DM_RECT));
    qvtest::DrainQueue();
    ASSERT_NE(m_bar.GetParentMiniFrame(TRUE), nullptr);
    EXPECT_EQ(Text(&CQuenryToolBar::get_accDescription, 0), L"{\"docked\":false}\n");

    // Floating, the bar's frame is its mini frame: disabled, it makes the buttons unavailable.
    m_bar.GetParentMiniFrame(TRUE)->EnableWindow(FALSE);
    EXPECT_EQ(Number(&CQuenryToolBar::get_accState, 4), STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_UNAVAILABLE);
    m_bar.GetParentMiniFrame(TRUE)->EnableWindow(TRUE);
    EXPECT_EQ(Number(&CQuenryToolBar::get_accState, 4), STATE_SYSTEM_FOCUSABLE);
}

TEST_F(QuenryToolBar, ABarInAnOwnDockSiteThatFloatsCountsAsDocked)
{
    m_bar.DestroyWindow();
    CPaneFrameWnd miniFrame;
    ASSERT_TRUE(miniFrame.CreateEx(0, L"Floating site", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect{300, 300, 600, 400},
                                   m_frame));
    CDockSiteEx site;
    ASSERT_TRUE(site.Create(WS_CHILD | WS_VISIBLE, CRect{0, 0, 280, 40}, &miniFrame, CBRS_ALIGN_TOP, 59417));
    CQuenryToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&site, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 701));
    const UINT commands[] = {kExitCommand};
    ASSERT_TRUE(bar.SetButtons(commands, 1, FALSE));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(site.DockPane(&bar, DM_SHOW, nullptr));

    EXPECT_EQ(bar.GetParentMiniFrame(TRUE), nullptr);
    EXPECT_TRUE(bar.IsDocked());
    BSTR text = nullptr;
    ASSERT_EQ(bar.get_accDescription(Child(0), &text), S_OK);
    EXPECT_EQ(TakeText(text), L"{\"docked\":true}\n");
    bar.DestroyWindow();
    site.DestroyWindow();
    miniFrame.DestroyWindow();
}

class QuenryToolBarFromResource : public FrameTest {};

TEST_F(QuenryToolBarFromResource, ButtonsTakeTheImageOfTheLastPositionOfTheirCommand)
{
    framestest::TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    CMFCToolBar toolbar;
    ASSERT_TRUE(toolbar.Create(frame));
    const std::vector<UINT> commands = {41006, 0, 41003, 41009};
    SetToolBarButtonsFromResource(toolbar, 662, commands);
    ASSERT_EQ(toolbar.GetCount(), 4);
    const struct {
        int index;
        UINT command;
        int image;
    } cases[] = {
        {0, 41006, 2},
        {2, 41003, 3}, // listed at 0 and 3: the last wins
        {3, 41009, 0}, // not in the resource
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(toolbar.GetItemID(c.index), c.command);
        EXPECT_EQ(toolbar.GetButton(c.index)->GetImage(), c.image);
    }
    EXPECT_TRUE(toolbar.GetButton(1)->IsSeparator());
    toolbar.DestroyWindow();
}

TEST_F(QuenryToolBarFromResource, AMissingResourceSetsTheButtonsWithoutImagesAndIdentifierZeroIsRefused)
{
    framestest::TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    CMFCToolBar toolbar;
    ASSERT_TRUE(toolbar.Create(frame));
    SetToolBarButtonsFromResource(toolbar, 663, {41006, 41003});
    ASSERT_EQ(toolbar.GetCount(), 2);
    EXPECT_EQ(toolbar.GetButton(0)->GetImage(), CMFCToolBar::GetCmdImage(41006));
    EXPECT_EQ(toolbar.GetButton(1)->GetImage(), CMFCToolBar::GetCmdImage(41003));

    EXPECT_THROW(SetToolBarButtonsFromResource(toolbar, 0x10000, {41009}), std::invalid_argument);
    EXPECT_EQ(toolbar.GetCount(), 2) << "the bar is left as it was";
    toolbar.DestroyWindow();
}

}
