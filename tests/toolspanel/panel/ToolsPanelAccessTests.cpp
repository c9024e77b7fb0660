// The panel as automation clients read it through its client object: its name, the tab strip and
// the pages by number as its children, hit testing and navigation among them, and the
// description naming the dock site that holds a bar.
#include "tests/toolspanel/panel/PanelTestScene.h"

#include "app/automation/CompactJson.h"
#include "platform/access/Variant.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/bars/CMFCToolBar.h"

#include <gtest/gtest.h>

#include <json/value.h>

namespace {

using paneltest::P;
using toolstest::ReadAccessibleText;

// Queries the panel's window through its IAccessible client object and compares what comes back
// with the expected child names, child numbers and description. Set-up makes the panel with a test
// sub-dialog for every page identifier and keeps the object that all the tests read. Children are
// numbered from 1, the strip first and the pages after it. A hit test's answer is turned into a
// name before it is compared, navigation is compared by child number, and the description is
// parsed as JSON.
class ToolsPanelAccess : public paneltest::PanelScene {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(paneltest::PanelScene::SetUp());
        // The makers come before MakePanel because the panel's sub-dialogs are made along with it;
        // a maker registered later would leave the pages without groups.
        ASSERT_NO_FATAL_FAILURE(RegisterMakers(paneltest::AllPageIdentifiers()));
        ASSERT_TRUE(MakePanel());
        m_object = toolstest::ClientObjectOf(m_panel->GetSafeHwnd());
        ASSERT_TRUE(m_object);
    }

    // The description of the panel itself as JSON.
    Json::Value Description()
    {
        const toolstest::AccessibleText text = ReadAccessibleText(*m_object.Get(), &IAccessible::get_accDescription);
        EXPECT_EQ(text.result, S_OK);
        Json::Value value;
        // The text must parse even when no bar is docked; the value is then null, which the
        // description test checks first.
        EXPECT_TRUE(automation::ReadLenientJson(platform::WideToUtf8(text.text), value))
            << platform::WideToUtf8(text.text);
        return value;
    }

    // The name of what a hit test or navigation answered: a child of the panel or an object.
    std::wstring NameOf(const VARIANT& answer)
    {
        // A number is relative to the panel, so its name is asked of the panel's own object with
        // that number as the child.
        if (answer.vt == VT_I4)
            return ReadAccessibleText(*m_object.Get(), &IAccessible::get_accName, answer.lVal).text;
        if (answer.vt != VT_DISPATCH || answer.pdispVal == nullptr)
            return L"(nothing)";
        // QueryInterface adds a reference that ComRef gives back; the reference inside the answer
        // stays the caller's to clear.
        platform::ComRef<IAccessible> object;
        if (answer.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(object.Out())) != S_OK)
            return L"(no object)";
        return ReadAccessibleText(*object.Get(), &IAccessible::get_accName).text;
    }

    platform::ComRef<IAccessible> m_object;
};

TEST_F(ToolsPanelAccess, TheStripAndThePagesByNumberAreThePanelsChildren)
{
    EXPECT_EQ(ReadAccessibleText(*m_object.Get(), &IAccessible::get_accName).text, L"ToolsTabs");
    const wchar_t* const expected[] = {
        L"ToolsTabControl",   L"ToolsTab.Tools",   L"ToolsTab.Layout",   L"ToolsTab.Measurements",
        L"ToolsTab.Sections", L"ToolsTab.Fusion",  L"ToolsTab.ThreeD",   L"ToolsTab.DSA",
        L"ToolsTab.ROI",      L"ToolsTab.AutoROI", L"ToolsTab.Analyses", L"ToolsTab.Thumbnails",
        L"ToolsTab.CPR",
    };
    LONG count = 0;
    ASSERT_EQ(m_object->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 13) << "twelve pages and the strip";
    // Bounded by the array as well as by the count, since a wrong count does not stop the test.
    // Child 1 is compared with expected[0], child 13 with expected[12].
    for (LONG child = 1; child <= count && child <= static_cast<LONG>(std::size(expected)); ++child) {
        SCOPED_TRACE(child);
        EXPECT_EQ(ReadAccessibleText(*m_object.Get(), &IAccessible::get_accName, child).text, expected[child - 1]);
        IDispatch* object = nullptr;
        EXPECT_EQ(m_object->get_accChild(platform::VariantOfLong(child), &object), S_OK);
        // An object handed out carries a reference for the caller, so it is released here.
        if (object != nullptr)
            object->Release();
    }
}

TEST_F(ToolsPanelAccess, HitTestingAndNavigationFindTheChildren)
{
    // Over the shown page, inside a group of it: the page; off the panel: nothing.
    const CRect tools = paneltest::ScreenRectOf(*Page(P::kToolsPage));
    VARIANT answer;
    ASSERT_EQ(m_object->accHitTest(tools.left + 20, tools.top + 20, &answer), S_OK);
    EXPECT_EQ(NameOf(answer), L"ToolsTab.Tools");
    VariantClear(&answer);
    const CRect panel = paneltest::ScreenRectOf(*m_panel);
    m_object->accHitTest(panel.right + 30, panel.top + 20, &answer);
    EXPECT_EQ(answer.vt, VT_EMPTY);
    VariantClear(&answer);

    struct Case {
        LONG direction;
        LONG start;
        LONG end; // 0: nothing
    };
    // Next and down step forward, previous and up step back. The ends do not wrap: next from 13
    // and previous from 1 find nothing, and left and right find nothing even from child 5.
    const Case cases[] = {
        {NAVDIR_FIRSTCHILD, CHILDID_SELF, 1},
        {NAVDIR_LASTCHILD, CHILDID_SELF, 13},
        {NAVDIR_NEXT, 1, 2},
        {NAVDIR_DOWN, 12, 13},
        {NAVDIR_PREVIOUS, 2, 1},
        {NAVDIR_UP, 13, 12},
        {NAVDIR_NEXT, 13, 0},
        {NAVDIR_PREVIOUS, 1, 0},
        {NAVDIR_LEFT, 5, 0},
        {NAVDIR_RIGHT, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "direction " << c.direction << " from " << c.start);
        VARIANT end;
        // Starts the answer as empty, so that the check for nothing also holds if the call leaves
        // it untouched.
        VariantInit(&end);
        m_object->accNavigate(c.direction, platform::VariantOfLong(c.start), &end);
        if (c.end == 0) {
            EXPECT_EQ(end.vt, VT_EMPTY);
        } else {
            // Fatal, because lVal is meaningful only in a VT_I4 answer.
            ASSERT_EQ(end.vt, VT_I4);
            EXPECT_EQ(end.lVal, c.end);
        }
        VariantClear(&end);
    }
}

// A stand-in of the bars that names a second toolbar as the quick-access one, so that the panel's
// other dock site takes it too.
class SecondQuickAccessBar final : public BarsPaneStandIn {
public:
    // Keeps a reference only, so the bar must outlive this object.
    explicit SecondQuickAccessBar(CBasePane& bar) : m_bar(bar) {}
    CBasePane* GetQuickAccessPane(CQuickAccessToolbar&) override { return &m_bar; }

private:
    CBasePane& m_bar;
};

TEST_F(ToolsPanelAccess, TheDescriptionNamesTheSiteHoldingABarTheBottomWinning)
{
    EXPECT_TRUE(Description().isNull()) << "no bar in either site";

    ASSERT_TRUE(DockQuickAccessBar(P::kTopDockSiteId));
    EXPECT_EQ(automation::WriteCompactJson(Description()), "{\"dockedQuickAccessToolbar\":\"Top\"}\n");

    // The same toolbar moves from the top site to the bottom one, which is why the top site's list
    // is empty afterwards.
    ASSERT_TRUE(DockQuickAccessBar(P::kBottomDockSiteId));
    EXPECT_EQ(Description()["dockedQuickAccessToolbar"].asString(), "Bottom");
    EXPECT_TRUE(m_panel->GetTopDockSite()->GetPaneList().empty());

    // One toolbar cannot be in two sites at once, so a second one is needed to fill both.
    CMFCToolBar second;
    ASSERT_TRUE(second.CreateEx(m_main.frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 4711));
    second.EnableDocking(CBRS_ALIGN_ANY);
    {
        SecondQuickAccessBar bars(second);
        const auto overridden = OverrideBarsPaneServices(bars);
        ASSERT_TRUE(m_panel->GetTopDockSite()->DockPane(&second, DM_RECT, nullptr));
    }
    EXPECT_EQ(automation::WriteCompactJson(Description()), "{\"dockedQuickAccessToolbar\":\"Bottom\"}\n")
        << "both sites hold a bar";
    // The toolbar is a local that is destroyed before TearDown destroys the panel, so the site has
    // to let go of it first.
    m_panel->GetTopDockSite()->RemovePane(&second);
}

}
