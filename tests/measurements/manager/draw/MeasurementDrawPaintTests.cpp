// A paint of the image view draws its measurements through its measurements drawer and the
// state's manager; the records of what was drawn reach an automation client through the view's
// accessible description, and the lines are on the window.
#include "frames/generic/DrawContextSwitch.h"
#include "platform/access/AutomationJson.h"
#include "platform/access/Variant.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowPaint.h"
#include "tests/measurements/manager/draw/DrawScene.h"

#include <gtest/gtest.h>

#include <string>

namespace drawmeasurementstest {
namespace {

// The view's description as a JSON object; a failed answer fails the test.
Json::Value Description(CBaseView& view)
{
    BSTR text = nullptr;
    EXPECT_EQ(view.get_accDescription(platform::VariantOfLong(CHILDID_SELF), &text), S_OK);
    const std::string utf8 = platform::WideToUtf8(std::wstring(text != nullptr ? text : L"", SysStringLen(text)));
    SysFreeString(text);
    Json::Value document;
    std::string error;
    EXPECT_TRUE(platform::ParseJsonObject(utf8, document, error)) << error << ": " << utf8;
    return document;
}

// The top-level window a window lies in, which holds the back buffer it is painted into.
HWND TopLevelOf(HWND window)
{
    while (const HWND parent = ::GetParent(window))
        window = parent;
    return window;
}

// A client pixel of the view as its top-level window's back buffer holds it.
COLORREF WindowPixel(CBaseView& view, POINT client)
{
    const HWND root = TopLevelOf(view.GetSafeHwnd());
    RECT frame{};
    EXPECT_TRUE(::GetWindowRect(root, &frame));
    POINT screen = client;
    ::ClientToScreen(view.GetSafeHwnd(), &screen);
    COLORREF colour = CLR_INVALID;
    EXPECT_TRUE(platform::ReadBackBufferPixel(root, POINT{screen.x - frame.left, screen.y - frame.top}, colour))
        << client.x << "," << client.y;
    return colour;
}

class MeasurementDrawPaint : public DrawScene {
protected:
    // What the view's top-level window shows, as a PNG beside the test program.
    void SaveWindow(const char* name)
    {
        const auto display = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
        ASSERT_TRUE(display);
        std::string error;
        EXPECT_TRUE(
            display->SaveWindowScreenshot(TopLevelOf(view->GetSafeHwnd()), qvtest::BesideThisProgram(name), error))
            << error;
    }
};

TEST_F(MeasurementDrawPaint, APaintRecordsTheMeasurementsForAutomationClients)
{
    frames::EnableDrawContext();
    const auto first = MakeDistance({150, 150}, {350, 150});
    const auto second = MakeDistance({150, 300}, {350, 300});
    const auto third = MakeDistance({200, 380}, {300, 420});
    for (const MeasurementPtr& measurement : {MeasurementPtr(first), MeasurementPtr(second), MeasurementPtr(third)})
        manager->AddMeasurement(measurement);
    manager->GetEditState().SetSelected(Key(), second, 0);

    ::InvalidateRect(view->GetSafeHwnd(), nullptr, FALSE);
    ::UpdateWindow(view->GetSafeHwnd());
    SaveWindow("manager-paints-measurements.png");

    const Json::Value context = Description(*view)["drawContext"];
    ASSERT_TRUE(context.isObject()) << context.toStyledString();
    ASSERT_EQ(context["annotations"].size(), 2u);
    EXPECT_EQ(context["annotations"][0]["UID"].asString(), UidOf(*third));
    EXPECT_EQ(context["annotations"][1]["UID"].asString(), UidOf(*first));
    ASSERT_EQ(context["highlightedAnnotation"].size(), 1u);
    EXPECT_EQ(context["highlightedAnnotation"][0]["UID"].asString(), UidOf(*second));
    for (const Json::Value& record : context["annotations"]) {
        EXPECT_EQ(record["type"].asString(), "DISTANCE");
        EXPECT_FALSE(record["drawPrimitives"].empty());
    }
    // The lines on the window, in their colour, between their ends.
    for (const POINT point : {POINT{250, 150}, POINT{250, 300}, POINT{250, 400}})
        EXPECT_EQ(WindowPixel(*view, point), kLineColour) << point.x << "," << point.y;

    // The next paint describes itself only: the selection ended, all three are stored records.
    manager->GetEditState().Clear();
    ::InvalidateRect(view->GetSafeHwnd(), nullptr, FALSE);
    ::UpdateWindow(view->GetSafeHwnd());
    const Json::Value next = Description(*view)["drawContext"];
    EXPECT_EQ(next["annotations"].size(), 3u);
    EXPECT_FALSE(next.isMember("highlightedAnnotation"));
}

}
}
