// What every paint records in the view's JSON document, read as a client reads it, through the
// view's accessible description: nothing under "drawContext" while the process-wide switch is
// off (an old record is removed), and the tick count, the paint counter and the preserved flag
// once it is on. The switch cannot be turned off again, so the suite runs both halves in one
// test, off first.
#include "tests/views/paint/PaintProbeView.h"

#include "frames/generic/DrawContextSwitch.h"
#include "platform/access/AutomationJson.h"
#include "platform/access/Bstr.h"
#include "platform/access/Variant.h"
#include "platform/base/SystemInfo.h"
#include "platform/base/Utf8.h"
#include "platform/window/PaintFunctions.h"
#include "tests/HeadlessScreen.h"
#include "tests/RunThisProgramFor.h"
#include "tests/views/ViewNeighbourFakes.h"
#include "views/services/ViewsRegistration.h"

#include <gtest/gtest.h>

#include <json/value.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace viewspainttest {

namespace {

// The view's description as a JSON object; a failed answer fails the test.
Json::Value Description(CBaseView& view)
{
    BSTR text = nullptr;
    const HRESULT answered = view.get_accDescription(platform::VariantOfLong(CHILDID_SELF), &text);
    EXPECT_EQ(answered, S_OK);
    const std::string utf8 = platform::WideToUtf8(std::wstring(text != nullptr ? text : L"", SysStringLen(text)));
    SysFreeString(text);
    Json::Value document;
    std::string error;
    EXPECT_TRUE(platform::ParseJsonObject(utf8, document, error)) << error << ": " << utf8;
    return document;
}

// A probe tool that is active while the test says so and writes one member.
class ProbeServices : public viewstest::ViewNeighbours {
public:
    explicit ProbeServices(bool& active) : m_active(active) {}
    bool IsProbeToolActive(CBaseView&) override { return m_active; }
    void WriteProbeToolState(CBaseView&, Json::Value& state) override { state["value"] = 42; }

private:
    bool& m_active;
};

}

// Set in the run of the test program that starts with the draw context off.
constexpr const char* kSwitchOffRun = "QV_VIEWS_DRAW_CONTEXT_OFF_RUN";

TEST(ViewDrawContext, EveryPaintRecordsItsContextOnlyWhileTheSwitchIsOn)
{
    // The switch never goes off again: after an earlier test of this process switched it on,
    // the case runs again in a process of its own.
    if (frames::IsDrawContextEnabled() && std::getenv(kSwitchOffRun) == nullptr) {
        EXPECT_EQ(qvtest::RunThisTestAgain(kSwitchOffRun), 0);
        return;
    }
    const auto screen = qvtest::UseHeadlessScreen();
    ASSERT_TRUE(screen);
    views::RegisterViews();
    PaintProbeView view;
    ASSERT_TRUE(view.Make(100, 80));

    // Off: a record left from before is removed by the next paint.
    ASSERT_FALSE(frames::IsDrawContextEnabled());
    view.GetViewJson()["drawContext"]["numberOfDraws"] = 7;
    Repaint(view);
    EXPECT_FALSE(view.GetViewJson().isMember("drawContext"));
    EXPECT_FALSE(Description(view).isMember("drawContext"));
    EXPECT_TRUE(frames::EnableDrawContext());
    const unsigned earlier = view.GetPaintCount();
    const int earlierDrawings = view.contentDrawings;

    // On: the paint's own members, with the values of this paint.
    ASSERT_TRUE(frames::IsDrawContextEnabled());
    const DWORD before = GetTickCount();
    Repaint(view);
    const DWORD after = GetTickCount();
    // The paint writes the view's document; the description answers it.
    EXPECT_EQ(view.GetViewJson()["drawContext"]["numberOfDraws"].asUInt(), earlier + 1);
    Json::Value description = Description(view);
    ASSERT_TRUE(description.isMember("drawContext"));
    const Json::Value& context = description["drawContext"];
    ASSERT_TRUE(context["drawTime"].isUInt());
    EXPECT_GE(context["drawTime"].asUInt(), before);
    EXPECT_LE(context["drawTime"].asUInt(), after);
    EXPECT_EQ(context["numberOfDraws"].asUInt(), earlier + 1);
    EXPECT_EQ(context["numberOfDraws"].asUInt(), view.GetPaintCount());
    EXPECT_FALSE(context["preserved"].asBool());

    // A loading view repainted from the retained picture (that of the last full paint) says so.
    view.drawState = 3;
    view.preserves = true;
    Repaint(view);
    EXPECT_TRUE(view.GetViewJson()["drawContext"]["preserved"].asBool());
    description = Description(view);
    EXPECT_EQ(description["drawContext"]["numberOfDraws"].asUInt(), earlier + 2);
    EXPECT_TRUE(description["drawContext"]["preserved"].asBool());
    EXPECT_EQ(view.contentDrawings, earlierDrawings + 1);

    // The probe tool of the view writes its state after the drawing; inactive, it has none.
    bool probeActive = true;
    std::optional<viewstest::ViewNeighboursScope> neighbours;
    neighbours.emplace(std::make_unique<ProbeServices>(probeActive));
    Repaint(view);
    EXPECT_EQ(view.GetViewJson()["drawContext"]["probeTool"]["value"].asInt(), 42);
    probeActive = false;
    Repaint(view);
    EXPECT_FALSE(view.GetViewJson()["drawContext"].isMember("probeTool"));
    neighbours.reset();

    EXPECT_TRUE(view.DestroyWindow());
    qvtest::UseStandardHeadlessDisplay();
}

}
