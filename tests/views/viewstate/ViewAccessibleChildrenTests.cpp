// A view's accessible children and its description as automation clients read it: the drawers,
// then the context menu's toolbar while that menu belongs to the view; the description read
// over the automation channel equal to the view's own answer.
#include "app/automation/AutomationChannel.h"
#include "app/automation/CAccessibleChild.h"
#include "platform/access/AutomationServer.h"
#include "tests/AccessibleDescriptionThroughTool.h"
#include "tests/HeadlessScreen.h"
#include "tests/views/viewstate/ViewStateScene.h"
#include "views/menus/CViewContextMenu.h"

#include <memory>
#include <string>
#include <utility>

namespace viewstatetest {
namespace {

class SilentDrawer : public views::CDrawer {
public:
    void Draw(CDC*) override {}
    std::wstring GetTypeName() const override { return L"TestDrawer"; }
};

LONG ChildCountOf(CBaseView& view)
{
    LONG count = -1;
    EXPECT_EQ(view.get_accChildCount(&count), S_OK);
    return count;
}

TEST(ViewAccessibleChildren, TheContextMenuCountsAsAChildOnlyWhileItBelongsToTheView)
{
    ContextView view;
    ContextView other;
    auto first = std::make_unique<SilentDrawer>();
    SilentDrawer* firstDrawer = first.get();
    ASSERT_TRUE(view.AddDrawer(std::move(first)));
    ASSERT_TRUE(view.AddDrawer(std::make_unique<SilentDrawer>()));
    ASSERT_EQ(CViewContextMenu::GetCurrent(), nullptr);
    EXPECT_EQ(view.GetAccessibleChildCount(), 2);
    EXPECT_EQ(ChildCountOf(view), 2);
    {
        CViewContextMenu menu(&view, 235);
        ASSERT_EQ(CViewContextMenu::GetCurrent(), &menu);
        EXPECT_EQ(view.GetAccessibleChildCount(), 3);
        EXPECT_EQ(ChildCountOf(view), 3);
        EXPECT_EQ(other.GetAccessibleChildCount(), 0);
        // The last child is the menu's toolbar; past it, and before the first, nothing.
        EXPECT_EQ(view.GetAccessibleChild(2), static_cast<CAccessibleChildWnd*>(&menu));
        EXPECT_EQ(view.GetAccessibleChild(3), nullptr);
        EXPECT_EQ(view.GetAccessibleChild(-1), nullptr);
        // A drawer is its own accessible child, at its list position.
        EXPECT_EQ(view.GetAccessibleChild(0), static_cast<CAccessibleChild*>(firstDrawer));
    }
    EXPECT_EQ(CViewContextMenu::GetCurrent(), nullptr);
    EXPECT_EQ(view.GetAccessibleChildCount(), 2);
    EXPECT_EQ(view.GetAccessibleChild(2), nullptr);

    // The current menu of another view adds nothing here.
    CViewContextMenu menu(&other, 235);
    EXPECT_EQ(view.GetAccessibleChildCount(), 2);
    EXPECT_EQ(other.GetAccessibleChildCount(), 1);
    EXPECT_EQ(other.GetAccessibleChild(0), static_cast<CAccessibleChildWnd*>(&menu));
}

TEST(ViewAccessibleChildren, TheDescriptionReadOverTheAutomationChannelIsTheViewsOwnAnswer)
{
    const auto screen = qvtest::UseHeadlessScreen();
    ContextView view;
    view.UseQueue(Status::NotLoaded, {2, 5});
    view.SetPendingPlaceholder(Placeholder("1.2.3.4.9"), true);
    ASSERT_TRUE(view.CreateEx(0, nullptr, L"described view", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    platform::AutomationServer server(automation::ProgramChannelOptions());
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;
    const std::string read = qvtest::DescriptionThroughTool(view.GetSafeHwnd(), QV_AUTOMATION_TOOL);
    server.Stop();

    BSTR direct = nullptr;
    ASSERT_EQ(view.get_accDescription(platform::VariantOfLong(CHILDID_SELF), &direct), S_OK);
    ASSERT_NE(direct, nullptr);
    const std::string expected = platform::WideToUtf8(std::wstring(direct, SysStringLen(direct)));
    SysFreeString(direct);
    EXPECT_EQ(read, expected);
    EXPECT_NE(read.find(R"("progressMax":5)"), std::string::npos) << read;
    view.DestroyWindow();
}

}
}
