// A view hears the shown and hidden events of the embedded working area its pane lies in: when
// its pane moves into the area's inner working area the view subscribes, and when it moves out
// the view lets those subscriptions go.
#include "tests/HeadlessScreen.h"
#include "tests/views/base/BaseViewStandIn.h"
#include "tests/views/loading/LoadingViewScene.h"
#include "tests/workspace/embedded/EmbeddedWindowTestArea.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class AreaEventsView : public viewstest::BaseViewStandIn {
public:
    loadingtest::CountingQueue& UseCountingQueue()
    {
        auto queue = std::make_unique<loadingtest::CountingQueue>();
        loadingtest::CountingQueue& kept = *queue;
        m_loadingElement = std::move(queue);
        return kept;
    }
};

TEST(ViewWorkingAreaEvents, APaneMovingInAndOutOfAnEmbeddedAreaSubscribesAndLetsGo)
{
    const std::shared_ptr<platform::DisplayHeadless> screen = qvtest::UseHeadlessScreen();
    {
        embeddedwindowtest::WindowTestScene<> scene;
        ASSERT_TRUE(scene.created);
        CEmbeddedWorkingAreaWnd& embedded = *scene.area;
        CWorkingAreaWnd* inner = embedded.GetInnerWorkingArea();
        ASSERT_NE(inner, nullptr);
        CMultipleViewPane pane(0, 0);
        AreaEventsView view;
        loadingtest::CountingQueue& queue = view.UseCountingQueue();
        view.SetPane(&pane);

        view.RebindWorkingAreaEvents(inner);
        EXPECT_TRUE(view.IsConnected(&embedded));
        embedded.event_EmbeddedWorkingAreaShown.Emit(&embedded);
        EXPECT_EQ(queue.updates, 1) << "shown: the element refreshes its requests";
        embedded.event_EmbeddedWorkingAreaHidden.Emit(&embedded);
        EXPECT_EQ(queue.resets, 1) << "hidden: the element gives its requests up";

        // The pane lies in that area now: asked again, the view subscribes no second time.
        pane.SetWorkingArea(inner);
        view.RebindWorkingAreaEvents(inner);
        embedded.event_EmbeddedWorkingAreaHidden.Emit(&embedded);
        EXPECT_EQ(queue.resets, 2);

        // Out of the area: its events reach the view no more.
        view.RebindWorkingAreaEvents(nullptr);
        EXPECT_FALSE(view.IsConnected(&embedded));
        embedded.event_EmbeddedWorkingAreaHidden.Emit(&embedded);
        EXPECT_EQ(queue.resets, 2);

        view.SetPane(nullptr);
        pane.SetWorkingArea(nullptr);
    }
    qvtest::UseStandardHeadlessDisplay();
}

}
