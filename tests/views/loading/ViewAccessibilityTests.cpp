// What a view answers through accessibility: its JSON document with "viewState" built afresh on
// every ask and "drawContext" as the last paint left it, its title as its name, its state; and
// the refusals of a missing result or a child identifier that is no 32-bit number.
#include "tests/views/loading/LoadingViewScene.h"

#include "app/automation/CompactJson.h"
#include "frames/generic/DrawContextSwitch.h"
#include "platform/access/Accessible.h"
#include "platform/access/Variant.h"
#include "platform/base/Utf8.h"
#include "tests/RunThisProgramFor.h"

#include <gtest/gtest.h>

#include <json/json.h>

#include <cstdlib>
#include <string>

namespace {

using loadingtest::LoadingScene;

class ViewAccessibility : public LoadingScene {
protected:
    // The description of the view itself parsed as JSON; null when there is none.
    Json::Value Description(HRESULT* result = nullptr)
    {
        BSTR text = nullptr;
        const HRESULT answer = view->get_accDescription(platform::VariantOfLong(CHILDID_SELF), &text);
        if (result != nullptr)
            *result = answer;
        Json::Value document;
        if (text != nullptr) {
            const std::wstring wide(text, SysStringLen(text));
            SysFreeString(text);
            EXPECT_TRUE(automation::ReadLenientJson(platform::WideToUtf8(wide), document));
        }
        return document;
    }
};

TEST_F(ViewAccessibility, ANullResultOrAChildThatIsNoNumberIsRefused)
{
    VARIANT self = platform::VariantOfLong(CHILDID_SELF);
    VARIANT text{};
    text.vt = VT_BSTR;
    VARIANT empty{};
    VARIANT pastTheEnd = platform::VariantOfLong(1);
    EXPECT_EQ(view->get_accDescription(self, nullptr), E_INVALIDARG);
    EXPECT_EQ(view->get_accName(self, nullptr), E_INVALIDARG);
    EXPECT_EQ(view->get_accState(self, nullptr), E_INVALIDARG);
    for (const VARIANT& child : {text, empty, pastTheEnd}) {
        SCOPED_TRACE(child.vt);
        BSTR out = nullptr;
        VARIANT state{};
        EXPECT_EQ(view->get_accDescription(child, &out), E_INVALIDARG);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(view->get_accName(child, &out), E_INVALIDARG);
        EXPECT_EQ(view->get_accState(child, &state), E_INVALIDARG);
    }
}

TEST_F(ViewAccessibility, TheDescriptionRebuildsViewStateAndKeepsTheDrawContext)
{
    view->Document()["viewState"]["stale"] = true;
    view->Document()["drawContext"]["numberOfDraws"] = 3;
    view->Document()["drawContext"]["noImageText"]["text"] = "Kein Bild f\xc3\xbcr diese Ansicht";

    HRESULT result = E_FAIL;
    const Json::Value first = Description(&result);
    EXPECT_EQ(result, S_OK);
    EXPECT_FALSE(first["viewState"].isMember("stale")) << "the member is made anew";
    EXPECT_EQ(first["viewState"]["built"].asInt(), 1);
    EXPECT_EQ(first["drawContext"]["numberOfDraws"].asInt(), 3);
    // Written as UTF-8 and handed over as UTF-16: the letter survives the round trip.
    EXPECT_EQ(first["drawContext"]["noImageText"]["text"].asString(), "Kein Bild f\xc3\xbcr diese Ansicht");

    const Json::Value second = Description();
    EXPECT_EQ(second["viewState"]["built"].asInt(), 2);
    const Json::Value::Members members = second.getMemberNames();
    EXPECT_EQ(members, (Json::Value::Members{"drawContext", "viewState"}));
}

TEST_F(ViewAccessibility, AViewStateThatCannotBeBuiltAnswersFalseWithoutText)
{
    view->viewStateBuilt = false;
    BSTR text = reinterpret_cast<BSTR>(this);
    EXPECT_EQ(view->get_accDescription(platform::VariantOfLong(CHILDID_SELF), &text), S_FALSE);
    EXPECT_EQ(text, nullptr);
}

TEST_F(ViewAccessibility, TheNameIsTheTitleAndTheStateIsNotSelectedOutsideAPane)
{
    view->title = L"Gr\u00f6\u00dfe";
    BSTR name = nullptr;
    ASSERT_EQ(view->get_accName(platform::VariantOfLong(CHILDID_SELF), &name), S_OK);
    EXPECT_EQ(std::wstring(name, SysStringLen(name)), L"Gr\u00f6\u00dfe");
    SysFreeString(name);

    VARIANT state{};
    ASSERT_EQ(view->get_accState(platform::VariantOfLong(CHILDID_SELF), &state), S_OK);
    ASSERT_EQ(state.vt, VT_I4);
    EXPECT_EQ(state.lVal & STATE_SYSTEM_SELECTED, 0);
}

// Set in the run of the test program that starts with the draw context off.
constexpr const char* kSwitchOffRun = "QV_VIEWS_ACCESSIBLE_DRAW_CONTEXT_OFF_RUN";

TEST_F(ViewAccessibility, TheDrawContextIsReadAfterAPaintWithTheSwitchOnAndIsAbsentWithItOff)
{
    // The switch stays on once on: after an earlier test of this process switched it, the case
    // runs again in a process of its own.
    if (frames::IsDrawContextEnabled() && std::getenv(kSwitchOffRun) == nullptr) {
        EXPECT_EQ(qvtest::RunThisTestAgain(kSwitchOffRun), 0);
        return;
    }
    ASSERT_FALSE(frames::IsDrawContextEnabled());
    view->Document()["drawContext"]["numberOfDraws"] = 99;
    view->InvalidateRect(nullptr);
    view->UpdateWindow();
    EXPECT_FALSE(Description().isMember("drawContext")) << "the paint removed it";
    EXPECT_TRUE(frames::EnableDrawContext());
    view->InvalidateRect(nullptr);
    view->UpdateWindow();
    const Json::Value drawContext = Description()["drawContext"];
    EXPECT_TRUE(drawContext["drawTime"].isUInt());
    EXPECT_GE(drawContext["numberOfDraws"].asInt(), 1);
    EXPECT_TRUE(drawContext["preserved"].isBool());
}

}
