// The value ratio and the measurements list in the real viewer: two rectangles dragged out on
// CT_small, the value ratio chosen through the main window's command and each rectangle clicked
// once on its side. The ratio's small window then comes up where the second click was, captioned with the
// ratio's name and "A/B"; the measurements list, opened through its command, lists the two
// rectangles as the two rows of its list.
#include "platform/access/AutomationJson.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/MeasurementOnScreen.h"
#include "tests/e2e/ViewerEndToEnd.h"
#include "tests/e2e/ViewerSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace e2e_value_ratio {

using qvtest::Offset;
using qvtest::ScreenRect;
using qvtest::Session;
using qvtest::Text;

constexpr int kColumns = 128;
constexpr int kRows = 128;
// The two rectangles, in the view's client pixels, far apart on the image: each one's label box
// comes up beside it and must not cover the other.
constexpr POINT kFirstFrom{130, 330};
constexpr POINT kFirstTo{210, 410};
constexpr POINT kSecondFrom{470, 330};
constexpr POINT kSecondTo{550, 410};
// The window's caption and the list's, as the English texts give them.
constexpr const char* kRatioCaption = "Value ratio A/B";
constexpr const char* kListCaption = "Measurements";
constexpr int kListControlId = 17675;

int CountStoredRectangles(const Json::Value& context)
{
    return static_cast<int>(qvtest::DrawnMeasurements(context, "RECTANGLE").size());
}

// The texts of the rectangles' label boxes the view's last paint drew, one per line.
std::string RegionLabels(const Json::Value& context)
{
    std::string texts;
    for (const Json::Value& record : qvtest::DrawnMeasurements(context, "RECTANGLE")) {
        for (const Json::Value& text : record["texts"])
            texts += text["text"].asString() + "\n---\n";
    }
    return texts;
}

void Drag(POINT from, POINT to)
{
    qvtest::PointerOnto(from);
    qvtest::XDo("mousedown 1");
    qvtest::MoveInSteps(from, to, 4);
    qvtest::XDo("mouseup 1");
}

// The middle of the rectangle's lower side: a rectangle is picked on its sides, and its label box
// lies above it.
POINT LowerSide(POINT a, POINT b)
{
    return {(a.x + b.x) / 2, b.y};
}

// The visible top-level window of that caption in the program's own list; null when none.
Json::Value WindowCaptioned(Session& session, const std::string& caption)
{
    Json::Value windows;
    if (!session.Viewer().TryAsk("windows", windows))
        return {};
    for (const Json::Value& window : windows["windows"]) {
        if (window["text"].asString() == caption && window["visible"].asBool())
            return window;
    }
    return {};
}

// Where the server has the X window of this process titled `caption`; empty when none.
ScreenRect XPlaceOf(Session& session, const std::string& caption)
{
    int status = 0;
    const std::string found =
        qvtest::Run(Session::SearchUntilFound(20, "--all --pid " + std::to_string(session.Viewer().Process()) +
                                                      " --name '^" + caption + "$'"),
                    status);
    if (status != 0)
        return {};
    return Session::XPlace(found.substr(0, found.find('\n')));
}

}

using qvtest::ViewerEndToEnd;

TEST_F(ViewerEndToEnd, AValueRatioOfTwoRectanglesAndTheMeasurementsList)
{
    using namespace e2e_value_ratio;
    const qvtest::StudyStore& store = *s_store;
    Session session(store, qvtest::WorkFolder() / "value-ratio");
    ASSERT_TRUE(session.Start({"/localstudies", store.folder.string(), "/openstudy", store.ctSmallStudyUID}));
    const std::uint64_t view = session.SelectedView();
    ASSERT_NE(view, 0u) << "no selected image view";
    std::optional<qvtest::ImagePlace> place;
    qvtest::WaitUntil([&] { return (place = session.PlaceOf(view, kColumns, kRows)).has_value(); });
    ASSERT_TRUE(place.has_value()) << "the view names no bitmap place";
    const ScreenRect client = session.Location(view);
    const POINT imageStart = place->At(0, 0);
    const POINT imageEnd = place->At(kColumns - 1, kRows - 1);
    for (const POINT corner : {kFirstFrom, kFirstTo, kSecondFrom, kSecondTo}) {
        const POINT at = Offset(corner, client);
        ASSERT_TRUE(at.x > imageStart.x && at.x < imageEnd.x && at.y > imageStart.y && at.y < imageEnd.y)
            << Text(at) << " is not on the image from " << Text(imageStart) << " to " << Text(imageEnd);
    }

    // The rectangle tool stays chosen after a rectangle is made, so both drags measure.
    ASSERT_EQ(qvtest::RunCommand(session, "ID_MEASURE_RECTANGLE"), "ok");
    int stored = 0;
    Drag(Offset(kFirstFrom, client), Offset(kFirstTo, client));
    qvtest::WaitUntil([&] { return (stored = CountStoredRectangles(session.Description(view)["drawContext"])) == 1; });
    ASSERT_EQ(stored, 1) << "the first drag left no stored rectangle";
    Drag(Offset(kSecondFrom, client), Offset(kSecondTo, client));
    qvtest::WaitUntil([&] { return (stored = CountStoredRectangles(session.Description(view)["drawContext"])) == 2; });
    ASSERT_EQ(stored, 2) << "the second drag left no second rectangle: "
                         << platform::WriteJson(session.Description(view)["drawContext"]);

    ASSERT_EQ(qvtest::RunCommand(session, "ID_VALUE_RATIO"), "ok");
    const POINT first = Offset(LowerSide(kFirstFrom, kFirstTo), client);
    const POINT second = Offset(LowerSide(kSecondFrom, kSecondTo), client);
    qvtest::ClickThenClick(first, second);

    Json::Value ratioWindow;
    qvtest::WaitUntil([&] { return !(ratioWindow = WindowCaptioned(session, kRatioCaption)).isNull(); });
    qvtest::KeepScreenNow("value-ratio-window");
    ASSERT_FALSE(ratioWindow.isNull()) << "no visible window captioned \"" << kRatioCaption << "\"";
    EXPECT_NE(ratioWindow["owner"].asUInt64(), 0u) << "the ratio's window has no owner";
    const ScreenRect at = XPlaceOf(session, kRatioCaption);
    ASSERT_TRUE(at.HasRoom()) << "no X window titled \"" << kRatioCaption << "\"";
    // The window opens with its corner at the pointer.
    EXPECT_LE(std::abs(at.left - second.x), 4)
        << "the window at " << Text(POINT{at.left, at.top}) << ", the click at " << Text(second);
    EXPECT_LE(std::abs(at.top - second.y), 4)
        << "the window at " << Text(POINT{at.left, at.top}) << ", the click at " << Text(second);

    // Both label boxes name their region and show the ratio the window shows.
    std::string labels;
    qvtest::WaitUntil([&] {
        labels = RegionLabels(session.Description(view)["drawContext"]);
        return labels.find("A\nA/B: ") != std::string::npos && labels.find("B\nA/B: ") != std::string::npos &&
               labels.find("???") == std::string::npos;
    });
    qvtest::KeepScreenNow("value-ratio-labels");
    EXPECT_NE(labels.find("A\nA/B: "), std::string::npos) << "region A's label box: " << labels;
    EXPECT_NE(labels.find("B\nA/B: "), std::string::npos) << "region B's label box: " << labels;
    EXPECT_EQ(labels.find("???"), std::string::npos) << "a label box shows no ratio: " << labels;

    ASSERT_EQ(qvtest::RunCommand(session, "ID_MEASUREMENTS_LIST"), "ok");
    Json::Value list;
    qvtest::WaitUntil([&] { return !(list = WindowCaptioned(session, kListCaption)).isNull(); });
    ASSERT_FALSE(list.isNull()) << "no visible window captioned \"" << kListCaption << "\"";
    std::uint64_t listControl = 0;
    Json::Value children(Json::arrayValue);
    for (const Json::Value& child : session.Descendants(list["hwnd"].asUInt64())) {
        children.append(child);
        if (child["id"].asInt64() == kListControlId)
            listControl = child["hwnd"].asUInt64();
    }
    ASSERT_NE(listControl, 0u) << "the list dialog holds no list: " << platform::WriteJson(children);
    int rows = -1;
    qvtest::WaitUntil([&] {
        Json::Value reply;
        if (!session.Viewer().TryAsk("acc " + std::to_string(listControl) + " get_accChildCount", reply))
            return false;
        return (rows = reply["count"].asInt()) == 2;
    });
    EXPECT_EQ(rows, 2) << "the list does not show the two rectangles";
    // The dialog is kept once it has done painting: the screen is mapped before the dialog draws.
    const ScreenRect listPlace = XPlaceOf(session, kListCaption);
    ASSERT_TRUE(listPlace.HasRoom()) << "no X window titled \"" << kListCaption << "\"";
    const std::vector<POINT> inside{listPlace.Centre(), POINT{listPlace.left + 8, listPlace.top + 8},
                                    POINT{listPlace.Right() - 8, listPlace.Bottom() - 8}};
    EXPECT_TRUE(qvtest::SettledScreenshot(inside, 2).has_value()) << "the list dialog kept changing";
    qvtest::KeepScreenNow("measurements-list");

    session.Viewer().Signal(SIGTERM);
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << "the viewer did not end with 0 on SIGTERM";
}
