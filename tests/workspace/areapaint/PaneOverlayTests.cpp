// The pane overlay on the headless screen: its frame thickness, the frame and outlines worked by
// hand, the label against the prohibited sign of a "#NA_" reason, the text the frames read for
// the status bar, the refresh that takes it away, and a view and the pane painting under it; an
// overlay saved as a PNG for a look at it.
#include "frames/neighbours/WorkingAreas.h"
#include "tests/workspace/WindowCellViews.h"
#include "tests/workspace/areapaint/AreaPaintScene.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using areapainttest::PaintingView;
using areapainttest::PaneScene;

constexpr COLORREF kOverlay = RGB(255, 200, 0);
constexpr COLORREF kViewColour = RGB(40, 40, 160);
constexpr COLORREF kNewViewColour = RGB(200, 30, 30);

int InvalidationsIn(const workspacetest::CellViewJournal& journal)
{
    return static_cast<int>(std::count_if(journal.calls.begin(), journal.calls.end(),
                                          [](const std::string& call) { return call.starts_with("invalidate"); }));
}

TEST(PaneOverlay, TheFrameThicknessIsAFortiethOfTheShorterSideAndNeverBelowThree)
{
    struct ThicknessCase {
        int width, height, d;
    };
    const ThicknessCase cases[] = {{400, 300, 7}, {100, 100, 2}, {120, 120, 3}, {80, 400, 2}, {0, 0, 2}};
    for (const ThicknessCase& test : cases)
        EXPECT_EQ(CMultipleViewPane::GetOverlayFrameThickness(test.width, test.height), test.d)
            << test.width << " x " << test.height;
}

// A 1 x 1 pane of 200 x 200 whose view paints one colour; the overlay's d is 5.
class PaneOverlayScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_scene.created);
        ASSERT_TRUE(m_scene.pane->BuildGrid(1, 1, CMultipleViewPane::REGULAR));
        m_view = m_scene.PutView<PaintingView>(0);
        ASSERT_NE(m_view, nullptr);
        ASSERT_TRUE(m_scene.pane->SelectView(0));
        m_view->colour = kViewColour;
        m_scene.Repaint();
        ASSERT_EQ(m_scene.ScreenAt(100, 60), kViewColour);
    }

    PaneScene m_scene{200, 200};
    PaintingView* m_view = nullptr;
};

TEST_F(PaneOverlayScene, AReasonDrawsTheProhibitedSignAndALabelDoesNot)
{
    CMultipleViewPane& pane = *m_scene.pane;
    // The sign's circle: the client shrunk by max(5 + 4, 200 / 6) = 33, radius 67 about (100, 100),
    // pens 6 and 8 wide; the line through the centre.
    ASSERT_TRUE(pane.ShowPaneOverlay(kOverlay, L"#NA_SYNC_SGM_COUNT_MISMATCH"));
    EXPECT_TRUE(pane.IsOverlayShown());
    const gditest::Probe sign[] = {
        // The frame band 5 to 9, the black outlines at 4 and 11.
        {4, 60, RGB(0, 0, 0)}, {5, 60, kOverlay},   {9, 60, kOverlay},    {11, 60, RGB(0, 0, 0)}, {12, 60, kViewColour},
        {100, 100, kOverlay},  {100, 34, kOverlay}, {166, 100, kOverlay}, {100, 60, kViewColour},
    };
    for (const gditest::Probe& probe : sign)
        EXPECT_EQ(m_scene.ScreenAt(probe.x, probe.y), probe.expected) << probe.x << ", " << probe.y;
    EXPECT_EQ(pane.GetSynchronisationIndicatorText(), L"#NA_SYNC_SGM_COUNT_MISMATCH");
    m_scene.SavePicture("areapaint-overlay-prohibited-sign.png");

    // A label over the same cached picture: no circle, the text in the middle.
    pane.ShowMarker(kOverlay, L"Pri.");
    EXPECT_EQ(m_scene.ScreenAt(100, 34), kViewColour);
    EXPECT_EQ(m_scene.ScreenAt(166, 100), kViewColour);
    EXPECT_EQ(m_scene.ScreenAt(5, 60), kOverlay);
    int ink = 0;
    for (int x = 40; x < 160; ++x)
        ink += m_scene.ScreenAt(x, 100) == kOverlay ? 1 : 0;
    EXPECT_GT(ink, 3);
    EXPECT_EQ(pane.GetSynchronisationIndicatorText(), L"Pri.");
    m_scene.SavePicture("areapaint-overlay-label.png");
}

TEST_F(PaneOverlayScene, RefreshAllTakesTheOverlayAwayAndDoesNothingWithoutOne)
{
    CMultipleViewPane& pane = *m_scene.pane;
    const int before = InvalidationsIn(m_scene.journal);
    pane.RefreshAll();
    EXPECT_EQ(InvalidationsIn(m_scene.journal), before);
    EXPECT_FALSE(pane.IsOverlayShown());

    ASSERT_TRUE(pane.ShowPaneOverlay(kOverlay, L"Sec."));
    ASSERT_EQ(m_scene.ScreenAt(7, 60), kOverlay);
    pane.RefreshAll();
    EXPECT_FALSE(pane.IsOverlayShown());
    EXPECT_TRUE(pane.GetOverlayText().empty());
    EXPECT_EQ(InvalidationsIn(m_scene.journal), before + 1);
    // The cached picture is back on the screen at once, with the cell frame drawn again.
    EXPECT_EQ(m_scene.ScreenAt(7, 60), kViewColour);
    EXPECT_EQ(m_scene.ScreenAt(1, 60), RGB(0, 255, 0));
}

TEST_F(PaneOverlayScene, AViewPaintingUnderTheOverlayShowsItsNewContentWithTheOverlayOnTop)
{
    CMultipleViewPane& pane = *m_scene.pane;
    ASSERT_TRUE(pane.ShowPaneOverlay(kOverlay, L""));
    m_view->colour = kNewViewColour;
    m_view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(m_scene.ScreenAt(100, 60), kNewViewColour);
    EXPECT_EQ(m_scene.ScreenAt(7, 60), kOverlay);
    EXPECT_EQ(m_scene.ScreenAt(11, 60), RGB(0, 0, 0));

    // Taken away, the picture shows the view's latest content.
    pane.RefreshAll();
    EXPECT_EQ(m_scene.ScreenAt(7, 60), kNewViewColour);
}

// Frames 8 wide put the pane's own pixels under the overlay's band (5 to 9 on 200 x 200): the
// pane's repaint draws its frames into the cached picture, never over the overlay.
TEST(PaneOverlay, ThePanesOwnRepaintKeepsTheOverlayOverItsFrames)
{
    const workspacetest::PaneIntSettingScope selectedWidth(L"SelectedWindowFrameWidth", 8);
    PaneScene scene(200, 200);
    ASSERT_TRUE(scene.created);
    CMultipleViewPane& pane = *scene.pane;
    ASSERT_TRUE(pane.BuildGrid(1, 1, CMultipleViewPane::REGULAR));
    ASSERT_TRUE(pane.SelectView(0));
    scene.Repaint();
    ASSERT_EQ(scene.ScreenAt(6, 60), RGB(0, 255, 0));

    ASSERT_TRUE(pane.ShowPaneOverlay(kOverlay, L""));
    pane.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(scene.ScreenAt(4, 60), RGB(0, 0, 0));
    EXPECT_EQ(scene.ScreenAt(6, 60), kOverlay);
    EXPECT_EQ(scene.ScreenAt(1, 60), RGB(0, 255, 0));
}
}
