// Distributing a layout's content over the new cells of an applied screen: the old views that fit
// best move into the new cells, the ranking decides between new views that want the same one,
// every other cell gets the view of its content kind, and nothing is distributed without the
// main frame or without something to show.
#include "tests/workspace/layouts/CellContentStandIns.h"
#include "workspace/segments/CSegment_Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using contenttest::Content3DView;
using contenttest::ContentMainFrame;
using contenttest::ContentScene;
using contenttest::ContentSectionView;
using contenttest::NumberOf;

// A content that shows a new series.
LayoutContent ContentOfNewSeries(ContentScene& scene)
{
    // Fills only the primary selection. The secondary stays as default-constructed, and the tests
    // of kinds 7 to 9 rely on that to get plain section views. A second call asks the keeper for a
    // further series, which is how the tests get a selection other than the content's.
    LayoutContent content;
    content.primary = ImageSelection{scene.series.NewSeries()};
    return content;
}

// One old section view offered to a cell of kind 2. The case fixes how well the view fits and
// whether the move must be followed by a placing.
struct SectionReuseCase {
    const char* name;
    std::int32_t oldOrientation; // of the old section view
    bool showsSelection;         // the old section view shows the content's selection
    bool placed;                 // it is placed again in orientation 2 after the move
};

TEST(CellContent, AnOldSectionViewMovesIntoTheNewCellAndIsPlacedUnlessItFitsExactly)
{
    const SectionReuseCase cases[] = {
        {"same selection and orientation (rank 3)", 2, true, false},
        {"same selection, other orientation (rank 2)", 1, true, true},
        {"another selection (rank 1)", 2, false, true},
    };
    // Each case builds its own frame and scene, so the journal, the records and the call list
    // start afresh. The frame is declared first and therefore outlives the scene, whose destructor
    // still destroys windows.
    for (const SectionReuseCase& c : cases) {
        SCOPED_TRACE(c.name);
        ContentMainFrame mainFrame;
        ContentScene scene;
        ASSERT_TRUE(scene.area->created);
        const LayoutContent content = ContentOfNewSeries(scene);
        ContentSectionView* old = scene.AddOldPane<ContentSectionView>();
        old->orientation = c.oldOrientation;
        // The services answer from this table by the view's address; a view without an entry shows
        // an empty selection. Rank 1 needs a filled entry with a different series.
        scene.services->selections[old] = c.showsSelection ? content.primary : ImageSelection{scene.series.NewSeries()};
        const std::vector<std::int32_t> ids = scene.MakeNewPanes(1);
        // Must be fetched before the distribution: NewView reads whatever cell 0 holds at the
        // moment, which afterwards is the moved view.
        ISegmentView* fresh = scene.NewView(ids[0]);
        scene.AskFor(ids[0], 2);

        (*scene.area)->ChooseCellContent(scene.records, &content);

        EXPECT_EQ(scene.NewView(ids[0]), old) << "moved, not made";
        // The move is an exchange, so neither cell is left empty and the new view now belongs to
        // the old pane.
        EXPECT_EQ(scene.records.oldPanes[0]->GetView(0), fresh) << "the new view took the old cell";
        EXPECT_EQ(old->GetPane(), scene.NewPane(ids[0]));
        EXPECT_NE(old->GetStyle() & WS_VISIBLE, 0U) << "the moved view is shown in its new cell";
        const std::string n = std::to_string(old->number);
        // The order counts, because the vectors are compared element by element. For a view
        // numbered 4 the lines are "role 4 0" and then "orientation 4 2": role 0 for a plain
        // section cell, orientation 2 from kind 2.
        const std::vector<std::string> placing = {"role " + n + " 0", "orientation " + n + " 2"};
        EXPECT_EQ(scene.services->calls, c.placed ? placing : std::vector<std::string>{});
        // Counts the SetPlane calls on the old view. It is an ASSERT so that the read of placed[0]
        // below cannot touch an empty vector.
        ASSERT_EQ(old->placed.size(), c.placed ? 1U : 0U);
        if (c.placed) {
            // Orientation 2 means a plane whose normal runs along x. Only the direction is
            // checked, not where the plane lies.
            EXPECT_EQ(old->placed[0].GetNormal(), (zolib::Point3{1.0, 0.0, 0.0}));
        }
    }
}

TEST(CellContent, WithoutAFittingOldViewTheCellGetsANewSectionView)
{
    ContentMainFrame mainFrame;
    ContentScene scene;
    const LayoutContent content = ContentOfNewSeries(scene);
    // A plain image view of another series and a fusion section view are never moved.
    contenttest::ContentImageView* image = scene.AddOldPane();
    scene.services->selections[image] = ImageSelection{scene.series.NewSeries()};
    auto* fusion = scene.AddOldPane<contenttest::ContentFusionSectionView>();
    scene.services->selections[fusion] = content.primary;
    const std::vector<std::int32_t> ids = scene.MakeNewPanes(1);
    ISegmentView* fresh = scene.NewView(ids[0]);
    scene.AskFor(ids[0], 3);

    (*scene.area)->ChooseCellContent(scene.records, &content);

    // Holds even though a section view is requested, because the recording services return null
    // and leave the replaced view in its cell.
    EXPECT_EQ(scene.NewView(ids[0]), fresh);
    EXPECT_EQ(scene.records.oldPanes[1]->GetView(0), fusion);
    EXPECT_EQ(scene.services->calls,
              (std::vector<std::string>{"section " + std::to_string(NumberOf(fresh)) + " 3 role 0 flags 0"}));
}

TEST(CellContent, OnlySectionViewsOfSegmentsWithTheNewViewsFlagsMove)
{
    struct SectionFlagsCase {
        std::int32_t oldFlags; // of the old section view's segment; the new view has none (0)
        bool moves;
    };
    for (const SectionFlagsCase& c : {SectionFlagsCase{0, true}, SectionFlagsCase{7, false}}) {
        SCOPED_TRACE(c.oldFlags);
        CSegment_Image segment; // outlives the view that shows it
        segment.SetLinkFlags(c.oldFlags);
        ContentMainFrame mainFrame;
        ContentScene scene;
        const LayoutContent content = ContentOfNewSeries(scene);
        // The segment is set on the view after the pane has taken it, so the view reports these
        // flags and not those of the pane's own segment.
        ContentSectionView* old = scene.AddOldPane<ContentSectionView>(&segment);
        scene.services->selections[old] = content.primary;
        const std::vector<std::int32_t> ids = scene.MakeNewPanes(1);
        ISegmentView* fresh = scene.NewView(ids[0]);
        scene.AskFor(ids[0], 1);

        (*scene.area)->ChooseCellContent(scene.records, &content);

        EXPECT_EQ(scene.NewView(ids[0]), c.moves ? old : fresh);
        const std::vector<std::string> made = {"section " + std::to_string(NumberOf(fresh)) + " 1 role 0 flags 0"};
        // A moved view leaves the list empty, since an exact fit is not placed again. With flags 7
        // the new view is replaced instead, with orientation 1 from kind 1.
        EXPECT_EQ(scene.services->calls, c.moves ? std::vector<std::string>{} : made);
    }
}

// The single old view has orientation 1 and shows the content's selection: rank 3 for a cell of
// kind 1, rank 2 for one of kind 2.
TEST(CellContent, OfTwoNewViewsTheHigherRankWinsAndEqualRanksGoToTheLaterEntry)
{
    struct RankingCase {
        const char* name;
        std::int32_t firstKind;
        std::int32_t secondKind;
    };
    const RankingCase cases[] = {
        {"equal ranks: the later entry of the map", 1, 1},
        {"orientation 1 fits the first exactly (rank 3 over 2)", 1, 2},
        {"orientation 1 fits the second exactly (rank 3 over 2)", 2, 1},
    };
    for (const RankingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ContentMainFrame mainFrame;
        ContentScene scene;
        const LayoutContent content = ContentOfNewSeries(scene);
        ContentSectionView* old = scene.AddOldPane<ContentSectionView>();
        scene.services->selections[old] = content.primary;
        const std::vector<std::int32_t> ids = scene.MakeNewPanes(2);
        scene.AskFor(ids[0], c.firstKind);
        scene.AskFor(ids[1], c.secondKind);
        // For equal ranks the winner is read from the map itself, because its order need not be
        // the order in which the panes were made.
        ISegmentView* expectedWinner = nullptr;
        if (c.firstKind == c.secondKind)
            expectedWinner = scene.records.contentMap.rbegin()->first;
        else
            expectedWinner = scene.NewView(c.firstKind == 1 ? ids[0] : ids[1]);
        // Winner and loser are settled before the distribution, while NewView still answers the
        // new views.
        ISegmentView* loser = scene.NewView(expectedWinner == scene.NewView(ids[0]) ? ids[1] : ids[0]);
        const std::int32_t loserKind = loser == scene.NewView(ids[0]) ? c.firstKind : c.secondKind;

        (*scene.area)->ChooseCellContent(scene.records, &content);

        // The exchange identifies the winner: its new view is the one that ends up in the old
        // pane.
        EXPECT_EQ(scene.records.oldPanes[0]->GetView(0), expectedWinner);
        // The loser falls back to a section view of its own kind. With kinds 1 and 2 the second
        // cell loses and records "section N 2 role 0 flags 0". The winner adds no line, being an
        // exact fit.
        EXPECT_EQ(scene.services->calls, (std::vector<std::string>{"section " + std::to_string(NumberOf(loser)) + " " +
                                                                   std::to_string(loserKind) + " role 0 flags 0"}));
    }
}

// No old panes are added, so nothing can be moved and each cell must go through the making of a
// view.
TEST(CellContent, EveryKindReachesTheViewsOfItsFolder)
{
    struct KindCase {
        std::int32_t kind;
        std::vector<std::string> calls; // "#" stands for the new view's number
    };
    // Kinds 7, 8 and 9 map to orientations 1, 3 and 2, with the role equal to the orientation.
    // Kinds 10 and 11 differ only in centring. Kind 6 makes two calls, in this order, and kind 13
    // makes none.
    const KindCase cases[] = {
        {4, {"3d #"}},
        {5, {"projection #"}},
        {6, {"analysis #", "analyses tab"}},
        {7, {"section # 1 role 1 flags 0"}}, // no secondary selection: a plain section view
        {8, {"section # 3 role 3 flags 0"}},
        {9, {"section # 2 role 2 flags 0"}},
        {10, {"curved # plain 0"}},
        {11, {"curved # centred 0"}},
        {12, {"waveform #"}},
        {13, {}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        ContentMainFrame mainFrame;
        ContentScene scene;
        const LayoutContent content = ContentOfNewSeries(scene);
        const std::vector<std::int32_t> ids = scene.MakeNewPanes(1);
        const std::string number = std::to_string(NumberOf(scene.NewView(ids[0])));
        scene.AskFor(ids[0], c.kind);

        (*scene.area)->ChooseCellContent(scene.records, &content);

        std::vector<std::string> expected;
        for (std::string call : c.calls) {
            // "analyses tab" names no view and has no mark, so it stays as written. With number 4,
            // "3d #" becomes "3d 4".
            if (const auto at = call.find('#'); at != std::string::npos)
                call.replace(at, 1, number);
            expected.push_back(call);
        }
        EXPECT_EQ(scene.services->calls, expected);
    }
}

TEST(CellContent, FusionKindsFollowTheSecondarySelectionAndTheHostMode)
{
    struct FusionKindCase {
        const char* name;
        std::int32_t hostMode;
        bool secondary;
        std::int32_t kind;
        std::string call; // after the new view's number
    };
    // The last two cases share kind 8 and differ only in the host mode, which shows that the flags
    // come from the area and not from the kind. The fusion call carries an orientation but no role
    // or flags.
    const FusionKindCase cases[] = {
        {"a fused series: a fusion section view", 0, true, 9, "fusion section # 2"},
        {"an embedded area, no fused series: flags 7", 2, false, 8, "section # 3 role 3 flags 7"},
        {"an ordinary area, no fused series: flags 0", 0, false, 8, "section # 3 role 3 flags 0"},
    };
    for (const FusionKindCase& c : cases) {
        SCOPED_TRACE(c.name);
        ContentMainFrame mainFrame;
        ContentScene scene;
        (*scene.area)->SetHostMode(c.hostMode);
        LayoutContent content = ContentOfNewSeries(scene);
        if (c.secondary)
            content.secondary = ImageSelection{scene.series.NewSeries()};
        const std::vector<std::int32_t> ids = scene.MakeNewPanes(1);
        std::string call = c.call;
        // Needs a '#' in the text: without one, replace would throw on the npos position. Each
        // call in the table has it.
        call.replace(call.find('#'), 1, std::to_string(NumberOf(scene.NewView(ids[0]))));
        scene.AskFor(ids[0], c.kind);

        (*scene.area)->ChooseCellContent(scene.records, &content);

        EXPECT_EQ(scene.services->calls, (std::vector<std::string>{call}));
    }
}

TEST(CellContent, AnOld3DViewShowingTheSelectionMovesIntoA3DCell)
{
    ContentMainFrame mainFrame;
    ContentScene scene;
    const LayoutContent content = ContentOfNewSeries(scene);
    Content3DView* old = scene.AddOldPane<Content3DView>();
    scene.services->selections[old] = content.primary;
    const std::vector<std::int32_t> ids = scene.MakeNewPanes(1);
    scene.AskFor(ids[0], 4);

    (*scene.area)->ChooseCellContent(scene.records, &content);

    EXPECT_EQ(scene.NewView(ids[0]), old);
    // Kind 4 without an old view records "3d N", so an empty list shows that no second 3D view was
    // requested.
    EXPECT_TRUE(scene.services->calls.empty());
}

TEST(CellContent, NothingIsDistributedWithoutMainFrameContentOrCells)
{
    // The one thing left out in each round; the others are present, so each is shown to be
    // necessary by itself. The trace prints the value, 0 for the main frame up to 3 for the
    // content map.
    enum class Missing { MainFrame, Content, Series, ContentMap };
    for (const Missing missing : {Missing::MainFrame, Missing::Content, Missing::Series, Missing::ContentMap}) {
        SCOPED_TRACE(static_cast<int>(missing));
        // Left null, there is neither an application object nor a main frame. Declared before the
        // scene so that it outlives it.
        std::unique_ptr<ContentMainFrame> mainFrame;
        if (missing != Missing::MainFrame)
            mainFrame = std::make_unique<ContentMainFrame>();
        ContentScene scene;
        LayoutContent content = ContentOfNewSeries(scene);
        if (missing == Missing::Series)
            content.primary = ImageSelection{};
        ContentSectionView* old = scene.AddOldPane<ContentSectionView>();
        // In the Series round this entry is empty too, so old view and content agree on an empty
        // selection, and that must still not count as a fit.
        scene.services->selections[old] = content.primary;
        const std::vector<std::int32_t> ids = scene.MakeNewPanes(2);
        ISegmentView* fresh = scene.NewView(ids[0]);
        // The two kinds would expose either way of distributing: kind 1 would take the old view,
        // kind 5 would record a projection. Without these calls the content map stays empty.
        if (missing != Missing::ContentMap) {
            scene.AskFor(ids[0], 1);
            scene.AskFor(ids[1], 5);
        }

        (*scene.area)->ChooseCellContent(scene.records, missing == Missing::Content ? nullptr : &content);

        EXPECT_EQ(scene.NewView(ids[0]), fresh);
        EXPECT_EQ(scene.records.oldPanes[0]->GetView(0), old);
        EXPECT_TRUE(scene.services->calls.empty());
    }
}

}
