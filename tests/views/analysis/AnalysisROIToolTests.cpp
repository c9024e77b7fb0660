// The image view's analysis-region tools driven by injected mouse input: a rectangle or an
// ellipse under 26 square pixels is dropped, a freehand outline with Ctrl or Shift only combines,
// a drawing on a series outside the analysis does not start, the hover picks the region under
// the pointer and lets it go off every region, the edited region is dragged, and the probe's
// square needs an analysis view: an empty shown pane takes one, and without one the user is told.
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "tests/MessageBoxRecorder.h"
#include "tests/views/analysis/AnalysisScene.h"
#include "tests/views/base/BaseViewStandIn.h"
#include "frames/neighbours/ViewTypes.h"
#include "views/services/ViewWorkspaceServices.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"
#include "settings/AnalysisSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

using namespace analysistest;
using platform::InputKind;
using platform::MouseButton;

// A view of the analyses' own kind: it takes regions while it holds an analysis.
class AnalysisKindView final : public viewstest::BaseViewStandIn {
public:
    std::uint32_t GetViewType() override { return frames::ToKind(frames::ViewType::Analysis); }
};

// A pane that records the views the frame puts into its cells and keeps its cells as they are:
// the analysis view the test stands for stays where the test placed it.
class KeptCellsPane final : public CMultipleViewPane {
public:
    using CMultipleViewPane::CMultipleViewPane;
    void ReplaceCellView(std::int32_t cell, IFrameView* view, bool, bool) override { put.emplace_back(cell, view); }
    std::vector<std::pair<std::int32_t, IFrameView*>> put;
};

TEST_F(AnalysisScene, ARectangleOrEllipseIsAddedOnlyFromTwentySixSquarePixels)
{
    Routing routing(*analysisView);
    const struct Case {
        const char* name;
        int mode;
        POINT from;
        POINT to;
        int kind; // 0: nothing added
    } cases[] = {
        {"a 5 x 5 rectangle (25) is a slip", frames::VM_QUANTITATIV_RECTANGLE, {200, 200}, {205, 205}, 0},
        {"a 13 x 2 rectangle (26) is one", frames::VM_QUANTITATIV_RECTANGLE, {200, 200}, {213, 202}, 2},
        {"drawn up and left it counts the same", frames::VM_QUANTITATIV_RECTANGLE, {213, 202}, {200, 200}, 2},
        {"a 12 x 2 rectangle (24) is a slip", frames::VM_QUANTITATIV_RECTANGLE, {200, 200}, {212, 202}, 0},
        {"a line has no area", frames::VM_QUANTITATIV_RECTANGLE, {200, 200}, {260, 200}, 0},
        {"a 13 x 2 ellipse is one", frames::VM_QUANTITATIV_ELLIPSE, {100, 300}, {113, 302}, 3},
        {"a 5 x 5 ellipse is a slip", frames::VM_QUANTITATIV_ELLIPSE, {100, 300}, {105, 305}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        regions->added.clear();
        SetMode(c.mode);
        DragWithInput(c.from, c.to);
        EXPECT_EQ(Mode(), c.mode) << "the release ends the drawing in the tool's mode";
        if (c.kind == 0) {
            EXPECT_TRUE(regions->added.empty());
            // No start corner stays behind for the tool to draw a band from to the pointer.
            EXPECT_EQ(analysisView->Outline().GetSize(), 0);
            continue;
        }
        ASSERT_EQ(regions->added.size(), 1u);
        const RegionsStandIn::Added& added = regions->added.front();
        EXPECT_EQ(added.kind, c.kind);
        EXPECT_EQ(added.image, image.get());
        // The two corners, in the view's image coordinates, land where they were drawn.
        ASSERT_EQ(added.outline.size(), 2u);
        const POINT start = analysisView->NormalizedToViewPoint(added.outline[0]);
        const POINT end = analysisView->NormalizedToViewPoint(added.outline[1]);
        EXPECT_EQ(start.x, c.from.x);
        EXPECT_EQ(start.y, c.from.y);
        EXPECT_EQ(end.x, c.to.x);
        EXPECT_EQ(end.y, c.to.y);
        EXPECT_FALSE(analysisView->DrawStarted());
    }
}

TEST_F(AnalysisScene, AFreehandOutlineWithCtrlOrShiftNeverBecomesARegionOfItsOwn)
{
    Routing routing(*analysisView);
    const struct Case {
        const char* name;
        UINT key;
        bool combineSucceeds;
        bool adds;
        int combines;
        bool unite;
    } cases[] = {
        {"a plain outline is a freehand region", 0, true, true, 0, false},
        {"Ctrl unites it with the region it overlaps", VK_CONTROL, true, false, 1, true},
        {"Shift cuts it out", VK_SHIFT, true, false, 1, false},
        {"Ctrl over no region adds nothing either", VK_CONTROL, false, false, 1, true},
        {"Shift over no region adds nothing either", VK_SHIFT, false, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        regions->added.clear();
        regions->combined.clear();
        regions->combineSucceeds = c.combineSucceeds;
        SetMode(frames::VM_QUANTITATIV_FREEHAND);
        DragWithInput(POINT{150, 150}, POINT{190, 170}, c.key);
        EXPECT_EQ(Mode(), frames::VM_QUANTITATIV_FREEHAND);
        ASSERT_EQ(regions->combined.size(), std::size_t(c.combines));
        if (c.combines > 0) {
            EXPECT_EQ(regions->combined.front().unite, c.unite);
            EXPECT_EQ(regions->combined.front().image, image.get());
        }
        if (!c.adds) {
            EXPECT_TRUE(regions->added.empty());
            continue;
        }
        ASSERT_EQ(regions->added.size(), 1u);
        EXPECT_EQ(regions->added.front().kind, 1);
        // The press, every move of the drag and the release: more than the two ends.
        EXPECT_GT(regions->added.front().outline.size(), 10u);
    }
}

TEST_F(AnalysisScene, ADrawingOnASeriesOutsideTheAnalysisOrWithoutOneDoesNotStart)
{
    const struct Case {
        const char* name;
        bool current;
        bool ownSeries;
    } cases[] = {
        {"no current analysis", false, true},
        {"a series the analysis does not span", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analyses->current = c.current;
        regions->ownSeries.clear();
        if (c.ownSeries)
            regions->ownSeries.insert(series);
        regions->added.clear();
        SetMode(frames::VM_QUANTITATIV_RECTANGLE);
        analysisView->DispatchButtonActionWithKeys(MK_LBUTTON, POINT{100, 100});
        EXPECT_FALSE(analysisView->DrawStarted());
        EXPECT_EQ(Mode(), frames::VM_QUANTITATIV_RECTANGLE);
        analysisView->DispatchButtonUpActionWithKeys(0, POINT{150, 150});
        EXPECT_TRUE(regions->added.empty());
    }
}

TEST_F(AnalysisScene, RegionsGoToImageViewsOfTheAnalysisSeriesAndToViewsHoldingAnAnalysis)
{
    // The switch is read once for the process: it is set through its setter, and put back.
    struct Restore {
        ~Restore() { Settings::SetAnalysesROIsOnRelatedSeries(true); }
    } restore;
    const struct Case {
        const char* name;
        bool current;
        bool ownSeries;
        bool relatedSeries;
        bool relatedSwitch;
        bool underMainFrame;
        bool takes;
    } cases[] = {
        {"the analysis' own series", true, true, false, true, true, true},
        {"no current analysis", false, true, false, true, true, false},
        {"a series the analysis does not span", true, false, false, true, true, false},
        {"a related series, switched on", true, false, true, true, true, true},
        {"a related series, switched off", true, false, true, false, true, false},
        {"the own series under a frame that is not the main frame", true, true, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analyses->current = c.current;
        regions->ownSeries.clear();
        regions->relatedSeries.clear();
        if (c.ownSeries)
            regions->ownSeries.insert(series);
        if (c.relatedSeries)
            regions->relatedSeries.insert(series);
        ASSERT_TRUE(Settings::SetAnalysesROIsOnRelatedSeries(c.relatedSwitch));
        std::optional<workspacetest::ThreadFrame> otherFrame;
        if (!c.underMainFrame)
            otherFrame.emplace(&stepFrame);
        EXPECT_EQ(analysisView->HasAnalysisROIs(), c.takes);
    }

    // An image view that shows nothing takes none.
    CountingView emptyView;
    emptyView.UseFrame(&stepFrame);
    analyses->current = true;
    regions->ownSeries.insert(series);
    EXPECT_FALSE(emptyView.HasAnalysisROIs());

    // A view of the analyses' kind takes them while it holds an analysis.
    AnalysisKindView analysisKind;
    analyses->showing = &analysisKind;
    EXPECT_TRUE(analysisKind.HasAnalysisROIs());
    analyses->current = false;
    EXPECT_FALSE(analysisKind.HasAnalysisROIs());
}

TEST_F(AnalysisScene, AnEntryWhoseImageIsGoneIsNoCandidateOfTheHoverNorOfACombination)
{
    // The view's entry of several images, one of which no longer stands for an image.
    analysisView->entry = {nullptr, image};
    regions->regions = {{RECT{100, 100, 200, 200}, {image.get()}}};
    SetMode(frames::VM_UNKNOWN);
    analysisView->DispatchMouseMoveWithKeys(0, POINT{50, 50});
    analysisView->DispatchMouseMoveWithKeys(0, POINT{100, 150});
    EXPECT_EQ(regions->edits, std::vector<int>{0});

    Routing routing(*analysisView);
    // The Ctrl key goes to the window with the focus.
    ::SetFocus(analysisView->GetSafeHwnd());
    regions->combineSucceeds = false;
    SetMode(frames::VM_QUANTITATIV_FREEHAND);
    DragWithInput(POINT{150, 150}, POINT{190, 170}, VK_CONTROL);
    ASSERT_EQ(regions->combined.size(), 1u) << "only the image that is there is tried";
    EXPECT_EQ(regions->combined.front().image, image.get());
}

TEST_F(AnalysisScene, TheHoverPicksTheRegionUnderThePointerAndDropsItOffEveryRegionOnce)
{
    regions->regions = {{RECT{100, 100, 200, 200}, {image.get()}}, {RECT{300, 300, 400, 400}, {image.get()}}};
    SetMode(frames::VM_UNKNOWN);
    const auto hover = [&](POINT point) {
        analysisView->invalidations = 0;
        analysisView->DispatchMouseMoveWithKeys(0, point);
    };

    hover(POINT{50, 50});
    EXPECT_TRUE(regions->edits.empty());
    EXPECT_EQ(regions->resets, 0) << "nothing held, nothing to drop";

    hover(POINT{100, 150});
    EXPECT_EQ(regions->edits, std::vector<int>{0});
    EXPECT_EQ(analysisView->invalidations, 1);
    // Along the same outline the edited region stays and nothing is redrawn for it.
    hover(POINT{101, 100});
    EXPECT_EQ(regions->edits, std::vector<int>{0});
    EXPECT_EQ(analysisView->invalidations, 0);

    hover(POINT{400, 350});
    EXPECT_EQ(regions->edits, (std::vector<int>{0, 1}));
    EXPECT_EQ(analysisView->invalidations, 1);

    hover(POINT{250, 250});
    EXPECT_EQ(regions->resets, 1);
    EXPECT_EQ(regions->edited, -1);
    EXPECT_EQ(analysisView->invalidations, 1);
    hover(POINT{260, 250});
    EXPECT_EQ(regions->resets, 1) << "dropped once, not on every move";
    EXPECT_EQ(analysisView->invalidations, 0);
}

TEST_F(AnalysisScene, WithoutRelatedSeriesOnlyRegionsOnTheAnalysisOwnSeriesArePicked)
{
    regions->regions = {{RECT{100, 100, 200, 200}, {image.get()}}};
    regions->ownSeries.clear();
    regions->relatedSeries.insert(series);
    SetMode(frames::VM_UNKNOWN);
    // The switch is read once for the process: it is set through its setter, and put back.
    ASSERT_TRUE(Settings::GetAnalysesROIsOnRelatedSeries()) << "on by default";
    struct Restore {
        ~Restore() { Settings::SetAnalysesROIsOnRelatedSeries(true); }
    } restore;
    const struct Case {
        const char* name;
        bool related;
        bool ownSeries;
        bool picked;
    } cases[] = {
        {"switched on a related series counts", true, false, true},
        {"switched off a related series does not", false, false, false},
        {"switched off the analysis' own series still does", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Settings::SetAnalysesROIsOnRelatedSeries(c.related));
        ASSERT_EQ(Settings::GetAnalysesROIsOnRelatedSeries(), c.related);
        regions->ownSeries.clear();
        if (c.ownSeries)
            regions->ownSeries.insert(series);
        regions->edited = -1;
        regions->edits.clear();
        analysisView->DispatchMouseMoveWithKeys(0, POINT{50, 50});
        analysisView->DispatchMouseMoveWithKeys(0, POINT{150, 100});
        EXPECT_EQ(regions->edits.size(), c.picked ? 1u : 0u);
    }
}

TEST_F(AnalysisScene, TheEditedRegionIsDraggedFromThePressAndCommittedAtTheRelease)
{
    regions->regions = {{RECT{100, 100, 200, 200}, {image.get()}}};
    // Nothing held: the press-and-move press goes to the bitmap view and no drag starts.
    SetMode(frames::VM_BUTTON);
    analysisView->DispatchButtonActionWithKeys(MK_LBUTTON, POINT{150, 150});
    EXPECT_TRUE(regions->pressPoints.empty());

    regions->edited = 0;
    SetMode(frames::VM_BUTTON);
    analysisView->invalidations = 0;
    analysisView->DispatchButtonActionWithKeys(MK_LBUTTON, POINT{150, 150});
    EXPECT_EQ(Mode(), frames::VM_QUANTITATIV_MANIPULATE);
    ASSERT_EQ(regions->pressPoints.size(), 1u);
    EXPECT_EQ(analysisView->invalidations, 1);

    // A press beside the region ends the editing mode; one on it starts the drag.
    analysisView->DispatchButtonActionWithKeys(MK_LBUTTON, POINT{300, 300});
    EXPECT_EQ(Mode(), frames::VM_UNKNOWN);
    SetMode(frames::VM_QUANTITATIV_MANIPULATE);
    analysisView->DispatchButtonActionWithKeys(MK_LBUTTON, POINT{150, 150});
    EXPECT_EQ(Mode(), frames::VM_ACTIVE_QUANTITATIV_MANIPULATE);
    EXPECT_TRUE(analysisView->DispatchMouseMoveWithKeys(MK_LBUTTON, POINT{170, 160}));
    ASSERT_EQ(regions->drags.size(), 1u);
    EXPECT_EQ(regions->drags.front().first.x, 150);
    EXPECT_EQ(regions->drags.front().second.x, 170);
    analysisView->DispatchButtonUpActionWithKeys(0, POINT{180, 165});
    ASSERT_EQ(regions->commits.size(), 1u);
    EXPECT_EQ(regions->commits.front().first.y, 150);
    EXPECT_EQ(regions->commits.front().second.y, 165);
    // The release point is the next drag's press point.
    EXPECT_EQ(regions->pressPoints.back().x, 180);
    EXPECT_EQ(Mode(), frames::VM_QUANTITATIV_MANIPULATE);
}

TEST_F(AnalysisScene, ARegionStartedWithNoEmptyPaneAndNoAnalysisAreaTellsTheUserAndOpensNoView)
{
    qvtest::MessageBoxRecorder boxes;
    // The probe of the analysis' study starts its square region only with an analysis view.
    SetMode(frames::VM_PROBE);
    analysisView->DispatchButtonActionWithKeys(MK_LBUTTON, POINT{200, 200});
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes.front().text, LoadStringText(IDS_QA_NONE_EMPTY_VIEW));
    EXPECT_FALSE(boxes.boxes.front().text.empty());
    EXPECT_EQ(boxes.boxes.front().style & 0x0F, UINT(MB_OK));
    EXPECT_EQ(analyses->viewsMade, 0);
    EXPECT_TRUE(regions->added.empty());

    // Asked directly, the same; without a current analysis nothing is asked of the user.
    EXPECT_FALSE(analysisView->AttachQuantitativeAnalysisView());
    EXPECT_EQ(boxes.boxes.size(), 2u);
    analyses->current = false;
    EXPECT_FALSE(analysisView->AttachQuantitativeAnalysisView());
    EXPECT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(analyses->viewsMade, 0);
}

TEST_F(AnalysisScene, AnEmptyShownPaneTakesTheAnalysisViewAndAnOpenOneIsEnough)
{
    qvtest::MessageBoxRecorder boxes;
    // A shown pane whose one cell holds a view without an image, beside the view's own pane.
    workspacetest::UseViewAnswers(std::make_shared<views::ViewWorkspaceServices>());
    KeptCellsPane* empty = host.MakePane<KeptCellsPane>(1, 0, 256, 256);
    ASSERT_NE(empty, nullptr);
    // The pane's view goes while the main frame it was made under is still there.
    struct PaneWindow {
        CMultipleViewPane& pane;
        ~PaneWindow()
        {
            if (::IsWindow(pane.GetSafeHwnd()) != FALSE)
                pane.DestroyWindow();
            workspacetest::UseViewAnswers(nullptr);
        }
    } paneWindow{*empty};
    ASSERT_TRUE(empty->IsEmpty());
    ISegmentView* cell = empty->GetView(0);
    ASSERT_NE(cell, nullptr);
    auto* cellView = dynamic_cast<CBaseView*>(cell);
    ASSERT_NE(cellView, nullptr);
    frameStandIns.areas->area.panes = {inputPane.get(), empty};
    analyses->made = analysisView.get(); // stands for the analysis view the frame puts there
    scope.services->probeSize = 20;

    // The probe of the analysis' study: the view is made in the empty pane and the square added.
    SetMode(frames::VM_PROBE);
    analysisView->DispatchButtonActionWithKeys(MK_LBUTTON, POINT{200, 200});
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(analyses->viewsMade, 1);
    EXPECT_EQ(analyses->madeIn, empty);
    EXPECT_EQ(empty->put, (std::vector<std::pair<std::int32_t, IFrameView*>>{{0, analysisView.get()}}))
        << "the frame puts the made view into the pane's first cell";
    ASSERT_EQ(regions->added.size(), 1u);
    EXPECT_EQ(regions->added.front().kind, 4);
    ASSERT_EQ(regions->added.front().outline.size(), 2u);
    EXPECT_EQ(regions->added.front().image, image.get());
    // Two opposite corners of the probe's 20-pixel square, centred at the press.
    const POINT topLeft = analysisView->NormalizedToViewPoint(regions->added.front().outline[0]);
    const POINT bottomRight = analysisView->NormalizedToViewPoint(regions->added.front().outline[1]);
    EXPECT_EQ(topLeft.x, 190);
    EXPECT_EQ(topLeft.y, 190);
    EXPECT_EQ(bottomRight.x, 210);
    EXPECT_EQ(bottomRight.y, 210);

    // A shown pane whose first view already shows the analysis: nothing more is made.
    auto* cellImageView = dynamic_cast<CImageView*>(cellView);
    ASSERT_NE(cellImageView, nullptr);
    cellImageView->ShowObject(At(image), 0, false, false);
    ASSERT_FALSE(empty->IsEmpty());
    analyses->viewsMade = 0;
    analyses->showing = cellView;
    EXPECT_TRUE(analysisView->AttachQuantitativeAnalysisView());
    EXPECT_EQ(analyses->viewsMade, 0);
    EXPECT_TRUE(boxes.boxes.empty());

    // A probe of another study adds nothing, though an analysis view is there.
    analyses->studyUid = "1.2.3.4";
    regions->added.clear();
    SetMode(frames::VM_PROBE);
    analysisView->DispatchButtonActionWithKeys(MK_LBUTTON, POINT{220, 220});
    EXPECT_EQ(analyses->viewsMade, 0);
    EXPECT_TRUE(regions->added.empty());
}

TEST_F(AnalysisScene, TheViewWorksWithTheCurrentAnalysisOnlyUnderTheMainFrame)
{
    EXPECT_EQ(analysisView->FindQuantitativeAnalysis().get(), TheAnalysis());
    analyses->current = false;
    EXPECT_EQ(analysisView->FindQuantitativeAnalysis(), nullptr);
    analyses->current = true;
    // Under a frame that is not the main frame there is none.
    workspacetest::ThreadFrame other{&stepFrame};
    EXPECT_EQ(analysisView->FindQuantitativeAnalysis(), nullptr);
}

}
