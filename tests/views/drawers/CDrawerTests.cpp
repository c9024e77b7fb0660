// The drawer interface: what a drawer answers to accessibility and JSON by default, and how a
// real image view keeps, refuses and publishes its drawers.
#include "platform/access/Bstr.h"
#include "platform/access/Variant.h"
#include "platform/base/Utf8.h"
#include "tests/views/bridge/BridgeScene.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "tests/views/drawers/QuietMouseDrawer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace drawertest {
namespace {

// Tests drawers at two levels: alone, where their accessibility answers, visibility and JSON are
// asked directly, and inside a real image view, where they are followed through its drawer list,
// its container record and its accessible children. The fixture empties the view first, since a
// container recorded earlier would keep the test's own from being recorded. Texts handed out as
// BSTR go through TextOf, which copies and then frees them, so the argument must not be used again
// after the call; a null one gives an empty string.
std::wstring TextOf(BSTR text)
{
    std::wstring copy = text != nullptr ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return copy;
}

TEST(DrawerInterface, APlainDrawerAnswersAsTheTableSays)
{
    PlainDrawer drawer;
    BSTR text = nullptr;
    ASSERT_EQ(drawer.get_accDescription(&text), S_OK);
    EXPECT_EQ(TextOf(text), L"{\"visible\":true}\n");
    ASSERT_EQ(drawer.get_accName(&text), S_OK);
    EXPECT_EQ(TextOf(text), L"PlainDrawer");

    VARIANT value{};
    ASSERT_EQ(drawer.get_accRole(&value), S_OK);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, 0x29);
    // The VARIANT is reused without being cleared, which is fine for a VT_I4 because it owns
    // nothing.
    ASSERT_EQ(drawer.get_accState(&value), S_OK);
    EXPECT_EQ(value.lVal, 0);

    // The text answers without text: S_OK and a null string.
    using TextAnswer = HRESULT (views::CDrawer::*)(BSTR*);
    // Calls through these member pointers still dispatch virtually, so an override in the drawer's
    // own class would be the one tested.
    for (const TextAnswer answer : {&views::CDrawer::get_accValue, &views::CDrawer::get_accHelp,
                                    &views::CDrawer::get_accKeyboardShortcut, &views::CDrawer::get_accDefaultAction}) {
        // A plain array and not an allocated BSTR: the getter has to overwrite the pointer without
        // freeing what it held.
        wchar_t stale[] = L"stale";
        BSTR none = stale;
        EXPECT_EQ((drawer.*answer)(&none), S_OK);
        EXPECT_EQ(none, nullptr);
        EXPECT_EQ((drawer.*answer)(nullptr), E_INVALIDARG);
    }
    // Starts at 7 so that a topic left unwritten cannot pass for the expected 0.
    LONG topic = 7;
    BSTR file = nullptr;
    EXPECT_EQ(drawer.get_accHelpTopic(&file, &topic), S_OK);
    EXPECT_EQ(topic, 0);
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(drawer.accSelect(1), S_FALSE);
    EXPECT_EQ(drawer.accDoDefaultAction(), S_FALSE);
    LONG left = 5;
    LONG top = 5;
    LONG width = 5;
    LONG height = 5;
    EXPECT_EQ(drawer.accLocation(&left, &top, &width, &height), S_OK);
    // All four started at 5, so values left untouched would add up to 20.
    EXPECT_EQ(left + top + width + height, 0);
    // Only a non-null value for the call to replace with null; the test never calls through it.
    IDispatch* object = reinterpret_cast<IDispatch*>(&drawer);
    drawer.GetAccessibleObject(&object);
    EXPECT_EQ(object, nullptr);

    // Every out pointer is checked.
    EXPECT_EQ(drawer.get_accName(nullptr), E_INVALIDARG);
    EXPECT_EQ(drawer.get_accDescription(nullptr), E_INVALIDARG);
    EXPECT_EQ(drawer.get_accRole(nullptr), E_INVALIDARG);
    EXPECT_EQ(drawer.get_accState(nullptr), E_INVALIDARG);
    EXPECT_EQ(drawer.get_accHelpTopic(nullptr, &topic), E_INVALIDARG);
    EXPECT_EQ(drawer.get_accHelpTopic(&file, nullptr), E_INVALIDARG);
    EXPECT_EQ(drawer.accLocation(nullptr, &top, &width, &height), E_INVALIDARG);
}

TEST(DrawerInterface, AHiddenDrawerIsInvisibleToAccessibilityAndPaintsNothing)
{
    PlainDrawer plain;
    plain.SetVisible(false);
    VARIANT state{};
    ASSERT_EQ(plain.get_accState(&state), S_OK);
    EXPECT_EQ(state.lVal, 0x8000);
    BSTR text = nullptr;
    ASSERT_EQ(plain.get_accDescription(&text), S_OK);
    EXPECT_EQ(TextOf(text), L"{\"visible\":false}\n");

    TextSettingsScope settings;
    TestTextDrawer texts(L"hidden text");
    texts.SetVisible(false);
    PixelTarget target(120, 40);
    texts.Draw(&target.dc);
    texts.DrawAt(&target.dc, RECT{0, 0, 120, 40});
    // All 120 * 40 = 4800 pixels still read 0, so neither Draw nor DrawAt left a mark.
    EXPECT_EQ(target.CountOf(0), 120 * 40);
}

// A drawer that has nothing to tell.
class SilentDrawer : public PlainDrawer {
public:
    bool WriteJson(Json::Value&) override { return false; }
};

TEST(DrawerInterface, ADrawerThatWritesNoJsonHasNoDescription)
{
    SilentDrawer drawer;
    wchar_t stale[] = L"stale";
    BSTR text = stale;
    // S_FALSE counts as success for SUCCEEDED, so a caller has to look at the code or the pointer
    // itself to learn that there is no text.
    EXPECT_EQ(drawer.get_accDescription(&text), S_FALSE);
    EXPECT_EQ(text, nullptr);
}

TEST(DrawerInterface, AttachDetachAndTheDestructorKeepTheViewPointer)
{
    PlainDrawer drawer;
    EXPECT_EQ(drawer.GetView(), nullptr);
    EXPECT_TRUE(drawer.IsVisible());
    // The drawer's own address serves as a non-null value to store and compare.
    auto* view = reinterpret_cast<CBaseView*>(&drawer); // never reached through
    EXPECT_TRUE(drawer.Attach(view));
    EXPECT_EQ(drawer.GetView(), view);
    // Detached before the scope ends, so the destructor runs with no view pointer left.
    EXPECT_TRUE(drawer.Detach());
    EXPECT_EQ(drawer.GetView(), nullptr);
}

// A container that answers nothing to the mouse.
class QuietContainer : public PlainDrawer, public QuietMouseDrawer {
public:
    explicit QuietContainer(bool attaches = true) : m_attaches(attaches) {}
    // With m_attaches false the base Attach is not reached, so a refusing container never stores
    // the view.
    bool Attach(CBaseView* view) override { return m_attaches && CDrawer::Attach(view); }
    views::DrawerKind GetDrawerKind() const override { return views::DrawerKind::InformationContainer; }

private:
    bool m_attaches;
};

// The drawer list and the container record of any view, read through their members.
class DrawerRecords : public CBaseView {
public:
    // Naming the member through the derived class satisfies protected access, while the resulting
    // pointer has the base class's type and so applies to any CBaseView without a cast. No
    // DrawerRecords object is ever needed.
    static std::size_t CountOf(CBaseView& view) { return (view.*(&DrawerRecords::m_drawers)).size(); }
    static const views::CDrawer* ContainerOf(CBaseView& view) { return view.*(&DrawerRecords::m_informationContainer); }
};

class DrawersOfAView : public bridgetest::BridgeScene {
protected:
    // A failed ASSERT here makes googletest skip the test body, so the tests may use view without
    // checking it for null.
    void SetUp() override
    {
        CMultipleViewPane* pane = MakePane();
        ASSERT_NE(pane, nullptr);
        view = ImageViewOfCell(*pane, 0);
        ASSERT_NE(view, nullptr);
        // Without its own corner texts, so that the test's containers are the first offered.
        view->RemoveAllDrawers();
    }

    // Offers the view a container; whether it kept it.
    bool OfferContainer(std::unique_ptr<QuietContainer> container) { return view->AddDrawer(std::move(container)); }

    CImageView* view = nullptr;
};

TEST_F(DrawersOfAView, ARefusedDrawerLeavesTheListAndTheContainerAsTheyWere)
{
    const std::size_t before = DrawerRecords::CountOf(*view);
    auto first = std::make_unique<QuietContainer>();
    // Taken before the move, as the unique_ptr is empty afterwards. It is only compared, and not
    // used again once the view has removed its drawers.
    const QuietContainer* kept = first.get();
    ASSERT_TRUE(OfferContainer(std::move(first)));
    EXPECT_EQ(DrawerRecords::ContainerOf(*view), kept);
    EXPECT_EQ(DrawerRecords::CountOf(*view), before + 1);

    EXPECT_FALSE(view->AddDrawer(std::make_unique<RefusingDrawer>()));
    EXPECT_FALSE(OfferContainer(std::make_unique<QuietContainer>(false)));
    EXPECT_EQ(DrawerRecords::CountOf(*view), before + 1);
    EXPECT_EQ(DrawerRecords::ContainerOf(*view), kept);

    // A second container is kept as a drawer but not recorded.
    ASSERT_TRUE(OfferContainer(std::make_unique<QuietContainer>()));
    EXPECT_EQ(DrawerRecords::CountOf(*view), before + 2);
    EXPECT_EQ(DrawerRecords::ContainerOf(*view), kept);

    // The record must be cleared together with the list, or it would point at a destroyed
    // container.
    view->RemoveAllDrawers();
    EXPECT_EQ(DrawerRecords::ContainerOf(*view), nullptr);
    EXPECT_EQ(DrawerRecords::CountOf(*view), 0u);
}

TEST_F(DrawersOfAView, TheViewsAccessibleChildKIsDrawerKWithItsDescription)
{
    view->RemoveAllDrawers();
    auto firstDrawer = std::make_unique<PlainDrawer>();
    PlainDrawer* first = firstDrawer.get();
    ASSERT_TRUE(view->AddDrawer(std::move(firstDrawer)));
    auto hiddenDrawer = std::make_unique<PlainDrawer>();
    // Hiding one of two otherwise equal drawers makes their descriptions differ, so an answer from
    // the wrong index shows up.
    hiddenDrawer->SetVisible(false);
    PlainDrawer* second = hiddenDrawer.get();
    ASSERT_TRUE(view->AddDrawer(std::move(hiddenDrawer)));
    EXPECT_EQ(first->GetView(), view);

    // The cast gives the address of the CAccessibleChild part, which is what the view hands out.
    // Indexes count from 0 here, and with two drawers index 2 is past the end and gives null.
    EXPECT_EQ(view->GetAccessibleChild(0), static_cast<CAccessibleChild*>(first));
    EXPECT_EQ(view->GetAccessibleChild(1), static_cast<CAccessibleChild*>(second));
    EXPECT_EQ(view->GetAccessibleChild(2), nullptr);
    // Child identifiers count from 1 past the view itself.
    BSTR text = nullptr;
    // Identifier 2 means index 1, the hidden drawer, and identifier 1 below means index 0.
    ASSERT_EQ(view->get_accDescription(platform::VariantOfLong(2), &text), S_OK);
    EXPECT_EQ(TextOf(text), L"{\"visible\":false}\n");
    ASSERT_EQ(view->get_accName(platform::VariantOfLong(1), &text), S_OK);
    EXPECT_EQ(TextOf(text), L"PlainDrawer");
}

}
}
