// What automation clients read of a roll-up page and its group boxes through the window's
// accessible object: the page's name, children and scroll state, a group box's name and state
// with its caption band on the screen, and the selection that brings the page's tab forward.
#include "app/automation/AutomationChannel.h"
#include "app/automation/CompactJson.h"
#include "platform/access/AutomationServer.h"
#include "platform/access/AccessibleFunctions.h"
#include "platform/access/Variant.h"
#include "platform/base/Utf8.h"
#include "tests/toolspanel/AutomationClient.h"
#include "tests/TestProgramPaths.h"
#include "tests/toolspanel/rollup/RollupTestScene.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace rolluptest {
namespace {

// The client object of a window with its answers checked as they are read.
struct Accessible {
    explicit Accessible(HWND window) : owned(toolstest::ClientObjectOf(window)), object(owned.Get())
    {
        EXPECT_NE(object, nullptr);
    }

    std::wstring Name(LONG child = CHILDID_SELF) const
    {
        const toolstest::AccessibleText name = toolstest::ReadAccessibleText(*object, &IAccessible::get_accName, child);
        EXPECT_EQ(name.result, S_OK);
        return name.text;
    }
    Json::Value Description(LONG child = CHILDID_SELF) const
    {
        const toolstest::AccessibleText text =
            toolstest::ReadAccessibleText(*object, &IAccessible::get_accDescription, child);
        EXPECT_EQ(text.result, S_OK);
        Json::Value value;
        EXPECT_TRUE(automation::ReadLenientJson(platform::WideToUtf8(text.text), value));
        return value;
    }

    platform::ComRef<IAccessible> owned;
    IAccessible* object;
};

using RollupAccess = RollupTest;

TEST_F(RollupAccess, ThePageListsEachGroupBoxThenItsSubDialog)
{
    ASSERT_NE(Add(0x40001, 150, "Lines"), nullptr);
    ASSERT_NE(Add(0x40002, 150, "Angles"), nullptr);
    const Accessible page(m_page->GetSafeHwnd());
    ASSERT_NE(page.object, nullptr);
    EXPECT_EQ(page.Name(), L"ToolsTab.Measurements");
    LONG count = 0;
    ASSERT_EQ(page.object->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 4);
    const CAccessibleChild* expected[] = {&Box(0), SubDialog(0), &Box(1), SubDialog(1)};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_page->GetAccessibleChild(i), expected[i]) << i;
    EXPECT_EQ(m_page->GetAccessibleChild(4), nullptr);

    // As a client reads them: by the child's number, and through the child's own object.
    const std::wstring names[] = {L"ToolsGroup.ANNOTATIONS", L"Tools.ANNOTATIONS", L"ToolsGroup.MEASUREMENTS",
                                  L"Tools.MEASUREMENTS"};
    for (LONG child = 1; child <= 4; ++child) {
        SCOPED_TRACE(child);
        const std::wstring& name = names[child - 1];
        EXPECT_EQ(page.Name(child), name);
        IDispatch* dispatch = nullptr;
        ASSERT_EQ(page.object->get_accChild(platform::VariantOfLong(child), &dispatch), S_OK);
        ASSERT_NE(dispatch, nullptr);
        IAccessible* own = nullptr;
        const HRESULT asked = dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&own));
        dispatch->Release();
        ASSERT_EQ(asked, S_OK);
        const platform::ComRef<IAccessible> object(own);
        EXPECT_EQ(toolstest::ReadAccessibleText(*object.Get(), &IAccessible::get_accName).text, name);
    }
    IDispatch* none = nullptr;
    EXPECT_NE(page.object->get_accChild(platform::VariantOfLong(5), &none), S_OK);
    EXPECT_EQ(none, nullptr);

    m_page->SendMessage(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<WORD>(-120)) << 16,
                        static_cast<LPARAM>(MAKELONG(kPageOrigin.x + 5, kPageOrigin.y + 5)));
    const Json::Value state = page.Description();
    EXPECT_EQ(state["scrollHeight"].asInt(), 2 * (BandHeight() + 151));
    EXPECT_EQ(state["scrollPos"].asInt(), -30);
}

TEST_F(RollupAccess, AGroupBoxTellsItsStateAndCaptionBand)
{
    ASSERT_NE(Add(0x40001, 80, "Lines"), nullptr);
    ASSERT_NE(Add(0x40002, 80, "Fixed", {false, false}), nullptr);
    m_page->SetExpanded(0, false, false);
    const Accessible box(Box(1).GetSafeHwnd());
    ASSERT_NE(box.object, nullptr);
    EXPECT_EQ(box.Name(), L"ToolsGroup.MEASUREMENTS");
    const Json::Value state = box.Description();
    EXPECT_FALSE(state["collapsible"].asBool());
    EXPECT_FALSE(state["dockable"].asBool());
    EXPECT_TRUE(state["expanded"].asBool());
    EXPECT_TRUE(state["visible"].asBool());
    EXPECT_EQ(state["caption"].asString(), "Fixed");
    const CRect screen = ScreenRectOf(Box(1));
    EXPECT_EQ(state["captionRect"]["left"].asInt(), screen.left);
    EXPECT_EQ(state["captionRect"]["top"].asInt(), screen.top);
    EXPECT_EQ(state["captionRect"]["right"].asInt(), screen.right);
    EXPECT_EQ(state["captionRect"]["bottom"].asInt(), screen.top + BandHeight());
    EXPECT_FALSE(Accessible(Box(0).GetSafeHwnd()).Description()["expanded"].asBool());
}

using toolstest::AskTheClient;

TEST_F(RollupAccess, AnAutomationClientReadsThePageAndAGroupsCaptionBand)
{
    ASSERT_NE(Add(0x40001, 150, "Lines"), nullptr);
    ASSERT_NE(Add(0x40002, 150, "Angles"), nullptr);
    m_page->SendMessage(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<WORD>(-120)) << 16,
                        static_cast<LPARAM>(MAKELONG(kPageOrigin.x + 5, kPageOrigin.y + 5)));
    const std::string page = std::to_string(reinterpret_cast<UINT_PTR>(m_page->GetSafeHwnd()));
    const std::string box = std::to_string(reinterpret_cast<UINT_PTR>(Box(1).GetSafeHwnd()));
    const std::vector<Json::Value> replies = AskTheClient({
        "acc " + page + " get_accChildCount",
        "acc " + page + " get_accName --child 3",
        "acc " + page + " get_accName --child 4",
        "acc " + page + " get_accDescription --child 0",
        "acc " + box + " get_accDescription --child 0",
    });
    ASSERT_EQ(replies.size(), 5u);
    for (const Json::Value& reply : replies)
        ASSERT_EQ(reply["status"].asInt(), 0) << reply.toStyledString();
    EXPECT_EQ(replies[0]["count"].asInt(), 4);
    EXPECT_EQ(replies[1]["text"].asString(), "ToolsGroup.MEASUREMENTS");
    EXPECT_EQ(replies[2]["text"].asString(), "Tools.MEASUREMENTS");

    Json::Value pageState;
    ASSERT_TRUE(automation::ReadLenientJson(replies[3]["text"].asString(), pageState));
    EXPECT_EQ(pageState["scrollHeight"].asInt(), 2 * (BandHeight() + 151));
    EXPECT_EQ(pageState["scrollPos"].asInt(), -30);

    // The second group's band on the screen, the stack 30 pixels up.
    Json::Value boxState;
    ASSERT_TRUE(automation::ReadLenientJson(replies[4]["text"].asString(), boxState));
    const int top = kPageOrigin.y - 30 + BandHeight() + 151;
    EXPECT_EQ(boxState["captionRect"]["left"].asInt(), kPageOrigin.x);
    EXPECT_EQ(boxState["captionRect"]["top"].asInt(), top);
    EXPECT_EQ(boxState["captionRect"]["right"].asInt(), kPageOrigin.x + kPageWidth);
    EXPECT_EQ(boxState["captionRect"]["bottom"].asInt(), top + BandHeight());
    EXPECT_EQ(boxState["caption"].asString(), "Angles");
}

TEST_F(RollupAccess, SelectingThePageSelectsItsTab)
{
    ASSERT_NE(Add(0x40001, 80), nullptr);
    const Accessible page(m_page->GetSafeHwnd());
    ASSERT_NE(page.object, nullptr);
    EXPECT_EQ(page.object->accSelect(SELFLAG_TAKESELECTION, platform::VariantOfLong(CHILDID_SELF)), S_OK);
    ASSERT_EQ(m_host.selectedPages.size(), 1u);
    EXPECT_EQ(m_host.selectedPages[0], m_page);
}

TEST_F(RollupAccess, BadQueriesAreRefused)
{
    ASSERT_NE(Add(0x40001, 80), nullptr);
    VARIANT text{};
    text.vt = VT_BSTR;
    BSTR out = nullptr;
    EXPECT_EQ(m_page->get_accDescription(text, &out), E_INVALIDARG);
    EXPECT_EQ(m_page->get_accDescription(platform::VariantOfLong(CHILDID_SELF), nullptr), E_INVALIDARG);
    EXPECT_EQ(m_page->accSelect(SELFLAG_TAKESELECTION, text), E_INVALIDARG);
    EXPECT_EQ(Box(0).get_accName(text, &out), E_INVALIDARG);
    EXPECT_EQ(Box(0).get_accDescription(platform::VariantOfLong(CHILDID_SELF), nullptr), E_INVALIDARG);
    EXPECT_TRUE(m_host.selectedPages.empty());
}

}
}
