// Closing an embedded area over the real main frame takes the segments of its panes out of the
// synchronisation they take part in, so that no hidden pane keeps following or leading.
#include "frames/main/CMainFrame.h"
#include "tests/MessageQueue.h"
#include "tests/workspace/embedded/EmbeddedAreaScene.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using embeddedscene::EmbeddedAreaScene;
using embeddedscene::SceneArea;
using embeddedscene::SceneFactory;

class EmbeddedWindowSynchronisation : public EmbeddedAreaScene {};

TEST_F(EmbeddedWindowSynchronisation, ClosingTakesTheInnerPanesOutOfTheirSynchronisation)
{
    SceneFactory factory;
    factory.initialLayout = 1; // two panes
    auto* area = dynamic_cast<SceneArea*>(OpenScene(MainFrame(), factory));
    ASSERT_NE(area, nullptr);
    const std::vector<CMultipleViewPane*> panes = PanesOf(area->GetInnerWorkingArea());
    ASSERT_EQ(panes.size(), 2U);
    CSegmentManager* segments = panes[0]->GetSegmentManager();
    ASSERT_NE(segments, nullptr);
    ASSERT_NE(panes[0]->GetSegment(), nullptr);
    ASSERT_NE(panes[1]->GetSegment(), nullptr);
    // The second pane follows the first.
    ASSERT_TRUE(segments->SynchronisePanes(SyncLink::kAutomatic, panes[0], panes[1], false));
    ASSERT_TRUE(panes[0]->GetSegment()->IsPrimaryOrSecondary());
    ASSERT_TRUE(panes[1]->GetSegment()->IsPrimaryOrSecondary());

    area->OnClose(false);
    qvtest::DrainQueue();

    for (const CMultipleViewPane* pane : panes) {
        EXPECT_TRUE(pane->IsHidden());
        ASSERT_NE(pane->GetSegment(), nullptr);
        EXPECT_FALSE(pane->GetSegment()->IsPrimaryOrSecondary());
    }
}

}
