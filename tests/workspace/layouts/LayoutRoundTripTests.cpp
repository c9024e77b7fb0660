// A two-monitor arrangement taken as a layout, kept as a blob, read back and applied on a fresh
// main frame, is the same arrangement when it is taken again.
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/WorkingAreas.h"
#include "tests/workspace/layouts/LayoutBlobSupport.h"
#include "tests/workspace/layouts/MainFrameScene.h"
#include "workspace/areas/WorkingAreaWndCast.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaFrameWnd.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/layouts/CLayoutInfoManager.h"
#include "workspace/layouts/LayoutContent.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A node split into the children, row by row, at the column boundaries (the last 1.0) and the
// row boundaries (likewise).
std::unique_ptr<Layouts::SEGMENT> RoundTripSplit(std::int32_t& ids, const std::vector<double>& columnBounds,
                                                 const std::vector<double>& rowBounds,
                                                 std::vector<std::unique_ptr<Layouts::SEGMENT>> children)
{
    auto node = std::make_unique<Layouts::SEGMENT>(ids);
    node->columns = static_cast<std::int32_t>(columnBounds.size());
    node->rows = static_cast<std::int32_t>(rowBounds.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->splitX = columnBounds[i % columnBounds.size()];
        children[i]->splitY = rowBounds[i / columnBounds.size()];
    }
    node->children = std::move(children);
    return node;
}

// The screen for the main frame: a single pane at the left quarter beside a 2 x 2 pane.
std::unique_ptr<Layouts::SCREEN> MainRoundTripScreen()
{
    std::int32_t ids = 0;
    std::vector<std::unique_ptr<Layouts::SEGMENT>> children;
    children.push_back(layoutscene::PaneLeaf(ids, 1, 1));
    children.push_back(layoutscene::PaneLeaf(ids, 2, 2));
    return std::make_unique<Layouts::SCREEN>(Layouts::SCREEN::kMainFrameKind, -1, -1, 1.0, 1.0,
                                             RoundTripSplit(ids, {0.25, 1.0}, {1.0}, std::move(children)));
}

// The screen for the extra frame: a 1 x 2 pane above a 3 x 1 pane, split at 60 % of the height.
std::unique_ptr<Layouts::SCREEN> ExtraRoundTripScreen()
{
    std::int32_t ids = 0;
    std::vector<std::unique_ptr<Layouts::SEGMENT>> children;
    children.push_back(layoutscene::PaneLeaf(ids, 1, 2));
    children.push_back(layoutscene::PaneLeaf(ids, 3, 1));
    return std::make_unique<Layouts::SCREEN>(Layouts::SCREEN::kExtraFrameKind, -1, -1, 1.0, 1.0,
                                             RoundTripSplit(ids, {1.0}, {0.6, 1.0}, std::move(children)));
}

// The layout's stored fields alone: written as a blob and read again, which leaves the run-time
// links out.
std::unique_ptr<Layouts::LAYOUTINFO> StoredFieldsOf(const Layouts::LAYOUTINFO& layout)
{
    std::vector<std::uint8_t> blob;
    EXPECT_TRUE(layout.AppendTo(blob));
    auto read = std::make_unique<Layouts::LAYOUTINFO>();
    bool error = false;
    read->Read(blob.data(), blob.size(), error);
    EXPECT_FALSE(error);
    return read;
}

class LayoutRoundTrip : public layoutscene::MainFrameScene {
protected:
    std::unique_ptr<Layouts::LAYOUTINFO> Capture()
    {
        return LayoutStore().CaptureLayout(L"Round trip", false, false, {});
    }
};

TEST_F(LayoutRoundTrip, AnArrangementOnTwoMonitorsComesBackFromItsBlob)
{
    UseTwoMonitors();
    // The main frame over the middle of the left monitor's work area (1920 x 1040), the extra
    // frame over the left half of the right one's.
    ASSERT_NE(LoadMainFrame(CRect(192, 104, 1152, 936)), nullptr);
    CWorkingAreaWnd* mainArea = MainWorkingArea();
    ASSERT_NE(mainArea, nullptr);
    Layouts::PaneGroupTable table;
    const std::unique_ptr<Layouts::SCREEN> mainScreen = MainRoundTripScreen();
    ASSERT_TRUE(mainArea->ApplyScreen(mainScreen.get(), table, nullptr));
    CWorkingAreaFrameWnd* extra = MakeExtraFrame(RECT{1920, 0, 2880, 1040});
    ASSERT_NE(extra, nullptr);
    CWorkingAreaWnd* extraArea = ToWorkingAreaWnd(GetWorkingAreaServices().GetFrameWorkingArea(*extra));
    ASSERT_NE(extraArea, nullptr);
    const std::unique_ptr<Layouts::SCREEN> extraScreen = ExtraRoundTripScreen();
    ASSERT_TRUE(extraArea->ApplyScreen(extraScreen.get(), table, nullptr));
    qvtest::DrainQueue();

    const std::unique_ptr<Layouts::LAYOUTINFO> first = Capture();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->CountUsedScreens(), 2);
    std::vector<std::uint8_t> blob;
    ASSERT_TRUE(first->AppendTo(blob));

    Layouts::LAYOUTINFO read;
    bool error = false;
    const std::uint8_t* end = read.Read(blob.data(), blob.size(), error);
    ASSERT_FALSE(error);
    ASSERT_EQ(end, blob.data() + blob.size());
    ASSERT_TRUE(read.IsValid());

    // A fresh main frame at another place, without extra frames.
    ASSERT_NE(LoadMainFrame(CRect(40, 40, 640, 480)), nullptr);
    ASSERT_TRUE(MainFrame().GetExtraScreenFrames().empty());
    ASSERT_TRUE(LayoutStore().ApplyLayout(&read, false, LayoutContent{}));
    qvtest::DrainQueue();
    EXPECT_EQ(MainFrame().GetExtraScreenFrames().size(), 1U);
    EXPECT_TRUE(m_boxes.boxes.empty()) << "two screens on two monitors ask nothing";
    // The main frame already stands on the monitor that receives its screen, so the layout
    // leaves it where it is: only the frames that the layout places take the stored places.
    CRect mainRect;
    MainFrame().GetWindowRect(&mainRect);
    EXPECT_EQ(mainRect, CRect(40, 40, 640, 480));

    const std::unique_ptr<Layouts::LAYOUTINFO> second = Capture();
    ASSERT_NE(second, nullptr);
    const std::unique_ptr<Layouts::LAYOUTINFO> expected = StoredFieldsOf(*first);
    const std::unique_ptr<Layouts::LAYOUTINFO> actual = StoredFieldsOf(*second);
    // Every capture makes a new UID.
    EXPECT_NE(first->GetUidText(), second->GetUidText());
    ASSERT_NE(expected->uid, nullptr);
    actual->uid = std::make_unique<Layouts::LAYOUTINFO::Uid>(*expected->uid);
    // The second capture takes the main frame's screen where the fresh frame stands on the left
    // monitor's 1920 x 1040 work area; everything else comes back from the blob.
    for (const std::unique_ptr<Layouts::SCREEN>& screen : expected->screens) {
        if (!screen || screen->kind != Layouts::SCREEN::kMainFrameKind)
            continue;
        screen->left = 40 / 1920.0;
        screen->top = 40 / 1040.0;
        screen->width = 600 / 1920.0;
        screen->height = 440 / 1040.0;
    }
    layoutblob::ExpectSameLayout(*expected, *actual);
}

}
