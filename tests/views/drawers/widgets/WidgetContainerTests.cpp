// The container's list and lifetime: a widget without a state function is refused and deleted, a
// widget the list holds already is not added twice, a click that deletes the container ends
// cleanly, Clear forgets the hot and pushed widgets with the list, and the JSON description holds
// every widget under its name.
#include "platform/base/CodePages.h"
#include "tests/views/drawers/widgets/WidgetScene.h"

#include <json/value.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace widgettest {
namespace {

// A widget that tells when it is deleted.
class WatchedWidget : public views::CWidget {
public:
    WatchedWidget(std::string name, bool& deleted) : CWidget(std::move(name)), m_deleted(deleted) {}
    ~WatchedWidget() override { m_deleted = true; }

private:
    bool& m_deleted;
};

// Painting a widget without a state function would have nothing to ask, and the paint would end
// the program; such a widget never enters the list.
TEST_F(WidgetScene, AWidgetWithoutAStateFunctionIsRefusedAndDeleted)
{
    views::CWidgetContainer container(plain);
    bool deleted = false;
    auto widget = std::make_unique<WatchedWidget>("CloseButton", deleted);
    widget->SetRect(RECT{0, 0, 20, 20});
    widget->SetOnClick([] {});
    EXPECT_FALSE(container.Add(std::move(widget)));
    EXPECT_TRUE(deleted);
    drawertest::PixelTarget target(30, 30);
    EXPECT_NO_THROW(container.Draw(&target.dc));
    EXPECT_EQ(container.HitTest(POINT{5, 5}), nullptr);
    Json::Value description(Json::objectValue);
    container.ToJson(description);
    EXPECT_TRUE(description.empty());
    EXPECT_FALSE(container.Add(nullptr));

    // One whose function is taken away after it joined keeps its last state.
    WidgetProbe& probe = NewProbe();
    probe.state.pushed = true;
    auto kept = MakeWidget("InvertButton", RECT{0, 0, 20, 20}, probe);
    views::CWidget* added = kept.get();
    ASSERT_TRUE(container.Add(std::move(kept)));
    added->SetStateFunction({});
    EXPECT_NO_THROW(container.Draw(&target.dc));
    EXPECT_EQ(target.At(10, 10), 0x808080u) << "still drawn held down";
}

// Given again, the widget stays once in the list: it is asked once per paint, and the list still
// owns it (the sanitizers see no second delete).
TEST_F(WidgetScene, AWidgetTheListHoldsIsNotAddedTwice)
{
    views::CWidgetContainer container(plain);
    WidgetProbe& probe = NewProbe();
    auto widget = MakeWidget("ZoomPlusButton", RECT{0, 0, 20, 20}, probe);
    views::CWidget* added = widget.get();
    ASSERT_TRUE(container.Add(std::move(widget)));
    EXPECT_EQ(probe.asked, 1) << "the state is taken as the widget joins";
    EXPECT_TRUE(container.Add(std::unique_ptr<views::CWidget>(added)));
    EXPECT_EQ(probe.asked, 1);
    drawertest::PixelTarget target(30, 30);
    container.Draw(&target.dc);
    EXPECT_EQ(probe.asked, 2);
}

// The close button's click deletes the container with the widget and its function; the click
// goes on with its own copy, whose captured text outlives the container.
TEST_F(WidgetScene, AClickThatDeletesTheContainerEndsCleanly)
{
    for (const bool viewOwner : {false, true}) {
        SCOPED_TRACE(viewOwner ? "view owner" : "plain owner");
        auto container =
            std::make_unique<views::CWidgetContainer>(viewOwner ? static_cast<CWnd&>(view) : static_cast<CWnd&>(plain));
        std::vector<std::string> log;
        auto widget = std::make_unique<views::CWidget>("CloseButton");
        widget->SetRect(RECT{10, 10, 30, 30});
        widget->SetStateFunction([] { return views::CWidget::STATE{}; });
        widget->SetOnClick([&container, &log, text = std::string("the magnifier closes, text past short strings")] {
            container.reset();
            log.push_back(text);
        });
        ASSERT_TRUE(container->Add(std::move(widget)));
        container->OnMouseMove(POINT{15, 15});
        ASSERT_TRUE(container->OnButtonDown(POINT{15, 15}));
        EXPECT_TRUE(container->OnButtonUp(POINT{15, 15}));
        EXPECT_EQ(container, nullptr);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0], "the magnifier closes, text past short strings");
    }
}

// The owner rebuilds its widgets with Clear while one is held under the mouse: the container
// keeps pointing at neither, so the mouse events that follow (and the cursor asked for them)
// touch no deleted widget; the sanitizers would see any read of one. Widgets added afterwards
// are tracked as before.
TEST_F(WidgetScene, ClearLeavesNoHotOrPushedWidgetBehind)
{
    views::CWidgetContainer container(plain);
    bool deleted = false;
    auto held = std::make_unique<WatchedWidget>("CloseButton", deleted);
    held->SetRect(RECT{10, 10, 30, 30});
    held->SetStateFunction([] { return views::CWidget::STATE{}; });
    int clicks = 0;
    held->SetOnClick([&clicks] { ++clicks; });
    ASSERT_TRUE(container.Add(std::move(held)));
    container.OnMouseMove(POINT{15, 15});
    ASSERT_TRUE(container.OnButtonDown(POINT{15, 15}));
    ASSERT_NE(container.GetHotWidget(), nullptr);
    ASSERT_NE(container.GetPushedWidget(), nullptr);

    container.Clear();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(container.GetHotWidget(), nullptr);
    EXPECT_EQ(container.GetPushedWidget(), nullptr);
    EXPECT_EQ(container.GetCursor(), nullptr) << "the view chooses its own cursor again";
    EXPECT_FALSE(container.OnMouseMove(POINT{16, 16})) << "no held widget takes the move";
    EXPECT_FALSE(container.OnButtonUp(POINT{16, 16}));
    EXPECT_FALSE(container.OnButtonDown(POINT{16, 16}));
    EXPECT_FALSE(container.OnDoubleClick(POINT{16, 16}));
    EXPECT_FALSE(container.OnCaptureChanged());
    EXPECT_FALSE(container.OnMouseLeave());
    drawertest::PixelTarget target(40, 40);
    container.Draw(&target.dc);
    EXPECT_EQ(target.CountOf(0), 40 * 40) << "nothing is left to paint";
    EXPECT_EQ(clicks, 0);

    WidgetProbe& probe = NewProbe();
    auto added = MakeWidget("CloseButton", RECT{10, 10, 30, 30}, probe);
    views::CWidget* again = added.get();
    ASSERT_TRUE(container.Add(std::move(added)));
    container.OnMouseMove(POINT{15, 15});
    EXPECT_EQ(container.GetHotWidget(), again);
    ASSERT_TRUE(container.OnButtonDown(POINT{15, 15}));
    EXPECT_TRUE(container.OnButtonUp(POINT{15, 15}));
    EXPECT_EQ(probe.clicks, 1);
}

TEST_F(WidgetScene, TheDescriptionHoldsEveryWidgetUnderItsName)
{
    views::CWidgetContainer container(view);
    WidgetProbe& close = NewProbe();
    close.state.icon = 10060;
    WidgetProbe& zoom = NewProbe();
    zoom.state = views::CWidget::STATE{true, false, true, L"Zoom 2\u00D7", 0};
    ASSERT_TRUE(container.Add(MakeWidget("CloseButton", RECT{1, 2, 21, 22}, close)));
    ASSERT_TRUE(container.Add(MakeWidget("ZoomText", RECT{30, 4, 90, 24}, zoom)));
    Json::Value description(Json::objectValue);
    container.ToJson(description);
    ASSERT_EQ(description.size(), 2u);

    const Json::Value& closeButton = description["CloseButton"];
    ASSERT_TRUE(closeButton.isObject());
    const Json::Value& rectangle = closeButton["Rectangle"];
    EXPECT_EQ(rectangle["left"].asInt(), 1);
    EXPECT_EQ(rectangle["top"].asInt(), 2);
    EXPECT_EQ(rectangle["right"].asInt(), 21);
    EXPECT_EQ(rectangle["bottom"].asInt(), 22);
    EXPECT_TRUE(closeButton["Visible"].asBool());
    EXPECT_TRUE(closeButton["Enabled"].asBool());
    EXPECT_FALSE(closeButton["Pushed"].asBool());
    EXPECT_TRUE(closeButton["Icon"].isUInt());
    EXPECT_EQ(closeButton["Icon"].asUInt(), 10060u);
    EXPECT_EQ(closeButton["Text"].asString(), "");

    const Json::Value& zoomText = description["ZoomText"];
    EXPECT_TRUE(zoomText["Visible"].asBool());
    EXPECT_FALSE(zoomText["Enabled"].asBool());
    EXPECT_TRUE(zoomText["Pushed"].asBool());
    EXPECT_EQ(zoomText["Icon"].asUInt(), 0u);
    EXPECT_EQ(zoomText["Rectangle"]["right"].asInt(), 90);
    // The text is in the ANSI code page of the user's locale: the multiplication sign is byte
    // 0xD7 in the Western one.
    const std::string text = zoomText["Text"].asString();
    EXPECT_EQ(text.substr(0, 6), "Zoom 2");
    if (GetACP() == 1252) {
        EXPECT_EQ(text, "Zoom 2\xD7");
    }
}

}
}
