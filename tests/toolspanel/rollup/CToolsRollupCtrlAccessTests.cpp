// What automation clients read of a roll-up page and its group boxes through the window's
// accessible object: the page's name, children and scroll state, a group box's name and state
// with its caption band on the screen, and the selection that brings the page's tab forward.
#include "app/automation/CompactJson.h"
#include "platform/access/AccessibleFunctions.h"
#include "platform/access/Variant.h"
#include "platform/base/Utf8.h"
#include "tests/toolspanel/rollup/RollupTestScene.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <string>

namespace rolluptest {
namespace {

struct Accessible {
    explicit Accessible(HWND window)
    {
        EXPECT_EQ(AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&object)),
                  S_OK);
    }
    ~Accessible()
    {
        if (object != nullptr)
            object->Release();
    }
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;

    std::wstring Name(LONG child = CHILDID_SELF) const
    {
        BSTR text = nullptr;
        EXPECT_EQ(object->get_accName(platform::VariantOfLong(child), &text), S_OK);
        std::wstring result = text != nullptr ? std::wstring(text) : std::wstring();
        SysFreeString(text);
        return result;
    }
    Json::Value Description(LONG child = CHILDID_SELF) const
    {
        BSTR text = nullptr;
        EXPECT_EQ(object->get_accDescription(platform::VariantOfLong(child), &text), S_OK);
        Json::Value value;
        EXPECT_TRUE(automation::ReadLenientJson(platform::WideToUtf8(text != nullptr ? text : L""), value));
        SysFreeString(text);
        return value;
    }

    IAccessible* object = nullptr;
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
    EXPECT_EQ(box.Name().rfind(L"ToolsGroup.", 0), 0u);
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
